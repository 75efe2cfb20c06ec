// Orders of array items. An array asks its comparator for the order of two
// items (with their byte sizes) or of an item and a search key; only the
// sign of an answer counts.
#pragma once

#include "toolbox/ToolboxTypes.h"

class LComparator {
public:
    LComparator() = default;
    virtual ~LComparator();

    // Unsigned bytes over the shorter item; on a common prefix the shorter
    // item orders first.
    virtual SInt32 CompareItems(const void* item1, const void* item2, UInt32 size1,
                                UInt32 size2) const;
    virtual Boolean ItemsEqual(const void* item1, const void* item2, UInt32 size1,
                               UInt32 size2) const;
    // Keys mean nothing to the base: it reports and answers 1.
    virtual SInt32 CompareToKey(const void* item, UInt32 size, const void* key) const;
    virtual Boolean ItemMatchesKey(const void* item, UInt32 size, const void* key) const;
    // A new comparator of the same kind, owned by the caller.
    virtual LComparator* CloneComparator() const;

    // Made on first use and never freed, so arrays may share it freely.
    static LComparator* GetDefaultComparator();
};

// Items that are signed 32-bit values, ordered by value.
class LInt32Comparator : public LComparator {
public:
    LInt32Comparator() = default;
    ~LInt32Comparator() override;

    SInt32 CompareItems(const void* item1, const void* item2, UInt32 size1,
                        UInt32 size2) const override;
    Boolean ItemsEqual(const void* item1, const void* item2, UInt32 size1,
                       UInt32 size2) const override;
    LComparator* CloneComparator() const override;

    static LInt32Comparator* GetDefaultComparator();
};
