// The stored preference records: their exact bytes, and how a stored value
// out of range is put right without touching anything else.
#include "layers/TPreferences.h"

#include "core/TGrowableStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

using Bytes = std::vector<UInt8>;

// Runs a writer on a record and hands back exactly the bytes it produced. The 64 is only the
// stream's constructor argument; the length of the result comes from GetLength, so records of 55
// and 123 bytes both go through here.
template <typename Record, typename Writer>
Bytes Written(const Record& record, Writer write)
{
    TGrowableStream stream(64);
    write(stream, record);
    Bytes bytes(size_t(stream.GetLength()));
    // Writing leaves the marker behind the last byte, so it has to go back to the start before the
    // bytes can be read.
    stream.MoveMarker(0, kStreamFromStart);
    stream.ReadExactly(bytes.data(), SInt32(bytes.size()));
    return bytes;
}

// There is no bounds check: at + count must not exceed bytes.size(), which is why the layout tests
// assert the record's size before they slice.
Bytes Slice(const Bytes& bytes, size_t at, size_t count)
{
    return Bytes(bytes.begin() + at, bytes.begin() + at + count);
}

// The counterpart of Written. Record appears in no parameter, so callers must name it, as in
// ReadBack<TGeneralPreferences>(...). The reader fills a freshly made record, so a field it
// skipped would show the constructor's value and not the stored one.
template <typename Record, typename Reader>
Record ReadBack(const Bytes& bytes, Reader read)
{
    TGrowableStream stream(64);
    stream.WriteExactly(bytes.data(), SInt32(bytes.size()));
    stream.MoveMarker(0, kStreamFromStart);
    Record record;
    read(stream, record);
    return record;
}

} // namespace

// Pins the layout by writing a record nobody has changed, so the expected bytes are also the
// defaults. Offsets count from 0; the last slice covers bytes 53 and 54 and so ends the record.
// Moving, widening or reordering a field breaks the comparison even if reader and writer still
// agree with each other.
TEST(PreferenceRecords, GeneralRecordIs55BigEndianBytes)
{
    TGeneralPreferences prefs;
    Bytes bytes = Written(prefs, WriteGeneralPreferences);
    ASSERT_EQ(bytes.size(), size_t(kGeneralPreferencesSize));
    // zoom out, sound, then 0.34 as an IEEE double, most significant byte first.
    EXPECT_EQ(Slice(bytes, 0, 10), (Bytes{0, 1, 0x3F, 0xD5, 0xC2, 0x8F, 0x5C, 0x28, 0xF5, 0xC3}));
    // seven flags: nadir marks, ask to save, find zoom, moon, updates, pan, spare.
    EXPECT_EQ(Slice(bytes, 18, 7), (Bytes{1, 1, 1, 1, 1, 1, 0}));
    EXPECT_EQ(Slice(bytes, 25, 4), (Bytes{0, 0, 0, 100}));      // pan speed
    EXPECT_EQ(Slice(bytes, 37, 4), (Bytes{0, 0, 0, 150}));      // path steps
    EXPECT_EQ(Slice(bytes, 45, 4), (Bytes{0, 0, 0x01, 0x2C}));  // real-time interval 300
    EXPECT_EQ(Slice(bytes, 49, 4), (Bytes{0, 0, 0, 50}));       // undo levels
    EXPECT_EQ(Slice(bytes, 53, 2), (Bytes{0, 2}));              // glare mode
}

TEST(PreferenceRecords, DisplayRecordIs123BytesWithByteFieldsStoredAsInt32)
{
    TDisplayPreferences prefs;
    // These three get values that are not zero, so that each shows up in the last of its four
    // bytes: 7 is expected as 0, 0, 0, 7 at offset 26.
    prefs.fCurrentTool = 7;
    prefs.fTimeStepUnit = 4;
    prefs.fDefaultScreenMode = 2;
    Bytes bytes = Written(prefs, WriteDisplayPreferences);
    ASSERT_EQ(bytes.size(), size_t(kDisplayPreferencesSize));
    EXPECT_EQ(Slice(bytes, 0, 6), (Bytes{0, 0, 0, 1, 1, 1}));
    EXPECT_EQ(Slice(bytes, 22, 4), (Bytes{0, 1, 1, 1}));        // panel choice, bars, monitor
    EXPECT_EQ(Slice(bytes, 26, 4), (Bytes{0, 0, 0, 7}));        // current tool
    EXPECT_EQ(Slice(bytes, 40, 4), (Bytes{1, 0, 0, 1}));        // constellation flags
    EXPECT_EQ(Slice(bytes, 44, 4), (Bytes{0, 0, 0, 4}));        // step unit
    EXPECT_EQ(Slice(bytes, 52, 4), (Bytes{0, 0, 0x27, 0x81}));  // flow command 10113
    EXPECT_EQ(Slice(bytes, 56, 4), (Bytes{0, 0, 0, 2}));        // screen mode
    EXPECT_EQ(Slice(bytes, 77, 8), (Bytes{0xDD, 0xDD, 0, 0, 0, 0, 0, 3}));   // mark colour, sounds
    EXPECT_EQ(Slice(bytes, 85, 16), (Bytes{0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Slice(bytes, 101, 14), (Bytes{1, 1, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 1}));
    EXPECT_EQ(Slice(bytes, 115, 8), (Bytes{0, 0, 0x12, 0xC5, 0, 0, 0x16, 0xB4}));   // 4805, 5812
}

// Sets fields of both records to values other than their defaults, then takes each record through
// bytes and back. One TPreferences serves both writers, while the readers fill the two separate
// record types.
TEST(PreferenceRecords, EveryFieldComesBackAsWritten)
{
    TPreferences prefs;
    prefs.fAllowZoomOut = true;
    prefs.SetElevationStep(1.0);
    prefs.fPanSpeed = 250;
    prefs.fZoomStep = 0.5;
    prefs.fUndoLevels = 9;
    prefs.fSunGlareMode = glare_Never;
    prefs.fHomeLongitude = -1.25;
    prefs.fPanelStates[4] = -3;
    prefs.fConstellationFlags[2] = true;
    prefs.fMarkColour[2] = 0x1234;
    prefs.fReserved1[3] = 77;
    prefs.fReserved3[6] = true;
    prefs.fFlipCommand = 5809;

    auto general = ReadBack<TGeneralPreferences>(Written(prefs, WriteGeneralPreferences),
                                                 ReadGeneralPreferences);
    auto display = ReadBack<TDisplayPreferences>(Written(prefs, WriteDisplayPreferences),
                                                 ReadDisplayPreferences);
    // Comparing the rewritten bytes covers the whole stored record, including fields this test
    // never set, without a list of members to keep up to date.
    EXPECT_EQ(Written(general, WriteGeneralPreferences), Written(prefs, WriteGeneralPreferences));
    EXPECT_EQ(Written(display, WriteDisplayPreferences), Written(prefs, WriteDisplayPreferences));
    // SetElevationStep(1.0) also set the ratio, as 1 / (1 + 1) = 0.5, and that derived value must
    // survive the trip too.
    EXPECT_EQ(general.fElevationStepRatio, 0.5);
}

// The sound flag's default is on, so it is switched off here: a reset that touched it would turn
// it on again. The other two fields start away from their defaults of 100 and 2 to show that the
// resets did run.
TEST(PreferenceRecords, ResetKeepsTheSoundChoice)
{
    TPreferences prefs;
    prefs.fUseSound = false;
    prefs.fPanSpeed = 3;
    prefs.fRAFormat = 3;
    ResetGeneralPreferences(prefs);
    ResetDisplayPreferences(prefs);
    EXPECT_FALSE(prefs.fUseSound);
    EXPECT_EQ(prefs.fPanSpeed, 100);
    EXPECT_EQ(prefs.fRAFormat, 2);
}

// Each bad value goes back to its own default and is named; every other
// field keeps what was stored.
TEST(PreferenceRepair, OnlyTheFieldOutOfRangeIsReset)
{
    // Each row holds the name the repair must report, a function that spoils one field and one
    // that recognises its default. The NaN row matters because every ordered comparison with NaN
    // is false: a check that only asks whether the value is below or above a limit would let it
    // through. 1000001 is one past the largest accepted path count.
    const struct {
        const char* field;
        void (*spoil)(TPreferences&);
        bool (*isDefault)(const TPreferences&);
    } cases[] = {
        {"fElevationStep", [](TPreferences& p) { p.fElevationStep = -1; },
         [](const TPreferences& p) { return p.fElevationStep == 0.34; }},
        {"fZoomStep", [](TPreferences& p) { p.fZoomStep = -0.5; },
         [](const TPreferences& p) { return p.fZoomStep == 0.12; }},
        {"fZoomStep", [](TPreferences& p) { p.fZoomStep = std::numeric_limits<double>::quiet_NaN(); },
         [](const TPreferences& p) { return p.fZoomStep == 0.12; }},
        {"fPathSteps", [](TPreferences& p) { p.fPathSteps = 1000001; },
         [](const TPreferences& p) { return p.fPathSteps == 150; }},
        {"fUndoLevels", [](TPreferences& p) { p.fUndoLevels = 0xFFFFFFFF; },
         [](const TPreferences& p) { return p.fUndoLevels == 50; }},
        {"fSpareFlag", [](TPreferences& p) { p.fSpareFlag = 2; },
         [](const TPreferences& p) { return p.fSpareFlag == 0; }},
        {"fPanSpeed", [](TPreferences& p) { p.fPanSpeed = 0; },
         [](const TPreferences& p) { return p.fPanSpeed == 100; }},
        {"fHomeLatitude", [](TPreferences& p) { p.fHomeLatitude = -2e6; },
         [](const TPreferences& p) { return p.fHomeLatitude == 0.43633194444444445; }},
        {"fStandardFieldOfView", [](TPreferences& p) { p.fStandardFieldOfView = HUGE_VAL; },
         [](const TPreferences& p) { return p.fStandardFieldOfView == 1.75; }},
        {"fTimeStepAmount", [](TPreferences& p) { p.fTimeStepAmount = std::numeric_limits<SInt32>::min(); },
         [](const TPreferences& p) { return p.fTimeStepAmount == 3; }},
        {"fSoundSetItem", [](TPreferences& p) { p.fSoundSetItem = 600; },
         [](const TPreferences& p) { return p.fSoundSetItem == 3; }},
        {"fPrintOption", [](TPreferences& p) { p.fPrintOption = 9; },
         [](const TPreferences& p) { return p.fPrintOption == 1; }},
    };
    for (const auto& c : cases) {
        // A new record for each row, so that no earlier bad value can add its name to the result.
        TPreferences prefs;
        prefs.fRAFormat = 3;          // kept: not checked, not bad
        prefs.fUndoLevels = 80;       // kept unless it is the case
        prefs.fHomeLongitude = 1.0;   // kept unless it is the case
        c.spoil(prefs);
        // Both repairs run on every row and their reports are joined. Equality with a single name
        // therefore proves that the other record reported nothing.
        std::string names = RepairGeneralPreferences(prefs) + RepairDisplayPreferences(prefs);
        EXPECT_EQ(names, c.field);
        EXPECT_TRUE(c.isDefault(prefs)) << c.field;
        EXPECT_EQ(prefs.fRAFormat, 3) << c.field;
        // The row that spoils fUndoLevels overwrites the 80 set above, and the repair then gives
        // 50, so the kept value can't be expected there.
        if (std::string(c.field) != "fUndoLevels") {
            EXPECT_EQ(prefs.fUndoLevels, 80u) << c.field;
        }
        EXPECT_EQ(prefs.fHomeLongitude, 1.0) << c.field;
    }
}

// The accepted side of the limits: a pan speed of 1 passes where 0 is repaired, and 1000000 path
// steps pass where 1000001 are not. An empty string means that no field was reported as bad.
TEST(PreferenceRepair, BoundaryValuesAreSound)
{
    TPreferences prefs;
    prefs.SetElevationStep(1000000.0);
    prefs.fZoomStep = 0;
    prefs.fPathSteps = 1000000;
    prefs.fPanSpeed = 1;
    prefs.fTimeStepAmount = -500;
    prefs.fSoundSetItem = -500;
    prefs.fHomeLongitude = -1000000.0;
    EXPECT_EQ(RepairGeneralPreferences(prefs), "");
    EXPECT_EQ(RepairDisplayPreferences(prefs), "");
}

// The ratio is not judged by a range of its own but worked out from the step, as step / (1 +
// step). Lowering by that share undoes a raise: 1.34 * (1 - 0.34 / 1.34) = 1. A step of 1.0 thus
// replaces the stray 7.0 with 0.5.
TEST(PreferenceRepair, LowerFactorFollowsTheRaiseFactor)
{
    TPreferences prefs;
    prefs.fElevationStep = 1.0;
    prefs.fElevationStepRatio = 7.0;
    RepairGeneralPreferences(prefs);
    EXPECT_EQ(prefs.fElevationStepRatio, 0.5);
    // The order inside the repair shows here: -3 must first go back to 0.34 and the ratio be taken
    // from that, giving about 0.254. Taken from -3 it would be 1.5.
    prefs.fElevationStep = -3;
    RepairGeneralPreferences(prefs);
    EXPECT_DOUBLE_EQ(prefs.fElevationStepRatio, 0.34 / 1.34);
}
