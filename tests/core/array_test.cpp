// Arrays: 1-based places with the "end" index, kept-sorted insertion, locks
// that refuse changes, searches by bisection and by walking, the Shell sort,
// copies, and the comparators behind them.
#include "core/LArray.h"
#include "core/LArrayCursor.h"
#include "core/LComparator.h"
#include "core/LItemArray.h"
#include "toolbox/TbMemory.h"

#include "assertion_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace {

using Values = std::vector<SInt32>;

// The two ends of the range: their difference does not fit in 32 bits, so a comparison by
// subtraction would give the wrong sign.
constexpr SInt32 kMin = std::numeric_limits<SInt32>::min();
constexpr SInt32 kMax = std::numeric_limits<SInt32>::max();

// Reads by index from 1 to the count and not through a cursor, so the cursor code has no part in
// the result.
Values ItemsOf(const LArray& array)
{
    Values values;
    for (ArrayIndexT i = 1; UInt32(i) <= array.GetCount(); ++i) {
        SInt32 value = 0;
        array.CopyItem(i, &value);
        values.push_back(value);
    }
    return values;
}

// Also fills kept-sorted arrays, which pay no heed to the place asked for and put each value where
// it belongs.
void Append(LArray& array, const Values& values)
{
    for (SInt32 value : values)
        array.InsertItems(1, kArrayIndexLast, &value);
}

// Orders 32-bit values and keeps every pair it was asked about.
class RecordingComparator : public LInt32Comparator {
public:
    // Keeps a reference to the caller's log, so the log must outlive the comparator and the array
    // that uses it.
    explicit RecordingComparator(std::vector<std::pair<SInt32, SInt32>>& log) : fLog(log) {}
    // Logs the pair in the order given, then leaves the answer to the base class, so that
    // recording does not alter the sort. The values are copied out with memcpy, which asks nothing
    // of the pointers' alignment.
    SInt32 CompareItems(const void* item1, const void* item2, UInt32 size1,
                        UInt32 size2) const override
    {
        SInt32 a, b;
        std::memcpy(&a, item1, 4);
        std::memcpy(&b, item2, 4);
        fLog.emplace_back(a, b);
        return LInt32Comparator::CompareItems(item1, item2, size1, size2);
    }

    std::vector<std::pair<SInt32, SInt32>>& fLog;
};

// Items that are 32-bit values, sought by a key that is a value too.
class KeyedComparator : public LInt32Comparator {
public:
    // The key is the address of a 32-bit value, so the comparison for items serves for keys too.
    // The size passed in is ignored and 4 used for both.
    SInt32 CompareToKey(const void* item, UInt32, const void* key) const override
    {
        return LInt32Comparator::CompareItems(item, key, 4, 4);
    }
    // Copying an array can ask its comparator for a clone. Returning this type keeps the key
    // comparison in the clone.
    LComparator* CloneComparator() const override { return new KeyedComparator; }
};

// Captures assertion messages for the length of a test, so that a misuse can be provoked and its
// exact report compared.
class Arrays : public testing::Test {
protected:
    AssertionCapture fAsserts;
};

} // namespace

TEST_F(Arrays, InsertionPlacesAreClampedToTheArray)
{
    struct Case {
        ArrayIndexT index;
        ArrayIndexT used;
        Values after;
    };
    // Places 0 and 1 both mean the front; 4, 100 and kArrayIndexLast all append to the three
    // items. InsertItems returns the place really used, so 100 gives 4.
    const Case cases[] = {
        {kArrayIndexLast, 4, {1, 2, 3, 9}},
        {4, 4, {1, 2, 3, 9}},
        {100, 4, {1, 2, 3, 9}},
        {0, 1, {9, 1, 2, 3}},
        {1, 1, {9, 1, 2, 3}},
        {2, 2, {1, 9, 2, 3}},
        {3, 3, {1, 2, 9, 3}},
        {-1, 4, {1, 2, 3, 9}},   // a negative place counts as past the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        LArray array(4);
        Append(array, {1, 2, 3});
        SInt32 nine = 9;
        EXPECT_EQ(array.InsertItems(1, c.index, &nine), c.used);
        EXPECT_EQ(ItemsOf(array), c.after);
    }
}

TEST_F(Arrays, InsertingSeveralCopiesAndNothing)
{
    LArray array(4);
    Append(array, {1, 2});
    SInt32 seven = 7;
    // The pointer names a single value that is repeated three times, not a run of three. The
    // result is the place of the first copy.
    EXPECT_EQ(array.InsertItems(3, 2, &seven), 2);
    EXPECT_EQ(ItemsOf(array), (Values{1, 7, 7, 7, 2}));
    // A count of 0 or less is a quiet refusal: no assertion, no change, and kArrayIndexBad as the
    // answer.
    EXPECT_EQ(array.InsertItems(0, 1, &seven), kArrayIndexBad);
    EXPECT_EQ(array.InsertItems(-2, 1, &seven), kArrayIndexBad);
    EXPECT_EQ(array.GetCount(), 5u);
    EXPECT_TRUE(fAsserts.Reported().empty());
}

TEST_F(Arrays, CopyingItemsOutside1ToCountFails)
{
    LArray array(4);
    Append(array, {10, 20, 30});
    SInt32 value = -1;
    EXPECT_TRUE(array.CopyItem(kArrayIndexLast, &value));
    EXPECT_EQ(value, 30);
    // Reset to a value that is not in the array, so that the failed copies below can be seen to
    // leave the buffer alone.
    value = -1;
    EXPECT_FALSE(array.CopyItem(0, &value));
    EXPECT_FALSE(array.CopyItem(4, &value));
    EXPECT_FALSE(array.CopyItem(-3, &value));
    EXPECT_EQ(value, -1);   // untouched

    LArray empty(4);
    EXPECT_FALSE(empty.CopyItem(kArrayIndexLast, &value));
    // IsValidIndex rewrites its argument, turning kArrayIndexLast into the real last place. For an
    // empty array that is 0, which is no valid place.
    ArrayIndexT last = kArrayIndexLast;
    EXPECT_FALSE(empty.IsValidIndex(last));
    EXPECT_EQ(last, 0);
}

TEST_F(Arrays, CopyItemSizedCopiesAtMostWhatIsAskedFor)
{
    LArray array(4);
    Append(array, {0x11223344});
    UInt8 bytes[4] = {};
    // The size goes in as the room offered and comes back as the bytes copied: 2 stays 2, while 8
    // is cut to the item's 4.
    UInt32 size = 2;
    EXPECT_TRUE(array.CopyItemSized(1, bytes, size));
    EXPECT_EQ(size, 2u);
    EXPECT_EQ(bytes[0], 0x44);   // the item's own (little-endian) bytes
    // The third byte lies beyond the two asked for and must keep its 0.
    EXPECT_EQ(bytes[2], 0x00);
    size = 8;
    SInt32 whole[2] = {};
    EXPECT_TRUE(array.CopyItemSized(1, whole, size));
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(whole[0], 0x11223344);
    EXPECT_FALSE(array.CopyItemSized(2, whole, size));
}

TEST_F(Arrays, DeletingIsCutAtTheEnd)
{
    struct Case {
        SInt32 count;
        ArrayIndexT index;
        Values after;
    };
    // Five items from place 4 of 5 means the last two. The kMax case would overflow if the end
    // were found by adding count and index, and kArrayIndexLast takes just the last item. Places 0
    // and 6 and counts below 1 change nothing.
    const Case cases[] = {
        {5, 4, {1, 2, 3}},                     // count − 1: the last two only
        {kMax, 2, {1}},                        // "to the end" without wrapping
        {1, kArrayIndexLast, {1, 2, 3, 4}},
        {2, 2, {1, 4, 5}},
        {1, 1, {2, 3, 4, 5}},
        {1, 0, {1, 2, 3, 4, 5}},               // no such item
        {1, 6, {1, 2, 3, 4, 5}},
        {0, 1, {1, 2, 3, 4, 5}},
        {-1, 1, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " at " << c.index);
        LArray array(4);
        Append(array, {1, 2, 3, 4, 5});
        array.DeleteItems(c.count, c.index);
        EXPECT_EQ(ItemsOf(array), c.after);
    }
}

TEST_F(Arrays, AKeptSortedArrayChoosesThePlaceItself)
{
    // The third argument makes the array keep itself sorted on each insertion.
    LArray array(4, nullptr, true);
    Values inserted = {50, -7, 12, kMax, kMin, 12, 0};
    std::vector<ArrayIndexT> places;
    for (SInt32 value : inserted)
        places.push_back(array.InsertItems(1, 1, &value));
    EXPECT_EQ(ItemsOf(array), (Values{kMin, -7, 0, 12, 12, 50, kMax}));
    // The places at the time of each insertion. The second 12 meets kMin -7 12 50 kMax and goes in
    // front of its equal, at 3; then 0 also lands at 3, after -7.
    EXPECT_EQ(places, (std::vector<ArrayIndexT>{1, 1, 2, 4, 1, 3, 3}));
    EXPECT_TRUE(array.IsSortedForTesting());

    // Exchanges and moves would break the order, so they are refused.
    array.ExchangeItems(1, 7);
    array.RelocateItem(1, 7);
    EXPECT_EQ(ItemsOf(array), (Values{kMin, -7, 0, 12, 12, 50, kMax}));

    // Without a value there is nothing to compare, so no place can be chosen. The insertion is
    // reported and the count stays at 7.
    EXPECT_EQ(array.InsertItems(1, 1, nullptr), kArrayIndexBad);
    ASSERT_EQ(fAsserts.Reported().size(), 1u);
    EXPECT_EQ(fAsserts.Reported()[0], "Can't insert nil item into a sorted Array");
    EXPECT_EQ(array.GetCount(), 7u);
}

TEST_F(Arrays, ALockedArrayRefusesInsertionsAndRemovals)
{
    LArray array(4);
    Append(array, {1, 2, 3});
    array.LockArray();
    // Locks are counted: two of them need two unlocks before the array can change again.
    array.LockArray();
    EXPECT_EQ(array.GetLockCountForTesting(), 2);
    Handle block = array.GetCompactHandle();
    // The lock reaches the memory block too, so the items cannot be moved while somebody holds a
    // pointer to them.
    EXPECT_NE(TbGetHandleState(block) & kHandleLocked, 0);

    SInt32 nine = 9;
    EXPECT_EQ(array.InsertItems(1, 1, &nine), kArrayIndexBad);
    array.DeleteItems(1, 1);
    EXPECT_EQ(ItemsOf(array), (Values{1, 2, 3}));
    // One report for each refused change. Copying items out while the array is locked adds none.
    EXPECT_EQ(fAsserts.Reported(), (std::vector<std::string>{"Can't insert into a locked Array",
                                                             "Can't remove from a locked Array"}));

    array.UnlockArray();
    EXPECT_NE(TbGetHandleState(block) & kHandleLocked, 0);   // still locked once
    array.UnlockArray();
    EXPECT_EQ(TbGetHandleState(block) & kHandleLocked, 0);
    array.DeleteItems(1, 1);
    EXPECT_EQ(ItemsOf(array), (Values{2, 3}));
}

TEST_F(Arrays, UnlockingAnUnlockedArrayReportsAndKeepsTheArrayUsable)
{
    LArray array(4);
    array.UnlockArray();
    array.UnlockArray();
    // Each surplus unlock is reported, but the count stays at 0. Were it to fall to -2, the single
    // lock and unlock at the end would no longer balance.
    EXPECT_EQ(fAsserts.Reported(), (std::vector<std::string>{"mLockCount == 0", "mLockCount == 0"}));
    EXPECT_EQ(array.GetLockCountForTesting(), 0);
    SInt32 one = 1;
    EXPECT_EQ(array.InsertItems(1, kArrayIndexLast, &one), 1);

    // One lock is undone by one unlock, whatever came before.
    array.LockArray();
    array.UnlockArray();
    // The insertion succeeds, which shows that no lock is left over.
    EXPECT_EQ(array.InsertItems(1, kArrayIndexLast, &one), 2);
}

TEST_F(Arrays, ABlockMadeWhileLockedIsLockedToo)
{
    LArray array(4);
    array.LockArray();
    // The first block is made here, after the lock was taken, so it must take on the lock state.
    // Unlocking the array then unlocks the block as well.
    array.ReserveSpace(4);
    Handle block = array.GetCompactHandle();
    ASSERT_NE(block, nullptr);
    EXPECT_NE(TbGetHandleState(block) & kHandleLocked, 0);
    array.UnlockArray();
    EXPECT_EQ(TbGetHandleState(block) & kHandleLocked, 0);
}

TEST_F(Arrays, DeletingALockedArrayReports)
{
    {
        LArray array(4);
        // The inner scope ends with the lock still held, so the destructor has reported by the
        // time the messages are compared.
        array.LockArray();
    }
    EXPECT_EQ(fAsserts.Reported(), std::vector<std::string>{"Deleting a locked Array"});
}

TEST_F(Arrays, TheInt32ComparatorComparesWithoutOverflow)
{
    struct Case {
        SInt32 a, b;
        int sign;
    };
    // In kMax against kMin, and in -2 against kMax, a subtraction would wrap round and turn the
    // order about.
    const Case cases[] = {
        {kMax, kMin, 1}, {kMin, kMax, -1}, {kMax, -1, 1}, {-2, kMax, -1},
        {1, 2, -1},      {2, 1, 1},        {-5, -5, 0},   {0, kMin, 1},
    };
    LInt32Comparator comparator;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        SInt32 order = comparator.CompareItems(&c.a, &c.b, 4, 4);
        // Reduces the answer to -1, 0 or 1, since callers may rely on its sign but not on its
        // size.
        EXPECT_EQ((order > 0) - (order < 0), c.sign);
        EXPECT_EQ(comparator.ItemsEqual(&c.a, &c.b, 4, 4), c.sign == 0);
    }
}

TEST_F(Arrays, ValuesFarApartSortAndAreFoundInValueOrder)
{
    LArray array(4);
    Values values = {kMax, 0, kMin, 5, -2000000000, 2000000000, -1, kMin + 1};
    Append(array, values);
    array.SortItems();
    Values sorted = values;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(ItemsOf(array), sorted);
    // The array is sorted by now, so IndexOfItem bisects. The values are distinct, so each has one
    // right place, numbered from 1.
    for (size_t i = 0; i < sorted.size(); ++i)
        EXPECT_EQ(array.IndexOfItem(&sorted[i]), ArrayIndexT(i + 1)) << sorted[i];
    SInt32 absent = 7;
    EXPECT_EQ(array.IndexOfItem(&absent), kArrayIndexBad);
}

TEST_F(Arrays, TheByteComparatorOrdersBytesThenLengths)
{
    struct Case {
        const char* a;
        const char* b;
        UInt32 sizeA, sizeB;
        SInt32 expected;
    };
    // The first differing byte decides, by its difference; if there is none, the lengths do, as 5
    // - 3 gives 2. Bytes count as unsigned: 0xFF against 1 gives 254, where signed bytes would
    // give -2.
    const Case cases[] = {
        {"abc", "abd", 3, 3, 'c' - 'd'},
        {"abd", "abc", 3, 3, 'd' - 'c'},
        {"ab", "abc", 2, 3, -1},
        {"abcde", "abc", 5, 3, 2},
        {"abc", "abc", 3, 3, 0},
        {"\xFF", "\x01", 1, 1, 0xFF - 1},   // unsigned bytes
        {"", "", 0, 0, 0},
    };
    LComparator comparator;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        EXPECT_EQ(comparator.CompareItems(c.a, c.b, c.sizeA, c.sizeB), c.expected);
        EXPECT_EQ(comparator.ItemsEqual(c.a, c.b, c.sizeA, c.sizeB), c.expected == 0);
    }

    // The base class cannot compare with a key. It reports that and answers 1, so ItemMatchesKey,
    // which reports the same message, says no even for identical bytes.
    EXPECT_EQ(comparator.CompareToKey("a", 1, "a"), 1);
    EXPECT_FALSE(comparator.ItemMatchesKey("a", 1, "a"));
    EXPECT_EQ(fAsserts.Reported(), (std::vector<std::string>{"CompareToKey not implemented",
                                                             "CompareToKey not implemented"}));
}

TEST_F(Arrays, ArraysShareAComparatorThatSuitsTheirItems)
{
    LArray values(4);
    LArray bytes(3);
    LItemArray pointers;
    // The choice goes by item size: 4-byte items get the integer comparator, while 3-byte items
    // and whole pointers get the byte comparator.
    EXPECT_EQ(values.GetComparatorForTesting(), LInt32Comparator::GetDefaultComparator());
    EXPECT_EQ(bytes.GetComparatorForTesting(), LComparator::GetDefaultComparator());
    EXPECT_EQ(pointers.GetComparatorForTesting(), LComparator::GetDefaultComparator());
    EXPECT_EQ(LInt32Comparator::GetDefaultComparator(), LInt32Comparator::GetDefaultComparator());
}

TEST_F(Arrays, SortingAnyOrderGivesValueOrder)
{
    // A fixed seed gives the same numbers on each run, so a failure can be repeated.
    std::mt19937 random(117);
    // Includes no items, a single one and a pair, the sizes at which a sort's loops are most
    // easily wrong.
    for (UInt32 count : {0u, 1u, 2u, 3u, 9u, 10u, 17u, 40u, 100u, 1000u}) {
        SCOPED_TRACE(count);
        Values values(count);
        for (SInt32& value : values)
            value = SInt32(random() % 50) - 25;   // with repeats
        LArray array(4);
        Append(array, values);
        array.SortItems();
        std::sort(values.begin(), values.end());
        EXPECT_EQ(ItemsOf(array), values);
        EXPECT_TRUE(array.IsSortedForTesting());
    }
}

TEST_F(Arrays, TheFirstSortGapIsTheFirstNotBelowANinthOfTheCount)
{
    struct Case {
        SInt32 count;
        SInt32 firstPartner;   // the index compared with item 1 first
    };
    // The expected partner is the gap plus 1. The gaps here are 1, 4, 13, 40 and 121, each three
    // times the last plus 1. For 100 items a ninth is 11, so the gap is 13 and item 14 comes
    // first; for 118 a ninth is just over 13 and still gives 13. For 400 it is 44, past 40, so 121
    // is used.
    const Case cases[] = {{10, 2}, {2, 2}, {36, 5}, {100, 14}, {118, 14}, {360, 41}, {400, 122}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        std::vector<std::pair<SInt32, SInt32>> log;
        // The log is declared before the array, so it is still there when the array and its
        // comparator are destroyed.
        LArray array(4, new RecordingComparator(log));
        Values values;
        for (SInt32 i = 1; i <= c.count; ++i)
            values.push_back(1000 - i);   // the value tells the index it started at
        Append(array, values);
        array.SortItems();
        ASSERT_FALSE(log.empty());
        // The later item is the first of the pair and item 1, whose value is 999, the second. With
        // 100 items the pair is 986 and 999.
        EXPECT_EQ(log.front(), std::make_pair(1000 - c.firstPartner, 999));
    }
}

TEST_F(Arrays, SearchesWalkAnUnsortedArrayAndBisectASortedOne)
{
    LArray array(4, new KeyedComparator);
    Append(array, {30, 10, 20, 10});
    EXPECT_FALSE(array.IsSortedForTesting());
    SInt32 ten = 10, twenty = 20, five = 5;
    // Walking from the front finds the 10 at place 2 before the one at place 4.
    EXPECT_EQ(array.IndexOfItem(&ten), 2);   // the first match
    EXPECT_EQ(array.IndexOfKey(&twenty), 3);
    EXPECT_EQ(array.IndexOfItem(&five), kArrayIndexBad);
    // An unsorted array has no proper place for a value, so the answer is to append.
    EXPECT_EQ(array.InsertionIndexOf(&five), kArrayIndexLast);
    EXPECT_EQ(array.InsertionIndexOfKey(&five), kArrayIndexLast);

    array.SortItems();   // 10 10 20 30
    SInt32 thirty = 30, forty = 40, fifteen = 15;
    EXPECT_EQ(array.IndexOfKey(&thirty), 4);
    EXPECT_EQ(array.IndexOfKey(&fifteen), kArrayIndexBad);
    // Sorted arrays give a real place: 40 goes behind the four items at 5, and 15 between the
    // second 10 and the 20 at 3.
    EXPECT_EQ(array.InsertionIndexOf(&forty), 5);   // larger than all: count + 1
    EXPECT_EQ(array.InsertionIndexOf(&five), 1);
    EXPECT_EQ(array.InsertionIndexOf(&fifteen), 3);
    EXPECT_EQ(array.InsertionIndexOfKey(&twenty), 3);   // before the equal item
    EXPECT_EQ(array.InsertionIndexOf(nullptr), kArrayIndexLast);
    // Whatever the searches do while they run, they must leave no lock behind, or the next
    // insertion would be refused.
    EXPECT_EQ(array.GetLockCountForTesting(), 0);

    LArray empty(4, nullptr, true);
    // Sorted but empty: bisecting no items has to end at place 1.
    EXPECT_EQ(empty.InsertionIndexOf(&five), 1);
    EXPECT_EQ(empty.IndexOfItem(&five), kArrayIndexBad);
}

TEST_F(Arrays, ReplacingOverwritesInPlaceOrReinsertsInOrder)
{
    LArray plain(4);
    Append(plain, {1, 2, 3, 4});
    plain.SortItems();
    SInt32 nine = 9;
    // Five items from place 3 of 4 means the last two, both overwritten with the same 9.
    EXPECT_EQ(plain.ReplaceItems(5, 3, &nine), 3);   // cut at the end
    EXPECT_EQ(ItemsOf(plain), (Values{1, 2, 9, 9}));
    // New values may stand out of order, so the sorted mark must go; a later search would
    // otherwise bisect an array that is not sorted.
    EXPECT_FALSE(plain.IsSortedForTesting());
    EXPECT_EQ(plain.ReplaceItems(1, 0, &nine), kArrayIndexBad);
    EXPECT_EQ(plain.ReplaceItems(0, 1, &nine), kArrayIndexBad);
    EXPECT_EQ(plain.ReplaceItems(1, kArrayIndexLast, &nine), 4);

    LItemArray items(4, 0);
    Append(items, {5, 6});
    SInt32 seven = 7;
    EXPECT_EQ(items.ReplaceItemAt(2, &seven), 2);
    EXPECT_EQ(ItemsOf(items), (Values{5, 7}));

    LArray sorted(4, nullptr, true);
    Append(sorted, {10, 20, 30});
    SInt32 twentyFive = 25;
    // Overwriting in place could break the order. The 10 is taken out and 25 inserted where it
    // belongs, so the answer is 2, not the 1 asked for.
    EXPECT_EQ(sorted.ReplaceItems(1, 1, &twentyFive), 2);
    EXPECT_EQ(ItemsOf(sorted), (Values{20, 25, 30}));
}

TEST_F(Arrays, ExchangingAndRelocatingItems)
{
    LArray array(4);
    Append(array, {1, 2, 3, 4, 5});
    array.SortItems();
    array.ExchangeItems(1, kArrayIndexLast);
    EXPECT_EQ(ItemsOf(array), (Values{5, 2, 3, 4, 1}));
    EXPECT_FALSE(array.IsSortedForTesting());
    // The second number is the place the item has afterwards. The 5 goes from 1 to 4, and the
    // three items between move down by one.
    array.RelocateItem(1, 4);
    EXPECT_EQ(ItemsOf(array), (Values{2, 3, 4, 5, 1}));
    array.RelocateItem(5, 2);
    EXPECT_EQ(ItemsOf(array), (Values{2, 1, 3, 4, 5}));
    array.ExchangeItems(0, 2);
    // Place 6 does not exist in an array of five, nor place 0 above; both calls are ignored.
    array.RelocateItem(2, 6);
    EXPECT_EQ(ItemsOf(array), (Values{2, 1, 3, 4, 5}));

    SInt32 three = 3;
    array.DeleteItem(&three);
    array.DeleteItem(&three);   // gone already: nothing
    EXPECT_EQ(ItemsOf(array), (Values{2, 1, 4, 5}));
}

TEST_F(Arrays, SettingAComparator)
{
    LArray array(4, nullptr, true);
    Append(array, {3, 1, 2});
    // Refusing nil leaves a comparator in place, which later insertions and searches need.
    array.SetComparator(nullptr, false);
    EXPECT_EQ(fAsserts.Reported(), std::vector<std::string>{"nil Comparator not allowed"});
    EXPECT_EQ(array.GetComparatorForTesting(), LInt32Comparator::GetDefaultComparator());

    // A kept-sorted array takes the new order at once.
    class Reversed : public LInt32Comparator {
        // Reverses by swapping the operands, not by negating the result, since the lowest 32-bit
        // value has no positive counterpart.
        SInt32 CompareItems(const void* a, const void* b, UInt32 sa, UInt32 sb) const override
        {
            return LInt32Comparator::CompareItems(b, a, sb, sa);
        }
    };
    array.SetComparator(new Reversed, true);
    EXPECT_EQ(ItemsOf(array), (Values{3, 2, 1}));
    EXPECT_TRUE(array.IsSortedForTesting());

    LArray plain(4);
    Append(plain, {1, 2});
    plain.SortItems();
    plain.SetComparator(LInt32Comparator::GetDefaultComparator(), false);
    // A newly set comparator may order differently, so the sorted mark is dropped even when the
    // same one is set again.
    EXPECT_FALSE(plain.IsSortedForTesting());
}

TEST_F(Arrays, ACopyHasItsOwnItemsAndComparator)
{
    LArray source(4, new LInt32Comparator, true);
    Append(source, {256, -1, 1});
    LArray copy(4);
    SInt32 junk = 5;
    copy.InsertItems(1, 1, &junk);
    // Watches the target. Assignment throws away the old items, so a cursor on them must be told
    // that its array has gone.
    LArrayCursor cursor(copy);
    copy = source;
    EXPECT_EQ(ItemsOf(copy), (Values{-1, 1, 256}));
    // The source has a comparator of its own, made with new, so the copy needs a clone; sharing it
    // would tie the copy to the source's lifetime.
    EXPECT_NE(copy.GetComparatorForTesting(), source.GetComparatorForTesting());
    EXPECT_TRUE(copy.IsKeptSortedForTesting());
    EXPECT_EQ(cursor.GetCurrentIndexForTesting(), kCursorArrayGone);
    EXPECT_FALSE(cursor.Advance(&junk));

    // The cloned comparator still orders by value: a byte order would put
    // 2 (02 00 00 00) after 256 (00 01 00 00).
    SInt32 two = 2;
    EXPECT_EQ(copy.InsertItems(1, kArrayIndexLast, &two), 3);
    EXPECT_EQ(ItemsOf(copy), (Values{-1, 1, 2, 256}));
    EXPECT_EQ(ItemsOf(source), (Values{-1, 1, 256}));

    // The case where clearing the target before reading the source would lose the items.
    copy = copy;   // assigning to itself changes nothing
    EXPECT_EQ(ItemsOf(copy), (Values{-1, 1, 2, 256}));

    LArray shared(4);
    // The source is a temporary that is gone after this line. The target ends up with the shared
    // default comparator, which does not depend on it.
    shared.AssignArray(LArray(4));
    EXPECT_EQ(shared.GetComparatorForTesting(), LInt32Comparator::GetDefaultComparator());
    EXPECT_EQ(shared.GetCount(), 0u);
    EXPECT_TRUE(fAsserts.Reported().empty());
}

TEST_F(Arrays, AFailedCopyLeavesTheArrayAsItWas)
{
    class Unclonable : public LInt32Comparator {
        // Fails at the step that takes over the comparator, as it would if memory ran out.
        LComparator* CloneComparator() const override { Throw_(err_NoMemory); }
    };
    LArray source(4, new Unclonable);
    Append(source, {1, 2});
    LArray target(4);
    Append(target, {5, 6});
    LArrayCursor cursor(target, 1);
    // The clone has to be made before the target gives up its items, comparator or cursors;
    // otherwise the exception would leave it half changed.
    EXPECT_EQ(ThrownCode([&] { target = source; }), err_NoMemory);
    EXPECT_EQ(ItemsOf(target), (Values{5, 6}));
    EXPECT_EQ(target.GetComparatorForTesting(), LInt32Comparator::GetDefaultComparator());
    SInt32 value = 0;
    EXPECT_TRUE(cursor.Advance(&value));   // still walking the old items
    EXPECT_EQ(value, 6);
}

TEST_F(Arrays, TheCompactHandleHoldsJustTheItems)
{
    LArray array(4);
    // No block exists until there are items or space is reserved.
    EXPECT_EQ(array.GetCompactHandle(), nullptr);
    Append(array, {1, 2, 3});
    Handle block = array.GetCompactHandle();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(TbGetHandleSize(block), 12);
    // The raw block counts from 0, so item 3 is at index 2. The size above is three items of 4
    // bytes with no spare room.
    EXPECT_EQ(reinterpret_cast<SInt32*>(*block)[2], 3);

    LItemArray reserved(4, 10);
    // Space for ten items was reserved, but the compact handle is cut to the items present, here
    // none.
    EXPECT_EQ(TbGetHandleSize(reserved.GetCompactHandle()), 0);
}

TEST_F(Arrays, ItemArraysHoldWholePointers)
{
    LItemArray list;
    EXPECT_EQ(list.GetItemSize(), SInt32(sizeof(void*)));
    // Two pointers that differ only above their low 32 bits.
    void* first = reinterpret_cast<void*>(UInt64(0x100000010));
    // The addresses are compared as values and never followed. Their low halves are both 0x10, so
    // a 32-bit comparison would take them for the same item.
    void* second = reinterpret_cast<void*>(UInt64(0x200000010));
    list.InsertItems(1, kArrayIndexLast, &first);
    list.InsertItems(1, kArrayIndexLast, &second);
    // The answer would be 1 if just part of the pointer were compared.
    EXPECT_EQ(list.IndexOfItem(&second), 2);
    list.DeleteItem(&first);
    ASSERT_EQ(list.GetCount(), 1u);
    void* left = nullptr;
    EXPECT_TRUE(list.CopyItem(1, &left));
    EXPECT_EQ(left, second);
}
