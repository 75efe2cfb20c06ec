// How fast the sky view answers the mouse and the keys, at 1280 x 800:
// nanoseconds per unprojection of a grid of view points that covers the
// whole view (the sky disc, its rim and the corners beyond it), beside
// nanoseconds per projection of the directions found there; and an animated
// slew's frames per second beside the rate of plain drawing passes of the
// same view (1 / one pass), in the same run. The view is a real window
// showing the background and the projection edge.
#include "layers/TBackgroundLayer.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TProjectionEdgeLayer.h"
#include "layers/TSkyViewHost.h"
#include "renderer/TProjector.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "toolkit/LWindow.h"
#include "toolkit/UDrawingUtils.h"

#include "BenchClock.h"
#include "BenchLayouts.h"
#include "support/window_shell.h"

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr SInt16 kWidth = 1280;
constexpr SInt16 kHeight = 800;
// Pixels per radian: the sky disc (1.5 times this in radius) lies inside
// the view, so the grid holds sky, rim and the corners off the sky.
constexpr double kScale = 220.0;
// Grid points every this many pixels, over the whole view.
constexpr int kGridStep = 4;
constexpr double kSecondsPerFigure = 1.0;
// The slew: across this angle, at the preferences' pan speed.
constexpr double kSlewAngle = 0.6;
// The test layouts' sky window.
constexpr SInt16 kSkyWindowID = 3150;

std::vector<QDPoint> GridPoints()
{
    std::vector<QDPoint> points;
    for (int v = 0; v < kHeight; v += kGridStep)
        for (int h = 0; h < kWidth; h += kGridStep)
            points.push_back(QDPoint{SInt16(v), SInt16(h)});
    return points;
}

// Nanoseconds per call of the step over the items, repeated for about a
// second.
template <class Item, class Step>
double NanosecondsPerItem(const std::vector<Item>& items, Step step)
{
    long long done = 0;
    const double start = BenchSeconds();
    double elapsed = 0;
    while (elapsed < kSecondsPerFigure) {
        for (const Item& item : items)
            step(item);
        done += SInt64(items.size());
        elapsed = BenchSeconds() - start;
    }
    return elapsed * 1e9 / double(done);
}

void MeasureUnprojection()
{
    TStereographicProjection projector(VPoint{kHeight, kWidth}, 0.3, 1.0, kScale, nullptr);
    const std::vector<QDPoint> points = GridPoints();
    std::vector<TFixedVector> directions(points.size());
    // Inside the sky disc drawn round the projection's centre.
    const double centreRow = projector.ComputeCentreRow(kHeight, projector.GetCentreLatitude());
    std::vector<QDPoint> inside, beyond;
    for (size_t i = 0; i < points.size(); ++i) {
        const bool onDisc = std::hypot(points[i].h - kWidth / 2, points[i].v - centreRow) <= projector.GetSkyRadius();
        (onDisc ? inside : beyond).push_back(points[i]);
        projector.Unproject(&points[i], &directions[i]);
    }
    const int onSky = int(inside.size());
    SInt64 sink = 0;
    const double unproject = NanosecondsPerItem(points, [&](const QDPoint& point) {
        TFixedVector out{};
        projector.Unproject(&point, &out);
        sink += out.x;
    });
    auto unprojectEach = [&](const QDPoint& point) {
        TFixedVector out{};
        projector.Unproject(&point, &out);
        sink += out.x;
    };
    const double unprojectInside = NanosecondsPerItem(inside, unprojectEach);
    const double unprojectBeyond = NanosecondsPerItem(beyond, unprojectEach);
    const double project = NanosecondsPerItem(directions, [&](const TFixedVector& direction) {
        VPoint out{};
        projector.ProjectLong(&direction, &out);
        sink += out.h;
    });
    std::printf("Unprojection, %zu view points every %d pixels (%d on the sky disc, the rest beyond its rim):\n",
                points.size(), kGridStep, onSky);
    std::printf("  unproject              %8.1f ns per point (%.1f on the disc, %.1f beyond it)\n", unproject,
                unprojectInside, unprojectBeyond);
    std::printf("  project                %8.1f ns per direction%s\n", project, sink == 1 ? " " : "");
    std::printf("  unproject / project    %8.2f (target: at most 25)\n", project > 0 ? unproject / project : 0.0);
}

// Counts the frames the view draws.
class TCountingScene : public TScene {
public:
    using TScene::TScene;
    void DrawScene(const QDRect& rect, SInt16 mode) override
    {
        ++fFrames;
        TScene::DrawScene(rect, mode);
    }
    int fFrames = 0;
};

// A situation of the background and the projection edge, shown by a view
// that fills a window of the bench's size.
struct TBenchView {
    TBenchView()
    {
        handlers.AddHandler(new TBackgroundLayerHandler, false);
        handlers.AddHandler(new TProjectionEdgeLayerHandler, false);
        gHandlersWithoutApplication = &handlers;
        situation = std::make_unique<TSituation>();
        gHandlersWithoutApplication = nullptr;
        window = new LWindow(kSkyWindowID, windAttr_AcceptsClicks, nullptr);
        window->SetWindowDimensions(kWidth, kHeight);
        scene = new TCountingScene(SPaneInfo{FourCharCode("SkyV"), kWidth, kHeight, true, true, {}, 0, 0, 0, window},
                                   SViewInfo{0, 0, 0, 0, 1, 1, 0}, situation.get(), 0.3, 1.0, kScale, false);
        window->CompleteBuild();
        window->ShowPane();
    }
    ~TBenchView()
    {
        delete window;
        situation.reset();
    }

    TLayerHandlerList handlers;
    std::unique_ptr<TSituation> situation;
    LWindow* window = nullptr;
    TCountingScene* scene = nullptr;
};

// Milliseconds per plain drawing pass of the view.
double PassMilliseconds(TBenchView& view)
{
    int passes = 0;
    const double start = BenchSeconds();
    double elapsed = 0;
    while (elapsed < kSecondsPerFigure) {
        view.scene->ForceRedraw();
        view.scene->DrawNow();
        GdiFlush();
        ++passes;
        elapsed = BenchSeconds() - start;
    }
    return elapsed * 1000.0 / passes;
}

void MeasureSlew()
{
    TBenchView view;
    TScene& scene = *view.scene;
    const double pass = PassMilliseconds(view);
    // Slews back and forth across the angle until a second is up.
    TSphericalVector centre;
    scene.fProjector->GetCentreSpherical(centre);
    int frames = 0;
    int slews = 0;
    const double start = BenchSeconds();
    double elapsed = 0;
    while (elapsed < kSecondsPerFigure) {
        const double longitude = centre.longitude + (slews % 2 == 0 ? kSlewAngle : 0.0);
        TFixedVector target{TVector(TSphericalVector(longitude, centre.latitude, 1.0))};
        scene.fProjector->ViewVectorToFrame(kEquatorJ2000Frame, &target);
        view.scene->fFrames = 0;
        scene.SlewToVector(target, false, true, scene.fProjector->fScale);
        GdiFlush();
        frames += view.scene->fFrames;
        ++slews;
        elapsed = BenchSeconds() - start;
    }
    const double slewRate = frames / elapsed;
    const double passRate = pass > 0 ? 1000.0 / pass : 0.0;
    std::printf("Slew across %.2f rad and back, %d x %d, %d slews, %d frames:\n", kSlewAngle, kWidth, kHeight, slews,
                frames);
    std::printf("  one drawing pass       %8.2f ms, %7.1f passes per second\n", pass, passRate);
    std::printf("  slew                   %8.1f frames per second\n", slewRate);
    std::printf("  slew / pass rate       %8.2f (target: at least 0.8)\n", passRate > 0 ? slewRate / passRate : 0.0);
}

} // namespace

int main(int argc, char** argv)
{
    // The scale zooms out past the standard field, which the preferences
    // must allow.
    gFallbackScalePreferences.fAllowZoomOut = true;
    MeasureUnprojection();
    TestSupport::PrepareWindowShell();
    const SInt16 layouts = OpenBenchLayouts(argc, argv);
    if (layouts <= 0) {
        std::printf("Slew: no test layouts; give their path as the first argument\n");
        return 0;
    }
    MeasureSlew();
    TbCloseResourceFile(layouts);
    return 0;
}
