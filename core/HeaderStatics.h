// The colours that nearly every source file uses. Each is a constant of its
// own, even where two carry the same value, and each is set before the
// program's entry point runs (they are constant-initialised).
#pragma once

#include "toolbox/ToolboxTypes.h"

constexpr RGBColor kGrey1111 = {0x1111, 0x1111, 0x1111};
constexpr RGBColor kGrey4444 = {0x4444, 0x4444, 0x4444};
constexpr RGBColor kKhaki9999 = {0x9999, 0x9999, 0x6666};
constexpr RGBColor kBlack = {0, 0, 0};
