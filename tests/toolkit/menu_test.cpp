// One Win32 menu seen through LMenu: items from 1, commands, synthetic
// commands, separators and item states, on a free-standing pop-up.
#include "toolkit/LMenu.h"

#include "core/assertion_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

// Copies by pointer and length, so the result does not depend on a terminating zero.
std::string Text(const LString& text)
{
    return std::string(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length());
}

// Reads an item's state straight from Win32, past LMenu. Positions count from 0 while LMenu's
// items count from 1, so item 2 is position 1 here.
UINT StateOf(HMENU menu, int position)
{
    MENUITEMINFOA info{};
    // Win32 reads cbSize to tell which form of the structure it was given, so it must be set
    // before the call.
    info.cbSize = sizeof info;
    info.fMask = MIIM_STATE;
    EXPECT_TRUE(GetMenuItemInfoA(menu, UINT(position), TRUE, &info));
    return info.fState;
}

bool IsSeparator(HMENU menu, int position)
{
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE;
    EXPECT_TRUE(GetMenuItemInfoA(menu, UINT(position), TRUE, &info));
    return (info.fType & MFT_SEPARATOR) != 0;
}

// An empty pop-up with items "One" (101), "Two" (102), "Three" (103).
class Menus : public testing::Test {
protected:
    void SetUp() override
    {
        // The last argument is the number of the item to go after, so 0, 1 and 2 build the menu
        // from top to bottom.
        fMenu.AddItemAt(LString255("One"), 101, 0);
        fMenu.AddItemAt(LString255("Two"), 102, 1);
        fMenu.AddItemAt(LString255("Three"), 103, 2);
    }

    Texts ItemTexts() const
    {
        Texts texts;
        // Item numbers start at 1 and the last equals the count, hence the inclusive bound.
        for (SInt16 item = 1; item <= fMenu.NumberOfItems(); ++item) {
            LString255 text;
            fMenu.GetItemTextAt(item, text);
            texts.push_back(Text(text));
        }
        return texts;
    }

    // GoogleTest makes a new fixture object for each test, so changes to this menu do not carry
    // over to the next one.
    LMenu fMenu{MENU_EmptyMenu};
};

} // namespace

TEST(FreeStandingMenu, OnlyTheEmptyMenuIDMakesAMenu)
{
    LMenu menu(MENU_EmptyMenu);
    EXPECT_EQ(menu.GetMenuID(), 708);
    EXPECT_TRUE(IsMenu(menu.GetMenuHandle()));
    EXPECT_EQ(menu.NumberOfItems(), 0);

    AssertionCapture capture;
    // The capture has to exist before this call, since the constructor reports the failed
    // condition and then throws. The report is compared as text, so rewording that condition in
    // LMenu breaks this test.
    EXPECT_EQ(ThrownCode([] { LMenu other(128); }), err_NilPointer);
    EXPECT_EQ(capture.Reported(), (std::vector<std::string>{"!(inMENUid == MENU_EmptyMenu)"}));
}

TEST(FreeStandingMenu, WrappingNoMenuThrows)
{
    AssertionCapture capture;
    EXPECT_EQ(ThrownCode([] { LMenu menu(nullptr, nullptr, 0); }), err_NilPointer);
}

TEST_F(Menus, AddItemAtPlacesTheNewItemAfterTheOneNamed)
{
    // Zero and negative numbers put the item first, and a number past the end puts it last. In
    // between, after = 1 makes the new item number 2.
    const struct {
        SInt16 after;
        Texts expected;
    } cases[] = {
        {0, {"New", "One", "Two", "Three"}},
        {-4, {"New", "One", "Two", "Three"}},
        {1, {"One", "New", "Two", "Three"}},
        {2, {"One", "Two", "New", "Three"}},   // count - 1: before the last
        {3, {"One", "Two", "Three", "New"}},
        {40, {"One", "Two", "Three", "New"}},
    };
    for (const auto& c : cases) {
        // Each case builds its own menu, because an item left over from the case before would
        // shift the numbers.
        LMenu menu(MENU_EmptyMenu);
        menu.AddItemAt(LString255("One"), 101, 0);
        menu.AddItemAt(LString255("Two"), 102, 1);
        menu.AddItemAt(LString255("Three"), 103, 2);
        menu.AddItemAt(LString255("New"), 200, c.after);
        Texts texts;
        for (SInt16 item = 1; item <= menu.NumberOfItems(); ++item) {
            LString255 text;
            menu.GetItemTextAt(item, text);
            texts.push_back(Text(text));
        }
        EXPECT_EQ(texts, c.expected) << "after " << c.after;
        SInt16 newItem = menu.ItemIndexForCommand(200);
        // Items count from 1 and the vector from 0. If the command were not found, 0 - 1 would
        // become a huge index, and at() throws on it instead of reading outside the vector.
        EXPECT_EQ(texts.at(size_t(newItem - 1)), "New") << "after " << c.after;
    }
}

TEST_F(Menus, TextsContainingTheSeparatorMarkMakeSeparators)
{
    // The mark is the pair "-(" in that order, anywhere in the text. "Save (as)-" has both
    // characters but not the pair, so it stays an ordinary item. The new items 4, 5 and 6 are at
    // positions 3, 4 and 5.
    fMenu.AddItemAt(LString255("-("), 0, 3);
    fMenu.AddItemAt(LString255("Go -( on"), 0, 4);
    fMenu.AddItemAt(LString255("Save (as)-"), 104, 5);
    EXPECT_TRUE(IsSeparator(fMenu.GetMenuHandle(), 3));
    EXPECT_TRUE(IsSeparator(fMenu.GetMenuHandle(), 4));
    EXPECT_FALSE(IsSeparator(fMenu.GetMenuHandle(), 5));
    EXPECT_EQ(fMenu.CommandForItem(4), 0);
    EXPECT_EQ(fMenu.CommandForItem(6), 104);
}

TEST_F(Menus, ItemsWithoutACommandOfTheirOwnStandForSyntheticCommands)
{
    fMenu.AddItemAt(LString255("Plain"), -1, 3);   // stored as ID 0xFFFFFFFF
    // A synthetic command is the negative of menu ID times 65536 plus item number. For menu 708
    // that is -46399488 for the menu as a whole and -46399492 for item 4.
    EXPECT_EQ(fMenu.SyntheticCommand(0), -(708 * 65536));
    EXPECT_EQ(fMenu.SyntheticCommand(4), -(708 * 65536) - 4);
    EXPECT_EQ(fMenu.CommandForItem(4), fMenu.SyntheticCommand(4));
    EXPECT_EQ(fMenu.CommandForItem(2), 102);
}

TEST_F(Menus, ItemIndexForCommand)
{
    // A synthetic command is decoded by its item part alone: -(3 * 65536 + 2) gives 2 although
    // this menu is 708, and nothing checks that the item exists. With menu 0 the formula gives
    // plain -2, which lies in the range of ordinary commands and which no item carries here.
    const struct {
        CommandT command;
        SInt16 item;
    } cases[] = {
        {102, 2},
        {103, 3},
        {4711, 0},                  // no item carries it
        {-(3 * 65536 + 2), 2},      // another menu's synthetic command: its item number
        {-(708 * 65536 + 7), 7},    // even past the end of this menu
        {-(0 * 65536 + 2), 0},      // menu 0 (File) cannot be named this way
        {-(708 * 65536), 0},        // the menu as a whole
    };
    for (const auto& c : cases)
        EXPECT_EQ(fMenu.ItemIndexForCommand(c.command), c.item) << c.command;
}

TEST_F(Menus, CommandsOutsideSixteenBitsAreReported)
{
    AssertionCapture capture;
    // Both ends of the signed 16-bit range are still accepted without a report.
    fMenu.SetCommandAt(1, 32767);
    fMenu.SetCommandAt(2, -32768);
    EXPECT_TRUE(capture.Reported().empty());
    // One value above the range and one below, through both ways of setting a command; each leaves
    // one report.
    fMenu.SetCommandAt(3, 40000);
    fMenu.AddItemAt(LString255("Big"), -40000, 3);
    EXPECT_EQ(capture.Reported(),
              (std::vector<std::string>{"(inCommand > SHRT_MAX) || (inCommand < SHRT_MIN)",
                                        "(inCommand > SHRT_MAX) || (inCommand < SHRT_MIN)"}));
    EXPECT_EQ(fMenu.CommandForItem(1), 32767);
}

TEST_F(Menus, ItemTextsGoBothWays)
{
    // The tab and the shortcut after it are part of the text and come back unchanged.
    fMenu.SetItemTextAt(2, LString255("Zwei\tCtrl+2"));
    EXPECT_EQ(ItemTexts(), (Texts{"One", "Zwei\tCtrl+2", "Three"}));

    AssertionCapture capture;
    // The old content shows that a failed read empties the string and does not leave it as it was.
    LString255 text("stale");
    fMenu.GetItemTextAt(9, text);
    EXPECT_EQ(Text(text), "");
    EXPECT_EQ(capture.Reported(), (std::vector<std::string>{"!(success)"}));
}

TEST_F(Menus, DeletingItems)
{
    fMenu.DeleteItemAt(2);
    EXPECT_EQ(ItemTexts(), (Texts{"One", "Three"}));

    AssertionCapture capture;
    // Items start at 1, so 0 names nothing: the call is reported and the count below stays at 2.
    fMenu.DeleteItemAt(0);
    EXPECT_EQ(capture.Reported(), (std::vector<std::string>{"inItemToRemove <= 0"}));
    EXPECT_EQ(fMenu.NumberOfItems(), 2);
}

TEST_F(Menus, DisablingItemZeroGraysEveryItemAndEnablingItDoesNothing)
{
    // Item 0 stands for the whole menu when disabling but has no such meaning when enabling, so
    // grayed items have to be enabled one by one, as item 2 is below.
    fMenu.DisableItem(0);
    for (int position = 0; position < 3; ++position)
        EXPECT_TRUE(StateOf(fMenu.GetMenuHandle(), position) & MFS_GRAYED) << position;
    fMenu.EnableItem(0);
    EXPECT_TRUE(StateOf(fMenu.GetMenuHandle(), 0) & MFS_GRAYED);
    fMenu.EnableItem(2);
    EXPECT_FALSE(StateOf(fMenu.GetMenuHandle(), 1) & MFS_GRAYED);

    AssertionCapture capture;
    fMenu.EnableItem(9);
    // Win32 answers 0xFFFFFFFF when asked to enable an item that does not exist, and LMenu reports
    // that result.
    EXPECT_EQ(capture.Reported(), (std::vector<std::string>{"result == 0xFFFFFFFF"}));
}

TEST_F(Menus, CheckingAGrayedItemLeavesItGrayed)
{
    // Checked and grayed are separate bits of one state, so changing the check mark must keep the
    // gray bit, both when setting and when clearing it.
    fMenu.DisableItem(2);
    fMenu.SetItemChecked(2, true);
    UINT state = StateOf(fMenu.GetMenuHandle(), 1);
    EXPECT_TRUE(state & MFS_CHECKED);
    EXPECT_TRUE(state & MFS_GRAYED);
    fMenu.SetItemChecked(2, false);
    state = StateOf(fMenu.GetMenuHandle(), 1);
    EXPECT_FALSE(state & MFS_CHECKED);
    EXPECT_TRUE(state & MFS_GRAYED);
}

TEST_F(Menus, AnItemIsPlainOnlyWhenEnabledAndUnchecked)
{
    EXPECT_TRUE(fMenu.IsItemStatePlain(1));
    fMenu.SetItemChecked(1, true);
    EXPECT_FALSE(fMenu.IsItemStatePlain(1));
    fMenu.DisableItem(2);
    EXPECT_FALSE(fMenu.IsItemStatePlain(2));
    // Item 9 does not exist and counts as not plain. The capture is there for a report the lookup
    // may make; its content is not checked.
    AssertionCapture capture;
    EXPECT_FALSE(fMenu.IsItemStatePlain(9));
}

TEST_F(Menus, StepToNextItemCommandSkipsAndEnablesSubmenus)
{
    HMENU submenu = CreatePopupMenu();
    // The pop-up goes in at position 1 and becomes item 2, which moves Two and Three to items 3
    // and 4. It starts grayed so that the walk's enabling of it can be seen.
    InsertMenuA(fMenu.GetMenuHandle(), 1, MF_BYPOSITION | MF_POPUP | MF_GRAYED,
                UINT_PTR(submenu), "Sub");
    std::vector<std::pair<SInt16, CommandT>> steps;
    SInt16 item = -3;   // negative: from the top
    CommandT command = 0;
    while (fMenu.StepToNextItemCommand(item, command))
        steps.emplace_back(item, command);
    EXPECT_EQ(steps, (std::vector<std::pair<SInt16, CommandT>>{{1, 101}, {3, 102}, {4, 103}}));
    // Nothing but the walk has touched the submenu since it was inserted grayed, so the walk
    // itself must have enabled it.
    EXPECT_FALSE(StateOf(fMenu.GetMenuHandle(), 1) & MFS_GRAYED);

    AssertionCapture capture;
    // Asking for a submenu's command directly is reported, which is why the walk has to step over
    // it.
    fMenu.CommandForItem(2);
    EXPECT_EQ(capture.Reported(), (std::vector<std::string>{"!(itemInfo.hSubMenu == 0)"}));
}
