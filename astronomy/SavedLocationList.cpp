#include "astronomy/SavedLocationList.h"

#include "core/LStream.h"
#include "core/UDebugging.h"

#include <algorithm>
#include <cstring>

void TCityRecord::WriteRecord(LStream& stream) const
{
    // The name always ends with a zero byte inside its field.
    char field[kSavedLocationNameSize] = {};
    std::memcpy(field, name.data(), std::min<size_t>(name.size(), kSavedLocationNameSize - 1));
    stream.WriteExactly(field, kSavedLocationNameSize);
    stream.WriteInt16(depth);
    stream.WriteInt16(isFolder);
    stream.WriteInt16(0);
    stream.WriteFloat64(longitude);
    stream.WriteFloat64(latitude);
    stream.WriteFloat64(elevation);
    stream.WriteInt32(zoneSeconds);
    stream.WriteInt32(sceneryID);
}

void TCityRecord::ReadRecord(LStream& stream)
{
    char field[kSavedLocationNameSize] = {};
    stream.ReadExactly(field, kSavedLocationNameSize);
    // A field without its zero byte keeps the characters it can hold.
    name.assign(field, strnlen(field, kSavedLocationNameSize - 1));
    depth = stream.ReadInt16();
    isFolder = stream.ReadInt16();
    (void)stream.ReadInt16();
    longitude = stream.ReadFloat64();
    latitude = stream.ReadFloat64();
    elevation = stream.ReadFloat64();
    zoneSeconds = stream.ReadInt32();
    sceneryID = stream.ReadInt32();
    stream.ThrowIfFailed();
}

void WriteCityList(LStream& stream, const std::vector<TCityRecord>& records)
{
    stream.WriteUInt32(kCityListKind);
    stream.WriteInt32(SInt32(records.size()));
    for (const TCityRecord& record : records)
        record.WriteRecord(stream);
}

bool ReadCityList(LStream& stream, SInt32 length, std::vector<TCityRecord>& outRecords,
                  std::string& outWhy)
{
    outRecords.clear();
    if (length < kLocationListHeaderSize) {
        outWhy = "the list is shorter than its header";
        return false;
    }
    const UInt32 kind = stream.ReadUInt32();
    const SInt32 count = stream.ReadInt32();
    if (stream.HasFailed() || kind != kCityListKind) {
        outWhy = "the list is not a list of places";
        return false;
    }
    if (count < 0 || SInt64(count) * kCityRecordSize != SInt64(length) - kLocationListHeaderSize) {
        outWhy = "the list's count of " + std::to_string(count) + " places does not fit its " +
                 std::to_string(length) + " bytes";
        return false;
    }
    std::vector<TCityRecord> records(static_cast<size_t>(count));
    try {
        for (TCityRecord& record : records)
            record.ReadRecord(stream);
    } catch (ExceptionCode) {
        outWhy = "the list is cut short";
        return false;
    }
    outRecords = std::move(records);
    return true;
}
