/*
 * Copies a rectangle of pixels into a memory bitmap and back. SetBlitterSize has to come first;
 * SaveBackground then records where the pixels came from in fSavedRect, and RestoreBackground
 * returns them there. Without a bitmap, drawing DC or port, both do nothing.
 */
#include "renderer/TBlitter.h"

#include "toolbox/TbPorts.h"
#include "toolkit/PelloryGDI.h"

TBlitter::~TBlitter()
{
    DeleteBitmap();
}

void TBlitter::DeleteBitmap()
{
    if (fMemoryDC != nullptr) {
        // GDI does not delete a bitmap that is selected into a DC, so the former one goes back
        // first.
        SelectObject(fMemoryDC, fBitmapBefore);
        DeleteDC(fMemoryDC);
    }
    if (fBitmap != nullptr)
        DeleteObject(fBitmap);
    fMemoryDC = nullptr;
    fBitmap = nullptr;
    fBitmapBefore = nullptr;
}

void TBlitter::SetBlitterSize(SInt16 width, SInt16 height)
{
    DeleteBitmap();
    // Emptied so that a restore before the next save copies nothing.
    fSavedRect = QDRect{};
    fWidth = width;
    fHeight = height;
    HDC current = gGDI.GetCurrentDC();
    fMemoryDC = CreateCompatibleDC(current);
    if (fMemoryDC == nullptr)
        return;
    // Compatible with the drawing DC, not with the new memory DC, which
    // would give a one-bit bitmap.
    HDC screen = current != nullptr ? nullptr : GetDC(nullptr);
    // The screen's DC is borrowed when there is no drawing DC, and released straight after.
    fBitmap = CreateCompatibleBitmap(current != nullptr ? current : screen, width, height);
    if (screen != nullptr)
        ReleaseDC(nullptr, screen);
    if (fBitmap == nullptr) {
        DeleteBitmap();
        return;
    }
    fBitmapBefore = SelectObject(fMemoryDC, fBitmap);
}

void TBlitter::SaveBackground(SInt32 row, SInt32 column)
{
    PortPtr port = TbGetCurrentPort();
    HDC current = gGDI.GetCurrentDC();
    if (fBitmap == nullptr || current == nullptr || port == nullptr)
        return;
    // Port coordinates become DC coordinates by taking off the port's origin: row 50 in a port
    // whose top is 20 is read at 30.
    BitBlt(fMemoryDC, 0, 0, fWidth, fHeight, current, column - port->portRect.left, row - port->portRect.top,
           SRCCOPY);
    fSavedRect = QDRect{SInt16(row), SInt16(column), SInt16(row + fHeight), SInt16(column + fWidth)};
}

void TBlitter::RestoreBackground()
{
    PortPtr port = TbGetCurrentPort();
    HDC current = gGDI.GetCurrentDC();
    const bool saved = fSavedRect.bottom > fSavedRect.top && fSavedRect.right > fSavedRect.left;
    if (!saved || fBitmap == nullptr || current == nullptr || port == nullptr)
        return;
    // The rectangle stays recorded, so the same pixels can be put back repeatedly.
    BitBlt(current, fSavedRect.left - port->portRect.left, fSavedRect.top - port->portRect.top, fWidth, fHeight,
           fMemoryDC, 0, 0, SRCCOPY);
}
