// The Help menu's Manual: the program's own manual page, a file beside the
// program, shown in a running web browser.
#pragma once

#include "core/LCommander.h"

#include <string>

constexpr CommandT cmd_Manual = 8010;

// The manual page's address as a browser takes it: "file:///" and the full
// path with forward slashes, characters outside an address's own
// percent-encoded.
std::string ManualPageAddress();

// Sends the manual page to a running browser; when none takes it, tells the
// user which file the manual is. Never through the shell, which would run
// whatever is at that path.
void OpenManual();
