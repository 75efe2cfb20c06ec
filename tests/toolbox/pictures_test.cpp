// Pictures: the compiled fixture's pictures drawn scaled into worlds of each
// depth, and pictures that are damaged or hold what is not read.
#include "compiled_resources_fixture.h"
#include "drawing_world_fixture.h"

#include "toolbox/TbDrawing.h"
#include "toolbox/TbMemory.h"
#include "toolbox/TbPictureReader.h"
#include "toolbox/TbResources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

const OSType kEveryFormat[] = {kPixelFormatBGRA, kPixelFormatL555, kPixelFormatL565, kPixelFormatIndexed8};

class FixturePictures : public testing::Test {
protected:
    void SetUp() override
    {
        fRef = CompiledResources::OpenFixture();
        ASSERT_GT(fRef, 0) << "cannot open " << CompiledResources::FixturePath();
    }
    void TearDown() override
    {
        // TearDown also runs when the assertion in SetUp has failed, and then there is no open
        // file to close.
        if (fRef > 0)
            TbCloseResourceFile(fRef);
    }
    std::vector<UInt8> BytesOf(SInt16 id)
    {
        // Copies the bytes out of the handle, so a test can cut them freely. An id that is not
        // found gives an empty vector, which the caller has to check for.
        PicHandle picture = TbGetPicture(id);
        if (picture == nullptr)
            return {};
        const auto* start = reinterpret_cast<const UInt8*>(*picture);
        return std::vector<UInt8>(start, start + TbGetHandleSize(picture));
    }

    SInt16 fRef = -1;
};

// Picture 400: red, green, blue, white above black, yellow, cyan, magenta.
const RGBColor kPicture400[2][4] = {
    {{0xFFFF, 0, 0}, {0, 0xFFFF, 0}, {0, 0, 0xFFFF}, {0xFFFF, 0xFFFF, 0xFFFF}},
    {{0, 0, 0}, {0xFFFF, 0xFFFF, 0}, {0, 0xFFFF, 0xFFFF}, {0xFFFF, 0, 0xFFFF}},
};

TEST_F(FixturePictures, TheFrameIsReadBigEndianFromBytesTwoToNine)
{
    // A picture starts with a 2-byte size, then the top, left, bottom and right of its frame, 2
    // bytes each with the high byte first. Picture 400 is 2 high and 4 wide.
    PicHandle picture = TbGetPicture(400);
    ASSERT_NE(picture, nullptr);
    const auto* bytes = reinterpret_cast<const UInt8*>(*picture);
    EXPECT_EQ((bytes[6] << 8) | bytes[7], 2);    // bottom
    EXPECT_EQ((bytes[8] << 8) | bytes[9], 4);    // right
    EXPECT_EQ(TbGetPicture(499), nullptr);
}

TEST_F(FixturePictures, AnImageIsDrawnScaledToTheDestinationInEveryDepth)
{
    PicHandle picture = TbGetPicture(400);
    ASSERT_NE(picture, nullptr);
    for (OSType format : kEveryFormat) {
        for (int scale : {1, 2, 3}) {
            SCOPED_TRACE(testing::Message() << "format 0x" << std::hex << format << std::dec << ", scale "
                                            << scale);
            TestWorld world(format, QDRect{0, 0, 20, 20});
            ASSERT_TRUE(world.IsMade());
            const int left = 1, top = 2;
            // The order is top, left, bottom, right: scale 3 gives {2, 1, 8, 13}. Left and top
            // differ, so swapped coordinates would show.
            const QDRect destination{top, left, SInt16(top + 2 * scale), SInt16(left + 4 * scale)};
            TbDrawPicture(picture, &destination);
            for (int y = 0; y < 2 * scale; ++y) {
                for (int x = 0; x < 4 * scale; ++x) {
                    // Integer division leads a drawn pixel back to its source: at scale 3, x = 7
                    // and y = 4 give row 1, column 2, the cyan one. ValueOf turns the colour into
                    // what this format stores.
                    ASSERT_EQ(world.At(left + x, top + y), world.ValueOf(kPicture400[y / scale][x / scale]))
                        << "pixel " << x << "," << y;
                }
            }
            const int drawn = 8 * scale * scale;
            // One source pixel is white and cannot be told from the background, so its share is
            // taken off. Scale 3 gives 72 - 9 = 63 changed pixels; more would mean drawing outside
            // the destination.
            const int whiteInPicture = scale * scale;
            EXPECT_EQ(world.CountOther(world.ValueOf(kTestWhite), RECT{0, 0, 20, 20}), drawn - whiteInPicture);
        }
    }
}

TEST_F(FixturePictures, RowsOfMoreThan250BytesAreRead)
{
    TestWorld world(kPixelFormatBGRA, QDRect{0, 0, 2, 70});
    // 70 pixels of 4 bytes make rows of 280 bytes. Past 250 the packed format gives a row's length
    // in two bytes instead of one, so a reader that took one would lose its place in the first
    // row.
    PicHandle picture = TbGetPicture(401);
    ASSERT_NE(picture, nullptr);
    const QDRect destination{0, 0, 2, 70};
    TbDrawPicture(picture, &destination);
    for (int x = 0; x < 70; ++x) {
        // Row 0 is two long runs, red then blue. Row 1 is a green ramp in which no value comes
        // twice, up to 3 * 69 = 207, so a pixel out of place is seen.
        ASSERT_EQ(world.At(x, 0), x < 35 ? 0xFF0000u : 0x0000FFu) << "row 0, pixel " << x;
        ASSERT_EQ(world.At(x, 1), UInt32(3 * x) << 8) << "row 1, pixel " << x;
    }
}

TEST_F(FixturePictures, ADrawingIsScaledShapeByShape)
{
    TestWorld world(kPixelFormatBGRA, QDRect{0, 0, 80, 80});
    PicHandle picture = TbGetPicture(402);
    ASSERT_NE(picture, nullptr);
    const QDRect destination{0, 0, 80, 80};    // twice the frame
    TbDrawPicture(picture, &destination);
    const RECT all{0, 0, 80, 80};

    const UInt32 red = world.ValueOf(kTestRed);
    // The rectangle is 8 by 6 in the picture. The second count covers the whole world, so red
    // drawn anywhere else would fail it.
    EXPECT_EQ(world.Count(red, RECT{4, 4, 20, 16}), 16 * 12);
    EXPECT_EQ(world.Count(red, all), 16 * 12);

    // A line of pen 1 becomes a line of pen 2, its end included.
    const UInt32 blue = world.ValueOf(kTestBlue);
    // The line runs from h 2 to 18 in the picture. Doubled that is 4 to 36, and the pen of 2
    // covers columns 36 and 37 at the end, which makes 34.
    EXPECT_EQ(world.Count(blue, RECT{4, 24, 38, 26}), 34 * 2);
    EXPECT_EQ(world.Count(blue, all), 34 * 2);

    // The frame is 2 pixels thick inside (4, 40) to (24, 76).
    const UInt32 green = world.ValueOf(kTestGreen);
    EXPECT_EQ(world.Count(green, RECT{40, 4, 76, 24}), 36 * 20 - 32 * 16);
    EXPECT_EQ(world.Count(green, all), 36 * 20 - 32 * 16);
    // (41, 5) is the inner pixel of the border and (42, 6) the first one inside it, so the pair
    // fixes the thickness at 2.
    EXPECT_EQ(world.At(41, 5), green);
    EXPECT_EQ(world.At(42, 6), world.ValueOf(kTestWhite));

    // The oval fills its middle, not its corners.
    const UInt32 yellow = world.ValueOf(RGBColor{0xFFFF, 0xFFFF, 0});
    EXPECT_EQ(world.At(57, 37), yellow);
    EXPECT_EQ(world.At(40, 28), world.ValueOf(kTestWhite));
    EXPECT_EQ(world.CountOther(world.ValueOf(kTestWhite), RECT{40, 28, 76, 48}),
              world.Count(yellow, RECT{40, 28, 76, 48}));

    // Text is black and lies above its baseline at (4, 72), below the rest.
    const UInt32 black = world.ValueOf(kTestBlack);
    // Just a lower bound, since the exact pixels of the glyphs depend on the font the system
    // supplies.
    EXPECT_GT(world.Count(black, RECT{4, 50, 80, 73}), 10) << world.Picture(world.ValueOf(kTestWhite));
    EXPECT_EQ(world.Count(black, RECT{0, 0, 80, 48}), 0);
}

TEST_F(FixturePictures, DrawingStaysWithinTheDestinationAndThePortsClip)
{
    TestWorld world(kPixelFormatBGRA, QDRect{0, 0, 80, 80});
    PicHandle drawing = TbGetPicture(402);
    ASSERT_NE(drawing, nullptr);
    // The frame drawn into the left half only shows its left half's shapes
    // squeezed; a clip to the top quarter cuts the rest.
    const QDRect clip{0, 0, 20, 80};
    TbClipToRect(&clip);
    // The picture's frame is 40 by 40, so here the shapes keep their own size. The red rectangle,
    // 8 by 6, ends above row 20 and survives the clip whole.
    const QDRect destination{0, 0, 40, 40};
    TbDrawPicture(drawing, &destination);
    const UInt32 white = world.ValueOf(kTestWhite);
    EXPECT_EQ(world.CountOther(white, RECT{0, 20, 80, 80}), 0);
    EXPECT_EQ(world.CountOther(white, RECT{40, 0, 80, 80}), 0);
    EXPECT_EQ(world.Count(world.ValueOf(kTestRed), RECT{0, 0, 40, 20}), 6 * 8);
}

TEST_F(FixturePictures, WithoutAPortOrDestinationNothingIsDrawn)
{
    PicHandle picture = TbGetPicture(400);
    ASSERT_NE(picture, nullptr);
    TestWorld world(kPixelFormatBGRA, QDRect{0, 0, 8, 8});
    const QDRect empty{2, 2, 2, 6};
    TbDrawPicture(picture, &empty);
    TbDrawPicture(nullptr, &empty);
    EXPECT_EQ(world.CountOther(world.ValueOf(kTestWhite), RECT{0, 0, 8, 8}), 0);
    // The state is read before and after a real drawing, so a lock taken for reading and not given
    // back would be noticed.
    const UInt8 state = TbGetHandleState(picture);
    const QDRect whole{0, 0, 2, 4};
    TbDrawPicture(picture, &whole);
    EXPECT_EQ(TbGetHandleState(picture), state) << "the picture's lock state is given back";
}

// --- Reading damaged and unusual pictures ----------------------------------

// Counts what a picture draws.
class CountingCanvas : public TPictureCanvas {
public:
    void ClipToRect(const QDRect&) override { ++clips; }
    void DrawLine(QDPoint, QDPoint, const TPictureState&) override { ++lines; }
    void DrawRect(EShapeVerb, const QDRect&, const TPictureState&) override { ++rects; }
    void DrawOval(EShapeVerb, const QDRect&, const TPictureState&) override { ++ovals; }
    void DrawTextRun(QDPoint, const std::string& text, const TPictureState& state) override
    {
        texts.push_back(text);
        lastFont = state.fontName;
    }
    void DrawImage(const TPictureImage& image, const QDRect&) override
    {
        ++images;
        // Kept as a copy, so the pixels can be checked after the reader has returned.
        lastImage = image;
    }
    int clips = 0, lines = 0, rects = 0, ovals = 0, images = 0;
    std::vector<std::string> texts;
    std::string lastFont;
    TPictureImage lastImage;
};

// A version 2 picture of frame (0, 0, 10, 10) around the given instructions.
std::vector<UInt8> Picture(const std::vector<UInt8>& body)
{
    // A size of 0, the frame, then instruction 0x0011 with 0x02FF, which marks version 2.
    const UInt8 head[] = {0, 0, 0, 0, 0, 0, 0, 10, 0, 10, 0x00, 0x11, 0x02, 0xFF};
    // The two extra bytes are zero until the last one is set, which makes the end instruction.
    // Version 2 instructions start at even offsets, so a body must have an even length.
    std::vector<UInt8> bytes(sizeof(head) + body.size() + 2, 0);
    std::copy(head, head + sizeof(head), bytes.begin());
    std::copy(body.begin(), body.end(), bytes.begin() + std::ptrdiff_t(sizeof(head)));
    bytes.back() = 0xFF;    // the end instruction 0x00FF
    return bytes;
}

EPictureRead Read(const std::vector<UInt8>& bytes, CountingCanvas& canvas)
{
    // An exact-size copy, so that a read past the end is a read past the block.
    std::vector<UInt8> exact(bytes);
    return ReadPicture(exact.data(), exact.size(), canvas);
}

TEST_F(FixturePictures, EveryTruncationOfAPictureIsReadAsDamagedAndDrawnSafely)
{
    for (SInt16 id : {400, 401, 402}) {
        const std::vector<UInt8> whole = BytesOf(id);
        ASSERT_FALSE(whole.empty());
        CountingCanvas complete;
        EXPECT_EQ(Read(whole, complete), EPictureRead::complete);
        TestWorld world(kPixelFormatBGRA, QDRect{0, 0, 8, 8});
        // Cuts at every length from 0 to one byte short. Even the last cut, which loses half of
        // the end instruction, has to count as damaged.
        for (std::size_t length = 0; length < whole.size(); ++length) {
            std::vector<UInt8> cut(whole.begin(), whole.begin() + std::ptrdiff_t(length));
            CountingCanvas canvas;
            ASSERT_EQ(Read(cut, canvas), EPictureRead::damaged) << "picture " << id << " cut at " << length;
            EXPECT_LE(canvas.images, complete.images);
            // The same cut bytes also go through TbDrawPicture, as a program would use them. The
            // check is that the call returns; its pixels are not compared.
            Handle handle = TbNewHandle(SInt32(length));
            if (length > 0)
                std::memcpy(*handle, cut.data(), length);
            const QDRect destination{0, 0, 8, 8};
            TbDrawPicture(handle, &destination);
            TbDisposeHandle(handle);
        }
    }
}

TEST(PictureReading, AnImageLargerThanItsDataIsRefusedBeforeItsMemoryIsTaken)
{
    // Direct bits of 4095 by 30000 pixels whose rows are missing.
    std::vector<UInt8> body = {0x00, 0x9A, 0, 0, 0, 0xFF, 0xBF, 0xFC, 0, 0, 0, 0, 0x75, 0x30, 0x0F, 0xFF};
    // The rest of the pixel map: packing type 4, 72 dots per inch both ways, and 32-bit pixels
    // with 3 components of 8 bits.
    body.insert(body.end(), {0, 0, 0, 4, 0, 0, 0, 0, 0, 0x48, 0, 0, 0, 0x48, 0, 0, 0, 0x10, 0, 0x20, 0, 3, 0, 8});
    body.insert(body.end(), 12, 0);
    body.insert(body.end(), {0, 0, 0, 0, 0x75, 0x30, 0x0F, 0xFF, 0, 0, 0, 0, 0, 10, 0, 10, 0, 0});
    body.insert(body.end(), {0x10, 0x00});    // one row's count and nothing more
    // The claimed size is 4095 * 30000 = 122,850,000 pixels, about 490 MB at 4 bytes each, while
    // the data stops after a row count of 0x1000.
    CountingCanvas canvas;
    EXPECT_EQ(Read(Picture(body), canvas), EPictureRead::damaged);
    EXPECT_EQ(canvas.images, 0);
}

TEST(PictureReading, PackedRowsThatDoNotFillTheirRowAreDamaged)
{
    // One 2-pixel row claimed, but its packed bytes give 5 of the 6 components.
    std::vector<UInt8> body = {0x00, 0x9A, 0, 0, 0, 0xFF, 0x80, 0x08, 0, 0, 0, 0, 0, 1, 0, 2};
    body.insert(body.end(), {0, 0, 0, 4, 0, 0, 0, 0, 0, 0x48, 0, 0, 0, 0x48, 0, 0, 0, 0x10, 0, 0x20, 0, 3, 0, 8});
    body.insert(body.end(), 12, 0);
    body.insert(body.end(), {0, 0, 0, 0, 0, 1, 0, 2, 0, 0, 0, 0, 0, 1, 0, 2, 0, 0});
    // A row count of 2 bytes, then 0xFC, which repeats the next byte 257 - 252 = 5 times, and a
    // padding byte. Two pixels of 3 components need 6 values, so the row is one short.
    body.insert(body.end(), {0x02, 0xFC, 0x07, 0x00});
    CountingCanvas canvas;
    EXPECT_EQ(Read(Picture(body), canvas), EPictureRead::damaged);
    EXPECT_EQ(canvas.images, 0);
}

TEST(PictureReading, InstructionsOfKnownLengthAreSteppedOver)
{
    std::vector<UInt8> body = {
        0x00, 0xA1, 0x00, 0x64, 0x00, 0x03, 1, 2, 3, 0,         // long comment, padded
        0x00, 0xA0, 0x00, 0x05,                                 // short comment
        0x00, 0x40, 0, 0, 0, 0, 0, 5, 0, 5,                     // round rectangle
        0x00, 0x71, 0x00, 0x0E, 0, 0, 0, 0, 0, 5, 0, 5, 0, 1, 0, 1,   // polygon, 1 point
        0x0C, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,   // header
        0x00, 0x30, 0, 1, 0, 1, 0, 4, 0, 4,                     // frame rectangle
        0x00, 0x38,                                             // the same again
        0x00, 0x22, 0, 1, 0, 1, 2, 0xFF,                         // short line by (2, -1)
        0x00, 0x2C, 0x00, 0x07, 0x04, 0x00, 0x04, 'T', 'e', 's', 't', 0x00,   // font name, padded
        0x00, 0x03, 0x04, 0x00,                                 // that font
        0x00, 0x28, 0, 9, 0, 1, 1, 'A', 0x00, 0x29, 3, 1, 'B', 0x00,   // text, then 3 to the right
    };
    CountingCanvas canvas;
    // A wrong length for one instruction would make the reader take data for instructions, so this
    // result and the counts below rest on exact stepping.
    EXPECT_EQ(Read(Picture(body), canvas), EPictureRead::complete);
    // These are the frame rectangle and its repeat; the rounded rectangle and the polygon add
    // nothing to the counts.
    EXPECT_EQ(canvas.rects, 2);
    EXPECT_EQ(canvas.lines, 1);
    EXPECT_EQ(canvas.texts, (std::vector<std::string>{"A", "B"}));
    // The text is set in font number 0x0400, and the name comes from the earlier font name
    // instruction with that number.
    EXPECT_EQ(canvas.lastFont, "Test");
}

TEST(PictureReading, WhatCannotBeSteppedOverEndsTheReadingAndOldVersionsAreNotRead)
{
    CountingCanvas canvas;
    // A rectangle, then 0x0098, an image of indexed pixels. Reading stops there as unsupported,
    // which is kept apart from damaged.
    const std::vector<UInt8> indexedImage = {0x00, 0x30, 0, 1, 0, 1, 0, 4, 0, 4, 0x00, 0x98, 0, 2};
    EXPECT_EQ(Read(Picture(indexedImage), canvas), EPictureRead::unsupported);
    EXPECT_EQ(canvas.rects, 1) << "what came before is drawn";

    CountingCanvas old;
    // Version 1 uses one-byte instructions. The picture is refused for its version, so the
    // rectangle that follows is not drawn.
    const std::vector<UInt8> version1 = {0, 12, 0, 0, 0, 0, 0, 10, 0, 10,
                                         0x11, 0x01, 0x31, 0, 1, 0, 1, 0, 4, 0, 4, 0xFF};
    EXPECT_EQ(Read(version1, old), EPictureRead::unsupported);
    EXPECT_EQ(old.rects, 0);
}

TEST(PictureReading, ImagesOfOneColumnAreReadUnpacked)
{
    // 1 by 2 pixels, rows of 4 bytes: pad, red, green, blue.
    std::vector<UInt8> body = {0x00, 0x9A, 0, 0, 0, 0xFF, 0x80, 0x04, 0, 0, 0, 0, 0, 2, 0, 1};
    body.insert(body.end(), {0, 0, 0, 1, 0, 0, 0, 0, 0, 0x48, 0, 0, 0, 0x48, 0, 0, 0, 0x10, 0, 0x20, 0, 3, 0, 8});
    body.insert(body.end(), 12, 0);
    body.insert(body.end(), {0, 0, 0, 0, 0, 2, 0, 1, 0, 0, 0, 0, 0, 2, 0, 1, 0, 0});
    // Rows shorter than 8 bytes are not packed and carry no count, so two rows are just these 8
    // bytes. Dropping the pad byte of each gives 0x123456 and 0xABCDEF.
    body.insert(body.end(), {0, 0x12, 0x34, 0x56, 0, 0xAB, 0xCD, 0xEF});
    CountingCanvas canvas;
    EXPECT_EQ(Read(Picture(body), canvas), EPictureRead::complete);
    ASSERT_EQ(canvas.images, 1);
    EXPECT_EQ(canvas.lastImage.pixels, (std::vector<UInt32>{0x123456, 0xABCDEF}));
}

} // namespace
