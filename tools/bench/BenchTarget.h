// What the pixel benchmarks share: a rate measured for about half a second,
// spread values that repeat from run to run, and an offscreen target of one
// format inside a drawing pass.
#pragma once

#include "renderer/TScreenEnvironment.h"
#include "toolbox/TbOffscreen.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UDrawingUtils.h"

#include "BenchClock.h"

#include <functional>

namespace {

constexpr double kSecondsPerFigure = 0.5;

// Runs a step (given its running count) until the time is up; the steps
// per second.
double Rate(const std::function<void(int)>& step, double seconds = kSecondsPerFigure)
{
    const double start = BenchSeconds();
    int done = 0;
    double elapsed = 0;
    while (elapsed < seconds) {
        step(done++);
        elapsed = BenchSeconds() - start;
    }
    return done / elapsed;
}

// Spread values without a random generator, so that runs draw the same.
SInt32 Along(int n, int prime, int extent)
{
    return SInt32((SInt64(n) * prime) % extent);
}

// An offscreen target in one format, inside a drawing pass.
class TBenchTarget {
public:
    TBenchTarget(OSType format, SInt16 width, SInt16 height) : fWidth(width), fHeight(height)
    {
        const QDRect bounds{0, 0, height, width};
        fTarget.SetRequestedFormat(format);
        fMade = fTarget.SetUpEnvironment(TScreenEnvironment::kOffscreen, &bounds, QDPoint{0, 0}, nullptr);
        if (fMade)
            fTarget.BeginDrawing();
    }
    ~TBenchTarget()
    {
        if (fMade)
            fTarget.EndDrawing();
    }
    TBenchTarget(const TBenchTarget&) = delete;
    TBenchTarget& operator=(const TBenchTarget&) = delete;

    bool IsMade() const { return fMade; }
    TScreenEnvironment& Target() { return fTarget; }
    PixMapHandle Map() const { return fTarget.GetPixMap(); }
    double Megapixels() const { return double(fWidth) * fHeight / 1e6; }

    // Every pixel of every row, walked as a row of the pixel size.
    template <class Pixel, class Visit>
    void EachPixel(Visit visit)
    {
        for (SInt32 v = 0; v < fHeight; ++v) {
            auto* pixel = reinterpret_cast<Pixel*>(fTarget.fBaseAddress + v * fTarget.fRowBytes);
            for (SInt32 h = 0; h < fWidth; ++h, ++pixel)
                visit(*pixel);
        }
    }

    SInt16 fWidth;
    SInt16 fHeight;

private:
    TScreenEnvironment fTarget;
    bool fMade = false;
};

// FNV-1a over every pixel of the target, printed beside a drawing's figures
// so that a drawing made faster is seen to write the same pixels.
template <class Pixel>
UInt32 ImageHash(TBenchTarget& bench)
{
    UInt32 hash = 2166136261u;
    bench.EachPixel<Pixel>([&hash](Pixel p) {
        for (size_t i = 0; i < sizeof(Pixel); ++i, p = Pixel(p >> 8))
            hash = (hash ^ UInt8(p)) * 16777619u;
    });
    return hash;
}

// A small world that stands in for the window targets are copied to: the
// current port and drawing target while it lives.
class TBenchHost {
public:
    TBenchHost()
    {
        InitDrawingGlobals(gDrawingGlobals);
        const QDRect bounds{0, 0, 16, 16};
        if (TbNewOffscreenInFormat(&fWorld, kPixelFormatBGRA, &bounds, nullptr, nullptr, 0) != noErr) {
            fWorld = nullptr;
            return;
        }
        fDC = reinterpret_cast<HDC>(TbGetPortDeviceContext(fWorld));
        gGDI.SetCurrentPort(fWorld);
        gGDI.SetDrawingTarget(nullptr, fDC);
    }
    ~TBenchHost()
    {
        if (fWorld == nullptr)
            return;
        gGDI.ReleaseDrawingTarget(fDC);
        TbDisposeOffscreenWorld(fWorld);
    }
    TBenchHost(const TBenchHost&) = delete;
    TBenchHost& operator=(const TBenchHost&) = delete;

    bool IsMade() const { return fWorld != nullptr; }

private:
    WorldPtr fWorld = nullptr;
    HDC fDC = nullptr;
};

} // namespace
