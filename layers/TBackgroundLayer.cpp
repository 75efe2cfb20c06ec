/*
 * Paints the sky behind the view and keeps the options that steer it. Draw takes the sky colours
 * for the pass, then fills either one plain colour or, when GradientApplies allows it, rows
 * brightened near the horizon. DrawGradient leaves behind the start, step and bottom row that both
 * FillGradientRows and GetSkyColourAtRow use, so a row's colour can be asked for only after a
 * Draw. The Daylight command flips its flag through an undoable action when there is a situation.
 */
#include "layers/TBackgroundLayer.h"

#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TLocalizer.h"
#include "astronomy/TLocation.h"
#include "astronomy/TStationaryLocation.h"
#include "core/LStream.h"
#include "core/UDebugging.h"
#include "core/UFixedMath.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TPlanetLayer.h"
#include "renderer/TProjector.h"
#include "renderer/TScreenEnvironment.h"
#include "layers/TLayerCanvas.h"
#include "layers/TLayerSituation.h"
#include "layers/TToggleAction.h"
#include "layers/ScreenDepth.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UScreenDepth.h"
#include "toolbox/TbMenus.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr SInt16 kBackgroundNameItem = 2;
// Undo texts of the Daylight command, given while daylight is off and on.
constexpr SInt16 kUndoTextWhileOff = 34;
constexpr SInt16 kUndoTextWhileOn = 35;

constexpr RGBColor kWhiteSky{65535, 65535, 65535};
constexpr RGBColor kBlackSky{0, 0, 0};
constexpr RGBColor kDarkHorizon{12000, 12000, 12000};
// The horizon colour given while printing and in chart view.
constexpr RGBColor kPaperHorizon{32768, 32768, 32768};

// The glow spans altitude sines up to 0.2, in units of 2^-23 ...
constexpr SInt32 kGlowLimit = 1677721;
// ... and the view's edge rows are compared with 0.2 in units of 2^-31.
constexpr SInt32 kEdgeLimit = 429496729;
// The glow's colour factors of a sky, and the least ones, in 1.31.
constexpr SInt32 kRedFactor = 190051, kGreenFactor = 131070, kBlueFactor = 242479;
constexpr SInt32 kLeastRed = 8519, kLeastGreen = 7208, kLeastBlue = 24247;

// A location higher than this share of its body's radius looks down on the
// haze instead of through it.
constexpr double kHighestGlowElevation = 0.0033;
// Added to the standard field of view: views wider than that see too much
// sky for one glow band.
constexpr double kFieldMargin = 0.1;

// The sum is made in 32 bits before the cap, so 60000 + 10000 gives 65535 instead of wrapping.
// Only the upper end is capped, so add must not take the sum below 0.
UInt16 AddClamped(UInt16 base, SInt32 add)
{
    return UInt16(std::min<SInt32>(65535, SInt32(base) + add));
}

// A kind that the situation has no layer or no options for is taken as
// shown: the daylight sky does not wait for a layer that may never be made.
Boolean LayerShown(TLayerSituation* situation, SInt32 serial)
{
    TLayer* layer = situation != nullptr ? situation->FindLayerBySerial(serial) : nullptr;
    return layer == nullptr || layer->fSettings == nullptr || layer->fSettings->fShown;
}

// The horizon's options live with the solar-system layer; a situation
// without one draws no ground to hide the glow.
Boolean HorizonShown(TLayerSituation* situation)
{
    return situation->fPlanetLayer == nullptr || situation->fPlanetLayer->fHorizonOptions.fShown;
}

// Only a location on a body of a known size, low over it, sees the glow.
Boolean LowOverItsBody(TLocation* location)
{
    TDynamicPlanet* body = location->GetPlanet();
    const TBodyDescription* description = body != nullptr ? body->GetDescription() : nullptr;
    if (description == nullptr || description->GetRadius() <= 0.0)
        return false;
    // Elevation goes from metres to the radius's unit before the division; on a body of 6400 km
    // radius the limit is about 21 km.
    return location->GetElevation() * kAUPerMetre / description->GetRadius() <= kHighestGlowElevation;
}

} // namespace

void GetViewSkyColours(TLocation& location, TSkyCanvas* view, RGBColor& outSky, RGBColor& outHorizon,
                       SInt16& outBrightness)
{
    const double accuracy = view != nullptr && view->fProjector != nullptr ? view->fProjector->fRadiansPerPixel : 0.0;
    location.GetSkyColours(accuracy, CurrentScreenDepth(), outSky, outHorizon, outBrightness);
}

// --- Options ------------------------------------------------------------

TBackgroundOptions::TBackgroundOptions()
{
    IdentifyLayerOptions(*this, kBackgroundOptionsID, kBackgroundSerial, kDisplayOptionsCategory,
                         kBackgroundNameItem);
}

// The identity fields come from a freshly made object, whatever the base class read, so a document
// cannot change them.
TBackgroundOptions::TBackgroundOptions(LStream* stream) : TOption(stream)
{
    TBackgroundOptions identity;
    fOptionClassID = identity.fOptionClassID;
    fLayerSerial = identity.fLayerSerial;
    fPanelGroup = identity.fPanelGroup;
    std::copy(std::begin(identity.fOptionName), std::end(identity.fOptionName), fOptionName);
    fDaylight = stream->ReadBoolean();
    // Older documents hold no gradient byte; reading one would take a byte of the next item and
    // shift all that follows.
    fGradient = gDocumentVersion >= kBackgroundGradientVersion ? stream->ReadBoolean() : true;
}

// The order must stay that of the reading constructor, and the gradient is left out for the
// versions in which the constructor does not look for it.
void TBackgroundOptions::WriteOptions(LStream* stream, SInt32 version) const
{
    TOption::WriteOptions(stream, version);
    stream->WriteBoolean(fDaylight);
    if (version >= kBackgroundGradientVersion)
        stream->WriteBoolean(fGradient);
}

void TBackgroundOptions::GetOptionCommandStatus(TLayerSituation* situation, SInt32 command,
                                                Boolean& outEnabled, Boolean& outUsesMark,
                                                UInt16& outMark, StringPtr)
{
    outEnabled = false;
    if (command != cmd_Daylight)
        return;
    outUsesMark = true;
    outEnabled = true;
    // Without a situation the command stays enabled. With one it needs an atmosphere, planets not
    // hidden and a view other than Chart View; the mark follows the flag even when the command is
    // disabled.
    if (situation != nullptr) {
        outEnabled = situation->fXLocation != nullptr && situation->fXLocation->HasAtmosphere()
                     && LayerShown(situation, kPlanetSerial) && !situation->fSituationSettings.fChartView;
    }
    outMark = fDaylight ? kCheckMark : 0;
}

Boolean TBackgroundOptions::HandleOptionCommand(TLayerSituation* situation, SInt32 command)
{
    if (command != cmd_Daylight)
        return false;
    if (situation == nullptr) {
        ToggleDaylight();
        return true;
    }
    // The text is chosen before the action is submitted, while the flag still has its old value.
    const SInt16 undoText = fDaylight ? kUndoTextWhileOn : kUndoTextWhileOff;
    // The function keeps a pointer to these options, so they must outlive the action. Flipping
    // twice gives the old state back, so one function can serve both directions.
    situation->SubmitAction(
        new TSwitchAction(situation, undoText, FourCharCode("DAYL"), [this] { ToggleDaylight(); }));
    situation->SetChanged(true);
    return true;
}

void TBackgroundOptions::CopyOptions(const TOption& other)
{
    TOption::CopyOptions(other);
    if (const auto* background = dynamic_cast<const TBackgroundOptions*>(&other)) {
        // Goes through SetDaylightFlag so that the toggle hook runs when the copy changes the
        // state; the gradient has no such hook.
        SetDaylightFlag(background->fDaylight);
        fGradient = background->fGradient;
    }
}

void TBackgroundOptions::SetDefaults()
{
    TOption::SetDefaults();
    HideOption();
    fSecondaryFlag = true;
    fDaylight = true;
    fGradient = true;
}

void TBackgroundOptions::SetInfoDefaults()
{
    TOption::SetInfoDefaults();
    HideOption();
    fSecondaryFlag = true;
    fDaylight = false;
    fGradient = true;
}

// An unchanged value returns early, so the hook runs only on a real change, and the flag is
// already new when it does.
void TBackgroundOptions::SetDaylightFlag(Boolean on)
{
    if (fDaylight == on)
        return;
    fDaylight = on;
    if (sTogglesChanged != nullptr)
        sTogglesChanged();
}

void TBackgroundOptions::SetDaylight()
{
    SetDaylightFlag(true);
}

void TBackgroundOptions::ClearDaylight()
{
    SetDaylightFlag(false);
}

void TBackgroundOptions::ToggleDaylight()
{
    SetDaylightFlag(!fDaylight);
}

void* CreateBackgroundOptionsStream(LStream* stream)
{
    return new TBackgroundOptions(stream);
}

// --- Handler ------------------------------------------------------------

TBackgroundLayerHandler::TBackgroundLayerHandler()
    : TLayerHandler(kNoObjectCode, kDisplayOptionsCategory, kBackgroundSerial, kBackgroundSerial)
{
    fCurrentOptions = new TBackgroundOptions;
    fSavedOptions = new TBackgroundOptions;
}

TLayer* TBackgroundLayerHandler::MakeLayer(TLayerSituation* situation)
{
    return new TBackgroundLayer(situation, this);
}

// --- Layer --------------------------------------------------------------

TBackgroundLayer::TBackgroundLayer(TLayerSituation* situation, TLayerHandler* handler)
    : TLayer(situation, handler)
{
    fSettings = new TBackgroundOptions;
}

void TBackgroundLayer::Draw(TLayerCanvas* scene, TScreenEnvironment* environment, const VRect& rect,
                            Boolean /*moving*/)
{
    // Cleared first, so that a pass that ends early or fills plainly leaves GetSkyColourAtRow
    // answering the plain colour.
    fUsedSuperSky = false;
    fPassProjector = scene->fProjector;
    if (scene->fPrinting || scene->IsChartView()) {
        fSkyColour = kWhiteSky;
        fHorizonColour = kPaperHorizon;
        fSkyLimit = kNoSkyLimit;
        if (!scene->fPrinting)
            FillPlain(environment, rect, fSkyColour);
        return;
    }
    TakeSkyColours(scene);
    if (GetOptions()->fGradient && DrawGradient(scene, environment, rect))
        return;
    FillPlain(environment, rect, fSkyColour);
}

void TBackgroundLayer::TakeSkyColours(TLayerCanvas* scene)
{
    fSkyColour = kBlackSky;
    fHorizonColour = kDarkHorizon;
    fSkyLimit = kNoSkyLimit;
    TLocation* location = fSituation != nullptr ? fSituation->fXLocation : nullptr;
    if (location != nullptr && GetOptions()->fDaylight && LayerShown(fSituation, kPlanetSerial)
        && gScreenDepth >= 4)
        GetViewSkyColours(*location, scene, fSkyColour, fHorizonColour, fSkyLimit);
}

void TBackgroundLayer::FillPlain(TScreenEnvironment* environment, const VRect& rect, const RGBColor& colour)
{
    // A pass in direct colour is filled straight in its pixels: the
    // system's fill of a whole frame costs several times a write of its
    // memory.
    if (environment != nullptr && environment->IsDrawingTarget() && environment->GetBitDepthShift() >= 1) {
        environment->LockForDirectAccess();
        const UInt32 pixel = environment->ColourToPixel(colour);
        FillRows(environment, rect, [pixel](SInt32) { return pixel; });
        environment->UnlockDirectAccess();
        return;
    }
    gGDI.ResetPen();
    gGDI.SetForegroundColor(colour);
    // QDRect holds 16-bit edges: 40000 becomes 32767 here, where a bare cast would give -25536.
    gGDI.FillRectWithPen(QDRect{SInt16(std::clamp<SInt32>(rect.top, -32767, 32767)),
                                SInt16(std::clamp<SInt32>(rect.left, -32767, 32767)),
                                SInt16(std::clamp<SInt32>(rect.bottom, -32767, 32767)),
                                SInt16(std::clamp<SInt32>(rect.right, -32767, 32767))});
}

// Both flags must be on, and the target, location, horizon and layout must suit a glow. The wider
// of the two field angles decides, so a long narrow view counts by its long side.
Boolean TBackgroundLayer::GradientApplies(TLayerCanvas* scene, TScreenEnvironment* environment)
{
    TLocation* location = fSituation != nullptr ? fSituation->fXLocation : nullptr;
    if (environment->GetBitDepthShift() < 1 || location == nullptr || !GetOptions()->fDaylight
        || !GetOptions()->fGradient || !LayerShown(fSituation, kPlanetSerial)
        || !location->HasAtmosphere() || !HorizonShown(fSituation) || !scene->fProjector->UsesLocalLayout())
        return false;
    double horizontal = 0.0, vertical = 0.0;
    scene->GetFieldAngles(horizontal, vertical);
    if (std::max(horizontal, vertical) > GetViewScalePreferences().fStandardFieldOfView + kFieldMargin)
        return false;
    return LowOverItsBody(location);
}

Boolean TBackgroundLayer::DrawGradient(TLayerCanvas* scene, TScreenEnvironment* environment,
                                       const VRect& rect)
{
    if (!GradientApplies(scene, environment))
        return false;
    VRect sky;
    scene->GetSkyVRect(sky);
    const SInt32 middle = (sky.right - sky.left) / 2;
    TFixedVector bottom{}, top{};
    TProjector& projector = *scene->fProjector;
    // The z of a local direction is its altitude's sine, so the ends of the middle column span the
    // view; without both there is nothing to space the glow by.
    if (!projector.UnprojectPoint(kLocalFrame, QDPoint{SInt16(sky.bottom), SInt16(middle)}, &bottom)
        || !projector.UnprojectPoint(kLocalFrame, QDPoint{SInt16(sky.top), SInt16(middle)}, &top))
        return false;
    // In a flipped view the bottom row is the higher one, so the edges are swapped for the test
    // below. The start and step keep to the screen's bottom row, and the step just turns negative.
    const Boolean flipped = projector.IsFlippedVertically();
    const TFixedVector& low = flipped ? top : bottom;
    const TFixedVector& high = flipped ? bottom : top;
    // The glow lies within 0.2 of the horizon on both sides, so a view wholly above or below that
    // band shows none of it.
    if (low.z > kEdgeLimit || high.z < -kEdgeLimit) {
        FillPlain(environment, rect, fSkyColour);
        return false;
    }
    fUsedSuperSky = true;
    // The shift takes z from units of 2^-31 to 2^-23, those of kGlowLimit. With a start of 0, a
    // top sine of 0.5 (4194304) and 1024 rows, the step is 4096 and the glow ends 409 rows above
    // the bottom.
    fGradientStart = bottom.z >> 8;
    fTopRow = sky.top;
    fBottomRow = sky.bottom;
    // A sky one row high or less has no span to spread the glow over.
    fGradientStep = fBottomRow > fTopRow ? ((top.z >> 8) - fGradientStart) / (fBottomRow - fTopRow) : 0;
    FillGradientRows(environment, rect);
    return true;
}

void TBackgroundLayer::FillGradientRows(TScreenEnvironment* environment, const VRect& rect)
{
    environment->LockForDirectAccess();
    fPlainPixel = environment->ColourToPixel(fSkyColour);
    FillRows(environment, rect, [this, environment](SInt32 row) {
        const SInt32 v = (fBottomRow - row) * fGradientStep + fGradientStart;
        return std::abs(v) > kGlowLimit ? fPlainPixel : environment->ColourToPixel(ComputeSkyColour(v));
    });
    environment->UnlockDirectAccess();
}

// Both callers hold direct access around this call. The rows are cut to the target and to rect,
// and pixelOfRow is asked once for each row with columns left, so a colour can vary by row but not
// by column.
void TBackgroundLayer::FillRows(TScreenEnvironment* environment, const VRect& rect,
                                const std::function<UInt32(SInt32)>& pixelOfRow) const
{
    QDRect bounds{};
    environment->GetBounds(bounds);
    const SInt32 top = std::max<SInt32>(bounds.top, rect.top);
    const SInt32 bottom = std::min<SInt32>(bounds.bottom, rect.bottom);
    const SInt32 left = std::max<SInt32>(bounds.left, rect.left);
    const SInt32 right = std::min<SInt32>(bounds.right, rect.right);
    // Pixels beyond the sky are left to the projection edge: written twice,
    // the most of a zoomed-out frame would cost twice its memory.
    TSkyDisc disc{};
    const Boolean bounded = fPassProjector != nullptr && fPassProjector->GetBoundedSky(disc);
    for (SInt32 row = top; row < bottom && left < right; ++row) {
        SInt32 first = left, end = right;
        if (bounded) {
            disc.GetColumns(row, first, end);
            first = std::max(first, left);
            end = std::min(end, right);
        }
        if (first < end)
            environment->FillRowSpan(row, first, end, pixelOfRow(row));
    }
}

// The result is symmetrical about the horizon, as only the size of v counts. A call without a
// gradient pass is reported, but a colour is still given.
RGBColor TBackgroundLayer::ComputeSkyColour(SInt32 v)
{
    if (!fUsedSuperSky)
        SignalString_("!(fUsedSuperSky)");
    const SInt32 a = std::abs(v);
    if (a > kGlowLimit)
        return fSkyColour;
    const SInt32 sum = SInt32(fSkyColour.red) + fSkyColour.green + fSkyColour.blue;
    // A white sky has sum 196605, so k is (12287 + 49151) << 15 = 2013200384, just under 2^31; a
    // larger shift would overflow. A dark sky gives a small k, and the least factors then keep
    // some glow.
    const SInt32 k = ((sum >> 4) + (sum >> 2)) << 15;
    // The weight is 429496576 at the horizon, about 0.2 of 2^31, and 0 at the limit, so the glow
    // meets the plain sky without a step.
    const SInt32 w = (kGlowLimit - a) << 8;
    RGBColor glow = fSkyColour;
    glow.red = AddClamped(glow.red, FixedMultiply(w, std::max(FixedMultiply(k, kRedFactor), kLeastRed)));
    glow.green = AddClamped(glow.green, FixedMultiply(w, std::max(FixedMultiply(k, kGreenFactor), kLeastGreen)));
    glow.blue = AddClamped(glow.blue, FixedMultiply(w, std::max(FixedMultiply(k, kBlueFactor), kLeastBlue)));
    return glow;
}

void TBackgroundLayer::GetSkyColourAtRow(RGBColor& outColour, SInt32 row)
{
    // The formula is the one in FillGradientRows, so a colour asked for here agrees with the row
    // as drawn; it holds for the last pass only.
    outColour = fUsedSuperSky ? ComputeSkyColour((fBottomRow - row) * fGradientStep + fGradientStart)
                              : fSkyColour;
}
