// What the Options and Magnitudes dialogs share: the commander they go
// under, their title when they edit the defaults, the place on the screen
// the application remembers for each between openings, and what their OK
// and Cancel do with the options they edited.
#pragma once

#include "core/LStream.h"
#include "toolbox/ToolboxTypes.h"

#include <memory>

class LCommander;
class LWindow;
class TSituation;

// The application while there is one.
LCommander* DialogSuper();
// The title of item of the options files' string list.
void SetDialogTitle(LWindow& dialog, SInt16 item);
// Moves the dialog's content to the remembered top-left corner, when the
// application remembers one.
void PlaceDialog(LWindow& dialog, SInt32 key);
// Remembers where the dialog's content lies on the screen now.
void RememberDialogPlace(const LWindow& dialog, SInt32 key);

// OK: the current options go to the situation as one undoable step, which
// takes the snapshot of the options before; without a situation they
// become the default options. The dialog's place is remembered under key
// and the dialog closes (it is deleted).
void ConfirmOptionsEdits(LWindow& dialog, TSituation* situation, std::unique_ptr<LStream>& snapshot,
                         SInt16 undoItem, SInt32 key);
// Cancel: the options of the snapshot come back, in the situation or as
// the defaults; then as for OK.
void CancelOptionsEdits(LWindow& dialog, TSituation* situation, LStream* snapshot, SInt32 key);
