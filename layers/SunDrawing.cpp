/*
 * Paints the Sun's glare and the small round Sun on top of it. DrawSunAsPoint calls DrawSunGlare
 * first, and the answer picks the next step: a round spot over a painted glare, or the ordinary
 * point when there was none. Both project the Sun's direction themselves, before they lock the
 * target, so the early returns leave no lock held.
 */
#include "layers/SunDrawing.h"

#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TStaticPlanet.h"
#include "layers/BodyDrawing.h"
#include "layers/TBackgroundLayer.h"
#include "layers/TLayerCanvas.h"
#include "layers/TPreferences.h"
#include "layers/TSkyViewHost.h"
#include "renderer/TProjector.h"
#include "renderer/TScreenEnvironment.h"
#include "renderer/TSunGlare.h"
#include "renderer/UBodyDrawRules.h"

#include <algorithm>
#include <cmath>

namespace {

// Beyond this the round Sun would be larger than any view; nothing is drawn.
constexpr SInt32 kLargestRoundSun = 3000;

SInt16 GlareSetting()
{
    // Without a host there are no preferences to ask, so the small-disc setting stands in.
    return gSkyViewHost != nullptr ? gSkyViewHost->GetPreferences().fSunGlareMode : SInt16(glare_SmallDisc);
}

Boolean IsDark(const TLayerCanvas* scene)
{
    return scene->fPrinting || scene->IsChartView();
}

// A filled round spot of the diameter whose bounding square starts at the
// corner, direct access held.
void PaintRoundSun(TScreenEnvironment& target, SInt32 top, SInt32 left, SInt32 diameter, UInt32 pixel)
{
    const double half = 0.5 * diameter;
    for (SInt32 v = 0; v < diameter; ++v) {
        for (SInt32 h = 0; h < diameter; ++h) {
            // Distances run from pixel centres: a diameter of 4 leaves out the corners (1.5 * 1.5
            // * 2 = 4.5 > 4) and fills 12 pixels.
            const double dv = v + 0.5 - half, dh = h + 0.5 - half;
            if (dv * dv + dh * dh <= half * half || diameter == 1)
                target.SetPixelValue(left + h, top + v, pixel);
        }
    }
}

} // namespace

Boolean DrawSunGlare(TDynamicPlanet& sun, TLayerCanvas* scene, TScreenEnvironment& target)
{
    if (gSunGlare == nullptr || !target.IsOffscreen() || IsDark(scene) || gBodyFastDrawing)
        return false;
    TProjector& projector = *scene->fProjector;
    const SInt32 pixelRadius = SInt32(sun.fApparentDiameter * projector.fScale) / 2;
    // The sky limit is the one the background layer took when it was last drawn, so that layer has
    // to be drawn first; with no such layer the sky counts as dark.
    TBackgroundLayer* background = BackgroundOf(scene->GetLayerSituation());
    const SInt16 daylight = background != nullptr ? background->fSkyLimit : kDarkSkyLimit;
    if (!WantsSunGlare(GlareSetting(), pixelRadius, daylight))
        return false;
    VPoint point{};
    if (!projector.ProjectToPoint(kEquatorOfDateFrame, &sun.fDirection, &point))
        return false;
    const SInt16 size = SInt16(SunGlareSize(sun.fApparentDiameter, projector.fScale));
    const QDPoint centre{SInt16(point.v), SInt16(point.h)};
    Boolean drawn = true;
    target.LockForDirectAccess();
    if (target.GetBitDepthShift() == 0) {
        QDRect bounds;
        target.GetBounds(bounds);
        const RGBColor horizon = background != nullptr ? background->fHorizonColour : RGBColor{0, 0, 0};
        gSunGlare->DrawGlare8(target, centre, size, horizon, bounds);
    } else {
        // A false answer from the picture makes DrawSunAsPoint fall back to the plain point.
        drawn = gSunGlare->DrawGlarePicture(target, centre, size, kSunGlarePictureID);
    }
    target.UnlockDirectAccess();
    return drawn;
}

void DrawSunAsPoint(TDynamicPlanet& sun, TLayerCanvas* scene, TScreenEnvironment& target)
{
    const Boolean glare = DrawSunGlare(sun, scene, target);
    if (!glare || IsDark(scene)) {
        DrawAsPoint(sun, scene, target);
        return;
    }
    const double diameter = sun.fApparentDiameter * scene->fProjector->fScale;
    const SInt32 whole = SInt32(diameter);
    VPoint point{};
    if (whole > kLargestRoundSun || !scene->fProjector->ProjectToPoint(kEquatorOfDateFrame, &sun.fDirection, &point))
        return;
    // A diameter of 5.8 is cut to 5 pixels with an offset of 2, so the spot reaches two pixels to
    // each side of the point; below 1 a single pixel is left.
    const SInt32 offset = SInt32(0.5 * diameter);
    target.LockForDirectAccess();
    PaintRoundSun(target, point.v - offset, point.h - offset, std::max<SInt32>(whole, 1),
                  target.ColourToPixel(sun.GetStaticPlanet()->GetColour()));
    target.UnlockDirectAccess();
}
