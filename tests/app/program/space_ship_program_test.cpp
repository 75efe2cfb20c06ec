// The space ship in the running application: the Viewing Location
// dialog's space-ship item puts the document in a full-screen space-ship
// window, Undo brings the sky window back; the cockpit and the head-up
// display are checked on the pixels of PNG captures at 32 and 16 bits; the
// keyboard, held down through the system's input, dims and brightens the
// display within its limits and steers the ship, which moves a known
// star's pixel; the real-time interval comes back even when a time step
// fails.
#include "sky_document_fixture.h"

#include "app/TXApplication.h"
#include "astronomy/AstroConstants.h"
#include "astronomy/TSpaceShipLocation.h"
#include "astronomy/Vectors.h"
#include "core/LSender.h"
#include "layers/TPreferences.h"
#include "skyview/TSpaceShipScene.h"
#include "skyview/TSpaceShipWindow.h"
#include "support/synthetic_input.h"
#include "toolkit/UModalDialogs.h"
#include "toolwindows/TLocationDialog.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace AppProgram {
namespace {

constexpr SInt32 kKindPopup = FourCharCode("PlPo");
constexpr SInt32 kSpaceShipItem = 2;

// Where the display's parts lie, from the centre of the sky.
constexpr int kBracketHalfWidth = 95, kBracketHalfHeight = 68;
constexpr int kBoxLeft = -195, kBoxTop = -68, kBoxBottom = -52;

// Some of the brightest stars, J2000 right ascension and declination in
// degrees: whichever the ship sees serves as the known star.
struct TBrightStar {
    const char* name;
    double rightAscension;
    double declination;
};
constexpr TBrightStar kBrightStars[] = {
    {"Sirius", 101.287, -16.716}, {"Canopus", 95.988, -52.696},  {"Arcturus", 213.915, 19.182},
    {"Vega", 279.235, 38.784},    {"Capella", 79.172, 45.998},   {"Rigel", 78.634, -8.202},
    {"Procyon", 114.825, 5.225},  {"Betelgeuse", 88.793, 7.407}, {"Altair", 297.696, 8.868},
    {"Antares", 247.352, -26.432}, {"Spica", 201.298, -11.161},  {"Fomalhaut", 344.413, -29.622},
    {"Deneb", 310.358, 45.280},   {"Regulus", 152.093, 11.967},  {"Kaus Australis", 276.043, -34.385},
    {"Achernar", 24.429, -57.237}, {"Aldebaran", 68.980, 16.509}, {"Acrux", 186.650, -63.099},
    {"Nunki", 283.816, -26.297},  {"Shaula", 263.402, -37.104},  {"Sargas", 264.330, -42.998},
    {"Rasalhague", 263.734, 12.560}, {"Eltanin", 269.152, 51.489}, {"Peacock", 306.412, -56.735},
    {"Enif", 326.046, 9.875},     {"Alnair", 332.058, -46.961},  {"Hadar", 210.956, -60.373},
};

TFixedVector DirectionOf(const TBrightStar& star)
{
    const double a = star.rightAscension * kRadiansPerDegree, d = star.declination * kRadiansPerDegree;
    return TFixedVector(TVector(std::cos(d) * std::cos(a), std::cos(d) * std::sin(a), std::sin(d)));
}

bool IsNear(const TRgbPixel& p, const TRgbPixel& q, int tolerance)
{
    return std::abs(p.red - q.red) <= tolerance && std::abs(p.green - q.green) <= tolerance
           && std::abs(p.blue - q.blue) <= tolerance;
}

// Pixels of the colour within the rectangle of the image (left, top
// included, right, bottom not).
int CountIn(const TRgbImage& image, int left, int top, int right, int bottom, const TRgbPixel& colour,
            int tolerance)
{
    int count = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, image.height); ++y)
        for (int x = std::max(left, 0); x < std::min(right, image.width); ++x)
            count += IsNear(image.At(x, y), colour, tolerance) ? 1 : 0;
    return count;
}

// The lightest pixel within two pixels of the point.
int LightAround(const TRgbImage& image, int x, int y)
{
    int lightest = 0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (x + dx >= 0 && y + dy >= 0 && x + dx < image.width && y + dy < image.height)
                lightest = std::max(lightest, Light(image.At(x + dx, y + dy)));
    return lightest;
}

// A receiver whose every time step fails, and that notes the real-time
// interval the step ran with.
class TFailingTimeStep : public LReceiver {
public:
    explicit TFailingTimeStep(const TPreferences& preferences) : fPreferences(preferences) {}
    void ReceiveMessage(SInt32 message, void*) override
    {
        if (message != msg_TimeChanged)
            return;
        fIntervalSeen = fPreferences.fRealTimeInterval;
        fFailed = true;
        throw ExceptionCode(-1);
    }
    const TPreferences& fPreferences;
    UInt32 fIntervalSeen = 12345;
    Boolean fFailed = false;
};

class SpaceShipInApplication : public SkyDocuments {
protected:
    void SetUp() override
    {
        SkyDocuments::SetUp();
        std::tie(fDocument, fSkyWindow) = NewStillDocument("1");
        ASSERT_NE(fDocument, nullptr);
        fSituation = fDocument->GetSituation();
    }

    // The document's location becomes a ship a hundredth of the Earth's
    // distance beyond it, clear of the Earth's body.
    void BoardTheShip()
    {
        TVector here;
        fSituation->fXLocation->GetObserverPosition(here, 0.0);
        auto* ship = new TSpaceShipLocation(fSituation);
        ship->SetPosition(TVector(here.x * 1.01, here.y * 1.01, here.z * 1.01));
        fSituation->SetViewingLocation(ship);
        ASSERT_TRUE(WaitForShipWindow());
    }

    bool WaitForShipWindow()
    {
        const bool shown = PumpUntil([&] {
            auto* window = dynamic_cast<TSpaceShipWindow*>(fDocument->GetWindow());
            return window != nullptr && window->IsShownOnScreen();
        });
        if (!shown)
            return false;
        fShipWindow = static_cast<TSpaceShipWindow*>(fDocument->GetWindow());
        SetForegroundWindow(fShipWindow->GetWin32Window());
        PumpUntil([&] { return fShipWindow->IsActiveAndShown(); });
        PumpUntilIdle();
        return fShipWindow->IsActiveAndShown();
    }

    TSpaceShipScene* Scene() const { return fShipWindow->GetScene(); }
    TSpaceShipLocation* Ship() const { return dynamic_cast<TSpaceShipLocation*>(fSituation->fXLocation); }

    // The centre of the sky in the capture's pixels.
    POINT SkyCentre() const
    {
        QDRect frame{};
        Scene()->ComputePortFrame(frame);
        return POINT{frame.left + (frame.right - frame.left) / 2, frame.top + (frame.bottom - frame.top) / 2};
    }
    QDRect SkyFrame() const
    {
        QDRect frame{};
        Scene()->ComputePortFrame(frame);
        return frame;
    }

    TRgbImage CaptureShip(const std::string& name, OSType format = kPixelFormatBGRA)
    {
        Scene()->fScreenEnvironment->SetRequestedFormat(format);
        Scene()->ForceRedraw();
        PumpUntilIdle();
        return CaptureToPng(fShipWindow->GetWin32Window(), name + "-" + DepthText(format) + ".png", format);
    }

    // The display's dark red pixels: its brackets, box and texts.
    int DisplayPixels(const TRgbImage& image, UInt8 red, int tolerance) const
    {
        const POINT c = SkyCentre();
        return CountIn(image, c.x + kBoxLeft - 60, c.y - kBracketHalfHeight - 2, c.x + kBracketHalfWidth + 40,
                       c.y + kBracketHalfHeight + 2, TRgbPixel{red, 0, 0}, tolerance);
    }

    // Holds the key down until done answers true or the deadline comes.
    static bool HoldKeyUntil(WORD virtualKey, const std::function<bool()>& done)
    {
        TestSupport::SendKey(virtualKey, false);
        const bool reached = PumpUntil(done, 60000);
        TestSupport::SendKey(virtualKey, true);
        PumpUntil([virtualKey] { return (GetAsyncKeyState(virtualKey) & 0x8000) == 0; });
        return reached;
    }

    TCorvanelDoc* fDocument = nullptr;
    HWND fSkyWindow = nullptr;
    TSituation* fSituation = nullptr;
    TSpaceShipWindow* fShipWindow = nullptr;
};

// Ctrl+L, the kind pop-up's space-ship item and OK: the ship stands where
// the observer stood, shown in a full-screen window without a menu, the
// sky window hidden. The cockpit's console is drawn at the bottom of the
// sky and the display's brackets in dark red, at either depth. Undo gives
// the place on the Earth back in a sky window.
TEST_F(SpaceShipInApplication, TheDialogsSpaceShipItemShowsTheShipInItsOwnWindow)
{
    TVector here;
    fSituation->fXLocation->GetObserverPosition(here, 0.0);
    SetForegroundWindow(fSkyWindow);
    PumpUntilIdle();
    TypeKeyWith(VK_CONTROL, 'L');
    ASSERT_NE(WaitForWindow("Viewing Location"), nullptr);
    PumpUntilIdle();
    TLocationDialog* dialog = nullptr;
    for (LWindow* window : LWindow::WindowList())
        if (auto* shown = dynamic_cast<TLocationDialog*>(window); shown != nullptr && shown->IsShownOnScreen())
            dialog = shown;
    ASSERT_NE(dialog, nullptr);
    dialog->FindPaneWithID(kKindPopup)->SetValue(kSpaceShipItem);
    PumpUntil([&] { return dialog->GetCurrentLocation()->GetKind() == locationKind_SpaceShip; });
    ASSERT_EQ(dialog->GetCurrentLocation()->GetKind(), locationKind_SpaceShip);
    LPane* ok = dialog->FindPaneWithID(kDialogOKButtonID);
    POINT client = ScreenPointOf(ok, 20, 10);
    ScreenToClient(dialog->GetWin32Window(), &client);
    ClickAt(dialog->GetWin32Window(), client);

    ASSERT_TRUE(WaitForShipWindow());
    ASSERT_NE(Ship(), nullptr);
    const TVector position = Ship()->GetPosition();
    // Where the observer stood, within the few kilometres the dialog's
    // fields keep.
    EXPECT_NEAR(position.x, here.x, 1e-5);
    EXPECT_NEAR(position.y, here.y, 1e-5);
    EXPECT_NEAR(position.z, here.z, 1e-5);
    EXPECT_EQ(fShipWindow->GetScreenMode(), kFullScreenMode);
    EXPECT_EQ(GetMenu(fShipWindow->GetWin32Window()), nullptr);
    EXPECT_FALSE(IsWindowVisible(fSkyWindow));
    EXPECT_EQ(TScene::sActiveScene, Scene());
    // The view kept its 640 by 320 pixels and was moved to the middle of
    // the grown window.
    RECT content{};
    GetClientRect(fShipWindow->GetWin32Window(), &content);
    const QDRect sky = SkyFrame();
    EXPECT_EQ(sky.right - sky.left, 640);
    EXPECT_EQ(sky.bottom - sky.top, 320);
    EXPECT_NEAR(sky.left + 320, content.right / 2, 2);
    EXPECT_NEAR(sky.top + 160, content.bottom / 2, 2);
    // Out of the Earth's body, which would fill the sky.
    Ship()->SetPosition(TVector(here.x * 1.01, here.y * 1.01, here.z * 1.01));

    for (OSType format : kDepths) {
        const TRgbImage image = CaptureShip("ship-window", format);
        // The drawing layer rounds a 16-bit component to 8 bits by a step
        // either way.
        const int tolerance = format == kPixelFormatL565 ? 8 : 2;
        // The console, 240 by 40, centred on the sky's bottom edge.
        const int consoleLeft = sky.left + (sky.right - sky.left - 240) / 2;
        EXPECT_GT(CountIn(image, consoleLeft + 1, sky.bottom - 39, consoleLeft + 239, sky.bottom - 1,
                          TRgbPixel{0x33, 0x33, 0x44}, tolerance),
                  238 * 38 / 2)
            << DepthText(format) << " bits";
        // The brackets' long sides: 137 pixels each.
        EXPECT_GT(DisplayPixels(image, 0x88, tolerance), 2 * 137) << DepthText(format) << " bits";
        if (format != kPixelFormatBGRA)
            continue;
        // The texts, smoothed over the sky: the speed brighter than the
        // box it is in; distance, longitude and latitude below the box;
        // the pitch labels right of the right bracket; the heading labels
        // under the brackets.
        const POINT c = SkyCentre();
        auto reddish = [](const TRgbPixel& p) { return p.red >= 0x40 && p.green <= 0x20 && p.red > p.blue + 0x30; };
        auto brighter = [](const TRgbPixel& p) { return p.red >= 0x8F && p.green <= 0x20 && p.red > p.blue + 0x30; };
        struct {
            const char* what;
            int left, top, right, bottom;
            bool (*colour)(const TRgbPixel&);
        } const texts[] = {
            {"speed", c.x + kBoxLeft + 1, c.y + kBoxTop + 1, c.x - 114, c.y + kBoxBottom - 1, brighter},
            {"position", c.x + kBoxLeft - 80, c.y + kBoxBottom + 4, c.x - 112, c.y + kBoxBottom + 47, reddish},
            {"pitch", c.x + 107, c.y - kBracketHalfHeight, c.x + 140, c.y + kBracketHalfHeight, reddish},
            {"heading", c.x - 104, c.y + 72, c.x + 120, c.y + 85, reddish},
        };
        for (const auto& text : texts) {
            int count = 0;
            for (int y = text.top; y < text.bottom; ++y)
                for (int x = text.left; x < text.right; ++x)
                    count += text.colour(image.At(x, y)) ? 1 : 0;
            EXPECT_GT(count, 8) << text.what;
        }
    }

    UndoIn(Scene());
    ASSERT_TRUE(PumpUntil([&] {
        return dynamic_cast<TSkyWindow*>(fDocument->GetWindow()) != nullptr
               && fDocument->GetWindow()->IsShownOnScreen();
    }));
    EXPECT_EQ(fSituation->fXLocation->GetKind(), locationKind_Planet);
    EXPECT_FALSE(IsWindowVisible(fShipWindow->GetWin32Window()));
}

// Green "c<" left of the speed box only above the speed of light: at the
// last 6 % step below it none, at the next one the mark; the light speed
// itself is not marked, the next double above it is.
TEST_F(SpaceShipInApplication, TheLightSpeedMarkShowsOnlyAboveTheSpeedOfLight)
{
    BoardTheShip();
    TSpaceShipLocation* ship = Ship();
    ASSERT_NE(ship, nullptr);
    while (ship->GetSpeed() * 1.06 <= kLightSpeedAUPerHour)
        ship->ChangeSpeed(true);
    ASSERT_LE(ship->GetSpeed(), kLightSpeedAUPerHour);
    const POINT c = SkyCentre();
    auto markPixels = [&](const TRgbImage& image) {
        // Smoothed text: green pixels, not only the pure green.
        return CountIn(image, c.x + kBoxLeft - 40, c.y + kBoxTop, c.x + kBoxLeft - 2, c.y + kBoxBottom,
                       TRgbPixel{0, 0xFF, 0}, 0x70);
    };
    EXPECT_EQ(markPixels(CaptureShip("ship-below-light")), 0) << ship->GetSpeed();
    ship->ChangeSpeed(true);
    ASSERT_GT(ship->GetSpeed(), kLightSpeedAUPerHour);
    EXPECT_GT(markPixels(CaptureShip("ship-above-light")), 5) << ship->GetSpeed();
    // The light speed itself is not above it; the next double is.
    EXPECT_FALSE(TSpaceShipScene::IsMarkedFasterThanLight(kLightSpeedAUPerHour));
    EXPECT_TRUE(TSpaceShipScene::IsMarkedFasterThanLight(std::nextafter(kLightSpeedAUPerHour, 8.0)));
}

// ',' held dims the display's red one step a turn to 0x1111 and no
// further; '.' held brightens it to 0xFFFF. The pixels follow.
TEST_F(SpaceShipInApplication, CommaAndPeriodHeldDimAndBrightenTheDisplayWithinItsLimits)
{
    BoardTheShip();
    ASSERT_EQ(Scene()->GetDisplayRed(), kStartingDisplayRed);
    struct {
        WORD key;
        UInt16 limit;
        UInt8 shownRed;
    } const cases[] = {
        {VK_OEM_COMMA, kDimmestDisplayRed, 0x11},
        {VK_OEM_PERIOD, kBrightestDisplayRed, 0xFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        int turnsAtLimit = 0;
        EXPECT_TRUE(HoldKeyUntil(c.key, [&] {
            if (Scene()->GetDisplayRed() == c.limit)
                ++turnsAtLimit;
            return turnsAtLimit > 20;
        }));
        EXPECT_EQ(Scene()->GetDisplayRed(), c.limit) << "twenty turns more held it there";
        EXPECT_GT(DisplayPixels(CaptureShip("ship-display"), c.shownRed, 2), 2 * 137);
    }
    EXPECT_EQ(TSpaceShipScene::BrightRed(kBrightestDisplayRed), kBrightestDisplayRed);
    EXPECT_EQ(TSpaceShipScene::BrightRed(0xEEEE), kBrightestDisplayRed);
    EXPECT_EQ(TSpaceShipScene::BrightRed(0xEEED), 0xFFFE);
}

// The left arrow held yaws the ship: a bright star the ship sees moves
// across the sky, and its pixels with it.
TEST_F(SpaceShipInApplication, TheArrowKeysTurnTheShipAndMoveAStarsPixel)
{
    BoardTheShip();
    const QDRect sky = SkyFrame();
    auto projected = [&](const TBrightStar& star, POINT& out) {
        const TFixedVector direction = DirectionOf(star);
        VPoint point{};
        if (!Scene()->fProjector->ProjectToPoint(kEquatorJ2000Frame, &direction, &point))
            return false;
        out = POINT{sky.left + point.h, sky.top + point.v};
        // Clear of the sky's edges, the cockpit and the display.
        const POINT c = SkyCentre();
        const bool inSky = out.x > sky.left + 5 && out.x < sky.right - 5 && out.y > sky.top + 5
                           && out.y < sky.bottom - 5;
        const bool inDisplay = out.x > c.x - 200 && out.x < c.x + 145 && out.y > c.y - 72 && out.y < c.y + 88;
        const bool inCorner = out.y < sky.top + 62 && (out.x < sky.left + 92 || out.x > sky.right - 92);
        const bool inConsole = out.y > sky.bottom - 42 && std::abs(out.x - c.x) < 122;
        return inSky && !inDisplay && !inCorner && !inConsole;
    };
    const TBrightStar* known = nullptr;
    POINT before{};
    for (const TBrightStar& star : kBrightStars)
        if (known == nullptr && projected(star, before))
            known = &star;
    ASSERT_NE(known, nullptr) << "no bright star in sight";
    const TRgbImage first = CaptureShip("ship-star-before");
    ASSERT_GT(LightAround(first, before.x, before.y), 300) << known->name;

    POINT after{};
    EXPECT_TRUE(HoldKeyUntil(VK_LEFT, [&] {
        POINT now{};
        projected(*known, now);
        return std::abs(now.x - before.x) + std::abs(now.y - before.y) > 12;
    }));
    // Released, the turn slows to rest.
    ASSERT_TRUE(PumpUntil([&] { return Ship()->GetTurnStepsForTesting(0) == 0; }));
    ASSERT_TRUE(projected(*known, after)) << known->name << " left the view";
    EXPECT_GT(std::abs(after.x - before.x) + std::abs(after.y - before.y), 12);
    const TRgbImage turned = CaptureShip("ship-star-after");
    EXPECT_GT(LightAround(turned, after.x, after.y), 300) << known->name;
}

// The view's time step runs with the real-time interval at 0, and a step
// that fails still gives the interval back: were it left 0, the
// preferences would keep it at shut-down.
TEST_F(SpaceShipInApplication, AFailedTimeStepGivesTheRealTimeIntervalBack)
{
    BoardTheShip();
    TPreferences& preferences = *App().GetPreferencesToKeep();
    const UInt32 interval = preferences.fRealTimeInterval;
    ASSERT_NE(interval, 0u);
    fSituation->fTime->SetFlowCommand(cmd_RealTime, false);
    Scene()->DrawNow();
    ASSERT_FALSE(Scene()->fNeedsRedraw);
    TFailingTimeStep failing(preferences);
    fSituation->AddReceiver(&failing);
    const EventRecord event{};
    EXPECT_THROW(Scene()->IdleTick(event), ExceptionCode);
    fSituation->RemoveReceiver(&failing);
    fSituation->fTime->SetFlowCommand(cmd_StopTime, false);
    EXPECT_TRUE(failing.fFailed);
    EXPECT_EQ(failing.fIntervalSeen, 0u);
    EXPECT_EQ(preferences.fRealTimeInterval, interval);
}

} // namespace
} // namespace AppProgram
