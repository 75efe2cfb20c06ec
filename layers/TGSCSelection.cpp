/*
 * Keeps its own copy of a star's record bytes and decodes position, magnitude, names and identity
 * from it on demand, so there is no second value to keep in step. Write and the stream constructor
 * must stay a matched pair: the base part first, then the raw bytes.
 */
#include "layers/TGSCSelection.h"

#include "core/LStream.h"
#include "core/UPascalString.h"

namespace {

// The names of the object classes 0 to 5, by class + 1; item 1 for any
// other class.
constexpr SInt16 kObjectClassStrings = 10048;
constexpr SInt32 kLastNamedClass = 5;

} // namespace

TGSCSelection::TGSCSelection(const TGSCStarRecord& record) : fStarRecord(record)
{
    fClassID = kGSCSelectionClassID;
}

TGSCSelection::TGSCSelection(LStream* stream) : TStarSelection(stream)
{
    fClassID = kGSCSelectionClassID;
    stream->ReadExactly(fStarRecord.data(), SInt32(fStarRecord.size()));
}

TSelection* TGSCSelection::Clone() const
{
    return new TGSCSelection(*this);
}

void TGSCSelection::Write(LStream* stream) const
{
    TSelection::Write(stream);
    stream->WriteExactly(fStarRecord.data(), SInt32(fStarRecord.size()));
}

void TGSCSelection::GetPosition(TLayerSituation* /*situation*/, TFixedVector& outPosition, double /*parameter*/)
{
    outPosition = GSCRecord::Position(fStarRecord.data());
}

double TGSCSelection::GetMagnitude()
{
    return GSCRecord::MagnitudeCode(fStarRecord.data()) * 0.01;
}

void TGSCSelection::GetName(StringPtr outName, TLayerSituation* /*situation*/)
{
    // Null options give the full designation, whatever labels the star layer is set to show.
    StdStringToPascal(GetGSCLabel(fStarRecord.data(), nullptr), outName);
}

void TGSCSelection::GetKindName(StringPtr outName)
{
    const SInt32 objectClass = GSCRecord::ObjectClass(fStarRecord.data());
    // Class 0 takes item 1 and class 5 item 6; classes 6 to 15, which the four-bit field can also
    // hold, fall back to item 1.
    const SInt16 item = SInt16(objectClass <= kLastNamedClass ? objectClass + 1 : 1);
    StdStringToPascal(IndexedString(kObjectClassStrings, item), outName);
}

SInt32 TGSCSelection::GetIdentifier() const
{
    return PositionIdentifier(GSCRecord::Position(fStarRecord.data()));
}

Boolean TGSCSelection::Equals(const TSelection& other) const
{
    // The class ID stands in for a type check: the static_cast below is valid only once it
    // matches.
    if (other.GetClassID() != kGSCSelectionClassID)
        return false;
    const auto& star = static_cast<const TGSCSelection&>(other);
    // The record's position and word are its first 16 bytes: all of it.
    return star.fStarRecord == fStarRecord;
}

void* CreateGSCSelectionStream(LStream* stream)
{
    return new TGSCSelection(stream);
}
