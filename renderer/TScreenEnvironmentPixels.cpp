// Single pixels of the drawing target: stored, added and read at view
// coordinates, and colours converted into pixel values of the world.
#include "renderer/TScreenEnvironment.h"

#include "core/UDebugging.h"
#include "renderer/UDirectionBlock.h"
#include "renderer/UPixelDimming.h"
#include "toolbox/TbColourTables.h"
#include "toolbox/TbPorts.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <immintrin.h>

namespace {

// The world as the Toolbox's current port for the life of the object, so
// that indices are those of its own colour table.
class LWorldAsPort {
public:
    explicit LWorldAsPort(WorldPtr world) : fBefore(TbGetCurrentPort()) { TbSetPort(world); }
    ~LWorldAsPort() { TbSetPort(fBefore); }
    LWorldAsPort(const LWorldAsPort&) = delete;
    LWorldAsPort& operator=(const LWorldAsPort&) = delete;

private:
    PortPtr fBefore;
};

// A span of pixels set to one value, written in aligned blocks of 64 bytes:
// the library's fill of a value wider than a byte goes at about half that
// speed, and the background and projection edge fill every pixel of a frame
// so, a row's span at a time. The pattern is the value repeated over four
// bytes, the same at every pixel boundary.
template <class Pixel>
void FillPixels(Pixel* pixel, size_t count, Pixel value, UInt32 pattern)
{
    constexpr size_t kBlockBytes = 64;
    constexpr size_t kPixelsPerBlock = kBlockBytes / sizeof(Pixel);
    for (; count > 0 && (reinterpret_cast<std::uintptr_t>(pixel) & 15) != 0; --count)
        *pixel++ = value;
    const __m128i lane = _mm_set1_epi32(int(pattern));
    for (; count >= kPixelsPerBlock; count -= kPixelsPerBlock, pixel += kPixelsPerBlock) {
        auto* block = reinterpret_cast<__m128i*>(pixel);
        _mm_store_si128(block, lane);
        _mm_store_si128(block + 1, lane);
        _mm_store_si128(block + 2, lane);
        _mm_store_si128(block + 3, lane);
    }
    std::fill_n(pixel, count, value);
}

// The same span in 256-bit writes, one whole cache line per step: a frame
// does not stay in the cache between passes, and with half as many writes
// in flight per line the processor asks memory for twice as many lines at
// once. The ends are written unaligned, overlapping the lines between them,
// so that a span of 32 bytes or more costs no single pixels. Before the
// writes, the first lines of the same columns one row below are asked for:
// spans are filled downward one under the other (the sky disc, what lies
// outside it, a polygon's rows), and the start of a row's span would
// otherwise wait on memory. below is null on the last row.
template <class Pixel>
__attribute__((target("avx2,prfchw"))) void FillPixelsWide(Pixel* pixel, size_t count, Pixel value,
                                                            UInt32 pattern, const char* below)
{
    constexpr size_t kLineBytes = 64;
    constexpr size_t kLinesAskedBelow = 2;
    const size_t bytes = count * sizeof(Pixel);
    if (below != nullptr) {
        for (size_t offset = 0; offset < std::min(bytes, kLinesAskedBelow * kLineBytes); offset += kLineBytes)
            __builtin_prefetch(below + offset, 1, 3);
    }
    if (bytes < 32) {
        std::fill_n(pixel, count, value);
        return;
    }
    const __m256i lane = _mm256_set1_epi32(int(pattern));
    char* start = reinterpret_cast<char*>(pixel);
    char* const end = start + bytes;
    if (bytes < kLineBytes) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(start), lane);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(end - 32), lane);
        return;
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(start), lane);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(start + 32), lane);
    // The first whole line after start: the two writes above reach it.
    const std::uintptr_t nextLine = (reinterpret_cast<std::uintptr_t>(start) + kLineBytes) & ~(kLineBytes - 1);
    char* line = reinterpret_cast<char*>(nextLine);
    for (; line + kLineBytes <= end; line += kLineBytes) {
        _mm256_store_si256(reinterpret_cast<__m256i*>(line), lane);
        _mm256_store_si256(reinterpret_cast<__m256i*>(line + 32), lane);
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(end - 64), lane);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(end - 32), lane);
}

template <class Pixel>
void FillSpan(Pixel* pixel, size_t count, Pixel value, UInt32 pattern, const char* below)
{
    if (HasWideIntegerArithmetic())
        FillPixelsWide(pixel, count, value, pattern, below);
    else
        FillPixels(pixel, count, value, pattern);
}

// How many patterns ahead of the one being stored have their rows asked
// for: scattered symbols each touch a cache line per row, and their loads
// overlap.
constexpr size_t kPatternsAhead = 8;

// An offscreen image's geometry, copied out of the world: code that stores
// many pixels keeps it in registers, where the stores could otherwise be
// taken to change the world's own fields.
struct ImageGeometry {
    Ptr base;
    SInt32 rowBytes, depthShift, originH, originV, width, height;

    // The address of pixel (h, v) when every pixel within reach of it lies
    // in the image; else nil.
    Ptr PatternCentre(SInt32 h, SInt32 v, SInt32 reach) const
    {
        const UInt32 column = UInt32(h - reach - originH);
        const UInt32 row = UInt32(v - reach - originV);
        if (column >= UInt32(std::max(width - 2 * reach, 0)) || row >= UInt32(std::max(height - 2 * reach, 0)))
            return nullptr;
        return base + (v - originV) * rowBytes + ((h - originH) << depthShift);
    }
};

template <class Pixel>
void StorePattern(Ptr centre, SInt32 rowBytes, const TPixelOffset* offsets, SInt32 count, UInt32 value)
{
    for (SInt32 i = 0; i < count; ++i)
        *reinterpret_cast<Pixel*>(centre + offsets[i].dv * rowBytes + offsets[i].dh * SInt32(sizeof(Pixel))) =
            Pixel(value);
}

} // namespace

Ptr TScreenEnvironment::PixelAt(SInt32 h, SInt32 v) const
{
    SignalIfNot_(fEnvironmentType == kOffscreen);
    const SInt32 offset = PixelOffset(h, v);
    return offset < 0 ? nullptr : fBaseAddress + offset;
}

SInt32 TScreenEnvironment::PixelOffset(SInt32 h, SInt32 v) const
{
    // Column and row are tested apart: a position just left of the image
    // must not wrap round to the end of the row above.
    const UInt32 column = UInt32(h - fPixelOriginH);
    const UInt32 row = UInt32(v - fPixelOriginV);
    if (column >= UInt32(fPixelWidth) || row >= UInt32(fPixelHeight) || fBaseAddress == nullptr)
        return -1;
    return SInt32(row) * fRowBytes + SInt32(column << fBitDepthShift);
}

void TScreenEnvironment::SetPixelValue(SInt32 h, SInt32 v, UInt32 value)
{
    Ptr pixel = PixelAt(h, v);
    if (pixel == nullptr)
        return;
    StorePixel(pixel, value);
    fLastPixel = pixel;
}

Ptr TScreenEnvironment::PatternCentre(SInt32 h, SInt32 v, SInt32 reach) const
{
    if (fEnvironmentType != kOffscreen || fBaseAddress == nullptr)
        return nullptr;
    return ImageGeometry{fBaseAddress, fRowBytes, fBitDepthShift, fPixelOriginH, fPixelOriginV, fPixelWidth,
                         fPixelHeight}
        .PatternCentre(h, v, reach);
}

void TScreenEnvironment::SetPixelPattern(SInt32 h, SInt32 v, const TPixelOffset* offsets, SInt32 count,
                                         SInt32 reach, UInt32 value)
{
    const Ptr centre = PatternCentre(h, v, reach);
    if (centre == nullptr) {
        for (SInt32 i = 0; i < count; ++i)
            SetPixelValue(h + offsets[i].dh, v + offsets[i].dv, value);
        return;
    }
    if (count <= 0)
        return;
    switch (fBitDepthShift) {
    case 0: StorePattern<UInt8>(centre, fRowBytes, offsets, count, value); break;
    case 1: StorePattern<UInt16>(centre, fRowBytes, offsets, count, value); break;
    default: StorePattern<UInt32>(centre, fRowBytes, offsets, count, value); break;
    }
    const TPixelOffset last = offsets[count - 1];
    fLastPixel = centre + last.dv * fRowBytes + last.dh * SInt32(1 << fBitDepthShift);
}

void TScreenEnvironment::SetPixelPatterns(const TPixelPattern* table, size_t tableSize, const TPatternPlace* places,
                                          size_t count)
{
    if (fEnvironmentType == kOffscreen && fBaseAddress != nullptr) {
        switch (fBitDepthShift) {
        case 0: StorePatternsAs<UInt8>(table, tableSize, places, count); return;
        case 1: StorePatternsAs<UInt16>(table, tableSize, places, count); return;
        default: StorePatternsAs<UInt32>(table, tableSize, places, count); return;
        }
    }
    for (size_t i = 0; i < count; ++i) {
        const TPixelPattern& p = table[places[i].pattern];
        SetPixelPattern(places[i].h, places[i].v, p.offsets, p.count, p.reach, p.value);
    }
}

// SetPixelPattern's work over many patterns with the image's geometry held
// in registers: each pattern's offsets are turned into byte offsets once,
// those wholly inside are stored straight, each row they may reach asked
// for a few patterns ahead. One line a row is asked for, at the centre:
// asking for both ends took more time in instructions than it saved in
// waiting.
template <class Pixel>
void TScreenEnvironment::StorePatternsAs(const TPixelPattern* table, size_t tableSize, const TPatternPlace* places,
                                         size_t count)
{
    const SInt32 rowBytes = fRowBytes;
    fPatternStarts.assign(1, 0);
    fPatternBytes.clear();
    for (size_t t = 0; t < tableSize; ++t) {
        for (SInt32 k = 0; k < table[t].count; ++k)
            fPatternBytes.push_back(table[t].offsets[k].dv * rowBytes + table[t].offsets[k].dh * SInt32(sizeof(Pixel)));
        fPatternStarts.push_back(UInt32(fPatternBytes.size()));
    }
    const SInt32* const bytes = fPatternBytes.data();
    const UInt32* const starts = fPatternStarts.data();
    const ImageGeometry image{fBaseAddress, fRowBytes,    fBitDepthShift, fPixelOriginH,
                              fPixelOriginV, fPixelWidth, fPixelHeight};
    Ptr lastPixel = fLastPixel;
    const auto prefetch = [&](const TPatternPlace& place) {
        const SInt32 reach = table[place.pattern].reach;
        const Ptr centre = image.PatternCentre(place.h, place.v, reach);
        if (centre == nullptr)
            return;
        const char* last = centre + reach * rowBytes;
        for (const char* row = centre - reach * rowBytes; row <= last; row += rowBytes)
            __builtin_prefetch(row, 1);
    };
    for (size_t i = 0; i < std::min(count, kPatternsAhead); ++i)
        prefetch(places[i]);
    for (size_t i = 0; i < count; ++i) {
        if (i + kPatternsAhead < count)
            prefetch(places[i + kPatternsAhead]);
        const TPatternPlace& place = places[i];
        const TPixelPattern& p = table[place.pattern];
        const Ptr centre = image.PatternCentre(place.h, place.v, p.reach);
        if (centre == nullptr) {
            fLastPixel = lastPixel;
            for (SInt32 k = 0; k < p.count; ++k)
                SetPixelValue(place.h + p.offsets[k].dh, place.v + p.offsets[k].dv, p.value);
            lastPixel = fLastPixel;
            continue;
        }
        const SInt32* offset = bytes + starts[place.pattern];
        const SInt32* const end = bytes + starts[place.pattern + 1];
        if (offset == end)
            continue;
        const Pixel value = Pixel(p.value);
        for (; offset != end; ++offset)
            *reinterpret_cast<Pixel*>(centre + *offset) = value;
        lastPixel = centre + end[-1];
    }
    fLastPixel = lastPixel;
}

void TScreenEnvironment::FillRowSpan(SInt32 v, SInt32 left, SInt32 right, UInt32 value)
{
    left = std::max(left, fPixelOriginH);
    right = std::min(right, fPixelOriginH + fPixelWidth);
    Ptr first = left < right ? PixelAt(left, v) : nullptr;
    if (first == nullptr)
        return;
    const size_t count = size_t(right - left);
    const char* below = UInt32(v + 1 - fPixelOriginV) < UInt32(fPixelHeight) ? first + fRowBytes : nullptr;
    // Every value, black included, takes the same fill: the library's
    // memset of a row's span costs more than the block writes under the
    // system's runtime, though a whole frame's does not.
    switch (fBitDepthShift) {
    case 0: {
        const UInt8 pixel = UInt8(value);
        FillSpan(reinterpret_cast<UInt8*>(first), count, pixel, UInt32(pixel) * 0x01010101u, below);
        break;
    }
    case 1: {
        const UInt16 pixel = UInt16(value);
        FillSpan(reinterpret_cast<UInt16*>(first), count, pixel, UInt32(pixel) * 0x00010001u, below);
        break;
    }
    default: FillSpan(reinterpret_cast<UInt32*>(first), count, value, value, below); break;
    }
}

void TScreenEnvironment::AddPixelValue(SInt32 h, SInt32 v, UInt32 value)
{
    Ptr pixel = PixelAt(h, v);
    if (pixel == nullptr)
        return;
    switch (fBitDepthShift) {
    case 0:
        *reinterpret_cast<UInt8*>(pixel) = UInt8(value);
        break;
    case 1: {
        auto* sixteen = reinterpret_cast<UInt16*>(pixel);
        *sixteen = AddSaturated16(*sixteen, UInt16(value), fPixelFormat);
        break;
    }
    default: {
        auto* thirtyTwo = reinterpret_cast<UInt32*>(pixel);
        *thirtyTwo = AddSaturated32(*thirtyTwo, value);
        break;
    }
    }
    fLastPixel = pixel;
}

UInt32 TScreenEnvironment::GetPixelValue(SInt32 h, SInt32 v, Ptr* address)
{
    Ptr pixel = PixelAt(h, v);
    *address = pixel;
    if (pixel == nullptr)
        return 0;
    switch (fBitDepthShift) {
    case 0: return *reinterpret_cast<const UInt8*>(pixel);
    case 1: return *reinterpret_cast<const UInt16*>(pixel);
    default: return *reinterpret_cast<const UInt32*>(pixel);
    }
}

Ptr TScreenEnvironment::PixelAddressAt(SInt32 h, SInt32 v)
{
    SInt32 offset = 0;
    if (fPixMap != nullptr) {
        const QDRect& bounds = (**fPixMap).bounds;
        offset = (v - bounds.top) * fRowBytes + (h - bounds.left);
        if (offset < 0 || offset >= fImageBytes)
            offset = 0;
    }
    fLastPixel = fBaseAddress + offset;
    return fLastPixel;
}

UInt32 TScreenEnvironment::ColourToPixel(const RGBColor& colour) const
{
    SignalIfNot_(fEnvironmentType == kOffscreen);
    const UInt32 red = colour.red;
    const UInt32 green = colour.green;
    const UInt32 blue = colour.blue;
    switch (GetWorldPixelFormat()) {
    case kPixelFormatIndexed8: {
        SignalIfNot_(fBitDepthShift == 0);
        // The nearest colour of this world's own table, whatever port is
        // current.
        const LWorldAsPort worldPort(fOffscreenWorld);
        return UInt32(TbColorToIndex(&colour));
    }
    case kPixelFormatL555:
        SignalIfNot_(fBitDepthShift == 1);
        return (red >> 11) << 10 | (green >> 11) << 5 | (blue >> 11);
    case kPixelFormatL565:
        SignalIfNot_(fBitDepthShift == 1);
        return (red >> 11) << 11 | (green >> 10) << 5 | (blue >> 11);
    case kPixelFormatBGRA:
        SignalIfNot_(fBitDepthShift == 2);
        return (red >> 8) << 16 | (green >> 8) << 8 | (blue >> 8);
    default:
        return 0;
    }
}

RGBColor TScreenEnvironment::IndexToColour(SInt32 index) const
{
    const LWorldAsPort worldPort(fOffscreenWorld);
    RGBColor colour{};
    TbIndexToColor(index, &colour);
    return colour;
}
