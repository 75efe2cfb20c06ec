#include "toolkit/LMenuBar.h"

#include "core/UDebugging.h"
#include "core/w_MacToolbox.h"
#include "toolbox/TbEventRecord.h"
#include "toolbox/TbKeys.h"

LMenuBar* gMenuBarObject = nullptr;

LMenuBar::LMenuBar() : mMainMenuH(gWindowsMenuBar)
{
    gMenuBarObject = this;
    // The one menu bar numbers its menus from 0 however many wrappers were
    // made before it.
    LMenu::sNextMenuID = 0;
    WrapSubmenus(mMainMenuH);
}

LMenuBar::~LMenuBar()
{
    if (gMenuBarObject == this)
        gMenuBarObject = nullptr;
    // Newest first: submenus leave before the menus that hold them, and
    // later items of a menu before earlier ones.
    while (mMenuList != nullptr) {
        LMenu* menu = mMenuList;
        DetachMenu(menu);
        delete menu;
    }
}

// ---------------------------------------------------------------------------
// Clicks and keys: Win32 handles both

CommandT LMenuBar::MenuCommandSelection(const EventRecord&)
{
    SignalString_("true");
    return 0;
}

Boolean LMenuBar::CouldBeKeyCommand(const EventRecord& keyEvent)
{
    return (keyEvent.modifiers & cmdKey) != 0;
}

CommandT LMenuBar::FindKeyCommand(const EventRecord&)
{
    SignalString_("true");
    return 0;
}

// ---------------------------------------------------------------------------
// The list

void LMenuBar::InstallMenu(LMenu* menu)
{
    if (!menu->mIsInstalled) {
        menu->mNextMenu = mMenuList;
        mMenuList = menu;
        menu->mIsInstalled = true;
    }
    WrapSubmenus(menu->mMenuH);
}

// A submenu that already has a wrapper keeps it, so that no Win32 menu is
// ever wrapped (and destroyed) twice.
void LMenuBar::WrapSubmenus(HMENU parent)
{
    int count = GetMenuItemCount(parent);
    for (int position = 0; position < count; ++position) {
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_SUBMENU;
        BOOL success = GetMenuItemInfoA(parent, UINT(position), TRUE, &info);
        SignalIfNot_(success);
        if (info.hSubMenu != nullptr && MenuWithHandle(info.hSubMenu) == nullptr)
            InstallMenu(new LMenu(info.hSubMenu, parent, SInt16(position)));
    }
}

void LMenuBar::DetachMenu(LMenu* menu)
{
    if (menu == nullptr || !menu->mIsInstalled)
        return;
    Unlink(menu);
    menu->mNextMenu = nullptr;
    menu->mIsInstalled = false;
    RemoveFromParent(menu);
}

void LMenuBar::Unlink(LMenu* menu)
{
    for (LMenu** link = &mMenuList; *link != nullptr; link = &(*link)->mNextMenu) {
        if (*link == menu) {
            *link = menu->mNextMenu;
            return;
        }
    }
}

// The item is found by its submenu, since items added or removed since the
// menu was wrapped move the positions. RemoveMenu leaves the submenu alive:
// the wrapper still owns it and destroys it in its own time.
void LMenuBar::RemoveFromParent(LMenu* menu)
{
    HMENU parent = menu->mParentMenu;
    if (parent == nullptr)
        return;
    int count = GetMenuItemCount(parent);
    int position = 0;
    while (position < count && GetSubMenu(parent, position) != menu->mMenuH)
        ++position;
    BOOL success = position < count && RemoveMenu(parent, UINT(position), MF_BYPOSITION);
    SignalIfNot_(success);
    menu->mParentMenu = nullptr;
}

// ---------------------------------------------------------------------------
// Lookups and walks

LMenu* LMenuBar::MenuWithID(SInt16 menuID) const
{
    for (LMenu* menu = mMenuList; menu != nullptr; menu = menu->mNextMenu) {
        if (menu->mMenuID == menuID)
            return menu;
    }
    return nullptr;
}

LMenu* LMenuBar::MenuWithHandle(HMENU menuH) const
{
    for (LMenu* menu = mMenuList; menu != nullptr; menu = menu->mNextMenu) {
        if (menu->mMenuH == menuH)
            return menu;
    }
    return nullptr;
}

void LMenuBar::LocateCommand(CommandT command, SInt16& menuID, HMENU& menuH, SInt16& item) const
{
    for (LMenu* menu = mMenuList; menu != nullptr; menu = menu->mNextMenu) {
        SInt16 index = menu->ItemIndexForCommand(command);
        if (index != 0) {
            menuID = menu->mMenuID;
            menuH = menu->mMenuH;
            item = index;
            return;
        }
    }
    menuID = 0;
    menuH = nullptr;
    item = 0;
}

Boolean LMenuBar::StepToNextMenu(LMenu*& menu) const
{
    menu = menu == nullptr ? mMenuList : menu->mNextMenu;
    return menu != nullptr;
}

Boolean LMenuBar::StepToNextCommand(SInt16& item, HMENU& menuH, LMenu*& menu,
                                    CommandT& command) const
{
    if (menuH == nullptr) {
        menu = mMenuList;
        item = 0;
    }
    for (; menu != nullptr; menu = menu->mNextMenu, item = 0) {
        menuH = menu->mMenuH;
        if (menu->StepToNextItemCommand(item, command))
            return true;
    }
    return false;
}
