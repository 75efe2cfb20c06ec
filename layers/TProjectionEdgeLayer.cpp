#include "layers/TProjectionEdgeLayer.h"

#include "layers/TLayerHandlerList.h"

TProjectionEdgeLayerHandler::TProjectionEdgeLayerHandler()
    : TLayerHandler(kNoObjectCode, kDisplayOptionsCategory, kProjectionEdgeSerial,
                    kProjectionEdgeSerial)
{
}

TLayer* TProjectionEdgeLayerHandler::MakeLayer(TSituation* situation)
{
    return new TProjectionEdgeLayer(situation, this);
}

TProjectionEdgeLayer::TProjectionEdgeLayer(TSituation* situation, TLayerHandler* handler)
    : TLayer(situation, handler)
{
}

void TProjectionEdgeLayer::Draw(TScene* /*scene*/, TScreenEnvironment* /*environment*/,
                                const VRect& /*rect*/, Boolean /*moving*/)
{
}
