// 16- and 32-bit screen points and half-open rectangles.
#include "toolbox/TbGeometry.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Takes the edges in the order top, left, bottom, right, the same order as the braced rectangles
// in the tests. A mismatch is reported at the line in here, so the edge is named but not the
// calling line.
void ExpectQDRect(const QDRect& r, SInt16 top, SInt16 left, SInt16 bottom, SInt16 right)
{
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.bottom, bottom);
    EXPECT_EQ(r.right, right);
}

void ExpectVRect(const VRect& r, SInt32 top, SInt32 left, SInt32 bottom, SInt32 right)
{
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.bottom, bottom);
    EXPECT_EQ(r.right, right);
}

} // namespace

// Narrowing saturates: -40000 becomes -32768 and 40000 becomes 32767, where cutting off the upper
// bits would give 25536 and -25536. Values on or just inside the limits must come through
// unchanged.
TEST(ScreenGeometry, NarrowingClampsToSixteenBits)
{
    struct Case {
        VPoint in;
        QDPoint out;
    };
    // Points are written vertical first, then horizontal. The lowest 32-bit value is spelled
    // -2147483647 - 1 because 2147483648 does not fit an int.
    const Case cases[] = {
        {{-40000, 40000}, {-32768, 32767}},
        {{-32767, 32766}, {-32767, 32766}},
        {{-32768, 32767}, {-32768, 32767}},
        {{32767, -32769}, {32767, -32768}},
        {{2147483647, -2147483647 - 1}, {32767, -32768}},
        {{0, -5}, {0, -5}},
    };
    for (const Case& c : cases) {
        const QDPoint p = VPointToQDPoint(c.in);
        EXPECT_EQ(p.v, c.out.v) << c.in.v;
        EXPECT_EQ(p.h, c.out.h) << c.in.h;
    }
    // Each edge is clamped by itself, so a rectangle 140000 high comes out 65535 high while its
    // left and right edges stay as they were.
    ExpectQDRect(VRectToQDRect(VRect(-70000, 5, 70000, 32767)), -32768, 5, 32767, 32767);
}

// Negative edges keep their value: -1 stays -1 and does not become 65535. The conversion function
// and the VRect constructor must agree.
TEST(ScreenGeometry, WideningSignExtends)
{
    const QDRect q{-1, -32768, 32767, 0};
    ExpectVRect(QDRectToVRect(q), -1, -32768, 32767, 0);
    ExpectVRect(VRect(q), -1, -32768, 32767, 0);
}

// Unlike narrowing, adding and subtracting wrap: 32767 + 1 gives -32768, and -32768 - 1 gives
// 32767.
TEST(ScreenGeometry, PointArithmeticWrapsAtTheTypeWidth)
{
    const QDPoint sum = AddQDPoints({32767, 0}, {1, 0});
    EXPECT_EQ(sum.v, -32768);
    EXPECT_EQ(sum.h, 0);
    const QDPoint difference = SubtractQDPoints({-32768, 5}, {1, 7});
    EXPECT_EQ(difference.v, 32767);
    EXPECT_EQ(difference.h, -2);
    EXPECT_TRUE(QDPointsDiffer({1, 2}, {1, 3}));
    EXPECT_FALSE(QDPointsDiffer({1, 2}, {1, 2}));

    // The 32-bit form wraps as well. Signed overflow is undefined in C++, so a plain signed sum
    // would not guarantee this result.
    VPoint v{2147483647, 10};
    AddToVPoint(v, {1, -20});
    EXPECT_EQ(v.v, -2147483647 - 1);
    EXPECT_EQ(v.h, -10);
    EXPECT_TRUE(VPointsEqual(SubtractVPoints(AddVPoints({3, 4}, {5, 6}), {5, 6}), {3, 4}));
    EXPECT_FALSE(VPointsEqual({3, 4}, {4, 3}));
}

TEST(ScreenGeometry, IntersectionZeroesDisjointRectanglesButKeepsTouchingOnes)
{
    ExpectQDRect(IntersectQDRects({0, 0, 10, 10}, {20, 20, 30, 30}), 0, 0, 0, 0);
    // The larger top is 10 and the smaller bottom is 10, which leaves a rectangle of no height at
    // the shared edge. It is empty but ordered, so its position is kept instead of being zeroed.
    const QDRect touching = IntersectQDRects({0, 0, 10, 10}, {10, 0, 20, 10});
    ExpectQDRect(touching, 10, 0, 10, 10);
    EXPECT_TRUE(IsEmptyQDRect(touching));
    EXPECT_TRUE(IsOrderedQDRect(touching));
    // Larger of the tops and lefts, smaller of the bottoms and rights: 5, 0, 10, 7.
    ExpectQDRect(IntersectQDRects({0, 0, 10, 10}, {5, -5, 15, 7}), 5, 0, 10, 7);

    ExpectVRect(IntersectVRects(VRect(0, 0, 100000, 100000), VRect(50000, -1, 200000, 3)), 50000, 0,
               100000, 3);
    // These overlap vertically but not horizontally: left would be 20 and right 10. One inverted
    // axis is enough to zero all four edges.
    ExpectVRect(IntersectVRects(VRect(0, 0, 10, 10), VRect(0, 20, 10, 30)), 0, 0, 0, 0);
}

// An empty rectangle is not skipped: {0, 0, 0, 0} pulls the result to the origin. Code that
// gathers a bounding box must therefore start from its first rectangle and not from a zeroed one.
TEST(ScreenGeometry, UnionTakesEmptyRectanglesIntoAccount)
{
    ExpectQDRect(UnionQDRects({0, 0, 0, 0}, {5, 5, 10, 10}), 0, 0, 10, 10);
    ExpectQDRect(UnionQDRects({-3, 4, 2, 6}, {5, 5, 10, 10}), -3, 4, 10, 10);
}

// Top and left belong to the rectangle, bottom and right do not: with edges 0 and 10, the value 9
// is inside and 10 outside on both axes.
TEST(ScreenGeometry, ContainmentIsHalfOpen)
{
    const QDRect r{0, 0, 10, 10};
    EXPECT_TRUE(QDRectContains(r, {0, 0}));
    EXPECT_TRUE(QDRectContains(r, {9, 9}));
    EXPECT_FALSE(QDRectContains(r, {10, 5}));
    EXPECT_FALSE(QDRectContains(r, {5, 10}));
    EXPECT_FALSE(QDRectContains(r, {-1, 5}));

    const VRect big(-100000, -100000, 100000, 100000);
    EXPECT_TRUE(VRectContains(big, {-100000, 99999}));
    EXPECT_FALSE(VRectContains(big, {100000, 0}));

    // Rectangles are compared edge to edge, so a shared bottom or right edge still counts as
    // inside and a rectangle contains itself.
    EXPECT_TRUE(QDRectContainsRect(r, r));
    EXPECT_TRUE(QDRectContainsRect(r, {2, 3, 4, 5}));
    EXPECT_FALSE(QDRectContainsRect(r, {2, 3, 11, 5}));
    EXPECT_FALSE(QDRectContainsRect(r, {-1, 3, 4, 5}));
}

// Empty means no height or no width, inverted edges included; ordered means neither axis is
// inverted. {0, 5, 5, 0} has height 5 but width -5, so it is empty and not ordered.
TEST(ScreenGeometry, EmptinessOrderAndNormalising)
{
    EXPECT_FALSE(IsEmptyQDRect({0, 0, 1, 1}));
    EXPECT_TRUE(IsEmptyQDRect({0, 0, 0, 5}));
    EXPECT_TRUE(IsEmptyQDRect({0, 5, 5, 0}));
    EXPECT_FALSE(IsOrderedQDRect({0, 5, 5, 0}));
    EXPECT_TRUE(IsEmptyVRect(VRect(3, 0, 2, 10)));
    EXPECT_FALSE(IsOrderedVRect(VRect(3, 0, 2, 10)));
    EXPECT_TRUE(IsOrderedVRect(VRect(3, 0, 3, 0)));

    // Each pair of edges is put in order separately: 10 and 0 become 0 and 10, 20 and 5 become 5
    // and 20.
    QDRect r{10, 20, 0, 5};
    NormalizeQDRect(r);
    ExpectQDRect(r, 0, 5, 10, 20);
    QDRect ordered{1, 2, 3, 4};
    NormalizeQDRect(ordered);
    ExpectQDRect(ordered, 1, 2, 3, 4);
}

TEST(ScreenGeometry, MovingInsettingAndMeasuring)
{
    QDRect r{10, 20, 30, 60};
    // The sum is a new rectangle; r keeps its edges, which is why the next step starts again from
    // 10 and not from 11.
    ExpectQDRect(QDRectPlusPoint(r, {1, -2}), 11, 18, 31, 58);
    AddToQDRect(r, {5, 5});
    ExpectQDRect(r, 15, 25, 35, 65);
    SubtractFromQDRect(r, {5, 5});
    ExpectQDRect(r, 10, 20, 30, 60);
    // The inset is added to top and left and taken from bottom and right, so the height shrinks by
    // 4 and the width by 6.
    InsetQDRect(r, {2, 3});
    ExpectQDRect(r, 12, 23, 28, 57);
    InsetQDRect(r, {-2, -3});   // a negative inset grows the rectangle
    ExpectQDRect(r, 10, 20, 30, 60);

    // True measures horizontally, 60 - 20, and false vertically, 30 - 10.
    EXPECT_EQ(QDRectExtent(r, true), 40);
    EXPECT_EQ(QDRectExtent(r, false), 20);
    const QDPoint size = QDRectSize(r);
    EXPECT_EQ(size.v, 20);
    EXPECT_EQ(size.h, 40);

    VRect v(0, 0, 100000, 300000);
    InsetVRect(v, {1000, -1000});
    ExpectVRect(v, 1000, -1000, 99000, 301000);
    EXPECT_EQ(VRectExtent(v, true), 302000);
    EXPECT_EQ(VRectExtent(v, false), 98000);
}

// The flag picks bottom right when true. Both references stay tied to r, so writes through them
// show in its edges: 3 + 10 = 13, 4 + 20 = 24, and top -5.
TEST(ScreenGeometry, CornersAreReferencesIntoTheRectangle)
{
    VRect r(1, 2, 3, 4);
    VPoint& topLeft = VRectCorner(r, false);
    VPoint& bottomRight = VRectCorner(r, true);
    EXPECT_EQ(topLeft.v, 1);
    EXPECT_EQ(topLeft.h, 2);
    EXPECT_EQ(bottomRight.v, 3);
    EXPECT_EQ(bottomRight.h, 4);
    AddToVPoint(bottomRight, {10, 20});
    topLeft.v = -5;
    ExpectVRect(r, -5, 2, 13, 24);
}

TEST(ScreenGeometry, LoadQDRectReadsUnalignedMemory)
{
    // The spare byte puts the rectangle one past the start of the array, off its natural alignment
    // whenever the array itself is aligned. The bytes are copied in the machine's own order, so
    // loading must not swap them.
    unsigned char bytes[1 + sizeof(QDRect)];
    const QDRect stored{-7, 8, 900, -1000};
    std::memcpy(bytes + 1, &stored, sizeof stored);
    const QDRect loaded = LoadQDRect(bytes + 1);
    ExpectQDRect(loaded, -7, 8, 900, -1000);
}
