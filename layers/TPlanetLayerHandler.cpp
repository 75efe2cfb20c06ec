#include "layers/TPlanetLayerHandler.h"

TPlanetLayerHandler::TPlanetLayerHandler() : fPlanetDI(std::make_unique<TPlanetDataInterface>()) {}

TPlanetLayerHandler::~TPlanetLayerHandler() = default;

void TPlanetLayerHandler::GetCometOptions(TCometOptions*& outCurrent, TCometOptions*& outSaved)
{
    outCurrent = &fCurrentCometOptions;
    outSaved = &fSavedCometOptions;
}
