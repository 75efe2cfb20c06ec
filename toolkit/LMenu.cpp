/*
 * Wraps a Win32 menu handle behind item numbers that start at 1, where Win32 positions start at 0.
 * Reads and changes of an item mostly pass through GetItemInfo and SetItemInfo, which make that
 * shift and signal a failed call. Commands are stored as the items' Win32 IDs; an item without a
 * usable ID gets a synthetic command built from the menu ID and item number, which
 * ItemIndexForCommand can take apart again.
 */
#include "toolkit/LMenu.h"

#include "core/UDebugging.h"
#include "core/w_MacToolbox.h"
#include "toolbox/TbMemory.h"

#include <algorithm>
#include <climits>
#include <cstring>

SInt16 LMenu::sNextMenuID = 0;

namespace {

// Win32 checks cbSize, and the mask limits a call to the named fields, so a change leaves the
// others alone.
MENUITEMINFOA ItemInfo(UINT mask)
{
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = mask;
    return info;
}

// The text as a C string for the Win32 calls; at most 255 characters.
void ToCString(const LString& text, char (&buffer)[256])
{
    std::memcpy(buffer, text.ConstTextPtr(), text.Length());
    buffer[text.Length()] = 0;
}

// True when the mark stands anywhere in the text, not only at its start.
Boolean HasSeparatorMark(const LString& text)
{
    const unsigned char* begin = text.ConstTextPtr();
    const unsigned char* end = begin + text.Length();
    const unsigned char mark[] = {'-', '('};
    return std::search(begin, end, mark, mark + 2) != end;
}

// Negated in unsigned arithmetic, so that every command has a value.
UInt32 NegatedCommand(CommandT command)
{
    // Negating the lowest signed value directly would overflow.
    return 0u - UInt32(command);
}

} // namespace

// ---------------------------------------------------------------------------
// Construction

LMenu::LMenu(SInt16 menuID) : mMenuH(MakeEmptyMenu(menuID)), mMenuID(menuID)
{
}

// Any ID but MENU_EmptyMenu is signalled, leaves the handle null and ends in ThrowIfNil_.
HMENU LMenu::MakeEmptyMenu(SInt16 menuID)
{
    if (menuID != MENU_EmptyMenu)
        SignalString_("!(inMENUid == MENU_EmptyMenu)");
    HMENU menu = menuID == MENU_EmptyMenu ? CreatePopupMenu() : nullptr;
    ThrowIfNil_(menu);
    return menu;
}

// Takes over an existing handle, which the destructor destroys, and numbers the menu from the
// shared counter.
LMenu::LMenu(HMENU menu, HMENU parent, SInt16 position)
    : mParentMenu(parent), mPosition(position), mMenuH(menu), mMenuID(0)
{
    ThrowIfNil_(menu);
    mMenuID = sNextMenuID++;
}

LMenu::~LMenu()
{
    BOOL success = DestroyMenu(mMenuH);
    SignalIfNot_(success);
    if (mMenuDataH != nullptr && gToolboxRunning == 1)
        TbDisposeHandle(mMenuDataH);
}

// ---------------------------------------------------------------------------
// Items and commands

Boolean LMenu::GetItemInfo(SInt16 item, MENUITEMINFOA& info) const
{
    // Item 1 is position 0; TRUE makes Win32 read the number as a position, not as a command ID.
    BOOL success = GetMenuItemInfoA(mMenuH, UINT(item - 1), TRUE, &info);
    SignalIfNot_(success);
    return success != FALSE;
}

Boolean LMenu::SetItemInfo(SInt16 item, MENUITEMINFOA& info)
{
    BOOL success = SetMenuItemInfoA(mMenuH, UINT(item - 1), TRUE, &info);
    SignalIfNot_(success);
    return success != FALSE;
}

SInt16 LMenu::NumberOfItems() const
{
    return SInt16(GetMenuItemCount(mMenuH));
}

CommandT LMenu::CommandForItem(SInt16 item) const
{
    MENUITEMINFOA itemInfo = ItemInfo(MIIM_ID | MIIM_SUBMENU);
    GetItemInfo(item, itemInfo);
    SignalIfNot_(itemInfo.hSubMenu == 0);
    return itemInfo.wID == 0xFFFFFFFF ? SyntheticCommand(item) : CommandT(itemInfo.wID);
}

CommandT LMenu::SyntheticCommand(SInt16 item) const
{
    // For menu 3, item 2 this gives -196610. Negated, that is 0x00030002: the menu in the high
    // half, the item in the low one.
    return -(CommandT(mMenuID) * 65536) - item;
}

SInt16 LMenu::ItemIndexForCommand(CommandT command) const
{
    SInt16 count = NumberOfItems();
    for (SInt16 item = 1; item <= count; ++item) {
        MENUITEMINFOA info = ItemInfo(MIIM_ID);
        if (GetItemInfo(item, info) && info.wID == UINT(command))
            return item;
    }
    // Only a synthetic command has a positive high half here. An ordinary command 5 negates to
    // 0xFFFFFFFB, whose high half is -1, and gives 0.
    UInt32 negated = NegatedCommand(command);
    if (SInt16(UInt16(negated >> 16)) > 0)
        return SInt16(UInt16(negated & 0xFFFF));
    return 0;
}

// Start with item 0 and pass the same variable back each time. Submenu items are stepped over, and
// false means the end was reached with command unchanged.
Boolean LMenu::StepToNextItemCommand(SInt16& item, CommandT& command) const
{
    if (item < 0)
        item = 0;
    SInt16 count = NumberOfItems();
    while (item < count) {
        item += 1;
        MENUITEMINFOA info = ItemInfo(MIIM_ID | MIIM_SUBMENU);
        GetItemInfo(item, info);
        if (info.hSubMenu == nullptr) {
            command = CommandT(info.wID);
            return true;
        }
        // A submenu's own state comes from its menu, not from the refresh.
        EnableMenuItem(mMenuH, UINT(item - 1), MF_BYPOSITION | MF_ENABLED);
    }
    return false;
}

void LMenu::SetCommandAt(SInt16 item, CommandT command)
{
    // Win32 hands an item's ID to WM_COMMAND in 16 bits.
    if (command > SHRT_MAX || command < SHRT_MIN)
        SignalString_("(inCommand > SHRT_MAX) || (inCommand < SHRT_MIN)");
    MENUITEMINFOA info = ItemInfo(MIIM_ID);
    info.wID = UINT(command);
    SetItemInfo(item, info);
}

void LMenu::AddItemAt(const LString& text, CommandT command, SInt16 afterItem)
{
    SInt32 count = std::max<SInt32>(NumberOfItems(), 0);
    // With 4 items, afterItem 2 gives position 3, afterItem 10 gives 5, which appends, and a
    // negative one gives 1. The count is raised to 0 above because Win32 answers -1 on failure.
    SInt32 position = std::clamp<SInt32>(SInt32(afterItem) + 1, 1, count + 1);
    char cText[256];
    ToCString(text, cText);
    UINT flags = MF_BYPOSITION | MF_STRING | (HasSeparatorMark(text) ? MF_SEPARATOR : 0);
    UINT_PTR id = UINT_PTR(UINT(command));
    BOOL success = position == count + 1
                       ? AppendMenuA(mMenuH, flags, id, cText)
                       : InsertMenuA(mMenuH, UINT(position - 1), flags, id, cText);
    SignalIfNot_(success);
    SetCommandAt(SInt16(position), command);
}

void LMenu::DeleteItemAt(SInt16 item)
{
    if (item <= 0) {
        SignalString_("inItemToRemove <= 0");
        return;
    }
    // DeleteMenu also destroys a submenu that the item opens.
    BOOL success = DeleteMenu(mMenuH, UINT(item - 1), MF_BYPOSITION);
    SignalIfNot_(success);
}

void LMenu::GetItemTextAt(SInt16 item, LString& text) const
{
    char buffer[256] = {};
    MENUITEMINFOA info = ItemInfo(MIIM_TYPE);
    info.dwTypeData = buffer;
    info.cch = sizeof buffer;
    if (!GetItemInfo(item, info))
        buffer[0] = 0;
    // A failed read gives an empty text.
    text.StoreText(buffer, SInt32(strnlen(buffer, 255)));
}

void LMenu::SetItemTextAt(SInt16 item, const LString& text)
{
    char cText[256];
    ToCString(text, cText);
    MENUITEMINFOA info = ItemInfo(MIIM_TYPE);
    info.fType = MFT_STRING;
    info.dwTypeData = cText;
    info.cch = text.Length();
    SetItemInfo(item, info);
}

Boolean LMenu::IsItemStatePlain(SInt16 item) const
{
    MENUITEMINFOA info = ItemInfo(MIIM_STATE);
    // State 0 means enabled, unchecked, not highlighted and not the default item; a failed read
    // counts as not plain.
    return GetItemInfo(item, info) && info.fState == 0;
}

// ---------------------------------------------------------------------------
// Item states

void LMenu::EnableItem(SInt16 item)
{
    if (item != 0)
        SetItemEnabled(item, MF_ENABLED);
}

void LMenu::DisableItem(SInt16 item)
{
    if (item != 0) {
        SetItemEnabled(item, MF_GRAYED);
        return;
    }
    // Item 0 stands for the whole menu here, whereas EnableItem ignores it.
    SInt16 count = NumberOfItems();
    for (SInt16 each = 1; each <= count; ++each)
        SetItemEnabled(each, MF_GRAYED);
}

void LMenu::SetItemEnabled(SInt16 item, UINT flag)
{
    UINT result = UINT(EnableMenuItem(mMenuH, UINT(item - 1), MF_BYPOSITION | flag));
    // EnableMenuItem returns the old state, or -1 when there is no such item.
    SignalIf_(result == 0xFFFFFFFF);
}

void LMenu::SetItemChecked(SInt16 item, Boolean checked)
{
    MENUITEMINFOA info = ItemInfo(MIIM_STATE);
    if (!GetItemInfo(item, info))
        return;
    // Starts from the state just read, so that a greyed item stays greyed.
    info.fState = checked ? (info.fState | MFS_CHECKED) : (info.fState & ~UINT(MFS_CHECKED));
    SetItemInfo(item, info);
}
