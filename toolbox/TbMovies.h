// Movie media: the track data that recorded frames are added to. A medium
// counts its samples and their total duration; writing them into a movie
// file comes with the movie writer.
#pragma once

#include "toolbox/ToolboxTypes.h"

using TimeValue = SInt32;

struct TbMediaRecord {
    SInt32 sampleCount = 0;
    TimeValue duration = 0;
    // Units of duration per second.
    TimeValue timeScale = 600;
};
using Media = TbMediaRecord*;

// Adds count samples of the data, each lasting duration, to the media; the
// data stays the caller's. paramErr for no media, no data, a size beyond
// the data or a count or duration below 1.
OSErr TbAddMediaSample(Media media, Handle data, SInt32 offset, UInt32 size, TimeValue duration,
                       Handle description, SInt32 count, SInt16 flags, TimeValue* outSampleTime);
