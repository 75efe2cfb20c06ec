// The Win32 entry point and the start-up shell: the platform steps of
// core/w_MacToolbox.h, the sky palette and the framework's window classes,
// whose procedures route every message to the framework's windows.
#pragma once

#include <windows.h>

void RegisterWindowClasses(HINSTANCE instance);

LRESULT CALLBACK ApplicationWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK FrameworkWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
