// How fast the drawing target's pixel code runs: star dots plotted per
// second, and pixel dimming, a plain fill and a plain copy of the whole
// buffer in megapixels per second, for window-sized offscreen targets at 32
// and 16 bits. Each figure is measured for about half a second. Prints one
// figure per line.
#include "renderer/TScreenEnvironment.h"
#include "renderer/UPixelDimming.h"
#include "toolbox/TbDrawing.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UDrawingUtils.h"

#include "BenchTarget.h"

#include <windows.h>

#include <cstdio>
#include <functional>

namespace {

// Mostly faint stars, as a sky has them: differences of 0 to 8.99
// magnitudes above the limit, one in eight coloured.
void PlotStar(TBenchTarget& bench, UInt32 colour, int n)
{
    TScreenEnvironment& target = bench.Target();
    const SInt32 v = Along(n, 104729, bench.fHeight * 256);
    const SInt32 h = Along(n, 7919, bench.fWidth * 256);
    const SInt16 magnitude = SInt16(1000 - Along(n, 9973, 900));
    target.DrawStarDot(v, h, magnitude, 1000, true, n % 8 == 0 ? colour : 0);
}

template <class Pixel>
void Dim(TBenchTarget& bench, OSType format, int n)
{
    const SInt32 level = 8 + n % 48;
    if constexpr (sizeof(Pixel) == 2)
        bench.EachPixel<UInt16>([&](UInt16& pixel) { DimPixel16(level, pixel, format); });
    else
        bench.EachPixel<UInt32>([&](UInt32& pixel) { DimPixel32(level, pixel); });
}

template <class Pixel>
void Fill(TBenchTarget& bench, int n)
{
    const Pixel value = Pixel(0x01010101u * UInt32(n & 0x7F));
    bench.EachPixel<Pixel>([&](Pixel& pixel) { pixel = value; });
}

void Copy(TBenchTarget& to, TBenchTarget& from)
{
    QDRect whole{0, 0, from.fHeight, from.fWidth};
    // A key no pixel has (the top byte or bit is never set) and full
    // brightness: every pixel copied as it is.
    TransparentBlit(to.Map(), to.Target().fBaseAddress, QDPoint{0, 0}, from.Map(), from.Target().fBaseAddress,
                    &whole, 0xFFFFFFFF, 0x10001);
}

void Measure(OSType format, SInt16 width, SInt16 height)
{
    const char* name = format == kPixelFormatBGRA ? "32-bit 'BGRA'" : "16-bit 'L565'";
    TBenchTarget bench(format, width, height);
    TBenchTarget other(format, width, height);
    if (!bench.IsMade() || !other.IsMade()) {
        std::printf("  %s %d x %d: no offscreen target\n", name, width, height);
        return;
    }
    bench.Target().LockForDirectAccess();
    const UInt32 colour = bench.Target().ColourToPixel(RGBColor{0xFFFF, 0xC000, 0x8000});
    const double stars = Rate([&](int n) { PlotStar(bench, colour, n); });
    const bool sixteen = format != kPixelFormatBGRA;
    const double dims = Rate([&](int n) { sixteen ? Dim<UInt16>(bench, format, n) : Dim<UInt32>(bench, format, n); });
    const double fills = Rate([&](int n) { sixteen ? Fill<UInt16>(bench, n) : Fill<UInt32>(bench, n); });
    const double copies = Rate([&](int) { Copy(other, bench); });
    bench.Target().UnlockDirectAccess();
    const double mp = bench.Megapixels();
    std::printf("  %s %4d x %4d: star dots %11.0f per second\n", name, width, height, stars);
    std::printf("  %s %4d x %4d: dimming   %11.1f megapixels per second\n", name, width, height, dims * mp);
    std::printf("  %s %4d x %4d: fill      %11.1f megapixels per second\n", name, width, height, fills * mp);
    std::printf("  %s %4d x %4d: copy      %11.1f megapixels per second\n", name, width, height, copies * mp);
}

} // namespace

int main()
{
    TBenchHost host;
    if (!host.IsMade()) {
        std::fprintf(stderr, "target-bench: no offscreen world\n");
        return 1;
    }
    std::printf("Drawing target, offscreen buffers (star dots mostly faint, one in eight coloured):\n");
    const struct {
        SInt16 width, height;
    } sizes[] = {{1280, 800}, {1920, 1080}};
    for (const auto& size : sizes) {
        for (OSType format : {kPixelFormatBGRA, kPixelFormatL565})
            Measure(format, size.width, size.height);
    }
    return 0;
}
