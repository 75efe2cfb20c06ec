// The headers at the start of a chunked star file. TDataFileHeader is the
// part every chunked file has (86 bytes: kind, version, brightest and faint
// codes, the grid and the chunk index); TStarFileHeader adds the meta grid
// and the meta index (18 bytes). Converters derive their own headers from
// TStarFileHeader and append their fields after its 104 bytes.
#pragma once

#include "layers/StarFileLayout.h"
#include "toolbox/ToolboxTypes.h"

#include <array>

class LStream;

class TDataFileHeader {
public:
    TDataFileHeader() = default;
    virtual ~TDataFileHeader() = default;

    // The fields in file order at the stream's marker. Read throws the
    // stream's error when the stream ends inside the header.
    virtual void Write(LStream& stream) const;
    virtual void Read(LStream& stream);
    // Bytes Write puts out.
    virtual SInt32 StreamLength() const { return kDataFileHeaderSize; }

    // The name field: up to 63 characters; a longer name is cut.
    void SetName(ConstStringPtr name);
    void SetName(const char* name);
    const unsigned char* Name() const { return fName.data(); }

    UInt8 fDataKind = 0;
    SInt32 fVersion = kStarFileVersion;
    SInt16 fBrightestCode = kNoMagnitudeCode;
    SInt16 fFaintLimit = kNoMagnitudeCode;
    SInt16 fRows = 0;
    SInt16 fColumns = 0;
    SInt32 fChunkIndexOffset = 0;
    SInt32 fChunkIndexSize = 0;

private:
    // The fields in file order, for reading and writing alike.
    template <typename Fields, typename Header>
    static void StoredFields(Fields& fields, Header& header);

    // Length byte, characters, zeros to the end of the field.
    std::array<unsigned char, kHeaderNameFieldSize> fName{};
};

class TStarFileHeader : public TDataFileHeader {
public:
    void Write(LStream& stream) const override;
    void Read(LStream& stream) override;
    SInt32 StreamLength() const override { return kStarFileHeaderSize; }

    SInt16 fMetaRowsPerCell = 0;      // P
    SInt16 fMetaColumnsPerCell = 0;   // Q
    SInt16 fCapRows = 0;              // K
    SInt16 fMetaRows = 0;             // MR
    SInt16 fMetaColumns = 0;          // MC
    SInt32 fMetaIndexOffset = 0;
    SInt32 fMetaIndexSize = 0;

private:
    template <typename Fields, typename Header>
    static void StoredFields(Fields& fields, Header& header);
};
