// Window layering over the Win32 z-order: modal windows on top, floating
// windows (palettes) below them, regular windows below those. Decides which
// window may be active, brings windows forward within their layer, shows and
// hides them without breaking the layers, and disables every other window
// while a modal one is up. Also makes the Win32 window of each LWindow.
#pragma once

#include "toolkit/LWindow.h"

constexpr ResType kResType_WINd = FourCharCode("WINd");
constexpr UINT kMessage_TitleHighlight = 0x438;   // wParam 1: draw the title active

// A 'WINd' resource.
struct SWindResource {
    QDRect bounds;          // content, screen coordinates
    SInt16 procID;          // the window definition ID
    SInt16 visible;
    SInt16 goAway;
    SInt32 refCon;          // the window kind in its high 16 bits
    Str255 title;
    SInt16 positioning;
};

// What a window definition ID makes of the Win32 window.
struct SNativeWindowStyle {
    const char* className;
    DWORD style;
    DWORD exStyle;
    Boolean hasMenuBar;
};

class UDesktop {
public:
    // Parses a 'WINd' resource's bytes; false when they are too short for
    // the fields they announce.
    static Boolean ParseWindResource(const UInt8* bytes, SInt32 size, SWindResource& wind);
    // False for a definition ID the program does not know.
    static Boolean StyleForProcID(SInt16 procID, SNativeWindowStyle& style);
    // The content rectangle placed by the positioning code.
    static QDRect PositionContent(const QDRect& bounds, SInt16 positioning);
    static SInt16 WindowKindOf(SInt32 refCon);
    // Makes the Win32 window for the 'WINd' resource and binds a port to it.
    // A 'WINd' too short for its fields throws mapReadErr, as a damaged
    // resource.
    static PortPtr CreateNativeWindow(LWindow* window, SInt16 windID);

    static LWindow* FrontRegularWindow();
    static LWindow* FrontFloatingWindow();
    static LWindow* BackFloatingWindow();
    static LWindow* BackModalWindow();
    static LWindow* ActiveModalWindow();
    static Boolean FrontWindowIsModal();
    static Boolean IsFrontOfLayer(LWindow* window);

    static void SelectWindowInLayer(LWindow* window);
    static void ShowWindowInLayer(LWindow* window);
    static void HideWindowInLayer(LWindow* window);
    static void ActivateWindowInLayer(LWindow* window);
    static void SetTitleHighlight(LWindow* window, Boolean on);
    static void DisableOtherWindows(LWindow* except);
    static void ReenableWindows();
    static void EnableAllWindows();
    static void ActivateFrontWindows();
    static void SuspendDesktop();
    static void ResumeDesktop();

private:
    static Boolean ActivationAllowed(LWindow* window);
    static LWindow* FrontOfLayer(UInt32 layer);
    static LWindow* BackOfLayer(UInt32 layer);
    static void HideModal(LWindow* window, Boolean wasActive);
    static void HideRegular(LWindow* window);
    static void ActivateNextBelow(HWND window);
    template <class Op>
    static void ForEachThreadWindow(Op op);
};

extern Boolean gDesktopSuspended;

// Window rectangles on the screen, and the band a window lies in.
class UWindows {
public:
    static Boolean IsTopmost(HWND window);
    static PortPtr FindWindowPortByTitle(ConstStringPtr title);
    static QDRect GetContentRectOnScreen(HWND window);
    static QDRect GetStructureRectOnScreen(HWND window);
};
