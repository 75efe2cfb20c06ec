// The Win32 font of a set of text settings, for the calls that measure or
// draw text.
#pragma once

#include "toolbox/TbDrawingTypes.h"

#include <windows.h>

#include <string>

// The face name of a font number (see TbFonts.h).
std::string FaceNameOfFontNumber(SInt16 font);

// A new font; the caller deletes it. An empty name gives the system font's.
HFONT NewTextFont(const std::string& faceName, SInt32 pixelSize, UInt8 face);

// The font of the port's text settings.
HFONT NewPortFont(PortPtr port);
