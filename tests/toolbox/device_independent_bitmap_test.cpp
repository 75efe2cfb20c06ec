// Clipboard bitmaps read into images, and images made into stored pictures
// that read back the same.
#include "support/bitmap_blocks.h"
#include "toolbox/TbDeviceIndependentBitmap.h"
#include "toolbox/TbImagePicture.h"
#include "toolbox/TbMemory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace BitmapBlocks;

// Six colours whose components are all 0 or 255, so that every depth holds
// them exactly: red, green, blue on top, white, black, yellow below.
const std::vector<UInt32> kColours = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0xFFFF00};
// Three pixels of 24 bits take 9 bytes, so even this small image has rows padded to 12.
constexpr SInt32 kWidth = 3;
constexpr SInt32 kHeight = 2;

EBitmapRead Read(const std::vector<UInt8>& block, TPictureImage& image)
{
    return TbReadDeviceIndependentBitmap(block.data(), block.size(), image);
}

// The same six colours are packed in each format and must come back as one and the same list,
// whatever the row order, depth or masks of the block. The case name goes with each check, since
// the loop hides which format failed.
TEST(DeviceIndependentBitmapTest, EveryReadFormatGivesTheSameRowsTopToBottom)
{
    struct Case {
        std::string name;
        Format format;
    };
    Format longHeader;
    // With a header longer than the plain 40 bytes, the pixels are found only by a reader that
    // goes by the size the block states.
    longHeader.headerSize = 124;
    // Red in the lowest byte: only masks read from the block put it right.
    const Case cases[] = {
        {"24-bit bottom-up", Depth(24)},
        {"24-bit top-down", Depth(24, true)},
        {"32-bit uncompressed", Depth(32)},
        {"32-bit masks after the header", Masked(32, 0x000000FF, 0x0000FF00, 0x00FF0000)},
        {"32-bit masks inside a long header", Masked(32, 0x000000FF, 0x0000FF00, 0x00FF0000, 108)},
        {"16-bit 5-6-5 masks", Masked(16, 0xF800, 0x07E0, 0x001F)},
        {"16-bit uncompressed 5-5-5", Depth(16)},
        {"8-bit colour table", Table(8)},
        {"4-bit colour table", Table(4)},
        {"24-bit, header of 124 bytes", longHeader},
    };
    for (const Case& c : cases) {
        // A new image for each case, so that pixels left by the format before cannot pass for a
        // correct read.
        TPictureImage image;
        ASSERT_EQ(Read(MakeBitmap(c.format, kWidth, kHeight, kColours), image), EBitmapRead::complete)
            << c.name;
        EXPECT_EQ(image.width, kWidth) << c.name;
        EXPECT_EQ(image.height, kHeight) << c.name;
        EXPECT_EQ(image.pixels, kColours) << c.name;
        // The source rectangle must cover the whole image, not just a part of it.
        EXPECT_EQ(image.source.bottom, kHeight) << c.name;
        EXPECT_EQ(image.source.right, kWidth) << c.name;
    }
}

TEST(DeviceIndependentBitmapTest, PaddedRowsOfAnOddWidthKeepEveryColumn)
{
    // 7 pixels of 3 bytes: each row padded by 3 bytes to 24.
    const std::vector<UInt32> pixels = PlacePixels(7, 5);
    TPictureImage image;
    ASSERT_EQ(Read(MakeBitmap(Format{}, 7, 5, pixels), image), EBitmapRead::complete);
    EXPECT_EQ(image.pixels, pixels);
}

// Each block is wrong in one respect and must get the right refusal: unsupported for a form that
// is not read, damaged for one that contradicts itself or its length.
TEST(DeviceIndependentBitmapTest, CompressedDamagedAndHostileBlocksAreRefused)
{
    const std::vector<UInt8> good = MakeBitmap(Format{}, kWidth, kHeight, kColours);
    struct Case {
        std::string name;
        std::vector<UInt8> block;
        EBitmapRead expected;
    };
    // Copies the good block and overwrites four bytes, so a case differs from a readable bitmap
    // only there. The offsets are those of the bitmap header: 0 its size, 4 the width, 8 the
    // height, 14 the depth, 16 the compression, 32 the colour count. The patch at 14 also covers
    // the low half of the compression, which is why its upper word is written as 0.
    auto patched = [&good](std::size_t at, UInt32 value) {
        std::vector<UInt8> block = good;
        PatchU32(block, at, value);
        return block;
    };
    // Run lengths go with 8-bit pixels, so the depth is valid and only the compression can be the
    // cause of the refusal.
    Format rle = Depth(8);
    rle.compression = kRunLength8;
    std::vector<UInt8> tooManyColours = MakeBitmap(Table(8), kWidth, kHeight, kColours);
    // An 8-bit index reaches 256 colours, so 257 is the first count too many.
    PatchU32(tooManyColours, 32, 257);
    const Case cases[] = {
        {"run lengths", MakeBitmap(rle, kWidth, kHeight, kColours), EBitmapRead::unsupported},
        {"embedded JPEG", patched(16, 4), EBitmapRead::unsupported},
        {"a 12-byte header", patched(0, 12), EBitmapRead::unsupported},
        {"truncated by a byte", std::vector<UInt8>(good.begin(), good.end() - 1), EBitmapRead::damaged},
        {"shorter than a header", std::vector<UInt8>(good.begin(), good.begin() + 39), EBitmapRead::damaged},
        {"header longer than the block", patched(0, 124), EBitmapRead::damaged},
        {"header size past 4 GB", patched(0, 0xFFFFFFF0), EBitmapRead::damaged},
        {"no rows", patched(8, 0), EBitmapRead::damaged},
        {"no columns", patched(4, 0), EBitmapRead::damaged},
        {"negative width", patched(4, UInt32(-3)), EBitmapRead::damaged},
        {"most negative height", patched(8, 0x80000000), EBitmapRead::damaged},
        {"huge width the block cannot hold", patched(4, 0x7FFFFFFF), EBitmapRead::damaged},
        {"huge height the block cannot hold", patched(8, 0x7FFFFFFF), EBitmapRead::damaged},
        {"colour count past the block", patched(32, 0xFFFFFFFF), EBitmapRead::damaged},
        {"more colours than 8 bits index", tooManyColours, EBitmapRead::damaged},
        {"masks on 24 bits", MakeBitmap(Masked(24, 0xFF0000, 0xFF00, 0xFF), kWidth, kHeight, kColours),
         EBitmapRead::damaged},
        {"unknown depth", patched(14, (UInt32(0) << 16) | 7), EBitmapRead::unsupported},
        {"empty", {}, EBitmapRead::damaged},
    };
    for (const Case& c : cases) {
        TPictureImage image;
        // A width no read could give: if it changes, the reader stored something before it refused
        // the block.
        image.width = -1;
        EXPECT_EQ(Read(c.block, image), c.expected) << c.name;
        EXPECT_EQ(image.width, -1) << c.name << ": the image was touched";
    }
    // The length claims 100 bytes, so the null pointer itself has to be noticed.
    TPictureImage image;
    EXPECT_EQ(TbReadDeviceIndependentBitmap(nullptr, 100, image), EBitmapRead::damaged);
}

// Collects the images a picture draws.
class ImageCollector : public TPictureCanvas {
public:
    // The other drawing calls are dropped, so a test sees only the images and where they went.
    void ClipToRect(const QDRect&) override {}
    void DrawLine(QDPoint, QDPoint, const TPictureState&) override {}
    void DrawRect(EShapeVerb, const QDRect&, const TPictureState&) override {}
    void DrawOval(EShapeVerb, const QDRect&, const TPictureState&) override {}
    void DrawTextRun(QDPoint, const std::string&, const TPictureState&) override {}
    void DrawImage(const TPictureImage& image, const QDRect& destination) override
    {
        // Keeps a copy, which stays valid when the reader is done with its own image.
        fImages.push_back(image);
        fDestinations.push_back(destination);
    }
    std::vector<TPictureImage> fImages;
    std::vector<QDRect> fDestinations;
};

// Sends an image through a stored picture and back, and compares the frame, the destination and
// the pixels. The sizes run from a single pixel to a tall image of 1500 rows and a row of 300
// pixels, more than one byte can count.
TEST(ImagePictureTest, PictureOfAnImageReadsBackPixelForPixel)
{
    const struct {
        SInt32 width, height;
    } sizes[] = {{1, 1}, {7, 5}, {25, 1500}, {300, 2}};
    for (const auto& size : sizes) {
        TPictureImage image;
        image.width = size.width;
        image.height = size.height;
        image.pixels = PlacePixels(size.width, size.height);
        Handle picture = TbNewImagePicture(image);
        ASSERT_NE(picture, nullptr) << size.width << " x " << size.height;
        // This points into the handle's own block, so the picture may be disposed of only after
        // the last read.
        const auto* bytes = reinterpret_cast<const UInt8*>(*picture);
        const std::size_t length = std::size_t(TbGetHandleSize(picture));
        QDRect frame;
        ASSERT_TRUE(ReadPictureFrame(bytes, length, frame));
        EXPECT_EQ(frame.top, 0);
        EXPECT_EQ(frame.left, 0);
        EXPECT_EQ(frame.bottom, size.height);
        EXPECT_EQ(frame.right, size.width);
        ImageCollector canvas;
        EXPECT_EQ(ReadPicture(bytes, length, canvas), EPictureRead::complete);
        // Stops here unless there is exactly one image, because the checks below index the first
        // entry.
        ASSERT_EQ(canvas.fImages.size(), 1u);
        EXPECT_EQ(canvas.fImages[0].pixels, image.pixels) << size.width << " x " << size.height;
        EXPECT_EQ(canvas.fDestinations[0].bottom, size.height);
        EXPECT_EQ(canvas.fDestinations[0].right, size.width);
        TbDisposeHandle(picture);
    }
}

// Each case breaks one limit: no width, no height, a row of 4096 pixels, a height one past the
// largest signed 16-bit number (32767), and a 3 by 2 image with 5 pixels where 6 are needed.
TEST(ImagePictureTest, ImagesThePictureFormatCannotHoldGiveNoPicture)
{
    const struct {
        SInt32 width, height;
        std::size_t pixelCount;
    } cases[] = {{0, 5, 0}, {5, 0, 0}, {4096, 1, 4096}, {1, 32768, 32768}, {3, 2, 5}};
    for (const auto& c : cases) {
        TPictureImage image;
        image.width = c.width;
        image.height = c.height;
        // The colours do not matter here, only whether the count agrees with the width and height.
        image.pixels.assign(c.pixelCount, 0);
        EXPECT_EQ(TbNewImagePicture(image), nullptr) << c.width << " x " << c.height;
    }
}

} // namespace
