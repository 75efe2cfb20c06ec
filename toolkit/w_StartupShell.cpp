/*
 * Brings the program up and down around its main routine and registers the four window classes it
 * draws with. RunStartupShell works in a fixed order: platform services, Toolbox, resource file,
 * palette, classes, menus, the application window, then mainRoutine, and after it the Toolbox and
 * OLE stops. The two window procedures do no work of their own; they hand each message to the
 * routing functions.
 */
#include "toolkit/w_StartupShell.h"

#include "core/HeaderStatics.h"
#include "core/UColourConversions.h"
#include "core/w_MacToolbox.h"
#include "toolbox/Toolbox.h"
#include "toolkit/SkyPalette.h"
#include "toolkit/w_WindowRouting.h"

#include <commctrl.h>
#include <ole2.h>

namespace {

enum : int {
    kLargeIconID = 128,
    kSmallIconID = 150,
};

void RegisterFrameworkClass(HINSTANCE instance, const char* name, UINT style, WNDPROC procedure,
                   HBRUSH background)
{
    // Fields not set below stay zero, which registers the class without a menu or extra bytes.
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
    // At 8 bits a pixel or fewer the screen shows palette colours, so the sky palette goes into
    // the DC first; GetNearestColor then answers from it.
    if (GetDeviceCaps(screen, BITSPIXEL) <= 8 && gSkyPalette.palette != nullptr) {
        SelectPalette(screen, gSkyPalette.palette, FALSE);
        RealizePalette(screen);
    }
    COLORREF nearest = GetNearestColor(screen, ColourToPaletteRGB(kGrey4444));
    ReleaseDC(nullptr, screen);
    return CreateSolidBrush(nearest);
}

} // namespace

void RegisterWindowClasses(HINSTANCE instance)
{
    RegisterFrameworkClass(instance, kApplicationClass, CS_OWNDC | CS_HREDRAW | CS_VREDRAW,
                  ApplicationWindowProc, nullptr);
    RegisterFrameworkClass(instance, kWindowClass, CS_OWNDC, FrameworkWindowProc,
                  HBRUSH(GetStockObject(WHITE_BRUSH)));
    // A class background may be a system colour's index plus one in place of a brush; the one
    // added keeps index 0 apart from no brush.
    RegisterFrameworkClass(instance, kDialogClass, CS_OWNDC, FrameworkWindowProc,
                  HBRUSH(COLOR_BTNFACE + 1));
    RegisterFrameworkClass(instance, kFloaterClass, CS_OWNDC, FrameworkWindowProc, MakeFloaterBrush());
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
    // The result is kept and tested only once the Toolbox runs, together with the resource file.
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
    // Win32 passes a null previous instance, so the classes are registered in each process before
    // CreateApplicationWindow.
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
