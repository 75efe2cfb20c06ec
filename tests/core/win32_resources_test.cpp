// The program file's Win32 resources, read back through the calls the
// program makes. This test program links the same .rc as the program.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// A null name gives the module of the running program file, the one the resources are linked into.
HINSTANCE Instance()
{
    return GetModuleHandleA(nullptr);
}

// LoadStringA returns the number of characters copied, or 0 when there is no such string, so a
// missing text comes back empty rather than as whatever was in the buffer.
std::string LoadText(UINT id)
{
    char buffer[1024];
    int length = LoadStringA(Instance(), id, buffer, sizeof buffer);
    return std::string(buffer, length > 0 ? length : 0);
}

// One menu entry as Windows reports it. The submenu handle is null for commands and separators.
struct Item {
    UINT id;
    UINT type;
    HMENU submenu;
    std::string text;
};

Item ReadItem(HMENU menu, int position)
{
    // Starts out empty, so an entry without a text, such as a separator, reads as "".
    char text[256] = "";
    MENUITEMINFOA info{};
    // Windows checks the size before filling in the structure, so it has to be set before the
    // call.
    info.cbSize = sizeof info;
    // Names the members to be filled in; MIIM_STRING also needs the buffer and its size, set
    // below.
    info.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE | MIIM_STRING;
    info.dwTypeData = text;
    info.cch = sizeof text;
    // TRUE makes the second argument a position instead of a command ID. A failure is reported but
    // reading goes on, so one bad entry does not hide the rest.
    EXPECT_TRUE(GetMenuItemInfoA(menu, position, TRUE, &info)) << position;
    return {info.wID, info.fType, info.hSubMenu, text};
}

std::vector<Item> ReadItems(HMENU menu)
{
    std::vector<Item> items;
    for (int position = 0; position < GetMenuItemCount(menu); ++position)
        items.push_back(ReadItem(menu, position));
    return items;
}

// Ampersands mark the underlined letter of a menu text, so "&File" becomes "File" and the names
// can be compared plainly.
std::string WithoutAmpersands(std::string text)
{
    std::erase(text, '&');
    return text;
}

// The pop-ups in the order the menu bar wraps them: each menu, then its
// submenus depth first. The name is the parent item's text.
struct Popup {
    std::string name;
    HMENU menu;
    UINT titleId;
};

// An entry is added before its own submenus are visited, so a parent's number comes before those
// of its children. The index in the list is the number the tests use for the menu.
void CollectPopups(HMENU menu, std::vector<Popup>& out)
{
    for (const Item& item : ReadItems(menu)) {
        if (!item.submenu)
            continue;
        out.push_back({WithoutAmpersands(item.text), item.submenu, item.id});
        CollectPopups(item.submenu, out);
    }
}

// Loads the menu bar afresh for each test and numbers its pop-ups, so Menu(0) is "File" and
// Menu(1) is "Edit".
class MenuBar : public testing::Test {
protected:
    void SetUp() override
    {
        bar = LoadMenuA(Instance(), "QVMenus");
        // Leaves SetUp when the menu is missing, before its handle is used to collect the pop-ups.
        ASSERT_NE(bar, nullptr);
        CollectPopups(bar, popups);
    }
    void TearDown() override
    {
        // Destroying the bar destroys its submenus too, so the handles in popups must not be
        // destroyed separately or used afterwards.
        if (bar)
            DestroyMenu(bar);
    }
    // The menu with the given wrapper ID (its depth-first number).
    HMENU Menu(size_t id) const { return popups.at(id).menu; }

    HMENU bar = nullptr;
    std::vector<Popup> popups;
};

// Finds the text of the item carrying a command anywhere below a menu.
bool FindCommand(HMENU menu, UINT command, std::string& text)
{
    // Submenus are searched where they stand, and the first match ends the search. When nothing
    // matches, the text is left as the caller set it.
    for (const Item& item : ReadItems(menu)) {
        if (item.submenu) {
            if (FindCommand(item.submenu, command, text))
                return true;
        } else if (item.id == command && !(item.type & MFT_SEPARATOR)) {
            text = item.text;
            return true;
        }
    }
    return false;
}

// Gathers the command IDs in menu order, going into submenus. Separators and the entries that open
// submenus are left out, because their IDs are not commands.
void CollectCommands(HMENU menu, std::vector<UINT>& out)
{
    for (const Item& item : ReadItems(menu)) {
        if (item.submenu)
            CollectCommands(item.submenu, out);
        else if (!(item.type & MFT_SEPARATOR))
            out.push_back(item.id);
    }
}

}  // namespace

TEST(Win32Resources, StringTableHoldsTheStartupAndDdeTexts)
{
    // The texts are compared whole. Strings 10 to 12 are fragments in which the quotes and
    // brackets count as well.
    const struct {
        UINT id;
        const char* text;
    } cases[] = {
        {1, "Corvanel"},
        {2, "Corvanel requires that you have QuickTime 3.0 or later installed. Note: if you have "
            "the QuickTime 32 component of QuickTime 2.1 installed then you will need to upgrade. "
            "Please install QuickTime 3.0 or later."},
        {4, "Corvanel was unable to locate the file QVTBData.qtr in the Corvanel Data Folder, and "
            "hence cannot go on. Try re-installing"},
        {5, "Corvanel Data"},
        {6, "Corvanel Data\\QVTBData.qtr"},
        {7, "Corvanel cannot read the file QVTBData.qtr in the Corvanel Data Folder: it is damaged, "
            "and Corvanel cannot go on. Try re-installing"},
        {8, "Corvanel"},
        {9, "System"},
        {10, "Open(\""},
        {11, "Print(\""},
        {12, "\")"},
        {42, "NETSCAPE"},
        {43, "iexplore"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LoadText(c.id), c.text) << "string " << c.id;
}

TEST(Win32Resources, EveryToolbarTextExists)
{
    // A missing string loads as an empty text, so this covers all 48 IDs. The exact texts checked
    // below fix the first ID and the last three, which would show a shifted table.
    for (UINT id = 1000; id <= 1047; ++id)
        EXPECT_FALSE(LoadText(id).empty()) << "string " << id;
    EXPECT_EQ(LoadText(1000), "Cut");
    EXPECT_EQ(LoadText(1045), "Goto...");
    EXPECT_EQ(LoadText(1046), "Zenith (Z)");
    EXPECT_EQ(LoadText(1047), "Solar System View");
}

TEST(Win32Resources, AcceleratorTableIsExact)
{
    // With FVIRTKEY the key is a virtual key code rather than a character; for letters and digits
    // that code equals the capital letter or the digit.
    const BYTE ctrl = FVIRTKEY | FCONTROL;
    const BYTE alt = FVIRTKEY | FALT;
    const BYTE plain = FVIRTKEY;
    // Entries are compared by index, so their order counts as well as their contents.
    const struct {
        WORD command;
        WORD key;
        BYTE flags;
    } expected[] = {
        {102, 'N', ctrl},   {103, 'O', ctrl},   {104, VK_F4, alt},  {105, 'S', ctrl},
        {109, 'P', ctrl},   {110, 'Q', ctrl},   {111, 'Z', ctrl},   {112, 'X', ctrl},
        {113, 'C', ctrl},   {114, 'V', ctrl},   {4004, 'F', ctrl},  {4005, 'G', ctrl},
        {4015, 'U', ctrl},  {4003, 'I', ctrl},  {4014, 'Y', ctrl},  {4002, 'L', ctrl},
        {4500, 'E', ctrl},  {4502, 'M', ctrl},  {5001, 'H', ctrl},  {5002, 'D', ctrl},
        {6001, '1', ctrl},  {6002, '2', ctrl},  {6003, '3', ctrl},  {6004, '4', ctrl},
        {6005, 'K', ctrl},  {4001, 'T', ctrl},  {7010, 'B', ctrl},
        {7500, VK_F3, plain}, {7501, VK_F4, plain}, {7502, VK_F5, plain}, {7503, VK_F6, plain},
        {7504, VK_F7, plain}, {7505, VK_F8, plain}, {7506, VK_F9, plain}, {7507, VK_F10, plain},
        {6110, VK_LEFT, plain}, {6107, VK_UP, plain}, {6109, VK_RIGHT, plain},
        {6108, VK_DOWN, plain}, {6101, VK_PRIOR, plain}, {6100, VK_NEXT, plain},
        {6106, VK_HOME, plain},
    };
    // An accelerator table loaded from a resource is freed by Windows when the program ends, so it
    // is not destroyed here.
    HACCEL table = LoadAcceleratorsA(Instance(), "QVAccelerators");
    ASSERT_NE(table, nullptr);
    // Without a buffer the call copies nothing and returns the number of entries.
    int count = CopyAcceleratorTableA(table, nullptr, 0);
    // Has to stop the test on a mismatch, because the loop below uses one index for both arrays.
    ASSERT_EQ(count, int(std::size(expected)));
    std::vector<ACCEL> actual(count);
    CopyAcceleratorTableA(table, actual.data(), count);
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(actual[i].cmd, expected[i].command) << "entry " << i;
        EXPECT_EQ(actual[i].key, expected[i].key) << "entry " << i;
        // 0x80 only marks the last entry inside the resource.
        EXPECT_EQ(actual[i].fVirt & 0x7F, expected[i].flags) << "entry " << i;
    }
}

TEST_F(MenuBar, PopupsComeInTheOrderTheProgramNumbersThem)
{
    // A name's place in this list is the number by which the other tests ask for that menu. Adding
    // or moving a pop-up shifts the numbers after it.
    const char* names[] = {"File", "Edit", "Settings", "Use Options", "Orientation", "Flip",
                           "Plug-in", "Display", "Guides", "Lumiwick", "Window", "Help",
                           "About Plug-in"};
    // Stops before the loop could index past the end of the names.
    ASSERT_EQ(popups.size(), std::size(names));
    for (size_t id = 0; id < popups.size(); ++id)
        EXPECT_EQ(popups[id].name, names[id]) << "menu " << id;
    // The IDs belong to the entries that open Orientation and Flip, not to commands inside them.
    EXPECT_EQ(popups[4].titleId, 4804u);
    EXPECT_EQ(popups[5].titleId, 5813u);
    // The bar holds its eight menus and nothing else.
    EXPECT_EQ(GetMenuItemCount(bar), 8);
}

TEST_F(MenuBar, AcceleratedCommandsShowTheirKeysInTheMenus)
{
    // The texts are compared as stored: the ampersand marks the underlined letter, and what
    // follows the tab is the key shown at the right.
    const struct {
        UINT command;
        const char* text;
    } cases[] = {
        {102, "&New\tCtrl+N"}, {103, "&Open...\tCtrl+O"}, {104, "&Close\tAlt+F4"},
        {105, "&Save\tCtrl+S"}, {109, "&Print...\tCtrl+P"}, {110, "E&xit"},
        {111, "&Undo\tCtrl+Z"}, {112, "Cu&t\tCtrl+X"}, {113, "&Copy\tCtrl+C"},
        {114, "&Paste\tCtrl+V"}, {4004, "Find...\tCtrl+F"}, {4005, "Find Again\tCtrl+G"},
        {4015, "Go To...\tCtrl+U"}, {4003, "Get Info\tCtrl+I"}, {4014, "Select None\tCtrl+Y"},
        {4002, "Viewing Location...\tCtrl+L"}, {4500, "Options...\tCtrl+E"},
        {4502, "Magnitudes...\tCtrl+M"}, {5001, "Horizon\tCtrl+H"}, {5002, "Daylight\tCtrl+D"},
        {6001, "Local Guides\tCtrl+1"}, {6002, "Equatorial Guides\tCtrl+2"},
        {6003, "Ecliptic Guides\tCtrl+3"}, {6004, "Galactic Guides\tCtrl+4"},
        {6005, "Constellations\tCtrl+K"}, {4001, "Time\tCtrl+T"},
        {7010, "Hide Floating Toolbars\tCtrl+B"}, {3000, "Redo\tCtrl+R"},
        {101, "&About Corvanel Grandis..."}, {106, "Save &As..."}, {107, "Revert"},
    };
    for (const auto& c : cases) {
        // Made anew for each command, so one that is not found is compared as an empty text and
        // not as the previous one's.
        std::string text;
        EXPECT_TRUE(FindCommand(bar, c.command, text)) << "command " << c.command;
        EXPECT_EQ(text, c.text) << "command " << c.command;
    }
}

TEST_F(MenuBar, ItemsSitInTheMenusThatLookThemUp)
{
    // The first number is the pop-up's depth-first number: 0 is File, 1 Edit, 2 Settings, 4
    // Orientation and so on.
    const struct {
        size_t menu;
        UINT command;
    } cases[] = {
        {0, 102}, {0, 110}, {1, 111}, {1, 3000}, {2, 4010}, {2, 4500}, {4, 4805}, {4, 4808},
        {5, 5809}, {5, 5812}, {7, 5001}, {7, 5002}, {8, 6001}, {8, 6005}, {8, 6006},
        {10, 4001}, {10, 7010}, {10, 7011}, {10, 7012}, {11, 101},
    };
    for (const auto& c : cases) {
        std::vector<UINT> commands;
        // Submenus are included, so a command nested deeper still counts as being in the menu.
        CollectCommands(Menu(c.menu), commands);
        EXPECT_NE(std::find(commands.begin(), commands.end(), c.command), commands.end())
            << "command " << c.command << " in menu " << c.menu;
    }
}

TEST_F(MenuBar, RunTimeMenusStartWithWhatTheirBuildersExpect)
{
    // Use Options is rebuilt between "Default" and "Other...".
    auto use = ReadItems(Menu(3));
    // The entries are read by index below, so a wrong count has to end the test here.
    ASSERT_EQ(use.size(), 3u);
    EXPECT_EQ(use[0].id, 4501u);
    EXPECT_EQ(use[0].text, "Default");
    EXPECT_TRUE(use[1].type & MFT_SEPARATOR);
    EXPECT_EQ(use[2].id, 4506u);
    EXPECT_EQ(use[2].text, "Other...");

    // The plug-in manager deletes exactly one placeholder from each.
    EXPECT_EQ(GetMenuItemCount(Menu(6)), 1);
    // Menu 12 is "About Plug-in", and menu 6 above is "Plug-in".
    EXPECT_EQ(GetMenuItemCount(Menu(12)), 1);

    // The web-sky plug-in counts the fixed items and appends after them.
    const struct {
        // An ID of 0 with an empty text stands for a separator, and the loop below checks the
        // separator flag against it.
        UINT id;
        const char* text;
    } web[] = {{8000, "Add Bookmark"}, {8001, "Edit Bookmarks..."}, {8008, "Open Internet Browser"},
               {0, ""}, {8002, "Digitized Sky Survey"}, {0, ""}, {4008, "Centre Selection"},
               {8005, "Lumiwick Settings..."}, {8007, "Export Bookmarks..."}, {0, ""},
               {8006, "Lumiwick Bookmark"}};
    auto items = ReadItems(Menu(9));
    // Both arrays are walked with one index, so their lengths must agree first.
    ASSERT_EQ(items.size(), std::size(web));
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].id, web[i].id) << "item " << i;
        EXPECT_EQ(items[i].text, web[i].text) << "item " << i;
        EXPECT_EQ(bool(items[i].type & MFT_SEPARATOR), web[i].id == 0) << "item " << i;
    }
}

TEST_F(MenuBar, NoCommandAppearsTwice)
{
    // Looking a command up finds its first item only; a second would never
    // be enabled or checked.
    std::vector<UINT> commands;
    // Starting at the bar covers its menus and their submenus, so a command repeated in two
    // different menus is found too.
    CollectCommands(bar, commands);
    std::set<UINT> seen;
    for (UINT command : commands)
        EXPECT_TRUE(seen.insert(command).second) << "command " << command;
}

TEST(Win32Resources, FloaterPopupsNumberItemsByPosition)
{
    // An entry's ID is its position plus one, and separators use up a position while keeping ID 0.
    // In the field of view menu, position 6 has no text and "10\xB0" at position 7 has ID 8.
    const struct {
        const char* name;
        int count;
        const char* first;
        const char* last;
    } cases[] = {
        {"FieldOfViewMenu", 20, "180\xB0", "Current FOV"},
        {"ElevationMenu", 20, "Hover", "Current Elevation"},
        {"FixedElevationMenu", 9, "Maximum", "Current Elevation"},
    };
    for (const auto& c : cases) {
        HMENU resource = LoadMenuA(Instance(), c.name);
        ASSERT_NE(resource, nullptr) << c.name;
        // A menu resource is loaded as a bar, so the pop-up itself is its first submenu.
        HMENU menu = GetSubMenu(resource, 0);
        ASSERT_NE(menu, nullptr) << c.name;
        auto items = ReadItems(menu);
        ASSERT_EQ(int(items.size()), c.count) << c.name;
        for (int position = 0; position < c.count; ++position) {
            const Item& item = items[position];
            UINT expected = (item.type & MFT_SEPARATOR) ? 0 : UINT(position + 1);
            EXPECT_EQ(item.id, expected) << c.name << " item " << position;
        }
        EXPECT_EQ(items.front().text, c.first) << c.name;
        EXPECT_EQ(items.back().text, c.last) << c.name;
        // Destroys the pop-up along with it; the items read earlier hold copies of their texts.
        DestroyMenu(resource);
    }
}

TEST(Win32Resources, FieldOfViewTextsCarryTheirUnits)
{
    // The field is parsed from these texts: degree sign (character 176) or '.
    HMENU resource = LoadMenuA(Instance(), "FieldOfViewMenu");
    // The checks on the handle come first, since reading the items would otherwise work on a null
    // menu.
    ASSERT_NE(resource, nullptr);
    std::vector<std::string> texts;
    for (const Item& item : ReadItems(GetSubMenu(resource, 0)))
        texts.push_back(item.text);
    // The degree sign is written as one byte of the ANSI text. An escape such as \xB0 would
    // swallow hex digits following it, so it stands at the end of its literal. Empty strings are
    // the entries without a text.
    const std::vector<std::string> expected = {
        "180\xB0", "120\xB0", "90\xB0", "60\xB0", "30\xB0", "15\xB0", "", "10\xB0", "7\xB0",
        "5\xB0", "", "3\xB0", "1\xB0", "30'", "15'", "7'", "3'", "1'", "", "Current FOV"};
    EXPECT_EQ(texts, expected);
    DestroyMenu(resource);
}

TEST(Win32Resources, IconsAndToolbarStripLoad)
{
    // Each entry is an icon ID and the size asked for in pixels. Icon 128 is loaded at both 32 and
    // 16.
    const struct {
        WORD id;
        int size;
    } icons[] = {{128, 32}, {128, 16}, {150, 16}, {2101, 32}, {2102, 32}, {2103, 32},
                 {2111, 32}, {2112, 32}, {2200, 32}, {2300, 32}, {2301, 32}, {3000, 32},
                 {3001, 32}, {3002, 32}, {4501, 32}, {4508, 32}, {7700, 32}, {7701, 32}, {7702, 32},
                 {8010, 32}, {8020, 32}, {8030, 32}, {8040, 32}, {8070, 32}};
    for (const auto& icon : icons) {
        HANDLE h = LoadImageA(Instance(), MAKEINTRESOURCEA(icon.id), IMAGE_ICON, icon.size,
                              icon.size, LR_DEFAULTCOLOR);
        EXPECT_NE(h, nullptr) << "icon " << icon.id << " at " << icon.size;
        // The icon was loaded without LR_SHARED, so it belongs to the caller and has to be
        // destroyed.
        if (h)
            DestroyIcon(static_cast<HICON>(h));
    }

    // The toolbar takes 46 images of 16 x 16 from this 4-bit strip of 47.
    HANDLE strip = LoadImageA(Instance(), MAKEINTRESOURCEA(200), IMAGE_BITMAP, 0, 0,
                              LR_CREATEDIBSECTION | LR_DEFAULTSIZE);
    // The size arguments above are 0, so the strip keeps its stored size, and LR_CREATEDIBSECTION
    // keeps its own colour depth instead of converting it to the screen's.
    ASSERT_NE(strip, nullptr);
    DIBSECTION dib{};
    // GetObjectA fills in a whole DIBSECTION only for a bitmap that is one, so the returned size
    // confirms the kind of bitmap before its members are read.
    ASSERT_EQ(GetObjectA(strip, sizeof dib, &dib), int(sizeof dib));
    // 47 images of 16 pixels side by side make 752.
    EXPECT_EQ(dib.dsBm.bmWidth, 752);
    EXPECT_EQ(dib.dsBm.bmHeight, 16);
    EXPECT_EQ(dib.dsBm.bmBitsPixel, 4);
    DeleteObject(strip);
}
