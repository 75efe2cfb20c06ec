// The solar-system layer of a situation: the planet, comet and horizon
// option records the bodies read, and the draw list of one drawing pass.
#pragma once

#include "layers/THorizonOptions.h"
#include "astronomy/TPlanetOptions.h"
#include "toolbox/TbGeometry.h"

class TDynamicPlanet;
class TPlanetDrawList;
class TLayerCanvas;
class TScreenEnvironment;

class TPlanetLayer {
public:
    TPlanetLayer() = default;
    virtual ~TPlanetLayer();
    TPlanetLayer(const TPlanetLayer&) = delete;
    TPlanetLayer& operator=(const TPlanetLayer&) = delete;

    TPlanetOptions fPlanetOptions;
    TCometOptions fCometOptions;
    THorizonOptions fHorizonOptions;

    TPlanetOptions* GetPlanetOptions() { return &fPlanetOptions; }
    TCometOptions* GetCometOptions() { return &fCometOptions; }
    THorizonOptions* GetHorizonOptions() { return &fHorizonOptions; }

    // --- The drawing pass ----------------------------------------------
    // Before the layers draw: the bodies worth drawing, farthest first, and
    // which bodies have children whose orbits show.
    virtual void BuildPlanetDrawList(TLayerCanvas* scene, TScreenEnvironment* environment, const VRect& rect,
                                     Boolean moving);
    // Before the first layer of the ground and guides: with a see-through
    // horizon, the body the observer stands on, taken out of the list so
    // that its ground lies under those layers.
    virtual void DrawPlanetList(TLayerCanvas* scene, TScreenEnvironment* environment, const VRect& rect,
                                Boolean moving);
    // The layer's own turn: orbits of bodies out of the list, then every
    // entry farthest first; the list and the orbit tables go.
    void DrawBodies(TLayerCanvas* scene, TScreenEnvironment* environment, const VRect& rect, Boolean moving);
    // The body under the observer's feet: within 0.33 % of its radius (or
    // 10 m) above its surface, at most 0.0033 % below, and larger than 5 km.
    static Boolean IsGroundBody(TDynamicPlanet* body);

    TPlanetDrawList* fDrawList = nullptr;          // owned; only within a pass
    // By object index: the body when one of its children shows its orbit,
    // and the body when it has an entry in the draw list.
    TDynamicPlanet** fOffscreenOrbits = nullptr;   // owned; only within a pass
    TDynamicPlanet** fOnscreenOrbits = nullptr;    // owned; only within a pass

private:
    void MakeOrbitTables(TDynamicPlanet* root);
    void FreePassData();
};
