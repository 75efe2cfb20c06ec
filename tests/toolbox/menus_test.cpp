// Item texts of 'MENU' resources, as the resource compiler lays them out
// (tools/rescomp/kind_layouts.py).
#include "toolbox/TbMemory.h"
#include "toolbox/TbMenus.h"
#include "support/menu_handle.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using TestSupport::MenuHandle;

std::string ItemText(Handle menu, SInt16 item)
{
    // Zeroed first, so an item that leaves the buffer untouched reads as an empty string. The
    // first byte is the length and the characters follow it, with no closing zero to rely on.
    Str255 text{};
    TbGetMenuItemText(menu, item, text);
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

TEST(MenuResources, ItemsAreCountedAndReadInOrder)
{
    Handle menu = MenuHandle("Sizes", {"9", "-", "Twelve"});
    EXPECT_EQ(TbCountMenuItems(menu), 3);
    EXPECT_EQ(ItemText(menu, 1), "9");
    EXPECT_EQ(ItemText(menu, 2), "-");
    EXPECT_EQ(ItemText(menu, 3), "Twelve");
    // Items are numbered from 1; 0 and one past the last both give an empty text.
    EXPECT_EQ(ItemText(menu, 0), "");
    EXPECT_EQ(ItemText(menu, 4), "");
    TbDisposeHandle(menu);
}

TEST(MenuResources, AnItemCutShortByTheEndIsNotAnItem)
{
    // The closing zero and two bytes of the last item's trailer are gone.
    Handle menu = MenuHandle("", {"One", "Two"}, 3);
    // The letters of "Two" are still there, but an item counts only when its trailer is complete
    // too.
    EXPECT_EQ(TbCountMenuItems(menu), 1);
    EXPECT_EQ(ItemText(menu, 2), "");
    TbDisposeHandle(menu);
    EXPECT_EQ(TbCountMenuItems(nullptr), 0);
}

} // namespace

namespace {

// The enable flags of a menu, bit n for item n.
UInt32 EnableFlags(Handle menu)
{
    // Four bytes from offset 10, highest first: 0, 0, 0, 0x10 gives 0x10, the bit of item 4. The
    // block is looked up through the handle on each call because editing the menu may move it.
    const auto* bytes = reinterpret_cast<const UInt8*>(*menu);
    return UInt32(bytes[10]) << 24 | UInt32(bytes[11]) << 16 | UInt32(bytes[12]) << 8 | bytes[13];
}

std::vector<std::string> Items(Handle menu)
{
    std::vector<std::string> items;
    for (SInt16 item = 1; item <= TbCountMenuItems(menu); ++item)
        items.push_back(ItemText(menu, item));
    return items;
}

TEST(MenuResources, AppendedItemsFollowTheLastOneEnabledAndSeparatedBySemicolons)
{
    Handle menu = MenuHandle("Fonts", {"One"});
    // The first byte is the length, 11 here. The literal is split after it because a hex escape
    // would swallow following letters such as the F of "Four". The empty pieces between ;; and
    // after the last semicolon add no item.
    TbAppendMenuItems(menu, reinterpret_cast<ConstStringPtr>("\x0B" "Two;;Three;"));
    EXPECT_EQ(Items(menu), (std::vector<std::string>{"One", "Two", "Three"}));
    // Bit 4 is clear while there is no fourth item, so finding it set later shows that appending
    // did it.
    EXPECT_EQ(EnableFlags(menu) & 0x10, 0u);
    TbAppendMenuItems(menu, reinterpret_cast<ConstStringPtr>("\x04" "Four"));
    EXPECT_EQ(Items(menu), (std::vector<std::string>{"One", "Two", "Three", "Four"}));
    EXPECT_EQ(EnableFlags(menu) & 0x10, 0x10u) << "item 4 enabled";
    TbDisposeHandle(menu);
}

TEST(MenuResources, AnItemsTextIsReplacedWhateverItsNewLength)
{
    Handle menu = MenuHandle("", {"A", "Middle", "Z"});
    // The new text is longer, then shorter, than the old one, so what follows must shift both
    // ways; "Z" after it shows whether it did.
    TbSetMenuItemText(menu, 2, reinterpret_cast<ConstStringPtr>("\x0F" "A longer middle"));
    EXPECT_EQ(Items(menu), (std::vector<std::string>{"A", "A longer middle", "Z"}));
    TbSetMenuItemText(menu, 2, reinterpret_cast<ConstStringPtr>("\x01" "M"));
    EXPECT_EQ(Items(menu), (std::vector<std::string>{"A", "M", "Z"}));
    // Items the menu does not have, and empty texts, change nothing.
    TbSetMenuItemText(menu, 4, reinterpret_cast<ConstStringPtr>("\x01" "X"));
    TbSetMenuItemText(menu, 1, reinterpret_cast<ConstStringPtr>("\x00"));
    EXPECT_EQ(Items(menu), (std::vector<std::string>{"A", "M", "Z"}));
    TbDisposeHandle(menu);
}

} // namespace
