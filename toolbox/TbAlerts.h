// Toolbox alerts: a message with a row of buttons, shown modally from an
// 'ALRT' resource of the open resource files.
#pragma once

#include "toolbox/ToolboxTypes.h"

// Sets the texts that replace ^0 to ^3 in the alerts shown from now on.
// A nil text counts as empty.
void TbParamText(ConstStringPtr p0, ConstStringPtr p1, ConstStringPtr p2, ConstStringPtr p3);

// Shows alert resource alertID as a modal dialog and returns the item hit
// (1 for the first button). Return presses the default item, Escape the
// cancel item. A missing or damaged alert shows nothing and gives -1.
SInt16 TbAlert(SInt16 alertID);
