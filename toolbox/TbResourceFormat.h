// The byte layout of resource files (every number big-endian):
//
//   header     16 bytes: data offset, map offset, data length, map length
//   reserved   up to byte 256 (zeros when we write)
//   data       per resource: a 4-byte length, then the bytes
//   map        a copy of the header, 4-byte next-map handle, 2-byte file
//              reference, 2-byte attributes, 2-byte offset of the type list,
//              2-byte offset of the name list (both from the map's start),
//              then the type list: type count - 1 (2 bytes), and per type the
//              type, its resource count - 1 and the offset of its reference
//              list from the type list's start (2 bytes each);
//              the reference lists: per resource its id, the offset of its
//              name in the name list or -1, an attributes byte, a 3-byte
//              offset of its data from the data's start, and a 4-byte handle
//              slot (0 on disk);
//              the name list: Pascal strings.
//
// The reader checks every offset and length against the bytes it was given,
// so that a file of any other kind is refused instead of being read outside
// its bounds.
#pragma once

#include "toolbox/ToolboxTypes.h"

#include <string>
#include <vector>

constexpr size_t kResourceHeaderSize = 16;
constexpr UInt32 kResourceDataStart = 256;

// Attributes of a resource (reference-list byte).
constexpr UInt8 kResourceChanged = 0x02;
constexpr UInt8 kResourcePreload = 0x04;
constexpr UInt8 kResourceProtected = 0x08;
constexpr UInt8 kResourceLocked = 0x10;
constexpr UInt8 kResourcePurgeable = 0x20;

// Attributes of a map.
constexpr UInt16 kMapReadOnly = 0x0080;
constexpr UInt16 kMapCompact = 0x0040;
constexpr UInt16 kMapChanged = 0x0020;

struct TbResourceHeader {
    UInt32 dataOffset;
    UInt32 mapOffset;
    UInt32 dataLength;
    UInt32 mapLength;
};

struct TbResourceRecord {
    ResType type;
    SInt16 id;
    bool hasName;
    std::string name;
    UInt8 attributes;
    std::vector<UInt8> data;
};

// Reads the 16-byte header of a file of fileSize bytes and checks that the
// data and the map lie inside the file and the map can hold its own header.
// On failure *problem says what is wrong.
bool TbReadResourceHeader(const UInt8* bytes, UInt64 fileSize, TbResourceHeader* header,
                          std::string* problem);

// Reads the map against the data area; each record gets a copy of its data.
bool TbReadResourceMap(const std::vector<UInt8>& map, const std::vector<UInt8>& data,
                       UInt16* mapAttributes, std::vector<TbResourceRecord>* records,
                       std::string* problem);

// The whole file for these records, grouped by type in the order each type
// first appears. Fails (with *problem) when the records exceed what the
// offsets of the layout can reach.
bool TbBuildResourceImage(UInt16 mapAttributes, const std::vector<const TbResourceRecord*>& records,
                          std::vector<UInt8>* image, std::string* problem);
