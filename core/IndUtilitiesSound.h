// The program's sound player: 'snd ' resources played asynchronously over a
// fixed set of sound channels. A channel that has finished sets the client's
// flag; the client then calls ServiceSoundChannels to close it.
//
// While a sound plays, its resource handle is locked and unpurgeable; once
// the last channel playing it closes, the handle gets back the state it had
// before the first of them started.
#pragma once

#include "toolbox/ToolboxTypes.h"

// Answered by PlaySoundResource when every channel is busy.
constexpr OSErr kNoFreeSoundChannel = 1;
constexpr SInt16 kDefaultSoundChannelCount = 4;

// Sets up count channels (0: four); a set made earlier is closed first.
// The completion routine sets *finishedFlag to 1. 0, noHardwareErr where
// there is no sound device, or the memory error.
OSErr InitSoundChannels(Boolean* finishedFlag, SInt16 count);

// Plays the 'snd ' resource id on a free channel; *sequence (when given)
// receives the number of the sound. 0, kNoFreeSoundChannel, the resource
// error, or the channel's; after a failure no channel is left in use and the
// handle's state is as it was.
OSErr PlaySoundResource(SInt16 id, UInt32* sequence);

// Clears the client's flag and closes every channel whose sound has finished.
void ServiceSoundChannels();

// Silences and closes every channel in use.
OSErr StopAllChannels();

// Stops everything, waits at most a second for the channels to close, and
// frees them.
void CloseSoundChannels();

// The channels in use now.
SInt16 CountSoundChannelsInUse();
