/*
 * Converts sorted SAO text to a chunked star file in two passes over the same stream. The first
 * pass, in SetUp, replays how the bands will take the lines and throws before output if a star is
 * out of order, beyond a pole, or named but out of reach. In the second, ParseRecord fills bands
 * from south to north, SortBand orders each by brightness, and WriteChunkStars copies out each
 * cell's stars. Name records gather in fAuxiliary meanwhile; a star's locator links the two, and
 * FillHeader writes the block once the chunks have filled in its back references. Both passes must
 * use the same band edges, window, columns and sort order, or the check no longer vouches for the
 * file.
 */
#include "datatools/TSAOConverter.h"

#include "astronomy/FixedVectors.h"
#include "astronomy/Vectors.h"
#include "core/LCommander.h"
#include "core/LFile.h"
#include "core/LStream.h"
#include "core/UDebugging.h"
#include "datatools/CustomCatalogueFaults.h"
#include "datatools/DataLines.h"
#include "datatools/SAOTextFields.h"
#include "datatools/TSAOFileHeader.h"
#include "toolbox/TbByteOrder.h"
#include "toolkit/LModalDialogHandler.h"
#include "toolkit/LPane.h"
#include "toolkit/LWindow.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <numeric>

namespace {

constexpr SInt32 kStarRecordSize = 36;
constexpr SInt32 kBandRecordOffset = 8;
constexpr double kBrightestExpected = -2.0;
constexpr double kDimmestExpected = 19.0;
// A name record: the star's offset in its cell's run of records, the
// cell's column and row, the text's even length, then the text.
constexpr SInt32 kAuxHeaderSize = 8;
// The offset is a signed 16-bit field: the 911th record of a cell is the
// last one it reaches.
constexpr SInt32 kMostNamedOffset = 32767;
// 32767 / 36 is 910, so the record with index 910 starts at 32760 and still fits; the next would
// start at 32796.
constexpr SInt32 kRecordsWithinReach = kMostNamedOffset / kStarRecordSize + 1;
constexpr SInt32 kLineBlockBytes = 1 << 16;

enum : SInt32 {
    kOKButton = 900,
    kCancelButton = 901,
};
constexpr SInt32 kColumnsField = FourCharCode("RA  ");
constexpr SInt32 kRowsField = FourCharCode("Dec ");
constexpr SInt32 kCapRowsField = FourCharCode("Pole");
constexpr SInt32 kMetaColumnsField = FourCharCode("Widt");
constexpr SInt32 kMetaRowsField = FourCharCode("Heig");

// A record as a band holds it: the star's record as the file stores it,
// where the star lies, and its name record's locator.
struct TSAOBandRecord {
    UInt8 star[kStarRecordSize];
    // Both angles are in radians. They stay beside the star because the file's record holds a
    // vector instead, while the cell's column is worked out from the right ascension.
    double declination;
    double rightAscension;
    SInt32 locator;
};
// 36 bytes of star, 4 of padding, two doubles, the locator and 4 more of padding. Records are
// copied as raw bytes, and this size is what the base class is given.
static_assert(sizeof(TSAOBandRecord) == 64);

// The code is the magnitude in hundredths, so 770 stands for 7.70 and a smaller code is a brighter
// star.
SInt16 CodeOfStar(const UInt8* star)
{
    return TbBigEndian::ReadS16(star + 12);
}

// Angles are in radians. The fields leave byte 15 and bytes 18 and 19 unused, and clearing the
// record first keeps those at zero. Bytes 20 to 23 start without a locator; ParseRecord writes the
// final one.
void FillStarRecord(const TSAOTextLine& fields, double rightAscension, double declination, UInt8* star)
{
    std::memset(star, 0, kStarRecordSize);
    const TFixedVector position(TVector(TSphericalVector(rightAscension, declination, 1.0)));
    TbBigEndian::WriteS32(star, position.x);
    TbBigEndian::WriteS32(star + 4, position.y);
    TbBigEndian::WriteS32(star + 8, position.z);
    TbBigEndian::WriteS16(star + 12, fields.MagnitudeCode());
    star[14] = fields.SpectralCode();
    TbBigEndian::WriteS16(star + 16, fields.ColourIndex());
    TbBigEndian::WriteS32(star + 20, kNoSAOValue);
    TbBigEndian::WriteS32(star + 24, fields.SAONumber());
    TbBigEndian::WriteU16(star + 28, fields.DistanceTenths());
    TbBigEndian::WriteS16(star + 30, fields.RadialVelocity());
    TbBigEndian::WriteS16(star + 32, fields.ProperMotionRA());
    TbBigEndian::WriteS16(star + 34, fields.ProperMotionDec());
}

// Runs on each parsed line, also on those outside the window. A code of 1950 gives 19.5, which is
// past the dimmest expected.
void CheckMagnitude(SInt16 code)
{
    const double magnitude = code / 100.0;
    if (magnitude < kBrightestExpected || magnitude > kDimmestExpected)
        SignalString_("(magnitude < kBrightestExpected) || (magnitude > kDimmestExpected)");
    if (magnitude == 0.0)
        SignalString_("magnitude == 0.0");
}

// A dialog without the field leaves the value as it was.
SInt32 FieldValue(LWindow& dialog, SInt32 id, SInt32 fallback)
{
    const LPane* field = dialog.FindPaneWithID(id);
    return field != nullptr ? field->GetValue() : fallback;
}

void SetFieldValue(LWindow& dialog, SInt32 id, SInt32 value)
{
    if (LPane* field = dialog.FindPaneWithID(id))
        field->SetValue(value);
}

} // namespace

TSAOConverter::TSAOConverter(LStream* text, SInt32 expectedRecords)
    : TDecOrderedConverter(text, SInt32(sizeof(TSAOBandRecord)), kBandRecordOffset, expectedRecords)
{
}

TSAOConverter::~TSAOConverter() = default;

// The bright cut itself is left out and the faint limit is kept: with 770 and 1200, code 771 is
// the first written and 1200 the last. Call this before converting, since ConvertWithGrid hands
// the faint limit on to SetChunkGrid.
void TSAOConverter::SetMagnitudeWindow(SInt16 brightCut, SInt16 faintLimit)
{
    fBrightCut = brightCut;
    fFaintLimitCode = faintLimit;
}

// A path that is not empty is itself the switch: RunConversion, CreateOutputFile and ReportError
// each test it to decide whether to show a dialog.
void TSAOConverter::SetUnattendedOutput(const std::string& path)
{
    fUnattendedPath = path;
    SetShowProgress(false);
}

// --- Running ---------------------------------------------------------------------

void TSAOConverter::RunConversion()
{
    if (fRawStream == nullptr) {
        SignalString_("fRawStream == NULL");
        return;
    }
    TSAOGrid grid;
    // An unattended run skips the question and keeps the defaults of TSAOGrid, 72 columns by 36
    // rows.
    if (fUnattendedPath.empty() && !AskGrid(grid))
        return;
    ConvertWithGrid(grid);
}

// The text is read twice, once to check it and once to convert it, so it
// must be there from the start.
void TSAOConverter::ConvertWithGrid(const TSAOGrid& grid)
{
    if (fRawStream == nullptr) {
        SignalString_("fRawStream == NULL");
        return;
    }
    SetChunkGrid(grid.columns, grid.rows, fFaintLimitCode);
    SetMetaGrid(grid.capRows, grid.metaColumns, grid.metaRows);
    // The base class is named because this class's own RunConversion would ask for the grid again
    // and come back here.
    TDecOrderedConverter::RunConversion();
}

// The caller's grid changes only after OK; a cancelled or missing dialog leaves it as it was.
bool TSAOConverter::AskGrid(TSAOGrid& grid)
{
    LModalDialogHandler handler(kSAOOptionsLayout, gTopCommander);
    LWindow* dialog = handler.GetDialog();
    if (dialog == nullptr)
        return false;
    SetFieldValue(*dialog, kColumnsField, grid.columns);
    SetFieldValue(*dialog, kRowsField, grid.rows);
    SetFieldValue(*dialog, kCapRowsField, grid.capRows);
    SetFieldValue(*dialog, kMetaColumnsField, grid.metaColumns);
    SetFieldValue(*dialog, kMetaRowsField, grid.metaRows);
    dialog->ShowPane();
    SInt32 answer = 0;
    while (answer != kOKButton && answer != kCancelButton)
        answer = handler.RunModalStep();
    if (answer == kCancelButton)
        return false;
    grid.columns = FieldValue(*dialog, kColumnsField, grid.columns);
    grid.rows = FieldValue(*dialog, kRowsField, grid.rows);
    grid.capRows = FieldValue(*dialog, kCapRowsField, grid.capRows);
    grid.metaColumns = FieldValue(*dialog, kMetaColumnsField, grid.metaColumns);
    grid.metaRows = FieldValue(*dialog, kMetaRowsField, grid.metaRows);
    return true;
}

void TSAOConverter::SetUp()
{
    // Locators are offsets into this block, so a second conversion has to start with it empty.
    fAuxiliary.clear();
    CheckTextBeforeWriting();
    TDecOrderedConverter::SetUp();
}

void TSAOConverter::CheckTextBeforeWriting()
{
    struct TCellStar {
        SInt16 code;
        bool named;
        SInt32 line;
    };
    // One list for each cell of the grid, 36 * 72 = 2592 with the defaults. A polar row uses only
    // the list of its column 0.
    std::vector<std::vector<TCellStar>> cells(size_t(Rows()) * size_t(Columns()));
    fRawStream->MoveMarker(0, kStreamFromStart);
    TDataLineReader reader(*fRawStream, kLineBlockBytes);
    SInt32 line = 0;
    // Row 0 is the northernmost, so the southern start of the text belongs to the last row. With
    // 36 rows, the northern edge of row 35 is 90 - 35 * 5 = -85 degrees.
    SInt32 row = Rows() - 1;
    auto northEdge = [this](SInt32 band) { return std::numbers::pi / 2 - (std::numbers::pi / Rows()) * band; };
    // A line that cannot be read is named by its number.
    auto nextLine = [&]() {
        try {
            return reader.NextDataLine(&line);
        } catch (...) {
            fLineCount = line;
            throw;
        }
    };
    while (nextLine()) {
        const TSAOTextLine fields(reader.Line(), reader.LineLength());
        // The bands take the lines in turn, each while they lie at or south
        // of its northern edge, as the conversion will read them.
        const double declination = fields.Declination();
        // This is the opposite of ParseRecord's test, so a star exactly on an edge stays in the
        // southern band in both passes. The row never goes back down the sky, which is what lets
        // the order test below work.
        while (row > 0 && !(declination <= northEdge(row)))
            --row;
        // The window is tested after the row has moved, because a star outside it still ends a
        // band during the conversion.
        const SInt16 code = fields.MagnitudeCode();
        if (!InWindow(code))
            continue;
        // A hair of rounding is allowed a star on the pole itself.
        const bool beyondPole = std::fabs(declination) > std::numbers::pi / 2 + 1e-12;
        // The second test finds a star that belonged to a band already closed: once row 34 is
        // reached, a star at -86 degrees lies south of the -85 edge. Disorder within one band
        // passes, since SortBand reorders the band anyway.
        if (beyondPole || (row < Rows() - 1 && declination <= northEdge(row + 1))) {
            fRawStream->MoveMarker(0, kStreamFromStart);
            fLineCount = line;
            Throw_(beyondPole ? kDeclinationFault : kDeclinationOrderFault);
        }
        // A polar row is a single chunk, so its stars all count towards one cell, just as
        // WriteChunkStars puts them together.
        const bool polar = row == 0 || row == Rows() - 1;
        const SInt32 column = polar ? 0 : ColumnOfRightAscension(fields.RightAscension(), Columns());
        cells[size_t(ChunkIndexNumber(TChunkCell{SInt16(row), SInt16(column)}, Rows()))].push_back(
            {code, fields.HasNames(), line});
    }
    SInt32 faultLine = 0;
    for (std::vector<TCellStar>& stars : cells) {
        if (SInt32(stars.size()) <= kRecordsWithinReach)
            continue;
        // SortBand sorts a whole band and this sorts one cell, yet the order agrees: both sorts
        // are stable and use the same code, so picking a cell's stars out of a sorted band gives
        // this same sequence.
        std::stable_sort(stars.begin(), stars.end(),
                         [](const TCellStar& a, const TCellStar& b) { return a.code < b.code; });
        // Index k is the star's place in its chunk. Unnamed stars may lie past the limit, as no
        // name record points at them. The smallest line number over all cells is kept, so the
        // fault names the first such line in the text.
        for (size_t k = kRecordsWithinReach; k < stars.size(); ++k) {
            if (stars[k].named && (faultLine == 0 || stars[k].line < faultLine))
                faultLine = stars[k].line;
        }
    }
    // The conversion reads from the start again. The line count goes back to 0 when no fault was
    // found.
    fRawStream->MoveMarker(0, kStreamFromStart);
    fLineCount = faultLine;
    if (faultLine != 0)
        Throw_(kCrowdedNamesFault);
}

bool TSAOConverter::CreateOutputFile()
{
    if (fUnattendedPath.empty())
        return TDecOrderedConverter::CreateOutputFile();
    FileSpec target;
    const OSErr err = MakeFileSpecFromPath(fUnattendedPath, target);
    // A file that does not exist yet is the usual case for a new target, so fnfErr is let through.
    if (err != noErr && err != fnfErr)
        Throw_(kStarFileWriteFault);
    OpenOutputFile(target);
    return true;
}

void TSAOConverter::GetDefaultFileName(LString& outName)
{
    outName.Assign(fFileName.c_str());
}

// --- Faults ------------------------------------------------------------------------

void TSAOConverter::ReportError(ExceptionCode code)
{
    if (!fUnattendedPath.empty())
        return;
    // A fault code thrown while the dialog is being shown stops here, so it does not replace the
    // fault being reported.
    try {
        ShowFaultDialog(ConversionFaultMessage(code, fLineCount), fLineCount);
    } catch (ExceptionCode) {
        SignalString_("The conversion's fault could not be shown.");
    }
}

LString255 TSAOConverter::ConversionFaultMessage(ExceptionCode code, SInt32 lineNumber)
{
    // Codes that the custom catalogue messages know are tried first; the rest get the star file's
    // messages.
    if (CustomFaultMessageItem(code) != 0)
        return CustomFaultMessage(TCustomTextFault{code, lineNumber});
    return StarFileFaultMessage(code, lineNumber);
}

// --- Records -----------------------------------------------------------------------

bool TSAOConverter::ParseRecord(double northEdge, const LString& line, void* record)
{
    const TSAOTextLine fields(line);
    TSAOBandRecord band{};
    band.rightAscension = fields.RightAscension();
    band.declination = fields.Declination();
    FillStarRecord(fields, band.rightAscension, band.declination, band.star);
    const SInt16 code = CodeOfStar(band.star);
    CheckMagnitude(code);
    // False tells the caller that the line lies north of this band and has to be offered to the
    // next one.
    const bool inBand = band.declination <= northEdge;
    // A line refused here is parsed again by the band that takes it, and
    // gets its name record only there.
    band.locator = kNoSAOValue;
    // Stars outside the window are never written to a chunk, so a name record for one would keep
    // an empty back reference.
    if (InWindow(code) && inBand && fields.HasNames())
        band.locator = AppendAuxRecord(fields.NameText());
    // The locator is stored twice: in the star's own bytes, which go to the file, and in the band
    // record, where WriteChunkStars reads it.
    TbBigEndian::WriteS32(band.star + 20, band.locator);
    std::memcpy(record, &band, sizeof band);
    return inBand;
}

// Brightest first; stars of one magnitude keep the order of the text, so
// that the check made before writing knows where each one will stand.
void TSAOConverter::SortBand(UInt8* band)
{
    const SInt32 count = BandRecordCount(band);
    std::vector<SInt32> order(size_t(std::max(count, 0)));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](SInt32 a, SInt32 b) {
        return CodeOfStar(BandRecord(band, a)) < CodeOfStar(BandRecord(band, b));
    });
    // The records are gathered in a second buffer because moving them in place would overwrite
    // some not yet copied. The buffer is a member, so its memory is reused from band to band.
    fSortScratch.resize(order.size() * sizeof(TSAOBandRecord));
    for (size_t k = 0; k < order.size(); ++k)
        std::memcpy(fSortScratch.data() + k * sizeof(TSAOBandRecord), BandRecord(band, order[k]),
                    sizeof(TSAOBandRecord));
    if (!fSortScratch.empty())
        std::memcpy(BandRecord(band, 0), fSortScratch.data(), fSortScratch.size());
}

// Each cell of a row scans the whole band and picks out its own column. Since the band is sorted,
// the chunk comes out brightest first. A cell without stars writes nothing and returns
// kNoMagnitudeCode.
SInt16 TSAOConverter::WriteChunkStars(TChunkCell cell, const TSkyRect&)
{
    UInt8* band = GetBand(cell);
    const SInt32 count = BandRecordCount(band);
    // A polar chunk holds its whole row.
    const bool polar = cell.v == 0 || cell.v == Rows() - 1;
    SInt16 brightest = kNoMagnitudeCode;
    fChunkBytes.clear();
    for (SInt32 i = 0; i < count; ++i) {
        TSAOBandRecord record;
        std::memcpy(&record, BandRecord(band, i), sizeof record);
        const SInt16 code = CodeOfStar(record.star);
        const bool inside = polar || ColumnOfRightAscension(record.rightAscension, Columns()) == cell.h;
        if (!inside || !InWindow(code))
            continue;
        // This comes before the star is appended, when the size of the chunk so far is the star's
        // own offset: 72 for the third star.
        WriteAuxLocator(record.locator, SInt32(fChunkBytes.size()), cell);
        fChunkBytes.insert(fChunkBytes.end(), record.star, record.star + kStarRecordSize);
        brightest = std::min(brightest, code);
    }
    if (!fChunkBytes.empty())
        OutputStream().WriteExactly(fChunkBytes.data(), SInt32(fChunkBytes.size()));
    return brightest;
}

// --- Names -------------------------------------------------------------------------

SInt32 TSAOConverter::AppendAuxRecord(const std::string& text)
{
    const SInt32 locator = SInt32(fAuxiliary.size());
    // The limit is even, so rounding up cannot push the length past it.
    const size_t length = std::min<size_t>(text.size(), 32766);
    const size_t even = (length + 1) & ~size_t(1);
    fAuxiliary.resize(fAuxiliary.size() + kAuxHeaderSize + even, 0);
    // The pointer is taken after the resize, which may move the block.
    UInt8* record = fAuxiliary.data() + locator;
    TbBigEndian::WriteU16(record + 6, UInt16(even));
    std::memcpy(record + kAuxHeaderSize, text.data(), length);
    return locator;
}

// Completes a name record with the place of its star, given as the offset from the chunk's first
// star record, then column and row. A star without names has no record to complete.
void TSAOConverter::WriteAuxLocator(SInt32 locator, SInt32 offset, TChunkCell cell)
{
    if (locator == kNoSAOValue)
        return;
    if (locator < 0) {
        SignalString_("inLocatorStart < 0");
        return;
    }
    // The whole 8-byte record header has to lie inside the block before anything is written to it.
    if (size_t(locator) + kAuxHeaderSize > fAuxiliary.size()) {
        SignalString_("inLocatorStart >= fAuxillaryStream->GetLength()");
        return;
    }
    // The check before writing keeps every named star within reach; a
    // record past it would point before its chunk.
    if (offset > kMostNamedOffset)
        Throw_(kCrowdedNamesFault);
    UInt8* record = fAuxiliary.data() + locator;
    TbBigEndian::WriteS16(record, SInt16(offset));
    TbBigEndian::WriteS16(record + 2, cell.h);
    TbBigEndian::WriteS16(record + 4, cell.v);
}

// --- The header --------------------------------------------------------------------

std::unique_ptr<TDataFileHeader> TSAOConverter::NewHeader()
{
    return std::make_unique<TSAOFileHeader>();
}

// The name block follows the meta index.
void TSAOConverter::FillHeader()
{
    TDecOrderedConverter::FillHeader();
    auto* header = dynamic_cast<TSAOFileHeader*>(fHeader.get());
    SignalIf_(header == nullptr);
    if (header == nullptr)
        return;
    header->SetName(fFileName.c_str());
    header->fDataKind = kSAOStarFileKind;
    header->fFlag = 0;
    // The position is read just before the block is written, so it is where the block starts. With
    // no named stars the length is 0 and nothing is written.
    header->fAuxiliaryOffset = OutputPosition();
    header->fAuxiliaryLength = SInt32(fAuxiliary.size());
    if (!fAuxiliary.empty())
        OutputStream().WriteExactly(fAuxiliary.data(), SInt32(fAuxiliary.size()));
}
