// The sky palette: on screens of 8 bits per pixel or fewer the program uses
// one logical palette, the system colours at both ends and the sky colours of
// colour table 1012 between them.
#pragma once

#include "core/UColourConversions.h"
#include "toolbox/TbDrawingTypes.h"

#include <windows.h>

struct TSkyPalette {
    // The palette as a Toolbox colour table, entry values 0 to n - 1: the
    // colours of every new 8-bit offscreen world. Nil when not built.
    CTabHandle colourTable = nullptr;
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
