// A place in an array that stays meaningful while items are inserted and
// removed under it: a walk may remove the item it stands on, or add items
// anywhere, and still visit every remaining item once.
#pragma once

#include "core/LArray.h"

// Current-index states besides 1 to count (0 is before the first item).
constexpr ArrayIndexT kCursorPastEnd = -2;
constexpr ArrayIndexT kCursorItemRemoved = -4;   // the next index names its follower
constexpr ArrayIndexT kCursorArrayGone = -6;

class LArrayCursor {
public:
    // Start 0 walks forwards from the first item with Advance;
    // kArrayIndexLast walks backwards from the last with StepBack.
    explicit LArrayCursor(LArray& array, ArrayIndexT start = 0);
    ~LArrayCursor();
    LArrayCursor(const LArrayCursor&) = delete;
    LArrayCursor& operator=(const LArrayCursor&) = delete;

    // 0 is before the first item; -1 and indexes beyond the end put the
    // cursor past the end.
    void SetCursorIndex(ArrayIndexT index);
    ArrayIndexT GetCurrentIndexForTesting() const { return mCurrentIndex; }
    ArrayIndexT GetNextIndexForTesting() const { return mNextIndex; }

    // Step to the next (previous) item and copy it; false when there is
    // none (the buffer is then left alone) or the array is gone.
    Boolean Advance(void* item);
    Boolean StepBack(void* item);

private:
    friend class LArray;
    void ComputeNextIndex();
    void StepToPrevious();
    Boolean CopyCurrentItem(void* item) const;
    UInt32 ArrayCount() const { return mArray->GetCount(); }

    // Told by the array.
    void ItemsInserted(SInt32 count, ArrayIndexT index);
    void ItemsRemoved(SInt32 count, ArrayIndexT index);
    void ArrayGone();

    LArrayCursor* mNextCursor = nullptr;
    LArray* mArray;
    ArrayIndexT mCurrentIndex = 0;
    ArrayIndexT mNextIndex = 0;
};
