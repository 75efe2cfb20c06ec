/*
 * Loads the names block of a star file into memory and reads its records in two ways: by locator,
 * or in file order from a kept position. Both go through ReadHeader, which checks header and text
 * against the block before the text is touched. A position of -1 marks the end of the walk until
 * Rewind.
 */
#include "layers/TAuxDataBlock.h"

#include "core/LStream.h"
#include "core/UDebugging.h"
#include "toolbox/TbByteOrder.h"

#include <new>

TAuxDataBlock::TAuxDataBlock(SInt32 size, SInt32 offset, LStream& stream)
{
    if (size <= 0)
        return;
    // The sum is taken in 64 bits, so a large offset cannot wrap past the check.
    if (offset < 0 || SInt64(offset) + size > stream.GetLength()) {
        SignalString_("The names lie outside the star file (SAOStars)");
        return;
    }
    try {
        fData.resize(size_t(size));
        stream.MoveMarker(offset, 1);
        stream.ReadExactly(fData.data(), size);
    } catch (const std::bad_alloc&) {
        SignalString_("No memory for the names of the star file (SAOStars)");
        fData.clear();
    }
    Rewind();
}

Boolean TAuxDataBlock::ReadHeader(SInt32 locator, TAuxRecordHeader& outHeader) const
{
    if (locator < 0 || SInt64(locator) + kAuxRecordHeaderSize > SInt64(fData.size()))
        return false;
    const UInt8* at = fData.data() + locator;
    outHeader.offset = TbBigEndian::ReadS16(at);
    outHeader.column = TbBigEndian::ReadS16(at + 2);
    outHeader.row = TbBigEndian::ReadS16(at + 4);
    outHeader.length = TbBigEndian::ReadS16(at + 6);
    return outHeader.length >= 0 &&
           SInt64(locator) + kAuxRecordHeaderSize + outHeader.length <= SInt64(fData.size());
}

std::string TAuxDataBlock::GetText(SInt32 locator) const
{
    TAuxRecordHeader header;
    if (!ReadHeader(locator, header))
        return {};
    const char* text = reinterpret_cast<const char*>(fData.data() + locator + kAuxRecordHeaderSize);
    std::string result(text, size_t(header.length));
    // The length was made even with a zero byte, which is no part of it.
    if (!result.empty() && result.back() == '\0')
        result.pop_back();
    return result;
}

std::string TAuxDataBlock::GetName(SInt32 locator) const
{
    const std::string text = GetText(locator);
    // Without a TAB, find gives npos and the whole text is the name.
    return text.substr(0, text.find('\t'));
}

Boolean TAuxDataBlock::ReadNextRecord(std::string& outText, TAuxRecordHeader& outHeader)
{
    outText.clear();
    if (fPosition < 0)
        return false;
    if (!ReadHeader(fPosition, outHeader)) {
        fPosition = -1;
        return false;
    }
    outText = GetText(fPosition);
    // The step uses the stored length, padding byte included: a length of 6 moves on 14 bytes. The
    // text from GetText may be one byte shorter.
    fPosition += kAuxRecordHeaderSize + outHeader.length;
    if (fPosition >= SInt32(fData.size()))
        fPosition = -1;
    return true;
}

void TAuxDataBlock::Rewind()
{
    fPosition = fData.empty() ? -1 : 0;
}
