// The sky view's drawing pass in a real window: what it slots in between
// the layers (the planets, the constellation names, the selection marks)
// and where, what it does for a locked view, printing, a movie recording
// and a marquee, and the horizon glow of the background.
#include "sky_window_fixture.h"

#include "astronomy/dynamic_tree_support.h"

#include "layers/TConstellationData.h"
#include "layers/TConstellationLayerHandler.h"
#include "layers/TPlanetLayer.h"
#include "layers/TPlanetLayerHandler.h"
#include "layers/TSelection.h"
#include "renderer/TScreenEnvironment.h"
#include "renderer/UCompression.h"
#include "support/assertion_capture.h"
#include "support/data_folder.h"
#include "support/scratch_directory.h"
#include "toolbox/TbPorts.h"
#include "toolbox/TbTime.h"
#include "toolkit/PelloryGDI.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace SkyViewTests;

using TLog = std::vector<std::string>;

// The clock of the marquee's steps, in ticks, while one lives.
UInt64 sTicks = 0;
class TTestClock {
public:
    TTestClock()
    {
        sTicks = 0;
        TbSetMicrosecondSourceForTesting([] { return (sTicks * 1000000 + 59) / 60; });
    }
    ~TTestClock() { TbSetMicrosecondSourceForTesting(nullptr); }
    TTestClock(const TTestClock&) = delete;
    TTestClock& operator=(const TTestClock&) = delete;
};

// A layer that notes its turn and fills its rectangle with its grey.
class TNotingHandler : public TLayerHandler {
public:
    TNotingHandler(SInt32 serial, TLog& log, UInt16 grey = 0x8000)
        : TLayerHandler(kNoObjectCode, kDisplayOptionsCategory, serial, serial), fLog(log), fGrey(grey)
    {
    }
    TLayer* MakeLayer(TLayerSituation* situation) override;
    TLog& fLog;
    UInt16 fGrey;
    bool fFills = true;
    // Set, the layer also notes whether this constellation's name is still
    // waiting to be drawn.
    TConstellationData* fNames = nullptr;
    UInt8 fName = 0;
};

class TNotingLayer : public TLayer {
public:
    using TLayer::TLayer;
    void Draw(TLayerCanvas*, TScreenEnvironment*, const VRect& rect, Boolean moving) override
    {
        auto* handler = static_cast<TNotingHandler*>(fHandler);
        std::string note = "layer " + std::to_string(fSerialNumber) + (moving ? " moving" : "");
        if (handler->fNames != nullptr && handler->fNames->GetDrawingFlag(handler->fName))
            note += " (name waiting)";
        handler->fLog.push_back(note);
        if (!handler->fFills)
            return;
        gGDI.ResetPen();
        gGDI.SetForegroundColor(RGBColor{handler->fGrey, handler->fGrey, handler->fGrey});
        gGDI.FillRectWithPen(QDRect{SInt16(rect.top), SInt16(rect.left), SInt16(rect.bottom), SInt16(rect.right)});
    }
};

TLayer* TNotingHandler::MakeLayer(TLayerSituation* situation)
{
    return new TNotingLayer(situation, this);
}

// The planet slots of the pass, noted.
class TNotingPlanetLayer : public TPlanetLayer {
public:
    explicit TNotingPlanetLayer(TLog& log) : TPlanetLayer(nullptr, &Handler()), fLog(log) {}
    void BuildPlanetDrawList(TLayerCanvas*, TScreenEnvironment*, const VRect&, Boolean moving) override
    {
        fLog.push_back(std::string("build planets") + (moving ? " moving" : ""));
    }
    void DrawPlanetList(TLayerCanvas*, TScreenEnvironment*, const VRect&, Boolean moving) override
    {
        fLog.push_back(std::string("ground planet") + (moving ? " moving" : ""));
    }
    TLog& fLog;

private:
    static TPlanetLayerHandler& Handler()
    {
        static TPlanetLayerHandler sHandler;
        return sHandler;
    }
};

// A selected object that notes when its mark is drawn and the view's
// centre at that moment.
class TNotingSelection : public TSelection {
public:
    TNotingSelection(SInt32 order, TLog& log, const TFixedVector& position = TFixedVector(0, 0, 0))
        : TSelection(kNoObjectCode, order, order), fLog(log), fPosition(position)
    {
    }
    TSelection* Clone() const override { return new TNotingSelection(fDrawingOrder, fLog, fPosition); }
    void GetPosition(TLayerSituation*, TFixedVector& outPosition, double) override { outPosition = fPosition; }
    SInt32 GetIdentifier() const override { return fDrawingOrder; }
    Boolean Equals(const TSelection& other) const override { return &other == this; }
    void DrawMarker(TLayerCanvas*, Boolean) override { fLog.push_back("mark " + std::to_string(fDrawingOrder)); }

    TLog& fLog;
    TFixedVector fPosition;
};

class DrawingPass : public SkyViewWindow {
protected:
    void TearDown() override
    {
        if (fSituation != nullptr)
            fSituation->fPlanetLayer = nullptr;
        SkyViewWindow::TearDown();
    }

    // A situation of noting layers of the serials, with the noting planet
    // layer; a view of it in the window.
    TScene* OpenNotingView(const std::vector<SInt32>& serials)
    {
        std::vector<TLayerHandler*> handlers;
        for (SInt32 serial : serials)
            handlers.push_back(new TNotingHandler(serial, fLog));
        MakeSituation(handlers);
        fSituation->fPlanetLayer = &fPlanets;
        return OpenView(0.0, 0.0, 300.0);
    }

    // A pass of the mode straight through DrawScene, as the slews draw.
    void DrawSceneNow(TScene* scene, SInt16 mode)
    {
        QDRect sky{};
        scene->GetSkyRect(sky);
        ASSERT_TRUE(scene->FocusForDrawing());
        TScreenEnvironment& environment = *scene->fScreenEnvironment;
        QDRect global = sky;
        QDPoint origin{0, 0};
        TbLocalToGlobal(reinterpret_cast<QDPoint*>(&global.top));
        TbLocalToGlobal(reinterpret_cast<QDPoint*>(&global.bottom));
        TbLocalToGlobal(&origin);
        ASSERT_TRUE(environment.SetUpEnvironment(TScreenEnvironment::kOffscreen, &global, origin, nullptr));
        scene->DrawScene(sky, mode);
        environment.SetUpEnvironment(TScreenEnvironment::kOnscreen, &global, origin, nullptr);
    }

    TestSupport::TRgbImage Capture() { return CaptureWindow(fWindow->GetWin32Window(), kSkyWidth, kSkyHeight); }

    TLog fLog;
    TNotingPlanetLayer fPlanets{fLog};
};

TEST_F(DrawingPass, PlanetsGoUnderTheFirstGroundLayerAndMarksAroundTheFirstLabelledOne)
{
    // Marks of objects of the lower layers go in front of them, the others
    // over the first labelled layer; without a labelled layer no mark is
    // drawn and the pass is reported.
    const struct {
        std::vector<SInt32> serials;
        TLog expected;
        size_t reports;
    } cases[] = {
        {{1000, 2000, 3000, 9000, 10000, 12000},
         {"build planets", "layer 1000", "layer 2000", "ground planet", "layer 3000", "layer 9000", "mark 9500",
          "layer 10000", "mark 10000", "layer 12000"},
         0},
        {{1000, 2999}, {"build planets", "layer 1000", "layer 2999"}, 1},
        {{5000, 55000}, {"build planets", "ground planet", "layer 5000", "mark 9500", "layer 55000", "mark 10000"}, 0},
        {{}, {"build planets"}, 1},
    };
    for (const auto& c : cases) {
        TScene* scene = OpenNotingView(c.serials);
        fSituation->AddToSelection(new TNotingSelection(10000, fLog));
        fSituation->AddToSelection(new TNotingSelection(9500, fLog));
        fLog.clear();
        TestSupport::AssertionCollector reports;
        scene->ForceRedraw();
        scene->DrawNow();
        EXPECT_EQ(fLog, c.expected) << c.serials.size() << " layers";
        EXPECT_EQ(reports.Count("!constellationLabelsDrawn"), c.reports) << c.serials.size() << " layers";
        EXPECT_FALSE(scene->fNeedsRedraw);
    }

    // A moving pass tells the planets as it tells the layers.
    TScene* scene = OpenNotingView({1000, 3000, 10000});
    fLog.clear();
    DrawSceneNow(scene, kMovingDrawing);
    EXPECT_EQ(fLog, (TLog{"build planets moving", "layer 1000 moving", "ground planet moving", "layer 3000 moving",
                          "layer 10000 moving"}));
}

TEST_F(DrawingPass, ALockedViewIsCentredOnItsObjectBeforeItDraws)
{
    TScene* scene = OpenNotingView({1000});
    fSituation->fLocalizer->SetOrientation(cmd_EquatorialOrientation);
    const TFixedVector target = UnitFixed(0.6, 2.0);
    TNotingSelection locked(10000, fLog, target);
    scene->fLockedObject = &locked;
    const SInt32 changes = fSituation->fChangeCount;
    scene->ForceRedraw();
    scene->DrawNow();
    scene->fLockedObject = nullptr;
    EXPECT_GT(fSituation->fChangeCount, changes);
    VPoint p{};
    ASSERT_TRUE(scene->fProjector->ProjectToPoint(frame_EquatorJ2000, &target, &p));
    EXPECT_LE(std::abs(p.v - scene->fProjector->fProjectionCentre.v), 1);
    EXPECT_LE(std::abs(p.h - scene->fProjector->fProjectionCentre.h), 1);
    // The pass drew the view it moved to, and left nothing pending.
    EXPECT_FALSE(scene->fNeedsRedraw);
    EXPECT_EQ(fLog, (TLog{"build planets", "layer 1000"}));
}

// The data folder's resource file, open while it lives.
class TDataFolderResources {
public:
    TDataFolderResources() : fRef(TestSupport::OpenResourceFileAt(TestSupport::DataFolderResourcePath())) {}
    ~TDataFolderResources()
    {
        if (fRef >= 0)
            TbCloseResourceFile(fRef);
    }
    TDataFolderResources(const TDataFolderResources&) = delete;
    TDataFolderResources& operator=(const TDataFolderResources&) = delete;
    SInt16 fRef;
};

TEST_F(DrawingPass, ConstellationNamesAreDrawnInFrontOfTheLowerLayersOnly)
{
    TDataFolderResources data;
    ASSERT_GE(data.fRef, 0) << TestSupport::DataFolderResourcePath();
    auto* constellations = new TConstellationLayerHandler;
    TConstellationData* names = constellations->GetConstellationData();
    ASSERT_NE(names, nullptr);
    auto* stars = new TNotingHandler(9000, fLog, 0);
    auto* planets = new TNotingHandler(10000, fLog, 0);
    stars->fNames = planets->fNames = names;
    planets->fFills = false;
    MakeSituation({constellations, stars, planets});
    // Looking at the constellation's name position.
    const UInt8 n = 0;
    const TFixedVector centre = names->GetConstellationCentre(n);
    const TVector c(centre);
    fSituation->fLocalizer->SetOrientation(cmd_EquatorialOrientation);
    TScene* scene = OpenView(std::asin(c.z / c.VectorLength()), std::atan2(c.y, c.x), 600.0);
    fSituation->fPlanetLayer = &fPlanets;
    VPoint p{};
    ASSERT_TRUE(scene->fProjector->ProjectToPoint(frame_EquatorJ2000, &centre, &p));

    names->SetDrawingFlag(n, true);
    fLog.clear();
    const TestSupport::TRgbImage image = DrawAndSave(scene, "constellation_name");
    EXPECT_EQ(fLog, (TLog{"build planets", "ground planet", "layer 9000 (name waiting)", "layer 10000"}));
    EXPECT_FALSE(names->GetDrawingFlag(n));
    // The name is centred on its position, over the black the layers left.
    int lit = 0;
    for (int v = p.v - 12; v <= p.v + 4; ++v) {
        for (int h = p.h - 40; h <= p.h + 40; ++h)
            lit += image.At(h, v) != TestSupport::TRgbPixel{0, 0, 0} ? 1 : 0;
    }
    EXPECT_GT(lit, 10);

    // An unmarked constellation has no name drawn.
    fLog.clear();
    const TestSupport::TRgbImage plain = DrawAndSave(scene, "constellation_unmarked");
    EXPECT_EQ(plain.At(p.h, p.v - 4), (TestSupport::TRgbPixel{0, 0, 0}));
    EXPECT_EQ(fLog[2], "layer 9000");
}

// Stands in for the application's answers about locations: the feet
// picture hangs this far above the point below the nadir.
class TFeetHost : public TSituationHost {
public:
    TFeetHost() : fBefore(gSituationHost) { gSituationHost = this; }
    ~TFeetHost() override { gSituationHost = fBefore; }
    TFeetHost(const TFeetHost&) = delete;
    TFeetHost& operator=(const TFeetHost&) = delete;
    SInt32 GetDefaultOrientation() const override { return cmd_LocalOrientation; }
    SInt16 GetSurfaceIconValue() const override { return 150; }
    SInt16 GetElsewhereIconValue() const override { return 150; }
    void BuildStationaryPanel(LView*, TStationaryLocation*) override {}
    void ShowHomeNotSavedMessage() override {}

private:
    TSituationHost* fBefore;
};

TEST_F(DrawingPass, TheFeetShowOnlyInATallUprightSkyThatIsNoChart)
{
    constexpr SInt16 kTallWindowID = 2950;   // content 401 by 401
    constexpr SInt16 kTallSize = 401;
    // The Earth's surface picture of the data folder: a band in this blue.
    const TestSupport::TRgbPixel bandBlue{0x22, 0x33, 0x66};
    TDataFolderResources data;
    ASSERT_GE(data.fRef, 0) << TestSupport::DataFolderResourcePath();
    TFeetHost host;
    fSituation->fLocalizer->SetOrientation(cmd_LocalOrientation);
    CloseView();
    fWindow = new LWindow(kTallWindowID, windAttr_AcceptsClicks, nullptr);
    // Looking almost straight down.
    auto* scene = new TScene(SPaneInfo{FourCharCode("SkyV"), kTallSize, kTallSize, true, true, {}, 0, 0, 0, fWindow},
                             SViewInfo{0, 0, 0, 0, 1, 1, 0}, fSituation.get(), -1.5, 0.0, 300.0, false);
    fWindow->CompleteBuild();
    fWindow->ShowPane();
    const auto bandPixels = [&] {
        scene->ForceRedraw();
        scene->DrawNow();
        const TestSupport::TRgbImage image = CaptureWindow(fWindow->GetWin32Window(), kTallSize, kTallSize);
        return std::count(image.pixels.begin(), image.pixels.end(), bandBlue);
    };
    // The band is 160 by 18 with a line across it.
    EXPECT_GT(bandPixels(), 2000);

    fSituation->fSituationSettings.fFeetShown = false;
    EXPECT_EQ(bandPixels(), 0);
    fSituation->fSituationSettings.fFeetShown = true;

    fSituation->fSituationSettings.fChartView = true;
    EXPECT_EQ(bandPixels(), 0);
    fSituation->fSituationSettings.fChartView = false;

    scene->SetProjectionKind(kFlippedVerticallyKind, -1.5, 0.0, 300.0);
    EXPECT_EQ(bandPixels(), 0);
    scene->SetProjectionKind(kStereographicProjectionKind, -1.5, 0.0, 300.0);
    EXPECT_GT(bandPixels(), 2000);

    // No taller than the smallest sky that shows them.
    scene->SetFrameDimensions(kTallSize, kFeetMinimumSkyHeight, false);
    EXPECT_EQ(bandPixels(), 0);
    scene->SetFrameDimensions(kTallSize, kFeetMinimumSkyHeight + 1, false);
    EXPECT_GT(bandPixels(), 0);
}

TEST_F(DrawingPass, PrintingFramesTheSkyInBlackWithThePrintPen)
{
    TScene* scene = OpenNotingView({1000});
    fLog.clear();
    const struct {
        double penScale;
        int thickness;
    } cases[] = {{3.7, 3}, {1.0, 1}, {5.0, 5}};
    for (const auto& c : cases) {
        // The window stands in for the printer's page.
        scene->fPrinting = true;
        scene->fPrintPenScale = c.penScale;
        DrawSceneNow(scene, kUpdateDrawing);
        scene->fPrinting = false;
        const TestSupport::TRgbImage image = Capture();
        const TestSupport::TRgbPixel black{0, 0, 0};
        const int middleH = kSkyWidth / 2, middleV = kSkyHeight / 2;
        for (int i = 0; i < c.thickness; ++i) {
            EXPECT_EQ(image.At(middleH, i), black) << c.penScale << " row " << i;
            EXPECT_EQ(image.At(i, middleV), black) << c.penScale << " column " << i;
            EXPECT_EQ(image.At(middleH, kSkyHeight - 1 - i), black) << c.penScale << " row " << i;
            EXPECT_EQ(image.At(kSkyWidth - 1 - i, middleV), black) << c.penScale << " column " << i;
        }
        EXPECT_NE(image.At(middleH, c.thickness), black) << c.penScale;
        EXPECT_NE(image.At(c.thickness, middleV), black) << c.penScale;
    }
    // The pen scale is a printing setting: a pass on screen sets it back.
    scene->ForceRedraw();
    scene->DrawNow();
    EXPECT_EQ(scene->fPrintPenScale, 1.0);
    EXPECT_NE(Capture().At(kSkyWidth / 2, 0), (TestSupport::TRgbPixel{0, 0, 0}));
}

// The printing road itself: straight into the device the pane draws on
// (the window stands in for the page), clipped to what the pane shows.
TEST_F(DrawingPass, PrintingDrawsStraightIntoTheDeviceAndRestoresIt)
{
    TScene* scene = OpenNotingView({1000});
    scene->fPrintPenScale = 2.0;
    scene->PrintContent(0, 0);
    EXPECT_FALSE(scene->fPrinting);
    const TestSupport::TRgbImage image = Capture();
    const TestSupport::TRgbPixel black{0, 0, 0};
    EXPECT_EQ(image.At(kSkyWidth / 2, 1), black);
    EXPECT_EQ(image.At(1, kSkyHeight / 2), black);
    EXPECT_EQ(image.At(kSkyWidth - 2, kSkyHeight / 2), black);
    // The clip went with the saved state: a pass on screen fills the sky.
    scene->ForceRedraw();
    scene->DrawNow();
    EXPECT_NE(Capture().At(kSkyWidth / 2, 1), black);
}

TEST_F(DrawingPass, AMovieFrameIsTakenOnlyForAPassThatFollowsAChange)
{
    TScene* scene = OpenNotingView({1000});
    new UCompression;   // the recording's, ended with it
    TbMediaRecord media;
    scene->fRecording = true;
    scene->fMovieMedia = &media;
    scene->fMovieRect = QDRect{20, 30, 120, 230};
    const struct {
        bool forced, paused;
        SInt32 frames;
    } steps[] = {
        {true, false, 1},
        {false, false, 1},   // a repaint of the window
        {true, true, 1},     // paused
        {true, false, 2},
    };
    for (const auto& step : steps) {
        scene->fRecordingPaused = step.paused;
        if (step.forced)
            scene->ForceRedraw();
        scene->DrawNow();
        EXPECT_EQ(media.sampleCount, step.frames);
    }
    EXPECT_EQ(media.duration, 2 * kMovieFrameDuration);
    // The notice under the recorded rectangle is drawn over the sky.
    QDRect notice{};
    scene->GetMovieNoticeRect(&notice);
    EXPECT_EQ(notice.top, 120);
    EXPECT_EQ(notice.bottom, 139);
    EXPECT_EQ(notice.left, 29);
    EXPECT_EQ(notice.right, 231);
    const auto changedInNotice = [&](const TestSupport::TRgbImage& image) {
        int changed = 0;
        for (int v = notice.top + 1; v < notice.bottom - 1; ++v)
            for (int h = notice.left + 1; h < notice.right - 1; ++h)
                changed += image.At(h, v) != TestSupport::TRgbPixel{0x80, 0x80, 0x80};
        return changed;
    };
    EXPECT_GT(changedInNotice(Capture()), (notice.bottom - notice.top - 2) * (notice.right - notice.left - 2) / 2);

    // A frame that cannot be added ends the recording; the pass completes.
    scene->fMovieMedia = nullptr;
    scene->ForceRedraw();
    scene->DrawNow();
    EXPECT_FALSE(scene->fRecording);
    EXPECT_EQ(UCompression::sSingleInstance, nullptr);
    EXPECT_FALSE(scene->fNeedsRedraw);
    scene->ForceRedraw();
    scene->DrawNow();
    EXPECT_EQ(media.sampleCount, 2);
    EXPECT_EQ(changedInNotice(Capture()), 0);
}

// One compressor serves one recording at a time. A view whose start is
// refused because another view records made nothing of its own: the other
// recording keeps its compressor, and no file is left.
TEST_F(DrawingPass, AStartRefusedForAnotherRecordingLeavesThatRecordingAlone)
{
    TScene* scene = OpenNotingView({1000});
    auto* others = new UCompression;   // the other view's recording
    TestSupport::ScratchDirectory folder("refused-movie");
    const QDRect rect{20, 30, 120, 230};
    scene->StartMovieRecordingInto(folder.Spec("refused.mov"), &rect);
    EXPECT_FALSE(scene->fRecording);
    EXPECT_EQ(UCompression::sSingleInstance, others);
    EXPECT_FALSE(std::filesystem::exists(folder.Path("refused.mov")));
    if (UCompression::sSingleInstance == others)
        delete others;
}

TEST_F(DrawingPass, TheMarqueeOutlinesItsBoxOverEachPassAndLeavesNoTraceWhenHidden)
{
    TTestClock clock;
    TScene* scene = OpenNotingView({1000});
    scene->ForceRedraw();
    scene->DrawNow();
    const TestSupport::TRgbImage before = Capture();
    const QDRect box{40, 50, 140, 250};
    const auto outlineChanged = [&](const TestSupport::TRgbImage& image) {
        int changed = 0;
        for (int h = box.left; h < box.right; ++h)
            changed += (image.At(h, box.top) != before.At(h, box.top)) + (image.At(h, box.bottom - 1) != before.At(h, box.bottom - 1));
        for (int v = box.top + 1; v < box.bottom - 1; ++v)
            changed += (image.At(box.left, v) != before.At(box.left, v)) + (image.At(box.right - 1, v) != before.At(box.right - 1, v));
        return changed;
    };
    const auto insideAndOutsideKept = [&](const TestSupport::TRgbImage& image) {
        return image.At(box.left + 1, box.top + 1) == before.At(box.left + 1, box.top + 1)
               && image.At((box.left + box.right) / 2, (box.top + box.bottom) / 2)
                      == before.At((box.left + box.right) / 2, (box.top + box.bottom) / 2)
               && image.At(box.left - 1, box.top - 1) == before.At(box.left - 1, box.top - 1);
    };
    scene->ShowMarquee(box);
    const TestSupport::TRgbImage shown = Capture();
    // Dashes: about half the outline is drawn.
    const int perimeter = 2 * (box.right - box.left) + 2 * (box.bottom - box.top - 2);
    EXPECT_GT(outlineChanged(shown), perimeter / 4);
    EXPECT_LT(outlineChanged(shown), perimeter * 3 / 4);
    EXPECT_TRUE(insideAndOutsideKept(shown));

    // A new pass draws over the box; the marquee comes back over it.
    scene->ForceRedraw();
    scene->DrawNow();
    EXPECT_EQ(Capture().pixels, shown.pixels);

    // The idle work marches the dashes along once their time has come.
    scene->ShowMarquee(box);
    const TestSupport::TRgbImage reshown = Capture();
    scene->AdvanceSceneTime();
    EXPECT_EQ(Capture().pixels, reshown.pixels);   // not yet
    sTicks += 1;
    scene->AdvanceSceneTime();
    const TestSupport::TRgbImage stepped = Capture();
    EXPECT_NE(stepped.pixels, reshown.pixels);
    EXPECT_TRUE(insideAndOutsideKept(stepped));
    // Then every 4 ticks.
    sTicks += 3;
    scene->AdvanceSceneTime();
    EXPECT_EQ(Capture().pixels, stepped.pixels);
    sTicks += 2;
    scene->AdvanceSceneTime();
    EXPECT_NE(Capture().pixels, stepped.pixels);

    scene->HideMarquee();
    EXPECT_FALSE(scene->fMarqueeShown);
    EXPECT_EQ(Capture().pixels, before.pixels);
    scene->ForceRedraw();
    scene->DrawNow();
    EXPECT_EQ(Capture().pixels, before.pixels);
}

TEST_F(DrawingPass, ALocalViewAtTheHorizonInTwilightBrightensTowardsTheHorizon)
{
    // The drawing asks the globe's run-time body for its size.
    std::unique_ptr<TStaticPlanet> sun(DynamicTreeSupport::NewStoredBody(kSunPlanetKind, kSunID, 0, 0.00465));
    DynamicTreeSupport::Under(sun.get(), DynamicTreeSupport::NewStoredBody(kPlainPlanetKind, kEarthID, kSunID,
                                                                            kEarthRadiusAU));
    DynamicTreeSupport::TTestSky sky(*sun, kJ2000);
    fHost.fEarth.fDynamic = &sky.Body(kEarthID);
    fHost.fSunHeight = -0.05;
    fSituation->fLocalizer->SetOrientation(cmd_LocalOrientation);
    fSituation->fPlanetLayer = &fPlanets;
    // Centred 0.25 radian above the horizon at 300 pixels per radian: the
    // horizon lies about 75 rows below the middle.
    TScene* scene = OpenView(0.25, 1.0, 300.0);
    const int middle = kSkyWidth / 2;
    const auto brightness = [&](const TestSupport::TRgbImage& image, int row) {
        const TestSupport::TRgbPixel p = image.At(middle, row);
        return p.red + p.green + p.blue;
    };

    const TestSupport::TRgbImage glow = DrawAndSave(scene, "horizon_glow");
    const int horizonRow = kSkyHeight / 2 + 75;
    const int rows[] = {130, 150, 170, horizonRow - 6};
    for (size_t i = 1; i < std::size(rows); ++i)
        EXPECT_GT(brightness(glow, rows[i]), brightness(glow, rows[i - 1])) << "row " << rows[i];
    // High above the horizon it is the plain twilight sky.
    EXPECT_TRUE(NearColour(glow.At(middle, 5), ExpectedSky(scene)));
    EXPECT_EQ(glow.At(middle, 60), glow.At(middle, 5));
    EXPECT_GT(brightness(glow, rows[0]), brightness(glow, 5));

    // With the horizon's options hidden the sky is one colour.
    fPlanets.fHorizonOptions.fShown = false;
    const TestSupport::TRgbImage plain = DrawAndSave(scene, "horizon_hidden");
    for (int row : rows)
        EXPECT_EQ(plain.At(middle, row), plain.At(middle, 5)) << "row " << row;
    fHost.fEarth.fDynamic = nullptr;
}

} // namespace
