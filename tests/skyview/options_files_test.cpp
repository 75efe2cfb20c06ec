// Options files: writing and reading them, what is refused, a failed write
// that keeps the old file, the default options file, and the "Use Options"
// menu that lists the files.
#include "option_set_fixture.h"
#include "option_streams_fixture.h"

#include "core/w_UAtomicFile.h"
#include "skyview/TOptionSet.h"
#include "skyview/TSituation.h"
#include "support/assertion_capture.h"
#include "toolkit/LMenu.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <set>

namespace {

using OptionsFiles = OptionSetTest;

TEST_F(OptionsFiles, SavedOptionsLoadBack)
{
    TOptionSet options(nullptr);
    // The values are set after the TOptionSet is built, because its constructor may load saved
    // defaults and make them current, overwriting fScrap.
    fScrap.fChartView = true;
    fScrap.fMagnitudeLimits.fStarOffset = 120;
    options.SaveOptionsFile(OptionsFile("Chart.qvo"));

    const Bytes stored = fScratch.ReadBytes("Corvanel Data\\Options\\Chart.qvo");
    ASSERT_GE(stored.size(), 8u);
    // Both header numbers are four bytes, high byte first, so byte 3 holds the low byte of the
    // version and bytes 4 to 7 the record count.
    EXPECT_EQ(Bytes(stored.begin(), stored.begin() + 8), (Bytes{0, 0, 0, 20, 0, 0, 0, 1}))
        << "version 20, then one record";

    // Both fields move away from the saved values, so the checks below pass only if the load
    // really brings them back.
    fScrap.fChartView = false;
    fScrap.fMagnitudeLimits.fStarOffset = 0;
    EXPECT_TRUE(options.LoadOptionsFile(OptionsFile("Chart.qvo")));
    EXPECT_TRUE(fScrap.fChartView);
    EXPECT_EQ(fScrap.fMagnitudeLimits.fStarOffset, 120);
}

TEST_F(OptionsFiles, UnreadableFilesKeepTheCurrentOptions)
{
    TOptionSet options(nullptr);
    fScrap.fChartView = true;
    options.SaveOptionsFile(OptionsFile("Good.qvo"));
    const Bytes good = fScratch.ReadBytes("Corvanel Data\\Options\\Good.qvo");

    // Patching byte 3 alone is enough for versions up to 255, since the three bytes above it are
    // zero in a version 20 file.
    auto withVersion = [&](UInt8 version) {
        Bytes bytes = good;
        bytes[3] = version;
        return bytes;
    };
    // The first two cases differ from the good file only in version. "Cut" keeps its header but
    // loses the last three bytes, and "Short" ends inside the four-byte version.
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"Old.qvo", withVersion(2)},
        {"New.qvo", withVersion(21)},
        {"Cut.qvo", Bytes(good.begin(), good.begin() + SInt32(good.size()) - 3)},
        {"Empty.qvo", Bytes{}},
        {"Short.qvo", Bytes{0, 0}},
    };
    for (const auto& c : cases) {
        WriteOptionsBytes(c.name, c.bytes);
        // The good bytes carry true, so a load that applied the record before refusing the file
        // would show up here.
        fScrap.fChartView = false;
        TestSupport::AssertionCollector quiet(true);
        EXPECT_FALSE(options.LoadOptionsFile(OptionsFile(c.name))) << c.name;
        EXPECT_FALSE(fScrap.fChartView) << c.name << ": nothing applied";
    }
    EXPECT_FALSE(options.LoadOptionsFile(OptionsFile("Missing.qvo")));
}

TEST_F(OptionsFiles, EachFailureHasItsMessage)
{
    // The last two errors have no item of their own and share item 6.
    const struct {
        SInt32 error;
        SInt16 item;
    } cases[] = {
        {fnfErr, 0}, {opWrErr, 5}, {err_FileTooOld, 2}, {err_FileTooNew, 3}, {-19, 6}, {0x61737274, 6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OptionsFileMessageItem(c.error), c.item) << c.error;
}

// Steps whose move into place fails, as on a full or locked disk.
class TFailingMove : public UFileSteps {
public:
    // Only the move is overridden; the other steps are inherited from UFileSteps, so the save
    // fails at this step.
    OSErr Move(const std::string&, const std::string&, bool) override { return dskFulErr; }
};

TEST_F(OptionsFiles, FailedSaveKeepsTheOldFile)
{
    TOptionSet options(nullptr);
    const Bytes old{1, 2, 3, 4};
    WriteOptionsBytes("Mine.qvo", old);
    TFailingMove failing;
    // Install hands back the steps in use before. They must be put back before the local object
    // goes out of scope, or later saves would go through a dangling pointer. EXPECT_THROW carries
    // on after a mismatch, so the restoring call is still reached.
    UFileSteps* previous = UFileSteps::Install(&failing);
    {
        TestSupport::AssertionCollector quiet(true);
        EXPECT_THROW(options.SaveOptionsFile(OptionsFile("Mine.qvo")), ExceptionCode);
    }
    UFileSteps::Install(previous);
    EXPECT_EQ(fScratch.ReadBytes("Corvanel Data\\Options\\Mine.qvo"), old);
    EXPECT_EQ(GetFileAttributesA(TemporaryPathFor(OptionsFolder() + "Mine.qvo").c_str()),
              INVALID_FILE_ATTRIBUTES)
        << "no temporary file left behind";
}

TEST_F(OptionsFiles, DefaultsSurviveTheRunInAHiddenFile)
{
    {
        TOptionSet options(nullptr);
        EXPECT_TRUE(FolderExists(OptionsFolder())) << "made for the defaults";
        fScrap.fChartView = true;
        options.StoreCurrentAsDefaults();
        // Changed after the store, so a true value loaded later shows that the defaults were
        // copied at the store and do not follow fScrap.
        fScrap.fChartView = false;
    }
    const std::string path = OptionsFolder() + "Default Options.qvo";
    const DWORD attributes = GetFileAttributesA(path.c_str());
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_HIDDEN);

    // fDefault outlives each TOptionSet; clearing it leaves the file as the only source of a true
    // value.
    fDefault.fChartView = false;
    {
        TOptionSet next(nullptr);
        EXPECT_TRUE(fDefault.fChartView) << "the saved defaults are loaded";
        EXPECT_TRUE(fScrap.fChartView) << "and made current";
        fScrap.fChartView = false;
        next.StoreCurrentAsDefaults();
    }
    // The hidden file is replaced as well as a plain one.
    TOptionSet last(nullptr);
    // If the second write had failed on the hidden file, the old true value would have been loaded
    // here again.
    EXPECT_FALSE(fDefault.fChartView);
    EXPECT_TRUE(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_HIDDEN);
}

// The defaults are written back at the end of every run: a damaged file
// read at start is kept under another name, whole, rather than replaced.
TEST_F(OptionsFiles, DamagedDefaultsAreSetAsideWhole)
{
    {
        TOptionSet options(nullptr);
        fScrap.fChartView = true;
        options.StoreCurrentAsDefaults();
    }
    const std::string path = OptionsFolder() + "Default Options.qvo";
    const Bytes good = fScratch.ReadBytes("Corvanel Data\\Options\\Default Options.qvo");
    ASSERT_GT(good.size(), 12u);
    Bytes hugeCount = good;
    // Bytes 4 to 7 become 7F FF FF FF, a count of 2,147,483,647. It is the largest positive signed
    // 32-bit number, so a test for negative counts alone would not catch it.
    std::fill(hugeCount.begin() + 4, hugeCount.begin() + 8, UInt8(0xFF));
    hugeCount[4] = 0x7F;
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"cut", Bytes(good.begin(), good.begin() + SInt32(good.size()) / 2)},
        {"empty", Bytes{}},
        {"huge count", hugeCount},
    };
    for (const auto& c : cases) {
        // The defaults file is hidden; a plain one is written in its place.
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(path.c_str());
        WriteOptionsBytes("Default Options.qvo", c.bytes);
        // The good file stores true, so false after construction shows that nothing was taken from
        // the damaged bytes.
        fDefault.fChartView = false;
        std::string kept;
        {
            TestSupport::AssertionCollector quiet(true);
            TOptionSet options(nullptr);
            // The path is copied out because the file is checked after the set is destroyed, so
            // the write-back at the end of the run is covered too.
            kept = options.GetSetAsideDefaultsPath();
            EXPECT_EQ(options.GetDamagedDefaultsPath(), path) << c.what;
            EXPECT_FALSE(fDefault.fChartView) << c.what << ": the built-in defaults";
        }
        ASSERT_EQ(kept, path + " (damaged)") << c.what;
        EXPECT_EQ(fScratch.ReadBytes("Corvanel Data\\Options\\Default Options.qvo (damaged)"), c.bytes)
            << c.what << ": kept as it was";
        // The next case expects the same " (damaged)" name, so the kept file is removed to leave
        // that name free.
        SetFileAttributesA(kept.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(kept.c_str());
    }

    // A missing file is a first run, not damage.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(path.c_str());
    TOptionSet fresh(nullptr);
    EXPECT_TRUE(fresh.GetSetAsideDefaultsPath().empty());
    EXPECT_TRUE(fresh.GetDamagedDefaultsPath().empty());
}

class UseOptionsMenu : public OptionSetTest {
protected:
    void SetUp() override
    {
        OptionSetTest::SetUp();
        fMenu = std::make_unique<LMenu>(MENU_EmptyMenu);
        // The last argument is the item to insert after: 0 puts "Default" first, then 1 and 2
        // append the separator and "Other...".
        AddItem("Default", cmd_DefaultOptions, 0);
        AddItem("-(", 0, 1);
        AddItem("Other...", cmd_OtherOptions, 2);
        // No TOptionSet is built in these tests to make the folder, so it is made here.
        CreateDirectoryA(OptionsFolder().c_str(), nullptr);
    }
    void AddItem(const char* text, CommandT command, SInt16 after)
    {
        LString255 item;
        item.Assign(text);
        fMenu->AddItemAt(item, command, after);
    }
    void Rebuild()
    {
        const std::string folder = OptionsFolder();
        FillUseOptionsMenu(*fMenu, &folder);
    }
    // Each item's text and command.
    std::vector<std::pair<std::string, CommandT>> Items() const
    {
        std::vector<std::pair<std::string, CommandT>> items;
        // Menu items count from 1 but the vector from 0, so menu item 3 is items[2] in the tests.
        for (SInt16 i = 1; i <= fMenu->NumberOfItems(); ++i) {
            LString255 text;
            fMenu->GetItemTextAt(i, text);
            items.emplace_back(std::string(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length()),
                               fMenu->CommandForItem(i));
        }
        return items;
    }

    std::unique_ptr<LMenu> fMenu;
};

TEST_F(UseOptionsMenu, ListsTheOptionsFilesOnly)
{
    Rebuild();
    EXPECT_EQ(fMenu->NumberOfItems(), 3) << "an empty folder adds nothing";

    // One zero byte is no loadable options file; the listing goes by name and attributes, not by
    // content.
    WriteOptionsBytes("Planets.qvo", {0});
    WriteOptionsBytes("notes.txt", {0});
    // This name contains ".qvo" but does not end with it, so it must be left out.
    WriteOptionsBytes("Planets.qvo.qtr", {0});
    WriteOptionsBytes("Secret.qvo", {0});
    SetFileAttributesA((OptionsFolder() + "Secret.qvo").c_str(), FILE_ATTRIBUTE_HIDDEN);
    // The second pass shows that a rebuild first takes out what the last one added; otherwise the
    // menu would grow beyond five items.
    for (int pass = 0; pass < 2; ++pass) {
        Rebuild();
        const auto items = Items();
        ASSERT_EQ(items.size(), 5u) << "pass " << pass;
        EXPECT_EQ(items[0].second, cmd_DefaultOptions);
        EXPECT_EQ(items[2], std::make_pair(std::string("Planets"), CommandT(cmd_FirstOptionsFile + 1)));
        EXPECT_EQ(items[4].second, cmd_OtherOptions);
    }

    DeleteFileA((OptionsFolder() + "Planets.qvo").c_str());
    Rebuild();
    EXPECT_EQ(fMenu->NumberOfItems(), 3) << "the separator goes with the last file";
}

TEST_F(UseOptionsMenu, FilesAreNumberedFromOne)
{
    // The numbers are not padded, so "Set 10" sorts before "Set 2" as text; the test therefore
    // checks the commands as a group and not which file has which.
    for (int i = 1; i <= 50; ++i)
        WriteOptionsBytes("Set " + std::to_string(i) + ".qvo", {0});
    Rebuild();
    const auto items = Items();
    // Three fixed items, fifty files and one added separator make 54.
    ASSERT_EQ(items.size(), 54u);
    std::set<CommandT> commands;
    // Indices 2 to 51 are the files; 52 is the added separator and 53 is "Other...".
    for (size_t i = 2; i < 52; ++i)
        commands.insert(items[i].second);
    // The set is sorted and drops duplicates, so lowest 1, highest 50 and size 50 together prove a
    // run without gaps or repeats.
    EXPECT_EQ(*commands.begin(), cmd_FirstOptionsFile + 1);
    EXPECT_EQ(*commands.rbegin(), cmd_FirstOptionsFile + 50);
    EXPECT_EQ(commands.size(), 50u);
}

} // namespace
