// The header of an SAO star file (data kind 0): the star file header, then
// where the block of the stars' names lies in the file and a flag byte,
// 114 bytes in all, big-endian. The converter writes it; the star layer
// has its own reader.
#pragma once

#include "layers/TDataFileHeader.h"

constexpr UInt8 kSAOStarFileKind = 0;
constexpr SInt32 kSAOFileHeaderSize = 114;

class TSAOFileHeader : public TStarFileHeader {
public:
    void Write(LStream& stream) const override;
    SInt32 StreamLength() const override { return kSAOFileHeaderSize; }

    SInt32 fAuxiliaryOffset = 0;
    SInt32 fAuxiliaryLength = 0;
    UInt8 fFlag = 0;
};
