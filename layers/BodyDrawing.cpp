#include "layers/BodyDrawing.h"

#include "astronomy/BodyPhase.h"
#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TFlowingTime.h"
#include "astronomy/TStaticPlanet.h"
#include "layers/BodyKinds.h"
#include "layers/BodyLabels.h"
#include "layers/BodyTexturing.h"
#include "layers/DiscEffects.h"
#include "layers/InsideBody.h"
#include "layers/PlanetVisibility.h"
#include "layers/HorizonDrawing.h"
#include "layers/TBackgroundLayer.h"
#include "layers/TLayerCanvas.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TLayerSituation.h"
#include "layers/TPlanetLayer.h"
#include "renderer/TProjector.h"
#include "renderer/TScreenEnvironment.h"
#include "renderer/UBodyDiscs.h"
#include "renderer/UBodyDrawRules.h"
#include "renderer/UBodyRings.h"

#include <algorithm>
#include <cmath>

namespace {

// A point's dot is the body's colour lifted toward white.
constexpr UInt32 kPointColourLift = 46000;
// The grey of the dark side on a dark sky in the always-shaded mode.
constexpr UInt16 kDarkSideGrey = 0x0AAA;
constexpr SInt16 kNoShadingMode = 1;
constexpr SInt16 kGreyShadingMode = 2;
// How far (in pixels) the step toward the Sun is taken to find its
// direction on screen: far enough to be exact in fixed point, near enough
// to stay on the body's part of the projection.
constexpr double kSunDirectionStep = 50;

const TOption* OptionsOf(TDynamicPlanet& body, TLayerSituation* situation)
{
    if (situation == nullptr || situation->fPlanetLayer == nullptr)
        return nullptr;
    TPlanetLayer& layer = *situation->fPlanetLayer;
    if (body.GetStaticPlanet()->fBodyType == kCometBodyType)
        return &layer.fCometOptions;
    return &layer.fPlanetOptions;
}

} // namespace

Boolean gBodyFastDrawing = false;

TBackgroundLayer* BackgroundOf(TLayerSituation* situation)
{
    return dynamic_cast<TBackgroundLayer*>(situation->FindLayerBySerial(kBackgroundSerial));
}

SInt16 DaylightLimit(TLayerSituation* situation)
{
    const TBackgroundLayer* background = BackgroundOf(situation);
    return background != nullptr ? background->fSkyLimit : kNoSkyLimit;
}

namespace {

RGBColor Lifted(RGBColor colour)
{
    const auto lift = [](UInt16 component) { return UInt16(std::min<UInt32>(component + kPointColourLift, 0xFFFF)); };
    return RGBColor{lift(colour.red), lift(colour.green), lift(colour.blue)};
}

} // namespace

void DrawAsPoint(TDynamicPlanet& body, TLayerCanvas* scene, TScreenEnvironment& target)
{
    SInt16 magnitude = body.ComputeMagnitude();
    const SInt16 daylight = DaylightLimit(scene->GetLayerSituation());
    if (magnitude > daylight)
        return;
    const SInt16 limit = ViewStarLimit(scene);
    // Points fade as the sky brightens.
    if (daylight < 500)
        magnitude = SInt16(std::min(magnitude + (500 - daylight), 0x7FFE));
    VPoint point;
    if (!scene->fProjector->ProjectToSubpixel(kEquatorOfDateFrame, &body.fDirection, &point))
        return;
    target.DrawStarDot(point.v, point.h, magnitude, limit, true,
                       target.ColourToPixel(Lifted(body.GetStaticPlanet()->GetColour())));
}

namespace {

// The unit screen direction from the body's centre toward the light.
void LightDirectionOnScreen(TDynamicPlanet& body, const TVector& light, TProjector& projector,
                            const VPoint& centre, double& outH, double& outV)
{
    outH = outV = 0;
    TVector towards = body.fObserverVector;
    towards.NormalizeVector();
    // The light's source seen from the body, less its part along the line
    // of sight: the way to the Sun across the sky.
    const TVector source(-light.x, -light.y, -light.z);
    const double along = DotProduct(source, towards);
    TVector across(source.x - along * towards.x, source.y - along * towards.y, source.z - along * towards.z);
    const double length = across.VectorLength();
    if (!(length > 1e-9))
        return;
    const double step = kSunDirectionStep * projector.fRadiansPerPixel / length;
    TVector shifted(towards.x + step * across.x, towards.y + step * across.y, towards.z + step * across.z);
    shifted.NormalizeVector();
    const TFixedVector fixed(shifted);
    VPoint moved;
    if (!projector.ProjectToSubpixel(kEquatorOfDateFrame, &fixed, &moved))
        return;
    const double dh = moved.h - centre.h, dv = moved.v - centre.v;
    const double d = std::hypot(dh, dv);
    if (d > 0) {
        outH = dh / d;
        outV = dv / d;
    }
}

// Flat colours of the rings C, B and A.
constexpr RGBColor kRingColours[kRingCount] = {
    {0x3C00, 0x2800, 0}, {0xDE00, 0xA800, 0x2B00}, {0x6600, 0x3300, 0}};

// The screen offset, in pixels, of a step of one planet radius along the
// direction from the planet's centre.
Boolean ScreenStep(TProjector& projector, const TVector& sight, double angularRadius, const TVector& direction,
                   const VPoint& centre, double& outH, double& outV)
{
    TVector moved(sight.x + angularRadius * direction.x, sight.y + angularRadius * direction.y,
                  sight.z + angularRadius * direction.z);
    moved.NormalizeVector();
    const TFixedVector fixed(moved);
    VPoint point;
    if (!projector.ProjectToSubpixel(kEquatorOfDateFrame, &fixed, &point))
        return false;
    outH = (point.h - centre.h) / 256.0;
    outV = (point.v - centre.v) / 256.0;
    return true;
}

// The rings' view for the planet: its ring plane is its equator.
Boolean MakeRingView(TDynamicPlanet& body, TProjector& projector, const VPoint& centre,
                     const TPhaseGeometry& phase, double centuries, TRingView& outView)
{
    body.UpdatePoleOrientation(centuries);
    const TFixedMatrix& frame = body.fPoleMatrix;
    TVector pole(TFixedVector(frame.m[0][2], frame.m[1][2], frame.m[2][2]));
    pole.NormalizeVector();
    TVector sight = body.fObserverVector;
    sight.NormalizeVector();
    TVector u;
    u.SetToCrossProduct(pole, std::fabs(pole.z) < 0.9 ? TVector(0, 0, 1) : TVector(1, 0, 0));
    u.NormalizeVector();
    TVector w;
    w.SetToCrossProduct(pole, u);
    TVector sunward = phase.fSunVector;
    sunward.NormalizeVector();
    const double angularRadius = body.GetStaticPlanet()->GetRadius() / body.fDistance;
    outView = TRingView{centre.h / 256.0, centre.v / 256.0, 0, 0, 0, 0, u, w, sight, sunward};
    return ScreenStep(projector, sight, angularRadius, u, centre, outView.fAxisUH, outView.fAxisUV)
           && ScreenStep(projector, sight, angularRadius, w, centre, outView.fAxisWH, outView.fAxisWV);
}

// Phase modes that shade the dark side of a textured face as well.
Boolean ShadesTexturedFace(SInt16 phaseMode)
{
    return phaseMode == 2 || phaseMode == 3;
}

} // namespace

void DrawDisc(TDynamicPlanet& body, TLayerCanvas* scene, TScreenEnvironment& target,
              const TPlanetOptions& options, Boolean moving)
{
    TProjector& projector = *scene->fProjector;
    VPoint centre;
    if (!projector.ProjectToSubpixel(kEquatorOfDateFrame, &body.fDirection, &centre))
        return;
    const TPhaseGeometry phase = ComputePhaseGeometry(body, options.fPhaseMode);
    TDiscShape disc{centre.h / 256.0, centre.v / 256.0, 0.5 * BodyPixelSize(body, projector), 0, 0, 1};
    const Boolean shaded = options.fPhaseMode != kNoShadingMode && options.fPhaseMode != kObserverLightPhaseMode;
    if (shaded) {
        disc.fCosPhase = phase.fCosPhase;
        LightDirectionOnScreen(body, phase.fLight, projector, centre, disc.fSunH, disc.fSunV);
    }
    TLayerSituation* situation = scene->GetLayerSituation();
    TBackgroundLayer* background = BackgroundOf(situation);
    RGBColor dark{0, 0, 0};
    if (options.fPhaseMode == kGreyShadingMode && DaylightLimit(situation) == kNoSkyLimit)
        dark = RGBColor{kDarkSideGrey, kDarkSideGrey, kDarkSideGrey};
    else if (background != nullptr)
        background->GetSkyColourAtRow(dark, SInt32(disc.fV));
    const UInt32 litPixel = target.ColourToPixel(body.GetStaticPlanet()->GetColour());
    const UInt32 darkPixel = target.ColourToPixel(dark);
    TRingView rings{};
    const Boolean ringed = body.HasRings()
                           && MakeRingView(body, projector, centre, phase,
                                           situation->fTime->GetDynamicalCenturies(), rings);
    UInt32 ringPixels[kRingCount];
    for (int i = 0; i < kRingCount; ++i)
        ringPixels[i] = target.ColourToPixel(kRingColours[i]);
    const double centuries = situation->fTime->GetDynamicalCenturies();
    DrawBodyGrid(body, scene, target, options, phase.fLight, centuries, moving, true);
    const RingFacePixel ringFaces = ringed && WantsTextures(body, scene, target, options, moving)
                                        ? PrepareRingFaces(target, rings)
                                        : nullptr;
    target.LockForDirectAccess();
    // The far part of the rings goes under the disc, the near part over it.
    if (ringed)
        PaintRings(target, rings, TRingPart::kBehind, ringPixels, darkPixel, ringFaces);
    // The textured face draws through direct access of its own.
    Boolean textured = false;
    if (WantsTexturedFace(body, scene, target, options, moving)) {
        target.UnlockDirectAccess();
        textured = PaintTexturedFace(body, scene, target, options, phase.fLight, centuries, dark);
        target.LockForDirectAccess();
    }
    if (!textured)
        PaintPhasedDisc(target, disc, litPixel, darkPixel);
    else if (shaded && ShadesTexturedFace(options.fPhaseMode))
        PaintPhasedDisc(target, disc, litPixel, darkPixel, false);
    DrawDiscEffects(body, scene, target, options, disc, dark);
    if (ringed)
        PaintRings(target, rings, TRingPart::kInFront, ringPixels, darkPixel, ringFaces);
    target.UnlockDirectAccess();
    if (ringFaces)
        FinishRingFaces();
    DrawOutlineFeatures(body, scene, target, options, phase.fLight, centuries, moving);
    DrawBodyGrid(body, scene, target, options, phase.fLight, centuries, moving, false);
}

Boolean DrawBody(TDynamicPlanet& body, TLayerCanvas* scene, Boolean moving)
{
    TLayerSituation* situation = scene->GetLayerSituation();
    const TOption* options = OptionsOf(body, situation);
    if (options == nullptr || !options->fShown || gCurrentEnvironment == nullptr)
        return false;
    // The body the observer stands on is the ground's to draw, never a disc
    // filling the view; from deep inside one, it covers the whole view.
    if (TPlanetLayer::IsGroundBody(&body)) {
        DrawHorizon(body, scene);
        return false;
    }
    if (IsInsideBody(body)) {
        DrawInsideBody(body, scene);
        return false;
    }
    if (body.fDistance <= body.GetStaticPlanet()->GetRadius())
        return false;
    TScreenEnvironment& target = *gCurrentEnvironment;
    // Drawn straight into the pixels, which only an offscreen pass allows.
    if (!target.IsOffscreen() || !target.IsDrawingTarget())
        return false;
    gBodyFastDrawing = moving && options->fSecondaryFlag;
    const Boolean disc = DrawBodyByKind(body, scene, target, situation->fPlanetLayer->fPlanetOptions, moving);
    FinishDrawnBody(body, scene, *situation->fPlanetLayer);
    return disc;
}
