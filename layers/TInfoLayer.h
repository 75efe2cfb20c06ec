// The on-screen information: the lines of text in a corner of the view,
// drawn last, over everything. For now its handler, its option record and a
// layer that draws nothing yet.
#pragma once

#include "layers/TLayerHandler.h"
#include "layers/TOption.h"

constexpr OSType kInfoOptionsID = FourCharCode("InOp");

class TInfoOptions : public TOption {
public:
    TInfoOptions();
};

class TInfoLayerHandler : public TLayerHandler {
public:
    TInfoLayerHandler();
    TLayer* MakeLayer(TLayerSituation* situation) override;
};

class TInfoLayer : public TLayer {
public:
    TInfoLayer(TLayerSituation* situation, TLayerHandler* handler);
    void Draw(TLayerCanvas* scene, TScreenEnvironment* environment, const VRect& rect,
              Boolean moving) override;
};
