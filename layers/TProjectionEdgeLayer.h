// The projection edge: drawn after every data layer, it covers whatever was
// drawn beyond the sky disc when a wide field of view shows the whole disc
// inside the view. It has no options and cannot be switched off.
#pragma once

#include "layers/TLayerHandler.h"

class TProjectionEdgeLayerHandler : public TLayerHandler {
public:
    TProjectionEdgeLayerHandler();
    TLayer* MakeLayer(TLayerSituation* situation) override;
};

class TProjectionEdgeLayer : public TLayer {
public:
    TProjectionEdgeLayer(TLayerSituation* situation, TLayerHandler* handler);
    // Drawn in every pass, moving or not.
    void Draw(TLayerCanvas* scene, TScreenEnvironment* environment, const VRect& rect,
              Boolean moving) override;
    Boolean IsVisible(Boolean moving) override;
};
