// The value of controls: clamping to the range, the value message and the
// scaling of wide ranges onto a scroll bar's 16-bit positions. These need
// no window: a control without one keeps its value all the same.
#include "message_recorder.h"

#include "core/LBufferStream.h"
#include "toolkit/LControlPane.h"
#include "toolkit/w_LNativeScrollBar.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

SPaneInfo LoosePane()
{
    return SPaneInfo{1, 40, 16, true, true, {}, 0, 0, 0, nullptr};
}

struct SValueCase {
    SInt32 minimum;
    SInt32 maximum;
    SInt32 asked;
    SInt32 stored;
};

TEST(ControlValue, SetValueClampsWithTheMinimumTestedFirst)
{
    const SValueCase cases[] = {
        {0, 10, 5, 5},
        {0, 10, -3, 0},
        {0, 10, 11, 10},
        {10, 0, 5, 10},     // inverted range: the minimum wins
        {-5, -1, 0, -1},
    };
    for (const SValueCase& c : cases) {
        LControlPane control(LoosePane(), 77, 1, c.minimum, c.maximum);
        control.SetValue(c.asked);
        EXPECT_EQ(control.GetValue(), c.stored) << c.minimum << ".." << c.maximum << " asked " << c.asked;
    }
}

TEST(ControlValue, OnlyAChangeSendsTheValueMessageWithTheNewValue)
{
    LControlPane control(LoosePane(), 77, 0, 0, 100);
    TMessageRecorder recorder;
    control.AddReceiver(&recorder);
    control.SetValue(40);
    control.SetValue(40);
    control.AddToValue(5);
    control.SetMaximum(30);   // pulls the value down
    control.SetMaximum(100);
    control.SetMinimum(35);   // and up again
    const std::vector<std::pair<SInt32, SInt32>> expected = {{77, 40}, {77, 45}, {77, 30}, {77, 35}};
    EXPECT_EQ(recorder.heard, expected);
}

TEST(ControlValue, AValueMessageOfZeroSendsNothing)
{
    LControlPane control(LoosePane(), 0, 0, 0, 10);
    TMessageRecorder recorder;
    control.AddReceiver(&recorder);
    control.SetValue(3);
    control.SendValueMessage();
    EXPECT_EQ(control.GetValue(), 3);
    EXPECT_TRUE(recorder.heard.empty());
}

TEST(ControlValue, TheStreamRecordKeepsTheValueAsRead)
{
    // A 30-byte pane record, then message 9, value 50, range 0..10.
    std::vector<UInt8> bytes(30, 0);
    bytes[5] = 40, bytes[7] = 16;
    const SInt32 control[] = {9, 50, 0, 10};
    for (SInt32 field : control)
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(UInt8(field >> shift));
    LBufferStream stream(bytes.data(), SInt32(bytes.size()));
    LControlPane pane(stream);
    EXPECT_EQ(pane.GetValueMessage(), 9);
    EXPECT_EQ(pane.GetValue(), 50);
    EXPECT_EQ(pane.GetMaximum(), 10);
    EXPECT_EQ(stream.GetMarker(), 46);
}

TEST(ControlValue, FlashPressDoesNothingOnAControlThatIsNotShown)
{
    class TCounting : public LControlPane {
    public:
        using LControlPane::LControlPane;
        void PressFeedback(SInt16, Boolean, Boolean) override { ++feedback; }
        void PressDone(SInt16) override { ++done; }
        int feedback = 0;
        int done = 0;
    };
    TCounting control(LoosePane(), 1, 0, 0, 1);
    control.FlashPress(1);
    EXPECT_EQ(control.feedback, 0);
    EXPECT_EQ(control.done, 0);
}

// A 100000-wide range is shown on 0..32767; 16-bit ranges are shown as
// they are.
TEST(ScrollBarPositions, WideRangesAreScaledAndPositionsMapBack)
{
    LNativeScrollBar bar(LoosePane(), 0, 0, 0, 100000, 0, 0, nullptr, nullptr);
    EXPECT_TRUE(bar.IsScaledForTesting());
    EXPECT_EQ(bar.ScaledScrollPosition(0), 0);
    EXPECT_EQ(bar.ScaledScrollPosition(50000), 16383);
    EXPECT_EQ(bar.ScaledScrollPosition(100000), 32767);
    for (SInt16 position : {SInt16(0), SInt16(1), SInt16(16383), SInt16(32766), SInt16(32767)})
        EXPECT_EQ(bar.ScaledScrollPosition(bar.ValueOfScrollPosition(position)), position) << position;

    bar.SetMaximum(500);
    EXPECT_FALSE(bar.IsScaledForTesting());
    EXPECT_EQ(bar.ValueOfScrollPosition(250), 250);

    // The full 32-bit range does not overflow.
    bar.SetMinimum(-0x7FFFFFFF - 1);
    bar.SetMaximum(0x7FFFFFFF);
    EXPECT_EQ(bar.ScaledScrollPosition(0x7FFFFFFF), 32767);
    EXPECT_EQ(bar.ScaledScrollPosition(-0x7FFFFFFF - 1), 0);
}

} // namespace
