// The header of a custom catalogue's star file (data kind 8): the star
// file header, then what the catalogue's layer shows of it: its serial and
// order, default magnitude, description, kind prefixes, field names, symbol
// colours and names, picture scale, and where the objects' extra texts lie.
// 2278 bytes at the start of the file, big-endian.
#pragma once

#include "layers/TDataFileHeader.h"

#include <array>

constexpr UInt8 kCustomCatalogueKind = 8;
constexpr SInt32 kCustomCatalogueHeaderSize = 2278;
constexpr SInt32 kCustomDescriptionSize = 256;
constexpr SInt32 kCustomNameSlotSize = 32;
constexpr SInt32 kCustomKindSlots = 8;
constexpr SInt32 kCustomFieldSlots = 8;
constexpr SInt32 kCustomSymbolSlots = 41;
constexpr SInt32 kCustomColourSlots = 9;   // the ninth is not used
constexpr SInt32 kCustomSymbolColours = 8;

class TCustomCatalogueHeader : public TStarFileHeader {
public:
    using TNameSlot = std::array<unsigned char, kCustomNameSlotSize>;
    struct TColour {
        UInt16 red = 0, green = 0, blue = 0;
    };

    TCustomCatalogueHeader();

    void Write(LStream& stream) const override;
    void Read(LStream& stream) override;
    SInt32 StreamLength() const override { return kCustomCatalogueHeaderSize; }

    UInt8 fReservedFlag = 0;
    SInt32 fCatalogueSerial = 0;
    SInt32 fLayerOrder = 0;
    SInt16 fDefaultMagnitude = 0;     // hundredths
    std::array<unsigned char, kCustomDescriptionSize> fDescription{};
    std::array<TNameSlot, kCustomKindSlots> fKindPrefixes{};
    std::array<TNameSlot, kCustomFieldSlots> fFieldNames{};
    std::array<TColour, kCustomColourSlots> fColours{};
    std::array<TNameSlot, kCustomSymbolSlots> fSymbolNames{};
    SInt32 fAuxiliaryLength = 0;
    SInt32 fAuxiliaryOffset = 0;
    double fPictureScale = 0.0;       // degrees; 0 draws pictures at their own size
};
