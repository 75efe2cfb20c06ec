// The Guide Star Catalog file (data kind 7): the faint stars of the
// catalogue in chunks of 16-byte records, each chunk in the order of the
// records' magnitude field. The reader draws and picks its stars for the
// star layer and makes their selections; its stars are not found by name.
//
// Star record, big-endian: 0 position x, y, z (int32 each, a fixed-point
// unit vector, equatorial J2000); 12 one word: bits 0-9 the magnitude
// field m (m = 128 + 32 x magnitude), bits 10-13 the object class, bits
// 14-27 the star's number within its region, bits 28-31 unused.
//
// The header is the star-file header, a byte left unread and a zero byte.
#pragma once

#include "layers/TStarData.h"

#include <array>
#include <memory>
#include <string>

class TStarOptions;

constexpr SInt32 kGSCStarRecordSize = 16;
constexpr SInt32 kGSCHeaderSize = 106;

using TGSCStarRecord = std::array<UInt8, kGSCStarRecordSize>;

namespace GSCRecord {
TFixedVector Position(const UInt8* record);
// The word at byte 12, with the fields below.
UInt32 Word(const UInt8* record);
UInt32 MagnitudeField(const UInt8* record);
SInt32 ObjectClass(const UInt8* record);
SInt32 StarNumber(const UInt8* record);
// The magnitude code (hundredths) of the record.
SInt16 MagnitudeCode(const UInt8* record);
// Only stars of these classes are drawn and picked.
Boolean IsDrawnClass(const UInt8* record);
// The largest magnitude field within the limit (a magnitude code).
SInt32 FieldLimit(SInt16 limit);
// The catalogue region holding the star.
SInt32 RegionNumber(const UInt8* record);
} // namespace GSCRecord

// The number of leading records of a chunk whose magnitude field is within
// the field limit; the records are in the order of that field.
SInt32 CountAdmittedRecords(const UInt8* records, SInt32 size, SInt32 fieldLimit);

// The star's designation (region and number) with the options' standard
// labels or without options, and its magnitude when the options ask for it.
std::string GetGSCLabel(const UInt8* record, const TStarOptions* options);

class TGSCStarData : public TStarData {
public:
    explicit TGSCStarData(std::unique_ptr<LFileStream> file);
    ~TGSCStarData() override;

    TSelection* GetPickedSelection(TSkyCanvas* scene, SInt32& outDistance) override;
    void ResetNameSearch() override;
    // Catalogue stars are not found by name: always none.
    TSelection* FindNextByName(const TStarFindRequest& request) override;
    ChunkVisitor GetPickFunction(TStarLayer* layer) override;
    ChunkVisitor GetDrawFunction(TStarLayer* layer) override;
    ChunkVisitor GetFastDrawFunction(TStarLayer* layer) override;
    ChunkVisitor GetPluginDrawFunction(TStarLayer* layer) override;
    TSelection* MakeStarSelection(const UInt8* record) override;
    void FillDrawRecord(TObjectDrawRecord& outRecord, const UInt8* record) const override;
    void FillDrawRecords(TObjectDrawRecord* outRecords, const TStarBlock& block, const UInt16* indices,
                         size_t count) const override;
    void OfferName(TStarLayer* layer, const UInt8* record) override;

private:
    void PickInCell(TStarLayer* layer, const UInt8* records, SInt32 size);
    void DrawCellPrinted(TStarLayer* layer, const UInt8* records, SInt32 size);
    void DrawCellPlain(TStarLayer* layer, const UInt8* records, SInt32 size);
    void DrawCellSmooth(TStarLayer* layer, const UInt8* records, SInt32 size);

    TGSCStarRecord fPickRecord{};
};
