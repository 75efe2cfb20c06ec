/*
 * Plays sounds on a fixed block of channel records shared through sPlayer. PlaySoundResource takes
 * a free record, opens its channel, starts the sound and queues a callback behind it. The callback
 * runs on the sound thread and does no more than mark the channel and raise the client's flag; the
 * client then has ServiceSoundChannels dispose of the channel. InitSoundChannels must come first,
 * since without records a play finds no free channel.
 */
#include "core/IndUtilitiesSound.h"

#include "toolbox/TbMemory.h"
#include "toolbox/TbResources.h"
#include "toolbox/TbSound.h"
#include "toolbox/TbTime.h"
#include "toolbox/TbWaveOutput.h"

#include <atomic>
#include <cstring>

namespace {

constexpr ResType kSoundResourceType = FourCharCode("snd ");
constexpr SInt16 kSoundDoneMark = 0x5348;   // 'SH'
constexpr SInt32 kChannelFinished = FourCharCode("SHcp");
constexpr UInt32 kCloseWaitTicks = 60;

struct SoundChannelRecord {
    TbSoundChannel channel;
    UInt32 sequence;
    Handle sound;
    SInt32 reserved;
    UInt8 savedState;
    UInt8 inUse;
    UInt8 spare;
};

struct SoundPlayer {
    SoundChannelRecord* records = nullptr;
    SInt16 count = 0;
    Boolean* finishedFlag = nullptr;
    UInt32 nextSequence = 0;
    bool ready = false;
};

SoundPlayer sPlayer;

// Runs on the sound thread: it only marks the channel and raises the flag.
void SoundCompleted(TbSoundChannel* channel, TbSoundCommand* command)
{
    if (command->param1 != kSoundDoneMark)
        return;
    // The mark goes in before the flag goes up, so whoever sees the flag also finds the mark. Both
    // stores are atomic because the client's side reads the same fields.
    std::atomic_ref<SInt32>(channel->userInfo).store(kChannelFinished);
    if (sPlayer.finishedFlag != nullptr)
        std::atomic_ref<Boolean>(*sPlayer.finishedFlag).store(1);
}

// Another channel in use playing the same handle, or nil.
SoundChannelRecord* OtherPlayerOf(Handle sound, const SoundChannelRecord* except)
{
    for (SInt16 i = 0; i < sPlayer.count; ++i) {
        SoundChannelRecord& record = sPlayer.records[i];
        if (&record != except && record.inUse && record.sound == sound)
            return &record;
    }
    return nullptr;
}

SoundChannelRecord* FreeRecord()
{
    for (SInt16 i = 0; i < sPlayer.count; ++i) {
        if (!sPlayer.records[i].inUse)
            return &sPlayer.records[i];
    }
    return nullptr;
}

void CloseChannel(SoundChannelRecord& record)
{
    TbDisposeSoundChannel(&record.channel);
    // Two channels may share one handle: the first to close must leave it locked for the other,
    // and the last puts the saved state back.
    if (OtherPlayerOf(record.sound, &record) == nullptr)
        TbSetHandleState(record.sound, record.savedState);
    record.inUse = 0;
}

OSErr OpenChannel(SoundChannelRecord& record, Handle sound, UInt32 sequence, UInt8 savedState)
{
    // Clears userInfo too: a finished mark left by the record's last sound would get the new
    // channel closed at the next service.
    std::memset(&record.channel, 0, sizeof record.channel);
    record.channel.queueLength = kSoundQueueLength;
    if (OSErr err = TbNewSoundChannel(&record.channel, SoundCompleted); err != noErr)
        return err;
    record.sequence = sequence;
    record.sound = sound;
    record.reserved = 0;
    record.savedState = savedState;
    // Set last, after the channel has opened, so a failed open leaves the record free.
    record.inUse = 1;
    return noErr;
}

OSErr StartPlaying(SoundChannelRecord& record)
{
    if (!(TbGetHandleState(record.sound) & kHandleLocked))
        TbLockHandle(record.sound);
    if (OSErr err = TbPlaySoundAsync(&record.channel, record.sound); err != noErr)
        return err;
    // Queued behind the sound, so the callback comes when the sound has played out.
    return TbDoSoundCommand(&record.channel, {kSoundCallBackCommand, kSoundDoneMark, 0});
}

void FreeRecords()
{
    TbDisposePointer(reinterpret_cast<Ptr>(sPlayer.records));
    sPlayer.records = nullptr;
    sPlayer.count = 0;
    sPlayer.ready = false;
}

} // namespace

OSErr InitSoundChannels(Boolean* finishedFlag, SInt16 count)
{
    // Channels left open would call into records that are about to go.
    CloseSoundChannels();
    // Without a device every sound would fail as it starts; the client
    // learns it once, here, and keeps its sounds quiet.
    if (!TbCurrentWaveOutput().HasDevice())
        return noHardwareErr;
    // The pointer is kept even after the channels close, so the client's flag must live as long as
    // sounds can be serviced.
    sPlayer.finishedFlag = finishedFlag;
    sPlayer.count = count == 0 ? kDefaultSoundChannelCount : count;
    Ptr block = TbNewPointer(SInt32(sPlayer.count) * SInt32(sizeof(SoundChannelRecord)));
    if (block == nullptr) {
        const OSErr err = TbMemError();
        sPlayer.count = 0;
        return err != noErr ? err : OSErr(memFullErr);
    }
    sPlayer.records = reinterpret_cast<SoundChannelRecord*>(block);
    sPlayer.ready = true;
    return noErr;
}

OSErr PlaySoundResource(SInt16 id, UInt32* sequence)
{
    Handle sound = TbGetResource(kSoundResourceType, id);
    if (sound == nullptr) {
        const OSErr err = TbResError();
        return err != noErr ? err : OSErr(resNotFound);
    }
    // A handle another channel plays is locked for now; what it gets back at
    // the end is the state that channel saved. A failure here puts back
    // the state of this moment, so that other channel keeps its lock.
    const UInt8 entryState = TbGetHandleState(sound);
    const SoundChannelRecord* other = OtherPlayerOf(sound, nullptr);
    // Example: a handle in state 0 is played twice. The first channel saves 0 and locks it; the
    // second finds it locked but copies the 0, so 0 comes back whichever closes last.
    const UInt8 savedState = other != nullptr ? other->savedState : entryState;
    TbMakeUnpurgeable(sound);
    // Used up even when no channel is free, so the numbers can skip.
    const UInt32 number = sPlayer.nextSequence++;
    SoundChannelRecord* record = FreeRecord();
    if (record == nullptr) {
        TbSetHandleState(sound, entryState);
        return kNoFreeSoundChannel;
    }
    OSErr err = OpenChannel(*record, sound, number, savedState);
    if (err == noErr)
        err = StartPlaying(*record);
    if (err != noErr) {
        TbSetHandleState(sound, entryState);
        if (record->inUse)
            CloseChannel(*record);
        return err;
    }
    if (sequence != nullptr)
        *sequence = number;
    return noErr;
}

void ServiceSoundChannels()
{
    // Cleared before the scan: a sound that ends during it raises the flag again and is caught by
    // the next call, while clearing afterwards could lose it.
    if (sPlayer.finishedFlag != nullptr)
        std::atomic_ref<Boolean>(*sPlayer.finishedFlag).store(0);
    for (SInt16 i = 0; i < sPlayer.count; ++i) {
        SoundChannelRecord& record = sPlayer.records[i];
        if (record.inUse && std::atomic_ref<SInt32>(record.channel.userInfo).load() == kChannelFinished)
            CloseChannel(record);
    }
}

OSErr StopAllChannels()
{
    for (SInt16 i = 0; i < sPlayer.count; ++i) {
        SoundChannelRecord& record = sPlayer.records[i];
        if (!record.inUse)
            continue;
        // Flush empties the queue before quiet stops the current sound, so no queued command gets
        // its turn in between.
        TbDoImmediateSoundCommand(&record.channel, {kSoundFlushCommand, 0, 0});
        TbDoImmediateSoundCommand(&record.channel, {kSoundQuietCommand, 0, 0});
        CloseChannel(record);
    }
    return noErr;
}

void CloseSoundChannels()
{
    if (!sPlayer.ready)
        return;
    StopAllChannels();
    const UInt32 start = TbTickCount();
    // The tick difference is unsigned, so it is right even when the count wraps to 0.
    while (CountSoundChannelsInUse() > 0 && TbTickCount() - start < kCloseWaitTicks) {
        if (sPlayer.finishedFlag != nullptr && std::atomic_ref<Boolean>(*sPlayer.finishedFlag).load())
            ServiceSoundChannels();
        else
            TbDelayTicks(1);
    }
    FreeRecords();
}

SInt16 CountSoundChannelsInUse()
{
    SInt16 inUse = 0;
    for (SInt16 i = 0; i < sPlayer.count; ++i)
        inUse += sPlayer.records[i].inUse;
    return inUse;
}
