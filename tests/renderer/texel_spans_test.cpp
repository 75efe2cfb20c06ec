// The span writers of the blending modes against the per-pixel operations
// they stand for: random texels, pixels, levels, keys and colours, spans of
// every length around the widths the writers take at a time.
#include "renderer/UTexelSpans.h"

#include "renderer/UPixelDimming.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

constexpr SInt32 kLongest = 41;

// Channel values near the ends of their range, where saturation and
// truncation show, as often as anywhere else.
template <class Pixel>
std::vector<Pixel> RandomPixels(std::mt19937& random, SInt32 count)
{
    std::vector<Pixel> pixels(size_t(count), 0);
    for (Pixel& p : pixels) {
        const UInt32 bits = random();
        p = Pixel(random() % 4 == 0 ? (bits | 0x00F0F0F0u) : random() % 4 == 0 ? (bits & 0x0F0F0F0Fu) : bits);
    }
    return pixels;
}

// Levels the writers meet: every level, beyond full, and negative ones,
// whose low six bits count.
const SInt32 kLevels[] = {0, 1, 2, 7, 16, 31, 32, 33, 47, 62, 63, 64, 65, 200, -1, -40};

struct Depth {
    const char* name;
    OSType format;
};
const Depth kSixteen[] = {{"5-5-5", kPixelFormatL555}, {"5-6-5", kPixelFormatL565}};

} // namespace

namespace {

// A texture row between two pages that may not be read: it starts right
// after the first or ends right before the second, so that a fetch reading
// a texel outside the row stops the test.
template <class Pixel>
class TGuardedRow {
public:
    TGuardedRow(const std::vector<Pixel>& texels, bool atEnd)
    {
        SYSTEM_INFO system;
        GetSystemInfo(&system);
        const size_t page = system.dwPageSize;
        fBase = static_cast<UInt8*>(VirtualAlloc(nullptr, 3 * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        DWORD old = 0;
        VirtualProtect(fBase, page, PAGE_NOACCESS, &old);
        VirtualProtect(fBase + 2 * page, page, PAGE_NOACCESS, &old);
        const size_t bytes = texels.size() * sizeof(Pixel);
        fRow = reinterpret_cast<Pixel*>(atEnd ? fBase + 2 * page - bytes : fBase + page);
        std::copy(texels.begin(), texels.end(), fRow);
    }
    ~TGuardedRow() { VirtualFree(fBase, 0, MEM_RELEASE); }
    TGuardedRow(const TGuardedRow&) = delete;
    TGuardedRow& operator=(const TGuardedRow&) = delete;
    const Pixel* Row() const { return fRow; }

private:
    UInt8* fBase = nullptr;
    Pixel* fRow = nullptr;
};

// Spans along one texture row, forwards and backwards, magnified and
// shrunk, each starting and ending anywhere in the row; nothing beyond a
// span's last pixel is touched, nothing outside the row read. Rows shorter
// than the texels a register holds and spans shorter than its pixels take
// the way one at a time; the longest spans here are a few registers long.
template <class Pixel>
void CheckRowTexels(SInt32 rowLength, UInt32 seed)
{
    constexpr SInt32 kLongestRowSpan = 32 / sizeof(Pixel) * 3 + 3;
    constexpr Pixel kGuard = Pixel(0xDEADBEEF);
    constexpr SInt32 kGuards = 8;
    std::mt19937 random(seed);
    auto texels = RandomPixels<Pixel>(random, rowLength);
    const Pixel key = texels[size_t(rowLength / 2)];
    for (SInt32 i = 0; i < rowLength; i += 3)
        texels[size_t(i)] = key;
    auto check = [&](const Pixel* row, SInt32 h, SInt32 stepH, SInt32 count) {
        std::vector<Pixel> expected(static_cast<size_t>(count + kGuards), kGuard);
        std::vector<Pixel> fetched(expected.size(), kGuard);
        auto pixels = RandomPixels<Pixel>(random, count);
        pixels.resize(expected.size(), kGuard);
        auto keyed = pixels;
        for (SInt32 i = 0; i < count; ++i) {
            expected[size_t(i)] = row[(h + i * stepH) >> 16];
            if (expected[size_t(i)] != key)
                pixels[size_t(i)] = expected[size_t(i)];
        }
        FetchRowTexels(fetched.data(), row, count, h, stepH);
        WriteRowTexelsKeyed(keyed.data(), row, count, h, stepH, key);
        const auto where = [&] {
            return testing::Message() << sizeof(Pixel) << " bytes, step " << stepH << " count " << count << " start " << h;
        };
        ASSERT_EQ(fetched, expected) << where();
        ASSERT_EQ(keyed, pixels) << where();
    };
    for (bool atEnd : {false, true}) {
        const TGuardedRow<Pixel> guarded(texels, atEnd);
        // Steps around one texel a pixel, where the texels of a register's
        // pixels may or may not lie within as many neighbours; starts at
        // either end of the row as well as anywhere.
        for (SInt32 stepH : {0x10000, 0x8000, 0x3000, 0x2FFFF, -0xC000, -0x10000, 0, 0xFFFF, 0x10001, 0x12493, -0x12000,
                             0xF000, -0xFFFF, -0x10001}) {
            for (SInt32 count = 1; count <= kLongestRowSpan; ++count) {
                // Starts that keep every index in the row.
                const SInt64 span = SInt64(count - 1) * stepH;
                const SInt64 low = std::max<SInt64>(0, -span);
                const SInt64 high = std::min<SInt64>(SInt64(rowLength) << 16, (SInt64(rowLength) << 16) - span);
                if (high <= low)
                    continue;
                for (SInt64 h : {low, high - 1, low + SInt64(random()) % (high - low)})
                    check(guarded.Row(), SInt32(h), stepH, count);
            }
        }
    }
}

} // namespace

TEST(TexelSpans, RowTexelsAreFetchedAndWrittenPastTheKeyAsTheirIndicesSay)
{
    // Rows longer than a register's texels, and shorter ones.
    for (SInt32 rowLength : {64, 120, 20, 5}) {
        CheckRowTexels<UInt32>(rowLength, 3);
        CheckRowTexels<UInt16>(rowLength, 5);
        CheckRowTexels<UInt8>(rowLength, 7);
    }
}

TEST(TexelSpans, AddingDimmedTexelsMatchesThePixelOperation)
{
    std::mt19937 random(17);
    for (SInt32 level : kLevels) {
        for (SInt32 count = 0; count <= kLongest; ++count) {
            auto texels = RandomPixels<UInt32>(random, count);
            auto pixels = RandomPixels<UInt32>(random, count);
            const UInt32 key = count > 0 ? texels[random() % count] : 0;
            auto expected = pixels;
            for (SInt32 i = 0; i < count; ++i) {
                if (texels[i] != key)
                    AddDimmed32(level, texels[i], expected[i]);
            }
            AddDimmedTexels(pixels.data(), texels.data(), count, level, key);
            ASSERT_EQ(pixels, expected) << "32-bit level " << level << " count " << count;

            for (const Depth& depth : kSixteen) {
                auto texels16 = RandomPixels<UInt16>(random, count);
                auto pixels16 = RandomPixels<UInt16>(random, count);
                const UInt16 key16 = count > 0 ? texels16[random() % count] : 0;
                auto expected16 = pixels16;
                for (SInt32 i = 0; i < count; ++i) {
                    if (texels16[i] != key16)
                        AddDimmed16(level, texels16[i], expected16[i], depth.format);
                }
                AddDimmedTexels(pixels16.data(), texels16.data(), count, level, key16, depth.format);
                ASSERT_EQ(pixels16, expected16) << depth.name << " level " << level << " count " << count;
            }
        }
    }
}

TEST(TexelSpans, DimmedTexelsMatchThePixelOperationWithAndWithoutAColour)
{
    std::mt19937 random(29);
    for (SInt32 level : kLevels) {
        for (SInt32 count = 0; count <= kLongest; ++count) {
            for (bool merged : {false, true}) {
                auto texels = RandomPixels<UInt32>(random, count);
                std::vector<UInt32> pixels(size_t(count), 0xDEADBEEF);
                const UInt32 colour = merged ? (random() | 1u) : 0;
                std::vector<UInt32> expected = texels;
                for (UInt32& t : expected)
                    merged ? DimAndMerge32(level, t, colour) : DimPixel32(level, t);
                DimTexels(pixels.data(), texels.data(), count, level, colour);
                ASSERT_EQ(pixels, expected) << "32-bit level " << level << " count " << count << " colour " << colour;

                for (const Depth& depth : kSixteen) {
                    auto texels16 = RandomPixels<UInt16>(random, count);
                    std::vector<UInt16> pixels16(size_t(count), 0xBEEF);
                    const UInt16 colour16 = merged ? UInt16(random() | 1u) : 0;
                    std::vector<UInt16> expected16 = texels16;
                    for (UInt16& t : expected16)
                        merged ? DimAndMerge16(level, t, colour16, depth.format) : DimPixel16(level, t, depth.format);
                    DimTexels(pixels16.data(), texels16.data(), count, level, colour16, depth.format);
                    ASSERT_EQ(pixels16, expected16) << depth.name << " level " << level << " count " << count;
                }
            }
        }
    }
}

// Brightness ramps that cross 0 and full within a span, run flat, or jump
// by many levels a pixel.
TEST(TexelSpans, ShadedTexelsFollowTheRunningLevel)
{
    const struct {
        SInt32 brightness, change;
    } ramps[] = {
        {0x20000, 0},          {-0x30000, 0x9000},   {0x3F8000, 0x4000},  {0x500000, -0x12345},
        {0x10000, 0x1},        {0x7FFF0000, 0x10000}, {0x123456, 0x654321}, {-0x7FFFFFFF, -0x10000},
    };
    std::mt19937 random(43);
    for (const auto& ramp : ramps) {
        for (SInt32 count = 0; count <= kLongest; ++count) {
            for (bool merged : {false, true}) {
                auto texels = RandomPixels<UInt32>(random, count);
                std::vector<UInt32> pixels(size_t(count), 0xDEADBEEF);
                const UInt32 colour = merged ? (random() | 1u) : 0;
                std::vector<UInt32> expected = texels;
                for (SInt32 i = 0; i < count; ++i) {
                    const SInt32 level = ShadedLevel(ramp.brightness, ramp.change, i);
                    merged ? DimAndMerge32(level, expected[i], colour) : DimPixel32(level, expected[i]);
                }
                ShadeTexels(pixels.data(), texels.data(), count, ramp.brightness, ramp.change, colour);
                ASSERT_EQ(pixels, expected) << "32-bit ramp " << ramp.brightness << " " << ramp.change << " count " << count;

                for (const Depth& depth : kSixteen) {
                    auto texels16 = RandomPixels<UInt16>(random, count);
                    std::vector<UInt16> pixels16(size_t(count), 0xBEEF);
                    const UInt16 colour16 = merged ? UInt16(random() | 1u) : 0;
                    std::vector<UInt16> expected16 = texels16;
                    for (SInt32 i = 0; i < count; ++i) {
                        const SInt32 level = ShadedLevel(ramp.brightness, ramp.change, i);
                        merged ? DimAndMerge16(level, expected16[i], colour16, depth.format)
                               : DimPixel16(level, expected16[i], depth.format);
                    }
                    ShadeTexels(pixels16.data(), texels16.data(), count, ramp.brightness, ramp.change, colour16,
                                depth.format);
                    ASSERT_EQ(pixels16, expected16) << depth.name << " ramp " << ramp.brightness << " count " << count;
                }
            }
        }
    }
}
