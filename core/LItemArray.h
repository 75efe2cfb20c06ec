// The plain list: by default of object pointers (so its items are
// pointer-sized), unsorted, compared as whole values.
#pragma once

#include "core/LArray.h"

class LItemArray : public LArray {
public:
    LItemArray();
    // Items of itemSize bytes, with room for count of them made at once.
    LItemArray(SInt32 itemSize, UInt32 count);

    virtual ArrayIndexT ReplaceItemAt(ArrayIndexT index, const void* item);
};
