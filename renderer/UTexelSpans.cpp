#include "renderer/UTexelSpans.h"

#include "renderer/UDirectionBlock.h"
#include "renderer/UPixelDimming.h"

#include <immintrin.h>

#include <algorithm>
#include <cstdlib>

namespace {

// What dimming needs of each lane's level: the level x 1024, which takes a
// channel that a product keeps exact to its dimmed value in one multiply;
// which bits of the level are set, for the channel whose sum of truncated
// terms no product gives; and the lanes at full level (64 or more), which
// dimming leaves unchanged. When every lane has the same level, the terms
// of its clear bits are left out rather than masked away.
struct LevelMasks {
    __m128i scale;
    __m128i bit[kDimmerBitsSize];
    __m128i full;
    bool uniform;
    SInt32 level;   // every lane's, when uniform
};

// Levels in 16-bit lanes, 0 to 64.
LevelMasks MasksOf16(__m128i levels)
{
    LevelMasks masks;
    for (int b = 0; b < kDimmerBitsSize; ++b) {
        const __m128i one = _mm_set1_epi16(SInt16(1 << b));
        masks.bit[b] = _mm_cmpeq_epi16(_mm_and_si128(levels, one), one);
    }
    masks.full = _mm_cmpgt_epi16(levels, _mm_set1_epi16(kFullBrightnessLevel - 1));
    masks.scale = _mm_slli_epi16(levels, 10);
    masks.uniform = false;
    masks.level = 0;
    return masks;
}

// The same masks widened to 32-bit lanes, for the low (or high) four
// 16-bit lanes.
template <bool High>
LevelMasks Widen(const LevelMasks& masks)
{
    auto widen = [](__m128i m) { return High ? _mm_unpackhi_epi16(m, m) : _mm_unpacklo_epi16(m, m); };
    LevelMasks wide;
    for (int b = 0; b < kDimmerBitsSize; ++b)
        wide.bit[b] = widen(masks.bit[b]);
    wide.full = widen(masks.full);
    wide.scale = widen(masks.scale);
    wide.uniform = masks.uniform;
    wide.level = masks.level;
    return wide;
}

// One level for every lane. Dimming looks at the level's low six bits only,
// unless it is full.
LevelMasks MasksOfLevel16(SInt32 level)
{
    const SInt32 lane = level >= kFullBrightnessLevel ? kFullBrightnessLevel : level & 63;
    LevelMasks masks = MasksOf16(_mm_set1_epi16(SInt16(lane)));
    masks.uniform = true;
    masks.level = lane;
    return masks;
}

LevelMasks MasksOfLevel32(SInt32 level)
{
    return Widen<false>(MasksOfLevel16(level));
}

// DimChannel on four 32-bit lanes (Wide) or eight 16-bit ones: one shifted
// term per bit of the level, each truncated on its own, then masked.
template <bool Wide>
inline __m128i DimChannels(__m128i pixels, __m128i channelMask, const LevelMasks& masks)
{
    const __m128i channel = _mm_and_si128(pixels, channelMask);
    __m128i sum = _mm_setzero_si128();
    for (int bit = 0; bit < kDimmerBitsSize; ++bit) {
        if (masks.uniform && ((masks.level >> bit) & 1) == 0)
            continue;
        const int shift = kDimmerBitsSize - bit;
        const __m128i moved = Wide ? _mm_srli_epi32(channel, shift) : _mm_srli_epi16(channel, shift);
        const __m128i term = masks.uniform ? moved : _mm_and_si128(moved, masks.bit[bit]);
        sum = Wide ? _mm_add_epi32(sum, term) : _mm_add_epi16(sum, term);
    }
    return _mm_and_si128(sum, channelMask);
}

inline __m128i Select(__m128i mask, __m128i whenSet, __m128i otherwise)
{
    return _mm_or_si128(_mm_and_si128(mask, whenSet), _mm_andnot_si128(mask, otherwise));
}

// A channel whose shifted terms lose no bits before the mask: the sum is
// channel x level / 64, which the high half of the product with level x
// 1024 gives within the channel's bits, and the mask cuts as the sum's.
// In 5-6-5 and x-5-5-5 green the level's lowest bit drops the channel's
// lowest, but the masked result is the same: an odd product is never a
// whole multiple of 64.
inline __m128i DimByProduct(__m128i pixels, __m128i channelMask, const LevelMasks& masks)
{
    return _mm_and_si128(_mm_mulhi_epu16(_mm_and_si128(pixels, channelMask), masks.scale), channelMask);
}

// Dim32 where the level is below full, the pixel itself where it is not.
// Red (the low byte of the high 16-bit lane) and green (the high byte of
// the low one) go by product together; blue sums its truncated terms.
inline __m128i Dim32(__m128i pixels, const LevelMasks& masks)
{
    const __m128i dimmed = _mm_or_si128(DimByProduct(pixels, _mm_set1_epi32(0x00FFFF00), masks),
                                        DimChannels<true>(pixels, _mm_set1_epi32(0x000000FF), masks));
    return Select(masks.full, pixels, dimmed);
}

inline __m128i Dim16(__m128i pixels, const PixelArithmetic::ChannelMasks& channels, const LevelMasks& masks)
{
    const __m128i dimmed =
        _mm_or_si128(_mm_or_si128(DimByProduct(pixels, _mm_set1_epi16(SInt16(channels.red)), masks),
                                  DimByProduct(pixels, _mm_set1_epi16(SInt16(channels.green)), masks)),
                     DimChannels<false>(pixels, _mm_set1_epi16(SInt16(channels.blue)), masks));
    return Select(masks.full, pixels, dimmed);
}

inline __m128i ColourBytes()
{
    return _mm_set1_epi32(0x00FFFFFF);
}

// Per byte min(a + b, 255) is the saturating channel sum; the top byte,
// which no channel holds, is cleared.
inline __m128i Add32(__m128i a, __m128i b)
{
    return _mm_and_si128(_mm_adds_epu8(a, b), ColourBytes());
}

// Per byte min(max + min / 4, 255): with the channels in place the quarter
// reaches below the channel, which the mask drops again, so the two agree.
inline __m128i Merge32(__m128i a, __m128i b)
{
    const __m128i quarter = _mm_and_si128(_mm_srli_epi16(_mm_min_epu8(a, b), 2), _mm_set1_epi8(0x3F));
    return _mm_and_si128(_mm_adds_epu8(_mm_max_epu8(a, b), quarter), ColourBytes());
}

// min(x, limit) on unsigned 16-bit lanes.
inline __m128i Lower16(__m128i x, __m128i limit)
{
    return _mm_sub_epi16(x, _mm_subs_epu16(x, limit));
}

// A sum beyond 16 bits saturates, and is beyond the channel's mask as well.
inline __m128i Add16(__m128i a, __m128i b, const PixelArithmetic::ChannelMasks& channels)
{
    __m128i out = _mm_setzero_si128();
    for (UInt32 mask : {channels.red, channels.green, channels.blue}) {
        const __m128i m = _mm_set1_epi16(SInt16(mask));
        out = _mm_or_si128(out, Lower16(_mm_adds_epu16(_mm_and_si128(a, m), _mm_and_si128(b, m)), m));
    }
    return out;
}

inline __m128i Merge16(__m128i a, __m128i b, const PixelArithmetic::ChannelMasks& channels)
{
    __m128i out = _mm_setzero_si128();
    for (UInt32 mask : {channels.red, channels.green, channels.blue}) {
        const __m128i m = _mm_set1_epi16(SInt16(mask));
        const __m128i x = _mm_and_si128(a, m), y = _mm_and_si128(b, m);
        const __m128i over = _mm_subs_epu16(x, y);
        const __m128i high = _mm_add_epi16(y, over), low = _mm_sub_epi16(x, over);
        const __m128i merged = _mm_adds_epu16(high, _mm_srli_epi16(low, 2));
        out = _mm_or_si128(out, _mm_and_si128(Lower16(merged, m), m));
    }
    return out;
}

inline __m128i Load(const void* p)
{
    return _mm_loadu_si128(static_cast<const __m128i*>(p));
}

inline void Store(void* p, __m128i value)
{
    _mm_storeu_si128(static_cast<__m128i*>(p), value);
}

// After whole groups up to done, the last group of a span of at least one
// group again, over pixels already written: for the writers whose pixel
// depends on its own texel and level alone (the texels lying apart from
// the pixels), those take the same values, and the last few pixels need no
// per-pixel operation. Answers how many pixels are written.
template <class Group>
SInt32 WithLastGroupAgain(SInt32 done, SInt32 count, SInt32 size, Group group)
{
    if (done >= count || count < size)
        return done;
    group(count - size);
    return count;
}

// The levels of eight shaded pixels from the running brightness of the
// first and its change per pixel, in 16-bit lanes.
inline __m128i ShadedLevels(SInt32 brightness, SInt32 change)
{
    const __m128i step = _mm_set1_epi32(SInt32(UInt32(change) * 4u));
    const UInt32 b = UInt32(brightness), c = UInt32(change);
    const __m128i low = _mm_set_epi32(SInt32(b + 3 * c), SInt32(b + 2 * c), SInt32(b + c), SInt32(b));
    const __m128i high = _mm_add_epi32(low, step);
    // Packing saturates, which keeps the order the clamp needs.
    const __m128i levels = _mm_packs_epi32(_mm_srai_epi32(low, 16), _mm_srai_epi32(high, 16));
    return _mm_min_epi16(_mm_max_epi16(levels, _mm_setzero_si128()), _mm_set1_epi16(kFullBrightnessLevel));
}

// start, start + step, ... start + 7 x step, wrapping as 32-bit sums do.
__attribute__((target("avx2"))) inline __m256i EightSteps(SInt32 start, SInt32 step)
{
    return _mm256_add_epi32(_mm256_set1_epi32(start),
                            _mm256_mullo_epi32(_mm256_set1_epi32(step), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)));
}

// Lanes 0 to count - 1 set, for count below 8.
__attribute__((target("avx2"))) inline __m256i LanesBelow(SInt32 count)
{
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(count), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// The texels of eight neighbouring pixels often lie within eight
// neighbouring texels of the row (always where the span moves at most one
// texel a pixel): one load of those and a permute then stand in for a
// gather, which costs several times as much. The window starts at or before
// the eight's lowest texel and ends at or before the span's highest, so it
// reads only texels of the row.
struct RowWindow {
    SInt32 step;
    SInt32 lastStart;   // the last start that ends within the span's texels; -1 for none
};

// A window of width texels.
RowWindow WindowOf(SInt32 h, SInt32 stepH, SInt32 count, SInt32 width = 8)
{
    const SInt32 last = SInt32(UInt32(h) + UInt32(count - 1) * UInt32(stepH));
    const SInt32 highest = std::max(h >> 16, last >> 16);
    return RowWindow{stepH, highest >= width - 1 ? highest - (width - 1) : -1};
}

// The texels of count pixels (up to eight) from the one at h on, whose
// positions are at; lanes from count on are neither read nor meant.
__attribute__((target("avx2"))) inline __m256i EightTexels(const UInt32* row, __m256i at, const RowWindow& window,
                                                          SInt32 h, SInt32 count, __m256i lanes)
{
    const __m256i indices = _mm256_srai_epi32(at, 16);
    const SInt32 first = h >> 16;
    const SInt32 last = SInt32(UInt32(h) + UInt32(count - 1) * UInt32(window.step)) >> 16;
    if (window.lastStart >= 0 && std::abs(last - first) < 8) {
        const SInt32 start = std::min({first, last, window.lastStart});
        const __m256i texels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + start));
        return _mm256_permutevar8x32_epi32(texels, _mm256_sub_epi32(indices, _mm256_set1_epi32(start)));
    }
    return _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), reinterpret_cast<const int*>(row), indices, lanes, 4);
}

// For count of at least eight.
__attribute__((target("avx2"))) void WideFetchRowTexels(UInt32* out, const UInt32* row, SInt32 count, SInt32 h,
                                                        SInt32 stepH)
{
    const UInt32 step = UInt32(stepH);
    const RowWindow window = WindowOf(h, stepH, count);
    __m256i at = EightSteps(h, stepH);
    const __m256i eight = _mm256_set1_epi32(SInt32(step * 8u));
    const __m256i all = _mm256_set1_epi32(-1);
    SInt32 i = 0;
    for (; i + 8 <= count; i += 8) {
        const SInt32 from = SInt32(UInt32(h) + UInt32(i) * step);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), EightTexels(row, at, window, from, 8, all));
        at = _mm256_add_epi32(at, eight);
    }
    if (i < count) {
        // The last eight again, over pixels already written with the same
        // texels.
        const __m256i last = _mm256_sub_epi32(at, _mm256_set1_epi32(SInt32(step * UInt32(i + 8 - count))));
        const SInt32 from = SInt32(UInt32(h) + UInt32(count - 8) * step);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + count - 8), EightTexels(row, last, window, from, 8, all));
    }
}

void WriteRowTexelsKeyedOneAtATime(UInt32* pixels, const UInt32* row, SInt32 count, SInt32 h, SInt32 stepH,
                                   UInt32 key)
{
    for (SInt32 i = 0; i < count; ++i, h += stepH) {
        const UInt32 texel = row[h >> 16];
        if (texel != key)
            pixels[i] = texel;
    }
}

__attribute__((target("avx2"))) inline void WriteEightKeyed(UInt32* pixels, __m256i texels, __m256i keys)
{
    __m256i* out = reinterpret_cast<__m256i*>(pixels);
    _mm256_storeu_si256(out, _mm256_blendv_epi8(texels, _mm256_loadu_si256(out), _mm256_cmpeq_epi32(texels, keys)));
}

__attribute__((target("avx2"))) void WideWriteRowTexelsKeyed(UInt32* pixels, const UInt32* row, SInt32 count,
                                                             SInt32 h, SInt32 stepH, UInt32 key)
{
    const UInt32 step = UInt32(stepH);
    const RowWindow window = WindowOf(h, stepH, count);
    __m256i at = EightSteps(h, stepH);
    const __m256i eight = _mm256_set1_epi32(SInt32(step * 8u));
    const __m256i keys = _mm256_set1_epi32(SInt32(key));
    if (count < 8) {
        const __m256i lanes = LanesBelow(count);
        const __m256i texels = EightTexels(row, at, window, h, count, lanes);
        const __m256i written = _mm256_andnot_si256(_mm256_cmpeq_epi32(texels, keys), lanes);
        _mm256_maskstore_epi32(reinterpret_cast<int*>(pixels), written, texels);
        return;
    }
    const __m256i all = _mm256_set1_epi32(-1);
    SInt32 i = 0;
    for (; i + 8 <= count; i += 8) {
        const SInt32 from = SInt32(UInt32(h) + UInt32(i) * step);
        WriteEightKeyed(pixels + i, EightTexels(row, at, window, from, 8, all), keys);
        at = _mm256_add_epi32(at, eight);
    }
    if (i < count) {
        // The last eight again: a pixel written already takes the same
        // texel, one left for the key is left again.
        const __m256i last = _mm256_sub_epi32(at, _mm256_set1_epi32(SInt32(step * UInt32(i + 8 - count))));
        const SInt32 from = SInt32(UInt32(h) + UInt32(count - 8) * step);
        WriteEightKeyed(pixels + count - 8, EightTexels(row, last, window, from, 8, all), keys);
    }
}

// Sixteen- and eight-bit texels go as the 32-bit ones do, a register of
// pixels (16 or 32) at a time, each 128-bit half of it from one load of as
// many neighbouring texels: a byte shuffle within the half stands for the
// permute, its byte indices packed from the pixels' 32-bit positions.
template <class Pixel>
struct NarrowGroup {
    static constexpr SInt32 kHalf = SInt32(16 / sizeof(Pixel));   // pixels, and texels of a half's window
    static constexpr SInt32 kSize = 2 * kHalf;
    static constexpr SInt32 kVectors = kSize / 8;                  // of eight 32-bit positions
};

template <class Pixel, bool Keyed>
void NarrowRowTexelsOneAtATime(Pixel* pixels, const Pixel* row, SInt32 count, SInt32 h, SInt32 stepH, Pixel key)
{
    for (SInt32 i = 0; i < count; ++i, h += stepH) {
        const Pixel texel = row[h >> 16];
        if (!Keyed || texel != key)
            pixels[i] = texel;
    }
}

// Where the windows of a span's halves start: at the lower of the texels of
// the half's first and last pixels, or earlier so as to end within the
// span's texels. A span moving at most one texel a pixel keeps every half
// within its window.
struct HalfWindows {
    SInt32 step;
    SInt32 lastStart;     // -1 for a span of fewer texels than a window
    SInt32 lowerOffset;   // from a half's first position to its lower end's
    bool alwaysWithin;
};

template <class Pixel>
HalfWindows HalfWindowsOf(SInt32 h, SInt32 stepH, SInt32 count)
{
    constexpr SInt32 kHalf = NarrowGroup<Pixel>::kHalf;
    const RowWindow window = WindowOf(h, stepH, count, kHalf);
    const SInt32 lowerOffset = stepH < 0 ? SInt32(UInt32(kHalf - 1) * UInt32(stepH)) : 0;
    return HalfWindows{stepH, window.lastStart, lowerOffset, std::abs(SInt64(stepH)) <= 0x10000};
}

// The first texel of the window of a half's pixels from the one at h on;
// -1 when they do not lie within one.
template <class Pixel>
inline SInt32 HalfWindowStart(const HalfWindows& windows, SInt32 h)
{
    const SInt32 lower = SInt32(UInt32(h) + UInt32(windows.lowerOffset)) >> 16;
    if (!windows.alwaysWithin) {
        const SInt32 last = SInt32(UInt32(h) + UInt32(NarrowGroup<Pixel>::kHalf - 1) * UInt32(windows.step)) >> 16;
        if (std::abs(last - (h >> 16)) >= NarrowGroup<Pixel>::kHalf)
            return -1;
    }
    return std::min(lower, windows.lastStart);
}

// Packing 32-bit lanes to 16 or 8 bits takes each 128-bit half of the
// result from the same halves of its operands, four lanes of each in turn.
// So vector i of positions holds pixels 4i to 4i + 3 of the group's low
// half in its low lanes and the same pixels of its high half in its high
// lanes, and the packs leave every index where the shuffle wants it.
template <class Pixel>
__attribute__((target("avx2"))) inline __m256i PixelsOfVector(SInt32 i)
{
    const SInt32 low = 4 * i, high = low + NarrowGroup<Pixel>::kHalf;
    return _mm256_setr_epi32(low, low + 1, low + 2, low + 3, high, high + 1, high + 2, high + 3);
}

// The shuffle's byte indices for the pixels whose 32-bit positions are at,
// counted from their half's window's first texel, at origin.
template <class Pixel>
__attribute__((target("avx2"))) inline __m256i NarrowShuffle(const __m256i* at, __m256i origin)
{
    using Group = NarrowGroup<Pixel>;
    __m256i along[Group::kVectors];
    for (SInt32 i = 0; i < Group::kVectors; ++i)
        along[i] = _mm256_srli_epi32(_mm256_sub_epi32(at[i], origin), 16);
    const __m256i texels = _mm256_packus_epi32(along[0], along[1]);
    if constexpr (sizeof(Pixel) == 2) {
        // Texel k of the window is bytes 2k and 2k + 1.
        return _mm256_add_epi16(_mm256_mullo_epi16(texels, _mm256_set1_epi16(0x0202)), _mm256_set1_epi16(0x0100));
    } else {
        return _mm256_packus_epi16(texels, _mm256_packus_epi32(along[2], along[3]));
    }
}

// The texels of a group of pixels from the one at h on, whose positions
// are at; false when a half's do not lie within a window.
template <class Pixel>
__attribute__((target("avx2"))) inline bool NarrowGroupTexels(const Pixel* row, const __m256i* at,
                                                             const HalfWindows& windows, SInt32 h, __m256i& texels)
{
    const SInt32 low = HalfWindowStart<Pixel>(windows, h);
    const SInt32 high =
        HalfWindowStart<Pixel>(windows, SInt32(UInt32(h) + UInt32(NarrowGroup<Pixel>::kHalf) * UInt32(windows.step)));
    if (low < 0 || high < 0)
        return false;
    const __m256i loaded = _mm256_inserti128_si256(_mm256_castsi128_si256(Load(row + low)), Load(row + high), 1);
    const __m256i origin = _mm256_inserti128_si256(_mm256_set1_epi32(SInt32(UInt32(low) << 16)),
                                                   _mm_set1_epi32(SInt32(UInt32(high) << 16)), 1);
    texels = _mm256_shuffle_epi8(loaded, NarrowShuffle<Pixel>(at, origin));
    return true;
}

template <class Pixel, bool Keyed>
__attribute__((target("avx2"))) inline void WriteNarrowGroup(Pixel* pixels, const Pixel* row, const __m256i* at,
                                                            const HalfWindows& windows, SInt32 h, Pixel key)
{
    __m256i texels;
    if (!NarrowGroupTexels<Pixel>(row, at, windows, h, texels)) {
        NarrowRowTexelsOneAtATime<Pixel, Keyed>(pixels, row, NarrowGroup<Pixel>::kSize, h, windows.step, key);
        return;
    }
    __m256i* out = reinterpret_cast<__m256i*>(pixels);
    if constexpr (Keyed) {
        const __m256i keys = sizeof(Pixel) == 2 ? _mm256_set1_epi16(SInt16(key)) : _mm256_set1_epi8(SInt8(key));
        const __m256i isKey = sizeof(Pixel) == 2 ? _mm256_cmpeq_epi16(texels, keys) : _mm256_cmpeq_epi8(texels, keys);
        texels = _mm256_blendv_epi8(texels, _mm256_loadu_si256(out), isKey);
    }
    _mm256_storeu_si256(out, texels);
}

// Spans of a group or more; the last group is written again over pixels
// already written with the same texels, where the span is no whole number
// of groups (a pixel left for the key is left again).
template <class Pixel, bool Keyed>
__attribute__((target("avx2"))) void WideNarrowRowTexels(Pixel* pixels, const Pixel* row, SInt32 count, SInt32 h,
                                                         SInt32 stepH, Pixel key)
{
    using Group = NarrowGroup<Pixel>;
    const UInt32 step = UInt32(stepH);
    const HalfWindows windows = HalfWindowsOf<Pixel>(h, stepH, count);
    if (windows.lastStart < 0) {
        NarrowRowTexelsOneAtATime<Pixel, Keyed>(pixels, row, count, h, stepH, key);
        return;
    }
    __m256i at[Group::kVectors];
    for (SInt32 i = 0; i < Group::kVectors; ++i)
        at[i] = _mm256_add_epi32(_mm256_set1_epi32(h),
                                 _mm256_mullo_epi32(_mm256_set1_epi32(stepH), PixelsOfVector<Pixel>(i)));
    const UInt32 advance = step * UInt32(Group::kSize);
    const __m256i advances = _mm256_set1_epi32(SInt32(advance));
    UInt32 from = UInt32(h);
    SInt32 i = 0;
    for (; i + Group::kSize <= count; i += Group::kSize, from += advance) {
        WriteNarrowGroup<Pixel, Keyed>(pixels + i, row, at, windows, SInt32(from), key);
        for (__m256i& positions : at)
            positions = _mm256_add_epi32(positions, advances);
    }
    if (i < count) {
        const __m256i back = _mm256_set1_epi32(SInt32(step * UInt32(i + Group::kSize - count)));
        for (__m256i& positions : at)
            positions = _mm256_sub_epi32(positions, back);
        const SInt32 last = count - Group::kSize;
        WriteNarrowGroup<Pixel, Keyed>(pixels + last, row, at, windows, SInt32(UInt32(h) + UInt32(last) * step), key);
    }
}

template <class Pixel, bool Keyed>
void NarrowRowTexels(Pixel* pixels, const Pixel* row, SInt32 count, SInt32 h, SInt32 stepH, Pixel key)
{
    if (count >= NarrowGroup<Pixel>::kSize && HasWideIntegerArithmetic())
        WideNarrowRowTexels<Pixel, Keyed>(pixels, row, count, h, stepH, key);
    else
        NarrowRowTexelsOneAtATime<Pixel, Keyed>(pixels, row, count, h, stepH, key);
}

} // namespace

void FetchRowTexels(UInt16* out, const UInt16* row, SInt32 count, SInt32 h, SInt32 stepH)
{
    NarrowRowTexels<UInt16, false>(out, row, count, h, stepH, 0);
}

void FetchRowTexels(UInt8* out, const UInt8* row, SInt32 count, SInt32 h, SInt32 stepH)
{
    NarrowRowTexels<UInt8, false>(out, row, count, h, stepH, 0);
}

void WriteRowTexelsKeyed(UInt16* pixels, const UInt16* row, SInt32 count, SInt32 h, SInt32 stepH, UInt16 key)
{
    NarrowRowTexels<UInt16, true>(pixels, row, count, h, stepH, key);
}

void WriteRowTexelsKeyed(UInt8* pixels, const UInt8* row, SInt32 count, SInt32 h, SInt32 stepH, UInt8 key)
{
    NarrowRowTexels<UInt8, true>(pixels, row, count, h, stepH, key);
}

void WriteRowTexelsKeyed(UInt32* pixels, const UInt32* row, SInt32 count, SInt32 h, SInt32 stepH, UInt32 key)
{
    if (count <= 0)
        return;
    if (HasWideIntegerArithmetic())
        WideWriteRowTexelsKeyed(pixels, row, count, h, stepH, key);
    else
        WriteRowTexelsKeyedOneAtATime(pixels, row, count, h, stepH, key);
}

void FetchLongRowTexels(UInt32* out, const UInt32* row, SInt32 count, SInt32 h, SInt32 stepH)
{
    if (HasWideIntegerArithmetic())
        WideFetchRowTexels(out, row, count, h, stepH);
    else
        FetchRowTexelsOneAtATime(out, row, count, h, stepH);
}

SInt32 ShadedLevel(SInt32 brightness, SInt32 change, SInt32 i)
{
    const SInt32 running = SInt32(UInt32(brightness) + UInt32(i) * UInt32(change));
    return std::clamp<SInt32>(running >> 16, 0, kFullBrightnessLevel);
}

void AddDimmedTexels(UInt32* pixels, const UInt32* texels, SInt32 count, SInt32 level, UInt32 key)
{
    const LevelMasks masks = MasksOfLevel32(level);
    const __m128i keys = _mm_set1_epi32(SInt32(key));
    SInt32 i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i t = Load(texels + i), d = Load(pixels + i);
        Store(pixels + i, Select(_mm_cmpeq_epi32(t, keys), d, Add32(d, Dim32(t, masks))));
    }
    for (; i < count; ++i) {
        if (texels[i] != key)
            AddDimmed32(level, texels[i], pixels[i]);
    }
}

void AddDimmedTexels(UInt16* pixels, const UInt16* texels, SInt32 count, SInt32 level, UInt16 key, OSType format)
{
    const auto& channels = PixelArithmetic::MasksFor16(format);
    const LevelMasks masks = MasksOfLevel16(level);
    const __m128i keys = _mm_set1_epi16(SInt16(key));
    SInt32 i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m128i t = Load(texels + i), d = Load(pixels + i);
        Store(pixels + i, Select(_mm_cmpeq_epi16(t, keys), d, Add16(d, Dim16(t, channels, masks), channels)));
    }
    for (; i < count; ++i) {
        if (texels[i] != key)
            AddDimmed16(level, texels[i], pixels[i], format);
    }
}

void DimTexels(UInt32* pixels, const UInt32* texels, SInt32 count, SInt32 level, UInt32 colour)
{
    const LevelMasks masks = MasksOfLevel32(level);
    const __m128i colours = _mm_set1_epi32(SInt32(colour));
    auto dimFour = [&](SInt32 at) {
        const __m128i dimmed = Dim32(Load(texels + at), masks);
        Store(pixels + at, colour != 0 ? Merge32(dimmed, colours) : dimmed);
    };
    SInt32 i = 0;
    for (; i + 4 <= count; i += 4)
        dimFour(i);
    i = WithLastGroupAgain(i, count, 4, dimFour);
    for (; i < count; ++i) {
        UInt32 t = texels[i];
        if (colour != 0)
            DimAndMerge32(level, t, colour);
        else
            DimPixel32(level, t);
        pixels[i] = t;
    }
}

void DimTexels(UInt16* pixels, const UInt16* texels, SInt32 count, SInt32 level, UInt16 colour, OSType format)
{
    const auto& channels = PixelArithmetic::MasksFor16(format);
    const LevelMasks masks = MasksOfLevel16(level);
    const __m128i colours = _mm_set1_epi16(SInt16(colour));
    auto dimEight = [&](SInt32 at) {
        const __m128i dimmed = Dim16(Load(texels + at), channels, masks);
        Store(pixels + at, colour != 0 ? Merge16(dimmed, colours, channels) : dimmed);
    };
    SInt32 i = 0;
    for (; i + 8 <= count; i += 8)
        dimEight(i);
    i = WithLastGroupAgain(i, count, 8, dimEight);
    for (; i < count; ++i) {
        UInt16 t = texels[i];
        if (colour != 0)
            DimAndMerge16(level, t, colour, format);
        else
            DimPixel16(level, t, format);
        pixels[i] = t;
    }
}

namespace {

// The shaded levels of eight pixels in 32-bit lanes, as ShadedLevels has
// them in 16-bit ones.
__attribute__((target("avx2"))) inline __m256i WideShadedLevels(__m256i running)
{
    return _mm256_min_epi32(_mm256_max_epi32(_mm256_srai_epi32(running, 16), _mm256_setzero_si256()),
                            _mm256_set1_epi32(kFullBrightnessLevel));
}

// Dim32 on eight pixels, each with the level in its own 32-bit lane: red
// and green by one product with the level x 1024 in both 16-bit halves of
// the lane, blue by its sum of truncated terms.
__attribute__((target("avx2"))) inline __m256i WideDim32(__m256i pixels, __m256i levels)
{
    const __m256i scale16 = _mm256_and_si256(_mm256_slli_epi32(levels, 10), _mm256_set1_epi32(0xFFFF));
    const __m256i scale = _mm256_or_si256(scale16, _mm256_slli_epi32(scale16, 16));
    const __m256i redGreenMask = _mm256_set1_epi32(0x00FFFF00);
    const __m256i redGreen =
        _mm256_and_si256(_mm256_mulhi_epu16(_mm256_and_si256(pixels, redGreenMask), scale), redGreenMask);
    const __m256i blueMask = _mm256_set1_epi32(0x000000FF);
    const __m256i blue = _mm256_and_si256(pixels, blueMask);
    __m256i sum = _mm256_setzero_si256();
    for (int bit = 0; bit < kDimmerBitsSize; ++bit) {
        const __m256i one = _mm256_set1_epi32(1 << bit);
        const __m256i set = _mm256_cmpeq_epi32(_mm256_and_si256(levels, one), one);
        const __m256i moved = _mm256_srli_epi32(blue, kDimmerBitsSize - bit);
        sum = _mm256_add_epi32(sum, _mm256_and_si256(moved, set));
    }
    const __m256i dimmed = _mm256_or_si256(redGreen, _mm256_and_si256(sum, blueMask));
    const __m256i full = _mm256_cmpgt_epi32(levels, _mm256_set1_epi32(kFullBrightnessLevel - 1));
    return _mm256_blendv_epi8(dimmed, pixels, full);
}

// Merge32 on eight pixels.
__attribute__((target("avx2"))) inline __m256i WideMerge32(__m256i a, __m256i b)
{
    const __m256i quarter = _mm256_and_si256(_mm256_srli_epi16(_mm256_min_epu8(a, b), 2), _mm256_set1_epi8(0x3F));
    return _mm256_and_si256(_mm256_adds_epu8(_mm256_max_epu8(a, b), quarter), _mm256_set1_epi32(0x00FFFFFF));
}

__attribute__((target("avx2"))) inline void WideShadeEight(UInt32* pixels, const UInt32* texels, __m256i running,
                                                           UInt32 colour, __m256i colours)
{
    const __m256i source = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(texels));
    __m256i shaded = WideDim32(source, WideShadedLevels(running));
    if (colour != 0)
        shaded = WideMerge32(shaded, colours);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels), shaded);
}

// ShadeTexels' eights with each level in the lane of its pixel, which the
// 128-bit way widens for each half. Answers how many pixels were shaded.
__attribute__((target("avx2"))) SInt32 WideShadeEights(UInt32* pixels, const UInt32* texels, SInt32 count,
                                                        SInt32 brightness, SInt32 change, UInt32 colour)
{
    const __m256i colours = _mm256_set1_epi32(SInt32(colour));
    const __m256i eight = _mm256_set1_epi32(SInt32(UInt32(change) * 8u));
    __m256i running = EightSteps(brightness, change);
    SInt32 i = 0;
    for (; i + 8 <= count; i += 8) {
        WideShadeEight(pixels + i, texels + i, running, colour, colours);
        running = _mm256_add_epi32(running, eight);
    }
    if (i < count && count >= 8) {
        // The last eight again, as WithLastGroupAgain has it (a lambda
        // would not take this function's instruction set).
        const SInt32 from = count - 8;
        const __m256i back = _mm256_set1_epi32(SInt32(UInt32(change) * UInt32(i - from)));
        WideShadeEight(pixels + from, texels + from, _mm256_sub_epi32(running, back), colour, colours);
        i = count;
    }
    return i;
}

// The 128-bit way, for processors without the 256-bit integer unit.
SInt32 ShadeEights(UInt32* pixels, const UInt32* texels, SInt32 count, SInt32 brightness, SInt32 change,
                   UInt32 colour)
{
    const __m128i colours = _mm_set1_epi32(SInt32(colour));
    auto shadeEight = [&](SInt32 at) {
        const LevelMasks masks =
            MasksOf16(ShadedLevels(SInt32(UInt32(brightness) + UInt32(at) * UInt32(change)), change));
        __m128i low = Dim32(Load(texels + at), Widen<false>(masks));
        __m128i high = Dim32(Load(texels + at + 4), Widen<true>(masks));
        if (colour != 0) {
            low = Merge32(low, colours);
            high = Merge32(high, colours);
        }
        Store(pixels + at, low);
        Store(pixels + at + 4, high);
    };
    SInt32 i = 0;
    for (; i + 8 <= count; i += 8)
        shadeEight(i);
    return WithLastGroupAgain(i, count, 8, shadeEight);
}

} // namespace

void ShadeTexels(UInt32* pixels, const UInt32* texels, SInt32 count, SInt32 brightness, SInt32 change,
                 UInt32 colour)
{
    SInt32 i = HasWideIntegerArithmetic() ? WideShadeEights(pixels, texels, count, brightness, change, colour)
                                          : ShadeEights(pixels, texels, count, brightness, change, colour);
    for (; i < count; ++i) {
        const SInt32 level = ShadedLevel(brightness, change, i);
        UInt32 t = texels[i];
        if (colour != 0)
            DimAndMerge32(level, t, colour);
        else
            DimPixel32(level, t);
        pixels[i] = t;
    }
}

void ShadeTexels(UInt16* pixels, const UInt16* texels, SInt32 count, SInt32 brightness, SInt32 change,
                 UInt16 colour, OSType format)
{
    const auto& channels = PixelArithmetic::MasksFor16(format);
    const __m128i colours = _mm_set1_epi16(SInt16(colour));
    auto shadeEight = [&](SInt32 at) {
        const LevelMasks masks =
            MasksOf16(ShadedLevels(SInt32(UInt32(brightness) + UInt32(at) * UInt32(change)), change));
        const __m128i dimmed = Dim16(Load(texels + at), channels, masks);
        Store(pixels + at, colour != 0 ? Merge16(dimmed, colours, channels) : dimmed);
    };
    SInt32 i = 0;
    for (; i + 8 <= count; i += 8)
        shadeEight(i);
    i = WithLastGroupAgain(i, count, 8, shadeEight);
    for (; i < count; ++i) {
        const SInt32 level = ShadedLevel(brightness, change, i);
        UInt16 t = texels[i];
        if (colour != 0)
            DimAndMerge16(level, t, colour, format);
        else
            DimPixel16(level, t, format);
        pixels[i] = t;
    }
}
