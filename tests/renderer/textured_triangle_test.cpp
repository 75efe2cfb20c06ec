// The texture mapper at every depth: which pixels a triangle and a
// parallelogram cover and which texel each takes, span ends and nearly flat
// edges, maps that cannot be solved, shapes too magnified, the modes and
// the depths that lack them, coarse steps, and the widest world.
#include "renderer/UTexturedTriangle.h"

#include "plain_pixel_map.h"
#include "renderer/UPixelDimming.h"
#include "target_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

using TestSupport::TPlainPixelMap;

namespace {

constexpr SInt32 kPixel = 0x10000;
constexpr UInt32 kBackground = 0xEE;

VPoint Pixels(double v, double h)
{
    return VPoint{SInt32(v * kPixel), SInt32(h * kPixel)};
}

// A shape that draws from the whole of texture into screen.
// The shape with its texture and screen set to these buffers.
TexturedShape Between(TexturedShape shape, TPlainPixelMap& texture, TPlainPixelMap& screen)
{
    shape.destination = screen.Handle();
    shape.destinationBase = screen.Base();
    shape.source = texture.Handle();
    shape.sourceBase = texture.Base();
    shape.sourceRows = texture.Rows();
    return shape;
}

TexturedShape ShapeFrom(TPlainPixelMap& texture, TPlainPixelMap& screen)
{
    TexturedShape shape = Between(TexturedShape{}, texture, screen);
    shape.sourceRect = VRect(0, 0, texture.Height() * kPixel, texture.Width() * kPixel);
    return shape;
}

// A texel value that tells where it came from, and is never the background.
UInt32 TexelValue(int row, int column)
{
    return UInt32(row * 10 + column + 1);
}

// A 10 by 10 texture and a 20 by 20 destination in one format.
class FillCase {
public:
    explicit FillCase(OSType format, SInt16 size = 10)
        : fTexture(format, size, size), fScreen(format, 20, 20)
    {
        for (int r = 0; r < size; ++r) {
            for (int c = 0; c < size; ++c)
                fTexture.Set(c, r, TexelValue(r, c));
        }
        fScreen.Fill(kBackground);
        fShape = ShapeFrom(fTexture, fScreen);
        fShape.a = Pixels(0, 0);
        fShape.b = Pixels(0, 10);
        fShape.c = Pixels(10, 0);
    }

    void Fill() { FillTexturedTriangle(fShape); }
    // The destination as text: '.' background, '#' written.
    std::string Picture() const
    {
        std::string text;
        for (int y = 0; y < fScreen.Height(); ++y) {
            for (int x = 0; x < fScreen.Width(); ++x)
                text += fScreen.At(x, y) == kBackground ? '.' : '#';
            text += '\n';
        }
        return text;
    }
    int Written() const
    {
        int count = 0;
        for (int y = 0; y < fScreen.Height(); ++y) {
            for (int x = 0; x < fScreen.Width(); ++x)
                count += fScreen.At(x, y) != kBackground ? 1 : 0;
        }
        return count;
    }

    TPlainPixelMap fTexture;
    TPlainPixelMap fScreen;
    TexturedShape fShape{};
};

const OSType kFormats[] = {kPixelFormatIndexed8, kPixelFormatL555, kPixelFormatL565, kPixelFormatBGRA};
const OSType kDeepFormats[] = {kPixelFormatL555, kPixelFormatL565, kPixelFormatBGRA};

std::string Name(OSType format)
{
    return TestSupport::FormatName(format);
}

} // namespace

TEST(TexturedTriangle, TheSquareTakesEachTexelAtItsOwnPixel)
{
    for (OSType format : kFormats) {
        for (bool triangleOnly : {true, false}) {
            FillCase fill(format);
            fill.fShape.triangleOnly = triangleOnly;
            fill.Fill();
            for (int r = 0; r < 20; ++r) {
                for (int c = 0; c < 20; ++c) {
                    const bool covered = r < 10 && c < 10 && (!triangleOnly || c <= 9 - r);
                    const UInt32 expected = covered ? TexelValue(r, c) : kBackground;
                    ASSERT_EQ(fill.fScreen.At(c, r), expected)
                        << Name(format) << (triangleOnly ? " triangle" : " parallelogram") << " row " << r
                        << " column " << c;
                }
            }
        }
    }
}

// Shapes level with the texture's rows read a whole texture row along each
// span, which every depth fetches its own way, many texels at a time: the
// texels each pixel takes are those the same shape takes at 32 bits, and
// the key is passed by as it is there. Steps around one texel a pixel,
// mirrored ones, strong magnification and shrinking, spans starting at
// either end of the texture's rows and ones shorter than the fetch takes.
TEST(TexturedTriangle, LevelRowsTakeTheTexelsTheyTakeAtThirtyTwoBits)
{
    constexpr SInt16 kTextureWidth = 120, kTextureHeight = 6, kWidth = 260, kHeight = 12;
    const struct {
        double left, right;          // screen columns of the texture's left and right edges
        double textureLeft, textureRight;
    } cases[] = {
        {3.0, 171.0, 0, 120},        // 0.71 texels a pixel, from the row's first texel
        {10.4, 130.4, 0, 120},       // one texel a pixel
        {0.0, 257.0, 40, 120},       // 0.31, ending at the row's last texel
        {5.5, 94.5, 0, 120},         // 1.35: shrunk
        {2.0, 42.0, 0, 120},         // 3 texels a pixel
        {1.0, 250.0, 100, 110},      // 0.04: magnified
        {171.0, 3.0, 0, 120},        // mirrored
        {200.3, 20.8, 10, 120},      // mirrored, ending at the row's last texel
        {4.0, 13.0, 0, 9},           // shorter than the fetch takes
        {30.0, 50.5, 100, 120},      // a few registers' worth
    };
    const UInt32 key = 0x33;
    for (OSType format : kFormats) {
        const bool eight = format == kPixelFormatIndexed8;
        TPlainPixelMap texture(format, kTextureWidth, kTextureHeight), wide(kPixelFormatBGRA, kTextureWidth, kTextureHeight);
        std::mt19937 random(11);
        for (int r = 0; r < kTextureHeight; ++r) {
            for (int c = 0; c < kTextureWidth; ++c) {
                const UInt32 value = random() % 5 == 0 ? key : eight ? UInt32(random() & 0xFF) : UInt32(random() & 0xFFFF);
                texture.Set(c, r, value);
                wide.Set(c, r, value);
            }
        }
        for (const auto& c : cases) {
            for (SInt16 mode : {kTextureCopy, kTextureKeyed}) {
                TPlainPixelMap screen(format, kWidth, kHeight), wideScreen(kPixelFormatBGRA, kWidth, kHeight);
                auto fill = [&](TPlainPixelMap& from, TPlainPixelMap& to) {
                    to.Fill(kBackground);
                    TexturedShape shape = ShapeFrom(from, to);
                    shape.sourceRect = VRect(0, SInt32(c.textureLeft * kPixel), kTextureHeight * kPixel,
                                             SInt32(c.textureRight * kPixel));
                    shape.a = Pixels(1, c.left);
                    shape.b = Pixels(1, c.right);
                    shape.c = Pixels(1 + kTextureHeight, c.left);
                    shape.mode = mode;
                    shape.key = key;
                    FillTexturedTriangle(shape);
                };
                fill(texture, screen);
                fill(wide, wideScreen);
                int written = 0;
                for (int y = 0; y < kHeight; ++y) {
                    for (int x = 0; x < kWidth; ++x) {
                        const UInt32 expected = wideScreen.At(x, y);
                        ASSERT_EQ(screen.At(x, y), expected)
                            << Name(format) << " case " << &c - cases << " mode " << mode << " at " << x << ", " << y;
                        written += expected != kBackground ? 1 : 0;
                    }
                }
                ASSERT_GT(written, 4 * 9) << "case " << &c - cases;
            }
        }
    }
}

// Turned a quarter, the texture's rows run down the screen's columns: every
// span slants across the texture's rows and looks up a new one at each pixel.
TEST(TexturedTriangle, ATurnedSquareTakesEachTexelAcrossTheTexturesRows)
{
    for (OSType format : kFormats) {
        for (bool triangleOnly : {true, false}) {
            for (SInt32 step : {1, 2}) {
                FillCase fill(format);
                fill.fShape.b = Pixels(10, 0);
                fill.fShape.c = Pixels(0, 10);
                fill.fShape.triangleOnly = triangleOnly;
                fill.fShape.step = step;
                fill.Fill();
                for (int y = 0; y < 20; ++y) {
                    for (int x = 0; x < 20; ++x) {
                        const bool covered = y < 10 && x < 10 && (!triangleOnly || x + y <= 9) && y % step == 0 &&
                                             x % step == 0;
                        const UInt32 expected = covered ? TexelValue(x, y) : kBackground;
                        ASSERT_EQ(fill.fScreen.At(x, y), expected)
                            << Name(format) << (triangleOnly ? " triangle" : " parallelogram") << " step " << step
                            << " row " << y << " column " << x;
                    }
                }
            }
        }
    }
}

TEST(TexturedTriangle, SpansEndBeforeTheColumnTheRightEdgeRoundsTo)
{
    // Upright edges at the left and right; a pixel is written when its
    // centre lies left of the right edge, halves going to the right.
    const struct {
        double left, right;
        int first, end;
    } cases[] = {
        {0.0, 10.4, 0, 10}, {0.0, 10.5, 0, 11}, {0.0, 10.6, 0, 11},
        {2.4, 7.0, 2, 7},   {2.5, 7.0, 3, 7},   {0.0, 19.9, 0, 20},
    };
    for (OSType format : kFormats) {
        for (const auto& c : cases) {
            FillCase fill(format);
            fill.fShape.a = Pixels(0, c.left);
            fill.fShape.b = Pixels(0, c.right);
            fill.fShape.c = Pixels(4, c.left);
            fill.Fill();
            std::string row(20, '.');
            for (int x = c.first; x < c.end; ++x)
                row[x] = '#';
            EXPECT_EQ(fill.Picture().substr(21, 20), row) << Name(format) << " edges " << c.left << " " << c.right;
        }
    }
}

TEST(TexturedTriangle, NearlyLevelEdgesBoundNoSpanAndNearlyUprightOnesCrossAtTheirMean)
{
    for (OSType format : kFormats) {
        // A top edge 128 units high around row 0's centre: its slope would
        // throw row 0's span far to the right; it bounds nothing instead,
        // and row 0 is left with one crossing.
        FillCase level(format);
        level.fShape.a = VPoint{0x7FC0, 0};
        level.fShape.b = VPoint{0x8040, 10 * kPixel};
        level.fShape.c = VPoint{10 * kPixel + 0x7FC0, 0};
        level.fShape.triangleOnly = true;
        level.Fill();
        EXPECT_EQ(level.Picture().substr(0, 20), std::string(20, '.')) << Name(format);
        EXPECT_GT(level.Written(), 0) << Name(format);

        // A left edge leaning 130 units crosses every row at 3.5 pixels, so
        // every row starts at column 4; by its slope row 0 would start at 3.
        FillCase upright(format);
        upright.fShape.a = VPoint{0, 3 * kPixel + 0x8000 - 65};
        upright.fShape.b = VPoint{0, 8 * kPixel};
        upright.fShape.c = VPoint{10 * kPixel, 3 * kPixel + 0x8000 + 65};
        upright.Fill();
        const std::string picture = upright.Picture();
        EXPECT_EQ(picture.substr(0, 20), "....####............") << Name(format);
        EXPECT_EQ(picture.substr(9 * 21, 20), "....####............") << Name(format);
    }
}

TEST(TexturedTriangle, ShapesWhoseMapCannotBeSolvedTakeOnlyTheCentreTexel)
{
    for (OSType format : kFormats) {
        // Three points on one line.
        FillCase line(format);
        line.fShape.a = Pixels(0, 0);
        line.fShape.b = Pixels(5, 5);
        line.fShape.c = Pixels(10, 10);
        line.fShape.triangleOnly = true;
        line.Fill();
        // A shape beyond the reach of the fixed-point map (6000 pixels),
        // covering the whole destination from a 100-texel rectangle.
        FillCase distant(format, 100);
        distant.fShape.a = Pixels(-6000, -6000);
        distant.fShape.b = Pixels(-6000, 6000);
        distant.fShape.c = Pixels(6000, -6000);
        distant.Fill();
        EXPECT_EQ(distant.Written(), 400) << Name(format);
        for (FillCase* fill : {&line, &distant}) {
            const int centre = fill->fTexture.Width() / 2;
            for (int y = 0; y < 20; ++y) {
                for (int x = 0; x < 20; ++x) {
                    const UInt32 value = fill->fScreen.At(x, y);
                    if (value != kBackground) {
                        ASSERT_EQ(value, fill->fTexture.At(centre, centre))
                            << Name(format) << " at " << x << ", " << y;
                    }
                }
            }
        }
    }
}

TEST(TexturedTriangle, NothingIsDrawnBeyondAThousandfoldMagnification)
{
    // A 10-pixel square over a source rectangle s units (16.16) wide: the
    // magnification is 20 pixels over 2 s, 1000 at s = 655.
    const struct {
        SInt32 size;
        bool drawn;
    } cases[] = {{655, true}, {654, false}, {16, false}, {0, false}};
    for (OSType format : kFormats) {
        for (const auto& c : cases) {
            FillCase fill(format);
            fill.fShape.sourceRect = VRect(0, 0, c.size, c.size);
            fill.Fill();
            EXPECT_EQ(fill.Written(), c.drawn ? 100 : 0) << Name(format) << " rectangle " << c.size;
        }
    }
}

TEST(TexturedTriangle, DepthsWithoutAModeAndMismatchedBuffersDrawNothing)
{
    FillCase eight(kPixelFormatIndexed8);
    for (SInt16 mode : {SInt16(kTextureAddDimmed), SInt16(kTextureDimmed), SInt16(kTextureShaded), SInt16(700), SInt16(0)}) {
        eight.fShape.mode = mode;
        eight.Fill();
        EXPECT_EQ(eight.Written(), 0) << "8 bits, mode " << mode;
    }
    for (OSType format : kDeepFormats) {
        FillCase fill(format);
        fill.fShape.mode = 700;
        fill.Fill();
        EXPECT_EQ(fill.Written(), 0) << Name(format);
    }

    FillCase mixed(kPixelFormatBGRA);
    TPlainPixelMap sixteen(kPixelFormatL565, 10, 10);
    mixed.fShape.source = sixteen.Handle();
    mixed.fShape.sourceBase = sixteen.Base();
    mixed.fShape.sourceRows = sixteen.Rows();
    mixed.Fill();
    EXPECT_EQ(mixed.Written(), 0) << "a 16-bit texture on a 32-bit screen";

    FillCase noBase(kPixelFormatBGRA);
    noBase.fShape.sourceBase = nullptr;
    noBase.Fill();
    EXPECT_EQ(noBase.Written(), 0);
}

TEST(TexturedTriangle, EachModeTreatsTheTexelAsItsRuleSays)
{
    // One texel everywhere; the destination starts at the background.
    constexpr UInt32 kKey = 0x21;
    constexpr UInt32 kPaint = 0x13;
    for (OSType format : kDeepFormats) {
        const UInt32 texel = format == kPixelFormatBGRA ? 0x00806040 : 0x4210 | 0x0C63;
        const UInt32 colour = format == kPixelFormatBGRA ? 0x00102030 : 0x0421;
        auto dimmed = [&](SInt32 level, UInt32 t, UInt32 with) {
            if (format == kPixelFormatBGRA) {
                UInt32 p = t;
                with != 0 ? DimAndMerge32(level, p, with) : DimPixel32(level, p);
                return p;
            }
            UInt16 p = UInt16(t);
            with != 0 ? DimAndMerge16(level, p, UInt16(with), format) : DimPixel16(level, p, format);
            return UInt32(p);
        };
        auto added = [&](SInt32 level, UInt32 t, UInt32 onto) {
            if (format == kPixelFormatBGRA) {
                UInt32 p = onto;
                AddDimmed32(level, t, p);
                return p;
            }
            UInt16 p = UInt16(onto);
            AddDimmed16(level, UInt16(t), p, format);
            return UInt32(p);
        };
        const struct {
            const char* what;
            SInt16 mode;
            UInt32 texel;
            SInt32 brightness;
            UInt32 matchOrColour;
            UInt32 expected;
        } cases[] = {
            {"copy", kTextureCopy, texel, 0, 0, texel},
            {"keyed, not the key", kTextureKeyed, texel, 0, 0, texel},
            {"keyed, the key", kTextureKeyed, kKey, 0, 0, kBackground},
            {"stencil on the match", kTextureStencil, texel, 0, kBackground, kPaint},
            {"stencil elsewhere", kTextureStencil, texel, 0, 0x55, kBackground},
            {"stencil on the key", kTextureStencil, kKey, 0, kBackground, kBackground},
            {"add at half", kTextureAddDimmed, texel, 0x8000, 0, added(32, texel, kBackground)},
            {"add the key", kTextureAddDimmed, kKey, 0x8000, 0, kBackground},
            {"add beyond full", kTextureAddDimmed, texel, 0x7FFFFFFF, 0, added(64, texel, kBackground)},
            {"dim at a quarter", kTextureDimmed, texel, 0x4000, 0, dimmed(16, texel, 0)},
            {"dim, negative is full", kTextureDimmed, texel, -5, 0, texel & (format == kPixelFormatBGRA ? 0xFFFFFF : 0x7FFF)},
            {"dim and merge", kTextureDimmed, texel, 0x4000, colour, dimmed(16, texel, colour)},
            {"shaded, no corners", kTextureShaded, texel, 0, 0, dimmed(2, texel, 0)},
            {"shaded, no corners, merged", kTextureShaded, texel, 0, colour, dimmed(2, texel, colour)},
            {"shaded, all corners bright", kTextureShaded, texel, 0x7C7C7C7C, 0, texel},
        };
        for (const auto& c : cases) {
            FillCase fill(format);
            fill.fTexture.Fill(c.texel);
            fill.fShape.mode = c.mode;
            fill.fShape.key = kKey;
            fill.fShape.paint = kPaint;
            fill.fShape.brightness = c.brightness;
            fill.fShape.matchOrColour = c.matchOrColour;
            fill.Fill();
            EXPECT_EQ(fill.fScreen.At(3, 4), c.expected) << Name(format) << ": " << c.what;
            EXPECT_EQ(fill.fScreen.At(15, 4), kBackground) << Name(format) << ": " << c.what;
        }
    }
}

TEST(TexturedTriangle, ShadingRunsBetweenTheCornersAcrossTheTexture)
{
    // Dark left corners (byte 0: 2.0) and bright right ones (byte 124:
    // 64.0): a white texture darkens from right to left.
    for (OSType format : kDeepFormats) {
        FillCase fill(format);
        fill.fTexture.Fill(format == kPixelFormatBGRA ? 0x00FFFFFF : 0x7FFF);
        fill.fShape.mode = kTextureShaded;
        fill.fShape.brightness = SInt32(0x007C007C);
        fill.Fill();
        const UInt32 blue = format == kPixelFormatBGRA ? 0xFF : 0x1F;
        for (int r = 0; r < 10; ++r) {
            for (int c = 1; c < 10; ++c)
                ASSERT_LE(fill.fScreen.At(c - 1, r) & blue, fill.fScreen.At(c, r) & blue) << Name(format);
            ASSERT_LT(fill.fScreen.At(0, r) & blue, fill.fScreen.At(9, r) & blue) << Name(format);
        }
    }
}

TEST(TexturedTriangle, AStepOfTwoWritesEverySecondRowAndPixelWithTheirOwnTexels)
{
    for (OSType format : kFormats) {
        FillCase fill(format);
        fill.fShape.step = 2;
        fill.Fill();
        for (int r = 0; r < 20; ++r) {
            for (int c = 0; c < 20; ++c) {
                const bool written = r < 10 && c < 10 && r % 2 == 0 && c % 2 == 0;
                ASSERT_EQ(fill.fScreen.At(c, r), written ? TexelValue(r, c) : kBackground)
                    << Name(format) << " row " << r << " column " << c;
            }
        }
    }
}

// A triangle pointing up from its level top edge: the parallelogram it is
// half of reaches five rows higher. Only rows whose centres lie within the
// triangle's own height are written, and a coarse step keeps counting its
// rows from the parallelogram's top; a level edge through a row's centre
// bounds no span, yet the row is still written between the other edges.
TEST(TexturedTriangle, ATrianglesRowsAreThoseOfItsHeightCountedFromItsParallelogram)
{
    const struct {
        double top;    // of the triangle; its fourth corner is five rows higher
        SInt16 step;
        std::string rows;
    } cases[] = {
        {10, 1, "10 11 12 13 14"},
        {10, 2, "11 13"},
        {9, 2, "10 12"},
        {2.5, 1, "2 3 4 5 6"},
    };
    for (OSType format : kFormats) {
        for (const auto& c : cases) {
            FillCase fill(format);
            fill.fShape.triangleOnly = true;
            fill.fShape.step = c.step;
            fill.fShape.a = Pixels(c.top + 5, 5);
            fill.fShape.b = Pixels(c.top, 0);
            fill.fShape.c = Pixels(c.top, 10);
            fill.Fill();
            std::string rows;
            for (int y = 0; y < fill.fScreen.Height(); ++y) {
                bool written = false;
                for (int x = 0; x < fill.fScreen.Width(); ++x)
                    written = written || fill.fScreen.At(x, y) != kBackground;
                if (written)
                    rows += (rows.empty() ? "" : " ") + std::to_string(y);
            }
            EXPECT_EQ(rows, c.rows) << Name(format) << " top " << c.top << " step " << c.step;
        }
    }
}

namespace {

// The columns of a row's centre y that lie within a shape's edges: from the
// leftmost crossing to the rightmost, as a pixel is written when its centre
// is right of the one and not right of the other. False when the centre is
// too close to a corner's height, or a pixel's centre too close to a
// crossing, for the edges' fixed-point slopes to decide.
struct Crossings {
    double low = 1e300, high = -1e300;
};

bool CrossingsAt(const std::vector<std::pair<VPoint, VPoint>>& edges, double y, Crossings& out)
{
    constexpr double kMargin = 0.05;
    for (const auto& [from, to] : edges) {
        const double v0 = from.v / double(kPixel), h0 = from.h / double(kPixel);
        const double v1 = to.v / double(kPixel), h1 = to.h / double(kPixel);
        if (std::abs(y - v0) < kMargin || std::abs(y - v1) < kMargin)
            return false;
        if (y < std::min(v0, v1) || y > std::max(v0, v1))
            continue;
        const double h = h0 + (h1 - h0) * (y - v0) / (v1 - v0);
        out.low = std::min(out.low, h);
        out.high = std::max(out.high, h);
    }
    return true;
}

} // namespace

// Triangles and parallelograms of many rows, tall, wide, leaning either
// way, reaching far above the buffer and clipped on every side: each row is
// written exactly between its crossings of the shape's edges, which the
// fill steps from row to row. A coarser step writes a subset of the same
// pixels with the same texels, on a row in every step.
TEST(TexturedTriangle, RowsAreWrittenBetweenTheirCrossingsOfTheEdgesAllTheWayDown)
{
    constexpr int kSide = 300;
    const struct {
        double av, ah, bv, bh, cv, ch;
        bool triangle;
    } cases[] = {
        {3.3, 150.2, 296.7, 10.6, 250.1, 289.9, true},     // leaning left, many rows
        {1.7, 2.2, 40.4, 297.3, 298.8, 120.5, true},       // wide top, long right edge
        {10.5, 10.5, 290.5, 30.5, 150.5, 250.5, true},     // corners on row centres
        {-3000.2, 140.3, 250.6, 10.1, 260.2, 280.7, true}, // from far above the buffer
        // Rows more than 32,768 pixels below a corner. The long edges' slopes
        // are whole in 16.16, so that their crossings there are exact.
        {-32700.25, 140.25, 250.25, 11.537109375, 259.75, 280.5673828125, true}, // a far corner above
        {-32700.25, -32000.5, 280.25, 150.6563720703125, 150.25, 581.3252563476562, true}, // and far to the left
        {-32700.25, 32000.5, 280.25, -150.6563720703125, 150.25, -581.3252563476562, true}, // and far to the right
        {-40.3, -50.2, 120.9, 380.4, 350.1, 60.6, true},   // clipped on every side
        {20.2, 30.3, 60.7, 250.1, 240.4, 10.9, false},     // parallelogram
        {5.6, 100.1, 5.6, 180.4, 290.3, 20.2, false},      // level top, long leaning sides
    };
    for (const auto& c : cases) {
        TPlainPixelMap texture(kPixelFormatBGRA, 64, 64);
        for (int r = 0; r < 64; ++r) {
            for (int col = 0; col < 64; ++col)
                texture.Set(col, r, 0x10000u + UInt32(r * 64 + col));
        }
        auto fill = [&](TPlainPixelMap& screen, SInt32 step) {
            screen.Fill(kBackground);
            TexturedShape shape = ShapeFrom(texture, screen);
            shape.a = Pixels(c.av, c.ah);
            shape.b = Pixels(c.bv, c.bh);
            shape.c = Pixels(c.cv, c.ch);
            shape.triangleOnly = c.triangle;
            shape.step = step;
            FillTexturedTriangle(shape);
        };
        TPlainPixelMap screen(kPixelFormatBGRA, kSide, kSide);
        fill(screen, 1);
        const VPoint a = Pixels(c.av, c.ah), b = Pixels(c.bv, c.bh), cc = Pixels(c.cv, c.ch);
        std::vector<std::pair<VPoint, VPoint>> edges{{a, b}, {cc, a}};
        if (c.triangle) {
            edges.emplace_back(b, cc);
        } else {
            const VPoint d{b.v + cc.v - a.v, b.h + cc.h - a.h};
            edges.emplace_back(d, cc);
            edges.emplace_back(b, d);
        }
        int checkedRows = 0, writtenRows = 0;
        for (int y = 0; y < kSide; ++y) {
            bool any = false;
            for (int x = 0; x < kSide; ++x)
                any = any || screen.At(x, y) != kBackground;
            writtenRows += any ? 1 : 0;
            Crossings row;
            if (!CrossingsAt(edges, y + 0.5, row))
                continue;
            ++checkedRows;
            for (int x = 0; x < kSide; ++x) {
                const double centre = x + 0.5;
                if (std::abs(centre - row.low) < 0.05 || std::abs(centre - row.high) < 0.05)
                    continue;
                const bool inside = centre > row.low && centre < row.high;

                ASSERT_EQ(screen.At(x, y) != kBackground, inside)
                    << "shape " << &c - cases << " row " << y << " column " << x;
            }
        }
        ASSERT_GT(checkedRows, 200) << "shape " << &c - cases;
        for (SInt32 step : {2, 3}) {
            TPlainPixelMap coarse(kPixelFormatBGRA, kSide, kSide);
            fill(coarse, step);
            int coarseRows = 0;
            for (int y = 0; y < kSide; ++y) {
                bool any = false;
                for (int x = 0; x < kSide; ++x) {
                    if (coarse.At(x, y) == kBackground)
                        continue;
                    any = true;
                    ASSERT_EQ(coarse.At(x, y), screen.At(x, y))
                        << "shape " << &c - cases << " step " << step << " row " << y << " column " << x;
                }
                coarseRows += any ? 1 : 0;
            }
            EXPECT_GE(coarseRows, writtenRows / step - 1) << "shape " << &c - cases << " step " << step;
        }
    }
}

TEST(TexturedTriangle, AShapeOffTheBufferAndTexelsOutsideTheTextureLeavePixelsAlone)
{
    for (OSType format : kFormats) {
        // Placed partly left of and above the destination: what lies on it
        // is drawn with the texels that belong there.
        FillCase shifted(format);
        shifted.fShape.a = Pixels(-3, -4);
        shifted.fShape.b = Pixels(-3, 6);
        shifted.fShape.c = Pixels(7, -4);
        shifted.Fill();
        EXPECT_EQ(shifted.Written(), 7 * 6) << Name(format);
        EXPECT_EQ(shifted.fScreen.At(0, 0), TexelValue(3, 4)) << Name(format);

        // A source rectangle reaching beyond the texture's rows.
        FillCase beyond(format);
        beyond.fShape.sourceRect = VRect(5 * kPixel, 0, 15 * kPixel, 10 * kPixel);
        beyond.Fill();
        EXPECT_EQ(beyond.Written(), 50) << Name(format);
        EXPECT_EQ(beyond.fScreen.At(2, 4), TexelValue(9, 2)) << Name(format);
        EXPECT_EQ(beyond.fScreen.At(2, 5), kBackground) << Name(format);
    }
}

TEST(TexturedTriangle, TheWidestThirtyTwoBitWorldIsFilledToItsLastColumn)
{
    // Rows of at most 0x3FFF bytes: 4095 pixels at 32 bits.
    TestSupport::TTargetInPass world(kPixelFormatBGRA, 4095, 3);
    ASSERT_TRUE(world.IsMade());
    world.Fill(kBackground);
    TPlainPixelMap texture(kPixelFormatBGRA, 4, 1);
    for (int c = 0; c < 4; ++c)
        texture.Set(c, 0, 0x100 + UInt32(c));
    TexturedShape shape{};
    shape.destination = world.Target().GetPixMap();
    shape.destinationBase = world.Target().fBaseAddress;
    shape.a = Pixels(0, 0);
    shape.b = Pixels(0, 4095);
    shape.c = Pixels(3, 0);
    shape.source = texture.Handle();
    shape.sourceBase = texture.Base();
    shape.sourceRows = texture.Rows();
    shape.sourceRect = VRect(0, 0, kPixel, 4 * kPixel);
    FillTexturedTriangle(shape);
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(world.Stored(0, y), 0x100u);
        EXPECT_EQ(world.Stored(1500, y), 0x101u);
        EXPECT_EQ(world.Stored(4094, y), 0x103u) << "row " << y;
    }
    EXPECT_EQ(world.CountNot(kBackground), 3 * 4095);
}

// --- Key blocks ------------------------------------------------------------------

namespace {

constexpr UInt32 kKeyTexel = 0;

// Blocks of 16 x 16 texels, row after row, as text: '1' all key, '0' not.
std::string Marks(const KeyBlockMap& blocks)
{
    std::string text;
    for (UInt8 mark : blocks.allKey)
        text += mark != 0 ? '1' : '0';
    return text;
}

} // namespace

TEST(TexturedTriangle, KeyBlocksMarkWholeBlocksOfTheKeyInsideTheImageOnly)
{
    for (OSType format : kFormats) {
        // 40 x 36 texels: two blocks by two, and edges too short for more.
        TPlainPixelMap texture(format, 40, 36);
        texture.Fill(kKeyTexel);
        texture.Set(17, 3, 1);    // in the second block of the first row
        texture.Set(15, 31, 1);   // in the last texel of the first block of the second
        texture.Set(39, 35, 1);   // in the edges, which belong to no block
        const KeyBlockMap blocks = MarkKeyBlocks(texture.Handle(), texture.Rows(), kKeyTexel);
        EXPECT_EQ(blocks.columns, 2) << Name(format);
        EXPECT_EQ(blocks.rows, 2) << Name(format);
        EXPECT_EQ(Marks(blocks), "1001") << Name(format);
        // The writers compare texels with the key cut to their size.
        if (format != kPixelFormatBGRA) {
            const UInt32 wideKey = format == kPixelFormatIndexed8 ? 0x100 : 0x10000;
            EXPECT_EQ(Marks(MarkKeyBlocks(texture.Handle(), texture.Rows(), wideKey)), "1001") << Name(format);
        }
        EXPECT_EQ(Marks(MarkKeyBlocks(texture.Handle(), texture.Rows(), 1)), "0000") << Name(format);
        EXPECT_TRUE(MarkKeyBlocks(texture.Handle(), nullptr, kKeyTexel).allKey.empty());
    }
}

TEST(TexturedTriangle, PassingKeyBlocksWritesTheSamePixelsAsReadingEveryTexel)
{
    constexpr UInt32 kPaint = 0x13;
    // Scaled, turned, mirrored, shrunk, stepped, partly off the texture and
    // partly off the destination.
    const struct {
        const char* what;
        VPoint a, b, c;
        VRect source;
        SInt32 step;
    } shapes[] = {
        {"scaled", Pixels(2.3, 3.1), Pixels(2.3, 99.4), Pixels(74.6, 3.1), VRect(0, 0, 48 * kPixel, 64 * kPixel), 1},
        {"turned", Pixels(10.2, 30.7), Pixels(45.9, 95.1), Pixels(50.4, 8.3), VRect(0, 0, 48 * kPixel, 64 * kPixel), 1},
        {"mirrored", Pixels(90.5, 95.2), Pixels(85.1, 4.4), Pixels(3.7, 99.0), VRect(0, 0, 48 * kPixel, 64 * kPixel), 1},
        {"shrunk", Pixels(30.5, 40.5), Pixels(37.1, 60.2), Pixels(47.9, 33.3), VRect(0, 0, 48 * kPixel, 64 * kPixel), 1},
        {"stepped", Pixels(1.5, 1.5), Pixels(20.2, 97.7), Pixels(80.8, 10.1), VRect(0, 0, 48 * kPixel, 64 * kPixel), 3},
        {"beyond the texture", Pixels(5, 5), Pixels(5, 95), Pixels(95, 5), VRect(-8 * kPixel, -9 * kPixel, 60 * kPixel, 70 * kPixel), 1},
        {"off the destination", Pixels(-30.2, -20.6), Pixels(-10.4, 130.3), Pixels(120.9, -5.5), VRect(0, 0, 48 * kPixel, 64 * kPixel), 2},
        // Steps of whole blocks and whole texels, where a walk lands on
        // block edges exactly, and steps across several blocks at once.
        {"sixteen texels a pixel", Pixels(0, 0), Pixels(0, 4), Pixels(3, 0), VRect(2 * kPixel, 0, 50 * kPixel, 64 * kPixel), 1},
        {"a texel a pixel, upright", Pixels(2, 70), Pixels(66, 70), Pixels(2, 22), VRect(0, 0, 48 * kPixel, 64 * kPixel), 1},
        {"a texel a pixel, backwards", Pixels(60, 80), Pixels(60, 16), Pixels(12, 80), VRect(0, 0, 48 * kPixel, 64 * kPixel), 1},
        {"many blocks a pixel", Pixels(49.15, 50.84), Pixels(50.78, 53.01), Pixels(51.72, 51.78), VRect(0, 0, 48 * kPixel, 64 * kPixel), 1},
        // Texels many pixels wide, each row of pixels found from the texels
        // it shows.
        {"twenty pixels a texel, turned", Pixels(8.3, 20.6), Pixels(30.2, 93.1), Pixels(85.7, 2.4), VRect(13 * kPixel, 29 * kPixel, 17 * kPixel, 33 * kPixel), 1},
        {"a hundred pixels a texel", Pixels(2.5, 3.5), Pixels(12.5, 97.5), Pixels(96.5, 6.5), VRect(15 * kPixel + 0x6000, 31 * kPixel + 0x4000, 16 * kPixel + 0x8000, 32 * kPixel + 0x2000), 2},
    };
    for (OSType format : kFormats) {
        // Mostly the key, with texels on both sides of block edges and a
        // line across.
        TPlainPixelMap texture(format, 64, 48);
        texture.Fill(kKeyTexel);
        const std::pair<int, int> dots[] = {{15, 2}, {16, 40}, {31, 15}, {32, 16}, {47, 47}, {63, 0}, {0, 33}};
        for (const auto& [x, y] : dots)
            texture.Set(x, y, 0x31);
        for (int x = 20; x < 60; ++x)
            texture.Set(x, 20 + x / 4, UInt32(0x40 + x));
        const KeyBlockMap blocks = MarkKeyBlocks(texture.Handle(), texture.Rows(), kKeyTexel);
        const SInt16 modes[] = {kTextureKeyed, kTextureStencil, kTextureAddDimmed};
        for (SInt16 mode : modes) {
            if (mode == kTextureAddDimmed && format == kPixelFormatIndexed8)
                continue;
            for (const auto& s : shapes) {
                auto fill = [&](const KeyBlockMap* map) {
                    auto screen = std::make_unique<TPlainPixelMap>(format, 100, 100);
                    screen->Fill(kBackground);
                    TexturedShape shape = ShapeFrom(texture, *screen);
                    shape.sourceRect = s.source;
                    shape.a = s.a;
                    shape.b = s.b;
                    shape.c = s.c;
                    shape.step = s.step;
                    shape.mode = mode;
                    shape.key = kKeyTexel;
                    shape.paint = kPaint;
                    shape.matchOrColour = kBackground;
                    shape.brightness = 0xC000;
                    shape.keyBlocks = map;
                    FillTexturedTriangle(shape);
                    return screen;
                };
                const auto every = fill(nullptr);
                const auto passing = fill(&blocks);
                int written = 0, differing = 0;
                for (int y = 0; y < 100; ++y) {
                    for (int x = 0; x < 100; ++x) {
                        written += every->At(x, y) != kBackground ? 1 : 0;
                        differing += every->At(x, y) != passing->At(x, y) ? 1 : 0;
                    }
                }
                EXPECT_GT(written, 0) << Name(format) << " mode " << mode << ": " << s.what;
                EXPECT_EQ(differing, 0) << Name(format) << " mode " << mode << ": " << s.what;
            }
        }
    }
}

// A picture of thin strokes and dots on the key, as the sky's pictures are,
// with one wholly drawn patch: wide areas of like blocks, which the walk
// crosses a run at a time along a block row or column.
TEST(TexturedTriangle, RunsOfLikeBlocksArePassedAsBlockByBlockWouldPassThem)
{
    constexpr SInt16 kTextureWidth = 256, kTextureHeight = 192;
    constexpr SInt16 kWidth = 400, kHeight = 300;
    std::mt19937 random(11);
    for (OSType format : kFormats) {
        TPlainPixelMap texture(format, kTextureWidth, kTextureHeight);
        texture.Fill(kKeyTexel);
        for (int x = 8; x < 240; ++x) {
            texture.Set(x, 30 + x / 3, 0x41);          // a long slanting stroke
            texture.Set(x / 4 + 100, x * 3 / 4, 0x42);   // a steep one
        }
        for (int y = 120; y < 170; ++y) {
            for (int x = 150; x < 230; ++x)
                texture.Set(x, y, (x + y) % 7 == 0 ? kKeyTexel : UInt32(0x50 + (x ^ y) % 0x20));
        }
        const std::pair<int, int> dots[] = {{0, 0}, {255, 191}, {15, 176}, {128, 16}, {47, 111}};
        for (const auto& [x, y] : dots)
            texture.Set(x, y, 0x33);
        const KeyBlockMap blocks = MarkKeyBlocks(texture.Handle(), texture.Rows(), kKeyTexel);

        // Each block's runs hold its own mark and stop at another.
        auto mark = [&](SInt32 row, SInt32 column) { return blocks.allKey[size_t(row * blocks.columns + column)]; };
        ASSERT_EQ(blocks.runs.size(), blocks.allKey.size()) << Name(format);
        for (SInt32 row = 0; row < blocks.rows; ++row) {
            for (SInt32 column = 0; column < blocks.columns; ++column) {
                const KeyBlockRun& run = blocks.runs[size_t(row * blocks.columns + column)];
                ASSERT_TRUE(run.left <= column && column < run.right && run.top <= row && row < run.bottom);
                for (SInt32 c = run.left; c < run.right; ++c)
                    ASSERT_EQ(mark(row, c), mark(row, column)) << Name(format) << " " << row << ", " << column;
                for (SInt32 r = run.top; r < run.bottom; ++r)
                    ASSERT_EQ(mark(r, column), mark(row, column)) << Name(format) << " " << row << ", " << column;
                ASSERT_TRUE(run.left == 0 || mark(row, run.left - 1) != mark(row, column));
                ASSERT_TRUE(run.right == blocks.columns || mark(row, run.right) != mark(row, column));
                ASSERT_TRUE(run.top == 0 || mark(run.top - 1, column) != mark(row, column));
                ASSERT_TRUE(run.bottom == blocks.rows || mark(run.bottom, column) != mark(row, column));
            }
        }

        const SInt16 modes[] = {kTextureKeyed, kTextureStencil, kTextureAddDimmed};
        TPlainPixelMap every(format, kWidth, kHeight), passing(format, kWidth, kHeight);
        int written = 0;
        for (int trial = 0; trial < 24; ++trial) {
            // Turned any way, mirrored, from a third to three times the
            // texture's size; some stepped, cut to a triangle, reaching
            // beyond the texture or off the screen.
            const double turn = double(random() % 3600) / 3600 * 2 * 3.14159265358979;
            const double scale = 0.3 + double(random() % 270) / 100;
            const double mirror = trial % 4 == 1 ? -1 : 1;
            const double cv = double(random() % kHeight), ch = double(random() % kWidth);
            const double uh = std::cos(turn) * scale * kTextureWidth, uv = std::sin(turn) * scale * kTextureWidth;
            const double wh = -std::sin(turn) * scale * kTextureHeight * mirror;
            const double wv = std::cos(turn) * scale * kTextureHeight * mirror;
            TexturedShape shape{};
            shape.a = Pixels(cv - (uv + wv) / 2, ch - (uh + wh) / 2);
            shape.b = Pixels(cv + (uv - wv) / 2, ch + (uh - wh) / 2);
            shape.c = Pixels(cv - (uv - wv) / 2, ch - (uh - wh) / 2);
            shape.sourceRect = trial % 5 == 3 ? VRect(-20 * kPixel, -12 * kPixel, 210 * kPixel, 270 * kPixel)
                                              : VRect(0, 0, kTextureHeight * kPixel, kTextureWidth * kPixel);
            shape.step = trial % 6 == 5 ? 2 + trial % 2 : 1;
            shape.triangleOnly = trial % 3 == 2;
            shape.mode = modes[trial % 3];
            if (shape.mode == kTextureAddDimmed && format == kPixelFormatIndexed8)
                shape.mode = kTextureKeyed;
            shape.key = kKeyTexel;
            shape.paint = 0x13;
            shape.matchOrColour = kBackground;
            shape.brightness = 0xB000;
            auto fill = [&](TPlainPixelMap& screen, const KeyBlockMap* map) {
                screen.Fill(kBackground);
                TexturedShape s = Between(shape, texture, screen);
                s.keyBlocks = map;
                FillTexturedTriangle(s);
            };
            fill(every, nullptr);
            fill(passing, &blocks);
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    written += every.At(x, y) != kBackground ? 1 : 0;
                    ASSERT_EQ(passing.At(x, y), every.At(x, y))
                        << Name(format) << " trial " << trial << " mode " << shape.mode << " at " << x << ", " << y;
                }
            }
        }
        EXPECT_GT(written, 20000) << Name(format);
    }
}

TEST(TexturedTriangle, KeyBlocksArePassedByOnlyInTheModesThatLeaveTheKeyAloneAndForTheirKey)
{
    // A map that calls every block the key, over a texture with none:
    // whatever follows it shows that it was.
    for (OSType format : kDeepFormats) {
        const struct {
            SInt16 mode;
            UInt32 key;
            bool passed;
        } cases[] = {
            {kTextureKeyed, kKeyTexel, true},   {kTextureStencil, kKeyTexel, true},
            {kTextureAddDimmed, kKeyTexel, true}, {kTextureKeyed, 0x21, false},
            {kTextureCopy, kKeyTexel, false},   {kTextureDimmed, kKeyTexel, false},
        };
        for (const auto& c : cases) {
            FillCase fill(format, 32);
            fill.fShape.sourceRect = VRect(0, 0, 16 * kPixel, 16 * kPixel);
            fill.fShape.mode = c.mode;
            fill.fShape.key = c.key;
            fill.fShape.matchOrColour = kBackground;
            fill.fShape.paint = 0x13;
            // The map of a texture of nothing but the key, of the same size.
            TPlainPixelMap blank(format, 32, 32);
            blank.Fill(kKeyTexel);
            const KeyBlockMap lying = MarkKeyBlocks(blank.Handle(), blank.Rows(), kKeyTexel);
            fill.fShape.keyBlocks = &lying;
            fill.Fill();
            EXPECT_EQ(fill.Written() == 0, c.passed) << Name(format) << " mode " << c.mode << "\n" << fill.Picture();
        }
    }
}

namespace {

// What a mode's per-pixel rule makes of destination pixel d and texel t.
UInt32 ByTheRule(const TexturedShape& shape, OSType format, UInt32 d, UInt32 t)
{
    const SInt32 level = BrightnessLevel(shape.brightness);
    const UInt32 colour = shape.matchOrColour;
    switch (shape.mode) {
    case kTextureKeyed: return t != shape.key ? t : d;
    case kTextureStencil: return t != shape.key && d == shape.matchOrColour ? shape.paint : d;
    default: break;
    }
    if (format == kPixelFormatBGRA) {
        if (shape.mode == kTextureAddDimmed) {
            if (t != shape.key)
                AddDimmed32(level, t, d);
            return d;
        }
        colour != 0 ? DimAndMerge32(level, t, colour) : DimPixel32(level, t);
        return t;
    }
    UInt16 d16 = UInt16(d), t16 = UInt16(t);
    if (shape.mode == kTextureAddDimmed) {
        if (t16 != UInt16(shape.key))
            AddDimmed16(level, t16, d16, format);
        return d16;
    }
    colour != 0 ? DimAndMerge16(level, t16, UInt16(colour), format) : DimPixel16(level, t16, format);
    return t16;
}

} // namespace

// Random shapes, turned, stretched, clipped and stepped, in every mode and
// depth: a copy from a texture of texel numbers tells which texel each
// pixel takes, and every other mode must write there what its rule makes
// of that texel of a picture with the same layout, and nothing elsewhere.
TEST(TexturedTriangle, EveryModeWritesWhatItsRuleMakesOfTheTexelACopyTakes)
{
    constexpr SInt16 kWidth = 300, kHeight = 90;
    constexpr UInt32 kKey = 0x2A;
    constexpr UInt32 kMatch = 0x5C;
    const SInt16 modes[] = {kTextureKeyed, kTextureStencil, kTextureAddDimmed, kTextureDimmed};
    std::mt19937 random(5);
    for (OSType format : kFormats) {
        // Rows without padding, whose bytes would be texels too.
        const SInt16 side = format == kPixelFormatIndexed8 ? 12 : 48;
        TPlainPixelMap numbers(format, side, side), picture(format, side, side);
        for (int r = 0; r < side; ++r) {
            for (int c = 0; c < side; ++c) {
                numbers.Set(c, r, UInt32(r * side + c + 1));
                // The key fills one whole 16 x 16 block and is common elsewhere.
                const bool key = (r < 16 && c < 16) || random() % 4 == 0;
                picture.Set(c, r, key ? kKey : UInt32(random()));
            }
        }
        const KeyBlockMap blocks = MarkKeyBlocks(picture.Handle(), picture.Rows(), kKey);
        TPlainPixelMap where(format, kWidth, kHeight), before(format, kWidth, kHeight), screen(format, kWidth, kHeight);
        const size_t bytes = size_t((**screen.Handle()).rowBytes) * kHeight;
        int written = 0;
        for (int trial = 0; trial < 30; ++trial) {
            TexturedShape shape{};
            auto at = [&](int low, int high) { return SInt32(low * kPixel + SInt64(random()) % ((high - low) * kPixel)); };
            shape.a = VPoint{at(-20, kHeight), at(-20, kWidth / 2)};
            shape.b = VPoint{shape.a.v + at(-40, 40), shape.a.h + at(60, kWidth)};
            shape.c = VPoint{shape.a.v + at(10, kHeight), shape.a.h + at(-60, 60)};
            shape.sourceRect = trial % 3 == 0 ? VRect(at(0, side / 2), at(0, side / 2), at(side / 2, side + 4), side * kPixel)
                                              : VRect(0, 0, side * kPixel, side * kPixel);
            shape.step = trial % 5 == 4 ? 2 : 1;
            shape.triangleOnly = trial % 2 == 1;
            shape.key = kKey;
            shape.paint = 0x33;
            shape.brightness = SInt32(random() % 0x12000);
            auto fillFrom = [&](TPlainPixelMap& source, TPlainPixelMap& target, const TexturedShape& as) {
                FillTexturedTriangle(Between(as, source, target));
            };
            where.Fill(0);
            fillFrom(numbers, where, shape);
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    before.Set(x, y, random() % 3 == 0 ? kMatch : UInt32(random()));
                    written += where.At(x, y) != 0 ? 1 : 0;
                }
            }
            for (SInt16 mode : modes) {
                if (format == kPixelFormatIndexed8 && mode > kTextureStencil)
                    continue;
                shape.mode = mode;
                shape.matchOrColour =
                    mode == kTextureStencil ? kMatch : mode == kTextureDimmed && trial % 2 == 0 ? UInt32(random()) : 0;
                shape.keyBlocks = trial % 2 == 0 ? &blocks : nullptr;
                std::memcpy(screen.Base(), before.Base(), bytes);
                fillFrom(picture, screen, shape);
                for (int y = 0; y < kHeight; ++y) {
                    for (int x = 0; x < kWidth; ++x) {
                        const UInt32 number = where.At(x, y);
                        const UInt32 d = before.At(x, y);
                        UInt32 expected = d;
                        if (number != 0) {
                            const UInt32 t = picture.At(int((number - 1) % side), int((number - 1) / side));
                            expected = ByTheRule(shape, format, d, t);
                        }
                        ASSERT_EQ(screen.At(x, y), expected)
                            << Name(format) << " trial " << trial << " mode " << mode << " at " << x << ", " << y;
                    }
                }
            }
        }
        EXPECT_GT(written, 50000) << Name(format);
    }
}

// Along a span wider than the writers take at once, the shading keeps
// running: a white picture brightens steadily from its dark left corners
// to its bright right ones.
TEST(TexturedTriangle, ShadingRunsOnAcrossAWideSpan)
{
    for (OSType format : kDeepFormats) {
        const UInt32 white = format == kPixelFormatBGRA ? 0x00FFFFFF : 0x7FFF;
        const UInt32 blue = format == kPixelFormatBGRA ? 0xFF : 0x1F;
        TPlainPixelMap texture(format, 10, 10), screen(format, 320, 4);
        texture.Fill(white);
        TexturedShape shape = ShapeFrom(texture, screen);
        shape.a = Pixels(0, 0);
        shape.b = Pixels(0, 320);
        shape.c = Pixels(4, 0);
        shape.mode = kTextureShaded;
        shape.brightness = SInt32(0x007C007C);
        FillTexturedTriangle(shape);
        for (int r = 0; r < 4; ++r) {
            for (int c = 1; c < 320; ++c)
                ASSERT_LE(screen.At(c - 1, r) & blue, screen.At(c, r) & blue) << Name(format) << " column " << c;
            EXPECT_LT(screen.At(0, r) & blue, screen.At(319, r) & blue) << Name(format);
        }
    }
}

