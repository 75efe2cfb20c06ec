// Variable-size arrays: items of their own sizes packed one after the
// other, moved as sizes change, sorted, searched and copied; and the
// sortable list ordered by its own pairwise test.
#include "core/LArray.h"
#include "core/LVariableArray.h"
#include "core/TSortableArray.h"
#include "toolbox/TbMemory.h"

#include "assertion_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

// Adds one item that is exactly as long as the text, without a terminating zero. In an array kept
// sorted, the item lands at its sorted place instead of the end.
void Append(LArray& array, const std::string& text)
{
    array.InsertItems(1, kArrayIndexLast, text.data(), UInt32(text.size()));
}

// Returns the array so that several texts can be appended in one expression.
LVariableArray& operator<<(LVariableArray& array, const std::string& text)
{
    Append(array, text);
    return array;
}

// The buffer is given the item's own size first, then that size is passed as the room available.
// An index without an item has size 0 and reads as an empty text.
std::string TextAt(const LArray& array, ArrayIndexT index)
{
    std::string text(array.ItemSizeAt(index), '\0');
    UInt32 size = UInt32(text.size());
    array.CopyItemSized(index, text.data(), size);
    return text;
}

Texts TextsOf(const LArray& array)
{
    Texts texts;
    // Indexes start at 1 and are signed while the count is unsigned, hence the cast. An empty
    // array gives an empty list.
    for (ArrayIndexT i = 1; UInt32(i) <= array.GetCount(); ++i)
        texts.push_back(TextAt(array, i));
    return texts;
}

// Where item index starts, counted from item 1.
SInt64 StartOf(const LArray& array, ArrayIndexT index)
{
    // Offsets are compared rather than addresses, because the block may move when the array
    // changes.
    return static_cast<char*>(array.ItemAddress(index)) - static_cast<char*>(array.ItemAddress(1));
}

class VariableArrays : public testing::Test {
protected:
    AssertionCapture fAsserts;
};

} // namespace

TEST_F(VariableArrays, ItemsArePackedAndMoveWhenASizeChanges)
{
    LVariableArray array;
    array << "abc" << "0123456789" << "z";
    // Lengths 3, 10 and 1 put the items at 0, 3 and 13 and fill 14 bytes, so there is no padding
    // between them.
    EXPECT_EQ(StartOf(array, 2), 3);
    EXPECT_EQ(StartOf(array, 3), 13);
    EXPECT_EQ(TbGetHandleSize(array.GetCompactHandle()), 14);

    std::string shorter = "xy";
    // Replacing 10 bytes by 2 closes a gap of 8: the third item moves from 13 to 5 and the block
    // shrinks from 14 to 6. The result is the index of the replaced item.
    EXPECT_EQ(array.ReplaceItems(1, 2, shorter.data(), 2), 2);
    EXPECT_EQ(StartOf(array, 2), 3);
    EXPECT_EQ(StartOf(array, 3), 5);   // moved down by 8 bytes
    EXPECT_EQ(TextsOf(array), (Texts{"abc", "xy", "z"}));
    EXPECT_EQ(TbGetHandleSize(array.GetCompactHandle()), 6);
}

TEST_F(VariableArrays, ItemSizes)
{
    LVariableArray array;
    array << "abc" << "" << "0123456789" << "z";
    struct Case {
        ArrayIndexT index;
        UInt32 size;
    };
    // The 0 for item 2 is the true size of an empty item. Indexes 0, 5 and -1 name no item and
    // also give 0, while kArrayIndexLast reaches item 4.
    const Case cases[] = {{1, 3}, {2, 0}, {3, 10}, {4, 1}, {kArrayIndexLast, 1}, {0, 0}, {5, 0}, {-1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(array.ItemSizeAt(c.index), c.size) << c.index;
}

TEST_F(VariableArrays, InsertingAndDeletingInTheMiddle)
{
    LVariableArray array;
    array << "abc" << "0123456789" << "z";
    std::string pair = "xy";
    // A count of 2 inserts the same bytes twice, and the result is the index of the first new
    // item.
    EXPECT_EQ(array.InsertItems(2, 2, pair.data(), 2), 2);
    EXPECT_EQ(TextsOf(array), (Texts{"abc", "xy", "xy", "0123456789", "z"}));
    std::string first = "first";
    // Index 0 puts the item in front of the others, and the result is its real index, 1.
    EXPECT_EQ(array.InsertItems(1, 0, first.data(), 5), 1);
    EXPECT_EQ(TextsOf(array), (Texts{"first", "abc", "xy", "xy", "0123456789", "z"}));

    array.DeleteItems(2, 2);
    EXPECT_EQ(TextsOf(array), (Texts{"first", "xy", "0123456789", "z"}));
    // Asking for nine items from index 3 on removes just the two that are there.
    array.DeleteItems(9, 3);
    EXPECT_EQ(TextsOf(array), (Texts{"first", "xy"}));
    array.DeleteItems(2, 1);
    EXPECT_EQ(array.GetCount(), 0u);
    // An array that has been emptied can be filled again.
    array << "again";
    EXPECT_EQ(TextsOf(array), (Texts{"again"}));
}

TEST_F(VariableArrays, CopyingAWholeItemOrPartOfIt)
{
    LVariableArray array;
    array << "hello";
    char buffer[8] = {};
    EXPECT_TRUE(array.CopyItem(1, buffer));
    EXPECT_EQ(std::string(buffer), "hello");
    // The size goes in as the room available and comes back as the bytes copied: 3 of the 5 in
    // "hello". The zeroed buffer ends the text.
    UInt32 size = 3;
    char part[8] = {};
    EXPECT_TRUE(array.CopyItemSized(kArrayIndexLast, part, size));
    EXPECT_EQ(size, 3u);
    EXPECT_EQ(std::string(part), "hel");
}

TEST_F(VariableArrays, ExchangingAndRelocatingItemsOfDifferentSizes)
{
    LVariableArray array;
    array << "a" << "bbb" << "cc";
    // The two items differ in length, so exchanging them also shifts whatever lies between or
    // after them.
    array.ExchangeItems(1, 2);
    EXPECT_EQ(TextsOf(array), (Texts{"bbb", "a", "cc"}));
    array.ExchangeItems(3, 1);
    EXPECT_EQ(TextsOf(array), (Texts{"cc", "a", "bbb"}));
    // The item is taken out and put in at the new index, and those in between move up by one
    // place: cc, a, bbb becomes a, bbb, cc.
    array.RelocateItem(1, 3);
    EXPECT_EQ(TextsOf(array), (Texts{"a", "bbb", "cc"}));
    array.RelocateItem(3, 1);
    EXPECT_EQ(TextsOf(array), (Texts{"cc", "a", "bbb"}));
    // Moving items about neither adds nor loses bytes: 2 + 1 + 3.
    EXPECT_EQ(TbGetHandleSize(array.GetCompactHandle()), 6);
}

TEST_F(VariableArrays, SortingOrdersTheBytesThenTheLengths)
{
    // A fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937 random(118);
    for (int count : {2, 5, 12, 40, 150}) {
        SCOPED_TRACE(count);
        Texts texts;
        LVariableArray array;
        for (int i = 0; i < count; ++i) {
            // Lengths from 0 to 6 over four letters produce empty texts, duplicates and texts that
            // begin with another one, where length decides the order.
            std::string text(random() % 7, 'a');
            for (char& c : text)
                c = char('a' + random() % 4);
            texts.push_back(text);
            array << text;
        }
        array.SortItems();
        // Strings compare byte by byte, with the shorter first when one begins the other, which is
        // the order the array has to produce.
        std::sort(texts.begin(), texts.end());
        EXPECT_EQ(TextsOf(array), texts);
        EXPECT_TRUE(array.IsSortedForTesting());
        // Each lock taken on the block while sorting must have been released.
        EXPECT_EQ(array.GetLockCountForTesting(), 0);
    }
}

TEST_F(VariableArrays, AKeptSortedArrayFindsItsItems)
{
    // The second argument keeps the array in order as items are added, so the words end up sorted
    // although SortItems is not called.
    LVariableArray array(nullptr, true);
    for (const char* word : {"pear", "fig", "banana", "kiwi", "apple", "figs"})
        array << word;
    EXPECT_EQ(TextsOf(array), (Texts{"apple", "banana", "fig", "figs", "kiwi", "pear"}));
    std::string kiwi = "kiwi";
    EXPECT_EQ(array.IndexOfItem(kiwi.data(), 4), 5);
    // The size belongs to the search: the first three bytes match an item, but no item is exactly
    // "kiw".
    EXPECT_EQ(array.IndexOfItem(kiwi.data(), 3), kArrayIndexBad);   // "kiw"

    std::string grape = "grape";
    // "grape" replaces "apple" at index 1 but belongs between "figs" and "kiwi". The item moves
    // there, and the result is its new index, 4.
    EXPECT_EQ(array.ReplaceItems(1, 1, grape.data(), 5), 4);
    EXPECT_EQ(TextsOf(array), (Texts{"banana", "fig", "figs", "grape", "kiwi", "pear"}));
}

TEST_F(VariableArrays, ACopyHasItsOwnItemsAndOffsets)
{
    LVariableArray source;
    source << "one" << "three" << "seventeen";
    LVariableArray copy;
    copy << "old";
    copy = source;
    // Shortening the source's first item shifts the items after it. The copy would read wrong
    // texts if it shared the items or their offsets.
    std::string x = "x";
    source.ReplaceItems(1, 1, x.data(), 1);
    EXPECT_EQ(TextsOf(source), (Texts{"x", "three", "seventeen"}));
    EXPECT_EQ(TextsOf(copy), (Texts{"one", "three", "seventeen"}));
    copy << "more";
    EXPECT_EQ(TextsOf(copy), (Texts{"one", "three", "seventeen", "more"}));

    // A fixed-size array's items keep their size.
    LArray fixed(2);
    Append(fixed, "ab");
    Append(fixed, "cd");
    copy.AssignArray(fixed);
    EXPECT_EQ(TextsOf(copy), (Texts{"ab", "cd"}));
    // After taking over items of two bytes each, the array still accepts one of three.
    copy << "efg";
    EXPECT_EQ(TextsOf(copy), (Texts{"ab", "cd", "efg"}));
}

namespace {

using Pairs = std::vector<std::pair<intptr_t, intptr_t>>;

// Values in pointer-sized items, put in descending order; it answers -1
// (which must not exchange) for pairs already in order.
class DescendingList : public TSortableArray {
public:
    explicit DescendingList(const std::vector<intptr_t>& values)
    {
        for (intptr_t value : values)
            InsertItems(1, kArrayIndexLast, &value);
    }

    // Records each pair before answering, so the test can check which comparisons were made and in
    // what order.
    Boolean IsOutOfOrder(const void* first, const void* second) const override
    {
        intptr_t a = *static_cast<const intptr_t*>(first);
        intptr_t b = *static_cast<const intptr_t*>(second);
        fAsked.emplace_back(a, b);
        if (a == b)
            return 0;
        // Only a smaller value in front of a larger one answers 1. The -1 is nonzero, so a sort
        // that exchanged on any nonzero answer would spoil a list already in order.
        return a < b ? 1 : Boolean(-1);
    }

    std::vector<intptr_t> Values() const
    {
        std::vector<intptr_t> values;
        for (ArrayIndexT i = 1; UInt32(i) <= GetCount(); ++i) {
            intptr_t value = 0;
            CopyItem(i, &value);
            values.push_back(value);
        }
        return values;
    }

    // Mutable because the const test above adds to it.
    mutable Pairs fAsked;
};

} // namespace

TEST_F(VariableArrays, TheSortableListsGapsAreTheLargestNotAboveTheCount)
{
    struct Case {
        std::vector<intptr_t> values;   // already in order: every pair asked once
        Pairs asked;
    };
    const Case cases[] = {
        {{3, 2, 1}, {{3, 2}, {2, 1}}},
        {{4, 3, 2, 1}, {{4, 3}, {3, 2}, {2, 1}}},   // the gap of 4 compares nothing
        {{5, 4, 3, 2, 1}, {{5, 1}, {5, 4}, {4, 3}, {3, 2}, {2, 1}}},
        {{1}, {}},
        {{}, {}},
    };
    // Five items are compared first at a gap of 4, which pairs the first with the last, and then
    // as neighbours. With four items the gap of 4 has no pair to offer and just the three
    // neighbouring pairs remain.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values.size());
        DescendingList list(c.values);
        list.SortItems();
        EXPECT_EQ(list.fAsked, c.asked);
        EXPECT_EQ(list.Values(), c.values);
    }
}

TEST_F(VariableArrays, TheSortableListExchangesOnlyWhenAskedTo)
{
    std::mt19937 random(3127);
    std::vector<intptr_t> values(100);
    // A hundred values drawn from -15 to 14 must contain duplicates, so equal items and negative
    // numbers are both covered.
    for (intptr_t& value : values)
        value = intptr_t(random() % 30) - 15;
    DescendingList list(values);
    EXPECT_EQ(list.GetItemSize(), SInt32(sizeof(void*)));
    list.SortItems();
    std::sort(values.begin(), values.end(), std::greater<>());
    EXPECT_EQ(list.Values(), values);
    EXPECT_FALSE(list.IsSortedForTesting());   // no comparator knows this order
}
