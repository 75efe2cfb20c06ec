#include "renderer/MarkIcons.h"

#include "toolbox/TbColourIcons.h"

namespace {

SMarkIcon sMarkIcons[kMarkIconCount];

} // namespace

void LoadMarkIcons()
{
    for (int slot = 0; slot < kMarkIconCount; ++slot) {
        SMarkIcon& mark = sMarkIcons[slot];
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

const SMarkIcon& GetMarkIcon(int slot)
{
    return sMarkIcons[slot];
}
