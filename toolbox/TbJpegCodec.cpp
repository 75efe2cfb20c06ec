#include "toolbox/TbJpegCodec.h"

#include <algorithm>
#include <cmath>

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

// One dimension of the forward transform over eight values a stride apart,
// in place: the factorisation of Arai, Agui and Nakajima, five multiplies
// where the plain sums take sixty-four. The outputs are scaled as
// TransformScales says, times eight over both dimensions.
void Transform8(float* d, int stride)
{
    float* p[8];
    for (int i = 0; i < 8; ++i)
        p[i] = d + i * stride;
    const float t0 = *p[0] + *p[7], t7 = *p[0] - *p[7];
    const float t1 = *p[1] + *p[6], t6 = *p[1] - *p[6];
    const float t2 = *p[2] + *p[5], t5 = *p[2] - *p[5];
    const float t3 = *p[3] + *p[4], t4 = *p[3] - *p[4];
    // Even part.
    const float e10 = t0 + t3, e13 = t0 - t3, e11 = t1 + t2, e12 = t1 - t2;
    *p[0] = e10 + e11;
    *p[4] = e10 - e11;
    const float z1 = (e12 + e13) * 0.707106781f;
    *p[2] = e13 + z1;
    *p[6] = e13 - z1;
    // Odd part.
    const float o10 = t4 + t5, o11 = t5 + t6, o12 = t6 + t7;
    const float z5 = (o10 - o12) * 0.382683433f;
    const float z2 = 0.541196100f * o10 + z5;
    const float z4 = 1.306562965f * o12 + z5;
    const float z3 = o11 * 0.707106781f;
    const float z11 = t7 + z3, z13 = t7 - z3;
    *p[5] = z13 + z2;
    *p[3] = z13 - z2;
    *p[1] = z11 + z4;
    *p[7] = z11 - z4;
}

// The two-dimensional transform of a block of samples less 128, in place,
// scaled as Transform8 leaves it.
void ForwardTransform(float* block)
{
    for (int y = 0; y < 8; ++y)
        Transform8(block + y * 8, 1);
    for (int x = 0; x < 8; ++x)
        Transform8(block + x, 8);
}

class TBitWriter {
public:
    explicit TBitWriter(std::vector<std::uint8_t>& out) : fOut(out) {}
    void Put(std::uint32_t bits, int count)
    {
        fBuffer = fBuffer << count | (bits & ((1u << count) - 1));
        fCount += count;
        while (fCount >= 8) {
            const auto byte = std::uint8_t(fBuffer >> (fCount - 8));
            fOut.push_back(byte);
            if (byte == 0xFF)
                fOut.push_back(0);   // a data byte 0xFF is stuffed so it is no marker
            fCount -= 8;
        }
    }
    // The last byte filled with one bits.
    void Flush()
    {
        if (fCount > 0)
            Put(0x7F, 8 - fCount);
    }

private:
    std::vector<std::uint8_t>& fOut;
    std::uint32_t fBuffer = 0;
    int fCount = 0;
};

// Bits of a coefficient's magnitude, and those bits as JPEG stores them.
int Category(int value)
{
    int magnitude = value < 0 ? -value : value;
    int bits = 0;
    while (magnitude > 0) {
        ++bits;
        magnitude >>= 1;
    }
    return bits;
}

std::uint32_t ValueBits(int value, int bits) { return std::uint32_t(value < 0 ? value + (1 << bits) - 1 : value); }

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
        const auto& scales = fScales[std::size_t(table)];
        int quantised[64];
        for (int i = 0; i < 64; ++i) {
            const std::size_t natural = fZigZag[std::size_t(i)];
            // Rounded to nearest, halves away from zero, without a call.
            const float q = samples[natural] * scales[natural];
            quantised[i] = q >= 0 ? int(q + 0.5f) : -int(0.5f - q);
        }
        const int difference = quantised[0] - fLastDc[component];
        fLastDc[component] = quantised[0];
        const int dcBits = Category(difference);
        Symbol(dc, dcBits);
        fBits.Put(ValueBits(difference, dcBits), dcBits);
        int zeros = 0;
        for (int i = 1; i < 64; ++i) {
            if (quantised[i] == 0) {
                ++zeros;
                continue;
            }
            for (; zeros >= 16; zeros -= 16)
                Symbol(ac, 0xF0);
            const int bits = Category(quantised[i]);
            Symbol(ac, zeros << 4 | bits);
            fBits.Put(ValueBits(quantised[i], bits), bits);
            zeros = 0;
        }
        if (zeros > 0)
            Symbol(ac, 0x00);   // end of block
    }

    void Finish() { fBits.Flush(); }

private:
    void Symbol(const THuffman& code, int symbol)
    {
        fBits.Put(code.code[std::size_t(symbol)], code.length[std::size_t(symbol)]);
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

// The pixel at (x, y), the frame's edge repeated beyond it.
const std::uint8_t* PixelAt(const TbRgbFrame& frame, int x, int y)
{
    x = std::min(x, frame.width - 1);
    y = std::min(y, frame.height - 1);
    return frame.Row(y) + 3 * x;
}

// One 16 x 16 unit: four luminance blocks, then one of each chrominance
// from the unit's pixels averaged by fours.
void CodeUnit(const TbRgbFrame& frame, int left, int top, TScanCoder& coder)
{
    float luminance[4][64];
    float blue[64] = {};
    float red[64] = {};
    // Units wholly inside the frame read their rows straight.
    const bool inside = left + 16 <= frame.width && top + 16 <= frame.height;
    for (int dy = 0; dy < 16; ++dy) {
        const std::uint8_t* row = inside ? frame.Row(top + dy) + 3 * left : nullptr;
        for (int dx = 0; dx < 16; ++dx) {
            const std::uint8_t* p = inside ? row + 3 * dx : PixelAt(frame, left + dx, top + dy);
            const float r = p[0], g = p[1], b = p[2];
            luminance[(dy / 8) * 2 + dx / 8][(dy % 8) * 8 + dx % 8] = 0.299f * r + 0.587f * g + 0.114f * b - 128;
            const int c = (dy / 2) * 8 + dx / 2;
            blue[c] += (-0.168736f * r - 0.331264f * g + 0.5f * b) / 4;
            red[c] += (0.5f * r - 0.418688f * g - 0.081312f * b) / 4;
        }
    }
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
