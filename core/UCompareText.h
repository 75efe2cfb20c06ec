// Text order by the collation of the system locale, the order people expect
// in sorted lists and searches.
#pragma once

#include "toolbox/ToolboxTypes.h"

// -1, 0 or 1 as text1 sorts before, with or after text2.
SInt16 CompareTextSystem(const void* text1, const void* text2, SInt16 length1, SInt16 length2);
