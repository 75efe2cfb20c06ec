// Frames for movies: pixels of every world format read as 24-bit colour,
// and the codecs' samples. Animation samples are decoded here by a reader
// written from the format's description, so that key frames and the
// changes between them are both proven to rebuild every frame exactly.
#include "toolbox/TbFrameCodec.h"
#include "toolbox/TbJpegCodec.h"
#include "toolbox/TbMemory.h"
#include "toolbox/TbRgbFrame.h"
#include "toolbox/TbRleCodec.h"
#include "toolbox/TbByteOrder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// --- Reading frames --------------------------------------------------------

struct TPixels {
    std::vector<std::uint8_t> bytes;
    PixelMap map{};
    TPixels(OSType format, SInt16 bits, int width, int height, int rowBytes)
        : bytes(std::size_t(rowBytes * height), 0)
    {
        map.baseAddr = reinterpret_cast<Ptr>(bytes.data());
        map.rowBytes = SInt16(rowBytes | 0x8000);   // a flag in the top bits is ignored
        map.bounds = QDRect{0, 0, SInt16(height), SInt16(width)};
        map.pixelSize = bits;
        map.pixelFormat = format;
    }
};

TEST(RgbFrames, EachFormatIsWidenedToEightBitsAComponent)
{
    const struct {
        OSType format;
        SInt16 bits;
        std::uint32_t value;
        std::uint8_t red, green, blue;
    } cases[] = {
        {kPixelFormatL555, 16, 0x7FFF, 255, 255, 255},
        {kPixelFormatL555, 16, 0x7C00, 255, 0, 0},
        {kPixelFormatL555, 16, 0x0210, 0, 132, 132},   // 16 of 31 -> 0x84
        {kPixelFormatL565, 16, 0xFFFF, 255, 255, 255},
        {kPixelFormatL565, 16, 0x07E0, 0, 255, 0},
        {kPixelFormatL565, 16, 0x0821, 8, 4, 8},         // 1 of 31, 1 of 63, 1 of 31
        {kPixelFormatBGRA, 32, 0x00123456, 0x12, 0x34, 0x56},
    };
    for (const auto& c : cases) {
        TPixels pixels(c.format, c.bits, 3, 2, 16);
        const int bytes = c.bits / 8;
        std::memcpy(&pixels.bytes[16 + 2 * bytes], &c.value, std::size_t(bytes));   // (2, 1)
        TbRgbFrame frame;
        TbReadRgbFrame(pixels.map, QDRect{1, 1, 2, 3}, frame);
        ASSERT_EQ(frame.width, 2);
        ASSERT_EQ(frame.height, 1);
        EXPECT_EQ(std::vector<std::uint8_t>(frame.rgb.begin() + 3, frame.rgb.end()),
                  (std::vector<std::uint8_t>{c.red, c.green, c.blue}))
            << std::hex << c.format << " " << c.value;
        EXPECT_EQ(frame.rgb[0] | frame.rgb[1] | frame.rgb[2], 0);
    }
}

TEST(RgbFrames, IndexedPixelsTakeTheirTablesColourAndTheOutsideIsBlack)
{
    TPixels pixels(kPixelFormatIndexed8, 8, 4, 2, 4);
    Handle table = TbNewHandle(8 + 8 * 2);
    auto* colours = reinterpret_cast<ColourTable*>(*table);
    colours->ctSize = 1;
    colours->ctTable[0] = ColourSpec{7, RGBColor{0xFFFF, 0x8000, 0x0100}};
    colours->ctTable[1] = ColourSpec{200, RGBColor{0x1200, 0x3400, 0x5600}};
    pixels.map.pmTable = reinterpret_cast<CTabHandle>(table);
    pixels.bytes = {7, 200, 3, 7, 200, 200, 7, 7};
    TbRgbFrame frame;
    // One row and one column beyond the map on the top and the left.
    TbReadRgbFrame(pixels.map, QDRect{-1, -1, 1, 2}, frame);
    ASSERT_EQ(frame.width, 3);
    ASSERT_EQ(frame.height, 2);
    const std::vector<std::uint8_t> expected{0, 0, 0,   0, 0, 0,      0, 0, 0,
                                             0, 0, 0,   255, 128, 1,  0x12, 0x34, 0x56};
    EXPECT_EQ(frame.rgb, expected);
    TbDisposeHandle(table);

    TbReadRgbFrame(pixels.map, QDRect{1, 1, 1, 3}, frame);
    EXPECT_EQ(frame.width * frame.height, 0);
    EXPECT_TRUE(frame.rgb.empty());
}

// 32-bit rows are read a pixel at a time: whatever the width, each row ends
// with its own last pixel and the unused byte never shows, in a rectangle
// of the whole map or of a part with pixels on either side.
TEST(RgbFrames, ThirtyTwoBitRowsOfAnyWidthKeepEveryPixel)
{
    const struct {
        int mapWidth;
        QDRect rect;
    } cases[] = {
        {1, {0, 0, 3, 1}}, {2, {0, 0, 3, 2}}, {5, {0, 0, 3, 5}}, {9, {0, 0, 3, 9}},
        {9, {0, 1, 3, 8}}, {9, {1, 3, 2, 4}},
    };
    for (const auto& c : cases) {
        TPixels pixels(kPixelFormatBGRA, 32, c.mapWidth, 3, c.mapWidth * 4);
        for (std::size_t i = 0; i < pixels.bytes.size(); i += 4) {
            const std::uint8_t n = std::uint8_t(i / 4);
            const std::uint8_t pixel[4] = {std::uint8_t(0x40 + n), std::uint8_t(0x80 + n), std::uint8_t(0xC0 + n), 0xEE};
            std::memcpy(&pixels.bytes[i], pixel, 4);
        }
        std::vector<std::uint8_t> expected;
        for (int y = c.rect.top; y < c.rect.bottom; ++y)
            for (int x = c.rect.left; x < c.rect.right; ++x) {
                const std::uint8_t n = std::uint8_t(y * c.mapWidth + x);
                expected.insert(expected.end(), {std::uint8_t(0xC0 + n), std::uint8_t(0x80 + n), std::uint8_t(0x40 + n)});
            }
        TbRgbFrame frame;
        TbReadRgbFrame(pixels.map, c.rect, frame);
        EXPECT_EQ(frame.rgb, expected) << c.mapWidth << " wide, from column " << c.rect.left;
    }
}

// --- Copies of frames ---------------------------------------------------------

// A copy read later is the frame the map held when it was copied, in every
// format and wherever the rectangle lies; the map drawn anew after the copy
// changes nothing, and a copy made into a kept buffer leaves nothing of the
// one before.
TEST(FrameCopies, ACopyReadsAsTheMapDidWhenItWasCopied)
{
    Handle table = TbNewHandle(8 + 8 * 3);
    auto* colours = reinterpret_cast<ColourTable*>(*table);
    colours->ctSize = 2;
    colours->ctTable[0] = ColourSpec{0, RGBColor{0x0100, 0x0200, 0x0300}};
    colours->ctTable[1] = ColourSpec{9, RGBColor{0xFFFF, 0x8000, 0x0100}};
    colours->ctTable[2] = ColourSpec{200, RGBColor{0x1200, 0x3400, 0x5600}};
    const struct {
        OSType format;
        SInt16 bits;
    } formats[] = {{kPixelFormatBGRA, 32}, {kPixelFormatL565, 16}, {kPixelFormatL555, 16}, {kPixelFormatIndexed8, 8},
                   {FourCharCode("????"), 32}};
    // Inside, the whole map, over two edges, wholly outside, inside again.
    const QDRect rects[] = {{1, 2, 4, 6}, {0, 0, 5, 7}, {-2, 3, 3, 10}, {6, 8, 9, 12}, {2, 0, 3, 7}};
    for (const auto& f : formats) {
        TPixels pixels(f.format, f.bits, 7, 5, 7 * f.bits / 8 + 4);
        pixels.map.pmTable = reinterpret_cast<CTabHandle>(table);
        const std::uint8_t indexed[] = {0, 9, 200};
        for (std::size_t i = 0; i < pixels.bytes.size(); ++i)
            pixels.bytes[i] = f.format == kPixelFormatIndexed8 ? indexed[i % 3] : std::uint8_t(i * 37 + 11);
        TbFramePixels copy;
        for (const QDRect& rect : rects) {
            TbRgbFrame expected, read;
            TbReadRgbFrame(pixels.map, rect, expected);
            copy.Copy(pixels.map, rect);
            for (auto& byte : pixels.bytes)
                byte = f.format == kPixelFormatIndexed8 ? std::uint8_t(byte == 9 ? 200 : 9) : std::uint8_t(~byte);
            colours->ctTable[1].rgb.red ^= 0xFF00;
            TbReadRgbFrame(copy.Map(), rect, read);
            EXPECT_EQ(read.width, expected.width);
            EXPECT_EQ(read.height, expected.height);
            EXPECT_EQ(read.rgb, expected.rgb) << std::hex << f.format << std::dec << " from (" << rect.left << ", "
                                              << rect.top << ")";
        }
    }
    TbDisposeHandle(table);
}

// --- Animation ---------------------------------------------------------------

// Applies a sample to the picture as a player does.
bool DecodeAnimation(const std::vector<std::uint8_t>& s, TbRgbFrame& picture)
{
    std::size_t at = 0;
    auto byte = [&]() -> int { return at < s.size() ? s[at++] : -1000; };
    if (s.size() < 6 || TbBigEndian::ReadU32(s.data()) != s.size())
        return false;
    at = 4;
    const int header = byte() << 8 | byte();
    int line = 0;
    int lines = picture.height;
    if (header & 0x0008) {
        line = byte() << 8 | byte();
        at += 2;
        lines = byte() << 8 | byte();
        at += 2;
    }
    for (; lines > 0; --lines, ++line) {
        if (line >= picture.height)
            return false;
        int x = byte() - 1;
        for (int code = static_cast<std::int8_t>(byte()); code != -1; code = static_cast<std::int8_t>(byte())) {
            if (at > s.size())
                return false;
            std::uint8_t* row = picture.rgb.data() + std::size_t(line) * picture.width * 3;
            if (code == 0) {
                x += byte() - 1;
            } else if (code > 0) {
                for (int i = 0; i < code; ++i, ++x)
                    for (int c = 0; c < 3; ++c)
                        row[x * 3 + c] = std::uint8_t(byte());
            } else {
                const std::uint8_t pixel[3] = {std::uint8_t(byte()), std::uint8_t(byte()), std::uint8_t(byte())};
                for (int i = 0; i < -code; ++i, ++x)
                    std::memcpy(row + x * 3, pixel, 3);
            }
            if (x > picture.width)
                return false;
        }
    }
    return at == s.size();
}

TbRgbFrame BlackFrame(int width, int height)
{
    TbRgbFrame frame;
    frame.width = width;
    frame.height = height;
    frame.rgb.assign(std::size_t(width * height * 3), 0);
    return frame;
}

void Paint(TbRgbFrame& frame, int x, int y, int count, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    for (int i = 0; i < count; ++i) {
        std::uint8_t* p = frame.rgb.data() + (std::size_t(y) * frame.width + x + i) * 3;
        p[0] = r, p[1] = g, p[2] = b;
    }
}

TEST(AnimationCodec, KeyAndChangeFramesRebuildEveryFrameExactly)
{
    // Wider than a skip byte and a run can say, with lines that change at
    // the edges only and frames that do not change at all.
    const int width = 300, height = 7;
    std::vector<TbRgbFrame> frames;
    TbRgbFrame frame = BlackFrame(width, height);
    frames.push_back(frame);
    Paint(frame, 299, 6, 1, 255, 255, 255);                  // the last pixel only
    frames.push_back(frame);
    frames.push_back(frame);                                   // no change
    Paint(frame, 0, 0, 1, 1, 2, 3);                            // the first pixel only
    Paint(frame, 10, 3, 250, 9, 9, 9);                         // a run longer than 128
    frames.push_back(frame);
    for (int x = 0; x < width; ++x)
        Paint(frame, x, 2, 1, std::uint8_t(x), std::uint8_t(x * 7), std::uint8_t(x / 3));   // no runs
    Paint(frame, 280, 5, 2, 4, 4, 4);                          // after a skip of 280
    frames.push_back(frame);
    Paint(frame, 100, 2, 2, 0, 0, 0);
    frames.push_back(frame);

    // A recording's compressor lets the codec take each frame it reads.
    for (bool taking : {false, true})
        for (int interval : {1, 4, 100}) {
            TbRleCodec codec;
            TbRgbFrame picture = BlackFrame(width, height);
            for (std::size_t i = 0; i < frames.size(); ++i) {
                std::vector<std::uint8_t> sample;
                TbRgbFrame read = frames[i];
                const bool keyAsked = i % std::size_t(interval) == 0;
                const bool key = taking ? codec.EncodeTaking(read, keyAsked, sample) : codec.Encode(read, keyAsked, sample);
                EXPECT_EQ(key, keyAsked) << "frame " << i;
                if (key)
                    picture = BlackFrame(width, height);   // a key frame owes nothing to what was shown
                ASSERT_TRUE(DecodeAnimation(sample, picture)) << "frame " << i << " interval " << interval;
                EXPECT_EQ(picture.rgb, frames[i].rgb) << "frame " << i << " interval " << interval << " taking " << taking;
            }
        }
}

// Uncompressed samples are the frame's rows, taken whole into an empty
// sample and appended to one that holds bytes already.
TEST(RawCodec, ASampleIsTheFramesRowsTakenOrAppended)
{
    TbRgbFrame frame = BlackFrame(5, 3);
    Paint(frame, 4, 2, 1, 7, 8, 9);
    const std::vector<std::uint8_t> rows = frame.rgb;
    TbRawCodec codec;
    std::vector<std::uint8_t> sample;
    TbRgbFrame read = frame;
    EXPECT_TRUE(codec.EncodeTaking(read, false, sample));
    EXPECT_EQ(sample, rows);
    std::vector<std::uint8_t> appended{1, 2};
    read = frame;
    EXPECT_TRUE(codec.EncodeTaking(read, false, appended));
    ASSERT_EQ(appended.size(), rows.size() + 2);
    EXPECT_EQ(std::vector<std::uint8_t>(appended.begin() + 2, appended.end()), rows);
}

TEST(AnimationCodec, AStillSkyCostsLittleAndAChangedSizeStartsWithAKeyFrame)
{
    TbRleCodec codec;
    TbRgbFrame frame = BlackFrame(640, 480);
    std::vector<std::uint8_t> key, still;
    codec.Encode(frame, true, key);
    EXPECT_LT(key.size(), 640u * 480u / 20);
    EXPECT_FALSE(codec.Encode(frame, false, still));
    EXPECT_LT(still.size(), 32u);
    std::vector<std::uint8_t> resized;
    EXPECT_TRUE(codec.Encode(BlackFrame(320, 200), false, resized));
}

// --- Photo-JPEG --------------------------------------------------------------

TEST(JpegCodec, EveryFrameIsAWholePictureAndLowerQualityIsSmaller)
{
    TbRgbFrame frame = BlackFrame(37, 21);   // not a multiple of the 16-pixel units
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            Paint(frame, x, y, 1, std::uint8_t(x * 6), std::uint8_t(y * 12), std::uint8_t((x ^ y) * 9));
    std::size_t lastSize = 0;
    for (int quality : {100, 75, 20}) {
        TbJpegCodec codec(quality);
        std::vector<std::uint8_t> sample;
        EXPECT_TRUE(codec.Encode(frame, false, sample));
        ASSERT_GT(sample.size(), 4u);
        EXPECT_EQ(sample[0], 0xFF);
        EXPECT_EQ(sample[1], 0xD8);
        EXPECT_EQ(sample[sample.size() - 2], 0xFF);
        EXPECT_EQ(sample.back(), 0xD9);
        if (lastSize != 0) {
            EXPECT_LT(sample.size(), lastSize) << "quality " << quality;
        }
        lastSize = sample.size();
    }
}

// The encoder's bytes are fixed: players and earlier recordings agree on
// them, and a faster transform or coder must not change a single one.
// Frames of several sizes (whole units and ragged edges) mixing smooth
// shading, hard edges and noise, so that every path of the coder runs:
// long zero runs, large coefficients of both signs, bytes 0xFF stuffed.
TEST(JpegCodec, ThePicturesBytesAreFixed)
{
    const auto fnv = [](const std::vector<std::uint8_t>& bytes) {
        std::uint64_t h = 14695981039346656037ull;
        for (std::uint8_t b : bytes)
            h = (h ^ b) * 1099511628211ull;
        return h;
    };
    const struct {
        int width, height, quality;
        std::uint64_t hash;
    } cases[] = {
        {1, 1, 75, 0xB4DA7CEE8A33177Eull},    {16, 16, 100, 0xDC20A14349CCB66Cull},
        {37, 21, 75, 0x9A13BBF21437E86Full},  {64, 48, 20, 0x899B4F4C9D5F1F8Eull},
        {130, 17, 1, 0xA665CFE083C98B63ull},  {97, 50, 90, 0xB9B644EADAD8A8DBull},
        {48, 33, 50, 0x48BDFE0DC25716B1ull},
    };
    for (const auto& c : cases) {
        TbRgbFrame frame = BlackFrame(c.width, c.height);
        std::uint32_t seed = 7;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                seed = seed * 1664525 + 1013904223;
                const bool edge = (x / 5 + y / 3) % 4 == 0;
                const bool noisy = x > c.width / 2;
                Paint(frame, x, y, 1, std::uint8_t(edge ? 255 : x * 7),
                      std::uint8_t(noisy ? seed >> 24 : y * 11), std::uint8_t(edge ? 0 : (x * y) & 0xFF));
            }
        TbJpegCodec codec(c.quality);
        std::vector<std::uint8_t> sample{0x55};   // appended after what is there
        EXPECT_TRUE(codec.Encode(frame, false, sample));
        EXPECT_EQ(sample[0], 0x55);
        EXPECT_EQ(fnv(sample), c.hash) << c.width << " x " << c.height << " at " << c.quality << " size "
                                       << sample.size();
    }
}

TEST(FrameCodecs, TheImageDescriptionNamesTheCodecAndTheFrame)
{
    for (OSType kind : {kRawCodec, kAnimationCodec, kPhotoJpegCodec}) {
        const auto codec = TbMakeFrameCodec(kind, 50);
        ASSERT_NE(codec, nullptr);
        const auto d = codec->ImageDescription(641, 33, 50);
        ASSERT_EQ(d.size(), 86u);
        EXPECT_EQ(TbBigEndian::ReadU32(&d[0]), 86u);
        EXPECT_EQ(TbBigEndian::ReadU32(&d[4]), kind);
        EXPECT_EQ(TbBigEndian::ReadU16(&d[32]), 641);
        EXPECT_EQ(TbBigEndian::ReadU16(&d[34]), 33);
        EXPECT_EQ(TbBigEndian::ReadU16(&d[82]), 24);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&d[51]), d[50]), codec->Name());
    }
    EXPECT_EQ(TbMakeFrameCodec(FourCharCode("mp4v"), 50), nullptr);
}

} // namespace
