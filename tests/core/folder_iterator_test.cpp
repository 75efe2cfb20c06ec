// Walking a folder's files: folders, hidden, system and temporary files are
// passed over, shell shortcuts are followed to their targets, and broken
// shortcuts are left out. The shortcuts are real .lnk files made through the
// shell's own link object.
#include "core/LFile.h"
#include "core/w_LFolderIterator.h"
#include "core/w_UFileSystem.h"

#include "support/file_scratch_fixture.h"

#include <gtest/gtest.h>

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

using namespace FileTests;

namespace {

// Saves a shortcut at linkPath that leads to targetPath.
bool MakeShortcut(const std::string& linkPath, const std::string& targetPath)
{
    // This fails if the thread already uses COM in another mode. The shell object can still be
    // created then, so the failure is not treated as an end.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IShellLinkA* link = nullptr;
    bool saved = false;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                   reinterpret_cast<void**>(&link)))) {
        link->SetPath(targetPath.c_str());
        IPersistFile* file = nullptr;
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
            WCHAR wide[MAX_PATH];
            // Saving takes a wide path. The length -1 converts up to and including the terminating
            // zero.
            MultiByteToWideChar(CP_ACP, 0, linkPath.c_str(), -1, wide, MAX_PATH);
            saved = SUCCEEDED(file->Save(wide, TRUE));
            file->Release();
        }
        link->Release();
    }
    // Each successful initialisation needs its own CoUninitialize, and a failed one must have
    // none. It comes after both interfaces are released, since they may not be used once COM is
    // shut down.
    if (SUCCEEDED(com))
        CoUninitialize();
    return saved;
}

// The long form of a path, for comparing what a shortcut resolved to.
std::string LongPath(const std::string& path)
{
    char buffer[MAX_PATH];
    const DWORD length = GetLongPathNameA(path.c_str(), buffer, MAX_PATH);
    // A result of zero means failure, for example when the file does not exist, and a result of
    // MAX_PATH or more means the buffer was too small. In both cases the path is returned
    // unchanged.
    return length > 0 && length < MAX_PATH ? std::string(buffer, length) : path;
}

std::string Lower(std::string text)
{
    // The parameter is an unsigned char because std::tolower is undefined for negative values,
    // which characters above 127 would give where char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// Whether the file system keeps the hidden attribute (some that Wine runs
// on cannot).
bool HideForTest(const std::string& path)
{
    // The call's own result is not used; the attribute is read back, since what counts is whether
    // it was kept.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_HIDDEN);
    const DWORD attributes = GetFileAttributesA(path.c_str());
    // The invalid value has every bit set, so without the first test a missing file would look
    // hidden.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN);
}

class FolderWalks : public testing::Test {
protected:
    // Every spec the walk hands out, as lower-case long paths.
    std::set<std::string> Walk(const std::string& folder)
    {
        std::set<std::string> found;
        LFolderIterator iterator;
        FileSpec spec;
        const PascalText path(folder);
        // The index is shared with the iterator: NextFolderEntry raises it for the entries it
        // passes over, and the loop adds one for the entry handed out. It must start at 1, which
        // begins a new search.
        for (SInt16 index = 1; iterator.NextFolderEntry(index, path, spec); ++index) {
            // The second part of the result is false when the path is already in the set, so a
            // file handed out twice is noticed.
            EXPECT_TRUE(found.insert(Lower(LongPath(TbFileSpecPath(spec)))).second);
            EXPECT_LT(found.size(), 100u);
        }
        return found;
    }

    // Uses the same form as Walk, so both sides can be compared. The file should exist when this
    // is called, because the long form is looked up on disk.
    std::string Key(const std::string& path) { return Lower(LongPath(path)); }

    ScratchFolder fFolder{"walk"};
    // Targets live outside the walked folder, so a target among the results can only have come
    // through its shortcut.
    ScratchFolder fElsewhere{"targets"};
};

} // namespace

TEST_F(FolderWalks, OnlyPlainFilesAndFollowedShortcutsAreHandedOut)
{
    fFolder.Write("plain.txt", std::string("plain"));
    fFolder.Write("hidden.txt", std::string("hidden"));
    if (!HideForTest(fFolder.Path("hidden.txt"))) {
        // The dot-name is what Wine shows as hidden where attributes cannot be kept.
        MoveFileA(fFolder.Path("hidden.txt").c_str(), fFolder.Path(".hidden.txt").c_str());
    }
    CreateDirectoryA(fFolder.Path("sub folder").c_str(), nullptr);
    // A file one level down must stay out of the results, as the walk does not go into subfolders.
    fFolder.Write("sub folder\\inside.txt", std::string("inside"));
    fElsewhere.Write("target.ssd", std::string("target"));
    ASSERT_TRUE(MakeShortcut(fFolder.Path("to target.lnk"), fElsewhere.Path("target.ssd")));
    fElsewhere.Write("gone.ssd", std::string("gone"));
    ASSERT_TRUE(MakeShortcut(fFolder.Path("to gone.LNK"), fElsewhere.Path("gone.ssd")));
    // Deleted after the shortcut is saved, so the link itself is well formed and just its target
    // is missing.
    DeleteFileA(fElsewhere.Path("gone.ssd").c_str());

    Reports reports;
    const std::set<std::string> expected = {Key(fFolder.Path("plain.txt")),
                                            Key(fElsewhere.Path("target.ssd"))};
    EXPECT_EQ(Walk(fFolder.Path() + "\\"), expected);
    // The folder path may come without its trailing backslash.
    EXPECT_EQ(Walk(fFolder.Path()), expected);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(reports.All().empty()) << reports.All().front();
}

TEST_F(FolderWalks, TheIndexCountsEntriesPassedOver)
{
    CreateDirectoryA(fFolder.Path("a folder").c_str(), nullptr);
    fFolder.Write("only.txt", std::string("x"));
    LFolderIterator iterator;
    FileSpec spec;
    SInt16 index = 1;
    // If the file comes last, the index goes from 1 to 4 over the three entries before it. The
    // caller's step makes it 5, and the final call, which finds nothing, adds no more.
    ASSERT_TRUE(iterator.NextFolderEntry(index, PascalText(fFolder.Path() + "\\"), spec));
    EXPECT_EQ(TbFileSpecPath(spec), fFolder.Path("only.txt"));
    ++index;
    EXPECT_FALSE(iterator.NextFolderEntry(index, PascalText(fFolder.Path() + "\\"), spec));
    // Each of the four entries (".", "..", "a folder" and the file) added one,
    // the file through the caller, the others through the walk.
    EXPECT_EQ(index, 5);
}

TEST_F(FolderWalks, ASearchIsRestartedOrRefusedCleanly)
{
    fFolder.Write("one.txt", std::string("1"));
    fFolder.Write("two.txt", std::string("2"));
    const PascalText folder(fFolder.Path() + "\\");
    Reports reports;
    LFolderIterator iterator;
    FileSpec spec;
    SInt16 index = 1;
    ASSERT_TRUE(iterator.NextFolderEntry(index, folder, spec));
    index = 1;   // a new walk while one is open: reported, then started afresh
    int count = 0;
    for (; iterator.NextFolderEntry(index, folder, spec); ++index)
        ++count;
    // The restarted walk hands out both files, including the one already given before the restart.
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(reports.Contains("!(fFileFinder == (HANDLE)-1)"));

    LFolderIterator fresh;
    // Just the index 1 opens a search. Any later index needs one that is already open, so a fresh
    // iterator reports it and answers false.
    SInt16 later = 5;
    EXPECT_FALSE(fresh.NextFolderEntry(later, folder, spec));
    EXPECT_TRUE(reports.Contains("!(fFileFinder != (HANDLE)-1)"));
}

TEST_F(FolderWalks, AMissingFolderGivesNothing)
{
    Reports reports;
    LFolderIterator iterator;
    FileSpec spec;
    SInt16 index = 1;
    EXPECT_FALSE(iterator.NextFolderEntry(index, PascalText(fFolder.Path("nowhere") + "\\"), spec));
    // The search stops with an error other than 18, and that is reported. A walk that ends
    // normally reports nothing, as the first test here shows.
    EXPECT_TRUE(reports.Contains("!(error == 18L)"));
}

// ---------------------------------------------------------------------------
// Shortcuts on their own

TEST_F(FolderWalks, ShortcutSpecsLeadToTheirTargets)
{
    fElsewhere.Write("target.ssd", std::string("target"));
    ASSERT_TRUE(MakeShortcut(fFolder.Path("Link.Lnk"), fElsewhere.Path("target.ssd")));
    FileSpec spec = fFolder.Spec("Link.Lnk");
    // The spec is changed in place: it goes in naming the shortcut and comes out naming the
    // target. The mixed case of "Lnk" must not matter.
    EXPECT_TRUE(ResolveShortcutSpec(spec));
    EXPECT_EQ(Key(TbFileSpecPath(spec)), Key(fElsewhere.Path("target.ssd")));

    char target[MAX_PATH];
    EXPECT_GE(ResolveShortcutPath(nullptr, fFolder.Path("Link.Lnk").c_str(), target), 0);
    EXPECT_EQ(Key(target), Key(fElsewhere.Path("target.ssd")));
}

TEST_F(FolderWalks, OnlyANameEndingInLnkIsAShortcut)
{
    CreateDirectoryA(fFolder.Path("old.lnk files").c_str(), nullptr);
    fFolder.Write("old.lnk files\\notes.txt", std::string("notes"));
    FileSpec spec = fFolder.Spec("old.lnk files\\notes.txt");
    // True with an unchanged spec is the answer for an ordinary file; false is for a shortcut that
    // cannot be followed. The folder's name contains ".lnk" to show that only the end of the path
    // is looked at.
    EXPECT_TRUE(ResolveShortcutSpec(spec));
    EXPECT_EQ(TbFileSpecPath(spec), fFolder.Path("old.lnk files\\notes.txt"));
}

TEST_F(FolderWalks, AFileThatIsNoShortcutCannotBeFollowed)
{
    fFolder.Write("fake.lnk", std::string("not a shell link at all"));
    FileSpec spec = fFolder.Spec("fake.lnk");
    EXPECT_FALSE(ResolveShortcutSpec(spec));
    // Filled beforehand, so the empty string at the end shows that a failing call clears the
    // buffer and leaves no old path to be mistaken for a target.
    char target[MAX_PATH] = "left over";
    EXPECT_LT(ResolveShortcutPath(nullptr, fFolder.Path("fake.lnk").c_str(), target), 0);
    EXPECT_STREQ(target, "");
}

// ---------------------------------------------------------------------------
// Hidden files and drives

TEST_F(FolderWalks, HidingCoversTheFileAndItsCompanion)
{
    // A throwaway file is tried first, so that a file system without the attribute skips the test
    // instead of failing it.
    fFolder.Write("probe", std::string("p"));
    if (!HideForTest(fFolder.Path("probe")))
        GTEST_SKIP() << "this file system keeps no hidden attribute";
    fFolder.Write("Stars.ssd", std::string("data"));
    fFolder.Write("Stars.ssd.qtr", std::string("resources"));
    EXPECT_TRUE(HideFileAndResources(fFolder.Spec("Stars.ssd")));
    EXPECT_TRUE(GetFileAttributesA(fFolder.Path("Stars.ssd").c_str()) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_TRUE(GetFileAttributesA(fFolder.Path("Stars.ssd.qtr").c_str()) & FILE_ATTRIBUTE_HIDDEN);

    fFolder.Write("Alone.ssd", std::string("data"));
    // A missing companion is no failure, but a missing file is.
    EXPECT_TRUE(HideFileAndResources(fFolder.Spec("Alone.ssd")));
    EXPECT_FALSE(HideFileAndResources(fFolder.Spec("Missing.ssd")));
}

TEST_F(FolderWalks, DrivesAreFoundByTheirLabelInAnyCase)
{
    std::string root;
    EXPECT_FALSE(FindDriveByVolumeName("no drive is called this", root));

    char roots[256] = {};
    GetLogicalDriveStringsA(255, roots);
    // The roots stand one after another, each with its own zero, and an empty string ends the
    // list. "C:\" is three characters long, so the next root begins four further on.
    for (const char* r = roots; *r != 0; r += std::strlen(r) + 1) {
        char label[MAX_PATH + 1] = {};
        // The order matters: drives A and B are passed over before they are asked for their
        // volume, and the label is looked at only after that call has succeeded.
        if (std::tolower(r[0]) <= 'b' ||
            !GetVolumeInformationA(r, label, sizeof label, nullptr, nullptr, nullptr, nullptr, 0) ||
            label[0] == 0)
            continue;
        std::string lower = Lower(label);
        ASSERT_TRUE(FindDriveByVolumeName(lower.c_str(), root)) << label;
        // The first drive with that label is the answer.
        char found[MAX_PATH + 1] = {};
        // Labels are compared and not roots, since two drives may carry the same label and the one
        // found need not be the one in this loop.
        GetVolumeInformationA(root.c_str(), found, sizeof found, nullptr, nullptr, nullptr, nullptr, 0);
        EXPECT_EQ(Lower(found), lower);
        return;
    }
    GTEST_SKIP() << "no drive here has a volume label";
}
