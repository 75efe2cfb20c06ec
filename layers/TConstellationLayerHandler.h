// The constellations' kind: its handler keeps the constellation data for
// the whole run. For now the handler, its option record, and a layer that
// draws the names of the constellations marked for drawing.
#pragma once

#include "layers/TLayerHandler.h"
#include "layers/TOption.h"

class TConstellationData;

constexpr OSType kConstellationOptionsID = FourCharCode("CoOp");

class TConstellationOptions : public TOption {
public:
    TConstellationOptions();
};

class TConstellationLayerHandler : public TLayerHandler {
public:
    // Loads the constellation data; without it (its resources missing or
    // damaged) the handler is made all the same, reports the failure and
    // has no data.
    TConstellationLayerHandler();
    ~TConstellationLayerHandler() override;
    TLayer* MakeLayer(TLayerSituation* situation) override;

    TConstellationData* GetConstellationData() const { return fConstellationData; }

private:
    TConstellationData* fConstellationData = nullptr;   // owned
};

class TConstellationLayer : public TLayer {
public:
    TConstellationLayer(TLayerSituation* situation, TLayerHandler* handler);
    void Draw(TLayerCanvas* scene, TScreenEnvironment* environment, const VRect& rect,
              Boolean moving) override;
    // The names of the constellations marked for drawing in this pass, which
    // are then unmarked. The drawing pass calls it after the lower layers,
    // so that stars and guides never cover a name.
    void DrawConstellationLabels(TLayerCanvas* scene);

private:
    TConstellationData* GetData() const;
    void DrawName(TLayerCanvas* scene, TConstellationData& data, UInt8 n);
};
