// The keyed data file: the exact bytes it writes, reading them back, files
// it must refuse, and saves that fail at any step without ever leaving a
// mix of old and new contents behind.
#include "core/TKeyedDataFile.h"
#include "core/w_UAtomicFile.h"

#include "support/failing_file_steps.h"
#include "support/file_scratch_fixture.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

using namespace FileTests;

namespace {

// The codes are stored high byte first, so the letters appear in the file in reading order.
const OSType kPrefs = FourCharCode("gPRF");
const OSType kPlaces = FourCharCode("FROM");

// Five big-endian words, 20 bytes in all: the magic number, version 1, two reserved words and a
// count of 0.
const Bytes kEmptyFile = {0x0B, 0xD1, 0x6A, 0x6D, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// 'gPRF' 128 holding DE AD BE EF: the header, one entry at offset 48 of
// length 4, then the datum.
const Bytes kOneDatumFile = {
    0x0B, 0xD1, 0x6A, 0x6D, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1,
    'g', 'P', 'R', 'F', 0, 0, 0, 128, 0, 0, 0, 48, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0xDE, 0xAD, 0xBE, 0xEF,
};

// The tests put the TKeyedDataFile in a block of its own because the save happens when it is
// destroyed; the bytes on disk can be compared only after the block ends.
class KeyedDataFiles : public testing::Test {
protected:
    // The datum's bytes as the file gives them; "missing" when there is none.
    static Bytes ReadDatum(TKeyedDataFile& file, OSType code, SInt32 number)
    {
        SInt32 offset = -1, length = -1;
        // The stream returned is either the file itself, for a datum still on disk, or the datum's
        // own growable stream once it was opened for writing. Offset counts from the start of
        // whichever it is.
        LStream* stream = file.FindDatum(code, number, offset, length);
        if (stream == nullptr)
            return Bytes{'m', 'i', 's', 's', 'i', 'n', 'g'};
        // A datum being written has no fixed length yet, so it is taken from the stream's present
        // end. This must come before the buffer is sized, since kUnknownDatumLength is only a
        // marker.
        if (length == kUnknownDatumLength)
            length = stream->GetLength() - offset;
        Bytes bytes(static_cast<size_t>(length));
        stream->MoveMarker(offset, kStreamFromStart);
        stream->ReadExactly(bytes.data(), length);
        return bytes;
    }

    // Leaves the bytes in the datum's stream; they reach the disk when the file object is
    // destroyed. ASSERT_NE returns from this helper alone, and the calling test carries on.
    static void WriteDatum(TKeyedDataFile& file, OSType code, SInt32 number, const Bytes& bytes)
    {
        TGrowableStream* stream = file.OpenDatumForWrite(code, number);
        ASSERT_NE(stream, nullptr);
        stream->WriteExactly(bytes.data(), SInt32(bytes.size()));
    }

    std::string Name() const { return "Preferences"; }
    FileSpec Spec() const { return fFolder.Spec(Name()); }
    Bytes OnDisk() const { return fFolder.Read(Name()); }

    ScratchFolder fFolder{"keyed"};
};

} // namespace

TEST_F(KeyedDataFiles, AMissingFileIsCreatedEmpty)
{
    {
        TKeyedDataFile file(Spec());
        // Checked while the file is still open: the empty file is made by the constructor, not by
        // the save at the end.
        EXPECT_EQ(OnDisk(), kEmptyFile);
        EXPECT_EQ(ReadDatum(file, kPrefs, 128), Bytes({'m', 'i', 's', 's', 'i', 'n', 'g'}));
    }
    EXPECT_EQ(OnDisk(), kEmptyFile);
    EXPECT_FALSE(fFolder.Exists(Name() + ".temp"));
}

TEST_F(KeyedDataFiles, OneDatumIsWrittenExactlyAndReadBack)
{
    {
        TKeyedDataFile file(Spec());
        WriteDatum(file, kPrefs, 128, {0xDE, 0xAD, 0xBE, 0xEF});
    }
    EXPECT_EQ(OnDisk(), kOneDatumFile);

    TKeyedDataFile file(Spec());
    SInt32 offset = 0, length = 0;
    // A saved datum is read through the file object itself, at an absolute offset: 20 bytes of
    // header plus one 28-byte entry put it at 48.
    EXPECT_EQ(file.FindDatum(kPrefs, 128, offset, length), static_cast<LStream*>(&file));
    EXPECT_EQ(offset, 48);
    EXPECT_EQ(length, 4);
    EXPECT_EQ(ReadDatum(file, kPrefs, 128), Bytes({0xDE, 0xAD, 0xBE, 0xEF}));
    EXPECT_EQ(file.FindDatum(kPrefs, 129, offset, length), nullptr);
    // The variables still held 48 and 4 from the call that succeeded, so the zeros prove that a
    // miss writes both.
    EXPECT_EQ(offset, 0);
    EXPECT_EQ(length, 0);
}

TEST_F(KeyedDataFiles, RewritingOneDatumKeepsTheOthersInOrder)
{
    {
        TKeyedDataFile file(Spec());
        WriteDatum(file, kPrefs, 128, {1, 2, 3});
        WriteDatum(file, kPlaces, 7, {4, 5});
        WriteDatum(file, kPrefs, 130, {});
    }
    {
        TKeyedDataFile file(Spec());
        WriteDatum(file, kPlaces, 7, {9, 9, 9, 9, 9});
    }
    // Three entries put the data at 20 + 3 * 28 = 104. The first datum ends at 107, and the second
    // grows from two bytes to five and pushes the third from 109 to 112. The empty datum keeps its
    // entry, with an offset equal to the file's end.
    const Bytes expected = Join({
        BE({kKeyedDataFileMagic, 1, 0, 0, 3}),
        BE({SInt32(kPrefs), 128, 104, 3, 0, 0, 0}),
        BE({SInt32(kPlaces), 7, 107, 5, 0, 0, 0}),
        BE({SInt32(kPrefs), 130, 112, 0, 0, 0, 0}),
        Bytes{1, 2, 3, 9, 9, 9, 9, 9},
    });
    EXPECT_EQ(OnDisk(), expected);
}

TEST_F(KeyedDataFiles, ADatumOpenedForWritingIsFoundInItsStream)
{
    TKeyedDataFile file(Spec());
    TGrowableStream* first = file.OpenDatumForWrite(kPrefs, 128);
    ASSERT_NE(first, nullptr);
    first->WriteInt32(1);
    // Opening the same datum again starts a fresh, empty stream; what went into the first is not
    // carried over.
    TGrowableStream* second = file.OpenDatumForWrite(kPrefs, 128);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    second->WriteInt16(2);

    SInt32 offset = -1, length = 0;
    EXPECT_EQ(file.FindDatum(kPrefs, 128, offset, length), static_cast<LStream*>(second));
    EXPECT_EQ(offset, 0);
    EXPECT_EQ(length, kUnknownDatumLength);
    // Two bytes, high byte first, from the second stream; the four of the first are gone from
    // view.
    EXPECT_EQ(ReadDatum(file, kPrefs, 128), Bytes({0, 2}));
}

TEST_F(KeyedDataFiles, OnlyTheLastStreamOfADatumIsSaved)
{
    {
        TKeyedDataFile file(Spec());
        file.OpenDatumForWrite(kPrefs, 128)->WriteInt32(0x01020304);
        // Written high byte first, this is DE AD BE EF, the datum of kOneDatumFile; bytes left
        // from the first stream would make the file longer or different.
        file.OpenDatumForWrite(kPrefs, 128)->WriteInt32(SInt32(0xDEADBEEF));
    }
    EXPECT_EQ(OnDisk(), kOneDatumFile);
}

TEST_F(KeyedDataFiles, AVersion0FileIsReadAndWrittenBackAsVersion1)
{
    // The old header has one word less, 16 bytes, so its datum starts at 16 + 28 = 44. The save
    // must move it to 48 and not copy the old offset.
    fFolder.Write(Name(), Join({
                              BE({kKeyedDataFileMagic, 0, 0, 1}),
                              BE({SInt32(kPrefs), 128, 44, 4, 0, 0, 0}),
                              Bytes{0xDE, 0xAD, 0xBE, 0xEF},
                          }));
    {
        TKeyedDataFile file(Spec());
        EXPECT_EQ(ReadDatum(file, kPrefs, 128), Bytes({0xDE, 0xAD, 0xBE, 0xEF}));
    }
    // No datum was opened for writing, and still the close rewrites the file in the new layout.
    EXPECT_EQ(OnDisk(), kOneDatumFile);
}

TEST_F(KeyedDataFiles, CancelledSavesLeaveTheFileAlone)
{
    fFolder.Write(Name(), kOneDatumFile);
    {
        TKeyedDataFile file(Spec());
        // One change to an existing datum and one new datum, so cancelling must drop both kinds.
        WriteDatum(file, kPrefs, 128, {1});
        WriteDatum(file, kPrefs, 200, {2});
        file.CancelSaveOnClose();
    }
    EXPECT_EQ(OnDisk(), kOneDatumFile);
}

TEST_F(KeyedDataFiles, NoMoreThan9999DatumsAreMade)
{
    Bytes full = BE({kKeyedDataFileMagic, 1, 0, 0, kMaxKeyedDatums});
    // Every entry is empty and points just past the index, at 20 + 9999 * 28 = 279992, the very
    // end of the file. An offset there is valid as long as the length is 0.
    const SInt32 dataStart = kKeyedHeaderSize + kMaxKeyedDatums * kKeyedEntrySize;
    for (SInt32 i = 0; i < kMaxKeyedDatums; ++i) {
        const Bytes entry = BE({SInt32(kPlaces), i, dataStart, 0, 0, 0, 0});
        full.insert(full.end(), entry.begin(), entry.end());
    }
    fFolder.Write(Name(), full);
    Reports reports;
    {
        TKeyedDataFile file(Spec());
        EXPECT_EQ(file.OpenDatumForWrite(kPrefs, 128), nullptr);
        EXPECT_TRUE(reports.Contains("!(fNumDatums < kMaxKeyedDatums)"));
        EXPECT_NE(file.OpenDatumForWrite(kPlaces, 17), nullptr);   // an existing one may still change
    }
    // The stream opened for number 17 stayed empty, as that datum was before, so the saved file
    // keeps its size.
    EXPECT_EQ(OnDisk().size(), full.size());
}

// ---------------------------------------------------------------------------
// Damaged and hostile files

TEST_F(KeyedDataFiles, DamagedFilesAreRefusedAndNeverOverwritten)
{
    const SInt32 magic = kKeyedDataFileMagic;
    // Each case breaks one rule. A count of 2 needs 76 bytes before any data, but only 48 are
    // there. An end at 48 + 5 = 53 lies past 52 bytes. 0x7FFFFFF0 + 0x20 does not fit in 32 signed
    // bits and could wrap to a negative end, and a length of -9999 would pass a check of the sum
    // alone. The empty file is refused, though a missing one is created.
    struct Case {
        const char* what;
        Bytes bytes;
    } const cases[] = {
        {"empty", Bytes{}},
        {"three bytes", Bytes{0x0B, 0xD1, 0x6A}},
        {"wrong magic", BE({0x0BD16A6E, 1, 0, 0, 0})},
        {"text file", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!', '!', '!', '!',
                            '!', '!', '!', '!'}},
        {"header cut short", BE({magic, 1, 0, 0})},
        {"huge count", BE({magic, 1, 0, 0, 0x7FFFFFFF})},
        {"count 10000", BE({magic, 1, 0, 0, 10000})},
        {"negative count", BE({magic, 1, 0, 0, -1})},
        {"index cut short", Join({BE({magic, 1, 0, 0, 2}), BE({SInt32(kPrefs), 1, 76, 0, 0, 0, 0})})},
        {"offset past the end", Join({BE({magic, 1, 0, 0, 1}), BE({SInt32(kPrefs), 1, 4000, 1, 0, 0, 0})})},
        {"length past the end", Join({BE({magic, 1, 0, 0, 1}), BE({SInt32(kPrefs), 1, 48, 5, 0, 0, 0}),
                                      Bytes{1, 2, 3, 4}})},
        {"negative offset", Join({BE({magic, 1, 0, 0, 1}), BE({SInt32(kPrefs), 1, -8, 4, 0, 0, 0})})},
        {"negative length", Join({BE({magic, 1, 0, 0, 1}), BE({SInt32(kPrefs), 1, 48, -9999, 0, 0, 0})})},
        {"sum overflows", Join({BE({magic, 1, 0, 0, 1}), BE({SInt32(kPrefs), 1, 0x7FFFFFF0, 0x20, 0, 0, 0})})},
    };
    for (const Case& c : cases) {
        fFolder.Write(Name(), c.bytes);
        Reports reports;
        try {
            TKeyedDataFile file(Spec());
            ADD_FAILURE() << c.what << ": accepted";
            // Reached only if the constructor let the file in. Cancelling keeps the destructor
            // from rewriting it, so the byte comparison below still sees the damaged contents.
            file.CancelSaveOnClose();
        } catch (ExceptionCode code) {
            EXPECT_EQ(code, err_NotKeyedDataFile) << c.what;
        }
        // A constructor that throws leaves no object to destroy, so no save may run and the bytes
        // must be unchanged.
        EXPECT_EQ(OnDisk(), c.bytes) << c.what;
        EXPECT_FALSE(fFolder.Exists(Name() + ".temp")) << c.what;
        EXPECT_TRUE(reports.Contains("Not a keyed data file")) << c.what;
        EXPECT_TRUE(reports.Contains(fFolder.Path(Name()))) << c.what;
    }
}

TEST_F(KeyedDataFiles, OddReservedWordsAndNewerVersionsAreReportedButRead)
{
    // The words 77 and 5 sit in the reserved places of the header, and 1, 2, 3 in those of the
    // entry. The save does not carry them over: it writes version 1 and zeros.
    fFolder.Write(Name(), Join({BE({kKeyedDataFileMagic, 2, 77, 5, 1}), BE({SInt32(kPrefs), 128, 48, 4, 1, 2, 3}),
                                Bytes{0xDE, 0xAD, 0xBE, 0xEF}}));
    Reports reports;
    {
        TKeyedDataFile file(Spec());
        EXPECT_EQ(ReadDatum(file, kPrefs, 128), Bytes({0xDE, 0xAD, 0xBE, 0xEF}));
    }
    EXPECT_TRUE(reports.Contains("!(fFileVersion < 2)"));
    EXPECT_TRUE(reports.Contains("!(dataValue == 0)"));
    EXPECT_EQ(OnDisk(), kOneDatumFile);
}

TEST_F(KeyedDataFiles, AFileThatCannotBeOpenedIsNeitherMadeNorReplaced)
{
    // A folder that is not there: nothing is created anywhere.
    EXPECT_THROW(TKeyedDataFile(fFolder.Spec("nowhere\\Preferences")), ExceptionCode);
    EXPECT_FALSE(fFolder.Exists("nowhere"));

    // A file someone else keeps to themselves is not replaced by an empty one.
    fFolder.Write(Name(), kOneDatumFile);
    // Share mode 0 makes every other attempt to open the file fail until the handle is closed.
    HANDLE locked = CreateFileA(fFolder.Path(Name()).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    try {
        TKeyedDataFile file(Spec());
        ADD_FAILURE() << "opened a file kept by another";
    } catch (ExceptionCode code) {
        // A missing file is made anew, so a locked one must not look like a missing one, or its
        // contents would be at risk.
        EXPECT_NE(code, fnfErr);
    }
    // Closed before the comparison, because the lock would keep OnDisk() out as well.
    CloseHandle(locked);
    EXPECT_EQ(OnDisk(), kOneDatumFile);
}

// ---------------------------------------------------------------------------
// Saving

TEST_F(KeyedDataFiles, ASaveNeitherMovesTheCurrentFolderNorWritesOutsideTheFilesOwn)
{
    char before[MAX_PATH], after[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, before);
    {
        TKeyedDataFile file(Spec());
        WriteDatum(file, kPrefs, 128, {0xDE, 0xAD, 0xBE, 0xEF});
    }
    GetCurrentDirectoryA(MAX_PATH, after);
    EXPECT_STREQ(before, after);
    // Only the file itself is left in its folder.
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((fFolder.Path() + "\\*").c_str(), &found);
    std::vector<std::string> names;
    // FindFirstFileA has already filled in the first entry, so it is looked at before the search
    // moves on.
    do {
        // Skips "." and "..", which the search returns for the folder itself.
        if (found.cFileName[0] != '.')
            names.push_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    EXPECT_EQ(names, std::vector<std::string>{Name()});
}

TEST_F(KeyedDataFiles, ALongerLeftoverTemporaryFileLeavesNoTail)
{
    // The new file needs only 52 bytes. Unless the save empties the old temporary file first, 948
    // bytes of 0x55 would follow them.
    fFolder.Write(Name() + ".temp", Bytes(1000, 0x55));
    {
        TKeyedDataFile file(Spec());
        WriteDatum(file, kPrefs, 128, {0xDE, 0xAD, 0xBE, 0xEF});
    }
    EXPECT_EQ(OnDisk(), kOneDatumFile);
    EXPECT_FALSE(fFolder.Exists(Name() + ".temp"));
}

TEST_F(KeyedDataFiles, AShortReadStopsTheSaveAndIsReported)
{
    fFolder.Write(Name(), kOneDatumFile);
    // Fifty bytes keep the header, the entry and two of the datum's four bytes, so the index still
    // promises more than the file holds.
    const Bytes cut(kOneDatumFile.begin(), kOneDatumFile.begin() + 50);
    Reports reports;
    {
        TKeyedDataFile file(Spec());
        // Someone cuts the file while it is open: its datum can no longer be read whole.
        HANDLE other = CreateFileA(fFolder.Path(Name()).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(other, INVALID_HANDLE_VALUE);
        SetFilePointer(other, 50, nullptr, FILE_BEGIN);
        // Cuts the file at the pointer just set, after the index was already read by the open
        // object. When that object is destroyed its save has to copy four bytes from 48 and finds
        // two.
        SetEndOfFile(other);
        CloseHandle(other);
    }
    // The save gives up and leaves the cut file in place instead of replacing it with a datum
    // filled up by guesswork.
    EXPECT_EQ(OnDisk(), cut);
    EXPECT_TRUE(reports.Contains("could not be saved"));
    EXPECT_TRUE(reports.Contains(fFolder.Path(Name())));
}

using FailingSteps = TestSupport::FailingFileSteps;

TEST_F(KeyedDataFiles, AFaultAtAnyStepOfASaveLeavesTheOldOrTheNewFileWhole)
{
    const Bytes oldFile = kOneDatumFile;
    const Bytes newDatum = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // The result is the same whether it starts from the old file or from its own: the first datum
    // is rewritten in place and the second added or rewritten after it. The retry below depends on
    // that.
    auto saveNew = [&] {
        TKeyedDataFile file(Spec());
        WriteDatum(file, kPrefs, 128, newDatum);
        WriteDatum(file, kPlaces, 1, {42});
    };
    fFolder.Write(Name(), oldFile);
    int steps = 0;
    {
        // Step 1000 lies far beyond what a save takes, so this run goes through and only counts
        // the steps.
        FailingSteps counting(1000, FailingSteps::Mode::once);
        saveNew();
        steps = counting.fCalls;
    }
    const Bytes newFile = OnDisk();
    ASSERT_NE(newFile, oldFile);
    // Guards against a hook that counts nothing, which would leave the loops below with nothing to
    // do.
    ASSERT_GE(steps, 5);

    // A single fault lets the steps after it succeed, clean-up included; a lasting one makes those
    // fail too.
    for (auto mode : {FailingSteps::Mode::once, FailingSteps::Mode::fromThenOn}) {
        for (int failAt = 1; failAt <= steps; ++failAt) {
            const std::string where = "step " + std::to_string(failAt) +
                                      (mode == FailingSteps::Mode::once ? " once" : " from then on");
            // Put back each time, because the round before ended with a good save of the new
            // contents.
            fFolder.Write(Name(), oldFile);
            Reports reports;
            {
                FailingSteps failing(failAt, mode);
                saveNew();
            }
            const Bytes now = OnDisk();
            EXPECT_TRUE(now == oldFile || now == newFile) << where;
            // A failed save must not pass unnoticed. When the new file did get into place, a
            // report is neither demanded nor forbidden.
            if (now == oldFile) {
                EXPECT_TRUE(reports.Contains("could not be saved")) << where;
            }
            // Whatever was left behind, the next save works and leaves no temporary file.
            saveNew();
            // The hook is gone by now, and this save had to cope with whatever temporary file the
            // failed one left.
            EXPECT_EQ(OnDisk(), newFile) << where;
            EXPECT_FALSE(fFolder.Exists(Name() + ".temp")) << where;
        }
    }
}

TEST_F(KeyedDataFiles, AHiddenFileStaysHiddenAfterASave)
{
    fFolder.Write(Name(), kEmptyFile);
    SetFileAttributesA(fFolder.Path(Name()).c_str(), FILE_ATTRIBUTE_HIDDEN);
    // Reads the attribute back first, so a file system that drops it skips the test instead of
    // failing it.
    if (!(GetFileAttributesA(fFolder.Path(Name()).c_str()) & FILE_ATTRIBUTE_HIDDEN))
        GTEST_SKIP() << "this file system keeps no hidden attribute";
    {
        TKeyedDataFile file(Spec());
        WriteDatum(file, kPrefs, 128, {0xDE, 0xAD, 0xBE, 0xEF});
    }
    EXPECT_EQ(OnDisk(), kOneDatumFile);
    // A save that swaps in a freshly made file would lose the attribute unless it is carried over.
    EXPECT_TRUE(GetFileAttributesA(fFolder.Path(Name()).c_str()) & FILE_ATTRIBUTE_HIDDEN);
}

// ---------------------------------------------------------------------------
// Exchanging two files' contents

TEST_F(KeyedDataFiles, ExchangeSwapsContentsAndUndoesAFailedStep)
{
    // The texts differ in length, so a swap that left an old tail behind would show.
    fFolder.Write("a", std::string("alpha"));
    fFolder.Write("b", std::string("beta"));
    char before[MAX_PATH], after[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, before);
    EXPECT_EQ(ExchangeFileContents(fFolder.Spec("a"), fFolder.Spec("b")), noErr);
    GetCurrentDirectoryA(MAX_PATH, after);
    EXPECT_STREQ(before, after);
    EXPECT_EQ(fFolder.Read("a"), Bytes({'b', 'e', 't', 'a'}));
    EXPECT_EQ(fFolder.Read("b"), Bytes({'a', 'l', 'p', 'h', 'a'}));

    // Starts from the swapped state, and each round must end in it again, so the rounds do not
    // need a reset. The fault strikes once, which leaves the steps that undo the exchange free to
    // succeed.
    for (int failAt = 1; failAt <= 3; ++failAt) {
        FailingSteps failing(failAt, FailingSteps::Mode::once);
        EXPECT_EQ(ExchangeFileContents(fFolder.Spec("a"), fFolder.Spec("b")), ioErr) << failAt;
        EXPECT_EQ(fFolder.Read("a"), Bytes({'b', 'e', 't', 'a'})) << failAt;
        EXPECT_EQ(fFolder.Read("b"), Bytes({'a', 'l', 'p', 'h', 'a'})) << failAt;
    }

    // With B missing nothing of A is lost.
    EXPECT_NE(ExchangeFileContents(fFolder.Spec("a"), fFolder.Spec("missing")), noErr);
    // The call must fail before A is left under another name or emptied.
    EXPECT_EQ(fFolder.Read("a"), Bytes({'b', 'e', 't', 'a'}));
}

// ---------------------------------------------------------------------------
// Setting a damaged file aside

TEST_F(KeyedDataFiles, ADamagedFileIsSetAsideUnderTheFirstFreeNameAndNeverLost)
{
    const std::string damaged = "M junk";
    fFolder.Write(Name(), damaged);
    // The first name is taken by a file set aside before; it stays as it is.
    fFolder.Write(Name() + " (damaged)", std::string("older"));

    std::string kept;
    EXPECT_EQ(SetFileAside(fFolder.Path(Name()), kept), noErr);
    // With " (damaged)" taken the numbering goes on at 2, and kept receives the full path, not
    // just the name.
    EXPECT_EQ(kept, fFolder.Path(Name() + " (damaged 2)"));
    EXPECT_FALSE(fFolder.Exists(Name()));
    EXPECT_EQ(fFolder.Read(Name() + " (damaged 2)"), Bytes(damaged.begin(), damaged.end()));
    EXPECT_EQ(fFolder.Read(Name() + " (damaged)"), Bytes({'o', 'l', 'd', 'e', 'r'}));

    // A rename that fails leaves the file where it was, and no name.
    fFolder.Write(Name(), damaged);
    {
        FailingSteps failing(1, FailingSteps::Mode::once);
        EXPECT_EQ(SetFileAside(fFolder.Path(Name()), kept), ioErr);
    }
    // The string still held the path from the first call, so finding it empty shows that a failure
    // clears it.
    EXPECT_TRUE(kept.empty());
    EXPECT_EQ(OnDisk(), Bytes(damaged.begin(), damaged.end()));
}
