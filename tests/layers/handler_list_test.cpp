// The list of layer handlers: its order, lookups, the layers it makes, the
// Display menu, handlers added later, and the walk over a data folder.
#include "layers/DamagedDataFiles.h"
#include "layers/TLayerHandlerList.h"

#include "core/LItemArray.h"
#include "astronomy/OrbitalElements.h"
#include "core/LString.h"
#include "core/w_MacToolbox.h"
#include "layers/TChunkedData.h"
#include "layers/TCustomLayerHandler.h"
#include "layers/TLayerHandler.h"
#include "layers_fixture.h"
#include "layers/TOption.h"
#include "layers/TPlanetLayerHandler.h"
#include "layers/TPreferences.h"
#include "layers/TSkyViewHost.h"
#include "layers/TStarLayer.h"
#include "layers/TStarOptions.h"
#include "renderer/SphereTables.h"
#include "renderer/TSphereChunks.h"
#include "support/preferences_host.h"
#include "support/chunked_file_bytes.h"
#include "support/assertion_capture.h"
#include "toolkit/LMenuBar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace LayerTests;

namespace {

// List positions count from 1 up to and including GetCount, and an empty list gives an empty
// vector.
std::vector<SInt32> OrdersOf(const TLayerHandlerList& list)
{
    std::vector<SInt32> orders;
    for (ArrayIndexT index = 1; index <= ArrayIndexT(list.GetCount()); ++index)
        orders.push_back(list.HandlerAt(index)->fOrder);
    return orders;
}

// The length is passed along with the pointer, so the text need not end in a zero byte.
std::string TextOf(const LString& text)
{
    return std::string(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length());
}

bool AnyReportContains(const TestSupport::AssertionCollector& reports, const std::string& text)
{
    return std::any_of(reports.All().begin(), reports.All().end(),
                       [&](const std::string& r) { return r.find(text) != std::string::npos; });
}

// The resources are a member of the base fixture, so they exist before the SetUp of the derived
// fixtures runs and last until after their TearDown.
class HandlerListTest : public testing::Test {
protected:
    DataFolderResources fResources;
};

} // namespace

TEST(HandlerListOrder, ShellSortPutsEveryCountInAscendingOrder)
{
    // Counts around the sort's gaps (1, 4, 13, 40) and orders with repeats.
    for (int count : {0, 1, 2, 4, 5, 13, 14, 40, 41, 100}) {
        TLayerHandlerList list;
        for (int i = 0; i < count; ++i) {
            // 7919 leaves 7 when divided by 23, so the orders begin 0, 3500, 7000, 10500, 2500 and
            // go on out of sequence. After 23 handlers the values come round again, which gives
            // the counts 40, 41 and 100 their repeats.
            SInt32 order = SInt32((i * 7919) % 23) * 500;
            list.AddHandler(new TFakeHandler(100 + i, order), false);
        }
        list.SortItems();
        std::vector<SInt32> orders = OrdersOf(list);
        EXPECT_TRUE(std::is_sorted(orders.begin(), orders.end())) << count << " handlers";
        EXPECT_EQ(orders.size(), size_t(count));
    }
}

TEST(HandlerListOrder, OutOfOrderOnlyWhenTheFirstComesLater)
{
    TLayerHandlerList list;
    TLayerHandler* early = new TFakeHandler(1, 1000);
    TLayerHandler* late = new TFakeHandler(2, 2000);
    TLayerHandler* alsoEarly = new TFakeHandler(3, 1000);
    // The comparison works on items of the list, and those are handler pointers, so it is given
    // the addresses of the pointers.
    EXPECT_EQ(list.IsOutOfOrder(&late, &early), 1);
    EXPECT_EQ(list.IsOutOfOrder(&early, &late), 0);
    // Equal orders count as being in order, so the sort has no reason to exchange two such
    // handlers.
    EXPECT_EQ(list.IsOutOfOrder(&early, &alsoEarly), 0);
    // These three were not handed to the list, so the test has to delete them itself.
    delete early;
    delete late;
    delete alsoEarly;
}

TEST_F(HandlerListTest, BuiltInHandlersComeInTheirOwnOrderUnsorted)
{
    TLayerHandlerList list;
    list.CreateBuiltInHandlers();
    // CreateBuiltInHandlers leaves the handlers in the order it makes them, unlike AddHandler,
    // after which the list is in order. Whoever needs them by order has to call SortItems, which
    // here moves 6000 from the end to before 7000.
    EXPECT_EQ(SerialsOf(list),
              (std::vector<SInt32>{1000, 55000, 60000, 3000, 5000, 5500, 7000, 6000}));
    list.SortItems();
    EXPECT_EQ(OrdersOf(list),
              (std::vector<SInt32>{1000, 3000, 5000, 5500, 6000, 7000, 55000, 60000}));
}

TEST_F(HandlerListTest, BuiltInHandlersCarryTheirKinds)
{
    TLayerHandlerList list;
    list.CreateBuiltInHandlers();
    // The zero in the options column marks the one handler, 55000, that keeps no option records.
    // For it the loop below expects three null pointers.
    const struct {
        SInt32 serial;
        SInt16 code;
        UInt8 category;
        OSType options;   // class ID of the records, 0 for none
        const char* name;
    } kinds[] = {
        {1000, 0, 2, FourCharCode("BaOp"), "Sky Layer"},
        {55000, 0, 2, 0, "Sky Layer"},
        {60000, 0, 5, FourCharCode("InOp"), "Sky Layer"},
        {3000, 0, 1, FourCharCode("LSOp"), "Alt-Azimuth Grid"},
        {5000, 0, 1, FourCharCode("CSOp"), "Equatorial Grid"},
        {5500, 0, 1, FourCharCode("GSOp"), "Galactic Grid"},
        {7000, 0, 1, FourCharCode("ESOp"), "Ecliptic Grid"},
        {6000, 2002, 6, FourCharCode("CoOp"), "Constellations"},
    };
    for (const auto& kind : kinds) {
        TLayerHandler* handler = list.FindHandler(kind.serial);
        ASSERT_NE(handler, nullptr) << kind.serial;
        EXPECT_EQ(handler->fCode, kind.code) << kind.serial;
        EXPECT_EQ(handler->fCategory, kind.category) << kind.serial;
        // The layer belongs to the caller, so the test deletes it below once its record has been
        // checked.
        TLayer* layer = handler->MakeLayer(nullptr);
        ASSERT_NE(layer, nullptr) << kind.serial;
        // The handler's two records and the layer's own, all of the kind.
        for (TOption* record : {handler->fCurrentOptions, handler->fSavedOptions, layer->fSettings}) {
            if (kind.options == 0) {
                EXPECT_EQ(record, nullptr) << kind.serial;
                continue;
            }
            ASSERT_NE(record, nullptr) << kind.serial;
            EXPECT_EQ(record->fOptionClassID, kind.options) << kind.serial;
            EXPECT_EQ(record->fLayerSerial, kind.serial);
            EXPECT_EQ(record->fPanelGroup, kind.category) << kind.serial;
        }
        if (kind.options != 0) {
            // The current and the saved options must be two objects. If both pointers led to one
            // record, a change to the current options would also change the saved ones.
            EXPECT_NE(handler->fCurrentOptions, handler->fSavedOptions) << kind.serial;
        }
        delete layer;
        // A Str255 holds its length in the first byte and its text from the second, so the string
        // is built from name + 1 with name[0] characters.
        Str255 name;
        handler->GetLayerName(name);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]), kind.name) << kind.serial;
    }
}

TEST(HandlerListLookup, FindHandlerAnswersTheFirstOfTheSerial)
{
    TLayerHandlerList list;
    auto* first = new TFakeHandler(42, 3000);
    // This handler is added last but has the lower order, 1000 against 3000. The first match is
    // therefore meant by place in the sorted list and not by time of adding.
    auto* second = new TFakeHandler(42, 1000);
    list.AddHandler(new TFakeHandler(7, 500), false);
    list.AddHandler(first, false);
    list.AddHandler(second, false);
    // Sorted, the second one now comes first.
    EXPECT_EQ(list.FindHandler(42), second);
    EXPECT_EQ(list.FindHandler(8), nullptr);
}

TEST(HandlerListLayers, HandlersThatMakeNoLayerAreLeftOut)
{
    TLayerHandlerList list;
    list.AddHandler(new TFakeHandler(1, 100), false);
    // The false makes this a handler that produces no layer. It stands between two that do, so a
    // gap or a null entry left in its place would show in the count and the serials.
    list.AddHandler(new TFakeHandler(2, 200, false), false);
    list.AddHandler(new TFakeHandler(3, 300), false);
    LItemArray* layers = list.MakeLayers(nullptr);
    // The loop below is written for exactly two layers, so the test stops here if there are more
    // or fewer.
    ASSERT_EQ(layers->GetCount(), 2u);
    std::vector<SInt32> serials;
    for (ArrayIndexT index = 1; index <= 2; ++index) {
        TLayer* layer = nullptr;
        // The array holds pointers, and CopyItem copies one of them out. The layers are deleted
        // singly, and the array afterwards on its own.
        layers->CopyItem(index, &layer);
        serials.push_back(layer->fSerialNumber);
        EXPECT_EQ(layer->fOrder, layer->fHandler->fOrder);
        delete layer;
    }
    EXPECT_EQ(serials, (std::vector<SInt32>{1, 3}));
    delete layers;
}

TEST(HandlerListAdd, ReplacingDeletesEveryHandlerOfTheSerial)
{
    int deleted = 0;
    TLayerHandlerList list;
    // The handlers given the counter add to it when they are deleted. By order the two of serial
    // 70 stand at 50 and 700 with serial 10 between them, so the removal has to go on past its
    // first find and leave the one in the middle alone.
    list.AddHandler(new TFakeHandler(70, 700, true, false, &deleted), false);
    list.AddHandler(new TFakeHandler(10, 100), false);
    list.AddHandler(new TFakeHandler(70, 50, true, false, &deleted), false);
    auto* plugin = new TFakeHandler(70, 400);
    list.AddHandler(plugin, true);
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(SerialsOf(list), (std::vector<SInt32>{10, 70}));
    EXPECT_EQ(list.FindHandler(70), plugin);
}

TEST(HandlerListAdd, WithoutReplacingBothStayInOrder)
{
    TLayerHandlerList list;
    list.AddHandler(new TFakeHandler(70, 700), false);
    // With false as the second argument a serial may stand in the list twice. The later handler
    // has the lower order and so comes first, with no call of SortItems.
    list.AddHandler(new TFakeHandler(70, 50), false);
    EXPECT_EQ(OrdersOf(list), (std::vector<SInt32>{50, 700}));
}

// The program's own main menu, wrapped as the program wraps it.
class DisplayMenuTest : public HandlerListTest {
protected:
    void SetUp() override
    {
        fSavedMainMenu = gWindowsMenuBar;
        // The menu has to be in the global before the LMenuBar is made, because the constructor is
        // given no menu of its own.
        gWindowsMenuBar = LoadMenuA(GetModuleHandleA(nullptr), "QVMenus");
        ASSERT_NE(gWindowsMenuBar, nullptr);
        fBar = new LMenuBar;
        fDisplay = fBar->MenuWithID(kDisplayMenuID);
        ASSERT_NE(fDisplay, nullptr);
        fItemsBefore = fDisplay->NumberOfItems();
    }
    void TearDown() override
    {
        // The wrapper goes before the menu it wraps is destroyed, and the saved handle is put back
        // last so that the global does not keep a destroyed menu.
        delete fBar;
        DestroyMenu(gWindowsMenuBar);
        gWindowsMenuBar = fSavedMainMenu;
    }

    HMENU fSavedMainMenu = nullptr;
    // These start as null because TearDown runs even when an ASSERT in SetUp has failed, and
    // deleting a null pointer does nothing.
    LMenuBar* fBar = nullptr;
    LMenu* fDisplay = nullptr;
    // Tests compare with this count, so they do not depend on how many items the menu resource
    // holds.
    SInt16 fItemsBefore = 0;
};

TEST_F(DisplayMenuTest, PositionsCountOnlyTheHandlersThatAddedItems)
{
    TLayerHandlerList list;
    // The last argument says whether the handler reports having added items. The position starts
    // at 1000 and moves on after such a handler only: the first is given 1000, the second 1001,
    // the third 1001 again because the second added nothing, and the fourth 1002.
    auto* a = new TFakeHandler(1, 100, true, true);
    auto* b = new TFakeHandler(2, 200, true, false);
    auto* c = new TFakeHandler(3, 300, true, true);
    auto* d = new TFakeHandler(4, 400, true, true);
    for (TLayerHandler* handler : {(TLayerHandler*)a, (TLayerHandler*)b, (TLayerHandler*)c, (TLayerHandler*)d})
        list.AddHandler(handler, false);
    list.AddHandlersToDisplayMenu();
    EXPECT_EQ(a->fMenuPositions, (std::vector<SInt16>{1000}));
    EXPECT_EQ(b->fMenuPositions, (std::vector<SInt16>{1001}));
    EXPECT_EQ(c->fMenuPositions, (std::vector<SInt16>{1001}));
    EXPECT_EQ(d->fMenuPositions, (std::vector<SInt16>{1002}));
    // The fake handlers only report additions and put nothing in the menu. An unchanged count also
    // shows that no item for an empty display was inserted.
    EXPECT_EQ(fDisplay->NumberOfItems(), fItemsBefore);
}

TEST_F(DisplayMenuTest, WithNothingAddedTheNoLayersItemGoesOnTop)
{
    TLayerHandlerList list;
    list.AddHandler(new TFakeHandler(1, 100), false);
    list.AddHandlersToDisplayMenu();
    ASSERT_EQ(fDisplay->NumberOfItems(), fItemsBefore + 1);
    LString255 text;
    fDisplay->GetItemTextAt(1, text);
    LString255 expected;
    expected.AssignResourceString(10010, 1);
    // If the string resource were missing, both texts could be empty and would compare as equal,
    // so the expected one is checked first.
    EXPECT_GT(expected.Length(), 0);
    EXPECT_EQ(TextOf(text), TextOf(expected));
    EXPECT_EQ(fDisplay->CommandForItem(1), 0);
}

// Records the rows the display toggles are asked for.
class TToggleHost : public TestSupport::TPreferencesHost {
public:
    // The title is a Pascal string, length byte first. It is copied into a std::string, so the
    // record does not depend on the caller's buffer after the call.
    void AddLayerToggle(ConstStringPtr title, SInt32 command, SInt32 optionKey, Boolean serialKey) override
    {
        fToggles.push_back({std::string(reinterpret_cast<const char*>(title + 1), title[0]), command, optionKey,
                            bool(serialKey)});
    }

    struct TToggle {
        std::string title;
        SInt32 command;
        SInt32 optionKey;
        bool serialKey;
        // The defaulted comparison goes through all four fields, which lets a test compare the
        // whole vector of rows, their order included, in one step.
        bool operator==(const TToggle&) const = default;
    };
    std::vector<TToggle> fToggles;
};

TEST_F(DisplayMenuTest, ThePlanetsAddTheirItemAndTheCometsAfterItEachWithItsToggle)
{
    TToggleHost host;
    TSkyViewHost* saved = gSkyViewHost;
    gSkyViewHost = &host;
    TLayerHandlerList list;
    list.AddHandler(new TPlanetLayerHandler, false);
    list.AddHandlersToDisplayMenu();
    // The host is a local object, so the global is put back before the first ASSERT. A failing
    // ASSERT leaves the function at once, and the global would then point to a host that is gone.
    gSkyViewHost = saved;

    ASSERT_EQ(fDisplay->NumberOfItems(), fItemsBefore + 2);
    const struct {
        SInt16 item;
        const char* text;
        CommandT command;
    } items[] = {{SInt16(fItemsBefore + 1), "Planets", cmd_ShowPlanets}, {SInt16(fItemsBefore + 2), "Comets", cmd_ShowComets}};
    for (const auto& item : items) {
        LString255 text;
        fDisplay->GetItemTextAt(item.item, text);
        EXPECT_EQ(TextOf(text), item.text);
        EXPECT_EQ(fDisplay->CommandForItem(item.item), item.command);
    }
    EXPECT_EQ(host.fToggles, (std::vector<TToggleHost::TToggle>{{"Planets", cmd_ShowPlanets, kPlanetOptionsID, false},
                                                                {"Comets", cmd_ShowComets, kCometOptionsID, false}}));
}

// The stars' toggle comes with their Display item, and comes even with no
// menu bar to take the item.
TEST_F(DisplayMenuTest, TheStarsAddTheirItemAndTheirToggleWithOrWithoutTheMenuBar)
{
    // The pass without the menu bar cannot look at menu items, so it checks the toggle alone. That
    // shows the toggle does not depend on the item having been added.
    for (const bool withMenu : {true, false}) {
        TToggleHost host;
        TSkyViewHost* saved = gSkyViewHost;
        gSkyViewHost = &host;
        LMenuBar* bar = gMenuBarObject;
        if (!withMenu)
            gMenuBarObject = nullptr;
        {
            // The inner block ends the list's life before the menu bar and the host are put back,
            // so the handler is made, used and destroyed under the same globals.
            TLayerHandlerList list;
            list.AddHandler(new TStarLayerHandler, false);
            list.AddHandlersToDisplayMenu();
        }
        gMenuBarObject = bar;
        gSkyViewHost = saved;

        if (withMenu) {
            ASSERT_EQ(fDisplay->NumberOfItems(), fItemsBefore + 1);
            LString255 text;
            fDisplay->GetItemTextAt(SInt16(fItemsBefore + 1), text);
            EXPECT_EQ(TextOf(text), "Stars");
            EXPECT_EQ(fDisplay->CommandForItem(SInt16(fItemsBefore + 1)), cmd_ShowStars);
        }
        EXPECT_EQ(host.fToggles, (std::vector<TToggleHost::TToggle>{{"Stars", cmd_ShowStars, kStarOptionsID, false}}))
            << (withMenu ? "with" : "without") << " the menu bar";
    }
}

// The folder walk over data folders made for each test.
class DataFolderWalkTest : public HandlerListTest {
protected:
    // Notes left by earlier tests are not this one's.
    void SetUp() override { TakeDamagedDataFiles(); }

    // Walks the folder; the exit code when the walk ended the program.
    int Walk()
    {
        // While the seam exists, a request to end the program arrives as a TProgramExit exception,
        // and its code can be returned to the test. A walk that comes to its normal end gives -1,
        // which keeps it apart from the exit code 1.
        ExitSeam seam;
        try {
            fList.LoadDataFolder(nullptr, 0, 0, FolderPath(fFolder));
        } catch (const TProgramExit& exit) {
            return exit.fCode;
        }
        return -1;
    }

    // Members are destroyed in reverse order, so the folder outlives the list and the handlers
    // made from its files.
    PlanetDataTests::ScratchFolder fFolder;
    TQuietHandlerList fList;
};

TEST_F(DataFolderWalkTest, NoSolarSystemFileShowsTheMessageAndExitsWithOne)
{
    fList.CreateBuiltInHandlers();
    TestSupport::AssertionCollector reports(true);
    EXPECT_EQ(Walk(), 1);
    EXPECT_EQ(fList.fMessages, (std::vector<SInt16>{kNoPlanetFileItem}));
}

TEST_F(DataFolderWalkTest, ASolarSystemFileMakesThePlanetHandlerAndTheOrdersFollow)
{
    // The orders of a data folder holding only the solar-system file.
    fFolder.Write("Planets.ssd", PlanetDataTests::ReadWholeFile(PlanetDataTests::BuiltPlanetFilePath()));
    fList.CreateBuiltInHandlers();
    // The classes are registered ahead of the walk, because it is during the walk that the
    // solar-system file is read.
    RegisterOrbitalElementClasses();
    EXPECT_EQ(Walk(), -1);
    EXPECT_TRUE(fList.fMessages.empty());
    ASSERT_NE(fList.fPlanetDI, nullptr);
    EXPECT_NE(fList.FindHandler(kPlanetSerial), nullptr);
    // The Sun is asked for only after this call; the walk by itself is checked just for the data
    // object and the handler.
    fList.FinishPlanetData();
    EXPECT_NE(fList.fPlanetDI->GetSun(), nullptr);
    fList.SortItems();
    EXPECT_EQ(OrdersOf(fList),
              (std::vector<SInt32>{1000, 3000, 5000, 5500, 6000, 7000, 10000, 55000, 60000}));
}

TEST_F(DataFolderWalkTest, ARefusedSolarSystemFileIsNamedAndCountsAsNone)
{
    Bytes broken = PlanetDataTests::ReadWholeFile(PlanetDataTests::BuiltPlanetFilePath());
    // The file keeps its first 20 bytes, so it is still found and opened as a data file but cannot
    // be read to the end. The walk must then finish as it does for an empty folder.
    broken.resize(20);
    fFolder.Write("Broken Planets.ssd", broken);
    TestSupport::AssertionCollector reports(true);
    EXPECT_EQ(Walk(), 1);
    EXPECT_EQ(fList.fMessages, (std::vector<SInt16>{kNoPlanetFileItem}));
    EXPECT_TRUE(AnyReportContains(reports, "Broken Planets.ssd"));
    // The user is told which file it was, in the message.
    ASSERT_EQ(fList.fDamagedFiles.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // note begins with the quoted file name, a colon and a space.
    EXPECT_EQ(fList.fDamagedFiles[0].rfind("\"Broken Planets.ssd\": ", 0), 0u) << fList.fDamagedFiles[0];
}

TEST_F(DataFolderWalkTest, AtMostFiftyCustomCataloguesEachWithACommandOfItsOwn)
{
    // One file more than the limit is written. The serials and the orders rise together, which
    // lets a handler be checked without knowing which file it came from.
    for (int i = 0; i < 51; ++i)
        fFolder.Write("Catalogue " + std::to_string(i) + ".ssd", CustomCatalogueFile(0x10000 + i, 20000 + i));
    TestSupport::AssertionCollector reports(true);
    // There is no solar-system file here, so the walk ends with the exit code, which this test
    // ignores. The handlers added before that stay in the list, and the checks below look at them.
    Walk();
    ASSERT_EQ(fList.GetCount(), 50u);
    // Which file is left over is the walk's business; the commands are
    // 5220 to 5269, one each.
    std::vector<CommandT> commands;
    for (ArrayIndexT index = 1; index <= 50; ++index) {
        auto* handler = dynamic_cast<TCustomLayerHandler*>(fList.HandlerAt(index));
        ASSERT_NE(handler, nullptr);
        // Serial 0x10005, for example, must have the order 20005. The sum holds for whichever 50
        // files were taken.
        EXPECT_EQ(handler->fOrder, 20000 + handler->fSerialNumber - 0x10000);
        commands.push_back(handler->GetDisplayCommandForTesting());
    }
    // The commands come in the order of the handlers, which need not be the order in which they
    // were given out. Once sorted, a repeated or skipped number shows as a difference from 5220 +
    // i.
    std::sort(commands.begin(), commands.end());
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(commands[i], kFirstCustomCommand + i);
    // The file beyond the limit is left out without being reported by name as damaged.
    EXPECT_FALSE(AnyReportContains(reports, "Catalogue"));
}

TEST_F(DataFolderWalkTest, DamagedFilesAreReportedByNameAndTheWalkGoesOn)
{
    // Three kinds of damage stand beside one good file: no bytes at all, a known kind with nothing
    // usable after it, and a first byte, 77, that is no known kind. The good catalogue must load
    // whatever the order in which the files are met.
    fFolder.Write("Empty.ssd", Bytes());
    fFolder.Write("Short Catalogue.ssd", Bytes{dataKind_CustomCatalogue, 0, 0});
    fFolder.Write("Good Catalogue.ssd", CustomCatalogueFile(0x20000, 9500));
    fFolder.Write("Odd Kind.ssd", Bytes{77, 1, 2, 3});
    TestSupport::AssertionCollector reports(true);
    Walk();
    EXPECT_EQ(SerialsOf(fList), (std::vector<SInt32>{0x20000}));
    EXPECT_TRUE(AnyReportContains(reports, "\"Empty.ssd\""));
    EXPECT_TRUE(AnyReportContains(reports, "\"Short Catalogue.ssd\""));
    EXPECT_TRUE(AnyReportContains(reports, "\"Odd Kind.ssd\""));
    EXPECT_FALSE(AnyReportContains(reports, "\"Good Catalogue.ssd\""));
    // The three are listed, once each, for the message after the walk.
    fList.CollectDamagedFiles();
    std::vector<std::string> names;
    for (const std::string& note : fList.fDamagedFiles)
        names.push_back(note.substr(0, note.find(": ")));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"\"Empty.ssd\"", "\"Odd Kind.ssd\"", "\"Short Catalogue.ssd\""}));
}

TEST_F(DataFolderWalkTest, OnlyDataFilesAreLoaded)
{
    // All three files hold a valid catalogue, so nothing but the name can keep one out. The ending
    // must be the last one, which rules out .ssd.qtr, and capitals make no difference.
    fFolder.Write("Stars.ssd.qtr", CustomCatalogueFile(0x30001, 100));
    fFolder.Write("Notes.txt", CustomCatalogueFile(0x30002, 100));
    fFolder.Write("Deep.SSD", CustomCatalogueFile(0x30003, 100));
    TestSupport::AssertionCollector reports(true);
    Walk();
    EXPECT_EQ(SerialsOf(fList), (std::vector<SInt32>{0x30003}));
}

TEST_F(DataFolderWalkTest, ASecondCatalogueOfTheSameSerialIsRefused)
{
    // The two files share a serial and differ in their order. Since either may be met first, the
    // test checks that one is left and one report was made, without asking which.
    fFolder.Write("A.ssd", CustomCatalogueFile(0x40000, 100));
    fFolder.Write("B.ssd", CustomCatalogueFile(0x40000, 200));
    TestSupport::AssertionCollector reports(true);
    Walk();
    // The first one the walk finds stays.
    ASSERT_EQ(fList.GetCount(), 1u);
    EXPECT_EQ(reports.Count("theLayerHandler"), 1u);
}

// The Earth's surface data of the walk, forgotten again after each test.
class EarthDataWalkTest : public DataFolderWalkTest {
protected:
    // The walk leaves its Earth data in two globals. If they were not deleted and set to null, the
    // Earth file of the next test would count as a second one and be refused. After a damaged file
    // both are null already, and the deletes do nothing.
    void TearDown() override
    {
        delete gPlanetChunker;
        gPlanetChunker = nullptr;
        delete gEarthData;
        gEarthData = nullptr;
    }

    // No records are added, so the file is a header and an empty grid, which is enough to set the
    // numbers of rows and columns.
    static Bytes EarthFile(SInt16 rows, SInt16 columns)
    {
        TestSupport::ChunkedLayout layout;
        layout.kind = dataKind_EarthSurface;
        layout.rows = rows;
        layout.columns = columns;
        return TestSupport::ChunkedFileBuilder(layout).Build().bytes;
    }
};

TEST_F(EarthDataWalkTest, TheEarthFileGivesItsDataAndAChunkingOfItsGridAllVisible)
{
    fFolder.Write("Earth.ssd", EarthFile(20, 20));
    TestSupport::AssertionCollector reports(true);
    Walk();
    ASSERT_NE(gEarthData, nullptr);
    ASSERT_NE(gPlanetChunker, nullptr);
    EXPECT_EQ(gPlanetChunker->GetRows(), 20);
    EXPECT_EQ(gPlanetChunker->GetColumns(), 20);
    // Every chunk of the grid is marked, the polar rows as one chunk each.
    const QDRect& bounds = gPlanetChunker->GetBounds();
    EXPECT_EQ(bounds.top, 0);
    EXPECT_EQ(bounds.bottom, 20);
    // The loop leaves out rows 0 and 19, because a polar row is a single chunk and has no separate
    // columns to ask for.
    for (SInt16 row = 1; row < 19; ++row)
        for (SInt16 column = 0; column < 20; ++column)
            EXPECT_TRUE(gPlanetChunker->IsChunkMarked(column, row)) << row << " " << column;
    // The row heights fall from the north pole to the south pole.
    const std::vector<SInt32>& heights = gPlanetChunker->GetScaledRowHeightsForTesting();
    // Twenty rows have 21 edges, both poles included. The list is walked from its end, so
    // ascending there means falling from north to south.
    ASSERT_EQ(heights.size(), 21u);
    EXPECT_TRUE(std::is_sorted(heights.rbegin(), heights.rend()));
    // The heights are scaled integers, so the poles are allowed to differ from the radius by a few
    // units of rounding.
    EXPECT_NEAR(heights.front(), kBodyRadiusFixed, 4);
    EXPECT_NEAR(heights.back(), -kBodyRadiusFixed, 4);
}

TEST_F(EarthDataWalkTest, ASecondEarthFileIsReportedAndTheFirstStays)
{
    fFolder.Write("Earth A.ssd", EarthFile(20, 20));
    // The second file has 40 columns instead of 20, so a chunking taken from one file and data
    // taken from the other would disagree in the last check.
    fFolder.Write("Earth B.ssd", EarthFile(20, 40));
    TestSupport::AssertionCollector reports(true);
    Walk();
    ASSERT_NE(gEarthData, nullptr);
    EXPECT_EQ(reports.Count("gEarthData"), 1u);
    EXPECT_EQ(gPlanetChunker->GetColumns(), gEarthData->GetColumns());
}

TEST_F(EarthDataWalkTest, ADamagedEarthFileLeavesNeitherAndIsNamed)
{
    Bytes damaged = EarthFile(20, 20);
    damaged.resize(60);
    fFolder.Write("Broken Earth.ssd", damaged);
    TestSupport::AssertionCollector reports(true);
    Walk();
    // Data and chunking come as a pair: when the file cannot be read, neither global may be left
    // set.
    EXPECT_EQ(gEarthData, nullptr);
    EXPECT_EQ(gPlanetChunker, nullptr);
    EXPECT_TRUE(AnyReportContains(reports, "Broken Earth.ssd"));
}

// The Milky Way files: one layer per kind, the second drawn right after
// the first; a second file of a kind is passed over.
TEST_F(DataFolderWalkTest, MilkyWayFilesGiveOneLayerPerKind)
{
    TestSupport::ChunkedLayout layout;
    layout.kind = dataKind_MilkyWay;
    const Bytes first = TestSupport::ChunkedFileBuilder(layout).Build().bytes;
    // The bytes of the first kind are already built at this point, so changing the layout affects
    // only the file written last.
    layout.kind = dataKind_SecondMilkyWay;
    fFolder.Write("Milky Way.ssd", first);
    fFolder.Write("Milky Way Again.ssd", first);
    fFolder.Write("Milky Way Bright.ssd", TestSupport::ChunkedFileBuilder(layout).Build().bytes);
    TestSupport::AssertionCollector reports(true);
    Walk();
    TLayerHandler* milkyWay = fList.FindHandler(kMilkyWaySerial);
    TLayerHandler* bright = fList.FindHandler(kSecondMilkyWaySerial);
    ASSERT_NE(milkyWay, nullptr);
    ASSERT_NE(bright, nullptr);
    // The orders 2000 and 2010 lie next to each other, above the background at 1000 and below the
    // first grid at 3000, so both are drawn before the grids.
    EXPECT_EQ(milkyWay->GetOrder(), 2000);
    EXPECT_EQ(bright->GetOrder(), 2010);
    EXPECT_EQ(SerialsOf(fList), (std::vector<SInt32>{kMilkyWaySerial, kSecondMilkyWaySerial}));
    // A repeated file of a kind is not damaged, so it must not be listed for the user.
    EXPECT_TRUE(fList.fDamagedFiles.empty());
}

TEST_F(DataFolderWalkTest, AMilkyWayFileWithItsHeaderCutIsNamedAndMakesNoLayer)
{
    TestSupport::ChunkedLayout layout;
    layout.kind = dataKind_MilkyWay;
    Bytes cut = TestSupport::ChunkedFileBuilder(layout).Build().bytes;
    cut.resize(60);
    fFolder.Write("Milky Way.ssd", cut);
    TestSupport::AssertionCollector reports(true);
    Walk();
    EXPECT_EQ(fList.FindHandler(kMilkyWaySerial), nullptr);
    ASSERT_EQ(fList.fDamagedFiles.size(), 1u);
    EXPECT_EQ(fList.fDamagedFiles[0].rfind("\"Milky Way.ssd\": ", 0), 0u) << fList.fDamagedFiles[0];
}

TEST(CatalogueSerials, ClockSerialsNeverTakeAReservedNumber)
{
    // The low 16 bits of the seconds become the upper half of the serial and the low 16 bits of
    // the ticks the lower half: 0x5678 and 0x1234 give 0x56781234. A reserved result is raised by
    // 0x10000, so 1000, or 0x3E8, becomes 0x103E8. The reserved numbers are all below 0x10000, so
    // one step is enough to leave them.
    const struct {
        UInt32 seconds;
        UInt32 ticks;
        SInt32 serial;
    } cases[] = {
        {0x12345678, 0xABCD1234, 0x56781234},
        {0x00010000, 0x00000000, 0x00010000},      // 0 moves on
        {0x7FFF0000, 0x000003E8, 0x000103E8},      // 1000, the background
        {0x00000000, 0x0000EA60, 0x0001EA60},      // 60000, the on-screen information
        {0x00000000, 0x00002710, 0x00012710},      // 10000, the solar system
        {0x00000000, 0x00000001, 0x00000001},      // not reserved: kept
        {0xFFFFFFFF, 0xFFFFFFFF, SInt32(0xFFFFFFFF)},
    };
    for (const auto& c : cases) {
        SInt32 serial = CatalogueSerialFromClocks(c.seconds, c.ticks);
        EXPECT_EQ(serial, c.serial) << std::hex << c.seconds << " " << c.ticks;
        EXPECT_FALSE(IsReservedSerial(serial));
    }
    for (SInt32 reserved : {0, 1000, 2000, 2050, 3000, 5000, 5500, 6000, 7000, 7500, 9000, 10000,
                            55000, 60000})
        EXPECT_TRUE(IsReservedSerial(reserved)) << reserved;
}

// Catalogues converted in one run often come within one tick; a second
// catalogue of the same serial would be refused when the data folder is read.
TEST(CatalogueSerials, CataloguesMadeInQuickSuccessionDiffer)
{
    std::vector<SInt32> serials;
    // Two hundred calls in a row can fall within one tick, where the clocks alone would give equal
    // serials. MakeCatalogueSerial has to keep them apart by itself.
    for (int i = 0; i < 200; ++i)
        serials.push_back(MakeCatalogueSerial());
    // Sorting brings equal serials next to each other, so a search for equal neighbours finds a
    // repeat wherever it was made.
    std::sort(serials.begin(), serials.end());
    EXPECT_EQ(std::adjacent_find(serials.begin(), serials.end()), serials.end());
    for (SInt32 serial : serials)
        EXPECT_FALSE(IsReservedSerial(serial));
}
