/*
 * Answers order and equality for array items, either byte by byte or as signed 32-bit values. The
 * equality and key-match methods of the base go through its virtual compare methods, so a subclass
 * that overrides CompareItems or CompareToKey changes those answers too. The shared default
 * comparators hold no state, and CloneComparator makes a separate object of the matching kind.
 */
#include "core/LComparator.h"

#include "core/UDebugging.h"

#include <algorithm>
#include <cstring>
#include <limits>

LComparator::~LComparator() = default;

SInt32 LComparator::CompareItems(const void* item1, const void* item2, UInt32 size1,
                                 UInt32 size2) const
{
    const auto* bytes1 = static_cast<const UInt8*>(item1);
    const auto* bytes2 = static_cast<const UInt8*>(item2);
    UInt32 common = std::min(size1, size2);
    for (UInt32 i = 0; i < common; ++i) {
        if (bytes1[i] != bytes2[i])
            return SInt32(bytes1[i]) - SInt32(bytes2[i]);
    }
    // Taken in 64 bits because unsigned sizes can differ by more than SInt32 holds: 0 against
    // 4000000000 is clamped to -2147483648 and keeps its sign.
    SInt64 difference = SInt64(size1) - SInt64(size2);
    return SInt32(std::clamp<SInt64>(difference, std::numeric_limits<SInt32>::min(),
                                     std::numeric_limits<SInt32>::max()));
}

Boolean LComparator::ItemsEqual(const void* item1, const void* item2, UInt32 size1,
                                UInt32 size2) const
{
    return CompareItems(item1, item2, size1, size2) == 0;
}

SInt32 LComparator::CompareToKey(const void*, UInt32, const void*) const
{
    SignalString_("CompareToKey not implemented");
    // Nonzero, so the inherited ItemMatchesKey answers false for every key.
    return 1;
}

Boolean LComparator::ItemMatchesKey(const void* item, UInt32 size, const void* key) const
{
    return CompareToKey(item, size, key) == 0;
}

LComparator* LComparator::CloneComparator() const
{
    return new LComparator;
}

LComparator* LComparator::GetDefaultComparator()
{
    static LComparator* shared = new LComparator;
    return shared;
}

LInt32Comparator::~LInt32Comparator() = default;

namespace {

SInt32 Int32At(const void* item)
{
    SInt32 value;
    // Copied out because an item's address need not be aligned for a 32-bit read.
    std::memcpy(&value, item, sizeof value);
    return value;
}

} // namespace

// Compared, not subtracted: the difference of two 32-bit values can
// overflow and give the wrong sign.
SInt32 LInt32Comparator::CompareItems(const void* item1, const void* item2, UInt32,
                                      UInt32) const
{
    SInt32 value1 = Int32At(item1);
    SInt32 value2 = Int32At(item2);
    return value1 < value2 ? -1 : value1 > value2 ? 1 : 0;
}

Boolean LInt32Comparator::ItemsEqual(const void* item1, const void* item2, UInt32,
                                     UInt32) const
{
    return Int32At(item1) == Int32At(item2);
}

// A plain byte comparator would order little-endian values wrongly, so a
// copied array keeps comparing by value.
LComparator* LInt32Comparator::CloneComparator() const
{
    // As little-endian bytes 256 is 00 01 00 00 and would sort before 1.
    return new LInt32Comparator;
}

LInt32Comparator* LInt32Comparator::GetDefaultComparator()
{
    static LInt32Comparator* shared = new LInt32Comparator;
    return shared;
}
