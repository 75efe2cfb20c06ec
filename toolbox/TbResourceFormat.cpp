/*
 * Converts between the bytes of a resource file and a list of resource records, in memory only.
 * Reading goes in two steps: the header is checked against the file size, then the caller passes
 * the map and data areas it has cut out, and each map reference becomes a record with its own copy
 * of name and data. Building runs the other way: records are grouped by type, the data area is
 * laid out first to learn the offsets, then the map is filled in with them. Failures return false
 * and leave a text in *problem.
 */
#include "toolbox/TbResourceFormat.h"

#include "toolbox/TbByteOrder.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr size_t kMapHeaderSize = 28;       // header copy, next map, file ref, attributes, 2 offsets
constexpr size_t kTypeEntrySize = 8;
constexpr size_t kReferenceEntrySize = 12;
constexpr UInt32 kMaxDataOffset = 0xFFFFFF;

using TbBigEndian::ReadU16;
using TbBigEndian::ReadU24;
using TbBigEndian::ReadU32;

void AppendU32(std::vector<UInt8>& out, UInt32 value)
{
    // Grows first, then writes into the last four bytes, since WriteU32 needs existing storage.
    out.resize(out.size() + 4);
    TbBigEndian::WriteU32(out.data() + out.size() - 4, value);
}

std::string TypeText(ResType type)
{
    std::string text;
    // Takes the highest byte first, so the text reads in file order. Bytes outside printable ASCII
    // become '?', which keeps the message on one plain line.
    for (int shift = 24; shift >= 0; shift -= 8) {
        char c = char((type >> shift) & 0xFF);
        text += c >= 32 && c < 127 ? c : '?';
    }
    return text;
}

// Always returns false, so a check can fail with a single return statement. The three values are
// passed as unsigned long long whatever the format uses, so a format may hold at most three
// conversions and each must be %llu.
bool Refuse(std::string* problem, const char* format, UInt64 a = 0, UInt64 b = 0, UInt64 c = 0)
{
    char text[200];
    std::snprintf(text, sizeof text, format, (unsigned long long)a, (unsigned long long)b,
                  (unsigned long long)c);
    if (problem != nullptr)
        *problem = text;
    return false;
}

// Reads the name of a reference entry (name offset -1 = none).
bool ReadName(const std::vector<UInt8>& map, size_t nameList, UInt16 nameOffset,
              TbResourceRecord* record, std::string* problem)
{
    record->hasName = nameOffset != 0xFFFF;
    if (!record->hasName)
        return true;
    size_t at = nameList + nameOffset;
    // Offsets are 16-bit with -1 for "none", so anything from 0x8000 to 0xFFFE would be another
    // negative number and is refused. The second test makes sure the length byte itself can be
    // read.
    if (nameOffset > 0x7FFF || at >= map.size())
        return Refuse(problem, "name offset %llu of resource id %llu lies outside the map", nameOffset,
                      UInt16(record->id));
    size_t length = map[at];
    // The name may end exactly at the end of the map. At offset 50 with length 5 it needs 56
    // bytes: the length byte and five characters.
    if (at + 1 + length > map.size())
        return Refuse(problem, "name of resource id %llu runs past the end of the map",
                      UInt16(record->id));
    record->name.assign(reinterpret_cast<const char*>(map.data() + at + 1), length);
    return true;
}

bool ReadData(const std::vector<UInt8>& data, UInt32 offset, TbResourceRecord* record,
              std::string* problem)
{
    // The sum is made in 64 bits so that a large offset cannot wrap around and pass. The four
    // bytes of the length must be inside before they are read.
    if (UInt64(offset) + 4 > data.size())
        return Refuse(problem, "data offset %llu of resource id %llu lies outside the data (%llu bytes)",
                      offset, UInt16(record->id), data.size());
    UInt32 length = ReadU32(data.data() + offset);
    // Offset 10 with length 20 needs 34 bytes of data: 10 before it, 4 for the length and 20 for
    // the contents.
    if (UInt64(offset) + 4 + length > data.size())
        return Refuse(problem, "resource id %llu of %llu bytes runs past the end of the data (%llu bytes)",
                      UInt16(record->id), length, data.size());
    record->data.assign(data.begin() + offset + 4, data.begin() + offset + 4 + length);
    return true;
}

} // namespace

bool TbReadResourceHeader(const UInt8* bytes, UInt64 fileSize, TbResourceHeader* header,
                          std::string* problem)
{
    // Must come before the reads below, which take 16 bytes from the buffer without looking at its
    // size.
    if (fileSize < kResourceHeaderSize)
        return Refuse(problem, "file of %llu bytes is shorter than the 16-byte header", fileSize);
    header->dataOffset = ReadU32(bytes);
    header->mapOffset = ReadU32(bytes + 4);
    header->dataLength = ReadU32(bytes + 8);
    header->mapLength = ReadU32(bytes + 12);
    // Widened to 64 bits, because two 32-bit values may add up past 4 GB and wrap to a small
    // number.
    if (UInt64(header->dataOffset) + header->dataLength > fileSize)
        return Refuse(problem, "data at %llu of %llu bytes runs past the end of the file (%llu bytes)",
                      header->dataOffset, header->dataLength, fileSize);
    if (UInt64(header->mapOffset) + header->mapLength > fileSize)
        return Refuse(problem, "map at %llu of %llu bytes runs past the end of the file (%llu bytes)",
                      header->mapOffset, header->mapLength, fileSize);
    // The two extra bytes are the type count that begins the type list, so the smallest map is 30
    // bytes.
    if (header->mapLength < kMapHeaderSize + 2)
        return Refuse(problem, "map of %llu bytes is too short to hold its header", header->mapLength);
    return true;
}

bool TbReadResourceMap(const std::vector<UInt8>& map, const std::vector<UInt8>& data,
                       UInt16* mapAttributes, std::vector<TbResourceRecord>* records,
                       std::string* problem)
{
    // The loop below puts the type in front of the message and so reads *problem; a caller that
    // passes null gets this local string instead.
    std::string unused;
    if (problem == nullptr)
        problem = &unused;
    // On failure the records read before the bad one stay in the list, so its contents count only
    // when the result is true.
    records->clear();
    if (map.size() < kMapHeaderSize + 2)
        return Refuse(problem, "map of %llu bytes is too short to hold its header", map.size());
    *mapAttributes = ReadU16(map.data() + 22);
    const size_t typeList = ReadU16(map.data() + 24);
    const size_t nameList = ReadU16(map.data() + 26);
    if (typeList + 2 > map.size())
        return Refuse(problem, "type list at %llu lies outside the map (%llu bytes)", typeList, map.size());
    // The count is stored less one. The cast back to 16 bits turns 0xFFFF + 1 into 0, which is how
    // a map without types is written.
    const size_t typeCount = UInt16(ReadU16(map.data() + typeList) + 1);
    if (typeList + 2 + typeCount * kTypeEntrySize > map.size())
        return Refuse(problem, "type list of %llu types runs past the end of the map (%llu bytes)",
                      typeCount, map.size());

    for (size_t t = 0; t < typeCount; ++t) {
        const UInt8* entry = map.data() + typeList + 2 + t * kTypeEntrySize;
        const ResType type = ReadU32(entry);
        // Unlike the type count this one does not wrap: a listed type has at least one resource,
        // and 0xFFFF means 65536.
        const size_t count = size_t(ReadU16(entry + 4)) + 1;
        const size_t references = typeList + ReadU16(entry + 6);
        // Checks the whole reference list of the type at once, so the reads in the inner loop need
        // no tests of their own.
        if (references + count * kReferenceEntrySize > map.size())
            return Refuse(problem, "references of type %llu (%llu of them) run past the end of the map",
                          type, count);
        for (size_t r = 0; r < count; ++r) {
            const UInt8* reference = map.data() + references + r * kReferenceEntrySize;
            // The name and data stay empty here; ReadName and ReadData fill them in and use the id
            // for their messages. Byte 4 of the reference is the attributes byte.
            TbResourceRecord record{type, SInt16(ReadU16(reference)), false, {}, reference[4], {}};
            if (!ReadName(map, nameList, ReadU16(reference + 2), &record, problem) ||
                !ReadData(data, ReadU24(reference + 5), &record, problem)) {
                *problem = "type '" + TypeText(type) + "': " + *problem;
                return false;
            }
            records->push_back(std::move(record));
        }
    }
    return true;
}

bool TbBuildResourceImage(UInt16 mapAttributes, const std::vector<const TbResourceRecord*>& records,
                          std::vector<UInt8>* image, std::string* problem)
{
    // Group by type, each type where it first appears.
    std::vector<ResType> types;
    // groups[t] holds the records of types[t]; both grow together, so a group is never empty.
    std::vector<std::vector<const TbResourceRecord*>> groups;
    for (const TbResourceRecord* record : records) {
        size_t t = 0;
        while (t < types.size() && types[t] != record->type)
            ++t;
        if (t == types.size()) {
            types.push_back(record->type);
            groups.emplace_back();
        }
        groups[t].push_back(record);
    }
    if (types.size() > 0x10000)
        return Refuse(problem, "%llu resource types are more than a map can list", types.size());

    // Data area.
    std::vector<UInt8> data;
    std::vector<UInt32> dataOffsets;
    for (const auto& group : groups)
        for (const TbResourceRecord* record : group) {
            // Only the start of a resource must fit the 3-byte offset. The last one may therefore
            // begin at or below the limit and reach beyond it.
            if (data.size() > kMaxDataOffset)
                return Refuse(problem, "resource data beyond %llu bytes cannot be reached by the map",
                              kMaxDataOffset);
            // Offsets are kept in group order, the order in which the map loop below uses them up.
            dataOffsets.push_back(UInt32(data.size()));
            AppendU32(data, UInt32(record->data.size()));
            data.insert(data.end(), record->data.begin(), record->data.end());
        }

    // Map: header, type list, reference lists, names.
    const size_t typeListSize = 2 + types.size() * kTypeEntrySize;
    // Everything before the names has a size known in advance. One type with two resources gives
    // 28 + 10 + 24 = 62, where the name list begins.
    const size_t nameList = kMapHeaderSize + typeListSize + records.size() * kReferenceEntrySize;
    // The offset of the name list is a 16-bit field, which limits types and resources together.
    if (nameList > 0xFFFF)
        return Refuse(problem, "%llu resources are more than a map can list", records.size());
    std::vector<UInt8> map(nameList, 0);
    // The changed bits of the map and of each resource describe a state in memory and are left out
    // of the file.
    TbBigEndian::WriteU16(map.data() + 22, UInt16(mapAttributes & UInt16(~kMapChanged)));
    TbBigEndian::WriteU16(map.data() + 24, UInt16(kMapHeaderSize));
    TbBigEndian::WriteU16(map.data() + 26, UInt16(nameList));
    // With no types this stores 0xFFFF, which the reader turns back into 0.
    TbBigEndian::WriteU16(map.data() + kMapHeaderSize, UInt16(types.size() - 1));
    // Counted from the type list's start, not the map's. With one type it begins at 10, which is
    // byte 38 of the map.
    size_t referenceOffset = typeListSize;
    size_t index = 0;
    for (size_t t = 0; t < types.size(); ++t) {
        const size_t entry = kMapHeaderSize + 2 + t * kTypeEntrySize;
        TbBigEndian::WriteU32(map.data() + entry, types[t]);
        TbBigEndian::WriteU16(map.data() + entry + 4, UInt16(groups[t].size() - 1));
        TbBigEndian::WriteU16(map.data() + entry + 6, UInt16(referenceOffset));
        for (const TbResourceRecord* record : groups[t]) {
            // An index rather than a pointer, because appending names can move the map's storage.
            const size_t reference = kMapHeaderSize + referenceOffset;
            TbBigEndian::WriteU16(map.data() + reference, UInt16(record->id));
            UInt32 nameOffset = 0xFFFF;
            if (record->hasName) {
                nameOffset = UInt32(map.size() - nameList);
                if (nameOffset > 0x7FFF)
                    return Refuse(problem, "resource names beyond %llu bytes cannot be reached by the map",
                                  0x7FFF);
                // The length is a single byte, so longer names are cut to 255 characters.
                const size_t length = record->name.size() < 255 ? record->name.size() : 255;
                map.push_back(UInt8(length));
                map.insert(map.end(), record->name.begin(), record->name.begin() + long(length));
            }
            TbBigEndian::WriteU16(map.data() + reference + 2, UInt16(nameOffset));
            map[reference + 4] = UInt8(record->attributes & ~kResourceChanged);
            // The index runs on across the groups; both loops must visit the records in the same
            // order, or resources would get each other's data.
            TbBigEndian::WriteU24(map.data() + reference + 5, dataOffsets[index++]);
            referenceOffset += kReferenceEntrySize;
        }
    }

    // Header, and its copy at the start of the map.
    const UInt32 mapOffset = kResourceDataStart + UInt32(data.size());
    std::vector<UInt8> header(kResourceHeaderSize, 0);
    TbBigEndian::WriteU32(header.data(), kResourceDataStart);
    TbBigEndian::WriteU32(header.data() + 4, mapOffset);
    TbBigEndian::WriteU32(header.data() + 8, UInt32(data.size()));
    TbBigEndian::WriteU32(header.data() + 12, UInt32(map.size()));
    // Fills the first 16 bytes of the map; the next-map handle and file reference after them stay
    // zero.
    std::copy(header.begin(), header.end(), map.begin());

    image->assign(kResourceDataStart, 0);
    std::copy(header.begin(), header.end(), image->begin());
    image->insert(image->end(), data.begin(), data.end());
    image->insert(image->end(), map.begin(), map.end());
    return true;
}
