/*
 * Draws a two-state button with its title beside the graphic, and lets callers read and change
 * that title through the pane's descriptor.
 */
#include "toolwindows/TLayerToggle.h"

#include "core/LStream.h"
#include "core/UPascalString.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UTextTraits.h"

namespace {

// The title starts right of the graphic and keeps clear of the right edge.
constexpr SInt16 kTitleLeft = 10;
constexpr SInt16 kTitleMargin = 9;
constexpr SInt16 kTitleBaselineRaise = 3;

} // namespace

TLayerToggle::TLayerToggle(const SPaneInfo& info, SInt32 valueMessage, OSType kind, SInt16 onID,
                           SInt16 onPushedID, SInt16 offID, SInt16 offPushedID,
                           SInt16 transitionID, ConstStringPtr title, SInt16 textTraitsID)
    : LTwoStateButton(info, valueMessage, kind, onID, onPushedID, offID, offPushedID,
                      transitionID),
      fTitle(title), fTextTraitsID(textTraitsID)
{
}

// The base class must read its part of the stream first, as the title follows directly after it.
// The text traits are not in the stream and keep their default.
TLayerToggle::TLayerToggle(LStream& stream)
    : LTwoStateButton(stream)
{
    Str255 title;
    stream.ReadPascalString(title);
    fTitle = LString255(title);
}

TLayerToggle::~TLayerToggle() = default;

void TLayerToggle::DrawContent()
{
    LTwoStateButton::DrawContent();
    QDRect frame{};
    ComputeLocalFrame(frame);
    UTextTraits::ApplyTextTraits(fTextTraitsID);
    Str255 title;
    // Truncation shortens the string in place, so it works on a copy and fTitle stays whole for
    // GetDescriptor and for later drawings.
    DuplicatePascal(title, fTitle.AsStringPtr());
    TruncateToWidth(SInt16(frame.right - frame.left - kTitleMargin), title);
    gGDI.MovePenTo(frame.left + kTitleLeft, frame.bottom - kTitleBaselineRaise);
    gGDI.DrawTextAtPen(title);
}

StringPtr TLayerToggle::GetDescriptor(Str255 descriptor) const
{
    DuplicatePascal(descriptor, fTitle.AsStringPtr());
    return descriptor;
}

void TLayerToggle::SetDescriptor(ConstStringPtr descriptor)
{
    // A Pascal string keeps its length in byte 0 and its characters from byte 1, hence the two
    // arguments.
    if (fTitle.CompareTo(descriptor + 1, descriptor[0]) == 0)
        return;
    fTitle = LString255(descriptor);
    InvalidateFrame();
}
