// The application's Window menu: one item per document window, by title.
#include "app/TXApplication.h"

#include "core/LString.h"
#include "core/UDebugging.h"
#include "toolbox/TbMenus.h"
#include "toolkit/LMenu.h"
#include "toolkit/LMenuBar.h"
#include "toolkit/LWindow.h"
#include "toolkit/UDesktop.h"

namespace {

// Asks the menu bar afresh on each call and keeps no pointer; callers must allow for nullptr while
// there is no menu bar.
LMenu* WindowMenu()
{
    return gMenuBarObject != nullptr ? gMenuBarObject->MenuWithID(kWindowMenuID) : nullptr;
}

LString255 TitleOf(LWindow* window)
{
    Str255 title{};
    window->GetDescriptor(title);
    return LString255(title);
}

} // namespace

void TXApplication::AddToWindowMenu(LWindow* window)
{
    LMenu* menu = WindowMenu();
    if (menu == nullptr || window == nullptr)
        return;
    // The command counter moves on only when an item is really added and is not wound back in
    // RemoveFromWindowMenu, so no two windows are given the same number.
    menu->AddItemAt(TitleOf(window), fNextWindowCommand++, menu->NumberOfItems());
}

// The title is the only link between a window and its item, so it must still read as it did when
// the item was added. The first match wins; 0 means no item.
SInt16 TXApplication::FindWindowMenuItem(LWindow* window) const
{
    LMenu* menu = WindowMenu();
    if (menu == nullptr || window == nullptr)
        return 0;
    const LString255 title = TitleOf(window);
    // Items up to the base count are passed over: with a base count of 3 the search starts at item
    // 4, so a fixed item cannot be taken for a window.
    for (SInt16 item = SInt16(fWindowMenuBaseCount + 1); item <= menu->NumberOfItems(); ++item) {
        LString255 text;
        menu->GetItemTextAt(item, text);
        if (text == title)
            return item;
    }
    return 0;
}

void TXApplication::RemoveFromWindowMenu(LWindow* window)
{
    // A nonzero item proves that the menu exists, so it is used here without a test of its own.
    if (const SInt16 item = FindWindowMenuItem(window))
        WindowMenu()->DeleteItemAt(item);
}

Boolean TXApplication::IsWindowMenuCommand(CommandT command) const
{
    // The upper bound is excluded because it is the number the next window will get. Numbers of
    // removed windows stay in the range.
    return command >= kFirstWindowCommand && command < fNextWindowCommand;
}

// The window is found by the title its item shows, as the item was made.
LWindow* TXApplication::WindowOfMenuCommand(CommandT command) const
{
    LMenu* menu = WindowMenu();
    if (menu == nullptr) {
        SignalString_("no Window menu");
        return nullptr;
    }
    const SInt16 item = menu->ItemIndexForCommand(command);
    if (item == 0)
        return nullptr;
    LString255 title;
    menu->GetItemTextAt(item, title);
    PortPtr port = UWindows::FindWindowPortByTitle(title.AsStringPtr());
    return port != nullptr ? LWindow::WindowFromPort(port) : nullptr;
}

void TXApplication::SelectWindowFromMenu(CommandT command)
{
    LWindow* window = WindowOfMenuCommand(command);
    if (window == nullptr)
        return;
    // Restored first, so that the activation the restoring brings comes
    // before the window is put in front, not after another's.
    if (IsIconic(window->GetWin32Window()))
        ShowWindow(window->GetWin32Window(), SW_RESTORE);
    window->BringToFront();
}

void TXApplication::GetWindowMenuStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark) const
{
    LWindow* window = WindowOfMenuCommand(command);
    enabled = true;
    usesMark = true;
    // Without the null test, an item whose window is not found would match when there is no front
    // window either, and would get the mark.
    mark = window != nullptr && window == UDesktop::FrontRegularWindow() ? kFrontWindowMark : 0;
}
