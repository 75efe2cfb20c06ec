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
const SMarkIcon& GetMarkIcon(int slot);
