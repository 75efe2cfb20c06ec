// Colour icons made from Win32 icons.
#pragma once

#include "toolbox/TbDrawingTypes.h"

#include <windows.h>

// A colour icon that takes over the Win32 icon (TbDisposeColorIcon destroys
// it); nil, with the icon destroyed, when memory runs out.
CIconHandle TbColorIconFromNative(HICON icon);
