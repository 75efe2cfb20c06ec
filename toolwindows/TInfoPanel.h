// The lower part of an information window: the window's date and time and
// its viewing location, the object's rise, transit and set times, its
// position (altitude, azimuth, right ascension, declination and
// constellation) and a small sky view centred and locked on it. The parts
// follow the window's situation; the event times are searched again, once,
// after each change of its time or place.
#pragma once

#include "astronomy/FixedVectors.h"
#include "core/LSender.h"
#include "skyview/TReadoutPanes.h"
#include "toolkit/LView.h"

class TConstellationData;
class TInfoPanel;
class TScene;
class TSelection;
class TSituation;

// The constellation data of the situation's constellation layer; nil
// without one.
TConstellationData* SituationConstellationData(TSituation* situation);
// The number of the constellation holding the J2000 direction; -1 for none.
SInt32 ConstellationAt(TSituation* situation, const TFixedVector& j2000);

// A rise, transit or set time: dragged, it carries the time and the object.
class TEventTimePane : public TReadoutPane {
public:
    // What the pane shows.
    enum : UInt8 { kShowsTime = 0, kNotApplicable = 1, kCircumpolar = 2, kNeverRises = 3, kNoEvent = 4 };

    TEventTimePane(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, TInfoPanel* panel,
                   const TSelection* object);

    void DrawContent() override;
    // Only a time can be dragged.
    void HandleClick(const SClickRecord& click) override;

    const TSelection* GetObject() const { return fObject; }
    UInt8 GetState() const { return fState; }
    void SetEvent(UInt8 state, double universalDate, double localDate, Boolean universal);

private:
    UInt8 fState = kShowsTime;
    const TSelection* fObject;   // the window's, not owned
    TInfoPanel* fPanel;          // not owned
};

// The object's place in the sky for the situation's time and location.
class TPositionView : public LView, public LReceiver {
public:
    TPositionView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, TSituation* situation,
                  const TSelection* object);
    ~TPositionView() override;

    void DrawContent() override;
    void ReceiveMessage(SInt32 message, void* parameter) override;

private:
    TSituation* fSituation;      // not owned
    const TSelection* fObject;   // not owned
};

class TInfoPanel : public LView, public LReceiver {
public:
    static constexpr OSType kPaneID = FourCharCode("RSVw");
    static constexpr SInt16 kWidth = 417;
    static constexpr SInt16 kHeight = 173;

    TInfoPanel(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, const TSelection& object,
               TSituation* infoSituation, TSituation* eventSituation, TScene& sourceScene);
    ~TInfoPanel() override;

    void DrawContent() override;
    // A new time or place: the event times are searched again when next
    // drawn.
    void ReceiveMessage(SInt32 message, void* parameter) override;
    // Runs the search in the event situation and sets the three panes.
    void UpdateEventTimes();
    // Searches first when the times are stale.
    void EnsureEventTimes();

    TScene* GetSkyView() const { return fSkyView; }
    TEventTimePane* GetEventPane(int index) const { return fEventPanes[index]; }
    Boolean TimesValid() const { return fTimesValid; }

private:
    void MakeReadouts();
    TEventTimePane* MakeEventRow(SInt16 top, SInt16 captionItem, SInt16 tipItem);
    void MakePositionBlock();
    void MakeSkyView(TScene& sourceScene);
    LView* MakeBox(SInt32 left, SInt32 top, SInt16 width, SInt16 height);
    void MakeCaption(SInt32 left, SInt32 top, SInt16 width, SInt16 item, SInt16 traits);

    Boolean fTimesValid = false;
    TScene* fSkyView = nullptr;             // a subpane
    TSituation* fInfoSituation;             // the window's, not owned
    const TSelection* fObject;              // the window's, not owned
    TEventTimePane* fEventPanes[3] = {};    // rise, transit, set
    TSituation* fEventSituation;            // the window's, not owned
    SInt32 fPlaceLeft = 0;                  // the location readout's box
};
