#include "toolbox/TbJpegCodec.h"

#include <algorithm>
#include <cmath>

#include <emmintrin.h>
#include <xmmintrin.h>

namespace {

// The tables of the JPEG standard's annex K, in natural order.
constexpr std::uint8_t kLuminanceQuant[64] = {
    16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,  14, 13, 16, 24, 40,  57,
    69, 56, 14, 17, 22,  29,  51,  87,  80, 62, 18, 22, 37,  56,  68,  109, 103, 77, 24, 35, 55,  64,
    81, 104, 113, 92, 49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
constexpr std::uint8_t kChrominanceQuant[64] = {
    17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99,
    99, 99, 47, 66, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};

// Huffman tables of annex K: the count of codes of each length 1 to 16,
// then the symbols in code order.
struct SHuffmanSpec {
    std::uint8_t counts[16];
    std::vector<std::uint8_t> symbols;
};

const SHuffmanSpec kDcLuminance{{0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0},
                                {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}};
const SHuffmanSpec kDcChrominance{{0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0},
                                  {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}};
const SHuffmanSpec kAcLuminance{
    {0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d},
    {0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61, 0x07, 0x22, 0x71,
     0x14, 0x32, 0x81, 0x91, 0xa1, 0x08, 0x23, 0x42, 0xb1, 0xc1, 0x15, 0x52, 0xd1, 0xf0, 0x24, 0x33, 0x62, 0x72,
     0x82, 0x09, 0x0a, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x34, 0x35, 0x36, 0x37,
     0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59,
     0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x83,
     0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a, 0xa2, 0xa3,
     0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3,
     0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe1, 0xe2,
     0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf1, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa}};
const SHuffmanSpec kAcChrominance{
    {0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77},
    {0x00, 0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31, 0x06, 0x12, 0x41, 0x51, 0x07, 0x61, 0x71, 0x13, 0x22,
     0x32, 0x81, 0x08, 0x14, 0x42, 0x91, 0xa1, 0xb1, 0xc1, 0x09, 0x23, 0x33, 0x52, 0xf0, 0x15, 0x62, 0x72, 0xd1,
     0x0a, 0x16, 0x24, 0x34, 0xe1, 0x25, 0xf1, 0x17, 0x18, 0x19, 0x1a, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x35, 0x36,
     0x37, 0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58,
     0x59, 0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a,
     0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a,
     0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba,
     0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda,
     0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa}};

using THuffman = TbJpegCodec::SHuffmanCode;

// Canonical codes: lengths in order, each code one more than the last,
// doubled at each longer length.
THuffman MakeHuffman(const SHuffmanSpec& spec)
{
    THuffman huffman;
    std::uint16_t code = 0;
    std::size_t next = 0;
    for (int length = 1; length <= 16; ++length) {
        for (int i = 0; i < spec.counts[length - 1]; ++i, ++code, ++next) {
            huffman.length[spec.symbols[next]] = std::uint8_t(length);
            huffman.code[spec.symbols[next]] = code;
        }
        code = std::uint16_t(code << 1);
    }
    return huffman;
}

const THuffman& Huffman(int which)
{
    static const THuffman codes[4] = {MakeHuffman(kDcLuminance), MakeHuffman(kAcLuminance),
                                      MakeHuffman(kDcChrominance), MakeHuffman(kAcChrominance)};
    return codes[which];
}

// Natural index of each coefficient in zig-zag order: along the
// anti-diagonals, alternating direction.
std::array<std::uint8_t, 64> MakeZigZag()
{
    std::array<std::uint8_t, 64> order{};
    int n = 0;
    for (int sum = 0; sum < 15; ++sum) {
        for (int i = 0; i < 8; ++i) {
            const int row = sum % 2 == 0 ? sum - i : i;
            const int column = sum - row;
            if (row >= 0 && row < 8 && column >= 0 && column < 8)
                order[std::size_t(n++)] = std::uint8_t(row * 8 + column);
        }
    }
    return order;
}

const std::array<std::uint8_t, 64>& ZigZag()
{
    static const std::array<std::uint8_t, 64> order = MakeZigZag();
    return order;
}

// The scale of each output of the fast transform below against the true
// one: 1 for the first, cos(k pi / 16) sqrt(2) for the others, so that the
// scaling folds into the quantiser's divisors.
const std::array<double, 8>& TransformScales()
{
    static const std::array<double, 8> scales = [] {
        std::array<double, 8> t{};
        const double pi = std::acos(-1.0);
        for (int k = 0; k < 8; ++k)
            t[std::size_t(k)] = k == 0 ? 1.0 : std::cos(k * pi / 16) * std::sqrt(2.0);
        return t;
    }();
    return scales;
}

// One dimension of the forward transform over eight rows of four values,
// each column in place: the factorisation of Arai, Agui and Nakajima, five
// multiplies where the plain sums take sixty-four. The outputs are scaled
// as TransformScales says, times eight over both dimensions. Four columns
// go at once; each lane takes the very operations a column alone would.
void Transform8(__m128* p)
{
    const __m128 t0 = _mm_add_ps(p[0], p[7]), t7 = _mm_sub_ps(p[0], p[7]);
    const __m128 t1 = _mm_add_ps(p[1], p[6]), t6 = _mm_sub_ps(p[1], p[6]);
    const __m128 t2 = _mm_add_ps(p[2], p[5]), t5 = _mm_sub_ps(p[2], p[5]);
    const __m128 t3 = _mm_add_ps(p[3], p[4]), t4 = _mm_sub_ps(p[3], p[4]);
    // Even part.
    const __m128 e10 = _mm_add_ps(t0, t3), e13 = _mm_sub_ps(t0, t3);
    const __m128 e11 = _mm_add_ps(t1, t2), e12 = _mm_sub_ps(t1, t2);
    p[0] = _mm_add_ps(e10, e11);
    p[4] = _mm_sub_ps(e10, e11);
    const __m128 z1 = _mm_mul_ps(_mm_add_ps(e12, e13), _mm_set1_ps(0.707106781f));
    p[2] = _mm_add_ps(e13, z1);
    p[6] = _mm_sub_ps(e13, z1);
    // Odd part.
    const __m128 o10 = _mm_add_ps(t4, t5), o11 = _mm_add_ps(t5, t6), o12 = _mm_add_ps(t6, t7);
    const __m128 z5 = _mm_mul_ps(_mm_sub_ps(o10, o12), _mm_set1_ps(0.382683433f));
    const __m128 z2 = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(0.541196100f), o10), z5);
    const __m128 z4 = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(1.306562965f), o12), z5);
    const __m128 z3 = _mm_mul_ps(o11, _mm_set1_ps(0.707106781f));
    const __m128 z11 = _mm_add_ps(t7, z3), z13 = _mm_sub_ps(t7, z3);
    p[5] = _mm_add_ps(z13, z2);
    p[3] = _mm_sub_ps(z13, z2);
    p[1] = _mm_add_ps(z11, z4);
    p[7] = _mm_sub_ps(z11, z4);
}

// A block transposed, four lanes wide: [i] holds column i % 8 of the
// block, its rows 4 (i / 8) to 4 (i / 8) + 3 in the lanes.
struct TColumns {
    __m128 rows[16];
    __m128& operator[](std::size_t i) { return rows[i]; }
};

void Transpose(const float* block, TColumns& out)
{
    for (int h = 0; h < 2; ++h)
        for (int quarter = 0; quarter < 2; ++quarter) {
            // Rows 4 quarter .. 4 quarter + 3, columns 4 h .. 4 h + 3.
            const float* at = block + quarter * 32 + h * 4;
            __m128 a = _mm_loadu_ps(at), b = _mm_loadu_ps(at + 8), c = _mm_loadu_ps(at + 16),
                   d = _mm_loadu_ps(at + 24);
            _MM_TRANSPOSE4_PS(a, b, c, d);
            __m128* to = &out[std::size_t(quarter * 8 + h * 4)];
            to[0] = a, to[1] = b, to[2] = c, to[3] = d;
        }
}

// The two-dimensional transform of a block of samples less 128, in place,
// scaled as Transform8 leaves it: first along the rows, then the columns.
void ForwardTransform(float* block)
{
    TColumns transposed;
    Transpose(block, transposed);
    Transform8(&transposed[0]);
    Transform8(&transposed[8]);
    float rows[64];
    for (std::size_t i = 0; i < 16; ++i)
        _mm_storeu_ps(rows + (i % 8) * 8 + (i / 8) * 4, transposed[i]);
    TColumns columns;
    Transpose(rows, columns);
    Transform8(&columns[0]);
    Transform8(&columns[8]);
    for (std::size_t i = 0; i < 16; ++i)
        _mm_storeu_ps(block + (i % 8) * 8 + (i / 8) * 4, columns[i]);
}

// The entropy-coded bits, gathered 32 at a time. The bytes go straight
// into the picture through a pointer, the room made a block ahead.
class TBitWriter {
public:
    explicit TBitWriter(std::vector<std::uint8_t>& out) : fOut(out), fUsed(out.size()) {}
    // Room for a block's bits at their worst, every byte stuffed.
    void MakeRoom()
    {
        constexpr std::size_t kBlockMost = 2 * (64 * 32 / 8) + 8;
        if (fOut.size() - fUsed < kBlockMost)
            fOut.resize(std::max(2 * fOut.size(), fUsed + kBlockMost));
    }
    // count is at most 32.
    void Put(std::uint32_t bits, int count)
    {
        fBuffer = fBuffer << count | (bits & std::uint32_t((std::uint64_t(1) << count) - 1));
        fCount += count;
        if (fCount >= 32) {
            fCount -= 32;
            Bytes(std::uint32_t(fBuffer >> fCount), 4);
        }
    }
    // The last byte filled with one bits; the picture takes its size.
    void Flush()
    {
        if (fCount % 8 != 0)
            Put(0x7F, 8 - fCount % 8);
        Bytes(std::uint32_t(fBuffer << (32 - fCount)), fCount / 8);
        fCount = 0;
        fOut.resize(fUsed);
    }

private:
    // The top count bytes of the word, most significant first.
    void Bytes(std::uint32_t word, int count)
    {
        std::uint8_t* at = fOut.data() + fUsed;
        for (int i = 0; i < count; ++i) {
            const auto byte = std::uint8_t(word >> (24 - 8 * i));
            *at++ = byte;
            if (byte == 0xFF)
                *at++ = 0;   // a data byte 0xFF is stuffed so it is no marker
        }
        fUsed = std::size_t(at - fOut.data());
    }

    std::vector<std::uint8_t>& fOut;
    std::size_t fUsed;
    std::uint64_t fBuffer = 0;
    int fCount = 0;
};

// Bits of a coefficient's magnitude, and those bits as JPEG stores them.
int Category(int value)
{
    const unsigned magnitude = unsigned(value < 0 ? -value : value);
    return magnitude == 0 ? 0 : 32 - __builtin_clz(magnitude);
}

std::uint32_t ValueBits(int value, int bits) { return std::uint32_t(value < 0 ? value + (1 << bits) - 1 : value); }

// The transform's outputs times their scales, rounded to nearest with
// halves away from zero: the magnitude rounded, its sign put back.
void Quantise(const float* samples, const float* scales, std::int32_t* out)
{
    const __m128 half = _mm_set1_ps(0.5f);
    const __m128 signBit = _mm_set1_ps(-0.0f);
    for (int i = 0; i < 64; i += 4) {
        const __m128 q = _mm_mul_ps(_mm_loadu_ps(samples + i), _mm_loadu_ps(scales + i));
        const __m128i rounded = _mm_cvttps_epi32(_mm_add_ps(_mm_andnot_ps(signBit, q), half));
        const __m128i sign = _mm_srai_epi32(_mm_castps_si128(q), 31);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_sub_epi32(_mm_xor_si128(rounded, sign), sign));
    }
}

class TScanCoder {
public:
    TScanCoder(std::vector<std::uint8_t>& out, const std::array<std::array<float, 64>, 2>& scales)
        : fBits(out), fScales(scales), fZigZag(ZigZag()), fHuffman{&Huffman(0), &Huffman(1), &Huffman(2), &Huffman(3)}
    {
    }

    // component 0 luminance, 1 and 2 chrominance; the samples are
    // transformed in place.
    void Block(float* samples, int component)
    {
        ForwardTransform(samples);
        const int table = component == 0 ? 0 : 1;
        const THuffman& dc = *fHuffman[table * 2];
        const THuffman& ac = *fHuffman[table * 2 + 1];
        std::int32_t natural[64];
        Quantise(samples, fScales[std::size_t(table)].data(), natural);
        int quantised[64];
        // Which of the coefficients after the first are not zero, bit i for
        // coefficient i in zig-zag order.
        std::uint64_t nonZero = 0;
        for (int i = 0; i < 64; ++i) {
            quantised[i] = natural[fZigZag[std::size_t(i)]];
            nonZero |= std::uint64_t(quantised[i] != 0) << i;
        }
        nonZero &= ~std::uint64_t(1);
        fBits.MakeRoom();
        const int difference = quantised[0] - fLastDc[component];
        fLastDc[component] = quantised[0];
        const int dcBits = Category(difference);
        Coded(dc, dcBits, difference, dcBits);
        int last = 0;
        while (nonZero != 0) {
            const int i = __builtin_ctzll(nonZero);
            nonZero &= nonZero - 1;
            int zeros = i - last - 1;
            for (; zeros >= 16; zeros -= 16)
                Coded(ac, 0, 0, 0xF0);
            const int bits = Category(quantised[i]);
            Coded(ac, bits, quantised[i], zeros << 4 | bits);
            last = i;
        }
        if (last < 63)
            Coded(ac, 0, 0, 0x00);   // end of block
    }

    void Finish() { fBits.Flush(); }

private:
    // The symbol's code followed by the value's bits.
    void Coded(const THuffman& code, int bits, int value, int symbol)
    {
        const int length = code.length[std::size_t(symbol)];
        fBits.Put(std::uint32_t(code.code[std::size_t(symbol)]) << bits | ValueBits(value, bits), length + bits);
    }

    TBitWriter fBits;
    const std::array<std::array<float, 64>, 2>& fScales;
    const std::array<std::uint8_t, 64>& fZigZag;
    const THuffman* const fHuffman[4];
    int fLastDc[3] = {0, 0, 0};
};

void Marker(std::vector<std::uint8_t>& out, std::uint8_t marker, std::size_t length)
{
    out.push_back(0xFF);
    out.push_back(marker);
    out.push_back(std::uint8_t((length + 2) >> 8));
    out.push_back(std::uint8_t(length + 2));
}

void WriteHuffmanTable(std::vector<std::uint8_t>& out, const SHuffmanSpec& spec, std::uint8_t classAndId)
{
    Marker(out, 0xC4, 1 + 16 + spec.symbols.size());
    out.push_back(classAndId);
    out.insert(out.end(), spec.counts, spec.counts + 16);
    out.insert(out.end(), spec.symbols.begin(), spec.symbols.end());
}

void WriteHeaders(std::vector<std::uint8_t>& out, const std::array<std::array<std::uint16_t, 64>, 2>& quant,
                  int width, int height)
{
    out.push_back(0xFF);
    out.push_back(0xD8);   // start of image
    Marker(out, 0xE0, 14);
    const std::uint8_t jfif[14] = {'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
    out.insert(out.end(), jfif, jfif + 14);
    for (std::uint8_t t = 0; t < 2; ++t) {
        Marker(out, 0xDB, 65);
        out.push_back(t);
        for (int i = 0; i < 64; ++i)
            out.push_back(std::uint8_t(quant[t][ZigZag()[std::size_t(i)]]));
    }
    Marker(out, 0xC0, 15);   // baseline frame
    const std::uint8_t frame[15] = {8,    std::uint8_t(height >> 8), std::uint8_t(height), std::uint8_t(width >> 8),
                                    std::uint8_t(width), 3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1};
    out.insert(out.end(), frame, frame + 15);
    WriteHuffmanTable(out, kDcLuminance, 0x00);
    WriteHuffmanTable(out, kAcLuminance, 0x10);
    WriteHuffmanTable(out, kDcChrominance, 0x01);
    WriteHuffmanTable(out, kAcChrominance, 0x11);
    Marker(out, 0xDA, 10);
    const std::uint8_t scan[10] = {3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0};
    out.insert(out.end(), scan, scan + 10);
}

// The unit's 16 x 16 pixels as floats, one plane a colour, row by row;
// beyond the frame its edge is repeated.
struct SUnitPixels {
    alignas(16) float red[256];
    alignas(16) float green[256];
    alignas(16) float blue[256];
};

void ReadUnit(const TbRgbFrame& frame, int left, int top, SUnitPixels& out)
{
    alignas(16) std::uint8_t bytes[3][256];
    // Units wholly inside the frame read their rows straight.
    const bool inside = left + 16 <= frame.width;
    for (int dy = 0; dy < 16; ++dy) {
        const std::uint8_t* row = frame.Row(std::min(top + dy, frame.height - 1));
        for (int dx = 0; dx < 16; ++dx) {
            const std::uint8_t* p = row + 3 * (inside ? left + dx : std::min(left + dx, frame.width - 1));
            bytes[0][dy * 16 + dx] = p[0];
            bytes[1][dy * 16 + dx] = p[1];
            bytes[2][dy * 16 + dx] = p[2];
        }
    }
    float* planes[3] = {out.red, out.green, out.blue};
    const __m128i zero = _mm_setzero_si128();
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 256; i += 16) {
            const __m128i v = _mm_load_si128(reinterpret_cast<const __m128i*>(&bytes[c][i]));
            const __m128i low = _mm_unpacklo_epi8(v, zero), high = _mm_unpackhi_epi8(v, zero);
            const __m128i words[4] = {_mm_unpacklo_epi16(low, zero), _mm_unpackhi_epi16(low, zero),
                                      _mm_unpacklo_epi16(high, zero), _mm_unpackhi_epi16(high, zero)};
            for (int k = 0; k < 4; ++k)
                _mm_store_ps(planes[c] + i + 4 * k, _mm_cvtepi32_ps(words[k]));
        }
}

// A chrominance plane at full size, each pixel's part already a quarter:
// the sums of the parts by twos both ways, in the order of the pixels.
void HalveChrominance(const float* plane, float* block)
{
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; x += 4) {
            const float* upper = plane + 2 * y * 16 + 2 * x;
            const float* lower = upper + 16;
            const __m128 u0 = _mm_load_ps(upper), u1 = _mm_load_ps(upper + 4);
            const __m128 l0 = _mm_load_ps(lower), l1 = _mm_load_ps(lower + 4);
            __m128 sum = _mm_add_ps(_mm_setzero_ps(), _mm_shuffle_ps(u0, u1, _MM_SHUFFLE(2, 0, 2, 0)));
            sum = _mm_add_ps(sum, _mm_shuffle_ps(u0, u1, _MM_SHUFFLE(3, 1, 3, 1)));
            sum = _mm_add_ps(sum, _mm_shuffle_ps(l0, l1, _MM_SHUFFLE(2, 0, 2, 0)));
            sum = _mm_add_ps(sum, _mm_shuffle_ps(l0, l1, _MM_SHUFFLE(3, 1, 3, 1)));
            _mm_storeu_ps(block + y * 8 + x, sum);
        }
}

__m128 Weighted(float r, float g, float b, __m128 red, __m128 green, __m128 blue)
{
    return _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(r), red), _mm_mul_ps(_mm_set1_ps(g), green)),
                      _mm_mul_ps(_mm_set1_ps(b), blue));
}

// One 16 x 16 unit: four luminance blocks, then one of each chrominance
// from the unit's pixels averaged by fours.
void CodeUnit(const TbRgbFrame& frame, int left, int top, TScanCoder& coder)
{
    SUnitPixels pixels;
    ReadUnit(frame, left, top, pixels);
    float luminance[4][64];
    alignas(16) float blueParts[256];
    alignas(16) float redParts[256];
    const __m128 quarter = _mm_set1_ps(0.25f);   // a quarter is exact, as dividing by four
    for (int i = 0; i < 256; i += 4) {
        const __m128 r = _mm_load_ps(pixels.red + i), g = _mm_load_ps(pixels.green + i),
                     b = _mm_load_ps(pixels.blue + i);
        const int dy = i / 16, dx = i % 16;
        _mm_storeu_ps(&luminance[(dy / 8) * 2 + dx / 8][(dy % 8) * 8 + dx % 8],
                      _mm_sub_ps(Weighted(0.299f, 0.587f, 0.114f, r, g, b), _mm_set1_ps(128)));
        const __m128 blue = _mm_add_ps(_mm_sub_ps(_mm_mul_ps(_mm_set1_ps(-0.168736f), r),
                                                  _mm_mul_ps(_mm_set1_ps(0.331264f), g)),
                                       _mm_mul_ps(_mm_set1_ps(0.5f), b));
        const __m128 red = _mm_sub_ps(_mm_sub_ps(_mm_mul_ps(_mm_set1_ps(0.5f), r),
                                                 _mm_mul_ps(_mm_set1_ps(0.418688f), g)),
                                      _mm_mul_ps(_mm_set1_ps(0.081312f), b));
        _mm_store_ps(blueParts + i, _mm_mul_ps(blue, quarter));
        _mm_store_ps(redParts + i, _mm_mul_ps(red, quarter));
    }
    float blue[64];
    float red[64];
    HalveChrominance(blueParts, blue);
    HalveChrominance(redParts, red);
    for (auto& block : luminance)
        coder.Block(block, 0);
    coder.Block(blue, 1);
    coder.Block(red, 2);
}

} // namespace

TbJpegCodec::TbJpegCodec(int quality)
{
    quality = std::clamp(quality, 1, kBestQuality);
    // The usual scaling: 50 keeps the standard's tables.
    const int scale = quality < 50 ? 5000 / quality : 200 - 2 * quality;
    const std::uint8_t* bases[2] = {kLuminanceQuant, kChrominanceQuant};
    for (std::size_t t = 0; t < 2; ++t)
        for (std::size_t i = 0; i < 64; ++i) {
            fQuant[t][i] = std::uint16_t(std::clamp((bases[t][i] * scale + 50) / 100, 1, 255));
            const double transformScale = TransformScales()[i / 8] * TransformScales()[i % 8] * 8;
            fScales[t][i] = float(1.0 / (fQuant[t][i] * transformScale));
        }
}

bool TbJpegCodec::Encode(const TbRgbFrame& frame, bool, std::vector<std::uint8_t>& out)
{
    if (frame.width <= 0 || frame.height <= 0)
        return true;
    WriteHeaders(out, fQuant, frame.width, frame.height);
    TScanCoder coder(out, fScales);
    for (int top = 0; top < frame.height; top += 16)
        for (int left = 0; left < frame.width; left += 16)
            CodeUnit(frame, left, top, coder);
    coder.Finish();
    out.push_back(0xFF);
    out.push_back(0xD9);   // end of image
    return true;
}
