#include "layers/TDataFileHeader.h"

#include "core/LStream.h"

#include <algorithm>
#include <cstring>

void TDataFileHeader::Write(LStream& stream) const
{
    stream.WriteUInt8(fDataKind);
    stream.WriteUInt8(0);
    stream.WriteInt32(fVersion);
    stream.WriteInt16(fBrightestCode);
    stream.WriteInt16(fFaintLimit);
    stream.WriteInt16(fRows);
    stream.WriteInt16(fColumns);
    stream.WriteInt32(fChunkIndexOffset);
    stream.WriteInt32(fChunkIndexSize);
    stream.WriteExactly(fName.data(), SInt32(fName.size()));
}

void TDataFileHeader::Read(LStream& stream)
{
    fDataKind = stream.ReadUInt8();
    stream.ReadUInt8();
    fVersion = stream.ReadInt32();
    fBrightestCode = stream.ReadInt16();
    fFaintLimit = stream.ReadInt16();
    fRows = stream.ReadInt16();
    fColumns = stream.ReadInt16();
    fChunkIndexOffset = stream.ReadInt32();
    fChunkIndexSize = stream.ReadInt32();
    stream.ThrowIfFailed();
    stream.ReadExactly(fName.data(), SInt32(fName.size()));
    // A length byte beyond the field would make the name run past it.
    fName[0] = std::min<unsigned char>(fName[0], kHeaderNameFieldSize - 1);
}

void TDataFileHeader::SetName(ConstStringPtr name)
{
    fName.fill(0);
    const UInt8 length = std::min<UInt8>(name[0], kHeaderNameFieldSize - 1);
    fName[0] = length;
    std::memcpy(fName.data() + 1, name + 1, length);
}

void TDataFileHeader::SetName(const char* name)
{
    unsigned char pascal[256];
    const size_t length = std::min<size_t>(std::strlen(name), 255);
    pascal[0] = UInt8(length);
    std::memcpy(pascal + 1, name, length);
    SetName(pascal);
}

void TStarFileHeader::Write(LStream& stream) const
{
    TDataFileHeader::Write(stream);
    stream.WriteInt16(fMetaRowsPerCell);
    stream.WriteInt16(fMetaColumnsPerCell);
    stream.WriteInt16(fCapRows);
    stream.WriteInt16(fMetaRows);
    stream.WriteInt16(fMetaColumns);
    stream.WriteInt32(fMetaIndexOffset);
    stream.WriteInt32(fMetaIndexSize);
}

void TStarFileHeader::Read(LStream& stream)
{
    TDataFileHeader::Read(stream);
    fMetaRowsPerCell = stream.ReadInt16();
    fMetaColumnsPerCell = stream.ReadInt16();
    fCapRows = stream.ReadInt16();
    fMetaRows = stream.ReadInt16();
    fMetaColumns = stream.ReadInt16();
    fMetaIndexOffset = stream.ReadInt32();
    fMetaIndexSize = stream.ReadInt32();
    stream.ThrowIfFailed();
}
