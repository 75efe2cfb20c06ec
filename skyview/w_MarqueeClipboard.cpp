// The marquee's area to the Win32 clipboard as a bitmap.
#include "skyview/TMarquee.h"

#include "core/UDebugging.h"
#include "toolbox/TbEnvironment.h"
#include "toolbox/TbWindows.h"

#include <windows.h>

namespace {

// The reports go on: a half-made copy still leaves the clipboard closed
// and every handle given back.
void Check(bool worked)
{
    if (!worked)
        SignalString_("!(worked)");
}

// The area inside the outline of the rectangle (port coordinates), copied
// from the window's pixels into a new bitmap.
HBITMAP CopyInsideOutline(HWND window, const QDRect& rect, const QDRect& portRect)
{
    const int width = rect.right - rect.left - 2;
    const int height = rect.bottom - rect.top - 2;
    HDC windowDC = GetDC(window);
    HDC memoryDC = CreateCompatibleDC(windowDC);
    HBITMAP bitmap = CreateCompatibleBitmap(windowDC, width, height);
    HGDIOBJ before = SelectObject(memoryDC, bitmap);
    BitBlt(memoryDC, 0, 0, width, height, windowDC, rect.left - portRect.left + 1, rect.top - portRect.top + 1,
           SRCCOPY);
    if (SelectObject(memoryDC, before) != bitmap)
        SignalString_("!(shouldBeOurBitMap == bitmapHandle)");
    Check(DeleteDC(memoryDC) != 0);
    Check(ReleaseDC(window, windowDC) != 0);
    return bitmap;
}

} // namespace

void CopyMarqueeToClipboard(const TMarquee* marquee)
{
    PortPtr port = marquee->GetPort();
    const QDRect& rect = marquee->GetRect();
    if (port == nullptr || rect.right - rect.left <= 2 || rect.bottom - rect.top <= 2) {
        TbBeep(1);
        return;
    }
    HWND window = TbNativeWindowForPort(port);
    if (!OpenClipboard(window)) {
        TbBeep(1);
        return;
    }
    Check(EmptyClipboard() != 0);
    HBITMAP bitmap = CopyInsideOutline(window, rect, port->portRect);
    if (SetClipboardData(CF_BITMAP, bitmap) != bitmap)
        SignalString_("!(dataHandle == bitmap)");
    Check(CloseClipboard() != 0);
}
