// Lines and polygons recorded from them: what is recorded, and the pixels
// painting and framing put into worlds of 32, 16 and 8 bits.
#include "drawing_world_fixture.h"

#include "support/same_rect.h"
#include "toolbox/TbDrawing.h"

#include <gtest/gtest.h>

namespace {

const OSType kEveryFormat[] = {kPixelFormatBGRA, kPixelFormatL555, kPixelFormatL565, kPixelFormatIndexed8};

// Records the closed square with corners (h, v) = (2, 2) and (11, 11).
PolyHandle RecordSquare()
{
    // Needs a current port, whose pen does the recording. The caller must dispose the polygon, and
    // the pen is left at its last corner, (2, 2).
    PolyHandle square = TbOpenPolygon();
    TbMoveTo(2 - TbGetCurrentPort()->pnLoc.h, 2 - TbGetCurrentPort()->pnLoc.v);
    TbLineTo(11, 2);
    TbLineTo(11, 11);
    TbLineTo(2, 11);
    TbLineTo(2, 2);
    TbClosePolygon();
    return square;
}

TEST(Polygons, RecordTheStartAndEndOfEachLineWithTheirBox)
{
    TestWorld world(kPixelFormatBGRA, QDRect{0, 0, 16, 16});
    const SInt16 visible = world.World()->pnVis;
    PolyHandle polygon = TbOpenPolygon();
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(world.World()->pnVis, visible - 1) << "the pen is hidden while recording";
    TbMoveTo(3, 4);
    TbLineTo(10, 4);
    TbLineBy(-2, 7);
    TbClosePolygon();
    EXPECT_EQ(world.World()->pnVis, visible);
    TbLineTo(0, 0);    // not recorded once closed

    const PolygonRecord& record = **polygon;
    // A 2-byte size and an 8-byte box, then 4 bytes a point. The move gives the start and the two
    // lines an end each: 10 + 12 = 22.
    ASSERT_EQ(record.polySize, 10 + 3 * 4);
    EXPECT_EQ(record.polyPoints[0].h, 3);
    EXPECT_EQ(record.polyPoints[0].v, 4);
    EXPECT_EQ(record.polyPoints[1].h, 10);
    EXPECT_EQ(record.polyPoints[2].h, 8);
    EXPECT_EQ(record.polyPoints[2].v, 11);
    // The box spans the points themselves, h 3 to 10 and v 4 to 11, with nothing added for the
    // pen.
    const QDRect box{4, 3, 11, 10};
    EXPECT_TRUE(SameRect(record.polyBBox, box));
    // Only the line drawn after closing shows, from (8, 11) to (0, 0).
    EXPECT_EQ(world.At(6, 4), world.ValueOf(kTestWhite)) << world.Picture(world.ValueOf(kTestWhite));
    EXPECT_EQ(world.At(0, 0), world.ValueOf(kTestBlack));
    EXPECT_EQ(world.At(8, 11), world.ValueOf(kTestBlack));
    // The line crosses rows 0 to 11 and is taller than it is wide, so it has one pixel in each of
    // 12 rows.
    EXPECT_EQ(world.CountOther(world.ValueOf(kTestWhite), RECT{0, 0, 16, 16}), 12);
    TbDisposePolygon(polygon);
}

TEST(Polygons, PaintFillsTheInsideInEveryDepth)
{
    for (OSType format : kEveryFormat) {
        SCOPED_TRACE(testing::Message() << "format 0x" << std::hex << format);
        TestWorld world(format, QDRect{0, 0, 16, 16});
        ASSERT_TRUE(world.IsMade());
        PolyHandle square = RecordSquare();
        // Set after recording: the polygon holds points, and the port's colour at the time of
        // painting is the one used.
        TbSetForeColor(&kTestBlue);
        TbPaintPolygon(square);
        const UInt32 blue = world.ValueOf(kTestBlue);
        // 9 by 9, as the fill leaves out the right and bottom edges at 11. The equal second count
        // shows that nothing is painted outside.
        EXPECT_EQ(world.Count(blue, RECT{2, 2, 11, 11}), 81) << world.Picture(world.ValueOf(kTestWhite));
        EXPECT_EQ(world.CountOther(world.ValueOf(kTestWhite), RECT{0, 0, 16, 16}), 81);
        TbDisposePolygon(square);
    }
}

TEST(Polygons, PaintingATriangleFillsBetweenItsEdges)
{
    TestWorld world(kPixelFormatBGRA, QDRect{0, 0, 12, 12});
    PolyHandle triangle = TbOpenPolygon();
    // Without a move first, the polygon starts where the pen of the new port is, at (0, 0).
    TbLineTo(10, 0);
    TbLineTo(0, 10);
    TbLineTo(0, 0);
    TbClosePolygon();
    TbPaintPolygon(triangle);
    const UInt32 black = world.ValueOf(kTestBlack);
    // The long edge runs along h + v = 10. (1, 1) and (8, 0) lie within that sum; (9, 9) and (6,
    // 6), with 18 and 12, lie beyond it.
    EXPECT_EQ(world.At(1, 1), black);
    EXPECT_EQ(world.At(8, 0), black);
    EXPECT_EQ(world.At(9, 9), world.ValueOf(kTestWhite));
    EXPECT_EQ(world.At(6, 6), world.ValueOf(kTestWhite));
    TbDisposePolygon(triangle);
}

TEST(Polygons, FrameDrawsTheRecordedLinesWithTheirEndsAndDoesNotCloseThem)
{
    for (OSType format : kEveryFormat) {
        SCOPED_TRACE(testing::Message() << "format 0x" << std::hex << format);
        TestWorld world(format, QDRect{0, 0, 8, 8});
        PolyHandle open = TbOpenPolygon();
        TbMoveTo(1, 1);
        TbLineTo(5, 1);
        TbLineTo(5, 6);
        TbClosePolygon();
        TbFramePolygon(open);
        // Five pixels across and five more down, both ends drawn. A closing line from (5, 6) back
        // to (1, 1) would show as a diagonal.
        const std::string expected =
            "........\n"
            ".#####..\n"
            ".....#..\n"
            ".....#..\n"
            ".....#..\n"
            ".....#..\n"
            ".....#..\n"
            "........\n";
        EXPECT_EQ(world.Picture(world.ValueOf(kTestWhite)), expected);
        TbDisposePolygon(open);
    }
}

TEST(Polygons, FramingInAnInvertingModeTouchesTheCornersOnce)
{
    TestWorld world(kPixelFormatBGRA, QDRect{0, 0, 16, 16});
    PolyHandle square = RecordSquare();
    // In this mode a pixel drawn twice turns white again, so a corner drawn by both of its lines
    // would vanish. The whole outline is 10 * 10 - 8 * 8 = 36 pixels.
    TbSetPenMode(kModePatternXor);
    TbFramePolygon(square);
    const UInt32 black = world.ValueOf(kTestBlack);
    EXPECT_EQ(world.At(2, 2), black);
    EXPECT_EQ(world.At(11, 11), black);
    EXPECT_EQ(world.Count(black, RECT{0, 0, 16, 16}), 4 * 9);
    TbDisposePolygon(square);
}

TEST(Polygons, LinesOutsideAPolygonDrawWithThePenSizeAndMoveThePen)
{
    TestWorld world(kPixelFormatBGRA, QDRect{0, 0, 10, 10});
    TbSetPenSize(2, 3);
    TbMoveTo(1, 1);
    TbLineTo(4, 1);
    QDPoint at;
    TbGetPenLocation(&at);
    EXPECT_EQ(at.h, 4);
    EXPECT_EQ(at.v, 1);
    // The pen hangs below and right of each point: h 1 to 5, v 1 to 3.
    EXPECT_EQ(world.Count(world.ValueOf(kTestBlack), RECT{1, 1, 6, 4}), 15);
    EXPECT_EQ(world.CountOther(world.ValueOf(kTestWhite), RECT{0, 0, 10, 10}), 15);

    TbHidePen();
    TbLineTo(4, 8);
    TbShowPen();
    EXPECT_EQ(world.CountOther(world.ValueOf(kTestWhite), RECT{0, 0, 10, 10}), 15);
    TbGetPenLocation(&at);
    EXPECT_EQ(at.v, 8) << "a hidden pen still moves";
}

TEST(Polygons, OpeningASecondPolygonClosesTheFirstAndDisposingAnOpenOneClosesIt)
{
    TestWorld world(kPixelFormatBGRA, QDRect{0, 0, 8, 8});
    const SInt16 visible = world.World()->pnVis;
    PolyHandle first = TbOpenPolygon();
    PolyHandle second = TbOpenPolygon();
    // One below, not two: closing the first polygon gave back its hiding before the second took
    // its own.
    EXPECT_EQ(world.World()->pnVis, visible - 1);
    TbLineTo(3, 3);
    // 10 is the header without points; the second's 18 adds two points, the start at (0, 0) and
    // the end at (3, 3).
    EXPECT_EQ((**first).polySize, 10) << "the first stopped recording";
    EXPECT_EQ((**second).polySize, 18);
    // Disposed while still recording, so this must also show the pen and stop the recording, or
    // the next line would be added to a freed handle.
    TbDisposePolygon(second);
    EXPECT_EQ(world.World()->pnVis, visible);
    TbLineTo(4, 4);
    EXPECT_EQ((**first).polySize, 10);
    TbDisposePolygon(first);
}

TEST(Polygons, APolygonOfFewerThanTwoPointsDrawsNothing)
{
    TestWorld world(kPixelFormatBGRA, QDRect{0, 0, 8, 8});
    PolyHandle empty = TbOpenPolygon();
    TbClosePolygon();
    TbPaintPolygon(empty);
    TbFramePolygon(empty);
    TbPaintPolygon(nullptr);
    EXPECT_EQ(world.CountOther(world.ValueOf(kTestWhite), RECT{0, 0, 8, 8}), 0);
    TbDisposePolygon(empty);
}

} // namespace
