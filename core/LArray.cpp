/*
 * Keeps items of one size in a single resizable Toolbox block and numbers them from 1. An
 * insertion grows the block, slides the tail up and writes the new items; a deletion slides the
 * tail down and then shrinks the block; both tell the attached cursors afterwards. Searches bisect
 * while mIsSorted holds and otherwise go from item to item. The block can move when its size
 * changes, so item addresses hold only until the next change, and the array is locked while a
 * comparator uses them. While the lock count is above 0, insertions and deletions are refused.
 */
#include "core/LArray.h"

#include "core/LArrayCursor.h"
#include "core/LComparator.h"
#include "core/UDebugging.h"
#include "core/UMemoryMgr.h"
#include "core/w_MacToolbox.h"
#include "toolbox/Toolbox.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace {

constexpr SInt64 kMaxBlockBytes = std::numeric_limits<SInt32>::max();

// A block size the Toolbox can give, else the memory error is thrown.
UInt32 CheckedBlockBytes(SInt64 bytes)
{
    // Block sizes reach the Toolbox as SInt32. Callers multiply in 64 bits and test here:
    // 600000000 items of 4 bytes need 2400000000, which throws instead of wrapping to a negative
    // size.
    if (bytes < 0 || bytes > kMaxBlockBytes)
        Throw_(memFullErr);
    return UInt32(bytes);
}

// Items of 4 and 8 bytes (values and pointers) move as single words.
void CopyItemBytes(void* to, const void* from, UInt32 size)
{
    if (size == 4)
        std::memcpy(to, from, 4);
    else if (size == 8)
        std::memcpy(to, from, 8);
    else if (size > 0)
        std::memmove(to, from, size);
}

// Holds the array locked for a search, also when the comparator throws.
class ArrayLock {
public:
    explicit ArrayLock(const LArray& array) : fArray(array) { fArray.LockArray(); }
    ~ArrayLock() { fArray.UnlockArray(); }
    ArrayLock(const ArrayLock&) = delete;
    ArrayLock& operator=(const ArrayLock&) = delete;

private:
    const LArray& fArray;
};

// Locks a block and gives it back its earlier state.
class BlockLock {
public:
    explicit BlockLock(Handle block) : fBlock(block)
    {
        if (fBlock != nullptr) {
            fState = TbGetHandleState(fBlock);
            TbLockHandle(fBlock);
        }
    }
    ~BlockLock()
    {
        if (fBlock != nullptr)
            TbSetHandleState(fBlock, fState);
    }
    BlockLock(const BlockLock&) = delete;
    BlockLock& operator=(const BlockLock&) = delete;

private:
    Handle fBlock;
    UInt8 fState = 0;
};

// Bisection over the indexes 1 to count. order(mid) answers the order of
// the item at mid against the one sought; the search stops at the first
// equal item. Answers the last mid, with its order in lastOrder.
template <typename Order>
ArrayIndexT Bisect(UInt32 count, Order order, SInt32& lastOrder)
{
    SInt64 low = 1;
    SInt64 high = count;
    ArrayIndexT mid = 0;
    // An empty range runs no step, and order 1 then reads as not found.
    lastOrder = 1;
    // Five items with the sought one between 3 and 4: mid 3 orders below, mid 4 above, then low 4
    // passes high 3. The answer is mid 4 with a positive order, so callers must read the order to
    // tell a hit from a near miss.
    while (low <= high) {
        mid = ArrayIndexT((low + high) / 2);
        lastOrder = order(mid);
        if (lastOrder == 0)
            break;
        if (lastOrder > 0)
            high = mid - 1;
        else
            low = mid + 1;
    }
    return mid;
}

} // namespace

LArray::LArray(SInt32 itemSize, LComparator* comparator, Boolean keepSorted)
    : mItemSize(itemSize), mKeepSorted(keepSorted)
{
    // A comparator passed in becomes the array's to delete; the two defaults are shared and are
    // not.
    if (comparator != nullptr) {
        mComparator = comparator;
        mOwnsComparator = true;
    } else if (itemSize == 4) {
        mComparator = LInt32Comparator::GetDefaultComparator();
    } else {
        mComparator = LComparator::GetDefaultComparator();
    }
}

LArray::~LArray()
{
    if (mLockCount != 0)
        SignalString_("Deleting a locked Array");
    LArray::FreeArrayStorage();
}

LArray& LArray::operator=(const LArray& source)
{
    AssignArray(source);
    return *this;
}

void LArray::AssignArray(const LArray& source)
{
    // CopyArrayFrom empties this array before it reads the source's counts, so copying an array
    // onto itself would lose them.
    if (&source != this)
        CopyArrayFrom(source);
}

void LArray::FreeArrayStorage()
{
    if (mOwnsComparator)
        delete mComparator;
    mComparator = nullptr;
    mOwnsComparator = false;
    // The block goes back only while the Toolbox runs; an array destroyed after it has stopped
    // just drops the handle.
    if (mItemsH != nullptr && gToolboxRunning == 1)
        TbDisposeHandle(mItemsH);
    mItemsH = nullptr;
    mItemCount = 0;
    mDataStored = 0;
    mDataAllocated = 0;
    for (LArrayCursor* cursor = mCursors; cursor != nullptr;) {
        LArrayCursor* next = cursor->mNextCursor;
        cursor->ArrayGone();
        cursor = next;
    }
    mCursors = nullptr;
}

// Everything that can fail is made before the old storage goes, so a
// failure leaves the array whole.
void LArray::CopyArrayFrom(const LArray& source)
{
    Handle items = source.mItemsH;
    if (items != nullptr)
        ThrowIfOSErr_(TbHandToHand(&items));
    LComparator* comparator = source.mComparator;
    // An owned comparator is cloned, or both arrays would delete the same one; a shared one is
    // just pointed to.
    if (source.mOwnsComparator) {
        try {
            comparator = source.mComparator->CloneComparator();
        } catch (...) {
            if (items != nullptr)
                TbDisposeHandle(items);
            throw;
        }
    }
    // Cursors on this array are told it is gone and are not carried over to the new contents.
    FreeArrayStorage();
    mItemsH = items;
    mComparator = comparator;
    mOwnsComparator = source.mOwnsComparator;
    mItemSize = source.mItemSize;
    mItemCount = source.mItemCount;
    mDataStored = source.mDataStored;
    mDataAllocated = source.mDataAllocated;
    mIsSorted = source.mIsSorted;
    mKeepSorted = source.mKeepSorted;
    mLockCount = 0;
}

void LArray::SetComparator(LComparator* comparator, Boolean owned)
{
    if (comparator == nullptr) {
        SignalString_("nil Comparator not allowed");
        return;
    }
    // Passing the comparator already held only changes who owns it; deleting it here would leave a
    // dead pointer.
    if (mOwnsComparator && mComparator != comparator)
        delete mComparator;
    mComparator = comparator;
    mOwnsComparator = owned;
    if (mItemCount > 1)
        mIsSorted = false;
    if (mKeepSorted)
        SortItems();
}

// index is rewritten: kArrayIndexLast becomes the count, which on an empty array is 0 and so
// invalid.
Boolean LArray::IsValidIndex(ArrayIndexT& index) const
{
    if (index == kArrayIndexLast)
        index = ArrayIndexT(mItemCount);
    return index >= 1 && UInt32(index) <= mItemCount;
}

Handle LArray::GetCompactHandle()
{
    // Sizes the block to the items exactly, dropping the slack. The array still owns the handle it
    // answers.
    ReserveSpace(0);
    return mItemsH;
}

void LArray::LockArray() const
{
    if (mLockCount++ == 0 && mItemsH != nullptr)
        TbLockHandle(mItemsH);
}

// Unlocking more often than locking must not leave the count below 0,
// where it would refuse every change for good.
void LArray::UnlockArray() const
{
    if (mLockCount == 0) {
        SignalString_("mLockCount == 0");
        return;
    }
    if (--mLockCount == 0 && mItemsH != nullptr)
        TbUnlockHandle(mItemsH);
}

UInt32 LArray::ItemSizeAt(ArrayIndexT) const
{
    return UInt32(mItemSize);
}

Boolean LArray::CopyItem(ArrayIndexT index, void* buffer) const
{
    if (!IsValidIndex(index))
        return false;
    ReadItem(index, buffer);
    return true;
}

Boolean LArray::CopyItemSized(ArrayIndexT index, void* buffer, UInt32& size) const
{
    if (!IsValidIndex(index))
        return false;
    UInt32 stored = StoredItemSize(index);
    if (stored == size) {
        ReadItem(index, buffer);
    } else {
        // size comes back as the bytes copied: with 12 stored, a buffer of 8 gets 8 and one of 20
        // gets 12.
        size = std::min(stored, size);
        CopyItemBytes(buffer, ItemAddress(index), size);
    }
    return true;
}

ArrayIndexT LArray::IndexOfItem(const void* item, UInt32 size) const
{
    if (mItemCount == 0 || item == nullptr)
        return kArrayIndexBad;
    if (size == 0)
        size = UInt32(mItemSize);
    ArrayLock lock(*this);
    if (mIsSorted) {
        SInt32 order = 0;
        // Among equal items the bisection answers whichever it meets first, not the lowest index
        // as the scan below does.
        ArrayIndexT mid = Bisect(mItemCount, [&](ArrayIndexT i) {
            return mComparator->CompareItems(ItemAddress(i), item, StoredItemSize(i), size);
        }, order);
        return order == 0 ? mid : kArrayIndexBad;
    }
    for (ArrayIndexT i = 1; UInt32(i) <= mItemCount; ++i) {
        if (mComparator->ItemsEqual(item, ItemAddress(i), size, StoredItemSize(i)))
            return i;
    }
    return kArrayIndexBad;
}

ArrayIndexT LArray::IndexOfKey(const void* key) const
{
    if (mItemCount == 0)
        return kArrayIndexBad;
    ArrayLock lock(*this);
    if (mIsSorted) {
        SInt32 order = 0;
        ArrayIndexT mid = Bisect(mItemCount, [&](ArrayIndexT i) {
            return mComparator->CompareToKey(ItemAddress(i), StoredItemSize(i), key);
        }, order);
        return order == 0 ? mid : kArrayIndexBad;
    }
    for (ArrayIndexT i = 1; UInt32(i) <= mItemCount; ++i) {
        if (mComparator->ItemMatchesKey(ItemAddress(i), StoredItemSize(i), key))
            return i;
    }
    return kArrayIndexBad;
}

ArrayIndexT LArray::InsertionIndexOf(const void* item, UInt32 size) const
{
    if (!mIsSorted || item == nullptr)
        return kArrayIndexLast;
    if (mItemCount == 0)
        return 1;
    if (size == 0)
        size = UInt32(mItemSize);
    ArrayLock lock(*this);
    SInt32 order = 0;
    ArrayIndexT mid = Bisect(mItemCount, [&](ArrayIndexT i) {
        return mComparator->CompareItems(ItemAddress(i), item, StoredItemSize(i), size);
    }, order);
    // A last mid ordered below the item means the slot after it; otherwise the item takes mid's
    // place, in front of an equal one too. With 10, 20, 30 stored and 25 coming in, mid ends at 3
    // (the 30), so 25 goes in at 3.
    return order < 0 ? mid + 1 : mid;
}

ArrayIndexT LArray::InsertionIndexOfKey(const void* key) const
{
    if (!mIsSorted)
        return kArrayIndexLast;
    if (mItemCount == 0)
        return 1;
    ArrayLock lock(*this);
    SInt32 order = 0;
    ArrayIndexT mid = Bisect(mItemCount, [&](ArrayIndexT i) {
        return mComparator->CompareToKey(ItemAddress(i), StoredItemSize(i), key);
    }, order);
    return order < 0 ? mid + 1 : mid;
}

ArrayIndexT LArray::InsertItems(SInt32 count, ArrayIndexT index, const void* item, UInt32 size)
{
    if (count < 1)
        return kArrayIndexBad;
    if (mLockCount != 0) {
        SignalString_("Can't insert into a locked Array");
        return kArrayIndexBad;
    }
    // A nil item leaves the new slots unset, and unset slots have no place in an order.
    if (mKeepSorted && item == nullptr) {
        SignalString_("Can't insert nil item into a sorted Array");
        return kArrayIndexBad;
    }
    if (size == 0)
        size = UInt32(mItemSize);
    if (mKeepSorted) {
        if (!mIsSorted)
            SortItems();
        index = InsertionIndexOf(item, size);
    }
    UInt32 oldCount = mItemCount;
    // Compared unsigned, so a negative index also appends; only 0 is left for the test below to
    // raise to 1.
    if (UInt32(index) > oldCount)
        index = ArrayIndexT(oldCount + 1);
    else if (index < 1)
        index = 1;
    SInt32 bytes = SInt32(CheckedBlockBytes(SInt64(count) * size));
    // Room comes first, since the tail slides into it. This can move the block, so item must not
    // point into this array.
    AdjustCount(count, bytes);
    if (UInt32(index) <= oldCount && oldCount > 0)
        SlideItems(index, ArrayIndexT(oldCount), count, bytes);
    // Without mKeepSorted an insertion drops the sorted mark, even one at the right place.
    mIsSorted = mKeepSorted;
    FillItems(count, index, item, size);
    TellCursorsInserted(count, index);
    return index;
}

void LArray::DeleteItems(SInt32 count, ArrayIndexT index)
{
    if (count < 1)
        return;
    if (mLockCount != 0) {
        SignalString_("Can't remove from a locked Array");
        return;
    }
    if (!IsValidIndex(index))
        return;
    // In 64 bits: callers pass the largest count to mean "to the end".
    if (SInt64(index) + count > mItemCount)
        count = SInt32(mItemCount - UInt32(index) + 1);
    ArrayIndexT last = index + count - 1;
    SInt32 bytes = SInt32(RangeByteCount(index, last));
    // The reverse of insertion: the tail moves down before the block shrinks, or it would be cut
    // off. Deleting 2 items at 3 of 6 moves items 5 and 6 to 3 and 4.
    if (UInt32(last) < mItemCount)
        SlideItems(last + 1, ArrayIndexT(mItemCount), -count, -bytes);
    AdjustCount(-count, -bytes);
    TellCursorsRemoved(count, index);
}

ArrayIndexT LArray::ReplaceItems(SInt32 count, ArrayIndexT index, const void* item, UInt32 size)
{
    if (count < 1 || !IsValidIndex(index))
        return kArrayIndexBad;
    if (mKeepSorted) {
        // Order decides where the new items go, so the index answered may differ from the one
        // given.
        DeleteItems(count, index);
        return InsertItems(count, index, item, size);
    }
    if (item == nullptr)
        return kArrayIndexBad;
    if (size == 0)
        size = UInt32(mItemSize);
    ArrayIndexT last = ArrayIndexT(std::min<SInt64>(SInt64(index) + count - 1, mItemCount));
    for (ArrayIndexT i = index; i <= last; ++i)
        WriteItem(i, item, size);
    mIsSorted = false;
    return index;
}

void LArray::ExchangeItems(ArrayIndexT index1, ArrayIndexT index2)
{
    // Moving items by hand would break the order a sorted array promises.
    if (mKeepSorted || !IsValidIndex(index1) || !IsValidIndex(index2) || index1 == index2)
        return;
    LBlockHolder scratch(SInt32(StoredItemSize(index1)));
    SwapItemsRaw(index1, index2, scratch.Get());
    mIsSorted = false;
}

void LArray::RelocateItem(ArrayIndexT from, ArrayIndexT to)
{
    if (mKeepSorted || !IsValidIndex(from) || !IsValidIndex(to) || from == to)
        return;
    LBlockHolder scratch(SInt32(StoredItemSize(from)));
    MoveItemRaw(from, to, scratch.Get());
    mIsSorted = false;
}

void LArray::DeleteItem(const void* item, UInt32 size)
{
    ArrayIndexT index = IndexOfItem(item, size);
    if (index != kArrayIndexBad)
        DeleteItems(1, index);
}

void* LArray::ItemAddress(ArrayIndexT index) const
{
    char* start = BlockStart();
    if (start == nullptr)
        return nullptr;
    return start + SInt64(index - 1) * mItemSize;
}

void LArray::ReserveSpace(UInt32 extraItems, UInt32)
{
    // Sets the size outright, so it can also shrink: 10 items of 4 bytes with 5 extra give 60
    // bytes, whatever was allocated.
    SetStorageBytes(0, CheckedBlockBytes((SInt64(mItemCount) + extraItems) * mItemSize));
}

// A Shell sort with the gaps 1, 4, 13, 40, ..., the first taken being the
// first not below count / 9. Each item taken out is copied whole, whatever
// its size, and moved and put back through the raw steps, so that arrays
// whose items differ in size (and move as they are resized) sort by it too:
// the block is locked only while two items are compared.
void LArray::SortItems()
{
    if (mIsSorted || mItemCount <= 1) {
        mIsSorted = true;
        return;
    }
    UInt32 gap = 1;
    // For 100 items the bound is 11: gap goes 1, 4, 13 and stops, and the passes run with 13, 4
    // and 1. The last pass, with gap 1, is a plain insertion sort and settles the order.
    while (gap < mItemCount / 9)
        gap = 3 * gap + 1;
    std::vector<char> scratch;
    for (; gap > 0; gap /= 3) {
        for (UInt32 i = gap + 1; i <= mItemCount; ++i) {
            const UInt32 size = StoredItemSize(ArrayIndexT(i));
            const char* item = static_cast<const char*>(ItemAddress(ArrayIndexT(i)));
            scratch.assign(item, item + size);
            SInt64 j = SInt64(i) - gap;
            while (j > 0 && CompareWithItem(scratch.data(), size, ArrayIndexT(j)) < 0) {
                CopyItemRaw(ArrayIndexT(j), ArrayIndexT(j + gap));
                j -= gap;
            }
            // j stopped one gap short of the free slot; if nothing moved, that slot is i itself.
            WriteItem(ArrayIndexT(j + gap), scratch.data(), size);
        }
    }
    mIsSorted = true;
}

SInt32 LArray::CompareWithItem(const void* item, UInt32 size, ArrayIndexT index) const
{
    LockArray();
    SInt32 order = 0;
    try {
        order = mComparator->CompareItems(item, ItemAddress(index), size, StoredItemSize(index));
    } catch (...) {
        // The lock is undone on the throwing path as well, or a throwing comparator would leave
        // the array refusing changes.
        UnlockArray();
        throw;
    }
    UnlockArray();
    return order;
}

void LArray::ReadItem(ArrayIndexT index, void* buffer) const
{
    CopyItemBytes(buffer, ItemAddress(index), StoredItemSize(index));
}

void LArray::WriteItem(ArrayIndexT index, const void* item, UInt32)
{
    // Copies mItemSize bytes whatever size was passed, so item must supply that many.
    CopyItemBytes(ItemAddress(index), item, UInt32(mItemSize));
}

void LArray::SetStorageBytes(UInt32, UInt32 byteSize)
{
    if (byteSize == mDataAllocated)
        return;
    CheckedBlockBytes(byteSize);
    if (mItemsH == nullptr) {
        Handle block = TbNewHandle(SInt32(byteSize));
        ThrowIfMemFail_(block);
        // A block made while the array is locked must hold still as well.
        if (mLockCount > 0)
            TbLockHandle(block);
        mItemsH = block;
    } else {
        TbSetHandleSize(mItemsH, SInt32(byteSize));
        ThrowIfOSErr_(TbMemError());
    }
    // Recorded only after the resize worked, so a throw leaves the old size standing.
    mDataAllocated = byteSize;
}

// Growth leaves one item of slack; shrinking keeps the slack there was.
void LArray::AdjustCount(SInt32 itemDelta, SInt32)
{
    SInt64 newCount = SInt64(mItemCount) + itemDelta;
    UInt32 newBytes = CheckedBlockBytes(newCount * mItemSize);
    // Items of 4 bytes: inserting 3 with nothing allocated needs 12 and allocates 16, so a fourth
    // fits without a resize. Deleting one of the 3 leaves 8 stored plus the 4 of slack, 12 in all.
    if (newBytes > mDataAllocated)
        SetStorageBytes(0, CheckedBlockBytes(SInt64(newBytes) + mItemSize));
    else if (itemDelta < 0)
        SetStorageBytes(0, newBytes + (mDataAllocated - mDataStored));
    mItemCount = UInt32(newCount);
    mDataStored = newBytes;
}

void LArray::SlideItems(ArrayIndexT first, ArrayIndexT last, SInt32 itemDelta, SInt32)
{
    if (last < first)
        return;
    char* start = BlockStart();
    SInt64 size = mItemSize;
    std::memmove(start + (first - 1 + SInt64(itemDelta)) * size, start + (first - 1) * size,
                 size_t((SInt64(last) - first + 1) * size));
}

void LArray::FillItems(SInt32 count, ArrayIndexT index, const void* item, UInt32 size)
{
    if (item == nullptr)
        return;
    for (SInt32 k = 0; k < count; ++k)
        WriteItem(index + k, item, size);
}

void LArray::SwapItemsRaw(ArrayIndexT index1, ArrayIndexT index2, void* scratch)
{
    UInt32 size = StoredItemSize(index1);
    ReadItem(index1, scratch);
    CopyItemRaw(index2, index1);
    WriteItem(index2, scratch, size);
}

void LArray::MoveItemRaw(ArrayIndexT from, ArrayIndexT to, void* scratch)
{
    UInt32 size = StoredItemSize(from);
    ReadItem(from, scratch);
    // From 2 to 5, items 3 to 5 move down to 2 to 4; from 5 to 2, items 2 to 4 move up to 3 to 5.
    // Either way the slot at to is left free for the parked item.
    if (from < to)
        SlideItems(from + 1, to, -1, -SInt32(size));
    else
        SlideItems(to, from - 1, 1, SInt32(size));
    WriteItem(to, scratch, size);
}

void LArray::CopyItemRaw(ArrayIndexT source, ArrayIndexT destination)
{
    CopyItemBytes(ItemAddress(destination), ItemAddress(source), UInt32(mItemSize));
}

UInt32 LArray::StoredItemSize(ArrayIndexT) const
{
    return UInt32(mItemSize);
}

UInt32 LArray::RangeByteCount(ArrayIndexT first, ArrayIndexT last) const
{
    if (last < first)
        return 0;
    return UInt32((SInt64(last) - first + 1) * mItemSize);
}

void LArray::AttachCursor(LArrayCursor* cursor)
{
    cursor->mNextCursor = mCursors;
    mCursors = cursor;
}

void LArray::DetachCursor(LArrayCursor* cursor)
{
    // link points at the pointer that leads to the cursor, so the head and a middle entry are
    // unhooked alike; an unknown cursor changes nothing.
    for (LArrayCursor** link = &mCursors; *link != nullptr; link = &(*link)->mNextCursor) {
        if (*link == cursor) {
            *link = cursor->mNextCursor;
            cursor->mNextCursor = nullptr;
            return;
        }
    }
}

void LArray::TellCursorsInserted(SInt32 count, ArrayIndexT index)
{
    // The next link is read after the call, so a cursor must not detach itself while it is told:
    // DetachCursor clears that link and the walk would end early.
    for (LArrayCursor* cursor = mCursors; cursor != nullptr; cursor = cursor->mNextCursor)
        cursor->ItemsInserted(count, index);
}

void LArray::TellCursorsRemoved(SInt32 count, ArrayIndexT index)
{
    for (LArrayCursor* cursor = mCursors; cursor != nullptr; cursor = cursor->mNextCursor)
        cursor->ItemsRemoved(count, index);
}
