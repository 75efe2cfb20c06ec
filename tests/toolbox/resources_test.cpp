/*
 * Runs the resource functions against real files. Most tests build a file with MakeResourceFile,
 * which creates, fills and closes it, then open it again and judge the result by handles, sizes
 * and error codes. Open files form a chain with one current file, and that state is shared by all
 * callers, so the fixture closes every file after each test. Files are opened with 1 for reading
 * and with 3 where resources are added or changed. TbResError speaks of the latest call, so it is
 * checked before the next resource call is made.
 */
#include "toolbox/TbMemory.h"
#include "toolbox/TbResources.h"

#include "scratch_folder_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr ResType kTest = FourCharCode("TEST");
constexpr ResType kStringList = FourCharCode("STR#");

// The handle gets exactly the size of the bytes, so TbGetHandleSize later gives the length back;
// an empty string makes a handle of size 0.
Handle HandleOf(const std::string& bytes)
{
    Handle handle = TbNewHandle(SInt32(bytes.size()));
    std::memcpy(*handle, bytes.data(), bytes.size());
    return handle;
}

std::string ContentsOf(Handle handle)
{
    // A failed lookup turns into a readable text, so that a comparison reports a mismatch instead
    // of dereferencing null.
    if (handle == nullptr)
        return "<no resource>";
    // The length comes from the handle and not from a terminator, so NUL bytes inside a resource
    // are compared too.
    return std::string(*handle, size_t(TbGetHandleSize(handle)));
}

// A 'STR#' list of the given items.
std::string StringList(const std::vector<std::string>& items)
{
    // The item count is stored as 16 bits, high byte first: two items give the bytes 0 and 2.
    std::string list{char(items.size() >> 8), char(items.size() & 0xFF)};
    // Each item is a length byte followed by its characters, so "One" adds 3, 'O', 'n', 'e'. An
    // item must stay below 256 characters to fit that byte.
    for (const std::string& item : items)
        list += char(item.size()) + item;
    return list;
}

class ResourcesTest : public testing::Test {
protected:
    // Runs before fFolder is destroyed, so no resource file is still open when its folder is
    // deleted.
    void TearDown() override { TbCloseAllResourceFiles(); }

    struct Resource {
        ResType type;
        SInt16 id;
        std::string bytes;
        std::string name;
    };

    // A resource file holding the resources, closed again.
    FileSpec MakeResourceFile(const std::string& name, const std::vector<Resource>& resources)
    {
        FileSpec spec = fFolder.Spec(name);
        // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_EQ(TbCreateResourceFile(&spec, FourCharCode("RSED"), FourCharCode("RSRC"), -1), noErr);
        SInt16 ref = TbOpenResourceFile(&spec, 3);
        EXPECT_GT(ref, 0);
        for (const Resource& r : resources) {
            // The handle is not disposed here: once added it belongs to the open file. The
            // PascalText temporary lives until the call has returned.
            TbAddResource(HandleOf(r.bytes), r.type, r.id, PascalText(r.name));
            EXPECT_EQ(TbResError(), noErr);
        }
        // There is no explicit update before this, so closing is what must write the added
        // resources to disk.
        TbCloseResourceFile(ref);
        EXPECT_EQ(TbResError(), noErr);
        return spec;
    }

    ScratchFolder fFolder;
};

TEST_F(ResourcesTest, WrittenResourcesReadBackAfterReopening)
{
    // The three resources cover a name, a negative id with no data, and a length above 65535: kept
    // in 16 bits, 70000 would come back as 4464.
    FileSpec spec = MakeResourceFile("written.qtr", {{kTest, 128, "first", "Named"},
                                                     {FourCharCode("PICT"), -4, "", ""},
                                                     {kTest, 129, std::string(70000, 'z'), ""}});
    SInt16 ref = TbOpenResourceFile(&spec, 1);
    ASSERT_GT(ref, 0);
    EXPECT_EQ(TbCurrentResourceFile(), ref);

    Handle first = TbGetResource(kTest, 128);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ContentsOf(first), "first");
    // A resource without data is still found: it answers a handle of size 0, while a missing one
    // answers null with resNotFound.
    Handle empty = TbGetResource(FourCharCode("PICT"), -4);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(TbGetHandleSize(empty), 0);
    Handle big = TbGetResource(kTest, 129);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(ContentsOf(big), std::string(70000, 'z'));

    EXPECT_EQ(TbGetResource(kTest, 130), nullptr);
    EXPECT_EQ(TbResError(), resNotFound);
}

TEST_F(ResourcesTest, SameHandleUntilReleasedAndMarkedAsResource)
{
    FileSpec spec = MakeResourceFile("same.qtr", {{kTest, 1, "one", ""}});
    ASSERT_GT(TbOpenResourceFile(&spec, 1), 0);
    Handle a = TbGetResource(kTest, 1);
    // A second request must share the handle already loaded instead of making a copy, so a change
    // made through one is seen through the other.
    Handle b = TbGetResource(kTest, 1);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_TRUE(TbGetHandleState(a) & kHandleResource);

    TbReleaseResource(a);
    EXPECT_EQ(TbResError(), noErr);
    // After the release the old handle must not be used. The new one is not compared with it,
    // since the same address may be given out again.
    Handle c = TbGetResource(kTest, 1);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(ContentsOf(c), "one");

    // Releasing is only for handles that belong to a resource file; an ordinary one is refused
    // with an error.
    TbReleaseResource(TbNewHandle(1));
    EXPECT_EQ(TbResError(), resNotFound) << "not a resource";
}

TEST_F(ResourcesTest, ChainSearchStartsAtTheCurrentFile)
{
    FileSpec older = MakeResourceFile("older.qtr", {{kTest, 1, "older", ""}, {kTest, 2, "only older", ""}});
    FileSpec newer = MakeResourceFile("newer.qtr", {{kTest, 1, "newer", ""}});
    // The order of opening matters: the file opened last becomes current and is searched first. Id
    // 1 exists in both files and id 2 only in the older one, which tells the two kinds of lookup
    // apart.
    SInt16 olderRef = TbOpenResourceFile(&older, 1);
    SInt16 newerRef = TbOpenResourceFile(&newer, 1);
    ASSERT_GT(olderRef, 0);
    ASSERT_GT(newerRef, 0);
    EXPECT_NE(olderRef, newerRef);

    EXPECT_EQ(ContentsOf(TbGetResource(kTest, 1)), "newer") << "the newest file wins";
    EXPECT_EQ(ContentsOf(TbGetResource(kTest, 2)), "only older") << "older files are searched too";
    // The lookup limited to the current file stops there, although the full search on the line
    // before found id 2 in the older file.
    EXPECT_EQ(TbGetResourceInCurrentFile(kTest, 2), nullptr);
    EXPECT_EQ(TbResError(), resNotFound);

    // Making the older file current moves the start of the search, so the newer file is skipped
    // although it is still open.
    TbUseResourceFile(olderRef);
    EXPECT_EQ(TbCurrentResourceFile(), olderRef);
    EXPECT_EQ(ContentsOf(TbGetResource(kTest, 1)), "older") << "newer files are not searched";
    EXPECT_EQ(ContentsOf(TbGetResourceInCurrentFile(kTest, 2)), "only older");

    // An unknown reference is reported and leaves the current file as it was.
    TbUseResourceFile(12345);
    EXPECT_EQ(TbResError(), resFNotFound);
    EXPECT_EQ(TbCurrentResourceFile(), olderRef);

    // Closing the current file makes the one opened before it current.
    TbUseResourceFile(newerRef);
    TbCloseResourceFile(newerRef);
    EXPECT_EQ(TbCurrentResourceFile(), olderRef);
    TbCloseResourceFile(olderRef);
    // With no file left the current reference is 0, and a lookup answers null.
    EXPECT_EQ(TbCurrentResourceFile(), 0);
    EXPECT_EQ(TbGetResource(kTest, 1), nullptr);
}

TEST_F(ResourcesTest, OpeningAnOpenFileAnswersItsReference)
{
    FileSpec first = MakeResourceFile("first.qtr", {});
    FileSpec second = MakeResourceFile("second.qtr", {});
    SInt16 firstRef = TbOpenResourceFile(&first, 1);
    SInt16 secondRef = TbOpenResourceFile(&second, 1);
    // Opening the first file again adds no second entry to the chain, but it does make that file
    // current in place of the second one.
    EXPECT_EQ(TbOpenResourceFile(&first, 1), firstRef);
    EXPECT_EQ(TbCurrentResourceFile(), firstRef);
    EXPECT_NE(secondRef, firstRef);
}

TEST_F(ResourcesTest, LoadingOffStillTellsPresence)
{
    FileSpec spec = MakeResourceFile("lazy.qtr", {{kTest, 5, "data", ""}});
    ASSERT_GT(TbOpenResourceFile(&spec, 1), 0);
    // With loading off, a lookup for an existing resource answers a handle whose data pointer is
    // null, and a missing one still answers a null handle. Presence can so be tested without
    // reading data.
    TbSetResourceLoading(0);
    Handle unloaded = TbGetResourceInCurrentFile(kTest, 5);
    EXPECT_EQ(TbGetResourceInCurrentFile(kTest, 6), nullptr);
    // Switched on again before the first ASSERT, which would leave the test early and skip this
    // call.
    TbSetResourceLoading(1);
    ASSERT_NE(unloaded, nullptr);
    EXPECT_EQ(*unloaded, nullptr);

    Handle loaded = TbGetResource(kTest, 5);
    // The later request fills the same handle, so a handle obtained while loading was off becomes
    // usable.
    EXPECT_EQ(loaded, unloaded);
    ASSERT_NE(*loaded, nullptr);
    EXPECT_EQ(ContentsOf(loaded), "data");

    // A purged resource is loaded again on the next request.
    TbEmptyHandle(loaded);
    EXPECT_EQ(ContentsOf(TbGetResource(kTest, 5)), "data");
}

TEST_F(ResourcesTest, IndexedStrings)
{
    std::string truncated = StringList({"a", "b"});
    // Byte 1 is the low byte of the count. Items 3 to 5 then pass a check against the count but
    // lie beyond the data, and must come back empty.
    truncated[1] = 5;   // claims five items, holds two
    FileSpec spec = MakeResourceFile("strings.qtr",
                                     {{kStringList, 128, StringList({"One", "", "Three"}), ""},
                                      {kStringList, 129, truncated, ""},
                                      {FourCharCode("STR "), 300, "\x05Hello", ""}});
    ASSERT_GT(TbOpenResourceFile(&spec, 1), 0);
    const struct {
        SInt16 list;
        SInt16 index;
        const char* text;
    } cases[] = {
        {128, 1, "One"}, {128, 2, ""}, {128, 3, "Three"}, {128, 0, ""}, {128, 4, ""}, {128, -1, ""},
        {129, 2, "b"}, {129, 3, ""}, {129, 5, ""}, {999, 1, ""},
    };
    for (const auto& c : cases) {
        Str255 text;
        // The buffer starts as the Pascal string "old", so a call that fails without clearing its
        // output is noticed.
        std::memcpy(text, "\003old", 4);
        TbGetIndexedString(text, c.list, c.index);
        // Items count from 1: index 0, a negative index, one past the end and a missing list all
        // give the empty string.
        EXPECT_EQ(TextOf(text), c.text) << c.list << " item " << c.index;
    }
    Str255 missing;
    TbGetIndexedString(missing, 999, 1);
    EXPECT_EQ(TbResError(), resNotFound);

    Handle single = TbGetString(300);
    ASSERT_NE(single, nullptr);
    // A 'STR ' resource is one Pascal string, so its data can be read as such directly.
    EXPECT_EQ(TextOf(reinterpret_cast<ConstStringPtr>(*single)), "Hello");
}

TEST_F(ResourcesTest, ChangedResourcesAreWrittenBack)
{
    FileSpec spec = MakeResourceFile("change.qtr", {{kTest, 1, "old", ""}, {kTest, 2, "gone", ""},
                                                    {kTest, 3, "kept", "Name"}});
    SInt16 ref = TbOpenResourceFile(&spec, 3);
    ASSERT_GT(ref, 0);

    Handle changed = TbGetResource(kTest, 1);
    // "old" has 3 bytes, so the handle must grow to 7 before the longer text is copied in.
    TbSetHandleSize(changed, 7);
    std::memcpy(*changed, "changed", 7);
    // The mark protects the edit: while it is set, releasing is refused and the handle stays
    // valid. Writing the resource clears it, so the second release succeeds.
    TbChangedResource(changed);
    TbReleaseResource(changed);
    EXPECT_EQ(TbResError(), resAttrErr) << "a change not yet written is not dropped";
    TbWriteResource(changed);
    TbReleaseResource(changed);
    EXPECT_EQ(TbResError(), noErr);

    Handle removed = TbGetResource(kTest, 2);
    TbRemoveResource(removed);
    EXPECT_EQ(TbResError(), noErr);
    EXPECT_FALSE(TbGetHandleState(removed) & kHandleResource);
    // Removal makes the handle an ordinary one again, so the test owns it and has to dispose of
    // it.
    TbDisposeHandle(removed);

    Handle added = HandleOf("added");
    TbAddResource(added, kTest, 4, nullptr);
    EXPECT_EQ(TbResError(), noErr);
    TbAddResource(HandleOf("again"), kTest, 4, nullptr);
    EXPECT_EQ(TbResError(), addResFailed) << "a second resource of the same id";
    // Id 5 is free, but the handle already belongs to id 4, and one handle cannot stand for two
    // resources.
    TbAddResource(added, kTest, 5, nullptr);
    EXPECT_EQ(TbResError(), addResFailed) << "already a resource";

    TbUpdateResourceFile(ref);
    EXPECT_EQ(TbResError(), noErr);
    TbCloseResourceFile(ref);

    // Reopening makes the checks below read what reached the disk and not the handles of the
    // earlier session.
    ASSERT_GT(TbOpenResourceFile(&spec, 1), 0);
    EXPECT_EQ(ContentsOf(TbGetResource(kTest, 1)), "changed");
    EXPECT_EQ(TbGetResource(kTest, 2), nullptr);
    EXPECT_EQ(ContentsOf(TbGetResource(kTest, 3)), "kept");
    EXPECT_EQ(ContentsOf(TbGetResource(kTest, 4)), "added");
}

TEST_F(ResourcesTest, DisposingAChangedResourceKeepsTheChange)
{
    FileSpec spec = MakeResourceFile("dispose.qtr", {{kTest, 1, "old", ""}});
    SInt16 ref = TbOpenResourceFile(&spec, 3);
    Handle handle = TbGetResource(kTest, 1);
    std::memcpy(*handle, "new", 3);
    TbChangedResource(handle);
    // Disposing takes the place of releasing here. It must succeed and still not lose the marked
    // change, which is in the file after closing.
    TbDisposeHandle(handle);
    EXPECT_EQ(TbMemError(), noErr);
    TbCloseResourceFile(ref);

    ASSERT_GT(TbOpenResourceFile(&spec, 1), 0);
    EXPECT_EQ(ContentsOf(TbGetResource(kTest, 1)), "new");
}

TEST_F(ResourcesTest, DetachedHandleOutlivesItsFile)
{
    FileSpec spec = MakeResourceFile("detach.qtr", {{kTest, 1, "mine", ""}});
    SInt16 ref = TbOpenResourceFile(&spec, 1);
    Handle handle = TbGetResource(kTest, 1);
    TbDetachResource(handle);
    EXPECT_EQ(TbResError(), noErr);
    EXPECT_FALSE(TbGetHandleState(handle) & kHandleResource);
    // The file no longer knows the detached handle, so the next request has to load the data a
    // second time.
    Handle fresh = TbGetResource(kTest, 1);
    EXPECT_NE(fresh, handle) << "the file hands out a new handle";
    TbCloseResourceFile(ref);
    // The detached handle is the caller's: it stays readable after the file is closed, and the
    // caller must dispose of it.
    EXPECT_EQ(ContentsOf(handle), "mine");
    TbDisposeHandle(handle);
    EXPECT_EQ(TbMemError(), noErr);
}

TEST_F(ResourcesTest, ReadOnlyFilesRefuseChanges)
{
    FileSpec spec = MakeResourceFile("readonly.qtr", {{kTest, 1, "fixed", ""}});
    // Taken before opening, to show that the refused changes leave each byte of the file as it
    // was.
    const auto before = fFolder.ReadBytes("readonly.qtr");
    SInt16 ref = TbOpenResourceFile(&spec, 1);
    Handle handle = TbGetResource(kTest, 1);
    TbChangedResource(handle);
    EXPECT_EQ(TbResError(), wrPermErr);
    TbRemoveResource(handle);
    EXPECT_EQ(TbResError(), wrPermErr);
    Handle extra = HandleOf("x");
    TbAddResource(extra, kTest, 2, nullptr);
    EXPECT_EQ(TbResError(), wrPermErr);
    // The add was refused, so the handle never passed to the file and is still the test's to
    // dispose of.
    TbDisposeHandle(extra);
    TbCloseResourceFile(ref);
    EXPECT_EQ(fFolder.ReadBytes("readonly.qtr"), before);
}

TEST_F(ResourcesTest, CreatingNeverOverwritesContents)
{
    fFolder.WriteBytes("data.bin", {1, 2, 3});
    FileSpec spec = fFolder.Spec("data.bin");
    // A file with contents is refused even though it holds no resources, and its bytes stay as
    // they were.
    EXPECT_EQ(TbCreateResourceFile(&spec, 0, 0, -1), dupFNErr);
    EXPECT_EQ(TbResError(), dupFNErr);
    EXPECT_EQ(fFolder.ReadBytes("data.bin"), (std::vector<UInt8>{1, 2, 3}));

    // An empty file gets the empty map.
    fFolder.WriteBytes("empty.qtr", {});
    FileSpec empty = fFolder.Spec("empty.qtr");
    EXPECT_EQ(TbCreateResourceFile(&empty, 0, 0, -1), noErr);
    EXPECT_GT(TbOpenResourceFile(&empty, 1), 0);
}

} // namespace
