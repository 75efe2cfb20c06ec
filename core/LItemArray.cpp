/*
 * Fixes the item size at construction and leaves storage and replacement to the base array.
 */
#include "core/LItemArray.h"

LItemArray::LItemArray() : LArray(SInt32(sizeof(void*)))
{
}

LItemArray::LItemArray(SInt32 itemSize, UInt32 count) : LArray(itemSize)
{
    ReserveSpace(count);
}

ArrayIndexT LItemArray::ReplaceItemAt(ArrayIndexT index, const void* item)
{
    return ReplaceItems(1, index, item, 0);
}
