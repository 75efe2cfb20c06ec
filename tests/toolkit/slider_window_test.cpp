// Sliders and edit sliders in a real window: dragging with a scripted mouse,
// the messages of a drag and of its release, the groove drawn for enabled
// and disabled sliders, and the edit slider keeping its field and slider in
// step without either's answer coming back.
#include "widget_window_fixture.h"

#include "toolkit/CEditSlider.h"
#include "toolkit/CNumberField.h"
#include "toolkit/CSlider.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr SInt32 kSliderID = FourCharCode("PSld");
constexpr SInt32 kSliderMessage = 2101;
constexpr SInt32 kEditSliderID = FourCharCode("ESld");

using Heard = std::vector<std::pair<SInt32, SInt32>>;

// Hears the slider's messages with the values they point to.
class TSliderRecorder : public LReceiver {
public:
    void ReceiveMessage(SInt32 message, void* parameter) override
    {
        if (message == msg_SliderTracking || message == kSliderMessage)
            heard.emplace_back(message, *static_cast<SInt32*>(parameter));
    }
    Heard heard;
};

class SliderWindow : public TWidgetWindowTest {
protected:
    void SetUp() override
    {
        TWidgetWindowTest::SetUp();
        fSlider = Find<CSlider>(kSliderID);
        ASSERT_NE(fSlider, nullptr);
        fSlider->AddReceiver(&fValues);
    }

    // A point of the slider's track row at the horizontal local position.
    QDPoint At(SInt16 h) const
    {
        QDRect frame{};
        fSlider->ComputeLocalFrame(frame);
        return QDPoint{SInt16(frame.top + 8), h};
    }
    SInt16 TrackLeft() const
    {
        QDRect frame{};
        fSlider->ComputeLocalFrame(frame);
        return SInt16(frame.left + 1);
    }

    CSlider* fSlider = nullptr;
    TSliderRecorder fValues;
};

// --- Dragging ------------------------------------------------------------------------

TEST_F(SliderWindow, ADragAnnouncesEveryValueItPassesAndTheReleaseSetsTheValue)
{
    // The track runs from 21 to 221 over the range 0 to 200: one value per
    // pixel, value = h - 21.
    const SInt16 left = TrackLeft();
    struct Case {
        const char* what;
        std::vector<SInt16> path;
        Heard heard;
        SInt32 value;
    };
    const Case cases[] = {
        {"a click far from the thumb moves it there at once",
         {SInt16(left + 100)},
         {{msg_SliderTracking, 100}, {kSliderMessage, 100}, {kSliderMessage, 100}},
         100},
        {"dragging left of the track gives the minimum",
         {SInt16(left + 100), SInt16(left + 40), SInt16(left - 30)},
         {{msg_SliderTracking, 40}, {msg_SliderTracking, 0}, {kSliderMessage, 0}, {kSliderMessage, 0}},
         0},
        {"dragging right of the track gives the maximum",
         {SInt16(left), SInt16(left + 500)},
         {{msg_SliderTracking, 200}, {kSliderMessage, 200}, {kSliderMessage, 200}},
         200},
        {"a press that changes nothing sends the value message once",
         {SInt16(left + 200), SInt16(left + 200)},
         {{kSliderMessage, 200}},
         200},
        {"a drag that comes back where it started changes nothing",
         {SInt16(left + 200), SInt16(left + 150), SInt16(left + 200)},
         {{msg_SliderTracking, 150}, {msg_SliderTracking, 200}, {kSliderMessage, 200}},
         200},
    };
    for (const Case& c : cases) {
        fValues.heard.clear();
        std::vector<QDPoint> path;
        for (SInt16 h : c.path)
            path.push_back(At(h));
        Press(fSlider, path);
        EXPECT_EQ(fValues.heard, c.heard) << c.what;
        EXPECT_EQ(fSlider->GetValue(), c.value) << c.what;
        EXPECT_EQ(fSlider->GetTrackedValueForTesting(), -1) << c.what;
    }
}

// A range below zero holds -1, which must not be taken for "no drag".
TEST_F(SliderWindow, ADragThroughMinusOneAnnouncesEachValueOnce)
{
    fSlider->SetMinimum(-200);
    fSlider->SetMaximum(0);
    fSlider->SetValue(-200);
    fValues.heard.clear();
    const SInt16 left = TrackLeft();   // value = h - left - 200
    Press(fSlider, {At(SInt16(left + 198)), At(SInt16(left + 199)), At(SInt16(left + 200)), At(SInt16(left + 199))});
    const Heard expected = {{msg_SliderTracking, -2}, {msg_SliderTracking, -1}, {msg_SliderTracking, 0},
                            {msg_SliderTracking, -1}, {kSliderMessage, -1}, {kSliderMessage, -1}};
    EXPECT_EQ(fValues.heard, expected);
    EXPECT_EQ(fSlider->GetValue(), -1);
}

TEST_F(SliderWindow, ASliderWithEqualEndsDrawsAndTracksWithoutDividingByZero)
{
    fSlider->SetMaximum(50);
    fSlider->SetMinimum(50);
    fValues.heard.clear();
    Paint();
    const SInt16 left = TrackLeft();
    Press(fSlider, {At(SInt16(left + 10)), At(SInt16(left + 150)), At(SInt16(left - 20))});
    EXPECT_EQ(fSlider->GetValue(), 50);
    EXPECT_EQ(fValues.heard, (Heard{{kSliderMessage, 50}}));
}

// --- Drawing -------------------------------------------------------------------------

TEST_F(SliderWindow, TheGrooveIsFilledUpToTheValueAndPatternedWhileDisabled)
{
    const SInt16 left = TrackLeft();
    fSlider->SetValue(100);   // the thumb covers left + 84 to left + 116
    Paint();
    const SInt16 groove = SInt16(At(0).v + 2);   // a row inside the groove
    const COLORREF filled = DrawnColour({0x7777, 0x7777, 0x7777});
    const COLORREF empty = DrawnColour({0xDDDD, 0xDDDD, 0xDDDD});
    EXPECT_EQ(PixelAt(fSlider, SInt16(left + 40), groove), filled);
    EXPECT_EQ(PixelAt(fSlider, SInt16(left + 160), groove), empty);

    // Disabling redraws at once, without waiting for an update.
    fSlider->DisablePane();
    int black = 0, white = 0, grey = 0;
    for (SInt16 h = SInt16(left + 20); h < left + 60; ++h) {
        const COLORREF pixel = PixelAt(fSlider, h, groove);
        black += pixel == RGB(0, 0, 0);
        white += pixel == RGB(255, 255, 255);
        grey += pixel == filled || pixel == empty;
    }
    EXPECT_GT(black, 0);
    EXPECT_GT(white, black);   // the light grey pattern: one pixel in four
    EXPECT_EQ(grey, 0);

    fSlider->EnablePane();
    EXPECT_EQ(PixelAt(fSlider, SInt16(left + 40), groove), filled);
}

// The thumb stands out above the track, where drawing the track does not
// reach: moving it, by a drag or by a new value, leaves nothing of it at its
// old place.
TEST_F(SliderWindow, AMovedThumbLeavesNoTraceAboveTheTrack)
{
    const SInt16 left = TrackLeft();
    const COLORREF background = RGB(255, 255, 255);
    fSlider->SetValue(100);
    Paint();
    const SInt16 above = SInt16(At(0).v - 6);   // between the frame's top and the track
    ASSERT_NE(PixelAt(fSlider, SInt16(left + 100), above), background) << "the thumb reaches above the track";

    std::vector<QDPoint> path;
    for (SInt16 h = SInt16(left + 100); h <= left + 160; h = SInt16(h + 5))
        path.push_back(At(h));
    Press(fSlider, path);
    EXPECT_EQ(fSlider->GetValue(), 160);
    EXPECT_EQ(PixelAt(fSlider, SInt16(left + 100), above), background) << "the drag's first place";
    EXPECT_EQ(PixelAt(fSlider, SInt16(left + 130), above), background) << "a place the drag passed";
    EXPECT_NE(PixelAt(fSlider, SInt16(left + 160), above), background);

    fSlider->SetValue(40);
    EXPECT_EQ(PixelAt(fSlider, SInt16(left + 160), above), background) << "the place before the new value";
    EXPECT_NE(PixelAt(fSlider, SInt16(left + 40), above), background);
}

// --- The edit slider -----------------------------------------------------------------

class EditSliderWindow : public TWidgetWindowTest {
protected:
    void SetUp() override
    {
        TWidgetWindowTest::SetUp();
        fEditSlider = Find<CEditSlider>(kEditSliderID);
        ASSERT_NE(fEditSlider, nullptr);
        fField = fEditSlider->GetFieldForTesting();
        fInner = fEditSlider->GetSliderForTesting();
        fEditSlider->AddReceiver(&fHeard);
    }

    // The codes the edit slider's receivers were given, each under its
    // pane ID.
    std::vector<SInt32> HeardCodes() const
    {
        std::vector<SInt32> codes;
        for (std::size_t i = 0; i < fHeard.heard.size(); ++i) {
            EXPECT_EQ(fHeard.heard[i].first, kEditSliderID);
            codes.push_back(SInt32(reinterpret_cast<std::intptr_t>(fHeard.parameters[i])));
        }
        return codes;
    }

    CEditSlider* fEditSlider = nullptr;
    CFloatField* fField = nullptr;
    CSlider* fInner = nullptr;
};

TEST_F(EditSliderWindow, TheStreamBuildsTheSliderAndTheFieldSideBySide)
{
    ASSERT_NE(fField, nullptr);
    ASSERT_NE(fInner, nullptr);
    SInt16 width = 0, height = 0;
    SInt32 left = 0, top = 0;
    fInner->GetFrameDimensions(width, height);
    fInner->GetFramePosition(left, top);
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(SInt16(300 - 60 - 5), SInt16(24)));
    EXPECT_EQ(fInner->GetPaneID(), kEditSliderSliderID);
    EXPECT_EQ(fInner->GetValueMessage(), kEditSliderSliderID);
    EXPECT_EQ(std::make_pair(fInner->GetMinimum(), fInner->GetMaximum()), std::make_pair(0, 1000));

    SInt32 editLeft = 0, editTop = 0, fieldLeft = 0, fieldTop = 0;
    fEditSlider->GetFramePosition(editLeft, editTop);
    fField->GetFrameDimensions(width, height);
    fField->GetFramePosition(fieldLeft, fieldTop);
    EXPECT_EQ(left - editLeft, 1);
    EXPECT_EQ(top - editTop, (24 - 17) / 2);
    EXPECT_EQ(fieldLeft - editLeft, 300 - 60);
    EXPECT_EQ(fieldTop, editTop);
    EXPECT_EQ(width, 60);
    EXPECT_EQ(fField->GetPaneID(), kEditSliderFieldID);
    EXPECT_EQ(fField->GetValueMessage(), kEditSliderFieldID);
    EXPECT_EQ(fField->GetDecimalPlacesForTesting(), 2);
    EXPECT_EQ(fField->GetTextTraitsID(), 131);
    EXPECT_EQ(fField->GetMaxCharsForTesting(), 20);
    EXPECT_TRUE(fField->HasBoxForTesting());

    // Whoever looks for the pane under a point finds the pair as one.
    QDRect frame{};
    fInner->ComputePortFrame(frame);
    EXPECT_EQ(fWindow->DeepestSubpaneAt(frame.left + 5, frame.top + 5), fEditSlider);
}

TEST_F(EditSliderWindow, SettingTheValueMovesTheSliderInThousandthsAndSendsNothing)
{
    struct Case {
        double value;
        SInt32 slider;
        const char* text;
    };
    const Case cases[] = {
        {10.0, 0, "10.00"},      {20.0, 1000, "20.00"}, {15.0, 500, "15.00"},
        {12.3456, 234, "12.35"}, {5.0, 0, "5.00"},      {25.0, 1000, "25.00"},
    };
    for (const Case& c : cases) {
        fEditSlider->SetRangeAndValue(c.value, 10.0, 20.0);
        EXPECT_EQ(fInner->GetValue(), c.slider) << c.value;
        EXPECT_EQ(FieldText(fField), c.text) << c.value;
        EXPECT_DOUBLE_EQ(fEditSlider->GetEditSliderValue(), std::stod(c.text)) << c.value;
    }
    EXPECT_TRUE(fHeard.heard.empty());

    // A range whose ends are equal puts the slider at its start.
    fEditSlider->SetRangeAndValue(3.0, 3.0, 3.0);
    EXPECT_EQ(fInner->GetValue(), 0);
    EXPECT_EQ(FieldText(fField), "3.00");
}

TEST_F(EditSliderWindow, TypingMovesTheSliderWithoutTheSliderRewritingTheField)
{
    fTop.takeKeys = false;
    fEditSlider->SetRangeAndValue(0.0, 0.0, 10.0);
    LCommander::ChangeTarget(fField);
    fField->SelectAll();
    fHeard.Clear();

    fKeys.Type("2.5");
    EXPECT_EQ(FieldText(fField), "2.5");   // not "2.50": the slider's answer never came back
    EXPECT_EQ(fInner->GetValue(), 250);
    ASSERT_FALSE(fHeard.heard.empty());
    for (SInt32 code : HeardCodes())
        EXPECT_EQ(code, kEditSliderFieldID);
    EXPECT_EQ(fKeys.Beeps(), 0);

    // A second point leaves no number: a beep, and the last valid number
    // (the one shown when the field became the target) comes back.
    fKeys.Type(".");
    EXPECT_EQ(fKeys.Beeps(), 1);
    EXPECT_EQ(FieldText(fField), "0.00");
    EXPECT_EQ(fInner->GetValue(), 0);

    // So does a minus sign typed first.
    fField->SelectAll();
    fKeys.Type("7");
    EXPECT_EQ(fInner->GetValue(), 700);
    fField->SelectAll();
    fKeys.Type("-");
    EXPECT_EQ(fKeys.Beeps(), 2);
    EXPECT_EQ(FieldText(fField), "0.00");

    // Clearing the field is 0, without a beep.
    fField->SelectAll();
    fKeys.Type("4");
    fField->SelectAll();
    fKeys.Press(VK_BACK);
    EXPECT_EQ(FieldText(fField), "");
    EXPECT_EQ(fInner->GetValue(), 0);
    EXPECT_EQ(fKeys.Beeps(), 2);
}

TEST_F(EditSliderWindow, DraggingRewritesTheFieldWithItsDecimalPlaces)
{
    fEditSlider->SetRangeAndValue(0.0, 0.0, 10.0);
    QDRect frame{};
    fInner->ComputeLocalFrame(frame);
    const SInt16 row = SInt16(frame.top + 8);
    Press(fInner, {QDPoint{row, SInt16(frame.left + 40)}, QDPoint{row, SInt16(frame.right + 50)}});

    EXPECT_EQ(fInner->GetValue(), 1000);
    EXPECT_EQ(FieldText(fField), "10.00");
    // Each tracking step and each of the two value messages of the release,
    // and nothing from the field that was rewritten.
    const std::vector<SInt32> codes = HeardCodes();
    ASSERT_EQ(codes.size(), 4u);
    EXPECT_EQ(codes[0], msg_SliderTracking);
    EXPECT_EQ(codes[1], msg_SliderTracking);
    EXPECT_EQ(codes[2], kEditSliderSliderID);
    EXPECT_EQ(codes[3], kEditSliderSliderID);
}

// 0.3 + 1000 x (0.9 - 0.3) / 1000 is 0.9000000000000001 in doubles.
TEST_F(EditSliderWindow, TheLastStepOfTheSliderIsTheMaximumAndNeverAbove)
{
    fEditSlider->SetRangeAndValue(0.3, 0.3, 0.9);
    SInt32 last = 1000;
    fEditSlider->ReceiveMessage(kEditSliderSliderID, &last);
    EXPECT_EQ(fField->GetLastValidNumberForTesting(), 0.9);
    SInt32 first = 0;
    fEditSlider->ReceiveMessage(msg_SliderTracking, &first);
    EXPECT_EQ(fField->GetLastValidNumberForTesting(), 0.3);
}

} // namespace
