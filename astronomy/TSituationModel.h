// The astronomy model of a viewing situation: the simulated time, the
// viewing location, the orientation frames, the run-time solar-system
// bodies and the computation stamp by which cached positions know they are
// stale. The sky view's situation adds its layers, selections, settings and
// document around it; the model's own classes see only this part.
//
// Receivers registered here hear the situation's messages: the changes of
// the location and the time, passed on by the situation.
#pragma once

#include "core/LSender.h"

#include <vector>

class TDynamicPlanet;
class TFlowingTime;
class TLocalizer;
class TLocation;
struct TCometOptions;
struct TPlanetOptions;

class TSituationModel : public LSender {
public:
    TSituationModel();
    ~TSituationModel() override;
    TSituationModel(const TSituationModel&) = delete;
    TSituationModel& operator=(const TSituationModel&) = delete;

    // The run-time planet of the id; nil without a tree or such a body.
    TDynamicPlanet* GetPlanetByID(SInt32 id) const;
    // Every run-time planet, depth first; empty without a tree.
    std::vector<TDynamicPlanet*> CollectPlanets() const;

    // The planet layer's own options for the bodies and for the comets, by
    // which orbits and paths are shown; nil while there is no planet layer.
    virtual TPlanetOptions* GetLayerPlanetOptions() const { return nullptr; }
    virtual TCometOptions* GetLayerCometOptions() const { return nullptr; }

    // Every situation model that exists, in the order they were made.
    static const std::vector<TSituationModel*>& GetModelList();

    TFlowingTime* fTime = nullptr;          // owned by the situation
    TLocation* fXLocation = nullptr;        // owned by the situation
    // The root (the Sun) of the run-time planets; owned by the situation.
    // Its destructor clears this pointer.
    TDynamicPlanet* fPlanetStore = nullptr;
    // Raised by every change of location, elevation, time or daylight
    // saving.
    SInt32 fChangeCount = 0;
    TLocalizer* fLocalizer = nullptr;       // owned by the situation
    // The planet layer's options that the bodies read; the situation points
    // it at its settings. Not owned.
    TPlanetOptions* fPlanetOptions = nullptr;
};

// The situation whose data is being read from or written to a stream; the
// stream constructors of locations bind the new location to it.
extern TSituationModel* gStreamingSituation;

// The version of the document being read or written; stored forms that
// changed between versions read and write by it.
constexpr SInt16 kCurrentDocumentVersion = 20;
extern SInt16 gDocumentVersion;
