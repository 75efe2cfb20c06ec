// What the items of the elevation pop-up menus set. The menus are resources
// of the program file: "ElevationMenu" for a location on a body,
// "FixedElevationMenu" for every other one; an item's ID is its position
// + 1.
#pragma once

#include "toolbox/ToolboxTypes.h"

// The elevation (metres) the item sets; false for the items that keep the
// present elevation (separators, "Hover", "Current Elevation"). The radius
// of the location's body is in astronomical units.
Boolean ElevationOfMenuItem(SInt16 itemID, Boolean onBody, double bodyRadiusAU, double& outMetres);

// "Hover", the first item of the body menu.
constexpr SInt16 kHoverItem = 1;
