// How fast the sky view draws, at 1280 x 800 and 1920 x 1080, in 32-bit and
// 16-bit offscreen buffers: directions projected per second, and a drawing
// pass with the background and the projection edge split into buffer
// preparation, layer drawing and the copy to the window, beside the floor
// of a pass that only fills ordinary memory of the frame's size and copies
// it to the window. Each figure is
// measured for about a second; prints one line per figure.
#include "astronomy/TLocalizer.h"
#include "layers/TBackgroundLayer.h"
#include "layers/TProjectionEdgeLayer.h"
#include "renderer/TProjector.h"
#include "renderer/TScreenEnvironment.h"
#include "skyview/TScene.h"
#include "toolbox/TbDrawing.h"
#include "toolbox/TbPorts.h"
#include "toolbox/TbWindows.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UPixelFormat.h"

#include "BenchClock.h"
#include "BenchPasses.h"

#include <cstring>

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr double kSecondsPerFigure = 1.0;
constexpr int kDirections = 100000;
// Pixels per radian: the sky disc (1.5 times this in radius) lies inside
// both sizes, so the projection edge has its whole band to paint.
constexpr double kScale = 220.0;

// Directions spread over the sphere on a spiral, the same every run.
std::vector<TFixedVector> SpiralDirections()
{
    std::vector<TFixedVector> directions;
    directions.reserve(kDirections);
    for (int i = 0; i < kDirections; ++i) {
        const double z = 1.0 - 2.0 * (i + 0.5) / kDirections;
        const double r = std::sqrt(1.0 - z * z), a = i * 2.399963229728653;
        directions.push_back(TFixedVector(TVector(r * std::cos(a), r * std::sin(a), z)));
    }
    return directions;
}

double ProjectionRate(TProjector& projector, const std::vector<TFixedVector>& directions)
{
    const double start = BenchSeconds();
    double elapsed = 0;
    long long projected = 0;
    SInt64 sink = 0;
    while (elapsed < kSecondsPerFigure) {
        for (const TFixedVector& d : directions) {
            VPoint p{};
            projector.ProjectToPoint(frame_EquatorJ2000, &d, &p);
            sink += p.h;
        }
        projected += SInt64(directions.size());
        elapsed = BenchSeconds() - start;
    }
    return sink == 1 ? 0 : double(projected) / elapsed;
}

// Milliseconds per fill of a frame of ordinary memory (allocated once, as a
// drawing target's would be) and per copy of it to the window.
TPassTimes TimeFloor(int width, int height, int bits, HWND window)
{
    const size_t rowBytes = (size_t(width) * size_t(bits) + 31) / 32 * 4;
    std::vector<unsigned char> frame(rowBytes * size_t(height), 1);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;     // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = WORD(bits);
    info.bmiHeader.biCompression = BI_RGB;
    HDC dc = GetDC(window);
    TPassTimes sum;
    int passes = 0;
    const double start = BenchSeconds();
    while (BenchSeconds() - start < kSecondsPerFigure) {
        const double t0 = BenchSeconds();
        std::memset(frame.data(), passes & 1, frame.size());
        const double t1 = BenchSeconds();
        SetDIBitsToDevice(dc, 0, 0, DWORD(width), DWORD(height), 0, 0, 0, UINT(height), frame.data(), &info,
                          DIB_RGB_COLORS);
        GdiFlush();
        const double t2 = BenchSeconds();
        sum.layers += t1 - t0;
        sum.copy += t2 - t1;
        ++passes;
    }
    ReleaseDC(window, dc);
    const double ms = 1000.0 / passes;
    return TPassTimes{0, sum.layers * ms, sum.copy * ms};
}

void Measure(int width, int height, OSType format, int bits, const std::vector<TFixedVector>& directions)
{
    gPixelFormat = format;
    HWND window = MakeWindow(width, height);
    TBackgroundPass sky(width, height, kScale, format);
    TScreenEnvironment& environment = sky.environment;
    const QDRect& bounds = sky.bounds;

    const double rate = ProjectionRate(*sky.scene.fProjector, directions);
    const TPassTimes pass = TimePasses(environment, bounds, [&] { sky.Draw(); }, window);
    // The floor, the least any pass must do: a fill of ordinary memory of
    // the frame's size and one copy of it to the window. The fill through
    // the drawing layer is shown beside it.
    const TPassTimes floor = TimeFloor(width, height, bits, window);
    const TPassTimes gdiFill = TimePasses(environment, bounds, [&] {
        gGDI.ResetPen();
        gGDI.SetForegroundColor(RGBColor{0, 0, 0});
        gGDI.FillRectWithPen(bounds);
    }, window);

    std::printf("Sky view %d x %d, %d bits:\n", width, height, bits);
    std::printf("  projected directions   %12.0f per second\n", rate);
    std::printf("  pass (background and projection edge) %7.2f ms: preparation %.2f, layers %.2f, copy %.2f\n",
                pass.Total(), pass.prepare, pass.layers, pass.copy);
    std::printf("  memory fill and copy floor %7.2f ms: fill %.2f, copy %.2f\n", floor.Total(), floor.layers,
                floor.copy);
    std::printf("  pass / floor           %7.2f (target: at most 1.5)\n",
                floor.Total() > 0 ? pass.Total() / floor.Total() : 0.0);
    std::printf("  fill through the drawing layer %7.2f ms (with preparation and copy)\n", gdiFill.Total());
    gGDI.ReleaseDrawingTarget(GetDC(window));
    DestroyWindow(window);
}

} // namespace

int main()
{
    // The scale below zooms out past the standard field, which the
    // preferences must allow.
    gFallbackScalePreferences.fAllowZoomOut = true;
    const std::vector<TFixedVector> directions = SpiralDirections();
    const struct {
        int width, height;
    } sizes[] = {{1280, 800}, {1920, 1080}};
    for (const auto& size : sizes) {
        Measure(size.width, size.height, kPixelFormatBGRA, 32, directions);
        Measure(size.width, size.height, kPixelFormatL555, 16, directions);
    }
    ResetPixelFormat();
    return 0;
}
