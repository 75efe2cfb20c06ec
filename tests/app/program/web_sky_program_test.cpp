// The web sky in the running application: the library that enables it lies
// in the data folder, and a stand-in browser of the tests' own registers
// the service the program file names (string 42). A star selected with a
// click gets the browser's front page as a bookmark through the web menu's
// command; the bookmark is listed behind the menu's fixed items and opens in
// the browser again; the context menu offers the page, the bookmarks and the
// address template; with marks on, the star gets its chevron; a copied
// address serves when no browser answers, and with neither a box says so.
#include "sky_document_fixture.h"

#include "app/TXApplication.h"
#include "astronomy/AstroConstants.h"
#include "core/TKeyedList.h"
#include "layers/TSelection.h"
#include "skyview/SceneTools.h"
#include "support/fake_browser.h"
#include "support/synthetic_input.h"
#include "toolkit/LMenu.h"
#include "toolkit/LMenuBar.h"
#include "websky/TInternetConnection.h"
#include "websky/TPluginManager.h"
#include "websky/TVarnPlugin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace AppProgram {
namespace {

// Betelgeuse and Bellatrix, J2000, as the data folder's catalogue gives
// them; the view looks a few degrees away, 40 degrees across.
TFixedVector StarAt(double hours, double minutes, double seconds, double degrees, double arcMinutes)
{
    return TFixedVector(TVector(TSphericalVector((hours + minutes / 60 + seconds / 3600) * 15 * kRadiansPerDegree,
                                                 (degrees + arcMinutes / 60) * kRadiansPerDegree, 1.0)));
}
const TFixedVector kBetelgeuse = StarAt(5, 55, 10.3, 7, 24.42);
const TFixedVector kBellatrix = StarAt(5, 25, 7.9, 6, 21.0);
const TFixedVector kViewCentre =
    TFixedVector(TVector(TSphericalVector(95 * kRadiansPerDegree, 11 * kRadiansPerDegree, 1.0)));
constexpr double kFieldWidth = 40 * kRadiansPerDegree;

// The browser's service as the program file names it.
constexpr const char* kBrowserService = "NETSCAPE";
const std::string kPageAddress = "https://example.org/stars/betelgeuse";
const std::string kPageTitle = "Betelgeuse page";
const std::string kActivateRequest = "WWW_Activate|0xffffffff,0";

std::string WindowInfoReply()
{
    return "\"" + kPageAddress + "\",\"" + kPageTitle + "\"";
}

std::string OpenRequest(const std::string& address)
{
    return "WWW_OpenURL|" + address + ",,0xffffffff,0,,,";
}

// What the browser was asked besides its front page, which the menus' status
// asks for whenever it is read.
std::vector<std::string> PageRequests(const TestSupport::FakeBrowser& browser)
{
    std::vector<std::string> requests;
    for (const std::string& request : browser.Requests()) {
        if (request.rfind("WWW_GetWindowInfo|", 0) != 0)
            requests.push_back(request);
    }
    return requests;
}

void SetClipboardText(const std::string& text)
{
    if (!OpenClipboard(nullptr))
        return;
    EmptyClipboard();
    if (!text.empty()) {
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
        std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
        GlobalUnlock(block);
        SetClipboardData(CF_TEXT, block);
    }
    CloseClipboard();
}

std::string PercentDecoded(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 3 <= text.size()) {
            out += char(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

class WebSkyInApplication : public SkyDocuments {
protected:
    void SetUp() override
    {
        SkyDocuments::SetUp();
        fPlugin = TVarnPlugin::sOnlyInstance;
        ASSERT_NE(fPlugin, nullptr) << "the web sky is not enabled";
        ASSERT_TRUE(fPlugin->IsInitializedOk());
        ASSERT_TRUE(gInternetConnection != nullptr && gInternetConnection->IsConnected());
        RemoveAllBookmarks();
        SetClipboardText("");
        fSavedTool = App().GetPreferencesToKeep()->fCurrentTool;
        App().GetPreferencesToKeep()->fCurrentTool = kArrowTool;
        std::tie(fDocument, fWindow) = NewStillDocument("1");
        ASSERT_NE(fWindow, nullptr);
        fSituation = fDocument->GetSituation();
        fScene = dynamic_cast<TSkyWindow*>(fDocument->GetWindow())->GetScene();
        fSituation->fPlanetLayer->fHorizonOptions.HideOption();
        AimView(fScene, kViewCentre, kFieldWidth);
    }
    void TearDown() override
    {
        if (fPlugin != nullptr) {
            fPlugin->SetShowMarks(false);
            RemoveAllBookmarks();
        }
        SetClipboardText("");
        App().GetPreferencesToKeep()->fCurrentTool = fSavedTool;
        SkyDocuments::TearDown();
    }

    // Every block of the user's store, so that each test starts without
    // bookmarks whatever an earlier run left.
    void RemoveAllBookmarks()
    {
        TKeyedList* list = fPlugin->GetEnclosures();
        for (bool removed = true; list != nullptr && removed;) {
            removed = false;
            bool found = false;
            for (SInt32 i = 0; !removed; ++i) {
                const UInt32 key = list->GetKeyAt(i, found);
                if (!found)
                    break;
                while (list->CountItems(key) > 0 && list->RemoveItem(key, 1))
                    removed = true;
            }
        }
        fPlugin->RebuildWebMenu();
    }

    // Where the star is drawn, in the window's client pixels.
    POINT StarPoint(const TFixedVector& star) const
    {
        QDPoint local{};
        EXPECT_TRUE(fScene->fProjector->ProjectToQDPoint(kEquatorJ2000Frame, &star, &local));
        fScene->LocalPointToPort(local);
        return POINT{local.h, local.v};
    }

    POINT ScreenPoint(POINT client) const
    {
        ClientToScreen(fScene->GetWin32Window(), &client);
        return client;
    }

    // A click on the star selects it alone, and the web sky hears of it.
    void SelectStar(const TFixedVector& star)
    {
        PumpUntilIdle();
        ClickAt(fWindow, StarPoint(star));
        ASSERT_TRUE(PumpUntil([&] { return fSituation->CountSelected() == 1 && fPlugin->HasSelection(); }));
        PumpUntilIdle();
    }

    static LMenu* WebMenu() { return gMenuBarObject->MenuWithID(kWebMenuID); }

    // The web menu's bookmark items: command and text.
    static std::vector<std::pair<CommandT, std::string>> BookmarkItems()
    {
        std::vector<std::pair<CommandT, std::string>> items;
        LMenu* menu = WebMenu();
        for (CommandT command = cmd_BookmarkBase + 1; menu != nullptr && command < cmd_LastBookmark; ++command) {
            const SInt16 item = menu->ItemIndexForCommand(command);
            if (item <= 0)
                break;
            LString255 text;
            menu->GetItemTextAt(item, text);
            items.emplace_back(command, std::string(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length()));
        }
        return items;
    }

    static bool IsEnabled(CommandT command)
    {
        Boolean enabled = false, usesMark = false;
        UInt16 mark = 0;
        Str255 name{};
        gXApplication->GetCommandStatus(command, enabled, usesMark, mark, name);
        return enabled;
    }

    // Add Bookmark as the web menu sends it, for the selected star.
    void AddBookmarkThroughTheMenu(size_t expectedCount)
    {
        ASSERT_GT(WebMenu()->ItemIndexForCommand(cmd_AddBookmark), 0);
        ASSERT_TRUE(IsEnabled(cmd_AddBookmark));
        PostCommand(cmd_AddBookmark);
        ASSERT_TRUE(PumpUntil([&] { return BookmarkItems().size() == expectedCount; }, 30000))
            << BookmarkItems().size() << " bookmark items";
        PumpUntilIdle();
        EXPECT_EQ(ShownModal(), nullptr);
    }

    TVarnPlugin* fPlugin = nullptr;
    TCorvanelDoc* fDocument = nullptr;
    HWND fWindow = nullptr;
    TSituation* fSituation = nullptr;
    TScene* fScene = nullptr;
    UInt8 fSavedTool = kArrowTool;
};

TEST_F(WebSkyInApplication, AddBookmarkTakesTheBrowsersPageAndItsItemOpensItAgain)
{
    TestSupport::FakeBrowser browser(kBrowserService, WindowInfoReply());
    ASSERT_TRUE(browser.IsRunning());
    SelectStar(kBetelgeuse);
    EXPECT_TRUE(BookmarkItems().empty());

    AddBookmarkThroughTheMenu(1);
    EXPECT_EQ(BookmarkItems(), (std::vector<std::pair<CommandT, std::string>>{{cmd_BookmarkBase + 1, kPageTitle}}));
    const TEnclosureList* bookmarks = fPlugin->GetWebMenuBookmarks();
    ASSERT_TRUE(bookmarks != nullptr && bookmarks->size() == 1);
    EXPECT_EQ(bookmarks->front()->GetContentText(), kPageAddress);
    const std::vector<std::string> asked = browser.Requests();
    EXPECT_NE(std::find(asked.begin(), asked.end(), "WWW_GetWindowInfo|0xffffffff"), asked.end());
    EXPECT_TRUE(PageRequests(browser).empty());

    PostCommand(cmd_BookmarkBase + 1);
    EXPECT_TRUE(PumpUntil([&] { return PageRequests(browser).size() >= 2; }, 30000));
    EXPECT_EQ(PageRequests(browser), (std::vector<std::string>{OpenRequest(kPageAddress), kActivateRequest}));
}

// A second selected object takes the bookmarks out of the menu and the
// adding and editing with them; the star alone again brings them back.
TEST_F(WebSkyInApplication, TwoSelectedObjectsLeaveTheMenuItsFixedItemsOnly)
{
    TestSupport::FakeBrowser browser(kBrowserService, WindowInfoReply());
    ASSERT_TRUE(browser.IsRunning());
    SelectStar(kBellatrix);
    TSelection* bellatrix = fSituation->GetSingleSelection()->Clone();
    SelectStar(kBetelgeuse);
    AddBookmarkThroughTheMenu(1);
    EXPECT_TRUE(IsEnabled(cmd_EditBookmarks));

    fSituation->AddToSelection(bellatrix);
    EXPECT_TRUE(PumpUntil([&] { return fSituation->CountSelected() == 2 && !fPlugin->HasSelection(); }));
    PumpUntilIdle();
    EXPECT_TRUE(BookmarkItems().empty());
    EXPECT_FALSE(IsEnabled(cmd_AddBookmark));
    EXPECT_FALSE(IsEnabled(cmd_EditBookmarks));

    fSituation->SelectOnly(nullptr);
    SelectStar(kBetelgeuse);
    EXPECT_EQ(BookmarkItems().size(), 1u);
}

// Marks on, the bookmarked star gets its chevron under it in the marks'
// colour; a star without bookmarks gets none.
TEST_F(WebSkyInApplication, WithMarksOnABookmarkedStarHasItsChevron)
{
    {
        TestSupport::FakeBrowser browser(kBrowserService, WindowInfoReply());
        ASSERT_TRUE(browser.IsRunning());
        SelectStar(kBetelgeuse);
        AddBookmarkThroughTheMenu(1);
    }
    // Without the selection's own mark, which is drawn round the star too.
    fSituation->SelectOnly(nullptr);
    PumpUntilIdle();

    const RGBColor colour = gPluginManager->GetMarkColour();
    const TRgbPixel mark{UInt8(colour.red >> 8), UInt8(colour.green >> 8), UInt8(colour.blue >> 8)};
    // The chevron's pixels lie 4 to 6 below the star's point; the box
    // allows for the star's point being rounded either way.
    const auto markPixelsUnder = [&](const TRgbImage& image, POINT star) {
        int count = 0;
        for (int y = star.y + 2; y <= star.y + 8; ++y)
            for (int x = star.x - 4; x <= star.x + 4; ++x)
                if (x >= 0 && y >= 0 && x < image.width && y < image.height && image.At(x, y) == mark)
                    ++count;
        return count;
    };
    const POINT betelgeuse = StarPoint(kBetelgeuse);
    const POINT bellatrix = StarPoint(kBellatrix);

    fScene->ForceRedraw();
    const TRgbImage off = CaptureToPng(fWindow, "web-sky-marks-off.png");
    fPlugin->SetShowMarks(true);
    fScene->ForceRedraw();
    PumpUntilIdle();
    const TRgbImage on = CaptureToPng(fWindow, "web-sky-marks-on.png");

    EXPECT_EQ(markPixelsUnder(off, betelgeuse), 0) << PixelText(mark);
    EXPECT_GE(markPixelsUnder(on, betelgeuse), 5) << PixelText(mark);
    EXPECT_EQ(markPixelsUnder(on, bellatrix), markPixelsUnder(off, bellatrix));
}

// The real context menu over a bookmarked star, with the browser showing a
// page: the page to add, the editing, the template and the bookmark, in
// that order; the template opens with the star's name percent-encoded.
TEST_F(WebSkyInApplication, TheContextMenuOffersThePageTheBookmarksAndTheTemplate)
{
    TestSupport::FakeBrowser browser(kBrowserService, WindowInfoReply());
    ASSERT_TRUE(browser.IsRunning());
    SelectStar(kBetelgeuse);
    AddBookmarkThroughTheMenu(1);
    const std::string name = fPlugin->GetWebMenuBookmarks()->front()->GetEnclosureName();
    ASSERT_FALSE(name.empty());

    std::vector<std::pair<UINT, std::string>> items;
    {
        TInModalLoop choose([&] {
            const HMENU menu = MenuOfWindow(ShownMenuWindow());
            if (menu == nullptr)
                return false;
            int position = -1;
            for (int i = 0; i < GetMenuItemCount(menu); ++i) {
                char text[256] = {};
                GetMenuStringA(menu, UINT(i), text, sizeof text, MF_BYPOSITION);
                const UINT id = GetMenuItemID(menu, i);
                if (id >= UINT(cmd_ContextAddBookmark) && id <= UINT(cmd_LastBookmark))
                    items.emplace_back(id, text);
                if (id == UINT(cmd_ContextTemplatePage))
                    position = i;
            }
            ChooseMenuItem(menu, position);
            return true;
        }, 30000);
        const POINT star = ScreenPoint(StarPoint(kBetelgeuse));
        SetCursorPos(star.x, star.y);
        TestSupport::SendMouse(MOUSEEVENTF_RIGHTDOWN);
        TestSupport::SendMouse(MOUSEEVENTF_RIGHTUP);
        EXPECT_TRUE(PumpUntil([&] { return choose.StepDone(); }, 30000));
    }
    PumpUntilIdle();
    EXPECT_EQ(items, (std::vector<std::pair<UINT, std::string>>{
                         {UINT(cmd_ContextAddBookmark), "Add \"" + kPageTitle + "\" as Bookmark"},
                         {UINT(cmd_ContextEditBookmarks), "Edit Bookmarks..."},
                         {UINT(cmd_ContextTemplatePage), "Look Up on the Web"},
                         {UINT(cmd_BookmarkBase + 1), kPageTitle}}));

    ASSERT_TRUE(PumpUntil([&] { return PageRequests(browser).size() >= 2; }, 30000));
    const std::vector<std::string> requests = PageRequests(browser);
    const std::string opened = requests[0];
    const std::string head = "WWW_OpenURL|https://example.org/look?k=";
    ASSERT_EQ(opened.rfind(head, 0), 0u) << opened;
    EXPECT_EQ(requests[1], kActivateRequest);
    const size_t from = opened.find("&n=");
    const size_t to = opened.find("&g=");
    ASSERT_TRUE(from != std::string::npos && to != std::string::npos && from < to) << opened;
    const std::string encoded = opened.substr(from + 3, to - from - 3);
    for (char c : encoded)
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || std::strchr("-_.~%", c) != nullptr)
            << "'" << c << "' in " << encoded;
    EXPECT_EQ(PercentDecoded(encoded), name) << encoded;
}

// No browser: a copied address serves; with neither, the box says what to
// do and nothing is added.
TEST_F(WebSkyInApplication, AddBookmarkTakesACopiedAddressAndWithNeitherSaysSo)
{
    const std::string copied = "https://example.org/copied";
    SetClipboardText(copied);
    SelectStar(kBetelgeuse);
    AddBookmarkThroughTheMenu(1);
    const TEnclosureList* bookmarks = fPlugin->GetWebMenuBookmarks();
    ASSERT_TRUE(bookmarks != nullptr && bookmarks->size() == 1);
    EXPECT_EQ(bookmarks->front()->GetContentText(), copied);

    SetClipboardText("");
    EXPECT_FALSE(IsEnabled(cmd_AddBookmark));
    // The item's status is read as the menu opens: the page may be gone by
    // the time it is chosen.
    bool told = false;
    {
        TInModalLoop answer([&] {
            if (FindShownWindow("Add Bookmark") == nullptr)
                return false;
            told = true;
            TypeKey(VK_RETURN);
            return true;
        }, 30000);
        App().HandleCommand(cmd_AddBookmark, nullptr);
        PumpUntil([&] { return answer.StepDone() && FindShownWindow("Add Bookmark") == nullptr; });
    }
    PumpUntilIdle();
    EXPECT_TRUE(told);
    EXPECT_EQ(BookmarkItems().size(), 1u);
}

} // namespace
} // namespace AppProgram
