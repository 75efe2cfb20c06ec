// Bevel buttons in a real window: push, radio and check behaviour on a
// scripted press, the auto-repeat schedule on a scripted tick clock, the
// faces drawn for each screen depth, and caption changes.
#include "widget_window_fixture.h"

#include "toolbox/TbTime.h"
#include "toolkit/CBevelButton.h"
#include "toolkit/UScreenDepth.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Drives bevel buttons with scripted presses and compares the faces drawn, the messages sent and
// the value left behind. Buttons made by hand log their faces as letters, a second receiver turns
// messages into tick offsets, and the fixture turns offsets within a button into the mouse path
// that Press plays back. The drawing tests use the layout's text button instead: they force a
// screen depth, paint, and read pixels back. The forced depth is global state, which the fixture
// resets after each test.
constexpr SInt32 kIconBevelID = FourCharCode("ZIcn");
constexpr SInt32 kTextBevelID = FourCharCode("ZTex");
constexpr SInt32 kButtonMessage = 2110;
constexpr SInt16 kNormalIcon = 3000;
constexpr SInt16 kPushedIcon = 3001;

using Heard = std::vector<std::pair<SInt32, SInt32>>;

// Notes the faces it draws: n(ormal), p(ushed), d(isabled).
class TFaceLog : public CIconButton {
public:
    TFaceLog(LView* window, OSType behaviour, SInt32 value, Boolean autoRepeat)
        : CIconButton(SPaneInfo{1, 40, 40, true, true, {}, 250, 170, 0, window}, kButtonMessage, value, behaviour,
                      kPushedIcon, kNormalIcon, autoRepeat)
    {
        // Runs in this class's own constructor body, so the overrides below are already in force
        // and a face drawn now would land in the log. Tests that compare faces therefore clear the
        // log before pressing.
        CompleteBuild();
    }
    void DrawFaceNormal(QDRect r) override
    {
        faces += 'n';
        CIconButton::DrawFaceNormal(r);
    }
    void DrawFacePushed(QDRect r) override
    {
        faces += 'p';
        CIconButton::DrawFacePushed(r);
    }
    void DrawFaceDisabled(QDRect r) override
    {
        faces += 'd';
        CIconButton::DrawFaceDisabled(r);
    }
    // One letter per face in drawing order, so "pnpn" is pushed, normal, pushed, normal.
    std::string faces;
};

// Notes the tick of every message it hears.
class TTickRecorder : public LReceiver {
public:
    explicit TTickRecorder(UInt32 start) : fStart(start) {}
    // Ignores which message came and notes only when. The subtraction is unsigned, so it stays
    // right even if the tick count wraps between start and message.
    void ReceiveMessage(SInt32, void*) override { ticks.push_back(TbTickCount() - fStart); }
    std::vector<UInt32> ticks;

private:
    UInt32 fStart;
};

// Offsets from the top left corner of a button's frame. In the 40 by 40 test button the first lies
// well inside, the second far beyond the edge.
constexpr QDPoint kInside{5, 5};
constexpr QDPoint kOutside{-100, -100};

// Frames are local points of the button's frame.
QDPoint InButton(LPane* button, QDPoint offset)
{
    QDRect frame{};
    button->ComputeLocalFrame(frame);
    // The vertical part comes first in a QDPoint. The casts are needed because adding two 16-bit
    // values gives an int, which braces refuse to narrow.
    return QDPoint{SInt16(frame.top + offset.v), SInt16(frame.left + offset.h)};
}

class BevelButtonWindow : public TWidgetWindowTest {
protected:
    void TearDown() override
    {
        // Done for every test, even one that forced no depth, so that no test hands its depth on
        // to the next.
        SetScreenDepthForTesting(0);
        TWidgetWindowTest::TearDown();
    }

    // A press at kInside, then one read per entry of the path.
    void PressAlong(LControlPane* button, const std::vector<QDPoint>& held)
    {
        // The press itself is the first point, so an empty list means pressed and released at
        // kInside, and a list holding just kOutside means released outside.
        std::vector<QDPoint> path{InButton(button, kInside)};
        for (QDPoint offset : held)
            path.push_back(InButton(button, offset));
        Press(button, path);
    }
};

TEST_F(BevelButtonWindow, TheLayoutBuildsIconAndTextButtonsFromTheirRecords)
{
    auto* icon = Find<CIconBevelButton>(kIconBevelID);
    auto* text = Find<CTextBevelButton>(kTextBevelID);
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(icon->GetBehaviourForTesting(), kBevelBehaviour_Radio);
    EXPECT_FALSE(icon->AutoRepeatsForTesting());
    EXPECT_EQ(icon->GetIconID(), 3000);
    EXPECT_EQ(text->GetBehaviourForTesting(), kBevelBehaviour_Push);
    EXPECT_TRUE(text->AutoRepeatsForTesting());
    Str255 caption{};
    text->GetDescriptor(caption);
    // A Pascal string keeps its length in byte 0 and its text from byte 1, so the length is passed
    // along rather than relying on a terminator.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(caption + 1), caption[0]), "Go");
}

// --- Behaviour -------------------------------------------------------------------------

TEST_F(BevelButtonWindow, APressActsAsItsBehaviourSays)
{
    const std::vector<QDPoint> releasedInside{};
    const std::vector<QDPoint> releasedOutside{kOutside};
    // Here value is what the button holds before the press and after what it must hold when the
    // press is over. Faces and messages are compared as whole sequences, so one draw or message
    // too many also fails.
    struct Case {
        const char* what;
        OSType behaviour;
        SInt32 value;
        std::vector<QDPoint> held;
        std::string faces;
        Heard heard;
        SInt32 after;
    };
    // A push reports 0 and keeps its value. A check flips its value and sends the new one twice:
    // from 0 the listener hears 1 and 1. A radio going on sends its value message and then the
    // signal; one already on draws nothing and only signals. Released inside, checks and radios
    // draw no normal face during the press, while a release outside brings the normal face back
    // and sends nothing.
    const Case cases[] = {
        {"push", kBevelBehaviour_Push, 0, releasedInside, "pn", {{kButtonMessage, 0}}, 0},
        {"push released outside", kBevelBehaviour_Push, 0, releasedOutside, "pn", {}, 0},
        {"any other code pushes", FourCharCode("xxxx"), 0, releasedInside, "pn", {{kButtonMessage, 0}}, 0},
        {"check on", kBevelBehaviour_Check, 0, releasedInside, "p", {{kButtonMessage, 1}, {kButtonMessage, 1}}, 1},
        {"check off", kBevelBehaviour_Check, 1, releasedInside, "p", {{kButtonMessage, 0}, {kButtonMessage, 0}}, 0},
        {"radio", kBevelBehaviour_Radio, 0, releasedInside, "p", {{kButtonMessage, 1}, {msg_ControlSignalOn, 0}}, 1},
        {"radio already on", kBevelBehaviour_Radio, 1, releasedInside, "", {{msg_ControlSignalOn, 0}}, 1},
        {"radio released outside", kBevelBehaviour_Radio, 0, releasedOutside, "pn", {}, 0},
    };
    for (const Case& c : cases) {
        TFaceLog button(fWindow, c.behaviour, c.value, false);
        button.AddReceiver(&fHeard);
        fHeard.Clear();
        // Drops whatever was logged while the button was built, leaving just the press to compare.
        button.faces.clear();
        PressAlong(&button, c.held);
        EXPECT_EQ(button.faces, c.faces) << c.what;
        EXPECT_EQ(fHeard.heard, c.heard) << c.what;
        EXPECT_EQ(button.GetValue(), c.after) << c.what;
        for (std::size_t i = 0; i < fHeard.heard.size(); ++i) {
            if (fHeard.heard[i].first == msg_ControlSignalOn) {
                // Comparing void pointers compares bare addresses, and the LPane part of a button
                // need not start where the button does. The cast through LPane gives the address
                // the signal is expected to carry.
                EXPECT_EQ(fHeard.parameters[i], static_cast<void*>(static_cast<LPane*>(&button))) << c.what;
            }
        }
    }
}

// One read of the mouse per tick: a held button repeats 60 ticks after the
// press, then every 8 ticks while it is inside, and sends once more on
// release.
TEST_F(BevelButtonWindow, AHeldButtonRepeatsAfterASecondAndThenEveryEightTicks)
{
    struct Case {
        const char* what;
        std::vector<std::pair<int, QDPoint>> held;   // reads at each place
        std::vector<UInt32> ticks;
        std::string faces;
    };
    // In the first case the repeats fall on 60, 68 and 76, and the release on 80. In the second
    // the mouse is outside from tick 51 to 70, so the repeat due at 60 waits for the return at 71;
    // the next ones count 8 from there, 79 and 87, and the release is at 90. In the third the
    // delay runs out while the mouse is outside, so nothing is sent.
    const Case cases[] = {
        {"held inside", {{80, kInside}}, {60, 68, 76, 80}, "pn"},
        {"moved out before the first repeat and back",
         {{50, kInside}, {20, kOutside}, {20, kInside}},
         {71, 79, 87, 90},
         "pnpn"},
        {"held past the delay outside, released outside", {{30, kInside}, {50, kOutside}}, {}, "pn"},
    };
    for (const Case& c : cases) {
        TFaceLog button(fWindow, kBevelBehaviour_Push, 0, true);
        // Takes its start tick right before the press, so the expected ticks count from the press.
        TTickRecorder heard(Now());
        button.AddReceiver(&heard);
        button.faces.clear();
        std::vector<QDPoint> held;
        for (const auto& [count, where] : c.held)
            held.insert(held.end(), std::size_t(count), where);
        PressAlong(&button, held);
        EXPECT_EQ(heard.ticks, c.ticks) << c.what;
        EXPECT_EQ(button.faces, c.faces) << c.what;
    }
}

TEST_F(BevelButtonWindow, AButtonWithoutAutoRepeatSendsOnlyOnRelease)
{
    TFaceLog button(fWindow, kBevelBehaviour_Push, 0, false);
    TTickRecorder heard(Now());
    button.AddReceiver(&heard);
    // A hundred reads go well past the first repeat at 60, so a button that repeated by mistake
    // would show up here.
    PressAlong(&button, std::vector<QDPoint>(100, kInside));
    // The braces make a list with the one element 100, not a list of a hundred elements.
    EXPECT_EQ(heard.ticks, std::vector<UInt32>{100});
}

// --- Drawing -------------------------------------------------------------------------

TEST_F(BevelButtonWindow, FacesAndCaptionsFollowTheScreenDepth)
{
    auto* button = Find<CTextBevelButton>(kTextBevelID);
    ASSERT_NE(button, nullptr);
    auto at = [&](int dh, int dv) { return PixelInFrame(button, dh, dv); };
    const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255);
    const COLORREF face = DrawnColour({0xAAAA, 0xAAAA, 0xAAAA});
    const COLORREF pushed = DrawnColour({0x7777, 0x7777, 0x7777});
    struct Case {
        SInt16 depth;
        SInt32 value;
        COLORREF face;
        bool whiteCaption;
    };
    // Pushed faces are black with a white caption at 1 and 2 bits, and dark grey from 4 bits on,
    // where only the 4-bit one still has a white caption. The normal face is grey at 8 and 32 bits
    // and plain white at 1.
    const Case cases[] = {
        {1, 1, black, true},  {2, 1, black, true},   {4, 1, pushed, true},
        {8, 1, pushed, false}, {32, 1, pushed, false}, {8, 0, face, false},
        {32, 0, face, false},  {1, 0, white, false},
    };
    for (const Case& c : cases) {
        SetScreenDepthForTesting(c.depth);
        // A value of 1 makes even a push button draw its pushed face, so no mouse press is needed
        // here.
        button->SetValue(c.value);
        Paint();
        EXPECT_EQ(at(3, 3), c.face) << c.depth << " bits, value " << c.value;
        // On a white face the count below would find the face itself and say nothing about the
        // caption.
        if (c.face == white)
            continue;
        // The caption sits in the middle; the highlight lies outside it.
        int whiteCount = 0;
        for (int v = 3; v < 21; ++v) {
            for (int h = 10; h < 50; ++h)
                whiteCount += at(h, v) == white;
        }
        // One white pixel is enough. The exact count depends on the font's glyphs, so only its
        // presence is compared.
        EXPECT_EQ(whiteCount > 0, c.whiteCaption) << c.depth << " bits, value " << c.value;
    }
}

TEST_F(BevelButtonWindow, TheNormalShadedFaceHasAWhiteHighlightInsideABlackOutline)
{
    auto* button = Find<CTextBevelButton>(kTextBevelID);
    ASSERT_NE(button, nullptr);
    SetScreenDepthForTesting(8);
    Paint();
    // The frame is 60 by 24.
    EXPECT_EQ(PixelInFrame(button, 0, 10), RGB(0, 0, 0));            // the outline
    EXPECT_EQ(PixelInFrame(button, 1, 10), RGB(255, 255, 255));      // the highlight, left
    EXPECT_EQ(PixelInFrame(button, 20, 1), RGB(255, 255, 255));      // and top
    // The right and bottom edges of a frame are exclusive, so 60 by 24 ends at pixel 59, 23.
    EXPECT_EQ(PixelInFrame(button, 59, 23), RGB(0, 0, 0));           // bottom right corner
}

TEST_F(BevelButtonWindow, AnEqualCaptionDoesNotInvalidateTheButton)
{
    auto* button = Find<CTextBevelButton>(kTextBevelID);
    ASSERT_NE(button, nullptr);
    const HWND window = fWindow->GetWin32Window();
    PumpMessages();
    // Together with the pumping above this leaves the window with no pending update area, so
    // whatever GetUpdateRect finds next was caused by SetDescriptor.
    ValidateRect(window, nullptr);
    button->SetDescriptor(Pascal("Go").AsStringPtr());
    EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE));

    // The counterpart with a different text proves that a change does invalidate, so the check
    // above cannot pass merely because the window takes no updates.
    button->SetDescriptor(Pascal("Stop").AsStringPtr());
    EXPECT_TRUE(GetUpdateRect(window, nullptr, FALSE));
    Str255 caption{};
    button->GetDescriptor(caption);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(caption + 1), caption[0]), "Stop");
}

} // namespace
