// Where plug-ins' menu items go and the commands they carry: plug-in n has
// the about command 5600 + n, the settings command 5651 + n and the window
// command 5702 + n. Numbers run from 1 to 50, so each range holds 50.
#pragma once

#include "toolkit/LMenu.h"
#include "toolkit/LMenuBar.h"

constexpr SInt16 kAboutPluginMenuID = 12;   // "About Plug-in" in the Help menu
constexpr SInt16 kPluginSettingsMenuID = 6; // "Plug-in" in the Settings menu
constexpr SInt16 kPluginWindowMenuID = kWindowMenuID;

constexpr CommandT kPluginAboutBase = 5600;
constexpr CommandT kPluginSettingsBase = 5651;
constexpr CommandT kPluginWindowBase = 5702;
constexpr SInt16 kMostPluginNumber = 50;

// AddItemAt's position past any last item.
constexpr SInt16 kMenuEnd = 9999;
