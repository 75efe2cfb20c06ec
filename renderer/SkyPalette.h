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

    // Does nothing on screens deeper than 8 bits, which need no palette.
    void BuildSkyPalette(SInt16 colourTableID);
    // The palette of the screen's system colours around the colours of the
    // table; without a table (or with an empty one) the system colours alone.
    void BuildFromColourTable(Handle table);
    void ReleaseSkyPalette();
};

extern TSkyPalette gSkyPalette;

constexpr SInt16 kSkyColourTableID = 1012;

SInt16 GetScreenDepth();
bool RealizeSkyPalette(HWND window, bool forceBackground);

// A palette-relative colour: each byte the high byte of the rounded component.
COLORREF ColourToPaletteRGB(const RGBColor& colour);
