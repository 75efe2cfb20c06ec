#include "core/w_MacToolbox.h"

#include "core/HeaderStatics.h"
#include "core/UPascalString.h"
#include "core/UDebugging.h"
#include "core/w_WindowRouting.h"
#include "renderer/SkyPalette.h"
#include "toolbox/Toolbox.h"
#include "toolbox/w_TbProgramStrings.h"

#include <commctrl.h>
#include <ole2.h>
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

enum : int {
    kLargeIconID = 128,
    kSmallIconID = 150,
};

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
    if (checkSpecification)
        SignalIfNot_(errorMake == noErr);
    return TbOpenResourceFile(&spec, kReadPermission);
}

std::string ProgramFilePath(HINSTANCE instance)
{
    char path[MAX_PATH + 1];
    DWORD length = GetModuleFileNameA(instance, path, sizeof path);
    if (length == 0 || length >= sizeof path)
        return std::string();
    return std::string(path, length);
}

void RegisterFrameworkClass(HINSTANCE instance, const char* name, UINT style, WNDPROC procedure,
                   HBRUSH background)
{
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = style;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(kLargeIconID));
    windowClass.hIconSm = LoadIconA(instance, MAKEINTRESOURCEA(kSmallIconID));
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    RegisterClassExA(&windowClass);
}

// The floaters' background: the screen's nearest colour to their grey.
HBRUSH MakeFloaterBrush()
{
    HDC screen = GetDC(nullptr);
    if (GetDeviceCaps(screen, BITSPIXEL) <= 8 && gSkyPalette.palette != nullptr) {
        SelectPalette(screen, gSkyPalette.palette, FALSE);
        RealizePalette(screen);
    }
    COLORREF nearest = GetNearestColor(screen, ColourToPaletteRGB(kGrey4444));
    ReleaseDC(nullptr, screen);
    return CreateSolidBrush(nearest);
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
    LoadFPUControl(gSavedFPUControl);
}

bool KeepProgramFolder(HINSTANCE instance)
{
    std::string path = ProgramFilePath(instance);
    size_t slash = path.find_last_of('\\');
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
    SHORT scan = VkKeyScanA('d');
    int virtualKey = LOBYTE(scan);
    bool dHeld = scan != -1 && (GetAsyncKeyState(virtualKey) & 0x8000) != 0;
    return dHeld ? kToolboxPlain : kToolboxDrawThroughGDI;
}

void KeepCommandTail(const char* tail)
{
    size_t length = tail != nullptr ? std::strlen(tail) : 0;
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
    gResourceFileRef = -1;
    std::string programPath = ProgramFilePath(instance);
    if (!programPath.empty())
        gResourceFileRef = OpenResourceFileAt(programPath, true);
    if (gResourceFileRef == -1 && gAppFolderPath[0] != 0) {
        gResourceFileRef = OpenResourceFileAt(ResourceFilePath(), false);
    }
    return gResourceFileRef;
}

void RegisterWindowClasses(HINSTANCE instance)
{
    RegisterFrameworkClass(instance, kApplicationClass, CS_OWNDC | CS_HREDRAW | CS_VREDRAW,
                  ApplicationWindowProc, nullptr);
    RegisterFrameworkClass(instance, kWindowClass, CS_OWNDC, FrameworkWindowProc,
                  HBRUSH(GetStockObject(WHITE_BRUSH)));
    RegisterFrameworkClass(instance, kDialogClass, CS_OWNDC, FrameworkWindowProc,
                  HBRUSH(COLOR_BTNFACE + 1));
    RegisterFrameworkClass(instance, kFloaterClass, CS_OWNDC, FrameworkWindowProc, MakeFloaterBrush());
}

void LoadMenusAndAccelerators(HINSTANCE instance)
{
    gAccelerators = LoadAcceleratorsA(instance, "QVAccelerators");
    gWindowsMenuBar = LoadMenuA(instance, "QVMenus");
}

HWND CreateApplicationWindow(HINSTANCE instance)
{
    gAppWindow = CreateWindowExA(WS_EX_APPWINDOW, kApplicationClass, kApplicationWindowTitle,
                                 WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                 CW_USEDEFAULT, nullptr, gWindowsMenuBar, instance, nullptr);
    return gAppWindow;
}

LRESULT CALLBACK ApplicationWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return RouteApplicationMessage(window, message, wParam, lParam);
}

LRESULT CALLBACK FrameworkWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return RouteFrameworkMessage(window, message, wParam, lParam);
}

int RunStartupShell(HINSTANCE instance, HINSTANCE previous, LPSTR commandTail,
                    MainRoutine mainRoutine)
{
    gAppInstance = instance;
    bool folderKept = KeepProgramFolder(instance);
    OleInitialize(nullptr);
    InitCommonControls();
    gSavedFPUControl = SaveFPUControl();

    if (TbStartToolbox(ToolboxStartFlags()) != noErr) {
        ShowStartupFailure(kStrToolboxMissing);
        return 0;
    }
    gToolboxRunning = 1;

    KeepCommandTail(commandTail);
    if (!folderKept || OpenStartupResourceFile(instance) == -1) {
        ShowResourceFileFailure();
        return 1;
    }

    RealizeSkyPalette(nullptr, false);
    if (previous == nullptr)
        RegisterWindowClasses(instance);
    LoadMenusAndAccelerators(instance);
    CreateApplicationWindow(instance);

    mainRoutine();

    TbStopToolbox();
    gToolboxRunning = 0;
    OleUninitialize();
    return 0;
}
