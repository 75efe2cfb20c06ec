// The situation: what it passes on to its views when its time, location or
// orientation changes, the layers it makes from the layer handlers, and the
// undoable actions that exchange its time, location and options, with what
// their undo and redo send.
#include "option_set_fixture.h"

#include "astronomy/TFlowingTime.h"
#include "astronomy/TLocalizer.h"
#include "astronomy/TPlanetLocation.h"
#include "astronomy/TSituationHost.h"
#include "astronomy/TSpaceShipLocation.h"
#include "astronomy/TStationaryLocation.h"
#include "core/MultiUndoer.h"
#include "core/TGrowableStream.h"
#include "layers/TLayerHandler.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TSelection.h"
#include "renderer/TProjector.h"
#include "layers/TOption.h"
#include "skyview/TOptionSet.h"
#include "skyview/TScene.h"
#include "layers/TSkyViewHost.h"
#include "skyview/TSituation.h"
#include "skyview/TSituationActions.h"
#include "skyview/TViewActions.h"
#include "support/message_log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using TestSupport::MessageLog;


// Runs the tests on a real situation with a log as one of its receivers. The log keeps the message
// codes in the order they arrive, which lets a test compare whole sequences and not just counts.
class SituationTest : public ::testing::Test {
protected:
    void SetUp() override { fSituation.AddReceiver(&fLog); }

    // The messages sent since the last call.
    std::vector<SInt32> Sent()
    {
        // The swap leaves the log empty, so a call returns just what arrived since the previous
        // one. A call whose result is dropped serves to clear the log.
        std::vector<SInt32> sent;
        sent.swap(fLog.fMessages);
        return sent;
    }

    TSituation fSituation;
    MessageLog fLog;
};

TEST_F(SituationTest, ChangesOfTimeAndLocationArePassedOnAndCounted)
{
    // The sent list must match exactly and in order; counted is the rise of fChangeCount. The two
    // do not go in step: installing a location sends two messages but counts once, and a display
    // change is sent but not counted.
    const struct { const char* name; std::function<void(TSituation&)> change; std::vector<SInt32> sent;
                   SInt32 counted; } cases[] = {
        {"time", [](TSituation& s) { s.fTime->SetJulianDate(2451545.0, false); }, {msg_TimeChanged}, 1},
        {"location", [](TSituation& s) { s.fXLocation->LocationChanged(); }, {msg_LocationChanged}, 1},
        // An elevation change is a change of the location to the views.
        {"elevation", [](TSituation& s) { s.fXLocation->SetElevation(5e12); }, {msg_LocationChanged}, 1},
        {"daylight saving", [](TSituation& s) { s.fXLocation->NotifyReceivers(msg_DaylightSavingChanged, nullptr); },
         {msg_DaylightSavingChanged}, 1},
        {"new location", [](TSituation& s) { s.SetViewingLocation(new TStationaryLocation(&s)); },
         {msg_LocationChanged, msg_LocationInstalled}, 1},
        {"private location", [](TSituation& s) { s.InstallLocation(new TStationaryLocation(&s)); },
         {msg_LocationChanged, msg_LocationInstalled}, 1},
        {"display", [](TSituation& s) { s.NotifyDisplayChanged(); }, {msg_DisplayChanged}, 0},
        {"time step", [](TSituation& s) { s.fTime->SetTimeStep(2, timeUnit_Hour); }, {}, 0},
    };
    for (const auto& c : cases) {
        Sent();
        // The cases share one situation and their changes add up, so the count is compared with
        // its value just before the change.
        const SInt32 count = fSituation.fChangeCount;
        c.change(fSituation);
        EXPECT_EQ(Sent(), c.sent) << c.name;
        EXPECT_EQ(fSituation.fChangeCount, count + c.counted) << c.name;
    }
}

TEST_F(SituationTest, ANewLocationReplacesTheOldAndMarksTheDocumentChanged)
{
    // The flag must be down first, or a change made earlier would pass for this one.
    fSituation.SetChanged(false);
    auto* location = new TStationaryLocation(&fSituation);
    fSituation.SetViewingLocation(location);
    // The situation keeps the very object it was given, not a copy, so the test can go on using
    // its pointer to trigger a change.
    EXPECT_EQ(fSituation.fXLocation, location);
    EXPECT_TRUE(fSituation.fChanged);
    // The old location is gone: only the new one's changes arrive.
    Sent();
    location->LocationChanged();
    EXPECT_EQ(Sent(), std::vector<SInt32>{msg_LocationChanged});

    fSituation.SetChanged(false);
    // InstallLocation sends the same messages as SetViewingLocation but leaves the changed flag
    // down.
    fSituation.InstallLocation(new TStationaryLocation(&fSituation));
    EXPECT_FALSE(fSituation.fChanged) << "a private situation's location is no document change";
}

TEST_F(SituationTest, OrientationCommandsReachTheLocalizerWhichAnnouncesTheChange)
{
    MessageLog frames;
    // The log listens to the localizer itself, because the announcements are expected from there
    // and not from the situation.
    fSituation.fLocalizer->AddReceiver(&frames);
    const struct { SInt32 command; FrameKind kind; } cases[] = {
        {cmd_EquatorialOrientation, frame_EquatorOfDate},
        {cmd_EclipticOrientation, frame_EclipticOfDate},
        {cmd_GalacticOrientation, frame_Galactic},
        {cmd_LocalOrientation, frame_Local},
    };
    for (const auto& c : cases) {
        frames.fMessages.clear();
        // The command number is sent as a message from the situation. The localizer picks it up,
        // chooses the frame and announces the change once before and once after.
        fSituation.NotifyReceivers(c.command, nullptr);
        EXPECT_EQ(fSituation.fLocalizer->GetOrientationFrameKind(), c.kind) << c.command;
        EXPECT_EQ(frames.Count(msg_OrientationChanging), 1u) << c.command;
        EXPECT_EQ(frames.Count(msg_OrientationChanged), 1u) << c.command;
    }
}

TEST_F(SituationTest, WithoutHandlersThereAreNoLayersNoPlanetsAndAStationaryLocation)
{
    // With no handlers the list is a null pointer, not an empty list, so code that walks the
    // layers has to check for it. The two lookups below cope and return nothing.
    EXPECT_EQ(fSituation.fLayerList, nullptr);
    EXPECT_TRUE(fSituation.fSearchOrderList.empty());
    EXPECT_EQ(fSituation.fPlanetStore, nullptr);
    EXPECT_TRUE(fSituation.CollectPlanets().empty());
    EXPECT_EQ(fSituation.FindLayerBySerial(kPlanetSerial), nullptr);
    ASSERT_NE(fSituation.fXLocation, nullptr);
    EXPECT_EQ(fSituation.fXLocation->GetKind(), locationKind_Stationary);
    EXPECT_EQ(fSituation.fRepeatActionCode, kNoRepeatAction);
}

// Handlers of the given serials; the one of serial 0 makes no layer.
class TCountingHandler : public TLayerHandler {
public:
    explicit TCountingHandler(SInt32 serial) : TLayerHandler(0, 0, serial, serial) {}
    TLayer* MakeLayer(TLayerSituation* situation) override
    {
        // The null result stands for a handler that declines; the situation has to leave it out of
        // its lists. A layer that is made takes its serial from the handler passed to it.
        return fSerialNumber == 0 ? nullptr : new TPlainLayer(situation, this);
    }

private:
    class TPlainLayer : public TLayer {
    public:
        using TLayer::TLayer;
        // Nothing is drawn, as the test looks only at serials and order.
        void Draw(TLayerCanvas*, TScreenEnvironment*, const VRect&, Boolean) override {}
    };
};

TEST(SituationLayers, OneLayerPerHandlerInHandlerOrderAndThePlanetsSearchedFirst)
{
    TLayerHandlerList handlers;
    // Serial 0 stands second, so a gap would show in the middle of the list, and the planets stand
    // fourth, so that moving them to the front of the search order is visible.
    for (SInt32 serial : {kBackgroundSerial, 0, kConstellationSerial, kStarSerial, kPlanetSerial, kInfoSerial})
        handlers.AddHandler(new TCountingHandler(serial), false);
    // The situation makes its layers while it is being constructed, so the handlers have to be in
    // place before that. The global is cleared straight afterwards so that later situations do not
    // pick up a list that dies with this test.
    gHandlersWithoutApplication = &handlers;
    TSituation situation;
    gHandlersWithoutApplication = nullptr;

    ASSERT_NE(situation.fLayerList, nullptr);
    std::vector<SInt32> serials;
    // The list counts from 1, and CopyItem copies the stored pointer out into layer.
    for (ArrayIndexT i = 1; i <= ArrayIndexT(situation.fLayerList->GetCount()); ++i) {
        TLayer* layer = nullptr;
        situation.fLayerList->CopyItem(i, &layer);
        EXPECT_EQ(layer->fSituation, &situation);
        serials.push_back(layer->GetSerialNumber());
    }
    // Six handlers give five layers: the one of serial 0 leaves no gap, and the rest keep the
    // order of their handlers.
    EXPECT_EQ(serials, (std::vector<SInt32>{kBackgroundSerial, kConstellationSerial, kStarSerial,
                                            kPlanetSerial, kInfoSerial}));
    std::vector<SInt32> searched;
    for (TLayer* layer : situation.fSearchOrderList)
        searched.push_back(layer->GetSerialNumber());
    // Only the planets change place, from fourth to first; the others follow in list order.
    EXPECT_EQ(searched, (std::vector<SInt32>{kPlanetSerial, kBackgroundSerial, kConstellationSerial,
                                             kStarSerial, kInfoSerial}));
    EXPECT_EQ(situation.fBackgroundLayer, situation.FindLayerBySerial(kBackgroundSerial));
    EXPECT_EQ(situation.fConstellationLayer->GetSerialNumber(), kConstellationSerial);
    EXPECT_EQ(situation.fSolarSystemLayer->GetSerialNumber(), kPlanetSerial);
    EXPECT_EQ(situation.FindLayerBySerial(4242), nullptr);
}

// ---------------------------------------------------------------------------
// Undoable actions

// One kind of action: what the state reads, the maker's change (which
// submits the action), and what the situation sends on undo and on redo.
struct ActionCase {
    const char* name;
    // The state is boiled down to one number so that the kinds of action can share one test loop.
    // It has to come out different after make.
    std::function<double(TSituation&)> state;
    std::function<void(TSituation&)> make;
    // One list serves both directions, because an action exchanges the value it holds with the
    // situation's and so sends the same on undo as on redo.
    std::vector<SInt32> sentOnSwap;
};

// The option record the layer action switches.
TOption& LayerOption()
{
    // One static record serves the whole run, as actions hold its address. Its shown flag
    // therefore outlasts a test, and SkyActions::SetUp sets it again.
    static TOption option;
    return option;
}

// Most makers follow one pattern: read the old value, change the situation, then submit an action
// that holds the old value, with a final true saying that the change is already done. The casts to
// TStationaryLocation hold because the fixture and the makers here install no other kind.
const ActionCase kActionCases[] = {
    {"TIME", [](TSituation& s) { return s.fTime->GetJulianDate(); },
     [](TSituation& s) {
         const double before = s.fTime->GetJulianDate();
         s.fTime->SetJulianDate(before + 10, false);
         s.SubmitAction(new TTimeAction(&s, before, kSkyActionStrings, 19, true));
     },
     {msg_TimeChanged}},
    {"TSTE", [](TSituation& s) {
         double days; SInt32 amount; TimeUnit unit;
         s.fTime->GetTimeStep(days, amount, unit);
         return days;
     },
     [](TSituation& s) {
         double days; SInt32 amount; TimeUnit unit;
         s.fTime->GetTimeStep(days, amount, unit);
         // The old unit and amount were read above, before this call replaces them; the action
         // needs both to restore the step.
         s.fTime->SetTimeStep(amount + 3, timeUnit_Hour);
         s.SubmitAction(new TTimeStepAction(&s, unit, amount, kSkyActionStrings, 24, true));
     },
     {}},
    {"TFLO", [](TSituation& s) { return s.fTime->GetJulianDate() + s.fTime->GetFlowCommand(); },
     [](TSituation& s) {
         double days; SInt32 amount; TimeUnit unit;
         s.fTime->GetTimeStep(days, amount, unit);
         // The state of this case is the date plus the flow command, so an undo that restored just
         // one of them would miss the expected sum.
         const double before = s.fTime->GetJulianDate();
         const SInt32 flow = s.fTime->GetFlowCommand();
         s.fTime->SetJulianDate(before - 100, false);
         // Choosing the opposite command makes sure the flow changes whichever way it was set.
         s.fTime->SetFlowCommand(flow == cmd_RunForward ? cmd_StopTime : cmd_RunForward, false);
         s.SubmitAction(new TTimeFlowAction(&s, before, flow, unit, amount, kSkyActionStrings, 47, true));
     },
     {msg_TimeChanged}},
    {"ELEV", [](TSituation& s) { return s.fXLocation->GetElevation(); },
     [](TSituation& s) {
         const double before = s.fXLocation->GetElevation();
         // Doubling changes nothing if the elevation is zero; the ASSERT_NE in the test loop would
         // then stop the case.
         s.fXLocation->SetElevation(before * 2);
         s.SubmitAction(new TElevationAction(&s, before, kSkyActionStrings, 5, true));
     },
     {msg_LocationChanged}},
    {"LOCA", [](TSituation& s) { return static_cast<TStationaryLocation*>(s.fXLocation)->GetPosition().x; },
     [](TSituation& s) {
         // The copy has to be taken before SetViewingLocation, which does away with the old
         // location. The state read is x, which goes from the fixture's 0.1 to 0.5 and back to 0.1
         // on undo.
         TLocation* before = s.fXLocation->CloneLocation(&s);
         auto* moved = new TStationaryLocation(&s);
         moved->SetPosition(TVector(0.5, 0, 0));
         s.SetViewingLocation(moved);
         s.SubmitAction(new TLocationAction(&s, before, kSkyActionStrings, 3, true));
     },
     {msg_LocationChanged, msg_LocationInstalled}},
    {"LONG", [](TSituation& s) { return static_cast<TStationaryLocation*>(s.fXLocation)->GetPosition().y; },
     [](TSituation& s) {
         TVector position = static_cast<TStationaryLocation*>(s.fXLocation)->GetPosition();
         // Turns the position in place into ecliptic coordinates, since both the new position and
         // the angles held by the action are ecliptic.
         s.fLocalizer->EquatorialToEcliptic(position);
         const TSphericalVector before(position);
         auto* location = static_cast<TStationaryLocation*>(s.fXLocation);
         // The spherical vector takes longitude first and the action below takes latitude first,
         // so the two must not be written alike. The latitude changes as well, to 0.2, which makes
         // the undo restore both angles; the radius stays.
         location->SetEclipticPosition(TVector(TSphericalVector(before.longitude + 1, 0.2, before.radius)));
         s.SubmitAction(new TLongitudeAction(&s, before.latitude, before.longitude, 0, kSkyActionStrings, 27,
                                             true));
     },
     {msg_LocationChanged}},
    // Made not done: the undoer's first perform is the change.
    {"LAYE", [](TSituation&) { return double(LayerOption().fShown); },
     [](TSituation& s) { s.SubmitAction(new TLayerOptionsAction(&s, &LayerOption(), kSkyActionStrings, 31)); },
     {msg_DisplayChanged}},
};

// Starts from a stationary location with three different coordinates that are not zero, so that
// the actions on location and elevation have something definite to change and to return to.
class SkyActions : public SituationTest {
protected:
    void SetUp() override
    {
        // The base comes first because it connects the log.
        SituationTest::SetUp();
        auto* location = new TStationaryLocation(&fSituation);
        location->SetPosition(TVector(0.1, 0.9, 0.3));
        fSituation.SetViewingLocation(location);
        LayerOption().ShowOption();
    }

    // Undo and redo go in as commands to the situation, which keeps its own history, and not as
    // calls to an undoer.
    void Undo() { fSituation.DispatchCommand(cmd_Undo, nullptr); }
    void Redo() { fSituation.DispatchCommand(cmd_Redo, nullptr); }
};

TEST_F(SkyActions, UndoBringsBackTheStateBeforeAndRedoTheStateAfter)
{
    // The situation is shared by the whole table. The undo that closes a case puts it back, so the
    // next case starts from the fixture's state again.
    for (const ActionCase& c : kActionCases) {
        const double before = c.state(fSituation);
        c.make(fSituation);
        const double after = c.state(fSituation);
        // Without a real change the checks below would pass for an undo that does nothing. For the
        // layer case this also shows that submitting performed the action.
        ASSERT_NE(after, before) << c.name;
        // The second round shows that the exchange left the action holding the right value, which
        // a single undo and redo would not prove.
        for (int round = 0; round < 2; ++round) {
            Sent();
            Undo();
            // The tolerance allows for rounding: doubles near a Julian date of 2451545 are about
            // 4.7e-10 apart, and a position turned into angles and back need not match to the last
            // bit.
            EXPECT_NEAR(c.state(fSituation), before, 1e-9) << c.name << " undone, round " << round;
            EXPECT_EQ(Sent(), c.sentOnSwap) << c.name << " undone";
            Redo();
            EXPECT_NEAR(c.state(fSituation), after, 1e-9) << c.name << " redone, round " << round;
            EXPECT_EQ(Sent(), c.sentOnSwap) << c.name << " redone";
        }
        Undo();
    }
}

TEST_F(SkyActions, ALongitudeActionInSpaceShipLeavesItWhereItIs)
{
    auto* ship = new TSpaceShipLocation(&fSituation);
    fSituation.SetViewingLocation(ship);
    TVector before;
    ship->GetObserverPosition(before, 0.0);
    // Nothing has been moved, yet the action is submitted as done, so the undo is the first thing
    // that could move the ship.
    fSituation.SubmitAction(new TLongitudeAction(&fSituation, 0.5, 1.5, 3600, kSkyActionStrings, 27, true));
    Sent();
    Undo();
    TVector after;
    ship->GetObserverPosition(after, 0.0);
    // Compared exactly, because the position should not be recalculated at all.
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
    EXPECT_EQ(after.z, before.z);
    EXPECT_TRUE(Sent().empty());
}

// A run of repeatable actions of one kind is one undo step only while
// nothing else comes between: any other submission and any undo end it.
TEST_F(SkyActions, RepeatableActionsRememberTheirCodeUntilAnotherActionOrAnUndo)
{
    const double elevation = fSituation.fXLocation->GetElevation();
    // Builds a new action for each submission, since the history keeps the one it is given. The
    // elevation is never changed here, so an undo puts back the same value.
    auto elevate = [&] {
        return new TElevationAction(&fSituation, fSituation.fXLocation->GetElevation(), kSkyActionStrings, 5,
                                    true);
    };
    fSituation.SubmitRepeatableAction(elevate());
    EXPECT_EQ(fSituation.fRepeatActionCode, FourCharCode("ELEV"));
    // An action submitted the ordinary way clears the code, so the next elevation action starts a
    // new undo step.
    fSituation.SubmitAction(new TTimeAction(&fSituation, 2451545.0, kSkyActionStrings, 19, true));
    EXPECT_EQ(fSituation.fRepeatActionCode, kNoRepeatAction);

    fSituation.SubmitRepeatableAction(elevate());
    EXPECT_EQ(fSituation.fRepeatActionCode, FourCharCode("ELEV"));
    Undo();
    EXPECT_EQ(fSituation.fRepeatActionCode, kNoRepeatAction);
    EXPECT_NEAR(fSituation.fXLocation->GetElevation(), elevation, 1e-3);
}

TEST_F(SkyActions, TheHistoryIsTheSituationsAndGoesWithIt)
{
    auto situation = std::make_unique<TSituation>();
    // The action claims 2451545.0 as the earlier date although the situation was never set to it.
    // An undo by the right situation therefore shows as a jump to exactly that date.
    situation->SubmitAction(new TTimeAction(situation.get(), 2451545.0, kSkyActionStrings, 19, true));
    // Another situation's undo leaves this one's date alone.
    const double date = situation->fTime->GetJulianDate();
    // This goes to the fixture's situation, whose history is empty.
    Undo();
    EXPECT_EQ(situation->fTime->GetJulianDate(), date);
    situation->DispatchCommand(cmd_Undo, nullptr);
    EXPECT_EQ(situation->fTime->GetJulianDate(), 2451545.0);
    situation.reset();   // the kept action goes with its situation
}

TEST_F(SkyActions, ScrollAndZoomActionsExchangeTheViewsDirectionAndScale)
{
    TScene scene;
    // The scene is wired by hand with pointers to objects that the test owns, so fProjector is set
    // back to null at the end, before the scene is destroyed.
    scene.fSituation = &fSituation;
    TStereographicProjection projector(VPoint{600, 800}, 0.3, 1.0, 1000.0, fSituation.fLocalizer);
    scene.fProjector = &projector;
    MessageLog viewLog;
    // A second log on the projector keeps the view's messages apart from those of the situation.
    projector.AddReceiver(&viewLog);
    auto centre = [&] {
        TSphericalVector local;
        projector.GetLocalCentreSpherical(local);
        return local;
    };

    // The makers move or zoom the view, then submit what it was.
    const TSphericalVector start = centre();
    const TSphericalVector moved(start.longitude + 0.2, start.latitude - 0.1, 1.0);
    projector.SetCentreSpherical(kLocalFrame, &moved, true);
    fSituation.SubmitRepeatableAction(new TScrollAction(&scene, start, kSkyActionStrings, 2, true));
    projector.SetScale(3000.0);
    // The action holds the old scale of 1000 and the direction at the time of the zoom, which is
    // already the moved one. Its code differs from the scroll's, so the two stay separate undo
    // steps.
    fSituation.SubmitRepeatableAction(new TZoomAction(&scene, 1000.0, moved, kSkyActionStrings, 6, true));
    EXPECT_EQ(fSituation.fRepeatActionCode, FourCharCode("ZOOM"));

    // The steps run back and forth through both actions: undoing the zoom takes 3000 to 1000 and
    // leaves the direction, undoing the scroll returns to start, and the two redos repeat the
    // changes in the order they were made.
    const struct { bool undo; double scale; TSphericalVector where; } steps[] = {
        {true, 1000.0, moved},
        {true, 1000.0, start},
        {false, 1000.0, moved},
        {false, 3000.0, moved},
    };
    for (const auto& step : steps) {
        Sent();
        viewLog.fMessages.clear();
        step.undo ? Undo() : Redo();
        EXPECT_DOUBLE_EQ(projector.fScale, step.scale);
        EXPECT_NEAR(centre().longitude, step.where.longitude, 1e-6);
        EXPECT_NEAR(centre().latitude, step.where.latitude, 1e-6);
        EXPECT_EQ(Sent(), std::vector<SInt32>{msg_DisplayChanged});
        // The view announces its direction once at every step, including those where only the
        // scale changes.
        EXPECT_EQ(viewLog.Count(msg_ViewDirectionAnnounced), 1u);
    }
    EXPECT_EQ(fSituation.fRepeatActionCode, kNoRepeatAction) << "the undo ended the run of zooms";
    scene.fProjector = nullptr;   // the test's own
}

TEST_F(SkyActions, AScrollGivesBackTheObjectTheViewWasLockedOn)
{
    TScene scene;
    scene.fSituation = &fSituation;
    TStereographicProjection projector(VPoint{600, 800}, 0.3, 1.0, 1000.0, fSituation.fLocalizer);
    scene.fProjector = &projector;
    const TFixedVector star(0, kUnitFixed, 0);
    scene.SetLockedObject(new TSpaceSelection(star));

    // The view was unlocked and moved; the action holds the lock it had.
    TSphericalVector start;
    projector.GetLocalCentreSpherical(start);
    auto* action = new TScrollAction(&scene, start, kSkyActionStrings, 2, true);
    // The action gets its own copy, and it has to be made before the next call takes the lock away
    // from the scene.
    action->fLockedObject = scene.fLockedObject->Clone();
    scene.SetLockedObject(nullptr);
    const TSphericalVector moved(start.longitude + 0.3, start.latitude, 1.0);
    projector.SetCentreSpherical(kLocalFrame, &moved, true);
    fSituation.SubmitAction(action);

    Undo();
    ASSERT_NE(scene.fLockedObject, nullptr);
    // Compared by value, since what comes back descends from a copy and not from the selection set
    // at first.
    EXPECT_TRUE(scene.fLockedObject->Equals(TSpaceSelection(star)));
    Redo();
    // The exchange works for an empty lock too: the redo puts back the null that the undo took
    // from the scene.
    EXPECT_EQ(scene.fLockedObject, nullptr);
    TSphericalVector now;
    projector.GetLocalCentreSpherical(now);
    EXPECT_NEAR(now.longitude, moved.longitude, 1e-6) << "unlocked again at the place it was moved to";
    // The projector is declared after the scene and is destroyed first, so the scene must drop its
    // pointer here.
    scene.fProjector = nullptr;
}

// The option list an action holds: the situation's options, or the
// defaults when it has none.
class SettingsAction : public OptionSetTest {
protected:
    void SetUp() override
    {
        OptionSetTest::SetUp();
        fOptions = std::make_unique<TOptionSet>(nullptr);
        // The global lends out the set while fOptions stays its owner.
        gOptionSet = fOptions.get();
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the global is cleared before the set it points
        // to is deleted, and the base goes last.
        gOptionSet = nullptr;
        fOptions.reset();
        OptionSetTest::TearDown();
    }

    // The current options as a stored list.
    LStream* Snapshot()
    {
        // The stream is returned as a bare pointer and handed on to an action, so the callers do
        // not delete it.
        auto* stream = new TGrowableStream(1000);
        fOptions->WriteCurrentOptions(stream, 20);
        return stream;
    }

    std::unique_ptr<TOptionSet> fOptions;
};

TEST_F(SettingsAction, UndoAndRedoExchangeTheOptionsOfTheSituationOrTheDefaults)
{
    TSituation situation;
    ASSERT_FALSE(situation.fSituationSettings.fChartView);
    // The snapshot writes the current options, so they have to be collected from the situation
    // first. Taken before the change below, it holds chart view off.
    fOptions->CollectFromSituation(&situation);
    LStream* before = Snapshot();
    situation.fSituationSettings.fChartView = true;
    situation.SubmitAction(new TSettingsAction(before, &situation, kSkyActionStrings, 49, true));
    // The value both picks the command and is the expected result: undo gives false, redo gives
    // true, and a second undo gives false again.
    for (Boolean chart : {false, true, false}) {
        situation.DispatchCommand(chart ? cmd_Redo : cmd_Undo, nullptr);
        EXPECT_EQ(situation.fSituationSettings.fChartView, chart);
    }

    // Without a situation the default options change, not the view's.
    fOptions->ResetCurrentToDefaults();
    // The pointer can be reused because the first stream went to the first action. This snapshot
    // holds the defaults with chart view still off.
    before = Snapshot();
    fDefault.fChartView = true;
    // The null says whose options to exchange, not where the action is kept: it still goes into
    // this situation's history and is undone from there.
    situation.SubmitAction(new TSettingsAction(before, nullptr, kSkyActionStrings, 49, true));
    situation.DispatchCommand(cmd_Undo, nullptr);
    EXPECT_FALSE(fDefault.fChartView);
    situation.DispatchCommand(cmd_Redo, nullptr);
    EXPECT_TRUE(fDefault.fChartView);
    // The last undo of the first action left this off, so a redo that reached the situation as
    // well as the defaults would be seen.
    EXPECT_FALSE(situation.fSituationSettings.fChartView);
}

} // namespace
