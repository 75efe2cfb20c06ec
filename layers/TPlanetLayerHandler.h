// The handler of the solar-system layer: one for the run, made when the
// first planet data file of the data folder is found. It owns the planet
// data of the run and the current and saved planet and comet options.
#pragma once

#include "layers/TPlanetDataInterface.h"
#include "layers/TPlanetOptions.h"

#include <memory>

constexpr SInt32 kPlanetLayerSerial = 10000;
constexpr SInt32 kPlanetLayerOrder = 10000;

class TPlanetLayerHandler {
public:
    TPlanetLayerHandler();
    virtual ~TPlanetLayerHandler();
    TPlanetLayerHandler(const TPlanetLayerHandler&) = delete;
    TPlanetLayerHandler& operator=(const TPlanetLayerHandler&) = delete;

    TPlanetDataInterface* GetPlanetDI() const { return fPlanetDI.get(); }

    // The comet records, which the options dialog asks for apart.
    void GetCometOptions(TCometOptions*& outCurrent, TCometOptions*& outSaved);

    // Whether the run-time bodies are drawn simply while the view moves.
    Boolean fHideWhileMoving = false;
    Boolean fHorizonHideWhileMoving = false;
    Boolean fCometHideWhileMoving = false;

private:
    std::unique_ptr<TPlanetDataInterface> fPlanetDI;
    TPlanetOptions fCurrentOptions;
    TPlanetOptions fSavedOptions;
    TCometOptions fCurrentCometOptions;
    TCometOptions fSavedCometOptions;
};
