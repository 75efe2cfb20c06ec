#include "layers/TPlanetLayerHandler.h"

#include "layers/TLayerHandlerList.h"

TPlanetLayerHandler::TPlanetLayerHandler()
    : TLayerHandler(kPlanetObjectCode, kCatalogueOptionsCategory, kPlanetSerial, kPlanetLayerOrder),
      fPlanetDI(std::make_unique<TPlanetDataInterface>())
{
    SetLayerNameFromList(kPlanetLayerNameItem);
}

// The stored bodies go with the planet data, after every situation that
// drew on them is gone.
TPlanetLayerHandler::~TPlanetLayerHandler() = default;

TLayer* TPlanetLayerHandler::MakeLayer(TLayerSituation* /*situation*/)
{
    return nullptr;
}

void TPlanetLayerHandler::GetCometOptions(TCometOptions*& outCurrent, TCometOptions*& outSaved)
{
    outCurrent = &fCurrentCometOptions;
    outSaved = &fSavedCometOptions;
}
