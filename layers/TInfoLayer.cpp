#include "layers/TInfoLayer.h"

#include "layers/TLayerHandlerList.h"

TInfoOptions::TInfoOptions()
{
    IdentifyLayerOptions(*this, kInfoOptionsID, kInfoSerial, kInfoOptionsCategory, 13);
}

TInfoLayerHandler::TInfoLayerHandler()
    : TLayerHandler(kNoObjectCode, kInfoOptionsCategory, kInfoSerial, kInfoSerial)
{
    fCurrentOptions = new TInfoOptions;
    fSavedOptions = new TInfoOptions;
}

TLayer* TInfoLayerHandler::MakeLayer(TLayerSituation* situation)
{
    return new TInfoLayer(situation, this);
}

TInfoLayer::TInfoLayer(TLayerSituation* situation, TLayerHandler* handler) : TLayer(situation, handler)
{
    fSettings = new TInfoOptions;
}

void TInfoLayer::Draw(TLayerCanvas* /*scene*/, TScreenEnvironment* /*environment*/, const VRect& /*rect*/,
                      Boolean /*moving*/)
{
}
