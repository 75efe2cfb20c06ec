// What the Options and Magnitudes dialogs share: the commander they go
// under, their title when they edit the defaults, and the place on the
// screen the application remembers for each between openings.
#pragma once

#include "toolbox/ToolboxTypes.h"

class LCommander;
class LWindow;

// The application while there is one.
LCommander* DialogSuper();
// The title of item of the options files' string list.
void SetDialogTitle(LWindow& dialog, SInt16 item);
// Moves the dialog's content to the remembered top-left corner, when the
// application remembers one.
void PlaceDialog(LWindow& dialog, SInt32 key);
// Remembers where the dialog's content lies on the screen now.
void RememberDialogPlace(const LWindow& dialog, SInt32 key);
