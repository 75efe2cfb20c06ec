// Sound channels: each plays sampled sounds asynchronously, one after the
// other, through a queue of commands. A callback command calls the channel's
// completion routine once everything queued before it has played; the
// routine runs on the Toolbox's sound thread, so it should only set flags.
//
// The record is the caller's: it clears it, sets the queue length and keeps
// it in place until the channel is disposed. A sound handle given to
// TbPlaySoundAsync must stay locked until the channel has played it.
#pragma once

#include "toolbox/ToolboxTypes.h"

constexpr SInt16 kSoundQueueLength = 128;

// Commands: a callback calls the completion routine; quiet stops the sound
// playing now (the queue goes on); flush drops the queued commands.
constexpr UInt16 kSoundQuietCommand = 3;
constexpr UInt16 kSoundFlushCommand = 4;
constexpr UInt16 kSoundCallBackCommand = 13;

struct TbSoundCommand {
    UInt16 command;
    SInt16 param1;
    SInt32 param2;
};

struct TbSoundChannel;
struct TbSoundPlayback;
using TbSoundCompletionProc = void (*)(TbSoundChannel* channel, TbSoundCommand* command);

struct TbSoundChannel {
    TbSoundCompletionProc completion;
    SInt32 userInfo;        // the owner's
    SInt16 queueLength;     // 1 to kSoundQueueLength, set before opening
    SInt16 queueHead;
    SInt16 queueCount;
    TbSoundCommand queue[kSoundQueueLength];
    TbSoundPlayback* playback;  // the Toolbox's; nil while the channel is closed
};

// Opens the channel: noHardwareErr where there is no sound device,
// badChannel for a queue length outside 1 to kSoundQueueLength.
OSErr TbNewSoundChannel(TbSoundChannel* channel, TbSoundCompletionProc completion);

// Stops the channel at once, drops its queue and closes it.
OSErr TbDisposeSoundChannel(TbSoundChannel* channel);

// Queues every sampled sound of an 'snd ' resource. badFormat for a resource
// that cannot be played, queueFull without room for all of it; when the
// channel was idle the first sound starts now, and an error starting it
// (such as a format the device refuses) is answered here.
OSErr TbPlaySoundAsync(TbSoundChannel* channel, Handle sound);

// Queues a callback command (queueFull without room).
OSErr TbDoSoundCommand(TbSoundChannel* channel, const TbSoundCommand& command);

// Carries out a quiet or flush command now, ahead of the queue.
OSErr TbDoImmediateSoundCommand(TbSoundChannel* channel, const TbSoundCommand& command);
