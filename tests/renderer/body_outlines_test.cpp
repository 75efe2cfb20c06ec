// Outline features over a body's disc: filled through the body's mapping,
// left out when wholly on the far side, and read only within their chunk.
#include "renderer/UBodyOutlines.h"

#include "renderer/SphereTables.h"
#include "renderer/TLineClipper.h"
#include "renderer/TTexturedBody.h"
#include "support/drawing_world.h"
#include "toolbox/TbByteOrder.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

using TestSupport::TDrawingWorld;

// A body 80 pixels across at (50, 50), seen along its x axis, north up.
class TFacingBody : public TTexturedBody {
public:
    Boolean ProjectBodyPoint(const TFixedVector& point, VPoint* out) override
    {
        *out = VPoint{SInt32(std::lround(50 - 40.0 * point.z / kBodyRadiusFixed)),
                      SInt32(std::lround(50 + 40.0 * point.y / kBodyRadiusFixed))};
        return point.x < 0;
    }
    Boolean UnprojectToBody(const QDPoint&, TFixedVector*) override { return false; }
    void ProjectBodyPointWithDepth(const TFixedVector&, VPoint*, Boolean*, SInt32*) override {}
    VPoint GetScreenPosition() const override { return VPoint{50, 50}; }
    SInt32 GetPixelDiameter() const override { return 80; }
    double GetRadius() const override { return 1; }
    double GetDistance() const override { return 10; }
    UInt8 GetShadingOption() const override { return 1; }
    SInt16 GetSurfacePictureFile() override { return -1; }
    SInt16 GetAtmospherePictureFile() override { return -1; }
    TSkyCanvas* GetSkyView() const override { return nullptr; }
};

// Chunk records of outlines, each a list of unit vectors.
std::vector<UInt8> Chunk(const std::vector<std::vector<std::array<double, 3>>>& outlines)
{
    std::vector<UInt8> bytes(4);
    TbBigEndian::WriteS32(bytes.data(), SInt32(outlines.size()));
    for (const auto& outline : outlines) {
        const size_t at = bytes.size();
        bytes.resize(at + 8 + outline.size() * 16, 0);
        TbBigEndian::WriteS32(&bytes[at + 4], SInt32(outline.size()));
        for (size_t i = 0; i < outline.size(); ++i) {
            const auto& p = outline[i];
            const double length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
            for (int k = 0; k < 3; ++k)
                TbBigEndian::WriteS32(&bytes[at + 8 + i * 16 + k * 4], SInt32(p[k] / length * 2147483647.0));
        }
    }
    return bytes;
}

// A square patch about the direction (x, 0, 0) of half-size s.
std::vector<std::array<double, 3>> Patch(double x, double s)
{
    return {{x, -s, s}, {x, s, s}, {x, s, -s}, {x, -s, -s}};
}

} // namespace

TEST(BodyOutlines, ANearOutlineIsFilledAndAFarOneLeftOut)
{
    TFacingBody body;
    const VRect bounds(0, 0, 99, 99);
    {
        TDrawingWorld world(100, 100);
        ASSERT_TRUE(world.IsMade());
        gLineClipper.SetLineClip(&bounds);
        const std::vector<UInt8> nearChunk = Chunk({Patch(1, 0.3)});
        EXPECT_EQ(DrawOutlineChunk(body, nearChunk.data(), SInt32(nearChunk.size())), 1);
        // The patch spans about 23 pixels each way about the centre.
        EXPECT_GT(world.InkIn(RECT{45, 45, 56, 56}), 100) << world.Picture();
        EXPECT_EQ(world.InkIn(RECT{0, 0, 30, 30}), 0);
    }
    {
        TDrawingWorld world(100, 100);
        gLineClipper.SetLineClip(&bounds);
        const std::vector<UInt8> farChunk = Chunk({Patch(-1, 0.3)});
        EXPECT_EQ(DrawOutlineChunk(body, farChunk.data(), SInt32(farChunk.size())), 0);
        EXPECT_EQ(world.InkIn(RECT{0, 0, 100, 100}), 0);
    }
}

TEST(BodyOutlines, CountsThatRunPastTheChunkEndItThere)
{
    TFacingBody body;
    const VRect bounds(0, 0, 99, 99);
    TDrawingWorld world(100, 100);
    gLineClipper.SetLineClip(&bounds);
    std::vector<UInt8> two = Chunk({Patch(1, 0.2), Patch(1, 0.1)});
    // The second outline's points are cut short.
    EXPECT_EQ(DrawOutlineChunk(body, two.data(), SInt32(two.size()) - 8), 1);
    // A point count beyond the chunk, and an outline count of millions.
    std::vector<UInt8> wild = Chunk({Patch(1, 0.2)});
    TbBigEndian::WriteS32(&wild[8], 0x10000000);
    EXPECT_EQ(DrawOutlineChunk(body, wild.data(), SInt32(wild.size())), 0);
    TbBigEndian::WriteS32(&wild[0], 0x7FFFFFFF);
    EXPECT_EQ(DrawOutlineChunk(body, wild.data(), SInt32(wild.size())), 0);
    EXPECT_EQ(DrawOutlineChunk(body, wild.data(), 3), 0);
}

TEST(BodyOutlines, FarPointsAreHeldOnTheSquareAboutTheDisc)
{
    const VPoint centre{50, 50};
    const struct {
        VPoint point, expected;
    } cases[] = {
        {{50, 50}, {10, 10}},     // the centre goes to the top-left corner
        {{50, 55}, {50, 90}},     // right of the centre: onto the right side
        {{20, 50}, {10, 50}},     // above
        {{60, 70}, {70, 90}},     // the larger offset meets the side, the other in proportion
        {{-400, 0}, {10, 46}},
    };
    for (const auto& c : cases) {
        const VPoint held = ClampToLimbSquare(c.point, centre, 40);
        EXPECT_EQ(held.v, c.expected.v) << c.point.v << ", " << c.point.h;
        EXPECT_EQ(held.h, c.expected.h) << c.point.v << ", " << c.point.h;
    }
}
