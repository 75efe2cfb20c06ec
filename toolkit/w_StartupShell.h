// The start-up shell: the platform steps of core/w_MacToolbox.h, the sky
// palette and the framework's window classes, whose procedures route every
// message to the framework's windows. The program's Win32 entry hands the
// shell its main routine.
#pragma once

#include <windows.h>

void RegisterWindowClasses(HINSTANCE instance);

LRESULT CALLBACK ApplicationWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK FrameworkWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Prepares the platform, calls the main routine between the window set-up
// and the Toolbox stop, and answers the program's exit code.
using MainRoutine = void (*)();
int RunStartupShell(HINSTANCE instance, HINSTANCE previous, LPSTR commandTail,
                    MainRoutine mainRoutine);
