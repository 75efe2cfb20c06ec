// The chunk picker's coordinate grid: meridians and parallels drawn across
// the visible chunks only, so that a grid costs what the view shows.
#include "renderer/TChunkPicker.h"

#include "core/LString.h"
#include "renderer/TLineClipper.h"
#include "renderer/TProjector.h"
#include "renderer/TSkyCanvas.h"
#include "toolbox/TbPorts.h"
#include "toolbox/TbResources.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UStandardFonts.h"

#include <cmath>
#include <string>

namespace {

// The texts after meridian hours (item 1) and parallel degrees (item 2).
constexpr SInt16 kGridLabelSuffixes = 10014;
constexpr SInt16 kLabelTextSize = 9;
constexpr double kLabelLineOffset = 11.0;
constexpr SInt32 kLabelGap = 3;
// Labels go on every sixth meridian and on parallels that are multiples of
// four rows.
constexpr SInt32 kLabelledColumns = 6;
constexpr SInt32 kLabelledRows = 4;
// Fine spacings need this many pixels per radian.
constexpr double kLevel2Scale = 700.0;
constexpr double kLevel3Scale = 1200.0;
// The pole marks: a small triangle 0.006 of a radius off the pole.
constexpr SInt32 kUnit = 2147483647;
constexpr SInt32 kPoleMarkOffset = 12884901;
// This height keeps the corners on the unit sphere in 1.31: with x and y both 0.006, z is sqrt(1 -
// 2 x 0.006^2), about 0.999964.
constexpr SInt32 kPoleMarkHeight = 2147406336;

// Indexed by level, fields in the order of SGridSpacing. Level 3 draws every meridian and
// parallel, but within one row of a pole it keeps only columns that are multiples of 36, and
// within four rows only multiples of 6. Level 5 thins nothing: its thinning columns are 1 and its
// zone has no rows.
constexpr TChunkPicker::SGridSpacing kSpacings[] = {
    {12, 8, 12, 12, 1}, {6, 4, 12, 6, 1}, {2, 2, 12, 6, 1}, {1, 1, 36, 6, 4}, {6, 4, 12, 12, 1}, {1, 1, 1, 1, 0},
};

LString255 NumberText(SInt32 number, ConstStringPtr suffix)
{
    LString255 text(std::to_string(number).c_str());
    // The suffix is a Pascal string: byte 0 is the length and the text starts at byte 1, so an
    // empty suffix appends nothing.
    text.AppendText(suffix + 1, suffix[0]);
    return text;
}

} // namespace

// What one DrawGrid call shares with its helpers. Everything is fixed before the first line is
// drawn except lineAtNode, which changes from segment to segment.
struct TChunkPicker::SGridPass {
    TSkyCanvas* scene;
    RGBColor lineColour;
    SGridSpacing spacing;
    Boolean hoursFromZero;
    Boolean labels;
    Str255 hourSuffix;
    Str255 degreeSuffix;
    SInt32 labelLineOffset;
    // The clipper's current point is the first node of the next segment.
    Boolean lineAtNode;
};

TChunkPicker::SGridSpacing TChunkPicker::GridSpacing(SInt16 level, double pixelsPerRadian)
{
    level = std::clamp<SInt16>(level, 0, 5);
    if (level != 4) {
        const SInt32 scale = SInt32(pixelsPerRadian);
        // The tests run from coarse to fine and the second sees the result of the first. Level 3
        // at 1000 pixels per radian passes here and drops to 2 below; at 500 it becomes 1 here and
        // stays 1.
        if (level > 1 && scale < kLevel2Scale)
            level = 1;
        if (level > 2 && scale < kLevel3Scale)
            level = 2;
    }
    return kSpacings[level];
}

SInt32 TChunkPicker::MeridianHour(SInt32 column, SInt32 columns, Boolean hoursFromZero)
{
    // The small addition keeps a product that lands just under a whole hour from being truncated
    // to the hour before.
    const SInt32 hour = SInt32(column * (24.0 / columns) + 0.00001);
    if (hoursFromZero)
        return hour == 24 ? 0 : hour;
    // With 72 columns, column 3 is hour 1 and reads 23. Hour 0 is turned into 24 first, so that it
    // reads 0 and not 24.
    return 24 - (hour == 0 ? 24 : hour);
}

void TChunkPicker::DrawGrid(TSkyCanvas* scene, const RGBColor& lineColour, const RGBColor& highlight,
                            SInt16 level, Boolean hoursFromZero, Boolean labels, Boolean allLines,
                            Boolean zeroMeridian, Boolean equator)
{
    // Empty bounds have their bottom above their top and end here. The column test also protects
    // the remainders by fColumns further down.
    if (fColumns <= 0 || fRows <= 0 || fBounds.bottom <= fBounds.top)
        return;
    fProjector = scene->fProjector;
    SGridPass pass{scene, lineColour, GridSpacing(level, fProjector->fScale), hoursFromZero, labels, {}, {}, 0, false};
    gGDI.SetForegroundColor(lineColour);
    if (labels) {
        TbGetIndexedString(pass.hourSuffix, kGridLabelSuffixes, 1);
        TbGetIndexedString(pass.degreeSuffix, kGridLabelSuffixes, 2);
        gGDI.SetCurrentFontName(gInterfaceFontName.AsStringPtr());
        gGDI.SetTextSize(SInt16(kLabelTextSize * scene->fPrintScale));
        pass.labelLineOffset = SInt32(kLabelLineOffset * scene->fPrintScale);
    }
    // Wraps one line in the highlight colour, with a thicker pen when printing, and then restores
    // the plain colour and pen, so the next line does not inherit them.
    auto highlighted = [&](Boolean on, auto draw) {
        if (on) {
            gGDI.SetForegroundColor(highlight);
            if (scene->fPrinting)
                gGDI.SetPenThickness(SInt16(scene->fPrintPenScale), SInt16(scene->fPrintPenScale));
        }
        draw();
        if (on) {
            gGDI.SetForegroundColor(lineColour);
            gGDI.ResetPen();
        }
    };
    if (allLines || zeroMeridian) {
        const SInt32 step = pass.spacing.meridianStep;
        // Rounds the left bound up to a multiple of the step: left 13 with step 6 gives 18. The
        // clamp to 0 comes first because integer division rounds up this way only for values that
        // are not negative.
        const SInt32 first = (std::max<SInt32>(fBounds.left, 0) + step - 1) / step * step;
        for (SInt32 position = first; position < fBounds.right; position += step) {
            // The copies of the tripled row fold back to one column here. They meet the same
            // columns in each copy only if the step divides the column count.
            const SInt32 column = position % fColumns;
            if (!allLines && column != 0)
                continue;
            highlighted(zeroMeridian && column == 0, [&] { DrawMeridian(pass, position); });
        }
    }
    if (allLines || equator) {
        const SInt32 step = pass.spacing.parallelStep;
        const SInt32 first = (std::max<SInt32>(fBounds.top, 0) + step - 1) / step * step;
        for (SInt32 row = first; row < fBounds.bottom; row += step) {
            // Only multiples of the step get this far, so the equator row is met when fRows / 2 is
            // one of them.
            const Boolean isEquator = row == fRows / 2;
            if (!allLines && !isEquator)
                continue;
            highlighted(equator && isEquator, [&] { DrawParallel(pass, row); });
        }
    }
    if (zeroMeridian)
        highlighted(true, [&] { DrawPoleMarks(); });
}

void TChunkPicker::DrawMeridian(SGridPass& pass, SInt32 position)
{
    const SInt32 column = position % fColumns;
    // The chunks on the meridian's other side lie one position back.
    SInt32 previous = position - 1;
    // Stepping back from the left bound leaves the range, so the same column is looked up one turn
    // further on. With 72 columns and bounds 0 to 72, position 0 finds 71; with bounds 0 to 10, 71
    // lies outside and -1 stands for no neighbour.
    if (previous < fBounds.left)
        previous += fColumns;
    if (previous >= fBounds.right)
        previous = -1;
    const SGridSpacing& spacing = pass.spacing;
    pass.lineAtNode = false;
    for (SInt32 row = fBounds.top; row < fBounds.bottom; ++row) {
        const Boolean nearPole = row < spacing.parallelStep || row >= fRows - spacing.parallelStep;
        const SInt32 zone = spacing.zoneFactor * spacing.parallelStep;
        const Boolean inPolarZone = row < zone || row >= fRows - zone;
        // At level 3, column 36 runs through all rows, column 6 leaves out the row at each pole,
        // and column 3 leaves out four rows at each end.
        const Boolean thinnedOut = (nearPole && column % spacing.thinning != 0) ||
                                   (inPolarZone && column % spacing.zoneThinning != 0);
        // A meridian is the border of two chunks, so one marked side is enough. Testing just its
        // own chunk would lose the line along the edge of the marked area.
        const Boolean seen = IsChunkMarked(SInt16(position), SInt16(row)) ||
                             (previous >= 0 && IsChunkMarked(SInt16(previous), SInt16(row)));
        if (thinnedOut || !seen) {
            // The clipper still stands at the last node drawn. Clearing the flag makes the next
            // segment set its own start, or a line would cross the gap.
            pass.lineAtNode = false;
            continue;
        }
        const Boolean labelled = pass.labels && row != 0 && row % spacing.parallelStep == 0 &&
                                 row % kLabelledRows == 0 && position % kLabelledColumns == 0;
        // Comes before the segment is drawn, while the pen is still where the previous drawing
        // left it.
        if (labelled)
            DrawGridLabels(pass, column, row);
        GridSegment(pass, column, row, column, row + 1);
    }
}

void TChunkPicker::DrawParallel(SGridPass& pass, SInt32 row)
{
    pass.lineAtNode = false;
    for (SInt32 position = fBounds.left; position < fBounds.right; ++position) {
        // A parallel borders the rows above and below it, and either may be the marked one. Row 0
        // has none above, hence the guard.
        const Boolean seen = IsChunkMarked(SInt16(position), SInt16(row)) ||
                             (row > 0 && IsChunkMarked(SInt16(position), SInt16(row - 1)));
        if (!seen) {
            pass.lineAtNode = false;
            continue;
        }
        // The remainder on the end column closes the circle: the last column joins to column 0.
        GridSegment(pass, position % fColumns, row, (position + 1) % fColumns, row);
    }
}

Boolean TChunkPicker::GridSegment(SGridPass& pass, SInt32 column, SInt32 row, SInt32 toColumn, SInt32 toRow)
{
    VPoint point{};
    // Consecutive segments share a node, so only the first of a run projects its start. Whether
    // that start is on the near side is not tested; the end node alone decides if the segment is
    // drawn.
    if (!pass.lineAtNode) {
        GetGridPoint(column, row, &point);
        gLineClipper.SetCurrentPoint(point);
    }
    const Boolean isNear = GetGridPoint(toColumn, toRow, &point);
    if (isNear)
        gLineClipper.ClippedLineTo(point);
    else
        gLineClipper.SetCurrentPoint(point);
    // Holds in both cases: drawn or not, the clipper now stands at the second node.
    pass.lineAtNode = true;
    return isNear;
}

// Beside the pen, where the last line ended: the meridian's hour, and a
// line below it the parallel's latitude.
void TChunkPicker::DrawGridLabels(const SGridPass& pass, SInt32 column, SInt32 row)
{
    VPoint next{};
    // The projected point itself is not used; the call only tells whether the meridian goes on to
    // a node on the near side. If not, no labels are drawn.
    if (!GetGridPoint(column, row + 1, &next))
        return;
    QDPoint pen{};
    TbGetPenLocation(&pen);
    const LString255 hour = NumberText(MeridianHour(column, fColumns, pass.hoursFromZero), pass.hourSuffix);
    // With 36 rows a row is 5 degrees: row 4 gives 70 and row 20 gives -10, so southern latitudes
    // carry a minus sign.
    const LString255 latitude = NumberText(SInt32(90 - row * (180.0 / fRows)), pass.degreeSuffix);
    gGDI.MovePenTo(pen.h + kLabelGap, pen.v);
    gGDI.DrawTextAtPen(hour.AsStringPtr());
    gGDI.MovePenTo(pen.h + kLabelGap, pen.v + pass.labelLineOffset);
    gGDI.DrawTextAtPen(latitude.AsStringPtr());
    // Puts the pen back where the line ended, undoing the moves made for the two texts.
    gGDI.MovePenTo(pen.h, pen.v);
}

void TChunkPicker::DrawPoleMarks()
{
    for (SInt32 sign : {1, -1}) {
        const TFixedVector pole(0, 0, sign * kUnit);
        const TFixedVector corners[2] = {TFixedVector(-kPoleMarkOffset, kPoleMarkOffset, sign * kPoleMarkHeight),
                                         TFixedVector(-kPoleMarkOffset, -kPoleMarkOffset, sign * kPoleMarkHeight)};
        VPoint polePoint{};
        // The triangle runs from the pole through both corners and back. Each side is drawn only
        // if its end is on the near side, so the result is kept for the closing side.
        const Boolean poleNear = ProjectGridVector(&pole, &polePoint);
        gLineClipper.SetCurrentPoint(polePoint);
        for (const TFixedVector& corner : corners) {
            VPoint point{};
            if (ProjectGridVector(&corner, &point))
                gLineClipper.ClippedLineTo(point);
            else
                gLineClipper.SetCurrentPoint(point);
        }
        if (poleNear)
            gLineClipper.ClippedLineTo(polePoint);
    }
}
