// The program's container: an ordered list of items of one byte size, kept
// in one relocatable Toolbox block and indexed from 1. An array may be kept
// sorted by a comparator, is protected against changes while locked, and
// tells the cursors walking it about insertions and removals, so that a
// walk survives changes made from inside it.
#pragma once

#include "toolbox/ToolboxTypes.h"

class LArrayCursor;
class LComparator;

using ArrayIndexT = SInt32;

// Lookups answer kArrayIndexBad for "not found". kArrayIndexLast stands for
// the last item where an item is meant, and for the place after it where an
// insertion place is meant.
constexpr ArrayIndexT kArrayIndexBad = 0;
constexpr ArrayIndexT kArrayIndexFirst = 1;
constexpr ArrayIndexT kArrayIndexLast = 0x7FFFFFFF;

class LArray {
public:
    // Without a comparator the array shares one that suits its items:
    // signed 32-bit values for 4-byte items, bytes otherwise. A comparator
    // given here belongs to the array.
    explicit LArray(SInt32 itemSize, LComparator* comparator = nullptr, Boolean keepSorted = false);
    LArray(const LArray&) = delete;
    LArray& operator=(const LArray& source);
    virtual ~LArray();

    // A copy of source's items, sizes, flags and comparator (an owned one
    // is cloned); cursors of this array stop, the lock count starts at 0.
    // When the copy cannot be made the array is left as it was.
    void AssignArray(const LArray& source);

    UInt32 GetCount() const { return mItemCount; }
    SInt32 GetItemSize() const { return mItemSize; }
    Boolean IsSortedForTesting() const { return mIsSorted; }
    Boolean IsKeptSortedForTesting() const { return mKeepSorted; }
    LComparator* GetComparatorForTesting() const { return mComparator; }
    // nil is refused. A kept-sorted array is sorted at once.
    void SetComparator(LComparator* comparator, Boolean owned);

    // Turns kArrayIndexLast into the last index; true for 1 to count.
    Boolean IsValidIndex(ArrayIndexT& index) const;

    // The block trimmed to the items (nil while there never were any).
    Handle GetCompactHandle();

    // While locked, inserting and removing are refused and the block stays
    // put, so addresses into it remain good.
    void LockArray() const;
    void UnlockArray() const;
    SInt32 GetLockCountForTesting() const { return mLockCount; }

    virtual UInt32 ItemSizeAt(ArrayIndexT index) const;
    virtual Boolean CopyItem(ArrayIndexT index, void* buffer) const;
    // Copies at most size bytes; size comes back as the bytes copied.
    virtual Boolean CopyItemSized(ArrayIndexT index, void* buffer, UInt32& size) const;
    // Sizes of 0 mean the item size.
    virtual ArrayIndexT IndexOfItem(const void* item, UInt32 size = 0) const;
    // count copies of item at index (clamped to 1 to count + 1; a kept-sorted
    // array chooses the place itself). A nil item leaves the new places as
    // they come. Answers the index used, 0 when refused.
    virtual ArrayIndexT InsertItems(SInt32 count, ArrayIndexT index, const void* item,
                                    UInt32 size = 0);
    virtual void DeleteItems(SInt32 count, ArrayIndexT index);
    virtual ArrayIndexT ReplaceItems(SInt32 count, ArrayIndexT index, const void* item,
                                     UInt32 size = 0);
    // Both refused by kept-sorted arrays.
    virtual void ExchangeItems(ArrayIndexT index1, ArrayIndexT index2);
    virtual void RelocateItem(ArrayIndexT from, ArrayIndexT to);
    // Removes the first item equal to item, if any.
    virtual void DeleteItem(const void* item, UInt32 size = 0);
    // Good until the block next moves (a change while unlocked).
    virtual void* ItemAddress(ArrayIndexT index) const;
    // Room for count + extraItems items; also trims slack.
    virtual void ReserveSpace(UInt32 extraItems, UInt32 extraBytes = 0);
    virtual void SortItems();
    virtual ArrayIndexT IndexOfKey(const void* key) const;
    // Where item would go in a sorted array: before an equal item, after all
    // smaller ones. kArrayIndexLast when the array is not sorted.
    virtual ArrayIndexT InsertionIndexOf(const void* item, UInt32 size = 0) const;
    virtual ArrayIndexT InsertionIndexOfKey(const void* key) const;

protected:
    // The raw steps every change is made of; they check nothing.
    virtual void ReadItem(ArrayIndexT index, void* buffer) const;
    virtual void WriteItem(ArrayIndexT index, const void* item, UInt32 size);
    virtual void SetStorageBytes(UInt32 itemCapacity, UInt32 byteSize);
    virtual void AdjustCount(SInt32 itemDelta, SInt32 byteDelta);
    virtual void SlideItems(ArrayIndexT first, ArrayIndexT last, SInt32 itemDelta,
                            SInt32 byteDelta);
    virtual void FillItems(SInt32 count, ArrayIndexT index, const void* item, UInt32 size);
    virtual void SwapItemsRaw(ArrayIndexT index1, ArrayIndexT index2, void* scratch);
    virtual void MoveItemRaw(ArrayIndexT from, ArrayIndexT to, void* scratch);
    virtual void CopyItemRaw(ArrayIndexT source, ArrayIndexT destination);
    virtual UInt32 StoredItemSize(ArrayIndexT index) const;
    virtual UInt32 RangeByteCount(ArrayIndexT first, ArrayIndexT last) const;
    // The comparator's order of item (size bytes) against the item at index.
    SInt32 CompareWithItem(const void* item, UInt32 size, ArrayIndexT index) const;

    // Storage that derived arrays keep beside the items block goes with it.
    virtual void FreeArrayStorage();
    virtual void CopyArrayFrom(const LArray& source);

    char* BlockStart() const { return mItemsH != nullptr ? *mItemsH : nullptr; }

    SInt32 mItemSize;
    UInt32 mItemCount = 0;
    UInt32 mDataStored = 0;
    UInt32 mDataAllocated = 0;
    Handle mItemsH = nullptr;
    mutable SInt32 mLockCount = 0;
    LArrayCursor* mCursors = nullptr;
    LComparator* mComparator = nullptr;
    Boolean mOwnsComparator = false;
    Boolean mIsSorted = true;
    Boolean mKeepSorted = false;

private:
    friend class LArrayCursor;
    void AttachCursor(LArrayCursor* cursor);
    void DetachCursor(LArrayCursor* cursor);
    void TellCursorsInserted(SInt32 count, ArrayIndexT index);
    void TellCursorsRemoved(SInt32 count, ArrayIndexT index);
};
