// The projection edge: drawn near the end, over the sky, where the
// projection leaves the sky disc. It has no options and cannot be switched
// off. For now its handler and a layer that draws nothing yet.
#pragma once

#include "layers/TLayerHandler.h"

class TProjectionEdgeLayerHandler : public TLayerHandler {
public:
    TProjectionEdgeLayerHandler();
    TLayer* MakeLayer(TSituation* situation) override;
};

class TProjectionEdgeLayer : public TLayer {
public:
    TProjectionEdgeLayer(TSituation* situation, TLayerHandler* handler);
    void Draw(TScene* scene, TScreenEnvironment* environment, const VRect& rect,
              Boolean moving) override;
};
