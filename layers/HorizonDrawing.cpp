/*
 * Draws the horizon of the body the observer stands on, as a line or as filled ground, with the
 * scenery and the compass points on it. DrawHorizon checks the options, bundles what the helpers
 * share into a THorizonPass and goes on only if the horizon is near the view. DrawNearHorizon then
 * sets the pen, fills or traces the ground, and adds scenery and compass on top, in that order.
 * Directions are fixed-point unit vectors in the local frame, and a point is below the horizon
 * when its z is less than the dip. The helpers change the shared pen, which DrawHorizon resets at
 * the end.
 */
#include "layers/HorizonDrawing.h"

#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TLocation.h"
#include "astronomy/TPlanetHost.h"
#include "astronomy/TPlanetLocation.h"
#include "astronomy/TStaticPlanet.h"
#include "astronomy/UFixedScalars.h"
#include "core/UDebugging.h"
#include "core/UFixedMath.h"
#include "layers/BodyDrawing.h"
#include "layers/SceneryDrawing.h"
#include "layers/ScreenDepth.h"
#include "layers/TLayerCanvas.h"
#include "layers/TLayerSituation.h"
#include "layers/TPlanetLayer.h"
#include "renderer/TProjector.h"
#include "renderer/TSceneryFile.h"
#include "renderer/TSceneryList.h"
#include "toolkit/LGDIPolygon.h"
#include "toolkit/PelloryGDI.h"

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

// 0.17 radian: the horizon counts as near the view within this angle, and
// close views (where it spans more than 1000 pixels) test more closely.
constexpr SInt32 kNearHorizonAngle = 0x15C28F5B;
constexpr SInt32 kCloseViewPixels = 1000;
// The horizon is traced in steps of 6 degrees; 30 steps make half a turn.
constexpr SInt32 kStepCosine = 0x7F4C7E52;
// These fractions are in units of 1/2^31: 0x0D61304C is 0.1045, the sine of 6 degrees.
constexpr SInt32 kStepSine = 0x0D61304C;
constexpr int kHalfTurnSteps = 30;
constexpr int kFullTurnSteps = 60;
constexpr SInt16 kHorizonLineWidth = 3;
// cos 45 degrees.
constexpr SInt32 kDiagonal = 0x5A827999;
// The Sun's upper limb at least 34' below the horizon is dark: the sine of
// that angle and the Sun's radius in AU.
constexpr double kDarkSunSine = -0.009890780871052;
constexpr double kSunRadius = 0.004652472636912;

constexpr RGBColor kBlack{0, 0, 0};
constexpr RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};
// The one-bit pen patterns of the low screen depths.
constexpr Pattern kGreyPattern{{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};
constexpr Pattern kDarkGreyPattern{{0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD}};

// Holds references to the caller's objects, so it must not outlive the DrawHorizon call that
// builds it.
struct THorizonPass {
    TDynamicPlanet& fGround;
    TLayerCanvas* fScene;
    TProjector& fProjector;
    const THorizonOptions& fOptions;
    QDRect fSky;
};

QDRect SkyRect(TLayerCanvas* scene)
{
    QDRect sky{};
    scene->GetSkyRect(sky);
    return sky;
}

// Whether the Sun is down (or, on the Earth with eclipses shown, hidden
// by the Moon's umbra).
Boolean IsGroundDark(TDynamicPlanet& ground, TLayerCanvas* scene)
{
    TVector sun;
    ground.GetSunVector(sun);
    const double sunDistance = sun.VectorLength();
    // The product of the two vectors is the sine of the Sun's altitude times both lengths, so the
    // limit is multiplied by the lengths instead of dividing the product. At 1 AU the sine is
    // -0.0099 - 0.0047 = -0.0145, with the Sun's centre about 0.83 degrees down.
    const double limit = (kDarkSunSine - kSunRadius / sunDistance) * ground.fDistance * sunDistance;
    if (DotProduct(sun, ground.fObserverVector) <= limit)
        return true;
    TLayerSituation* situation = scene->GetLayerSituation();
    // The planet layer can be used unchecked here because DrawHorizon has already returned if it
    // is null.
    if (ground.GetID() != kEarthID || !situation->fPlanetLayer->fPlanetOptions.fShowEclipses
        || gPlanetHost == nullptr || !gPlanetHost->ShowsEclipseSky(situation))
        return false;
    TVector observer;
    situation->fXLocation->GetObserverPosition(observer, scene->fProjector->fRadiansPerPixel);
    // A partial eclipse leaves the ground in daylight; the fraction has to reach 1.
    return gPlanetHost->GetSunEclipseFraction(situation, observer) >= 1.0;
}

RGBColor BodyColour(const TDynamicPlanet& ground)
{
    return ground.GetStaticPlanet()->GetColour();
}

// Sets the pen for the ground and answers whether it is dark there.
Boolean SetGroundColour(THorizonPass& pass, RGBColor& outColour)
{
    TLayerCanvas* scene = pass.fScene;
    outColour = kBlack;
    // Printing and chart view keep this value, so they count as dark and get no tree shadows.
    Boolean dark = true;
    if (scene->fPrinting) {
        if (!scene->fPrintInColour) {
            gGDI.SetBackgroundColor(kWhite);
            gGDI.SetForegroundColor(kBlack);
            gGDI.ApplyPenState(kGreyPattern);
            return true;
        }
        outColour = kPrintedGround;
    } else if (scene->IsChartView()) {
        outColour = kChartGround;
    } else {
        dark = IsGroundDark(pass.fGround, scene);
        const Boolean earth = pass.fGround.GetID() == kEarthID;
        // Below 4 bits the ground is black and white, and only the pattern tells day from night.
        // From 4 to 7 bits a grey pattern is mixed with the day colour, even when the answer is
        // dark. From 8 bits the colour is solid, and the scenery file's own colours come before
        // the built-in ones.
        if (gScreenDepth < 4) {
            gGDI.SetBackgroundColor(kWhite);
            gGDI.SetForegroundColor(kBlack);
            gGDI.ApplyPenState(dark ? kDarkGreyPattern : kGreyPattern);
            return dark;
        }
        if (gScreenDepth < 8) {
            gGDI.SetBackgroundColor(kBlack);
            gGDI.ApplyPenState(kGreyPattern);
            outColour = earth ? kEarthDayGround : BodyColour(pass.fGround);
        } else if (const TSceneryFile* scenery = SceneryFileOf(scene); scenery != nullptr && scenery->HasGroundColours()) {
            outColour = dark ? scenery->GetDarkGroundColour() : scenery->GetDayGroundColour();
        } else if (dark) {
            outColour = earth ? kEarthDarkGround : kOtherDarkGround;
        } else {
            outColour = earth ? kEarthDayGround : BodyColour(pass.fGround);
        }
    }
    gGDI.SetForegroundColor(outColour);
    return dark;
}

// Turns the direction 6 degrees about the vertical, the way the view's
// left-to-right runs.
void StepAround(TFixedVector& p, Boolean flipped)
{
    // A mirrored view runs the other way round, so the sine changes sign to keep the trace going
    // from left to right.
    const SInt32 s = flipped ? -kStepSine : kStepSine;
    // Both sums need the old x and y, hence the temporaries. Unflipped, (1, 0) goes to (0.9945,
    // -0.1045); z is not touched, so the trace stays at the altitude it started from.
    const SInt32 x = FixedMultiply(p.x, kStepCosine) + FixedMultiply(p.y, s);
    const SInt32 y = FixedMultiply(p.y, kStepCosine) - FixedMultiply(p.x, s);
    p.x = x;
    p.y = y;
}

// Traces the horizon from left towards right; the last point drawn.
VPoint TraceHorizon(THorizonPass& pass, const TFixedVector& left, Boolean fellBack, VPoint first)
{
    TProjector& projector = pass.fProjector;
    const Boolean flipped = projector.IsFlippedHorizontally();
    TFixedVector p = left;
    VPoint last = first;
    // With fellBack set, the trace covers a fixed half turn, 30 steps of 6 degrees, without
    // looking for the right edge of the view.
    if (fellBack) {
        for (int i = 0; i < kHalfTurnSteps; ++i) {
            StepAround(p, flipped);
            projector.ProjectToPoint(kLocalFrame, &p, &last);
            gGDI.DrawLineTo(last.h, last.v);
        }
        return last;
    }
    const SInt32 right = pass.fSky.right;
    // One full turn bounds the loop in case the right edge is never reached.
    for (int i = 0; i < kFullTurnSteps; ++i) {
        StepAround(p, flipped);
        const VPoint previous = last;
        // The failed call may have written to last, so the point before it is the one returned.
        if (!projector.ProjectToPoint(kLocalFrame, &p, &last))
            return previous;
        if (last.h < right) {
            gGDI.DrawLineTo(last.h, last.v);
            continue;
        }
        // The last step ends on the view's right edge.
        const double across = std::abs(double(previous.h) - last.h);
        // Interpolates the height at the edge. From (90, 50) to (110, 60) with the edge at 100
        // this gives 10 * 10 / 20 + 50 = 55. Two points in the same column would divide by zero,
        // so the height is then left as it is.
        if (across > 0)
            last.v = SInt32(std::abs(double(previous.h) - right) * (last.v - previous.v) / across + previous.v);
        last.h = right;
        gGDI.DrawLineTo(last.h, last.v);
        return last;
    }
    return last;
}

// The horizon across the view, and the ground below it for styles 1 and 2.
void DrawHorizonAcross(THorizonPass& pass, SInt32 dip, TFixedVector& outLeft, TFixedVector& outRight)
{
    const Boolean line = pass.fOptions.fHorizonStyle == kHorizonLine;
    // The polygon has to exist before the pen moves, since the lines drawn from here until
    // ClosePolygon form its outline.
    std::unique_ptr<LGDIPolygon> outline;
    if (line)
        gGDI.SetPenThickness(kHorizonLineWidth, kHorizonLineWidth);
    else
        outline = std::make_unique<LGDIPolygon>(false);
    const Boolean fellBack = pass.fScene->FindAltitudeLineEnds(outLeft, outRight, dip);
    VPoint first{};
    pass.fProjector.ProjectToPoint(kLocalFrame, &outLeft, &first);
    gGDI.MovePenTo(first.h, first.v);
    const VPoint last = TraceHorizon(pass, outLeft, fellBack, first);
    if (line) {
        gGDI.SetPenThickness(1, 1);
        return;
    }
    const QDRect& sky = pass.fSky;
    // In a vertically flipped view the ground lies towards the top of the screen.
    const SInt32 edge = pass.fProjector.IsFlippedVertically() ? sky.top : sky.bottom;
    // Leads from the end of the trace to the right side, round the ground's edge of the view and
    // back to the first point. The level stretches at last.v and first.v close the gap when the
    // trace stops short of a side.
    gGDI.DrawLineTo(sky.right, last.v);
    gGDI.DrawLineTo(sky.right, edge);
    gGDI.DrawLineTo(sky.left, edge);
    gGDI.DrawLineTo(sky.left, first.v);
    gGDI.DrawLineTo(first.h, first.v);
    outline->ClosePolygon();
    outline->FillPolygon();
}

Boolean ShouldDrawTrees(const THorizonPass& pass)
{
    return pass.fOptions.fShowTrees && !gBodyFastDrawing && !pass.fScene->IsChartView() && !pass.fScene->fPrinting;
}

void DrawCompassPoint(THorizonPass& pass, const TCompassPoint& point)
{
    VPoint at{};
    TFixedVector direction = point.fDirection;
    if (!pass.fProjector.ProjectToPoint(kLocalFrame, &direction, &at))
        return;
    const QDRect& sky = pass.fSky;
    // The test is on the point and not on the icon, so an icon may reach past the edge of the
    // view.
    if (at.v < sky.top || at.v >= sky.bottom || at.h < sky.left || at.h >= sky.right)
        return;
    const double scale = pass.fScene->fPrintScale;
    const SInt32 size = SInt32(scale * kCompassIconSize);
    QDRect icon{};
    // The icon is centred on the point across, but downwards it starts at a fixed drop from it;
    // size and drop both grow with the print scale.
    icon.left = SInt16(at.h - (size >> 1));
    icon.right = SInt16(icon.left + size);
    icon.top = SInt16(at.v + scale * kCompassIconDrop);
    icon.bottom = SInt16(icon.top + size);
    gGDI.DrawColorIcon(point.fIconID, icon);
}

void DrawCompass(THorizonPass& pass, SInt32 dip)
{
    gGDI.SetForegroundColor(kCompassColour);
    TCompassPoint points[8];
    GetCompassPoints(dip, points);
    for (const TCompassPoint& point : points)
        DrawCompassPoint(pass, point);
}

void DrawNearHorizon(THorizonPass& pass, SInt32 dip, double centreLatitude)
{
    RGBColor colour{};
    // Has to come first, because the fill and the trace below both use the pen set here.
    const Boolean dark = SetGroundColour(pass, colour);
    TFixedVector left{}, right{};
    Boolean hasEnds = true;
    // With the whole view below the horizon there is nothing to trace. The ground then fills the
    // view, and the two bottom corners give the stretch along which the scenery is placed.
    if (centreLatitude < 0 && IsViewBelowHorizon(pass.fProjector, pass.fSky, dip)) {
        const QDRect& sky = pass.fSky;
        hasEnds = pass.fProjector.UnprojectPoint(kLocalFrame, QDPoint{sky.bottom, sky.left}, &left)
                  && pass.fProjector.UnprojectPoint(kLocalFrame, QDPoint{sky.bottom, sky.right}, &right);
        if (!hasEnds)
            SignalString_("!(onSphere)");
        // In the line style nothing is drawn here, as the horizon itself is out of view.
        if (pass.fOptions.fHorizonStyle != kHorizonLine)
            gGDI.FillRectWithPen(sky);
    } else {
        DrawHorizonAcross(pass, dip, left, right);
    }
    // Without both ends the stretch of horizon in view is unknown: the
    // items are left out rather than placed around a made-up stretch.
    if (hasEnds && ShouldDrawTrees(pass)) {
        // Shadows need daylight and filled ground to fall on.
        const Boolean shadows = pass.fOptions.fTreeShadows && !gBodyFastDrawing && !dark
                                && pass.fOptions.fHorizonStyle != kHorizonLine;
        DrawScenery(pass.fGround, pass.fScene, left, right, shadows, colour);
    }
    // Does not depend on the two ends, so the compass is drawn even when the scenery had to be
    // left out.
    if (pass.fOptions.fShowCompass)
        DrawCompass(pass, dip);
}

} // namespace

void GetCompassPoints(SInt32 dip, TCompassPoint (&outPoints)[8])
{
    const SInt32 z = dip;
    // The horizontal length that keeps the directions at unit length for this altitude. With a dip
    // of 0, d is 1 and e is 0.7071; a lower horizon shortens both.
    const SInt32 d = SquareRootUnitFixed(kUnitFixed - FixedMultiply(z, z));
    const SInt32 e = FixedMultiply(kDiagonal, d);
    const TCompassPoint points[8] = {
        {6505, {e, -e, z}}, {6500, {d, 0, z}}, {6504, {e, e, z}}, {6503, {0, d, z}},
        {6506, {-e, e, z}}, {6501, {-d, 0, z}}, {6507, {-e, -e, z}}, {6502, {0, -d, z}},
    };
    std::copy(std::begin(points), std::end(points), outPoints);
}

// Looks at two opposite corners only. A corner that meets no point of the sphere counts as not
// below, so the caller traces the horizon instead of filling the view.
Boolean IsViewBelowHorizon(TProjector& projector, const QDRect& sky, SInt32 dip)
{
    for (const QDPoint corner : {QDPoint{sky.top, sky.left}, QDPoint{sky.bottom, sky.right}}) {
        TFixedVector p{};
        if (!projector.UnprojectPoint(kLocalFrame, corner, &p) || p.z >= dip)
            return false;
    }
    return true;
}

Boolean IsHorizonNearView(TProjector& projector, const QDRect& sky, SInt32 dip, double centreLatitude)
{
    const SInt16 h = SInt16((sky.right - sky.left) / 2);
    const SInt16 v = projector.IsFlippedVertically() ? sky.top : sky.bottom;
    TFixedVector p{};
    // This point is on the edge of the view nearest the ground. If it is below the horizon or off
    // the sphere, the horizon is taken to be in view.
    if (!projector.UnprojectPoint(kLocalFrame, QDPoint{v, h}, &p) || p.z < dip)
        return true;
    // The difference can exceed the signed range, so it is taken unsigned, where wrapping is
    // defined. For z = 0.9 and a dip of -0.3 the result 1.2 wraps to -0.8; that is less than z,
    // and the next test puts 0.9 in its place. Without a wrap the gap is larger than z and stays.
    SInt32 gap = SInt32(UInt32(p.z) - UInt32(dip));
    if (dip < 0 && gap < p.z)
        gap = p.z;
    // The near angle expressed in pixels: a scale of 5000 gives 850, which is still a wide view
    // and takes the simple test.
    if (FixedMultiply(kNearHorizonAngle, projector.fIntScale) <= kCloseViewPixels)
        return gap < kNearHorizonAngle;
    // In a close view the measure is the view itself: c is the height of its centre above the
    // edge, and the horizon is near when the gap is less than twice that. With the centre at
    // 0.030, the edge at 0.019 and no dip, c is 0.011 and half the gap 0.0095, so it is near.
    const SInt32 c = SInt32(centreLatitude * kUnitFixed) - p.z;
    return c >= 0 && (gap >> 1) < c;
}

void DrawHorizon(TDynamicPlanet& ground, TLayerCanvas* scene)
{
    TLayerSituation* situation = scene->GetLayerSituation();
    if (situation == nullptr || situation->fPlanetLayer == nullptr || scene->fProjector == nullptr)
        return;
    const THorizonOptions& options = situation->fPlanetLayer->fHorizonOptions;
    TProjector& projector = *scene->fProjector;
    // The trace relies on the local frame, so a view not laid out by it gets no horizon.
    if (!options.fShown || !projector.UsesLocalLayout())
        return;
    THorizonPass pass{ground, scene, projector, options, SkyRect(scene)};
    const SInt32 dip = ground.GetHorizonDip();
    const double centreLatitude = projector.GetCentreLatitude();
    if (IsHorizonNearView(projector, pass.fSky, dip, centreLatitude))
        DrawNearHorizon(pass, dip, centreLatitude);
    gGDI.ResetPen();
}
