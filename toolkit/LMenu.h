// A Win32 pop-up menu seen the framework's way: a 16-bit menu ID, items
// numbered from 1, and a command for every item. An item whose ID is
// 0xFFFFFFFF has none of its own and stands for a synthetic command made of
// the menu ID and the item number; item 0 stands for the menu as a whole.
#pragma once

#include "core/LString.h"
#include "toolbox/ToolboxTypes.h"

#include <windows.h>

using CommandT = SInt32;

// The only ID a free-standing menu may be made with: an empty pop-up for
// menus built at run time, such as context menus.
constexpr SInt16 MENU_EmptyMenu = 708;

class LMenu {
public:
    // A free-standing empty pop-up. Any other ID is reported, and then
    // thrown as 'nilP' since no menu results.
    explicit LMenu(SInt16 menuID);
    // Wraps an existing menu, the submenu at position (from 0) of parent;
    // its ID is the next one of the menu bar's numbering.
    LMenu(HMENU menu, HMENU parent, SInt16 position);
    LMenu(const LMenu&) = delete;
    LMenu& operator=(const LMenu&) = delete;
    // Destroys the Win32 menu: detach a wrapped submenu from its parent first.
    ~LMenu();

    SInt16 GetMenuID() const { return mMenuID; }
    HMENU GetMenuHandle() const { return mMenuH; }
    HMENU GetParentMenuForTesting() const { return mParentMenu; }
    SInt16 GetPosition() const { return mPosition; }
    LMenu* GetNextMenuForTesting() const { return mNextMenu; }
    Boolean IsInstalled() const { return mIsInstalled; }
    // Kept by the menu refresh of the event dispatcher.
    Boolean HasEnabledItems() const { return mHasEnabledItems; }
    void SetHasEnabledItems(Boolean enabled) { mHasEnabledItems = enabled; }

    SInt16 NumberOfItems() const;
    CommandT CommandForItem(SInt16 item) const;
    CommandT SyntheticCommand(SInt16 item) const;
    // The first item carrying the command; for a synthetic command of any
    // menu above ID 0, the item number it names; else 0.
    SInt16 ItemIndexForCommand(CommandT command) const;
    // Steps to the next item that has no submenu (enabling and skipping those
    // that have one) and gives its ID; false at the end of the menu. A
    // negative item starts from the top.
    Boolean StepToNextItemCommand(SInt16& item, CommandT& command) const;

    void SetCommandAt(SInt16 item, CommandT command);
    // Inserts after the given item (0: at the top; the count or more: at the
    // end). A text containing "-(" makes a separator.
    void AddItemAt(const LString& text, CommandT command, SInt16 afterItem);
    void DeleteItemAt(SInt16 item);
    void GetItemTextAt(SInt16 item, LString& text) const;
    void SetItemTextAt(SInt16 item, const LString& text);
    // True when the item is enabled, unchecked, not highlighted and not the
    // default item.
    Boolean IsItemStatePlain(SInt16 item) const;
    // Item 0 does nothing.
    void EnableItem(SInt16 item);
    // Item 0 disables every item.
    void DisableItem(SInt16 item);
    // Changes the check mark only; an item stays enabled or grayed.
    void SetItemChecked(SInt16 item, Boolean checked);

private:
    friend class LMenuBar;
    static HMENU MakeEmptyMenu(SInt16 menuID);
    Boolean GetItemInfo(SInt16 item, MENUITEMINFOA& info) const;
    Boolean SetItemInfo(SInt16 item, MENUITEMINFOA& info);
    void SetItemEnabled(SInt16 item, UINT flag);

    // The menu bar numbers the menus it wraps, depth first, from 0.
    static SInt16 sNextMenuID;

    HMENU mParentMenu = nullptr;
    SInt16 mPosition = 0;
    LMenu* mNextMenu = nullptr;
    HMENU mMenuH = nullptr;
    SInt16 mMenuID;
    // Toolbox data that a menu may carry; disposed of with the menu.
    SInt16 mResourceID = 0;
    Handle mMenuDataH = nullptr;
    Boolean mIsInstalled = false;
    Boolean mHasEnabledItems = false;
};
