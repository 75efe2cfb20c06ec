// The situation's selection: the rules by which objects are selected, added
// and dropped, with the messages the sky views and the plug-ins get; the
// marks drawn before and after the labelled layers; the planet looked up by
// name; the objects hidden below the ground of the body one stands on; and
// the undoable select, select-and-zoom and home actions.
#include "astronomy/TFlowingTime.h"
#include "astronomy/TLocalizer.h"
#include "astronomy/TPlanetLocation.h"
#include "astronomy/TStationaryLocation.h"
#include "astronomy/TTimeFlowHost.h"
#include "astronomy/UFunMath.h"
#include "astronomy/dynamic_tree_support.h"
#include "core/LString.h"
#include "core/MultiUndoer.h"
#include "layers/TLayerHandler.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TPlanetLayer.h"
#include "layers/TPlanetLayerHandler.h"
#include "layers/TSelection.h"
#include "renderer/TProjector.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "skyview/TSituationActions.h"
#include "skyview/TViewActions.h"
#include "support/assertion_capture.h"
#include "support/message_log.h"
#include "websky/TPluginManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace DynamicTreeSupport;
using TestSupport::AssertionCollector;
using TestSupport::MessageLog;

// Set as the class ID of every TTestSelection and checked by its Equals, so an object of another
// class with the same identifier isn't taken for a test selection.
constexpr OSType kTestSelectionID = FourCharCode("TSel");
// The largest SInt32, standing for 1.0 in a fixed vector. Its negative also fits, so a sign of -1
// times this value gives the opposite direction without overflow.
constexpr SInt32 kUnitFixed = 2147483647;

// Marks drawn: the selection's id, and whether only invalidated.
struct DrawnMark {
    SInt32 id;
    Boolean invalidateOnly;
    // Lets whole vectors of marks be compared, so an expectation covers the number and the order
    // of the marks as well as their contents.
    bool operator==(const DrawnMark& other) const
    {
        return id == other.id && invalidateOnly == other.invalidateOnly;
    }
};

// An object of a layer, told apart by its id, drawn at an order.
class TTestSelection : public TSelection {
public:
    // Both pointers are borrowed: the vector and the counter have to outlive the selection, since
    // DrawMarker and the destructor write through them. Null turns the recording off.
    TTestSelection(SInt32 id, SInt32 order = kLowestStoredDrawingOrder,
                   std::vector<DrawnMark>* drawn = nullptr, int* freed = nullptr)
        : TSelection(kCustomObjectCode, kStarSerial, order), fID(id), fDrawn(drawn), fFreed(freed)
    {
        fClassID = kTestSelectionID;
    }
    ~TTestSelection() override
    {
        if (fFreed != nullptr)
            ++*fFreed;
    }

    // The copy shares the drawing record but not the counter, so destroying a clone isn't counted.
    // Direction and planet flag go back to their defaults too; set them again if a test needs them
    // on a clone.
    TSelection* Clone() const override { return new TTestSelection(fID, fDrawingOrder, fDrawn); }
    void GetPosition(TLayerSituation*, TFixedVector& outPosition, double) override { outPosition = fWhere; }
    SInt32 GetIdentifier() const override { return fID; }
    // Equality goes by class and id, not by address. A temporary such as TTestSelection(2) can
    // therefore stand for the listed object when a test deselects or looks it up.
    Boolean Equals(const TSelection& other) const override
    {
        return other.GetClassID() == kTestSelectionID && other.GetIdentifier() == fID;
    }
    // Notes the call instead of drawing, so a test can read back which marks were asked for, in
    // what order and in which mode.
    void DrawMarker(TLayerCanvas*, Boolean invalidateOnly) override
    {
        if (fDrawn != nullptr)
            fDrawn->push_back({fID, invalidateOnly});
    }
    Boolean IsPlanetSelection() const override { return fIsPlanet; }

    SInt32 fID;
    std::vector<DrawnMark>* fDrawn;
    int* fFreed;
    // Read as a direction in the J2000 equatorial frame: the horizon tests fill it by converting
    // from the local frame.
    TFixedVector fWhere{0, 0, kUnitFixed};
    Boolean fIsPlanet = false;
};

// Keeps the ids of the selections the plug-ins are told of; 0 for none.
class TRecordingPlugins : public TPluginManager {
public:
    // A null selection is noted as 0, so test selections need ids other than 0 to be told apart
    // from it.
    void BroadcastSelection(TSelection* selection, TSituation*) override
    {
        fTold.push_back(selection != nullptr ? selection->GetIdentifier() : 0);
    }
    std::vector<SInt32> fTold;
};

// The list counts from 1, so the loop runs up to and including the count. The ids keep the list's
// order, which the expectations therefore check too; an empty list gives an empty vector.
std::vector<SInt32> IdsOf(const TSelectionList& list)
{
    std::vector<SInt32> ids;
    for (ArrayIndexT i = 1; i <= ArrayIndexT(list.GetCount()); ++i)
        ids.push_back(list.GetSelection(i)->GetIdentifier());
    return ids;
}

// Appending keeps the given order, so {3, 4} reads back as 3, 4. AddToSelection differs: adding 2
// to a list of 1 gives 2, 1. The caller has to hand on or free the new list.
TSelectionList* ListOf(std::initializer_list<SInt32> ids)
{
    auto* list = new TSelectionList;
    for (SInt32 id : ids)
        list->Append(new TTestSelection(id));
    return list;
}

class SituationSelection : public ::testing::Test {
protected:
    // The log hears nothing sent before this point. A derived fixture with its own SetUp has to
    // call this one, or Sent() stays empty.
    void SetUp() override { fSituation.AddReceiver(&fLog); }

    std::vector<SInt32> Sent() { return fLog.Take(); }
    // Taking the record also empties it, so the next call returns just what was told in between.
    std::vector<SInt32> Told() { return std::exchange(fPlugins.fTold, {}); }

    // Declared before the situation, so it is constructed first and destroyed last, and is there
    // for the situation's whole life.
    TRecordingPlugins fPlugins;
    TSituation fSituation;
    MessageLog fLog;
};

// The steps share one situation and build on each other: "deselect 2" expects {1} because the
// steps before it left {2, 1}. Inserting or moving a step changes what the later ones must expect.
TEST_F(SituationSelection, EachRuleSendsItsMessagesAndTellsThePlugins)
{
    const TFixedVector somewhere(0, kUnitFixed, 0);
    // A selection the situation refuses stays the caller's.
    std::unique_ptr<TSelection> refused;
    const struct Step {
        const char* name;
        std::function<void(TSituation&)> change;
        std::vector<SInt32> sent;
        std::vector<SInt32> listed;
        // An empty vector means the plug-ins weren't called; {0} means they were called with no
        // selection. Replacing by 3 and 4 gives {0}, since no single object is selected, while
        // replacing by 5 gives {5}.
        std::vector<SInt32> told;
    } steps[] = {
        {"select a sky point",
         [&](TSituation& s) { refused.reset(new TSpaceSelection(somewhere)); s.SelectOnly(refused.get()); },
         {}, {}, {}},
        {"select only 1", [](TSituation& s) { s.SelectOnly(new TTestSelection(1)); },
         {msg_SelectionMarksChanging, msg_SelectionAdded}, {1}, {1}},
        {"add 2", [](TSituation& s) { s.AddToSelection(new TTestSelection(2)); },
         {msg_SelectionAdded}, {2, 1}, {2}},
        {"add 1 again",
         [&](TSituation& s) { refused.reset(new TTestSelection(1)); s.AddToSelection(refused.get()); },
         {}, {2, 1}, {}},
        {"add a sky point",
         [&](TSituation& s) { refused.reset(new TSpaceSelection(somewhere)); s.AddToSelection(refused.get()); },
         {}, {2, 1}, {}},
        {"add nothing", [](TSituation& s) { s.AddToSelection(nullptr); }, {}, {2, 1}, {0}},
        {"deselect 2", [](TSituation& s) { s.Deselect(TTestSelection(2)); },
         {msg_SelectionMarksChanging}, {1}, {}},
        {"deselect 9", [](TSituation& s) { s.Deselect(TTestSelection(9)); }, {}, {1}, {}},
        {"replace by 3 and 4", [](TSituation& s) { s.ReplaceSelectedList(ListOf({3, 4})); },
         {msg_SelectionMarksChanging, msg_SelectionMarksChanging}, {3, 4}, {0}},
        {"replace by 5", [](TSituation& s) { s.ReplaceSelectedList(ListOf({5})); },
         {msg_SelectionMarksChanging, msg_SelectionMarksChanging}, {5}, {5}},
        {"select nothing", [](TSituation& s) { s.SelectOnly(nullptr); },
         {msg_SelectionMarksChanging}, {}, {0}},
    };
    for (const Step& step : steps) {
        // Both records are emptied first, so the comparisons below see this step alone.
        Sent();
        Told();
        step.change(fSituation);
        EXPECT_EQ(Sent(), step.sent) << step.name;
        EXPECT_EQ(IdsOf(*fSituation.fSelectedList), step.listed) << step.name;
        EXPECT_EQ(Told(), step.told) << step.name;
    }
}

TEST_F(SituationSelection, AMissingListToTakeIsReportedAndChangesNothing)
{
    fSituation.SelectOnly(new TTestSelection(1));
    Sent();
    // Has to exist before the call below, so that the failed assertion is collected and can be
    // counted by its text.
    AssertionCollector assertions;
    fSituation.ReplaceSelectedList(nullptr);
    EXPECT_EQ(assertions.Count("inSelectionList == NULL"), 1u);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(fSituation.CountSelected(), 1);
}

TEST_F(SituationSelection, QueriesAnswerFromTheListAndCopiesAreClones)
{
    EXPECT_FALSE(fSituation.HasSelection());
    // The single selection is null both for an empty list and for more than one object; it answers
    // with an object just when the count is 1.
    EXPECT_EQ(fSituation.GetSingleSelection(), nullptr);
    auto* first = new TTestSelection(1);
    fSituation.SelectOnly(first);
    // The same address comes back: the situation keeps the object it was given, not a copy.
    EXPECT_EQ(fSituation.GetSingleSelection(), first);
    fSituation.AddToSelection(new TTestSelection(2));
    EXPECT_TRUE(fSituation.HasSelection());
    EXPECT_EQ(fSituation.CountSelected(), 2);
    EXPECT_EQ(fSituation.GetSingleSelection(), nullptr) << "two are selected";
    EXPECT_TRUE(fSituation.IsSelected(TTestSelection(1)));
    EXPECT_FALSE(fSituation.IsSelected(TTestSelection(3)));

    std::unique_ptr<TSelectionList> copy(fSituation.CopySelectedList());
    EXPECT_EQ(IdsOf(*copy), (std::vector<SInt32>{2, 1}));
    // The newest object comes first, so object 1 is at position 2. A different address there shows
    // that the copy holds its own object.
    EXPECT_NE(copy->GetSelection(2), first);
}

TEST(SituationSelectionLifetime, TheSituationFreesItsSelectionsThroughTheirDestructors)
{
    // Declared outside the inner block because the last destructor runs at the end of that block
    // and still adds to it.
    int freed = 0;
    {
        TSituation situation;
        situation.SelectOnly(new TTestSelection(1, kLowestStoredDrawingOrder, nullptr, &freed));
        situation.AddToSelection(new TTestSelection(2, kLowestStoredDrawingOrder, nullptr, &freed));
        situation.SelectOnly(new TTestSelection(3, kLowestStoredDrawingOrder, nullptr, &freed));
        // Selecting 3 alone drops 1 and 2, which makes two; 3 itself is freed with the situation,
        // which makes three.
        EXPECT_EQ(freed, 2) << "a new single selection frees the others";
    }
    EXPECT_EQ(freed, 3);
}

// The orders lie on both sides of the limit: 9500 is drawn early, 10000 and 12000 late. Within a
// pass the marks follow the list, newest first, and not their drawing order, hence 3 before 2
// before 1.
TEST_F(SituationSelection, MarksAreDrawnBeforeOrAfterTheLabelledLayersByTheirOrder)
{
    std::vector<DrawnMark> drawn;
    fSituation.SelectOnly(new TTestSelection(1, 9500, &drawn));
    fSituation.AddToSelection(new TTestSelection(2, 10000, &drawn));
    fSituation.AddToSelection(new TTestSelection(3, 12000, &drawn));
    TScene scene;
    scene.fSituation = &fSituation;
    // The early and late passes really draw, so their flag is false. DrawSelectionMarkers just
    // invalidates, so its flag is true in both cases; its own argument chooses between the first
    // mark and all of them.
    const struct {
        const char* name;
        std::function<void()> draw;
        std::vector<DrawnMark> marks;
    } cases[] = {
        {"early", [&] { fSituation.DrawEarlySelectionMarks(&scene); }, {{1, false}}},
        {"late", [&] { fSituation.DrawLateSelectionMarks(&scene); }, {{3, false}, {2, false}}},
        {"first only", [&] { fSituation.DrawSelectionMarkers(&scene, true); }, {{3, true}}},
        {"all", [&] { fSituation.DrawSelectionMarkers(&scene, false); }, {{3, true}, {2, true}, {1, true}}},
    };
    for (const auto& c : cases) {
        // The three selections write to one shared vector, so it is emptied before each case.
        drawn.clear();
        c.draw();
        EXPECT_EQ(drawn, c.marks) << c.name;
    }
}

// ---------------------------------------------------------------------------
// Planets by name and the horizon

constexpr SInt32 kMercuryID = 2;
constexpr SInt32 kMoonID = 10;
// About 6378 km, at 149.6 million km to the AU.
constexpr double kEarthRadius = 4.2635e-5;   // AU

// Returns the body it was given, so that naming can be nested in the call that puts the body into
// the tree.
TStaticPlanet* Named(TStaticPlanet* body, const char* name)
{
    LString255 text(name);
    body->SetPlanetName(text.AsStringPtr());
    return body;
}

// The Sun with Mercury and the Earth, the Moon around the Earth; Mercury
// and the Moon have the same name.
class PlanetSky : public ::testing::Test {
protected:
    // The Moon is added after Mercury, which makes it the last "Twin" and so the one a search by
    // name must find. The sky is built at the end, from the finished tree.
    PlanetSky()
    {
        Under(&fSun, Named(NewStoredBody(kPlainPlanetKind, kMercuryID, kSunID, 1.6e-5), "Twin"));
        TStaticPlanet* earth = Under(&fSun, Named(NewStoredBody(kPlainPlanetKind, kEarthID, kSunID, kEarthRadius), "Earth"));
        Under(earth, Named(NewStoredBody(kPlainPlanetKind, kMoonID, kEarthID, 1.16e-5), "Twin"));
        fSky = std::make_unique<TTestSky>(fSun, 2451545.0);
    }

    // Fetched anew at each use, because a test may replace the sky; a reference kept from before
    // would then refer to a destroyed situation.
    TSituation& Situation() { return *fSky->Situation(); }

    // Declared before the sky built from it, so it outlives that sky and can serve to build
    // another.
    TStaticPlanet fSun{kSunPlanetKind, kSunID, 0};
    std::unique_ptr<TTestSky> fSky;
};

TEST_F(PlanetSky, TheLastBodyOfTheNameIsFoundAndTheEarthStandsInForNone)
{
    const struct { const char* name; SInt32 id; } cases[] = {
        {"Twin", kMoonID}, {"Earth", kEarthID}, {"Nowhere", kEarthID}};
    for (const auto& c : cases) {
        TDynamicPlanet* found = Situation().FindPlanetByName(LString255(c.name));
        // Stops the test on null, since the next line reads through the pointer.
        ASSERT_NE(found, nullptr) << c.name;
        EXPECT_EQ(found->GetID(), c.id) << c.name;
    }
}

// The situation's own bodies for the planet locations.
class TSituationBodies : public TPlanetHost {
public:
    TLocationBody* GetPlanetByID(TSituationModel* situation, SInt32 id) override
    {
        return situation->GetPlanetByID(id);
    }
    TLocationBody* FindPlanetByName(TSituationModel* situation, const LString& name) override
    {
        // The cast holds because the situation model used in these tests is a TSituation.
        return static_cast<TSituation*>(situation)->FindPlanetByName(name);
    }
    // From here on the answers are fixed or empty and don't depend on the arguments; only the two
    // lookups above reach the real situation.
    const TBodyDescription* FindStaticPlanet(SInt32) override { return nullptr; }
    TSceneryEntry* FindScenery(SInt32) override { return nullptr; }
    double GetSunHeight(TSituationModel*, const TVector&, double) override { return 0.5; }
    Boolean ShowsEclipseSky(TSituationModel*) override { return false; }
    double GetSunEclipseFraction(TSituationModel*, const TVector&) override { return 0; }
    void BuildPlanetPanel(LView*, TPlanetLocation*) override {}
    void UpdateTimeDisplay(TSituationModel*) override {}
    void HideSplashWindow() override {}
};

// Standing on the Earth with a filled, shown horizon in the local view.
class HorizonTest : public PlanetSky {
protected:
    // The host is a global pointer, set before SetUp creates the planet location. The destructor
    // clears it, because the host is a member of this fixture and must not be reached by a later
    // test.
    HorizonTest() { gPlanetHost = &fHost; }
    ~HorizonTest() override { gPlanetHost = nullptr; }

    // Also called by hand to restore the starting state. It resets the location, the layer link,
    // the orientation and the horizon options, but not the planets' shown flag or the Earth's
    // radius.
    void SetUp() override
    {
        Situation().SetLocation(new TPlanetLocation(nullptr, kEarthID));
        Situation().fPlanetLayer = &fLayer;
        Situation().fLocalizer->SetOrientation(cmd_LocalOrientation);
        fLayer.fHorizonOptions.SetDefaults();
    }
    // The layer belongs to this fixture and is destroyed before the sky in the base class, so the
    // situation must let go of it first.
    void TearDown() override { Situation().fPlanetLayer = nullptr; }

    // A selection straight up (+1) or straight down (-1) in the local sky.
    std::unique_ptr<TTestSelection> Vertical(SInt32 sign, SInt32 id = 99)
    {
        auto selection = std::make_unique<TTestSelection>(id);
        const TFixedVector local(0, 0, sign * kUnitFixed);
        // The result depends on the localizer's present place and orientation, so a selection made
        // before a change of either may no longer be vertical afterwards.
        Situation().fLocalizer->ConvertBetweenFrames(frame_Local, frame_EquatorJ2000, local,
                                                      selection->fWhere);
        return selection;
    }

    TSituationBodies fHost;
    // Declared before the layer, whose initializer takes its address.
    TPlanetLayerHandler fHandler;
    TPlanetLayer fLayer{nullptr, &fHandler};
};

TEST_F(HorizonTest, OnlyAFilledShownGroundInTheLocalViewHidesWhatIsBelowIt)
{
    EXPECT_TRUE(Situation().IsBelowHorizon(Vertical(-1).get()));
    EXPECT_FALSE(Situation().IsBelowHorizon(Vertical(1).get()));

    // Each change takes away one condition for hiding. The radius of 2.7e-8 AU is about 4 km, too
    // small a body for its ground to hide anything.
    const struct { const char* name; std::function<void()> change; } cases[] = {
        {"planets hidden", [&] { fLayer.fPlanetOptions.fShown = false; }},
        {"horizon hidden", [&] { fLayer.fHorizonOptions.HideOption(); }},
        {"horizon a line", [&] { fLayer.fHorizonOptions.fHorizonStyle = kHorizonLine; }},
        {"see-through ground", [&] { fLayer.fHorizonOptions.fHorizonStyle = kHorizonSeeThrough; }},
        {"equatorial view", [&] { Situation().fLocalizer->SetOrientation(cmd_EquatorialOrientation); }},
        {"no planet layer", [&] { Situation().fPlanetLayer = nullptr; }},
        {"a body of 4 km", [&] { fSky->Body(kEarthID).GetStaticPlanet()->fRadius = 2.7e-8; }},
        {"in space", [&] { Situation().SetLocation(new TStationaryLocation(&Situation())); }},
    };
    for (const auto& c : cases) {
        // Detaches the layer from the old situation before the next line destroys it.
        TearDown();
        fSky = std::make_unique<TTestSky>(fSun, 2451545.0);
        // Set again along with the shown flag because SetUp touches neither; otherwise the 4 km
        // case could carry over into the one after it.
        fSky->Body(kEarthID).GetStaticPlanet()->fRadius = kEarthRadius;
        fLayer.fPlanetOptions.fShown = true;
        SetUp();
        // Shows that the object was hidden just before the change, so that the change alone
        // accounts for the opposite answer below.
        ASSERT_TRUE(Situation().IsBelowHorizon(Vertical(-1).get())) << c.name;
        c.change();
        EXPECT_FALSE(Situation().IsBelowHorizon(Vertical(-1).get())) << c.name;
    }
}

// The visible horizon: 34' of refraction at sea level; from 1000 m the
// geometric dip, acos(R / (R + h)), about 61' on the Earth.
TEST_F(HorizonTest, TheVisibleHorizonLiesBelowTheMathematicalOneByItsDip)
{
    // Builds a direction at the given altitude, with the cosine on a horizontal axis and the sine
    // on the vertical one, and tells whether it is hidden. Negative values lie below the
    // mathematical horizon.
    auto at = [&](double arcminutes) {
        const double altitude = arcminutes / 60.0 / kDegreesPerRadian;
        auto selection = std::make_unique<TTestSelection>(99);
        const TFixedVector local(SInt32(std::cos(altitude) * kUnitFixed), 0,
                                 SInt32(std::sin(altitude) * kUnitFixed));
        Situation().fLocalizer->ConvertBetweenFrames(frame_Local, frame_EquatorJ2000, local,
                                                      selection->fWhere);
        return Situation().IsBelowHorizon(selection.get());
    };
    TDynamicPlanet& earth = fSky->Body(kEarthID);
    // As a signed number this is -21239943, or about -0.00989 of the unit: the dip is kept as the
    // sine of a negative altitude, here -34'. So -30' is still visible and -40' is not.
    EXPECT_EQ(earth.GetHorizonDip(), SInt32(0xFEBBE779));
    EXPECT_FALSE(at(-30));
    EXPECT_TRUE(at(-40));

    Situation().fXLocation->SetElevation(1000.0);
    // The factor turns metres into AU, the unit of the radius.
    const double radius = kEarthRadius, r = radius + 1000.0 * 6.684587124055793e-12;
    // The sine of the dip: its cosine is R / r, so the sine is the root of r² - R² over r. For
    // 1000 m this gives about 0.0177, close to 61'.
    const double dip = std::sqrt(r * r - radius * radius) / r;
    EXPECT_NEAR(earth.GetHorizonDip() / 2147483647.0, -dip, 1e-9);
    EXPECT_NEAR(std::asin(dip) * kDegreesPerRadian * 60, 61.0, 1.0);
    // At sea level this direction would be hidden, being below -34'; the elevation brings it into
    // view.
    EXPECT_FALSE(at(-55));
    EXPECT_TRUE(at(-65));
}

// Both selections point straight down and are marked as planets, so only the id decides: the
// Earth's matches the body stood on, the Moon's doesn't.
TEST_F(HorizonTest, TheBodyOneStandsOnIsNeverBelowItsOwnHorizon)
{
    auto ground = Vertical(-1, kEarthID);
    ground->fIsPlanet = true;
    EXPECT_FALSE(Situation().IsBelowHorizon(ground.get()));
    auto moon = Vertical(-1, kMoonID);
    moon->fIsPlanet = true;
    EXPECT_TRUE(Situation().IsBelowHorizon(moon.get()));
}

// ---------------------------------------------------------------------------
// Select, select-and-zoom and home actions

class SelectActions : public SituationSelection {
protected:
    // The x of 0.1 is what the home test looks for after an undo, so the two have to be changed
    // together.
    void SetUp() override
    {
        SituationSelection::SetUp();
        auto* location = new TStationaryLocation(&fSituation);
        location->SetPosition(TVector(0.1, 0.9, 0.3));
        fSituation.SetViewingLocation(location);
        fScene.fSituation = &fSituation;
        fScene.fProjector = &fProjector;
    }
    // The projector is declared after the scene and so destroyed before it; the scene must not
    // keep the pointer.
    void TearDown() override { fScene.fProjector = nullptr; }   // the fixture's own

    // Read in the local frame, the one in which the test sets the centre, so the two can be
    // compared.
    TSphericalVector Centre()
    {
        TSphericalVector local;
        fProjector.GetLocalCentreSpherical(local);
        return local;
    }
    // Goes through the situation's command dispatch instead of calling the action, so the way from
    // the command to the submitted action is tested too.
    void Undo() { fSituation.DispatchCommand(cmd_Undo, nullptr); }
    void Redo() { fSituation.DispatchCommand(cmd_Redo, nullptr); }

    TScene fScene;
    TStereographicProjection fProjector{VPoint{600, 800}, 0.3, 1.0, 1000.0, fSituation.fLocalizer};
};

// The view and selection state an action exchanges.
struct ViewState {
    std::vector<SInt32> selected;
    double longitude;
    double scale;
};

TEST_F(SelectActions, UndoAndRedoExchangeTheSelectionWithTheViewAndTheScale)
{
    // The same four messages are expected for undo and redo, with and without zoom.
    const std::vector<SInt32> swapSent{msg_SelectionMarksChanging, msg_SelectionMarksChanging,
                                       msg_DisplayChanged, msg_DisplayChanged};
    for (const bool zoom : {false, true}) {
        fSituation.SelectOnly(new TTestSelection(1));
        fProjector.SetScale(1000.0);
        // Read afresh in each pass: the first pass ends with a redo, which leaves the view 0.2
        // further on, and the second starts from there.
        const TSphericalVector start = Centre();
        const ViewState before{{1}, start.longitude, 1000.0};

        // The maker selects, moves and zooms, then submits what was.
        TSelectionList* held = fSituation.CopySelectedList();
        const TSphericalVector moved(start.longitude + 0.2, start.latitude, 1.0);
        fProjector.SetCentreSpherical(kLocalFrame, &moved, true);
        fSituation.SelectOnly(new TTestSelection(2));
        if (zoom) {
            fProjector.SetScale(2000.0);
            // The action is given the former scale, centre and selection, all taken before the
            // changes; the new ones are already in force when it is submitted.
            fSituation.SubmitAction(new TSelectZoomAction(&fScene, 1000.0, start, held, kSkyActionStrings, 7, true));
        } else {
            // This action takes no scale, and the scale stays at 1000 throughout this pass.
            fSituation.SubmitAction(new TSelectAction(&fScene, start, held, kSkyActionStrings, 26, true));
        }
        const ViewState after{{2}, Centre().longitude, fProjector.fScale};

        // The second round shows that a redo leaves the action ready for another undo, with
        // neither state lost in the exchange.
        for (int round = 0; round < 2; ++round) {
            for (const ViewState* expected : {&before, &after}) {
                Sent();
                // The address tells the two states apart: the former state is reached by an undo,
                // the later one by a redo.
                expected == &before ? Undo() : Redo();
                const char* what = zoom ? "SZOO" : "SELE";
                EXPECT_EQ(IdsOf(*fSituation.fSelectedList), expected->selected) << what;
                EXPECT_NEAR(Centre().longitude, expected->longitude, 1e-6) << what;
                EXPECT_DOUBLE_EQ(fProjector.fScale, expected->scale) << what;
                EXPECT_EQ(Sent(), swapSent) << what;
            }
        }
    }
}

TEST_F(SelectActions, GoingHomeIsUndoneWithTheLocationTheDateAndTheFlowOfTime)
{
    // Reads the location through the situation at each call, because undo and redo install another
    // one. The cast holds since both places are stationary locations.
    auto position = [&] {
        return static_cast<TStationaryLocation*>(fSituation.fXLocation)->GetPosition().x;
    };
    fSituation.fTime->SetJulianDate(2451545.0, false);
    fSituation.fTime->SetFlowCommand(cmd_RunForward, false);
    fSituation.SelectOnly(new TTestSelection(1));
    const TSphericalVector start = Centre();

    // Home: another place, date and selection, the time stopped.
    auto* home = new TStationaryLocation(&fSituation);
    home->SetPosition(TVector(0.5, 0.5, 0.5));
    // Made before anything changes, so its arguments describe the state to return to. The location
    // is cloned because the situation's own is replaced below.
    THomeAction* action = new THomeAction(&fScene, 2451545.0, cmd_RunForward,
                                          fSituation.fXLocation->CloneLocation(&fSituation),
                                          fProjector.fScale, start, fSituation.CopySelectedList(),
                                          kSkyActionStrings, 9, true);
    fSituation.SetViewingLocation(home);
    fSituation.fTime->SetJulianDate(2460000.5, false);
    fSituation.fTime->SetFlowCommand(cmd_RunBackward, false);
    fSituation.SelectOnly(nullptr);
    fSituation.SubmitAction(action);

    for (int round = 0; round < 2; ++round) {
        Sent();
        Undo();
        EXPECT_DOUBLE_EQ(position(), 0.1);
        EXPECT_DOUBLE_EQ(fSituation.fTime->GetJulianDate(), 2451545.0);
        EXPECT_EQ(fSituation.fTime->GetFlowCommand(), cmd_RunForward);
        EXPECT_EQ(IdsOf(*fSituation.fSelectedList), std::vector<SInt32>{1});
        const std::vector<SInt32> sent = Sent();
        // One undo restores both the date and the flow of time, yet just one time message is
        // expected, and likewise one for the location.
        EXPECT_EQ(std::count(sent.begin(), sent.end(), msg_LocationInstalled), 1) << "undo";
        EXPECT_EQ(std::count(sent.begin(), sent.end(), msg_TimeChanged), 1) << "undo";

        Redo();
        EXPECT_DOUBLE_EQ(position(), 0.5);
        EXPECT_DOUBLE_EQ(fSituation.fTime->GetJulianDate(), 2460000.5);
        EXPECT_EQ(fSituation.fTime->GetFlowCommand(), cmd_RunBackward);
        EXPECT_TRUE(IdsOf(*fSituation.fSelectedList).empty());
        // Compares the number of messages, not their kinds or order.
        EXPECT_EQ(Sent().size(), sent.size()) << "redo sends what undo sent";
    }
}

} // namespace
