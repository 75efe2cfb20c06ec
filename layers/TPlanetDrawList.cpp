#include "layers/TPlanetDrawList.h"

TPlanetDrawList::~TPlanetDrawList()
{
    for (ArrayIndexT index = 1; index <= ArrayIndexT(GetCount()); ++index)
        delete ItemAt(index);
}

void TPlanetDrawList::AddItem(TPlanetDrawItem* item)
{
    InsertItems(1, kArrayIndexLast, &item);
}

TPlanetDrawItem* TPlanetDrawList::ItemAt(ArrayIndexT index) const
{
    TPlanetDrawItem* item = nullptr;
    CopyItem(index, &item);
    return item;
}

Boolean TPlanetDrawList::IsOutOfOrder(const void* first, const void* second) const
{
    const auto* earlier = *static_cast<TPlanetDrawItem* const*>(first);
    const auto* later = *static_cast<TPlanetDrawItem* const*>(second);
    return later->fDepthKey > earlier->fDepthKey;
}
