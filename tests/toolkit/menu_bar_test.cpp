// The menu bar over the program's own main menu "QVMenus", which this test
// program carries among its Win32 resources.
#include "toolkit/LMenuBar.h"

#include "core/w_MacToolbox.h"
#include "support/assertion_capture.h"
#include "toolbox/TbEventRecord.h"
#include "toolbox/TbKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// The text of a wrapped menu's item in its parent, without the ampersand.
std::string NameOf(const LMenu& menu)
{
    // The buffer starts empty, so a failed lookup gives an empty name and a plain mismatch in the
    // comparison, not stray bytes. The lookup goes by zero-based position.
    char text[256] = "";
    GetMenuStringA(menu.GetParentMenuForTesting(), UINT(menu.GetPosition()), text, sizeof text,
                   MF_BYPOSITION);
    std::string name = text;
    std::erase(name, '&');
    return name;
}

// Runs each test on its own bar over a freshly loaded menu. The bar's constructor takes no
// argument and finds its menu through the global gWindowsMenuBar, so the global is swapped for the
// test and put back afterwards.
class WrappedMenuBar : public testing::Test {
protected:
    void SetUp() override
    {
        fSavedMainMenu = gWindowsMenuBar;
        gWindowsMenuBar = LoadMenuA(GetModuleHandleA(nullptr), "QVMenus");
        // A fatal failure here skips the test body but not TearDown, which then deletes a null
        // fBar harmlessly.
        ASSERT_NE(gWindowsMenuBar, nullptr);
        fBar = new LMenuBar;
    }
    void TearDown() override
    {
        // The bar goes first because its destructor still takes its submenus out of
        // gWindowsMenuBar; destroying the menu earlier would leave it working on dead handles.
        delete fBar;
        DestroyMenu(gWindowsMenuBar);
        gWindowsMenuBar = fSavedMainMenu;
    }

    LMenu* Menu(SInt16 id) const
    {
        // ASSERT_NE cannot be used in a function that returns a value, so a missing menu is
        // recorded as a failure and null still reaches the caller.
        LMenu* menu = fBar->MenuWithID(id);
        EXPECT_NE(menu, nullptr) << "menu " << id;
        return menu;
    }

    HMENU fSavedMainMenu = nullptr;
    LMenuBar* fBar = nullptr;
};

} // namespace

TEST_F(WrappedMenuBar, MenusAreNumberedDepthFirstFromZero)
{
    // A submenu's title follows its parent's: Use Options is menu 3 inside Settings, menu 2, as
    // the parent check below confirms.
    const Names expected = {"File",     "Edit",    "Settings", "Use Options", "Orientation",
                            "Flip",     "Plug-in", "Display",  "Guides",      "Lumiwick",
                            "Window",   "Help",    "About Plug-in"};
    Names names;
    for (SInt16 id = 0; id < SInt16(expected.size()); ++id) {
        LMenu* menu = Menu(id);
        if (menu == nullptr)
            return;
        EXPECT_TRUE(menu->IsInstalled());
        names.push_back(NameOf(*menu));
    }
    EXPECT_EQ(names, expected);
    // The thirteen names use up IDs 0 to 12, so 13 is the first number without a menu.
    EXPECT_EQ(fBar->MenuWithID(13), nullptr);
    EXPECT_EQ(gMenuBarObject, fBar);
    EXPECT_EQ(Menu(3)->GetParentMenuForTesting(), Menu(2)->GetMenuHandle());
    EXPECT_EQ(Menu(10)->CommandForItem(1), 4001);   // Window: Time
}

TEST_F(WrappedMenuBar, TheListIsNewestFirst)
{
    std::vector<SInt16> ids;
    LMenu* menu = nullptr;
    // A null menu starts the walk at the head of the list; the call moves the pointer on and
    // returns false at the end.
    while (fBar->StepToNextMenu(menu))
        ids.push_back(menu->GetMenuID());
    EXPECT_EQ(ids, (std::vector<SInt16>{12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
}

TEST_F(WrappedMenuBar, LocateCommand)
{
    const struct {
        CommandT command;
        SInt16 menuID;
        SInt16 item;
    } cases[] = {
        {6002, 8, 2},              // Guides: Equatorial Guides
        {110, 0, 12},              // File: Exit
        {4806, 4, 2},              // Orientation: Equatorial
        {4711, 0, 0},              // no item carries it
        // A synthetic command names an item of whichever menu comes first.
        {-(3 * 65536 + 2), 12, 2},
        {-(0 * 65536 + 2), 0, 0},  // File's synthetic commands name nothing
    };
    for (const auto& c : cases) {
        // The outputs start with values no case expects, so the test also proves that
        // LocateCommand writes them when it finds nothing.
        SInt16 menuID = -1, item = -1;
        HMENU menuH = HMENU(1);
        fBar->LocateCommand(c.command, menuID, menuH, item);
        EXPECT_EQ(menuID, c.menuID) << c.command;
        EXPECT_EQ(item, c.item) << c.command;
        // Menu ID 0 is File's as well as the answer for "not found", so item 0 is what tells the
        // two apart, and the handle must then be null.
        LMenu* menu = c.item != 0 ? fBar->MenuWithID(c.menuID) : nullptr;
        EXPECT_EQ(menuH, menu != nullptr ? menu->GetMenuHandle() : nullptr) << c.command;
    }
}

TEST_F(WrappedMenuBar, StepToNextCommandWalksEveryItemOfEveryMenu)
{
    SInt16 item = 0;
    HMENU menuH = nullptr;
    LMenu* menu = nullptr;
    CommandT command = 0;
    std::vector<CommandT> commands;
    std::vector<SInt16> menus;
    while (fBar->StepToNextCommand(item, menuH, menu, command)) {
        EXPECT_EQ(menuH, menu->GetMenuHandle());
        EXPECT_EQ(menu->CommandForItem(item), command);
        commands.push_back(command);
        // Consecutive commands of one menu add its ID once, so the list shows the order of the
        // menus and would show a repeat if the walk came back to one.
        if (menus.empty() || menus.back() != menu->GetMenuID())
            menus.push_back(menu->GetMenuID());
    }
    EXPECT_EQ(menus, (std::vector<SInt16>{12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
    // front() and back() are undefined on an empty vector, so this check has to stop the test
    // first.
    ASSERT_GE(commands.size(), 3u);
    EXPECT_EQ(commands.front(), 5600);   // About Plug-in: No Plug-ins
    EXPECT_EQ(commands.back(), 110);     // File: Exit
    EXPECT_EQ(std::count(commands.begin(), commands.end(), 4804), 0);   // a submenu's title
    EXPECT_EQ(std::count(commands.begin(), commands.end(), 6002), 1);
}

TEST_F(WrappedMenuBar, DetachedMenusLeaveTheirParentsButStayAlive)
{
    AssertionCapture capture;
    LMenu* file = Menu(0);
    LMenu* edit = Menu(1);
    // File stands at position 0 and Edit at 1. Once File has left, Edit is at 0, so a position
    // remembered from before would remove Settings instead.
    fBar->DetachMenu(file);
    fBar->DetachMenu(edit);
    fBar->DetachMenu(edit);   // not in the list: nothing
    EXPECT_TRUE(capture.Reported().empty());

    // Each left its own place, wherever the other's leaving moved it.
    char first[64] = "";
    GetMenuStringA(gWindowsMenuBar, 0, first, sizeof first, MF_BYPOSITION);
    EXPECT_STREQ(first, "&Settings");
    EXPECT_EQ(fBar->MenuWithID(0), nullptr);
    EXPECT_FALSE(file->IsInstalled());
    EXPECT_EQ(file->GetNextMenuForTesting(), nullptr);
    // The wrappers and their menus are the caller's now.
    EXPECT_TRUE(IsMenu(file->GetMenuHandle()));
    EXPECT_EQ(file->CommandForItem(1), 102);
    // The bar no longer lists these two, so TearDown will not free them and the test must.
    delete file;
    delete edit;
    EXPECT_TRUE(capture.Reported().empty());
}

TEST_F(WrappedMenuBar, DestroyingTheBarDestroysEveryMenuOnceAndQuietly)
{
    AssertionCapture capture;
    // The handles are copied out first, because the wrappers that hold them die with the bar.
    std::vector<HMENU> menus;
    LMenu* menu = nullptr;
    while (fBar->StepToNextMenu(menu))
        menus.push_back(menu->GetMenuHandle());
    delete fBar;
    // TearDown deletes fBar again, which does nothing on null.
    fBar = nullptr;
    EXPECT_TRUE(capture.Reported().empty());
    EXPECT_EQ(gMenuBarObject, nullptr);
    for (HMENU each : menus)
        EXPECT_FALSE(IsMenu(each));
    // The top-level menu outlives the bar, emptied; TearDown destroys it.
    EXPECT_TRUE(IsMenu(gWindowsMenuBar));
    EXPECT_EQ(GetMenuItemCount(gWindowsMenuBar), 0);
}

TEST_F(WrappedMenuBar, InstallingAgainWrapsOnlyNewSubmenus)
{
    LMenu* help = Menu(11);
    HMENU extra = CreatePopupMenu();
    AppendMenuA(extra, MF_STRING, 5601, "Extra plug-in");
    // With MF_POPUP the Help menu takes ownership of the new pop-up, so the test does not destroy
    // it.
    AppendMenuA(help->GetMenuHandle(), MF_POPUP, UINT_PTR(extra), "More");
    fBar->InstallMenu(help);
    // The new wrapper takes the next free number, 13. Had a submenu that was already wrapped been
    // wrapped again, there would be a menu 14.
    LMenu* more = fBar->MenuWithID(13);
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->GetMenuHandle(), extra);
    EXPECT_EQ(fBar->MenuWithID(14), nullptr);
}

TEST_F(WrappedMenuBar, ClicksAndKeysAreLeftToWin32)
{
    AssertionCapture capture;
    EventRecord event{};
    EXPECT_EQ(fBar->MenuCommandSelection(event), 0);
    EXPECT_EQ(fBar->FindKeyCommand(event), 0);
    // Each of the two calls reports one assertion and still returns 0.
    EXPECT_EQ(capture.Reported(), (std::vector<std::string>{"true", "true"}));
    EXPECT_FALSE(fBar->CouldBeKeyCommand(event));
    event.modifiers = cmdKey;
    EXPECT_TRUE(fBar->CouldBeKeyCommand(event));
}
