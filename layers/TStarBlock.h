// The stars a reader's plain or smooth visitor hands the star layer a block
// at a time, in the order they are to be drawn: their directions (equator of
// J2000), magnitude codes, colour pixels (smooth style, 0 for white) and the
// records they came from. The layer projects a whole block at once, then
// draws its stars one by one and asks the reader, through its block source,
// about each star it drew.
#pragma once

#include "layers/ObjectDrawRecord.h"
#include "renderer/UDirectionBlock.h"

#include <array>

class TStarLayer;
struct TStarBlock;

class TStarBlockSource {
public:
    virtual ~TStarBlockSource() = default;
    // What the plug-ins' draw-time functions hear of the star of the record.
    virtual void FillDrawRecord(TObjectDrawRecord& outRecord, const UInt8* record) const = 0;
    // The same for the block's stars of the indices, into a record each.
    virtual void FillDrawRecords(TObjectDrawRecord* outRecords, const TStarBlock& block, const UInt16* indices,
                                 size_t count) const = 0;
    // The star's name, for a layer that wants it.
    virtual void OfferName(TStarLayer* layer, const UInt8* record) = 0;
};

struct TStarBlock {
    UDirectionBlock directions;
    std::array<SInt16, kDirectionBlockSize> codes;
    std::array<UInt32, kDirectionBlockSize> colours;
    std::array<const UInt8*, kDirectionBlockSize> records;

    size_t Count() const { return directions.count; }
    Boolean IsFull() const { return directions.IsFull(); }
    void Clear() { directions.count = 0; }
    void Add(const UInt8* record, const TFixedVector& direction, SInt16 code, UInt32 colour)
    {
        const size_t index = directions.count;
        codes[index] = code;
        colours[index] = colour;
        records[index] = record;
        directions.Add(direction);
    }
};
