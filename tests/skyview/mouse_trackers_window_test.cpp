// The sky view's mouse trackers in a real window: the drag loop fed by a
// scripted mouse, the hand keeping the grabbed sky under the mouse, the
// box trackers' steps and what they leave (a marquee, a recording, a beep),
// the marquee's march and its copy to the clipboard, and the hand cursors
// of the data folder.
#include "sky_window_fixture.h"

#include "skyview/ToolCursors.h"
#include "astronomy/FixedVectorAngles.h"
#include "astronomy/UAngleFormatting.h"
#include "layers/TSelection.h"
#include "skyview/TBoxTrackers.h"
#include "skyview/TMarquee.h"
#include "skyview/TMeasureTracker.h"
#include "skyview/TSkyTrackers.h"
#include "renderer/UCompression.h"
#include "support/data_folder.h"
#include "support/scripted_mouse.h"
#include "toolbox/TbEnvironment.h"
#include "toolbox/TbTime.h"
#include "toolbox/w_TbCursors.h"

#include "core/w_UFileChooser.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace SkyViewTests;
using TestSupport::sHeldPath;

// A scripted mouse, with Alt held or not.
bool sAltHeld = false;

SInt16 ScriptedKeysWithAlt(SInt32 virtualKey)
{
    if (virtualKey == VK_MENU)
        return sAltHeld ? SInt16(0x8000) : 0;
    return TestSupport::ScriptedKeyState(virtualKey);
}

constexpr TbKeySource kKeysWithAlt = {ScriptedKeysWithAlt, TestSupport::ButtonsNotSwapped};

int sBeeps = 0;
void CountBeep(SInt16)
{
    ++sBeeps;
}

SInt32 CityBlock(VPoint a, QDPoint b)
{
    return std::abs(a.h - b.h) + std::abs(a.v - b.v);
}

class MouseTrackers : public SkyViewWindow {
protected:
    void SetUp() override
    {
        SkyViewWindow::SetUp();
        sAltHeld = false;
        sBeeps = 0;
        TbSetKeySourceForTesting(&kKeysWithAlt);
        TbSetBeepListenerForTesting(CountBeep);
    }
    void TearDown() override
    {
        TbSetBeepListenerForTesting(nullptr);
        TbSetKeySourceForTesting(nullptr);
        sHeldPath.clear();
        SkyViewWindow::TearDown();
    }

    // A view that has been drawn once, as the user sees it before a click,
    // and the click just taken from the queue: no mouse message waits
    // there (a window shown under the cursor makes one).
    TScene* OpenDrawnView(double latitude, double longitude, double scale)
    {
        TScene* scene = OpenView(latitude, longitude, scale);
        scene->ForceRedraw();
        scene->DrawNow();
        MSG waiting{};
        while (PeekMessageA(&waiting, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
        }
        return scene;
    }

    // The button held along the local points of the view, in order.
    void HoldAlong(const std::vector<QDPoint>& points)
    {
        for (const QDPoint& p : points) {
            POINT screen{p.h, p.v};
            ClientToScreen(fWindow->GetWin32Window(), &screen);
            sHeldPath.push_back(screen);
        }
    }

    TestSupport::TRgbImage Capture() const
    {
        return CaptureWindow(fWindow->GetWin32Window(), kSkyWidth, kSkyHeight);
    }
};

// ---------------------------------------------------------------------------
// The hand

// Re-centring in one step from a point to another, over the sky of several
// views: a small step, a long one across the view, one past the pole of a
// view looking near it, and a wide view whose projection bends the most.
TEST_F(MouseTrackers, TheHandKeepsTheGrabbedPointWithinFourPixelsOfTheMouse)
{
    struct Case {
        const char* name;
        double latitude, longitude, scale;
        QDPoint from, to;
    };
    const Case cases[] = {
        {"small step", 0.3, 1.0, 400.0, {120, 180}, {125, 190}},
        {"across the view", 0.3, 1.0, 400.0, {30, 20}, {210, 340}},
        {"past the pole", 1.45, 2.0, 300.0, {150, 180}, {40, 200}},
        {"wide view", -0.2, 4.0, 90.0, {20, 40}, {200, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TScene* scene = OpenView(c.latitude, c.longitude, c.scale);
        TFixedVector grabbed{};
        ASSERT_TRUE(scene->fProjector->UnprojectPointToOrientation(c.from, &grabbed));
        TViewDragTracker tracker(scene, c.from);
        tracker.RecentreForTesting(c.from, c.to);
        VPoint now{};
        ASSERT_TRUE(scene->fProjector->ProjectOrientationVector(&grabbed, &now));
        EXPECT_LE(CityBlock(now, c.to), 4) << "at (" << now.v << ", " << now.h << ")";
    }
}

// A tracker that checks, at every step of the loop, where the grabbed
// direction has gone.
class TCheckedHand : public TViewDragTracker {
public:
    TCheckedHand(TScene* scene, QDPoint start, const TFixedVector& grabbed)
        : TViewDragTracker(scene, start), fGrabbed(grabbed)
    {
    }
    void TrackTo(const QDPoint* start, const QDPoint* current, Boolean moved) override
    {
        TViewDragTracker::TrackTo(start, current, moved);
        VPoint now{};
        fScene->fProjector->ProjectOrientationVector(&fGrabbed, &now);
        fWorst = std::max(fWorst, CityBlock(now, *current));
        ++fSteps;
    }
    TFixedVector fGrabbed;
    SInt32 fWorst = 0;
    int fSteps = 0;
};

TEST_F(MouseTrackers, TheDragLoopFollowsTheMouseUntilTheButtonIsUp)
{
    TScene* scene = OpenDrawnView(0.3, 1.0, 400.0);
    const QDPoint start{120, 180};
    TFixedVector grabbed{};
    ASSERT_TRUE(scene->fProjector->UnprojectPointToOrientation(start, &grabbed));
    std::vector<QDPoint> path;
    // A long drag, so that what each step leaves would add up.
    for (int i = 0; i <= 40; ++i)
        path.push_back(QDPoint{SInt16(120 - 2 * i), SInt16(180 + 4 * i)});
    HoldAlong(path);
    TCheckedHand tracker(scene, start, grabbed);
    TrackMouse(&tracker);
    EXPECT_TRUE(sHeldPath.empty());
    EXPECT_GE(tracker.fSteps, 40);
    EXPECT_LE(tracker.fWorst, 4);
    VPoint end{};
    scene->fProjector->ProjectOrientationVector(&grabbed, &end);
    EXPECT_LE(CityBlock(end, path.back()), 4);
}

// A busy program takes the press after the user has let go: the moves and
// the release wait in the queue behind it, and the button already reads
// up. The drag follows the waiting moves to the release, not a step
// further, and leaves the release and what came after it for the window.
TEST_F(MouseTrackers, ADragTakenLateFollowsTheMovesStillWaitingBeforeTheRelease)
{
    TScene* scene = OpenDrawnView(0.3, 1.0, 400.0);
    HWND window = fWindow->GetWin32Window();
    const QDPoint start{120, 180};
    TFixedVector grabbed{};
    ASSERT_TRUE(scene->fProjector->UnprojectPointToOrientation(start, &grabbed));
    const auto post = [&](UINT message, QDPoint local) {
        PostMessageA(window, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(local.h, local.v));
    };
    std::vector<QDPoint> path;
    for (int i = 1; i <= 12; ++i)
        path.push_back(QDPoint{SInt16(120 - 5 * i), SInt16(180 + 8 * i)});
    for (const QDPoint& p : path)
        post(WM_MOUSEMOVE, p);
    post(WM_LBUTTONUP, path.back());
    const QDPoint afterwards{200, 40};
    post(WM_MOUSEMOVE, afterwards);

    TCheckedHand tracker(scene, start, grabbed);
    TrackMouse(&tracker);
    EXPECT_GE(tracker.fSteps, int(path.size()));
    EXPECT_LE(tracker.fWorst, 4);
    VPoint end{};
    scene->fProjector->ProjectOrientationVector(&grabbed, &end);
    EXPECT_LE(CityBlock(end, path.back()), 4) << "at (" << end.v << ", " << end.h << ")";

    MSG left{};
    ASSERT_TRUE(PeekMessageA(&left, window, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE));
    EXPECT_EQ(left.message, UINT(WM_LBUTTONUP)) << "the window still gets its release";
    ASSERT_TRUE(PeekMessageA(&left, window, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE));
    EXPECT_EQ(left.message, UINT(WM_MOUSEMOVE));
    EXPECT_EQ(left.lParam, LPARAM(MAKELPARAM(afterwards.h, afterwards.v)));
}

// With the button already up the hand steps once, to where it started:
// the view is drawn again without moving.
TEST_F(MouseTrackers, ADragWhoseButtonIsAlreadyUpLeavesTheViewWhereItWas)
{
    TScene* scene = OpenDrawnView(0.3, 1.0, 400.0);
    TFixedVector before{};
    scene->fProjector->GetCentreVector(before);
    TCheckedHand tracker(scene, QDPoint{100, 100}, TFixedVector{0, 0, kUnitFixed});
    TrackMouse(&tracker);
    TFixedVector after{};
    scene->fProjector->GetCentreVector(after);
    EXPECT_EQ(tracker.fSteps, 1);
    EXPECT_EQ(before.x, after.x);
    EXPECT_EQ(before.y, after.y);
    EXPECT_EQ(before.z, after.z);
}

// ---------------------------------------------------------------------------
// Boxes

TEST_F(MouseTrackers, RegionBoxesKeepToFourPixelStepsUnlessAltIsHeld)
{
    TScene* scene = OpenView(0.3, 1.0, 400.0);
    struct Case {
        bool alt;
        QDPoint mouse, expected;
    };
    const QDPoint start{50, 60};
    const Case cases[] = {
        {false, {57, 71}, {54, 68}},     // down and right: towards the start
        {false, {43, 53}, {46, 56}},     // up and left: towards the start as well
        {false, {500, -9}, {238, 0}},    // clamped to the pane first, then stepped
        {true, {57, 71}, {57, 71}},
    };
    for (const Case& c : cases) {
        sAltHeld = c.alt;
        TPictureRegionTracker tracker(scene, start);
        QDPoint p = c.mouse;
        tracker.ConstrainPoint(&start, &p);
        EXPECT_EQ(p.v, c.expected.v) << c.mouse.v << ", " << c.mouse.h << (c.alt ? " with Alt" : "");
        EXPECT_EQ(p.h, c.expected.h) << c.mouse.v << ", " << c.mouse.h << (c.alt ? " with Alt" : "");
    }
}

TEST_F(MouseTrackers, TheMovieBoxStaysClearOfTheNoticeStripAtTheBottom)
{
    TScene* scene = OpenView(0.3, 1.0, 400.0);
    const QDPoint start{20, 20};
    for (bool alt : {false, true}) {
        sAltHeld = alt;
        TMovieRegionTracker tracker(scene, start);
        QDPoint p{SInt16(kSkyHeight + 30), 200};
        tracker.ConstrainPoint(&start, &p);
        EXPECT_LE(p.v, kSkyHeight - kMovieNoticeHeight) << (alt ? "with Alt" : "without Alt");
        EXPECT_GE(p.v, kSkyHeight - kMovieNoticeHeight - 3) << (alt ? "with Alt" : "without Alt");
    }
}

// Names the movie file in place of the save dialog: one in the temporary
// folder.
class TMovieFileAnswer : public UFileChooser {
public:
    TMovieFileAnswer() { fPrevious = Install(this); }
    ~TMovieFileAnswer() override { Install(fPrevious); }
    bool Choose(OPENFILENAMEA& block, bool open, DWORD& outError) override
    {
        outError = 0;
        char folder[MAX_PATH] = {};
        GetTempPathA(sizeof folder, folder);
        std::snprintf(block.lpstrFile, block.nMaxFile, "%strackers.mov", folder);
        return !open;
    }
    void TellUser(const char*) override {}

private:
    UFileChooser* fPrevious = nullptr;
};

// A box bigger than 100 by 80 starts a recording; a smaller one beeps; a
// click records nothing and stays quiet.
TEST_F(MouseTrackers, AMovieBoxRecordsOnlyWhenItIsBigEnough)
{
    TMovieFileAnswer answer;
    struct Case {
        SInt16 width, height;
        bool records;
        int beeps;
    };
    const Case cases[] = {{101, 81, true, 0}, {100, 200, false, 1}, {200, 80, false, 1}, {5, 200, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " by " + std::to_string(c.height));
        sBeeps = 0;
        TScene* scene = OpenDrawnView(0.3, 1.0, 400.0);
        const QDPoint start{10, 10};
        const QDPoint end{SInt16(10 + c.height), SInt16(10 + c.width)};
        sAltHeld = true;   // exact sizes
        TMovieRegionTracker tracker(scene, start);
        scene->FocusForDrawing();
        tracker.BeginTracking();
        tracker.TrackTo(&start, &end, true);
        tracker.EndTracking();
        EXPECT_EQ(scene->fRecording, c.records);
        EXPECT_EQ(sBeeps, c.beeps);
        if (c.records) {
            EXPECT_EQ(scene->fMovieRect.bottom - scene->fMovieRect.top, c.height);
            EXPECT_EQ(scene->fMovieRect.right - scene->fMovieRect.left, c.width);
            EXPECT_NE(UCompression::sSingleInstance, nullptr);
            scene->StopMovieRecording();
            EXPECT_EQ(UCompression::sSingleInstance, nullptr);
        }
    }
}

// The picture box is dragged with the loop and stays as the marquee; a box
// no wider than a click leaves none.
TEST_F(MouseTrackers, APictureBoxBecomesTheMarquee)
{
    TScene* scene = OpenDrawnView(0.3, 1.0, 400.0);
    HoldAlong({{40, 50}, {60, 90}, {80, 130}, {80, 130}});
    TPictureRegionTracker tracker(scene, QDPoint{40, 50});
    TrackMouse(&tracker);
    ASSERT_TRUE(scene->fMarqueeShown);
    EXPECT_EQ(scene->fMarquee->GetRect().top, 40);
    EXPECT_EQ(scene->fMarquee->GetRect().left, 50);
    EXPECT_EQ(scene->fMarquee->GetRect().bottom, 80);
    EXPECT_EQ(scene->fMarquee->GetRect().right, 130);

    scene->HideMarquee();
    HoldAlong({{40, 50}, {44, 250}});
    TPictureRegionTracker thin(scene, QDPoint{40, 50});
    TrackMouse(&thin);
    EXPECT_FALSE(scene->fMarqueeShown);
}

// Each step moves the dashes along the edges by one pixel; taking the
// marquee away leaves the pixels as they were.
TEST_F(MouseTrackers, TheMarqueeMarchesAPixelAStepAndLeavesNoTrace)
{
    TScene* scene = OpenDrawnView(0.3, 1.0, 400.0);
    const TestSupport::TRgbImage before = Capture();
    const QDRect box{40, 50, 120, 250};
    scene->ShowMarquee(box);
    const TestSupport::TRgbImage shown = Capture();
    TbDelayTicks(5);
    scene->FocusForDrawing();
    scene->fMarquee->StepMarquee(false);
    const TestSupport::TRgbImage stepped = Capture();
    // The top edge, dashed, shifted by one pixel one way or the other.
    int sameLeft = 0, sameRight = 0, changed = 0;
    for (int h = box.left + 2; h < box.right - 2; ++h) {
        changed += !(shown.At(h, box.top) == stepped.At(h, box.top));
        sameLeft += shown.At(h + 1, box.top) == stepped.At(h, box.top);
        sameRight += shown.At(h - 1, box.top) == stepped.At(h, box.top);
    }
    const int span = box.right - box.left - 4;
    EXPECT_GT(changed, span / 8);
    EXPECT_TRUE(sameLeft == span || sameRight == span) << sameLeft << " and " << sameRight << " of " << span;
    scene->HideMarquee();
    EXPECT_EQ(Capture().pixels, before.pixels);
}

TEST_F(MouseTrackers, CopyPutsTheAreaInsideTheMarqueeOnTheClipboard)
{
    TScene* scene = OpenDrawnView(0.3, 1.0, 400.0);
    fMarks->fDirections.clear();
    const QDRect box{40, 50, 120, 250};
    const TestSupport::TRgbImage sky = Capture();
    scene->ShowMarquee(box);
    CopyMarqueeToClipboard(scene->fMarquee);
    ASSERT_TRUE(OpenClipboard(nullptr));
    auto* bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
    ASSERT_NE(bitmap, nullptr);
    BITMAP shape{};
    ASSERT_NE(GetObject(bitmap, sizeof shape, &shape), 0);
    EXPECT_EQ(shape.bmWidth, box.right - box.left - 2);
    EXPECT_EQ(shape.bmHeight, box.bottom - box.top - 2);
    // Its top-left pixel is the sky's just inside the outline.
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ before = SelectObject(memory, bitmap);
    const COLORREF corner = GetPixel(memory, 0, 0);
    SelectObject(memory, before);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    CloseClipboard();
    const TestSupport::TRgbPixel expected = sky.At(box.left + 1, box.top + 1);
    EXPECT_TRUE(NearColour(TestSupport::TRgbPixel{GetRValue(corner), GetGValue(corner), GetBValue(corner)}, expected));
    scene->HideMarquee();
}

// ---------------------------------------------------------------------------
// The magnifier

TEST_F(MouseTrackers, TheMagnifierZoomsToItsBoxOrAStepOnAClickAndOutWithControl)
{
    struct Case {
        const char* name;
        QDPoint end;
        bool zoomOut;
    };
    const QDPoint start{60, 80};
    const Case cases[] = {
        {"a box 120 by 60", {120, 200}, false},
        {"a 5 by 200 box is a click", {260, 85}, false},
        {"Control", {60, 80}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TScene* scene = OpenDrawnView(0.3, 1.0, 400.0);
        TProjector* projector = scene->fProjector;
        const double before = projector->fScale;
        const double radiansPerPixel = projector->fRadiansPerPixel;
        const QDRect box = RectOfPoints(start, c.end);
        const QDPoint middle{SInt16((box.top + box.bottom) / 2), SInt16((box.left + box.right) / 2)};
        const bool isBox = box.right - box.left > 5 && box.bottom - box.top > 5;
        TFixedVector aim{};
        ASSERT_TRUE(projector->UnprojectPoint(kEquatorJ2000Frame, isBox ? middle : start, &aim));
        TZoomBoxTracker tracker(scene, start, c.zoomOut);
        scene->FocusForDrawing();
        tracker.BeginTracking();
        tracker.TrackTo(&start, &c.end, true);
        tracker.EndTracking();
        if (c.zoomOut)
            EXPECT_LT(projector->fScale, before);
        else if (isBox)
            EXPECT_NEAR(projector->fScale, kSkyWidth / (radiansPerPixel * (box.right - box.left)), 1e-6);
        else
            EXPECT_GT(projector->fScale, before);
        // What was aimed at is at the middle of the view.
        TFixedVector centre{};
        projector->GetCentre(kEquatorJ2000Frame, centre);
        EXPECT_LT(AngleBetweenVectors(&aim, &centre), 2 * projector->fRadiansPerPixel);
    }
}

// ---------------------------------------------------------------------------
// Measuring

// An object at a fixed direction, picked by the layer below.
class TFixedObject : public TSelection {
public:
    TFixedObject(const TFixedVector& direction, SInt32 number)
        : TSelection(7, 9500, 0), fDirection(direction), fNumber(number)
    {
    }
    TSelection* Clone() const override { return new TFixedObject(fDirection, fNumber); }
    void GetPosition(TLayerSituation*, TFixedVector& outPosition, double) override { outPosition = fDirection; }
    SInt32 GetIdentifier() const override { return fNumber; }
    Boolean Equals(const TSelection& other) const override { return other.GetIdentifier() == fNumber; }
    // No label: the tests look at what is measured, not at names.
    Boolean GetLabelBounds(TLayerCanvas*, SInt16&, SInt16&, SInt16&, SInt16&, QDPoint&) override { return false; }

    TFixedVector fDirection;
    SInt32 fNumber;
};

// Offers the object nearest the point, at its distance.
class TFixedObjectsHandler : public TLayerHandler {
public:
    TFixedObjectsHandler() : TLayerHandler(kNoObjectCode, kDisplayOptionsCategory, 9500, 9500) {}
    TLayer* MakeLayer(TLayerSituation* situation) override { return new TObjectsLayer(situation, this); }
    std::vector<TFixedVector> fObjects;

private:
    class TObjectsLayer : public TLayer {
    public:
        using TLayer::TLayer;
        void Draw(TLayerCanvas*, TScreenEnvironment*, const VRect&, Boolean) override {}
        TSelection* FindObjectAt(TLayerCanvas* scene, const QDPoint& point, SInt32& outDistance) override
        {
            const auto* handler = static_cast<TFixedObjectsHandler*>(fHandler);
            double nearest = 1e9;
            int found = -1;
            for (size_t i = 0; i < handler->fObjects.size(); ++i) {
                QDPoint at{};
                if (!scene->fProjector->ProjectToQDPoint(kEquatorJ2000Frame, &handler->fObjects[i], &at))
                    continue;
                const double pixels = std::hypot(at.h - point.h, at.v - point.v);
                if (pixels < nearest) {
                    nearest = pixels;
                    found = int(i);
                }
            }
            if (found < 0)
                return nullptr;
            outDistance = SInt32(nearest * scene->fProjector->fFixedPixelAngle);
            return new TFixedObject(handler->fObjects[size_t(found)], found);
        }
    };
};

class MeasureTracker : public MouseTrackers {
protected:
    void SetUp() override
    {
        MouseTrackers::SetUp();
        fData = TestSupport::OpenResourceFileAt(TestSupport::DataFolderResourcePath());
        ASSERT_GE(fData, 0) << TestSupport::DataFolderResourcePath();
        fObjects = new TFixedObjectsHandler;
        MakeSituation({new TBackgroundLayerHandler, fObjects});
    }
    void TearDown() override
    {
        MouseTrackers::TearDown();
        if (fData >= 0)
            TbCloseResourceFile(fData);
    }

    // The tracker's labels for a drag from one point to the other.
    void Measure(TMeasureTracker& tracker, QDPoint end)
    {
        tracker.fPane->FocusForDrawing();
        tracker.BeginTracking();
        tracker.DrawTrackerLabels(&tracker.fStart, &end);
        tracker.EndTracking();
    }

    QDPoint Where(TScene* scene, const TFixedVector& direction)
    {
        QDPoint at{};
        EXPECT_TRUE(scene->fProjector->ProjectToQDPoint(kEquatorJ2000Frame, &direction, &at));
        return at;
    }

    static std::string Text(const LString& text)
    {
        return std::string(reinterpret_cast<const char*>(text.ConstTextPtr()), size_t(text.Length()));
    }

    TFixedObjectsHandler* fObjects = nullptr;   // the situation's
    SInt16 fData = -1;
};

// Each end snaps to the object picked under it (picking reaches 6 pixels),
// not to one 12 pixels off, and not with Alt; the separation shown is that
// of what the ends stand on.
TEST_F(MeasureTracker, EndsSnapToObjectsWithinTenPixelsUnlessAltIsHeld)
{
    fObjects->fObjects = {UnitFixed(0.30, 1.00), UnitFixed(0.36, 1.12)};
    TScene* scene = OpenDrawnView(0.32, 1.05, 800.0);
    const TFixedVector a = fObjects->fObjects[0], b = fObjects->fObjects[1];
    const QDPoint atA = Where(scene, a), atB = Where(scene, b);
    struct Case {
        const char* name;
        QDPoint press, end;
        bool alt, startSnaps, endSnaps;
    };
    const Case cases[] = {
        {"both near", {SInt16(atA.v + 3), SInt16(atA.h - 2)}, {SInt16(atB.v - 3), SInt16(atB.h + 4)}, false, true, true},
        {"end 12 pixels off", {atA.v, atA.h}, {atB.v, SInt16(atB.h + 12)}, false, true, false},
        {"with Alt", {SInt16(atA.v + 3), atA.h}, {SInt16(atB.v + 3), atB.h}, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sAltHeld = c.alt;
        TMeasureTracker tracker(c.press, scene);
        Measure(tracker, c.end);
        TFixedVector pressed{}, ended{};
        scene->fProjector->UnprojectPoint(kEquatorJ2000Frame, c.press, &pressed);
        scene->fProjector->UnprojectPoint(kEquatorJ2000Frame, c.end, &ended);
        const TFixedVector start = c.startSnaps ? a : pressed;
        const TFixedVector end = c.endSnaps ? b : ended;
        EXPECT_EQ(c.startSnaps, tracker.fStart.v == atA.v && tracker.fStart.h == atA.h);
        EXPECT_LT(AngleBetweenVectors(&tracker.GetStartVectorForTesting(), &start), 1e-7);
        EXPECT_LT(AngleBetweenVectors(&tracker.GetEndVectorForTesting(), &end), 1e-7);
        LString255 expected;
        FormatDMS(AngleBetweenVectors(&start, &end), expected);
        EXPECT_EQ(Text(tracker.GetSeparationTextForTesting()), Text(expected));
    }
}

TEST_F(MeasureTracker, AnEndOffTheSkyShowsSoAndAShortDragShowsNothing)
{
    // Zoomed out: the sky is a disc inside the view, its corners off it.
    gFallbackScalePreferences.fAllowZoomOut = true;
    TScene* scene = OpenDrawnView(0.3, 1.0, 60.0);
    const QDPoint middle{120, 180};
    TMeasureTracker offSky(middle, scene);
    Measure(offSky, QDPoint{2, 2});
    EXPECT_EQ(Text(offSky.GetSeparationTextForTesting()), Text(LString255(10006, 14)));
    EXPECT_FALSE(Text(LString255(10006, 14)).empty());
    TMeasureTracker shortDrag(middle, scene);
    Measure(shortDrag, QDPoint{124, 176});
    EXPECT_EQ(Text(shortDrag.GetSeparationTextForTesting()), "");
}

// ---------------------------------------------------------------------------
// Cursors

TEST(HandCursors, TheDataFolderHoldsTheOpenAndTheClosedHand)
{
    const SInt16 data = TestSupport::OpenResourceFileAt(TestSupport::DataFolderResourcePath());
    ASSERT_GE(data, 0) << TestSupport::DataFolderResourcePath();
    EXPECT_NE(TbGetCursor(kOpenHandCursor), nullptr);
    EXPECT_NE(TbGetCursor(kClosedHandCursor), nullptr);
    EXPECT_NE(TbGetCursor(kOpenHandCursor), TbGetCursor(kClosedHandCursor));
    EXPECT_EQ(TbGetCursor(299), nullptr);
    TbCloseResourceFile(data);
}

} // namespace
