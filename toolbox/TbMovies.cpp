#include "toolbox/TbMovies.h"

#include "toolbox/TbMemory.h"

OSErr TbAddMediaSample(Media media, Handle data, SInt32 offset, UInt32 size, TimeValue duration,
                       Handle /*description*/, SInt32 count, SInt16 /*flags*/, TimeValue* outSampleTime)
{
    if (media == nullptr || data == nullptr || offset < 0 || count < 1 || duration < 1
        || UInt64(offset) + size > UInt64(TbGetHandleSize(data)))
        return paramErr;
    if (outSampleTime != nullptr)
        *outSampleTime = media->duration;
    media->sampleCount += count;
    media->duration += duration * count;
    return noErr;
}
