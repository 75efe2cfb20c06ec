// The sky palette: on screens of 8 bits per pixel or fewer the program uses
// one logical palette, the system colours at both ends and the sky colours of
// colour table 1012 between them.
#pragma once

#include "toolbox/ToolboxTypes.h"

#include <windows.h>

struct TSkyPalette {
    LOGPALETTE* record = nullptr;
    HPALETTE palette = nullptr;

    TSkyPalette() = default;
    TSkyPalette(const TSkyPalette&) = delete;
    TSkyPalette& operator=(const TSkyPalette&) = delete;
    virtual ~TSkyPalette();

    void BuildSkyPalette(SInt16 colourTableID);
    void ReleaseSkyPalette();
};

extern TSkyPalette gSkyPalette;

constexpr SInt16 kSkyColourTableID = 1012;

SInt16 GetScreenDepth();
bool RealizeSkyPalette(HWND window, bool forceBackground);

// A palette-relative colour: each byte the high byte of the rounded component.
COLORREF ColourToPaletteRGB(const RGBColor& colour);
