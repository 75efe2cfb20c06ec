#include "renderer/TSceneryItemList.h"

#include "astronomy/UFixedScalars.h"
#include "core/UFixedMath.h"

namespace {

// 0.003 in 1.31: the farthest place.
constexpr SInt32 kFarthestPlace = 6442450;
// Squares in 1.31 of 0.00096, 0.0005 and 0.003: places beyond the first are
// thinned to about half, the ring lies between the other two.
constexpr SInt32 kThinnedBeyond = 1979;
constexpr SInt32 kNearestSquare = 536;
constexpr SInt32 kFarthestSquare = 19327;
constexpr int kPlaceTries = 31;
// The ground falls away at the sine of 34'.
constexpr SInt32 kGroundSlope = SInt32(0xFEBBE61E);
// A margin of about 2.4 degrees on either side of the window.
constexpr SInt32 kWindowMargin = 2785;
constexpr TSceneryItem kOutsideItem{0, 0, kFarthestPlace, 0, kNoSceneryKind, 333};

class TSceneryRandom {
public:
    explicit TSceneryRandom(SInt32 seed) : fState(UInt32(seed)) {}
    UInt32 Next()
    {
        fState = fState * 1664525u + 1013904223u;
        return fState;
    }

private:
    UInt32 fState;
};

SInt32 PositiveAngle(SInt32 x, SInt32 y)
{
    const SInt32 angle = ArcTangentFixed16(x, y);
    return angle < 0 ? angle + kFullTurnFixed16 : angle;
}

TSceneryItem MakeItem(TSceneryRandom& random)
{
    SInt32 x = 0, y = 0, r2 = 0;
    for (int attempt = 1; attempt <= kPlaceTries; ++attempt) {
        x = FixedMultiply(kFarthestPlace, SInt32(random.Next()));
        y = FixedMultiply(kFarthestPlace, SInt32(random.Next()));
        r2 = FixedMultiply(y, y) + FixedMultiply(x, x);
        const SInt32 g = SInt32(random.Next());
        const Boolean again = (r2 > kThinnedBeyond && g > 0) || r2 < kNearestSquare || r2 > kFarthestSquare;
        if (!again)
            break;
    }
    const SInt32 d = SquareRootUnitFixed(r2);
    TSceneryItem item{};
    item.fX = x;
    item.fY = y;
    item.fZ = FixedMultiply(kGroundSlope, d);
    item.fAngle = PositiveAngle(x, y);
    // A place at the very foot (only possible after 31 refusals) counts as
    // the nearest possible rather than dividing by zero.
    item.fInverseDistance = d > 0 ? 0x7FFFFFFF / d : 0x7FFFFFFF;
    item.fKind = SInt32(double(random.Next()) * 5.0 / 4294967295.0);
    return item;
}

// Shell sort with gaps 3h + 1, exchanging only on a strictly larger
// inverse distance, so that the order of equal items is fixed too.
void SortFarthestFirst(std::vector<TSceneryItem>& items)
{
    const SInt32 count = SInt32(items.size());
    SInt32 gap = 1;
    while (3 * gap + 1 < count)
        gap = 3 * gap + 1;
    for (; gap > 0; gap /= 3) {
        for (SInt32 i = gap; i < count; ++i) {
            const TSceneryItem item = items[size_t(i)];
            SInt32 j = i;
            while (j >= gap && items[size_t(j - gap)].fInverseDistance > item.fInverseDistance) {
                items[size_t(j)] = items[size_t(j - gap)];
                j -= gap;
            }
            items[size_t(j)] = item;
        }
    }
}

} // namespace

TSceneryItemList::TSceneryItemList()
{
    TSceneryRandom random(kScenerySeed);
    fItems.reserve(kSceneryItemCount);
    for (SInt32 i = 0; i < kSceneryItemCount; ++i)
        fItems.push_back(MakeItem(random));
    SortFarthestFirst(fItems);
}

TSceneryItemList& TSceneryItemList::Get()
{
    static TSceneryItemList sSingleInstance;
    return sSingleInstance;
}

TSceneryItem TSceneryItemList::GetSceneryItem(SInt32 index) const
{
    if (index < 0 || index >= SInt32(fItems.size()))
        return kOutsideItem;
    return fItems[size_t(index)];
}

void TSceneryItemList::SetAngleWindow(SInt32 low, SInt32 high)
{
    fCursor = 0;
    fLow = low;
    fHigh = high;
    if (low == high) {
        fLow = 0;
        fHigh = kFullTurnFixed16;
        return;
    }
    if (high < low)
        fLow = low - kFullTurnFixed16;
    fLow -= kWindowMargin;
    fHigh += kWindowMargin;
}

Boolean TSceneryItemList::IsInAngleWindow(const TSceneryItem& item) const
{
    SInt32 t = item.fAngle;
    if (t > fHigh)
        t -= kFullTurnFixed16;
    return fLow < t && t < fHigh;
}

Boolean TSceneryItemList::NextInWindow(TSceneryItem& outItem)
{
    while (fCursor < SInt32(fItems.size())) {
        const TSceneryItem item = GetSceneryItem(fCursor++);
        if (IsInAngleWindow(item)) {
            outItem = item;
            return true;
        }
    }
    return false;
}
