// Textured spheres: the grid's coarseness for a body's size, the picture
// wrapped over the visible half of the body and nowhere else, the shading
// options at 8 and 32 bits, and the spheres drawn untextured: too
// magnified, or a picture narrower than the grid.
#include "astronomy/AstroConstants.h"
#include "renderer/TTexture.h"

#include "renderer/SphereTables.h"
#include "renderer/TProjector.h"
#include "renderer/TSkyCanvas.h"
#include "renderer/TSphereChunks.h"
#include "renderer/TTexturedBody.h"
#include "support/assertion_capture.h"
#include "support/open_test_layouts.h"
#include "target_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr SInt16 kHalvesSurface = 3603;   // 120 x 60: red west, blue east
constexpr SInt16 kNarrowSurface = 3604;   // 10 x 5
constexpr UInt32 kBackground = 0x55;

class TSkyView : public TSkyCanvas {
public:
    void GetSkyVRect(VRect& outRect) const override { outRect = VRect(0, 0, 200, 200); }
    void GetSkyRect(QDRect& outRect) const override { outRect = QDRect{0, 0, 200, 200}; }
    void GetFieldAngles(double& h, double& v) const override { h = v = 0.2; }
    Boolean IsChartView() const override { return false; }
    Boolean InvalidateFrame() override { return true; }
};

// A body seen from along its x axis, drawn orthographically: north up,
// lit on its eastern (right) side.
class TSeenBody : public TTexturedBody {
public:
    TSeenBody(SInt16 pictureFile, double pixelRadius, TSkyCanvas* view)
        : fFile(pictureFile), fPixelRadius(pixelRadius), fView(view)
    {
    }

    Boolean ProjectBodyPoint(const TFixedVector& point, VPoint* out) override
    {
        *out = Place(point, 1.0);
        return Unit(point.x) < 0;
    }
    Boolean UnprojectToBody(const QDPoint& point, TFixedVector* out) override
    {
        const double y = (point.h - kCentre) / fPixelRadius;
        const double z = (kCentre - point.v) / fPixelRadius;
        if (y * y + z * z > 1.0)
            return false;
        *out = TFixedVector(Fixed(std::sqrt(1.0 - y * y - z * z)), Fixed(y), Fixed(z));
        return true;
    }
    void ProjectBodyPointWithDepth(const TFixedVector& point, VPoint* out, Boolean* facing, SInt32* lighting) override
    {
        *out = Place(point, 256.0);
        *facing = Unit(point.x) > 0;
        *lighting = SInt32(Unit(point.y) * 2147483647.0);
    }
    VPoint GetScreenPosition() const override { return VPoint{SInt32(kCentre), SInt32(kCentre)}; }
    SInt32 GetPixelDiameter() const override { return SInt32(2 * fPixelRadius); }
    double GetRadius() const override { return 1.0; }
    double GetDistance() const override { return fDistance; }
    UInt8 GetShadingOption() const override { return fShading; }
    SInt16 GetSurfacePictureFile() override { return fFile; }
    SInt16 GetAtmospherePictureFile() override { return fFile; }
    TSkyCanvas* GetSkyView() const override { return fView; }

    static constexpr double kCentre = 100.0;
    double fDistance = 3.0;
    UInt8 fShading = 1;

private:
    static double Unit(SInt32 value) { return value / double(kBodyRadiusFixed); }
    static SInt32 Fixed(double unit) { return SInt32(unit * kBodyRadiusFixed); }
    VPoint Place(const TFixedVector& point, double units) const
    {
        return VPoint{SInt32(std::lround((kCentre - fPixelRadius * Unit(point.z)) * units)),
                      SInt32(std::lround((kCentre + fPixelRadius * Unit(point.y)) * units))};
    }

    SInt16 fFile;
    double fPixelRadius;
    TSkyCanvas* fView;
};

class TexturedSphereTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        BuildSphereTables();
        fLayouts = TestSupport::OpenTestLayouts();
        ASSERT_GT(fLayouts, 0);
        fView.fProjector = &fProjection;
    }
    void TearDown() override
    {
        fView.fProjector = nullptr;
        TbCloseResourceFile(fLayouts);
    }

    // Draws the body 150 pixels across into a fresh 200 x 200 target.
    Boolean Draw(TestSupport::TTargetInPass& target, TSeenBody& body, SInt16 surface)
    {
        target.Fill(kBackground);
        TTexture texture(surface, -1);
        const QDRect clip{0, 0, 200, 200};
        return texture.DrawTexturedSphere(&body, &target.Target(), false, clip, RGBColor{0, 0, 0});
    }

    SInt16 fLayouts = 0;
    TStereographicProjection fProjection{VPoint{200, 200}, 0.0, 0.0, 1000.0, nullptr};
    TSkyView fView;
};

} // namespace

TEST(TexturedSphereGrid, CoarserGridsForSmallerBodies)
{
    const struct {
        SInt32 diameter, stride;
    } cases[] = {{3000, 1}, {1601, 1}, {1600, 2}, {601, 2}, {600, 3}, {226, 3},
                 {225, 4},  {111, 4},  {110, 5},  {61, 5},  {60, 6},  {1, 6}};
    for (const auto& c : cases)
        EXPECT_EQ(SphereStrideForDiameter(c.diameter), c.stride) << c.diameter << " pixels";
}

TEST_F(TexturedSphereTest, ThePictureCoversTheDiscAndNothingBeyond)
{
    for (OSType format : TestSupport::kAllTargetFormats) {
        TestSupport::TTargetInPass target(format, 200, 200);
        ASSERT_TRUE(target.IsMade());
        TSeenBody body(fLayouts, 75.0, &fView);
        ASSERT_TRUE(Draw(target, body, kHalvesSurface)) << TestSupport::FormatName(format);
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 200; ++x) {
                const double r = std::hypot(x + 0.5 - 100.0, y + 0.5 - 100.0);
                if (r < 72.0) {
                    ASSERT_NE(target.Stored(x, y), kBackground)
                        << TestSupport::FormatName(format) << " inside at " << x << ", " << y;
                } else if (r > 77.0) {
                    ASSERT_EQ(target.Stored(x, y), kBackground)
                        << TestSupport::FormatName(format) << " outside at " << x << ", " << y;
                }
            }
        }
        // West of the central meridian red, east of it blue.
        EXPECT_NE(target.Stored(70, 100), target.Stored(130, 100)) << TestSupport::FormatName(format);
        EXPECT_EQ(target.Stored(70, 100), target.Stored(60, 60)) << TestSupport::FormatName(format);
        EXPECT_EQ(target.Stored(130, 100), target.Stored(140, 140)) << TestSupport::FormatName(format);
    }
}

TEST_F(TexturedSphereTest, LitOnlyShadingLeavesTheNightSideAndEightBitsDropTheSmoothShading)
{
    TestSupport::TTargetInPass target(kPixelFormatBGRA, 200, 200);
    ASSERT_TRUE(target.IsMade());
    TSeenBody body(fLayouts, 75.0, &fView);
    body.fShading = 2;
    ASSERT_TRUE(Draw(target, body, kHalvesSurface));
    EXPECT_EQ(target.Stored(50, 100), kBackground) << "the night side";
    EXPECT_NE(target.Stored(150, 100), kBackground) << "the day side";

    // Smooth shading darkens towards the terminator at 32 bits.
    body.fShading = 6;
    ASSERT_TRUE(Draw(target, body, kHalvesSurface));
    EXPECT_LT(target.Stored(110, 100) & 0xFF, target.Stored(165, 100) & 0xFF);

    TestSupport::TTargetInPass eight(kPixelFormatIndexed8, 200, 200);
    ASSERT_TRUE(eight.IsMade());
    body.fShading = 1;
    ASSERT_TRUE(Draw(eight, body, kHalvesSurface));
    const std::string plain = eight.Pixels();
    body.fShading = 6;
    ASSERT_TRUE(Draw(eight, body, kHalvesSurface));
    EXPECT_EQ(eight.Pixels(), plain) << "at 8 bits smooth shading draws the plain texture";
}

TEST_F(TexturedSphereTest, TooMagnifiedOrTooNarrowATextureDrawsNothingAndAnswersSo)
{
    TestSupport::TTargetInPass target(kPixelFormatBGRA, 200, 200);
    ASSERT_TRUE(target.IsMade());
    TSeenBody body(fLayouts, 75.0, &fView);
    // The 120-pixel surface gives 4 texture columns per square of a body
    // 150 pixels across; squares 666 pixels wide (seen from close by)
    // magnify them far beyond 60.
    body.fDistance = 1.1;
    EXPECT_FALSE(Draw(target, body, kHalvesSurface));
    EXPECT_EQ(target.CountNot(kBackground), 0);
    body.fDistance = 3.0;
    EXPECT_TRUE(Draw(target, body, kHalvesSurface));
    // Seen from just above the surface a square would be millions of
    // pixels: reported, held at the largest size, and far too magnified.
    {
        TestSupport::AssertionCollector reports;
        body.fDistance = 1.0 + 1e-9;
        EXPECT_FALSE(Draw(target, body, kHalvesSurface));
        EXPECT_EQ(reports.Count("!(pixelSizeOfGridSquare < kMaxGridSquarePixelSize)"), 1u);
        body.fDistance = 3.0;
    }
    // Ten pixels over thirty grid columns: no whole texture column in a
    // square.
    EXPECT_FALSE(Draw(target, body, kNarrowSurface));
    EXPECT_EQ(target.CountNot(kBackground), 0);
}

namespace {

// The chunk of the coarse grid (72 columns of 5 degrees from longitude 0,
// 32 rows from the north pole) holding the body-frame direction; false
// when the direction lies too near a grid line to call.
bool BruteForceChunk(double x, double y, double z, SInt32& row, SInt32& column)
{
    const double length = std::sqrt(x * x + y * y + z * z);
    const double colatitude = std::acos(z / length) / (kPi / 32);
    double longitude = std::atan2(y, x);
    if (longitude < 0)
        longitude += 2 * kPi;
    longitude /= 2 * kPi / 72;
    const double margin = 1e-3;
    if (colatitude - std::floor(colatitude) < margin || std::ceil(colatitude) - colatitude < margin ||
        longitude - std::floor(longitude) < margin || std::ceil(longitude) - longitude < margin)
        return false;
    row = SInt32(colatitude);
    column = SInt32(longitude) % 72;
    return true;
}

} // namespace

// The body grid finds the chunk under a screen point from the body's own
// geometry, with its rows counted from the north pole as the lookup tables
// run; and its visible chunks are those of the near side.
TEST_F(TexturedSphereTest, TheBodyGridFindsTheChunkUnderAPointAndTheNearSideIsVisible)
{
    BuildTrigTables();
    TSeenBody body(fLayouts, 75.0, &fView);
    TSphereChunks chunks(gCoarseTrigGrid.columns, gCoarseTrigGrid.rows, &gCoarseTrigGrid);
    chunks.SetBody(&body);
    int checked = 0;
    for (SInt16 v = 26; v <= 174; v += 3) {
        for (SInt16 h = 26; h <= 174; h += 3) {
            const QDPoint point{v, h};
            TFixedVector onBody;
            if (!body.UnprojectToBody(point, &onBody))
                continue;
            SInt32 row = 0, column = 0;
            if (!BruteForceChunk(onBody.x, onBody.y, onBody.z, row, column))
                continue;
            QDPoint chunk{};
            ASSERT_TRUE(chunks.ChunkAtPoint(&point, &chunk)) << v << ", " << h;
            EXPECT_EQ(chunk.v, row) << v << ", " << h;
            EXPECT_EQ(chunk.h, column) << v << ", " << h;
            ++checked;
        }
    }
    EXPECT_GT(checked, 1000);
    QDPoint outside{};
    const QDPoint corner{2, 2};
    EXPECT_FALSE(chunks.ChunkAtPoint(&corner, &outside));

    ASSERT_TRUE(chunks.ComputeVisibleChunks(&fProjection, VRect(0, 0, 200, 200), true));
    // Sampled inside each chunk: one that shows a point well on the near
    // side is marked, one wholly well behind is not.
    for (SInt32 row = 1; row < 31; ++row) {
        for (SInt32 column = 0; column < 72; ++column) {
            bool nearSide = false, allFar = true;
            for (double dr : {0.1, 0.5, 0.9}) {
                for (double dc : {0.1, 0.5, 0.9}) {
                    const double colatitude = (row + dr) * 3.14159265358979323846 / 32;
                    const double longitude = (column + dc) * 2 * 3.14159265358979323846 / 72;
                    const double x = std::sin(colatitude) * std::cos(longitude);
                    nearSide = nearSide || x > 0.05;
                    allFar = allFar && x < -0.05;
                }
            }
            // A marked chunk may stand in any copy of its column.
            bool marked = false;
            for (SInt32 copy = 0; copy < 3; ++copy)
                marked = marked || chunks.IsChunkMarked(SInt16(column + copy * 72), SInt16(row));
            if (nearSide) {
                EXPECT_TRUE(marked) << row << " " << column;
            }
            if (allFar) {
                EXPECT_FALSE(marked) << row << " " << column;
            }
        }
    }
}
