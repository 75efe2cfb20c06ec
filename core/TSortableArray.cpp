/*
 * Sorts in place by insertion over shrinking gaps, exchanging items through the base array.
 */
#include "core/TSortableArray.h"

// Positions are counted from 0 here; position p is index p + 1.
void TSortableArray::SortItems()
{
    SInt64 count = GetCount();
    SInt64 gap = 1;
    do
        gap = 3 * gap + 1;
    while (gap <= count);
    // For 10 items the loop above stops at 13, so the gaps used are 4 and 1; 1 / 3 is 0 and ends
    // the sort.
    for (gap /= 3; gap > 0; gap /= 3) {
        for (SInt64 i = gap; i < count; ++i) {
            for (SInt64 j = i - gap; j >= 0; j -= gap) {
                ArrayIndexT lower = ArrayIndexT(j + 1);
                ArrayIndexT higher = ArrayIndexT(j + gap + 1);
                if (IsOutOfOrder(ItemAddress(lower), ItemAddress(higher)) != 1)
                    break;
                ExchangeItems(lower, higher);
            }
        }
    }
}
