/*
 * Moves a custom catalogue's header between its members and a byte stream, field by field in one
 * fixed order. Write and Read mirror each other: each lets the star file header handle its own
 * part first and then takes the same sequence, so a field moved or resized in one must change in
 * the other and in kCustomCatalogueHeaderSize. Texts travel as whole slots whose first byte is
 * their length.
 */
#include "layers/TCustomCatalogueHeader.h"

#include "core/LStream.h"

#include <algorithm>

namespace {

constexpr SInt32 kReservedWords = 3;

template <size_t N>
void WriteSlot(LStream& stream, const std::array<unsigned char, N>& slot)
{
    stream.WriteExactly(slot.data(), SInt32(N));
}

// A stored length beyond its slot would run into the next field.
template <size_t N>
void ReadSlot(LStream& stream, std::array<unsigned char, N>& slot)
{
    stream.ReadExactly(slot.data(), SInt32(N));
    // The first byte is the length, so a 32-byte slot has room for 31 characters: a stored 200
    // becomes 31.
    slot[0] = std::min<unsigned char>(slot[0], N - 1);
}

} // namespace

TCustomCatalogueHeader::TCustomCatalogueHeader()
{
    fDataKind = kCustomCatalogueKind;
}

void TCustomCatalogueHeader::Write(LStream& stream) const
{
    TStarFileHeader::Write(stream);
    // A flag read as 5 is written back as 1.
    stream.WriteUInt8(fReservedFlag != 0 ? 1 : 0);
    stream.WriteUInt8(0);
    stream.WriteInt32(fCatalogueSerial);
    stream.WriteInt32(fLayerOrder);
    stream.WriteInt16(fDefaultMagnitude);
    WriteSlot(stream, fDescription);
    for (const TNameSlot& slot : fKindPrefixes)
        WriteSlot(stream, slot);
    for (const TNameSlot& slot : fFieldNames)
        WriteSlot(stream, slot);
    // All nine colours are stored, the unused one too; leaving it out would shift the symbol names
    // by six bytes.
    for (const TColour& colour : fColours) {
        stream.WriteUInt16(colour.red);
        stream.WriteUInt16(colour.green);
        stream.WriteUInt16(colour.blue);
    }
    for (const TNameSlot& slot : fSymbolNames)
        WriteSlot(stream, slot);
    for (SInt32 i = 0; i < kReservedWords; ++i)
        stream.WriteUInt32(0);
    stream.WriteInt32(fAuxiliaryLength);
    stream.WriteInt32(fAuxiliaryOffset);
    stream.WriteFloat64(fPictureScale);
}

void TCustomCatalogueHeader::Read(LStream& stream)
{
    TStarFileHeader::Read(stream);
    fReservedFlag = stream.ReadUInt8();
    stream.ReadUInt8();
    fCatalogueSerial = stream.ReadInt32();
    fLayerOrder = stream.ReadInt32();
    fDefaultMagnitude = stream.ReadInt16();
    ReadSlot(stream, fDescription);
    for (TNameSlot& slot : fKindPrefixes)
        ReadSlot(stream, slot);
    for (TNameSlot& slot : fFieldNames)
        ReadSlot(stream, slot);
    for (TColour& colour : fColours) {
        colour.red = stream.ReadUInt16();
        colour.green = stream.ReadUInt16();
        colour.blue = stream.ReadUInt16();
    }
    for (TNameSlot& slot : fSymbolNames)
        ReadSlot(stream, slot);
    for (SInt32 i = 0; i < kReservedWords; ++i)
        stream.ReadUInt32();
    fAuxiliaryLength = stream.ReadInt32();
    fAuxiliaryOffset = stream.ReadInt32();
    fPictureScale = stream.ReadFloat64();
    // The stream's state is checked here, after the last field; if this throws, the members
    // already hold what was read.
    stream.ThrowIfFailed();
}
