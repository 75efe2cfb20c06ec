// The constellations' kind: its handler keeps the constellation data for
// the whole run and makes each situation's constellation layer.
#pragma once

#include "layers/TConstellationLayer.h"
#include "layers/TConstellationOptions.h"
#include "layers/TLayerHandler.h"

class TConstellationData;

class TConstellationLayerHandler : public TLayerHandler {
public:
    // Loads the constellation data; without it (its resources missing or
    // damaged) the handler is made all the same, reports the failure and
    // has no data.
    TConstellationLayerHandler();
    ~TConstellationLayerHandler() override;
    TLayer* MakeLayer(TLayerSituation* situation) override;
    void AppendToFindMenu(Handle menu) override;

    TConstellationData* GetConstellationData() const { return fConstellationData; }

private:
    TConstellationData* fConstellationData = nullptr;   // owned
};
