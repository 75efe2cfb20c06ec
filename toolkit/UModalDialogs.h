// The program's question and message dialogs. Their texts are items of
// Toolbox string lists; an item or list number of kNoStringItem leaves the
// layout's own text. Each call runs its dialog modally and returns once a
// button was pressed or the dialog was closed.
#pragma once

#include "toolbox/ToolboxTypes.h"

// "No string list" or "no item": the layout's text stays.
constexpr SInt16 kNoStringItem = 0x7FFF;

// The layouts and their panes.
constexpr SInt16 kAskDialogLayout = 3091;
constexpr SInt16 kMessageDialogLayout = 3093;
constexpr SInt32 kDialogMessagePaneID = FourCharCode("MSG ");
constexpr SInt32 kDialogOKButtonID = 900;
constexpr SInt32 kDialogCancelButtonID = 901;

class UModalDialogs {
public:
    // Asks a question with OK and Cancel; true when OK was pressed.
    static Boolean ShowAskDialog(SInt16 list, SInt16 message, SInt16 title, SInt16 ok, SInt16 cancel);
    // Tells something, with one OK button.
    static void ShowMessageDialog(SInt16 list, SInt16 message, SInt16 title);
    // As ShowMessageDialog, with the button's title from the list too.
    static void ShowMessageDialogWithDetail(SInt16 list, SInt16 message, SInt16 title, SInt16 ok);
    // Tells a text made at run time (a file's name, say), titled from the list.
    static void ShowMessageText(SInt16 list, SInt16 title, ConstStringPtr text);
    // A layout whose texts are all its own, until one of its buttons is hit.
    static void ShowLayoutDialog(SInt16 layout);
};
