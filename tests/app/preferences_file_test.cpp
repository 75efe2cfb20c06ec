// The application's records in a real preferences file: a damaged or
// out-of-range record costs only itself, never the file's other datums.
#include "app/PreferencesFile.h"

#include "core/TGrowableStream.h"
#include "core/TKeyedDataFile.h"
#include "toolbox/TbMemory.h"
#include "toolbox/scratch_folder_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<UInt8>;

// Payloads for datums that are not preference records. The tests only compare them byte for byte
// after the file is rewritten.
const Bytes kBodies = {0, 0, 0, 6, 0xAB, 0xCD, 0, 0, 0, 0};
const Bytes kHome = {'P', 'l', 'L', 'o', 1, 2, 3};

// Data passes from one step of a test to the next through the file itself: one file object goes
// out of scope, and the next Open names the same file again.
class PreferencesFile : public testing::Test {
protected:
    std::unique_ptr<TKeyedDataFile> Open() const
    {
        return std::make_unique<TKeyedDataFile>(fFolder.Spec("Corvanel Preferences"));
    }

    static void Put(TKeyedDataFile& file, OSType code, SInt32 number, const Bytes& bytes)
    {
        // The assertion below ends only this helper. The test that called it goes on, with the
        // failure recorded.
        LStream* stream = file.OpenDatumForWrite(code, number);
        ASSERT_NE(stream, nullptr);
        stream->WriteExactly(bytes.data(), SInt32(bytes.size()));
    }

    static Bytes Get(TKeyedDataFile& file, OSType code, SInt32 number)
    {
        // An absent datum and one of no bytes both come back as an empty vector, so a caller
        // cannot tell them apart.
        SInt32 offset = 0, length = 0;
        LStream* stream = file.FindDatum(code, number, offset, length);
        if (stream == nullptr)
            return {};
        // A datum of unknown length runs to the end of the stream: offset 30 in a stream of 40
        // bytes gives 10.
        if (length == kUnknownDatumLength)
            length = stream->GetLength() - offset;
        Bytes bytes(static_cast<size_t>(length));
        stream->MoveMarker(offset, kStreamFromStart);
        stream->ReadExactly(bytes.data(), length);
        return bytes;
    }

    // The general record as stored, cut to count bytes.
    static Bytes GeneralBytes(const TGeneralPreferences& prefs, size_t count = kGeneralPreferencesSize)
    {
        TGrowableStream stream(64);
        WriteGeneralPreferences(stream, prefs);
        // The whole record is read back before the cut, so a shorter count gives a true prefix of
        // what the writer stores.
        Bytes bytes(kGeneralPreferencesSize);
        stream.MoveMarker(0, kStreamFromStart);
        stream.ReadExactly(bytes.data(), kGeneralPreferencesSize);
        bytes.resize(count);
        return bytes;
    }

    ScratchFolder fFolder;
};

} // namespace

TEST_F(PreferencesFile, BadValuesAreMendedAndTheOtherDatumsKept)
{
    // The zoom step and the sound set are the values to be mended. The pan speed and RA format
    // must come through as stored.
    TPreferences stored;
    stored.fZoomStep = -0.5;
    stored.fPanSpeed = 250;
    stored.fSoundSetItem = 600;
    stored.fRAFormat = 3;
    WindowState planets{35, 600, 214, 767, 1, 0};
    {
        auto file = Open();
        WritePreferenceDatums(*file, stored);
        Put(*file, kPreferencesKey, kUserBodiesDatum, kBodies);
        Put(*file, kPreferencesKey, 130, kHome);
        WriteWindowStateDatum(*file, wpos_PlanetsWindow, planets);
    }
    {
        auto file = Open();
        TPreferences prefs;
        ASSERT_TRUE(ReadPreferenceDatums(*file, prefs));
        // Each repair returns the name of the field it mended, so the two acceptable values must
        // not be named.
        EXPECT_EQ(RepairGeneralPreferences(prefs), "fZoomStep");
        EXPECT_EQ(RepairDisplayPreferences(prefs), "fSoundSetItem");
        WritePreferenceDatums(*file, prefs);
    }
    // This opening sees only what the mended rewrite left behind. Finding 250 and 3 again shows
    // that a repair does not reset the whole record.
    auto file = Open();
    TPreferences prefs;
    ASSERT_TRUE(ReadPreferenceDatums(*file, prefs));
    EXPECT_EQ(prefs.fZoomStep, 0.12);
    EXPECT_EQ(prefs.fSoundSetItem, 3);
    EXPECT_EQ(prefs.fPanSpeed, 250);
    EXPECT_EQ(prefs.fRAFormat, 3);
    EXPECT_EQ(Get(*file, kPreferencesKey, kUserBodiesDatum), kBodies);
    EXPECT_EQ(Get(*file, kPreferencesKey, 130), kHome);
    WindowState read{};
    ASSERT_TRUE(ReadWindowStateDatum(*file, wpos_PlanetsWindow, read));
    EXPECT_EQ(std::memcmp(&read, &planets, sizeof read), 0);
}

TEST_F(PreferencesFile, AMissingOrShortRecordIsNotRead)
{
    TPreferences stored;
    stored.fPanSpeed = 250;
    {
        auto file = Open();
        TPreferences prefs;
        EXPECT_FALSE(ReadPreferenceDatums(*file, prefs));   // an empty file
        Put(*file, kPreferencesKey, kGeneralPreferencesDatum, GeneralBytes(stored));
        EXPECT_FALSE(ReadPreferenceDatums(*file, prefs));   // 128 without 131
        // A false result does not mean that prefs is untouched: the general record was present and
        // has already been taken.
        EXPECT_EQ(prefs.fPanSpeed, 250);
    }
    auto file = Open();
    // Cut to 54 bytes, the general record must count as absent. The pan speed then reads 100 and
    // not the stored 250.
    Put(*file, kPreferencesKey, kGeneralPreferencesDatum, GeneralBytes(stored, 54));
    TPreferences prefs;
    EXPECT_FALSE(ReadPreferenceDatums(*file, prefs));
    EXPECT_EQ(prefs.fPanSpeed, 100);
}

TEST_F(PreferencesFile, MovieSettingsAreKeptOnlyWhenTheyAreThisPlatformsAndNotEmpty)
{
    // The first four bytes of a datum are its platform tag. The cases cover a match, another tag,
    // a tag with nothing after it, and a datum too short to hold a tag.
    const struct {
        Bytes datum;
        Bytes settings;   // empty: none
    } cases[] = {
        {{'W', 'N', '3', '2', 1, 2, 3}, {1, 2, 3}},
        {{'M', 'A', 'C', ' ', 1, 2, 3}, {}},
        {{'W', 'N', '3', '2'}, {}},
        {{'W', 'N'}, {}},
    };
    for (const auto& c : cases) {
        auto file = Open();
        Put(*file, kPreferencesKey, kMovieSettingsDatum, c.datum);
        // The handle belongs to the caller, who disposes of it. A null handle leaves read empty,
        // which is what the rejected cases expect.
        Handle settings = ReadMovieSettingsDatum(*file);
        Bytes read;
        if (settings != nullptr) {
            read.assign(*settings, *settings + TbGetHandleSize(settings));
            TbDisposeHandle(settings);
        }
        EXPECT_EQ(read, c.settings) << c.datum.size();
        file->CancelSaveOnClose();
    }
}

TEST_F(PreferencesFile, MovieSettingsAreWrittenAfterTheirTag)
{
    auto file = Open();
    WriteMovieSettingsDatum(*file, nullptr);
    EXPECT_TRUE(Get(*file, kPreferencesKey, kMovieSettingsDatum).empty());
    Handle settings = TbNewHandle(2);
    (*settings)[0] = 9;
    (*settings)[1] = 8;
    WriteMovieSettingsDatum(*file, settings);
    // The handle is disposed of before the datum is read back, so the file must hold its own copy
    // of the bytes.
    TbDisposeHandle(settings);
    EXPECT_EQ(Get(*file, kPreferencesKey, kMovieSettingsDatum), (Bytes{'W', 'N', '3', '2', 9, 8}));
}

TEST(WindowStates, RecordIsTenBigEndianBytes)
{
    // 300 is 0x012C and -4 is 0xFFFC in two's complement, so the expected bytes show both the byte
    // order and the sign.
    WindowState state{300, -4, 0x1234, 0x0102, 1, 0};
    TGrowableStream stream(16);
    WriteWindowStateRecord(stream, state);
    ASSERT_EQ(stream.GetLength(), kWindowStateSize);
    Bytes bytes(kWindowStateSize);
    stream.MoveMarker(0, kStreamFromStart);
    stream.ReadExactly(bytes.data(), kWindowStateSize);
    EXPECT_EQ(bytes, (Bytes{0x01, 0x2C, 0xFF, 0xFC, 0x12, 0x34, 0x01, 0x02, 1, 0}));
    // Reading the bytes left the marker at the end of the record, so it must go back before the
    // record is read again.
    stream.MoveMarker(0, kStreamFromStart);
    WindowState read{};
    ReadWindowStateRecord(stream, read);
    EXPECT_EQ(std::memcmp(&read, &state, sizeof read), 0);
    ClearWindowState(read);
    // The OR of the fields is zero only if every one of them is zero.
    EXPECT_EQ(read.top | read.left | read.bottom | read.right | read.valid | read.zoomed, 0);
}

TEST(WindowStates, OnlyACornerInsideTheScreenCounts)
{
    // With a screen 768 high and 1024 wide, 767 and 1023 are the last coordinates inside. The
    // valid flag is 0 in each case, so it has no part in the answer.
    const struct {
        SInt16 top, left;
        bool onScreen;
    } cases[] = {
        {0, 0, true}, {767, 1023, true}, {2000, 14, false}, {768, 10, false},
        {10, 1024, false}, {-1, 10, false}, {10, -30, false},
    };
    for (const auto& c : cases) {
        WindowState state{c.top, c.left, 0, 0, 0, 0};
        EXPECT_EQ(IsWindowCornerOnScreen(state, 768, 1024), c.onScreen) << c.top << "," << c.left;
    }
}

TEST(WindowStates, StoredSizeIsKeptWithinTheWindowsLimits)
{
    const struct {
        WindowState state;
        SInt16 width, height;
    } cases[] = {
        {{35, 600, 214, 767, 1, 0}, 167, 179},     // within the limits
        {{35, 600, 0, 767, 1, 0}, 167, 100},       // bottom above the top: the minimum
        {{35, 600, 2000, 2600, 1, 0}, 400, 600},   // too large both ways
        {{35, 600, 35, 600, 1, 0}, 120, 100},      // empty
    };
    for (const auto& c : cases) {
        SInt16 width = 0, height = 0;
        // The limits are the minimum width and height, then the maximum. The first case gives 767
        // - 600 = 167 and 214 - 35 = 179; in the second the height is 0 - 35 = -35, which becomes
        // 100.
        ClampWindowSize(c.state, 120, 100, 400, 600, width, height);
        EXPECT_EQ(width, c.width) << c.state.bottom;
        EXPECT_EQ(height, c.height) << c.state.bottom;
    }
}
