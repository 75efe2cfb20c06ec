// Picking and the clicks of the selection tools: which object lies under a
// point of the view, and the context menu that acts on it.
#include "skyview/TScene.h"

#include "core/LItemArray.h"
#include "core/UDebugging.h"
#include "core/UFixedMath.h"
#include "core/UKeyState.h"
#include "layers/TLayerHandler.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TPreferences.h"
#include "layers/TSelection.h"
#include "layers/TSkyViewHost.h"
#include "renderer/TProjector.h"
#include "skyview/SceneTools.h"
#include "skyview/TPickHost.h"
#include "skyview/TSceneContextMenu.h"
#include "skyview/TSituation.h"
#include "toolbox/TbEnvironment.h"

#include <cmath>
#include <limits>
#include <memory>

// Asks the situation's layers in turn for their object near a point and keeps the one that wins on
// distance and brightness. PickObjectAt sets fPickTolerance from the present scale, and
// IsBetterPick reads it, so the comparison means nothing before that assignment. Clicks take
// another path: the handlers check that the point is on the sky, then either open the selection's
// window or hand the click to a context menu object.
TPickHost* gPickHost = nullptr;
TPickPlugins* gPickPlugins = nullptr;

namespace {

// Layers answer only objects this many pixels from the point or nearer.
constexpr SInt32 kPickReachPixels = 6;
// What a magnitude beyond 16 bits (an object without one) counts as: the
// faintest.
constexpr SInt16 kFaintestMagnitude = 0x7FFF;

// Counts in whole hundredths, cut toward zero: 4.567 becomes 456.
SInt16 PickMagnitude(TSelection* selection)
{
    const double hundredths = std::trunc(selection->GetMagnitude() * 100.0);
    // Written as a negated range test so that NaN fails it too. It must precede the cast, since
    // converting a double outside the 16-bit range is undefined.
    if (!(hundredths >= std::numeric_limits<SInt16>::min() && hundredths <= std::numeric_limits<SInt16>::max()))
        return kFaintestMagnitude;
    return SInt16(hundredths);
}

// The top of the view's commander chain: the application in a window.
LCommander* TopCommander(LCommander* commander)
{
    while (commander->GetSuperCommander() != nullptr)
        commander = commander->GetSuperCommander();
    return commander;
}

} // namespace

// Smaller magnitudes are brighter. With a best distance of 100 and a tolerance of 20, a candidate
// at 120 loses, one from 80 to 119 wins only if brighter, and one at 79 wins whatever its
// magnitude.
Boolean TScene::IsBetterPick(SInt32 bestDistance, SInt16 bestMagnitude, SInt32 candidateDistance,
                             SInt16 candidateMagnitude) const
{
    // In 64 bits: the best distance of no hit is the largest 32-bit value.
    const SInt64 best = bestDistance;
    const SInt64 candidate = candidateDistance;
    if (candidate >= best + fPickTolerance)
        return false;
    return candidateMagnitude < bestMagnitude || candidate < best - fPickTolerance;
}

// The caller owns the returned selection and must delete it. A distance of 0 can mean a direct hit
// or no hit, so test the pointer instead.
TSelection* TScene::PickObjectAt(QDPoint local, SInt16& outPixelDistance)
{
    outPixelDistance = 0;
    if (fProjector == nullptr || fSituation == nullptr || fSituation->fLayerList == nullptr)
        return nullptr;
    const SInt64 limit = SInt64(kPickReachPixels) * fProjector->fFixedPixelAngle;
    fPickTolerance = kPickTolerancePixels * fProjector->fFixedPixelAngle;
    TSelection* best = nullptr;
    SInt32 bestDistance = kNoHitDistance;
    SInt16 bestMagnitude = kFaintestMagnitude;
    LItemArray& layers = *fSituation->fLayerList;
    for (ArrayIndexT i = 1; i <= ArrayIndexT(layers.GetCount()); ++i) {
        TLayer* layer = nullptr;
        layers.CopyItem(i, &layer);
        if (layer == nullptr || layer->GetSerialNumber() == kConstellationSerial)
            continue;
        // Reset for each layer, so that a distance left by the previous one cannot count as a hit.
        SInt32 distance = kNoHitDistance;
        TSelection* candidate = layer->FindObjectAt(this, local, distance);
        if (distance > limit) {
            delete candidate;
            continue;
        }
        // A near distance without an object is reported and skipped, because PickMagnitude would
        // dereference the null pointer.
        if (candidate == nullptr) {
            SignalString_("contenderSelection == NULL");
            continue;
        }
        const SInt16 magnitude = PickMagnitude(candidate);
        // Equal magnitudes within the tolerance keep the earlier layer's object. Each candidate
        // meets only the current best, so layer order can affect the result.
        if (best == nullptr || IsBetterPick(bestDistance, bestMagnitude, distance, magnitude)) {
            delete best;
            best = candidate;
            bestDistance = distance;
            bestMagnitude = magnitude;
        } else {
            delete candidate;
        }
    }
    // The distance is an angle in fixed point; multiplying by the scale turns it into pixels.
    if (best != nullptr)
        outPixelDistance = SInt16(FixedMultiply(bestDistance, fProjector->fIntScale));
    return best;
}

void TScene::ShowSelectionInfo(TSelection* selection)
{
    if (selection == nullptr || gSkyViewHost == nullptr || !gSkyViewHost->IsHostOnDuty())
        return;
    // The window works on a copy: opening one may change the selection.
    std::unique_ptr<TSelection> object(selection->Clone());
    object->ShowInfoWindow(this);
}

// A with Z keeps the view's centre as home, A with M keeps the field across as standard; Z wins if
// both are down. True means the click is used up, even when there were no preferences to write to.
Boolean TScene::TakeHomeViewKeys()
{
    if (!IsCharacterKeyDown('a'))
        return false;
    const Boolean home = IsCharacterKeyDown('z');
    const Boolean standardField = !home && IsCharacterKeyDown('m');
    if (!home && !standardField)
        return false;
    TPreferences* preferences = gSkyViewHost != nullptr ? gSkyViewHost->GetPreferencesToKeep() : nullptr;
    if (preferences != nullptr && fProjector != nullptr) {
        if (home) {
            preferences->fHomeLatitude = fProjector->GetCentreLatitude();
            preferences->fHomeLongitude = fProjector->GetCentreLongitude();
        } else {
            double across = 0.0, down = 0.0;
            GetFieldAngles(across, down);
            preferences->fStandardFieldOfView = across;
        }
    }
    TbBeep(1);
    return true;
}

// The key combinations come first, so they work off the sky as well and leave the marquee alone. A
// double click without exactly one selected object is handled like a single click.
void TScene::ClickWithSelectionTool(const SClickRecord& click)
{
    if (TakeHomeViewKeys())
        return;
    HideMarquee();
    if (fProjector == nullptr || !fProjector->IsOnSky(click.localPoint.h, click.localPoint.v))
        return;
    TSelection* single = fSituation != nullptr ? fSituation->GetSingleSelection() : nullptr;
    if (gClickCount < 2 || single == nullptr)
        RunContextMenu(click, false);
    else
        ShowSelectionInfo(single);
}

void TScene::RunContextMenu(const SClickRecord& click, Boolean showMenu)
{
    // The menu does all its work while it is made.
    std::make_unique<TSceneContextMenu>(TSceneContextMenu::PaneInfoForClick(click.localPoint),
                                        kContextMenuMessage, click, this, showMenu);
}

// The scene becomes active even when the click misses the sky; only the change of target and the
// menu depend on hitting it.
void TScene::HandleRightClick(const SClickRecord& click)
{
    if (fActivatesScene)
        SetActiveScene(this);
    FocusForDrawing();
    if (fProjector == nullptr || !fProjector->IsOnSky(click.localPoint.h, click.localPoint.v))
        return;
    LCommander::ChangeTarget(TopCommander(this));
    RunContextMenu(click, true);
}
