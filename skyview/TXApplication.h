// The program's application object. For now only what the solar-system
// bodies read of it: the user's preferences, and the screen depth it keeps.
#pragma once

#include "toolbox/ToolboxTypes.h"

struct TPreferences {
    // The Moon is drawn larger than life when it would be small.
    Boolean fEnlargedMoon = false;
};

class TXApplication {
public:
    TPreferences fPreferences;
};

// None before the application object is built.
extern TXApplication* gXApplication;
// Bits per pixel of the screen, stored by the application object at start-up
// and when the display changes.
extern SInt16 gScreenDepth;
