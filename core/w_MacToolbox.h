// What the framework expects of its platform before the program's main
// routine runs: the program's folder, instance, command tail, resource file,
// menus and hidden window, and the start-up steps that make them. The
// start-up shell (toolkit/w_StartupShell.h) takes the steps in order.
#pragma once

#include "toolbox/ToolboxTypes.h"

#include <windows.h>

// The floating-point state at start: the x87 control word and the SSE
// control and status register (x86-64 code computes in SSE).
struct FPUControl {
    UInt16 x87;
    UInt32 mxcsr;
};

constexpr size_t kAppFolderPathSize = MAX_PATH + 1;

extern char gAppFolderPath[kAppFolderPathSize];   // with its trailing backslash
extern HINSTANCE gAppInstance;
extern UInt8 gToolboxRunning;       // 1 while the Toolbox services run
extern FPUControl gSavedFPUControl;
extern Str255 gCommandLine;         // the command tail, as a Pascal string
extern SInt16 gResourceFileRef;     // the open Toolbox resource file, -1 when none
extern HACCEL gAccelerators;
extern HMENU gWindowsMenuBar;
extern HWND gAppWindow;

FPUControl SaveFPUControl();
void LoadFPUControl(const FPUControl& control);
void RestoreFPUControl();

// The steps of start-up that need no framework window, in the order the
// shell takes them.
bool KeepProgramFolder(HINSTANCE instance);   // false when the path does not fit
SInt32 ToolboxStartFlags();                   // 0 while the D key is held, else 2
void KeepCommandTail(const char* tail);
SInt16 OpenStartupResourceFile(HINSTANCE instance);
void LoadMenusAndAccelerators(HINSTANCE instance);
HWND CreateApplicationWindow(HINSTANCE instance);

// Window class names and the hidden window's title.
inline constexpr const char* kApplicationClass = "ApplicationClass";
inline constexpr const char* kWindowClass = "LWindowClass";
inline constexpr const char* kDialogClass = "LDialogClass";
inline constexpr const char* kFloaterClass = "LFloaterClass";
inline constexpr const char* kApplicationWindowTitle = "Corvanel Grandis";

// Strings of the program file's string table.
enum : UINT {
    kStrProgramName = 1,
    kStrToolboxMissing = 2,
    kStrResourceFileMissing = 4,
    kStrDataFolderName = 5,
    kStrResourceFilePath = 6,
    kStrResourceFileDamaged = 7,
};

// A start-up failure told in a system box: the text is the program file's
// string textID, captioned with the program's name. It leans on nothing from
// the data folder, so that it can tell that the data folder is damaged.
void ShowStartupFailure(UINT textID);

// Whether a failure came from the data folder's resource file: a resource
// missing from it or one that cannot be read as what it should be.
bool IsResourceFileFailure(SInt32 code);

// Tells that the data folder's resource file is damaged, or missing when
// it is not there at all.
void ShowResourceFileFailure();

