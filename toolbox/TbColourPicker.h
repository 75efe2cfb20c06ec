// The colour picker: asks the user for a colour, starting from a given one.
// The program asks Windows' colour dialog; tests put a picker of their own
// in place, since nobody sits at the screen to answer a modal dialog.
#pragma once

#include "toolbox/TbDrawingTypes.h"

// Where the picker opens by default.
constexpr QDPoint kPickerDefaultPlace = {-1, -1};   // v, h

// Shows the picker with the prompt as its title, at where (screen
// coordinates of its top-left; kPickerDefaultPlace lets the system place
// it), starting from inColour. True when the user accepted a colour, which
// is then in outColour; false when they cancelled, outColour untouched.
Boolean TbPickColor(QDPoint where, ConstStringPtr prompt, const RGBColor& inColour, RGBColor& outColour);

// Who answers TbPickColor. Tests install their own; nil restores the
// system's. Answers the picker that was in place.
using TbColourPicker = Boolean (*)(QDPoint where, ConstStringPtr prompt, const RGBColor& inColour,
                                   RGBColor& outColour);
TbColourPicker TbSetColourPickerForTesting(TbColourPicker picker);
