// Colour icons: the program file's Win32 icons, by the id of their icon
// resource, drawn through the current port.
#pragma once

#include "toolbox/TbDrawingTypes.h"

// The program file's icon id at the standard icon size (32 by 32 pixels on
// an ordinary screen); nil when it has none.
CIconHandle TbGetColorIcon(SInt16 id);

// Draws the icon scaled into the rectangle, with its mask, within the
// current port's clip and visible regions.
void TbPlotColorIcon(const QDRect* rect, CIconHandle icon);

void TbDisposeColorIcon(CIconHandle icon);
