/*
 * Lays out the headers of a chunked star file for writing and reading. Each class lists its fields
 * once, in a StoredFields template that Write runs with a field writer and Read with a field
 * reader, so both directions share one order. The star header's methods run the base's first and
 * go on from where the stream then stands.
 */
#include "layers/TDataFileHeader.h"

#include "core/UStreamFields.h"

#include <algorithm>
#include <cstring>

template <typename Fields, typename Header>
void TDataFileHeader::StoredFields(Fields& fields, Header& header)
{
    fields.Byte(header.fDataKind);
    fields.ZeroBytes(1);
    fields.Long(header.fVersion);
    fields.Short(header.fBrightestCode);
    fields.Short(header.fFaintLimit);
    fields.Short(header.fRows);
    fields.Short(header.fColumns);
    fields.Long(header.fChunkIndexOffset);
    fields.Long(header.fChunkIndexSize);
    // The fields so far take 1 + 1 + 4 + 4 x 2 + 2 x 4 = 22 bytes; the 64-byte name brings the
    // header to 86.
    fields.ThrowIfShort();
    fields.Bytes(header.fName.data(), SInt32(header.fName.size()));
}

void TDataFileHeader::Write(LStream& stream) const
{
    UStreamFieldWriter fields(stream);
    StoredFields(fields, *this);
}

void TDataFileHeader::Read(LStream& stream)
{
    UStreamFieldReader fields(stream);
    StoredFields(fields, *this);
    // A length byte beyond the field would make the name run past it.
    fName[0] = std::min<unsigned char>(fName[0], kHeaderNameFieldSize - 1);
}

void TDataFileHeader::SetName(ConstStringPtr name)
{
    // Cleared first, or the tail of a longer earlier name would stay behind the new one and be
    // written out.
    fName.fill(0);
    const UInt8 length = std::min<UInt8>(name[0], kHeaderNameFieldSize - 1);
    fName[0] = length;
    std::memcpy(fName.data() + 1, name + 1, length);
}

void TDataFileHeader::SetName(const char* name)
{
    unsigned char pascal[256];
    // The length must fit one byte, so the first cut is at 255; the other overload then cuts to
    // the field: 300 characters become 255, then 63.
    const size_t length = std::min<size_t>(std::strlen(name), 255);
    pascal[0] = UInt8(length);
    std::memcpy(pascal + 1, name, length);
    SetName(pascal);
}

template <typename Fields, typename Header>
void TStarFileHeader::StoredFields(Fields& fields, Header& header)
{
    fields.Short(header.fMetaRowsPerCell);
    fields.Short(header.fMetaColumnsPerCell);
    fields.Short(header.fCapRows);
    fields.Short(header.fMetaRows);
    fields.Short(header.fMetaColumns);
    fields.Long(header.fMetaIndexOffset);
    fields.Long(header.fMetaIndexSize);
    fields.ThrowIfShort();
}

void TStarFileHeader::Write(LStream& stream) const
{
    TDataFileHeader::Write(stream);
    UStreamFieldWriter fields(stream);
    StoredFields(fields, *this);
}

void TStarFileHeader::Read(LStream& stream)
{
    TDataFileHeader::Read(stream);
    UStreamFieldReader fields(stream);
    StoredFields(fields, *this);
}
