// The Win32 toolbar of a sky window: two button tables (every button the
// customisation dialog offers, and the buttons a new toolbar shows), the
// toolbar's making, and the answers to its notifications and to its tool
// tips. Each button sends its command to the window as WM_COMMAND; its text
// (also its tool tip) is a string of the program's string table.
#pragma once

#include "toolbox/ToolboxTypes.h"

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <span>
#include <string>

constexpr SInt16 kToolbarBitmapID = 200;
// The strip holds one more picture than the full list has buttons: the
// zenith's, which only the default list shows.
constexpr SInt32 kToolbarImageCount = 47;
constexpr SInt32 kToolbarControlID = 1;
// Win32 keeps no more than this of a text it loads for the customisation
// dialog.
constexpr int kButtonTextLimit = 255;

struct SToolbarButton {
    SInt32 image;
    SInt32 command;
    SInt32 textID;   // 0 for a separator
};

// The buttons the customisation dialog lists, and those a new toolbar shows.
std::span<const SToolbarButton> FullToolbarButtons();
std::span<const SToolbarButton> DefaultToolbarButtons();
// The Win32 record of a button (enabled; a separator for a text ID of 0).
TBBUTTON ToolbarButtonRecord(const SToolbarButton& button);

// Makes the toolbar as the window's child, shown when asked, with the tool
// tips of the shared tool-tip window when there is one.
HWND MakeSkyToolbar(HWND window, Boolean visible);

// The text a tool tip of Undo or Redo shows instead of the button's: what
// the next Undo or Redo would do.
using ToolTipTextSource = std::function<std::string(SInt32 command)>;

// The answer to a toolbar or tool-tip notification of the window's toolbar;
// false for one that is not the toolbar's. Tool tips are answered only for
// an active, shown window. Texts are copied within the buffers the
// notifications offer.
Boolean AnswerToolbarNotify(NMHDR* header, Boolean windowActive, const ToolTipTextSource& undoTexts);
