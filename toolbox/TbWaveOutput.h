// The wave output that sound channels play through: the system's wave
// output device, or one a test installs in its place.
#pragma once

#include "toolbox/TbSoundResource.h"

#include <memory>

// One open stream of samples of a fixed format.
class TbWaveVoice {
public:
    virtual ~TbWaveVoice() = default;   // stops at once and closes the stream

    // Starts playing a block after the one playing now has finished. The
    // block stays the caller's, untouched until Finished answers true.
    virtual OSErr Play(const UInt8* samples, UInt32 byteCount) = 0;

    // True once every block given has played to its end.
    virtual bool Finished() = 0;
};

class TbWaveOutput {
public:
    virtual ~TbWaveOutput() = default;

    // False where no output device exists at all.
    virtual bool HasDevice() = 0;

    // A stream of the format, or nil with err set: noHardwareErr without a
    // device, badFormat for a format the device refuses.
    virtual std::unique_ptr<TbWaveVoice> OpenVoice(const TbWaveFormat& format, OSErr& err) = 0;
};

// The output in use: the system's, unless a test installed its own (nil
// restores the system's).
TbWaveOutput& TbCurrentWaveOutput();
void TbSetWaveOutputForTesting(TbWaveOutput* output);

// The system's wave output.
TbWaveOutput& TbSystemWaveOutput();

// An output calls this, from any thread, when a block may have finished:
// the channels then move on to their next commands.
void TbWaveBlocksFinished();
