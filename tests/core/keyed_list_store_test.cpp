// The keyed list kept in the user's file: merging the shared files without
// ever writing them back, keeping the previous list as a backup, recovering
// from a damaged user file, and saves that fail at any file step without
// losing what the user had stored.
#include "core/TKeyedListStore.h"

#include "support/assertion_capture.h"
#include "support/keyed_list_bytes.h"
#include "support/failing_file_steps.h"
#include "support/file_scratch_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

using namespace FileTests;

namespace {


// Each test fills a scratch folder with raw file bytes, opens a TKeyedListStore on it, edits the
// list through the store and then compares the bytes left on disk. The store does its work at
// three moments: when it is constructed, in SaveAndClose, and when it goes out of scope still
// open, so the inner blocks in the tests decide when a save happens. Failures are injected by a
// FailingFileSteps object that lives only around the save. Expected files are built with
// KeyedListBytes, so a comparison covers the whole file and not just the blocks asked about.
const Bytes kEmptyList = TestSupport::KeyedListBytes({});

struct StoreFolder {
    ScratchFolder folder{"keyed-store"};

    StoreFolder() { std::filesystem::create_directories(folder.Path("Shared")); }

    // The four places are filled in by position: the user's file, its backup, the temporary file a
    // save writes first, and the folder of shared lists. Three of them are strings of the same
    // kind, so swapping two would still compile and make the store overwrite the wrong file.
    TKeyedListStore::Places Places() const
    {
        return {folder.Path("Mine.dat"), folder.Path("Mine backup.dat"), folder.Path("Mine.temp"),
                folder.Path("Shared")};
    }
};

// Looks at the files directly in the folder, whatever their names, and stops at the first whose
// whole content matches. The iterator does not descend, so files in Shared are not considered.
bool SomeFileHolds(const ScratchFolder& folder, const Bytes& bytes)
{
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        if (entry.is_regular_file() && folder.Read(entry.path().filename().string()) == bytes)
            return true;
    }
    return false;
}

// A block reaches the list in two steps: the store turns the bytes into a stream, then the list
// notes a range of that stream, here offset 0 and the full length. The new block goes to the end
// of the key's chain, after shared blocks too.
void AddText(TKeyedListStore& store, UInt32 key, const std::string& text)
{
    LStream* stream = store.AddBlockStream(Bytes(text.begin(), text.end()));
    store.GetList()->AddItem(key, stream, 0, SInt32(text.size()));
}

// Blocks are counted from 1, unlike keys, which are counted from 0. The source stream that
// GetItemData also hands back is dropped here.
std::string BlockText(const TKeyedListStore& store, UInt32 key, SInt32 index)
{
    LStream* from = nullptr;
    const Bytes bytes = store.GetList()->GetItemData(key, index, from);
    return std::string(bytes.begin(), bytes.end());
}

// The file is read while the store is still open, so it must have been created on opening and not
// by a save. A missing user file does not count as damage, which is why no path is set aside.
TEST(KeyedListStore, AFirstRunCreatesAnEmptyUserFile)
{
    StoreFolder place;
    TKeyedListStore store(place.Places());
    ASSERT_TRUE(store.IsOpen());
    EXPECT_EQ(store.GetList()->CountKeys(), 0);
    EXPECT_EQ(place.folder.Read("Mine.dat"), kEmptyList);
    EXPECT_TRUE(store.GetSetAsidePath().empty());
}

TEST(KeyedListStore, ListsSharedBlocksAfterTheUsersAndNeverWritesThemBack)
{
    StoreFolder place;
    const Bytes mine = TestSupport::KeyedListBytes({{5, {"mine"}}});
    place.folder.Write("Mine.dat", mine);
    place.folder.Write("Shared\\Club.dat", TestSupport::KeyedListBytes({{5, {"club"}}, {9, {"club 9"}}}));
    place.folder.Write("Shared\\Notes.txt", std::string("KeyX not a list"));
    // The resource part of a shared file is no list, whatever it begins with.
    place.folder.Write("Shared\\Club.dat.qtr", TestSupport::KeyedListBytes({{5, {"resources"}}}));
    {
        TKeyedListStore store(place.Places());
        ASSERT_TRUE(store.IsOpen());
        // The .qtr file also holds a block for key 5, so reading it as a list would give 3 here.
        ASSERT_EQ(store.GetList()->CountItems(5), 2);
        EXPECT_EQ(BlockText(store, 5, 1), "mine");
        EXPECT_EQ(BlockText(store, 5, 2), "club");
        LStream* mineFrom = nullptr;
        LStream* clubFrom = nullptr;
        (void)store.GetList()->GetItemData(5, 1, mineFrom);
        (void)store.GetList()->GetItemData(5, 2, clubFrom);
        EXPECT_TRUE(store.IsEditableSource(mineFrom));
        EXPECT_FALSE(store.IsEditableSource(clubFrom));

        // Key 9 has only a shared block so far, so the added one becomes number 2. The save must
        // then split the chain, writing "added" and leaving out "club 9".
        AddText(store, 9, "added");
        LStream* addedFrom = nullptr;
        (void)store.GetList()->GetItemData(9, 2, addedFrom);
        EXPECT_TRUE(store.IsEditableSource(addedFrom));
        EXPECT_EQ(store.SaveAndClose(), noErr);
        EXPECT_FALSE(store.IsOpen());
    }
    EXPECT_EQ(place.folder.Read("Mine.dat"), TestSupport::KeyedListBytes({{5, {"mine"}}, {9, {"added"}}}));
    EXPECT_EQ(place.folder.Read("Mine backup.dat"), mine);
    EXPECT_FALSE(place.folder.Exists("Mine.temp"));
}

TEST(KeyedListStore, TwoSavesLeaveTheListOfTheFirstInTheBackup)
{
    StoreFolder place;
    {
        TKeyedListStore store(place.Places());
        AddText(store, 1, "first");
    }   // saved as it closes
    {
        // The second store knows "first" only from the file, so its save has to copy that block
        // out of the very file it is about to replace.
        TKeyedListStore store(place.Places());
        AddText(store, 2, "second");
        EXPECT_EQ(store.SaveAndClose(), noErr);
    }
    EXPECT_EQ(place.folder.Read("Mine.dat"), TestSupport::KeyedListBytes({{1, {"first"}}, {2, {"second"}}}));
    EXPECT_EQ(place.folder.Read("Mine backup.dat"), TestSupport::KeyedListBytes({{1, {"first"}}}));
}

TEST(KeyedListStore, ASaveFailingAtAnyStepLosesNothing)
{
    const Bytes before = TestSupport::KeyedListBytes({{3, {"before"}}});
    const Bytes after = TestSupport::KeyedListBytes({{3, {"before"}}, {4, {"after"}}});
    const Bytes olderBackup = TestSupport::KeyedListBytes({{3, {"older"}}});
    // In the first mode one step fails and the later ones work again, so the save can still tidy
    // up or undo. In the second nothing works after the failure, and undoing fails as well.
    for (auto mode : {TestSupport::FailingFileSteps::Mode::once, TestSupport::FailingFileSteps::Mode::fromThenOn}) {
        // The loop needs no step count. If a save makes n calls, steps 1 to n fail in turn; at n +
        // 1 the failure is never reached, calls is n, and the loop ends after checking that the
        // save succeeded.
        for (int step = 1;; ++step) {
            SCOPED_TRACE("failing from step " + std::to_string(step));
            StoreFolder place;
            place.folder.Write("Mine.dat", before);
            // This list differs from both before and after, so finding the old backup can never
            // pass for finding the user's list.
            place.folder.Write("Mine backup.dat", olderBackup);
            OSErr err = noErr;
            int calls = 0;
            {
                TKeyedListStore store(place.Places());
                AddText(store, 4, "after");
                // Created only after the store is open and edited, so step 1 is the first file
                // step of the save itself. It is also destroyed before the store, whose destructor
                // then runs after the failing has ended.
                TestSupport::FailingFileSteps failing(step, mode);
                err = store.SaveAndClose();
                calls = failing.fCalls;
            }
            if (calls < step) {
                EXPECT_EQ(err, noErr);
                break;   // every step has been failed once
            }
            EXPECT_NE(err, noErr);
            // The list before the save is always somewhere: when every step
            // from one on fails, possibly under the name a swap parks a file
            // under; and the user's file is never a mix.
            EXPECT_TRUE(SomeFileHolds(place.folder, before));
            // With no working step left to undo a half-done swap, the user's file may be missing
            // under its own name, so only the search above applies.
            if (mode == TestSupport::FailingFileSteps::Mode::fromThenOn)
                continue;
            // After a single failure the file must be back under its own name, holding either the
            // complete old list or the complete new one.
            const Bytes user = place.folder.Read("Mine.dat");
            if (user != before)
                EXPECT_EQ(user, after);
        }
    }
}

TEST(KeyedListStore, ASaveWritingFailsKeepsTheUsersFileAsItWas)
{
    // Steps 1 to 4 make and write the temporary file.
    for (int step = 1; step <= 4; ++step) {
        SCOPED_TRACE("failing step " + std::to_string(step));
        StoreFolder place;
        const Bytes before = TestSupport::KeyedListBytes({{3, {"before"}}});
        place.folder.Write("Mine.dat", before);
        {
            TKeyedListStore store(place.Places());
            AddText(store, 4, "after");
            TestSupport::FailingFileSteps failing(step, TestSupport::FailingFileSteps::Mode::once);
            EXPECT_NE(store.SaveAndClose(), noErr);
        }
        EXPECT_EQ(place.folder.Read("Mine.dat"), before);
        // The old list is moved to the backup only once the temporary file is complete, so a
        // failure this early must leave no backup behind.
        EXPECT_FALSE(place.folder.Exists("Mine backup.dat"));
        EXPECT_FALSE(place.folder.Exists("Mine.temp"));
    }
}

struct DamagedUserFile {
    const char* what;
    Bytes user;
    // Tells a missing backup from one that exists but is empty or damaged.
    bool hasBackup;
    Bytes backup;
    std::vector<std::string> expectedBlocks;   // of key 7
};

TEST(KeyedListStore, SetsADamagedUserFileAsideAndGoesOnFromASoundBackupElseEmpty)
{
    Bytes cutShort = TestSupport::KeyedListBytes({{7, {"cut"}}});
    // Dropping two bytes leaves the header, key and counts intact, but the last block still claims
    // 3 bytes and only "c" is there. The damage therefore shows only when the block's length is
    // checked against the end of the file.
    cutShort.resize(cutShort.size() - 2);
    const DamagedUserFile cases[] = {
        {"another kind of file, sound backup", Bytes{'T', 'E', 'X', 'T', 1, 2}, true,
         TestSupport::KeyedListBytes({{7, {"from backup"}}}), {"from backup"}},
        {"a list cut short, sound backup", cutShort, true, TestSupport::KeyedListBytes({{7, {"from backup"}}}), {"from backup"}},
        {"another kind of file, no backup", Bytes{'T', 'E', 'X', 'T'}, false, {}, {}},
        {"an empty file, damaged backup", Bytes{}, true, Bytes{'K', 'e', 'y', 'L', 0}, {}},
    };
    for (const DamagedUserFile& c : cases) {
        SCOPED_TRACE(c.what);
        StoreFolder place;
        place.folder.Write("Mine.dat", c.user);
        if (c.hasBackup)
            place.folder.Write("Mine backup.dat", c.backup);
        TestSupport::AssertionCollector reports;
        TKeyedListStore store(place.Places());
        ASSERT_TRUE(store.IsOpen());
        ASSERT_FALSE(store.GetSetAsidePath().empty());
        // Only the file name is passed on, because Read looks inside the scratch folder. The check
        // thus also demands that the damaged file stays beside the user's file, with its bytes
        // unchanged.
        EXPECT_EQ(place.folder.Read(std::filesystem::path(store.GetSetAsidePath()).filename().string()), c.user);
        ASSERT_EQ(store.GetList()->CountItems(7), SInt32(c.expectedBlocks.size()));
        for (size_t i = 0; i < c.expectedBlocks.size(); ++i)
            EXPECT_EQ(BlockText(store, 7, SInt32(i + 1)), c.expectedBlocks[i]);
        // Telling the user is the store's owner's: the store reports nothing.
        EXPECT_EQ(reports.Count(), 0u);
        // A store that recovered must still be able to save, with the damaged file already moved
        // out of the way.
        EXPECT_EQ(store.SaveAndClose(), noErr);
    }
}

} // namespace
