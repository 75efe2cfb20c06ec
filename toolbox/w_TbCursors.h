// Cursor resources ('CURS': a 16 by 16 picture, its mask and the hot spot)
// shown as Win32 cursors.
#pragma once

#include "toolbox/ToolboxTypes.h"

struct TbCursor;
using CursHandle = TbCursor*;

// The cursor of the resource, made once and kept for the run; nil when no
// open resource file holds a whole one.
CursHandle TbGetCursor(SInt16 cursorID);
// Shows the cursor; nil shows the arrow.
void TbSetCursor(CursHandle cursor);
