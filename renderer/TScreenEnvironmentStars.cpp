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
#include <cstring>
#include <new>

#include <emmintrin.h>

Boolean gDataEditMode = false;

namespace {

// Star sizes in 1/256 pixel.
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

SInt32 DotSize(SInt32 difference, Boolean cap, UInt32 colour)
{
    const SInt32 d = SmoothDotSize(difference, colour);
    return cap ? std::min(d, kLargestDot) : d;
}

// The covered length of one pixel's span [pixel, pixel + 256) by [start, end].
SInt32 CoveredLength(SInt32 start, SInt32 end, SInt32 pixel)
{
    const SInt32 origin = pixel * 256;
    return std::min(end - origin, 256) - std::max(start - origin, 0);
}

// The grey level of the ramp, 0 to kGreyLevels, that white light of a
// coverage (0 to 256 x 256) adds to a pixel.
SInt32 LightLevel(SInt32 coverage)
{
    return (((coverage * 48) >> 16) + 1) >> 1;
}

// The pixel arithmetic of PlotWhite and PlotColouredCoverage at 32 bits and
// at 16 bits of either layout, the depth and layout fixed for a whole run of
// dots rather than asked at every pixel.
struct StarPixels32 {
    using Pixel = UInt32;
    static Pixel Add(Pixel p, UInt32 value) { return AddSaturated32(p, value); }
    static Pixel Dimmed(UInt32 colour, SInt32 level) { return PixelArithmetic::Dim32(colour, level); }
};

template <const PixelArithmetic::ChannelMasks& kMasks>
struct StarPixels16 {
    using Pixel = UInt16;
    const UDimTable16& table;
    static Pixel Add(Pixel p, UInt32 value) { return Pixel(PixelArithmetic::Add(p, value, kMasks)); }
    Pixel Dimmed(UInt32 colour, SInt32 level) const { return table.Dim(Pixel(colour), level); }
};

// A square wholly inside the image: each row is reached from the first
// pixel's address, with no call or bounds test per pixel, and the columns'
// covered lengths are found once. A pixel covered whole takes the colour
// added whole; a part takes it dimmed by the coverage. White light adds a
// grey of the ramp, and from the last level on white itself: adding white
// saturates every channel, as setting it does.
constexpr SInt32 kMostSquareColumns = 16;

template <class Ops>
void PlotSquareInside(const Ops& ops, SInt32 v, SInt32 h, SInt32 r, UInt32 colour, const UInt32* light,
                      UInt8* first, SInt32 rowBytes)
{
    using Pixel = typename Ops::Pixel;
    const SInt32 left = (h - r) >> 8;
    const SInt32 columns = ((h + r) >> 8) - left + 1;
    SInt32 wide[kMostSquareColumns];
    for (SInt32 c = 0; c < columns; ++c)
        wide[c] = CoveredLength(h - r, h + r, left + c);
    UInt8* row = first;
    for (SInt32 pv = (v - r) >> 8; pv <= (v + r) >> 8; ++pv, row += rowBytes) {
        const SInt32 high = CoveredLength(v - r, v + r, pv);
        Pixel* pixel = reinterpret_cast<Pixel*>(row);
        if (colour != 0) {
            for (SInt32 c = 0; c < columns; ++c) {
                const SInt32 coverage = high * wide[c];
                pixel[c] =
                    ops.Add(pixel[c], coverage == kFullCoverage ? colour : ops.Dimmed(colour, coverage >> 10));
            }
            continue;
        }
        for (SInt32 c = 0; c < columns; ++c) {
            pixel[c] = ops.Add(pixel[c], light[std::min(LightLevel(high * wide[c]), TScreenEnvironment::kGreyLevels)]);
        }
    }
}

// At 32 bits a square of three or four columns goes a row at a time through
// the SSE2 unit, one lane per column, with no loop over the columns: the
// rows and columns per dot vary from dot to dot, and a loop per column
// turned on branches the processor could not foresee. The four lanes are
// read and written back whole; lanes past the square are added nothing and
// keep their top byte, which an added pixel loses as AddSaturated32 clears it.
constexpr SInt32 kSquareLanes = 4;

// The light white adds at four coverages: the grey of the ramp, or white
// at its last level. A coverage is at most 256 x 256, which gives that last
// level, so no lane goes past it. In 'BGRA' the ramp's grey of level j is
// (j x 0xFFFF / kGreyLevels) >> 8 in each channel, which for levels 0 to 24
// is (j x 341) >> 5, white (255) at the last: found in the lanes, with no
// trip through memory to look it up.
static_assert(TScreenEnvironment::kGreyLevels == 24);

__m128i LightOfCoverage(__m128i coverage)
{
    const __m128i times48 = _mm_add_epi32(_mm_slli_epi32(coverage, 5), _mm_slli_epi32(coverage, 4));
    const __m128i level = _mm_srli_epi32(_mm_add_epi32(_mm_srli_epi32(times48, 16), _mm_set1_epi32(1)), 1);
    const __m128i grey = _mm_srli_epi32(_mm_madd_epi16(level, _mm_set1_epi32(341)), 5);
    return _mm_or_si128(_mm_or_si128(grey, _mm_slli_epi32(grey, 8)), _mm_slli_epi32(grey, 16));
}

class TRowOfFour {
public:
    // Found in the lanes from the square's reach past its first column's
    // left edge, as in TTwoRowsOfFour16: filled through memory, the lanes
    // waited for the scalar writes to land. A column is in the square when
    // the square reaches its left edge.
    TRowOfFour(SInt32 h, SInt32 r)
    {
        const SInt32 origin = ((h - r) >> 8) * 256;
        const __m128i edges = _mm_setr_epi32(0, 256, 512, 768);
        const __m128i start = _mm_sub_epi32(_mm_set1_epi32(h - r - origin), edges);
        const __m128i end = _mm_sub_epi32(_mm_set1_epi32(h + r - origin), edges);
        const __m128i beyond = _mm_cmpgt_epi32(end, _mm_set1_epi32(256));
        const __m128i until = _mm_or_si128(_mm_andnot_si128(beyond, end), _mm_and_si128(beyond, _mm_set1_epi32(256)));
        const __m128i from = _mm_andnot_si128(_mm_srai_epi32(start, 31), start);
        const __m128i covered = _mm_sub_epi32(until, from);
        const __m128i outside = _mm_cmplt_epi32(end, _mm_setzero_si128());
        fWide = _mm_andnot_si128(outside, covered);
        fKeep = _mm_or_si128(outside, _mm_set1_epi32(0x00FFFFFF));
        fTouched = _mm_andnot_si128(outside, _mm_set1_epi32(-1));
    }

    // Each lane's coverage by a row of the given covered height.
    __m128i Coverage(SInt32 high) const { return _mm_madd_epi16(fWide, _mm_set1_epi32(high)); }

    void Add(UInt8* row, __m128i added) const
    {
        auto* pixels = reinterpret_cast<__m128i*>(row);
        const __m128i sum = _mm_adds_epu8(_mm_loadu_si128(pixels), _mm_and_si128(added, fTouched));
        _mm_storeu_si128(pixels, _mm_and_si128(sum, fKeep));
    }

private:
    __m128i fWide;
    __m128i fKeep;
    __m128i fTouched;
};

// Dim32 of one colour at four levels of 0 to 64 at once, 64 giving the
// colour whole. Red and green are c x level / 64 exactly, as Dim32 keeps
// what they shed; blue is the sum of its terms truncated one by one.
class TColourDimmer {
public:
    explicit TColourDimmer(UInt32 colour)
        : fRedGreen(_mm_set1_epi32(SInt32((colour & 0x00FF0000u) | ((colour >> 8) & 0xFFu))))
    {
        const UInt32 blue = colour & 0xFFu;
        for (SInt32 bit = 0; bit <= kDimmerBitsSize; ++bit)
            fBlueTerms[bit] = _mm_set1_epi32(SInt32(blue >> (kDimmerBitsSize - bit)));
    }

    __m128i Dimmed(__m128i level) const
    {
        const __m128i both = _mm_or_si128(level, _mm_slli_epi32(level, 16));
        const __m128i scaled = _mm_srli_epi16(_mm_mullo_epi16(fRedGreen, both), kDimmerBitsSize);
        __m128i blue = _mm_setzero_si128();
        for (SInt32 bit = 0; bit <= kDimmerBitsSize; ++bit) {
            const __m128i flag = _mm_set1_epi32(1 << bit);
            const __m128i set = _mm_cmpeq_epi32(_mm_and_si128(level, flag), flag);
            blue = _mm_add_epi32(blue, _mm_and_si128(set, fBlueTerms[bit]));
        }
        const __m128i red = _mm_and_si128(scaled, _mm_set1_epi32(0x00FF0000));
        const __m128i green = _mm_and_si128(_mm_slli_epi32(scaled, 8), _mm_set1_epi32(0x0000FF00));
        return _mm_or_si128(_mm_or_si128(red, green), blue);
    }

private:
    __m128i fRedGreen;
    __m128i fBlueTerms[kDimmerBitsSize + 1];
};

void PlotSquareInRowsOfFour(SInt32 v, SInt32 h, SInt32 r, UInt32 colour, UInt8* first, SInt32 rowBytes)
{
    const TRowOfFour rows(h, r);
    const SInt32 bottom = (v + r) >> 8;
    UInt8* row = first;
    if (colour != 0) {
        const TColourDimmer dimmer(colour);
        for (SInt32 pv = (v - r) >> 8; pv <= bottom; ++pv, row += rowBytes) {
            const __m128i level = _mm_srli_epi32(rows.Coverage(CoveredLength(v - r, v + r, pv)), 10);
            rows.Add(row, dimmer.Dimmed(level));
        }
        return;
    }
    for (SInt32 pv = (v - r) >> 8; pv <= bottom; ++pv, row += rowBytes)
        rows.Add(row, LightOfCoverage(rows.Coverage(CoveredLength(v - r, v + r, pv))));
}

// A square of one or two columns goes two rows at a time, the upper row's
// pixels in the low lanes and the lower row's in the high ones, each row
// read and written as eight bytes. A last odd row is paired with itself:
// the lower pair is written first, so that the upper one's sums stay. As
// in TRowOfFour, a second column past the square is added nothing and keeps
// its top byte.
class TTwoRowsOfTwo {
public:
    TTwoRowsOfTwo(SInt32 h, SInt32 r, SInt32 columns)
    {
        const SInt32 left = (h - r) >> 8;
        const SInt32 first = CoveredLength(h - r, h + r, left);
        const SInt32 second = columns > 1 ? CoveredLength(h - r, h + r, left + 1) : 0;
        fWide = _mm_setr_epi32(first, second, first, second);
        const SInt32 channels = 0x00FFFFFF;
        fKeep = columns > 1 ? _mm_set1_epi32(channels) : _mm_setr_epi32(channels, -1, channels, -1);
        fTouched = _mm_cmpeq_epi32(fKeep, _mm_set1_epi32(channels));
    }

    // Each lane's coverage by the upper and the lower row's covered heights.
    __m128i Coverage(SInt32 upper, SInt32 lower) const
    {
        return _mm_madd_epi16(fWide, _mm_setr_epi32(upper, upper, lower, lower));
    }

    void Add(UInt8* upper, UInt8* lower, __m128i added) const
    {
        auto* high = reinterpret_cast<__m128i*>(upper);
        auto* low = reinterpret_cast<__m128i*>(lower);
        const __m128i pixels = _mm_unpacklo_epi64(_mm_loadl_epi64(high), _mm_loadl_epi64(low));
        const __m128i sum = _mm_and_si128(_mm_adds_epu8(pixels, _mm_and_si128(added, fTouched)), fKeep);
        _mm_storel_epi64(low, _mm_unpackhi_epi64(sum, sum));
        _mm_storel_epi64(high, sum);
    }

private:
    __m128i fWide;
    __m128i fKeep;
    __m128i fTouched;
};

// Two rows at a time from the top, the pair's covered heights giving what
// is added; a last odd row is paired with itself, its lower half covered
// nothing.
template <class Rows, class Added>
[[gnu::always_inline]] inline void PlotRowPairs(SInt32 v, SInt32 r, const Rows& rows, UInt8* first, SInt32 rowBytes,
                                                Added added)
{
    const SInt32 bottom = (v + r) >> 8;
    UInt8* row = first;
    for (SInt32 pv = (v - r) >> 8; pv <= bottom; pv += 2, row += 2 * rowBytes) {
        const bool pair = pv < bottom;
        const SInt32 lower = pair ? CoveredLength(v - r, v + r, pv + 1) : 0;
        rows.Add(row, pair ? row + rowBytes : row, added(CoveredLength(v - r, v + r, pv), lower));
    }
}

void PlotSquareInRowPairs(SInt32 v, SInt32 h, SInt32 r, SInt32 columns, UInt32 colour, UInt8* first,
                          SInt32 rowBytes)
{
    const TTwoRowsOfTwo rows(h, r, columns);
    if (colour != 0) {
        const TColourDimmer dimmer(colour);
        PlotRowPairs(v, r, rows, first, rowBytes, [&](SInt32 upper, SInt32 lower) {
            return dimmer.Dimmed(_mm_srli_epi32(rows.Coverage(upper, lower), 10));
        });
        return;
    }
    PlotRowPairs(v, r, rows, first, rowBytes,
                 [&](SInt32 upper, SInt32 lower) { return LightOfCoverage(rows.Coverage(upper, lower)); });
}

// At 16 bits a square of up to four columns goes two rows at a time, the
// upper row's four pixels in the low lanes and the lower row's in the high
// ones, each row read and written as eight bytes, the lower row first as
// above. Lanes past the square are added nothing and written back as they
// were read; the others lose the unused top bit, as Add clears it.
template <const PixelArithmetic::ChannelMasks& kMasks>
class TTwoRowsOfFour16 {
public:
    // Found in the lanes from the square's reach past its first column's
    // left edge, 0 to 255 and below 1024: filled through memory, the
    // lanes could not be read back before the scalar writes had landed.
    // A column the square reaches only at its edge is in the square and
    // covered nothing.
    TTwoRowsOfFour16(SInt32 h, SInt32 r)
    {
        const SInt32 origin = ((h - r) >> 8) * 256;
        const __m128i edges = _mm_setr_epi16(0, 256, 512, 768, 0, 256, 512, 768);
        const __m128i start = _mm_sub_epi16(_mm_set1_epi16(SInt16(h - r - origin)), edges);
        const __m128i end = _mm_sub_epi16(_mm_set1_epi16(SInt16(h + r - origin)), edges);
        const __m128i covered = _mm_sub_epi16(_mm_min_epi16(end, _mm_set1_epi16(256)),
                                              _mm_max_epi16(start, _mm_setzero_si128()));
        fWide = _mm_max_epi16(covered, _mm_setzero_si128());
        fKeep = _mm_cmplt_epi16(end, _mm_setzero_si128());
    }

    // Each lane's level, its coverage >> 10, from the rows' covered
    // heights: the product of at most 256 x 256 x 64 kept above 16 bits.
    __m128i Levels(SInt32 upper, SInt32 lower) const { return ScaledCoverage(upper * 64, lower * 64); }

    // Each lane's grey level of white light, 0 to kGreyLevels.
    __m128i LightLevels(SInt32 upper, SInt32 lower) const
    {
        return _mm_avg_epu16(ScaledCoverage(upper * 48, lower * 48), _mm_setzero_si128());
    }

    void Add(UInt8* upper, UInt8* lower, __m128i added) const
    {
        auto* high = reinterpret_cast<__m128i*>(upper);
        auto* low = reinterpret_cast<__m128i*>(lower);
        const __m128i pixels = _mm_unpacklo_epi64(_mm_loadl_epi64(high), _mm_loadl_epi64(low));
        const __m128i sum = PixelArithmetic::AddEight16<kMasks>(pixels, added);
        const __m128i kept = _mm_or_si128(_mm_andnot_si128(fKeep, sum), _mm_and_si128(fKeep, pixels));
        _mm_storel_epi64(low, _mm_unpackhi_epi64(kept, kept));
        _mm_storel_epi64(high, kept);
    }

private:
    __m128i ScaledCoverage(SInt32 upper, SInt32 lower) const
    {
        const __m128i heights = _mm_unpacklo_epi64(_mm_set1_epi16(SInt16(upper)), _mm_set1_epi16(SInt16(lower)));
        return _mm_mulhi_epu16(fWide, heights);
    }

    __m128i fWide;
    __m128i fKeep;
};

// The white light of each lane's grey level at 16 bits: the ramp's grey of
// level j, j x 0xFFFF / kGreyLevels in each component, is (j x 21845) >> 3,
// of which a channel of n bits keeps the top n; the last level gives white.
// Found in the lanes, with no trip through memory to look it up.
template <const PixelArithmetic::ChannelMasks& kMasks>
__m128i LightOfLevels16(__m128i levels)
{
    const __m128i five = _mm_mulhi_epu16(_mm_slli_epi16(levels, 2), _mm_set1_epi16(21845));
    if constexpr (kMasks.green == PixelArithmetic::k565Masks.green) {
        const __m128i six = _mm_mulhi_epu16(_mm_slli_epi16(levels, 3), _mm_set1_epi16(21845));
        return _mm_or_si128(_mm_or_si128(_mm_slli_epi16(five, 11), _mm_slli_epi16(six, 5)), five);
    } else {
        return _mm_or_si128(_mm_or_si128(_mm_slli_epi16(five, 10), _mm_slli_epi16(five, 5)), five);
    }
}

// Inlined into the run's loop, as SplatSquareAs is and the steps it goes
// through, for the same reason.
template <const PixelArithmetic::ChannelMasks& kMasks>
[[gnu::always_inline]] inline void PlotSquareInRowPairs16(SInt32 v, SInt32 h, SInt32 r, UInt32 colour, UInt8* first,
                                                          SInt32 rowBytes)
{
    const TTwoRowsOfFour16<kMasks> rows(h, r);
    if (colour != 0) {
        const PixelArithmetic::UColourDimmer16<kMasks> dimmer(colour);
        PlotRowPairs(v, r, rows, first, rowBytes,
                     [&](SInt32 upper, SInt32 lower) { return dimmer.Dimmed(rows.Levels(upper, lower)); });
        return;
    }
    PlotRowPairs(v, r, rows, first, rowBytes, [&](SInt32 upper, SInt32 lower) {
        return LightOfLevels16<kMasks>(rows.LightLevels(upper, lower));
    });
}

// Squares of up to four columns whose rows can be read four pixels wide.
bool PlotSmallSquare(const StarPixels32&, SInt32 v, SInt32 h, SInt32 r, SInt32 columns, SInt32 room,
                     UInt32 colour, UInt8* first, SInt32 rowBytes)
{
    if (columns <= 2 && room >= 2)
        PlotSquareInRowPairs(v, h, r, columns, colour, first, rowBytes);
    else if (columns <= kSquareLanes && room >= kSquareLanes)
        PlotSquareInRowsOfFour(v, h, r, colour, first, rowBytes);
    else
        return false;
    return true;
}

template <const PixelArithmetic::ChannelMasks& kMasks>
[[gnu::always_inline]] inline bool PlotSmallSquare(const StarPixels16<kMasks>&, SInt32 v, SInt32 h, SInt32 r,
                                                   SInt32 columns, SInt32 room, UInt32 colour, UInt8* first,
                                                   SInt32 rowBytes)
{
    if (columns > kSquareLanes || room < kSquareLanes)
        return false;
    PlotSquareInRowPairs16<kMasks>(v, h, r, colour, first, rowBytes);
    return true;
}

// Most stars are white dots under a pixel across, which reach at most two
// columns and two rows. Such a dot, with a pixel's room to its right and
// below, goes through the 2 x 2 pixels from its first one with no branch on
// how many it reaches, the upper row's two pixels in the low lanes and the
// lower row's above them: which dot reaches one row and which two could not
// be foreseen. A row or column it does not reach is added nothing and
// written back as read; one it reaches only at its edge is added nothing
// and loses its unused bits, as in PlotSmallSquare. Coloured dots take the
// general path.
constexpr SInt32 kSubpixelDot = 256;

struct TSubpixelSquare {
    SInt32 wide[2];
    SInt32 high[2];
    bool secondColumn;
    bool secondRow;

    // CoveredLength of the first two columns and rows, from the square's
    // start within its first pixel: a side under 256 ends in the second at
    // the most. Worked out from there: CoveredLength in a loop over both
    // made the 32-bit star run about 7% slower.
    TSubpixelSquare(SInt32 v, SInt32 h, SInt32 r)
    {
        const SInt32 left = (h - r) & 0xFF;
        const SInt32 right = left + 2 * r;
        wide[0] = std::min(right, 256) - left;
        wide[1] = std::max(right - 256, 0);
        secondColumn = right >= 256;
        const SInt32 top = (v - r) & 0xFF;
        const SInt32 bottom = top + 2 * r;
        high[0] = std::min(bottom, 256) - top;
        high[1] = std::max(bottom - 256, 0);
        secondRow = bottom >= 256;
    }

    SInt32 Coverage(SInt32 row, SInt32 column) const { return high[row] * wide[column]; }
    SInt32 Level(SInt32 row, SInt32 column) const { return LightLevel(Coverage(row, column)); }

    // The 32-bit lanes of the pixels the square reaches, lanes 0 and 1 the
    // upper row.
    __m128i Touched() const
    {
        return _mm_setr_epi32(-1, -SInt32(secondColumn), -SInt32(secondRow), -SInt32(secondRow && secondColumn));
    }
};

[[gnu::always_inline]] inline void PlotSubpixelSquare(const StarPixels32&, SInt32 v, SInt32 h, SInt32 r,
                                                      UInt8* first, SInt32 rowBytes)
{
    const TSubpixelSquare square(v, h, r);
    const __m128i coverage = _mm_setr_epi32(square.Coverage(0, 0), square.Coverage(0, 1), square.Coverage(1, 0),
                                            square.Coverage(1, 1));
    const __m128i touched = square.Touched();
    auto* upper = reinterpret_cast<__m128i*>(first);
    auto* lower = reinterpret_cast<__m128i*>(first + rowBytes);
    const __m128i pixels = _mm_unpacklo_epi64(_mm_loadl_epi64(upper), _mm_loadl_epi64(lower));
    const __m128i sum = _mm_adds_epu8(pixels, _mm_and_si128(LightOfCoverage(coverage), touched));
    // A pixel added to loses its top byte, as AddSaturated32 clears it.
    const __m128i kept = _mm_andnot_si128(_mm_and_si128(touched, _mm_set1_epi32(SInt32(0xFF000000u))), sum);
    _mm_storel_epi64(lower, _mm_unpackhi_epi64(kept, kept));
    _mm_storel_epi64(upper, kept);
}

template <const PixelArithmetic::ChannelMasks& kMasks>
[[gnu::always_inline]] inline void PlotSubpixelSquare(const StarPixels16<kMasks>&, SInt32 v, SInt32 h, SInt32 r,
                                                      UInt8* first, SInt32 rowBytes)
{
    const TSubpixelSquare square(v, h, r);
    const __m128i added = LightOfLevels16<kMasks>(_mm_setr_epi16(
        SInt16(square.Level(0, 0)), SInt16(square.Level(0, 1)), SInt16(square.Level(1, 0)), SInt16(square.Level(1, 1)),
        0, 0, 0, 0));
    const __m128i touched32 = square.Touched();
    const __m128i touched = _mm_packs_epi32(touched32, touched32);
    UInt32 upperPixels;
    UInt32 lowerPixels;
    std::memcpy(&upperPixels, first, sizeof upperPixels);
    std::memcpy(&lowerPixels, first + rowBytes, sizeof lowerPixels);
    const __m128i pixels =
        _mm_unpacklo_epi32(_mm_cvtsi32_si128(SInt32(upperPixels)), _mm_cvtsi32_si128(SInt32(lowerPixels)));
    const __m128i sum = PixelArithmetic::AddEight16<kMasks>(pixels, added);
    const __m128i kept = _mm_or_si128(_mm_and_si128(touched, sum), _mm_andnot_si128(touched, pixels));
    lowerPixels = UInt32(_mm_cvtsi128_si32(_mm_srli_si128(kept, 4)));
    upperPixels = UInt32(_mm_cvtsi128_si32(kept));
    std::memcpy(first + rowBytes, &lowerPixels, sizeof lowerPixels);
    std::memcpy(first, &upperPixels, sizeof upperPixels);
}

// From four pixels on a star sparkles: the main square, and at the end of
// each arm a square of a quarter its size flanked by two of a sixth.
template <class Visit>
void ForEachSparkleSquare(SInt32 size, SInt32 v, SInt32 h, Visit visit)
{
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
        visit(square.size, square.v, square.h);
}

// How many dots ahead of the one drawn their pixels are asked for.
constexpr size_t kDotsAhead = 8;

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
    const TSubpixelDot dot{size, v, h, colour};
    DrawSubpixelStars(&dot, 1);
}

template <class Visit>
Boolean TScreenEnvironment::WithStarPixels(Visit visit)
{
    if (gDataEditMode || fQuickColours == nullptr || fBaseAddress == nullptr)
        return false;
    if (fBitDepthShift == 2) {
        if (fPixelFormat != kPixelFormatBGRA)
            return false;
        visit(StarPixels32{});
    } else if (fBitDepthShift == 1) {
        if (fPixelFormat == kPixelFormatL565)
            visit(StarPixels16<PixelArithmetic::k565Masks>{fQuickColours->dimmed16});
        else
            visit(StarPixels16<PixelArithmetic::k555Masks>{fQuickColours->dimmed16});
    } else {
        return false;
    }
    return true;
}

void TScreenEnvironment::DrawSubpixelStars(const TSubpixelDot* dots, size_t count)
{
    if (!fQuickColoursReady)
        BuildQuickColours();
    if (WithStarPixels([&](const auto& ops) { DrawDotsAs(ops, dots, count); }))
        return;
    for (size_t i = 0; i < count; ++i) {
        const TSubpixelDot& dot = dots[i];
        if (dot.size < kSparkleSize)
            SplatSquare(dot.size, dot.v, dot.h, dot.colour);
        else
            ForEachSparkleSquare(dot.size, dot.v, dot.h,
                                 [&](SInt32 size, SInt32 v, SInt32 h) { SplatSquare(size, v, h, dot.colour); });
    }
}

// Inlined into the run's loop: as a call of its own, each dot saved and
// restored the SSE registers the row steps use.
template <class Ops>
[[gnu::always_inline]] inline void TScreenEnvironment::SplatSquareAs(const Ops& ops, SInt32 size, SInt32 v, SInt32 h,
                                                                     UInt32 colour)
{
    const SInt32 r = size >> 1;
    const UInt32 left = UInt32(((h - r) >> 8) - fPixelOriginH);
    const UInt32 right = UInt32(((h + r) >> 8) - fPixelOriginH);
    const UInt32 top = UInt32(((v - r) >> 8) - fPixelOriginV);
    const UInt32 bottom = UInt32(((v + r) >> 8) - fPixelOriginV);
    const bool subpixel = size < kSubpixelDot && colour == 0 && left < UInt32(std::max(fPixelWidth - 1, 0)) &&
                          top < UInt32(std::max(fPixelHeight - 1, 0));
    if (!subpixel && (left >= UInt32(fPixelWidth) || right >= UInt32(fPixelWidth) || top >= UInt32(fPixelHeight) ||
                      bottom >= UInt32(fPixelHeight) || right - left >= UInt32(kMostSquareColumns))) {
        SplatSquare(size, v, h, colour);
        return;
    }
    auto* first = reinterpret_cast<UInt8*>(fBaseAddress + SInt32(top) * fRowBytes + SInt32(left << fBitDepthShift));
    if (subpixel) {
        PlotSubpixelSquare(ops, v, h, r, first, fRowBytes);
    } else {
        const SInt32 columns = SInt32(right - left) + 1;
        const SInt32 room = fPixelWidth - SInt32(left);
        if (!PlotSmallSquare(ops, v, h, r, columns, room, colour, first, fRowBytes))
            PlotSquareInside(ops, v, h, r, colour, fQuickColours->lightAdded, first, fRowBytes);
    }
    fLastPixel = fBaseAddress + SInt32(bottom) * fRowBytes + SInt32(right << fBitDepthShift);
}

template <class Ops>
void TScreenEnvironment::DrawDotsAs(const Ops& ops, const TSubpixelDot* dots, size_t count)
{
    for (size_t i = 0; i < std::min(count, kDotsAhead); ++i)
        PrefetchDot(dots[i]);
    for (size_t i = 0; i < count; ++i) {
        if (i + kDotsAhead < count)
            PrefetchDot(dots[i + kDotsAhead]);
        const TSubpixelDot& dot = dots[i];
        if (dot.size < kSparkleSize)
            SplatSquareAs(ops, dot.size, dot.v, dot.h, dot.colour);
        else
            ForEachSparkleSquare(dot.size, dot.v, dot.h, [&](SInt32 size, SInt32 v, SInt32 h) {
                SplatSquareAs(ops, size, v, h, dot.colour);
            });
    }
}

// The first and last pixel of each row of the dot's square, when they lie
// in the image.
void TScreenEnvironment::PrefetchDot(const TSubpixelDot& dot) const
{
    const SInt32 r = dot.size >> 1;
    const UInt32 left = UInt32(((dot.h - r) >> 8) - fPixelOriginH);
    const UInt32 right = UInt32(((dot.h + r) >> 8) - fPixelOriginH);
    const UInt32 top = UInt32(((dot.v - r) >> 8) - fPixelOriginV);
    const UInt32 bottom = UInt32(((dot.v + r) >> 8) - fPixelOriginV);
    if (left >= UInt32(fPixelWidth) || right >= UInt32(fPixelWidth) || top >= UInt32(fPixelHeight) ||
        bottom >= UInt32(fPixelHeight))
        return;
    const char* row = fBaseAddress + SInt32(top) * fRowBytes;
    for (UInt32 v = top; v <= bottom; ++v, row += fRowBytes) {
        __builtin_prefetch(row + (left << fBitDepthShift), 1);
        __builtin_prefetch(row + (right << fBitDepthShift), 1);
    }
}

void TScreenEnvironment::SplatSquare(SInt32 size, SInt32 v, SInt32 h, UInt32 colour)
{
    const SInt32 r = size >> 1;
    Ptr first = PixelAt((h - r) >> 8, (v - r) >> 8);
    Ptr last = PixelAt((h + r) >> 8, (v + r) >> 8);
    const Boolean narrow = ((h + r) >> 8) - ((h - r) >> 8) < kMostSquareColumns;
    if (first != nullptr && last != nullptr && narrow &&
        WithStarPixels([&](const auto& ops) {
            PlotSquareInside(ops, v, h, r, colour, fQuickColours->lightAdded, reinterpret_cast<UInt8*>(first),
                             fRowBytes);
        })) {
        fLastPixel = last;
        return;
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
    const SInt32 added = LightLevel(coverage);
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
    if (fBitDepthShift == 1)
        fQuickColours->dimmed16.Build(fPixelFormat);
    for (SInt32 j = 0; j < kGreyLevels; ++j) {
        const UInt16 component = UInt16(UInt32(j) * 0xFFFF / kGreyLevels);
        entries[kQuickGreyRamp + j] = ColourToPixel(RGBColor{component, component, component});
        if (indexed)
            fQuickColours->levelOfIndex[entries[kQuickGreyRamp + j] & 0xFF] = UInt8(j);
    }
    if (indexed)
        fQuickColours->levelOfIndex[entries[kQuickWhite] & 0xFF] = UInt8(kGreyLevels);
    std::copy_n(entries + kQuickGreyRamp, kGreyLevels, fQuickColours->lightAdded);
    fQuickColours->lightAdded[kGreyLevels] = entries[kQuickWhite];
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
