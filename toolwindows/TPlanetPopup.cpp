/*
 * Fills a location pop-up with the bodies of a situation and turns the chosen item back into a
 * kind of location and a body. The items after the fixed ones follow fPlanetList one for one, so
 * an item's number less fFixedCount is the body's place in the list, counted from 1. AppendPlanets
 * sets up both, and refuses a second fill until RemovePlanetItems has run.
 */
#include "toolwindows/TPlanetPopup.h"

#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TLocation.h"
#include "astronomy/TPlanetNode.h"
#include "astronomy/TStaticPlanet.h"
#include "core/LString.h"
#include "core/UDebugging.h"
#include "core/UKeyState.h"
#include "skyview/TSituation.h"

#include <algorithm>

namespace {

// The item shown when there are no bodies to choose: string list 10005.
constexpr SInt16 kSignsList = 10005;
constexpr SInt16 kNoPlanetsItem = 3;

constexpr SInt16 kFixedItem = 1;
constexpr SInt16 kSpaceShipItem = 2;

// The Sun and the bodies that circle it stand at the left; satellites are
// indented under them.
constexpr SInt32 kNoParent = 0;

} // namespace

TPlanetPopup::~TPlanetPopup()
{
    RemovePlanetItems();
}

void TPlanetPopup::AppendPlanets(TSituation* situation)
{
    if (situation == nullptr)
        return;
    if (fHasPlanets) {
        SignalString_("!(fPlanetList == 0)");
        return;
    }
    fPlanetList = situation->CollectPlanets();
    fHasPlanets = true;
    // Counted before a body is appended, while the menu holds just its fixed items.
    fFixedCount = CountPopupItems();
    for (TDynamicPlanet* planet : fPlanetList) {
        LString255 name;
        if (planet->GetStaticPlanet() != nullptr)
            planet->GetStaticPlanet()->GetPlanetName(name);
        if (planet->GetParentID() != kNoParent && planet->GetParentID() != kSunID)
            name = Concatenate(LString255("    "), name);
        AppendPopupItem(name);
    }
}

void TPlanetPopup::FillPopup(TSituation* situation, TLocation* location)
{
    AppendPlanets(situation);
    if (!fHasPlanets || fPlanetList.empty()) {
        AppendPopupItem(LString255(kSignsList, kNoPlanetsItem));
        SetValue(3);
        DisablePane();
        return;
    }
    SelectLocationItem(location);
}

void TPlanetPopup::SelectLocationItem(TLocation* location)
{
    switch (location->GetKind()) {
    case locationKind_Planet: {
        const auto found = std::find(fPlanetList.begin(), fPlanetList.end(), location->GetPlanet());
        // With two fixed items the first body is item 2 + 1 + 0 = 3; a body missing from the list
        // leaves the value as it was.
        if (found != fPlanetList.end())
            SetValue(fFixedCount + 1 + SInt32(found - fPlanetList.begin()));
        break;
    }
    case locationKind_SpaceShip:
        SetValue(kSpaceShipItem);
        break;
    default:
        SetValue(kFixedItem);
        break;
    }
}

UInt8 TPlanetPopup::GetSelectedKind() const
{
    const SInt32 value = GetValue();
    if (value > fFixedCount)
        return locationKind_Planet;
    // The keys are read at the time of the call, so all three must still be down then to turn item
    // 1 into a space ship.
    if (value == kFixedItem)
        return (IsAltKeyDown() && IsShiftKeyDown() && IsControlKeyDown()) ? locationKind_SpaceShip
                                                                          : locationKind_Stationary;
    if (value == kSpaceShipItem)
        return locationKind_SpaceShip;
    return locationKind_Stationary;
}

TDynamicPlanet* TPlanetPopup::GetSelectedPlanet() const
{
    // With two fixed items, value 3 gives index 1 and so element 0; values 1 and 2 give 0 or less
    // and return nil.
    const SInt32 index = GetValue() - fFixedCount;
    if (index < 1 || size_t(index) > fPlanetList.size())
        return nullptr;
    TDynamicPlanet* planet = fPlanetList[size_t(index - 1)];
    if (planet == nullptr)
        SignalString_("thePlanet == NULL");
    return planet;
}

void TPlanetPopup::RemovePlanetItems()
{
    if (!fHasPlanets)
        return;
    // The position stays the same because each deletion moves the following items up.
    for (size_t i = 0; i < fPlanetList.size() && CountPopupItems() > fFixedCount; ++i)
        DeletePopupItem(SInt16(fFixedCount + 1));
    fPlanetList.clear();
    fHasPlanets = false;
}
