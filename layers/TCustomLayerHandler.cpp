#include "layers/TCustomLayerHandler.h"

#include "core/LFileStream.h"
#include "core/UDebugging.h"
#include "core/LString.h"
#include "layers/TCustomCatalogueData.h"
#include "layers/TCustomLayer.h"
#include "layers/TCustomOptions.h"
#include "layers/TSkyViewHost.h"
#include "toolbox/TbMenus.h"
#include "toolkit/LMenu.h"
#include "toolkit/LMenuBar.h"
#include "layers/TLayerHandlerList.h"
#include "toolbox/TbTime.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr SInt32 kReservedSerials[] = {
    0,
    kBackgroundSerial,
    kMilkyWaySerial,
    kSecondMilkyWaySerial,
    kLocalGuideSerial,
    kEquatorialGuideSerial,
    kGalacticGuideSerial,
    kConstellationSerial,
    kEclipticGuideSerial,
    kMessierSerial,
    kStarSerial,
    kPlanetSerial,
    kProjectionEdgeSerial,
    kInfoSerial,
};

} // namespace

Boolean IsReservedSerial(SInt32 serial)
{
    return std::find(std::begin(kReservedSerials), std::end(kReservedSerials), serial) !=
           std::end(kReservedSerials);
}

SInt32 CatalogueSerialFromClocks(UInt32 seconds, UInt32 ticks)
{
    UInt32 serial = ((seconds & 0xFFFF) << 16) | (ticks & 0xFFFF);
    // Every reserved serial has an empty high half; a high half of 1 never
    // meets one.
    if (IsReservedSerial(SInt32(serial)))
        serial |= 0x10000;
    return SInt32(serial);
}

SInt32 MakeCatalogueSerial()
{
    // Catalogues converted one after another (a command line of several
    // files) can come within one tick; documents tell their objects apart by
    // the serial, so a later one moves on a tick past the one before.
    static UInt32 sLastSeconds = 0;
    static UInt32 sLastTicks = 0;
    UInt32 seconds = 0;
    TbGetDateTime(&seconds);
    UInt32 ticks = TbTickCount();
    if (seconds == sLastSeconds && ticks <= sLastTicks)
        ticks = sLastTicks + 1;
    sLastSeconds = seconds;
    sLastTicks = ticks;
    return CatalogueSerialFromClocks(seconds, ticks);
}

std::unique_ptr<TCustomCatalogueData> OpenCustomCatalogue(std::unique_ptr<LFileStream> file)
{
    return std::make_unique<TCustomCatalogueData>(std::move(file));
}

TCustomLayerHandler::TCustomLayerHandler(std::unique_ptr<TCustomCatalogueData> data, CommandT command)
    : TLayerHandler(kCustomObjectCode, kCatalogueOptionsCategory, 0, 0), fData(std::move(data)),
      fCommand(command)
{
    fSerialNumber = fData->GetSerial();
    fOrder = fData->GetOrder();
    SetLayerName(LString255(fData->GetCatalogueName().c_str()).AsStringPtr());
    auto* current = new TCustomOptions(fSerialNumber, this);
    current->SetDefaults();
    fCurrentOptions = current;
    auto* saved = new TCustomOptions(fSerialNumber, this);
    saved->SetDefaults();
    fSavedOptions = saved;
}

TCustomLayerHandler::~TCustomLayerHandler() = default;

TLayer* TCustomLayerHandler::MakeLayer(TLayerSituation* situation)
{
    return new TCustomLayer(situation, this);
}

Boolean TCustomLayerHandler::AddToDisplayMenu(SInt16 position)
{
    const LString255 name(fName);
    if (LMenu* menu = gMenuBarObject != nullptr ? gMenuBarObject->MenuWithID(kDisplayMenuID) : nullptr)
        menu->AddItemAt(name, fCommand, position);
    if (gSkyViewHost != nullptr)
        gSkyViewHost->AddLayerToggle(name.AsStringPtr(), fCommand, fSerialNumber, true);
    return true;
}

// The item is added under a placeholder and named afterwards, so that no
// character of the catalogue's name is read as a menu command.
void TCustomLayerHandler::AppendToFindMenu(Handle menu)
{
    TbAppendMenuItems(menu, LString255("Vegan").AsStringPtr());
    fFindMenuItem = TbCountMenuItems(menu);
    TbSetMenuItemText(menu, fFindMenuItem, fName);
}
