/*
 * Draws the solar system in a pass of up to three steps that share the draw list and two orbit
 * tables. BuildPlanetDrawList gathers and sorts the bodies, DrawPlanetList may draw and take out
 * the body underfoot, and DrawBodies, reached through Draw, draws the rest and frees the pass
 * data. Building must come first, since the other two return at once without a list. Outside the
 * pass the layer hit-tests clicks, walks the bodies for Find and exchanges its option records with
 * the handler.
 */
#include "layers/TPlanetLayer.h"

#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TFlowingTime.h"
#include "astronomy/TLocation.h"
#include "astronomy/TStaticPlanet.h"
#include "core/LString.h"
#include "core/UDebugging.h"
#include "layers/InsideBody.h"
#include "layers/PlanetOrbits.h"
#include "layers/PlanetVisibility.h"
#include "layers/TFindRequest.h"
#include "layers/TPlanetDrawList.h"
#include "layers/TPlanetLayerHandler.h"
#include "layers/TPlanetSelection.h"
#include "renderer/TProjector.h"
#include "renderer/TScreenEnvironment.h"
#include "layers/TLayerCanvas.h"
#include "layers/TLayerSituation.h"

#include <algorithm>
#include <vector>

namespace {

// Larger than this, a body has ground to stand on.
constexpr double kSmallestGroundRadius = 5.0 / kKilometresPerAU;
// How high above the ground still counts as standing on it: a share of the
// radius, or a few metres on a small body.
constexpr double kGroundHeightShare = 0.0033;
constexpr double kGroundHeight = 0.010 / kKilometresPerAU;

// The halves of an orbit, drawn on either side of its parent.
constexpr SInt16 kFarHalf = 1;
constexpr SInt16 kNearHalf = 2;

TDynamicPlanet** MakeTable(SInt32 count)
{
    // The empty parentheses null every slot, which readers take as "no body here". The size leaves
    // room for index 0 and for count itself, since DrawBodies walks from 0 through count.
    return new TDynamicPlanet*[count + 2]();
}

} // namespace

// The reference is bound to the very record that InstallSettings stores in fSettings, so replacing
// fSettings later would leave fPlanetOptions pointing at the old record.
TPlanetLayer::TPlanetLayer(TLayerSituation* situation, TLayerHandler* handler)
    : TLayer(situation, handler), fPlanetOptions(InstallSettings())
{
}

TPlanetLayer::~TPlanetLayer()
{
    // Normally DrawBodies has freed all this already; this covers a pass that was built but not
    // drawn.
    FreePassData();
}

TPlanetOptionRecord& TPlanetLayer::InstallSettings()
{
    auto* record = new TPlanetOptionRecord;
    fSettings = record;
    return *record;
}

void TPlanetLayer::Draw(TLayerCanvas* scene, TScreenEnvironment* environment, const VRect& rect,
                        Boolean moving)
{
    DrawBodies(scene, environment, rect, moving);
}

Boolean TPlanetLayer::IsVisible(Boolean moving)
{
    if (!fPlanetOptions.fShown && !fCometOptions.fShown)
        return false;
    return !(moving && fHandler->fHideWhileMoving);
}

TSelection* TPlanetLayer::FindObjectAt(TLayerCanvas* scene, const QDPoint& point, SInt32& outDistance)
{
    // Set before any test, so that every return without a hit leaves the no-hit value.
    outDistance = kNoHitDistance;
    TLayerSituation* situation = scene->GetLayerSituation();
    if (!IsVisible(false) || situation == nullptr || situation->fPlanetStore == nullptr)
        return nullptr;
    SInt16 distance = 0x7FFF;
    TDynamicPlanet* body =
        HitTestBodies(*situation->fPlanetStore, scene, VPoint{point.v, point.h}, distance);
    // A body 9 pixels away is hit, one 10 pixels away is not.
    if (body == nullptr || distance >= kBodyHitDistance)
        return nullptr;
    // The pixel distance becomes an angle: 4 pixels answer four times fFixedPixelAngle.
    outDistance = distance * scene->fProjector->fFixedPixelAngle;
    return new TPlanetSelection(*body);
}

void TPlanetLayer::ResetSearch()
{
    fFindPosition = 0;
}

// The bodies are gathered afresh for every call rather than kept between
// calls: the situation rebuilds its bodies when the planet data change, and
// a kept list would then point at bodies that are gone.
TSelection* TPlanetLayer::FindNext(TFindRequest& request)
{
    if (!fHandler->IsFindTarget(request.GetChosenKind()) || fSituation == nullptr
        || fSituation->fPlanetStore == nullptr)
        return nullptr;
    std::vector<TPlanetNode*> bodies;
    fSituation->fPlanetStore->CollectSubtree(bodies);
    // The last match was the last body, or the tree has shrunk since. With 12 bodies and a match
    // on the twelfth, the position is 12: this call answers nil and the next starts again from the
    // first body.
    if (fFindPosition >= SInt32(bodies.size())) {
        fFindPosition = 0;
        return nullptr;
    }
    for (SInt32 place = fFindPosition; place < SInt32(bodies.size()); ++place) {
        auto* body = static_cast<TDynamicPlanet*>(bodies[size_t(place)]);
        const TStaticPlanet* description = body->GetStaticPlanet();
        if (description == nullptr || description->fHidden)
            continue;
        LString255 name;
        description->GetPlanetName(name);
        name.ToUpperCase();
        if (request.MatchesSearchText(name)) {
            // The place counts from 0, so a match at place 2 stores 3 and the next call begins
            // with the body after it.
            fFindPosition = place + 1;
            return new TPlanetSelection(*body);
        }
    }
    return nullptr;
}

void TPlanetLayer::SaveSettingsToHandler()
{
    TLayer::SaveSettingsToHandler();
    auto* handler = static_cast<TPlanetLayerHandler*>(fHandler);
    handler->fCurrentHorizonOptions.CopyOptions(fHorizonOptions);
    // The flag is set after the copy, so the handler's own value stands whatever the copy brought
    // along. The comet record below follows the same order.
    handler->fCurrentHorizonOptions.fSecondaryFlag = handler->fHorizonHideWhileMoving;
    handler->fCurrentCometOptions.CopyOptions(fCometOptions);
    handler->fCurrentCometOptions.fSecondaryFlag = handler->fCometHideWhileMoving;
}

void TPlanetLayer::LoadSettingsFromHandler(Boolean takeFlag)
{
    TLayer::LoadSettingsFromHandler(takeFlag);
    auto* handler = static_cast<TPlanetLayerHandler*>(fHandler);
    fHorizonOptions.CopyOptions(handler->fCurrentHorizonOptions);
    fCometOptions.CopyOptions(handler->fCurrentCometOptions);
    // The reverse of saving: the flags go from the current records back to the handler. Without
    // takeFlag the handler keeps the two it has.
    if (takeFlag) {
        handler->fHorizonHideWhileMoving = handler->fCurrentHorizonOptions.fSecondaryFlag;
        handler->fCometHideWhileMoving = handler->fCurrentCometOptions.fSecondaryFlag;
    }
}

void TPlanetLayer::GetLayerCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outMarked,
                                         UInt16& outMark, StringPtr outName)
{
    // The first record that enables the command ends the search and its answers stand; the base
    // class is asked when neither does.
    for (TOption* record : {static_cast<TOption*>(&fHorizonOptions), static_cast<TOption*>(&fCometOptions)}) {
        record->GetOptionCommandStatus(fSituation, command, outEnabled, outMarked, outMark, outName);
        if (outEnabled)
            return;
    }
    TLayer::GetLayerCommandStatus(command, outEnabled, outMarked, outMark, outName);
}

Boolean TPlanetLayer::HandleLayerCommand(CommandT command)
{
    // Evaluation stops at the first taker, so a command handled by the horizon record reaches
    // neither the comet record nor the base class.
    return fHorizonOptions.HandleOptionCommand(fSituation, command)
           || fCometOptions.HandleOptionCommand(fSituation, command) || TLayer::HandleLayerCommand(command);
}

// The pointers are nulled as well as freed, so a second call does no harm and the drawing steps
// can take a null list to mean that no pass is under way.
void TPlanetLayer::FreePassData()
{
    delete fDrawList;
    fDrawList = nullptr;
    delete[] fOffscreenOrbits;
    fOffscreenOrbits = nullptr;
    delete[] fOnscreenOrbits;
    fOnscreenOrbits = nullptr;
}

void TPlanetLayer::BuildPlanetDrawList(TLayerCanvas* scene, TScreenEnvironment* environment, const VRect& /*rect*/,
                                       Boolean moving)
{
    gCurrentEnvironment = environment;
    TLayerSituation* situation = scene->GetLayerSituation();
    // With planets and comets hidden the layer draws nothing this pass,
    // orbits included.
    if (!fPlanetOptions.fShown && !fCometOptions.fShown)
        return;
    if (situation == nullptr || situation->fPlanetStore == nullptr || situation->fXLocation == nullptr)
        return;
    if (fDrawList != nullptr) {
        SignalString_("!(fDrawList == 0)");
        delete fDrawList;
    }
    fDrawList = new TPlanetDrawList;
    TVector observer;
    try {
        situation->fXLocation->GetObserverPosition(observer, scene->fProjector->fRadiansPerPixel);
    } catch (...) {
        // Without an observer position nothing can be placed. Dropping the list makes both later
        // steps of this pass return without drawing.
        delete fDrawList;
        fDrawList = nullptr;
        return;
    }
    QDRect sky{};
    scene->GetSkyRect(sky);
    // Half extents about the centre: a sky rectangle from 0 to 640 gives 320.
    const SInt16 halfWidth = SInt16((sky.right - sky.left) >> 1);
    const SInt16 halfHeight = SInt16((sky.bottom - sky.top) >> 1);
    const TPlanetViewBox box{halfWidth, halfHeight, 0, sky};
    AddBodyToDrawList(*situation->fPlanetStore, scene, observer, situation->fTime->GetDynamicalCenturies(), box,
                      moving, situation->fChangeCount, *fDrawList);
    // Both drawing steps walk the list from entry 1 and rely on this order for near bodies to
    // cover far ones. The orbit tables come last because they are filled from the finished list.
    fDrawList->SortItems();
    MakeOrbitTables(situation->fPlanetStore);
}

// Fills the two tables that DrawBodies compares: parents whose children show an orbit, and bodies
// with an entry in the list. A body found in the first table alone has no entry to draw its
// children's orbits for it.
void TPlanetLayer::MakeOrbitTables(TDynamicPlanet* root)
{
    if (fOffscreenOrbits != nullptr)
        SignalString_("!(fOffscreenOrbits == 0)");
    if (fOnscreenOrbits != nullptr)
        SignalString_("!(fOnscreenOrbits == 0)");
    delete[] fOffscreenOrbits;
    delete[] fOnscreenOrbits;
    const SInt32 count = CountPlanetObjectIndexes();
    fOffscreenOrbits = MakeTable(count);
    fOnscreenOrbits = MakeTable(count);
    root->MarkOrbitParents(fOffscreenOrbits);
    for (ArrayIndexT i = 1; i <= ArrayIndexT(fDrawList->GetCount()); ++i) {
        // The cast holds only while every entry is a TPlanetBodyDrawItem; another kind of entry in
        // this list would break it here and in DrawPlanetList.
        TDynamicPlanet* body = static_cast<TPlanetBodyDrawItem*>(fDrawList->ItemAt(i))->fBody;
        fOnscreenOrbits[body->GetObjectIndex()] = body;
    }
}

// The observer must be on this body and within a band about its surface that grows with the
// radius: at 6000 km, heights up to 0.0033 * 6000 = 19.8 km still count as the ground. The lower
// bound accepts a slightly negative height.
Boolean TPlanetLayer::IsGroundBody(TDynamicPlanet* body)
{
    if (body == nullptr || !body->IsObserverPlanet())
        return false;
    const double radius = body->GetStaticPlanet()->GetRadius();
    const double height = body->GetHeightAboveSurface();
    return radius > kSmallestGroundRadius && (height <= kGroundHeightShare * radius || height < kGroundHeight)
           && height >= -kInsideDepthShare * radius;
}

void TPlanetLayer::DrawPlanetList(TLayerCanvas* scene, TScreenEnvironment* environment, const VRect& rect,
                                  Boolean moving)
{
    if (fHorizonOptions.fHorizonStyle != kHorizonSeeThrough || fDrawList == nullptr)
        return;
    gCurrentEnvironment = environment;
    for (ArrayIndexT i = 1; i <= ArrayIndexT(fDrawList->GetCount()); ++i) {
        auto* item = static_cast<TPlanetBodyDrawItem*>(fDrawList->ItemAt(i));
        if (IsGroundBody(item->fBody)) {
            item->DrawItem(scene, moving, rect);
            // Taken out so that DrawBodies does not draw it again, and deleted by hand because the
            // list no longer owns it. The body stays in fOnscreenOrbits, which keeps DrawBodies
            // from repeating the orbits its entry has just drawn. Returning at once also avoids
            // walking on with shifted indexes.
            fDrawList->DeleteItems(1, i);
            delete item;
            return;
        }
    }
}

void TPlanetLayer::DrawBodies(TLayerCanvas* scene, TScreenEnvironment* environment, const VRect& rect, Boolean moving)
{
    if (fDrawList == nullptr)
        return;
    gCurrentEnvironment = environment;
    const double centuries = scene->GetLayerSituation()->fTime->GetDynamicalCenturies();
    const SInt32 count = CountPlanetObjectIndexes();
    // These orbits come before all the entries, so that listed bodies cover them.
    for (SInt32 i = 0; fOffscreenOrbits != nullptr && fOnscreenOrbits != nullptr && i <= count; ++i) {
        TDynamicPlanet* parent = fOffscreenOrbits[i];
        // A parent with an entry is passed over here, because its DrawItem draws these orbits
        // around the body; drawing them here too would double them.
        if (parent == nullptr || fOnscreenOrbits[i] != nullptr)
            continue;
        PrepareChildOrbitDrawers(*parent, scene, centuries);
        DrawChildOrbits(*parent, scene, centuries, kFarHalf);
        DrawChildOrbits(*parent, scene, centuries, kNearHalf);
        DiscardOrbitDrawers(*parent);
    }
    for (ArrayIndexT i = 1; i <= ArrayIndexT(fDrawList->GetCount()); ++i)
        fDrawList->ItemAt(i)->DrawItem(scene, moving, rect);
    // The pass ends here. Data left behind would be reported as a leftover by the next build.
    FreePassData();
}
