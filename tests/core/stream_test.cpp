// Streams: every typed value stored big-endian byte for byte, markers that
// stay inside the stream, short transfers that report and never hand out
// stray bytes, and the two memory streams' growth rules.
#include "core/LBufferStream.h"
#include "core/LHandleStream.h"
#include "core/LStream.h"
#include "core/w_MacToolbox.h"
#include "toolbox/TbMemory.h"

#include "assertion_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<UInt8>;

// The bytes a handle stream holds after the write.
Bytes Written(const std::function<void(LStream&)>& write)
{
    LHandleStream stream;
    write(stream);
    // Giving up the handle passes its ownership to this function, which copies the bytes out
    // before disposing of it.
    Handle handle = stream.GiveUpHandle();
    Bytes bytes(*handle, *handle + TbGetHandleSize(handle));
    TbDisposeHandle(handle);
    return bytes;
}

// One value with the bytes it must produce. Both functions take the base LStream, so the same case
// can write to a handle stream and read from a buffer stream.
struct TypedCase {
    const char* name;
    std::function<void(LStream&)> write;
    Bytes expected;
    // Reads the value back and answers whether it is the one written.
    std::function<bool(LStream&)> readsBack;
};

// The values are picked so that a wrong byte order or a lost sign shows: 0x1234 must be stored as
// 12 34, and -2 as FF FE. Float64 -0.1 and pi have bytes that differ across the whole width, which
// 1.0 does not.
std::vector<TypedCase> TypedCases()
{
    return {
        {"Int8 -2", [](LStream& s) { s.WriteInt8(-2); }, {0xFE},
         [](LStream& s) { return s.ReadInt8() == -2; }},
        {"UInt8 0xAB", [](LStream& s) { s.WriteUInt8(0xAB); }, {0xAB},
         [](LStream& s) { return s.ReadUInt8() == 0xAB; }},
        {"Boolean true", [](LStream& s) { s.WriteBoolean(true); }, {0x01},
         [](LStream& s) { return s.ReadBoolean() == 1; }},
        {"Boolean false", [](LStream& s) { s.WriteBoolean(false); }, {0x00},
         [](LStream& s) { return s.ReadBoolean() == 0; }},
        {"Int16 -2", [](LStream& s) { s.WriteInt16(-2); }, {0xFF, 0xFE},
         [](LStream& s) { return s.ReadInt16() == -2; }},
        {"Int16 0x1234", [](LStream& s) { s.WriteInt16(0x1234); }, {0x12, 0x34},
         [](LStream& s) { return s.ReadInt16() == 0x1234; }},
        {"UInt16 0xBEEF", [](LStream& s) { s.WriteUInt16(0xBEEF); }, {0xBE, 0xEF},
         [](LStream& s) { return s.ReadUInt16() == 0xBEEF; }},
        {"Int32 0x12345678", [](LStream& s) { s.WriteInt32(0x12345678); },
         {0x12, 0x34, 0x56, 0x78}, [](LStream& s) { return s.ReadInt32() == 0x12345678; }},
        {"Int32 -2", [](LStream& s) { s.WriteInt32(-2); }, {0xFF, 0xFF, 0xFF, 0xFE},
         [](LStream& s) { return s.ReadInt32() == -2; }},
        {"Int32 min", [](LStream& s) { s.WriteInt32(std::numeric_limits<SInt32>::min()); },
         {0x80, 0x00, 0x00, 0x00},
         [](LStream& s) { return s.ReadInt32() == std::numeric_limits<SInt32>::min(); }},
        {"UInt32 'KeyL'", [](LStream& s) { s.WriteUInt32(FourCharCode("KeyL")); },
         {0x4B, 0x65, 0x79, 0x4C},
         [](LStream& s) { return s.ReadUInt32() == FourCharCode("KeyL"); }},
        {"UInt32 0xF0E0D0C0", [](LStream& s) { s.WriteUInt32(0xF0E0D0C0u); },
         {0xF0, 0xE0, 0xD0, 0xC0}, [](LStream& s) { return s.ReadUInt32() == 0xF0E0D0C0u; }},
        {"Float32 1", [](LStream& s) { s.WriteFloat32(1.0f); }, {0x3F, 0x80, 0x00, 0x00},
         [](LStream& s) { return s.ReadFloat32() == 1.0f; }},
        {"Float32 -2.5", [](LStream& s) { s.WriteFloat32(-2.5f); }, {0xC0, 0x20, 0x00, 0x00},
         [](LStream& s) { return s.ReadFloat32() == -2.5f; }},
        {"Float64 1", [](LStream& s) { s.WriteFloat64(1.0); },
         {0x3F, 0xF0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
         [](LStream& s) { return s.ReadFloat64() == 1.0; }},
        {"Float64 -0.1", [](LStream& s) { s.WriteFloat64(-0.1); },
         {0xBF, 0xB9, 0x99, 0x99, 0x99, 0x99, 0x99, 0x9A},
         [](LStream& s) { return s.ReadFloat64() == -0.1; }},
        {"Float64 pi", [](LStream& s) { s.WriteFloat64(3.141592653589793); },
         {0x40, 0x09, 0x21, 0xFB, 0x54, 0x44, 0x2D, 0x18},
         [](LStream& s) { return s.ReadFloat64() == 3.141592653589793; }},
        {"Pascal string", [](LStream& s) { s.WritePascalString(reinterpret_cast<ConstStringPtr>("\3abc")); },
         {0x03, 0x61, 0x62, 0x63},
         [](LStream& s) {
             Str255 text;
             // The returned count includes the length byte: 1 + 3 characters gives 4.
             return s.ReadPascalString(text) == 4 && text[0] == 3 && std::memcmp(text + 1, "abc", 3) == 0;
         }},
        {"empty Pascal string", [](LStream& s) { s.WritePascalString(reinterpret_cast<ConstStringPtr>("")); },
         {0x00},
         [](LStream& s) {
             // Starts with a length of 9, so the zero checked below must have come from the read.
             Str255 text = {9};
             return s.ReadPascalString(text) == 1 && text[0] == 0;
         }},
    };
}

class Streams : public testing::Test {
protected:
    // Collects the assertion reports raised during a test, so that their number and text can be
    // checked.
    AssertionCapture fAsserts;
};

} // namespace

TEST_F(Streams, EveryTypedValueIsStoredBigEndianAndReadsBack)
{
    for (const TypedCase& c : TypedCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Written(c.write), c.expected);

        // Reading starts from the expected bytes and not from the written ones, so a writer and a
        // reader that are wrong in the same way cannot cancel out. The copy is needed because the
        // case is const and the stream takes a writable block.
        Bytes stored = c.expected;
        LBufferStream reader(stored.data(), SInt32(stored.size()));
        EXPECT_TRUE(c.readsBack(reader));
        // The marker at the end shows that the read used up exactly the bytes of its value.
        EXPECT_EQ(reader.GetMarker(), SInt32(stored.size()));
        EXPECT_FALSE(reader.HasFailed());
    }
    EXPECT_TRUE(fAsserts.Reported().empty());
}

TEST_F(Streams, ValuesFollowEachOtherWithoutPadding)
{
    Bytes bytes = Written([](LStream& s) {
        s.WriteInt8(1);
        s.WriteInt32(0x02030405);
        s.WriteInt16(0x0607);
        s.WriteFloat64(2.0);
    });
    // 1 + 4 + 2 + 8 gives 15 bytes. The Int32 begins at offset 1, where a struct with natural
    // alignment would have moved it to 4.
    EXPECT_EQ(bytes, (Bytes{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
                            0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));
}

TEST_F(Streams, BooleanStoresOneForAnyNonZeroByteAndReadsTheByteAsStored)
{
    // The value 2 is stored as 1, but it is still reported as a bad Boolean.
    EXPECT_EQ(Written([](LStream& s) { s.WriteBoolean(2); }), Bytes{0x01});
    ASSERT_EQ(fAsserts.Reported().size(), 1u);
    EXPECT_EQ(fAsserts.Reported()[0], "!((UInt8) inBoolean == 1 || (UInt8) inBoolean == 0)");

    // Reading does not normalise: a stored 2 comes back as 2, so code that reads a Boolean should
    // test for non-zero and not compare with 1.
    UInt8 stored = 2;
    LBufferStream reader(&stored, 1);
    EXPECT_EQ(reader.ReadBoolean(), 2);
}

TEST_F(Streams, MoveMarkerClampsToTheStream)
{
    struct Case {
        SInt32 length, marker, offset;
        UInt8 origin;
        SInt32 expected;
    };
    const SInt32 kMin = std::numeric_limits<SInt32>::min();
    // With the marker at 40, adding kMax wraps to a negative number in 32 bits and would clamp to
    // 0 instead of 50. Likewise 50 minus kMin is beyond the range and must stop at 50.
    const SInt32 kMax = std::numeric_limits<SInt32>::max();
    // An offset from the end counts backwards: with length 4, an offset of 1 gives 3, while -1
    // would give 5 and is held at 4. An offset from the start ignores the old marker, which is why
    // two of those cases begin at 9.
    const Case cases[] = {
        {4, 0, 10, kStreamFromEnd, 0},        // back from the end, past the start
        {4, 0, 1, kStreamFromEnd, 3},
        {4, 2, -1, kStreamFromEnd, 4},        // a negative end offset stops at the end
        {10, 2, -5, kStreamFromMarker, 0},
        {10, 2, 3, kStreamFromMarker, 5},
        {50, 0, 100, kStreamFromStart, 50},
        {50, 9, -1, kStreamFromStart, 0},
        {50, 9, 20, 0, 9},                    // unknown origins leave the marker
        {50, 9, 20, 7, 9},
        {50, 40, kMax, kStreamFromMarker, 50}, // sums that would wrap in 32 bits
        {50, 0, kMin, kStreamFromEnd, 50},
        {50, 10, kMin, kStreamFromMarker, 0},
    };
    std::vector<char> block(64);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.length << " marker " << c.marker
                                        << " offset " << c.offset << " origin " << int(c.origin));
        LBufferStream stream(block.data(), c.length);
        // Sets the starting marker through the same function, so the second move is meaningful
        // only if moves from the start work.
        stream.MoveMarker(c.marker, kStreamFromStart);
        stream.MoveMarker(c.offset, c.origin);
        EXPECT_EQ(stream.GetMarker(), c.expected);
    }
}

// A stream over a file's bytes leaves telling the short read to the file's
// reader: no report, the rest the same.
TEST_F(Streams, AShortTypedReadAnswersZeroReportsAndMarksTheStreamFailed)
{
    struct Case {
        const char* name;
        SInt32 available;
        std::function<bool(LStream&)> readsZero;
        // The exact text of the assertion, which names the byte count the typed read needed.
        const char* report;
    };
    const Case cases[] = {
        {"Int32", 3, [](LStream& s) { return s.ReadInt32() == 0; }, "!(byteCount == 4)"},
        {"UInt32", 1, [](LStream& s) { return s.ReadUInt32() == 0; }, "!(byteCount == 4)"},
        {"Int16", 1, [](LStream& s) { return s.ReadInt16() == 0; }, "!(byteCount == 2)"},
        {"UInt16", 0, [](LStream& s) { return s.ReadUInt16() == 0; }, "!(byteCount == 2)"},
        {"UInt8", 0, [](LStream& s) { return s.ReadUInt8() == 0; }, "!(byteCount == 1)"},
        {"Boolean", 0, [](LStream& s) { return s.ReadBoolean() == 0; }, "!(byteCount == 1)"},
        {"Float32", 2, [](LStream& s) { return s.ReadFloat32() == 0.0f; }, "!(byteCount == 4)"},
        {"Float64", 7, [](LStream& s) { return s.ReadFloat64() == 0.0; }, "!(byteCount == 8)"},
    };
    // Each case runs twice, first as an ordinary stream that must report once, then as a file's
    // bytes that must stay silent. The zero answer, the marker and the failure mark must be the
    // same both times.
    for (bool inputFaults : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (inputFaults ? ", a file's bytes" : ""));
            // The capture lasts for the whole test, so reports from the previous round must be
            // dropped before this one is counted.
            fAsserts.Clear();
            // The bytes that are there are not zero, so a partial value would show.
            Bytes stored(size_t(c.available), 0x7F);
            LBufferStream stream(stored.data(), c.available);
            if (inputFaults)
                stream.TakeShortReadsAsInputFaults();
            EXPECT_TRUE(c.readsZero(stream));
            // A short read still uses up what was there: an Int32 over 3 bytes leaves the marker
            // at 3.
            EXPECT_EQ(stream.GetMarker(), c.available);
            if (inputFaults) {
                EXPECT_TRUE(fAsserts.Reported().empty());
            } else {
                ASSERT_EQ(fAsserts.Reported().size(), 1u);
                EXPECT_EQ(fAsserts.Reported()[0], c.report);
            }
            EXPECT_TRUE(stream.HasFailed());
            // Failed reads give -19 and failed writes -20, so the code tells which kind came
            // first.
            EXPECT_EQ(ThrownCode([&] { stream.ThrowIfFailed(); }), -19);
        }
    }
}

TEST_F(Streams, TheFailureMarkKeepsTheFirstErrorUntilCleared)
{
    UInt8 stored[2] = {0x00, 0x05};
    LBufferStream stream(stored, 2);
    // Uses up both bytes, so the Int32 read that follows finds none left.
    EXPECT_EQ(stream.ReadInt16(), 5);
    EXPECT_FALSE(stream.HasFailed());
    stream.ThrowIfFailed();   // nothing to throw

    EXPECT_EQ(stream.ReadInt32(), 0);
    stream.WriteInt8(1);      // a short write after the short read
    // The write failed as well, but the read's -19 came first and is the one kept.
    EXPECT_EQ(ThrownCode([&] { stream.ThrowIfFailed(); }), -19);

    stream.ClearFailure();
    EXPECT_FALSE(stream.HasFailed());
    // Clearing the mark does not move the marker. It is still at the end, so the same write fails
    // again, and now its own -20 is the first error.
    stream.WriteInt8(1);
    EXPECT_EQ(ThrownCode([&] { stream.ThrowIfFailed(); }), -20);
}

TEST_F(Streams, PascalStringReadsThrowWhenTheTextIsCut)
{
    // The length byte promises five characters, but only two follow.
    UInt8 stored[] = {5, 'a', 'b'};
    LBufferStream stream(stored, sizeof stored);
    Str255 text;
    // Unlike the numeric reads, which answer zero and leave the check to ThrowIfFailed, a cut
    // string throws at once.
    EXPECT_EQ(ThrownCode([&] { stream.ReadPascalString(text); }), -19);
    EXPECT_EQ(text[0], 0);   // no length that promises characters never read
    EXPECT_TRUE(stream.HasFailed());

    LBufferStream empty(stored, 0);
    // Set to a non-zero length, so the zero checked below must come from the failed read and not
    // from the case before.
    text[0] = 7;
    EXPECT_EQ(ThrownCode([&] { empty.ReadPascalString(text); }), -19);
    EXPECT_EQ(text[0], 0);
}

TEST_F(Streams, ExactTransfersThrowTheStreamError)
{
    UInt8 block[4] = {};
    LBufferStream stream(block, 4);
    const UInt8 source[6] = {1, 2, 3, 4, 5, 6};
    // Four of the six bytes fit and move the marker to the end before the error is thrown, so a
    // caller that catches it must expect a partial write.
    EXPECT_EQ(ThrownCode([&] { stream.WriteExactly(source, 6); }), -20);
    EXPECT_EQ(stream.GetMarker(), 4);
    // The stream is full, so not even the length byte has room.
    EXPECT_EQ(ThrownCode([&] { stream.WritePascalString(reinterpret_cast<ConstStringPtr>("\1x")); }),
              -20);

    stream.MoveMarker(1, kStreamFromStart);
    UInt8 target[6] = {};
    // From marker 1 only the bytes 2, 3 and 4 remain. They are delivered before the throw, so
    // target[0] is 2 and target[2] is 4.
    EXPECT_EQ(ThrownCode([&] { stream.ReadExactly(target, 6); }), -19);
    EXPECT_EQ(target[0], 2);
    EXPECT_EQ(target[2], 4);

    stream.MoveMarker(0, kStreamFromStart);
    stream.ReadExactly(target, 4);   // an exact fit throws nothing
    // The marker is at the end here, yet writing no bytes is not an error.
    stream.WriteExactly(source, 0);
}

TEST_F(Streams, TheBaseStreamMovesNoBytes)
{
    LStream stream;
    char buffer[4] = {};
    // The count goes both ways: the bytes wanted going in, the bytes moved coming out. It must be
    // set again before each call because a failure leaves it at 0.
    SInt32 count = 4;
    EXPECT_EQ(stream.PutBytes(buffer, count), -20);
    EXPECT_EQ(count, 0);
    count = 4;
    EXPECT_EQ(stream.GetBytes(buffer, count), -19);
    EXPECT_EQ(count, 0);
    // ReadSome answers a number of bytes, not an error code. It goes through GetBytes, which is
    // why that report appears twice below.
    EXPECT_EQ(stream.ReadSome(buffer, 4), 0);
    EXPECT_EQ(fAsserts.Reported(),
              (std::vector<std::string>{"PutBytes() not overridden", "GetBytes() not overridden",
                                        "GetBytes() not overridden"}));
}

TEST_F(Streams, ABufferStreamNeverGrows)
{
    std::vector<UInt8> block(100, 0xEE);
    LBufferStream stream(block.data(), 100);
    EXPECT_EQ(stream.GetBuffer(), block.data());
    stream.MoveMarker(95, kStreamFromStart);
    const UInt8 source[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // Only five bytes remain from marker 95, so five of the ten are stored and the last of them,
    // the value 5, lands in block[99].
    SInt32 count = 10;
    EXPECT_EQ(stream.PutBytes(source, count), -20);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(stream.GetMarker(), 100);
    EXPECT_EQ(stream.GetLength(), 100);
    EXPECT_EQ(block[99], 5);

    // Two back from the end is marker 98, so only the two high bytes of the Int32 fit, 01 and then
    // 02.
    stream.MoveMarker(2, kStreamFromEnd);
    stream.WriteInt32(0x01020304);
    // The single report belongs to the typed write; the short PutBytes above told its caller
    // through the count and the error code alone.
    ASSERT_EQ(fAsserts.Reported().size(), 1u);
    EXPECT_EQ(fAsserts.Reported()[0], "!(byteCount == 4)");
    EXPECT_EQ(ThrownCode([&] { stream.ThrowIfFailed(); }), -20);
    EXPECT_EQ(block[98], 1);   // what fitted was stored
    EXPECT_EQ(block[99], 2);
}

TEST_F(Streams, ABufferStreamRefusesNegativeCountsAndAMarkerBeyondItsEnd)
{
    UInt8 block[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    LBufferStream stream(block, 8);
    UInt8 target[8] = {};
    // A negative count must be refused before it is used, or it could carry the marker backwards.
    // The count comes back as 0 and the marker stays put.
    SInt32 count = -3;
    EXPECT_EQ(stream.GetBytes(target, count), -19);
    EXPECT_EQ(count, 0);
    count = -3;
    EXPECT_EQ(stream.PutBytes(target, count), -20);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(stream.GetMarker(), 0);

    // A shorter block leaves the marker where it was, past the new end.
    stream.MoveMarker(6, kStreamFromStart);
    // The new end is 4 while the marker stays at 6, so the room left works out as -2. Both
    // transfers must treat that as no room, not as a size.
    stream.SetBuffer(block, 4);
    EXPECT_EQ(stream.GetMarker(), 6);
    count = 2;
    EXPECT_EQ(stream.GetBytes(target, count), -19);
    EXPECT_EQ(count, 0);
    count = 2;
    EXPECT_EQ(stream.PutBytes(target, count), -20);
    EXPECT_EQ(count, 0);
    // The target holds only zeros, so a write at the old marker would have replaced this 7.
    EXPECT_EQ(block[6], 7);
}

TEST_F(Streams, AHandleStreamGrowsByWhatIsWrittenPastItsEnd)
{
    LHandleStream stream;
    EXPECT_EQ(stream.GetLength(), 0);
    std::vector<UInt8> first(100, 0xAA);
    stream.WriteExactly(first.data(), 100);
    stream.MoveMarker(95, kStreamFromStart);
    const UInt8 source[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // Five of the ten bytes overwrite offsets 95 to 99 and the other five extend the stream, so
    // its length becomes 95 + 10 = 105, not 110.
    SInt32 count = 10;
    EXPECT_EQ(stream.PutBytes(source, count), noErr);
    EXPECT_EQ(count, 10);
    EXPECT_EQ(stream.GetLength(), 105);
    EXPECT_EQ(stream.GetMarker(), 105);

    Handle handle = stream.GiveUpHandle();
    ASSERT_EQ(TbGetHandleSize(handle), 105);
    // Byte 94 is the last one of the first fill; 95 and 104 are the two ends of the overlapping
    // write.
    EXPECT_EQ(UInt8((*handle)[94]), 0xAA);
    EXPECT_EQ(UInt8((*handle)[95]), 1);
    EXPECT_EQ(UInt8((*handle)[104]), 10);
    TbDisposeHandle(handle);
}

TEST_F(Streams, AHandleStreamWritingBeyondItsEndFillsTheGapWithZeros)
{
    LHandleStream stream;
    // Fills all four bytes with FF, so old contents would show if the gap were not cleared later.
    stream.WriteInt32(-1);
    stream.ChangeLength(1);       // the marker stays at 4
    EXPECT_EQ(stream.GetMarker(), 4);
    // The write lands at offset 4 in a stream of length 1, so offsets 1 to 3 become the gap and
    // must read as zero, not as the earlier FF.
    stream.WriteInt8(9);
    Handle handle = stream.GiveUpHandle();
    EXPECT_EQ(Bytes(*handle, *handle + TbGetHandleSize(handle)), (Bytes{0xFF, 0x00, 0x00, 0x00, 0x09}));
    TbDisposeHandle(handle);
}

TEST_F(Streams, AHandleStreamThatCannotGrowStoresWhatFitsAndAnswersTheMemoryError)
{
    // A locked block cannot move, so it cannot grow beyond its room.
    Handle handle = TbNewHandle(4);
    TbLockHandle(handle);
    LHandleStream stream(handle);
    stream.MoveMarker(2, kStreamFromStart);
    const UInt8 source[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    SInt32 count = 10;
    // The answer is the memory error itself and not the -20 that a full buffer stream gives, so a
    // caller can tell why the write stopped.
    EXPECT_EQ(stream.PutBytes(source, count), memLockedErr);
    // From marker 2 in a block of 4, two of the ten bytes fit, and the second of them ends up in
    // the last byte.
    EXPECT_EQ(count, 2);
    EXPECT_EQ(stream.GetLength(), 4);
    EXPECT_EQ(stream.GetMarker(), 4);
    EXPECT_EQ((*handle)[3], 2);
    // An explicit change of length stores nothing in part: it throws, and the length stays at 4.
    EXPECT_EQ(ThrownCode([&] { stream.ChangeLength(1000); }), memLockedErr);
    EXPECT_EQ(stream.GetLength(), 4);
    // Unlocked before the stream, which took the handle over, goes out of scope.
    TbUnlockHandle(handle);
}

TEST_F(Streams, GivingUpTheHandleLeavesAnEmptyStreamThatGoesOn)
{
    LHandleStream stream;
    std::vector<UInt8> bytes(30, 0x31);
    stream.WriteExactly(bytes.data(), 30);
    // From here the test owns the 30 bytes and must dispose of them; the stream starts again with
    // length and marker at 0.
    Handle given = stream.GiveUpHandle();
    EXPECT_EQ(TbGetHandleSize(given), 30);
    EXPECT_EQ(stream.GetLength(), 0);
    EXPECT_EQ(stream.GetMarker(), 0);

    stream.WriteUInt16(0x4142);
    EXPECT_EQ(TbGetHandleSize(given), 30);   // the given handle is no longer written
    Handle second = stream.GiveUpHandle();
    // Both handles are still alive at this point, so they cannot be equal merely because a freed
    // one was used again.
    EXPECT_NE(second, given);
    EXPECT_EQ(Bytes(*second, *second + 2), (Bytes{0x41, 0x42}));
    TbDisposeHandle(given);
    TbDisposeHandle(second);
}

TEST_F(Streams, AnAdoptedHandleIsReadFromItsStart)
{
    Handle handle = TbNewHandle(6);
    // Read big-endian, 00 00 00 2A is 42 and 01 00 is 256. Taking the handle over leaves the
    // marker at 0, so no move is needed before the first read.
    const UInt8 stored[6] = {0x00, 0x00, 0x00, 0x2A, 0x01, 0x00};
    std::memcpy(*handle, stored, 6);
    LHandleStream stream(handle);
    EXPECT_EQ(stream.GetLength(), 6);
    EXPECT_EQ(stream.ReadInt32(), 42);
    EXPECT_EQ(stream.ReadInt16(), 256);

    // Adopting nil gives an empty stream that still grows when written.
    stream.AdoptHandle(nullptr);
    EXPECT_EQ(stream.GetLength(), 0);
    // This read finds nothing and answers 0. The failure it marks does not stop the write that
    // follows.
    EXPECT_EQ(stream.ReadUInt8(), 0);
    stream.WriteUInt8(7);
    EXPECT_EQ(stream.GetLength(), 1);
    Handle grown = stream.GiveUpHandle();
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ((*grown)[0], 7);
    TbDisposeHandle(grown);
}

TEST_F(Streams, AHandleStreamDisposesTheHandlesItOwns)
{
    // The flag is a global that other tests share, so its value is saved here and put back on the
    // last line.
    UInt8 savedRunning = gToolboxRunning;
    gToolboxRunning = 1;
    Handle first = TbNewHandle(3);
    Handle second = TbNewHandle(5);
    {
        LHandleStream stream(first);
        // If the old handle were disposed of before the new one was taken, this call would leave
        // the stream holding a dead handle.
        stream.AdoptHandle(first);   // adopting its own handle keeps it
        EXPECT_EQ(TbGetHandleSize(first), 3);
        stream.AdoptHandle(second);
        // A size of 0 alone would also fit an empty handle, so the memory error read straight
        // afterwards is what proves the disposal. No other memory call may come between the two.
        EXPECT_EQ(TbGetHandleSize(first), 0);
        EXPECT_EQ(TbMemError(), memWZErr);   // disposed
        EXPECT_EQ(stream.GetLength(), 5);
    }
    // The stream's scope has ended, and its destructor disposed of the last handle it held.
    EXPECT_EQ(TbGetHandleSize(second), 0);
    EXPECT_EQ(TbMemError(), memWZErr);
    gToolboxRunning = savedRunning;
}

TEST_F(Streams, SwapHelpersReverseTheBytesOfIEEEValues)
{
    const UInt8 bigOne[8] = {0x3F, 0xF0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    double raw;
    // The bytes are copied in and not read through a cast pointer, which would break the aliasing
    // rules. Until it is swapped, raw holds a big-endian pattern and not a usable number.
    std::memcpy(&raw, bigOne, 8);
    EXPECT_EQ(SwapDoubleFromBig(raw), 1.0);
    double big = SwapDoubleToBig(-0.1);
    UInt8 bytes[8];
    std::memcpy(bytes, &big, 8);
    EXPECT_EQ(Bytes(bytes, bytes + 8), (Bytes{0xBF, 0xB9, 0x99, 0x99, 0x99, 0x99, 0x99, 0x9A}));

    const UInt8 bigFloat[4] = {0xC0, 0x20, 0x00, 0x00};
    float rawFloat;
    std::memcpy(&rawFloat, bigFloat, 4);
    EXPECT_EQ(SwapFloatFromBig(rawFloat), -2.5f);
    float bigOneFloat = SwapFloatToBig(1.0f);
    std::memcpy(bytes, &bigOneFloat, 4);
    // Only the first four bytes belong to the float; the rest of the array still holds the end of
    // the double from above.
    EXPECT_EQ(Bytes(bytes, bytes + 4), (Bytes{0x3F, 0x80, 0x00, 0x00}));
}
