// A viewing situation: the time, the viewing location and the frames of one
// sky view. For now only what the astronomy model reads of it: it owns its
// time, its location and its localizer, and passes on to its receivers the
// changes of its location (10000) and of its time (10002), so that the
// localizer and a spaceship location need listen to one sender only.
#pragma once

#include "core/LSender.h"

class TFlowingTime;
class TLocalizer;
class TLocation;
class TPlanetLayer;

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

    TFlowingTime* fTime;
    TLocation* fXLocation = nullptr;
    TLocalizer* fLocalizer;
    // The solar-system layer whose options the bodies read (not owned).
    TPlanetLayer* fPlanetLayer = nullptr;
    // The Chart View setting: dark drawing on a light sky.
    Boolean fChartView = false;
};

// The situation whose data is being read from or written to a stream; the
// stream constructors of locations bind the new location to it.
extern TSituation* gStreamingSituation;

// The version of the document being read or written; stored forms that
// changed between versions read and write by it.
constexpr SInt16 kCurrentDocumentVersion = 20;
extern SInt16 gDocumentVersion;
