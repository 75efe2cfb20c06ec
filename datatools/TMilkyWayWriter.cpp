/*
 * Turns outline loops held in memory into a chunked data file, with no raw text to read. SetUp
 * splits the loops at the grid lines and keeps the result. WriteChunkStars then cuts each cell's
 * pieces out of that shared split, and EncodeCell packs them as big-endian 32-bit words. The other
 * overrides keep the conversion free of dialogs.
 */
#include "datatools/TMilkyWayWriter.h"

#include "astronomy/Vectors.h"
#include "core/LBufferStream.h"
#include "toolbox/TbByteOrder.h"

#include <numbers>

namespace {

constexpr const char* kMilkyWayFileName = "Milky Way";

void AppendS32(std::vector<UInt8>& bytes, SInt32 value)
{
    UInt8 word[4];
    TbBigEndian::WriteS32(word, value);
    bytes.insert(bytes.end(), word, word + 4);
}

} // namespace

TFixedVector FixedVectorOfPlanePoint(const TPlanePoint& point)
{
    // Right ascension 360 is 0: both sides of that meridian get one vector.
    const double ra = (point.x == 360.0 ? 0.0 : point.x) * std::numbers::pi / 180;
    const double dec = point.y * std::numbers::pi / 180;
    return TFixedVector(TVector(TSphericalVector(ra, dec, 1.0)));
}

TMilkyWayWriter::TMilkyWayWriter(std::vector<TPlaneLoop> loops, UInt8 kind, const FileSpec& target)
    : TMetaChunker(nullptr), fLoops(std::move(loops)), fTarget(target), fKind(kind)
{
    AdoptRawStream(std::make_unique<LBufferStream>(nullptr, 0));
    SetShowProgress(false);
    // The meta grid has to divide this one evenly: 36 columns / 6 gives 6 meta columns, and (18 -
    // 2 cap rows) / 4 gives 4 meta rows.
    SetChunkGrid(kMilkyWayColumns, kMilkyWayRows, kNoMagnitudeCode);
    SetMetaGrid(kMilkyWayCapRows, kMilkyWayMetaColumns, kMilkyWayMetaRows);
}

// Three header words, then four words a point: an outline of 5 points takes 12 + 5 * 16 = 92
// bytes.
std::vector<UInt8> TMilkyWayWriter::EncodeCell(const std::vector<TPlaneLoop>& pieces)
{
    std::vector<UInt8> bytes;
    if (pieces.empty())
        return bytes;
    // One polygon: its pieces joined, so that holes stay open.
    const TPlaneLoop outline = JoinLoops(pieces);
    AppendS32(bytes, 1);
    AppendS32(bytes, 0);
    AppendS32(bytes, SInt32(outline.size()));
    for (const TPlanePoint& point : outline) {
        const TFixedVector vector = FixedVectorOfPlanePoint(point);
        AppendS32(bytes, vector.x);
        AppendS32(bytes, vector.y);
        AppendS32(bytes, vector.z);
        AppendS32(bytes, 0);
    }
    return bytes;
}

bool TMilkyWayWriter::CreateOutputFile()
{
    OpenOutputFile(fTarget);
    return true;
}

bool TMilkyWayWriter::LoadRawInput()
{
    return true;
}

// The build reads the fault from LastFault; a dialog would wait for nobody.
void TMilkyWayWriter::ReportError(ExceptionCode /*code*/)
{
}

// The cutting needs the whole outline split once before the first cell.
void TMilkyWayWriter::SetUp()
{
    // The points on the grid lines are taken from the split loops, so the split has to come first.
    fSplit = fGrid.SplitAtGridLines(fLoops);
    fLines = fGrid.PointsOnGridLines(fSplit);
    TMetaChunker::SetUp();
}

void TMilkyWayWriter::FillHeader()
{
    TMetaChunker::FillHeader();
    fHeader->fDataKind = fKind;
    fHeader->SetName(kMilkyWayFileName);
}

// A cell without any outline writes no bytes and answers kNoMagnitudeCode, which tells it apart
// from a cell with an outline, whose code is 0.
SInt16 TMilkyWayWriter::WriteChunkStars(TChunkCell cell, const TSkyRect& /*rect*/)
{
    const std::vector<UInt8> bytes = EncodeCell(fGrid.CutCell(fSplit, fLines, cell.v, cell.h));
    if (bytes.empty())
        return kNoMagnitudeCode;
    OutputStream().WriteExactly(bytes.data(), SInt32(bytes.size()));
    return kMilkyWayChunkCode;
}
