// File streams: typed values go straight to the open data part, the marker
// and length are the file's own, and a stream held through its LStream view
// moves its marker as every other stream does.
#include "core/LFileStream.h"
#include "core/LHandleStream.h"
#include "toolbox/TbFiles.h"

#include "assertion_capture.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<UInt8>;

// Each test works in its own folder on the real file system and checks the stream against bytes
// read or written through the standard library, so an error in the stream cannot hide itself.
class FileStreams : public testing::Test {
protected:
    void SetUp() override
    {
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        // The process number and the test name keep runs at the same time out of each other's
        // files.
        fFolder = std::string(temp) + "filestream-" + std::to_string(GetCurrentProcessId()) +
                  "-" + testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(fFolder);
    }
    void TearDown() override
    {
        // The overload with an error code does not throw for file system errors, so a folder that
        // cannot be removed does not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(fFolder, ignored);
    }

    std::string Path(const char* name) const { return fFolder + "\\" + name; }

    FileSpec Spec(const char* name) const
    {
        std::string path = Path(name);
        Str255 text;
        // The length has to fit in one byte, so the whole path may be at most 255 characters long.
        text[0] = UInt8(path.size());
        std::memcpy(text + 1, path.data(), path.size());
        FileSpec spec{};
        TbMakeFileSpec(0, 0, text, &spec);
        return spec;
    }

    // A file that cannot be opened gives an empty result, the same as an empty file.
    Bytes Contents(const char* name) const
    {
        std::ifstream in(Path(name), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    void Store(const char* name, const Bytes& bytes) const
    {
        std::ofstream out(Path(name), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    // A new file opened for reading and writing.
    std::unique_ptr<LFileStream> Created(const char* name) const
    {
        auto stream = std::make_unique<LFileStream>(Spec(name));
        stream->CreateDataFile(FourCharCode("xCNV"), FourCharCode("xDAT"), -1);
        // Permission 3 allows reading and writing; the tests that just read pass 1.
        stream->OpenDataFile(3);
        return stream;
    }

    AssertionCapture fAsserts;
    std::string fFolder;
};

} // namespace

TEST_F(FileStreams, TypedWritesReachTheFileBigEndian)
{
    {
        auto stream = Created("one.dat");
        stream->WriteInt32(1);
        stream->CloseDataFile();
    }
    EXPECT_EQ(Contents("one.dat"), (Bytes{0x00, 0x00, 0x00, 0x01}));

    {
        auto stream = Created("mixed.dat");
        // Fourteen bytes without padding: -2 is FF FE, 1.0 is 3F F0 and six zeros, the string is
        // its length 2 and two characters, and true is a single 01.
        stream->WriteInt16(-2);
        stream->WriteFloat64(1.0);
        stream->WritePascalString(reinterpret_cast<ConstStringPtr>("\2ok"));
        stream->WriteBoolean(true);
    }   // closed by its destruction
    EXPECT_EQ(Contents("mixed.dat"), (Bytes{0xFF, 0xFE, 0x3F, 0xF0, 0x00, 0x00, 0x00, 0x00, 0x00,
                                            0x00, 0x02, 0x6F, 0x6B, 0x01}));
}

TEST_F(FileStreams, ValuesReadBackFromAFileAndAShortReadAnswersZero)
{
    // In order: four bytes for the integer, C0 20 00 00 for -2.5, a length byte with "abc", and
    // two bytes too few for another integer.
    Store("in.dat", {0x12, 0x34, 0x56, 0x78, 0xC0, 0x20, 0x00, 0x00, 0x03, 'a', 'b', 'c', 0x7F, 0x7F});
    LFileStream stream(Spec("in.dat"));
    stream.OpenDataFile(1);
    EXPECT_EQ(stream.ReadUInt32(), 0x12345678u);
    EXPECT_EQ(stream.ReadFloat32(), -2.5f);
    Str255 text;
    // The answer counts the length byte too: 1 + 3 = 4.
    EXPECT_EQ(stream.ReadPascalString(text), 4);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(text + 1), text[0]), "abc");
    EXPECT_FALSE(stream.HasFailed());

    EXPECT_EQ(stream.ReadInt32(), 0);   // two bytes left: not 0x7F7F....
    // The short read still uses up the two bytes it found, so the marker stands at the end, 14.
    EXPECT_EQ(stream.GetMarker(), 14);
    ASSERT_EQ(fAsserts.Reported().size(), 1u);
    EXPECT_EQ(fAsserts.Reported()[0], "!(byteCount == 4)");
    // The failure is remembered by the stream and becomes an exception only when ThrowIfFailed is
    // called; the read itself returned normally.
    EXPECT_EQ(ThrownCode([&] { stream.ThrowIfFailed(); }), -19);
}

TEST_F(FileStreams, LengthAndMarkerAreTheFilesOwn)
{
    auto stream = Created("len.dat");
    stream->ChangeLength(10);
    EXPECT_EQ(stream->GetLength(), 10);
    // The stream is still open here, so its file must let a second reader in.
    EXPECT_EQ(Contents("len.dat"), Bytes(10, 0));

    stream->MoveMarker(3, kStreamFromStart);
    EXPECT_EQ(stream->GetMarker(), 3);
    stream->MoveMarker(2, kStreamFromMarker);
    EXPECT_EQ(stream->GetMarker(), 5);
    // The offset is subtracted from the length: 10 - 4 = 6.
    stream->MoveMarker(4, kStreamFromEnd);
    EXPECT_EQ(stream->GetMarker(), 6);

    // The file system decides about positions outside the file.
    EXPECT_EQ(ThrownCode([&] { stream->MoveMarker(-1, kStreamFromStart); }), posErr);
    EXPECT_EQ(stream->GetMarker(), 6);
    // Unlike a negative position, which leaves the marker where it was, a position past the end
    // throws and still moves the marker to the end.
    EXPECT_EQ(ThrownCode([&] { stream->MoveMarker(20, kStreamFromStart); }), eofErr);
    EXPECT_EQ(stream->GetMarker(), 10);
    // 10 - 11 gives -1, which is refused like any position before the start.
    EXPECT_EQ(ThrownCode([&] { stream->MoveMarker(11, kStreamFromEnd); }), posErr);
    EXPECT_EQ(ThrownCode([&] { stream->MoveMarker(0, 9); }), paramErr);
}

TEST_F(FileStreams, OriginTwoCountsBackFromTheEndInEveryStream)
{
    auto file = Created("end.dat");
    LHandleStream memory;
    // The pointers do not own the streams; both outlive the vector.
    std::vector<LStream*> streams = {file.get(), &memory};
    for (LStream* stream : streams) {
        const UInt8 bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        stream->WriteExactly(bytes, 8);
        // 8 - 3 = 5, and the byte at offset 5 is the sixth one written, 6.
        stream->MoveMarker(3, kStreamFromEnd);
        EXPECT_EQ(stream->GetMarker(), 5);
        EXPECT_EQ(stream->ReadUInt8(), 6);
        stream->MoveMarker(0, kStreamFromEnd);
        EXPECT_EQ(stream->GetMarker(), 8);
    }
}

TEST_F(FileStreams, DestroyingAnOpenStreamClosesItsDataPart)
{
    SInt16 ref = -1;
    {
        auto stream = Created("open.dat");
        // Copied out because the stream is gone by the time the number is tried again.
        ref = stream->GetDataFileRef();
        ASSERT_NE(ref, -1);
        stream->WriteUInt8(1);
    }
    // Closing the same number once more must fail, which shows that the destructor had already
    // closed it.
    EXPECT_EQ(TbCloseFile(ref), rfNumErr);
    FileSpec spec = Spec("open.dat");
    EXPECT_EQ(TbDeleteFile(&spec), noErr);   // an open file could not be deleted
}

TEST_F(FileStreams, TransfersOnAClosedOrReadOnlyStreamAnswerTheFileError)
{
    Store("ro.dat", {0x01, 0x02});
    LFileStream stream(Spec("ro.dat"));
    // The count goes in as the bytes wanted and comes back as the bytes moved, so it has to be set
    // again before the next transfer.
    SInt32 count = 2;
    char buffer[2];
    EXPECT_EQ(stream.GetBytes(buffer, count), rfNumErr);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(ThrownCode([&] { stream.GetMarker(); }), rfNumErr);
    EXPECT_EQ(ThrownCode([&] { stream.GetLength(); }), rfNumErr);

    stream.OpenDataFile(1);
    count = 2;
    EXPECT_EQ(stream.PutBytes(buffer, count), wrPermErr);
    EXPECT_EQ(count, 0);
    // A typed write returns no error, so it reports and remembers the failure. PutBytes above just
    // returned its error, which is why there is exactly one report.
    stream.WriteInt16(7);
    ASSERT_EQ(fAsserts.Reported().size(), 1u);
    EXPECT_EQ(fAsserts.Reported()[0], "!(byteCount == 2)");
    EXPECT_EQ(ThrownCode([&] { stream.ThrowIfFailed(); }), -20);
    // The refused writes did not move the marker, so the read starts at the first byte.
    EXPECT_EQ(stream.ReadInt16(), 0x0102);
}
