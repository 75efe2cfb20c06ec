/*
 * Writes the star file header, then a zero-padded tail holding two big-endian numbers at 0 and 4
 * and the flag at 8.
 */
#include "datatools/TSAOFileHeader.h"

#include "core/LStream.h"
#include "toolbox/TbByteOrder.h"

namespace {

constexpr SInt32 kTailSize = kSAOFileHeaderSize - kStarFileHeaderSize;

} // namespace

void TSAOFileHeader::Write(LStream& stream) const
{
    TStarFileHeader::Write(stream);
    UInt8 tail[kTailSize] = {};
    TbBigEndian::WriteS32(tail, fAuxiliaryOffset);
    TbBigEndian::WriteS32(tail + 4, fAuxiliaryLength);
    tail[8] = fFlag;
    stream.WriteExactly(tail, kTailSize);
}
