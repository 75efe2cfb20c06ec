// Growable streams grow their handle by whole increments and never shrink
// it; lazy datums read a run of an open file once, when first wanted.
#include "core/LFile.h"
#include "core/TGrowableStream.h"
#include "core/TLazyDatum.h"

#include "support/file_scratch_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace FileTests;

namespace {

// Shows the handle's size, which decides how often the stream resizes.
class WatchedStream : public TGrowableStream {
public:
    using TGrowableStream::TGrowableStream;
    // Differs from GetLength: this is the space held, not the bytes in use.
    SInt32 HandleSize() const { return TbGetHandleSize(fHandle); }
    SInt32 Increment() const { return fGrowIncrement; }
    // A locked block cannot grow, which stands for memory running out.
    void LockHandle() { TbLockHandle(fHandle); }
};

} // namespace

TEST(GrowableStreams, IncrementsAreKeptWithinTheirLimits)
{
    // Values from 1 to 19 are raised to 20 without a report, while zero and negative ones are
    // reported as well. The upper limit itself is used but reported, because the check asks for
    // less than the limit.
    struct Case {
        SInt32 asked;
        SInt32 used;
        bool reported;
    } const cases[] = {
        {5, 20, false},       {20, 20, false},           {500, 500, false},
        {0, 20, true},        {-3, 20, true},            {999999, 999999, false},
        {1000000, 1000000, true}, {5000000, 1000000, true},
    };
    for (const Case& c : cases) {
        Reports reports;
        WatchedStream stream(c.asked);
        EXPECT_EQ(stream.Increment(), c.used) << c.asked;
        EXPECT_EQ(reports.Contains("!(inGrowIncrement > 0 && inGrowIncrement < kMaxGrowIncrement)"),
                  c.reported)
            << c.asked;
        stream.WriteUInt8(1);
        // A single byte is enough to make the handle one whole increment long.
        EXPECT_EQ(stream.HandleSize(), c.used) << c.asked;
    }
}

TEST(GrowableStreams, TheHandleGrowsByWholeStepsAndNeverShrinks)
{
    WatchedStream stream(5);   // steps of 20
    struct Step {
        SInt32 length;
        // The size follows (length / 20 + 1) * 20, so an exact multiple gets a further step: 19
        // gives 20, but 20 gives 40. The step to 3 keeps the 60 reached before.
        SInt32 handleSize;
    } const steps[] = {{0, 20}, {19, 20}, {20, 40}, {39, 40}, {41, 60}, {3, 60}, {100, 120}};
    for (const Step& s : steps) {
        stream.ChangeLength(s.length);
        EXPECT_EQ(stream.GetLength(), s.length);
        EXPECT_EQ(stream.HandleSize(), s.handleSize) << s.length;
    }
    // The refused length leaves the stream as the last step made it.
    EXPECT_THROW(stream.ChangeLength(-1), ExceptionCode);
    EXPECT_EQ(stream.GetLength(), 100);
}

TEST(GrowableStreams, WhatIsWrittenIsReadBackAndReadsStopAtTheEnd)
{
    WatchedStream stream(20);
    for (SInt32 i = 0; i < 30; ++i)
        stream.WriteInt32(i * 1000);
    // Writes grow the handle only when they do not fit: 120 bytes fill it.
    EXPECT_EQ(stream.GetLength(), 120);
    EXPECT_EQ(stream.HandleSize(), 120);
    stream.WriteUInt8(7);
    EXPECT_EQ(stream.HandleSize(), 140);
    // Cuts the length back to 120, so the byte just written is no longer part of the stream and
    // the read below has to stop before it.
    stream.ChangeLength(120);
    // Each value takes four bytes, so number 17 begins at 68.
    stream.MoveMarker(4 * 17, kStreamFromStart);
    EXPECT_EQ(stream.ReadInt32(), 17000);

    stream.MoveMarker(118, kStreamFromStart);
    UInt8 bytes[4] = {9, 9, 9, 9};
    SInt32 count = 4;
    EXPECT_EQ(stream.GetBytes(bytes, count), err_StreamRead);
    EXPECT_EQ(count, 2);
    // The last value, 29000, is 0x7148 and is stored from offset 116 with its high byte first, so
    // the two bytes from 118 are 0x71 and 0x48.
    EXPECT_EQ(bytes[0], UInt8((29000 >> 8) & 0xFF));
    EXPECT_EQ(bytes[1], UInt8(29000 & 0xFF));
    EXPECT_EQ(stream.GetMarker(), 120);
}

TEST(GrowableStreams, AWriteThatCannotGrowStoresWhatFitsAndSaysSo)
{
    WatchedStream stream(20);
    stream.WriteInt32(0x01020304);   // the handle holds 20 bytes now
    // Locked after the first write, because that write has to give the handle its 20 bytes.
    stream.LockHandle();
    Reports reports;
    const UInt8 bytes[30] = {};
    SInt32 count = 30;
    EXPECT_NE(stream.PutBytes(bytes, count), noErr);
    // Four of the 20 bytes are in use, so 16 of the 30 fit.
    EXPECT_EQ(count, 16);
    EXPECT_TRUE(reports.Contains("!(false)"));
    // What was stored can be read back: the marker never passes the length.
    EXPECT_EQ(stream.GetMarker(), 20);
    EXPECT_EQ(stream.GetLength(), 20);
    stream.MoveMarker(0, kStreamFromStart);
    EXPECT_EQ(stream.ReadInt32(), 0x01020304);
}

// ---------------------------------------------------------------------------

class LazyDatums : public testing::Test {
protected:
    void SetUp() override
    {
        // "header" takes offsets 0 to 5, "PLANET-TERMS" 6 to 17 and "trailer" 18 to 24, which
        // makes 25 bytes.
        fFolder.Write("planets", std::string("headerPLANET-TERMStrailer"));
        fFile.OpenDataFile(kFileReadPermission);
    }

    static std::string Contents(Handle data)
    {
        return std::string(*data, size_t(TbGetHandleSize(data)));
    }

    // Declared before the file, whose initialiser uses it. Members are destroyed in reverse order,
    // so the file is closed before the folder object goes.
    ScratchFolder fFolder{"lazy"};
    LFile fFile{fFolder.Spec("planets")};
};

TEST_F(LazyDatums, TheBytesAreReadOnceAndTheFreshFlagLastsUntilCleared)
{
    // Nothing is read yet; the datum just notes the file, the offset 6 and the length 12. The file
    // must stay open until the load.
    TLazyDatum datum(&fFile, 6, 12);
    EXPECT_EQ(datum.GetDatumHandle(), nullptr);
    Boolean fresh = false;
    datum.LoadLazyDatum(fresh);
    EXPECT_TRUE(fresh);
    ASSERT_NE(datum.GetDatumHandle(), nullptr);
    EXPECT_EQ(Contents(datum.GetDatumHandle()), "PLANET-TERMS");

    Handle first = datum.GetDatumHandle();
    // A second load reads nothing new, but the flag stays set until the user has converted the
    // bytes and calls ClearLoadedFlag.
    datum.LoadLazyDatum(fresh);
    EXPECT_TRUE(fresh);   // not converted yet
    datum.ClearLoadedFlag();
    datum.LoadLazyDatum(fresh);
    EXPECT_FALSE(fresh);
    EXPECT_EQ(datum.GetDatumHandle(), first);
}

TEST_F(LazyDatums, APurgedBlockIsReadAgain)
{
    TLazyDatum datum(&fFile, 6, 6);
    Boolean fresh = false;
    datum.LoadLazyDatum(fresh);
    datum.ClearLoadedFlag();
    Handle data = datum.GetDatumHandle();
    // Unlocked first so that the block can be emptied. The handle itself stays valid and its
    // pointer becomes null, which is how the next load can tell that the bytes are gone.
    TbUnlockHandle(data);
    TbEmptyHandle(data);
    ASSERT_EQ(*data, nullptr);
    datum.LoadLazyDatum(fresh);
    EXPECT_TRUE(fresh);
    // The same handle is filled again, so copies of it held elsewhere stay good.
    EXPECT_EQ(datum.GetDatumHandle(), data);
    EXPECT_EQ(Contents(data), "PLANET");
}

TEST_F(LazyDatums, ARunPastTheEndOfTheFileThrowsAndLeavesNothingLoaded)
{
    // The run would end at 70 in a file of 25 bytes. The five bytes that are there must not be
    // kept as a partial datum.
    TLazyDatum datum(&fFile, 20, 50);
    Boolean fresh = true;
    try {
        datum.LoadLazyDatum(fresh);
        FAIL() << "read past the end";
    } catch (ExceptionCode code) {
        EXPECT_EQ(code, eofErr);
    }
    EXPECT_EQ(datum.GetDatumHandle(), nullptr);

    TLazyDatum negative(&fFile, -4, 2);
    EXPECT_THROW(negative.LoadLazyDatum(fresh), ExceptionCode);
    EXPECT_EQ(negative.GetDatumHandle(), nullptr);
}
