/*
 * Takes native messages in turns and carries Toolbox-style events to the menus, the windows and
 * the command target. RunEventTurn delivers one message or idles, serves the loop queue, then
 * refreshes menus and toolbar if gMenusDirty was set on the way. A refresh asks the current target
 * for the status of commands and copies the answers into items, titles and buttons. Dispatchers
 * are linked through mNext from gEventDispatcherStack, and RunAddOns works along that chain from
 * its far end.
 */
#include "toolkit/LEventDispatcher.h"

#include "core/LCommander.h"
#include "core/LIdler.h"
#include "core/LString.h"
#include "core/UDebugging.h"
#include "toolbox/TbEventRecord.h"
#include "toolbox/TbEvents.h"
#include "toolbox/TbPorts.h"
#include "toolbox/TbRegions.h"
#include "toolbox/TbWindows.h"
#include "toolkit/LMenuBar.h"
#include "toolkit/w_WindowRouting.h"

#include <commctrl.h>

LEventDispatcher* gEventDispatcherStack = nullptr;

namespace {

// Win32 draws and removes the menu-title highlight itself.
void RemoveMenuHighlight() {}

struct ItemStatus {
    Boolean enabled = false;
    Boolean usesMark = false;
    UInt16 mark = 0;
    Str255 name = {0};
};

// The defaults in ItemStatus are the answer when there is no target: disabled, no mark, no new
// name.
ItemStatus AskStatus(CommandT command)
{
    ItemStatus status;
    if (LCommander* target = LCommander::GetTarget())
        target->DispatchCommandStatus(command, status.enabled, status.usesMark, status.mark,
                                      status.name);
    return status;
}

// Enabling an item also flags its menu, which RefreshMenuTitles reads later to decide on the
// title. A status that uses no mark, or has an empty name, leaves the item's mark or text as it
// was.
void ApplyStatus(LMenu& menu, SInt16 item, const ItemStatus& status)
{
    if (status.enabled) {
        menu.EnableItem(item);
        menu.SetHasEnabledItems(true);
    } else {
        menu.DisableItem(item);
    }
    if (status.usesMark)
        menu.SetItemChecked(item, status.mark != 0);
    if (status.name[0] != 0) {
        Str255 storage = {0};
        LString text(storage, sizeof storage);
        text.Assign(status.name);
        menu.SetItemTextAt(item, text);
    }
}

constexpr SInt32 kNoCommand = -1;   // an item standing for its synthetic command

void RefreshItem(LMenu& menu, SInt16 item, CommandT command)
{
    // A positive command is asked about as it stands, and -1 through the item's synthetic command.
    // Zero disables the item. Another negative number, -2 say, asks nobody and leaves the item
    // alone, but a plain one still counts as enabled for its menu.
    if (command > 0 || command == kNoCommand) {
        CommandT asked = command == kNoCommand ? menu.SyntheticCommand(item) : command;
        ApplyStatus(menu, item, AskStatus(asked));
    } else if (command == 0) {
        menu.DisableItem(item);
    } else if (menu.IsItemStatePlain(item)) {
        menu.SetHasEnabledItems(true);
    }
}

void RefreshToolbarButton(HWND toolbar, int index)
{
    TBBUTTON button = {};
    Boolean success = SendMessageA(toolbar, TB_GETBUTTON, WPARAM(index), LPARAM(&button)) != 0;
    SignalIfNot_(success);
    // A button without a command keeps its state; the enable and check messages below address
    // buttons by command, not by index.
    if (!success || button.idCommand == 0)
        return;
    ItemStatus status = AskStatus(button.idCommand);
    success = SendMessageA(toolbar, TB_ENABLEBUTTON, WPARAM(button.idCommand),
                           MAKELPARAM(status.enabled ? TRUE : FALSE, 0)) != 0;
    SignalIfNot_(success);
    Boolean checked = status.usesMark && status.mark != 0;
    success = SendMessageA(toolbar, TB_CHECKBUTTON, WPARAM(button.idCommand),
                           MAKELPARAM(checked ? TRUE : FALSE, 0)) != 0;
    SignalIfNot_(success);
}

} // namespace

LEventDispatcher::LEventDispatcher() : mNext(gEventDispatcherStack), mMouseRegion(TbNewRegion())
{
    gEventDispatcherStack = this;
    RemoveMenuHighlight();
}

LEventDispatcher::~LEventDispatcher()
{
    TbDisposeRegion(mMouseRegion);
    // Dispatchers go in the reverse order of their making; one that goes out
    // of turn must not leave the stack pointing at it.
    if (gEventDispatcherStack == this) {
        gEventDispatcherStack = mNext;
        return;
    }
    // A dispatcher that is not on top is unlinked from the middle: with C on B on A, deleting B
    // makes C point at A.
    for (LEventDispatcher* d = gEventDispatcherStack; d != nullptr; d = d->mNext) {
        if (d->mNext == this) {
            d->mNext = mNext;
            break;
        }
    }
}

void LEventDispatcher::RunIdleWork(const EventRecord& event)
{
    ServeIdleQueue(event);
}

void LEventDispatcher::RefreshMenus()
{
    if (gMenuBarObject != nullptr) {
        RefreshMenuItems();
        RefreshMenuTitles();
    }
    RefreshToolbar();
}

void LEventDispatcher::RefreshMenuItems()
{
    LMenu* menu = nullptr;
    // The flags are cleared before any item is asked, because RefreshItem can set them but not
    // clear them; without this pass a menu whose items had all become disabled would keep an
    // enabled title.
    while (gMenuBarObject->StepToNextMenu(menu))
        menu->SetHasEnabledItems(false);
    SInt16 item = 0;
    HMENU menuH = nullptr;
    menu = nullptr;
    CommandT command = 0;
    while (gMenuBarObject->StepToNextCommand(item, menuH, menu, command))
        RefreshItem(*menu, item, command);
}

// Without a target the menus keep their own state.
void LEventDispatcher::RefreshMenuTitles()
{
    if (LCommander::GetTarget() == nullptr)
        return;
    LMenu* menu = nullptr;
    while (gMenuBarObject->StepToNextMenu(menu)) {
        // Item 0 stands for the title. It is enabled if the target enables the menu's own
        // synthetic command or an enabled item was found, so RefreshMenuItems has to run first.
        if (AskStatus(menu->SyntheticCommand(0)).enabled)
            menu->SetHasEnabledItems(true);
        if (menu->HasEnabledItems())
            menu->EnableItem(0);
        else
            menu->DisableItem(0);
    }
}

void LEventDispatcher::RefreshToolbar()
{
    if (LCommander::GetTarget() == nullptr || gWindowDirectory == nullptr)
        return;
    HWND toolbar = gWindowDirectory->FrontToolbar();
    if (toolbar == nullptr)
        return;
    int count = int(SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
        RefreshToolbarButton(toolbar, i);
}

Boolean LEventDispatcher::RunAddOns(SInt32 message, void* parameter)
{
    // The recursion reaches the dispatcher made first before any add-ons run. With B on top of A,
    // a call on B runs A's add-ons; if they refuse, B's are not run and the result is false.
    Boolean outerAllows = mNext != nullptr ? mNext->RunAddOns(message, parameter) : true;
    Boolean ownAllows = true;
    if (outerAllows)
        ownAllows = LAttachable::RunAddOns(message, parameter);
    return outerAllows && ownAllows;
}

void LEventDispatcher::SetCursorForMouse(const EventRecord& event)
{
    PortPtr port = nullptr;
    TbFindWindow(event.where, &port);
    LFrameworkWindow* window = FindWindowByHandle(TbNativeWindowForPort(port));
    if (window != nullptr && window->IsEnabledActiveAndVisible()) {
        // The event holds screen coordinates and the window wants client ones; QDPoint takes v
        // before h, hence y before x.
        POINT client = {event.where.h, event.where.v};
        ScreenToClient(TbNativeWindowForPort(port), &client);
        window->UpdateCursor(QDPoint{SInt16(client.y), SInt16(client.x)}, event);
    } else {
        TbSetArrowCursor();
    }
    // The region covers the one pixel under the mouse: at h 100, v 50 it spans 100 to 101 and 50
    // to 51.
    TbSetRegionToRect(mMouseRegion, event.where.h, event.where.v, SInt16(event.where.h + 1),
                      SInt16(event.where.v + 1));
}

void LEventDispatcher::DispatchMenuCommand(SInt32 command)
{
    LCommander* target = LCommander::GetTarget();
    if (target == nullptr) {
        SignalString_("LCommander::GetTarget() == nil");
        return;
    }
    LCommander::SetMenusDirty(true);
    SInt32 parameter = 0;
    target->DispatchCommand(command, &parameter);
    RemoveMenuHighlight();
}

void LEventDispatcher::HandleMenuClick(const EventRecord& event)
{
    if (gMenuBarObject == nullptr)
        return;
    CommandT command = gMenuBarObject->MenuCommandSelection(event);
    if (command != 0)
        DispatchMenuCommand(command);
}

void LEventDispatcher::HandleMouseUp(const EventRecord& event)
{
    if (gWindowDirectory != nullptr)
        gWindowDirectory->NoteMouseUp(event);
}

void LEventDispatcher::HandleKeyDown(const EventRecord& event)
{
    if (gMenuBarObject != nullptr && gMenuBarObject->CouldBeKeyCommand(event)) {
        // A key that matches a menu command stops here; one that only might have matched goes on
        // to the target.
        CommandT command = gMenuBarObject->FindKeyCommand(event);
        if (command != 0) {
            DispatchMenuCommand(command);
            return;
        }
    }
    if (LCommander* target = LCommander::GetTarget())
        target->DispatchKey(event);
}

// Repeats of a held key skip the menus, so holding a shortcut down does not run its command again.
void LEventDispatcher::HandleAutoKey(const EventRecord& event)
{
    if (LCommander* target = LCommander::GetTarget())
        target->DispatchKey(event);
}

void LEventDispatcher::HandleKeyUp(const EventRecord&) {}

// Windows are drawn on WM_PAINT; an update event here is unexpected.
void LEventDispatcher::HandleUpdate(const EventRecord& event)
{
    SignalString_("true");
    HWND window = TbEventWindow(event);
    PortPtr port = TbPortForNativeWindow(window);
    LFrameworkWindow* frameworkWindow = FindWindowByHandle(window);
    if (port == nullptr || frameworkWindow == nullptr)
        return;
    TbBeginUpdate(port);
    frameworkWindow->DrawInRegion(port->visRgn);
    TbEndUpdate(port);
}

void LEventDispatcher::HandleActivate(const EventRecord& event)
{
    LFrameworkWindow* window = FindWindowByHandle(TbEventWindow(event));
    if (window == nullptr)
        return;
    if ((event.modifiers & activeFlag) != 0) {
        LCommander::SetMenusDirty(true);
        window->ActivateWindow();
    } else {
        window->DeactivateWindow();
        LCommander::SetMenusDirty(false);
    }
}

void LEventDispatcher::HandleSystemEvent(const EventRecord& event)
{
    // The top byte tells the kind of event; a kind other than the two below is ignored.
    UInt32 what = event.message >> 24;
    if (what == (kMouseMovedMessage >> 24)) {
        SetCursorForMouse(event);
    } else if (what == (kSuspendResumeMessage >> 24)) {
        if ((event.message & kResumeFlag) != 0)
            HandleResume(event);
        else
            HandleSuspend(event);
    }
}

void LEventDispatcher::HandleResume(const EventRecord&)
{
    LCommander::SetMenusDirty(true);
    if (gWindowDirectory != nullptr && gWindowDirectory->HasWindowToResume())
        gWindowDirectory->ResumeDesktop();
    // HandleSuspend cleared the target. The latent one returns only if resuming the desktop has
    // not already set another.
    if (LCommander::GetTarget() == nullptr && gTopCommander != nullptr)
        gTopCommander->ReturnToLatentTarget();
}

void LEventDispatcher::HandleSuspend(const EventRecord&)
{
    RemoveMenuHighlight();
    if (gWindowDirectory != nullptr)
        gWindowDirectory->SuspendDesktop();
    LCommander::ChangeTarget(nullptr);
}

void LEventDispatcher::HandleOtherEvent(const EventRecord&)
{
    LCommander::SetMenusDirty(true);
    SignalIfNot_(false);
}

void LEventDispatcher::RunEventTurn()
{
    // Cleared before the message is handled, so that the test at the end sees just what this turn
    // changed.
    gMenusDirty = false;
    const bool taken = PeekMessageA(&gLastMessage, nullptr, 0, 0, PM_REMOVE) != 0;
    TbConvertNativeMessage(taken ? &gLastMessage : nullptr, &gEventRecord);
    if (taken)
        DeliverMessage(gLastMessage);
    else
        IdleTurn();
    // A failure kept by a window procedure ends the turn here, as if it had
    // been thrown straight to the loop.
    RethrowWindowProcedureFailure();
    // Reached only by a turn without a kept failure: a rethrow above skips both the queue and the
    // refresh.
    ServeLoopQueue(gEventRecord);
    if (gMenusDirty && MayRefreshMenus())
        RefreshMenus();
}

void LEventDispatcher::DeliverMessage(MSG& message)
{
    TranslateMessage(&message);
    DispatchMessageA(&message);
}

void LEventDispatcher::IdleTurn()
{
    RunIdleWork(gEventRecord);
}

// A plain sleep would leave a key or click that came meanwhile waiting out
// the rest: the wait ends with the first message, seen or not.
void LEventDispatcher::RestUntilInput(UInt32 milliseconds)
{
    // A rest of zero returns at once. The wait takes nothing from the queue; the next turn's
    // PeekMessageA does.
    if (milliseconds > 0)
        MsgWaitForMultipleObjectsEx(0, nullptr, milliseconds, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}
