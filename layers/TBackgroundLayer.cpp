#include "layers/TBackgroundLayer.h"

#include "layers/TLayerHandlerList.h"

TBackgroundOptions::TBackgroundOptions()
{
    IdentifyLayerOptions(*this, kBackgroundOptionsID, kBackgroundSerial, kDisplayOptionsCategory, 2);
}

TBackgroundLayerHandler::TBackgroundLayerHandler()
    : TLayerHandler(kNoObjectCode, kDisplayOptionsCategory, kBackgroundSerial, kBackgroundSerial)
{
    fCurrentOptions = new TBackgroundOptions;
    fSavedOptions = new TBackgroundOptions;
}

TLayer* TBackgroundLayerHandler::MakeLayer(TSituation* situation)
{
    return new TBackgroundLayer(situation, this);
}

TBackgroundLayer::TBackgroundLayer(TSituation* situation, TLayerHandler* handler)
    : TLayer(situation, handler)
{
    fSettings = new TBackgroundOptions;
}

void TBackgroundLayer::Draw(TScene* /*scene*/, TScreenEnvironment* /*environment*/,
                            const VRect& /*rect*/, Boolean /*moving*/)
{
}
