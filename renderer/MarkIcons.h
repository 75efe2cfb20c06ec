// The icons of the marks drawn on the sky (selections, found objects and
// the like): five colour icons, each kept with its width.
#pragma once

#include "toolbox/TbDrawingTypes.h"

constexpr int kMarkIconCount = 5;
constexpr SInt16 kFirstMarkIconID = 407;

struct SMarkIcon {
    CIconHandle icon;      // nil when the icon is missing
    SInt16 width;
    SInt16 halfWidth;
};

// Loads icons 407 to 411; a missing icon leaves its slot empty.
void LoadMarkIcons();
const SMarkIcon& GetMarkIconForTesting(int slot);

// The icon of a mark kind: 0 to 7 the first, 8, 9 and 10 the next three,
// anything else the last.
int MarkIconSlotForKind(SInt32 kind);
// The kind's icon centred on the point; nothing when the icon is missing.
void DrawMarkIcon(QDPoint point, SInt32 kind);
