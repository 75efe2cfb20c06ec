/*
 * Checks that numbers are read from and written to memory in a stated byte order, whatever the
 * machine's own order or the address's alignment. One table of cases drives both directions for
 * the big-endian integers: small dispatchers choose the function by the width in bytes, and the
 * same bytes serve as input for reading and as the expected result of writing. Doubles and
 * little-endian 16-bit numbers have short tests of their own.
 */
#include "toolbox/TbByteOrder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

// Each number is read from and written to an odd offset between guard bytes,
// so that a reader assuming alignment or the machine's order, or a writer
// spilling past its width, shows.
constexpr unsigned char kGuard = 0xA5;

struct SCase {
    int width;
    std::vector<unsigned char> bytes;   // most significant first
    std::uint64_t unsignedValue;
    std::int64_t signedValue;
};

// The signed and unsigned values differ where the top bit of a 2, 4 or 8 byte number is set: FF FE
// is 65534 or -2. The three-byte case has its top bit set as well, yet both its values are the
// same, as it is not sign-extended.
const SCase kCases[] = {
    {2, {0x12, 0x34}, 0x1234, 0x1234},
    {2, {0xFF, 0xFE}, 0xFFFE, -2},
    {2, {0x80, 0x00}, 0x8000, -32768},
    {3, {0xAB, 0xCD, 0xEF}, 0xABCDEF, 0xABCDEF},
    {4, {0x01, 0x02, 0x03, 0x04}, 0x01020304, 0x01020304},
    {4, {0xFF, 0xFF, 0xFF, 0xFF}, 0xFFFFFFFF, -1},
    {4, {0x80, 0x00, 0x00, 0x01}, 0x80000001, -2147483647},
    {8, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}, 0x0123456789ABCDEF, 0x0123456789ABCDEF},
    {8, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}, 0xFFFFFFFFFFFFFF00, -256},
};

std::uint64_t ReadUnsigned(int width, const void* at)
{
    switch (width) {
    case 2: return TbBigEndian::ReadU16(at);
    case 3: return TbBigEndian::ReadU24(at);
    case 4: return TbBigEndian::ReadU32(at);
    // Takes width 8; another width added to the table needs a case of its own here and in the
    // three functions below.
    default: return TbBigEndian::ReadU64(at);
    }
}

std::int64_t ReadSigned(int width, const void* at)
{
    switch (width) {
    case 2: return TbBigEndian::ReadS16(at);
    case 4: return TbBigEndian::ReadS32(at);
    case 8: return TbBigEndian::ReadS64(at);
    default: return std::int64_t(TbBigEndian::ReadU24(at));   // no signed three-byte number
    }
}

void WriteUnsigned(int width, void* at, std::uint64_t value)
{
    switch (width) {
    case 2: TbBigEndian::WriteU16(at, std::uint16_t(value)); break;
    case 3: TbBigEndian::WriteU24(at, std::uint32_t(value)); break;
    case 4: TbBigEndian::WriteU32(at, std::uint32_t(value)); break;
    default: TbBigEndian::WriteU64(at, value); break;
    }
}

void WriteSigned(int width, void* at, std::int64_t value)
{
    switch (width) {
    case 2: TbBigEndian::WriteS16(at, std::int16_t(value)); break;
    case 4: TbBigEndian::WriteS32(at, std::int32_t(value)); break;
    case 8: TbBigEndian::WriteS64(at, value); break;
    // Width 3 goes through the unsigned writer, to match ReadSigned.
    default: TbBigEndian::WriteU24(at, std::uint32_t(value)); break;
    }
}

// The case's bytes at offset 1 of a guarded buffer.
std::vector<unsigned char> Guarded(const SCase& c)
{
    // One guard byte on each side: the case 12 34 gives A5 12 34 A5.
    std::vector<unsigned char> buffer(c.bytes.size() + 2, kGuard);
    std::copy(c.bytes.begin(), c.bytes.end(), buffer.begin() + 1);
    return buffer;
}

TEST(BigEndianNumbers, ReadAtAnyAlignment)
{
    for (const SCase& c : kCases) {
        const std::vector<unsigned char> buffer = Guarded(c);
        EXPECT_EQ(ReadUnsigned(c.width, buffer.data() + 1), c.unsignedValue) << std::hex << c.unsignedValue;
        // Shows that the sign is carried into the 64-bit result: 80 00 00 01 must give
        // -2147483647, not 2147483649.
        EXPECT_EQ(ReadSigned(c.width, buffer.data() + 1), c.signedValue) << std::hex << c.unsignedValue;
    }
}

TEST(BigEndianNumbers, WriteTheirBytesAndNoOthers)
{
    for (const SCase& c : kCases) {
        // The expected buffer has the guards in it, so one comparison finds both a wrong byte and
        // a write outside the width.
        const std::vector<unsigned char> expected = Guarded(c);
        std::vector<unsigned char> buffer(expected.size(), kGuard);
        WriteUnsigned(c.width, buffer.data() + 1, c.unsignedValue);
        EXPECT_EQ(buffer, expected) << "unsigned " << std::hex << c.unsignedValue;
        // Without the refill the right bytes would still be there from the unsigned write, and a
        // signed writer that did nothing would pass.
        std::fill(buffer.begin(), buffer.end(), kGuard);
        WriteSigned(c.width, buffer.data() + 1, c.signedValue);
        EXPECT_EQ(buffer, expected) << "signed " << std::hex << c.unsignedValue;
    }
}

TEST(BigEndianNumbers, DoublesKeepEveryBit)
{
    // 1.5 and -2.0 have nonzero bits in the first two bytes only, so they show the sign, the
    // exponent and the order. 0.1 has no exact binary form and fills all eight bytes, so a lost or
    // swapped low byte shows.
    struct {
        double value;
        std::array<unsigned char, 8> bytes;
    } const cases[] = {
        {1.5, {0x3F, 0xF8, 0, 0, 0, 0, 0, 0}},
        {-2.0, {0xC0, 0x00, 0, 0, 0, 0, 0, 0}},
        {0.1, {0x3F, 0xB9, 0x99, 0x99, 0x99, 0x99, 0x99, 0x9A}},
    };
    for (const auto& c : cases) {
        std::array<unsigned char, 8> written{};
        TbBigEndian::WriteDouble(written.data(), c.value);
        EXPECT_EQ(written, c.bytes) << c.value;
        // Exact equality is meant: the same bits must come back, with no rounding on the way.
        EXPECT_EQ(TbBigEndian::ReadDouble(c.bytes.data()), c.value);
    }
}

TEST(LittleEndianNumbers, LowByteFirst)
{
    // The guard puts both numbers at odd offsets. The bytes 34 12 give 0x1234, the reverse of the
    // big-endian case.
    const unsigned char bytes[] = {kGuard, 0xFE, 0xFF, 0x34, 0x12};
    EXPECT_EQ(TbLittleEndian::ReadU16(bytes + 1), 0xFFFE);
    EXPECT_EQ(TbLittleEndian::ReadS16(bytes + 1), -2);
    EXPECT_EQ(TbLittleEndian::ReadS16(bytes + 3), 0x1234);
}

} // namespace
