/*
 * Holds the start-up globals and the steps that fill them. KeepProgramFolder has to run before
 * OpenStartupResourceFile and ShowResourceFileFailure, which build the data path from
 * gAppFolderPath and take an empty folder as a missing file. LoadMenusAndAccelerators has to run
 * before CreateApplicationWindow, which hands gWindowsMenuBar to the window.
 */
#include "core/w_MacToolbox.h"

#include "core/UPascalString.h"
#include "core/UDebugging.h"
#include "core/UKeyState.h"
#include "toolbox/Toolbox.h"
#include "toolbox/w_TbProgramStrings.h"

#include <xmmintrin.h>

#include <cstring>
#include <string>

char gAppFolderPath[kAppFolderPathSize];
HINSTANCE gAppInstance = nullptr;
UInt8 gToolboxRunning = 0;
FPUControl gSavedFPUControl = {};
Str255 gCommandLine;
SInt16 gResourceFileRef = -1;
HACCEL gAccelerators = nullptr;
HMENU gWindowsMenuBar = nullptr;
HWND gAppWindow = nullptr;

namespace {

enum : SInt32 {
    kToolboxDrawThroughGDI = 2,
    kToolboxPlain = 0,
};

enum : SInt8 { kReadPermission = 1 };

std::string ResourceFilePath()
{
    return std::string(gAppFolderPath) + TbProgramString(kStrResourceFilePath);
}

SInt16 OpenResourceFileAt(const std::string& path, bool checkSpecification)
{
    Str255 pascalPath;
    if (!StdStringToPascal(path, pascalPath))
        return -1;
    FileSpec spec;
    OSErr errorMake = TbMakeFileSpec(0, 0, pascalPath, &spec);
    // The running program's own file must exist, so a failed spec is signalled for it; the caller
    // turns this off for the data file, which may be absent.
    if (checkSpecification)
        SignalIfNot_(errorMake == noErr);
    return TbOpenResourceFile(&spec, kReadPermission);
}

std::string ProgramFilePath(HINSTANCE instance)
{
    char path[MAX_PATH + 1];
    DWORD length = GetModuleFileNameA(instance, path, sizeof path);
    // When the path is cut, GetModuleFileNameA returns the buffer size, here 261, so a truncated
    // path is refused rather than used.
    if (length == 0 || length >= sizeof path)
        return std::string();
    return std::string(path, length);
}

} // namespace

void ShowStartupFailure(UINT textID)
{
    std::string caption = TbProgramString(kStrProgramName);
    std::string text = TbProgramString(textID);
    MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
}

bool IsResourceFileFailure(SInt32 code)
{
    return code >= mapReadErr && code <= resNotFound;
}

void ShowResourceFileFailure()
{
    // With an empty folder the path would be the string-table part alone, looked up from the
    // current directory, so that case counts as missing.
    const bool present = gAppFolderPath[0] != 0 &&
                         GetFileAttributesA(ResourceFilePath().c_str()) != INVALID_FILE_ATTRIBUTES;
    ShowStartupFailure(present ? kStrResourceFileDamaged : kStrResourceFileMissing);
}

FPUControl SaveFPUControl()
{
    FPUControl control;
    asm volatile("fnstcw %0" : "=m"(control.x87));
    control.mxcsr = _mm_getcsr();
    return control;
}

void LoadFPUControl(const FPUControl& control)
{
    asm volatile("fldcw %0" : : "m"(control.x87));
    _mm_setcsr(control.mxcsr);
}

void RestoreFPUControl()
{
    // gSavedFPUControl must be filled beforehand: its initial zeros would unmask all
    // floating-point exceptions.
    LoadFPUControl(gSavedFPUControl);
}

bool KeepProgramFolder(HINSTANCE instance)
{
    std::string path = ProgramFilePath(instance);
    size_t slash = path.find_last_of('\\');
    // The backslash and a terminator must both fit. For C:\App\qv.exe the last backslash is at
    // index 6, so 7 bytes are copied and the zero goes to index 7.
    if (slash == std::string::npos || slash + 1 >= kAppFolderPathSize) {
        gAppFolderPath[0] = 0;
        return false;
    }
    std::memcpy(gAppFolderPath, path.data(), slash + 1);
    gAppFolderPath[slash + 1] = 0;
    return true;
}

SInt32 ToolboxStartFlags()
{
    return IsCharacterKeyDown('d') ? kToolboxPlain : kToolboxDrawThroughGDI;
}

void KeepCommandTail(const char* tail)
{
    size_t length = tail != nullptr ? std::strlen(tail) : 0;
    // A tail of 255 characters or more is dropped whole, not cut; nil gives an empty string as
    // well.
    if (length >= 1 && length <= 254) {
        gCommandLine[0] = UInt8(length);
        std::memcpy(gCommandLine + 1, tail, length);
    } else {
        gCommandLine[0] = 0;
    }
}

// The program file itself may carry the resources; else the data folder's
// resource file does. A folder path too long for the file calls counts as a
// missing file.
SInt16 OpenStartupResourceFile(HINSTANCE instance)
{
    // Reset first, so that the fallback test below also works when no program path was found.
    gResourceFileRef = -1;
    std::string programPath = ProgramFilePath(instance);
    if (!programPath.empty())
        gResourceFileRef = OpenResourceFileAt(programPath, true);
    if (gResourceFileRef == -1 && gAppFolderPath[0] != 0) {
        gResourceFileRef = OpenResourceFileAt(ResourceFilePath(), false);
    }
    return gResourceFileRef;
}

void LoadMenusAndAccelerators(HINSTANCE instance)
{
    gAccelerators = LoadAcceleratorsA(instance, "QVAccelerators");
    gWindowsMenuBar = LoadMenuA(instance, "QVMenus");
}

HWND CreateApplicationWindow(HINSTANCE instance)
{
    // The class must already be registered. Without WS_VISIBLE the window stays hidden.
    gAppWindow = CreateWindowExA(WS_EX_APPWINDOW, kApplicationClass, kApplicationWindowTitle,
                                 WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                 CW_USEDEFAULT, nullptr, gWindowsMenuBar, instance, nullptr);
    return gAppWindow;
}
