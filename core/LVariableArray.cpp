/*
 * Keeps items of differing sizes back to back in the block of LArray, with a second handle of
 * UInt32 offsets. Entry 0 is 0 and entry k is where item k ends and the next begins, so sizes 3,
 * 5, 2 give 0, 3, 8, 10. The entry at mItemCount must equal mDataStored. Bytes and offsets have to
 * change together: the block grows before items move up and shrinks after they have moved down.
 */
#include "core/LVariableArray.h"

#include "core/LComparator.h"
#include "core/UDebugging.h"
#include "core/w_MacToolbox.h"
#include "toolbox/Toolbox.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// A byte count the Toolbox can give, else the memory error is thrown.
UInt32 CheckedBytes(SInt64 bytes)
{
    // Handle sizes are signed 32-bit values. Callers add up in 64 bits, so that an overflow
    // arrives here as a number out of range instead of wrapping.
    if (bytes < 0 || bytes > std::numeric_limits<SInt32>::max())
        Throw_(memFullErr);
    return UInt32(bytes);
}

UInt32 OffsetsBytes(SInt64 itemCapacity)
{
    // One entry more than items, for the leading 0: ten items need 11 entries, 44 bytes.
    return CheckedBytes((itemCapacity + 1) * SInt64(sizeof(UInt32)));
}

} // namespace

LVariableArray::LVariableArray(LComparator* comparator, Boolean keepSorted)
    : LArray(0, comparator, keepSorted)
{
}

LVariableArray::~LVariableArray()
{
    // The handle is given back only while the Toolbox runs; otherwise the array just forgets it.
    if (mOffsetsH != nullptr && gToolboxRunning == 1)
        TbDisposeHandle(mOffsetsH);
    mOffsetsH = nullptr;
}

UInt32 LVariableArray::ItemSizeAt(ArrayIndexT index) const
{
    return IsValidIndex(index) ? StoredItemSize(index) : 0;
}

UInt32 LVariableArray::StoredItemSize(ArrayIndexT index) const
{
    // Needs a valid index; ItemSizeAt is the checked way in. Entry 0 makes this work for item 1 as
    // well.
    return Offset(index) - Offset(index - 1);
}

UInt32 LVariableArray::RangeByteCount(ArrayIndexT first, ArrayIndexT last) const
{
    // With offsets 0, 3, 8, 10, items 2 to 3 take 10 - 3 = 7 bytes. An empty range is allowed and
    // gives 0.
    return last < first ? 0 : Offset(last) - Offset(first - 1);
}

void* LVariableArray::ItemAddress(ArrayIndexT index) const
{
    char* start = BlockStart();
    // The address holds only until the block is next resized, which may move it.
    return start != nullptr ? start + Offset(index - 1) : nullptr;
}

ArrayIndexT LVariableArray::ReplaceItems(SInt32 count, ArrayIndexT index, const void* item,
                                         UInt32 size)
{
    if (count < 1 || !IsValidIndex(index))
        return kArrayIndexBad;
    // The new size may differ, so items are removed and inserted anew. item is read only after the
    // deletion and must not point into this array.
    DeleteItems(count, index);
    return InsertItems(count, index, item, size);
}

void LVariableArray::ReserveSpace(UInt32 extraItems, UInt32 extraBytes)
{
    // The extras count from what is in use, not from space already reserved.
    SetStorageBytes(CheckedBytes(SInt64(mItemCount) + extraItems),
                    CheckedBytes(SInt64(mDataStored) + extraBytes));
}

void LVariableArray::SetStorageBytes(UInt32 itemCapacity, UInt32 byteSize)
{
    LArray::SetStorageBytes(itemCapacity, byteSize);
    // A missing offsets block is made even for a capacity of 0, since entry 0 must exist.
    if (mOffsetsH != nullptr && itemCapacity == mOffsetCapacity)
        return;
    UInt32 bytes = OffsetsBytes(itemCapacity);
    if (mOffsetsH == nullptr) {
        Handle offsets = TbNewHandle(SInt32(bytes));   // zeroed: entry 0 is 0
        ThrowIfMemFail_(offsets);
        mOffsetsH = offsets;
    } else {
        TbSetHandleSize(mOffsetsH, SInt32(bytes));
        ThrowIfOSErr_(TbMemError());
    }
    // Recorded only once the handle has its new size, so a failure leaves the old figure standing.
    mOffsetCapacity = itemCapacity;
}

// The block changes by exactly the bytes given; no slack is kept.
void LVariableArray::AdjustCount(SInt32 itemDelta, SInt32 byteDelta)
{
    SInt64 newCount = SInt64(mItemCount) + itemDelta;
    UInt32 newStored = CheckedBytes(SInt64(mDataStored) + byteDelta);
    // Spare offset entries move along with the count: 5 items of 8 plus 2 become 7 of 10.
    SInt64 capacity = std::max<SInt64>(newCount, SInt64(mOffsetCapacity) + itemDelta);
    SetStorageBytes(CheckedBytes(capacity), CheckedBytes(SInt64(mDataAllocated) + byteDelta));
    // Set after the last step that can throw, so a failed resize leaves count and stored bytes as
    // they were.
    mItemCount = UInt32(newCount);
    mDataStored = newStored;
    // Only the end entry is set here; entries between are left to the caller.
    Offsets()[mItemCount] = newStored;
}

void LVariableArray::SlideItems(ArrayIndexT first, ArrayIndexT last, SInt32 itemDelta,
                                SInt32 byteDelta)
{
    if (last < first)
        return;
    // Address and byte count come from the old offsets, so the bytes must move before the entries
    // are rewritten.
    char* from = BlockStart() + Offset(first - 1);
    std::memmove(from + byteDelta, from, RangeByteCount(first, last));
    // Written in an order that never overwrites an entry still to be read.
    UInt32* offsets = Offsets();
    // Moving up writes where the items start, moving down where they end. With 0, 3, 8, 10, making
    // room for one item of 4 bytes at 2 sets entry 3 to 12 and entry 2 to 7; the end, 14, is
    // AdjustCount's. Closing over item 1 sets entries 1 and 2 to 5 and 7.
    if (itemDelta > 0) {
        for (ArrayIndexT k = last; k >= first; --k)
            offsets[k + itemDelta - 1] = offsets[k - 1] + byteDelta;
    } else {
        for (ArrayIndexT k = first; k <= last; ++k)
            offsets[k + itemDelta] = offsets[k] + byteDelta;
    }
}

void LVariableArray::FillItems(SInt32 count, ArrayIndexT index, const void* item, UInt32 size)
{
    UInt32* offsets = Offsets();
    UInt32 start = offsets[index - 1];
    // Only the borders between the copies are written: start 10, size 4 and count 3 give 14 and
    // 18. The end of the last copy, 22, must already be in place.
    for (SInt32 k = 1; k < count; ++k)
        offsets[index - 1 + k] = start + UInt32(k) * size;
    // Without an item the space is laid out but its bytes stay unset.
    if (item == nullptr || size == 0)
        return;
    for (SInt32 k = 0; k < count; ++k)
        std::memcpy(BlockStart() + start + UInt32(k) * size, item, size);
}

// Makes the space of item index hold size bytes, moving the items behind it.
void LVariableArray::FitItemSpace(ArrayIndexT index, UInt32 size)
{
    SInt64 delta = SInt64(size) - StoredItemSize(index);
    if (delta == 0)
        return;
    // Measured before AdjustCount moves the end entry.
    UInt32 behind = RangeByteCount(index + 1, ArrayIndexT(mItemCount));
    UInt32 end = Offset(index);
    // Growth must come before the move, or the tail would run past the block; shrinking comes
    // after it, or the tail would be cut off.
    if (delta > 0)
        AdjustCount(0, SInt32(delta));
    char* start = BlockStart();
    std::memmove(start + end + delta, start + end, behind);
    if (delta < 0)
        AdjustCount(0, SInt32(delta));
    UInt32* offsets = Offsets();
    // Stops short of the end entry, which AdjustCount has already set. Growing item 2 of 0, 3, 8,
    // 10 to 7 bytes gives 0, 3, 10, 12.
    for (ArrayIndexT k = index; UInt32(k) < mItemCount; ++k)
        offsets[k] = UInt32(offsets[k] + delta);
}

void LVariableArray::WriteItem(ArrayIndexT index, const void* item, UInt32 size)
{
    FitItemSpace(index, size);
    // The address is taken only now, as fitting may have moved the block.
    if (size > 0)
        std::memmove(ItemAddress(index), item, size);
}

void LVariableArray::CopyItemRaw(ArrayIndexT source, ArrayIndexT destination)
{
    if (source == destination)
        return;
    UInt32 size = StoredItemSize(source);
    FitItemSpace(destination, size);
    // The source may have moved with the items behind the destination.
    if (size > 0)
        std::memmove(ItemAddress(destination), ItemAddress(source), size);
}

void LVariableArray::FreeArrayStorage()
{
    if (mOffsetsH != nullptr && gToolboxRunning == 1)
        TbDisposeHandle(mOffsetsH);
    mOffsetsH = nullptr;
    // With no handle and capacity 0, the next SetStorageBytes starts a new offsets block.
    mOffsetCapacity = 0;
    LArray::FreeArrayStorage();
}

// The offsets of source's items, in a new block: a copy of a variable
// array's, or, for a fixed-size array, one item size apart.
Handle LVariableArray::OffsetsCopyOf(const LArray& source) const
{
    if (const auto* variable = dynamic_cast<const LVariableArray*>(&source)) {
        Handle offsets = variable->mOffsetsH;
        // Puts a handle to a duplicate into the local variable; the source keeps its own.
        if (offsets != nullptr)
            ThrowIfOSErr_(TbHandToHand(&offsets));
        return offsets;
    }
    UInt32 count = source.GetCount();
    Handle offsets = TbNewHandle(SInt32(OffsetsBytes(count)));
    ThrowIfMemFail_(offsets);
    auto* entries = reinterpret_cast<UInt32*>(*offsets);
    // Three items of 8 bytes give 0, 8, 16, 24, the end entry included.
    for (UInt32 k = 0; k <= count; ++k)
        entries[k] = k * UInt32(source.GetItemSize());
    return offsets;
}

void LVariableArray::CopyArrayFrom(const LArray& source)
{
    // Made before anything in this array changes; if the base copy then fails, the new block is
    // released and mOffsetsH is not set to it.
    Handle offsets = OffsetsCopyOf(source);
    try {
        LArray::CopyArrayFrom(source);
    } catch (...) {
        if (offsets != nullptr)
            TbDisposeHandle(offsets);
        throw;
    }
    const auto* variable = dynamic_cast<const LVariableArray*>(&source);
    mOffsetsH = offsets;
    // Must match the block's real size: a duplicate has the source's spare entries, a computed one
    // has none.
    mOffsetCapacity = variable != nullptr ? variable->mOffsetCapacity : mItemCount;
}
