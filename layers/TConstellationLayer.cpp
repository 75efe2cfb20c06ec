/*
 * Constellations are drawn in two passes that share marks kept in the constellation data.
 * DrawChunks marks the candidates of the grid cells in view, picks the colours, then draws
 * boundaries, picture and stick figure of the marked ones; DrawConstellationLabels later writes
 * the names and takes the marks away, so it has to follow in the same frame. DrawHighlighted
 * bypasses the marks and draws one constellation under temporary options. Hit tests and name
 * searches use the same data object, which also holds the search position. Raw lists are read
 * big-endian out of handles that are locked around the drawing.
 */
#include "layers/TConstellationLayer.h"

#include "layers/TDrawTimeMarks.h"

#include "astronomy/UFixedScalars.h"
#include "core/LString.h"
#include "core/UPascalString.h"
#include "core/UDebugging.h"
#include "layers/TConstellationData.h"
#include "layers/TConstellationFigure.h"
#include "layers/TConstellationOptions.h"
#include "layers/TConstellationSelection.h"
#include "layers/TFindRequest.h"
#include "layers/TLayerCanvas.h"
#include "layers/TPreferences.h"
#include "layers/TSkyViewHost.h"
#include "layers/w_ChunkMemory.h"
#include "renderer/TChunkPicker.h"
#include "renderer/TLineClipper.h"
#include "renderer/TProjector.h"
#include "toolbox/TbByteOrder.h"
#include "toolbox/TbMemory.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UDrawingUtils.h"

#include <cstdlib>

namespace {

constexpr SInt16 kCentred = 2;
constexpr SInt32 kVertexBytes = 12;
// Edges whose ends differ more in z than this follow a meridian.
constexpr SInt32 kParallelTolerance = 21474;
// The squared chords (1.31) of 5, 10, 15, 20 and 25 degrees: a meridian
// edge is drawn in one more piece for each it exceeds.
constexpr SInt32 kMeridianPieceLimits[] = {16354018, 65416074, 147186166, 261664296, 408850461};
// 16.16 radians.
constexpr SInt32 kHalfTurn16 = 205888;
constexpr SInt32 kFullTurn16 = 411776;
// A quotient by this, rounded, gives the number of turns made with the sine and cosine below, so
// the three must be changed together.
constexpr SInt32 kFiveDegrees16 = 5719;
// cos and sin of 5 degrees (1.31).
constexpr SInt32 kStepCosine = 2139311823;
constexpr SInt32 kStepSine = 187165532;
// Beyond this many visible cells on a machine of little memory, pictures
// are drawn a level lower.
constexpr SInt32 kManyVisibleCells = 60 * 45 / 15;
constexpr SInt64 kSmallMemory = 24000000;

constexpr RGBColor kBlack{0, 0, 0};

struct TAsterism {
    UInt8 constellation;
    const char* name;
};
// The numbers are the same constellation indices that the data object uses. One index may appear
// several times: 83 answers to both of its entries.
constexpr TAsterism kAsterisms[] = {
    {30, "THE NORTHERN CROSS"}, {39, "THE KEYSTONE"},      {59, "ORION'S BELT"},
    {61, "THE SQUARE OF PEGASUS"}, {61, "THE GREAT SQUARE"}, {65, "THE CIRCLET"},
    {71, "THE TEAPOT"},         {83, "THE BIG DIPPER"},    {83, "THE PLOUGH"},
    {84, "THE LITTLE DIPPER"},
};

TFixedVector VertexAt(const UInt8* bytes)
{
    return TFixedVector(TbBigEndian::ReadS32(bytes), TbBigEndian::ReadS32(bytes + 4),
                        TbBigEndian::ReadS32(bytes + 8));
}

// Components are 1.31 fractions, so the points must be near enough for each difference to fit in
// that range; the ends of a boundary edge are.
SInt32 SquaredChord(const TFixedVector& a, const TFixedVector& b)
{
    const SInt32 dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return FixedMultiply(dx, dx) + FixedMultiply(dy, dy) + FixedMultiply(dz, dz);
}

// An edge of 12 degrees has a squared chord of about 93.9 million, which passes the first two
// limits but not the third, and gives 3 pieces. An edge below the first limit stays whole.
SInt32 MeridianPieces(const TFixedVector& a, const TFixedVector& b)
{
    const SInt32 chord = SquaredChord(a, b);
    if (chord > kMeridianPieceLimits[4])
        return 6;
    SInt32 pieces = 1;
    for (int i = 0; i < 4 && chord >= kMeridianPieceLimits[i]; ++i)
        ++pieces;
    return pieces;
}

// Adds the inner points alone; BoundaryEdgePoints supplies both ends. One piece therefore adds
// nothing, and three pieces add two points.
void AddMeridianPoints(const TFixedVector& a, const TFixedVector& b, std::vector<TFixedVector>& points)
{
    const SInt32 pieces = MeridianPieces(a, b);
    for (SInt32 i = 1; i < pieces; ++i) {
        // The division comes first because i times the fixed-point unit would overflow 32 bits.
        // For three pieces t is one third, then two thirds.
        const SInt32 t = i * (kUnitFixed / pieces);
        TFixedVector p(FixedMultiply(t, b.x) + FixedMultiply(kUnitFixed - t, a.x),
                       FixedMultiply(t, b.y) + FixedMultiply(kUnitFixed - t, a.y),
                       FixedMultiply(t, b.z) + FixedMultiply(kUnitFixed - t, a.z));
        // Back onto the sphere: a chord's middle lies inside it.
        p.NormalizeFixed();
        points.push_back(p);
    }
}

// Always the short way round, in 5-degree turns about the pole.
void AddParallelPoints(const TFixedVector& a, const TFixedVector& b, std::vector<TFixedVector>& points,
                       Boolean& outReversed)
{
    SInt32 d = ArcTangentFixed16(b.x, b.y) - ArcTangentFixed16(a.x, a.y);
    // The turn below goes towards growing angles, so the run has to begin at whichever end has the
    // smaller angle along the short arc.
    Boolean fromA = d >= 0;
    // More than half a turn means the arc crosses the angle where the arc tangent wraps. With a at
    // 170 and b at -170 degrees, d is -340: the run starts from a and d becomes +20, which gives
    // four steps and three inner points.
    if (std::abs(d) > kHalfTurn16) {
        fromA = d < 0;
        d += d >= 0 ? -kFullTurn16 : kFullTurn16;
    }
    outReversed = !fromA;
    // The quotient is 16.16, and adding a half before the shift rounds it to the nearest whole
    // number. The last piece takes up the remainder: 12 degrees gives 2.4, so two steps, one inner
    // point and a final piece of 7 degrees. Under 2.5 degrees no point is added.
    const SInt32 steps = (std::abs(DivideToFixed16(d, kFiveDegrees16)) + 0x8000) >> 16;
    TFixedVector p = fromA ? a : b;
    for (SInt32 i = 1; i < steps; ++i) {
        const SInt32 x = FixedMultiply(p.x, kStepCosine) - FixedMultiply(p.y, kStepSine);
        const SInt32 y = FixedMultiply(p.y, kStepCosine) + FixedMultiply(p.x, kStepSine);
        // z is carried over unchanged, which keeps the points on the parallel; a straight blend as
        // used for meridians would leave it.
        p = TFixedVector(x, y, p.z);
        points.push_back(p);
    }
}

// The handle's bytes from offset on, when count items of itemBytes after a
// 4-byte count fit inside it; nil otherwise, so that damaged data never
// reads past its resource.
const UInt8* CountedListAt(Handle handle, SInt64 offset, SInt32 itemBytes, SInt32& outCount)
{
    outCount = 0;
    if (handle == nullptr || offset < 0)
        return nullptr;
    const SInt64 size = TbGetHandleSize(handle);
    if (offset + 4 > size)
        return nullptr;
    const UInt8* list = reinterpret_cast<const UInt8*>(*handle) + offset;
    // Held in 64 bits so that a huge count times the item size cannot wrap round and pass the size
    // test.
    const SInt64 count = TbBigEndian::ReadS32(list);
    if (count < 0 || offset + 4 + count * itemBytes > size)
        return nullptr;
    outCount = SInt32(count);
    return list + 4;
}

// The application's colour of selected objects; its first value before
// there are preferences.
RGBColor HighlightColour()
{
    static const TPreferences sNone;
    const TPreferences& prefs = gSkyViewHost != nullptr ? gSkyViewHost->GetPreferences() : sNone;
    return RGBColor{prefs.fMarkColour[0], prefs.fMarkColour[1], prefs.fMarkColour[2]};
}

} // namespace

TConstellationColours ChooseConstellationColours(const TConstellationOptions& options, UInt8 mode,
                                                 Boolean printing, Boolean printInColour, Boolean chart,
                                                 const RGBColor& highlight)
{
    TConstellationColours colours;
    // Tested before the mode, so that paper without colour gets black even when the caller's
    // colour was asked for.
    if (printing && !printInColour) {
        colours.set = true;
        colours.lines = colours.boundaries = colours.names = kBlack;
        return colours;
    }
    // Returned with set still false, which makes the drawing methods leave the current colour
    // alone.
    if (mode == colourMode_Caller)
        return colours;
    const Boolean inverted = printing || chart;
    colours.set = true;
    colours.lines = inverted ? options.fLineColourInverted : options.fLineColour;
    // The lines keep their option colour here; the highlight is for boundaries and names.
    if (mode == colourMode_Highlight) {
        colours.boundaries = colours.names = highlight;
    } else {
        colours.boundaries = inverted ? options.fBoundaryColourInverted : options.fBoundaryColour;
        colours.names = inverted ? options.fChartColour : options.fColour;
    }
    return colours;
}

// The order of the result is not promised to be a to b: a parallel edge may come back from b to a.
// Callers must treat each edge as a run of its own and not join it to the next.
std::vector<TFixedVector> BoundaryEdgePoints(const TFixedVector& a, const TFixedVector& b)
{
    std::vector<TFixedVector> points{a};
    if (std::abs(a.z - b.z) > kParallelTolerance) {
        AddMeridianPoints(a, b, points);
        points.push_back(b);
        return points;
    }
    Boolean reversed = false;
    AddParallelPoints(a, b, points, reversed);
    if (reversed) {
        // Stepped from b: the run is b, steps..., a.
        points.front() = b;
        points.push_back(a);
    } else {
        points.push_back(b);
    }
    return points;
}

TConstellationLayer::TConstellationLayer(TLayerSituation* situation, TLayerHandler* handler,
                                         TConstellationData* data)
    : TChunkedLayer(situation, handler, kEquatorJ2000Frame, true), fData(data)
{
    // GetOptions casts fSettings to this type without a check, so nothing of another type may be
    // put there.
    fSettings = new TConstellationOptions;
    // Without data there are no grid tables to build a picker from. The layer still exists, and
    // its drawing and finding methods test fData for themselves.
    if (fData != nullptr) {
        const TTrigGrid tables{fData->ColumnCosines(), fData->ColumnSines(),
                               fData->RowSines(),      fData->RowCosines(),
                               kConstellationGridColumns,        kConstellationGridRows};
        AddPicker(new TLookupChunkPicker(kEquatorJ2000Frame, kConstellationGridColumns, kConstellationGridRows,
                                         &tables, nullptr));
    }
}

TConstellationData* TConstellationLayer::GetData() const
{
    return fData;
}

TConstellationOptions& TConstellationLayer::GetOptions() const
{
    return *static_cast<TConstellationOptions*>(fSettings);
}

Boolean TConstellationLayer::MarkVisibleConstellations(TLookupChunkPicker& picker)
{
    const QDRect& bounds = picker.GetBounds();
    const SInt16 columns = picker.GetColumns(), rows = picker.GetRows();
    // One flag per cell, because bounds may run past the last column and reach a cell twice;
    // counting it twice would lower the picture detail too early.
    std::vector<Boolean> counted(size_t(columns) * size_t(rows), false);
    SInt32 cells = 0;
    auto markCell = [&](SInt16 column, SInt16 row) {
        // The reference needs a vector with real elements, so Boolean must not become bool: the
        // packed vector of bool has none to refer to.
        Boolean& seen = counted[size_t(column) * size_t(rows) + size_t(row)];
        if (seen)
            return;
        seen = true;
        ++cells;
        TConstellationGridCell cell;
        fData->GetGridCell(column, row, cell);
        // A cell with k tests has k + 1 candidates, at most four: fTests of 2 marks candidates 0
        // to 2. All of them are marked without running the tests, so a constellation just out of
        // view may be drawn, but one in view is not missed. Numbers outside the table are passed
        // over.
        for (int i = 0; i <= std::min<int>(cell.fTests, 3); ++i) {
            if (cell.fCandidates[i] < kConstellationCount)
                fData->SetDrawingFlag(cell.fCandidates[i], true);
        }
    };
    if (bounds.right <= bounds.left)
        return false;
    for (SInt16 row = std::max<SInt16>(bounds.top, 0); row < bounds.bottom && row < rows; ++row) {
        // A polar row is one chunk: its cells are in view together.
        if (row == 0 || row == rows - 1) {
            for (SInt16 column = 0; column < columns; ++column)
                markCell(column, row);
            continue;
        }
        // The picker is asked with the unwrapped position and the data with the wrapped one:
        // position columns + 2 is column 2. This lets a view lie across the seam of the grid.
        for (SInt32 position = bounds.left; position < bounds.right; ++position) {
            if (picker.IsChunkMarked(SInt16(position), row))
                markCell(SInt16(position % columns), row);
        }
    }
    // Low detail needs a memory size that is known as well as small; an unknown size keeps full
    // detail.
    return cells > kManyVisibleCells && gMemoryStatusKnown && gPhysicalMemory < kSmallMemory;
}

// The drawing methods read fScene and fProjector rather than these arguments, so both must be set
// for this scene beforehand. Marks and colours have to be ready before DrawMarked, which uses
// both.
void TConstellationLayer::DrawChunks(TLookupChunkPicker* picker, TLayerCanvas* scene, const VRect& /*rect*/)
{
    if (fData == nullptr || picker == nullptr || scene == nullptr || scene->fProjector == nullptr)
        return;
    const Boolean lowerDetail = MarkVisibleConstellations(*picker);
    fColours = ChooseConstellationColours(GetOptions(), fColourMode, scene->fPrinting, scene->fPrintInColour,
                                          scene->IsChartView(), HighlightColour());
    DrawMarked(lowerDetail);
}

void TConstellationLayer::DrawMarked(Boolean lowerDetail)
{
    // Fills both handles for the loop below. They stay locked until every marked constellation is
    // drawn, since the list pointers lead straight into them.
    fData->LockLineAndBoundaryData(GetOptions().fFirstLineSet, fLines, fBoundaries);
    const Boolean offerToPlugins = AreDrawTimeMarksActive();
    TObjectDrawRecord record;
    InitObjectDrawRecord(record);
    for (UInt8 n = 0; n < kConstellationCount; ++n) {
        // The mark is read but not cleared, because the label pass still needs it.
        if (!fData->GetDrawingFlag(n))
            continue;
        DrawConstellation(n, false, lowerDetail);
        if (offerToPlugins)
            OfferToPlugins(n, record);
    }
    if (fLines != nullptr)
        TbUnlockHandle(fLines);
    if (fBoundaries != nullptr)
        TbUnlockHandle(fBoundaries);
}

// Boundaries go first, then the picture, then the lines, so that the stick figure lies over the
// picture. linesFallback asks for the lines in place of a picture that could not be drawn, even if
// lines are switched off; DrawHighlighted sets it, the normal pass does not.
void TConstellationLayer::DrawConstellation(UInt8 n, Boolean linesFallback, Boolean lowerDetail)
{
    const TConstellationOptions& options = GetOptions();
    if (options.fZodiacOnly && !fData->IsZodiac(n))
        return;
    const Boolean printing = fScene->fPrinting;
    if (options.fShowBoundaries) {
        SInt32 count = 0;
        if (const UInt8* polygon = CountedListAt(fBoundaries, fData->GetBoundaryOffset(n), kVertexBytes, count)) {
            if (fColours.set)
                gGDI.SetForegroundColor(fColours.boundaries);
            if (printing)
                gGDI.SetPenThickness(SInt16(fScene->fPrintScale), SInt16(fScene->fPrintScale));
            if (count >= 2)
                DrawBoundary(n, polygon - 4);
            if (printing)
                gGDI.SetPenThickness(1, 1);
        }
    }
    Boolean pictureFailed = false;
    if (options.fShowPictures)
        pictureFailed = printing || fScene->IsChartView() || !DrawPicture(n, lowerDetail);
    if (options.fShowLines || (pictureFailed && linesFallback)) {
        SInt32 count = 0;
        const UInt8* lines = CountedListAt(fLines, fData->GetLinesOffset(n, options.fFirstLineSet), kVertexBytes, count);
        if (lines != nullptr) {
            if (fColours.set)
                gGDI.SetForegroundColor(fColours.lines);
            // Lines are half as wide as boundaries on paper: a scale of 4 gives pens of 2 and 4.
            // Below a scale of 2 the half would be cut to 0, so the pen is left as it is.
            const Boolean widePen = printing && fScene->fPrintScale >= 2.0;
            if (widePen)
                gGDI.SetPenThickness(SInt16(fScene->fPrintScale / 2.0), SInt16(fScene->fPrintScale / 2.0));
            DrawLines(lines - 4);
            if (widePen)
                gGDI.SetPenThickness(1, 1);
        }
    }
}

// The plug-ins hear of a drawn constellation at its centre.
void TConstellationLayer::OfferToPlugins(UInt8 n, TObjectDrawRecord& record)
{
    TFixedVector centre = fData->GetConstellationCentre(n);
    const TFixedVector direction = centre;
    QDPoint point{};
    if (!fProjector->ProjectToQDPoint(kEquatorJ2000Frame, &centre, &point))
        return;
    record.fDirection[0] = direction.x;
    record.fDirection[1] = direction.y;
    record.fDirection[2] = direction.z;
    // The number sits in the low bits: constellation 5 is 0x43530005.
    record.fIdentifier = kConstellationDrawIdentifier + n;
    record.fLayerSerial = GetSerialNumber();
    record.fMark = 0;
    record.fNumber = n;
    record.fValue = fData->IsZodiac(n) ? SInt32(FourCharCode("Zodi")) : 0;
    record.fV = point.v;
    record.fH = point.h;
    gDrawTimeMarks->RunDrawTimeFuncs(record);
}

// The directions of a boundary and its edges' steps depend on the data
// alone, and working them out (arc tangents, a list per edge, the turn to
// J2000) cost more than projecting them: they are kept from the first pass
// on, for the polygon they were made of.
const std::vector<TConstellationLayer::TBoundaryPoint>& TConstellationLayer::BoundaryPoints(UInt8 n,
                                                                                         const UInt8* polygon)
{
    if (fBoundaryPoints.size() <= n) {
        fBoundaryPoints.resize(size_t(n) + 1);
        fBoundaryPolygons.resize(size_t(n) + 1, nullptr);
    }
    std::vector<TBoundaryPoint>& points = fBoundaryPoints[n];
    if (fBoundaryPolygons[n] == polygon)
        return points;
    points.clear();
    const SInt32 count = TbBigEndian::ReadS32(polygon);
    const UInt8* vertices = polygon + 4;
    for (SInt32 i = 0; i < count; ++i) {
        const TFixedVector a = VertexAt(vertices + i * kVertexBytes);
        // The remainder closes the polygon: with five vertices the last edge runs from 4 back to
        // 0.
        const TFixedVector b = VertexAt(vertices + ((i + 1) % count) * kVertexBytes);
        const std::vector<TFixedVector> edge = BoundaryEdgePoints(a, b);
        for (size_t k = 0; k < edge.size(); ++k) {
            TFixedVector j2000;
            // Turned after the edge has been divided, because the edges follow meridians and
            // parallels of B1875, which are not those of J2000.
            j2000.SetToProduct(kB1875ToJ2000, edge[k]);
            points.push_back(TBoundaryPoint{j2000, k == 0});
        }
    }
    fBoundaryPolygons[n] = polygon;
    return points;
}

void TConstellationLayer::DrawBoundary(UInt8 n, const UInt8* polygon)
{
    TLineBatch batch;
    for (const TBoundaryPoint& point : BoundaryPoints(n, polygon)) {
        VPoint p{};
        const Boolean nearSide = fProjector->ProjectToPoint(kEquatorJ2000Frame, &point.direction, &p);
        // Starting points and points off the near side move the current position without drawing.
        // Without the first case a line would join the end of one edge to the start of the next,
        // which may be its far end when the run is reversed.
        if (point.startsEdge || !nearSide)
            gLineClipper.SetCurrentPoint(p);
        else
            gLineClipper.ClippedLineTo(p);
    }
}

void TConstellationLayer::DrawLines(const UInt8* lines)
{
    TLineBatch batch;
    const SInt32 count = TbBigEndian::ReadS32(lines);
    const UInt8* points = lines + 4;
    // Points come in pairs, each a separate segment; an odd last point is ignored, so a count of 5
    // draws two segments. These are already J2000 directions and need no turn.
    for (SInt32 i = 0; i + 1 < count; i += 2) {
        const TFixedVector a = VertexAt(points + i * kVertexBytes);
        const TFixedVector b = VertexAt(points + (i + 1) * kVertexBytes);
        VPoint pa{}, pb{};
        // A segment is dropped whole when either end does not project, before the current point is
        // moved.
        if (!fProjector->ProjectToPoint(kEquatorJ2000Frame, &a, &pa))
            continue;
        if (!fProjector->ProjectToPoint(kEquatorJ2000Frame, &b, &pb))
            continue;
        gLineClipper.SetCurrentPoint(pa);
        gLineClipper.ClippedLineTo(pb);
    }
}

// False means that no picture appeared, including when figures or environment are absent;
// DrawConstellation may then fall back to lines.
Boolean TConstellationLayer::DrawPicture(UInt8 n, Boolean lowerDetail)
{
    if (fData->fFigures == nullptr || fEnvironment == nullptr)
        return false;
    VRect bounds{};
    fScene->GetSkyVRect(bounds);
    const TConstellationOptions& options = GetOptions();
    return (*fData->fFigures)[n].DrawFigure(*fProjector, *fEnvironment, bounds, options.fPictureQuality,
                                            options.fPictureBrightness, lowerDetail);
}

// fAltDisplay is the switch for names. The label font and fColours must have been set by the
// caller, as both callers do.
void TConstellationLayer::DrawName(UInt8 n)
{
    const TConstellationOptions& options = GetOptions();
    if (!options.fAltDisplay || (options.fZodiacOnly && !fData->IsZodiac(n)))
        return;
    const TFixedVector centre = fData->GetConstellationCentre(n);
    QDPoint p{};
    if (!fProjector->ProjectToQDPoint(kEquatorJ2000Frame, &centre, &p))
        return;
    Str255 text{};
    StdStringToPascal(NameText(n), text);
    if (fColours.set) {
        gGDI.SetForegroundColor(fColours.names);
        gGDI.ApplyTextColor();
    }
    DrawJustifiedString(p.h, p.v, text, kCentred);
}

const std::string& TConstellationLayer::NameText(UInt8 n)
{
    // Each name is looked up through its resource's whole list before it:
    // only those shown are, once for the options they are shown with.
    const TConstellationOptions& options = GetOptions();
    // A value from 0 to 3, one bit for each kind of name, so it cannot equal the initial -1 and
    // the first call always sets up the list. Any change of either option drops all the texts.
    const int madeFor = (options.fLatinNames ? 1 : 0) | (options.fCommonNames ? 2 : 0);
    if (madeFor != fNamesMadeFor) {
        fNameTexts.assign(kConstellationCount, std::nullopt);
        fNamesMadeFor = madeFor;
    }
    if (fNameTexts[n])
        return *fNameTexts[n];
    // The entry counts as made even if it stays empty, as it does with both kinds of name off, so
    // it is not made again.
    std::string& text = fNameTexts[n].emplace();
    Str255 latin{}, common{};
    if (options.fLatinNames)
        fData->GetConstellationName(n, latin);
    if (options.fCommonNames)
        fData->GetConstellationCommonName(n, common);
    if (options.fLatinNames)
        text.append(reinterpret_cast<const char*>(latin + 1), latin[0]);
    if (options.fLatinNames && options.fCommonNames)
        text += ", ";
    if (options.fCommonNames)
        text.append(reinterpret_cast<const char*>(common + 1), common[0]);
    return text;
}

void TConstellationLayer::DrawConstellationLabels(TLayerCanvas* scene)
{
    if (fData == nullptr || scene == nullptr || scene->fProjector == nullptr)
        return;
    // This pass is entered separately from DrawChunks, so scene, font and colours are set again
    // here.
    SetScene(scene);
    ApplyLabelFont(scene->fPrintScale);
    fColours = ChooseConstellationColours(GetOptions(), fColourMode, scene->fPrinting, scene->fPrintInColour,
                                          scene->IsChartView(), HighlightColour());
    for (UInt8 n = 0; n < kConstellationCount; ++n) {
        if (!fData->GetDrawingFlag(n))
            continue;
        DrawName(n);
        // Cleared even when DrawName wrote nothing, because DrawChunks only adds marks: one left
        // standing would be drawn again in the next frame though out of view.
        fData->SetDrawingFlag(n, false);
    }
}

// The drawing methods read the layer's own options and colour mode, so these are overwritten for
// the call and put back at the end. A new return between the two would leave the user's options
// changed.
void TConstellationLayer::DrawHighlighted(TLayerCanvas* scene, UInt8 n, Boolean highlight)
{
    if (fData == nullptr || scene == nullptr || scene->fProjector == nullptr || n >= kConstellationCount)
        return;
    SetScene(scene);
    ApplyLabelFont(scene->fPrintScale);
    TConstellationOptions& options = GetOptions();
    const Boolean saved[] = {options.fZodiacOnly, options.fShowBoundaries, options.fShowLines,
                             options.fAltDisplay, options.fShowPictures};
    const UInt8 savedMode = fColourMode;
    const TPreferences* prefs = gSkyViewHost != nullptr ? &gSkyViewHost->GetPreferences() : nullptr;
    options.fZodiacOnly = false;
    if (highlight && prefs != nullptr) {
        // The preference flags run names, boundaries, lines, pictures, which is not the order of
        // the saved array.
        options.fAltDisplay = prefs->fConstellationFlags[0];
        options.fShowBoundaries = prefs->fConstellationFlags[1];
        options.fShowLines = prefs->fConstellationFlags[2];
        options.fShowPictures = prefs->fConstellationFlags[3];
    } else {
        options.fShowBoundaries = options.fShowLines = options.fAltDisplay = true;
        options.fShowPictures = false;
    }
    fColourMode = highlight ? colourMode_Highlight : colourMode_Caller;
    fColours = ChooseConstellationColours(options, fColourMode, scene->fPrinting, scene->fPrintInColour,
                                          scene->IsChartView(), HighlightColour());
    fData->LockLineAndBoundaryData(options.fFirstLineSet, fLines, fBoundaries);
    // With the fallback on, a constellation highlighted by its picture alone still shows its lines
    // where the picture cannot be drawn.
    DrawConstellation(n, true, false);
    DrawName(n);
    if (fLines != nullptr)
        TbUnlockHandle(fLines);
    if (fBoundaries != nullptr)
        TbUnlockHandle(fBoundaries);
    options.fZodiacOnly = saved[0];
    options.fShowBoundaries = saved[1];
    options.fShowLines = saved[2];
    options.fAltDisplay = saved[3];
    options.fShowPictures = saved[4];
    fColourMode = savedMode;
}

// Constellations cover areas, so a hit has distance 0 wherever the point lies inside. A hit
// returns a new selection that the layer keeps no pointer to.
TSelection* TConstellationLayer::FindObjectAt(TLayerCanvas* scene, const QDPoint& point, SInt32& outDistance)
{
    outDistance = 0;
    if (fData == nullptr || scene == nullptr || scene->fProjector == nullptr) {
        outDistance = kNoHitDistance;
        return nullptr;
    }
    fProjector = scene->fProjector;
    TFixedVector direction{0, 0, 0};
    if (!fProjector->UnprojectPoint(kEquatorJ2000Frame, point, &direction)) {
        outDistance = kNoHitDistance;
        return nullptr;
    }
    const UInt8 n = fData->FindConstellationAt(direction);
    if (n >= kConstellationCount) {
        outDistance = kNoHitDistance;
        return nullptr;
    }
    return new TConstellationSelection(n, fData);
}

// The position lives in the data object, so layers made with the same data share one search.
void TConstellationLayer::ResetSearch()
{
    if (fData != nullptr)
        fData->fSearchPosition = 0;
}

Boolean TConstellationLayer::IsSearchable()
{
    return true;
}

UInt8 TConstellationLayer::FindNextNumber(TFindRequest& request)
{
    // A spent search answers once with none and rewinds. After a match at 88 the position is 89:
    // the next call finds nothing and sets 0, and the one after that starts from the beginning.
    if (fData->fSearchPosition >= kConstellationCount) {
        fData->fSearchPosition = 0;
        return kConstellationCount;
    }
    const TConstellationOptions& options = GetOptions();
    for (UInt8 n = fData->fSearchPosition; n < kConstellationCount; ++n) {
        Str255 latin{}, common{};
        fData->GetConstellationName(n, latin);
        fData->GetConstellationCommonName(n, common);
        LString255 latinText(latin), commonText(common);
        latinText.ToUpperCase();
        commonText.ToUpperCase();
        Boolean matches = (options.fCommonNames && request.MatchesSearchText(commonText)) ||
                          (options.fLatinNames && request.MatchesSearchText(latinText));
        // Asterisms are tried whichever kinds of name are switched on, and are written in capitals
        // to agree with the names raised to upper case above.
        for (const TAsterism& asterism : kAsterisms) {
            if (!matches && asterism.constellation == n)
                matches = request.MatchesSearchText(LString255(asterism.name));
        }
        if (matches) {
            fData->fSearchPosition = UInt8(n + 1);
            return n;
        }
    }
    // Leaves the search spent, so the next call also returns none, without a scan, and then
    // rewinds.
    fData->fSearchPosition = kConstellationCount;
    return kConstellationCount;
}

TSelection* TConstellationLayer::FindNext(TFindRequest& request)
{
    // Tested before FindNextNumber, which needs the data and moves the search position; a search
    // for another kind of object must not advance it.
    if (fData == nullptr || !fHandler->IsFindTarget(request.GetChosenKind()))
        return nullptr;
    const UInt8 n = FindNextNumber(request);
    return n < kConstellationCount ? new TConstellationSelection(n, fData) : nullptr;
}
