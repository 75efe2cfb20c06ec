// Whether the movie features can be offered: found out once at start-up.
#pragma once

#include "toolbox/ToolboxTypes.h"

extern Boolean gQuickTimePresent;

using GestaltProc = OSErr (*)(OSType selector, SInt32* response);
using StartMoviesProc = OSErr (*)();

// Asks the environment for the movie services and starts them. The second
// form takes the two Toolbox calls to use, so a system without them can be
// tried.
void CheckQuickTime();
void CheckQuickTime(GestaltProc gestalt, StartMoviesProc startMovies);

// False until CheckQuickTime has found the movie services and started them.
Boolean QuickTimeIsPresent();
