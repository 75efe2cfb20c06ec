/*
 * Keeps a walking position in an array valid by holding two indexes, the current one and the one
 * Advance takes next. Steps move the position and then copy the item there, while the array's
 * notices of insertions and removals renumber it. Those notices read the array's count, so they
 * must come after it has changed.
 */
#include "core/LArrayCursor.h"

LArrayCursor::LArrayCursor(LArray& array, ArrayIndexT start) : mArray(&array)
{
    mArray->AttachCursor(this);
    SetCursorIndex(start);
}

LArrayCursor::~LArrayCursor()
{
    if (mCurrentIndex != kCursorArrayGone)
        mArray->DetachCursor(this);
}

void LArrayCursor::SetCursorIndex(ArrayIndexT index)
{
    // Being gone is final: the count below would be read through a dead array.
    if (mCurrentIndex == kCursorArrayGone)
        return;
    // The unsigned compare also sends other negative indexes past the end.
    if (index == 0)
        mCurrentIndex = 0;
    else if (index == -1 || UInt32(index) > ArrayCount())
        mCurrentIndex = kCursorPastEnd;
    else
        mCurrentIndex = index;
    ComputeNextIndex();
}

void LArrayCursor::ComputeNextIndex()
{
    if (mCurrentIndex == kCursorPastEnd) {
        mNextIndex = kCursorPastEnd;
        return;
    }
    mNextIndex = mCurrentIndex + 1;
    if (UInt32(mNextIndex) > ArrayCount())
        mNextIndex = kCursorPastEnd;
}

Boolean LArrayCursor::Advance(void* item)
{
    if (mCurrentIndex == kCursorArrayGone)
        return false;
    mCurrentIndex = mNextIndex;
    ComputeNextIndex();
    return CopyCurrentItem(item);
}

Boolean LArrayCursor::StepBack(void* item)
{
    if (mCurrentIndex == kCursorArrayGone)
        return false;
    StepToPrevious();
    return CopyCurrentItem(item);
}

void LArrayCursor::StepToPrevious()
{
    // With item 3 of 5 removed, the follower is now 3, so stepping back lands on 2.
    if (mCurrentIndex == kCursorItemRemoved)
        mCurrentIndex = mNextIndex == kCursorPastEnd ? ArrayIndexT(ArrayCount()) : mNextIndex - 1;
    else if (mCurrentIndex == kCursorPastEnd)
        mCurrentIndex = ArrayIndexT(ArrayCount());
    else if (mCurrentIndex != 0)
        mCurrentIndex -= 1;
    ComputeNextIndex();
}

Boolean LArrayCursor::CopyCurrentItem(void* item) const
{
    // The states 0, -2 and -4 are no valid index, so nothing is copied.
    return mArray->CopyItem(mCurrentIndex, item);
}

void LArrayCursor::ItemsInserted(SInt32 count, ArrayIndexT index)
{
    if (mCurrentIndex == kCursorItemRemoved) {
        if (mNextIndex != kCursorPastEnd && index <= mNextIndex)
            mNextIndex += count;
        return;
    }
    // Inserting 2 items at current index 3 moves the cursor to 5, still on its item.
    if (index <= mCurrentIndex)
        mCurrentIndex += count;
    // After an append behind the last item, the next index becomes a real one again.
    ComputeNextIndex();
}

// A cursor whose item was removed keeps following the item that came after
// it, also through further removals before that item.
void LArrayCursor::ItemsRemoved(SInt32 count, ArrayIndexT index)
{
    SInt64 end = SInt64(index) + count;   // first index behind the removed run
    if (mCurrentIndex == kCursorItemRemoved) {
        if (mNextIndex == kCursorPastEnd || index > mNextIndex)
            return;
        // With follower 5, removing 2 at 2 gives 3; removing 3 at 4 takes the follower too, giving
        // 4.
        mNextIndex = end <= mNextIndex ? mNextIndex - count : index;
        if (UInt32(mNextIndex) > ArrayCount())
            mNextIndex = kCursorPastEnd;
        return;
    }
    if (index > mCurrentIndex)
        return;
    if (end <= mCurrentIndex) {
        mCurrentIndex -= count;
        ComputeNextIndex();
        return;
    }
    // Whatever slid into the gap is the follower, so Advance skips nothing.
    mNextIndex = UInt32(index) > ArrayCount() ? kCursorPastEnd : index;
    mCurrentIndex = kCursorItemRemoved;
}

void LArrayCursor::ArrayGone()
{
    mCurrentIndex = kCursorArrayGone;
    mNextIndex = kCursorArrayGone;
    mNextCursor = nullptr;
}
