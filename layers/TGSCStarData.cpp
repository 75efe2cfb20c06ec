/*
 * Decodes big-endian star records in place and picks, draws and labels them for a star layer. The
 * layer obtains a visitor, which takes the bytes and size of one chunk a call and leads to one of
 * the cell methods. Records must ascend by magnitude field within a chunk, because the walks stop
 * at the first one too faint and the plain style bisects for it. Picking keeps its best distance
 * and record in the object from chunk to chunk; GetPickedSelection then turns them into a
 * selection.
 */
#include "layers/TGSCStarData.h"

#include "core/LFileStream.h"
#include "core/UPascalString.h"
#include "layers/GSCRegions.h"
#include "layers/StarLabels.h"
#include "layers/TGSCSelection.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TStarLayer.h"
#include "layers/TStarOptions.h"
#include "toolbox/TbByteOrder.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace {

constexpr UInt32 kMagnitudeFieldMask = 0x3FF;
constexpr SInt32 kClassShift = 10;
constexpr UInt32 kClassMask = 0xF;
constexpr SInt32 kNumberShift = 14;
constexpr UInt32 kNumberMask = 0x3FFF;
// The field of magnitude 0: 32 steps a magnitude above it.
constexpr SInt32 kFieldOfMagnitudeZero = 128;
constexpr SInt32 kMostDrawnClass = 2;

// The designation's texts: the prefix, the separator of region and number.
constexpr SInt16 kGSCTextStrings = 10060;
constexpr SInt16 kDesignationPrefixItem = 1;
constexpr SInt16 kDesignationSeparatorItem = 2;

} // namespace

namespace GSCRecord {

TFixedVector Position(const UInt8* record)
{
    return TFixedVector(TbBigEndian::ReadS32(record), TbBigEndian::ReadS32(record + 4),
                        TbBigEndian::ReadS32(record + 8));
}

// A word of 83392 is 5 x 16384 + 1 x 1024 + 448: star number 5, class 1, magnitude field 448.
UInt32 Word(const UInt8* record) { return TbBigEndian::ReadU32(record + 12); }
UInt32 MagnitudeField(const UInt8* record) { return Word(record) & kMagnitudeFieldMask; }
SInt32 ObjectClass(const UInt8* record) { return SInt32((Word(record) >> kClassShift) & kClassMask); }
SInt32 StarNumber(const UInt8* record) { return SInt32((Word(record) >> kNumberShift) & kNumberMask); }

// A field step is 3.125 hundredths: three, and one more every eighth step.
SInt16 MagnitudeCode(const UInt8* record)
{
    const SInt32 steps = SInt32(MagnitudeField(record)) - kFieldOfMagnitudeZero;
    // Field 448 is 320 steps: 960 + 40 = 1000, magnitude 10. The shift rounds down below zero as
    // well: field 124 is -4 steps, giving -12 - 1 = -13. Fields 0 to 1023 give codes -400 to 2796,
    // which fit 16 bits.
    return SInt16(3 * steps + (steps >> 3));
}

Boolean IsDrawnClass(const UInt8* record)
{
    return ObjectClass(record) <= kMostDrawnClass;
}

SInt32 FieldLimit(SInt16 limit)
{
    // A step is 25/8 hundredths, hence the factor: limit 1000 gives 320 + 128 = 448, the field
    // whose code is 1000.
    return (8 * SInt32(limit)) / 25 + kFieldOfMagnitudeZero;
}

SInt32 RegionNumber(const UInt8* record)
{
    const TFixedVector p = Position(record);
    const double x = p.x, y = p.y, z = p.z;
    double rightAscension = std::atan2(y, x);
    // atan2 answers between -pi and pi, while the region lookup is given 0 to 2 pi: -0.5 becomes
    // about 5.78.
    if (rightAscension < 0)
        rightAscension += 2 * std::numbers::pi;
    // Only the ratio of the components counts in either atan2, so the fixed-point values need no
    // scaling to a unit vector.
    const double declination = std::atan2(z, std::hypot(x, y));
    return GSCRegionOfPosition(rightAscension, declination);
}

} // namespace GSCRecord

// By bisection: the walk of the plain style runs through thousands of
// chunks a drawing, most of whose records are too faint.
SInt32 CountAdmittedRecords(const UInt8* records, SInt32 size, SInt32 fieldLimit)
{
    // The division drops a partial record at the end, so no field is read past the last whole one.
    const SInt32 n = size / kGSCStarRecordSize;
    if (n <= 0)
        return 0;
    auto field = [records](SInt32 i) {
        return SInt32(GSCRecord::MagnitudeField(records + size_t(i) * kGSCStarRecordSize));
    };
    SInt32 lo = 0;
    SInt32 hi = n;
    // Record hi is known to be too faint, or is the end; record lo is known to be admitted, unless
    // it is still 0 and untested. For fields 300, 400, 500 and limit 420, lo goes to 1, then hi to
    // 2, and the result is 2.
    while (hi - lo > 1) {
        const SInt32 mid = (lo + hi) / 2;
        if (fieldLimit < field(mid))
            hi = mid;
        else
            lo = mid;
    }
    // This last test settles the case where lo never moved from 0: the first record may itself be
    // too faint, and the count is then 0.
    return fieldLimit < field(lo) ? lo : lo + 1;
}

std::string GetGSCLabel(const UInt8* record, const TStarOptions* options)
{
    std::string label;
    if (options == nullptr || options->fStandardLabels)
        label = IndexedString(kGSCTextStrings, kDesignationPrefixItem) + std::to_string(GSCRecord::RegionNumber(record)) +
                IndexedString(kGSCTextStrings, kDesignationSeparatorItem) +
                std::to_string(GSCRecord::StarNumber(record));
    AppendMagnitude(label, GSCRecord::MagnitudeCode(record), options);
    return label;
}

TGSCStarData::TGSCStarData(std::unique_ptr<LFileStream> file)
    : TStarData(std::move(file), dataKind_GuideStars, kGSCHeaderSize)
{
}

TGSCStarData::~TGSCStarData() = default;

TSelection* TGSCStarData::GetPickedSelection(TSkyCanvas* /*scene*/, SInt32& outDistance)
{
    // Set before the test, so that the caller gets kNoHitDistance along with the null selection.
    outDistance = fBestDistance;
    if (fBestDistance == kNoHitDistance)
        return nullptr;
    // The selection gets a copy of the record, so a later pick may overwrite fPickRecord without
    // changing it.
    return MakeStarSelection(fPickRecord.data());
}

void TGSCStarData::ResetNameSearch() {}

TSelection* TGSCStarData::FindNextByName(const TStarFindRequest& /*request*/)
{
    return nullptr;
}

TSelection* TGSCStarData::MakeStarSelection(const UInt8* record)
{
    TGSCStarRecord copy;
    std::memcpy(copy.data(), record, copy.size());
    return new TGSCSelection(copy);
}

ChunkVisitor TGSCStarData::GetPickFunction(TStarLayer* layer)
{
    // The visitor holds both pointers bare, so it must not outlive this reader or the layer; the
    // same goes for the three drawing visitors below.
    return [this, layer](const UInt8* records, SInt32 size) { PickInCell(layer, records, size); };
}

ChunkVisitor TGSCStarData::GetDrawFunction(TStarLayer* layer)
{
    return [this, layer](const UInt8* records, SInt32 size) { DrawCellPrinted(layer, records, size); };
}

ChunkVisitor TGSCStarData::GetFastDrawFunction(TStarLayer* layer)
{
    return [this, layer](const UInt8* records, SInt32 size) { DrawCellPlain(layer, records, size); };
}

ChunkVisitor TGSCStarData::GetPluginDrawFunction(TStarLayer* layer)
{
    return [this, layer](const UInt8* records, SInt32 size) { DrawCellSmooth(layer, records, size); };
}

namespace {

// The records of the chunk in order up to the first beyond the layer's
// limit, those of the drawn classes visited; nothing past the chunk's last
// whole record is read.
template <class Visit>
void ForEachBrightStar(const TStarLayer* layer, const UInt8* records, SInt32 size, Visit visit)
{
    const SInt16 limit = layer->GetFaintLimit();
    for (SInt32 i = 0; i < size / kGSCStarRecordSize; ++i) {
        const UInt8* record = records + size_t(i) * kGSCStarRecordSize;
        const SInt16 code = GSCRecord::MagnitudeCode(record);
        // Stopping here is right only because codes never fall as the field rises. The test comes
        // before the class test, so a faint record of an undrawn class ends the walk too.
        if (code > limit)
            break;
        if (GSCRecord::IsDrawnClass(record))
            visit(record, code);
    }
}

} // namespace

void TGSCStarData::PickInCell(TStarLayer* layer, const UInt8* records, SInt32 size)
{
    ForEachBrightStar(layer, records, size, [this](const UInt8* record, SInt16 code) {
        TFixedVector cross;
        // For unit vectors the cross product's length is the sine of the angle between them, so
        // near the hit point it ranks stars as the angle itself would, without an arcsine.
        cross.SetToCrossProduct(GSCRecord::Position(record), fHitDirection);
        const SInt32 distance = cross.FixedLength();
        if (IsBetterPick(distance, code, GSCRecord::MagnitudeCode(fPickRecord.data()))) {
            // Distance and record change together, since GetPickedSelection reads the one to
            // decide whether the other is a hit.
            fBestDistance = distance;
            std::memcpy(fPickRecord.data(), record, fPickRecord.size());
        }
    });
}

void TGSCStarData::OfferName(TStarLayer* layer, const UInt8* record)
{
    const std::string label = GetGSCLabel(record, layer->GetStarOptions());
    // With standard labels off and no magnitude asked for, the label is empty, and no name is
    // offered.
    if (label.empty())
        return;
    Str255 name;
    StdStringToPascal(label, name);
    layer->AddStarName(GSCRecord::Position(record), name, GSCRecord::MagnitudeCode(record), false);
}

namespace {

// The record may have held a star of another file before: the values this
// catalogue has none of are cleared.
void FillStarFields(TObjectDrawRecord& drawRecord, const TFixedVector& position, SInt16 code)
{
    drawRecord.fIdentifier = PositionIdentifier(position);
    drawRecord.fNumber = 0;
    drawRecord.fCode = SInt32(FourCharCode(" HUB"));
    drawRecord.fMagnitude = code;
    drawRecord.fValues[0] = 0;
    drawRecord.fValues[1] = 0;
}

} // namespace

void TGSCStarData::FillDrawRecord(TObjectDrawRecord& drawRecord, const UInt8* record) const
{
    FillStarFields(drawRecord, GSCRecord::Position(record), GSCRecord::MagnitudeCode(record));
}

// The block holds each star's position and magnitude code already.
void TGSCStarData::FillDrawRecords(TObjectDrawRecord* outRecords, const TStarBlock& block, const UInt16* indices,
                                   size_t count) const
{
    // The output is dense though the choice may skip stars: outRecords[n] describes the block's
    // star indices[n], not star n.
    for (size_t n = 0; n < count; ++n)
        FillStarFields(outRecords[n], block.directions.At(indices[n]), block.codes[indices[n]]);
}

void TGSCStarData::DrawCellPrinted(TStarLayer* layer, const UInt8* records, SInt32 size)
{
    ForEachBrightStar(layer, records, size, [this, layer](const UInt8* record, SInt16 code) {
        // Filled ahead of the plot call, so that the layer's draw record already describes this
        // star while it is plotted; without marks the work is saved.
        if (layer->AreMarksActive())
            FillDrawRecord(layer->DrawRecordToFill(), record);
        if (layer->PlotPrintedStar(GSCRecord::Position(record), code))
            OfferName(layer, record);
    });
}

// Faintest first, so that a bright star's block is never covered by a
// fainter neighbour's pixel.
void TGSCStarData::DrawCellPlain(TStarLayer* layer, const UInt8* records, SInt32 size)
{
    const SInt32 admitted = CountAdmittedRecords(records, size, GSCRecord::FieldLimit(layer->GetFaintLimit()));
    TStarBlockPlotter plotter(layer, this, false);
    // Fields ascend, so the last admitted record is the faintest. With none admitted, i starts at
    // -1 and the loop does not run.
    for (SInt32 i = admitted - 1; i >= 0; --i) {
        const UInt8* record = records + size_t(i) * kGSCStarRecordSize;
        if (GSCRecord::IsDrawnClass(record))
            plotter.Add(record, GSCRecord::Position(record), GSCRecord::MagnitudeCode(record));
    }
    plotter.Finish();
}

void TGSCStarData::DrawCellSmooth(TStarLayer* layer, const UInt8* records, SInt32 size)
{
    TStarBlockPlotter plotter(layer, this, true);
    // Stars go to the plotter brightest first here, the reverse of DrawCellPlain.
    ForEachBrightStar(layer, records, size, [&plotter](const UInt8* record, SInt16 code) {
        plotter.Add(record, GSCRecord::Position(record), code);
    });
    plotter.Finish();
}
