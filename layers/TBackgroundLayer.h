// The sky background: the first layer drawn, under every other. For now its
// handler, its option record and a layer that draws nothing yet.
#pragma once

#include "layers/TLayerHandler.h"
#include "skyview/TOption.h"

constexpr OSType kBackgroundOptionsID = FourCharCode("BaOp");

class TBackgroundOptions : public TOption {
public:
    TBackgroundOptions();
};

class TBackgroundLayerHandler : public TLayerHandler {
public:
    TBackgroundLayerHandler();
    TLayer* MakeLayer(TSituation* situation) override;
};

class TBackgroundLayer : public TLayer {
public:
    TBackgroundLayer(TSituation* situation, TLayerHandler* handler);
    void Draw(TScene* scene, TScreenEnvironment* environment, const VRect& rect,
              Boolean moving) override;
};
