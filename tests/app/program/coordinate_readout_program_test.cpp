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

#include <cstdlib>
#include <numbers>
#include <string>

namespace AppProgram {
namespace {

constexpr double kArcMinute = std::numbers::pi / (180 * 60);
constexpr OSType kCoordinateToggle = FourCharCode("Coor");

// Sirius, equatorial J2000 (1.0 = 2147483647).
TFixedVector SiriusJ2000()
{
    const double ra = 101.28715533 * std::numbers::pi / 180;
    const double dec = -16.71611586 * std::numbers::pi / 180;
    return TFixedVector(TVector(TSphericalVector(ra, dec, 1.0)));
}

QDRect ContentOf(LWindow* window)
{
    return window->ContentRectOnScreen();
}

// Pixels darker than the placeholder's grey inside the rectangle (the
// image's coordinates): the texts of an object are drawn black.
int DarkPixelsIn(const TRgbImage& image, const QDRect& r)
{
    int count = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            count += Light(image.At(x, y)) < 150 ? 1 : 0;
    return count;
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

// The toggle opens the readout; with the real mouse resting on Sirius it
// shows the star: black texts where the placeholders were grey, and the
// star's place of date, which the view's own projection puts back under the
// mouse and which agrees with an independent ephemeris (PyEphem, latitude
// +40, longitude 0, 2000 January 15 21 h UT, without refraction) within 1'.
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
    gReadoutWindow->ShowObject(nullptr);
    PumpUntilIdle();
    constexpr QDRect kFirstBoxInside{7, 7, 31, 99};
    const TRgbImage before = CaptureToPng(gReadoutWindow->GetWin32Window(), "coordinate-readout-empty.png");
    EXPECT_EQ(DarkPixelsIn(before, kFirstBoxInside), 0);

    TFixedVector sirius = SiriusJ2000();
    QDPoint point{};
    ASSERT_TRUE(view.scene->fProjector->ProjectToQDPoint(kEquatorJ2000Frame, &sirius, &point));
    view.scene->LocalPointToPort(point);
    view.scene->PortPointToScreen(point);
    SetCursorPos(point.h, point.v);
    ASSERT_TRUE(PumpUntil([] {
        const PluginObjectInfo* shown = gReadoutWindow->ShownObjectForTesting();
        return shown != nullptr && std::string(reinterpret_cast<const char*>(shown->name + 1), shown->name[0])
                                           .find("Sirius") != std::string::npos;
    }));
    const TRgbImage after = CaptureToPng(gReadoutWindow->GetWin32Window(), "coordinate-readout-sirius.png");
    EXPECT_GT(DarkPixelsIn(after, kFirstBoxInside), 20);

    const PluginObjectInfo shown = *gReadoutWindow->ShownObjectForTesting();
    TFixedVector place(TVector(TSphericalVector(shown.rightAscension, shown.declination, 1.0)));
    view.situation->fLocalizer->EquatorialOfDateToJ2000(place);
    QDPoint back{};
    ASSERT_TRUE(view.scene->fProjector->ProjectToQDPoint(kEquatorJ2000Frame, &place, &back));
    view.scene->LocalPointToPort(back);
    view.scene->PortPointToScreen(back);
    EXPECT_LE(std::abs(back.h - point.h), 1);
    EXPECT_LE(std::abs(back.v - point.v), 1);
    const struct {
        const char* what;
        double got;
        double want;
    } places[] = {
        {"right ascension of date", shown.rightAscension, 1.7678512445371761},
        {"declination of date", shown.declination, -0.2917947086203656},
        {"azimuth", shown.azimuth, 2.547543525695801},
        {"altitude", shown.altitude, 0.45508113503456116},
    };
    for (const auto& p : places)
        EXPECT_NEAR(p.got, p.want, kArcMinute) << p.what;
}

// Moved, closed by its close box (the toggle goes off with it) and brought
// back by its Window item, the readout is where it was left; the window
// positions written at shut-down carry that place, shown or not, in
// position 131, although the readout itself hands it over only later.
TEST_F(CoordinateReadout, KeepsItsPlaceAcrossACloseAndInThePreferences)
{
    ClickToggle();
    ASSERT_TRUE(PumpUntil([] { return gReadoutWindow->IsShownOnScreen(); }));
    const QDRect moved{200, 260, SInt16(200 + kReadoutHeight), SInt16(260 + kReadoutWidth)};
    gReadoutWindow->SetContentBounds(moved);
    PumpUntilIdle();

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
