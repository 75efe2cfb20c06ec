// What the window procedures and the event loop need of the window layer,
// and the records they share. The window layer (framework windows and the
// desktop's layers) implements the two interfaces and installs its directory;
// until it does, no window counts as a framework window.
#pragma once

#include "toolbox/TbDrawingTypes.h"
#include "toolbox/TbEventRecord.h"

#include <windows.h>

#include <string>

class LCommander;

// The event record of the current turn of the event loop, and the Win32
// message it was made from.
extern EventRecord gEventRecord;
extern MSG gLastMessage;

// What a mouse button press hands to a window's click dispatch.
struct ClickRecord {
    QDPoint where;          // client coordinates
    QDPoint whereAgain;
    EventRecord macEvent;
    UInt8 delay;
};

constexpr UInt32 kWindowAttrModal = 0x80000000;
constexpr UInt32 kWindowAttrFirstClickActs = 0x00100000;   // a click that activates also acts
constexpr UInt32 kWindowAttrAcceptsClicks = 0x00400000;       // takes clicks

class LFrameworkWindow {
public:
    virtual ~LFrameworkWindow() = default;

    virtual LCommander* GetWindowCommander() = 0;
    virtual Boolean HasAttribute(UInt32 attribute) const = 0;
    virtual Boolean IsEnabledActiveAndVisible() const = 0;
    virtual Boolean IsActiveAndVisible() const = 0;
    virtual Boolean IsFrontOfItsLayer() const = 0;
    virtual HWND GetToolbar() const = 0;      // nil when it has none
    virtual HWND GetBottomBar() const = 0;

    virtual void ActivateInLayer() = 0;
    virtual void ActivateWindow() = 0;
    virtual void DeactivateWindow() = 0;
    virtual void SetWindowDimensions(SInt16 width, SInt16 height) = 0;
    // The paint pass: the region is in the port's local coordinates.
    virtual PortPtr GetWindowPort() = 0;
    virtual void DrawInRegion(RgnHandle region) = 0;
    virtual LRESULT HandleEraseBackground(HWND window, UINT message, WPARAM wParam,
                                          LPARAM lParam) = 0;
    virtual LRESULT HandleNotify(HWND window, WPARAM wParam, LPARAM lParam) = 0;
    virtual Boolean TakesHitAt(QDPoint clientPoint) = 0;
    virtual void UpdateCursor(QDPoint clientPoint, const EventRecord& event) = 0;
    virtual void DispatchClick(ClickRecord& click) = 0;
    virtual void DispatchMiddleClick(ClickRecord& click) = 0;
    virtual void DispatchRightClick(ClickRecord& click) = 0;
    // Sizes as (vertical, horizontal).
    virtual void GetMinMaxSize(QDPoint& minimum, QDPoint& maximum) const = 0;
    virtual Boolean PointInGrowBox(POINT screenPoint) = 0;
    virtual void WindowRestored() = 0;
    virtual void WindowMaximized() = 0;
    virtual void WindowMinimized() = 0;
};

class LWindowDirectory {
public:
    virtual ~LWindowDirectory() = default;

    virtual LFrameworkWindow* FindWindowByHandle(HWND window) = 0;
    // The Win32 window of the active modal framework window, or nil.
    virtual HWND ActiveModalWindow() = 0;
    // The toolbar of the front regular window, or nil.
    virtual HWND FrontToolbar() = 0;
    // Whether a window is shown that is neither hidden while suspended nor
    // minimised: only then does resuming bring the desktop back.
    virtual Boolean HasWindowToResume() = 0;
    virtual void ResumeDesktop() = 0;
    virtual void SuspendDesktop() = 0;
    // The pane tracking the mouse takes the button's release.
    virtual void NoteMouseUp(const EventRecord& event) = 0;
    virtual HWND ToolTipWindow() = 0;
};

extern LWindowDirectory* gWindowDirectory;

// The framework window of a Win32 window, or nil.
LFrameworkWindow* FindWindowByHandle(HWND window);

// The whole text of a combo box item, however long; false (and an empty
// text) when the box has no such item.
bool ReadComboItemText(HWND comboBox, int item, std::string& text);

// A failure thrown by a handler inside a window procedure must not unwind
// through the system's frames that called the procedure: the procedure keeps
// it, and whoever dispatched the message throws it again afterwards.
void RethrowWindowProcedureFailure();
// Called inside a catch block of a window procedure: keeps the failure being
// handled, unless one is kept already, for RethrowWindowProcedureFailure.
void KeepWindowProcedureFailure();

// The routing of messages of the hidden application window and of framework
// windows.
LRESULT RouteApplicationMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT RouteFrameworkMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
