// Conversions between the program's colours (three unsigned 16-bit
// components) and Win32 colour values.
#pragma once

#include "toolbox/ToolboxTypes.h"

#include <windows.h>

// The drawing layer takes colours by reference; these hand one on as it is.
inline const RGBColor& AsConstColour(const RGBColor& colour) { return colour; }
inline RGBColor& AsColour(RGBColor& colour) { return colour; }

// Six bytes, three big-endian components, from a source of any alignment.
void LoadColour(const void* source, RGBColor& colour);

inline Boolean ColoursEqual(const RGBColor& a, const RGBColor& b) { return a == b; }
inline Boolean ColoursDiffer(const RGBColor& a, const RGBColor& b) { return !(a == b); }

// A palette-relative colour: each byte the high byte of the rounded component.
COLORREF ColourToPaletteRGB(const RGBColor& colour);
// Each byte b of a Win32 colour as the component b << 8.
void PaletteRGBToColour(COLORREF value, RGBColor& colour);
