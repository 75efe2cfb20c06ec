// Handing a web address to the shell, which opens it in the user's default
// browser. Only http and https addresses go there: the shell runs whatever
// it is given, so a path, a program or any other scheme would start
// something other than a page.
#pragma once

#include "toolbox/ToolboxTypes.h"

#include <string>

// Whether the text is an http or https address (scheme in any case).
Boolean IsWebPageAddress(const std::string& text);

// Opens a web page through the shell; false when the text is not a web
// page's address or the shell could not open it. A failure is told to the
// user while the application is on duty.
Boolean LaunchWithShell(const char* text);

// The shell's own call, replaceable by tests: answers the shell's result
// (above 32 when it worked).
using ShellOpenFunc = SInt64 (*)(const char* text);
// Installs a stand-in (nil: the shell again); the previous one.
ShellOpenFunc InstallShellOpenForTesting(ShellOpenFunc open);
