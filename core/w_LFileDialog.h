// The open and save dialogs: a record its user keeps, set up with a start
// folder, a title and a filter, then asked for a file. The dialogs
// themselves come from the current UFileChooser.
#pragma once

#include "core/LString.h"
#include "toolbox/TbFiles.h"
#include "toolbox/ToolboxTypes.h"

#include <windows.h>
#include <commdlg.h>
#include <cderr.h>

class LFileDialog {
public:
    // No start folder, no title, the program's own documents as the filter.
    LFileDialog();

    void SetStartFolder(SInt16 volume, SInt32 folderID, ConstStringPtr path);
    void SetDialogTitle(ConstStringPtr title);
    // The filter of the file kind's dialogs, from the file-kind string list.
    void SetFilterForType(OSType fileType);
    // A filter of its own: description and pattern pairs, each ending in a
    // zero byte, as a Pascal string.
    void SetFilterText(ConstStringPtr pairs);

    Boolean AskOpenFile(FileSpec& outSpec, LString& outFileTitle);
    Boolean AskSaveFile(FileSpec& outSpec, LString& outFileTitle, ConstStringPtr suggestedName);
    // True when a file was chosen; its spec and its name without folders.
    // False, with an empty spec and title, when the user cancelled or chose
    // a path too long to use (which the user is told).
    Boolean RunFileDialog(FileSpec& outSpec, LString& outFileTitle, bool open,
                          ConstStringPtr suggestedName);

    // While a dialog is up every other window of the program is disabled;
    // the window layer supplies the two calls that do it.
    using WindowsCall = void (*)();
    static void SetModalCalls(WindowsCall disableOtherWindows, WindowsCall reenableWindows);

private:
    Boolean mHasStartFolder = false;
    SInt16 mStartVolume = 0;
    SInt32 mStartFolderID = 0;
    LString255 mStartFolderPath;
    LString255 mTitle;
    OPENFILENAMEA mBlock;
    char mFilter[256];

    static WindowsCall sDisableOtherWindows;
    static WindowsCall sReenableWindows;
};
