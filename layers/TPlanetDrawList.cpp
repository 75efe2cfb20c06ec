/*
 * Draws one body of a pass with its children's orbits, and keeps the pass's entries as an owned,
 * sortable array of pointers.
 */
#include "layers/TPlanetDrawList.h"

#include "astronomy/TDynamicPlanet.h"
#include "layers/BodyDrawing.h"
#include "layers/PlanetOrbits.h"
#include "layers/ShadowOutlines.h"
#include "layers/TLayerCanvas.h"

namespace {

// The halves of an orbit, drawn on either side of its parent.
constexpr SInt16 kFarHalf = 1;
constexpr SInt16 kNearHalf = 2;

} // namespace

void TPlanetBodyDrawItem::DrawItem(TLayerCanvas* scene, Boolean moving, const VRect& /*rect*/)
{
    // The far halves go down before the body, which covers them, and the near halves after it,
    // crossing its disc.
    PrepareChildOrbitDrawers(*fBody, scene, fTime);
    DrawChildOrbits(*fBody, scene, fTime, kFarHalf);
    if (fInView)
        DrawBody(*fBody, scene, moving);
    DrawChildOrbits(*fBody, scene, fTime, kNearHalf);
    DiscardOrbitDrawers(*fBody);
    if (fShadow)
        DrawShadowOutlines(*fBody, scene);
}

TPlanetDrawList::~TPlanetDrawList()
{
    // The array holds pointers, so an entry removed before this must be deleted by whoever removes
    // it.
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
    // Keys 500 then 900 answer true and are exchanged; 900 then 500 stay as they are.
    return later->fDepthKey > earlier->fDepthKey;
}
