/*
 * Turns blocks of fixed-point directions by a matrix and projects them stereographically, eight
 * lanes at a time where the processor has AVX2. TransformDirectionBlock picks the wide or the
 * single path at run time. The two projection functions have no such choice inside, so their
 * caller must ask HasWideIntegerArithmetic first. All the wide code rests on MultiplyFixed, which
 * multiplies 1.31 fractions lane by lane.
 */
#include "renderer/UDirectionBlock.h"

#include "core/UFixedMath.h"

#include <immintrin.h>

namespace {

constexpr size_t kLanes = 8;

// Whole groups of eight: the lanes past the count hold whatever the arrays
// held, and their results are never read.
size_t GroupsOf(size_t count)
{
    // Rounds up: 8 directions make one group, 9 make two, 0 none. The block size of 256 is a
    // multiple of eight, so the last group still ends inside the arrays.
    return (count + kLanes - 1) / kLanes;
}

// AVX2 is enabled function by function, so the rest of the file still runs on processors without
// it. The helpers are inlined into callers that carry the same target.
#define WIDE_CODE __attribute__((target("avx2"), always_inline)) inline

// The unaligned form is needed because the arrays promise only the alignment of SInt32.
WIDE_CODE __m256i Load(const std::array<SInt32, kDirectionBlockSize>& values, size_t group)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(values.data() + group * kLanes));
}

WIDE_CODE void Store(std::array<SInt32, kDirectionBlockSize>& values, size_t group, __m256i lanes)
{
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(values.data() + group * kLanes), lanes);
}

// FixedMultiply in each lane: bits 31 to 62 of the 64-bit products. The
// even lanes' products are shifted down into their low halves, the odd
// lanes' up into their high halves.
WIDE_CODE __m256i MultiplyFixed(__m256i a, __m256i b)
{
    // The multiply takes only the even lanes, as signed numbers. In 1.31, 0.5 times 0.5 is 2^30 *
    // 2^30 = 2^60, and shifted down by 31 that is 2^29, or 0.25. A logical shift will do, since
    // only the low half is kept.
    const __m256i even = _mm256_srli_epi64(_mm256_mul_epi32(a, b), 31);
    const __m256i odd = _mm256_slli_epi64(_mm256_mul_epi32(_mm256_srli_epi64(a, 32), _mm256_srli_epi64(b, 32)), 1);
    // The mask 0xAA takes lanes 1, 3, 5 and 7 from odd and the others from even.
    return _mm256_blend_epi32(even, odd, 0xAA);
}

// Each product is cut to 32 bits before the sum; adding the full products first could change the
// last bits of the result.
WIDE_CODE __m256i RowTimes(const SInt32 (&row)[3], __m256i x, __m256i y, __m256i z)
{
    const __m256i first = MultiplyFixed(_mm256_set1_epi32(row[0]), x);
    const __m256i second = MultiplyFixed(_mm256_set1_epi32(row[1]), y);
    const __m256i third = MultiplyFixed(_mm256_set1_epi32(row[2]), z);
    return _mm256_add_epi32(_mm256_add_epi32(first, second), third);
}

__attribute__((target("avx2"))) void WideTransform(const TFixedMatrix& matrix, const UDirectionBlock& in,
                                                   UDirectionBlock& out)
{
    // All three components are loaded before any is stored, which is what lets out be the same
    // block as in.
    for (size_t group = 0; group < GroupsOf(in.count); ++group) {
        const __m256i x = Load(in.x, group);
        const __m256i y = Load(in.y, group);
        const __m256i z = Load(in.z, group);
        Store(out.x, group, RowTimes(matrix.m[0], x, y, z));
        Store(out.y, group, RowTimes(matrix.m[1], x, y, z));
        Store(out.z, group, RowTimes(matrix.m[2], x, y, z));
    }
}

// The result is gathered in a local vector first, so that out may be in here too.
void TransformOneAtATime(const TFixedMatrix& matrix, const UDirectionBlock& in, UDirectionBlock& out)
{
    for (size_t i = 0; i < in.count; ++i) {
        TFixedVector turned;
        FixedMatrixTimesVector(turned, matrix, in.At(i));
        out.x[i] = turned.x;
        out.y[i] = turned.y;
        out.z[i] = turned.z;
    }
}

} // namespace

Boolean HasWideIntegerArithmetic()
{
    // The compiler's check asks the system too: the 256-bit registers count
    // only when it saves them.
    static const Boolean sWide = [] {
        __builtin_cpu_init();
        return Boolean(__builtin_cpu_supports("avx2") != 0);
    }();
    return sWide;
}

void TransformDirectionBlock(const TFixedMatrix& matrix, const UDirectionBlock& in, UDirectionBlock& out)
{
    if (HasWideIntegerArithmetic())
        WideTransform(matrix, in, out);
    else
        TransformOneAtATime(matrix, in, out);
    out.count = in.count;
}

// The stereographic projection's arithmetic, as TStereographicProjection
// does it for one direction; see there.

__attribute__((target("avx2"))) void WideStereographicPoints(const UDirectionBlock& view, SInt32 twiceScale,
                                                             VPoint centre, UProjectedBlock& out)
{
    // Works out v = centre + s * x * (3 - z) / 2, and h likewise from y with the sign reversed, s
    // being half of twiceScale. The factor (3 - z) / 2 replaces the division 2 / (1 + z): they
    // agree at z = 1 and stay close near it. With s = 1000 and x = z = 0.5, a is 1000, d is 250,
    // rows is 1250 and v moves by 625.
    const __m256i s2 = _mm256_set1_epi32(twiceScale);
    const __m256i cv = _mm256_set1_epi32(centre.v);
    const __m256i ch = _mm256_set1_epi32(centre.h);
    for (size_t group = 0; group < GroupsOf(view.count); ++group) {
        const __m256i x = Load(view.x, group);
        const __m256i y = Load(view.y, group);
        const __m256i c = MultiplyFixed(Load(view.z, group), s2);
        const __m256i a = MultiplyFixed(x, s2);
        const __m256i b = MultiplyFixed(y, s2);
        const __m256i d = _mm256_srai_epi32(MultiplyFixed(c, x), 1);
        const __m256i e = _mm256_srai_epi32(MultiplyFixed(c, y), 1);
        const __m256i rows = _mm256_sub_epi32(_mm256_add_epi32(a, _mm256_srai_epi32(a, 1)), d);
        const __m256i columns = _mm256_sub_epi32(_mm256_add_epi32(b, _mm256_srai_epi32(b, 1)), e);
        // Doubling the scale keeps one extra bit through the multiplications; this last shift
        // removes it and rounds down, for negative offsets too.
        Store(out.v, group, _mm256_add_epi32(cv, _mm256_srai_epi32(rows, 1)));
        Store(out.h, group, _mm256_sub_epi32(ch, _mm256_srai_epi32(columns, 1)));
    }
}

__attribute__((target("avx2"))) void WideStereographicSubpixels(const UDirectionBlock& view, SInt32 scale,
                                                                int shift, VPoint centre, UProjectedBlock& out)
{
    // The same formula without the doubled scale: x * s = 4000 and z = 0.5 give 4000 + 2000 - 1000
    // = 5000, about 19.5 pixels in 1/256 units. Columns are formed already negated, so both
    // centres are added.
    const __m256i s = _mm256_set1_epi32(scale);
    const __m256i cv = _mm256_set1_epi32(centre.v);
    const __m256i ch = _mm256_set1_epi32(centre.h);
    const __m128i count = _mm_cvtsi32_si128(shift);
    for (size_t group = 0; group < GroupsOf(view.count); ++group) {
        // Shifting x and y up before the multiply keeps low bits that the product would lose. The
        // shifted value must still fit 32 bits: with a shift of 3, x and y must stay within 0.125
        // of the view axis or the lane wraps. z is not shifted, being only a factor.
        const __m256i x = _mm256_sll_epi32(Load(view.x, group), count);
        const __m256i y = _mm256_sll_epi32(Load(view.y, group), count);
        const __m256i z = Load(view.z, group);
        const __m256i a = MultiplyFixed(x, s);
        const __m256i b = MultiplyFixed(y, s);
        const __m256i d = MultiplyFixed(MultiplyFixed(x, z), s);
        const __m256i f = MultiplyFixed(MultiplyFixed(y, z), s);
        const __m256i rows = _mm256_sub_epi32(_mm256_add_epi32(a, _mm256_srai_epi32(a, 1)), _mm256_srai_epi32(d, 1));
        const __m256i columns =
            _mm256_sub_epi32(_mm256_srai_epi32(f, 1), _mm256_add_epi32(b, _mm256_srai_epi32(b, 1)));
        Store(out.v, group, _mm256_add_epi32(cv, rows));
        Store(out.h, group, _mm256_add_epi32(ch, columns));
    }
}
