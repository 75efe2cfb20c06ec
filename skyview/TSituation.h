// A viewing situation: the time, the viewing location and the frames of one
// sky view. For now only what the astronomy model reads of it: it owns its
// time, its location, its localizer and its tree of run-time planets, keeps
// the options the planets read, and passes on to its receivers the changes
// of its location (10000) and of its time (10002), so that the localizer and
// a spaceship location need listen to one sender only. Each such change
// raises the change count, the stamp by which the run-time planets know
// that their cached positions are stale.
#pragma once

#include "core/LSender.h"
#include "skyview/TSituationSettings.h"

#include <vector>

class TDynamicPlanet;
class TFlowingTime;
class LItemArray;
class TLocalizer;
class TLocation;
class TPlanetLayer;
class TScene;

// The magnitude limits of a situation, in hundredths of a magnitude.
struct TMagnitudeLimits {
    SInt16 fStarLimit = 650;
};

class TSituation : public LSender, public LReceiver {
public:
    // Starts at the computer's date, in the application's default
    // orientation, without a location.
    TSituation();
    ~TSituation() override;
    TSituation(const TSituation&) = delete;
    TSituation& operator=(const TSituation&) = delete;

    void ReceiveMessage(SInt32 message, void* parameter) override;

    // Takes the location (nil allowed), binds it, and deletes the one it
    // had.
    void SetLocation(TLocation* location);

    // The option set reaches the situation's settings and layers through
    // these. Later work completes them: the display change is to redraw the
    // views and the change mark to reach the document.
    void SaveSettingsToScrap();
    void LoadSettingsFromScrap();
    void NotifyDisplayChanged();
    void SetChanged(Boolean changed);

    // Makes the two settings records below, once, before any situation.
    static void InitSettingsStatics();
    // The situation slot of the current option list, and its default.
    static TSituationSettings* sScrapSettings;
    static TSituationSettings* sDefaultSettings;

    // The run-time planet of the id; nil without a tree or such a body.
    TDynamicPlanet* GetPlanetByID(SInt32 id) const;
    // Every situation that exists, in the order they were made.
    static const std::vector<TSituation*>& GetSituationList();

    TFlowingTime* fTime;
    TLocation* fXLocation = nullptr;
    TLocalizer* fLocalizer;
    // The root (the Sun) of the run-time planets; owned. Its destructor
    // clears this pointer.
    TDynamicPlanet* fPlanetStore = nullptr;
    // The planet layer, whose options hold the path settings; not owned.
    TPlanetLayer* fPlanetLayer = nullptr;
    TSituationSettings fSituationSettings;
    // One layer per layer handler, in drawing order (as the handler list
    // makes them); not owned yet.
    LItemArray* fLayerList = nullptr;
    // Counts display changes until the views redraw on them.
    SInt32 fDisplayChangeCount = 0;
    Boolean fChanged = false;
    // Raised by every change of location or time.
    SInt32 fChangeCount = 0;
    // The Chart View setting: dark drawing on a light sky.
    Boolean fChartView = false;
    TMagnitudeLimits fMagnitudeLimits;
};

// The faintest star magnitude the view draws (hundredths of a magnitude).
SInt16 GetStarLimits(const TMagnitudeLimits& limits, const TScene* scene);

// The situation whose data is being read from or written to a stream; the
// stream constructors of locations bind the new location to it.
extern TSituation* gStreamingSituation;

// The version of the document being read or written; stored forms that
// changed between versions read and write by it.
constexpr SInt16 kCurrentDocumentVersion = 20;
extern SInt16 gDocumentVersion;
