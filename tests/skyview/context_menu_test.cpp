// The sky view's context menu: what it offers for the object under a
// click, the choice a left click makes without showing it, and the
// plug-ins' part.
#include "skyview/TSceneContextMenu.h"

#include "astronomy/AstroConstants.h"
#include "astronomy/HomeLocation.h"
#include "astronomy/OrbitalElements.h"
#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TFlowingTime.h"
#include "astronomy/TPlanetLocation.h"
#include "core/LString.h"
#include "layers/TPlanetDataInterface.h"
#include "layers/TPlanetSelection.h"
#include "support/own_bodies.h"
#include "toolbox/TbFiles.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TSkyViewHost.h"
#include "layers/TToggleAction.h"
#include "renderer/TProjector.h"
#include "skyview/TPickHost.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "support/built_planets.h"
#include "support/data_folder.h"
#include "support/test_object_layer.h"
#include "toolbox/TbResources.h"
#include "toolbox/TbKeys.h"
#include "toolkit/LMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using TestSupport::TTestObject;

// The sounds asked for; the program has only the sounds listed.
class TSoundLog : public TPickHost {
public:
    Boolean AreSoundsOn() const override { return true; }
    // Answers from fHave, which starts empty, so a test that leaves it alone sees the sound used
    // when an object's own is lacking.
    Boolean HasSound(SInt16 soundID) const override { return fHave.count(soundID) != 0; }
    void PlaySound(SInt16 soundID) override { fPlayed.push_back(soundID); }
    Boolean IsOnDuty() const override { return true; }
    void SelectPlanetRow(TDynamicPlanet*) override {}

    std::set<SInt16> fHave;
    std::vector<SInt16> fPlayed;
};

// The undo text items of the actions submitted.
class TActionLogSituation : public TSituation {
public:
    // Passes the action on to the real situation after noting it, so selections and undo work as
    // usual while the log grows by one item per submitted action.
    void SubmitAction(LUndoableAction* action) override
    {
        SInt16 list = 0, item = 0;
        // Read before the base class gets the action, so the log does not depend on what becomes
        // of the action there. The list number is dropped; the tests compare item numbers alone.
        action->GetTextIndex(list, item);
        fUndoItems.push_back(item);
        TSituation::SubmitAction(action);
    }
    std::vector<SInt16> fUndoItems;
};

struct TItem {
    std::string text;
    SInt32 command;
    bool operator==(const TItem&) const = default;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of TItem;
// without it a failed comparison would not print the text and command readably.
void PrintTo(const TItem& item, std::ostream* out)
{
    *out << '"' << item.text << "\" " << item.command;
}

// The menu as the user would see it, and the command the test chooses.
std::vector<TItem> sShownItems;
// The command ChooseFromMenu returns. It outlives a single test, so SetUp puts it back to 0, which
// the tests use when they look at the menu and choose nothing.
SInt32 sChoice = 0;

// Stands in for showing the menu: copies the items into sShownItems, then answers with a command
// rather than an item index. The copy is taken before the choice is carried out, so it shows the
// state the user would have chosen from.
SInt32 ChooseFromMenu(LMenu& menu)
{
    sShownItems.clear();
    // Menu items count from 1, so the last one is NumberOfItems() itself.
    for (SInt16 item = 1; item <= menu.NumberOfItems(); ++item) {
        LString255 text;
        menu.GetItemTextAt(item, text);
        // The length is passed along because the text of an LString255 is counted by its length
        // byte, not ended by a zero.
        sShownItems.push_back({std::string(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length()),
                               menu.CommandForItem(item)});
    }
    return sChoice;
}

// A QDPoint takes the vertical coordinate first: this is 150 down and 200 across, the middle of
// the pane 400 wide and 300 high that SetUp makes.
constexpr QDPoint kStarPoint{150, 200};
constexpr QDPoint kOtherStarPoint{100, 260};
// 70 below and 80 left of the first star, and farther still from the second, so a click here meets
// neither.
constexpr QDPoint kEmptyPoint{220, 120};

// Builds a scene over a real situation, with two test stars in a layer and the chooser, sounds and
// plug-ins replaced through globals. Clicks go straight to RunContextMenu; tests then read the
// shown items, the selection, the sounds and the undo items. Derived fixtures add layers and place
// the situation through the two hooks.
class ContextMenu : public testing::Test {
protected:
    void SetUp() override
    {
        FileSpec spec;
        // A failed ASSERT leaves SetUp early, and googletest still runs TearDown, which therefore
        // has to cope with a half-built fixture.
        ASSERT_EQ(TestSupport::MakeDataFolderResourceSpec(&spec), noErr) << TestSupport::DataFolderResourcePath();
        fResources = TbOpenResourceFile(&spec, 1);
        ASSERT_GT(fResources, 0) << TestSupport::DataFolderResourcePath();
        fObjects = new TestSupport::TTestObjectLayerHandler;
        // The hook's handlers enter the list ahead of the test layer, and all of them are in
        // before the situation is made.
        AddHandlers();
        fHandlers.AddHandler(fObjects, false);
        // Set just around the making of the situation, so the pointer to this fixture's list does
        // not linger in the global.
        gHandlersWithoutApplication = &fHandlers;
        fSituation = std::make_unique<TActionLogSituation>();
        gHandlersWithoutApplication = nullptr;
        // Comes before the scene is made, so the scene starts from the place and time the hook
        // chose.
        PlaceSituation();
        fScene = std::make_unique<TScene>(SPaneInfo{FourCharCode("SkyV"), 400, 300, true, true, {}, 0, 0, 0, nullptr},
                                          SViewInfo{0, 0, 0, 0, 1, 1, 0}, fSituation.get(), 0.0, 0.0, 500.0, false);
        // Needs the scene, since the star's direction is worked out from a point through the
        // scene's projector.
        AddObject(1, kStarPoint, 2.0, 9101, "Alpha");
        AddObject(2, kOtherStarPoint, 3.0, 9102, "Beta");
        gPickHost = &fSounds;
        TSceneContextMenu::SetChooserForTesting(ChooseFromMenu);
        sChoice = 0;
    }
    void TearDown() override
    {
        TSceneContextMenu::SetChooserForTesting(nullptr);
        gPickHost = nullptr;
        // The plug-ins are locals of the test bodies and gone by now, so the pointer must be
        // cleared before another test clicks.
        gPickPlugins = nullptr;
        // Not positive when SetUp stopped before or at opening the file; then there is nothing to
        // close.
        if (fResources > 0)
            TbCloseResourceFile(fResources);
    }

    // Before the situation is made, and once it is.
    virtual void AddHandlers() {}
    virtual void PlaceSituation() {}

    void AddObject(SInt32 number, QDPoint at, double magnitude, SInt16 sound, const char* name)
    {
        // The point is turned into a direction once, with the view as it is now. When the view
        // moves later, the object keeps its direction and no longer lies at that point.
        fObjects->fObjects.push_back(
            TTestObject{number, TestSupport::DirectionAtPoint(*fScene->fProjector, at), magnitude, sound, name});
    }
    static SClickRecord Click(QDPoint at, UInt16 modifiers = 0)
    {
        SClickRecord click{};
        click.localPoint = at;
        // The pane's offsets are zero in SetUp, so the same point serves for both coordinates.
        click.portPoint = at;
        click.macEvent.modifiers = modifiers;
        return click;
    }
    // A left click with the arrow: the menu's first choice, unseen.
    void LeftClick(QDPoint at, UInt16 modifiers = 0) { fScene->RunContextMenu(Click(at, modifiers), false); }
    // A right click; the menu answers sChoice.
    std::vector<TItem> RightClick(QDPoint at, SInt32 choice = 0)
    {
        sChoice = choice;
        // Cleared here as well as in the chooser, so a click that never reaches the chooser
        // returns an empty list instead of the previous menu.
        sShownItems.clear();
        fScene->RunContextMenu(Click(at), true);
        return sShownItems;
    }
    // The selected identifiers in the order of the list, whose positions count from 1. Tests
    // compare whole vectors, so they check that order too.
    std::vector<SInt32> Selected() const
    {
        std::vector<SInt32> numbers;
        for (ArrayIndexT i = 1; i <= ArrayIndexT(fSituation->fSelectedList->GetCount()); ++i)
            numbers.push_back(fSituation->fSelectedList->GetSelection(i)->GetIdentifier());
        return numbers;
    }

    SInt16 fResources = 0;
    TLayerHandlerList fHandlers;
    TestSupport::TTestObjectLayerHandler* fObjects = nullptr;   // the list's
    // Declared before fScene, which is given a pointer to it: members are destroyed in reverse
    // order, so the scene goes first.
    std::unique_ptr<TActionLogSituation> fSituation;
    std::unique_ptr<TScene> fScene;
    TSoundLog fSounds;
};

std::vector<SInt32> Commands(const std::vector<TItem>& items)
{
    std::vector<SInt32> commands;
    for (const TItem& item : items)
        commands.push_back(item.command);
    return commands;
}

TEST_F(ContextMenu, EmptySkyOffersTheBarePositionOnlyAndNoSeparatorBeforeIt)
{
    const std::vector<SInt32> commands = Commands(RightClick(kEmptyPoint));
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands[0], kCentreObjectCommand);
    // A separator carries command 0, so the loop also fails if one appears anywhere in this menu.
    for (SInt32 command : commands)
        EXPECT_TRUE(command == kCentreObjectCommand || command == kZoomObjectCommand) << command;

    // With a selection the first item clears it, named when it is alone.
    LeftClick(kStarPoint);
    const std::vector<TItem> items = RightClick(kEmptyPoint);
    ASSERT_GE(items.size(), 3u);
    // On empty sky the item carries kDeselectAllCommand, although its text names one star; on the
    // star itself the same text comes with kSelectObjectCommand.
    EXPECT_EQ(items[0], (TItem{"Deselect \"Alpha\"", kDeselectAllCommand}));
    EXPECT_EQ(items[1].command, 0);   // the separator
    EXPECT_EQ(items[2].command, kCentreObjectCommand);
}

TEST_F(ContextMenu, AnObjectIsOfferedForSelectionThenForDeselection)
{
    std::vector<TItem> items = RightClick(kStarPoint, kSelectObjectCommand);
    ASSERT_GE(items.size(), 4u);
    EXPECT_EQ(items[0], (TItem{"Select \"Alpha\"", kSelectObjectCommand}));
    EXPECT_EQ(items[2].command, kCentreObjectCommand);
    EXPECT_EQ(items.back(), (TItem{"Get Info", kObjectInfoCommand}));
    EXPECT_EQ(Selected(), (std::vector<SInt32>{1}));
    EXPECT_EQ(fSounds.fPlayed, (std::vector<SInt16>{9026}));   // the program lacks the star's own

    fSounds.fPlayed.clear();
    // The same command now does the opposite: kSelectObjectCommand toggles, and the item's text
    // tells which way. The text still reads "Deselect" although the star is deselected on return,
    // as the items were copied before the choice took effect.
    items = RightClick(kStarPoint, kSelectObjectCommand);
    EXPECT_EQ(items[0], (TItem{"Deselect \"Alpha\"", kSelectObjectCommand}));
    EXPECT_TRUE(Selected().empty());
    EXPECT_TRUE(fSounds.fPlayed.empty());
    // Selecting logged 4 and deselecting 26, one action for each right click.
    EXPECT_EQ(fSituation->fUndoItems, (std::vector<SInt16>{4, 26}));
}

TEST_F(ContextMenu, ALeftClickSelectsWithTheObjectsSoundAndEmptySkyClearsSilently)
{
    fSounds.fHave = {9101};
    LeftClick(kStarPoint);
    EXPECT_EQ(Selected(), (std::vector<SInt32>{1}));
    EXPECT_EQ(fSounds.fPlayed, (std::vector<SInt16>{9101}));
    // Another object replaces it; Shift adds it.
    LeftClick(kOtherStarPoint);
    EXPECT_EQ(Selected(), (std::vector<SInt32>{2}));
    LeftClick(kStarPoint, shiftKey);
    // Star 2 was selected first, yet star 1 is expected ahead of it.
    EXPECT_EQ(Selected(), (std::vector<SInt32>{1, 2}));

    fSounds.fPlayed.clear();
    LeftClick(kEmptyPoint);
    EXPECT_TRUE(Selected().empty());
    EXPECT_TRUE(fSounds.fPlayed.empty());
    // Select 1, replace it by 2, add 1 with Shift, clear: four clicks, four actions. Replacing is
    // a single action, with no separate deselection logged.
    EXPECT_EQ(fSituation->fUndoItems, (std::vector<SInt16>{4, 4, 4, 26}));

    // Nothing selected and nothing under the click: nothing happens.
    LeftClick(kEmptyPoint);
    EXPECT_EQ(fSituation->fUndoItems.size(), 4u);

    // Each step is undone in turn.
    fSituation->DispatchCommand(cmd_Undo, nullptr);
    // The first undo takes back the clearing, the second the adding of star 1.
    EXPECT_EQ(Selected(), (std::vector<SInt32>{1, 2}));
    fSituation->DispatchCommand(cmd_Undo, nullptr);
    EXPECT_EQ(Selected(), (std::vector<SInt32>{2}));
}

TEST_F(ContextMenu, OneOfSeveralSelectedObjectsIsDeselectedOnlyWithShift)
{
    LeftClick(kOtherStarPoint);
    LeftClick(kStarPoint, shiftKey);
    const size_t steps = fSituation->fUndoItems.size();

    LeftClick(kStarPoint);
    EXPECT_EQ(Selected(), (std::vector<SInt32>{1, 2}));
    // An unchanged count shows that the plain click submitted nothing, rather than an action that
    // left the selection as it was.
    EXPECT_EQ(fSituation->fUndoItems.size(), steps);

    LeftClick(kStarPoint, shiftKey);
    EXPECT_EQ(Selected(), (std::vector<SInt32>{2}));
    EXPECT_EQ(fSituation->fUndoItems.back(), 26);

    // Alone, a selected object stays selected however it is clicked.
    LeftClick(kOtherStarPoint);
    // Shift removes a star from several, as above, but not the last one. A right click's
    // "Deselect" item can still remove it.
    LeftClick(kOtherStarPoint, shiftKey);
    EXPECT_EQ(Selected(), (std::vector<SInt32>{2}));
}

TEST_F(ContextMenu, CentringLocksTheViewOnTheObjectAsOneUndoStep)
{
    RightClick(kStarPoint, kCentreObjectCommand);
    ASSERT_NE(fScene->fLockedObject, nullptr);
    EXPECT_EQ(fScene->fLockedObject->GetIdentifier(), 1);
    TFixedVector viewDirection{0, 0, 0};
    fScene->fProjector->GetCentre(frame_EquatorJ2000, viewDirection);
    VPoint centre{}, star{};
    fScene->fProjector->ProjectToPoint(frame_EquatorJ2000, &viewDirection, &centre);
    // The star is projected anew from its stored direction, since its original click point says
    // nothing once the view may have moved. One pixel of tolerance allows for rounding.
    fScene->fProjector->ProjectToPoint(frame_EquatorJ2000, &fObjects->fObjects[0].fDirection, &star);
    EXPECT_NEAR(star.h, centre.h, 1);
    EXPECT_NEAR(star.v, centre.v, 1);
    // Turning the view and locking it are one action together, and centring leaves the selection
    // empty.
    EXPECT_EQ(fSituation->fUndoItems, (std::vector<SInt16>{8}));
    EXPECT_TRUE(Selected().empty());
}

// Carries out the commands it was given, and notes what it was offered.
class TFakePlugins : public TPickPlugins {
public:
    void AddContextMenuItems(TSelection* object, TSituation*, Boolean objectSelected, LMenu* menu) override
    {
        // -1 records a call without an object, which keeps it apart from the stars' numbers and
        // from the 0 that means no call was made.
        fOfferedObject = object != nullptr ? object->GetIdentifier() : -1;
        fObjectSelected = objectSelected;
        // Inserts after the present last item, so the plug-in's item ends the menu.
        menu->AddItemAt(LString255("Plug-in item"), kPluginCommand, menu->NumberOfItems());
    }
    Boolean OfferContextCommand(TSelection* target, TSituation*, Boolean targetSelected, SInt16 itemIndex,
                                SInt32 command) override
    {
        fOffers.push_back({command, itemIndex, target != nullptr ? target->GetIdentifier() : -1, targetSelected});
        // True tells the view that the command has been dealt with, and the view then leaves its
        // own handling out.
        return command == fTakes;
    }
    void ReportObjectUnderMouse(TSelection*, TSituation*) override {}

    struct TOffer {
        SInt32 command;
        SInt16 itemIndex;
        SInt32 target;
        Boolean targetSelected;
        bool operator==(const TOffer&) const = default;
    };
    static constexpr SInt32 kPluginCommand = 20000;
    SInt32 fTakes = 0;
    SInt32 fOfferedObject = 0;
    Boolean fObjectSelected = true;
    std::vector<TOffer> fOffers;
};

TEST_F(ContextMenu, APluginAddsItemsOnRightClicksAndItsCommandStopsTheViewsOwn)
{
    TFakePlugins plugins;
    gPickPlugins = &plugins;
    plugins.fTakes = kSelectObjectCommand;

    const std::vector<TItem> items = RightClick(kStarPoint, kSelectObjectCommand);
    EXPECT_EQ(items.back(), (TItem{"Plug-in item", TFakePlugins::kPluginCommand}));
    EXPECT_EQ(plugins.fOfferedObject, 1);
    EXPECT_FALSE(plugins.fObjectSelected);
    // One offer: the select command, at item 1 because menu items count from 1, for star 1, which
    // was not selected. As the plug-in took it, the selection and the undo log stay empty.
    EXPECT_EQ(plugins.fOffers, (std::vector<TFakePlugins::TOffer>{{kSelectObjectCommand, 1, 1, false}}));
    EXPECT_TRUE(Selected().empty());
    EXPECT_TRUE(fSituation->fUndoItems.empty());

    // A command it does not take is the view's; a left click adds no items.
    plugins.fTakes = 0;
    // Neither a star's number nor -1, so finding 0 afterwards proves that AddContextMenuItems was
    // not called.
    plugins.fOfferedObject = 0;
    LeftClick(kStarPoint);
    EXPECT_EQ(plugins.fOfferedObject, 0);
    EXPECT_EQ(Selected(), (std::vector<SInt32>{1}));
}

// The plug-ins hear whether the menu's own object is selected. A right click
// on empty sky while a star is selected offers "deselect" for that star,
// but the bare position the menu is for is not selected.
TEST_F(ContextMenu, PluginsAreToldWhetherTheMenusObjectIsSelected)
{
    TFakePlugins plugins;
    gPickPlugins = &plugins;
    const struct {
        const char* what;
        bool starSelected;
        QDPoint at;
        bool told;
    } cases[] = {
        {"the star, not selected", false, kStarPoint, false},
        {"the star, selected", true, kStarPoint, true},
        {"empty sky, the star selected", true, kEmptyPoint, false},
        {"the other star, the star selected", true, kOtherStarPoint, false},
    };
    for (const auto& c : cases) {
        // The previous case may have left the star selected; each case starts from an empty
        // selection.
        if (!Selected().empty())
            LeftClick(kEmptyPoint);
        if (c.starSelected)
            LeftClick(kStarPoint);
        ASSERT_EQ(Selected().size(), c.starSelected ? 1u : 0u) << c.what;
        // Preset to the opposite of the expected answer, so the check passes only if the plug-in
        // was really called. For the selected star it is false here and has to become true.
        plugins.fObjectSelected = !c.told;
        RightClick(c.at);
        EXPECT_EQ(plugins.fObjectSelected, c.told) << c.what;
    }
}

// ---------------------------------------------------------------------------
// Bodies of the built planet data

constexpr SInt32 kMarsID = 6;

// Runs the same menu over built planets, seen from the Earth at J2000. The planet host and the
// home location are globals, so they are set before the base fixture builds anything and taken
// away after the scene and situation are gone.
class BodyContextMenu : public ContextMenu {
protected:
    void SetUp() override
    {
        RegisterOrbitalElementClasses();
        gPlanetHost = &fBodies;
        // Kept so that TearDown can put back whatever home was there before the fixture's own
        // replaced it.
        fSavedHome = gHomeLocation;
        gHomeLocation = new TPlanetLocation(nullptr, kEarthID);
        ContextMenu::SetUp();
    }
    void TearDown() override
    {
        ContextMenu::TearDown();
        // Destroyed here rather than with the fixture's members, because those would go only after
        // the host and the home location had been taken away. The scene goes before the situation
        // it points to.
        fScene.reset();
        fSituation.reset();
        delete gHomeLocation;
        gHomeLocation = fSavedHome;
        gPlanetHost = nullptr;
    }
    void AddHandlers() override { TestSupport::AddBuiltPlanets(fHandlers, fBodies); }
    void PlaceSituation() override
    {
        fSituation->SetLocation(new TPlanetLocation(nullptr, kEarthID));
        // A fixed date puts the bodies in the same places on every run.
        fSituation->fTime->SetJulianDate(kJ2000, false);
    }
    // The view centred on the body, which the test layer then answers
    // there; the point of the body.
    QDPoint ShowBody(SInt32 id)
    {
        // The number is 100 plus the body's, 106 for Mars, clear of stars 1 and 2. The direction
        // is left zero; the last field ties the entry to the body.
        fObjects->fObjects.push_back(TTestObject{100 + id, TFixedVector{0, 0, 0}, 1.0, 0, "", id});
        TFixedVector position{0, 0, 0};
        // Takes the body's direction from the situation, so its place and date must be set
        // already, as PlaceSituation does.
        TPlanetSelection(*fSituation->GetPlanetByID(id)).GetPosition(fSituation.get(), position, 0.0);
        fScene->fProjector->CentreOnVector(frame_EquatorJ2000, &position, true);
        VPoint at{};
        EXPECT_TRUE(fScene->fProjector->ProjectToPoint(frame_EquatorJ2000, &position, &at));
        // VPoint is read by name because QDPoint wants the vertical first. The view was just
        // centred on the body, so the values fit 16 bits.
        return QDPoint{SInt16(at.v), SInt16(at.h)};
    }
    // Dereferences without a check: the id has to be one of the built planets.
    TDynamicPlanet& Body(SInt32 id) { return *fSituation->GetPlanetByID(id); }

    TestSupport::TOwnBodies fBodies;
    TPlanetLocation* fSavedHome = nullptr;
};

bool Has(const std::vector<TItem>& items, SInt32 command)
{
    const std::vector<SInt32> commands = Commands(items);
    return std::find(commands.begin(), commands.end(), command) != commands.end();
}

TEST_F(BodyContextMenu, ASelectedPlanetIsOfferedForDeselectionWithItsOrbitPathsAndView)
{
    const QDPoint mars = ShowBody(kMarsID);
    LeftClick(mars);
    ASSERT_EQ(fSituation->CountSelected(), 1);
    // Drops the sound of selecting, so the empty log below speaks for the deselection alone.
    fSounds.fPlayed.clear();

    const std::vector<TItem> items = RightClick(mars, kSelectObjectCommand);
    ASSERT_FALSE(items.empty());
    // rfind from position 0 can match only at the start, so this tests the prefix and leaves the
    // body's name open.
    EXPECT_EQ(items[0].text.rfind("Deselect \"", 0), 0u) << items[0].text;
    EXPECT_EQ(items[0].command, kSelectObjectCommand);
    for (SInt32 command : {kViewFromBodyCommand, kShowOrbitCommand, kLocalPathCommand, kCelestialPathCommand})
        EXPECT_TRUE(Has(items, command)) << command;
    EXPECT_EQ(fSituation->CountSelected(), 0);
    EXPECT_TRUE(fSounds.fPlayed.empty());
    EXPECT_EQ(fSituation->fUndoItems.back(), 26);
}

TEST_F(BodyContextMenu, TheSunHasPathsButNoOrbitItem)
{
    const std::vector<TItem> items = RightClick(ShowBody(kSunID));
    EXPECT_FALSE(Has(items, kShowOrbitCommand));
    for (SInt32 command : {kViewFromBodyCommand, kLocalPathCommand, kCelestialPathCommand})
        EXPECT_TRUE(Has(items, command)) << command;
}

TEST_F(BodyContextMenu, TheOrbitItemTogglesTheOrbitAndTheViewFromABodyIsOneUndoStep)
{
    const QDPoint mars = ShowBody(kMarsID);
    // Read beforehand, as the test relies on the flip and not on whether orbits start out shown.
    const Boolean shown = Body(kMarsID).fOrbitShown;
    RightClick(mars, kShowOrbitCommand);
    EXPECT_NE(Body(kMarsID).fOrbitShown, shown);
    EXPECT_EQ(fSounds.fPlayed, (std::vector<SInt16>{9033}));

    RightClick(mars, kViewFromBodyCommand);
    ASSERT_NE(fSituation->fXLocation->GetPlanet(), nullptr);
    EXPECT_EQ(fSituation->fXLocation->GetPlanet()->GetPlanetID(), kMarsID);
    // 17 stands alone in the log, so the orbit toggled before it submitted no undoable action.
    EXPECT_EQ(fSituation->fUndoItems, (std::vector<SInt16>{17}));
    EXPECT_EQ(fSounds.fPlayed.back(), 9000);
    fSituation->DispatchCommand(cmd_Undo, nullptr);
    // Back to the Earth, where PlaceSituation had put the situation.
    EXPECT_EQ(fSituation->fXLocation->GetPlanet()->GetPlanetID(), kEarthID);
}

} // namespace
