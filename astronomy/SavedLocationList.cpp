/*
 * Turns lists of saved places into the byte layout of the locations datum and back. Writing puts
 * out the kind and the count, then each record in turn; reading goes through one shared template
 * that checks kind, count and length before it makes a record, and reports failure as false with a
 * reason. The two directions share no table of offsets, so the order and width of the fields in
 * each WriteRecord must match its ReadRecord. The name comparison at the end serves the sorted
 * insertion of new places.
 */
#include "astronomy/SavedLocationList.h"

#include "core/LStream.h"
#include "core/UDebugging.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// The name always ends with a zero byte inside its field.
void WriteNameAndPlace(LStream& stream, const std::string& name, SInt16 depth, SInt16 isFolder)
{
    char field[kSavedLocationNameSize] = {};
    // At most 25 bytes are copied into the zeroed field, so byte 26 stays zero: a name of 30 bytes
    // loses its last 5, and a shorter one is padded with zeros.
    std::memcpy(field, name.data(), std::min<size_t>(name.size(), kSavedLocationNameSize - 1));
    stream.WriteExactly(field, kSavedLocationNameSize);
    stream.WriteInt16(depth);
    stream.WriteInt16(isFolder);
}

void ReadNameAndPlace(LStream& stream, std::string& name, SInt16& depth, SInt16& isFolder)
{
    char field[kSavedLocationNameSize] = {};
    stream.ReadExactly(field, kSavedLocationNameSize);
    // A field without its zero byte keeps the characters it can hold.
    name.assign(field, strnlen(field, kSavedLocationNameSize - 1));
    depth = stream.ReadInt16();
    isFolder = stream.ReadInt16();
}

// The count is checked against the length before a record is made, so a
// hostile count cannot size an allocation.
template <class Record>
bool ReadList(LStream& stream, SInt32 length, OSType wantedKind, SInt32 recordSize,
              std::vector<Record>& outRecords, std::string& outWhy)
{
    outRecords.clear();
    // Checked before any read, so the 8 bytes of kind and count are known to belong to this list.
    if (length < kLocationListHeaderSize) {
        outWhy = "the list is shorter than its header";
        return false;
    }
    const UInt32 kind = stream.ReadUInt32();
    const SInt32 count = stream.ReadInt32();
    if (stream.HasFailed() || kind != wantedKind) {
        outWhy = "the list is not a list of places of its kind";
        return false;
    }
    // The product is taken in 64 bits because it could wrap in 32: 67108864 records of 64 bytes
    // would come to 0 and seem to fit a bare header. Three city records fit only a length of 200,
    // as 3 * 64 = 200 - 8.
    if (count < 0 || SInt64(count) * recordSize != SInt64(length) - kLocationListHeaderSize) {
        outWhy = "the list's count of " + std::to_string(count) + " places does not fit its " +
                 std::to_string(length) + " bytes";
        return false;
    }
    // The records are filled in a local vector and moved out only when complete, so a failure
    // halfway leaves outRecords empty.
    std::vector<Record> records(static_cast<size_t>(count));
    try {
        for (Record& record : records)
            record.ReadRecord(stream);
    } catch (ExceptionCode) {
        outWhy = "the list is cut short";
        return false;
    }
    outRecords = std::move(records);
    return true;
}

} // namespace

void TCityRecord::WriteRecord(LStream& stream) const
{
    WriteNameAndPlace(stream, name, depth, isFolder);
    // Two bytes of padding after the 30 of name, depth and flag put the longitude at offset 32;
    // without them the record would not come to the 64 bytes the count check relies on.
    stream.WriteInt16(0);
    stream.WriteFloat64(longitude);
    stream.WriteFloat64(latitude);
    stream.WriteFloat64(elevation);
    stream.WriteInt32(zoneSeconds);
    stream.WriteInt32(sceneryID);
}

void TCityRecord::ReadRecord(LStream& stream)
{
    ReadNameAndPlace(stream, name, depth, isFolder);
    (void)stream.ReadInt16();
    longitude = stream.ReadFloat64();
    latitude = stream.ReadFloat64();
    elevation = stream.ReadFloat64();
    zoneSeconds = stream.ReadInt32();
    sceneryID = stream.ReadInt32();
    // The check follows the last field; ReadList catches what it throws and answers false.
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
    return ReadList(stream, length, kCityListKind, kCityRecordSize, outRecords, outWhy);
}

void TFixedRecord::WriteRecord(LStream& stream) const
{
    // No padding here, unlike the city record: 26 + 2 + 2 + 3 * 8 gives the 54 bytes of
    // kFixedRecordSize.
    WriteNameAndPlace(stream, name, depth, isFolder);
    stream.WriteFloat64(x);
    stream.WriteFloat64(y);
    stream.WriteFloat64(z);
}

void TFixedRecord::ReadRecord(LStream& stream)
{
    ReadNameAndPlace(stream, name, depth, isFolder);
    x = stream.ReadFloat64();
    y = stream.ReadFloat64();
    z = stream.ReadFloat64();
    stream.ThrowIfFailed();
}

void WriteFixedList(LStream& stream, const std::vector<TFixedRecord>& records)
{
    stream.WriteUInt32(kFixedListKind);
    stream.WriteInt32(SInt32(records.size()));
    for (const TFixedRecord& record : records)
        record.WriteRecord(stream);
}

bool ReadFixedList(LStream& stream, SInt32 length, std::vector<TFixedRecord>& outRecords,
                   std::string& outWhy)
{
    return ReadList(stream, length, kFixedListKind, kFixedRecordSize, outRecords, outWhy);
}

bool NameSortsAfter(const std::string& recordName, const std::string& name)
{
    // Only the common length is compared, and a tie answers false. "Parma" sorts after "Paris"
    // ('m' against 'i'), but "Parish" does not, so a new "Paris" goes behind it and behind an
    // equal name.
    const size_t length = std::min(recordName.size(), name.size());
    for (size_t i = 0; i < length; ++i) {
        // tolower is undefined for negative values other than EOF, which a plain char above 127
        // may be; hence the cast.
        const int a = std::tolower(static_cast<unsigned char>(recordName[i]));
        const int b = std::tolower(static_cast<unsigned char>(name[i]));
        if (a != b)
            return a > b;
    }
    return false;
}
