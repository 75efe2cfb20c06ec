/*
 * Keeps a list that pairs Win32 windows with drawing ports, and answers window questions by
 * looking up one side from the other. Associating creates a port and adds its pair; removing takes
 * out the pair and frees the port, so the list owns the ports it holds. Hit testing, dragging and
 * the update bracket go through these lookups and treat an unbound window or port as nothing to
 * act on. The update bracket narrows a port's visible region and must be closed to widen it again.
 */
#include "toolbox/TbWindows.h"

#include "toolbox/TbKeys.h"
#include "toolbox/TbPortInternals.h"
#include "toolbox/TbPorts.h"
#include "toolbox/TbRegions.h"

#include <windows.h>

#include <algorithm>
#include <vector>

namespace {

// Few windows are ever bound at once, so a list is quick enough and keeps
// the order of binding.
struct Binding {
    HWND window;
    PortPtr port;
};
std::vector<Binding> sBindings;

constexpr QDRect kWideOpen = {-32768, -32768, 32767, 32767};

std::vector<Binding>::iterator FindByPort(PortPtr port)
{
    return std::find_if(sBindings.begin(), sBindings.end(),
                        [port](const Binding& b) { return b.port == port; });
}

std::vector<Binding>::iterator FindByWindow(HWND window)
{
    return std::find_if(sBindings.begin(), sBindings.end(),
                        [window](const Binding& b) { return b.window == window; });
}

QDRect ClientBounds(HWND window)
{
    RECT client = {};
    GetClientRect(window, &client);
    // Port coordinates are 16-bit, so a client area wider or taller than 32767 is cut to that size
    // instead of wrapping to a negative one.
    auto clamp = [](LONG value) { return SInt16(std::clamp<LONG>(value, 0, 32767)); };
    return QDRect{0, 0, clamp(client.bottom), clamp(client.right)};
}

bool IsPrimaryButtonDown()
{
    // With swapped buttons the primary one is the right button's key code. The high bit of the key
    // state tells that it is down now.
    int button = TbMouseButtonsSwapped() ? VK_RBUTTON : VK_LBUTTON;
    return (UInt16(TbAsyncKeyState(button)) & 0x8000) != 0;
}

} // namespace

PortPtr TbAssociateNativeWindow(HWND__* window)
{
    if (window == nullptr)
        return nullptr;
    if (PortPtr existing = TbPortForNativeWindow(window))
        return existing;
    auto port = new DrawingPort{};
    if (!TbInitPortRecord(port, ClientBounds(window))) {
        delete port;
        return nullptr;
    }
    // This has to follow the record's initialisation, which supplies the region being set. The
    // pair is added last, so a port whose setup failed can never be found.
    TbRectToRegion(port->visRgn, &kWideOpen);
    port->nativeWindow = window;
    sBindings.push_back({window, port});
    return port;
}

void TbRemoveNativeAssociation(PortPtr port)
{
    auto found = FindByPort(port);
    if (found == sBindings.end())
        return;
    // The pair goes before the port is freed, so no later lookup can return a dangling pointer.
    sBindings.erase(found);
    TbFreePortRecord(port);
    delete port;
}

HWND__* TbNativeWindowForPort(PortPtr port)
{
    auto found = FindByPort(port);
    return found != sBindings.end() ? found->window : nullptr;
}

PortPtr TbPortForNativeWindow(HWND__* window)
{
    auto found = FindByWindow(window);
    return found != sBindings.end() ? found->port : nullptr;
}

void TbSetWindowReference(PortPtr port, std::intptr_t reference)
{
    if (port != nullptr)
        port->refCon = reference;
}

std::intptr_t TbGetWindowReference(PortPtr port)
{
    return port != nullptr ? port->refCon : 0;
}

PortPtr TbFrontWindow()
{
    // The walk goes down the desktop's z-order from the top. Windows of other programs turn up too
    // and are passed over because they have no pair in the list.
    for (HWND window = GetTopWindow(nullptr); window != nullptr;
         window = GetWindow(window, GW_HWNDNEXT)) {
        if (!IsWindowVisible(window))
            continue;
        if (PortPtr port = TbPortForNativeWindow(window))
            return port;
    }
    return nullptr;
}

SInt16 TbFindWindow(QDPoint globalPoint, PortPtr* port)
{
    *port = nullptr;
    POINT screen = {globalPoint.h, globalPoint.v};
    HWND under = WindowFromPoint(screen);
    // A child control belongs to the top-level window that holds it.
    HWND top = under != nullptr ? GetAncestor(under, GA_ROOT) : nullptr;
    // A null window is never bound, so a point over no window also ends as kPartDesk.
    PortPtr found = TbPortForNativeWindow(top);
    if (found == nullptr)
        return kPartDesk;
    *port = found;
    RECT client = {};
    GetClientRect(top, &client);
    // The client rectangle starts at 0, 0, so the screen point must be converted before the test.
    // Whatever lies on the window outside that rectangle, borders included, counts as kPartDrag.
    POINT local = screen;
    ScreenToClient(top, &local);
    return PtInRect(&client, local) ? kPartContent : kPartDrag;
}

void TbDragWindow(PortPtr port, QDPoint startPoint)
{
    HWND window = TbNativeWindowForPort(port);
    // The move loop ends on the button's release; without a pressed button
    // there is nothing to follow and it must not start.
    if (window == nullptr || !IsPrimaryButtonDown())
        return;
    // A press reported on the caption starts Windows' own move loop in the default window
    // procedure. SendMessage waits for the handling, so the call returns after the move has ended.
    SendMessageA(window, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(startPoint.h, startPoint.v));
}

void TbBeginUpdate(PortPtr port)
{
    HWND window = TbNativeWindowForPort(port);
    if (window == nullptr)
        return;
    // GetUpdateRgn fills an existing region, hence the empty one made first. Only the bounding box
    // is used, so separate damaged areas are drawn as one rectangle. If the call fails, the box
    // stays empty.
    HRGN update = CreateRectRgn(0, 0, 0, 0);
    RECT box = {};
    if (GetUpdateRgn(window, update, FALSE) != ERROR)
        GetRgnBox(update, &box);
    DeleteObject(update);
    // The visible region is in local coordinates, the update box in client
    // coordinates; the port's origin sits at the client's top-left.
    QDRect local = {SInt16(box.top + port->portRect.top), SInt16(box.left + port->portRect.left),
                    SInt16(box.bottom + port->portRect.top),
                    SInt16(box.right + port->portRect.left)};
    // With the port's top-left at 50, 100 (top, left), a box starting at 20, 10 becomes 70, 110.
    // The box has to be read before ValidateRect, which empties the update region.
    TbRectToRegion(port->visRgn, &local);
    ValidateRect(window, nullptr);
}

void TbEndUpdate(PortPtr port)
{
    // The lookup also guards the access to the port: nil or a pointer no longer bound is not
    // dereferenced.
    if (TbNativeWindowForPort(port) != nullptr)
        TbRectToRegion(port->visRgn, &kWideOpen);
}

void TbSetArrowCursor()
{
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
}

void TbObscureCursor()
{
    SetCursor(nullptr);
}
