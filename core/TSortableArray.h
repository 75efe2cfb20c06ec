// A list of object pointers put in order by its subclass's own test of two
// items rather than by a comparator.
#pragma once

#include "core/LItemArray.h"

class TSortableArray : public LItemArray {
public:
    // A Shell sort (gaps 1, 4, 13, ..., the largest not above the count
    // first) that exchanges two items exactly when IsOutOfOrder answers 1.
    // It does not mark the array sorted: no comparator knows this order.
    void SortItems() override;

    // 1 when the item at first (the lower index) must come after the one at
    // second; both point at the items in the array.
    virtual Boolean IsOutOfOrder(const void* first, const void* second) const = 0;
};
