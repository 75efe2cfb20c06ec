// The auxiliary data of a star file: the names and designations of its
// named objects, one record each, read once into memory. A record is three
// big-endian 16-bit words (the byte offset of the object's record in its
// cell's run, the cell's column and row), a 16-bit text length rounded up
// to even, and the text. A locator is a record's offset in the block.
//
// Every locator and length is checked against the block: a locator outside
// it gives an empty text, and a record that does not fit ends a walk.
#pragma once

#include "toolbox/ToolboxTypes.h"

#include <string>
#include <vector>

class LStream;

constexpr SInt32 kAuxRecordHeaderSize = 8;

struct TAuxRecordHeader {
    SInt16 offset = 0;
    SInt16 column = 0;
    SInt16 row = 0;
    SInt16 length = 0;
};

class TAuxDataBlock {
public:
    // Reads size bytes at offset of the stream; a block outside the stream
    // or without the memory for it is reported and left empty, and a failed
    // read is thrown.
    TAuxDataBlock(SInt32 size, SInt32 offset, LStream& stream);

    // The text of the record at the locator; empty outside the block.
    std::string GetText(SInt32 locator) const;
    // The first tab field of the text.
    std::string GetName(SInt32 locator) const;
    // The record at the position, and the position moved past it; false at
    // the end or at a record that does not fit the block (which ends the
    // walk).
    Boolean ReadNextRecord(std::string& outText, TAuxRecordHeader& outHeader);
    void Rewind();
    Boolean IsAtEnd() const { return fPosition < 0; }
    SInt32 GetSize() const { return SInt32(fData.size()); }

private:
    // The record's header at the locator; false when it or its text lies
    // outside the block or its length is negative.
    Boolean ReadHeader(SInt32 locator, TAuxRecordHeader& outHeader) const;

    std::vector<UInt8> fData;
    SInt32 fPosition = -1;
};
