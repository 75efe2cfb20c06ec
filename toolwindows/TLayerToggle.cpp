#include "toolwindows/TLayerToggle.h"

#include "core/LStream.h"
#include "core/UPascalString.h"

TLayerToggle::TLayerToggle(const SPaneInfo& info, SInt32 valueMessage, OSType kind, SInt16 onID,
                           SInt16 onPushedID, SInt16 offID, SInt16 offPushedID,
                           SInt16 transitionID, ConstStringPtr title, SInt16 textTraitsID)
    : LTwoStateButton(info, valueMessage, kind, onID, onPushedID, offID, offPushedID,
                      transitionID),
      fTitle(title), fTextTraitsID(textTraitsID)
{
}

TLayerToggle::TLayerToggle(LStream& stream)
    : LTwoStateButton(stream)
{
    Str255 title;
    stream.ReadPascalString(title);
    fTitle = LString255(title);
}

TLayerToggle::~TLayerToggle() = default;

StringPtr TLayerToggle::GetDescriptor(Str255 descriptor) const
{
    DuplicatePascal(descriptor, fTitle.AsStringPtr());
    return descriptor;
}

void TLayerToggle::SetDescriptor(ConstStringPtr descriptor)
{
    if (fTitle.CompareTo(descriptor + 1, descriptor[0]) == 0)
        return;
    fTitle = LString255(descriptor);
    InvalidateFrame();
}
