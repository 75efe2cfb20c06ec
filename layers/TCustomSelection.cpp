/*
 * Stands for one chosen object of a custom catalogue: it holds a copy of the object's raw record
 * and a pointer to the catalogue's data. Position, magnitude and identity are decoded from the
 * record; name, kind and description are asked of the data. The data belongs to the layer handler,
 * so a selection must not be used after its handler is gone. In a document only the base part and
 * the record are stored, and reading finds the data again by serial.
 */
#include "layers/TCustomSelection.h"

#include "core/LStream.h"
#include "core/UDebugging.h"
#include "core/UPascalString.h"
#include "layers/TCustomLayerHandler.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TSkyViewHost.h"

#include <algorithm>

namespace {

// Cannot be mistaken for a real magnitude: a stored 16-bit value divided by 100 stays between
// -327.68 and 327.67.
constexpr double kNoMagnitudeValue = -10000.0;

// Where the stored order's parts lie in the file's record.
constexpr SInt32 kVectorAt = 0;
// The parts fill bytes 0 to 23 without a gap: 12 for the vector, 4 each for text and number, 1
// each for kind and symbol, 2 for the magnitude.
constexpr SInt32 kVectorBytes = 12;
constexpr SInt32 kTextAt = 12;
constexpr SInt32 kNumberAt = 16;
constexpr SInt32 kKindAt = 20;
constexpr SInt32 kSymbolAt = 21;
constexpr SInt32 kMagnitudeAt = 22;

// The pointer is borrowed from the handler. Null when there is no list or the serial is not that
// of a loaded custom catalogue.
TCustomCatalogueData* CatalogueOfSerial(SInt32 serial)
{
    TLayerHandlerList* handlers = GetApplicationHandlerList();
    auto* handler = handlers != nullptr ? dynamic_cast<TCustomLayerHandler*>(handlers->FindHandler(serial)) : nullptr;
    return handler != nullptr ? handler->GetData() : nullptr;
}

} // namespace

// The stream has the magnitude right after the vector and the text last, unlike the record in
// memory. ReadObjectRecord must take the parts in this same order, 24 bytes in all.
void WriteObjectRecord(const TCustomRecord& record, LStream& stream)
{
    stream.WriteExactly(record.data() + kVectorAt, kVectorBytes);
    stream.WriteExactly(record.data() + kMagnitudeAt, 2);
    stream.WriteExactly(record.data() + kNumberAt, 4);
    stream.WriteExactly(record.data() + kKindAt, 1);
    stream.WriteExactly(record.data() + kSymbolAt, 1);
    stream.WriteExactly(record.data() + kTextAt, 4);
}

void ReadObjectRecord(TCustomRecord& record, LStream& stream)
{
    stream.ReadExactly(record.data() + kVectorAt, kVectorBytes);
    stream.ReadExactly(record.data() + kMagnitudeAt, 2);
    stream.ReadExactly(record.data() + kNumberAt, 4);
    stream.ReadExactly(record.data() + kKindAt, 1);
    stream.ReadExactly(record.data() + kSymbolAt, 1);
    stream.ReadExactly(record.data() + kTextAt, 4);
}

TCustomSelection::TCustomSelection(TCustomCatalogueData* data, const TCustomRecord& record, SInt32 serial,
                                   SInt32 order)
    : TSelection(kCustomObjectCode, serial, std::max(order, kLowestStoredDrawingOrder)), fRecord(record), fData(data)
{
    fClassID = kCustomSelectionClassID;
    BuildDescription();
}

// A document that names an object of a catalogue this start did not load
// cannot show it: the selection is refused rather than kept without data.
TCustomSelection::TCustomSelection(LStream* stream) : TSelection(stream)
{
    fClassID = kCustomSelectionClassID;
    ReadObjectRecord(fRecord, *stream);
    // The serial was restored by the base constructor, so the lookup works only after that.
    fData = CatalogueOfSerial(fLayerSerialNumber);
    if (fData == nullptr) {
        SignalString_("the selection's custom catalogue is not loaded");
        Throw_(err_AssertionFailed);
    }
    // Comes last, as the text is made from both the record and the data.
    BuildDescription();
}

// The text is made once and kept, so GetDescription need not go back to the catalogue. An empty
// text counts as no description.
void TCustomSelection::BuildDescription()
{
    fDescription = fData != nullptr ? fData->GetObjectDescription(fRecord.data()) : std::string();
    fHasDescription = !fDescription.empty();
}

TSelection* TCustomSelection::Clone() const
{
    // The copy has its own record and description but shares the catalogue's data.
    return new TCustomSelection(*this);
}

void TCustomSelection::Write(LStream* stream) const
{
    TSelection::Write(stream);
    WriteObjectRecord(fRecord, *stream);
}

void TCustomSelection::GetPosition(TLayerSituation*, TFixedVector& outPosition, double)
{
    outPosition = CustomRecord::Position(fRecord.data());
}

double TCustomSelection::GetMagnitude()
{
    const SInt16 magnitude = CustomRecord::Magnitude(fRecord.data());
    // Magnitudes are stored in hundredths: 650 gives 6.5.
    return magnitude == kNoCustomMagnitude ? kNoMagnitudeValue : magnitude / 100.0;
}

void TCustomSelection::GetName(StringPtr outName, TLayerSituation*)
{
    // A zero length byte makes the name an empty Pascal string, which is what the caller gets
    // without data.
    outName[0] = 0;
    if (fData != nullptr)
        StdStringToPascal(fData->GetObjectName(fRecord.data()).substr(0, 255), outName);
}

void TCustomSelection::GetKindName(StringPtr outName)
{
    outName[0] = 0;
    if (fData != nullptr)
        StdStringToPascal(fData->GetSymbolName(CustomRecord::Symbol(fRecord.data())), outName);
}

// The top halves of y and x: objects at one place share it.
SInt32 TCustomSelection::GetIdentifier() const
{
    return PositionIdentifier(CustomRecord::Position(fRecord.data()));
}

Boolean TCustomSelection::GetDescription(StringPtr outText)
{
    outText[0] = 0;
    // Only the first 255 characters fit the Pascal string; the stored description stays whole.
    StdStringToPascal(fDescription.substr(0, 255), outText);
    return fHasDescription;
}

Boolean TCustomSelection::Equals(const TSelection& other) const
{
    // The class ID must be checked first, since the static_cast below relies on it.
    if (other.GetClassID() != kCustomSelectionClassID)
        return false;
    const UInt8* mine = fRecord.data();
    const UInt8* theirs = static_cast<const TCustomSelection&>(other).fRecord.data();
    return CustomRecord::Magnitude(mine) == CustomRecord::Magnitude(theirs) &&
           CustomRecord::Number(mine) == CustomRecord::Number(theirs) &&
           CustomRecord::Symbol(mine) == CustomRecord::Symbol(theirs) &&
           CustomRecord::Position(mine).x == CustomRecord::Position(theirs).x;
}

void* CreateCustomSelectionStream(LStream* stream)
{
    return new TCustomSelection(stream);
}
