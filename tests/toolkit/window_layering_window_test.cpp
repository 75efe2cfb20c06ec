// Framework windows: made from 'WINd' resources, painted into, resized and
// closed; and their layering: palettes above documents, modal windows
// disabling the others until they go.
#include "assertion_recorder.h"
#include "resource_files_fixture.h"

#include "core/LCommander.h"
#include "core/w_MacToolbox.h"
#include "support/window_shell.h"
#include "toolbox/TbRegions.h"
#include "toolbox/TbWindows.h"
#include "toolkit/LWindow.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UDesktop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr SInt16 kDocumentWind = 800;
constexpr SInt16 kFloaterWind = 801;
constexpr SInt16 kModalWind = 802;
constexpr SInt16 kUnknownDefinitionWind = 803;
constexpr SInt16 kFixtureWind = 700;   // in the compiled fixture

// Builds a 'WINd' resource in stored form. The fixed part is 18 bytes: the rectangle as top, left,
// bottom, right, then the definition, two words of 1 and the reference value. The title follows as
// a length byte and characters, and the positioning code comes last, so a parser finds it only by
// working out how much room the title takes.
std::vector<UInt8> WindBytes(QDRect bounds, SInt16 procID, SInt32 refCon, const std::string& title,
                             UInt16 positioning)
{
    std::vector<UInt8> bytes;
    auto put16 = [&](SInt32 v) {
        bytes.push_back(UInt8(v >> 8));
        bytes.push_back(UInt8(v));
    };
    put16(bounds.top), put16(bounds.left), put16(bounds.bottom), put16(bounds.right);
    put16(procID), put16(1), put16(1);
    put16(refCon >> 16), put16(refCon);
    bytes.push_back(UInt8(title.size()));
    bytes.insert(bytes.end(), title.begin(), title.end());
    // The length byte counts too, so an even title is the one that needs padding: Document takes 1
    // + 8 bytes and one of padding, A takes 1 + 1 and none.
    if (title.size() % 2 == 0)
        bytes.push_back(0);
    put16(positioning);
    return bytes;
}

// The start-up shell's part: window classes, the hidden owner window, the
// menu bar, and the 'WINd' resources of these tests.
class WindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::PrepareWindowShell();
        ASSERT_TRUE(fScratch.IsOpen());
        Add(kDocumentWind, WindBytes({100, 100, 250, 300}, 8, 0, "Document", 0));
        Add(kFloaterWind, WindBytes({100, 400, 160, 480}, 2065, 0, "Palette", 0));
        Add(kModalWind, WindBytes({0, 0, 80, 200}, 5, 0, "Modal", 0x280A));
        Add(kUnknownDefinitionWind, WindBytes({0, 0, 80, 200}, 77, 0, "Odd", 0));
    }

    void TearDown() override
    {
        // Deleting a window takes it off the list, so the loop runs over a copy. The windows go
        // here, while their commander fTop still exists.
        for (LWindow* window : std::vector<LWindow*>(LWindow::WindowList()))
            delete window;
        gDesktopSuspended = false;
    }

    void Add(SInt16 id, const std::vector<UInt8>& bytes)
    {
        fScratch.Add(kResType_WINd, id, bytes.data(), SInt32(bytes.size()));
    }

    LWindow* Make(SInt16 windID, UInt32 attributes)
    {
        return new LWindow(windID, attributes, &fTop);
    }

    static bool IsAbove(LWindow* upper, LWindow* lower)
    {
        // Win32 hands out the next window down at each step, so meeting lower on the way means
        // that upper lies above it. The walk starts below upper and ends with null at the bottom.
        for (HWND w = GetWindow(upper->GetWin32Window(), GW_HWNDNEXT); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
            if (w == lower->GetWin32Window())
                return true;
        }
        return false;
    }

    LCommander fTop{nullptr};
    TOpenResourceFile fScratch{ScratchResourcePath(), true};
};

// Draws a filled square in its frame and counts its drawings.
class TSquarePane : public LPane {
public:
    using LPane::LPane;
    void DrawContent() override
    {
        ++drawn;
        QDRect frame{};
        ComputeLocalFrame(frame);
        gGDI.SetForegroundColor(RGBColor{0xFFFF, 0, 0});
        gGDI.FillRectWithPen(frame);
    }
    int drawn = 0;
};

// --- Creation ------------------------------------------------------------------------

TEST_F(WindowTest, AWindowIsMadeFromItsWINdResource)
{
    TOpenResourceFile fixture(CompiledFixturePath());
    ASSERT_TRUE(fixture.IsOpen());
    LWindow* window = Make(kFixtureWind, windAttr_HasCloseBox);
    HWND handle = window->GetWin32Window();
    ASSERT_NE(handle, nullptr);
    char text[64] = {};
    GetClassNameA(handle, text, sizeof text);
    EXPECT_STREQ(text, "LWindowClass");
    GetWindowTextA(handle, text, sizeof text);
    EXPECT_STREQ(text, "Fixture");
    const LONG_PTR style = GetWindowLongPtrA(handle, GWL_STYLE);
    // The masked value is compared with the whole mask, so each of its bits must be set; a test
    // against zero would pass with just one of them.
    EXPECT_EQ(style & 0xCF0000, 0xCF0000);
    EXPECT_NE(style & WS_SYSMENU, 0);
    EXPECT_EQ(GetWindowLongPtrA(handle, GWL_EXSTYLE) & 0x40100, 0x40100);
    EXPECT_EQ(GetMenu(handle), gWindowsMenuBar);
    EXPECT_EQ(GetWindow(handle, GW_OWNER), gAppWindow);

    // The content keeps the resource's size and place.
    const QDRect content = UWindows::GetContentRectOnScreen(handle);
    EXPECT_EQ(content.right - content.left, 200);
    EXPECT_EQ(content.bottom - content.top, 120);
    SInt16 w = 0, h = 0;
    window->GetFrameDimensions(w, h);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 120);
    EXPECT_EQ(window->GetPaneID(), kFixtureWind);

    // A reference value with kind 5 is raised to the framework's 20000.
    PortPtr port = window->GetQuickDrawPort();
    EXPECT_EQ(port->windowKind, 20000);
    EXPECT_EQ(LWindow::WindowFromPort(port), window);
    EXPECT_EQ(LWindow::FindWindowByHandle(handle), window);
    EXPECT_EQ(TbPortForNativeWindow(handle), port);

    // Built hidden, inactive and, without the attribute, disabled.
    EXPECT_FALSE(IsWindowVisible(handle));
    EXPECT_EQ(window->GetVisibleState(), triState_Off);
    EXPECT_EQ(window->GetEnabledState(), triState_Off);
    EXPECT_TRUE(window->HasAttribute(windAttr_DocumentLayer));
}

TEST_F(WindowTest, WindowsWithUserConstantOneOrADialogDefinitionHaveNoMenuBar)
{
    // Definition 0 with a zero reference value does get the shared bar; the floater, with
    // definition 2065, is the one that goes without.
    Add(810, WindBytes({10, 10, 50, 50}, 0, 0, "No menu", 0));
    LWindow* plain = Make(810, 0);
    EXPECT_EQ(GetMenu(plain->GetWin32Window()), gWindowsMenuBar);
    LWindow* floater = Make(kFloaterWind, windAttr_FloatLayer);
    EXPECT_EQ(GetMenu(floater->GetWin32Window()), nullptr);
    char name[32] = {};
    GetClassNameA(floater->GetWin32Window(), name, sizeof name);
    EXPECT_STREQ(name, "LFloaterClass");
}

TEST_F(WindowTest, MissingResourcesAndUnknownDefinitionsThrow)
{
    TAssertionRecorder recorder;
    const size_t before = LWindow::WindowList().size();
    EXPECT_THROW(Make(kUnknownDefinitionWind, 0), ExceptionCode);
    EXPECT_EQ(recorder.Count("true"), 1u);
    EXPECT_THROW(Make(4321, 0), ExceptionCode);
    // A constructor that throws must leave no entry behind, or the list would hold a pointer to a
    // window that was never finished.
    EXPECT_EQ(LWindow::WindowList().size(), before);
}

TEST_F(WindowTest, DeletingAWindowKeepsTheSharedMenuBar)
{
    LWindow* first = Make(kDocumentWind, 0);
    LWindow* second = Make(kDocumentWind, 0);
    HWND firstHandle = first->GetWin32Window();
    // Win32 destroys a window's menu together with the window, so the shared bar has to be taken
    // off first or the second window would lose it.
    delete first;
    EXPECT_FALSE(IsWindow(firstHandle));
    EXPECT_TRUE(IsMenu(gWindowsMenuBar));
    EXPECT_EQ(GetMenu(second->GetWin32Window()), gWindowsMenuBar);
    EXPECT_EQ(LWindow::FindWindowByHandle(firstHandle), nullptr);
}

TEST(WindResources, TheTitleIsPaddedToAnEvenLengthBeforeThePositioningCode)
{
    // The titles cover both parities: with 18 fixed bytes and 2 for the code, the resources come
    // to 22, 22, 24 and 24 bytes. Misjudging the padding would read the positioning code one byte
    // off.
    for (const std::string title : {"", "A", "Ab", "Abc"}) {
        const std::vector<UInt8> bytes = WindBytes({1, 2, 3, 4}, 2067, 0x61A80000, title, 0x280A);
        SWindResource wind{};
        ASSERT_TRUE(UDesktop::ParseWindResource(bytes.data(), SInt32(bytes.size()), wind)) << title;
        EXPECT_EQ(wind.positioning, 0x280A) << title;
        EXPECT_EQ(wind.procID, 2067);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(wind.title + 1), wind.title[0]), title);
        // A resource cut short is refused rather than read past its end.
        EXPECT_FALSE(UDesktop::ParseWindResource(bytes.data(), SInt32(bytes.size()) - 1, wind)) << title;
    }
    // The kind is the high word of the reference value. 5 is raised to 20000, while 25000, already
    // above that, stays as it is.
    EXPECT_EQ(UDesktop::WindowKindOf(5 << 16), 20000);
    EXPECT_EQ(UDesktop::WindowKindOf(25000 << 16), 25000);
}

TEST(WindResources, CentringCodesPlaceTheContentButNeverAbove40)
{
    const SInt32 screenW = GetSystemMetrics(SM_CXFULLSCREEN);
    const SInt32 screenH = GetSystemMetrics(SM_CYFULLSCREEN) + GetSystemMetrics(SM_CYCAPTION);
    const QDRect bounds{0, 0, 100, 200};
    for (SInt16 code : {SInt16(0x280A), SInt16(0x680A), SInt16(0xA80A)}) {
        // The content is 200 wide and 100 high, so its halves are 100 and 50: on a screen 1920
        // wide the left edge lands at 960 - 100 = 860. The three codes give the same place.
        const QDRect r = UDesktop::PositionContent(bounds, code);
        EXPECT_EQ(r.left, screenW / 2 - 100);
        EXPECT_EQ(r.top, std::max<SInt32>(screenH / 2 - 50, 40));
        EXPECT_EQ(r.right - r.left, 200);
    }
    // This code centres on a line a third of the way down: with a screen height of 900 the top is
    // 300 - 50 = 250.
    EXPECT_EQ(UDesktop::PositionContent(bounds, 0x300A).top, std::max<SInt32>(screenH / 3 - 50, 40));
    // Centring 5000 rows gives a negative top on ordinary screens, such as 450 - 2500, so the
    // floor of 40 takes over.
    EXPECT_EQ(UDesktop::PositionContent({0, 0, 5000, 10}, 0x280A).top, 40);
    // With this code the rectangle is kept as given and the floor of 40 does not apply: the top
    // stays at 7.
    const QDRect given = UDesktop::PositionContent({7, 8, 9, 10}, 0x380A);
    EXPECT_EQ(given.top, 7);
    EXPECT_EQ(given.left, 8);
}

// --- Painting and resizing -------------------------------------------------------------

TEST_F(WindowTest, PanesPaintIntoTheWindowThroughItsPort)
{
    LWindow* window = Make(kDocumentWind, windAttr_AcceptsClicks);
    // A pane 20 wide and 10 high at 30, 40 covers columns 30 to 49 and rows 40 to 49. The pixels
    // read below lie inside it, one column to its left, and in the first column past its right
    // edge.
    SPaneInfo info{9, 20, 10, true, true, {}, 30, 40, 0, window};
    auto* square = new TSquarePane(info);
    window->CompleteBuild();
    window->ShowPane();
    ASSERT_TRUE(IsWindowVisible(window->GetWin32Window()));
    EXPECT_EQ(square->GetVisibleState(), triState_On);

    // Null stands for the whole window. The count of exactly 1 also shows that showing the window
    // had not drawn the pane yet.
    window->DrawInRegion(nullptr);
    EXPECT_EQ(square->drawn, 1);
    EXPECT_EQ(gGDI.GetCurrentDC(), window->GetWin32DC());
    GdiFlush();
    HDC dc = window->GetWin32DC();
    EXPECT_EQ(GetPixel(dc, 35, 45), RGB(255, 0, 0));
    EXPECT_NE(GetPixel(dc, 29, 45), RGB(255, 0, 0));
    EXPECT_NE(GetPixel(dc, 50, 45), RGB(255, 0, 0));

    // A region away from the pane leaves it undrawn.
    RgnHandle elsewhere = TbNewRegion();
    TbSetRegionToRect(elsewhere, 100, 100, 120, 120);
    window->DrawInRegion(elsewhere);
    TbDisposeRegion(elsewhere);
    EXPECT_EQ(square->drawn, 1);
}

// A pane with a Win32 child, as native controls have.
class TNativePane : public LPane {
public:
    // The base class is built first, so the frame is known when the child is placed. The child is
    // made without WS_VISIBLE and at a placeholder position; its place and visibility then follow
    // from the pane.
    TNativePane(const SPaneInfo& info, HWND parent) : LPane(info)
    {
        fWin32Pane = CreateWindowExA(0, "STATIC", "native", WS_CHILD, 0, 0, 10, 10, parent, nullptr,
                                     GetModuleHandleA(nullptr), nullptr);
        SyncNativeWindowFrame(false);
    }
};

TEST_F(WindowTest, NativeChildrenFollowTheirPanesIntoAndOutOfView)
{
    LWindow* window = Make(kDocumentWind, windAttr_AcceptsClicks);
    // The view reveals 100 by 100 of an image of 1000 by 1000. Scrolled to 500, the pane at 10
    // lands at -490, outside the revealed part. The second pane is made invisible, to show that
    // its child stays hidden when the view comes back.
    auto* view = new LView(SPaneInfo{2, 100, 100, true, true, {}, 0, 0, 0, window},
                           SViewInfo{1000, 1000, 0, 0, 1, 1, 0});
    auto* shown = new TNativePane(SPaneInfo{3, 20, 10, true, true, {}, 10, 10, 0, view}, window->GetWin32Window());
    auto* kept = new TNativePane(SPaneInfo{4, 20, 10, false, true, {}, 40, 10, 0, view}, window->GetWin32Window());
    window->CompleteBuild();
    window->ShowPane();
    HWND child = shown->GetWin32Pane();
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(IsWindowVisible(child));
    EXPECT_FALSE(IsWindowVisible(kept->GetWin32Pane()));
    RECT r{};
    GetWindowRect(child, &r);
    POINT corner{r.left, r.top};
    ScreenToClient(window->GetWin32Window(), &corner);
    EXPECT_EQ(corner.x, 10);
    EXPECT_EQ(corner.y, 10);

    // Scrolled out of the view's revealed area the child hides, and back in it shows.
    view->ScrollImageTo(500, 0, false);
    EXPECT_FALSE(IsWindowVisible(child));
    view->ScrollImageTo(0, 0, false);
    EXPECT_TRUE(IsWindowVisible(child));

    // Hiding the view hides the children; showing it shows only those that were visible.
    view->HidePane();
    EXPECT_FALSE(IsWindowVisible(child));
    // Latent marks a pane that is itself set visible but lies in a hidden view, which tells it
    // apart from one that was switched off on its own.
    EXPECT_EQ(shown->GetVisibleState(), triState_Latent);
    view->ShowPane();
    EXPECT_TRUE(IsWindowVisible(child));
    EXPECT_FALSE(IsWindowVisible(kept->GetWin32Pane()));

    Str255 text{};
    shown->GetDescriptor(text);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(text + 1), text[0]), "native");
}

TEST_F(WindowTest, ResizingTheContentLaysOutTheBoundPanes)
{
    LWindow* window = Make(kDocumentWind, 0);
    // Bound at the left, right and bottom but not at the top. As the content grows by 50 and 30,
    // the width stretches from 180 to 230 and the bar slides down from 10 to 40.
    SPaneInfo info{9, 180, 20, true, true, {true, false, true, true}, 10, 10, 0, window};
    auto* bar = new LPane(info);
    window->CompleteBuild();
    QDRect content = UWindows::GetContentRectOnScreen(window->GetWin32Window());
    content.right = SInt16(content.right + 50);
    content.bottom = SInt16(content.bottom + 30);
    window->SetContentBounds(content);

    SInt16 w = 0, h = 0;
    window->GetFrameDimensions(w, h);
    EXPECT_EQ(w, 250);
    EXPECT_EQ(h, 180);
    SInt32 imageW = 0, imageH = 0;
    window->GetImageDimensions(imageW, imageH);
    EXPECT_EQ(imageW, 250);
    bar->GetFrameDimensions(w, h);
    EXPECT_EQ(w, 230);
    SInt32 left = 0, top = 0;
    bar->GetFramePosition(left, top);
    EXPECT_EQ(top, 40);
    const QDRect user = window->GetUserBoundsForTesting();
    EXPECT_EQ(user.right - user.left, 250);
    EXPECT_EQ(UWindows::GetContentRectOnScreen(window->GetWin32Window()).bottom, content.bottom);
}

TEST_F(WindowTest, ZoomingTwiceToTheStandardSizeChangesNothingTheSecondTime)
{
    LWindow* window = Make(kDocumentWind, windAttr_CanZoom);
    window->ToggleZoom(true);
    const QDRect zoomed = UWindows::GetContentRectOnScreen(window->GetWin32Window());
    // The unlimited standard size is limited to the screen.
    EXPECT_LE(zoomed.right, GetSystemMetrics(SM_CXFULLSCREEN));
    EXPECT_GT(zoomed.right - zoomed.left, 200);
    // A second request for the standard size must not swap back to the user's size, as a plain
    // toggle would.
    window->ToggleZoom(true);
    const QDRect again = UWindows::GetContentRectOnScreen(window->GetWin32Window());
    EXPECT_EQ(again.left, zoomed.left);
    EXPECT_EQ(again.bottom, zoomed.bottom);

    LWindow* fixed = Make(kDocumentWind, 0);
    try {
        TAssertionRecorder recorder;
        fixed->ToggleZoom(true);
        ADD_FAILURE() << "no throw";
    } catch (ExceptionCode code) {
        EXPECT_EQ(code, err_CannotZoom);
    }
}

TEST_F(WindowTest, CloseCommandsFollowTheCloseBoxAndTheSuperCommander)
{
    // The refusing commander is declared before its window, and that window is deleted by hand
    // further down: TearDown runs after this local is gone, when the window would be left with a
    // dead commander.
    class TRefusingTop : public LCommander {
    public:
        TRefusingTop() : LCommander(nullptr) {}
        Boolean MayRemoveSub(LCommander*) override { return false; }
    } refusing;
    auto* kept = new LWindow(kDocumentWind, windAttr_HasCloseBox, &refusing);
    Boolean enabled = false, usesMark = false;
    UInt16 mark = 0;
    Str255 name{};
    kept->GetCommandStatus(cmd_Close, enabled, usesMark, mark, name);
    EXPECT_TRUE(enabled);
    kept->GetCommandStatus(cmd_ToggleToolbar, enabled, usesMark, mark, name);
    EXPECT_FALSE(enabled);
    // The command was enabled because of the close box; the commander's refusal takes effect when
    // the command is carried out, and the window stays.
    kept->HandleCommand(cmd_Close, nullptr);
    EXPECT_EQ(LWindow::FindWindowByHandle(kept->GetWin32Window()), kept);
    delete kept;

    LWindow* closing = Make(kDocumentWind, 0);
    // The command deletes the window, so the handle is noted first and the pointer is not used
    // again. This window has no close box, which does not stop the command itself.
    HWND handle = closing->GetWin32Window();
    closing->HandleCommand(cmd_Close, nullptr);
    EXPECT_EQ(LWindow::FindWindowByHandle(handle), nullptr);
}

// --- Layering ------------------------------------------------------------------------

TEST_F(WindowTest, PalettesStayAboveDocumentsBroughtToTheFront)
{
    LWindow* doc1 = Make(kDocumentWind, windAttr_AcceptsClicks);
    LWindow* doc2 = Make(kDocumentWind, windAttr_AcceptsClicks);
    LWindow* palette1 = Make(kFloaterWind, windAttr_FloatLayer | windAttr_AcceptsClicks);
    LWindow* palette2 = Make(kFloaterWind, windAttr_FloatLayer | windAttr_AcceptsClicks);
    for (LWindow* w : {doc1, doc2, palette1, palette2})
        w->ShowPane();
    // The order of selection matters here. palette2 goes over palette1, which leaves palette1 at
    // the back of the floating layer; doc1, though selected last, goes over doc2 but stays under
    // both palettes.
    UDesktop::SelectWindowInLayer(palette1);
    UDesktop::SelectWindowInLayer(palette2);
    UDesktop::SelectWindowInLayer(doc1);
    EXPECT_TRUE(IsAbove(palette1, doc1));
    EXPECT_TRUE(IsAbove(palette2, doc1));
    EXPECT_TRUE(IsAbove(doc1, doc2));
    EXPECT_EQ(UDesktop::FrontRegularWindow(), doc1);
    EXPECT_EQ(UDesktop::BackFloatingWindow(), palette1);
    EXPECT_EQ(doc1->GetActiveState(), triState_On);
    EXPECT_EQ(doc2->GetActiveState(), triState_Off);

    UDesktop::SelectWindowInLayer(doc2);
    EXPECT_TRUE(IsAbove(palette1, doc2));
    EXPECT_TRUE(IsAbove(doc2, doc1));
    EXPECT_EQ(doc1->GetActiveState(), triState_Off);
    EXPECT_EQ(doc2->GetActiveState(), triState_On);
}

// A palette shown before the documents stays above them, however they are
// shown or brought forward, and they never join it in the topmost band,
// not even when the shared tip window (topmost too) lies under it.
TEST_F(WindowTest, APaletteShownFirstStaysAboveDocumentsShownOrSelectedAfterIt)
{
    // The tip window is asked for before the palette is made, so that it already exists in the
    // topmost band when the palette is placed.
    ASSERT_NE(LPane::GetToolTipWindow(), nullptr);
    LWindow* palette = Make(kFloaterWind, windAttr_FloatLayer | windAttr_AcceptsClicks);
    palette->ShowPane();
    LWindow* doc1 = Make(kDocumentWind, windAttr_AcceptsClicks);
    doc1->ShowPane();
    EXPECT_TRUE(IsAbove(palette, doc1)) << "shown after the palette";
    LWindow* doc2 = Make(kDocumentWind, windAttr_AcceptsClicks);
    doc2->ShowPane();
    UDesktop::SelectWindowInLayer(doc1);
    EXPECT_EQ(UDesktop::FrontRegularWindow(), doc1);
    EXPECT_TRUE(IsAbove(palette, doc1)) << "brought forward";
    // These Win32 calls raise the document without going through UDesktop, so the layering has to
    // hold outside the selection code as well.
    SetForegroundWindow(doc2->GetWin32Window());
    SetWindowPos(doc2->GetWin32Window(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_TRUE(IsAbove(palette, doc2)) << "raised by the system";
    for (LWindow* doc : {doc1, doc2})
        EXPECT_EQ(GetWindowLongPtrA(doc->GetWin32Window(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
}

TEST_F(WindowTest, AModalWindowDisablesTheOthersAndTheyComeBackWhenItCloses)
{
    LWindow* doc = Make(kDocumentWind, windAttr_AcceptsClicks);
    LWindow* palette = Make(kFloaterWind, windAttr_FloatLayer | windAttr_AcceptsClicks);
    doc->ShowPane();
    palette->ShowPane();
    ASSERT_TRUE(IsWindowEnabled(doc->GetWin32Window()));

    LWindow* modal = Make(kModalWind, windAttr_Modal | windAttr_AcceptsClicks);
    modal->ShowPane();
    EXPECT_TRUE(IsWindowEnabled(modal->GetWin32Window()));
    EXPECT_FALSE(IsWindowEnabled(doc->GetWin32Window()));
    EXPECT_FALSE(IsWindowEnabled(palette->GetWin32Window()));
    EXPECT_EQ(doc->GetActiveState(), triState_Off);
    EXPECT_TRUE(UDesktop::FrontWindowIsModal());

    // With the modal window up, a new document is shown without activation.
    LWindow* late = Make(kDocumentWind, windAttr_AcceptsClicks);
    late->ShowPane();
    EXPECT_TRUE(IsWindowVisible(late->GetWin32Window()));
    EXPECT_EQ(late->GetActiveState(), triState_Off);

    // The modal window has to be gone before the others are enabled again, since they are meant to
    // stay disabled while it is up.
    delete modal;
    UDesktop::ReenableWindows();
    EXPECT_TRUE(IsWindowEnabled(doc->GetWin32Window()));
    EXPECT_TRUE(IsWindowEnabled(palette->GetWin32Window()));
    EXPECT_NE(GetWindowLongPtrA(palette->GetWin32Window(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    EXPECT_FALSE(UDesktop::FrontWindowIsModal());
    // Two documents are left and either may be in front; what matters is that one is, and that it
    // is active.
    EXPECT_NE(UDesktop::FrontRegularWindow(), nullptr);
    EXPECT_EQ(UDesktop::FrontRegularWindow()->GetActiveState(), triState_On);
}

class TClickedPane : public LPane {
public:
    using LPane::LPane;
    void HandleClick(const SClickRecord& click) override { clicks.push_back(click.localPoint); }
    std::vector<QDPoint> clicks;
};

TEST_F(WindowTest, AClickOnABackWindowSelectsItAndActsOnlyWithFirstClickActs)
{
    for (UInt32 firstClick : {UInt32(0), UInt32(windAttr_FirstClickActs)}) {
        LWindow* back = Make(kDocumentWind, windAttr_AcceptsClicks | firstClick);
        auto* pane = new TClickedPane(SPaneInfo{5, 50, 50, true, true, {}, 0, 0, 0, back});
        back->CompleteBuild();
        back->ShowPane();
        LWindow* front = Make(kDocumentWind, windAttr_AcceptsClicks);
        front->ShowPane();
        ASSERT_FALSE(UDesktop::IsFrontOfLayer(back));

        EventRecord event{};
        // A point holds v before h, so this is column 10 and row 12. It starts in port coordinates
        // and is turned into screen coordinates for the event.
        event.where = {12, 10};
        back->PortPointToScreen(event.where);
        // The first click brings the window forward. It reaches the pane only with the attribute,
        // so the counts run 0 then 1 without it and 1 then 2 with it.
        back->HandleContentClick(event);
        EXPECT_TRUE(UDesktop::IsFrontOfLayer(back));
        EXPECT_EQ(pane->clicks.size(), firstClick != 0 ? 1u : 0u);
        // Once in front, every click reaches the pane.
        back->HandleContentClick(event);
        ASSERT_EQ(pane->clicks.size(), firstClick != 0 ? 2u : 1u);
        EXPECT_EQ(pane->clicks.back().h, 10);
        EXPECT_EQ(pane->clicks.back().v, 12);
        // Deleted inside the loop, so that the second round starts without the windows of the
        // first.
        delete back;
        delete front;
    }
}

TEST_F(WindowTest, WhileSuspendedNoWindowIsFrontOfItsLayerOrActivatedByShowing)
{
    LWindow* doc = Make(kDocumentWind, windAttr_AcceptsClicks);
    doc->ShowPane();
    EXPECT_TRUE(UDesktop::IsFrontOfLayer(doc));
    // doc is the sole window here, so the false answer that follows cannot come from another one
    // lying over it; it comes from the suspended state.
    UDesktop::SuspendDesktop();
    EXPECT_FALSE(UDesktop::IsFrontOfLayer(doc));
    EXPECT_EQ(doc->GetActiveState(), triState_Off);
    LWindow* other = Make(kDocumentWind, windAttr_AcceptsClicks);
    other->ShowPane();
    EXPECT_EQ(other->GetActiveState(), triState_Off);
    UDesktop::ResumeDesktop();
    EXPECT_FALSE(gDesktopSuspended);
}

} // namespace
