// Reads an SAO star file (data kind 0) from its bytes as the file layout
// lays it out, with no help from the program's own classes: the header and
// its tail, every chunk through the chunk index and the meta index, the
// 36-byte star records, and the name records of the block after the
// indexes. Tests check what the converter wrote against it.
#pragma once

#include "toolbox/TbByteOrder.h"
#include "toolbox/ToolboxTypes.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace SAOFileTests {

struct DecodedStar {
    SInt32 row = 0, column = 0;   // the cell whose chunk holds it
    SInt32 index = 0;             // its place in the chunk
    SInt32 filePosition = 0;
    double rightAscension = 0, declination = 0;   // radians, from its vector
    SInt16 code = 0;
    UInt8 spectral = 0;
    SInt16 colour = 0;
    SInt32 locator = 0;
    SInt32 number = 0;
    UInt16 distance = 0;
    SInt16 velocity = 0, motionRA = 0, motionDec = 0;
};

struct DecodedName {
    SInt32 locator = 0;
    SInt16 offset = 0, column = 0, row = 0;
    std::string text;   // the stored length, padding included
};

struct DecodedFile {
    UInt8 kind = 0xFF;
    SInt32 version = 0;
    SInt16 brightest = 0, faintLimit = 0, rows = 0, columns = 0;
    std::string name;
    SInt16 capRows = 0, metaColumns = 0, metaRows = 0;
    std::vector<DecodedStar> stars;   // chunk by chunk, in chunk order
    std::vector<DecodedName> names;   // in block order
    std::vector<std::string> faults;  // what does not fit the layout
    // The chunk of each cell: [row * columns + column] = first star's
    // index in stars and the count; the brightness field of the entry.
    struct Chunk {
        SInt32 first = 0, count = 0;
        UInt32 brightness = 0;
    };
    std::vector<Chunk> chunks;

    const Chunk& ChunkOf(SInt32 row, SInt32 column) const { return chunks[size_t(row * columns + column)]; }
};

inline DecodedFile DecodeSAOFile(const std::vector<UInt8>& bytes)
{
    using namespace TbBigEndian;
    DecodedFile file;
    if (bytes.size() < 114) {
        file.faults.push_back("shorter than its header");
        return file;
    }
    const UInt8* b = bytes.data();
    file.kind = b[0];
    file.version = ReadS32(b + 2);
    file.brightest = ReadS16(b + 6);
    file.faintLimit = ReadS16(b + 8);
    file.rows = ReadS16(b + 10);
    file.columns = ReadS16(b + 12);
    const SInt32 chunkIndexOffset = ReadS32(b + 14);
    file.name.assign(reinterpret_cast<const char*>(b + 23), b[22]);
    const SInt16 metaRowHeight = ReadS16(b + 86);
    const SInt16 metaColumnWidth = ReadS16(b + 88);
    file.capRows = ReadS16(b + 90);
    file.metaRows = ReadS16(b + 92);
    file.metaColumns = ReadS16(b + 94);
    const SInt32 metaIndexOffset = ReadS32(b + 96);
    const SInt32 auxOffset = ReadS32(b + 104);
    const SInt32 auxLength = ReadS32(b + 108);
    const SInt32 rows = file.rows, columns = file.columns;
    file.chunks.assign(size_t(rows * columns), {});
    for (SInt32 row = 0; row < rows; ++row) {
        const bool polar = row == 0 || row == rows - 1;
        for (SInt32 column = 0; column < (polar ? 1 : columns); ++column) {
            const UInt8* entry = b + chunkIndexOffset + (column * rows + row) * 8;
            const UInt32 word = ReadU32(entry);
            const SInt32 size = SInt32(word & 0x3FFFFF);
            SInt32 meta = 0;
            if (row < file.capRows)
                meta = 0;
            else if (row >= rows - file.capRows)
                meta = 1;
            else
                meta = 2 + ((row - file.capRows) / metaRowHeight) * file.metaColumns + column / metaColumnWidth;
            const SInt32 metaOffset = ReadS32(b + metaIndexOffset + meta * 16 + 6);
            const SInt32 start = metaOffset + ReadS32(entry + 4);
            DecodedFile::Chunk& chunk = file.chunks[size_t(row * columns + column)];
            chunk.first = SInt32(file.stars.size());
            chunk.count = size / 36;
            chunk.brightness = word >> 22;
            if (size % 36 != 0 || start + size > SInt32(bytes.size()))
                file.faults.push_back("chunk " + std::to_string(row) + "," + std::to_string(column));
            for (SInt32 k = 0; k < size / 36; ++k) {
                const UInt8* r = b + start + k * 36;
                DecodedStar star;
                star.row = row;
                star.column = column;
                star.index = k;
                star.filePosition = start + k * 36;
                const double x = ReadS32(r), y = ReadS32(r + 4), z = ReadS32(r + 8);
                star.rightAscension = std::atan2(y, x);
                if (star.rightAscension < 0)
                    star.rightAscension += 2 * std::numbers::pi;
                star.declination = std::atan2(z, std::hypot(x, y));
                star.code = ReadS16(r + 12);
                star.spectral = r[14];
                star.colour = ReadS16(r + 16);
                star.locator = ReadS32(r + 20);
                star.number = ReadS32(r + 24);
                star.distance = ReadU16(r + 28);
                star.velocity = ReadS16(r + 30);
                star.motionRA = ReadS16(r + 32);
                star.motionDec = ReadS16(r + 34);
                file.stars.push_back(star);
            }
        }
    }
    for (SInt32 at = 0; at + 8 <= auxLength;) {
        const UInt8* r = b + auxOffset + at;
        DecodedName name;
        name.locator = at;
        name.offset = ReadS16(r);
        name.column = ReadS16(r + 2);
        name.row = ReadS16(r + 4);
        const SInt16 length = ReadS16(r + 6);
        if (length < 0 || length % 2 != 0 || at + 8 + length > auxLength) {
            file.faults.push_back("name record at " + std::to_string(at));
            break;
        }
        name.text.assign(reinterpret_cast<const char*>(r + 8), size_t(length));
        file.names.push_back(name);
        at += 8 + length;
    }
    return file;
}

// The star a name record points back at, or nil.
inline const DecodedStar* StarOfName(const DecodedFile& file, const DecodedName& name)
{
    if (name.row < 0 || name.row >= file.rows || name.column < 0 || name.column >= file.columns ||
        name.offset < 0 || name.offset % 36 != 0)
        return nullptr;
    const DecodedFile::Chunk& chunk = file.ChunkOf(name.row, name.column);
    const SInt32 index = name.offset / 36;
    return index < chunk.count ? &file.stars[size_t(chunk.first + index)] : nullptr;
}

// The text of a name record without its padding byte.
inline std::string NameText(const DecodedName& name)
{
    std::string text = name.text;
    if (!text.empty() && text.back() == 0)
        text.pop_back();
    return text;
}

} // namespace SAOFileTests
