// Window glue: the binding between a Win32 top-level window and the drawing
// port the framework keeps for it, the window record's reference, the front
// window, finding the window under a point, dragging, the update bracket and
// the arrow cursor.
#pragma once

#include "toolbox/TbDrawingTypes.h"

#include <cstdint>

// Part codes of TbFindWindow.
enum : SInt16 {
    kPartDesk = 0,        // no window of ours there
    kPartContent = 3,     // the client area
    kPartDrag = 4,        // the frame or title bar
};

// Makes a port for the window and binds them: the port draws into the
// window's client area, its port rectangle is the client rectangle and its
// visible region is wide open (-32768 to 32767), since Win32 clips the
// window's pixels itself. Binding a window twice gives its existing port.
// Nil for a nil window or when the port cannot be made. The port is not made
// current.
PortPtr TbAssociateNativeWindow(HWND__* window);
// Undoes the binding and frees the port. When it was current, no port is
// current afterwards. A port that is not bound changes nothing.
void TbRemoveNativeAssociation(PortPtr port);

HWND__* TbNativeWindowForPort(PortPtr port);    // nil for nil or an unbound port
PortPtr TbPortForNativeWindow(HWND__* window);   // nil when the window has none

// The window record's reference: any pointer-sized value (the framework
// keeps its window object there). Nil ports read 0 and ignore writes.
void TbSetWindowReference(PortPtr port, std::intptr_t reference);
std::intptr_t TbGetWindowReference(PortPtr port);

// The port of the top-most visible bound window, or nil.
PortPtr TbFrontWindow();

// The bound window under a global point and what part of it is there; the
// port is nil with kPartDesk.
SInt16 TbFindWindow(QDPoint globalPoint, PortPtr* port);

// Lets the user move the window with the mouse from the given global point,
// when the primary button is still down; otherwise nothing happens. Windows
// keeps the window on the screen, so no limit is taken.
void TbDragWindow(PortPtr port, QDPoint startPoint);

// The update bracket: between the two calls the port's visible region is the
// window's part that needs drawing, which counts as drawn afterwards.
void TbBeginUpdate(PortPtr port);
void TbEndUpdate(PortPtr port);

// Shows the standard arrow cursor.
void TbSetArrowCursor();
// Hides the cursor until the mouse next moves (the window then sets it
// again as the mouse enters).
void TbObscureCursor();
