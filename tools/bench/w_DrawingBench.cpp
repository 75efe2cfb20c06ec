// How fast the drawing layer draws: lines, rectangles and text strings per
// second into a 1024 by 768 offscreen world, each kind drawn for about a
// second. Prints one figure per line.
#include "toolbox/TbDrawing.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UDrawingUtils.h"
#include "toolkit/UStandardFonts.h"

#include "BenchClock.h"

#include <windows.h>

#include <cstdio>
#include <functional>

namespace {

constexpr SInt16 kWidth = 1024;
constexpr SInt16 kHeight = 768;
constexpr int kBatch = 500;
constexpr double kSecondsPerKind = 1.0;

const RGBColor kColours[] = {{0xFFFF, 0, 0}, {0, 0x8000, 0}, {0, 0, 0xFFFF}, {0x4444, 0x4444, 0x4444}};

// Draws batches until the time is up (GDI's queue flushed before each
// reading); the drawings per second.
double Rate(const std::function<void(int)>& draw)
{
    const double start = BenchSeconds();
    int drawn = 0;
    double elapsed = 0;
    while (elapsed < kSecondsPerKind) {
        for (int i = 0; i < kBatch; ++i)
            draw(drawn + i);
        drawn += kBatch;
        GdiFlush();
        elapsed = BenchSeconds() - start;
    }
    return drawn / elapsed;
}

// Spread points over the world without a random generator, so that runs
// draw the same.
SInt16 Along(int n, int prime, int extent)
{
    return SInt16((n * prime) % extent);
}

void Line(int n)
{
    if (n % 100 == 0)
        gGDI.SetForegroundColor(kColours[(n / 100) % 4]);
    gGDI.MovePenTo(Along(n, 7919, kWidth), Along(n, 104729, kHeight));
    gGDI.DrawLineTo(Along(n, 1301, kWidth), Along(n, 3571, kHeight));
}

QDRect Box(int n)
{
    const SInt16 left = Along(n, 7919, kWidth - 40), top = Along(n, 3571, kHeight - 30);
    return QDRect{top, left, SInt16(top + 30), SInt16(left + 40)};
}

void FilledRect(int n)
{
    if (n % 100 == 0)
        gGDI.SetForegroundColor(kColours[(n / 100) % 4]);
    gGDI.FillRectWithPen(Box(n));
}

void FramedRect(int n)
{
    if (n % 100 == 0)
        gGDI.SetForegroundColor(kColours[(n / 100) % 4]);
    gGDI.OutlineRect(Box(n));
}

void Text(int n)
{
    static const LString255 text("Betelgeuse 0.42 mag");
    gGDI.MovePenTo(Along(n, 7919, kWidth - 150), SInt16(20 + Along(n, 3571, kHeight - 40)));
    gGDI.DrawTextAtPen(text.AsStringPtr());
}

} // namespace

int main()
{
    InitDrawingGlobals(gDrawingGlobals);
    ChooseStandardFonts();
    SetDrawingFeature(kDrawingFeatureColour, true);
    WorldPtr world = nullptr;
    const QDRect bounds{0, 0, kHeight, kWidth};
    if (TbNewOffscreenInFormat(&world, kPixelFormatBGRA, &bounds, nullptr, nullptr, 0) != noErr) {
        std::fprintf(stderr, "drawing-bench: no offscreen world of %d by %d\n", kWidth, kHeight);
        return 1;
    }
    gGDI.SetCurrentPort(world);
    HDC dc = reinterpret_cast<HDC>(TbGetPortDeviceContext(world));
    gGDI.SetDrawingTarget(nullptr, dc);
    UseNormalDrawingState();
    gGDI.SetCurrentFontName(gInterfaceFontName.AsStringPtr());
    gGDI.SetTextSize(12);

    std::printf("Drawing layer, 32-bit offscreen world of %d x %d:\n", kWidth, kHeight);
    std::printf("  lines             %10.0f per second\n", Rate(Line));
    std::printf("  filled rectangles %10.0f per second\n", Rate(FilledRect));
    std::printf("  framed rectangles %10.0f per second\n", Rate(FramedRect));
    std::printf("  text strings      %10.0f per second (19 characters, %.*s at 12 pixels)\n", Rate(Text),
                int(gInterfaceFontName.Length()), reinterpret_cast<const char*>(gInterfaceFontName.ConstTextPtr()));

    gGDI.ReleaseDrawingTarget(dc);
    TbDisposeOffscreenWorld(world);
    return 0;
}
