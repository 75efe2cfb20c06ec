// 'MENU' resources read as lists of item texts: an ID, sizes and a
// definition ID (2 bytes each, then a 2-byte filler), 4 bytes of enable
// flags, the title as a Pascal string, then per item its text as a Pascal
// string and four bytes (icon, key, mark, style), and a zero byte after
// the last item.
#pragma once

#include "toolbox/ToolboxTypes.h"

// The mark character of a checked menu item.
constexpr UInt16 kCheckMark = 18;
// The bullet that marks the front window's item in the Window menu.
constexpr UInt16 kFrontWindowMark = 0xA5;

// The items of the menu; a damaged resource counts the items that fit whole.
SInt16 TbCountMenuItems(Handle menu);

// The text of item (from 1); empty for an item the menu does not have.
void TbGetMenuItemText(Handle menu, SInt16 item, Str255 text);

// The 'MENU' resource of the ID from the open resource files, nil when there
// is none. It is the resource's own handle, so items added to it show in
// everything that reads that menu afterwards.
Handle TbGetMenuResource(SInt16 menuID);

// Appends the items of the text, separated by ';', each enabled; empty
// items are skipped.
void TbAppendMenuItems(Handle menu, ConstStringPtr items);

// Replaces the text of item (from 1); nothing for an item the menu does not
// have, or for an empty text, which no item may have.
void TbSetMenuItemText(Handle menu, SInt16 item, ConstStringPtr text);
