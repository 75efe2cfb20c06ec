// The sky view's mouse tools in the running application, driven by real
// input: the button goes down, the mouse moves and the button comes up
// through the system's input queue, from a second thread, while the
// application's own loop runs the drag. What each tool leaves is checked:
// the view, the marquee and its copy, the recording, and one undo step.
#include "movie_recording.h"
#include "sky_document_fixture.h"

#include "app/TXApplication.h"
#include "astronomy/AstroConstants.h"
#include "astronomy/TPlanetLocation.h"
#include "core/LUndoer.h"
#include "renderer/TProjector.h"
#include "skyview/SceneTools.h"
#include "skyview/TMarquee.h"
#include "skyview/TMeasureTracker.h"
#include "support/synthetic_input.h"
#include "toolbox/TbEnvironment.h"
#include "toolkit/UDesktop.h"

#include <commctrl.h>

#include <atomic>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <thread>
#include <tuple>
#include <vector>

namespace AppProgram {
namespace {

using TestSupport::SendMouse;

// Long enough for the drag loop to see each position and draw the step.
constexpr DWORD kSettleMs = 150;

int sBeeps = 0;
void CountBeep(SInt16)
{
    ++sBeeps;
}

// The brightest pixel of the screen within the radius of the point.
POINT BrightestNear(POINT screen, int radius)
{
    const int size = 2 * radius + 1;
    HDC desktop = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(desktop);
    HBITMAP bitmap = CreateCompatibleBitmap(desktop, size, size);
    HGDIOBJ before = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, size, size, desktop, screen.x - radius, screen.y - radius, SRCCOPY);
    POINT best{screen.x, screen.y};
    int bestLight = -1;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const COLORREF c = GetPixel(memory, x, y);
            const int light = GetRValue(c) + GetGValue(c) + GetBValue(c);
            if (light > bestLight) {
                bestLight = light;
                best = POINT{screen.x - radius + x, screen.y - radius + y};
            }
        }
    }
    SelectObject(memory, before);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, desktop);
    return best;
}

// The screen's pixels in the rectangle, row by row.
std::vector<COLORREF> CaptureScreen(const RECT& rect)
{
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    std::vector<COLORREF> pixels;
    if (width <= 0 || height <= 0)
        return pixels;
    HDC desktop = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(desktop);
    HBITMAP bitmap = CreateCompatibleBitmap(desktop, width, height);
    HGDIOBJ before = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, desktop, rect.left, rect.top, SRCCOPY);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(GetPixel(memory, x, y));
    SelectObject(memory, before);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, desktop);
    return pixels;
}

int CountChanged(const std::vector<COLORREF>& before, const std::vector<COLORREF>& after)
{
    int count = 0;
    for (size_t i = 0; i < before.size() && i < after.size(); ++i)
        count += before[i] != after[i] ? 1 : 0;
    return count;
}

class MouseToolsInApplication : public SkyDocuments {
protected:
    void SetUp() override
    {
        SkyDocuments::SetUp();
        std::tie(fDocument, fWindow) = NewStillDocument("1");
        ASSERT_NE(fWindow, nullptr);
        fScene = dynamic_cast<TSkyWindow*>(fDocument->GetWindow())->GetScene();
        fSavedTool = App().GetPreferencesToKeep()->fCurrentTool;
        sBeeps = 0;
        TbSetBeepListenerForTesting(CountBeep);
    }
    void TearDown() override
    {
        TbSetBeepListenerForTesting(nullptr);
        App().GetPreferencesToKeep()->fCurrentTool = fSavedTool;
        SkyDocuments::TearDown();
    }

    void UseTool(UInt8 tool) { App().GetPreferencesToKeep()->fCurrentTool = tool; }

    // The screen point of a point of the view.
    POINT ScreenPoint(QDPoint local) const
    {
        fScene->LocalPointToPort(local);
        POINT screen{local.h, local.v};
        ClientToScreen(fScene->GetWin32Window(), &screen);
        return screen;
    }

    // The button goes down at the first point, the mouse moves through the
    // others and the button comes up at the last; atEach runs on the input
    // thread once the drag has settled at each point after the first.
    void Drag(const std::vector<QDPoint>& path, const std::function<void(size_t, POINT)>& atEach = {})
    {
        std::vector<POINT> screen;
        for (const QDPoint& p : path)
            screen.push_back(ScreenPoint(p));
        std::atomic<bool> done{false};
        std::thread input([&] {
            SetCursorPos(screen[0].x, screen[0].y);
            Sleep(50);
            SendMouse(MOUSEEVENTF_LEFTDOWN);
            Sleep(kSettleMs);
            for (size_t i = 1; i < screen.size(); ++i) {
                SetCursorPos(screen[i].x, screen[i].y);
                Sleep(kSettleMs);
                if (atEach)
                    atEach(i, screen[i]);
            }
            SendMouse(MOUSEEVENTF_LEFTUP);
            done = true;
        });
        const bool ended = PumpUntil([&] { return done.load(); }, 30000);
        input.join();
        PumpUntilIdle();
        ASSERT_TRUE(ended);
    }

    // The text the Undo button's tip shows.
    std::string UndoText() const
    {
        NMTTDISPINFOA tip{};
        tip.hdr.idFrom = cmd_Undo;
        tip.hdr.code = TTN_NEEDTEXTA;
        dynamic_cast<TSkyWindow*>(fDocument->GetWindow())->HandleNotify(&tip.hdr);
        return tip.lpszText != nullptr ? tip.lpszText : "";
    }

    // Undo, as the view's own command: the click leaves the application
    // the target, and the application's hand-over of commands to the
    // active view comes with the view's commands.
    void Undo()
    {
        LCommander::ChangeTarget(fScene);
        PostCommand(cmd_Undo);
        PumpUntilIdle();
    }

    TFixedVector Centre() const
    {
        TFixedVector centre{};
        fScene->fProjector->GetCentreVector(centre);
        return centre;
    }

    // One Undo gives back the view it had, and leaves nothing more to undo.
    void ExpectOneUndoStepBackTo(const TFixedVector& start, const std::string& undoText)
    {
        EXPECT_EQ(UndoText(), undoText);
        Undo();
        const TFixedVector back = Centre();
        EXPECT_LE(std::abs(back.x - start.x) + std::abs(back.y - start.y) + std::abs(back.z - start.z), 64);
        EXPECT_EQ(UndoText(), "Can't Undo");
    }

    TCorvanelDoc* fDocument = nullptr;
    HWND fWindow = nullptr;
    TScene* fScene = nullptr;
    UInt8 fSavedTool = kHandTool;
};

// Capella, from the data folder's bright stars: high in the evening sky of
// the home place at the documents' still date.
const TFixedVector kCapella = TFixedVector(TVector(TSphericalVector(79.17233 * kRadiansPerDegree,
                                                                   45.99799 * kRadiansPerDegree, 1.0)));

TEST_F(MouseToolsInApplication, TheHandKeepsTheGrabbedStarUnderTheMouseAndLeavesOneUndoStep)
{
    UseTool(kHandTool);
    fScene->fProjector->SetScale(600.0);
    fScene->fProjector->CentreOnVector(kEquatorJ2000Frame, &kCapella, true);
    fScene->ForceRedraw();
    fScene->InvalidateFrame();
    PumpUntilIdle();
    QDPoint star{};
    ASSERT_TRUE(fScene->fProjector->ProjectToQDPoint(kEquatorJ2000Frame, &kCapella, &star));
    // The star is where it is drawn: the brightest pixel round it.
    const POINT drawn = BrightestNear(ScreenPoint(star), 6);
    const POINT expected = ScreenPoint(star);
    ASSERT_LE(std::abs(drawn.x - expected.x) + std::abs(drawn.y - expected.y), 2);
    const TFixedVector start = Centre();
    std::vector<QDPoint> path;
    for (int i = 0; i <= 8; ++i)
        path.push_back(QDPoint{SInt16(star.v - 9 * i), SInt16(star.h - 14 * i)});
    std::vector<int> misses;
    Drag(path, [&](size_t, POINT cursor) {
        const POINT seen = BrightestNear(cursor, 12);
        misses.push_back(std::abs(seen.x - cursor.x) + std::abs(seen.y - cursor.y));
    });
    ASSERT_EQ(misses.size(), path.size() - 1);
    for (size_t i = 0; i < misses.size(); ++i)
        EXPECT_LE(misses[i], 4) << "at step " << i + 1;
    QDPoint end{};
    fScene->fProjector->ProjectToQDPoint(kEquatorJ2000Frame, &kCapella, &end);
    EXPECT_LE(std::abs(end.v - path.back().v) + std::abs(end.h - path.back().h), 4);
    ExpectOneUndoStepBackTo(start, "Undo Scroll");
}

TEST_F(MouseToolsInApplication, ALocationDragMovesThePlaceAndLeavesOneUndoStep)
{
    UseTool(kLocationTool);
    auto* location = static_cast<TPlanetLocation*>(fDocument->GetSituation()->fXLocation);
    TSphericalVector before{};
    location->GetSurfaceCoordinates(before);
    Drag({{120, 200}, {120, 230}, {140, 260}});
    TSphericalVector moved{};
    location->GetSurfaceCoordinates(moved);
    EXPECT_GT(std::abs(moved.longitude - before.longitude) + std::abs(moved.latitude - before.latitude), 0.01);
    EXPECT_EQ(UndoText(), "Undo Location Drag");
    Undo();
    TSphericalVector back{};
    location->GetSurfaceCoordinates(back);
    EXPECT_NEAR(back.longitude, before.longitude, 1e-9);
    EXPECT_NEAR(back.latitude, before.latitude, 1e-9);
    EXPECT_EQ(UndoText(), "Can't Undo");
}

// The box is drawn with the mouse; Ctrl+C, typed with the sky view the
// target, puts the pixels inside its outline on the clipboard.
TEST_F(MouseToolsInApplication, APictureBoxIsCopiedInsideItsOutline)
{
    UseTool(kPictureTool);
    Drag({{40, 60}, {80, 120}, {120, 180}, {120, 180}});
    ASSERT_TRUE(fScene->fMarqueeShown);
    const QDRect box = fScene->fMarquee->GetRect();
    EXPECT_EQ(box.bottom - box.top, 80);
    EXPECT_EQ(box.right - box.left, 120);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();

    UDesktop::SelectWindowInLayer(fDocument->GetWindow());
    ASSERT_TRUE(LCommander::ChangeTarget(fScene));
    PumpUntilIdle();
    TypeKeyWith(VK_CONTROL, 'C');
    EXPECT_TRUE(PumpUntil([] { return IsClipboardFormatAvailable(CF_BITMAP) != 0; }));
    PumpUntilIdle();
    ASSERT_TRUE(OpenClipboard(nullptr));
    auto* bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
    BITMAP shape{};
    const bool read = bitmap != nullptr && GetObject(bitmap, sizeof shape, &shape) != 0;
    CloseClipboard();
    ASSERT_TRUE(read);
    EXPECT_EQ(shape.bmWidth, 118);
    EXPECT_EQ(shape.bmHeight, 78);
}

TEST_F(MouseToolsInApplication, AMovieBoxStaysOffTheBottomRecordsWhenBigEnoughAndBeepsOtherwise)
{
    KeepMovieSettings(SMovieSettings{});
    TSaveMovieAs answer(FullPath("Mouse Tools.mov"));
    UseTool(kMovieTool);
    QDRect sky{};
    fScene->GetSkyRect(sky);
    // Dragged past the bottom, the box stops above the notice strip.
    Drag({{SInt16(sky.bottom - 150), 40}, {SInt16(sky.bottom - 40), 120}, {SInt16(sky.bottom + 30), 200}});
    ASSERT_TRUE(fScene->fRecording);
    // Held at the strip's top, within the last 4-pixel step.
    EXPECT_LE(fScene->fMovieRect.bottom, sky.bottom - kMovieNoticeHeight);
    EXPECT_GT(fScene->fMovieRect.bottom, sky.bottom - kMovieNoticeHeight - 4);
    EXPECT_EQ(sBeeps, 0);
    fScene->StopMovieRecording();

    // 100 by 200 is too narrow.
    Drag({{20, 20}, {120, 70}, {220, 120}});
    EXPECT_FALSE(fScene->fRecording);
    EXPECT_EQ(sBeeps, 1);
    // 104 by 84, the nearest the 4-pixel steps come to 101 by 81 (Alt,
    // which frees them, drags windows on the test desktop).
    Drag({{20, 20}, {60, 60}, {104, 124}});
    EXPECT_TRUE(fScene->fRecording);
    EXPECT_EQ(fScene->fMovieRect.right - fScene->fMovieRect.left, 104);
    EXPECT_EQ(fScene->fMovieRect.bottom - fScene->fMovieRect.top, 84);
    EXPECT_EQ(sBeeps, 1);
    fScene->StopMovieRecording();
}

// A box zooms to it; a box of 5 by 200 is a click, a step in at the press.
// Each leaves one undo step.
TEST_F(MouseToolsInApplication, TheMagnifierZoomsToItsBoxOrAStepOnAFiveByTwoHundredClick)
{
    UseTool(kMagnifierTool);
    fScene->fProjector->SetScale(400.0);
    fScene->ForceRedraw();
    PumpUntilIdle();
    QDRect sky{};
    fScene->GetSkyRect(sky);
    struct Case {
        const char* name;
        std::vector<QDPoint> path;
    };
    // Whether the box at the second point is wide enough for its label
    // above it; both are tall enough for the one beside it.
    struct LabeledCase : Case {
        bool topLabel;
    };
    const LabeledCase cases[] = {
        {{"a box 120 wide", {{100, 100}, {140, 160}, {160, 220}}}, true},
        {{"5 by 200", {{100, 100}, {200, 103}, {300, 105}}}, false},
    };
    for (const LabeledCase& c : cases) {
        SCOPED_TRACE(c.name);
        const double before = fScene->fProjector->fScale;
        const double radiansPerPixel = fScene->fProjector->fRadiansPerPixel;
        const TFixedVector start = Centre();
        // The labels of the box at the second point, on the screen: the
        // band just above the box and the one just right of it.
        const QDPoint a = c.path[0], b = c.path[1];
        const RECT above{ScreenPoint(QDPoint{SInt16(a.v - 24), a.h}).x, ScreenPoint(QDPoint{SInt16(a.v - 24), a.h}).y,
                         ScreenPoint(QDPoint{a.v, SInt16(b.h + 40)}).x, ScreenPoint(QDPoint{a.v, SInt16(b.h + 40)}).y};
        const RECT beside{ScreenPoint(QDPoint{a.v, SInt16(b.h + 1)}).x, ScreenPoint(QDPoint{a.v, SInt16(b.h + 1)}).y,
                          ScreenPoint(QDPoint{b.v, SInt16(b.h + 90)}).x, ScreenPoint(QDPoint{b.v, SInt16(b.h + 90)}).y};
        const std::vector<COLORREF> aboveBefore = CaptureScreen(above), besideBefore = CaptureScreen(beside);
        int aboveChanged = 0, besideChanged = 0;
        Drag(c.path, [&](size_t i, POINT) {
            if (i != 1)
                return;
            aboveChanged = CountChanged(aboveBefore, CaptureScreen(above));
            besideChanged = CountChanged(besideBefore, CaptureScreen(beside));
        });
        EXPECT_GT(besideChanged, 10) << "no label beside the box";
        if (c.topLabel)
            EXPECT_GT(aboveChanged, 10) << "no label above the box";
        else
            EXPECT_EQ(aboveChanged, 0) << "a label above a box too narrow for one";
        const double after = fScene->fProjector->fScale;
        if (c.path.back().h - c.path.front().h > 5) {
            // The box's 120 pixels fill the sky's width.
            EXPECT_NEAR(after, (sky.right - sky.left) / (radiansPerPixel * 120), after * 1e-6);
        } else {
            EXPECT_GT(after, before);
        }
        EXPECT_EQ(UndoText(), "Undo Zoom");
        Undo();
        EXPECT_NEAR(fScene->fProjector->fScale, before, before * 1e-9);
        const TFixedVector back = Centre();
        EXPECT_LE(std::abs(back.x - start.x) + std::abs(back.y - start.y) + std::abs(back.z - start.z), 64);
        EXPECT_EQ(UndoText(), "Can't Undo");
    }
}

// With Control held the magnifier's press zooms out a big step, centred on
// the point, as one undo step. Control goes down and up again around the
// click before the program takes the click from its queue: the click's own
// message tells that Control was held.
TEST_F(MouseToolsInApplication, AControlClickWithTheMagnifierZoomsOutABigStepAtThePoint)
{
    using TestSupport::SendKey;
    UseTool(kMagnifierTool);
    // Well in from the widest view, so that there is room to zoom out.
    fScene->fProjector->SetScale(3000.0);
    fScene->ForceRedraw();
    PumpUntilIdle();
    const double before = fScene->fProjector->fScale;
    ASSERT_GT(before, 2 * fScene->fProjector->GetMinimumScale());
    double acrossBefore = 0, downBefore = 0;
    fScene->GetFieldAngles(acrossBefore, downBefore);
    const TFixedVector start = Centre();
    const POINT click = ScreenPoint(QDPoint{120, 160});
    std::thread input([&] {
        SetCursorPos(click.x, click.y);
        Sleep(50);
        SendKey(VK_CONTROL, false);
        SendMouse(MOUSEEVENTF_LEFTDOWN);
        SendMouse(MOUSEEVENTF_LEFTUP);
        SendKey(VK_CONTROL, true);
    });
    input.join();
    EXPECT_TRUE(PumpUntil([&] { return fScene->fProjector->fScale != before; }, 30000));
    PumpUntilIdle();
    const double factor = 1 + 4 * App().GetPreferencesToKeep()->fZoomStep;
    EXPECT_NEAR(fScene->fProjector->fScale, before / factor, before * 1e-9);
    double across = 0, down = 0;
    fScene->GetFieldAngles(across, down);
    EXPECT_GT(across, acrossBefore * 1.2);
    EXPECT_GT(down, downBefore * 1.2);
    const TFixedVector moved = Centre();
    EXPECT_GT(std::abs(moved.x - start.x) + std::abs(moved.y - start.y) + std::abs(moved.z - start.z), 64)
        << "the view was not centred on the click";
    EXPECT_EQ(UndoText(), "Undo Zoom");
    Undo();
    EXPECT_NEAR(fScene->fProjector->fScale, before, before * 1e-9);
    const TFixedVector back = Centre();
    EXPECT_LE(std::abs(back.x - start.x) + std::abs(back.y - start.y) + std::abs(back.z - start.z), 64);
    EXPECT_EQ(UndoText(), "Can't Undo");
}

// The separation of two stars of the data folder, each end snapped to the
// star picked under it. The reference is python3-ephem's separation of the
// catalogue's J2000 places of Betelgeuse (HR 2061, 5h55m10.3s +7°24'25")
// and Rigel (HR 1713, 5h14m32.3s -8°12'06"):
//   ephem.separation((ephem.hours('5:55:10.3'), ephem.degrees('7:24:25')),
//                    (ephem.hours('5:14:32.3'), ephem.degrees('-8:12:06')))
// = 18:36:20.9, which the tool shows to the second. The tracker is run on
// the view's own sky, as the click would run it.
TEST_F(MouseToolsInApplication, TheMeasureToolShowsTheSeparationOfTwoStars)
{
    const TFixedVector betelgeuse = TFixedVector(TVector(TSphericalVector(
        (5 + 55 / 60.0 + 10.3 / 3600) * 15 * kRadiansPerDegree, (7 + 24 / 60.0 + 25 / 3600.0) * kRadiansPerDegree, 1)));
    const TFixedVector rigel = TFixedVector(TVector(TSphericalVector(
        (5 + 14 / 60.0 + 32.3 / 3600) * 15 * kRadiansPerDegree, -(8 + 12 / 60.0 + 6 / 3600.0) * kRadiansPerDegree, 1)));
    fScene->fProjector->SetScale(500.0);
    const TFixedVector between = TFixedVector(TVector(TSphericalVector(5.6 * 15 * kRadiansPerDegree, 0.0, 1)));
    fScene->fProjector->CentreOnVector(kEquatorJ2000Frame, &between, true);
    fScene->ForceRedraw();
    PumpUntilIdle();
    QDPoint atBetelgeuse{}, atRigel{};
    ASSERT_TRUE(fScene->fProjector->ProjectToQDPoint(kEquatorJ2000Frame, &betelgeuse, &atBetelgeuse));
    ASSERT_TRUE(fScene->fProjector->ProjectToQDPoint(kEquatorJ2000Frame, &rigel, &atRigel));
    TMeasureTracker tracker(QDPoint{SInt16(atBetelgeuse.v + 2), SInt16(atBetelgeuse.h - 2)}, fScene);
    fScene->FocusForDrawing();
    tracker.BeginTracking();
    const QDPoint end{SInt16(atRigel.v - 2), SInt16(atRigel.h + 3)};
    tracker.DrawTrackerLabels(&tracker.fStart, &end);
    tracker.EndTracking();
    const LString255& shown = tracker.GetSeparationTextForTesting();
    const std::string text(reinterpret_cast<const char*>(shown.ConstTextPtr()), shown.Length());
    int degrees = 0, minutes = 0, seconds = 0;
    ASSERT_EQ(std::sscanf(text.c_str(), "%d\xB0 %d' %d\"", &degrees, &minutes, &seconds), 3) << text;
    const double shownSeconds = degrees * 3600.0 + minutes * 60.0 + seconds;
    const double ephemSeconds = 18 * 3600.0 + 36 * 60.0 + 20.9;
    EXPECT_LE(std::abs(shownSeconds - ephemSeconds), 1.0) << text;
}

} // namespace
} // namespace AppProgram
