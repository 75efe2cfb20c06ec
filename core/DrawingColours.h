// The named colours of the drawing code (beside the four of HeaderStatics.h).
#pragma once

#include "core/HeaderStatics.h"

// Components are 16 bits each, 0xFFFF being full strength. The hex digits in a name repeat the red
// component, or for a pure green or navy its one nonzero component.
constexpr RGBColor kGrey0AAA = {0x0AAA, 0x0AAA, 0x0AAA};
constexpr RGBColor kDrab6318 = {0x6318, 0x6318, 0};
// Same value as kBlack of HeaderStatics.h, but a constant of its own: changing one leaves the
// other's users as they are.
constexpr RGBColor kBlack2 = {0, 0, 0};
constexpr RGBColor kWhite = {0xFFFF, 0xFFFF, 0xFFFF};
constexpr RGBColor kGreyC000 = {0xC000, 0xC000, 0xC000};
constexpr RGBColor kGrey9088 = {0x9088, 0x9088, 0x9088};
constexpr RGBColor kGrey4E20 = {0x4E20, 0x4E20, 0x4E20};
constexpr RGBColor kRed = {0xFFFF, 0, 0};
constexpr RGBColor kGreen = {0, 0xFFFF, 0};
constexpr RGBColor kBlue = {0, 0, 0xFFFF};
constexpr RGBColor kYellow = {0xFFFF, 0xFFFF, 0};
constexpr RGBColor kCyan = {0, 0xFFFF, 0xFFFF};
constexpr RGBColor kGreen7777 = {0, 0x7777, 0};
constexpr RGBColor kGreen6666 = {0, 0x6666, 0};
constexpr RGBColor kGreen3333 = {0, 0x3333, 0};
constexpr RGBColor kGreen2222 = {0, 0x2222, 0};
constexpr RGBColor kGrey1555 = {0x1555, 0x1555, 0x1555};
constexpr RGBColor kBrown6666 = {0x6666, 0x3333, 0};
constexpr RGBColor kGreen4444 = {0, 0x4444, 0};
constexpr RGBColor kGreen1111 = {0, 0x1111, 0};
// Equal to kGrey1111 of HeaderStatics.h.
constexpr RGBColor kGrey1111b = {0x1111, 0x1111, 0x1111};
constexpr RGBColor kGold = {0xDDDD, 0xAAAA, 0};
constexpr RGBColor kGold2 = {0xDDDD, 0xAAAA, 0};
// One hue at three strengths: the channels of kDrab4EDC are about 0.63 of these and those of
// kDrabA8F2 about 1.35 times these. Changing a single channel in one of them would break the
// match.
constexpr RGBColor kDrab7D74 = {0x7D74, 0x7E00, 0x1FC3};
constexpr RGBColor kDrab4EDC = {0x4EDC, 0x4F33, 0x13F7};
constexpr RGBColor kDrabA8F2 = {0xA8F2, 0xA9AD, 0x2AC5};
constexpr RGBColor kNavy121E = {0, 0, 0x121E};
constexpr RGBColor kRed7777 = {0x7777, 0, 0};
constexpr RGBColor kRedDDDD = {0xDDDD, 0, 0};
constexpr RGBColor kRed2222 = {0x2222, 0, 0};
constexpr RGBColor kGrey2EE0 = {0x2EE0, 0x2EE0, 0x2EE0};
constexpr RGBColor kGreyEEEE = {0xEEEE, 0xEEEE, 0xEEEE};
constexpr RGBColor kGreenDDDD = {0, 0xDDDD, 0};
constexpr RGBColor kGreyCAA9 = {0xCAA9, 0xCAA9, 0xCAA9};
constexpr RGBColor kGreyCCCC = {0xCCCC, 0xCCCC, 0xCCCC};
constexpr RGBColor kRust6666 = {0x6666, 0x3333, 0x3333};
constexpr RGBColor kSteelBlue = {0x3333, 0x6666, 0x9999};
constexpr RGBColor kSkyBlue = {0x9999, 0xCCCC, 0xFFFF};
constexpr RGBColor kPeach = {0xFFFF, 0xCCCC, 0x9999};
// Equal to kBrown6666; kBrown6600 below differs from both, by 0x66 in red and 0x33 in green.
constexpr RGBColor kBrown6666b = {0x6666, 0x3333, 0};
constexpr RGBColor kBrown6600 = {0x6600, 0x3300, 0};
constexpr RGBColor kAmber = {0xDE00, 0xA800, 0x2B00};
constexpr RGBColor kBrown3C00 = {0x3C00, 0x2800, 0};
constexpr RGBColor kRedEEEE = {0xEEEE, 0, 0};
