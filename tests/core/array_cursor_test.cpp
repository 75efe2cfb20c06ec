// Array cursors: walks forwards and backwards that keep their place while
// items are inserted and removed under them, and that end quietly when the
// array goes.
#include "core/LArray.h"
#include "core/LArrayCursor.h"

#include "assertion_capture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Values = std::vector<SInt32>;

// The item size is 4 bytes, that of SInt32. Appending one at a time at kArrayIndexLast keeps the
// order of the list.
std::unique_ptr<LArray> ArrayOf(const Values& values)
{
    auto array = std::make_unique<LArray>(4);
    for (SInt32 value : values)
        array->InsertItems(1, kArrayIndexLast, &value);
    return array;
}

// A cursor standing on index of the array.
std::unique_ptr<LArrayCursor> CursorAt(LArray& array, ArrayIndexT index)
{
    // Made on the heap so that a test can end the cursor's life at a moment of its choosing, even
    // after the array's.
    return std::make_unique<LArrayCursor>(array, index);
}

// Collects what lies after the cursor's present place and leaves the cursor past the end, so a
// second call would return nothing.
Values Rest(LArrayCursor& cursor)
{
    Values values;
    SInt32 value = 0;
    while (cursor.Advance(&value))
        values.push_back(value);
    return values;
}

class Cursors : public testing::Test {
protected:
    AssertionCapture fAsserts;
};

} // namespace

TEST_F(Cursors, AWalkVisitsEveryItemOnceAndLeavesTheBufferAtTheEnd)
{
    auto array = ArrayOf({10, 20, 30});
    LArrayCursor cursor(*array);
    // A new cursor stands at 0, before item 1, so the first Advance gives the first item.
    EXPECT_EQ(cursor.GetCurrentIndexForTesting(), 0);
    EXPECT_EQ(Rest(cursor), (Values{10, 20, 30}));
    SInt32 value = 99;
    // A failed step must not write to the buffer: the 99 stays.
    EXPECT_FALSE(cursor.Advance(&value));
    EXPECT_EQ(value, 99);
    EXPECT_EQ(cursor.GetCurrentIndexForTesting(), kCursorPastEnd);

    auto empty = ArrayOf({});
    LArrayCursor none(*empty);
    EXPECT_FALSE(none.Advance(&value));
}

TEST_F(Cursors, SettingTheIndex)
{
    struct Case {
        ArrayIndexT index;
        ArrayIndexT current;
        ArrayIndexT next;
    };
    // Places are 1-based and 0 means before the first. With three items, 3 is the last valid
    // place; a larger or negative index ends up past the end, as does kArrayIndexLast.
    const Case cases[] = {
        {0, 0, 1},   {1, 1, 2},
        {3, 3, kCursorPastEnd},
        {4, kCursorPastEnd, kCursorPastEnd},
        {-1, kCursorPastEnd, kCursorPastEnd},
        {-7, kCursorPastEnd, kCursorPastEnd},
        {kArrayIndexLast, kCursorPastEnd, kCursorPastEnd},
    };
    auto array = ArrayOf({10, 20, 30});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        LArrayCursor cursor(*array, c.index);
        EXPECT_EQ(cursor.GetCurrentIndexForTesting(), c.current);
        EXPECT_EQ(cursor.GetNextIndexForTesting(), c.next);
    }
}

TEST_F(Cursors, RemovingTheCurrentItemLeavesTheCursorBeforeItsFollower)
{
    auto array = ArrayOf({10, 20, 30, 40, 50});
    auto cursor = CursorAt(*array, 3);
    // The 40 slides into place 3 as the 30 goes. The cursor therefore keeps 3 as its next place;
    // moving on to 4 as usual would skip the 40.
    array->DeleteItems(1, 3);
    EXPECT_EQ(cursor->GetCurrentIndexForTesting(), kCursorItemRemoved);
    EXPECT_EQ(cursor->GetNextIndexForTesting(), 3);
    EXPECT_EQ(Rest(*cursor), (Values{40, 50}));

    // Removing the last item leaves nothing to follow.
    auto tail = ArrayOf({10, 20});
    auto last = CursorAt(*tail, 2);
    tail->DeleteItems(1, 2);
    EXPECT_EQ(last->GetNextIndexForTesting(), kCursorPastEnd);
    SInt32 value = 0;
    EXPECT_FALSE(last->Advance(&value));
}

TEST_F(Cursors, InsertionsMoveTheCursorWithItsItem)
{
    struct Case {
        ArrayIndexT at;
        ArrayIndexT current;
    };
    // An insertion at or before the cursor's place pushes its item along by the two new ones, from
    // 3 to 5. At 4 or at the end, the item stays at 3.
    const Case cases[] = {{1, 5}, {3, 5}, {4, 3}, {kArrayIndexLast, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        auto array = ArrayOf({10, 20, 30, 40, 50});
        LArrayCursor cursor(*array, 3);
        SInt32 zero = 0;
        array->InsertItems(2, c.at, &zero);
        EXPECT_EQ(cursor.GetCurrentIndexForTesting(), c.current);
        SInt32 value = 0;
        // Reads through the cursor's index, to prove that the number still leads to the same 30
        // after the shift.
        EXPECT_TRUE(array->CopyItem(cursor.GetCurrentIndexForTesting(), &value));
        EXPECT_EQ(value, 30);
    }
}

TEST_F(Cursors, InsertionsBeforeARemovedItemsFollowerMoveItToo)
{
    auto array = ArrayOf({10, 20, 30, 40, 50});
    LArrayCursor cursor(*array, 3);
    array->DeleteItems(1, 3);   // next is 3, the 40
    SInt32 zero = 0;
    // Two items in front push the follower from 3 to 5. The array is now 0 0 10 20 40 50, so the
    // insertion at 7 below appends.
    array->InsertItems(2, 1, &zero);
    EXPECT_EQ(cursor.GetNextIndexForTesting(), 5);
    array->InsertItems(1, 7, &zero);   // behind it: no change
    EXPECT_EQ(cursor.GetNextIndexForTesting(), 5);
    EXPECT_EQ(Rest(cursor), (Values{40, 50, 0}));
}

TEST_F(Cursors, RemovalsBeforeTheCurrentItemMoveTheCursorBack)
{
    auto array = ArrayOf({10, 20, 30, 40, 50});
    LArrayCursor cursor(*array, 4);
    // Takes 10 and 20, so the cursor's 40 moves from place 4 to place 2.
    array->DeleteItems(2, 1);
    EXPECT_EQ(cursor.GetCurrentIndexForTesting(), 2);
    EXPECT_EQ(Rest(cursor), (Values{50}));

    // A run that ends on the current item takes it.
    auto other = ArrayOf({10, 20, 30, 40, 50});
    LArrayCursor covered(*other, 3);
    // Takes 20 and 30, the second being the current item. The 40 moves to place 2 and becomes the
    // next one.
    other->DeleteItems(2, 2);
    EXPECT_EQ(covered.GetCurrentIndexForTesting(), kCursorItemRemoved);
    EXPECT_EQ(Rest(covered), (Values{40, 50}));

    // Removals behind the cursor leave it alone.
    auto behind = ArrayOf({10, 20, 30, 40, 50});
    LArrayCursor early(*behind, 2);
    behind->DeleteItems(2, 4);
    EXPECT_EQ(early.GetCurrentIndexForTesting(), 2);
    EXPECT_EQ(Rest(early), (Values{30}));
}

TEST_F(Cursors, FurtherRemovalsKeepARemovedItemsFollower)
{
    struct Case {
        SInt32 count;
        ArrayIndexT at;   // after removing 30, the array is 10 20 40 50 60
        Values rest;
    };
    const Case cases[] = {
        {1, 1, {40, 50, 60}},   // before the follower
        {2, 1, {40, 50, 60}},
        {1, 3, {50, 60}},       // the follower itself: its own follower is next
        {2, 2, {50, 60}},       // a run over the follower
        {1, 4, {40, 60}},       // behind it
        {3, 3, {}},             // everything from the follower on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " at " << c.at);
        auto array = ArrayOf({10, 20, 30, 40, 50, 60});
        LArrayCursor cursor(*array, 3);
        array->DeleteItems(1, 3);
        // The follower, 40, stands at 3 now. Removing two items at 2 takes 20 and 40, which leaves
        // 10 50 60 with 50 next; removing two at 1 just shifts the 40 down to place 1.
        array->DeleteItems(c.count, c.at);
        EXPECT_EQ(Rest(cursor), c.rest);
    }
}

TEST_F(Cursors, AWalkMayRemoveItsOwnItems)
{
    auto array = ArrayOf({1, 2, 3, 4, 5, 6, 7});
    LArrayCursor cursor(*array);
    Values seen;
    SInt32 value = 0;
    while (cursor.Advance(&value)) {
        seen.push_back(value);
        // Deletes the item the cursor stands on. The following Advance gives its follower, so the
        // walk still sees the seven values while the array shrinks to the odd ones.
        if (value % 2 == 0)
            array->DeleteItems(1, cursor.GetCurrentIndexForTesting());
    }
    EXPECT_EQ(seen, (Values{1, 2, 3, 4, 5, 6, 7}));
    LArrayCursor check(*array);
    EXPECT_EQ(Rest(check), (Values{1, 3, 5, 7}));
}

TEST_F(Cursors, StepBackWalksBackwardsFromTheEnd)
{
    auto array = ArrayOf({10, 20, 30});
    // kArrayIndexLast puts the cursor past the end, not on the last item, so the first StepBack
    // gives 30.
    LArrayCursor cursor(*array, kArrayIndexLast);
    Values seen;
    SInt32 value = 0;
    while (cursor.StepBack(&value))
        seen.push_back(value);
    EXPECT_EQ(seen, (Values{30, 20, 10}));
    // The backward walk ends before item 1, where a fresh cursor starts, so Advance can set off
    // forwards again.
    EXPECT_EQ(cursor.GetCurrentIndexForTesting(), 0);
    EXPECT_FALSE(cursor.StepBack(&value));   // stays before the first item
    EXPECT_EQ(cursor.GetCurrentIndexForTesting(), 0);
    EXPECT_TRUE(cursor.Advance(&value));
    EXPECT_EQ(value, 10);

    // From a removed item, one step back is the item before it.
    LArrayCursor middle(*array, 2);
    // Leaves 10 30. The item before the gap is at place 1, and that is where one step back must
    // land.
    array->DeleteItems(1, 2);
    EXPECT_TRUE(middle.StepBack(&value));
    EXPECT_EQ(value, 10);

    LArrayCursor last(*array, 2);
    array->DeleteItems(1, 2);   // the follower is past the end
    EXPECT_TRUE(last.StepBack(&value));
    EXPECT_EQ(value, 10);
}

TEST_F(Cursors, EveryCursorOfTheArrayIsTold)
{
    auto array = ArrayOf({10, 20, 30, 40});
    LArrayCursor first(*array, 1);
    LArrayCursor third(*array, 3);
    {
        // Its life ends before the deletion below. Had it stayed in the chain, the array would
        // then be updating a cursor that no longer exists.
        LArrayCursor passing(*array, 4);   // leaves the chain when it goes
    }
    LArrayCursor fourth(*array, 4);
    // The three live cursors cover the possible positions: before the removed place nothing
    // changes, and behind it 3 and 4 become 2 and 3.
    array->DeleteItems(1, 2);
    EXPECT_EQ(first.GetCurrentIndexForTesting(), 1);
    EXPECT_EQ(third.GetCurrentIndexForTesting(), 2);
    EXPECT_EQ(fourth.GetCurrentIndexForTesting(), 3);
}

TEST_F(Cursors, ACursorOutlivingItsArrayStops)
{
    auto array = ArrayOf({10, 20});
    auto cursor = CursorAt(*array, 0);
    // The array tells its cursors as it goes, which is what lets them refuse later steps without
    // reading freed memory.
    array.reset();
    EXPECT_EQ(cursor->GetCurrentIndexForTesting(), kCursorArrayGone);
    SInt32 value = 5;
    EXPECT_FALSE(cursor->Advance(&value));
    EXPECT_FALSE(cursor->StepBack(&value));
    // Setting a place cannot revive the cursor, since there is no array to check the index
    // against.
    cursor->SetCursorIndex(1);
    EXPECT_EQ(cursor->GetCurrentIndexForTesting(), kCursorArrayGone);
    EXPECT_EQ(value, 5);
    cursor.reset();   // and goes without touching the array
    EXPECT_TRUE(fAsserts.Reported().empty());
}
