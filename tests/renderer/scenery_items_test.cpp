// The scenery items around an observer: one fixed crowd, the window of
// angles a view spans, and the shadows' length by the Sun's altitude.
#include "astronomy/FixedVectors.h"
#include "renderer/TSceneryItemList.h"
#include "renderer/USceneryShadows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

// Reads the item list through its records and its angle window, and compares both with values
// worked out here in floating point. The window is state held in the list: it is set first, then
// NextInWindow is called until it returns false. Shadow offsets are computed separately from a Sun
// vector and a scale, and only their lengths in pixels are compared. Vector parts are fractions of
// the largest SInt32, while angles are radians times 65536.
constexpr double kFixed = 2147483647.0;
constexpr double kPi = 3.14159265358979323846;

// FNV-1a over the six numbers of every record in order.
UInt32 Checksum(const TSceneryItemList& list)
{
    UInt32 hash = 2166136261u;
    for (SInt32 i = 0; i < kSceneryItemCount; ++i) {
        const TSceneryItem item = list.GetSceneryItem(i);
        for (SInt32 value : {item.fAngle, item.fX, item.fY, item.fZ, item.fKind, item.fInverseDistance}) {
            for (int shift = 0; shift < 32; shift += 8) {
                // Bytes are taken from the value by shifting, low byte first, so the sum does not
                // depend on the machine's byte order.
                hash ^= (UInt32(value) >> shift) & 0xFF;
                hash *= 16777619u;
            }
        }
    }
    return hash;
}

// Returns the angles of the items found, not their indexes. Items with equal angles would merge
// into one entry.
std::set<SInt32> IndexesInWindow(TSceneryItemList& list, SInt32 low, SInt32 high)
{
    list.SetAngleWindow(low, high);
    std::set<SInt32> angles;
    TSceneryItem item{};
    while (list.NextInWindow(item))
        angles.insert(item.fAngle);
    return angles;
}

SInt32 Degrees(double degrees)
{
    return SInt32(degrees / 360.0 * kFullTurnFixed16);
}

} // namespace

TEST(SceneryItems, TheCrowdIsTheSameOnEveryRunAndStandsInItsRingFarthestFirst)
{
    const TSceneryItemList list;
    // Pins all six fields and the order of the records, so a change to either calls for a new
    // number.
    EXPECT_EQ(Checksum(list), 1239636629u);
    EXPECT_EQ(Checksum(TSceneryItemList::Get()), Checksum(list));
    SInt32 previous = 0;
    for (SInt32 i = 0; i < kSceneryItemCount; ++i) {
        SCOPED_TRACE(i);
        const TSceneryItem item = list.GetSceneryItem(i);
        const double x = item.fX / kFixed, y = item.fY / kFixed;
        const double distance = std::hypot(x, y);
        EXPECT_GE(distance, 0.00049);
        EXPECT_LE(distance, 0.0031);
        EXPECT_NEAR(item.fInverseDistance, 1.0 / distance, 1.0 / distance * 0.01);
        // Farthest first means the inverse distance may never fall from one item to the next.
        EXPECT_GE(item.fInverseDistance, previous);
        previous = item.fInverseDistance;
        EXPECT_GE(item.fKind, 0);
        EXPECT_LE(item.fKind, 4);
        // The ground falls away by the sine of 34' with the distance.
        EXPECT_NEAR(item.fZ / kFixed, -0.0098908 * distance, 1e-8);
        double angle = std::atan2(y, x);
        // atan2 gives -pi to pi, but item angles run from 0 up to a full turn.
        if (angle < 0)
            angle += 2 * kPi;
        EXPECT_NEAR(item.fAngle / 65536.0, angle, 1e-3);
    }
    // Outside the list: a far item of no kind.
    for (SInt32 index : {-1, kSceneryItemCount}) {
        const TSceneryItem outside = list.GetSceneryItem(index);
        EXPECT_EQ(outside.fKind, kNoSceneryKind);
        EXPECT_EQ(outside.fInverseDistance, 333);
    }
}

TEST(SceneryItems, TheWindowTakesItsStretchWithAMarginAndCrossesNorth)
{
    TSceneryItemList list;
    // Equal ends select the whole circle. The full count also shows that no two items share an
    // angle.
    EXPECT_EQ(IndexesInWindow(list, Degrees(90), Degrees(90)).size(), size_t(kSceneryItemCount));
    const struct {
        double low, high;
    } windows[] = {{30, 120}, {200, 330}, {340, 25}, {300, 5}};
    // About 0.0425 radian, or 2.43 degrees, added at each end of the window.
    const double margin = 2785 / 65536.0 * 180 / kPi;
    for (const auto& w : windows) {
        SCOPED_TRACE(w.low);
        const std::set<SInt32> found = IndexesInWindow(list, Degrees(w.low), Degrees(w.high));
        Boolean belowNorth = false, aboveNorth = false;
        for (SInt32 i = 0; i < kSceneryItemCount; ++i) {
            const SInt32 angle = list.GetSceneryItem(i).fAngle;
            double degrees = angle * 360.0 / kFullTurnFixed16;
            // For a window across north, angles past its high end move down a turn. With 340 to
            // 25, low becomes -20 and an item at 350 becomes -10, which lies inside.
            if (w.high < w.low && degrees > w.high + margin + 1)
                degrees -= 360;
            const double low = w.high < w.low ? w.low - 360 : w.low;
            // Items within 0.01 degree of an edge are neither inside nor outside, so rounding of
            // the fixed-point angles cannot fail the test.
            const bool inside = degrees > low - margin + 0.01 && degrees < w.high + margin - 0.01;
            const bool outside = degrees < low - margin - 0.01 || degrees > w.high + margin + 0.01;
            if (inside) {
                EXPECT_TRUE(found.count(angle)) << degrees;
            }
            if (outside) {
                EXPECT_FALSE(found.count(angle)) << degrees;
            }
            if (found.count(angle)) {
                belowNorth = belowNorth || degrees < 0;
                aboveNorth = aboveNorth || degrees >= 0;
            }
        }
        if (w.high < w.low) {
            // Both sides of north must yield items, or a window that lost one side could go
            // unnoticed.
            EXPECT_TRUE(belowNorth);
            EXPECT_TRUE(aboveNorth);
        }
    }
}

TEST(SceneryShadows, LengthGrowsAsOneOverTheSunsSineHeldAtSixHundredths)
{
    // A projector scale where 0.17 radian spans 200 pixels, from the ground.
    const SInt32 intScale = SInt32(200 / 0.17) + 1;
    // Comes to about 32.95 pixels, so sine 0.8 expects a length near 41 and every sine at or below
    // 0.06 expects about 549.
    const double reference = 200 * 6.6e-11 * 2495978707.060077;
    const struct {
        double sine;
        double heldSine;
    } cases[] = {{0.8, 0.8}, {0.5, 0.5}, {0.25, 0.25}, {0.12, 0.12}, {0.06, 0.06}, {0.03, 0.06}, {0.0, 0.06},
                 {-0.2, 0.06}};
    double width = -1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sine);
        // The cosine of the altitude keeps the vector at unit length: sine 0.8 gives 0.6 across,
        // hence parts -0.36, -0.48 and -0.8.
        const double across = std::sqrt(1 - c.sine * c.sine);
        // The Sun in the north-west: the vector from it to the body points
        // south-east and down.
        const TFixedVector sunToBody(SInt32(-across * 0.6 * kFixed), SInt32(-across * 0.8 * kFixed),
                                     SInt32(-c.sine * kFixed));
        const TShadowOffsets offsets = ComputeShadowOffsets(sunToBody, 0.0, 0.0, intScale);
        const double length = std::hypot(offsets.fLength.v, offsets.fLength.h);
        EXPECT_NEAR(length, reference / c.heldSine, 2.0);
        // The width does not change with the Sun's height.
        const double across2 = std::hypot(offsets.fWidth.v, offsets.fWidth.h);
        // A length cannot be negative, so -1 marks the first case, whose width the later ones must
        // equal exactly.
        if (width < 0)
            width = across2;
        EXPECT_EQ(across2, width);
    }
}
