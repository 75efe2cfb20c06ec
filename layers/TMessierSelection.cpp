/*
 * Represents one selected deep-sky object by its catalogue number and answers questions about its
 * position, size, names and zoom from the record its handler holds. A selection consists of the
 * number and a borrowed handler pointer, looked up when it is made, so the handler must outlive
 * it. Record gives null without a handler or with a number out of range, and the queries then fall
 * back instead of failing. GetMessierRecord differs by first forcing the number into range and
 * keeping the result.
 */
#include "layers/TMessierSelection.h"

#include "core/LStream.h"
#include "core/UDebugging.h"
#include "core/UPascalString.h"
#include "layers/TLayerCanvas.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TMessierLayerHandler.h"
#include "layers/TMessierObject.h"
#include "layers/TSkyViewHost.h"
#include "renderer/TProjector.h"

#include <algorithm>

namespace {

constexpr SInt32 kMessierLabelOrder = 9500;
constexpr SInt32 kMessierIdentifierBase = 0x4D4C0000;

// Moves a number to the nearest valid one: 0 becomes 1, and 200 becomes 110.
UInt32 InRange(UInt32 number)
{
    return std::clamp<UInt32>(number, 1, kMessierObjectCount);
}

} // namespace

// The number goes into the low half: multiplied by 65536 it would land on
// the 'L' and give every object an identifier no other part expects.
SInt32 MessierIdentifier(SInt16 number)
{
    // Object 31 gives 0x4D4C001F. The step through UInt16 keeps the sign bits of a negative number
    // out of the upper half.
    return kMessierIdentifierBase + SInt32(UInt16(number));
}

TMessierLayerHandler* FindMessierHandler()
{
    TLayerHandlerList* handlers = GetApplicationHandlerList();
    // A missing handler and a handler of another class both end as null.
    return handlers != nullptr ? dynamic_cast<TMessierLayerHandler*>(handlers->FindHandler(kMessierSerial))
                               : nullptr;
}

// Takes the number as given and accepts a missing handler, unlike the stream constructor.
TMessierSelection::TMessierSelection(UInt32 number)
    : TSelection(kMessierObjectCode, kMessierSerial, kMessierLabelOrder), fNumber(number),
      fMessierLH(FindMessierHandler())
{
    fClassID = kMessierSelectionClassID;
}

// A document that names an object of a deep-sky file this start did not
// load cannot show it: the selection is refused rather than kept empty.
TMessierSelection::TMessierSelection(LStream* stream) : TSelection(stream)
{
    fClassID = kMessierSelectionClassID;
    fNumber = InRange(stream->ReadUInt32());
    fMessierLH = FindMessierHandler();
    if (fMessierLH == nullptr) {
        SignalString_("fMessierLH == NULL");
        Throw_(err_AssertionFailed);
    }
}

// The copy shares the handler pointer, which neither selection owns.
TSelection* TMessierSelection::Clone() const
{
    return new TMessierSelection(*this);
}

void TMessierSelection::Write(LStream* stream) const
{
    TSelection::Write(stream);
    stream->WriteUInt32(fNumber);
}

TMessierObject* TMessierSelection::GetMessierRecord()
{
    fNumber = InRange(fNumber);
    return Record();
}

TMessierObject* TMessierSelection::Record() const
{
    // The range is tested before the cast to SInt16, which would wrap a larger number: 65537 would
    // pass as object 1.
    if (fMessierLH == nullptr || fNumber < 1 || fNumber > UInt32(kMessierObjectCount))
        return nullptr;
    return &fMessierLH->GetObject(SInt16(fNumber));
}

void TMessierSelection::GetTexture()
{
    if (TMessierObject* object = GetMessierRecord())
        object->fPicture.RequestFullLevel();
}

void TMessierSelection::GetPosition(TLayerSituation*, TFixedVector& outPosition, double)
{
    // Without a record outPosition keeps what the caller put there.
    if (const TMessierObject* object = Record())
        outPosition = GetMessierLabelVector(*object);
}

double TMessierSelection::GetMagnitude()
{
    const TMessierObject* object = Record();
    // The record counts in hundredths: 580 is magnitude 5.8.
    return object != nullptr ? object->fMagnitude / 100.0 : kNoSelectionValue;
}

double TMessierSelection::GetAngularSize()
{
    const TMessierObject* object = Record();
    // The record holds a radius, the answer is a diameter, hence the factor 2.
    return object != nullptr ? 2.0 * MessierRadians(object->fAngularRadius) : kNoSelectionValue;
}

void TMessierSelection::GetName(StringPtr outName, TLayerSituation*)
{
    // A zero length byte makes a valid empty Pascal string in case there is no record.
    outName[0] = 0;
    if (const TMessierObject* object = Record())
        StdStringToPascal(MakeMessierLabel(*object, true, true), outName);
}

void TMessierSelection::GetKindName(StringPtr outName)
{
    outName[0] = 0;
    if (const TMessierObject* object = Record())
        StdStringToPascal(IndexedString(kMessierKindStrings, MessierKindItem(object->fType)), outName);
}

// An object with no field stored (or none yet) zooms as any other object.
double TMessierSelection::GetZoomFieldOfView(TLayerCanvas* scene)
{
    const TMessierObject* object = Record();
    if (object == nullptr || object->fZoomFieldOfView <= 0)
        return TSelection::GetZoomFieldOfView(scene);
    QDRect sky;
    scene->GetSkyRect(sky);
    // Sky extent divided by the wanted field: an extent of 800 and a field of 0.02 radians give
    // 40000. The test above also rules out a division by zero.
    return QDRectExtent(sky, true) / MessierRadians(object->fZoomFieldOfView);
}

SInt32 TMessierSelection::GetIdentifier() const
{
    return MessierIdentifier(SInt16(fNumber));
}

Boolean TMessierSelection::Equals(const TSelection& other) const
{
    // The class ID is compared first, so the static_cast is reached only for a selection of this
    // class.
    return other.GetClassID() == kMessierSelectionClassID &&
           static_cast<const TMessierSelection&>(other).fNumber == fNumber;
}

void* CreateMessierSelectionStream(LStream* stream)
{
    return new TMessierSelection(stream);
}
