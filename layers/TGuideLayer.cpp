/*
 * Draws the guides of one coordinate frame: the grid with its meridian and equator, the crosses at
 * the poles, and a patch of the frame's plane in perspective from the observer's place. DrawChunks
 * runs these in that order, each under its own options. The patch is worked out whole before its
 * first line is drawn: every grid point is taken relative to the observer, given a shade by
 * distance and projected, and then the points are joined along both directions. Grid and highlight
 * colours come from the options, which adapt them to printing and chart view.
 */
#include "layers/TGuideLayer.h"

#include "astronomy/TLocalizer.h"
#include "astronomy/TLocation.h"
#include "astronomy/UTrigTables.h"
#include "core/UPascalString.h"
#include "core/ULightness.h"
#include "core/w_TBusyCursor.h"
#include "layers/TLayerCanvas.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TLayerSituation.h"
#include "renderer/TChunkPicker.h"
#include "renderer/TLineClipper.h"
#include "renderer/TProjector.h"
#include "toolbox/TbResources.h"
#include "toolkit/IndUtilitiesDrawing.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UStandardFonts.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The guides' texts: the grid label units and the pole labels.
constexpr SInt16 kGuideTexts = 10014;
constexpr SInt16 kGuideTextSize = 9;
constexpr RGBColor kPoleColour{0xFFFF, 0, 0};

// The plane grid: 15 by 15 points spanning 0.4 of the observer's distance
// either side of the frame's origin, shaded by their distance from the
// observer in tenths of a fixed unit.
constexpr SInt32 kPlaneHalfCells = 7;
constexpr double kPlaneSpan = 0.4;
constexpr SInt32 kShadeUnit = 214748364;
constexpr int kShades = 10;
constexpr UInt16 kPlaneLightening = 0x1111;

void CheckBusy()
{
    // The busy cursor is optional; without one the check does nothing.
    if (gBusyCursor != nullptr)
        gBusyCursor->CheckBusy();
}

// Shade k of the colour: full up to 2, then 15 % less for each step, down
// to a tenth from 8 on; on paper and in chart view the colour itself.
std::array<RGBColor, kShades> PlaneShades(RGBColor colour, Boolean unfaded)
{
    // The parameter is a copy, so lightening it leaves the caller's colour alone.
    LightenColor(colour, kPlaneLightening);
    std::array<RGBColor, kShades> shades{};
    for (int k = 0; k < kShades; ++k) {
        // The steps past 2 are counted up to six: k = 5 gives 1 - 3 x 0.15 = 0.55, and k = 8 or 9
        // gives 0.1.
        const double factor = unfaded ? 1.0 : 1.0 - std::min(std::max(k - 2, 0), 6) * 0.15;
        shades[size_t(k)] = RGBColor{UInt16(colour.red * factor), UInt16(colour.green * factor),
                                     UInt16(colour.blue * factor)};
    }
    return shades;
}

} // namespace

TGuideLayerHandler::TGuideLayerHandler(const TGuideKind& kind)
    : TLayerHandler(kNoObjectCode, kGuideOptionsCategory, kind.fSerial, kind.fSerial)
{
    SetLayerNameFromList(kind.fNameItem);
    fHideWhileMoving = kind.fHideWhileMoving;
}

TGuideLayer::TGuideLayer(TLayerSituation* situation, TLayerHandler* handler, TGuideOptions* options)
    : TChunkedLayer(situation, handler, options->GetKind().fFrameKind, false)
{
    fSettings = options;
    // This writes into the options object handed in: the kind's layer resolution replaces whatever
    // it held, and DrawGrid passes that field to the picker.
    options->fGridResolution = options->GetKind().fLayerResolution;
    fGridCache = true;
    AddPicker(new TLookupChunkPicker(fFrameKind, kGuideColumns, kGuideRows, &gFineTrigGrid, nullptr));
    TbGetIndexedString(fSouthLabel, kGuideTexts, GetKind().fSouthLabelItem);
    TbGetIndexedString(fNorthLabel, kGuideTexts, GetKind().fNorthLabelItem);
}

Boolean TGuideLayer::IsVisible(Boolean moving)
{
    // Only the local frame depends on standing on a planet. Without a situation, a location or a
    // location of that kind its guides are hidden; other frames skip this test.
    if (fFrameKind == frame_Local) {
        const TLocation* location = fSituation != nullptr ? fSituation->fXLocation : nullptr;
        if (location == nullptr || location->GetKind() != locationKind_Planet)
            return false;
    }
    return TChunkedLayer::IsVisible(moving);
}

RGBColor TGuideLayer::GridColour() const
{
    return GetOptions().DrawnGridColour(fScene->fPrinting, fScene->fPrintInColour, fScene->IsChartView());
}

RGBColor TGuideLayer::HighlightColour() const
{
    return GetOptions().DrawnHighlightColour(fScene->fPrinting, fScene->IsChartView());
}

void TGuideLayer::DrawChunks(TLookupChunkPicker* picker, TLayerCanvas* scene, const VRect& rect)
{
    const TGuideOptions& options = GetOptions();
    gGDI.SetCurrentFontName(gInterfaceFontName.AsStringPtr());
    // The size follows the print scale so that labels keep their proportion on paper: a scale of 4
    // gives 36.
    gGDI.SetTextSize(SInt16(kGuideTextSize * scene->fPrintScale));
    // One call draws all three, so any of them is reason enough; fShowNumbers alone does not bring
    // it about.
    if (options.fShowGrid || options.fShowMeridian || options.fShowEquator)
        DrawGrid(picker, scene);
    CheckBusy();
    if (options.fShowPoles)
        DrawPoles(scene, rect);
    CheckBusy();
    if (options.fShowPlane)
        DrawPlaneGrid(scene);
}

void TGuideLayer::DrawGrid(TLookupChunkPicker* picker, TLayerCanvas* scene)
{
    const TGuideOptions& options = GetOptions();
    picker->DrawGrid(scene, GridColour(), HighlightColour(), options.fGridResolution, GetKind().fHoursFromZero,
                     options.fShowNumbers, options.fShowGrid, options.fShowMeridian, options.fShowEquator);
}

void TGuideLayer::DrawPoles(TLayerCanvas* scene, const VRect& bounds)
{
    gGDI.SetForegroundColor(kPoleColour);
    for (const SInt32 sign : {1, -1}) {
        // The poles are the two ends of the frame's own z axis, north first.
        const TFixedVector pole(0, 0, sign * kUnitFixed);
        VPoint point{};
        if (!scene->fProjector->ProjectToPoint(fFrameKind, &pole, &point))
            continue;
        // The bounds are half open. The test must come before the narrowing to SInt16 below, which
        // could wrap a distant point back into view: 65546 would become 10.
        if (point.h < bounds.left || point.h >= bounds.right || point.v < bounds.top || point.v >= bounds.bottom)
            continue;
        DrawCrossWithLabel(QDPoint{SInt16(point.v), SInt16(point.h)}, sign > 0 ? fNorthLabel : fSouthLabel);
    }
}

// A failure while the patch is worked out leaves it unfinished; the rest of
// the sky is still drawn.
void TGuideLayer::DrawPlaneGrid(TLayerCanvas* /*scene*/)
{
    try {
        DrawPlaneGridLines();
    } catch (...) {
    }
}

void TGuideLayer::DrawPlaneGridLines()
{
    if (fSituation == nullptr || fSituation->fXLocation == nullptr || fLocalizer == nullptr)
        return;
    TVector observer;
    fSituation->fXLocation->GetObserverPosition(observer, fProjector->fRadiansPerPixel);
    const double length = observer.VectorLength();
    // Written as a negation so that a length that is not a number is turned away as well as zero,
    // before the division below.
    if (!(length > 0))
        return;
    // One fixed unit stands for twice the observer's distance, so the
    // observer lies half a unit from the origin.
    const double d = length * 2.0;
    const double half = 0.5 / length;
    const TFixedVector toObserver(TVector(observer.x * half, observer.y * half, observer.z * half));
    TFixedVector inView{};
    TFixedVector origin{};
    // The observer's direction goes from the equator of date through the view into the layer's
    // frame. Despite its name, origin ends up holding the observer's place, so point minus origin
    // runs from the observer to the grid point.
    fLocalizer->FrameToView(frame_EquatorOfDate, toObserver, inView);
    fLocalizer->ViewToFrame(fFrameKind, inView, origin);
    // The distance d cancels out: a cell is 0.4 / 14 of a fixed unit, about 61.36 million. Seven
    // cells make 0.2 of a unit, which is 0.4 of the observer's distance, and stay well within 32
    // bits.
    const SInt32 cell = SInt32((d * kPlaneSpan / 14.0) / d * 2147483647.0);

    SInt32 shade[2 * kPlaneHalfCells + 1][2 * kPlaneHalfCells + 1];
    VPoint screen[2 * kPlaneHalfCells + 1][2 * kPlaneHalfCells + 1];
    for (SInt32 i = -kPlaneHalfCells; i <= kPlaneHalfCells; ++i) {
        for (SInt32 j = -kPlaneHalfCells; j <= kPlaneHalfCells; ++j) {
            TFixedVector point(i * cell, j * cell, 0);
            point.SetToDifference(point, origin);
            const SInt32 pointLength = point.FixedLength();
            SInt32& k = shade[i + kPlaneHalfCells][j + kPlaneHalfCells];
            // The observer is 0.5 from the origin and a corner of the patch 0.2 x 1.414 = 0.283,
            // so lengths lie between about 0.217 and 0.783 and k between 2 and 7. The length is
            // also never zero for the division below.
            k = pointLength / kShadeUnit;
            point.DivideByLength(pointLength);
            // Shade 0 thus arises only here, as the sign of a failed projection, and visit draws
            // no segment to such a point.
            if (!fProjector->ProjectToPoint(fFrameKind, &point, &screen[i + kPlaneHalfCells][j + kPlaneHalfCells]))
                k = 0;
        }
    }
    const Boolean unfaded = fScene->fPrinting || fScene->IsChartView();
    const auto gridShades = PlaneShades(GridColour(), unfaded);
    const auto axisShades = PlaneShades(HighlightColour(), unfaded);
    RGBColor lightened = GridColour();
    LightenColor(lightened, kPlaneLightening);
    gGDI.SetForegroundColor(lightened);
    SInt32 lastShade = -1;
    // A segment takes the shade of the point it ends at; the first point of a line only places the
    // pen.
    auto visit = [&](SInt32 i, SInt32 j, Boolean first, Boolean onAxis) {
        // Guards the table: a length of a full unit would give 2147483647 / 214748364 = 10, one
        // past the last shade.
        const SInt32 k = std::min(shade[i + kPlaneHalfCells][j + kPlaneHalfCells], SInt32(kShades - 1));
        const VPoint point = screen[i + kPlaneHalfCells][j + kPlaneHalfCells];
        if (k == 0 || first) {
            gLineClipper.SetCurrentPoint(point);
            return;
        }
        if (onAxis) {
            gGDI.SetForegroundColor(axisShades[size_t(k)]);
            // The axis colour replaced the current grid shade, so -1, which matches no shade,
            // makes the next grid segment set its colour again.
            lastShade = -1;
        } else if (k != lastShade) {
            gGDI.SetForegroundColor(gridShades[size_t(k)]);
            lastShade = k;
        }
        gLineClipper.ClippedLineTo(point);
    };
    for (SInt32 j = -kPlaneHalfCells; j <= kPlaneHalfCells; ++j)
        for (SInt32 i = -kPlaneHalfCells; i <= kPlaneHalfCells; ++i)
            visit(i, j, i == -kPlaneHalfCells, false);
    // The second direction includes the marked segments, which run from (i, -1) to (i, 0) for i =
    // 1 to 7: short strokes up to the axis, not a line along it.
    for (SInt32 i = -kPlaneHalfCells; i <= kPlaneHalfCells; ++i)
        for (SInt32 j = -kPlaneHalfCells; j <= kPlaneHalfCells; ++j)
            // The segments that end on the positive x axis mark the
            // frame's zero direction in the highlight shades.
            visit(i, j, j == -kPlaneHalfCells, j == 0 && i > 0);
}
