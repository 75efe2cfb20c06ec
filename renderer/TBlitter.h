// A save-under bitmap: the mouse trackers save the pixels under a mark,
// draw the mark, and restore the pixels before it moves, without redrawing
// the sky.
#pragma once

#include "toolbox/TbGeometry.h"

#include <windows.h>

class TBlitter {
public:
    TBlitter() = default;
    virtual ~TBlitter();
    TBlitter(const TBlitter&) = delete;
    TBlitter& operator=(const TBlitter&) = delete;

    // A bitmap of this size compatible with the drawing layer's DC; any saved
    // pixels are forgotten.
    void SetBlitterSize(SInt16 width, SInt16 height);
    // Saves the pixels of the current port at (row, column), port coordinates.
    void SaveBackground(SInt32 row, SInt32 column);
    // Puts the saved pixels back; nothing when none are saved.
    void RestoreBackground();
    void BeginBlitterText() {}
    void EndBlitterText() {}

    const QDRect& GetSavedRectForTesting() const { return fSavedRect; }

private:
    void DeleteBitmap();

    QDRect fSavedRect{};
    SInt16 fWidth = 0;
    SInt16 fHeight = 0;
    HBITMAP fBitmap = nullptr;
    HGDIOBJ fBitmapBefore = nullptr;
    HDC fMemoryDC = nullptr;
};
