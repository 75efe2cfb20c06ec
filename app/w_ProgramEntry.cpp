// The program's Win32 entry: the start-up shell prepares the platform and
// runs the main routine between its set-up and its stop.
#include "app/Startup.h"
#include "toolkit/w_StartupShell.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandTail, int)
{
    return RunStartupShell(instance, previous, commandTail, AppMain);
}
