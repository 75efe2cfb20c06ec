/*
 * Holds one colour icon per slot and draws the one a mark's kind selects. Until LoadMarkIcons has
 * run a slot is empty, and an empty slot draws nothing.
 */
#include "renderer/MarkIcons.h"

#include "toolbox/TbColourIcons.h"

namespace {

SMarkIcon sMarkIcons[kMarkIconCount];

} // namespace

void LoadMarkIcons()
{
    for (int slot = 0; slot < kMarkIconCount; ++slot) {
        SMarkIcon& mark = sMarkIcons[slot];
        // Frees the icon of an earlier load, so loading again does not leak; the slot is then
        // emptied in case the new icon is missing.
        if (mark.icon != nullptr)
            TbDisposeColorIcon(mark.icon);
        mark = SMarkIcon{};
        CIconHandle icon = TbGetColorIcon(SInt16(kFirstMarkIconID + slot));
        if (icon == nullptr)
            continue;
        const QDRect& bounds = (*icon)->iconBounds;
        mark.icon = icon;
        mark.width = SInt16(bounds.right - bounds.left);
        mark.halfWidth = SInt16(mark.width / 2);
    }
}

const SMarkIcon& GetMarkIconForTesting(int slot)
{
    return sMarkIcons[slot];
}

int MarkIconSlotForKind(SInt32 kind)
{
    if (kind >= 0 && kind <= 7)
        return 0;
    // Kind 8 gives slot 1 and kind 10 slot 3; 11 or -1 falls through to slot 4.
    if (kind >= 8 && kind <= 10)
        return int(kind - 7);
    return kMarkIconCount - 1;
}

void DrawMarkIcon(QDPoint point, SInt32 kind)
{
    const SMarkIcon& mark = sMarkIcons[MarkIconSlotForKind(kind)];
    if (mark.icon == nullptr)
        return;
    // The width serves as the height too: a 16-wide icon at h = 100 spans 92 to 108.
    const SInt16 top = SInt16(point.v - mark.halfWidth);
    const SInt16 left = SInt16(point.h - mark.halfWidth);
    const QDRect rect{top, left, SInt16(top + mark.width), SInt16(left + mark.width)};
    TbPlotColorIcon(&rect, mark.icon);
}
