// The coordinate readout: its window opens from the tools floater's toggle,
// shows what lies under the real mouse in a sky view, and keeps its place
// in window position 131 of the preferences file.
#include "sky_document_fixture.h"

#include "app/ReadoutHost.h"
#include "app/TXApplication.h"
#include "core/w_UScreenMetrics.h"
#include "skyview/WindowState.h"
#include "toolkit/LControlPane.h"
#include "toolwindows/TToolsFloater.h"
#include "websky/PluginInterface.h"
#include "websky/PluginMenus.h"
#include "websky/TPlugin.h"
#include "websky/TPluginManager.h"
#include "websky/TReadoutPlugin.h"
#include "websky/TReadoutWindow.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>

namespace AppProgram {
namespace {

constexpr OSType kCoordinateToggle = FourCharCode("Coor");

// Equatorial J2000 directions of two bright stars close together (1.0 =
// 2147483647).
TFixedVector StarJ2000(double raDegrees, double decDegrees)
{
    const double ra = raDegrees * std::numbers::pi / 180;
    const double dec = decDegrees * std::numbers::pi / 180;
    return TFixedVector(TVector(TSphericalVector(ra, dec, 1.0)));
}
TFixedVector SiriusJ2000()
{
    return StarJ2000(101.28715533, -16.71611586);
}
TFixedVector MirzamJ2000()
{
    return StarJ2000(95.67493896, -17.95591766);
}

QDRect ContentOf(LWindow* window)
{
    return window->ContentRectOnScreen();
}

// Pixels darker than the placeholders' grey inside the rectangle (the
// image's coordinates): the texts of an object are drawn black.
int DarkPixelsIn(const TRgbImage& image, const QDRect& r)
{
    int count = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            count += Light(image.At(x, y)) < 150 ? 1 : 0;
    return count;
}

// The lines of the readout's boxes, where an object's values are written:
// the first box from its labels on, the others from their values on, right
// of the icons' usual artwork.
struct TReadoutLine {
    const char* what;
    QDRect area;
};
constexpr TReadoutLine kReadoutLines[] = {
    {"declination", {6, 7, 20, 99}},     {"right ascension", {22, 7, 34, 99}},
    {"altitude", {6, 138, 20, 202}},     {"azimuth", {22, 138, 34, 202}},
    {"constellation", {6, 241, 20, 331}}, {"label", {22, 241, 34, 331}},
};
// The first box holds no icon: without an object nothing in it is black.
constexpr QDRect kFirstBoxInside{6, 7, 34, 99};

bool SameLines(const TRgbImage& a, const TRgbImage& b)
{
    if (a.width != b.width || a.height != b.height)
        return false;
    for (const TReadoutLine& line : kReadoutLines)
        for (int y = line.area.top; y < line.area.bottom; ++y)
            for (int x = line.area.left; x < line.area.right; ++x)
                if (!(a.At(x, y) == b.At(x, y)))
                    return false;
    return true;
}

class CoordinateReadout : public SkyDocuments {
protected:
    void SetUp() override
    {
        SkyDocuments::SetUp();
        ASSERT_NE(gReadoutWindow, nullptr);
        fTools = dynamic_cast<TToolsFloater*>(App().fToolView);
        ASSERT_NE(fTools, nullptr);
        fToggle = dynamic_cast<LControlPane*>(fTools->FindPaneWithID(kCoordinateToggle));
        ASSERT_NE(fToggle, nullptr);
        fReadout = FindReadout();
        ASSERT_NE(fReadout, nullptr);
    }

    void TearDown() override
    {
        if (gReadoutHost != nullptr)
            gReadoutHost->SetReadoutToggle(false, true);
        PumpUntilIdle();
        SkyDocuments::TearDown();
    }

    static TPlugin* FindReadout()
    {
        for (SInt32 i = 0; i < gPluginManager->CountPluginsForTesting(); ++i)
            if (gPluginManager->PluginForTesting(i)->GetWindow() == gReadoutWindow)
                return gPluginManager->PluginForTesting(i);
        return nullptr;
    }

    // A click on the toggle through the system's input, the floater shown
    // afresh so that no sky window lies over it.
    void ClickToggle()
    {
        fTools->HidePane();
        PumpUntilIdle();
        fTools->ShowPane();
        PumpUntilIdle();
        QDRect frame{};
        fToggle->ComputePortFrame(frame);
        ClickAt(fTools->GetWin32Window(), POINT{(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2});
        PumpUntilIdle();
    }

    // The readout's content as the screen shows it, saved under the name.
    static TRgbImage Capture(const std::string& name)
    {
        return CaptureToPng(gReadoutWindow->GetWin32Window(), name);
    }

    static POINT ScreenPointOfStar(const TOrionEvening& view, TFixedVector star)
    {
        QDPoint point{};
        EXPECT_TRUE(view.scene->fProjector->ProjectToQDPoint(kEquatorJ2000Frame, &star, &point));
        view.scene->LocalPointToPort(point);
        view.scene->PortPointToScreen(point);
        return POINT{point.h, point.v};
    }

    // What the readout answers at start-up with the place kept now.
    static PluginInitRecord StartingRecord()
    {
        static_cast<TApplicationReadoutHost*>(gReadoutHost)->ReadPlace();
        TReadoutPlugin fresh;
        PluginInitRecord record{};
        record.api = kPluginHostAPI;
        fresh.DoOperation(kPluginInitialize, &record);
        return record;
    }

    TToolsFloater* fTools = nullptr;
    LControlPane* fToggle = nullptr;
    TPlugin* fReadout = nullptr;
};

// The toggle opens the readout; the real mouse resting on a star makes it
// write that star's values in black where the placeholders were grey, and
// resting elsewhere changes them: another star gives other texts, the first
// star the same again. (What the values are, within 1' of an independent
// ephemeris, is checked on the record that the readout and the libraries
// are sent alike.)
TEST_F(CoordinateReadout, OpensFromItsToggleAndShowsTheObjectUnderTheMouse)
{
    ASSERT_FALSE(gReadoutWindow->IsShownOnScreen());
    ClickToggle();
    ASSERT_TRUE(PumpUntil([] { return gReadoutWindow->IsShownOnScreen(); }));
    EXPECT_EQ(fToggle->GetValue(), 1);
    const QDRect content = ContentOf(gReadoutWindow);
    EXPECT_EQ(content.right - content.left, kReadoutWidth);
    EXPECT_EQ(content.bottom - content.top, kReadoutHeight);

    const TOrionEvening view = OpenOrionEvening(TVector(0, -1, 0.3), 1.0);
    ASSERT_NE(view.scene, nullptr);
    AimView(view.scene, SiriusJ2000(), 0.3);
    // In the screen's top right corner, away from the middle of the sky
    // view, where the mouse will rest.
    const SInt16 top = 40;
    const SInt16 left = SInt16(ScreenWidth() - kReadoutWidth - 20);
    gReadoutWindow->SetContentBounds(
        QDRect{top, left, SInt16(top + kReadoutHeight), SInt16(left + kReadoutWidth)});
    PumpUntilIdle();

    const POINT sirius = ScreenPointOfStar(view, SiriusJ2000());
    const POINT mirzam = ScreenPointOfStar(view, MirzamJ2000());

    // The mouse rests on the readout itself, away from any sky view, and
    // the readout is told that nothing lies under it.
    SetCursorPos(left + kReadoutWidth / 2, top + kReadoutHeight / 2);
    PumpUntilIdle();
    gReadoutWindow->ShowObject(nullptr);
    const TRgbImage placeholders = Capture("coordinate-readout-empty.png");
    EXPECT_EQ(DarkPixelsIn(placeholders, kFirstBoxInside), 0);
    EXPECT_GT(CountNear(placeholders, TRgbPixel{78, 78, 78}, 40), 40) << "no placeholders in grey";

    SetCursorPos(sirius.x, sirius.y);
    TRgbImage shown;
    ASSERT_TRUE(PumpUntil([&] {
        shown = Capture("coordinate-readout-sirius.png");
        return DarkPixelsIn(shown, kFirstBoxInside) > 0;
    }));
    for (const TReadoutLine& line : kReadoutLines)
        EXPECT_GT(DarkPixelsIn(shown, line.area), DarkPixelsIn(placeholders, line.area) + 10) << line.what;

    SetCursorPos(mirzam.x, mirzam.y);
    TRgbImage other;
    ASSERT_TRUE(PumpUntil([&] {
        other = Capture("coordinate-readout-mirzam.png");
        return DarkPixelsIn(other, kFirstBoxInside) > 0 && !SameLines(other, shown);
    }));

    SetCursorPos(sirius.x, sirius.y);
    EXPECT_TRUE(PumpUntil([&] { return SameLines(Capture("coordinate-readout-sirius-again.png"), shown); }));
}

// Moved, turned off and on again with its toggle, then closed by its close
// box (the toggle goes off with it) and brought back by its Window item,
// the readout is where it was left; the window positions written at
// shut-down carry that place, shown or not, in position 131, although the
// readout itself hands it over only later.
TEST_F(CoordinateReadout, KeepsItsPlaceAcrossACloseAndInThePreferences)
{
    ClickToggle();
    ASSERT_TRUE(PumpUntil([] { return gReadoutWindow->IsShownOnScreen(); }));
    const QDRect moved{200, 260, SInt16(200 + kReadoutHeight), SInt16(260 + kReadoutWidth)};
    gReadoutWindow->SetContentBounds(moved);
    PumpUntilIdle();

    ClickToggle();
    ASSERT_TRUE(PumpUntil([] { return !gReadoutWindow->IsShownOnScreen(); }));
    ClickToggle();
    ASSERT_TRUE(PumpUntil([] { return gReadoutWindow->IsShownOnScreen(); }));
    EXPECT_EQ(ContentOf(gReadoutWindow).top, moved.top);
    EXPECT_EQ(ContentOf(gReadoutWindow).left, moved.left);

    PostMessageA(gReadoutWindow->GetWin32Window(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(PumpUntil([] { return !gReadoutWindow->IsShownOnScreen(); }));
    EXPECT_EQ(fToggle->GetValue(), 0);
    App().SaveWindowPositions();
    WindowState stored{};
    ASSERT_TRUE(App().ReadWindowState(wpos_ReadoutWindow, stored));
    EXPECT_EQ(stored.top, moved.top);
    EXPECT_EQ(stored.left, moved.left);
    EXPECT_EQ(stored.bottom, moved.bottom);
    EXPECT_EQ(stored.right, moved.right);
    EXPECT_EQ(stored.valid, 0);

    const CommandT windowItem = kPluginWindowBase + fReadout->GetNumber();
    ASSERT_GT(gMenuBarObject->MenuWithID(kPluginWindowMenuID)->ItemIndexForCommand(windowItem), 0);
    PostCommand(windowItem);
    ASSERT_TRUE(PumpUntil([] { return gReadoutWindow->IsShownOnScreen(); }));
    EXPECT_EQ(fToggle->GetValue(), 1);
    const QDRect reopened = ContentOf(gReadoutWindow);
    EXPECT_EQ(reopened.top, moved.top);
    EXPECT_EQ(reopened.left, moved.left);
    App().SaveWindowPositions();
    ASSERT_TRUE(App().ReadWindowState(wpos_ReadoutWindow, stored));
    EXPECT_EQ(stored.valid, 1);
}

// At start-up the readout opens where the last run left it, shown or not;
// without a place, or with one whose corner is off the screen, it opens
// hidden at its first place, left 14 and 121 pixels above the screen's
// bottom, 340 by 38.
TEST_F(CoordinateReadout, StartsAtTheKeptPlaceOnlyWhenItIsOnTheScreen)
{
    const SInt16 bottom = SInt16(ScreenHeightWithCaption());
    const struct {
        const char* what;
        WindowState kept;
        SInt16 top, left;
        UInt8 shown;
    } cases[] = {
        {"on the screen, shown", {150, 300, 188, 640, 1, 0}, 150, 300, 1},
        {"on the screen, hidden", {150, 300, 188, 640, 0, 0}, 150, 300, 0},
        {"below the screen", {SInt16(bottom + 50), 300, SInt16(bottom + 88), 640, 1, 0}, SInt16(bottom - 121), 14, 0},
        {"left of the screen", {150, -400, 188, -60, 1, 0}, SInt16(bottom - 121), 14, 0},
    };
    for (const auto& c : cases) {
        App().WriteWindowState(wpos_ReadoutWindow, c.kept);
        const PluginInitRecord record = StartingRecord();
        EXPECT_EQ(record.ready, 1) << c.what;
        EXPECT_EQ(record.hasWindow, 1) << c.what;
        EXPECT_EQ(record.floating, 1) << c.what;
        EXPECT_EQ(record.windowLayout, kReadoutWindowLayout) << c.what;
        EXPECT_EQ(record.windowTop, c.top) << c.what;
        EXPECT_EQ(record.windowLeft, c.left) << c.what;
        EXPECT_EQ(record.windowBottom, c.top + kReadoutHeight) << c.what;
        EXPECT_EQ(record.windowRight, c.left + kReadoutWidth) << c.what;
        EXPECT_EQ(record.windowShown, c.shown) << c.what;
    }
    // The real readout's place goes back into the record.
    static_cast<TApplicationReadoutHost*>(gReadoutHost)->ReadPlace();
    App().SaveWindowPositions();
}

} // namespace
} // namespace AppProgram
