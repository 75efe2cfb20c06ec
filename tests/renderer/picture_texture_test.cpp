// Picture textures: a picture drawn into its own pixels in the target's
// format, reused while the same picture is asked for at no more detail in
// the same colours, made smaller when full-size pixels cannot be had, and
// padded to the end of each row.
#include "renderer/TPictTexture.h"

#include "support/open_test_layouts.h"
#include "target_fixture.h"
#include "toolbox/TbColourTables.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr SInt16 kTwoColours = 3600;      // 40 x 20: red left half, blue right half
constexpr SInt16 kWide = 3601;            // 5000 x 4
constexpr SInt16 kWider = 3602;           // 10000 x 8
constexpr SInt16 kMissing = 3649;

// The layouts file is opened before each test and closed after it. Its number is also what the
// tests pass when they want one named file searched rather than kAnyResourceFile.
class PictureTextureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fLayouts = TestSupport::OpenTestLayouts();
        // A fatal failure in SetUp keeps the test's body from running, so no test goes on to load
        // pictures without the file.
        ASSERT_GT(fLayouts, 0);
    }
    void TearDown() override { TbCloseResourceFile(fLayouts); }

    // The texture's pixel at (x, y), read through its row table.
    static UInt32 Texel(const TPictTexture& texture, int x, int y)
    {
        // The depth comes from the texture's own map, so one reader serves 1, 2 and 4 byte pixels.
        // The value starts at zero because the copy fills only as many low bytes as a pixel has.
        const int bytes = (**texture.GetTexturePixMap()).pixelSize / 8;
        UInt32 value = 0;
        std::memcpy(&value, texture.GetRowTable()[y] + x * bytes, std::size_t(bytes));
        // The top byte of a 32-bit pixel holds no colour, so it is masked off and cannot make two
        // equal colours compare as different.
        return bytes == 4 ? value & 0xFFFFFF : value;
    }

    SInt16 fLayouts = 0;
};

} // namespace

TEST_F(PictureTextureTest, APictureIsDrawnInTheTargetsFormatAndItsRowsArePadded)
{
    for (OSType format : TestSupport::kAllTargetFormats) {
        TestSupport::TTargetInPass target(format, 16, 16);
        ASSERT_TRUE(target.IsMade());
        TPictTexture texture;
        ASSERT_TRUE(texture.LoadPicture(kPictureResourceType, kTwoColours, kTextureLevelFull, &target.Target(),
                                        kAnyResourceFile))
            << TestSupport::FormatName(format);
        EXPECT_EQ(texture.GetLevelForTesting(), kTextureLevelFull);
        EXPECT_EQ(texture.GetPictureFrame().right, 40);
        EXPECT_EQ(texture.GetPictureFrame().bottom, 20);
        // The texture rectangle is in 16.16 fixed point, while the picture frame above is in whole
        // pixels.
        EXPECT_EQ(texture.GetTextureRect().right, 40 << 16);
        PixMapHandle pixels = texture.GetTexturePixMap();
        EXPECT_EQ((**pixels).pixelSize, (**target.Target().GetPixMap()).pixelSize);
        // Column 5 lies well inside the red half (0 to 19) and column 35 inside the blue one (20
        // to 39), away from the seam. Row 19, read below, is the picture's last.
        const UInt32 red = Texel(texture, 5, 5);
        const UInt32 blue = Texel(texture, 35, 5);
        EXPECT_NE(red, blue) << TestSupport::FormatName(format);
        EXPECT_EQ(Texel(texture, 0, 19), red);
        // Every byte after the picture repeats the row's last pixel.
        const int bytes = (**pixels).pixelSize / 8;
        // The mask strips the flag bits kept in rowBytes. Left in, they would make the row look
        // far longer than it is and the loop below would read past it.
        const int rowPixels = ((**pixels).rowBytes & kRowBytesMask) / bytes;
        for (int y = 0; y < 20; ++y) {
            // The padding starts at column 40, just after the blue half, so it must be blue. Where
            // a row ends exactly at 40 the loop has nothing to check.
            for (int x = 40; x < rowPixels; ++x)
                ASSERT_EQ(Texel(texture, x, y), blue) << TestSupport::FormatName(format) << " row " << y;
        }
        texture.ReleasePicture();
        // The row table can be had only between a load and its release, which is why the tests
        // read and mark pixels before releasing.
        EXPECT_EQ(texture.GetRowTable(), nullptr);
    }
}

TEST_F(PictureTextureTest, LessDetailReusesThePixelsAndMoreDetailOrNewColoursReload)
{
    // At eight bits a pixel is one byte, so the mark below changes exactly one pixel, and the
    // target has a colour table whose seed can be changed.
    TestSupport::TTargetInPass target(kPixelFormatIndexed8, 16, 16);
    ASSERT_TRUE(target.IsMade());
    auto load = [&](TPictTexture& texture, UInt8 level) {
        return texture.LoadPicture(kPictureResourceType, kTwoColours, level, &target.Target(), kAnyResourceFile);
    };
    // A pixel changed by hand survives a reuse and not a reload.
    auto mark = [](TPictTexture& texture) { texture.GetRowTable()[0][0] = 0x11; };
    auto marked = [](TPictTexture& texture) { return texture.GetRowTable()[0][0] == 0x11; };

    TPictTexture texture;
    ASSERT_TRUE(load(texture, kTextureLevelFull));
    mark(texture);
    texture.ReleasePicture();
    ASSERT_TRUE(load(texture, kTextureLevelHalf));
    EXPECT_TRUE(marked(texture)) << "half after full: the full pixels serve";
    // The level reported is that of the pixels held, not the one last asked for.
    EXPECT_EQ(texture.GetLevelForTesting(), kTextureLevelFull);
    texture.ReleasePicture();

    // The palette changes: the target's colours take a new seed.
    CTabHandle colours = (**target.Target().GetPixMap()).pmTable;
    ASSERT_NE(colours, nullptr);
    (**colours).ctSeed = TbGetColorTableSeed();
    // The level asked for is the one already held, so the new seed is the only thing that can
    // cause this reload.
    ASSERT_TRUE(load(texture, kTextureLevelFull));
    EXPECT_FALSE(marked(texture)) << "new colours: drawn again";
    texture.ReleasePicture();

    TPictTexture coarse;
    ASSERT_TRUE(load(coarse, kTextureLevelHalf));
    // Half of 40: the picture frame is given in the loaded level's pixels.
    EXPECT_EQ(coarse.GetPictureFrame().right, 20);
    mark(coarse);
    coarse.ReleasePicture();
    ASSERT_TRUE(load(coarse, kTextureLevelFull));
    EXPECT_FALSE(marked(coarse)) << "full after half: drawn again";
    EXPECT_EQ(coarse.GetPictureFrame().right, 40);
    coarse.ReleasePicture();

    // A request for the full level overrides the next load's level.
    TPictTexture requested;
    // This must come before the load it is meant for. The texture is new, so the full level cannot
    // come from pixels kept from an earlier load.
    requested.RequestFullLevel();
    ASSERT_TRUE(load(requested, kTextureLevelQuarter));
    EXPECT_EQ(requested.GetLevelForTesting(), kTextureLevelFull);
    requested.ReleasePicture();
}

TEST_F(PictureTextureTest, PixelsTooLargeAtFullSizeAreMadeAtHalfOrQuarterSize)
{
    // Rows of pixels may hold at most 0x3FFF bytes.
    const struct {
        OSType format;
        SInt16 id;
        UInt8 level;
        // The level expected after the limit is applied. In BGRA 5000 pixels take 20000 bytes,
        // over 0x3FFF (16383), and 2500 take 10000, so half serves. 10000 pixels are too many at
        // half as well (20000 bytes) and go to quarter. At two bytes a pixel 5000 fit whole.
        UInt8 loaded;
        SInt16 width;
    } cases[] = {
        {kPixelFormatBGRA, kWide, kTextureLevelFull, kTextureLevelHalf, 2500},
        {kPixelFormatBGRA, kWider, kTextureLevelFull, kTextureLevelQuarter, 2500},
        {kPixelFormatBGRA, kWider, kTextureLevelHalf, kTextureLevelQuarter, 2500},
        {kPixelFormatL565, kWide, kTextureLevelFull, kTextureLevelFull, 5000},
        {kPixelFormatL565, kWider, kTextureLevelFull, kTextureLevelHalf, 5000},
    };
    for (const auto& c : cases) {
        TestSupport::TTargetInPass target(c.format, 16, 16);
        ASSERT_TRUE(target.IsMade());
        TPictTexture texture;
        ASSERT_TRUE(texture.LoadPicture(kPictureResourceType, c.id, c.level, &target.Target(), kAnyResourceFile))
            << c.id;
        EXPECT_EQ(texture.GetLevelForTesting(), c.loaded) << c.id << " in " << TestSupport::FormatName(c.format);
        EXPECT_EQ(texture.GetPictureFrame().right, c.width) << c.id;
        SInt32 width = 0, height = 0;
        // Unlike the frame, this size is the full picture's whichever level was loaded: 5000 x 4
        // is expected even where the frame is 2500 wide.
        texture.GetLevelSize(width, height);
        EXPECT_EQ(width, c.id == kWide ? 5000 : 10000);
        EXPECT_EQ(height, c.id == kWide ? 4 : 8);
        texture.ReleasePicture();
    }
}

TEST_F(PictureTextureTest, AMissingPictureOrTargetLoadsNothing)
{
    TestSupport::TTargetInPass target(kPixelFormatBGRA, 16, 16);
    ASSERT_TRUE(target.IsMade());
    TPictTexture texture;
    EXPECT_FALSE(texture.LoadPicture(kPictureResourceType, kMissing, kTextureLevelFull, &target.Target(),
                                     kAnyResourceFile));
    EXPECT_EQ(texture.GetTexturePixMap(), nullptr);
    EXPECT_FALSE(texture.LoadPicture(kPictureResourceType, kTwoColours, kTextureLevelFull, nullptr, kAnyResourceFile));
    // Only the file named is searched.
    EXPECT_FALSE(texture.LoadPicture(kPictureResourceType, kTwoColours, kTextureLevelFull, &target.Target(), 0x7FFF));
    // The same texture object loads after three failed attempts, so a failure leaves nothing
    // behind that blocks a later load.
    EXPECT_TRUE(texture.LoadPicture(kPictureResourceType, kTwoColours, kTextureLevelFull, &target.Target(), fLayouts));
    texture.ReleasePicture();
}

TEST_F(PictureTextureTest, APicturesSizeIsReadWithoutDrawingIt)
{
    // No picture has a size of -1, so the values tell a size that was written from one left alone.
    SInt32 width = -1, height = -1;
    EXPECT_TRUE(ReadPictureSize(kPictureResourceType, kTwoColours, kAnyResourceFile, width, height));
    EXPECT_EQ(width, 40);
    EXPECT_EQ(height, 20);
    // From the file named; a picture too wide for full-size pixels still
    // gives its own size.
    width = height = -1;
    EXPECT_TRUE(ReadPictureSize(kPictureResourceType, kWider, fLayouts, width, height));
    EXPECT_EQ(width, 10000);
    EXPECT_EQ(height, 8);
    const struct {
        // The first case is an id that is not found in any file, the second an id that exists,
        // asked of a file number that does not hold it. Both must leave width and height as they
        // were.
        SInt16 id, file;
    } missing[] = {{kMissing, kAnyResourceFile}, {kTwoColours, 0x7FFF}};
    for (const auto& m : missing) {
        width = height = -1;
        EXPECT_FALSE(ReadPictureSize(kPictureResourceType, m.id, m.file, width, height)) << m.id;
        EXPECT_EQ(width, -1);
        EXPECT_EQ(height, -1);
    }
}
