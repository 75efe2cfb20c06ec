// The scenery list: the scenery files of a folder, read at start-up. A file
// that cannot be read is reported and left out without ending the scan; the
// lookups answer "none" for what the list does not hold.
#include "core/LFile.h"
#include "renderer/TSceneryFile.h"
#include "renderer/TSceneryList.h"
#include "support/assertion_capture.h"
#include "support/data_folder.h"
#include "support/scratch_directory.h"
#include "toolbox/TbMenus.h"
#include "toolbox/TbResources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using TestSupport::AssertionCollector;

// The scenery record: id, then the day and dark ground colours, big-endian.
std::vector<UInt8> SceneryRecord(SInt32 id, std::vector<UInt16> colours)
{
    std::vector<UInt8> bytes = {UInt8(id >> 24), UInt8(id >> 16), UInt8(id >> 8), UInt8(id)};
    for (UInt16 c : colours) {
        bytes.push_back(UInt8(c >> 8));
        bytes.push_back(UInt8(c));
    }
    return bytes;
}

class SceneryFolder : public ::testing::Test {
protected:
    void WriteScenery(const std::string& name, const std::vector<UInt8>& record)
    {
        fFolder.WriteResourceFile(name, kSceneryResourceType, kSceneryResourceID, record);
    }
    void WriteText(const std::string& name, const std::string& text) { fFolder.WriteText(name, text); }
    std::string Path(const std::string& name) const { return fFolder.Path(name); }

    TestSupport::ScratchDirectory fFolder{"scenery"};
};

TEST_F(SceneryFolder, ListsReadableFilesAndReportsEachUnreadableOneOnce)
{
    WriteScenery("Alps.scen", SceneryRecord(42, {0x1000, 0x2000, 0x3000, 0x0100, 0x0200, 0x0300}));
    WriteScenery("Plain.scen", {});
    WriteScenery("Short.scen", {0, 0, 0, 7, 0x10});
    WriteText("Broken.scen", "not a resource file at all");
    WriteText("notes.txt", "not a scenery");

    const SInt16 current = TbCurrentResourceFile();
    AssertionCollector reports(true);
    TSceneryList list(fFolder.Path() + "\\");
    EXPECT_EQ(TbCurrentResourceFile(), current);

    EXPECT_EQ(list.CountFiles(), 2);
    std::vector<std::string> skipped;
    for (const TSceneryList::SSkippedFile& file : list.GetSkippedFiles())
        skipped.push_back(file.name);
    std::sort(skipped.begin(), skipped.end());
    EXPECT_EQ(skipped, (std::vector<std::string>{"Broken.scen", "Short.scen"})) << "named for the user";
    ASSERT_EQ(reports.Count(), 2u) << testing::PrintToString(reports.All());
    for (const std::string& report : reports.All())
        EXPECT_NE(report.find("Scenery file left out"), std::string::npos) << report;

    TSceneryFile* alps = list.FindSceneryFile(42);
    ASSERT_NE(alps, nullptr);
    EXPECT_TRUE(alps->HasGroundColours());
    EXPECT_EQ(alps->GetDayGroundColour(), (RGBColor{0x1000, 0x2000, 0x3000}));
    EXPECT_EQ(alps->GetDarkGroundColour(), (RGBColor{0x0100, 0x0200, 0x0300}));
    // Without a scenery record a file has id 1 and gives no ground colours.
    TSceneryFile* plain = list.FindSceneryFile(kPlainSceneryID);
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->HasGroundColours());
}

TEST_F(SceneryFolder, LookupsAnswerNoneForWhatTheListDoesNotHold)
{
    WriteScenery("Dunes.scen", SceneryRecord(7, {1, 2, 3, 4, 5, 6}));
    TSceneryList list(fFolder.Path());
    ASSERT_EQ(list.CountFiles(), 1);
    EXPECT_EQ(list.MenuItemForScenery(7), 3);
    EXPECT_EQ(list.GetSceneryIDAt(3), 7);
    struct Case {
        SInt16 item;
        SInt32 id;
    };
    for (const Case& c : {Case{1, 0}, Case{2, 0}, Case{4, 0}, Case{0, 0}, Case{-1, 0}})
        EXPECT_EQ(list.GetSceneryIDAt(c.item), c.id) << c.item;
    for (SInt32 id : {0, 8, kPlainSceneryID})
        EXPECT_EQ(list.MenuItemForScenery(id), 1) << id;
    EXPECT_EQ(list.FindSceneryFile(8), nullptr);

    TSceneryList missing("");
    EXPECT_EQ(missing.CountFiles(), 0);
    EXPECT_EQ(missing.GetSceneryIDAt(3), 0);
    EXPECT_EQ(missing.MenuItemForScenery(7), 1);
    TSceneryList absent(Path("no such folder"));
    EXPECT_EQ(absent.CountFiles(), 0);
}

TEST_F(SceneryFolder, TwoFilesWithOneIdAreFoundInListOrder)
{
    WriteScenery("One.scen", SceneryRecord(5, {1, 1, 1, 1, 1, 1}));
    WriteScenery("Two.scen", SceneryRecord(5, {2, 2, 2, 2, 2, 2}));
    TSceneryList list(fFolder.Path());
    ASSERT_EQ(list.CountFiles(), 2);
    EXPECT_EQ(list.MenuItemForScenery(5), 3);
    EXPECT_EQ(list.GetSceneryIDAt(4), 5);
}

// A scenery's resources may sit in a companion file: alone it stands for the
// scenery, beside its file it is not listed again.
TEST_F(SceneryFolder, ACompanionFileIsListedOnlyInPlaceOfItsFile)
{
    WriteScenery("Isles.scen.qtr", SceneryRecord(11, {1, 1, 1, 1, 1, 1}));
    WriteScenery("Reef.scen", SceneryRecord(12, {1, 1, 1, 1, 1, 1}));
    WriteScenery("Reef.scen.qtr", SceneryRecord(13, {1, 1, 1, 1, 1, 1}));
    TSceneryList list(fFolder.Path());
    EXPECT_EQ(list.CountFiles(), 2);
    EXPECT_NE(list.FindSceneryFile(11), nullptr);
    EXPECT_NE(list.FindSceneryFile(12), nullptr);
    EXPECT_EQ(list.FindSceneryFile(13), nullptr);
}

// The scenery menu of the data folder lists each file after its two items,
// named without ".scen"; an upper-case ending is not that ending and stays.
TEST_F(SceneryFolder, TheMenuNamesEachFileWithoutItsEnding)
{
    WriteScenery("Forest.scen", SceneryRecord(3, {1, 1, 1, 1, 1, 1}));
    WriteScenery("Coast.SCEN", SceneryRecord(4, {1, 1, 1, 1, 1, 1}));
    FileSpec dataSpec{};
    ASSERT_EQ(TestSupport::MakeDataFolderResourceSpec(&dataSpec), noErr);
    const SInt16 saved = TbCurrentResourceFile();
    const SInt16 data = TbOpenResourceFile(&dataSpec, kFileReadPermission);
    ASSERT_NE(data, -1);
    {
        TSceneryList list(fFolder.Path());
        Handle menu = list.GetSceneryMenuForTesting();
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(TbCountMenuItems(menu), 4);
        std::vector<std::string> names;
        for (SInt16 item = 3; item <= 4; ++item) {
            Str255 text;
            TbGetMenuItemText(menu, item, text);
            names.emplace_back(reinterpret_cast<const char*>(text + 1), text[0]);
        }
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"Coast.SCEN", "Forest"}));
    }
    TbCloseResourceFile(data);
    TbUseResourceFile(saved);
}

} // namespace
