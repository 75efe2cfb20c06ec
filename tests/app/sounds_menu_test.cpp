// The Sounds menu: one item per sound file of the sounds folder, named
// without its ending, after "None" and a separator; the file of the
// preferred item is opened for the interface sounds, and a preferred item
// no file has falls back to none. Without a sound device the files are
// listed but nothing will play.
#include "app/SoundsMenu.h"
#include "core/IndUtilitiesSound.h"
#include "support/data_folder.h"
#include "support/scratch_directory.h"
#include "support/sound_test_support.h"
#include "toolbox/TbMenus.h"
#include "toolbox/TbResources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class SoundsMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        FileSpec spec{};
        ASSERT_EQ(TestSupport::MakeDataFolderResourceSpec(&spec), noErr);
        fSavedFile = TbCurrentResourceFile();
        fData = TbOpenResourceFile(&spec, 1);
        ASSERT_NE(fData, -1);
        fFolder.WriteResourceFile("Chimes.sss", 0, 0, {});
        fFolder.WriteResourceFile("Bells.sss", 0, 0, {});
        fFolder.WriteText("notes.txt", "not a sound file");
    }
    void TearDown() override
    {
        CloseSoundChannels();
        if (fSet.fSoundRefNum != 0)
            TbCloseResourceFile(fSet.fSoundRefNum);
        TbCloseResourceFile(fData);
        TbUseResourceFile(fSavedFile);
    }

    std::vector<std::string> SoundItems() const
    {
        std::vector<std::string> names;
        for (SInt16 item = kFirstFileItem; item <= TbCountMenuItems(fSet.fSoundMenu); ++item) {
            Str255 text;
            TbGetMenuItemText(fSet.fSoundMenu, item, text);
            names.emplace_back(reinterpret_cast<const char*>(text + 1), text[0]);
        }
        return names;
    }

    static constexpr SInt16 kFirstFileItem = 3;

    TestSupport::FakeWaveOutput fOutput;
    TestSupport::InstalledWaveOutput fInstalled{fOutput};
    TestSupport::ScratchDirectory fFolder{"sounds"};
    SSoundSet fSet;
    Boolean fFinished = false;
    SInt16 fSavedFile = 0;
    SInt16 fData = -1;
};

TEST_F(SoundsMenu, ListsTheSoundFilesAndOpensThePreferredOne)
{
    SInt16 preferred = kFirstFileItem;
    fSet = BuildSoundsMenu(fFolder.Path(), preferred, &fFinished);
    ASSERT_NE(fSet.fSoundMenu, nullptr);
    std::vector<std::string> items = SoundItems();
    std::vector<std::string> sorted = items;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"Bells", "Chimes"}));
    EXPECT_TRUE(fSet.fHasSoundFiles);
    EXPECT_EQ(preferred, kFirstFileItem);
    EXPECT_NE(fSet.fSoundRefNum, 0);
    EXPECT_TRUE(fSet.fUseSound);
}

TEST_F(SoundsMenu, APreferredItemNoFileHasMeansNoSounds)
{
    SInt16 preferred = 9;
    fSet = BuildSoundsMenu(fFolder.Path(), preferred, &fFinished);
    EXPECT_TRUE(fSet.fHasSoundFiles);
    EXPECT_EQ(preferred, kNoSoundSetItem);
    EXPECT_EQ(fSet.fSoundRefNum, 0);
    EXPECT_FALSE(fSet.fUseSound);
}

TEST_F(SoundsMenu, WithoutTheFolderOnlyTheMenuItself)
{
    SInt16 preferred = 2;
    fSet = BuildSoundsMenu(std::string(), preferred, &fFinished);
    ASSERT_NE(fSet.fSoundMenu, nullptr);
    EXPECT_EQ(TbCountMenuItems(fSet.fSoundMenu), kFirstFileItem - 1);
    EXPECT_FALSE(fSet.fHasSoundFiles);
    EXPECT_FALSE(fSet.fUseSound);
    EXPECT_EQ(preferred, 2);
}

// The files are there but no device can play them: the menu offers them,
// and the application is told that sounds cannot be heard.
TEST_F(SoundsMenu, WithoutASoundDeviceNoSoundsPlay)
{
    fOutput.device = false;
    SInt16 preferred = kFirstFileItem;
    fSet = BuildSoundsMenu(fFolder.Path(), preferred, &fFinished);
    EXPECT_EQ(SoundItems().size(), 2u);
    EXPECT_FALSE(fSet.fHasSoundFiles);
}

} // namespace
