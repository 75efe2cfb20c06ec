// Basic types of our Toolbox layer: the sizes the stored formats and the
// framework's records rely on, whatever the compiler's own sizes are.
#pragma once

#include <cstdint>

using SInt8 = std::int8_t;
using UInt8 = std::uint8_t;
using SInt16 = std::int16_t;
using UInt16 = std::uint16_t;
using SInt32 = std::int32_t;
using UInt32 = std::uint32_t;
using SInt64 = std::int64_t;
using UInt64 = std::uint64_t;

using Boolean = UInt8;
using OSErr = SInt16;     // 16-bit Toolbox error, 0 = no error
using OSType = UInt32;    // four-character code, first character in the high byte
using ResType = OSType;
using Fixed = SInt32;     // 16.16 fixed point

using Ptr = char*;
using Handle = char**;    // pointer to a master pointer

using Str255 = unsigned char[256];    // Pascal string: length byte, then text
using Str63 = unsigned char[64];
using Str31 = unsigned char[32];
using StringPtr = unsigned char*;
using ConstStringPtr = const unsigned char*;

// A four-character code from its text, e.g. FourCharCode("STR#").
constexpr OSType FourCharCode(const char (&code)[5])
{
    return (OSType(UInt8(code[0])) << 24) | (OSType(UInt8(code[1])) << 16) |
           (OSType(UInt8(code[2])) << 8) | OSType(UInt8(code[3]));
}

// Errors of the Toolbox calls that the program tests for by value.
enum : OSErr {
    noErr = 0,
    eofErr = -39,         // read past the end of a file
    fnOpnErr = -38,       // file not open
    dirFulErr = -33,
    dskFulErr = -34,
    nsvErr = -35,         // no such volume
    ioErr = -36,
    bdNamErr = -37,
    tmfoErr = -42,        // too many files open
    fnfErr = -43,         // file not found
    wPrErr = -44,
    fLckdErr = -45,
    vLckdErr = -46,
    fBsyErr = -47,        // file busy
    dupFNErr = -48,       // file already exists
    opWrErr = -49,        // already open for writing
    paramErr = -50,
    rfNumErr = -51,       // bad file reference number
    posErr = -40,         // position before the start of the file
    permErr = -54,        // permission refused
    wrPermErr = -61,      // write permission refused
    dirNFErr = -120,      // folder not found
    memFullErr = -108,
    nilHandleErr = -109,
    memWZErr = -111,      // handle already disposed
    memPurErr = -112,     // locked block cannot be purged
    memLockedErr = -117,
    resNotFound = -192,
    resFNotFound = -193,
    addResFailed = -194,
    rmvResFailed = -196,
    resAttrErr = -198,
    mapReadErr = -199,
    userCanceledErr = -128,
    noHardwareErr = -200,     // no sound output device
    queueFull = -203,         // a sound channel's command queue has no room
    badChannel = -205,        // a sound channel that is not open, or a bad queue length
    badFormat = -206,         // a sound resource that cannot be played
    gestaltUndefSelectorErr = -5551,
    fsDataTooBigErr = -1310,  // file longer than a signed 32-bit position can reach
};

// A colour of three 16-bit components, 0 to 65535 each.
struct RGBColor {
    UInt16 red;
    UInt16 green;
    UInt16 blue;
};

constexpr bool operator==(const RGBColor& a, const RGBColor& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}
