/*
 * Reads SAO star records from a chunked file and serves the star layer's picking, drawing and
 * searching. The Get...Function methods hand out visitors that receive one cell's records at a
 * time; they rely on magnitude order to stop at the layer's faint limit. Picking leaves its best
 * star in fBestDistance and fPickRecord for GetPickedSelection to turn into a selection. A search
 * starts with ResetNameSearch, then each FindNextByName call continues through the auxiliary
 * block, and turns to the star numbers once the names run out.
 */
#include "layers/TSAOStarData.h"

#include "core/LFileStream.h"
#include "core/UDebugging.h"
#include "core/UPascalString.h"
#include "layers/StarLabels.h"
#include "layers/TStarLayer.h"
#include "layers/TStarOptions.h"
#include "layers/TStarSelection.h"
#include "renderer/TChunkPicker.h"
#include "toolbox/TbByteOrder.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// The header's tail starts here: offset and length take 8 bytes and the flag and spare bytes 2,
// which ends the header at 114.
constexpr SInt32 kAuxOffsetField = 104;
// Magnitude -1.50, in hundredths like the codes in the records.
constexpr SInt32 kOldBrightestCode = -150;
constexpr SInt32 kRecordsPerSpin = 100;
// B-V of the bluest and the reddest colour index, in hundredths.
constexpr SInt32 kBluestBV = -40;
constexpr SInt32 kColourSpanBV = 240;

// Works byte by byte, so the text keeps its length and positions found in the result hold for the
// original too.
std::string Upper(std::string text)
{
    for (char& c : text)
        c = char(UpperCaseASCII(UInt8(c)));
    return text;
}

void ToPascal(const std::string& text, Str255 out)
{
    // A Pascal string has one length byte, so text beyond 255 characters is cut off; the copy
    // below takes its count from that byte.
    out[0] = UInt8(std::min<size_t>(text.size(), 255));
    std::memcpy(out + 1, text.data(), out[0]);
}

Boolean StartsWord(const std::string& text, size_t at)
{
    return at == 0 || text[at - 1] == ' ';
}

// The first occurrence of the word in the text, when it stands as a word
// of its own; npos otherwise.
size_t FindWholeWord(const std::string& text, const std::string& word)
{
    const size_t at = text.find(word);
    // Searching for an empty word answers position 0, which in an empty text would pass as a
    // match, so empty words are ruled out.
    if (word.empty() || at == std::string::npos || !StartsWord(text, at))
        return std::string::npos;
    const size_t end = at + word.size();
    return end == text.size() || text[end] == ' ' ? at : std::string::npos;
}

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

namespace SAORecord {

TFixedVector Position(const UInt8* record)
{
    return TFixedVector(TbBigEndian::ReadS32(record), TbBigEndian::ReadS32(record + 4),
                        TbBigEndian::ReadS32(record + 8));
}
SInt16 MagnitudeCode(const UInt8* record) { return TbBigEndian::ReadS16(record + 12); }
UInt8 SpectralCode(const UInt8* record) { return record[14]; }
SInt16 ColourIndex(const UInt8* record) { return TbBigEndian::ReadS16(record + 16); }
SInt32 AuxLocator(const UInt8* record) { return TbBigEndian::ReadS32(record + 20); }
SInt32 SAONumber(const UInt8* record) { return TbBigEndian::ReadS32(record + 24); }

} // namespace SAORecord

SInt32 StarColourIndexOfBV(SInt16 colour)
{
    // A B-V of 0.65 arrives as 65 and gives (65 + 40) * 80 / 240 = 35. The clamp would turn the
    // "none" value -999 into 0, the bluest, so callers must test for it first.
    return std::clamp<SInt32>((SInt32(colour) - kBluestBV) * kMostStarColourIndex / kColourSpanBV, 0, kMostStarColourIndex);
}

TSAOStarData::TSAOStarData(std::unique_ptr<LFileStream> file)
    : TStarData(std::move(file), 0, kSAOHeaderSize)
{
    // The file was handed to the base class above, so from here on the stream is reached through
    // GetFile.
    LFileStream& stream = GetFile();
    UInt8 tail[8];
    stream.MoveMarker(kAuxOffsetField, 1);
    stream.ReadExactly(tail, sizeof tail);
    const SInt32 offset = TbBigEndian::ReadS32(tail);
    const SInt32 length = TbBigEndian::ReadS32(tail + 4);
    // The sum is formed in 64 bits because two large SInt32 values could overflow and slip past
    // the test. A length of zero is accepted with whatever offset: the file then simply has no
    // names.
    if (length < 0 || (length > 0 && (offset < kSAOHeaderSize || SInt64(offset) + length > GetFileLength())))
        RefuseChunkedFile(stream, "its names lie outside the file");
    fAuxData = std::make_unique<TAuxDataBlock>(length, offset, stream);
    // Files of the old version get fixed magnitude bounds in place of those set so far.
    if (fVersion == kOldStarFileVersion) {
        fBrightestCode = kOldBrightestCode;
        fFaintCode = kNoMagnitudeCode;
    }
}

TSAOStarData::~TSAOStarData() = default;

std::string TSAOStarData::GetStarText(const UInt8* record) const
{
    const SInt32 locator = SAORecord::AuxLocator(record);
    // The "none" value is itself negative, so it must be tested before the check below, which
    // signals other negative locators as errors.
    if (locator == kNoSAOValue)
        return {};
    if (locator < 0) {
        SignalString_("!(starNameIndex >= 0)");
        return {};
    }
    return fAuxData->GetText(locator);
}

Boolean TSAOStarData::BuildSkyLabel(const UInt8* record, std::string& outLabel, const TStarOptions* options) const
{
    return BuildStarLabel(SAORecord::MagnitudeCode(record), SAORecord::SAONumber(record), outLabel, options,
                          GetStarText(record), false);
}

// The record must have 36 readable bytes, which are copied before the selection is made. The
// result is a new object behind a raw pointer.
TSelection* TSAOStarData::MakeStarSelection(const UInt8* record)
{
    TSAOStarRecord copy;
    std::memcpy(copy.data(), record, copy.size());
    return new TSAOSelection(copy, GetStarText(record));
}

TSelection* TSAOStarData::GetPickedSelection(TSkyCanvas* /*scene*/, SInt32& outDistance)
{
    // The distance is set even when nothing was hit, so the caller then gets kNoHitDistance along
    // with the null pointer.
    outDistance = fBestDistance;
    if (fBestDistance == kNoHitDistance)
        return nullptr;
    return MakeStarSelection(fPickRecord.data());
}

// --- Walks -----------------------------------------------------------------

ChunkVisitor TSAOStarData::GetPickFunction(TStarLayer* layer)
{
    // The visitor holds plain pointers to this object and the layer, so both must outlive it. The
    // same goes for the three draw visitors below.
    return [this, layer](const UInt8* records, SInt32 size) { PickInCell(layer, records, size); };
}

ChunkVisitor TSAOStarData::GetDrawFunction(TStarLayer* layer)
{
    return [this, layer](const UInt8* records, SInt32 size) { DrawCellForward(layer, records, size); };
}

ChunkVisitor TSAOStarData::GetFastDrawFunction(TStarLayer* layer)
{
    return [this, layer](const UInt8* records, SInt32 size) { DrawCellReverse(layer, records, size); };
}

ChunkVisitor TSAOStarData::GetPluginDrawFunction(TStarLayer* layer)
{
    return [this, layer](const UInt8* records, SInt32 size) { DrawCellSmooth(layer, records, size); };
}

namespace {

// Records are in magnitude order: the first beyond the layer's limit ends
// the cell, and nothing past the cell's last whole record is read.
template <class Visit>
void ForEachBrightRecord(const TStarLayer* layer, const UInt8* records, SInt32 size, Visit visit)
{
    const SInt16 limit = layer->GetFaintLimit();
    // The division drops a partial record at the end: 100 bytes give 2 records.
    for (SInt32 i = 0; i < size / kSAOStarRecordSize; ++i) {
        const UInt8* record = records + size_t(i) * kSAOStarRecordSize;
        const SInt16 code = SAORecord::MagnitudeCode(record);
        if (code > limit)
            break;
        visit(record, code);
    }
}

} // namespace

void TSAOStarData::PickInCell(TStarLayer* layer, const UInt8* records, SInt32 size)
{
    ForEachBrightRecord(layer, records, size, [this](const UInt8* record, SInt16 code) {
        TFixedVector cross;
        cross.SetToCrossProduct(SAORecord::Position(record), fHitDirection);
        // The length of the cross product grows with the sine of the angle between star and hit
        // direction, so near the hit a smaller value means a closer star.
        const SInt32 distance = cross.FixedLength();
        if (IsBetterPick(distance, code, SAORecord::MagnitudeCode(fPickRecord.data()))) {
            // Distance and record are replaced together, since GetPickedSelection reports them as
            // a pair and the next comparison uses the code of the record kept here.
            fBestDistance = distance;
            std::memcpy(fPickRecord.data(), record, fPickRecord.size());
        }
    });
}

// A star whose label comes out empty under the layer's options is not offered. Otherwise the layer
// also learns whether the label starts with a Bayer key character.
void TSAOStarData::OfferName(TStarLayer* layer, const UInt8* record)
{
    std::string label;
    const Boolean bayer = BuildSkyLabel(record, label, layer->GetStarOptions());
    if (label.empty())
        return;
    Str255 name;
    ToPascal(label, name);
    layer->AddStarName(SAORecord::Position(record), name, SAORecord::MagnitudeCode(record), bayer);
}

namespace {

// What the star's record adds to its place and magnitude.
void FillFromRecord(TObjectDrawRecord& drawRecord, const UInt8* record)
{
    drawRecord.fNumber = SAORecord::SAONumber(record);
    drawRecord.fCode = SInt32(FourCharCode(" SAO"));
    // Missing values are not filtered: a star without a colour index passes on -999.
    drawRecord.fValues[0] = SAORecord::ColourIndex(record);
    drawRecord.fValues[1] = SAORecord::AuxLocator(record);
}

} // namespace

void TSAOStarData::FillDrawRecord(TObjectDrawRecord& drawRecord, const UInt8* record) const
{
    drawRecord.fIdentifier = PositionIdentifier(SAORecord::Position(record));
    drawRecord.fMagnitude = SAORecord::MagnitudeCode(record);
    FillFromRecord(drawRecord, record);
}

// The block holds each star's position and magnitude code already; the
// records hold what no star changes.
void TSAOStarData::FillDrawRecords(TObjectDrawRecord* outRecords, const TStarBlock& block, const UInt16* indices,
                                   size_t count) const
{
    // The output is packed while the block is read by index: with indices 4 and 9, star 4 fills
    // outRecords[0] and star 9 fills outRecords[1]. outRecords must have room for count entries.
    for (size_t n = 0; n < count; ++n) {
        const size_t i = indices[n];
        outRecords[n].fIdentifier = PositionIdentifier(block.directions.At(i));
        outRecords[n].fMagnitude = block.codes[i];
        FillFromRecord(outRecords[n], block.records[i]);
    }
}

void TSAOStarData::DrawCellForward(TStarLayer* layer, const UInt8* records, SInt32 size)
{
    // Stars are plotted brightest first. A name is offered only for a star that PlotPrintedStar
    // answers true for, and the draw record is filled only while marks are active.
    ForEachBrightRecord(layer, records, size, [this, layer](const UInt8* record, SInt16 code) {
        if (layer->AreMarksActive())
            FillDrawRecord(layer->DrawRecordToFill(), record);
        if (layer->PlotPrintedStar(SAORecord::Position(record), code))
            OfferName(layer, record);
    });
}

// The records are in magnitude order: the bright ones are found by
// bisection rather than by reading every code up to the first too faint.
SInt32 CountBrightRecords(const UInt8* records, SInt32 size, SInt16 limit)
{
    // Records before lo are within the limit and those from hi on are beyond it. With codes 100,
    // 250, 400, 600 and limit 400, mid 2 moves lo to 3, then mid 3 moves hi to 3, and the answer
    // is 3. An unsorted chunk would give a wrong count.
    SInt32 lo = 0;
    SInt32 hi = size / kSAOStarRecordSize;
    while (lo < hi) {
        const SInt32 mid = (lo + hi) / 2;
        if (SAORecord::MagnitudeCode(records + size_t(mid) * kSAOStarRecordSize) <= limit)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// Faintest first, so that a bright star's block is never covered by a
// fainter neighbour's pixel.
void TSAOStarData::DrawCellReverse(TStarLayer* layer, const UInt8* records, SInt32 size)
{
    const SInt32 n = CountBrightRecords(records, size, layer->GetFaintLimit());
    TStarBlockPlotter plotter(layer, this, false);
    // The count is also the index just past the last bright star, so the loop starts one below it
    // and does not run at all for a count of 0.
    for (SInt32 i = n - 1; i >= 0; --i) {
        const UInt8* record = records + size_t(i) * kSAOStarRecordSize;
        plotter.Add(record, SAORecord::Position(record), SAORecord::MagnitudeCode(record));
    }
    plotter.Finish();
}

void TSAOStarData::DrawCellSmooth(TStarLayer* layer, const UInt8* records, SInt32 size)
{
    TStarBlockPlotter plotter(layer, this, true);
    ForEachBrightRecord(layer, records, size, [layer, &plotter](const UInt8* record, SInt16 code) {
        const SInt16 bv = SAORecord::ColourIndex(record);
        // A star without a B-V gets colour 0; converting its -999 would paint it as the bluest.
        const UInt32 colour = bv == kNoSAOValue ? 0 : layer->StarColourPixel(StarColourIndexOfBV(bv));
        plotter.Add(record, SAORecord::Position(record), code, colour);
    });
    plotter.Finish();
}

// --- Find ------------------------------------------------------------------

void TSAOStarData::ResetNameSearch()
{
    // A star found by number sets fFound, which makes FindNextByName answer null until it is
    // cleared here. Rewinding lets the next search start at the first name again.
    fFound = false;
    fAuxData->Rewind();
}

// The text must come in capitals, as only the names from the string lists are converted here. Each
// recognised part is cut out of the text, so what is left at the end is the free part of the
// query.
TSAOStarData::SearchKeys TSAOStarData::ParseSearchText(std::string text)
{
    SearchKeys keys;
    for (SInt16 i = 1; i <= kNumberOfGreekLetters; ++i) {
        const std::string name = Upper(IndexedString(kGreekNameStrings, i));
        const size_t at = text.find(name);
        // The word start matters because names can contain one another: PSI is found inside
        // EPSILON at position 1, after an E, and is passed over.
        if (name.empty() || at == std::string::npos || !StartsWord(text, at))
            continue;
        const size_t end = at + name.size();
        // A digit may follow the letter's name directly, as in ALPHA2; another character means a
        // longer word.
        if (end < text.size() && text[end] != ' ' && !std::isdigit(UInt8(text[end])))
            continue;
        text.erase(at, name.size());
        const std::string key = IndexedString(kGreekKeyStrings, i);
        // What follows the name up to the next blank is the superscript. "ALPHA2 LIBRAE" becomes
        // "2 LIBRAE" after the first cut, the key is ALPHA's key character plus "2", and " LIBRAE"
        // remains for the constellation loop.
        const size_t blank = std::min(text.find(' ', at), text.size());
        keys.bayer = key.substr(0, 1) + text.substr(at, blank - at);
        text.erase(at, blank - at);
        break;
    }
    for (SInt16 i = 1; i <= kNumberOfConstellations && keys.constellation == 0; ++i) {
        for (SInt16 list : {kLongConstellationStrings, kShortConstellationStrings, kGenitiveConstellationStrings}) {
            const std::string name = Upper(IndexedString(list, i));
            const size_t at = FindWholeWord(text, name);
            if (at == std::string::npos)
                continue;
            text.erase(at, name.size());
            keys.constellation = char(kConstellationCharBase + i);
            // Leaves only the loop over the lists; the outer loop ends because the constellation
            // is now set.
            break;
        }
    }
    keys.rest = Trimmed(text);
    return keys;
}

Boolean TSAOStarData::MatchesRecord(const SearchKeys& keys, const std::string& text)
{
    // Without a Bayer key or a constellation, the text may occur anywhere in field 1.
    if (keys.bayer.empty() && keys.constellation == 0)
        return Upper(TabField(text, 1)).find(keys.rest) != std::string::npos;
    if (!keys.bayer.empty()) {
        // Only the start of the field is compared, so a key without a superscript also matches
        // stars that have one. The rest of the text plays no part in this case.
        if (TabField(text, 2).compare(0, keys.bayer.size(), keys.bayer) != 0)
            return false;
    } else if (Upper(TabField(text, 3)).find(keys.rest) == std::string::npos) {
        return false;
    }
    const std::string constellation = TabField(text, 4);
    return keys.constellation == 0 || (!constellation.empty() && constellation[0] == keys.constellation);
}

// The star's record is found through the cell the auxiliary record names;
// an offset that does not lead to a whole record of that cell finds none.
TSelection* TSAOStarData::SelectionOfAuxRecord(const TAuxRecordHeader& header)
{
    SInt32 size = 0;
    const UInt8* records = LoadCellRecords(header.column, header.row, size);
    // In a cell of 100 bytes offset 36 is accepted, as the record ends at 72; offset 72 is refused
    // because its record would end at 108.
    if (records == nullptr || header.offset < 0 || header.offset % kSAOStarRecordSize != 0 ||
        header.offset + kSAOStarRecordSize > size)
        return nullptr;
    return MakeStarSelection(records + header.offset);
}

TSelection* TSAOStarData::FindByNumber(const std::string& text)
{
    if (text.compare(0, 3, "SAO") != 0)
        return nullptr;
    std::string digits;
    // Nine digits at most keep the number below the SInt32 limit, so stoi cannot overflow. Other
    // characters are skipped, and "SAO 12345" gives 12345.
    for (char c : text)
        if (std::isdigit(UInt8(c)) && digits.size() < 9)
            digits += c;
    fSearchNumber = digits.empty() ? 0 : std::stoi(digits);
    if (fSearchNumber == 0)
        return nullptr;
    // The picker is built at the first search by number and kept for later ones. Marking all its
    // cells again is needed because a hit clears them.
    if (fNumberPicker == nullptr) {
        const TTrigGrid tables = GetGridTables();
        fNumberPicker = std::make_unique<TLookupChunkPicker>(4, GetColumns(), GetRows(), &tables, this);
    }
    fNumberPicker->MarkAllVisible();
    ResetChunkStates(nullptr, fNumberPicker.get(), [this](const UInt8* records, SInt32 size) {
        // The fFound test ends the loop at the first hit and keeps a chunk that still arrives
        // afterwards from replacing the star.
        for (SInt32 i = 0; !fFound && i < size / kSAOStarRecordSize; ++i) {
            const UInt8* record = records + size_t(i) * kSAOStarRecordSize;
            if (SAORecord::SAONumber(record) != fSearchNumber)
                continue;
            fFound = true;
            std::memcpy(fFoundRecord.data(), record, fFoundRecord.size());
            fNumberPicker->ClearVisibility();
        }
    });
    return fFound ? MakeStarSelection(fFoundRecord.data()) : nullptr;
}

// A file without names still finds its stars by number.
TSelection* TSAOStarData::FindNextByName(const TStarFindRequest& request)
{
    if (fFound)
        return nullptr;
    const std::string text = request.text.substr(0, 255);
    const SearchKeys keys = ParseSearchText(text);
    // A Bayer letter followed by words that name no constellation finds nothing, and the number
    // search is skipped as well.
    if (!keys.bayer.empty() && keys.constellation == 0 && !keys.rest.empty())
        return nullptr;
    std::string record;
    TAuxRecordHeader header;
    // Reading goes on from where the previous call stopped, so repeated calls with the same
    // request give one match after another. With count starting at 1, animate first runs at record
    // 100.
    for (SInt32 count = 1; fAuxData->ReadNextRecord(record, header); ++count) {
        if (count % kRecordsPerSpin == 0 && request.animate)
            request.animate();
        if (record.empty() || !MatchesRecord(keys, record))
            continue;
        // A match whose star record cannot be reached is passed over and the search continues.
        if (TSelection* found = SelectionOfAuxRecord(header))
            return found;
    }
    return FindByNumber(text);
}
