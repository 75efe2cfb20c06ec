// Big-endian numbers in byte buffers: the byte order of every resource,
// data file and stored record the program reads and writes. The one home
// for it; nothing else assembles or splits such numbers by hand.
//
// The readers take a pointer to at least as many bytes as the number has;
// checking that the bytes are there is the caller's business.
#pragma once

#include <cstdint>
#include <cstring>

namespace TbBigEndian {

inline std::uint16_t ReadU16(const void* at)
{
    const auto* b = static_cast<const unsigned char*>(at);
    return std::uint16_t((unsigned(b[0]) << 8) | b[1]);
}

inline std::uint32_t ReadU24(const void* at)
{
    const auto* b = static_cast<const unsigned char*>(at);
    return (std::uint32_t(b[0]) << 16) | (std::uint32_t(b[1]) << 8) | b[2];
}

inline std::uint32_t ReadU32(const void* at)
{
    const auto* b = static_cast<const unsigned char*>(at);
    return (std::uint32_t(b[0]) << 24) | (std::uint32_t(b[1]) << 16) | (std::uint32_t(b[2]) << 8) |
           b[3];
}

inline std::uint64_t ReadU64(const void* at)
{
    const auto* b = static_cast<const unsigned char*>(at);
    return (std::uint64_t(ReadU32(b)) << 32) | ReadU32(b + 4);
}

inline std::int16_t ReadS16(const void* at) { return std::int16_t(ReadU16(at)); }
inline std::int32_t ReadS32(const void* at) { return std::int32_t(ReadU32(at)); }
inline std::int64_t ReadS64(const void* at) { return std::int64_t(ReadU64(at)); }

// An IEEE double stored most significant byte first.
inline double ReadDouble(const void* at)
{
    const std::uint64_t raw = ReadU64(at);
    double value;
    std::memcpy(&value, &raw, sizeof value);
    return value;
}

inline void WriteU16(void* at, std::uint16_t value)
{
    auto* b = static_cast<unsigned char*>(at);
    b[0] = static_cast<unsigned char>(value >> 8);
    b[1] = static_cast<unsigned char>(value);
}

inline void WriteU24(void* at, std::uint32_t value)
{
    auto* b = static_cast<unsigned char*>(at);
    b[0] = static_cast<unsigned char>(value >> 16);
    b[1] = static_cast<unsigned char>(value >> 8);
    b[2] = static_cast<unsigned char>(value);
}

inline void WriteU32(void* at, std::uint32_t value)
{
    auto* b = static_cast<unsigned char*>(at);
    b[0] = static_cast<unsigned char>(value >> 24);
    b[1] = static_cast<unsigned char>(value >> 16);
    b[2] = static_cast<unsigned char>(value >> 8);
    b[3] = static_cast<unsigned char>(value);
}

inline void WriteU64(void* at, std::uint64_t value)
{
    auto* b = static_cast<unsigned char*>(at);
    WriteU32(b, std::uint32_t(value >> 32));
    WriteU32(b + 4, std::uint32_t(value));
}

inline void WriteS16(void* at, std::int16_t value) { WriteU16(at, std::uint16_t(value)); }
inline void WriteS32(void* at, std::int32_t value) { WriteU32(at, std::uint32_t(value)); }
inline void WriteS64(void* at, std::int64_t value) { WriteU64(at, std::uint64_t(value)); }

inline void WriteDouble(void* at, double value)
{
    std::uint64_t raw;
    std::memcpy(&raw, &value, sizeof raw);
    WriteU64(at, raw);
}

}  // namespace TbBigEndian

// The few inputs and records stored least significant byte first.
namespace TbLittleEndian {

inline std::uint16_t ReadU16(const void* at)
{
    const auto* b = static_cast<const unsigned char*>(at);
    return std::uint16_t(b[0] | (unsigned(b[1]) << 8));
}

inline std::int16_t ReadS16(const void* at) { return std::int16_t(ReadU16(at)); }

inline std::uint32_t ReadU32(const void* at)
{
    const auto* b = static_cast<const unsigned char*>(at);
    return std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8) | (std::uint32_t(b[2]) << 16) |
           (std::uint32_t(b[3]) << 24);
}

inline std::int32_t ReadS32(const void* at) { return std::int32_t(ReadU32(at)); }

inline void WriteU16(void* at, std::uint16_t value)
{
    auto* b = static_cast<unsigned char*>(at);
    b[0] = static_cast<unsigned char>(value);
    b[1] = static_cast<unsigned char>(value >> 8);
}

inline void WriteU32(void* at, std::uint32_t value)
{
    auto* b = static_cast<unsigned char*>(at);
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<unsigned char>(value >> (8 * i));
}

}  // namespace TbLittleEndian
