// Big-endian 32-bit numbers read from and written into byte images of files,
// for tests that lay out or inspect a file by hand.
#pragma once

#include "toolbox/ToolboxTypes.h"

#include <cstddef>
#include <vector>

namespace TestSupport {

inline SInt32 GetInt32(const std::vector<UInt8>& bytes, std::size_t at)
{
    UInt32 value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | bytes[at + i];
    return SInt32(value);
}

inline void PutInt32(std::vector<UInt8>& bytes, std::size_t at, SInt32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = UInt8(UInt32(value) >> (24 - 8 * i));
}

// The four bytes of a big-endian 32-bit number.
inline std::vector<UInt8> Int32Bytes(SInt32 value)
{
    return std::vector<UInt8>{UInt8(value >> 24), UInt8(value >> 16), UInt8(value >> 8), UInt8(value)};
}

// Puts bytes at the end of a file image being laid out.
inline void Append(std::vector<UInt8>& to, const std::vector<UInt8>& bytes)
{
    to.insert(to.end(), bytes.begin(), bytes.end());
}

} // namespace TestSupport
