// The web-sky plug-in over a store in a scratch folder: its start and its
// settings, the draw-time marks, Find over the bookmarks, the template page,
// bookmarks added from the browser's page through the context menu, what is
// saved and what is not, the web commands' states and the bookmarks page.
#include "core/LHandleStream.h"
#include "core/TGrowableStream.h"
#include "core/UPascalString.h"
#include "toolbox/TbResources.h"
#include "toolkit/LMenu.h"
#include "websky/TBrowserConnection.h"
#include "websky/TInternetConnection.h"
#include "websky/TPluginManager.h"
#include "websky/TVarnPlugin.h"

#include "support/assertion_capture.h"
#include "support/keyed_list_bytes.h"
#include "support/open_test_layouts.h"
#include "support/scratch_directory.h"
#include "websky/web_sky_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace TestSupport;

// A browser of the test's own: its front page, and what it was asked to
// open.
class StubBrowser : public TBrowserConnection {
public:
    void Activate() override {}
    Boolean OpenURL(const char* address) override
    {
        // The address is copied into a string of the stub's own, so it can still be compared after
        // the caller's buffer has gone.
        fOpened.emplace_back(address);
        return true;
    }
    Boolean OpenFileAddress(const char*) override { return false; }
    // An empty fAddress stands for a browser with no page. Clearing the address alone is enough
    // for that; a title left over from an earlier step doesn't count.
    Boolean GetWindowInfo(std::string& outAddress, std::string& outTitle) override
    {
        outAddress = fAddress;
        outTitle = fTitle;
        return !fAddress.empty();
    }
    // Uses the same condition as GetWindowInfo, so the two can't disagree about whether there is a
    // page.
    Boolean IsBrowserWindowOpen() override { return !fAddress.empty(); }

    std::string fAddress;
    std::string fTitle;
    // Grows for as long as the fixture lives, so a test that counts opened pages clears it first.
    std::vector<std::string> fOpened;
};

// Each test gets its own scratch folder, manager and stub browser. Plug-ins are not made here: a
// test first writes the store files it needs and then calls Start.
class WebSkyPlugin : public testing::Test {
protected:
    void SetUp() override
    {
        fLayouts = TestSupport::OpenTestLayouts();
        // A failure here leaves SetUp at once and the test body is skipped, but TearDown still
        // runs, so TearDown has to cope with a manager that was never made.
        ASSERT_GT(fLayouts, 0);
        std::filesystem::create_directory(fScratch.Path("Shared"));
        // The mark colour is kept in the manager, so the manager has to exist before a plug-in
        // starts and brings back its settings.
        fManager = std::make_unique<TPluginManager>();
        auto browser = std::make_unique<StubBrowser>();
        // Taken before the move below, which leaves the unique_ptr empty. The tests steer the
        // browser through this pointer while fConnection holds it.
        fBrowser = browser.get();
        fConnection.SetConnectionForTesting(std::move(browser));
        // The global points at a member of the fixture, so TearDown must clear it before the
        // fixture is destroyed.
        gInternetConnection = &fConnection;
    }
    void TearDown() override
    {
        gInternetConnection = nullptr;
        // Destroying the manager also takes it out of gPluginManager and gSkyViewPlugins, so the
        // next test starts with neither set.
        fManager.reset();
        TbCloseResourceFile(fLayouts);
    }

    // Built from the same scratch folder on each call, so two plug-ins started one after the other
    // in a test work on the same store and settings.
    TVarnPlugin::Files Files() const { return TestSupport::WebSkyFiles(fScratch); }

    // A plug-in as the manager makes it, initialised.
    std::unique_ptr<TVarnPlugin> Start(SInt32* outResult = nullptr, PluginInitRecord* outRecord = nullptr)
    {
        auto plugin = std::make_unique<TVarnPlugin>(0, Files());
        PluginInitRecord record{};
        // Filled in before the call, because the record carries the host's interface in as well as
        // the plug-in's answers out.
        record.api = kPluginHostAPI;
        const SInt32 result = plugin->DoOperation(kPluginInitialize, &record);
        if (outResult != nullptr)
            *outResult = result;
        if (outRecord != nullptr)
            *outRecord = record;
        return plugin;
    }

    // The context menu of the object with the plug-in's items, and the
    // plug-in's answer to the command.
    Boolean ContextCommand(TVarnPlugin& plugin, const PluginObjectInfo& object, SInt32 command,
                           std::vector<std::string>* outItems = nullptr)
    {
        // A new menu for each call, so the items listed can't include any from an earlier one.
        LMenu menu(MENU_EmptyMenu);
        PluginContextMenuRecord menuRecord{};
        menuRecord.object = object;
        menuRecord.menuObject = &menu;
        // The menu is built even when the caller doesn't want the list, and both records carry the
        // same object, so the command always follows a menu for its own object.
        plugin.DoOperation(kPluginBuildContextMenu, &menuRecord);
        // Menu items count from 1. Without outItems the loop makes no pass. Each entry is the
        // command number, a space and the text, as in "12040 Look Up on the Web"; an item with
        // neither command nor text reads "0 ".
        for (SInt16 item = 1; outItems != nullptr && item <= menu.NumberOfItems(); ++item) {
            LString255 text;
            menu.GetItemTextAt(item, text);
            outItems->push_back(std::to_string(menu.CommandForItem(item)) + " " +
                                PascalToStdString(text.AsStringPtr()));
        }
        PluginContextCommandRecord commandRecord{};
        commandRecord.object = object;
        commandRecord.command = command;
        plugin.DoOperation(kPluginContextCommand, &commandRecord);
        // Tells only that the plug-in took the command, not that it changed anything: an address
        // too short to bookmark still gives true.
        return commandRecord.handled != 0;
    }

    // Keeps the order of the collected list, and marks the bookmarks that can't be edited, so one
    // comparison checks titles, order and ownership together.
    std::vector<std::string> Titles(TVarnPlugin& plugin, const PluginObjectInfo& object)
    {
        TEnclosureList list;
        plugin.CollectEnclosures(object, list);
        std::vector<std::string> titles;
        for (const auto& enclosure : list)
            titles.push_back(enclosure->GetEnclosureTitle() + (enclosure->IsEditable() ? "" : " (shared)"));
        return titles;
    }

    // Declared first and so destroyed last, after the manager and the connection.
    ScratchDirectory fScratch{"web-sky-plugin"};
    TestSupport::AssertionCollector fQuiet{true};
    SInt16 fLayouts = 0;
    std::unique_ptr<TPluginManager> fManager;
    TInternetConnection fConnection;
    // Not owned; it is good only while fConnection keeps the browser.
    StubBrowser* fBrowser = nullptr;
};

// The inner block destroys the first plug-in before the second starts, so what the second one
// reports must have been stored in between.
TEST_F(WebSkyPlugin, StartsWithAnEmptyStoreAndKeepsItsSettings)
{
    {
        // Starts at 1 so that the 0 expected below has to come from the plug-in.
        SInt32 result = 1;
        PluginInitRecord record{};
        auto plugin = Start(&result, &record);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(record.api, kPluginHostAPI);
        EXPECT_EQ(record.ready, 1);
        EXPECT_EQ(record.hasSettings, 1);
        EXPECT_EQ(record.wantsIdle, 0);
        EXPECT_EQ(record.hasWindow, 0);
        // Read while the plug-in is still running: the empty store must be on the disk once
        // initialising is done, not only when the plug-in goes.
        EXPECT_EQ(FileBytes(fScratch.Path("Bookmarks.dat")),
                  (std::vector<UInt8>{'K', 'e', 'y', 'L', 0, 0, 0, 0, 0, 0, 0, 0}));
        EXPECT_TRUE(plugin->AllowEditsOn());
        EXPECT_FALSE(plugin->ShowMarksOn());
        plugin->SetAllowEdits(false);
        plugin->SetShowMarks(true);
        // Set on the manager, yet it comes back with the plug-in's settings. Three different
        // components would show up a mix-up of red, green and blue.
        fManager->SetMarkColour({0x1234, 0x5678, 0x9ABC});
    }
    // The manager outlives both plug-ins and would still hold the old colour. Overwriting it means
    // the checks below pass only if Start puts the stored colour back.
    fManager->SetMarkColour({65535, 0, 0});
    auto plugin = Start();
    EXPECT_FALSE(plugin->AllowEditsOn());
    EXPECT_TRUE(plugin->ShowMarksOn());
    const RGBColor colour = fManager->GetMarkColour();
    EXPECT_EQ(colour.red, 0x1234);
    EXPECT_EQ(colour.green, 0x5678);
    EXPECT_EQ(colour.blue, 0x9ABC);
}

TEST_F(WebSkyPlugin, WithoutAStoreAnswersNotReadyAndNothingElse)
{
    auto files = Files();
    // Only the user's file is moved, into a folder that doesn't exist, so the store can neither be
    // opened nor created.
    files.store.userFile = fScratch.Path("No such folder\\Bookmarks.dat");
    TVarnPlugin plugin(0, files);
    PluginInitRecord record{};
    record.api = kPluginHostAPI;
    EXPECT_EQ(plugin.DoOperation(kPluginInitialize, &record), -43);
    EXPECT_EQ(record.ready, 0);
    PluginFunctionRecord functions{};
    // The request itself succeeds even though the plug-in isn't ready. A caller has to look at the
    // function pointer, not at the result, to learn that there is nothing to call.
    EXPECT_EQ(plugin.DoOperation(kPluginDrawTimeFunctions, &functions), 0);
    EXPECT_EQ(functions.drawTimeFunction, nullptr);
}

TEST_F(WebSkyPlugin, MarksObjectsThatHaveBookmarksWhileMarksAreShown)
{
    // Object 7 has a bookmark, and object 9 has an entry with no records in it. The cases below
    // also ask for 8 and -7, which are not in the file: being listed is not enough for a mark.
    WriteFile(fScratch.Path("Bookmarks.dat"),
              KeyedListBytes({{7, {Block("https://a.org/", "Vega", "A", 3000)}}, {9, {}}}));
    auto plugin = Start();
    PluginFunctionRecord functions{};
    plugin->DoOperation(kPluginDrawTimeFunctions, &functions);
    ASSERT_NE(functions.drawTimeFunction, nullptr);
    ASSERT_NE(functions.setupFunction, nullptr);
    EXPECT_EQ(functions.first, 0);
    EXPECT_EQ(functions.second, 0);

    // Only the low byte of the answer is compared, so whatever the higher bits hold doesn't
    // matter.
    EXPECT_EQ(functions.setupFunction() & 0xFF, 0) << "marks off and the marking key up";
    plugin->SetShowMarks(true);
    // The same pointer now gives another answer, so the setting is looked up at each call and the
    // functions needn't be fetched again after a change.
    EXPECT_EQ(functions.setupFunction() & 0xFF, 1);

    const struct {
        SInt32 identifier;
        SInt32 mark;
    } cases[] = {{7, 1}, {9, 0}, {8, 0}, {-7, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identifier);
        // The mark starts at 0, so the cases that expect 0 hold whether the function writes 0 or
        // leaves the field alone.
        PluginDrawRecord record{};
        record.identifier = c.identifier;
        functions.drawTimeFunction(&record);
        EXPECT_EQ(record.mark, c.mark);
    }
}

TEST_F(WebSkyPlugin, FindReportsOneBookmarkPerObjectAndStartsAgainWhenAsked)
{
    // The search looks at the titles and answers with the object's name. Two objects have "moon"
    // in a title, the first of them twice; the second has a record that is no bookmark ahead of
    // its bookmark.
    WriteFile(fScratch.Path("Bookmarks.dat"),
              KeyedListBytes({{0x00007FFF, {Block("https://a.org/1", "First", "Moon map", 1),
                                            Block("https://a.org/2", "Second", "Moon atlas", 1)}},
                              {0x00010000, {kTextRecord, Block("https://b.org/", "Third", "Lunar moon", 1)}},
                              {0x00020000, {Block("https://c.org/", "Fourth", "Stars", 1)}}}));
    auto plugin = Start();
    // Asked as the manager asks, one call per Find Again.
    auto ask = [&](const std::string& text, PluginFindRecord& record) {
        // The record is cleared before each call, so the place where the search goes on must be
        // kept by the plug-in and not in the record.
        record = PluginFindRecord{};
        CToPascalString(record.searchText, text.c_str());
        // Any value but 0 will do: the 0 checked after the first answer then has to be written by
        // the plug-in.
        record.flag514 = 7;
        plugin->DoOperation(kPluginFindName, &record);
        return record.found ? PascalToStdString(record.answer) : std::string("(none)");
    };
    PluginFindRecord record{};
    EXPECT_EQ(ask("MOON", record), "First");
    EXPECT_EQ(record.flag514, 0);
    // The first object's other bookmark, "Moon atlas", matches as well but is passed over, since
    // that object has already been reported.
    EXPECT_EQ(ask("MOON", record), "Third");
    EXPECT_EQ(ask("MOON", record), "(none)");
    // Puts the search back to the first object. Only that object's second bookmark has "atlas" in
    // its title, so the next answer also shows that the search looks beyond an object's first
    // bookmark.
    plugin->DoOperation(kPluginNewSearch, nullptr);
    EXPECT_EQ(ask("ATLAS", record), "Second");
    // Needs no new search: the match lies in an object after the one just reported.
    EXPECT_EQ(ask("STARS", record), "Fourth");
}

// The key's low 16 bits are x and its high 16 bits y, both signed and moved to the top half of a
// 32-bit value in which 2^31 is the unit. z makes up the unit length, with its sign from the flag.
// For 0xC000C000, x and y are -0.5 and z is the root of 0.5, about 1518500250; the test expects
// 1518500248, so the rounding is fixed too.
TEST(WebSkyDirections, UnpackFromTheKeyAndTheNorthFlag)
{
    const struct {
        UInt32 key;
        UInt16 flags;
        TFixedVector expected;
    } cases[] = {
        // x is 1 - 2^-15 of the unit: z is the little that is left, negated
        // without the north flag.
        {0x00007FFF, 0, {0x7FFF0000, 0, -16776959}},
        {0x00007FFF, 1, {0x7FFF0000, 0, 16776959}},
        {0x00000000, 1, {0, 0, 2147483647}},
        // y is a hair past the unit: the root is of the difference's size.
        {0x80000000, 0, {0, SInt32(0x80000000), -65535}},
        {0xC000C000, 1, {-1073741824, -1073741824, 1518500248}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const TFixedVector v = TVarnPlugin::UnpackDirection(c.key, c.flags);
        EXPECT_EQ(v.x, c.expected.x);
        EXPECT_EQ(v.y, c.expected.y);
        EXPECT_EQ(v.z, c.expected.z);
    }
}

// The placeholders are replaced one after another in the growing text, the name before _g_. With
// the name "a_g_b" the text becomes "n=a_g_b&g=_g_", and the first _g_ is now inside the name,
// which gives "n=a3000b&g=_g_". The limit counts after replacing: 6 letters of "Sirius" and 250 of
// y make 256, so one y is cut.
TEST(WebSkyTemplatePage, ReplacesEachPlaceholderOnceWithItsEncodedValue)
{
    const std::string full = "x?k=_k_&n=_n_&g=_g_&u=_u_&v=_v_&p=_p_";
    const struct {
        const char* what;
        std::string pageTemplate;
        std::string name;
        std::string expected;
    } cases[] = {
        {"every placeholder", full, "M 31", "x?k=-5&n=M%2031&g=3000&u=0&v=2&p=65286"},
        {"a name cannot add fields", full, "a&g=1#b", "x?k=-5&n=a%26g%3D1%23b&g=3000&u=0&v=2&p=65286"},
        {"a placeholder inside the name is the next one replaced", "n=_n_&g=_g_", "a_g_b", "n=a3000b&g=_g_"},
        {"missing placeholders are skipped", "x?n=_n_", "Vega", "x?n=Vega"},
        {"only the first occurrence", "_v__v_", "", "2_v_"},
        {"at most 255 characters", "_n_" + std::string(250, 'y'), "Sirius", "Sirius" + std::string(249, 'y')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TVarnPlugin::MakeTemplatePage(c.pageTemplate, Object(-5, c.name, 3000), 65286), c.expected);
    }
}

TEST_F(WebSkyPlugin, TheContextMenuAddsTheBrowsersPageAndOpensBookmarks)
{
    auto plugin = Start();
    // The positive last argument makes this a northern object, which is why the north flag is
    // expected on its bookmark below.
    const PluginObjectInfo vega = Object(0x12345678, "Vega", 3000, 0.7);
    fBrowser->fAddress = "https://example.org/vega";
    fBrowser->fTitle = "All about Vega";
    std::vector<std::string> items;
    EXPECT_TRUE(ContextCommand(*plugin, vega, cmd_ContextAddBookmark, &items));
    // There is no bookmark yet, so the menu has no item for editing bookmarks. The page's title is
    // part of the text of the Add item.
    EXPECT_EQ(items, (std::vector<std::string>{"0 ", "12010 Add \"All about Vega\" as Bookmark", "0 ",
                                               "12040 Look Up on the Web"}));
    EXPECT_EQ(Titles(*plugin, vega), std::vector<std::string>{"All about Vega"});
    // Blocks count from 1, so this is the object's first and only one.
    const auto added = plugin->LoadEnclosure(0x12345678, 1);
    ASSERT_NE(added, nullptr);
    // The bookmark's name comes from the clicked object, while its title and address come from the
    // browser.
    EXPECT_EQ(added->GetEnclosureName(), "Vega");
    EXPECT_EQ(added->GetLayerSerial(), 3000u);
    EXPECT_EQ(added->GetFlags(), kEnclosureNorthFlag);
    EXPECT_EQ(added->GetContentText(), "https://example.org/vega");

    // Too short to be a page: nothing is added, the command still handled.
    fBrowser->fAddress = "abc";
    fBrowser->fTitle = "Short";
    EXPECT_TRUE(ContextCommand(*plugin, vega, cmd_ContextAddBookmark));
    EXPECT_EQ(Titles(*plugin, vega), std::vector<std::string>{"All about Vega"});

    // A southern object keeps the flag clear.
    const PluginObjectInfo fomalhaut = Object(0x2222, "Fomalhaut", 3000, -0.5);
    fBrowser->fAddress = "https://example.org/fomalhaut";
    EXPECT_TRUE(ContextCommand(*plugin, fomalhaut, cmd_ContextAddBookmark));
    EXPECT_EQ(plugin->LoadEnclosure(0x2222, 1)->GetFlags(), 0);

    // Bookmark items follow; each opens its own page.
    fBrowser->fAddress.clear();
    items.clear();
    fBrowser->fOpened.clear();
    EXPECT_TRUE(ContextCommand(*plugin, vega, cmd_BookmarkBase + 1, &items));
    // With no page in the browser the Add item is gone, and with a bookmark stored the Edit item
    // has appeared.
    EXPECT_EQ(items, (std::vector<std::string>{"0 ", "12020 Edit Bookmarks...", "0 ", "12040 Look Up on the Web",
                                               "12101 All about Vega"}));
    // Two commands of the bookmark range are sent, but there is only one bookmark: both are
    // handled, and just one address is opened.
    EXPECT_TRUE(ContextCommand(*plugin, vega, cmd_BookmarkBase + 2));
    EXPECT_EQ(fBrowser->fOpened, std::vector<std::string>{"https://example.org/vega"});

    // The template page of the clicked object.
    fBrowser->fOpened.clear();
    EXPECT_TRUE(ContextCommand(*plugin, Object(-5, "M 31", 3000), cmd_ContextTemplatePage));
    ASSERT_EQ(fBrowser->fOpened.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the address. The value after "p=" is left open.
    EXPECT_EQ(fBrowser->fOpened[0].rfind("https://example.org/look?k=-5&n=M%2031&g=3000&u=0&v=2&p=", 0), 0u);

    // A command of none of the plug-in's is not taken.
    EXPECT_FALSE(ContextCommand(*plugin, vega, 4008));
}

TEST_F(WebSkyPlugin, SavesTheUsersBookmarksAndNeverTheSharedOnes)
{
    // Both files hold the same object, so its bookmarks must be joined for showing and kept apart
    // for saving.
    WriteFile(fScratch.Path("Shared\\Club.dat"),
              KeyedListBytes({{42, {Block("https://club.org/m42", "M 42", "Club page", 3000)}}}));
    WriteFile(fScratch.Path("Bookmarks.dat"),
              KeyedListBytes({{42, {Block("https://mine.org/m42", "M 42", "My page", 3000)}}}));
    {
        auto plugin = Start();
        EXPECT_EQ(Titles(*plugin, Object(42, "M 42", 3000)),
                  (std::vector<std::string>{"My page", "Club page (shared)"}));
        // Goes behind the shared bookmark for now, because the joined list already ends with that
        // one.
        plugin->AddEnclosure(TURLEnclosure("https://new.org/", "New page", "M 42", 42, true, 3000));
        // Rows stand for blocks: the second block is the shared one.
        TURLEnclosure changed("https://mine.org/m42b", "My page, again", "M 42", 42, true, 3000);
        EXPECT_TRUE(plugin->StoreEnclosure(changed, 1));
        EXPECT_EQ(Titles(*plugin, Object(42, "M 42", 3000)),
                  (std::vector<std::string>{"My page, again", "Club page (shared)", "New page"}));
    }
    // The new page now comes before the shared one: it was read back from the user's own file,
    // whose blocks come first.
    auto plugin = Start();
    EXPECT_EQ(Titles(*plugin, Object(42, "M 42", 3000)),
              (std::vector<std::string>{"My page, again", "New page", "Club page (shared)"}));
    // Only the user's two blocks are there. The shared page was in the joined list when this was
    // saved, but must not be copied into the user's file.
    EXPECT_EQ(FileBytes(fScratch.Path("Bookmarks.dat")),
              KeyedListBytes({{42, {Block("https://mine.org/m42b", "M 42", "My page, again", 3000),
                                    Block("https://new.org/", "M 42", "New page", 3000)}}}));
    // A deleted bookmark's block goes.
    TURLEnclosure gone("https://new.org/", "New page", "M 42", 42, true, 3000);
    // The mark turns the store call below into a removal. Block 2 is the new page only in this
    // second run; in the first run block 2 was the shared one.
    gone.MarkDeleted();
    EXPECT_FALSE(plugin->StoreEnclosure(gone, 2));
    EXPECT_EQ(Titles(*plugin, Object(42, "M 42", 3000)),
              (std::vector<std::string>{"My page, again", "Club page (shared)"}));
}

TEST_F(WebSkyPlugin, WebCommandsAreEnabledOnlyWhereTheyCanAct)
{
    auto plugin = Start();
    const struct {
        CommandT command;
        bool ours;
        bool enabled;
    } cases[] = {
        {cmd_AddBookmark, true, false},     // no selection
        {cmd_TemplatePage, true, false},
        {cmd_SkySurvey, true, false},       // never
        {cmd_ExportBookmarks, true, true},
        {cmd_OpenBrowser, true, true},      // a connection is there
        {cmd_BookmarkBase + 1, true, true},
        {cmd_LastBookmark, true, false},    // handled, never enabled
        {4008, false, false},               // the sky view's
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // Starts as the opposite of what is expected, so the right value can't be there by chance
        // and has to be written by the plug-in.
        Boolean enabled = !c.enabled;
        EXPECT_EQ(plugin->GetWebCommandStatus(c.command, enabled), c.ours);
        // For a command that isn't the plug-in's, what happens to the enabled flag is left open.
        if (c.ours) {
            EXPECT_EQ(enabled, c.enabled);
        }
    }
    EXPECT_TRUE(plugin->HandleWebCommand(cmd_LastBookmark));
    EXPECT_FALSE(plugin->HandleWebCommand(4008));
}

TEST_F(WebSkyPlugin, ExportsTheBookmarksPageByLayerAndObject)
{
    // Object 5 has bookmarks in two layers and a record that is no bookmark between them. Object
    // 7's layer is not in the list passed below, so its bookmark must be missing from the page.
    WriteFile(fScratch.Path("Bookmarks.dat"),
              KeyedListBytes({{5, {Block("https://a.org/?x=1&y=2", "Vega", "<b>Vega</b> & friends", 3000),
                                   kTextRecord, Block("https://b.org/", "Vega", "Second", 3000),
                                   Block("https://c.org/", "Vega", "In another layer", 4000)}},
                              {6, {Block("https://d.org/", "Deneb", "Deneb", 3000)}},
                              {7, {Block("https://e.org/", "Hidden", "Unlisted layer", 5000)}}}));
    auto plugin = Start();
    TGrowableStream page(1024);
    // The list decides which layers appear, in what order and under which names. An object with
    // bookmarks in two layers gets a heading in both, as Vega does here.
    plugin->WriteBookmarksPage(page, {{3000, "Stars <&>"}, {4000, "Deep sky"}});
    std::string text(size_t(page.GetLength()), '\0');
    // Writing leaves the marker at the end of the text, so it has to go back to the start before
    // reading.
    page.MoveMarker(0, kStreamFromStart);
    page.ReadExactly(text.data(), SInt32(text.size()));
    // Layer names, titles and addresses are all escaped: the & in the first address becomes &amp;
    // inside the link as well. Bookmarks of one object in one layer share a single heading and
    // list.
    EXPECT_EQ(text,
              "<html><body><h1>Bookmarks</h1>\n"
              "<h2>Stars &lt;&amp;&gt;</h2>\n"
              "<h3>Vega</h3>\n<ul>\n"
              "<li><a href=\"https://a.org/?x=1&amp;y=2\">&lt;b&gt;Vega&lt;/b&gt; &amp; friends</a></li>\n"
              "<li><a href=\"https://b.org/\">Second</a></li>\n"
              "</ul>\n"
              "<h3>Deneb</h3>\n<ul>\n"
              "<li><a href=\"https://d.org/\">Deneb</a></li>\n"
              "</ul>\n"
              "<hr>\n"
              "<h2>Deep sky</h2>\n"
              "<h3>Vega</h3>\n<ul>\n"
              "<li><a href=\"https://c.org/\">In another layer</a></li>\n"
              "</ul>\n"
              "<hr>\n"
              "</body></html>\n");

    TGrowableStream empty(1024);
    // The store still has its bookmarks, but with no layers listed only the page's frame is
    // written.
    plugin->WriteBookmarksPage(empty, {});
    EXPECT_EQ(empty.GetLength(), SInt32(std::string("<html><body><h1>Bookmarks</h1>\n</body></html>\n").size()));
}

} // namespace
