/*
 * Checks sampled sound resources, from parsing their bytes to playing them through a sound
 * channel. StandardSound builds a small valid resource, which the parser test damages in several
 * ways and the channel tests play. Those channel tests run on a fake output where a sound ends
 * when the test calls FinishAll, so the order of sounds and callbacks is checked without waiting.
 * CountCompletion records the callbacks in shared counters, and the count is set to 0 before each
 * test that uses it. The system output is tried once at the end, in real time.
 */
#include "toolbox/TbMemory.h"
#include "toolbox/TbResources.h"
#include "toolbox/TbSound.h"
#include "toolbox/TbSoundResource.h"
#include "toolbox/TbTime.h"

#include "support/open_test_layouts.h"
#include "support/sound_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <utility>
#include <vector>

namespace {

using TestSupport::FakeWaveOutput;
using TestSupport::InstalledWaveOutput;

// A format 1 resource of one buffer command and a standard header of the
// given samples at 11025 frames per second.
std::vector<UInt8> StandardSound(const std::vector<UInt8>& samples)
{
    // Format 1, one data format of type 5, one command. The last four bytes are the offset of the
    // header, 20, which is the length of this prefix; adding bytes here means changing that
    // offset.
    std::vector<UInt8> out = {0, 1, 0, 1, 0, 5, 0, 0, 0, 0x80, 0, 1, 0x80, 0x51, 0, 0, 0, 0, 0, 20};
    // Resource numbers are stored high byte first, so the shifts run from 24 down to 0.
    auto put32 = [&out](UInt32 value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(UInt8(value >> shift));
    };
    put32(0);                       // the samples follow the header
    put32(UInt32(samples.size()));
    // The rate is 16.16 fixed point: the whole part, 11025, sits in the upper 16 bits and the
    // fraction is 0.
    put32(11025u << 16);
    put32(0);                       // no loop
    put32(0);
    out.push_back(0);               // standard encoding
    out.push_back(60);              // base note
    for (UInt8 sample : samples)
        out.push_back(sample);
    return out;
}

Handle HandleOf(const std::vector<UInt8>& bytes)
{
    Handle handle = TbNewHandle(SInt32(bytes.size()));
    std::memcpy(*handle, bytes.data(), bytes.size());
    return handle;
}

class SoundLayouts : public ::testing::Test {
protected:
    // The assignment inside the assertion keeps the reference for TearDown; a failure to open ends
    // the test before its body runs.
    void SetUp() override { ASSERT_GT(fFile = TestSupport::OpenTestLayouts(), 0); }
    void TearDown() override { TbCloseResourceFile(fFile); }

    static std::vector<TbSampledSound> Read(Handle sound)
    {
        std::vector<TbSampledSound> sounds;
        EXPECT_EQ(TbReadSoundResource(reinterpret_cast<UInt8*>(*sound), TbGetHandleSize(sound), sounds), noErr);
        return sounds;
    }

    SInt16 fFile = -1;
};

TEST_F(SoundLayouts, CompiledTonesReadBackWithTheirFormats)
{
    // Both tones have 160 bytes at 8000 frames per second: 160 frames or 20 ms at 8 bits, but 80
    // frames or 10 ms at 16 bits.
    const auto eight = Read(TbGetResource(FourCharCode("snd "), 1700));
    ASSERT_EQ(eight.size(), 1u);
    EXPECT_EQ(eight[0].format, (TbWaveFormat{8000, 1, 8}));
    EXPECT_EQ(eight[0].sampleBytes, 160u);
    EXPECT_EQ(eight[0].samples[0], 0x80) << "a sine starts at silence";

    const auto sixteen = Read(TbGetResource(FourCharCode("snd "), 1701));
    ASSERT_EQ(sixteen.size(), 1u);
    EXPECT_EQ(sixteen[0].format, (TbWaveFormat{8000, 1, 16}));
    EXPECT_EQ(sixteen[0].sampleBytes, 160u);
    // The third sample of 500 Hz at 8000: 0.5 * 32767 * sin(pi / 4) = 11585 = 0x2D41.
    std::vector<UInt8> converted;
    TbConvertSamples(sixteen[0], converted);
    // The third 16-bit sample occupies bytes 4 and 5. The resource holds its high byte first, and
    // the conversion swaps the two.
    EXPECT_EQ(sixteen[0].samples[4], 0x2D);
    EXPECT_EQ(converted[4], 0x41) << "16-bit samples go to the device little-endian";
    EXPECT_EQ(converted[5], 0x2D);
}

TEST(SoundResource, DamagedResourcesAreRefused)
{
    const std::vector<UInt8> good = StandardSound({1, 2, 3});
    // The length of the part before the sound header, so kHeader + n is byte n of the header.
    constexpr size_t kHeader = 20;
    struct Case {
        const char* what;
        std::vector<std::pair<size_t, UInt8>> patches;
        size_t length;
    };
    // Each case breaks one thing. Setting byte 18 to 0x7F makes the header offset 0x7F14, far past
    // the end; byte 7 of the header makes the sample count 4 where 3 are present; clearing bytes 8
    // and 9 removes the whole part of the rate. Length 15 ends inside the command that starts at
    // byte 12, and 30 inside the 22-byte header that starts at 20.
    const Case cases[] = {
        {"format 3", {{1, 3}}, good.size()},
        {"a data format that is not sampled sound", {{5, 3}}, good.size()},
        {"a header offset past the end", {{18, 0x7F}}, good.size()},
        {"no command that plays", {{12, 0x00}}, good.size()},
        {"samples held elsewhere", {{kHeader + 3, 1}}, good.size()},
        {"more samples than the resource holds", {{kHeader + 7, 4}}, good.size()},
        {"a rate of 0", {{kHeader + 8, 0}, {kHeader + 9, 0}}, good.size()},
        {"a compressed header", {{kHeader + 20, 0xFE}}, good.size()},
        {"cut inside the commands", {}, 15},
        {"cut inside the header", {}, 30},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that damage does not add up.
        std::vector<UInt8> bytes = good;
        for (auto [offset, value] : c.patches)
            bytes[offset] = value;
        std::vector<TbSampledSound> sounds;
        EXPECT_EQ(TbReadSoundResource(bytes.data(), SInt32(c.length), sounds), badFormat) << c.what;
        EXPECT_TRUE(sounds.empty()) << c.what;
    }
    // The undamaged bytes must be accepted, or the refusals above could all have some other cause.
    std::vector<TbSampledSound> sounds;
    ASSERT_EQ(TbReadSoundResource(good.data(), SInt32(good.size()), sounds), noErr);
    EXPECT_EQ(sounds[0].format, (TbWaveFormat{11025, 1, 8}));
    EXPECT_EQ(sounds[0].sampleBytes, 3u);
}

// Counts the callback commands that reached the completion routine.
std::atomic<int> sCompletions{0};
// Holds param1 of the latest callback command, which shows that the value given when queueing
// arrives unchanged. Atomic, so a callback on another thread can be read without a data race.
std::atomic<int> sLastMark{0};

void CountCompletion(TbSoundChannel*, TbSoundCommand* command)
{
    ++sCompletions;
    sLastMark = command->param1;
}

class SoundChannels : public ::testing::Test {
protected:
    void SetUp() override
    {
        sCompletions = 0;
        // Zeroing leaves playback null, which TearDown takes to mean that there is no open
        // channel. The queue length must be set before the channel is opened, as 0 is refused.
        std::memset(&fChannel, 0, sizeof fChannel);
        fChannel.queueLength = kSoundQueueLength;
    }
    void TearDown() override
    {
        // The channel goes first, so that no sound is playing or queued when the handles are
        // disposed of.
        if (fChannel.playback != nullptr)
            TbDisposeSoundChannel(&fChannel);
        for (Handle each : fHandles)
            TbDisposeHandle(each);
    }

    Handle Sound(const std::vector<UInt8>& samples)
    {
        // The handle is kept until TearDown, so the sound data outlives its playing and its time
        // in the queue.
        fHandles.push_back(HandleOf(StandardSound(samples)));
        return fHandles.back();
    }

    FakeWaveOutput fOutput;
    // Declared after fOutput, which it installs, so it is destroyed before it.
    InstalledWaveOutput fInstalled{fOutput};
    TbSoundChannel fChannel;
    std::vector<Handle> fHandles;
};

TEST_F(SoundChannels, SoundsPlayInTurnAndTheCallbackComesAfterTheLast)
{
    ASSERT_EQ(TbNewSoundChannel(&fChannel, CountCompletion), noErr);
    ASSERT_EQ(TbPlaySoundAsync(&fChannel, Sound({1, 2})), noErr);
    ASSERT_EQ(TbPlaySoundAsync(&fChannel, Sound({3})), noErr);
    ASSERT_EQ(TbDoSoundCommand(&fChannel, {kSoundCallBackCommand, 0x5348, 0}), noErr);
    ASSERT_EQ(fOutput.played.size(), 1u) << "the second waits for the first";
    EXPECT_EQ(fOutput.opened.size(), 1u);
    // Ends the first sound only: the second starts during this call and is still playing
    // afterwards, so the callback queued behind it has not run yet.
    fOutput.FinishAll();
    ASSERT_EQ(fOutput.played.size(), 2u);
    EXPECT_EQ(fOutput.played[1], std::vector<UInt8>{3});
    EXPECT_EQ(fOutput.opened.size(), 1u) << "the same format keeps its voice";
    EXPECT_EQ(sCompletions, 0);
    fOutput.FinishAll();
    EXPECT_EQ(sCompletions, 1);
    EXPECT_EQ(sLastMark, 0x5348);
}

TEST_F(SoundChannels, FlushDropsTheQueueAndQuietStopsTheSoundPlaying)
{
    ASSERT_EQ(TbNewSoundChannel(&fChannel, CountCompletion), noErr);
    ASSERT_EQ(TbPlaySoundAsync(&fChannel, Sound({1})), noErr);
    ASSERT_EQ(TbPlaySoundAsync(&fChannel, Sound({2})), noErr);
    ASSERT_EQ(TbDoSoundCommand(&fChannel, {kSoundCallBackCommand, 1, 0}), noErr);
    // Flush removes the second sound and the callback but leaves the first sound playing, and
    // quiet then stops that one. In the opposite order, quiet would let the queue go on to the
    // second sound.
    ASSERT_EQ(TbDoImmediateSoundCommand(&fChannel, {kSoundFlushCommand, 0, 0}), noErr);
    ASSERT_EQ(TbDoImmediateSoundCommand(&fChannel, {kSoundQuietCommand, 0, 0}), noErr);
    EXPECT_EQ(fOutput.openVoices, 0);
    fOutput.FinishAll();
    EXPECT_EQ(fOutput.played.size(), 1u);
    EXPECT_EQ(sCompletions, 0);

    // After quiet the queue goes on.
    ASSERT_EQ(TbPlaySoundAsync(&fChannel, Sound({4})), noErr);
    ASSERT_EQ(TbDoSoundCommand(&fChannel, {kSoundCallBackCommand, 1, 0}), noErr);
    ASSERT_EQ(TbDoImmediateSoundCommand(&fChannel, {kSoundQuietCommand, 0, 0}), noErr);
    // Quiet ended sound 4, and the queue moved on to the callback without a FinishAll.
    EXPECT_EQ(sCompletions, 1);
}

TEST_F(SoundChannels, DisposingStopsAtOnceAndCallsNothingMore)
{
    ASSERT_EQ(TbNewSoundChannel(&fChannel, CountCompletion), noErr);
    ASSERT_EQ(TbPlaySoundAsync(&fChannel, Sound({1})), noErr);
    ASSERT_EQ(TbDoSoundCommand(&fChannel, {kSoundCallBackCommand, 1, 0}), noErr);
    ASSERT_EQ(TbDisposeSoundChannel(&fChannel), noErr);
    EXPECT_EQ(fOutput.openVoices, 0);
    fOutput.FinishAll();
    EXPECT_EQ(sCompletions, 0);
    // A disposed channel answers badChannel to a second dispose and to a play, instead of acting
    // on freed state.
    EXPECT_EQ(TbDisposeSoundChannel(&fChannel), badChannel);
    EXPECT_EQ(TbPlaySoundAsync(&fChannel, Sound({1})), badChannel);
}

TEST_F(SoundChannels, FaultsAreAnsweredNotThrown)
{
    fChannel.queueLength = 0;
    EXPECT_EQ(TbNewSoundChannel(&fChannel, CountCompletion), badChannel);
    fChannel.queueLength = kSoundQueueLength + 1;
    EXPECT_EQ(TbNewSoundChannel(&fChannel, CountCompletion), badChannel);

    // The first sound starts at once and takes no place in the queue, so two callbacks still fit.
    // The third is the one that finds it full.
    fChannel.queueLength = 2;
    ASSERT_EQ(TbNewSoundChannel(&fChannel, CountCompletion), noErr);
    ASSERT_EQ(TbPlaySoundAsync(&fChannel, Sound({1})), noErr);
    EXPECT_EQ(TbDoSoundCommand(&fChannel, {kSoundCallBackCommand, 1, 0}), noErr);
    EXPECT_EQ(TbDoSoundCommand(&fChannel, {kSoundCallBackCommand, 2, 0}), noErr);
    EXPECT_EQ(TbDoSoundCommand(&fChannel, {kSoundCallBackCommand, 3, 0}), queueFull);
    EXPECT_EQ(TbPlaySoundAsync(&fChannel, Sound({1})), queueFull);
    // Quiet is accepted as an immediate command but not through the queue.
    EXPECT_EQ(TbDoSoundCommand(&fChannel, {kSoundQuietCommand, 0, 0}), paramErr);
    // The data ends after the count of formats. The queue is still full here, so the answer
    // badFormat shows that the resource is examined before the room in the queue.
    fHandles.push_back(HandleOf({0, 1, 0, 0}));
    EXPECT_EQ(TbPlaySoundAsync(&fChannel, fHandles.back()), badFormat);
    TbDisposeSoundChannel(&fChannel);

    // Opening the channel succeeds all the same, because the voice is opened when a sound starts.
    // The error therefore comes back from the play call.
    fOutput.openError = badFormat;
    ASSERT_EQ(TbNewSoundChannel(&fChannel, CountCompletion), noErr);
    EXPECT_EQ(TbPlaySoundAsync(&fChannel, Sound({1})), badFormat) << "an idle channel starts at once";
}

TEST_F(SoundChannels, WithoutADeviceNoChannelOpens)
{
    fOutput.device = false;
    EXPECT_EQ(TbNewSoundChannel(&fChannel, CountCompletion), noHardwareErr);
    // Playback stays null after the failure, so TearDown does not dispose of a channel that never
    // opened.
    EXPECT_EQ(fChannel.playback, nullptr);
}

// The system's wave output: where Wine has a device the sound plays to its
// end and the callback comes; where it has none the channel fails to open,
// quietly.
TEST(SystemWaveOutput, PlaysToTheEndOrFailsQuietly)
{
    TbSoundChannel channel;
    std::memset(&channel, 0, sizeof channel);
    channel.queueLength = kSoundQueueLength;
    sCompletions = 0;
    const OSErr opened = TbNewSoundChannel(&channel, CountCompletion);
    if (opened != noErr) {
        EXPECT_EQ(opened, noHardwareErr);
        EXPECT_EQ(channel.playback, nullptr);
        return;
    }
    Handle sound = HandleOf(StandardSound(std::vector<UInt8>(441, 0x80)));  // 40 ms of silence
    // Locked so that the block cannot move while its samples are being played.
    TbLockHandle(sound);
    const OSErr played = TbPlaySoundAsync(&channel, sound);
    if (played == noErr) {
        ASSERT_EQ(TbDoSoundCommand(&channel, {kSoundCallBackCommand, 1, 0}), noErr);
        // Generous, for a loaded machine: the sound itself lasts 40 ms.
        const UInt32 start = TbTickCount();
        // Unsigned subtraction gives the right elapsed time even if the tick count wraps. The
        // limit of ten seconds keeps a missing callback from hanging the test.
        while (sCompletions == 0 && TbTickCount() - start < 10 * kTicksPerSecond)
            TbDelayTicks(1);
        EXPECT_EQ(sCompletions, 1);
    } else {
        // A channel may open and the device still refuse the sound; that is accepted if the error
        // is noHardwareErr.
        EXPECT_EQ(played, noHardwareErr);
    }
    // Disposed of before the handle, so that nothing still plays from the memory being freed.
    EXPECT_EQ(TbDisposeSoundChannel(&channel), noErr);
    TbDisposeHandle(sound);
}

} // namespace
