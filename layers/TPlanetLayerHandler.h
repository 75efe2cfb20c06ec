// The handler of the solar-system layer: one for the run, made when the
// first planet data file of the data folder is found. It owns the planet
// data of the run (the handler list keeps it too, as its fPlanetDI) and the
// current and saved planet and comet settings.
#pragma once

#include "layers/TLayerHandler.h"
#include "layers/TPlanetDataInterface.h"
#include "astronomy/TPlanetOptions.h"

#include <memory>

constexpr SInt32 kPlanetLayerOrder = 10000;
// Item of the kinds' name list.
constexpr SInt16 kPlanetLayerNameItem = 11;

class TPlanetLayerHandler : public TLayerHandler {
public:
    TPlanetLayerHandler();
    ~TPlanetLayerHandler() override;

    // The solar-system layer of a situation is not made by the handler yet:
    // the situation keeps its bodies without one.
    TLayer* MakeLayer(TLayerSituation* situation) override;

    TPlanetDataInterface* GetPlanetDI() const { return fPlanetDI.get(); }
    // The comet settings, which the options dialog asks for apart.
    void GetCometOptions(TCometOptions*& outCurrent, TCometOptions*& outSaved);

    TPlanetOptions fCurrentPlanetOptions;
    TPlanetOptions fSavedPlanetOptions;
    Boolean fHorizonHideWhileMoving = false;
    Boolean fCometHideWhileMoving = false;

private:
    std::unique_ptr<TPlanetDataInterface> fPlanetDI;
    TCometOptions fCurrentCometOptions;
    TCometOptions fSavedCometOptions;
};
