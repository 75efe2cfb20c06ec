// The solar-system layer of a situation. For now only what the bodies read
// of it: its planet, comet and horizon option records.
#pragma once

#include "layers/THorizonOptions.h"
#include "layers/TPlanetOptions.h"

class TPlanetLayer {
public:
    TPlanetOptions fPlanetOptions;
    TCometOptions fCometOptions;
    THorizonOptions fHorizonOptions;

    TPlanetOptions* GetPlanetOptions() { return &fPlanetOptions; }
    TCometOptions* GetCometOptions() { return &fCometOptions; }
    THorizonOptions* GetHorizonOptions() { return &fHorizonOptions; }
};
