// How fast the texture machinery runs, each figure beside a floor measured
// in the same run:
// - the textured-triangle filler in megapixels per second for every mode
//   and depth, beside a plain copy of the same rows;
// - textured spheres 100, 600, 1600 and 3000 pixels across in milliseconds,
//   beside the same area filled as two large triangles;
// - the chunk picker's visibility pass in milliseconds for 144 x 72 and
//   72 x 32 grids over wide and narrow fields.
// The sphere's picture comes from the test layouts, named on the command
// line or found beside the build's tests.
#include "renderer/SphereTables.h"
#include "renderer/TChunkPicker.h"
#include "renderer/TProjector.h"
#include "renderer/TSkyCanvas.h"
#include "renderer/TTexture.h"
#include "renderer/TTexturedBody.h"
#include "renderer/UTexturedTriangle.h"
#include "toolbox/TbResources.h"

#include "BenchLayouts.h"
#include "BenchTarget.h"

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

namespace {

// One pixel or texel in the 16.16 fixed point that TexturedShape's corners and source rectangle
// use.
constexpr SInt32 kPixel = 0x10000;
constexpr SInt16 kBenchSurface = 3605;   // 1024 x 512 in the test layouts

const char* DepthName(OSType format)
{
    return format == kPixelFormatBGRA ? "32-bit" : format == kPixelFormatL565 ? "16-bit" : " 8-bit";
}

// A source image of one format with its row table.
class TBenchTexture {
public:
    // Leaves the texture unfilled when its target can't be made, so callers check IsMade before
    // they use Rows or Base. Otherwise the target is locked and its row table built before the
    // pattern is written, since the loop reaches the pixels through that table. The pattern covers
    // whole rows by bytes, so it serves all depths alike.
    TBenchTexture(OSType format, SInt16 width, SInt16 height) : fPixels(format, width, height), fHeight(height)
    {
        if (!fPixels.IsMade())
            return;
        fPixels.Target().LockForDirectAccess();
        fPixels.Target().BuildRowTable();
        for (SInt32 v = 0; v < height; ++v) {
            UInt8* row = reinterpret_cast<UInt8*>(fPixels.Target().fRowTable[v]);
            for (SInt32 i = 0; i < fPixels.Target().fRowBytes; ++i)
                row[i] = UInt8(Along(v * 4099 + i, 131, 251));
        }
    }
    bool IsMade() const { return fPixels.IsMade(); }
    PixMapHandle Map() const { return fPixels.Map(); }
    Ptr Base() { return fPixels.Target().fBaseAddress; }
    Ptr* Rows() { return fPixels.Target().fRowTable; }
    SInt32 RowBytes() { return fPixels.Target().fRowBytes; }
    SInt32 Height() const { return fHeight; }

private:
    TBenchTarget fPixels;
    SInt32 fHeight;
};

// Describes a square on the screen by three corners: a at the top left, b to its right, c below
// it. The fourth corner is implied as b + c - a. Top 20, left 20 and side 700 give b = (20, 720)
// and c = (720, 20) as (v, h), all times 65536. The mode stays as TexturedShape's initialiser
// leaves it unless the caller sets one.
TexturedShape Parallelogram(TBenchTarget& screen, TBenchTexture& texture, SInt32 top, SInt32 left, SInt32 side,
                            SInt32 textureSize)
{
    TexturedShape shape{};
    shape.destination = screen.Map();
    shape.destinationBase = screen.Target().fBaseAddress;
    shape.a = VPoint{top * kPixel, left * kPixel};
    shape.b = VPoint{top * kPixel, (left + side) * kPixel};
    shape.c = VPoint{(top + side) * kPixel, left * kPixel};
    shape.source = texture.Map();
    shape.sourceBase = texture.Base();
    shape.sourceRows = texture.Rows();
    shape.sourceRect = VRect(0, 0, textureSize * kPixel, textureSize * kPixel);
    shape.key = 1;
    shape.brightness = 0x9000;
    shape.matchOrColour = 0;
    return shape;
}

// Copies side rows of side pixels from the texture, row by row.
void CopyRows(TBenchTarget& screen, TBenchTexture& texture, SInt32 side, int bytesPerPixel)
{
    // The textures here are 512 rows high, so the row index wraps: with a side of 700, rows 512 to
    // 699 read texture rows 0 to 187 again. The screen must be locked, as the copy writes straight
    // to its base address.
    for (SInt32 v = 0; v < side; ++v) {
        std::memcpy(screen.Target().fBaseAddress + v * screen.Target().fRowBytes, texture.Rows()[v % 512],
                    std::size_t(side * bytesPerPixel));
    }
}

// A picture of thin lines on black, as the sky's figure pictures are, in the
// 256-texel square at the top left of the texture, the rest black too:
// black is the key, so the keyed modes pass most of it by.
void DrawLinePicture(TBenchTexture& texture, SInt32 bytesPerPixel)
{
    for (SInt32 v = 0; v < texture.Height(); ++v)
        std::memset(texture.Rows()[v], 0, std::size_t(texture.RowBytes()));
    for (int line = 0; line < 8; ++line) {
        // The offset of 8 puts the line ends between 8 and 247, so the two-texel pen reaches 248
        // at most and stays inside the 256-texel square.
        const double h0 = Along(line, 37, 240) + 8, v0 = Along(line, 53, 240) + 8;
        const double h1 = Along(line + 5, 71, 240) + 8, v1 = Along(line + 5, 29, 240) + 8;
        // One step more than the whole length keeps steps shorter than a texel, so the line has no
        // gaps, and keeps the divisor above zero even if both ends coincide.
        const int steps = int(std::hypot(h1 - h0, v1 - v0)) + 1;
        for (int i = 0; i <= steps; ++i) {
            const SInt32 h = SInt32(h0 + (h1 - h0) * i / steps), v = SInt32(v0 + (v1 - v0) * i / steps);
            for (SInt32 dv = 0; dv < 2; ++dv) {
                UInt8* texel = reinterpret_cast<UInt8*>(texture.Rows()[v + dv]) + h * bytesPerPixel;
                // Setting the same byte throughout gives a pixel other than the black key at 1, 2
                // or 4 bytes a pixel.
                std::memset(texel, 0x9C, std::size_t(2 * bytesPerPixel));
            }
        }
    }
}

// The line picture, turned by a fifth of a radian and drawn 1.25 times its
// size, added dimmed as the sky's figures are: microseconds a fill.
void MeasureLinePicture(TBenchTarget& screen, TBenchTexture& texture, OSType format)
{
    const SInt32 bytesPerPixel = format == kPixelFormatBGRA ? 4 : format == kPixelFormatL565 ? 2 : 1;
    DrawLinePicture(texture, bytesPerPixel);
    // The map describes the picture as it stands, so it is made after the lines are drawn. The
    // shape keeps only a pointer to it, so it has to live until the last fill.
    const KeyBlockMap blocks = MarkKeyBlocks(texture.Map(), texture.Rows(), 0);
    const double side = 320, turn = 0.2;
    // The side is passed as 0 because b and c are replaced below. The two edges are 320 pixels
    // long, 1.25 x 256, and at right angles: b lies about 63 down and 313 right of a, c about 313
    // down and 63 left.
    TexturedShape shape = Parallelogram(screen, texture, 100, 200, 0, 256);
    shape.b = VPoint{shape.a.v + SInt32(side * std::sin(turn) * kPixel), shape.a.h + SInt32(side * std::cos(turn) * kPixel)};
    shape.c = VPoint{shape.a.v + SInt32(side * std::cos(turn) * kPixel), shape.a.h - SInt32(side * std::sin(turn) * kPixel)};
    shape.key = 0;
    shape.keyBlocks = &blocks;
    // MeasureFiller leaves out the modes above kTextureStencil at 8 bits, so the indexed format
    // takes the keyed mode here instead of the added one.
    shape.mode = format == kPixelFormatIndexed8 ? kTextureKeyed : kTextureAddDimmed;
    const double rate = Rate([&](int) { FillTexturedTriangle(shape); });
    std::printf("  %s line picture, turned, mode %d %8.1f us a fill\n", DepthName(format), shape.mode, 1e6 / rate);
}

// Times the row copy first, as the floor the modes are compared with, then the upright modes, the
// turned parallelogram, small triangles and the line picture. The screen stays locked throughout,
// since both the copy and the filler work on its base address.
void MeasureFiller(OSType format)
{
    constexpr SInt32 kSide = 700;
    TBenchTarget screen(format, 1024, 768);
    TBenchTexture texture(format, 1024, 512);
    if (!screen.IsMade() || !texture.IsMade()) {
        std::printf("  %s: no offscreen target\n", DepthName(format));
        return;
    }
    screen.Target().LockForDirectAccess();
    const int bytes = (**screen.Map()).pixelSize / 8;
    // 700 x 700 is 0.49 megapixels; multiplied by fills per second it gives the printed rate.
    const double pixels = double(kSide) * kSide / 1e6;
    const double floor = Rate([&](int) { CopyRows(screen, texture, kSide, bytes) ; }) * pixels;
    std::printf("  %s plain row copy         %8.1f Mpixel/s\n", DepthName(format), floor);
    for (SInt16 mode : {kTextureCopy, kTextureKeyed, kTextureStencil, kTextureAddDimmed, kTextureDimmed,
                        kTextureShaded}) {
        if (format == kPixelFormatIndexed8 && mode > kTextureStencil)
            continue;
        TexturedShape shape = Parallelogram(screen, texture, 20, 20, kSide, 500);
        shape.mode = mode;
        // The shaded mode takes a brightness word of its own in place of the 0x9000 set by
        // Parallelogram.
        if (mode == kTextureShaded)
            shape.brightness = 0x10203040;
        const double rate = Rate([&](int) { FillTexturedTriangle(shape); }) * pixels;
        std::printf("  %s mode %d               %8.1f Mpixel/s   (%.2f x slower than the copy)\n", DepthName(format),
                    mode, rate, floor / rate);
    }
    // Turned a little, the texture's rows slant across the screen's.
    TexturedShape turned = Parallelogram(screen, texture, 20, 120, kSide, 500);
    // In pixels as (v, h), a is (20, 120), b is (120, 812) and c is (620, 20), which puts the
    // fourth corner at (720, 712), still inside the 1024 x 768 screen. The left edge of 120 leaves
    // room for c to swing 100 pixels left.
    turned.b = VPoint{turned.a.v + 100 * kPixel, turned.a.h + (kSide - 8) * kPixel};
    turned.c = VPoint{turned.a.v + (kSide - 100) * kPixel, turned.a.h - 100 * kPixel};
    // The area is the cross product of the two edges: 692 x 600 + 100 x 100 = 425,200 pixels. It
    // must be changed along with the corners above.
    const double turnedPixels = (double(kSide - 8) * (kSide - 100) + 100.0 * 100.0) / 1e6;
    const double turnedRate = Rate([&](int) { FillTexturedTriangle(turned); }) * turnedPixels;
    std::printf("  %s mode 100, turned         %8.1f Mpixel/s\n", DepthName(format), turnedRate);
    // Sphere grids cut pictures into many small triangles: the set-up of
    // each counts.
    constexpr SInt32 kSmall = 8;
    // One timed step fills 1,000 triangles, half of an 8 x 8 square each, so 32,000 pixels. The
    // places keep moving with n and i, and the furthest, 699 down and 999 across, still leaves
    // room for 8 pixels.
    const double small = Rate([&](int n) {
        for (int i = 0; i < 1000; ++i) {
            TexturedShape shape = Parallelogram(screen, texture, Along(n + i, 7, 700), Along(n + i, 13, 1000), kSmall, 16);
            shape.triangleOnly = true;
            FillTexturedTriangle(shape);
        }
    });
    std::printf("  %s mode 100, 8-pixel triangles %8.1f Mpixel/s\n", DepthName(format),
                small * 1000 * kSmall * kSmall / 2 / 1e6);
    // Kept last because it overwrites the texture's pattern with the line picture.
    MeasureLinePicture(screen, texture, format);
    screen.Target().UnlockDirectAccess();
}

// Gives fixed answers for a square view of 3100 pixels, the size of MeasureSpheres' projection and
// large enough for the widest image, 3020 pixels.
class TBenchSky : public TSkyCanvas {
public:
    void GetSkyVRect(VRect& outRect) const override { outRect = VRect(0, 0, 3100, 3100); }
    void GetSkyRect(QDRect& outRect) const override { outRect = QDRect{0, 0, 3100, 3100}; }
    void GetFieldAngles(double& h, double& v) const override { h = v = 0.5; }
    Boolean IsChartView() const override { return false; }
    Boolean InvalidateFrame() override { return true; }
};

// A body facing the viewer, its north up, lit from the right, as the body
// drawing would project it.
class TBenchBody : public TTexturedBody {
public:
    // The centre leaves a margin of 10 pixels around the disc, matching the target of diameter +
    // 20 pixels that MeasureSpheres makes.
    TBenchBody(SInt16 file, SInt32 diameter, TSkyCanvas* view)
        : fFile(file), fDiameter(diameter), fCentre(diameter / 2 + 10), fView(view)
    {
    }
    // The viewer looks along the x axis, with positive x on the near side. The result is true for
    // a point on the far side, the opposite sense to the facing flag of ProjectBodyPointWithDepth.
    Boolean ProjectBodyPoint(const TFixedVector& point, VPoint* out) override
    {
        *out = Screen(point, 1.0);
        return point.x < 0;
    }
    // The inverse of Screen in whole pixels. y and z come from the place on the disc and x from
    // the unit sphere, taking the near side. For a diameter of 100 the centre is 60, so h = 90, v
    // = 60 gives y = 0.6, z = 0 and x = 0.8.
    Boolean UnprojectToBody(const QDPoint& point, TFixedVector* out) override
    {
        const double radius = fDiameter / 2.0;
        const double y = (point.h - fCentre) / radius;
        const double z = (fCentre - point.v) / radius;
        const double across = y * y + z * z;
        // Outside the disc there is no surface point: the square root below would be of a negative
        // number, so out is left untouched.
        if (across > 1.0)
            return false;
        *out = TFixedVector(Scaled(std::sqrt(1.0 - across)), Scaled(y), Scaled(z));
        return true;
    }
    // The position is in 256ths of a pixel here, not whole pixels: a centre of 60 comes out as
    // 15360. The lighting is the cosine between the point and a light at x = 0.8, y = 0.6, a unit
    // direction since 0.64 + 0.36 = 1, scaled to the 32-bit range and negative on the dark side.
    void ProjectBodyPointWithDepth(const TFixedVector& point, VPoint* out, Boolean* facing, SInt32* lighting) override
    {
        *out = Screen(point, 256.0);
        *facing = point.x > 0;
        *lighting = SInt32((0.6 * point.y + 0.8 * point.x) * (2147483647.0 / kBodyRadiusFixed));
    }
    VPoint GetScreenPosition() const override { return VPoint{fCentre, fCentre}; }
    SInt32 GetPixelDiameter() const override { return fDiameter; }
    double GetRadius() const override { return 1.0; }
    // Far enough that a grid square spans a few pixels.
    double GetDistance() const override { return 1.0 + 1000.0 / fDiameter; }
    UInt8 GetShadingOption() const override { return fShading; }
    SInt16 GetSurfacePictureFile() override { return fFile; }
    SInt16 GetAtmospherePictureFile() override { return fFile; }
    TSkyCanvas* GetSkyView() const override { return fView; }

    // Public because MeasureSpheres switches it between timings on the same body.
    UInt8 fShading = 1;

private:
    static SInt32 Scaled(double unit) { return SInt32(unit * kBodyRadiusFixed); }
    VPoint Screen(const TFixedVector& point, double units) const
    {
        const double radius = fDiameter / 2.0 / kBodyRadiusFixed;
        // z is subtracted because north is up while v grows downwards.
        return VPoint{SInt32((fCentre - radius * point.z) * units), SInt32((fCentre + radius * point.y) * units)};
    }

    SInt16 fFile;
    SInt32 fDiameter;
    SInt32 fCentre;
    TSkyCanvas* fView;
};

void MeasureSpheres(SInt16 file)
{
    TStereographicProjection projection(VPoint{3100, 3100}, 0.0, 0.0, 1000.0, nullptr);
    TBenchSky sky;
    sky.fProjector = &projection;
    for (SInt32 diameter : {100, 600, 1600, 3000}) {
        const SInt16 size = SInt16(diameter + 20);
        TBenchTarget screen(kPixelFormatBGRA, size, size);
        TBenchTexture texture(kPixelFormatBGRA, 1024, 512);
        if (!screen.IsMade() || !texture.IsMade()) {
            std::printf("  %4d pixels: no offscreen target\n", diameter);
            continue;
        }
        TBenchBody body(file, diameter, &sky);
        TTexture surface(kBenchSurface, -1);
        const QDRect clip{0, 0, size, size};
        const RGBColor tint{0, 0, 0};
        // An untimed first drawing, which shows whether the picture can be drawn at all. The hash
        // is taken from it while the shading is still 1, before the timed passes draw over it with
        // other shadings.
        if (!surface.DrawTexturedSphere(&body, &screen.Target(), false, clip, tint)) {
            std::printf("  %4d pixels: the sphere was not drawn (no picture %d)\n", diameter, kBenchSurface);
            continue;
        }
        screen.Target().LockForDirectAccess();
        const UInt32 hash = ImageHash<UInt32>(screen);
        screen.Target().UnlockDirectAccess();
        double sphereMs[3] = {};
        // In the order of the printed columns: plain, flat-shaded, smooth-shaded.
        const UInt8 shadings[3] = {1, 4, 6};
        for (int i = 0; i < 3; ++i) {
            body.fShading = shadings[i];
            sphereMs[i] = 1000.0 / Rate([&](int) { surface.DrawTexturedSphere(&body, &screen.Target(), false, clip, tint); });
        }
        // The disc's area as one square, filled as two triangles.
        const SInt32 side = SInt32(std::sqrt(std::numbers::pi) * diameter / 2.0);
        screen.Target().LockForDirectAccess();
        // A side of sqrt(pi) x diameter / 2 gives the disc's area: 88 pixels for a diameter of
        // 100. The square then fits the target at offset 5, as the disc does.
        TexturedShape shape = Parallelogram(screen, texture, 5, 5, side, 500);
        const double floorMs = 1000.0 / Rate([&](int) {
            shape.triangleOnly = true;
            FillTexturedTriangle(shape);
            TexturedShape other = shape;
            // The second triangle starts at the implied corner b + c - a and swaps b and c, so it
            // covers the other half of the square. For a diameter of 100 it runs from (93, 93) to
            // (93, 5) and (5, 93).
            other.a = VPoint{shape.b.v + shape.c.v - shape.a.v, shape.b.h + shape.c.h - shape.a.h};
            other.b = shape.c;
            other.c = shape.b;
            FillTexturedTriangle(other);
        });
        screen.Target().UnlockDirectAccess();
        std::printf("  %4d pixels: %8.3f ms plain, %8.3f ms flat-shaded, %8.3f ms smooth-shaded; two triangles "
                    "of its area %8.3f ms (plain %.2f x), image %08X\n",
                    diameter, sphereMs[0], sphereMs[1], sphereMs[2], floorMs, sphereMs[0] / floorMs, unsigned(hash));
    }
}

// A grid of colatitude tables as chunked data carries them.
struct TBenchGrid {
    // The tables hold one entry more than there are columns or rows, because they describe the
    // lines between chunks: 144 columns need 145 angles from 0 to a full turn, 72 rows 73 from
    // pole to pole. The factor 2147483647 is the largest SInt32, so a cosine of 1 still fits.
    TBenchGrid(SInt16 columns, SInt16 rows)
        : columnCosines(columns + 1), columnSines(columns + 1), rowSines(rows + 1), rowCosines(rows + 1)
    {
        for (int h = 0; h <= columns; ++h) {
            columnCosines[h] = SInt32(std::cos(h * 2 * std::numbers::pi / columns) * 2147483647.0);
            columnSines[h] = SInt32(std::sin(h * 2 * std::numbers::pi / columns) * 2147483647.0);
        }
        for (int v = 0; v <= rows; ++v) {
            rowSines[v] = SInt32(std::sin(v * std::numbers::pi / rows) * 2147483647.0);
            rowCosines[v] = SInt32(std::cos(v * std::numbers::pi / rows) * 2147483647.0);
        }
        // The tables point into the vectors, so these must not be resized later, and a copied grid
        // would still point into the one it came from.
        tables = TTrigGrid{columnCosines.data(), columnSines.data(), rowSines.data(), rowCosines.data(), columns, rows};
    }
    std::vector<SInt32> columnCosines, columnSines, rowSines, rowCosines;
    TTrigGrid tables;
};

void MeasureChunks()
{
    const VRect view(0, 0, 768, 1024);
    for (const auto& [columns, rows] : {std::pair<SInt16, SInt16>{144, 72}, {72, 32}}) {
        TBenchGrid grid(columns, rows);
        TLookupChunkPicker picker(4, columns, rows, &grid.tables, nullptr);
        // From wide to narrow: at 8000 pixels per radian the view's 1024 pixels span only about
        // 0.13 radian.
        for (double scale : {250.0, 1000.0, 8000.0}) {
            TStereographicProjection projection(VPoint{768, 1024}, 0.5, 1.0, scale, nullptr);
            const double ms = 1000.0 / Rate([&](int) { picker.ComputeVisibleChunks(&projection, view, true); });
            // Counts the marks left by the last timed pass. Positions run to three times the
            // column count, so 0 to 431 for the 144-column grid.
            int visible = 0;
            for (SInt16 row = 0; row < rows; ++row) {
                for (SInt16 position = 0; position < 3 * columns; ++position)
                    visible += picker.IsChunkMarked(position, row) ? 1 : 0;
            }
            std::printf("  %3d x %2d grid, %5.0f pixels per radian: %7.3f ms, %4d chunks visible\n", columns, rows,
                        scale, ms, visible);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    TBenchHost host;
    if (!host.IsMade()) {
        std::fprintf(stderr, "texture-bench: no offscreen world\n");
        return 1;
    }
    BuildSphereTables();
    std::printf("Textured triangles, a 700 x 700 parallelogram from a 500-pixel square of a 1024 x 512 texture:\n");
    for (OSType format : {kPixelFormatBGRA, kPixelFormatL565, kPixelFormatIndexed8})
        MeasureFiller(format);

    std::printf("Textured spheres, 32 bits, a 1024 x 512 surface:\n");
    const SInt16 pictures = OpenBenchLayouts(argc, argv);
    // Without the layouts only the spheres are skipped; the chunk figures below need no picture,
    // and the exit code stays 0.
    if (pictures <= 0)
        std::printf("  no test layouts: give their path as the first argument\n");
    else
        MeasureSpheres(pictures);

    std::printf("Chunk visibility, a 1024 x 768 view, the node cache made afresh each pass:\n");
    MeasureChunks();
    // Closed only if it was opened, and after MeasureSpheres, whose bodies hand this file number
    // out as their picture file.
    if (pictures > 0)
        TbCloseResourceFile(pictures);
    return 0;
}
