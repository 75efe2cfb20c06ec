// The solar-system layer of a situation. For now only what the bodies read
// of it: its planet and comet option records.
#pragma once

#include "layers/TPlanetOptions.h"

class TPlanetLayer {
public:
    TPlanetOptions fPlanetOptions;
    TCometOptions fCometOptions;

    TPlanetOptions* GetPlanetOptions() { return &fPlanetOptions; }
    TCometOptions* GetCometOptions() { return &fCometOptions; }
};
