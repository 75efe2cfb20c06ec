// The SAO star file (data kind 0): chunks of 36-byte star records in
// magnitude order, and an auxiliary block with the names and designations
// of the named stars. The reader draws, picks and finds its stars for the
// star layer, and makes their selections.
//
// Star record, big-endian: 0 position x, y, z (int32 each, a fixed-point
// unit vector, equatorial J2000); 12 magnitude code (int16, hundredths);
// 14 spectral code (uint8); 16 B-V (int16, hundredths, -999 none); 20
// auxiliary locator (int32, -999 none); 24 SAO number (int32, -999 none);
// 28 distance (uint16, tenths of a parsec); 30 radial velocity (int16);
// 32 and 34 proper motions (int16).
//
// The header is the star-file header and a tail: the auxiliary block's
// offset and length (int32 each), a flag byte and a spare byte.
#pragma once

#include "layers/TAuxDataBlock.h"
#include "layers/TStarData.h"

#include <array>
#include <memory>
#include <string>

class TLookupChunkPicker;
class TStarOptions;

constexpr SInt32 kSAOStarRecordSize = 36;
constexpr SInt32 kSAOHeaderSize = 114;
constexpr SInt32 kNoSAOValue = -999;

using TSAOStarRecord = std::array<UInt8, kSAOStarRecordSize>;

namespace SAORecord {
TFixedVector Position(const UInt8* record);
SInt16 MagnitudeCode(const UInt8* record);
UInt8 SpectralCode(const UInt8* record);
SInt16 ColourIndex(const UInt8* record);   // B-V in hundredths
SInt32 AuxLocator(const UInt8* record);
SInt32 SAONumber(const UInt8* record);
} // namespace SAORecord

class TSAOStarData : public TStarData {
public:
    // Opens the file; one whose names lie outside it is refused.
    explicit TSAOStarData(std::unique_ptr<LFileStream> file);
    ~TSAOStarData() override;

    TSelection* GetPickedSelection(TSkyCanvas* scene, SInt32& outDistance) override;
    void ResetNameSearch() override;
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

    // The record's names and designations; empty without.
    std::string GetStarText(const UInt8* record) const;
    // The label drawn beside the star for the options; true when it starts
    // with a Bayer key character.
    Boolean BuildSkyLabel(const UInt8* record, std::string& outLabel, const TStarOptions* options) const;

private:
    // The search keys of a Find text: the Bayer key with its superscript,
    // the constellation character, and what remains of the text.
    struct SearchKeys {
        std::string bayer;
        char constellation = 0;
        std::string rest;
    };
    static SearchKeys ParseSearchText(std::string text);
    static Boolean MatchesRecord(const SearchKeys& keys, const std::string& text);
    TSelection* SelectionOfAuxRecord(const TAuxRecordHeader& header);
    TSelection* FindByNumber(const std::string& text);

    void PickInCell(TStarLayer* layer, const UInt8* records, SInt32 size);
    void DrawCellForward(TStarLayer* layer, const UInt8* records, SInt32 size);
    void DrawCellReverse(TStarLayer* layer, const UInt8* records, SInt32 size);
    void DrawCellSmooth(TStarLayer* layer, const UInt8* records, SInt32 size);

    std::unique_ptr<TAuxDataBlock> fAuxData;
    TSAOStarRecord fPickRecord{};
    TSAOStarRecord fFoundRecord{};
    std::unique_ptr<TLookupChunkPicker> fNumberPicker;
    Boolean fFound = false;
    SInt32 fSearchNumber = 0;
};

// The number of leading records of a chunk (size bytes) whose magnitude
// code is within the limit.
SInt32 CountBrightRecords(const UInt8* records, SInt32 size, SInt16 limit);

// The colour index (0 bluish to 80 reddish) of a B-V in hundredths.
SInt32 StarColourIndexOfBV(SInt16 colour);
