// Text metrics in the current port's text settings.
//
// Font numbers: 0 is the system font, 1 the application font, and 2 and above
// the font families in the order Windows lists them (the ANSI families, from
// 0); a number without a family gives the system font. Size 0 means 12
// pixels. Bold, italic and underline of the text face are honoured.
#pragma once

#include "toolbox/TbDrawingTypes.h"

void TbGetFontMetrics(FontMetrics* metrics);

// Width in pixels of count characters of text from byte first, measured as
// one run (whatever its length).
SInt32 TbTextWidth(const void* text, SInt32 first, SInt32 count);
SInt16 TbCharWidth(SInt16 character);
