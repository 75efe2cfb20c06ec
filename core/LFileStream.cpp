#include "core/LFileStream.h"

#include "core/UDebugging.h"
#include "toolbox/Toolbox.h"

#include <limits>

// Origins 1 and 3 are handed to the file system as they are.
static_assert(kStreamFromStart == kFileFromStart && kStreamFromMarker == kFileFromMark);

LFileStream::LFileStream(const FileSpec& spec) : LFile(spec)
{
}

LFileStream::~LFileStream() = default;

void LFileStream::MoveMarker(SInt32 offset, UInt8 origin)
{
    SInt16 fileOrigin = origin;
    if (origin == kStreamFromEnd) {
        // The file system adds an end offset to the length; negating the
        // smallest offset would overflow, and both lie beyond the end anyway.
        fileOrigin = kFileFromEnd;
        offset = offset == std::numeric_limits<SInt32>::min() ? std::numeric_limits<SInt32>::max()
                                                              : -offset;
    }
    ThrowIfOSErr_(TbSetFilePosition(GetDataFileRef(), fileOrigin, offset));
}

SInt32 LFileStream::GetMarker() const
{
    SInt32 position = 0;
    ThrowIfOSErr_(TbGetFilePosition(GetDataFileRef(), &position));
    return position;
}

void LFileStream::ChangeLength(SInt32 length)
{
    ThrowIfOSErr_(TbSetFileLength(GetDataFileRef(), length));
    LStream::ChangeLength(length);
}

SInt32 LFileStream::GetLength() const
{
    SInt32 length = 0;
    ThrowIfOSErr_(TbGetFileLength(GetDataFileRef(), &length));
    return length;
}

OSErr LFileStream::PutBytes(const void* buffer, SInt32& count)
{
    return TbWriteFile(GetDataFileRef(), &count, buffer);
}

OSErr LFileStream::GetBytes(void* buffer, SInt32& count)
{
    return TbReadFile(GetDataFileRef(), &count, buffer);
}
