// Reading sampled sounds out of 'snd ' resources: format 1 (one or more data
// formats) or format 2, whose buffer or sound commands name sound headers by
// their offset in the resource. Standard headers (8-bit mono) and extended
// headers (8 or 16 bits, one or more channels) are read; compressed headers
// are refused. Every offset and length is checked against the resource's
// size, since the resource comes from a file.
#pragma once

#include "toolbox/ToolboxTypes.h"

#include <vector>

// PCM as the wave output takes it: 8-bit samples unsigned (0x80 silence),
// 16-bit samples signed; channels interleaved.
struct TbWaveFormat {
    UInt32 framesPerSecond;
    UInt16 channels;
    UInt16 bitsPerSample;
};

constexpr bool operator==(const TbWaveFormat& a, const TbWaveFormat& b)
{
    return a.framesPerSecond == b.framesPerSecond && a.channels == b.channels &&
           a.bitsPerSample == b.bitsPerSample;
}

// One sampled sound inside a resource: its format and its samples, which
// stay in the resource's block (16-bit samples there are big-endian).
struct TbSampledSound {
    TbWaveFormat format;
    const UInt8* samples;
    UInt32 sampleBytes;
};

// The sounds of the resource's bytes, in the order its commands play them;
// badFormat when the resource is damaged or holds no sampled sound.
OSErr TbReadSoundResource(const UInt8* data, SInt32 size, std::vector<TbSampledSound>& sounds);

// The samples of a sound converted to the wave output's order (16-bit
// samples little-endian).
void TbConvertSamples(const TbSampledSound& sound, std::vector<UInt8>& out);
