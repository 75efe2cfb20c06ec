/*
 * Drives the sound channel functions against a fake wave output, so that ending a sound and losing
 * the device are under the test's control. The fixture opens two channels and makes the short
 * tone's handle purgeable. The tests then follow that handle's state, the number of channels in
 * use and the finished flag from playing through servicing to closing.
 */
#include "core/IndUtilitiesSound.h"

#include "toolbox/TbMemory.h"
#include "toolbox/TbResources.h"
#include "toolbox/TbTime.h"

#include "support/open_test_layouts.h"
#include "support/sound_test_support.h"

#include <gtest/gtest.h>

namespace {

using TestSupport::FakeWaveOutput;
using TestSupport::InstalledWaveOutput;

constexpr SInt16 kShortTone = 1700;     // 8-bit, 160 samples
constexpr SInt16 kDeepTone = 1701;      // 16-bit
constexpr SInt16 kDamagedSound = 1702;
// The state the tone's handle must return to once no channel plays it: purgeable, with the locked
// bit clear.
constexpr UInt8 kUntouchedState = kHandleResource | kHandlePurgeable;

class SoundPlayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_GT(fFile = TestSupport::OpenTestLayouts(), 0);
        ASSERT_EQ(InitSoundChannels(&fFinished, 2), noErr);
        fTone = TbGetResource(FourCharCode("snd "), kShortTone);
        ASSERT_NE(fTone, nullptr);
        // Playing locks the handle and clears its purgeable bit, so starting from purgeable shows
        // whether the whole state is restored or the lock merely dropped.
        TbMakePurgeable(fTone);
        ASSERT_EQ(TbGetHandleState(fTone), kUntouchedState);
    }
    void TearDown() override
    {
        // Channels play straight from resource handles, so they close before the file those
        // handles came from.
        CloseSoundChannels();
        TbCloseResourceFile(fFile);
    }

    FakeWaveOutput fOutput;
    // Bound to fOutput, so it must be declared after it: members are built in order and destroyed
    // in reverse.
    InstalledWaveOutput fInstalled{fOutput};
    Boolean fFinished = 0;
    SInt16 fFile = -1;
    Handle fTone = nullptr;
};

TEST_F(SoundPlayer, AFinishedSoundRaisesTheFlagAndServicingClosesItsChannel)
{
    UInt32 first = 0;
    UInt32 second = 0;
    ASSERT_EQ(PlaySoundResource(kShortTone, &first), noErr);
    EXPECT_EQ(TbGetHandleState(fTone) & (kHandleLocked | kHandlePurgeable), kHandleLocked)
        << "locked and unpurgeable while it plays";
    ASSERT_EQ(PlaySoundResource(kDeepTone, &second), noErr);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(CountSoundChannelsInUse(), 2);
    EXPECT_EQ(fOutput.played.size(), 2u);
    EXPECT_EQ(fFinished, 0);

    fOutput.FinishAll();
    EXPECT_EQ(fFinished, 1);
    // Servicing does the clean-up after a sound ends: it lowers the flag again, frees the channels
    // and gives the handle its old state back.
    ServiceSoundChannels();
    EXPECT_EQ(fFinished, 0);
    EXPECT_EQ(CountSoundChannelsInUse(), 0);
    EXPECT_EQ(TbGetHandleState(fTone), kUntouchedState);
    EXPECT_EQ(fOutput.openVoices, 0);
}

TEST_F(SoundPlayer, EveryChannelBusyAnswersOneAndLeavesTheHandleStateAsItWas)
{
    Handle deep = TbGetResource(FourCharCode("snd "), kDeepTone);
    ASSERT_EQ(PlaySoundResource(kDeepTone, nullptr), noErr);
    ASSERT_EQ(PlaySoundResource(kDeepTone, nullptr), noErr);
    // A snapshot taken while both channels play; the refused third request must neither unlock the
    // handle nor restore its earlier state.
    const UInt8 playingState = TbGetHandleState(deep);
    EXPECT_EQ(PlaySoundResource(kDeepTone, nullptr), kNoFreeSoundChannel);
    EXPECT_EQ(TbGetHandleState(deep), playingState) << "the two channels still play from it";

    EXPECT_EQ(PlaySoundResource(kShortTone, nullptr), kNoFreeSoundChannel);
    EXPECT_EQ(TbGetHandleState(fTone), kUntouchedState);
    EXPECT_EQ(CountSoundChannelsInUse(), 2);
}

TEST_F(SoundPlayer, OnlyTheLastChannelPlayingASoundRestoresItsState)
{
    ASSERT_EQ(PlaySoundResource(kShortTone, nullptr), noErr);
    fOutput.FinishAll();   // the first finishes before the second starts
    ASSERT_EQ(PlaySoundResource(kShortTone, nullptr), noErr);
    // Frees only the finished channel. Both used the same handle, so restoring its state now would
    // unlock data that is still being played.
    ServiceSoundChannels();
    ASSERT_EQ(CountSoundChannelsInUse(), 1);
    EXPECT_TRUE(TbGetHandleState(fTone) & kHandleLocked) << "the second still plays from it";
    fOutput.FinishAll();
    ServiceSoundChannels();
    EXPECT_EQ(CountSoundChannelsInUse(), 0);
    EXPECT_EQ(TbGetHandleState(fTone), kUntouchedState);
}

TEST_F(SoundPlayer, FailuresLeaveNoChannelInUse)
{
    struct Case {
        const char* what;
        SInt16 id;
        bool device;
        OSErr expected;
    };
    const Case cases[] = {
        {"no sound device (as under headless Wine)", kShortTone, false, noHardwareErr},
        {"a damaged resource", kDamagedSound, true, badFormat},
        {"a missing resource", 1799, true, resNotFound},
    };
    for (const Case& c : cases) {
        // Set for each case, or the missing device of the first case would carry over into the
        // next two.
        fOutput.device = c.device;
        // An arbitrary mark: a failed play must leave the caller's sequence number unwritten.
        UInt32 sequence = 12345;
        EXPECT_EQ(PlaySoundResource(c.id, &sequence), c.expected) << c.what;
        EXPECT_EQ(sequence, 12345u) << c.what;
        EXPECT_EQ(CountSoundChannelsInUse(), 0) << c.what;
    }
    EXPECT_EQ(TbGetHandleState(fTone), kUntouchedState);
    EXPECT_EQ(fOutput.openVoices, 0);
}

// A clock that moves on a millisecond each time it is read, so that a wait
// for sounds to end would show as ticks passing.
UInt64 sClockMicroseconds = 0;
UInt64 SteppingClock()
{
    return sClockMicroseconds += 1000;
}

TEST_F(SoundPlayer, ClosingStopsEverySoundAndFreesTheChannels)
{
    ASSERT_EQ(PlaySoundResource(kShortTone, nullptr), noErr);
    ASSERT_EQ(PlaySoundResource(kShortTone, nullptr), noErr);
    // Installed after the last ASSERT, so an early return cannot leave the stepping clock in place
    // for later tests.
    TbSetMicrosecondSourceForTesting(SteppingClock);
    const UInt32 start = TbTickCount();
    CloseSoundChannels();
    const UInt32 elapsed = TbTickCount() - start;
    TbSetMicrosecondSourceForTesting(nullptr);
    // A tick is about a sixtieth of a second, so at one millisecond for each read, 60 ticks stand
    // for roughly 1000 clock reads.
    EXPECT_LT(elapsed, 60u) << "the sounds are stopped, not waited for";
    EXPECT_EQ(CountSoundChannelsInUse(), 0);
    EXPECT_EQ(fOutput.openVoices, 0);
    EXPECT_EQ(TbGetHandleState(fTone), kUntouchedState);
    EXPECT_EQ(PlaySoundResource(kShortTone, nullptr), kNoFreeSoundChannel) << "no channels once closed";
    // Closing with nothing open must do no harm; TearDown closes once more after this.
    CloseSoundChannels();
}

TEST_F(SoundPlayer, SettingUpAgainClosesTheChannelsPlaying)
{
    ASSERT_EQ(PlaySoundResource(kShortTone, nullptr), noErr);
    // A count of 0 asks for the default number of channels, as the loop below proves by filling
    // them; a negative count is refused.
    ASSERT_EQ(InitSoundChannels(&fFinished, 0), noErr);
    EXPECT_EQ(fOutput.openVoices, 0);
    EXPECT_EQ(TbGetHandleState(fTone), kUntouchedState);
    for (int i = 0; i < kDefaultSoundChannelCount; ++i)
        EXPECT_EQ(PlaySoundResource(kShortTone, nullptr), noErr);
    EXPECT_EQ(PlaySoundResource(kShortTone, nullptr), kNoFreeSoundChannel);
    EXPECT_EQ(InitSoundChannels(&fFinished, -1), paramErr);
}

} // namespace
