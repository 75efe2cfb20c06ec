// How fast the star layer plots: 10^4 and 10^5 stars, all in view and all
// brighter than the view's limit, from synthetic SAO star files, drawn in
// the plain and the smooth style into 32- and 16-bit offscreen targets;
// beside it the floor, one pixel set per star at the same places in the
// same run, and the projection of the stars' directions alone, all taken in
// interleaved rounds. Prints stars per second and the ratio to the floor,
// medians of the rounds with their range, and a hash of each style's image
// drawn once into a cleared target: the view is at a fixed date, so the
// hashes compare between runs and builds.
//
// Given the folder of the recording plug-in's builds, it also times the
// smooth pass over 10^5 stars with a plug-in's draw-time function asked
// about every star (the variant that logs nothing), beside the same pass
// without plug-ins; the target is at most 1.2 times as long.
#include "astronomy/AstroConstants.h"
#include "astronomy/TFlowingTime.h"
#include "core/LFileStream.h"
#include "core/w_UFileSystem.h"
#include "layers/TDrawTimeMarks.h"
#include "layers/TSAOStarData.h"
#include "layers/TStarLayer.h"
#include "layers/TStarOptions.h"
#include "renderer/TProjector.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "toolbox/TbFiles.h"
#include "websky/TPluginManager.h"

#include "BenchRounds.h"
#include "BenchTarget.h"
#include "layers/sao_star_file.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr SInt16 kWidth = 1280;
constexpr SInt16 kHeight = 800;
// 2000 January 1, 12 h: the sky's orientation, and so every star's pixel,
// is the same in every run.
constexpr double kViewDate = kJ2000;

struct TBenchView {
    TSituation situation;
    TScene scene;
    TStereographicProjection projector{VPoint{kHeight, kWidth}, 0.3, 1.0, 1000.0, situation.fLocalizer};
    TBenchView()
    {
        situation.fTime->SetJulianDate(kViewDate, false);
        scene.fSituation = &situation;
        scene.fProjector = &projector;
    }
    ~TBenchView() { scene.fProjector = nullptr; }
};

// The faint limit the layer draws to in the view.
SInt16 ViewLimit(TBenchView& view)
{
    TStarLayerHandler empty;
    TStarLayer layer(&view.situation, &empty);
    layer.SetScene(&view.scene);
    return layer.GetFaintLimit();
}

// Stars spread over the view, each brighter than the limit, written as an
// SAO star file; their screen points too.
std::string WriteStars(TBenchView& view, int count, SInt16 limit, std::vector<QDPoint>& outPoints)
{
    StarTests::TSAOFileBuilder builder;
    outPoints.clear();
    for (int n = 0; n < count; ++n) {
        const QDPoint point{SInt16(Along(n, 104729, kHeight)), SInt16(Along(n, 7919, kWidth))};
        TFixedVector d(0, 0, 0);
        if (!view.projector.UnprojectPoint(4, point, &d))
            continue;
        const double x = d.x / 2147483647.0, y = d.y / 2147483647.0, z = d.z / 2147483647.0;
        double ra = std::atan2(y, x) * 180 / std::numbers::pi;
        if (ra < 0)
            ra += 360;
        const double dec = std::asin(std::fmin(1.0, std::fmax(-1.0, z))) * 180 / std::numbers::pi;
        // As a sky has them: three times as many stars each magnitude
        // fainter, over the seven magnitudes above the limit.
        const double u = (Along(n, 9973, 10000) + 0.5) / 10000;
        const double above = 700 - 100 * std::log(1 + u * (std::pow(3.0, 7) - 1)) / std::log(3.0);
        const SInt16 code = SInt16(limit - 1 - SInt32(above));
        builder.Add({ra, dec, code, UInt8(10 + n % 70), SInt16(Along(n, 31, 240) - 40), n + 1, ""});
        TFixedVector seen = StarTests::DirectionOf(ra, dec);
        QDPoint at{};
        view.projector.ProjectToQDPoint(4, &seen, &at);
        outPoints.push_back(at);
    }
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + "star-bench-" + std::to_string(count) + ".ssd";
    const StarTests::FileBytes bytes = builder.Build();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), SInt64(bytes.size()));
    return path;
}

// The star file at path, read by the handler as the data folder's are.
void AddStarFile(TStarLayerHandler& handler, const std::string& path)
{
    FileSpec spec;
    MakeFileSpecFromPath(path, spec);
    auto file = std::make_unique<LFileStream>(spec);
    file->OpenDataFile(kFileReadPermission);
    handler.AddStarData(std::make_unique<TSAOStarData>(std::move(file)));
}

// The image of one pass into a black target.
UInt32 PassImageHash(TBenchTarget& bench, TStarLayer& layer, TBenchView& view, const VRect& all)
{
    const bool wide = bench.Target().GetBitDepthShift() == 2;
    if (wide)
        bench.EachPixel<UInt32>([](UInt32& p) { p = 0; });
    else
        bench.EachPixel<UInt16>([](UInt16& p) { p = 0; });
    layer.Draw(&view.scene, &bench.Target(), all, false);
    return wide ? ImageHash<UInt32>(bench) : ImageHash<UInt16>(bench);
}

// The figures are taken in rounds (BenchRounds.h) of short slices.
constexpr int kRounds = 25;
constexpr double kSliceSeconds = 0.02;

// A slice's steps per second. Its first step is not timed: it meets the
// state the slice before left (another style, caches holding other data),
// which a longer figure would have spread over many more steps.
double SliceRate(const std::function<void(int)>& step)
{
    step(0);
    return Rate(step, kSliceSeconds);
}

void Measure(TBenchView& view, const std::string& path, const std::vector<QDPoint>& points, OSType format)
{
    const char* name = format == kPixelFormatBGRA ? "32-bit" : "16-bit";
    TBenchTarget bench(format, kWidth, kHeight);
    if (!bench.IsMade()) {
        std::printf("  %s: no offscreen target\n", name);
        return;
    }
    TStarLayerHandler handler;
    AddStarFile(handler, path);
    TStarLayer layer(&view.situation, &handler);
    const VRect all(0, 0, kHeight, kWidth);
    TScreenEnvironment& target = bench.Target();
    const double count = double(points.size());

    UInt32 hashes[2] = {};
    for (bool smooth : {false, true}) {
        layer.GetStarOptions()->fAntiAliasing = smooth;
        layer.Draw(&view.scene, &target, all, false);   // loads the chunks
        hashes[smooth] = PassImageHash(bench, layer, view, all);
    }
    std::vector<TFixedVector> directions;
    for (const QDPoint& p : points) {
        TFixedVector d(0, 0, 0);
        view.projector.UnprojectPoint(4, p, &d);
        directions.push_back(d);
    }
    const UInt32 white = target.ColourToPixel(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
    SInt32 sink = 0;
    const auto floor = [&] {
        target.LockForDirectAccess();
        const double rate = SliceRate([&](int) {
            for (const QDPoint& p : points)
                target.SetPixelValue(p.h, p.v, white);
        });
        target.UnlockDirectAccess();
        return count * rate;
    };
    const auto projections = [&] {
        return count * SliceRate([&](int) {
            for (const TFixedVector& d : directions) {
                QDPoint at{};
                view.projector.ProjectToQDPoint(4, &d, &at);
                sink += at.h;
            }
        });
    };
    const auto pass = [&](bool smooth) {
        return [&, smooth] {
            layer.GetStarOptions()->fAntiAliasing = smooth;
            return count * SliceRate([&](int) { layer.Draw(&view.scene, &target, all, false); });
        };
    };
    const auto figures = FiguresInRounds({floor, projections, pass(false), pass(true)}, kRounds);
    const TSpread floorRate = SpreadOf(figures[0]);
    std::printf("  %s %6.0f stars: projections alone %11.0f per second%s\n", name, count,
                SpreadOf(figures[1]).median, sink == 0x7FFFFFFF ? " " : "");
    std::printf("  %s %6.0f stars: floor %11.0f (%.0f to %.0f M) stars per second\n", name, count, floorRate.median,
                floorRate.least / 1e6, floorRate.most / 1e6);
    const char* styles[2] = {"plain", "smooth"};
    for (int smooth : {0, 1}) {
        const TSpread ratio = RatioSpread(figures[0], figures[2 + smooth]);
        std::printf("  %s %6.0f stars: %-6s %11.0f stars per second, %.1fx the floor (%.1fx to %.1fx)\n", name,
                    count, styles[smooth], SpreadOf(figures[2 + smooth]).median, ratio.median, ratio.least,
                    ratio.most);
    }
    std::printf("  %s %6.0f stars: image hashes plain %08x, smooth %08x\n", name, count, unsigned(hashes[0]),
                unsigned(hashes[1]));
}

// One pass's time in milliseconds, averaged over a slice.
double PassTime(const std::function<void()>& pass)
{
    return 1000.0 / SliceRate([&](int) { pass(); });
}

void MeasureMarks(TBenchView& view, const std::string& path, const std::string& recorderFolder)
{
    TBenchTarget bench(kPixelFormatBGRA, kWidth, kHeight);
    if (!bench.IsMade()) {
        std::printf("  no offscreen target\n");
        return;
    }
    TStarLayerHandler handler;
    AddStarFile(handler, path);
    TStarLayer layer(&view.situation, &handler);
    layer.GetStarOptions()->fAntiAliasing = true;
    const VRect all(0, 0, kHeight, kWidth);
    TScreenEnvironment& target = bench.Target();
    layer.Draw(&view.scene, &target, all, false);   // loads the chunks

    // A folder of its own holding the one library.
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string folder = std::string(temp) + "plugin-marks-bench";
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string library = folder + "\\Marks.plug";
    if (!CopyFileA((recorderFolder + "\\RecorderQuietMarks.plug").c_str(), library.c_str(), FALSE)) {
        std::printf("  no draw-time library in %s\n", recorderFolder.c_str());
        return;
    }
    std::vector<std::vector<double>> figures;
    UInt32 functions = 0;
    {
        TPluginManager manager(folder);
        functions = manager.CountDrawTimeFunctionsForTesting();
        // Without plug-ins the layer finds no draw-time marks, as when no
        // manager is made; the manager stays for the rounds with them.
        const auto alone = [&] {
            TDrawTimeMarks* const marks = gDrawTimeMarks;
            gDrawTimeMarks = nullptr;
            const double ms = PassTime([&] { layer.Draw(&view.scene, &target, all, false); });
            gDrawTimeMarks = marks;
            return ms;
        };
        const auto marked = [&] {
            return PassTime([&] {
                manager.PrepareDrawTimeMarks(&target);
                layer.Draw(&view.scene, &target, all, false);
            });
        };
        figures = FiguresInRounds({alone, marked}, kRounds);
    }
    DeleteFileA(library.c_str());
    RemoveDirectoryA(folder.c_str());
    const TSpread ratio = RatioSpread(figures[1], figures[0]);
    std::printf("  32-bit 100000 stars, smooth: %.2f ms a pass without plug-ins, %.2f ms with %u draw-time "
                "function%s (%.2fx, %.2fx to %.2fx; target 1.2x)\n",
                SpreadOf(figures[0]).median, SpreadOf(figures[1]).median, unsigned(functions),
                functions == 1 ? "" : "s", ratio.median, ratio.least, ratio.most);
}

} // namespace

int main(int argc, char** argv)
{
    TBenchHost host;
    if (!host.IsMade()) {
        std::fprintf(stderr, "star-bench: no offscreen world\n");
        return 1;
    }
    TBenchView view;
    const SInt16 limit = ViewLimit(view);
    std::printf("Star layer, %d x %d view, faint limit %.2f; the floor sets one pixel per star; medians (and "
                "ranges) of %d rounds:\n",
                kWidth, kHeight, limit / 100.0, kRounds);
    for (int count : {10000, 100000}) {
        std::vector<QDPoint> points;
        const std::string path = WriteStars(view, count, limit, points);
        for (OSType format : {kPixelFormatBGRA, kPixelFormatL565})
            Measure(view, path, points, format);
        if (count == 100000 && argc > 1) {
            std::printf("Draw-time marks, the recording plug-in's function asked about every star:\n");
            MeasureMarks(view, path, argv[1]);
        }
        DeleteFileA(path.c_str());
    }
    return 0;
}
