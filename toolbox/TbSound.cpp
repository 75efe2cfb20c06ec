/*
 * Runs the sound channels. Each has a ring of commands in the caller's record and, beside it, a
 * playback with the sounds, the voice and the samples being played. The calls that queue commands
 * end in Advance, which carries them out until a sound is playing; TbWaveBlocksFinished calls it
 * again for every open channel when output ends. Each queued buffer command has exactly one entry
 * in the playback's sounds, so the two are filled, taken and cleared together under SoundLock.
 */
#include "toolbox/TbSound.h"

#include "toolbox/TbMemory.h"
#include "toolbox/TbSoundResource.h"
#include "toolbox/TbWaveOutput.h"

#include <windows.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

// What the Toolbox keeps for an open channel beside its record.
struct TbSoundPlayback {
    // Each entry points into the sound handle's block and owns no samples.
    std::deque<TbSampledSound> sounds;  // of the queued buffer commands, in order
    std::unique_ptr<TbWaveVoice> voice;
    TbWaveFormat voiceFormat{};
    std::vector<UInt8> block;           // the samples playing now
    bool playing = false;
};

namespace {

// Plays the next of the channel's queued sounds; only TbPlaySoundAsync
// queues it, so each has its sound waiting in the playback.
constexpr UInt16 kSoundBufferCommand = 81;

// The client's thread and the output's completion thread both move the
// channels on; one lock keeps their queues and playbacks whole.
class SoundLock {
public:
    // A critical section can be entered again by the thread that holds it, so a nested call on
    // that thread does not block itself.
    SoundLock() { EnterCriticalSection(&Section()); }
    ~SoundLock() { LeaveCriticalSection(&Section()); }
    SoundLock(const SoundLock&) = delete;
    SoundLock& operator=(const SoundLock&) = delete;

private:
    static CRITICAL_SECTION& Section()
    {
        // Made on first use, which the language guards against two threads at once, and never
        // deleted, so that it can still be used while the program exits.
        static CRITICAL_SECTION* section = [] {
            auto* made = new CRITICAL_SECTION;
            InitializeCriticalSection(made);
            return made;
        }();
        return *section;
    }
};

TbWaveOutput* sTestOutput = nullptr;

// Never destroyed: the watcher thread may still look at it while the
// program exits.
std::vector<TbSoundChannel*>& OpenChannels()
{
    static auto* channels = new std::vector<TbSoundChannel*>;
    return *channels;
}

bool IsOpen(const TbSoundChannel* channel)
{
    return channel != nullptr && channel->playback != nullptr;
}

// Checked for the whole count before the first Push, so a resource is queued entirely or not at
// all: with length 4 and 3 queued, two more are refused.
bool HasRoom(const TbSoundChannel* channel, size_t count)
{
    return channel->queueCount + count <= size_t(channel->queueLength);
}

void Push(TbSoundChannel* channel, const TbSoundCommand& command)
{
    // The ring wraps at queueLength: with length 4, head 3 and count 2, the command goes into slot
    // 1. In a full ring this slot is the head, so without HasRoom the oldest command would be
    // lost.
    channel->queue[(channel->queueHead + channel->queueCount) % channel->queueLength] = command;
    ++channel->queueCount;
}

// The queue must not be empty. The command is answered by value because its slot may be filled
// again at once.
TbSoundCommand Pop(TbSoundChannel* channel)
{
    const TbSoundCommand command = channel->queue[channel->queueHead];
    channel->queueHead = SInt16((channel->queueHead + 1) % channel->queueLength);
    --channel->queueCount;
    return command;
}

// Both sides are emptied together, or later buffer commands would take the wrong sounds. A sound
// already playing goes on from its own block.
void Flush(TbSoundChannel* channel)
{
    channel->queueHead = 0;
    channel->queueCount = 0;
    channel->playback->sounds.clear();
}

OSErr OpenVoiceFor(TbSoundPlayback& playback, const TbWaveFormat& format)
{
    if (playback.voice != nullptr && playback.voiceFormat == format)
        return noErr;
    // The old voice is closed before the new one opens. If opening fails the voice stays nil, so
    // the stale voiceFormat is not matched next time.
    playback.voice.reset();
    OSErr err = noErr;
    playback.voice = TbCurrentWaveOutput().OpenVoice(format, err);
    if (playback.voice == nullptr)
        return err != noErr ? err : OSErr(noHardwareErr);
    playback.voiceFormat = format;
    return noErr;
}

OSErr StartSound(TbSoundPlayback& playback, const TbSampledSound& sound)
{
    // An empty sound succeeds without setting playing, so Advance moves straight on to the next
    // command.
    if (sound.sampleBytes == 0)
        return noErr;
    if (OSErr err = OpenVoiceFor(playback, sound.format); err != noErr)
        return err;
    // Refills the block the voice played from, so this may run only when nothing is playing;
    // Advance sees to that.
    TbConvertSamples(sound, playback.block);
    if (OSErr err = playback.voice->Play(playback.block.data(), UInt32(playback.block.size())); err != noErr)
        return err;
    playback.playing = true;
    return noErr;
}

// Carries out queued commands until a sound is playing or the queue is
// empty; answers the error of the first sound that could not start.
OSErr Advance(TbSoundChannel* channel)
{
    TbSoundPlayback& playback = *channel->playback;
    OSErr first = noErr;
    for (;;) {
        if (playback.playing) {
            // Still sounding: the rest of the queue waits for the next call of Advance.
            if (!playback.voice->Finished())
                return first;
            playback.playing = false;
        }
        if (channel->queueCount == 0)
            return first;
        TbSoundCommand command = Pop(channel);
        if (command.command == kSoundBufferCommand) {
            const TbSampledSound sound = playback.sounds.front();
            playback.sounds.pop_front();
            // A sound that fails does not hold up the queue. If the first of two is refused, the
            // second still starts, callbacks still run, and the first error is answered.
            const OSErr err = StartSound(playback, sound);
            if (first == noErr)
                first = err;
        } else if (command.command == kSoundCallBackCommand && channel->completion != nullptr) {
            // Called with the lock held, so other threads' channel calls wait until the routine
            // returns. It gets a local copy of the command, not the queue's slot.
            channel->completion(channel, &command);
        }
    }
}

} // namespace

TbWaveOutput& TbCurrentWaveOutput()
{
    return sTestOutput != nullptr ? *sTestOutput : TbSystemWaveOutput();
}

void TbSetWaveOutputForTesting(TbWaveOutput* output)
{
    sTestOutput = output;
}

void TbWaveBlocksFinished()
{
    SoundLock lock;
    // Nothing tells which channel's block ended, so all are tried; one that is still playing
    // returns at once. Errors have no caller to go to here and are dropped.
    for (TbSoundChannel* channel : OpenChannels())
        Advance(channel);
}

OSErr TbNewSoundChannel(TbSoundChannel* channel, TbSoundCompletionProc completion)
{
    // A playback that is not nil means the channel is already open, which is why the record must
    // be cleared before its first use.
    if (channel == nullptr || channel->playback != nullptr || channel->queueLength < 1 ||
        channel->queueLength > kSoundQueueLength)
        return badChannel;
    if (!TbCurrentWaveOutput().HasDevice())
        return noHardwareErr;
    SoundLock lock;
    channel->completion = completion;
    channel->queueHead = 0;
    channel->queueCount = 0;
    channel->playback = new TbSoundPlayback;
    OpenChannels().push_back(channel);
    return noErr;
}

OSErr TbDisposeSoundChannel(TbSoundChannel* channel)
{
    SoundLock lock;
    if (!IsOpen(channel))
        return badChannel;
    auto& channels = OpenChannels();
    // Every listed channel must have a playback, since Advance uses it unchecked; so the channel
    // leaves the list before its playback goes.
    channels.erase(std::find(channels.begin(), channels.end(), channel));
    delete channel->playback;   // its voice stops at once
    channel->playback = nullptr;
    channel->queueHead = 0;
    channel->queueCount = 0;
    return noErr;
}

OSErr TbPlaySoundAsync(TbSoundChannel* channel, Handle sound)
{
    if (sound == nullptr || *sound == nullptr)
        return nilHandleErr;
    std::vector<TbSampledSound> sounds;
    const auto* data = reinterpret_cast<const UInt8*>(*sound);
    // The whole resource is read before anything is queued, so one that turns out bad halfway
    // leaves the channel as it was.
    if (OSErr err = TbReadSoundResource(data, TbGetHandleSize(sound), sounds); err != noErr)
        return err;
    SoundLock lock;
    if (!IsOpen(channel))
        return badChannel;
    if (!HasRoom(channel, sounds.size()))
        return queueFull;
    for (const TbSampledSound& each : sounds) {
        Push(channel, {kSoundBufferCommand, 0, 0});
        channel->playback->sounds.push_back(each);
    }
    // Answers noErr while an earlier sound is still playing. The error may also belong to a sound
    // queued before these, if its turn came during this call.
    return Advance(channel);
}

OSErr TbDoSoundCommand(TbSoundChannel* channel, const TbSoundCommand& command)
{
    // A buffer command from outside would have no sound waiting in the playback, so only callbacks
    // are accepted.
    if (command.command != kSoundCallBackCommand)
        return paramErr;
    SoundLock lock;
    if (!IsOpen(channel))
        return badChannel;
    if (!HasRoom(channel, 1))
        return queueFull;
    Push(channel, command);
    // On an idle channel the completion routine runs here, before this call returns. An error from
    // a sound started on the way is not answered, as the callback itself was queued.
    Advance(channel);
    return noErr;
}

OSErr TbDoImmediateSoundCommand(TbSoundChannel* channel, const TbSoundCommand& command)
{
    SoundLock lock;
    if (!IsOpen(channel))
        return badChannel;
    switch (command.command) {
    case kSoundQuietCommand:
        channel->playback->voice.reset();
        // Must go with the voice, because Advance asks the voice whenever playing is set.
        channel->playback->playing = false;
        // Starts the next queued sound at once. To silence a channel altogether, flush first and
        // then quiet.
        Advance(channel);
        return noErr;
    case kSoundFlushCommand:
        Flush(channel);
        return noErr;
    default:
        return paramErr;
    }
}
