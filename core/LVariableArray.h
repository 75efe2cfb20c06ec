// An array whose items each have their own byte size, packed one after the
// other in the items block; a second block holds where each item starts.
// Every size change moves the bytes behind it and resizes the block by
// exactly what is needed, so it suits tables of modest size.
#pragma once

#include "core/LArray.h"

class LVariableArray : public LArray {
public:
    // Without a comparator, items are compared as bytes.
    explicit LVariableArray(LComparator* comparator = nullptr, Boolean keepSorted = false);
    ~LVariableArray() override;
    LVariableArray& operator=(const LVariableArray& source)
    {
        AssignArray(source);
        return *this;
    }

    // 0 for an index that names no item.
    UInt32 ItemSizeAt(ArrayIndexT index) const override;
    // Removes the items and inserts count copies of the new one in their
    // place (the item may have another size).
    ArrayIndexT ReplaceItems(SInt32 count, ArrayIndexT index, const void* item,
                             UInt32 size = 0) override;
    void* ItemAddress(ArrayIndexT index) const override;
    // Room for extraItems more items holding extraBytes more bytes.
    void ReserveSpace(UInt32 extraItems, UInt32 extraBytes = 0) override;

protected:
    // Writing an item of another size moves the items behind it.
    void WriteItem(ArrayIndexT index, const void* item, UInt32 size) override;
    void SetStorageBytes(UInt32 itemCapacity, UInt32 byteSize) override;
    void AdjustCount(SInt32 itemDelta, SInt32 byteDelta) override;
    void SlideItems(ArrayIndexT first, ArrayIndexT last, SInt32 itemDelta,
                    SInt32 byteDelta) override;
    void FillItems(SInt32 count, ArrayIndexT index, const void* item, UInt32 size) override;
    void CopyItemRaw(ArrayIndexT source, ArrayIndexT destination) override;
    UInt32 StoredItemSize(ArrayIndexT index) const override;
    UInt32 RangeByteCount(ArrayIndexT first, ArrayIndexT last) const override;

    void FreeArrayStorage() override;
    void CopyArrayFrom(const LArray& source) override;

private:
    // Entry i - 1 is where item i starts, entry i where it ends.
    UInt32* Offsets() const { return reinterpret_cast<UInt32*>(*mOffsetsH); }
    UInt32 Offset(ArrayIndexT entry) const { return mOffsetsH != nullptr ? Offsets()[entry] : 0; }
    void FitItemSpace(ArrayIndexT index, UInt32 size);
    Handle OffsetsCopyOf(const LArray& source) const;

    Handle mOffsetsH = nullptr;
    UInt32 mOffsetCapacity = 0;   // items the offsets block has entries for
};
