// The building blocks of the floaters' keyboard fields, in a real window: a
// small view that holds one number and a field that edits it. Typing
// extends the number until two seconds pass between characters (on a clock
// the test moves), steps and the step buttons change it, Return and Escape
// give the keyboard back to the application, and the view shows its fields
// only while it has a situation.
#include "core/LCommander.h"
#include "renderer/TScreenEnvironment.h"
#include "skyview/TSituation.h"
#include "support/data_folder.h"
#include "support/open_test_layouts.h"
#include "support/tick_clock.h"
#include "support/window_shell.h"
#include "toolbox/TbEventRecord.h"
#include "toolbox/TbEvents.h"
#include "toolbox/TbKeys.h"
#include "toolbox/TbResources.h"
#include "toolbox/TbTime.h"
#include "toolkit/CBevelButton.h"
#include "toolkit/LTabChain.h"
#include "toolkit/LWindow.h"
#include "toolkit/SkyPalette.h"
#include "toolkit/w_LEditField.h"
#include "toolwindows/TFloaterKeyField.h"
#include "toolwindows/TFloaterView.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr SInt16 kTestWindowID = 1999;   // a plain 300 by 200 window of the test layouts


// A view whose record is one number from 0 to 99; it counts how often it
// writes the record and reads it back.
class TNumberView : public TOffscreenFloaterView {
public:
    // The pane record puts the view at (10, 10) in the window, 100 wide and 30 high; the pixel
    // positions in the drawing test depend on it.
    TNumberView(LView* window, LCommander* application, Boolean stepButtons)
        : TOffscreenFloaterView(SPaneInfo{1, 100, 30, true, true, {}, 10, 10, 0, window},
                                SViewInfo{1, 1, 0, 0, 1, 1, 0}, application, stepButtons, 80, 5)
    {
    }
    // Neither hook touches fValue. They only count, so a test can tell a change that was written
    // from one that was refused or merely reloaded.
    void ApplyFieldValues() override { ++fApplied; }
    void LoadFieldValues() override { ++fLoaded; }

    int fValue = 50;
    int fApplied = 0;
    int fLoaded = 0;
};

// Digits extend the number, within 0 to 99; a letter is refused.
class TNumberField : public TFloaterKeyField {
public:
    TNumberField(TNumberView* view, LCommander* chain, SInt32 id, SInt16 left)
        : TFloaterKeyField(SPaneInfo{id, 20, 11, true, true, {}, left, 5, 0, view}, chain), fView(view)
    {
    }
    Boolean IncrementValue() override
    {
        // False means nothing changed. At the end of the range the base class then writes no
        // record, which the range test checks.
        if (fView->fValue >= 99)
            return false;
        ++fView->fValue;
        return true;
    }
    Boolean DecrementValue() override
    {
        if (fView->fValue <= 0)
            return false;
        --fView->fValue;
        return true;
    }
    Boolean TypeCharacter(char c, Boolean startNew) override
    {
        if (c < '0' || c > '9')
            return false;
        const int digit = c - '0';
        // A digit that continues is appended and only the last two digits are kept: 12 followed by
        // 3 gives 123 % 100 = 23. With startNew the old value is dropped and the digit stands
        // alone.
        fView->fValue = startNew ? digit : (fView->fValue * 10 + digit) % 100;
        return true;
    }
    void DrawContent() override { PrepareFieldDrawing(); }

private:
    // The same view the base class gets as superview, kept under its own type to reach fValue.
    // Fields made on one view therefore all edit the same number.
    TNumberView* fView;
};

EventRecord Key(UInt8 character, UInt16 modifiers = 0)
{
    EventRecord event{};
    event.kind = keyDown;
    event.message = character;
    event.modifiers = modifiers;
    return event;
}

class FloaterFields : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::PrepareWindowShell();
        // Remembered before the two files are opened, so that TearDown can make it current again
        // for whatever test comes next.
        fSavedFile = TbCurrentResourceFile();
        FileSpec spec{};
        ASSERT_EQ(TestSupport::MakeDataFolderResourceSpec(&spec), noErr);
        fData = TbOpenResourceFile(&spec, 1);
        ASSERT_NE(fData, -1);
        fLayouts = TestSupport::OpenTestLayouts();
        ASSERT_NE(fLayouts, -1);
        // The target is shared by all tests in the process, so each one starts with none.
        LCommander::SetTargetCommander(nullptr);
        fWindow = new LWindow(kTestWindowID, windAttr_AcceptsClicks, &fApplication);
    }
    void TearDown() override
    {
        // Tests end with a field or fApplication as the target. Clearing it before the window goes
        // keeps the shared pointer from outliving them.
        LCommander::SetTargetCommander(nullptr);
        delete fWindow;
        TbCloseResourceFile(fLayouts);
        TbCloseResourceFile(fData);
        TbUseResourceFile(fSavedFile);
    }

    // A view with two fields, the second one disabled when asked.
    void MakeView(Boolean stepButtons = true)
    {
        fView = new TNumberView(fWindow, &fApplication, stepButtons);
        fChain = new LTabChain(fView);
        // The fields are 20 wide and start at 5, 30 and 55, so they lie side by side without
        // overlapping, in the order Tab visits them.
        fFirst = new TNumberField(fView, fChain, FourCharCode("One "), 5);
        fSecond = new TNumberField(fView, fChain, FourCharCode("Two "), 30);
        fThird = new TNumberField(fView, fChain, FourCharCode("Thre"), 55);
        fWindow->CompleteBuild();
        fWindow->ShowPane();
        // The view shows its fields only with a situation, so without this call no test would
        // start with visible fields.
        fView->SetActiveSituation(&fSituation);
    }

    void Type(const char* text)
    {
        // The target is looked up again for each character, so after a key that moves the focus,
        // such as Tab, the next one goes to the new field. A test has to set a target before
        // typing.
        for (const char* c = text; *c != '\0'; ++c)
            LCommander::GetTarget()->DispatchKey(Key(UInt8(*c)));
    }

    // Declared first, so the test's clock is in place before the other members are built and goes
    // after them.
    TestSupport::TTestTickClock fClock;
    LCommander fApplication{nullptr};
    TSituation fSituation;
    LWindow* fWindow = nullptr;
    TNumberView* fView = nullptr;
    LTabChain* fChain = nullptr;
    TNumberField* fFirst = nullptr;
    TNumberField* fSecond = nullptr;
    TNumberField* fThird = nullptr;
    SInt16 fSavedFile = 0;
    SInt16 fData = -1;
    SInt16 fLayouts = -1;
};

TEST_F(FloaterFields, ACharacterContinuesTheValueOnlyWithinTheTypingTimeout)
{
    MakeView();
    struct Case {
        UInt32 pause;
        int expected;
    };
    // The limit itself already counts as too late: after 119 ticks the 2 continues the 1 and gives
    // 12, after 120 it starts a new value and gives 2.
    for (const Case& c : {Case{0, 12}, Case{119, 12}, Case{120, 2}, Case{5000, 2}}) {
        LCommander::ChangeTarget(fFirst);
        // Ten seconds put the 1 well past the timeout of the previous round. Otherwise it would
        // continue the 12 left there and give 121 % 100 = 21.
        fClock.Advance(kTicksPerSecond * 10);
        Type("1");
        ASSERT_EQ(fView->fValue, 1);
        fClock.Advance(c.pause);
        Type("2");
        EXPECT_EQ(fView->fValue, c.expected) << "pause " << c.pause;
    }
}

TEST_F(FloaterFields, AStepBetweenTwoDigitsLeavesTheTypingClockAlone)
{
    MakeView();
    LCommander::ChangeTarget(fFirst);
    fClock.Advance(200);
    Type("1");
    fClock.Advance(60);
    // The step changes the number without ending the typing, so the 3 is appended to the 2 and
    // gives 23. A fresh start would leave 3.
    Type("+");                 // 2
    fClock.Advance(59);
    Type("3");                 // 119 ticks after the 1: continues
    EXPECT_EQ(fView->fValue, 23);
}

TEST_F(FloaterFields, AClickStartsANewValueWhateverTheTime)
{
    MakeView();
    LCommander::ChangeTarget(fFirst);
    fClock.Advance(200);
    Type("4");
    SClickRecord click{};
    // No time passes between the 4 and the 7, and both fields edit the same number, so without the
    // fresh start made by the click the result would be 47.
    fSecond->HandleClick(click);
    EXPECT_TRUE(fSecond->IsCurrentTarget());
    Type("7");
    EXPECT_EQ(fView->fValue, 7);
}

TEST_F(FloaterFields, KeysStepWriteAndEndTheEditing)
{
    MakeView();
    struct Case {
        UInt8 key;
        UInt16 modifiers;
        int value;          // after the key, from 50
        int applied;        // writes of the record
        Boolean handled;
        Boolean stillEditing;
    };
    const Case cases[] = {
        {30, 0, 51, 1, true, true},        // up arrow
        {29, 0, 51, 1, true, true},        // right arrow
        {'+', 0, 51, 1, true, true},
        {31, 0, 49, 1, true, true},        // down arrow
        {28, 0, 49, 1, true, true},        // left arrow
        {'-', 0, 49, 1, true, true},
        {'x', 0, 50, 0, true, true},       // refused, yet consumed
        {'5', cmdKey, 50, 0, false, true}, // Alt: left to the menus
        {13, 0, 50, 1, true, false},       // Return
        {27, 0, 50, 1, true, false},       // Escape keeps what was typed
    };
    for (const Case& c : cases) {
        // Needed in every round, because Return and Escape hand the focus to the application.
        LCommander::ChangeTarget(fFirst);
        fView->fValue = 50;
        // The counters are cleared after the focus change, so only what the key itself causes is
        // counted.
        fView->fApplied = 0;
        fView->fLoaded = 0;
        // Called directly rather than through Type, which drops the result that tells whether the
        // key was consumed.
        EXPECT_EQ(fFirst->HandleKey(Key(c.key, c.modifiers)), c.handled) << int(c.key);
        EXPECT_EQ(fView->fValue, c.value) << int(c.key);
        EXPECT_EQ(fView->fApplied, c.applied) << int(c.key);
        // A write has to come with a reload, but how many reloads is left open.
        if (c.applied > 0)
            EXPECT_GE(fView->fLoaded, 1) << int(c.key);
        EXPECT_EQ(fFirst->IsCurrentTarget(), c.stillEditing) << int(c.key);
        if (!c.stillEditing)
            EXPECT_EQ(LCommander::GetTarget(), &fApplication) << int(c.key);
    }
}

TEST_F(FloaterFields, AStepAtTheEndOfTheRangeReloadsWithoutWriting)
{
    MakeView();
    LCommander::ChangeTarget(fFirst);
    fView->fValue = 99;
    // The step is refused at 99, so nothing is written, yet the command still counts as handled.
    // The step down that follows shows the field still works: 98, with one write.
    EXPECT_TRUE(fFirst->HandleCommand(cmd_FloaterFieldUp, nullptr));
    EXPECT_EQ(fView->fApplied, 0);
    EXPECT_TRUE(fFirst->HandleCommand(cmd_FloaterFieldDown, nullptr));
    EXPECT_EQ(fView->fValue, 98);
    EXPECT_EQ(fView->fApplied, 1);
}

TEST_F(FloaterFields, TabPassesOverADisabledField)
{
    MakeView();
    fSecond->DisablePane();
    LCommander::ChangeTarget(fFirst);
    Type("\t");
    EXPECT_TRUE(fThird->IsCurrentTarget());
    // The result of this command tells whether a field accepts the focus: false for the disabled
    // one, true for the enabled one after it.
    EXPECT_FALSE(fSecond->HandleCommand(cmd_TakeTabFocus, nullptr));
    EXPECT_TRUE(fThird->HandleCommand(cmd_TakeTabFocus, nullptr));
}

TEST_F(FloaterFields, StepButtonsShowWhileEditingAndStepTheTarget)
{
    MakeView();
    CIconButton* up = fView->GetStepUpButtonForTesting();
    CIconButton* down = fView->GetStepDownButtonForTesting();
    ASSERT_NE(up, nullptr);
    ASSERT_NE(down, nullptr);
    // No field has the keyboard yet, so the buttons exist but stay hidden.
    EXPECT_FALSE(up->IsShownOnScreen());
    EXPECT_EQ(up->GetPaneID(), msg_FloaterStepUp);
    EXPECT_EQ(down->GetPaneID(), msg_FloaterStepDown);

    LCommander::ChangeTarget(fFirst);
    EXPECT_TRUE(up->IsShownOnScreen());
    EXPECT_TRUE(down->IsShownOnScreen());
    // The messages go to the view, which passes the step on to the field being edited. The value
    // runs 50, 51, 52, 51, and each step writes, which makes three writes for a net change of one.
    fView->ReceiveMessage(msg_FloaterStepUp, nullptr);
    fView->ReceiveMessage(msg_FloaterStepUp, nullptr);
    fView->ReceiveMessage(msg_FloaterStepDown, nullptr);
    EXPECT_EQ(fView->fValue, 51);
    EXPECT_EQ(fView->fApplied, 3);

    LCommander::ChangeTarget(&fApplication);
    EXPECT_FALSE(up->IsShownOnScreen());
    EXPECT_FALSE(down->IsShownOnScreen());
}

TEST_F(FloaterFields, AViewWithoutStepButtonsHasNone)
{
    MakeView(false);
    EXPECT_EQ(fView->GetStepUpButtonForTesting(), nullptr);
    // The search is made while a field is being edited, the moment when the buttons would
    // otherwise be on show.
    LCommander::ChangeTarget(fFirst);
    EXPECT_EQ(fView->FindPaneWithID(msg_FloaterStepUp), nullptr);
}

TEST_F(FloaterFields, TheSituationShowsTheFieldsAndNoneHidesEverything)
{
    MakeView();
    EXPECT_TRUE(fFirst->IsShownOnScreen());
    // MakeView has already set a situation, so the loads so far serve as the baseline for the
    // comparisons below.
    const int loaded = fView->fLoaded;
    fView->SetActiveSituation(&fSituation);
    EXPECT_EQ(fView->fLoaded, loaded) << "the same situation again reloads nothing";

    // This situation lives only as long as the test body. The view is given nullptr and then
    // fSituation before it goes.
    TSituation other;
    fView->SetActiveSituation(&other);
    EXPECT_EQ(fView->fLoaded, loaded + 1);
    EXPECT_TRUE(fFirst->IsShownOnScreen());

    // Editing is begun and ended first, so the step buttons have been shown once before the
    // situation is taken away.
    LCommander::ChangeTarget(fFirst);
    LCommander::ChangeTarget(&fApplication);
    fView->SetActiveSituation(nullptr);
    // Subpanes are numbered from 1, so the count itself is a valid index.
    for (ArrayIndexT i = 1; i <= ArrayIndexT(fView->CountSubpanes()); ++i)
        EXPECT_FALSE(fView->SubpaneAt(i)->IsShownOnScreen()) << i;
    EXPECT_FALSE(fView->GetStepUpButtonForTesting()->IsShownOnScreen());
    fView->SetActiveSituation(&fSituation);
    EXPECT_TRUE(fThird->IsShownOnScreen());
    // The fields return with the situation, but the step buttons stay hidden because no field has
    // the keyboard.
    EXPECT_FALSE(fView->GetStepUpButtonForTesting()->IsShownOnScreen());
}

TEST_F(FloaterFields, TheFirstDrawingMakesTheBufferAndReachesTheWindow)
{
    MakeView();
    // The depth reads 44 until the first drawing and matches the screen afterwards, which shows
    // that drawing, not construction, sets up the buffer.
    EXPECT_EQ(fView->GetBufferDepthForTesting(), 44);
    EXPECT_GT(fView->GetDigitWidth(), 0);
    LCommander::ChangeTarget(fFirst);   // the target field is filled dark red
    fWindow->DrawInRegion(nullptr);
    // GDI may hold back batched calls, so they are completed before the results are checked.
    GdiFlush();
    EXPECT_EQ(fView->GetBufferDepthForTesting(), GetScreenDepth());
    EXPECT_TRUE(fView->GetEnvironmentForTesting()->IsOffscreen());
    // The field at (5, 5) in the view at (10, 10), 20 by 11.
    HDC dc = fWindow->GetWin32DC();
    // The first field starts at 10 + 5 = 15 both ways, so (17, 18) lies 2 across and 3 down inside
    // it. The second starts at 10 + 30 = 40, so (42, 18) is the matching point there, which must
    // not have the target's colour.
    EXPECT_EQ(GetPixel(dc, 17, 18), RGB(0x66, 0x33, 0x33));
    EXPECT_NE(GetPixel(dc, 42, 18), RGB(0x66, 0x33, 0x33));
}

} // namespace
