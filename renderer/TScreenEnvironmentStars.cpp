// Star dots: anti-aliased squares whose size grows with the star's
// brightness above the view's faint limit, added into the pixels so that
// overlapping stars brighten each other; a cross-shaped sparkle from four
// pixels on, a mark icon beyond six.
#include "renderer/TScreenEnvironment.h"

#include "core/UDebugging.h"
#include "renderer/MarkIcons.h"
#include "renderer/UPixelDimming.h"
#include "renderer/TSkyCanvas.h"
#include "toolkit/PelloryGDI.h"

#include <algorithm>
#include <new>

Boolean gDataEditMode = false;

namespace {

// Star sizes in 1/256 pixel.
constexpr SInt32 kSmallestDot = 51;          // a fifth of a pixel
constexpr SInt32 kFasterGrowth = 563;        // about 2.2 pixels
constexpr SInt32 kSparkleSize = 1024;        // 4 pixels
constexpr SInt32 kLargestDot = 1536;         // 6 pixels
constexpr SInt32 kFullCoverage = 0x10000;
constexpr SInt32 kSmallestIconKind = 7;

constexpr RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};
constexpr RGBColor kMarkingRed{0xFFFF, 0, 0};

bool Contains(const QDRect& r, SInt32 v, SInt32 h)
{
    return v >= r.top && v < r.bottom && h >= r.left && h < r.right;
}

// The dot's size from the brightness difference: coloured dots a quarter
// larger, twice the growth above kFasterGrowth, never below kSmallestDot.
SInt32 DotSize(SInt32 difference, Boolean cap, UInt32 colour)
{
    SInt32 d = difference;
    if (colour != 0)
        d += d >> 2;
    if (d > kFasterGrowth)
        d = 2 * d - kFasterGrowth;
    d = std::max(d, kSmallestDot);
    return cap ? std::min(d, kLargestDot) : d;
}

// The covered length of one pixel's span [pixel, pixel + 256) by [start, end].
SInt32 CoveredLength(SInt32 start, SInt32 end, SInt32 pixel)
{
    const SInt32 origin = pixel * 256;
    return std::min(end - origin, 256) - std::max(start - origin, 0);
}

// The pixel arithmetic of PlotWhite and PlotColouredCoverage at 16 and 32
// bits, for a square wholly inside the image: each row is reached from the
// first pixel's address, with no call or bounds test per pixel.
template <class Pixel>
struct StarPixels;

template <>
struct StarPixels<UInt16> {
    static void Add(UInt16& p, UInt32 value, OSType format) { p = AddSaturated16(p, UInt16(value), format); }
    static UInt32 Dimmed(UInt32 colour, SInt32 level, OSType format)
    {
        UInt16 dimmed = UInt16(colour);
        DimPixel16(level, dimmed, format);
        return dimmed;
    }
};

template <>
struct StarPixels<UInt32> {
    static void Add(UInt32& p, UInt32 value, OSType) { p = AddSaturated32(p, value); }
    static UInt32 Dimmed(UInt32 colour, SInt32 level, OSType)
    {
        DimPixel32(level, colour);
        return colour;
    }
};

struct SplatSquareInside {
    SInt32 v, h, r;
    UInt32 colour;
    const UInt32* entries;
    OSType format;
    UInt8* first;       // the square's top-left pixel
    SInt32 rowBytes;

    template <class Pixel>
    void Plot() const
    {
        using Ops = StarPixels<Pixel>;
        const UInt32 white = entries[TScreenEnvironment::kQuickWhite];
        UInt8* row = first;
        for (SInt32 pv = (v - r) >> 8; pv <= (v + r) >> 8; ++pv, row += rowBytes) {
            const SInt32 high = CoveredLength(v - r, v + r, pv);
            Pixel* pixel = reinterpret_cast<Pixel*>(row);
            for (SInt32 ph = (h - r) >> 8; ph <= (h + r) >> 8; ++ph, ++pixel) {
                const SInt32 coverage = high * CoveredLength(h - r, h + r, ph);
                if (colour != 0) {
                    Ops::Add(*pixel, coverage == kFullCoverage ? colour : Ops::Dimmed(colour, coverage >> 10, format),
                             format);
                    continue;
                }
                const SInt32 added = (((coverage * 48) >> 16) + 1) >> 1;
                if (coverage == kFullCoverage || added >= TScreenEnvironment::kGreyLevels)
                    *pixel = Pixel(white);
                else
                    Ops::Add(*pixel, entries[TScreenEnvironment::kQuickGreyRamp + added], format);
            }
        }
    }
};

} // namespace

void TScreenEnvironment::DrawStarDot(SInt32 v, SInt32 h, SInt16 magnitude, SInt16 limit, Boolean cap,
                                     UInt32 colour)
{
    const QDPoint point{SInt16(v >> 8), SInt16(h >> 8)};
    if (!Contains(fBounds, v >> 8, h >> 8))
        return;
    SignalIfNot_(fEnvironmentType == kOffscreen);
    LockForDirectAccess();
    const SInt32 size = DotSize(SInt32(limit) - SInt32(magnitude), cap, colour);
    if (size <= kLargestDot)
        DrawSubpixelStar(size, v, h, colour);
    else
        DrawMarkIcon(point, std::max(size / 100, kSmallestIconKind));
    if (fEnvironmentType == kOffscreen)
        UnlockDirectAccess();
}

void TScreenEnvironment::DrawSubpixelStar(SInt32 size, SInt32 v, SInt32 h, UInt32 colour)
{
    if (!fQuickColoursReady)
        BuildQuickColours();
    if (size < kSparkleSize) {
        SplatSquare(size, v, h, colour);
        return;
    }
    // The main square, and at the end of each arm a square of a quarter its
    // size flanked by two of a sixth.
    const SInt32 s = size - (size >> 3) - (size >> 4);
    const SInt32 q = s >> 2;
    const SInt32 t = s / 6;
    const SInt32 half = s >> 1;
    const SInt32 qh = q >> 1;
    const SInt32 th = t >> 1;
    const struct {
        SInt32 size, v, h;
    } squares[] = {
        {s, v, h},
        {q, v, h + half + qh},
        {t, v + qh + th, h + half + th},
        {t, v + qh + th - q - t, h + half + th},
        {q, v - half - qh, h},
        {t, v - half - th, h + qh + th},
        {t, v - half - th, h + qh + th - q - t},
        {q, v + half + qh, h},
        {t, v + half + th, h + qh + th},
        {t, v + half + th, h + qh + th - q - t},
        {q, v, h - half - qh},
        {t, v + qh + th, h - half - th},
        {t, v + qh + th - q - t, h - half - th},
    };
    for (const auto& square : squares)
        SplatSquare(square.size, square.v, square.h, colour);
}

void TScreenEnvironment::SplatSquare(SInt32 size, SInt32 v, SInt32 h, UInt32 colour)
{
    const SInt32 r = size >> 1;
    if (fBitDepthShift > 0 && !gDataEditMode && fQuickColours != nullptr) {
        Ptr first = PixelAt((h - r) >> 8, (v - r) >> 8);
        Ptr last = PixelAt((h + r) >> 8, (v + r) >> 8);
        if (first != nullptr && last != nullptr) {
            const SplatSquareInside splat{v, h, r, colour, fQuickColours->entries, fPixelFormat,
                                          reinterpret_cast<UInt8*>(first), fRowBytes};
            if (fBitDepthShift == 1)
                splat.Plot<UInt16>();
            else
                splat.Plot<UInt32>();
            fLastPixel = last;
            return;
        }
    }
    for (SInt32 pv = (v - r) >> 8; pv <= (v + r) >> 8; ++pv) {
        const SInt32 high = CoveredLength(v - r, v + r, pv);
        for (SInt32 ph = (h - r) >> 8; ph <= (h + r) >> 8; ++ph) {
            const SInt32 coverage = high * CoveredLength(h - r, h + r, ph);
            if (colour == 0)
                PlotWhiteCoverage(ph, pv, coverage);
            else
                PlotColouredCoverage(ph, pv, coverage, colour);
        }
    }
}

void TScreenEnvironment::PlotWhiteCoverage(SInt32 h, SInt32 v, SInt32 coverage)
{
    PlotWhite(h, v, coverage);
    MarkIfEditing(h, v);
}

void TScreenEnvironment::PlotWhite(SInt32 h, SInt32 v, SInt32 coverage)
{
    const UInt32* entries = fQuickColours->entries;
    if (coverage == kFullCoverage) {
        SetPixelValue(h, v, entries[kQuickWhite]);
        return;
    }
    const SInt32 added = (((coverage * 48) >> 16) + 1) >> 1;
    if (fBitDepthShift == 0)
        AddGreyLevel(h, v, added);
    else if (added < kGreyLevels)
        AddPixelValue(h, v, entries[kQuickGreyRamp + added]);
    else
        SetPixelValue(h, v, entries[kQuickWhite]);
}

void TScreenEnvironment::MarkIfEditing(SInt32 h, SInt32 v)
{
    if (gDataEditMode)
        SetPixelValue(h, v, fQuickColours->entries[kQuickMark]);
}

// At 8 bits light adds up through the level map: the pixel's own grey level
// plus the added one picks the grey of the ramp.
void TScreenEnvironment::AddGreyLevel(SInt32 h, SInt32 v, SInt32 added)
{
    Ptr address = nullptr;
    const UInt32 index = GetPixelValue(h, v, &address);
    if (address == nullptr)
        return;
    const SInt32 level = fQuickColours->levelOfIndex[index & 0xFF] + added;
    const UInt32* entries = fQuickColours->entries;
    *reinterpret_cast<UInt8*>(address) =
        UInt8(level < kGreyLevels ? entries[kQuickGreyRamp + level] : entries[kQuickWhite]);
}

void TScreenEnvironment::PlotColouredCoverage(SInt32 h, SInt32 v, SInt32 coverage, UInt32 colour)
{
    SignalIfNot_(fQuickColours);
    if (fQuickColours == nullptr)
        return;
    if (fBitDepthShift == 0) {
        PlotWhite(h, v, coverage);     // 8-bit stars are grey whatever their colour
    } else if (coverage == kFullCoverage) {
        AddPixelValue(h, v, colour);
    } else if (fBitDepthShift == 1) {
        UInt16 dimmed = UInt16(colour);
        DimPixel16(coverage >> 10, dimmed, fPixelFormat);
        AddPixelValue(h, v, dimmed);
    } else {
        UInt32 dimmed = colour;
        DimPixel32(coverage >> 10, dimmed);
        AddPixelValue(h, v, dimmed);
    }
    MarkIfEditing(h, v);
}

void TScreenEnvironment::BuildQuickColours()
{
    if (fQuickColours == nullptr)
        fQuickColours = new (std::nothrow) QuickColours{};
    if (fQuickColours == nullptr) {
        SignalString_("!(fQuickColours != 0)");
        return;
    }
    // Every entry is filled at every depth, so that no star pixel is ever
    // drawn with a value left from another world.
    UInt32* entries = fQuickColours->entries;
    entries[kQuickWhite] = ColourToPixel(kWhite);
    entries[kQuickMark] = ColourToPixel(kMarkingRed);
    const Boolean indexed = fBitDepthShift == 0;
    if (indexed) {
        for (SInt32 i = 0; i < 256; ++i) {
            const RGBColor colour = IndexToColour(i);
            const UInt32 sum = UInt32(colour.red) + colour.green + colour.blue;
            fQuickColours->levelOfIndex[i] = UInt8(sum * kGreyLevels / 0x2FFFD);
        }
    }
    for (SInt32 j = 0; j < kGreyLevels; ++j) {
        const UInt16 component = UInt16(UInt32(j) * 0xFFFF / kGreyLevels);
        entries[kQuickGreyRamp + j] = ColourToPixel(RGBColor{component, component, component});
        if (indexed)
            fQuickColours->levelOfIndex[entries[kQuickGreyRamp + j] & 0xFF] = UInt8(j);
    }
    if (indexed)
        fQuickColours->levelOfIndex[entries[kQuickWhite] & 0xFF] = UInt8(kGreyLevels);
    fQuickColoursReady = true;
}

void TScreenEnvironment::DrawDiscDot(SInt32 v, SInt32 h, SInt16 diameter)
{
    const SInt32 pv = v >> 8;
    const SInt32 ph = h >> 8;
    if (!Contains(fBounds, pv, ph))
        return;
    const SInt32 top = pv - diameter / 2;
    const SInt32 left = ph - diameter / 2;
    gGDI.PaintEllipse(QDRect{SInt16(top), SInt16(left), SInt16(top + diameter), SInt16(left + diameter)});
}

SInt16 DotSizeForMagnitude(const TSkyCanvas* scene, SInt16 magnitude, SInt16 limit)
{
    if (scene == nullptr) {
        SignalString_("inScene == NULL");
        return 1;
    }
    const SInt32 d = SInt32(limit) - SInt32(magnitude);
    // On paper the dot keeps its size on the sky: scaled to the printer's dots.
    SInt32 size = scene->fPrinting ? SInt32(d * scene->fPrintPenScale / 150) : d / 100;
    size = std::clamp<SInt32>(size, 0, 0x7FFE);
    return SInt16(size + 1);
}
