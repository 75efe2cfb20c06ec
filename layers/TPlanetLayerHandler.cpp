/*
 * Holds the planet data of the run and the current and saved option records, makes the planet
 * layers, and puts planets and comets into the menus. The planet records sit in the base class's
 * pointers, so saving, restoring and looking up options pass through TLayerHandler, while the
 * horizon and comet records are handled here.
 */
#include "layers/TPlanetLayerHandler.h"

#include "core/LString.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TPlanetLayer.h"
#include "layers/TSkyViewHost.h"
#include "toolkit/LMenu.h"
#include "toolkit/LMenuBar.h"
#include "toolbox/TbMenus.h"

namespace {

// The Options dialog's page of the horizon records.
constexpr UInt8 kHorizonOptionsCategory = 4;
// Item of the kinds' name list naming the comets in the Display menu.
constexpr SInt16 kCometsMenuItem = 15;
// The Find window's kind names, and the planets' item there.
constexpr SInt16 kPlanetsFindItem = 11;

} // namespace

TPlanetLayerHandler::TPlanetLayerHandler()
    : TLayerHandler(kPlanetObjectCode, kCatalogueOptionsCategory, kPlanetSerial, kPlanetLayerOrder),
      fPlanetDI(std::make_unique<TPlanetDataInterface>())
{
    SetLayerNameFromList(kPlanetLayerNameItem);
    // CurrentPlanetOptions casts the base pointer without a check, so fCurrentOptions must stay a
    // TPlanetOptionRecord.
    fCurrentOptions = new TPlanetOptionRecord;
    fSavedOptions = new TPlanetOptionRecord;
}

// The stored bodies go with the planet data, after every situation that
// drew on them is gone.
TPlanetLayerHandler::~TPlanetLayerHandler() = default;

TLayer* TPlanetLayerHandler::MakeLayer(TLayerSituation* situation)
{
    return new TPlanetLayer(situation, this);
}

// Copies saved over current, losing unsaved changes; SaveOptions copies the other way.
void TPlanetLayerHandler::RestoreOptions()
{
    TLayerHandler::RestoreOptions();
    fCurrentHorizonOptions.CopyOptions(fSavedHorizonOptions);
    fCurrentCometOptions.CopyOptions(fSavedCometOptions);
}

void TPlanetLayerHandler::SaveOptions()
{
    TLayerHandler::SaveOptions();
    fSavedHorizonOptions.CopyOptions(fCurrentHorizonOptions);
    fSavedCometOptions.CopyOptions(fCurrentCometOptions);
}

void TPlanetLayerHandler::GetOptions(UInt8 category, TOption*& outCurrent, TOption*& outSaved)
{
    // Only the horizon has its own category here; the comet records are reached through
    // GetCometOptions.
    if (category == kHorizonOptionsCategory) {
        outCurrent = &fCurrentHorizonOptions;
        outSaved = &fSavedHorizonOptions;
        return;
    }
    TLayerHandler::GetOptions(category, outCurrent, outSaved);
}

Boolean TPlanetLayerHandler::AddToDisplayMenu(SInt16 position)
{
    const LString255 planets(fName);
    const LString255 comets(kKindNamesList, kCometsMenuItem);
    // The menu and the sky view host are each optional: a missing one is skipped and the answer is
    // still true. Position 6 passes 6 for the planets and 7 for the comets.
    if (LMenu* menu = gMenuBarObject != nullptr ? gMenuBarObject->MenuWithID(kDisplayMenuID) : nullptr) {
        menu->AddItemAt(planets, cmd_ShowPlanets, position);
        menu->AddItemAt(comets, cmd_ShowComets, SInt16(position + 1));
    }
    if (gSkyViewHost != nullptr) {
        gSkyViewHost->AddLayerToggle(planets.AsStringPtr(), cmd_ShowPlanets, kPlanetOptionsID, false);
        gSkyViewHost->AddLayerToggle(comets.AsStringPtr(), cmd_ShowComets, kCometOptionsID, false);
    }
    return true;
}

void TPlanetLayerHandler::AppendToFindMenu(Handle menu)
{
    AppendFindMenuItem(menu, kPlanetsFindItem);
}

void TPlanetLayerHandler::GetCometOptions(TCometOptionRecord*& outCurrent, TCometOptionRecord*& outSaved)
{
    // These point at the handler's own members, so changes made through them take effect directly
    // and the pointers last no longer than the handler.
    outCurrent = &fCurrentCometOptions;
    outSaved = &fSavedCometOptions;
}
