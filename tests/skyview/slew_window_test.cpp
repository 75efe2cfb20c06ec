// Slews, zooms and the lock of a sky view in a real window. The view's
// drawing pass is timed by a clock the test runs: each pass adds the frame
// time the test chooses, so the pan speed is checked in simulated
// milliseconds and frames, never against the wall clock. Keys reach the
// slew through the Toolbox's key source.
#include "sky_window_fixture.h"

#include "astronomy/FixedVectorAngles.h"
#include "core/LUndoer.h"
#include "layers/TSelection.h"
#include "skyview/SituationCommands.h"
#include "toolbox/TbKeys.h"
#include "toolbox/TbTime.h"

#include <algorithm>
#include <functional>

using namespace SkyViewTests;

namespace {


// The simulated clock, and the key held from a frame on.
UInt64 sNow = 0;
SInt32 sHeldKey = 0;
SInt32 sHeldFromFrame = 0;
SInt32 sFramesDrawn = 0;

UInt64 SimulatedMicroseconds()
{
    return sNow;
}

SInt16 HeldKeyState(SInt32 virtualKey)
{
    return virtualKey == sHeldKey && sFramesDrawn >= sHeldFromFrame ? SInt16(0x8000) : SInt16(0);
}

bool ButtonsNotSwapped()
{
    return false;
}

const TbKeySource kHeldKeySource{HeldKeyState, ButtonsNotSwapped};

// A view whose drawing passes take the test's time, and which remembers
// where each one looked.
class TTimedScene : public TScene {
public:
    using TScene::TScene;

    void DrawScene(const QDRect& rect, SInt16 mode) override
    {
        if (fDrawsSky)
            TScene::DrawScene(rect, mode);
        ++sFramesDrawn;
        sNow += UInt64(FrameMilliseconds()) * 1000;
        TSphericalVector centre;
        fProjector->GetCentreSpherical(centre);
        fCentres.push_back(centre);
        fScales.push_back(fProjector->fScale);
    }

    UInt32 FrameMilliseconds() const
    {
        return SInt32(fCentres.size()) == fSlowFrame ? fSlowFrameMilliseconds : fFrameMilliseconds;
    }

    UInt32 fFrameMilliseconds = 40;
    // One frame (counted from 0) may take longer.
    SInt32 fSlowFrame = -1;
    UInt32 fSlowFrameMilliseconds = 0;
    Boolean fDrawsSky = true;
    std::vector<TSphericalVector> fCentres;
    std::vector<double> fScales;
};

double Wrapped(double angle)
{
    return std::remainder(angle, kTwoPi);
}

} // namespace

class SlewWindow : public SkyViewWindow {
protected:
    void SetUp() override
    {
        SkyViewWindow::SetUp();
        sNow = 1000000;
        sHeldKey = 0;
        sFramesDrawn = 0;
        TbSetMicrosecondSourceForTesting(SimulatedMicroseconds);
        TbSetKeySourceForTesting(&kHeldKeySource);
        fSlewHost.fHandlers = fHandlers.get();
        gSkyViewHost = &fSlewHost;
        // The orientation frame is then the equator, where the test's
        // longitudes and latitudes are easy to follow.
        fSituation->fLocalizer->SetOrientation(cmd_EquatorialOrientation);
    }
    void TearDown() override
    {
        CloseView();
        gSkyViewHost = nullptr;
        TbSetKeySourceForTesting(nullptr);
        TbSetMicrosecondSourceForTesting(nullptr);
        SkyViewWindow::TearDown();
    }

    // A timed view that fills a shown window, centred on the orientation
    // frame's angles (radians).
    TTimedScene* OpenTimedView(double latitude, double longitude, double scale)
    {
        CloseView();
        fWindow = new LWindow(kSkyWindowID, windAttr_AcceptsClicks, nullptr);
        auto* scene = new TTimedScene(
            SPaneInfo{FourCharCode("SkyV"), kSkyWidth, kSkyHeight, true, true, {}, 0, 0, 0, fWindow},
            SViewInfo{0, 0, 0, 0, 1, 1, 0}, fSituation.get(), latitude, longitude, scale, false);
        fWindow->CompleteBuild();
        fWindow->ShowPane();
        return scene;
    }

    // The J2000 direction at the orientation frame's angles.
    TFixedVector InJ2000(double latitude, double longitude)
    {
        TFixedVector j2000{};
        fSituation->fLocalizer->ViewToFrame(frame_EquatorJ2000, UnitFixed(latitude, longitude), j2000);
        return j2000;
    }

    static TSphericalVector Centre(TScene* scene)
    {
        TSphericalVector centre;
        scene->fProjector->GetCentreSpherical(centre);
        return centre;
    }

    static void HoldKeyFrom(SInt32 virtualKey, SInt32 frame)
    {
        sHeldKey = virtualKey;
        sHeldFromFrame = sFramesDrawn + frame;
    }

    TPreferencesHost fSlewHost;
};

// By hand: 200 pixels at 4000 pixels per radian is 0.05 rad (2.9 degrees,
// under the 3 degrees that zoom out), 2 seconds at 100 pixels per second.
// Whatever a pass takes, the pan lasts those 2 simulated seconds within a
// tenth, in even steps.
TEST_F(SlewWindow, ThePanKeepsItsSpeedWhateverAPassTakes)
{
    constexpr double kScale = 4000.0;
    constexpr double kPixels = 200.0;
    for (UInt32 frameMilliseconds : {10u, 40u, 120u}) {
        SCOPED_TRACE(frameMilliseconds);
        TTimedScene* scene = OpenTimedView(0, 0, kScale);
        scene->fFrameMilliseconds = frameMilliseconds;
        EXPECT_FALSE(scene->SlewToVector(InJ2000(0, kPixels / kScale), false, true, kScale));

        // The first pass only times the drawing; the others pan.
        const SInt32 panFrames = SInt32(scene->fCentres.size()) - 1;
        ASSERT_GT(panFrames, 1);
        const double seconds = panFrames * frameMilliseconds / 1000.0;
        EXPECT_NEAR(kPixels / seconds, 100.0, 10.0) << panFrames << " frames";
        const double evenStep = kPixels / panFrames;
        for (SInt32 i = 1; i <= panFrames; ++i) {
            const double step = (scene->fCentres[i].longitude - scene->fCentres[i - 1].longitude) * kScale;
            EXPECT_NEAR(step, evenStep, evenStep * 0.5) << "frame " << i;
        }
        EXPECT_NEAR(Centre(scene).longitude * kScale, kPixels, 0.01);
        EXPECT_NEAR(Centre(scene).latitude, 0.0, 1e-9);
    }
}

// One pass that takes ten times as long (the system busy for a moment)
// counts as an ordinary one: the pan does not cut its remaining frames.
TEST_F(SlewWindow, OneSlowPassDoesNotCutThePanShort)
{
    constexpr double kScale = 4000.0;
    SInt32 frames[2] = {0, 0};
    for (int slow = 0; slow < 2; ++slow) {
        TTimedScene* scene = OpenTimedView(0, 0, kScale);
        scene->fDrawsSky = false;
        if (slow != 0) {
            scene->fSlowFrame = 10;
            scene->fSlowFrameMilliseconds = 400;
        }
        scene->SlewToVector(InJ2000(0, 0.05), false, true, kScale);
        frames[slow] = SInt32(scene->fCentres.size());
    }
    EXPECT_NEAR(frames[1], frames[0], 1);
}

// A pan speed of 0 (from a plug-in, a hand-edited preferences file) is taken
// as 1 pixel per second: the slew ends at its target in at most 400 frames
// instead of dividing by zero.
TEST_F(SlewWindow, APanSpeedOfZeroIsTakenAsOne)
{
    fSlewHost.fPreferences.fPanSpeed = 0;
    TTimedScene* scene = OpenTimedView(0, 0, 4000.0);
    scene->fDrawsSky = false;
    EXPECT_FALSE(scene->SlewToVector(InJ2000(0.01, 0.02), false, true, 4000.0));
    EXPECT_LE(scene->fCentres.size(), std::size_t(kMaxSlewSteps + 2));
    EXPECT_NEAR(Centre(scene).latitude, 0.01, 1e-6);
    EXPECT_NEAR(Centre(scene).longitude, 0.02, 1e-6);
}

// By hand: the standard scale of the 361-pixel view is 361 / 1.75 = 206
// pixels per radian. Two degrees away at the same scale the view pans
// without zooming out; four degrees (over the 3 that count as long) it
// zooms out to the standard scale and back in.
TEST_F(SlewWindow, OnlyALongSlewZoomsOut)
{
    constexpr double kScale = 4000.0;
    const struct {
        double degrees;
        double smallestScale;
    } cases[] = {
        {2.0, kScale},
        {4.0, kSkyWidth / 1.75},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        TTimedScene* scene = OpenTimedView(0, 0, kScale);
        scene->fDrawsSky = false;
        EXPECT_FALSE(scene->SlewToVector(InJ2000(0, c.degrees * kRadiansPerDegree), true, true, kScale));
        const double smallest = *std::min_element(scene->fScales.begin(), scene->fScales.end());
        EXPECT_NEAR(smallest, c.smallestScale, 0.5);
        EXPECT_NEAR(scene->fProjector->fScale, kScale, 1e-6) << "zoomed back in";
        EXPECT_NEAR(Centre(scene).longitude, c.degrees * kRadiansPerDegree, 1e-6);
    }
}

// By hand: from longitude 350 to 10 degrees the short way is 20 degrees
// east, through 0; no frame looks anywhere west of 350 or east of 10.
TEST_F(SlewWindow, ASlewTakesTheShortWayRound)
{
    TTimedScene* scene = OpenTimedView(0, 350 * kRadiansPerDegree, kSkyWidth / 1.75);
    scene->fDrawsSky = false;
    scene->SlewToVector(InJ2000(0, 10 * kRadiansPerDegree), false, true, scene->fProjector->fScale);
    ASSERT_GT(scene->fCentres.size(), 2u);
    for (const TSphericalVector& centre : scene->fCentres)
        EXPECT_LE(std::fabs(Wrapped(centre.longitude)), 10 * kRadiansPerDegree + 1e-9) << centre.longitude / kRadiansPerDegree;
    EXPECT_NEAR(Wrapped(Centre(scene).longitude), 10 * kRadiansPerDegree, 1e-6);
}

// Space while the view zooms out jumps to the end: no pan frames, the
// target centred at the scale asked for. Escape while it pans stops it
// where it is, and a slew with zoom answers that it was cancelled.
TEST_F(SlewWindow, SpaceJumpsToTheEndAndEscapeStops)
{
    constexpr double kScale = 4000.0;
    {
        TTimedScene* scene = OpenTimedView(0, 0, kScale);
        HoldKeyFrom(VK_SPACE, 3);
        EXPECT_FALSE(scene->SlewToVector(InJ2000(0.2, 0.5), true, true, kScale));
        EXPECT_LE(scene->fCentres.size(), 4u) << "no pan after the jump";
        for (const TSphericalVector& centre : scene->fCentres)
            EXPECT_NEAR(centre.longitude, 0.0, 1e-9);
        EXPECT_NEAR(Centre(scene).latitude, 0.2, 1e-6);
        EXPECT_NEAR(Centre(scene).longitude, 0.5, 1e-6);
        EXPECT_NEAR(scene->fProjector->fScale, kScale, 1e-6);
    }
    for (SInt32 stopKey : {VK_ESCAPE, VK_OEM_PERIOD}) {
        SCOPED_TRACE(stopKey);
        TTimedScene* scene = OpenTimedView(0, 0, kScale);
        HoldKeyFrom(stopKey, 10);
        EXPECT_TRUE(scene->SlewToVector(InJ2000(0, 0.05), true, true, kScale));
        EXPECT_EQ(scene->fCentres.size(), 10u);
        const double stoppedAt = scene->fCentres.back().longitude;
        EXPECT_GT(stoppedAt, 0.0);
        EXPECT_LT(stoppedAt, 0.04);
        EXPECT_NEAR(Centre(scene).longitude, stoppedAt, 1e-9);
    }
}

// The lock that a double click asks for: the slew centres the star to
// within a pixel and the view follows it. Stopped with Escape, nothing is
// locked.
TEST_F(SlewWindow, APanToAnObjectCentresItAndLocksIt)
{
    const TFixedVector star = InJ2000(0.3, 0.4);
    fMarks->fDirections = {star};
    TTimedScene* scene = OpenTimedView(0.25, 0.3, 1000.0);
    scene->SetLockedObject(new TSpaceSelection(star), false, true);
    ASSERT_NE(scene->fLockedObject, nullptr);
    EXPECT_TRUE(scene->fLockedObject->Equals(TSpaceSelection(star)));
    EXPECT_GT(scene->fCentres.size(), 2u) << "animated";

    const TestSupport::TRgbImage shot = DrawAndSave(scene, "pan_to_star");
    double rows = 0, columns = 0;
    int count = 0;
    for (int v = 0; v < kSkyHeight; ++v) {
        for (int h = 0; h < kSkyWidth; ++h) {
            if (NearColour(shot.At(h, v), kMarkGreen)) {
                rows += v;
                columns += h;
                ++count;
            }
        }
    }
    ASSERT_EQ(count, 9) << "one 3 by 3 mark";
    const VPoint middle = scene->fProjector->fProjectionCentre;
    EXPECT_NEAR(columns / count, middle.h, 1.0);
    EXPECT_NEAR(rows / count, middle.v, 1.0);
    EXPECT_NEAR(middle.h, kSkyWidth / 2, 1);
    EXPECT_NEAR(middle.v, kSkyHeight / 2, 1);

    TTimedScene* stopped = OpenTimedView(0.25, 0.3, 1000.0);
    HoldKeyFrom(VK_ESCAPE, 2);
    stopped->SetLockedObject(new TSpaceSelection(star), false, true);
    EXPECT_EQ(stopped->fLockedObject, nullptr);
}

// By hand: 361 pixels across at 0.55 degree is a scale of 361 / 0.55
// degrees; one zoom step of 1.12 brings it to 0.49 degree, under the half
// degree that locks, but only while time runs with the clock.
TEST_F(SlewWindow, ZoomingUnderHalfADegreeLocksOnlyInRealTime)
{
    const struct {
        SInt32 flow;
        double degreesAcross;
        Boolean locks;
    } cases[] = {
        {cmd_RealTime, 0.55, true},
        {cmd_RealTime, 0.70, false},   // 0.625 after the step
        {cmd_StopTime, 0.55, false},
        {cmd_RunForward, 0.55, false},
        {cmd_RunBackward, 0.55, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.flow << " at " << c.degreesAcross);
        fSituation->fTime->SetFlowCommand(c.flow, false);
        TScene* scene = OpenView(0.1, 0.2, kSkyWidth / (c.degreesAcross * kRadiansPerDegree));
        scene->ZoomStep(true, false, false);
        ASSERT_EQ(scene->fLockedObject != nullptr, c.locks);
        if (c.locks) {
            TFixedVector centre{}, locked{};
            scene->fProjector->GetCentre(frame_EquatorJ2000, centre);
            scene->fLockedObject->GetPosition(fSituation.get(), locked, 0);
            EXPECT_LT(AngleBetweenVectors(&centre, &locked), 1e-7) << "on the centre";
        }
        // Setting the scale follows the same rule.
        TScene* set = OpenView(0.1, 0.2, kSkyWidth / (1.0 * kRadiansPerDegree));
        set->SetViewScale(kSkyWidth / (c.degreesAcross * kRadiansPerDegree / 1.12), false);
        EXPECT_EQ(set->fLockedObject != nullptr, c.locks);
    }
    fSituation->fTime->SetFlowCommand(cmd_StopTime, false);
}

// By hand: 361 by 241 pixels; a field of 90 degrees across is 60.1 down.
TEST_F(SlewWindow, FieldAnglesAndWideFields)
{
    TScene* scene = OpenView(0, 0, 1000.0);
    double across = 0, down = 0;
    scene->ComputeFieldAngles(1e-9, across, down);
    EXPECT_DOUBLE_EQ(across, 361e-9);
    EXPECT_DOUBLE_EQ(down, 241e-9);
    scene->ComputeFieldAngles(0.05, across, down);
    EXPECT_EQ(across, kPi) << "18 radians shown as half a turn";
    EXPECT_EQ(down, kPi);

    const struct {
        double degreesAcross;
        Boolean wide;
    } cases[] = {{90, true}, {60.01, true}, {59.99, false}, {30, false}};
    for (const auto& c : cases) {
        scene->SetFieldOfView(c.degreesAcross * kRadiansPerDegree);
        EXPECT_EQ(scene->IsWideField(), c.wide) << c.degreesAcross;
    }
    EXPECT_NEAR(scene->ScaleForFieldOfView(kHalfPi), 361 / kHalfPi, 1e-9);
}

// A zoom past the standard field is refused unless the limit is lifted for
// the one call; the preference stays as it was.
TEST_F(SlewWindow, LiftingTheLimitZoomsOutPastTheStandardField)
{
    gFallbackScalePreferences.fAllowZoomOut = false;
    TScene* scene = OpenView(0, 0, 1000.0);
    const double standard = scene->fProjector->GetStandardScale();
    scene->SetViewScale(standard / 2, false);
    EXPECT_DOUBLE_EQ(scene->fProjector->fScale, standard);
    scene->SetViewScale(standard / 2, true);
    EXPECT_DOUBLE_EQ(scene->fProjector->fScale, standard / 2);
    EXPECT_FALSE(GetViewScalePreferences().fAllowZoomOut);
}

// Centring on an object and going to the standard field are one undo step
// each, which gives back the scale, the centre and the lock.
TEST_F(SlewWindow, CentringAndTheStandardFieldAreUndoneInOneStep)
{
    TTimedScene* scene = OpenTimedView(0.1, 0.2, 3000.0);
    scene->fDrawsSky = false;
    TSpaceSelection star(InJ2000(0.12, 0.23));
    scene->CentreOnObject(&star, kZoomUndoItem, true, false, true, false, true);
    EXPECT_NEAR(Centre(scene).latitude, 0.12, 1e-6);
    EXPECT_NEAR(Centre(scene).longitude, 0.23, 1e-6);
    ASSERT_NE(scene->fLockedObject, nullptr);
    EXPECT_TRUE(scene->fLockedObject->Equals(star));

    scene->ZoomToStandardField();
    EXPECT_DOUBLE_EQ(scene->fProjector->fScale, scene->fProjector->GetStandardScale());
    fSituation->DispatchCommand(cmd_Undo, nullptr);
    EXPECT_DOUBLE_EQ(scene->fProjector->fScale, 3000.0);
    ASSERT_NE(scene->fLockedObject, nullptr) << "still locked after the zoom's undo";

    fSituation->DispatchCommand(cmd_Undo, nullptr);
    EXPECT_EQ(scene->fLockedObject, nullptr);
    EXPECT_NEAR(Centre(scene).latitude, 0.1, 1e-6);
    EXPECT_NEAR(Centre(scene).longitude, 0.2, 1e-6);
}

// The horizon's line: its ends lie on the circle of the altitude at the
// left and right edges of the sky. With the edges beyond the projected sky
// (by hand: its disc is 1.5 x 100 pixels across the middle, the view 361
// wide), the ends are guessed square to the view's azimuth on either side.
TEST_F(SlewWindow, AltitudeLineEndsLieOnTheEdgesOfTheSky)
{
    fSituation->fLocalizer->SetOrientation(cmd_LocalOrientation);
    TScene* scene = OpenView(10 * kRadiansPerDegree, 1.0, kSkyWidth / (60 * kRadiansPerDegree));
    for (double degrees : {0.0, 5.0}) {
        SCOPED_TRACE(degrees);
        const double z = std::sin(degrees * kRadiansPerDegree);
        TFixedVector left{}, right{};
        ASSERT_FALSE(scene->FindAltitudeLineEnds(left, right, SInt32(z * kUnitFixed)));
        VPoint leftPoint{}, rightPoint{};
        EXPECT_TRUE(scene->fProjector->ProjectToPoint(frame_Local, &left, &leftPoint));
        EXPECT_TRUE(scene->fProjector->ProjectToPoint(frame_Local, &right, &rightPoint));
        EXPECT_NEAR(leftPoint.h, 0, 2);
        EXPECT_NEAR(rightPoint.h, kSkyWidth, 2);
        EXPECT_NEAR(left.z / double(kUnitFixed), z, 1e-3);
        EXPECT_NEAR(right.z / double(kUnitFixed), z, 1e-3);
    }

    gFallbackScalePreferences.fAllowZoomOut = true;
    scene = OpenView(10 * kRadiansPerDegree, 1.0, 100.0);
    TFixedVector left{}, right{};
    ASSERT_TRUE(scene->FindAltitudeLineEnds(left, right, 0));
    EXPECT_EQ(left.z, 0);
    EXPECT_NEAR(AngleBetweenVectors(&left, &right), kPi, 1e-6);
    TSphericalVector centre;
    scene->fProjector->GetLocalCentreSpherical(centre);
    const TFixedVector ahead = UnitFixed(0, centre.longitude);
    EXPECT_NEAR(AngleBetweenVectors(&left, &ahead), kHalfPi, 1e-6);
}

// By hand from the preferences' step of 0.12: a step multiplies the scale
// by 1.12; Shift doubles the step (1.24), Alt halves it (1.06), a big step
// is four times as large (1.48, and 1.96 with Shift). Zooming out divides.
TEST_F(SlewWindow, ZoomStepsFollowTheModifierKeys)
{
    const struct {
        SInt32 key;
        Boolean big;
        double factor;
    } cases[] = {
        {0, false, 1.12}, {VK_SHIFT, false, 1.24}, {VK_MENU, false, 1.06},
        {0, true, 1.48},  {VK_SHIFT, true, 1.96},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << (c.big ? " big" : ""));
        HoldKeyFrom(c.key, 0);
        TScene* scene = OpenView(0, 0, 1000.0);
        scene->ZoomStep(true, c.big, false);
        EXPECT_NEAR(scene->fProjector->fScale, 1000.0 * c.factor, 1e-6);
        scene->ZoomStep(false, c.big, false);
        EXPECT_NEAR(scene->fProjector->fScale, 1000.0, 1e-6);
    }
}

// A view that is not shown cannot animate; a slew to it still centres it.
TEST_F(SlewWindow, AViewNotShownIsCentredAtOnce)
{
    TTimedScene* scene = OpenTimedView(0, 0, 2000.0);
    fWindow->HidePane();
    EXPECT_FALSE(scene->SlewToVector(InJ2000(0.2, 0.3), true, true, 3000.0));
    EXPECT_TRUE(scene->fCentres.empty());
    EXPECT_NEAR(Centre(scene).latitude, 0.2, 1e-6);
    EXPECT_NEAR(Centre(scene).longitude, 0.3, 1e-6);
    EXPECT_NEAR(scene->fProjector->fScale, 3000.0, 1e-6);
}
