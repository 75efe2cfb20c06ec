/*
 * Carries a custom catalogue's settings between a parsed text header and the binary header of a
 * star file. TakeTextHeader copies them from the text's header, Write puts them on a stream after
 * the base class's part, and Read takes them back. Write and Read must pass through the same
 * fields in the same order and widths, since nothing in the stream marks where a field begins.
 * Texts lie in slots of constant size, so their lengths never move the fields after them.
 */
#include "datatools/TCustomCatalogueHeader.h"

#include "core/LStream.h"
#include "datatools/TCustomTextHeader.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr SInt32 kReservedWords = 3;

// A Pascal string in a slot of fixed size, cut to fit, zeros after it.
template <size_t N>
void FillSlot(std::array<unsigned char, N>& slot, const LString& text)
{
    slot.fill(0);
    // The first byte of the slot is the length, so N - 1 characters fit: in a slot of 30, a text
    // of 40 keeps its first 29.
    const UInt8 length = UInt8(std::min<size_t>(text.Length(), N - 1));
    slot[0] = length;
    std::memcpy(slot.data() + 1, text.ConstTextPtr(), length);
}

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
    slot[0] = std::min<unsigned char>(slot[0], N - 1);
}

} // namespace

TCustomCatalogueHeader::TCustomCatalogueHeader()
{
    fDataKind = kCustomCatalogueKind;
}

// The text's object count and epoch are not carried over here.
void TCustomCatalogueHeader::TakeTextHeader(const TCustomTextHeader& text)
{
    SetName(text.fName.AsStringPtr());
    fDataKind = kCustomCatalogueKind;
    fLayerOrder = text.fOrder;
    fDefaultMagnitude = text.fDefaultHundredths;
    fPictureScale = text.fPictureScale;
    FillSlot(fDescription, text.fDescription);
    // The bounds of these loops are the file's slot counts, so the text header's arrays must be at
    // least that long.
    for (SInt32 i = 0; i < kCustomKindSlots; ++i)
        FillSlot(fKindPrefixes[i], text.fKindPrefixes[i]);
    for (SInt32 i = 0; i < kCustomFieldSlots; ++i)
        FillSlot(fFieldNames[i], text.fFieldNames[i]);
    for (SInt32 i = 0; i < kCustomSymbolSlots; ++i)
        FillSlot(fSymbolNames[i], text.fSymbolNames[i]);
    for (SInt32 i = 0; i < kCustomColourCount; ++i)
        fColours[i] = {text.fColours[i].red, text.fColours[i].green, text.fColours[i].blue};
}

void TCustomCatalogueHeader::Write(LStream& stream) const
{
    TStarFileHeader::Write(stream);
    // A flag other than 0 is stored as 1. Read drops the zero byte that follows, which must stay
    // to keep the later fields in place.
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
    // The fields are already overwritten by now, so after a throw the header holds no usable mix
    // of old and new.
    stream.ThrowIfFailed();
}
