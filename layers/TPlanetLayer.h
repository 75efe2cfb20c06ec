// The solar-system layer of a situation: the planet, comet and horizon
// option records the bodies read (the planet record is the layer's
// settings), the draw list of one drawing pass, and the hit test on the
// bodies.
#pragma once

#include "layers/ObjectDrawRecord.h"
#include "layers/THorizonOptions.h"
#include "layers/TLayerHandler.h"
#include "layers/TPlanetOptionRecords.h"
#include "toolbox/TbGeometry.h"

class TDynamicPlanet;
class TPlanetDrawList;
class TLayerCanvas;
class TScreenEnvironment;

// A click this many pixels from a body, or farther, misses it.
constexpr SInt32 kBodyHitDistance = 10;

class TPlanetLayer : public TLayer {
public:
    TPlanetLayer(TLayerSituation* situation, TLayerHandler* handler);
    ~TPlanetLayer() override;

    // The layer's settings.
    TPlanetOptionRecord& fPlanetOptions;
    TCometOptionRecord fCometOptions;
    THorizonOptions fHorizonOptions;

    TPlanetOptionRecord* GetPlanetOptions() { return &fPlanetOptions; }
    TCometOptionRecord* GetCometOptions() { return &fCometOptions; }
    THorizonOptions* GetHorizonOptions() { return &fHorizonOptions; }

    // The layer's own turn in the drawing pass (DrawBodies).
    void Draw(TLayerCanvas* scene, TScreenEnvironment* environment, const VRect& rect,
              Boolean moving) override;
    // The planet or the comet record shown, unless hidden while moving.
    Boolean IsVisible(Boolean moving) override;
    // The body nearest the point within 9 pixels, as a 'PSel' selection.
    TSelection* FindObjectAt(TLayerCanvas* scene, const QDPoint& point, SInt32& outDistance) override;
    // Find walks the situation's bodies in tree order (a body, then its
    // children) from the place after the last match.
    void ResetSearch() override;
    TSelection* FindNext(TFindRequest& request) override;
    Boolean IsSearchable() override { return true; }
    // The handler's current records take the layer's three, with the
    // hide-while-moving flags of the horizon and the comets.
    void SaveSettingsToHandler() override;
    void LoadSettingsFromHandler(Boolean takeFlag) override;
    // Asked of the horizon, the comet and the planet records in turn.
    void GetLayerCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outMarked, UInt16& outMark,
                               StringPtr outName) override;
    Boolean HandleLayerCommand(CommandT command) override;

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
    // What the plug-ins are told of the body drawn last.
    TObjectDrawRecord fDrawRecord{};
    // How many bodies of the tree order Find has passed: the place of the
    // last match, 1 for the first body.
    SInt32 fFindPosition = 0;

private:
    TPlanetOptionRecord& InstallSettings();
    void MakeOrbitTables(TDynamicPlanet* root);
    void FreePassData();
};
