/*
 * Exercises file specifications and open data files against real files in a scratch folder. A test
 * gets a specification first, even for a file that does not exist yet, then opens it to a
 * reference number, through which reading, writing, positions and lengths go. The checks look at
 * error codes and also at what each call leaves in its output arguments, since callers depend on
 * both.
 */
#include "toolbox/TbFiles.h"
#include "toolbox/TbMemory.h"

#include "scratch_folder_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace {

// The scratch folder is a member, so each test works with a folder object of its own.
class FilesTest : public testing::Test {
protected:
    // Creates name holding text and answers its specification.
    FileSpec MakeFile(const std::string& name, const std::string& text)
    {
        fFolder.WriteBytes(name, std::vector<UInt8>(text.begin(), text.end()));
        // Starts as a value that is not noErr, so the check fails if Spec never sets it.
        OSErr err = 1;
        FileSpec spec = fFolder.Spec(name, &err);
        EXPECT_EQ(err, noErr);
        return spec;
    }

    SInt16 Open(const FileSpec& spec, SInt8 permission)
    {
        // EXPECT is used because ASSERT cannot stand in a function that returns a value; a test
        // that needs the file open checks the reference itself.
        SInt16 ref = -1;
        EXPECT_EQ(TbOpenDataFile(&spec, permission, &ref), noErr);
        return ref;
    }

    ScratchFolder fFolder;
};

TEST_F(FilesTest, SpecOfAnExistingFile)
{
    FileSpec spec = MakeFile("stars.txt", "x");
    EXPECT_EQ(spec.volume, 0);
    EXPECT_NE(spec.parID, 0);
    EXPECT_EQ(TextOf(spec.path), fFolder.Path("stars.txt"));
    EXPECT_EQ(TbFileSpecPath(spec), fFolder.Path("stars.txt"));

    // Its folder number names the folder: a name inside it gives the same file.
    FileSpec again{};
    // The name alone is enough here, since the folder comes from the number that the first
    // specification was given.
    EXPECT_EQ(TbMakeFileSpec(0, spec.parID, PascalText("stars.txt"), &again), noErr);
    EXPECT_EQ(TextOf(again.path), TextOf(spec.path));
    EXPECT_EQ(again.parID, spec.parID);

    // Another file of the same folder, whatever the case of the path.
    std::string upper = fFolder.Path("STARS.TXT");
    FileSpec other{};
    EXPECT_EQ(TbMakeFileSpec(0, 0, PascalText(upper), &other), noErr);
    EXPECT_EQ(other.parID, spec.parID);
}

// fnfErr here is an answer, not a failure: the specification is complete and can be passed to
// TbCreateFile. Creating the file twice gives dupFNErr, and deleting it twice gives fnfErr.
TEST_F(FilesTest, SpecOfAMissingFileIsFilledAndCreatesIt)
{
    OSErr err = noErr;
    FileSpec spec = fFolder.Spec("new.dat", &err);
    EXPECT_EQ(err, fnfErr);
    EXPECT_EQ(TextOf(spec.path), fFolder.Path("new.dat"));
    EXPECT_NE(spec.parID, 0);

    EXPECT_EQ(TbCreateFile(&spec, FourCharCode("xCNV"), FourCharCode("xDAT"), -1), noErr);
    EXPECT_TRUE(std::filesystem::exists(fFolder.Path("new.dat")));
    EXPECT_EQ(TbCreateFile(&spec, FourCharCode("xCNV"), FourCharCode("xDAT"), -1), dupFNErr);
    fFolder.Spec("new.dat", &err);
    EXPECT_EQ(err, noErr);

    EXPECT_EQ(TbDeleteFile(&spec), noErr);
    EXPECT_FALSE(std::filesystem::exists(fFolder.Path("new.dat")));
    EXPECT_EQ(TbDeleteFile(&spec), fnfErr);
}

// A missing folder at any depth gives dirNFErr, while an empty name or a character that Windows
// forbids in one gives bdNamErr.
TEST_F(FilesTest, SpecErrors)
{
    const struct {
        std::string path;
        OSErr err;
    } cases[] = {
        {fFolder.Path("no folder\\file.txt"), dirNFErr},
        {fFolder.Path("no folder\\deeper\\file.txt"), dirNFErr},
        {fFolder.Path("a<b"), bdNamErr},
        {fFolder.Path("a|b"), bdNamErr},
        {fFolder.Path("what?"), bdNamErr},
        {fFolder.Path("a:b"), bdNamErr},
        {"", bdNamErr},
    };
    for (const auto& c : cases) {
        FileSpec spec{};
        EXPECT_EQ(TbMakeFileSpec(0, 0, PascalText(c.path), &spec), c.err) << c.path;
    }
    FileSpec spec{};
    // A folder number that was never handed out is an error even though the name is good, and so
    // is a volume other than the ones known.
    EXPECT_EQ(TbMakeFileSpec(0, 0x7FFFFFF0, PascalText("x"), &spec), dirNFErr) << "unknown folder";
    EXPECT_EQ(TbMakeFileSpec(-1, 0, PascalText(fFolder.Path("x")), &spec), nsvErr);
}

TEST_F(FilesTest, PathsLongerThan255Characters)
{
    // A folder whose own path fits a Pascal string, and a file in it whose
    // path does not.
    std::string folderName(240 - fFolder.Path("").size(), 'f');
    std::filesystem::create_directory(fFolder.Path(folderName));
    OSErr err = noErr;
    // Asks for a file that does not exist only to learn the folder's number, which the
    // specification holds in spite of fnfErr.
    FileSpec inFolder = fFolder.Spec(folderName + "\\x", &err);
    ASSERT_EQ(err, fnfErr);

    std::string fileName(100, 'n');
    FileSpec spec{};
    // The 100-character name fits a Pascal string by itself, so the long path arises only when it
    // is joined to the folder.
    ASSERT_EQ(TbMakeFileSpec(0, inFolder.parID, PascalText(fileName), &spec), fnfErr);
    const std::string fullPath = fFolder.Path(folderName + "\\" + fileName);
    // A Pascal string counts its characters in one byte, so the record holds just the first 255.
    // TbFileSpecPath must still give the whole path, and the calls below must reach the file by
    // it.
    EXPECT_EQ(spec.path[0], 255);
    EXPECT_EQ(TextOf(spec.path), fullPath.substr(0, 255));
    EXPECT_EQ(TbFileSpecPath(spec), fullPath);

    ASSERT_EQ(TbCreateFile(&spec, 0, 0, -1), noErr);
    SInt16 ref = Open(spec, 3);
    SInt32 count = 4;
    EXPECT_EQ(TbWriteFile(ref, &count, "long"), noErr);
    EXPECT_EQ(TbCloseFile(ref), noErr);
    // The prefix lifts the usual Windows limit of 260 characters, without which this check could
    // not find the file.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path("\\\\?\\" + fullPath)));

    // A caller that rewrites the Pascal path makes it the truth again.
    FileSpec edited = spec;
    // 256 bytes are the length byte and the 255 characters after it.
    std::memcpy(edited.path, PascalText(fFolder.Path("other")).bytes, 256);
    EXPECT_EQ(TbFileSpecPath(edited), fFolder.Path("other"));
    EXPECT_EQ(TbDeleteFile(&spec), noErr);
}

TEST_F(FilesTest, ReadWriteAndTheEnd)
{
    FileSpec spec = MakeFile("data.bin", "");
    SInt16 ref = Open(spec, 3);
    ASSERT_GT(ref, 0);
    SInt32 count = 10;
    EXPECT_EQ(TbWriteFile(ref, &count, "0123456789"), noErr);
    EXPECT_EQ(count, 10);

    EXPECT_EQ(TbSetFilePosition(ref, kFileFromStart, 4), noErr);
    char buffer[32] = {};
    // From position 4 of 10 bytes only 6 are left, so a request for 20 gives eofErr together with
    // those 6.
    count = 20;
    EXPECT_EQ(TbReadFile(ref, &count, buffer), eofErr);
    EXPECT_EQ(count, 6) << "the count is cut to the bytes read";
    EXPECT_EQ(std::string(buffer, 6), "456789");
    count = 1;
    EXPECT_EQ(TbReadFile(ref, &count, buffer), eofErr);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(TbCloseFile(ref), noErr);
    // The first close ends the reference, so using it again is an error.
    EXPECT_EQ(TbCloseFile(ref), rfNumErr);
}

// Each step starts from where the one before it left the position, so the order of the table
// matters: 3, then 2 further to 5, then 6 back would be -1 and is refused, leaving 5. Four before
// the end of 10 bytes is 6.
TEST_F(FilesTest, Positions)
{
    FileSpec spec = MakeFile("pos.bin", "0123456789");
    SInt16 ref = Open(spec, 1);
    const struct {
        SInt16 origin;
        SInt32 offset;
        OSErr err;
        SInt32 position;   // after the call
    } steps[] = {
        {kFileFromStart, 3, noErr, 3},
        {kFileFromMark, 2, noErr, 5},
        {kFileFromMark, -6, posErr, 5},     // before the start: unchanged
        {kFileFromEnd, -4, noErr, 6},
        {kFileFromEnd, 0, noErr, 10},
        {kFileFromStart, -1, posErr, 10},
        {kFileFromStart, 12, eofErr, 10},   // beyond the end: at the end
        {kFileFromMark, 0, noErr, 10},
        {7, 0, paramErr, 10},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(TbSetFilePosition(ref, step.origin, step.offset), step.err)
            << step.origin << " " << step.offset;
        SInt32 position = -1;
        EXPECT_EQ(TbGetFilePosition(ref, &position), noErr);
        EXPECT_EQ(position, step.position) << step.origin << " " << step.offset;
    }
    TbCloseFile(ref);
}

// Follows one file of 6 bytes as it grows to 10 and is cut to 2, with the position at 6 when the
// changes begin.
TEST_F(FilesTest, Lengths)
{
    FileSpec spec = MakeFile("len.bin", "abcdef");
    SInt16 ref = Open(spec, 3);
    SInt32 length = 0;
    EXPECT_EQ(TbGetFileLength(ref, &length), noErr);
    EXPECT_EQ(length, 6);
    EXPECT_EQ(TbSetFilePosition(ref, kFileFromEnd, 0), noErr);

    EXPECT_EQ(TbSetFileLength(ref, 10), noErr);
    EXPECT_EQ(TbGetFileLength(ref, &length), noErr);
    EXPECT_EQ(length, 10);
    SInt32 position = 0;
    TbGetFilePosition(ref, &position);
    EXPECT_EQ(position, 6) << "extending keeps the position";

    EXPECT_EQ(TbSetFileLength(ref, 2), noErr);
    TbGetFilePosition(ref, &position);
    EXPECT_EQ(position, 2) << "a position beyond the new end moves to the end";
    EXPECT_EQ(TbSetFileLength(ref, -1), paramErr);
    TbCloseFile(ref);
    // Read after the close: the first two bytes survive the cut, and the refused length of -1
    // changed nothing.
    EXPECT_EQ(fFolder.ReadBytes("len.bin"), (std::vector<UInt8>{'a', 'b'}));
}

// One writer may share a file with readers, whichever opened first, but a second writer is
// refused.
TEST_F(FilesTest, PermissionsAndSharing)
{
    FileSpec spec = MakeFile("shared.bin", "abc");
    SInt16 reader = Open(spec, 1);
    SInt32 count = 1;
    EXPECT_EQ(TbWriteFile(reader, &count, "x"), wrPermErr);
    // A refused write must report that no bytes were written, not leave the count as asked.
    EXPECT_EQ(count, 0);
    EXPECT_EQ(TbSetFileLength(reader, 0), wrPermErr);

    SInt16 writer = Open(spec, 3);
    ASSERT_GT(writer, 0);
    EXPECT_NE(writer, reader);
    // Neither a likely reference nor -1, so the check below proves that a failed open sets it.
    SInt16 second = 99;
    EXPECT_EQ(TbOpenDataFile(&spec, 3, &second), opWrErr);
    EXPECT_EQ(second, -1);
    SInt16 anotherReader = Open(spec, 1);
    EXPECT_EQ(TbDeleteFile(&spec), fBsyErr) << "deleting an open file";

    EXPECT_EQ(TbOpenDataFile(&spec, 2, &second), paramErr);
    // All three references must be closed before the deletion at the end can succeed.
    EXPECT_EQ(TbCloseFile(anotherReader), noErr);
    EXPECT_EQ(TbCloseFile(writer), noErr);
    EXPECT_EQ(TbCloseFile(reader), noErr);
    EXPECT_EQ(TbDeleteFile(&spec), noErr);
}

TEST_F(FilesTest, OpenErrors)
{
    OSErr err = noErr;
    FileSpec missing = fFolder.Spec("missing.bin", &err);
    SInt16 ref = 5;
    EXPECT_EQ(TbOpenDataFile(&missing, 1, &ref), fnfErr);
    EXPECT_EQ(ref, -1);
    FileSpec noFolder{};
    // The result is ignored because the open below must report the missing folder by itself.
    TbMakeFileSpec(0, 0, PascalText(fFolder.Path("none\\x.bin")), &noFolder);
    EXPECT_EQ(TbOpenDataFile(&noFolder, 1, &ref), dirNFErr);
    SInt32 count = 4;
    char buffer[4];
    // No file was opened under this number; the count must fall to 0 here too.
    EXPECT_EQ(TbReadFile(31000, &count, buffer), rfNumErr);
    EXPECT_EQ(count, 0);
}

TEST_F(FilesTest, AliasRecordNamesItsFile)
{
    FileSpec spec = MakeFile("target.txt", "t");
    Handle alias = nullptr;
    ASSERT_EQ(TbNewAlias(nullptr, &spec, &alias), noErr);
    ASSERT_NE(alias, nullptr);
    const std::string path = fFolder.Path("target.txt");
    // The record is 8 bytes followed by the path, with no terminating zero counted in its size.
    ASSERT_EQ(TbGetHandleSize(alias), SInt32(8 + path.size()));
    EXPECT_EQ(std::string(*alias + 8, path.size()), path);
    TbDisposeHandle(alias);
}

} // namespace
