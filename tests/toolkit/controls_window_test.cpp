// Controls in a real window, built from the layout of tests/layouts/controls.r:
// the Win32 children report clicks, selections and scrolling back through
// the window procedure, and drawn buttons follow a press held with the
// mouse (the button state scripted, the cursor really moved).
#include "assertion_recorder.h"
#include "message_recorder.h"
#include "resource_files_fixture.h"
#include "support/test_layouts.h"

#include "core/LCommander.h"
#include "core/LStream.h"
#include "core/UClassRegistry.h"
#include "core/w_MacToolbox.h"
#include "toolbox/TbKeys.h"
#include "toolkit/LColorIconButton.h"
#include "toolkit/LGraphicButton.h"
#include "toolkit/LLabelButton.h"
#include "toolkit/LTwoStateButton.h"
#include "toolkit/LWindow.h"
#include "toolkit/UReanimator.h"
#include "toolkit/w_LNativeCheckBox.h"
#include "toolkit/w_LNativePopupMenu.h"
#include "toolkit/w_LNativeRadioButton.h"
#include "toolkit/w_LNativeScrollBar.h"

#include "support/scripted_mouse.h"
#include "support/window_shell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds a window full of controls from a layout resource and checks each control from two sides:
// its own value and messages, and the state of its Win32 child or the graphics it drew. Set-up
// registers a creator for each class ID and loads the layout into a window made by hand; tests
// then look controls up by four-letter ID and attach the shared message recorder. Win32 controls
// are driven by window messages sent to the child or its parent. Drawn buttons are driven by a
// scripted mouse path, or by calling their press methods directly.
constexpr SInt16 kControlsWindow = 1300;
constexpr SInt16 kControlsLayout = 1300;

using Heard = std::vector<std::pair<SInt32, SInt32>>;

// Stand-in for the caption class, which reads the same record.
class TTestCaption : public LPane {
public:
    // The stream is read strictly in order: the base class takes the pane record, then come the
    // title as a Pascal string and a 16-bit traits number. Changing the order would misread
    // everything after it.
    explicit TTestCaption(LStream& stream) : LPane(stream)
    {
        Str255 text{};
        stream.ReadPascalString(text);
        title.assign(reinterpret_cast<const char*>(text + 1), text[0]);
        traits = stream.ReadInt16();
    }
    std::string title;
    SInt16 traits = 0;
};

// Drawn buttons that note each graphic they draw.
template <class Button>
class TRecording : public Button {
public:
    explicit TRecording(LStream& stream) : Button(stream) {}
    // Notes the ID first and then draws as usual. The qualified call matters: a plain one would
    // come back here without end.
    void DrawGraphic(SInt16 id) override
    {
        drawn.push_back(id);
        Button::DrawGraphic(id);
    }
    std::vector<SInt16> drawn;
};
using TRecordingGraphicButton = TRecording<LGraphicButton>;
using TRecordingSignalButton = TRecording<LSignalButton>;
using TRecordingTwoState = TRecording<LTwoStateButton>;

// Converts to LPane before the pointer becomes void. Whoever turns the void pointer back must name
// the same type, and the LPane part of a control need not lie at the start of the object.
template <class T>
void* Make(LStream* stream)
{
    return static_cast<LPane*>(new T(*stream));
}

using TestSupport::kScriptedKeys;
using TestSupport::sHeldPath;

class ControlsWindow : public testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::PrepareWindowOwner();
        // If the layouts cannot be opened, the test body is skipped but TearDown still runs; the
        // window pointer is then still null, and deleting null does nothing.
        ASSERT_TRUE(fLayouts.IsOpen());
        // The creators must be in place before the layout is loaded, since the objects are made by
        // looking up their class IDs. Three of the drawn buttons are registered as their recording
        // variants, so the layout itself yields buttons that log what they draw.
        RegisterClassCreator(kClassID_Caption, Make<TTestCaption>);
        RegisterClassCreator(kClassID_NativeCheckBox, Make<LNativeCheckBox>);
        RegisterClassCreator(kClassID_NativeRadioButton, Make<LNativeRadioButton>);
        RegisterClassCreator(kClassID_NativePushButton, Make<LNativePushButton>);
        RegisterClassCreator(kClassID_NativePopupMenu, Make<LNativePopupMenu>);
        RegisterClassCreator(kClassID_GraphicButton, Make<TRecordingGraphicButton>);
        RegisterClassCreator(kClassID_SignalButton, Make<TRecordingSignalButton>);
        RegisterClassCreator(kClassID_ColorIconButton, Make<LColorIconButton>);
        RegisterClassCreator(kClassID_LabelButton, Make<LLabelButton>);
        RegisterClassCreator(kClassID_TwoStateButton, Make<TRecordingTwoState>);

        fWindow = new LWindow(kControlsWindow, windAttr_AcceptsClicks, &fTop);
        // Panes from the layout go into the default view, so the window stands in for it during
        // the load. The old value is put back afterwards, or later panes could end up in this
        // window.
        LView* const saved = gDefaultView;
        gDefaultView = fWindow;
        UReanimator::LoadObjectResource(kResType_PPob, kControlsLayout);
        gDefaultView = saved;
        // Comes after the load, when the window already holds its panes.
        fWindow->CompleteBuild();
    }

    void TearDown() override
    {
        // Repeats what Press does at its end, so that a test that stops early leaves neither the
        // scripted keys nor part of a path to the next one.
        TbSetKeySourceForTesting(nullptr);
        sHeldPath.clear();
        // Deleted here rather than in a destructor, so the commander above the window and the
        // recorder listening to its controls, both members of the fixture, are still alive.
        delete fWindow;
    }

    // Only a shown window draws and flashes; showing it takes a while.
    void ShowControls() { fWindow->ShowPane(); }

    // Takes exactly four letters and the terminator; an ID of another length does not compile. A
    // missing pane, or one of another class, marks the test as failed but still returns null, so
    // callers assert on the result before using it.
    template <class T>
    T* Find(const char (&id)[5])
    {
        auto* pane = dynamic_cast<T*>(fWindow->FindPaneWithID(FourCharCode(id)));
        EXPECT_NE(pane, nullptr) << id;
        return pane;
    }

    // Finds the control and also makes fHeard listen to it. Set-up messages sent before this call
    // are not in the record.
    template <class T>
    T* Listened(const char (&id)[5])
    {
        T* control = Find<T>(id);
        if (control != nullptr)
            control->AddReceiver(&fHeard);
        return control;
    }

    // What a click on a Win32 button does: the button tells its parent.
    static void Click(LPane* control) { SendMessageA(control->GetWin32Pane(), BM_CLICK, 0, 0); }

    static LRESULT Style(LPane* control) { return GetWindowLongPtrA(control->GetWin32Pane(), GWL_STYLE); }

    // The user picked the item (from 0) of the pop-up's list.
    void Pick(LNativePopupMenu* popup, int item)
    {
        HWND box = popup->GetWin32Pane();
        SendMessageA(box, CB_SETCURSEL, WPARAM(item), 0);
        // Setting the selection by message does not make a combo box notify its parent, as a
        // user's choice would. The notification is therefore sent by hand, with the control ID in
        // the low word, the code in the high word and the box itself in the last parameter.
        SendMessageA(fWindow->GetWin32Window(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(box), CBN_SELCHANGE),
                     LPARAM(box));
    }

    // Goes from the pane's frame in the window's port to the screen; the conversion changes the
    // point in place. QDPoint takes the vertical part first, POINT the horizontal one.
    POINT ScreenPointOf(LPane* pane, SInt16 dh, SInt16 dv)
    {
        QDRect frame{};
        pane->ComputePortFrame(frame);
        QDPoint point{SInt16(frame.top + dv), SInt16(frame.left + dh)};
        pane->PortPointToScreen(point);
        return POINT{point.h, point.v};
    }

    // Empties the thread's queue of left-button releases and nothing else. A release left over
    // from real mouse use would otherwise decide where a scripted press ends.
    static void DropButtonReleases()
    {
        MSG stale{};
        while (PeekMessageA(&stale, nullptr, WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE)) {
        }
    }

    // Holds the button down along the path (inside or far outside the
    // pane), then lets it go where the path ends.
    void Press(LControlPane* control, const std::vector<bool>& insidePath)
    {
        for (bool inside : insidePath)
            sHeldPath.push_back(inside ? ScreenPointOf(control, 5, 5) : ScreenPointOf(control, -100, -100));
        // The scripted keys are in force just for this one click. HandleClick runs the whole press
        // and returns when the button is up, so callers can check the outcome straight after
        // Press.
        TbSetKeySourceForTesting(&kScriptedKeys);
        SClickRecord click{};
        QDRect frame{};
        control->ComputeLocalFrame(frame);
        click.localPoint = {SInt16(frame.top + 5), SInt16(frame.left + 5)};
        control->HandleClick(click);
        TbSetKeySourceForTesting(nullptr);
    }

    LCommander fTop{nullptr};
    TOpenResourceFile fLayouts{TestSupport::TestLayoutsPath()};
    LWindow* fWindow = nullptr;
    TMessageRecorder fHeard;
};

// --- Win32 buttons -------------------------------------------------------------------

TEST_F(ControlsWindow, ClickingACheckBoxTurnsOnlyAnOnBoxOff)
{
    LNativeCheckBox* box = Listened<LNativeCheckBox>("chek");
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(IsWindowEnabled(box->GetWin32Pane()));
    EXPECT_EQ(GetDlgCtrlID(box->GetWin32Pane()), kControlID_CheckBox);
    // The range reaches 2 to leave room for the mixed state, which the last case below starts
    // from.
    EXPECT_EQ(box->GetMaximum(), 2);
    struct {
        SInt32 before;
        SInt32 after;
    } const cases[] = {{0, 1}, {1, 0}, {2, 1}};   // 2: mixed, shown unchecked
    for (const auto& c : cases) {
        box->SetValue(c.before);
        EXPECT_EQ(SendMessageA(box->GetWin32Pane(), BM_GETCHECK, 0, 0), c.before == 1 ? BST_CHECKED : BST_UNCHECKED);
        // Setting the starting value sends a message of its own when it differs from the last one,
        // as in going from 0 to 2, so the record is emptied just before the click.
        fHeard.Clear();
        Click(box);
        EXPECT_EQ(box->GetValue(), c.after) << "from " << c.before;
        // One click gives one message with the new value: from 2 the listener hears 1, with no
        // step through 0.
        EXPECT_EQ(fHeard.heard, (Heard{{1310, c.after}}));
        EXPECT_EQ(SendMessageA(box->GetWin32Pane(), BM_GETCHECK, 0, 0), c.after == 1 ? BST_CHECKED : BST_UNCHECKED);
    }
}

TEST_F(ControlsWindow, ARadioButtonSignalsOnlyWhenItTurnsOn)
{
    LNativeRadioButton* radio = Listened<LNativeRadioButton>("rad1");
    ASSERT_NE(radio, nullptr);
    Click(radio);
    EXPECT_EQ(radio->GetValue(), 1);
    EXPECT_EQ(fHeard.heard, (Heard{{1311, 1}, {msg_ControlSignalOn, 0}}));
    // The signal carries the button itself, which tells a listener that hears several radio
    // buttons which one went on.
    EXPECT_EQ(fHeard.parameters.back(), static_cast<void*>(radio));
    EXPECT_EQ(SendMessageA(radio->GetWin32Pane(), BM_GETCHECK, 0, 0), BST_CHECKED);

    fHeard.Clear();
    Click(radio);
    // A native radio button that is already on stays silent, unlike the signal button further
    // down, which signals at each push.
    EXPECT_TRUE(fHeard.heard.empty());

    radio->SetValue(0);
    // A value set from code reaches the Win32 child as well, without a click.
    EXPECT_EQ(SendMessageA(radio->GetWin32Pane(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(ControlsWindow, APushSendsTheValueMessageAndTheDefaultButtonKeepsItsOtherStyles)
{
    LNativePushButton* push = Listened<LNativePushButton>("push");
    LNativePushButton* ok = Find<LNativePushButton>("dflt");
    ASSERT_NE(push, nullptr);
    ASSERT_NE(ok, nullptr);
    Click(push);
    EXPECT_EQ(fHeard.heard, (Heard{{1312, 0}}));

    // Reference value 100 in the layout made the default button.
    EXPECT_TRUE(ok->IsDefaultButtonForTesting());
    EXPECT_EQ(ok->GetReferenceValueForTesting(), kDefaultButtonReference);
    const LRESULT okStyle = Style(ok);
    EXPECT_NE(okStyle & BS_DEFPUSHBUTTON, 0);
    ok->SetDefaultButton(false, true);
    // The whole style word is compared, not just the default bit, so a change that dropped or
    // added some other style would be noticed.
    EXPECT_EQ(Style(ok), okStyle & ~LRESULT(BS_DEFPUSHBUTTON));

    const LRESULT pushStyle = Style(push);
    push->SetDefaultButton(true, true);
    EXPECT_EQ(Style(push), pushStyle | BS_DEFPUSHBUTTON);
    // Becoming the default button also moved the keyboard focus to it.
    EXPECT_EQ(GetFocus(), push->GetWin32Pane());
    push->SetDefaultButton(true, true);   // unchanged: nothing happens
    EXPECT_EQ(Style(push), pushStyle | BS_DEFPUSHBUTTON);

    // A flashed press (the dialog's answer to Return) pushes the button too.
    ShowControls();
    // Starts a fresh record, because the click at the top of the test has already left the same
    // message in it.
    fHeard.Clear();
    push->FlashPress(1);
    EXPECT_EQ(fHeard.heard, (Heard{{1312, 0}}));
    // The flash must not leave the child looking pressed once it is over.
    EXPECT_EQ(SendMessageA(push->GetWin32Pane(), BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
}

// --- Pop-up menus --------------------------------------------------------------------

TEST_F(ControlsWindow, APopupTakesItsItemsAndStartsOnItemOneForInitialItemZero)
{
    ShowControls();
    auto* popup = Find<LNativePopupMenu>("popu");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->CountPopupItems(), 7);
    EXPECT_EQ(popup->GetValue(), 1);
    EXPECT_EQ(popup->GetMinimum(), 1);
    EXPECT_EQ(popup->GetMaximum(), 7);
    // Values count items from 1 and the combo box counts from 0, so value 1 is index 0. The same
    // shift of one runs through all the pop-up tests.
    EXPECT_EQ(SendMessageA(popup->GetWin32Pane(), CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(GetDlgCtrlID(popup->GetWin32Pane()), kControlID_PopupMenu);
    EXPECT_EQ(SendMessageA(popup->GetWin32Pane(), CB_GETITEMHEIGHT, 0, 0), 16);
    LString255 text;
    popup->GetPopupItemText(3, text);
    EXPECT_EQ(NativeText(text.AsStringPtr()), "Three");

    // The title is a caption beside the box, shown and hidden with it.
    auto* caption = dynamic_cast<TTestCaption*>(popup->GetTitleCaptionForTesting());
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->GetPaneID(), kTitleCaptionID);
    EXPECT_EQ(caption->title, "Size:");
    // The caption is a sibling of the pop-up, not a pane inside it. Hiding the pop-up therefore
    // does not cover the caption by nesting; the pop-up has to pass the change on, as checked
    // next.
    EXPECT_EQ(caption->GetSuperView(), popup->GetSuperView());
    popup->HidePane();
    EXPECT_EQ(caption->GetVisibleState(), triState_Off);
    popup->ShowPane();
    EXPECT_EQ(caption->GetVisibleState(), triState_On);
}

TEST_F(ControlsWindow, PickingASeparatorMovesOnInTheDirectionOfTheMove)
{
    auto* popup = Listened<LNativePopupMenu>("popu");
    ASSERT_NE(popup, nullptr);
    // Items: One - Three Four - Six -
    struct {
        // The current and chosen items count from 1, the picked one from 0. Picking 1 while item 1
        // is current hits the separator at item 2 and moves down to 3; picking 4 from item 6 hits
        // the separator at item 5 and moves up to 4.
        SInt32 current;
        int picked;   // from 0
        SInt32 chosen;
    } const cases[] = {
        {1, 3, 4},   // an ordinary item
        {1, 1, 3},   // a separator below: the item after it
        {6, 4, 4},   // a separator above: the item before it
        {3, 1, 3},   // the separator in second place: back to the current item
        {6, 6, 6},   // the last item is a separator: back to the current item
    };
    for (const auto& c : cases) {
        popup->SetValue(c.current);
        fHeard.Clear();
        Pick(popup, c.picked);
        EXPECT_EQ(popup->GetValue(), c.chosen) << "from " << c.current << " picking " << c.picked;
        // The box had already moved to the separator when it notified, so it must be set again to
        // agree with the value.
        EXPECT_EQ(SendMessageA(popup->GetWin32Pane(), CB_GETCURSEL, 0, 0), c.chosen - 1);
        // Falling back to the current item changes no value, so nothing may be sent, even though
        // the user did touch the list.
        const Heard expected = c.chosen == c.current ? Heard{} : Heard{{1314, c.chosen}};
        EXPECT_EQ(fHeard.heard, expected);
    }
}

TEST_F(ControlsWindow, PopupValuesAreKeptToTheItems)
{
    auto* popup = Find<LNativePopupMenu>("popu");
    ASSERT_NE(popup, nullptr);
    TestSupport::AssertionCollector assertions;
    // Moves away from item 1, where the pop-up starts, so that the 1 expected next comes from
    // clamping the 0 and is not simply the old value.
    popup->SetValue(5);
    popup->SetValue(0);
    EXPECT_EQ(popup->GetValue(), 1);
    popup->SetValue(99);
    EXPECT_EQ(popup->GetValue(), 7);
    EXPECT_EQ(SendMessageA(popup->GetWin32Pane(), CB_GETCURSEL, 0, 0), 6);
    popup->SetValue(40000);
    // Being above the item count is clamped quietly, as 99 was. The single report comes from
    // 40000, which is more than the 32767 a 16-bit item number can hold.
    EXPECT_EQ(assertions.Count("inValue > SHRT_MAX"), 1u);

    // Item 7 is both the last and the current one, so deleting it has to lower the maximum and
    // pull the value down with it.
    popup->DeletePopupItem(7);
    EXPECT_EQ(popup->GetMaximum(), 6);
    EXPECT_EQ(popup->GetValue(), 6);
    popup->DeletePopupItem(40);
    // There is no item 40, so the combo box answers the deletion with an error, and that is
    // reported once.
    EXPECT_EQ(assertions.Count("result == CB_ERR"), 1u);

    // Without its 'MENU' resource a pop-up is reported and stays empty.
    const unsigned char noTitle[] = {0};
    auto* empty = new LNativePopupMenu(SPaneInfo{9, 120, 20, true, true, {}, 10, 200, 0, fWindow}, 0, 0, 1399,
                                       0, 0, 0, noTitle, 0, 0);
    EXPECT_EQ(assertions.Count("menuHandle == NULL"), 1u);
    EXPECT_EQ(empty->CountPopupItems(), 0);
    // The global points at the object built last. Building a pop-up can create a caption along the
    // way, and the global must name the pop-up when construction ends.
    EXPECT_EQ(gLastAttachable, static_cast<LAttachable*>(empty)) << "the title caption is not the last object";
}

TEST_F(ControlsWindow, AppendedItemsWidenTheBoxOnlyWithinTheFrame)
{
    auto* popup = Find<LNativePopupMenu>("popu");
    ASSERT_NE(popup, nullptr);
    auto boxWidth = [&] {
        RECT r{};
        GetWindowRect(popup->GetWin32Pane(), &r);
        return r.right - r.left;
    };
    // The frame is 200 wide and the title takes its share on one side, so this is the most the box
    // may occupy.
    const int room = 200 - popup->GetTitleWidthForTesting();
    const int narrowed = boxWidth();
    EXPECT_LT(narrowed, room);   // narrowed to its short items

    // Appending returns the number of the new item, counted from 1: seven from the layout, so this
    // is 8.
    EXPECT_EQ(popup->AppendPopupItem(LString255("Longer item")), 8);
    const int widened = boxWidth();
    EXPECT_GT(widened, narrowed);
    EXPECT_LE(widened, room);
    EXPECT_EQ(popup->GetMaximum(), 8);

    popup->AppendPopupItem(LString255("An item far too long to fit the frame the pop-up was given"));
    // A text that does not fit leaves the width as it was; the box is not even stretched to the
    // room that remains.
    EXPECT_EQ(boxWidth(), widened);
}

TEST_F(ControlsWindow, AMovedPopupPlacesItsBoxBesideTheTitleAndKeepsItsList)
{
    auto* popup = Find<LNativePopupMenu>("popu");
    ASSERT_NE(popup, nullptr);
    HWND box = popup->GetWin32Pane();
    popup->MoveFrameInSuperFrame(20, 150, false);
    RECT r{};
    GetWindowRect(box, &r);
    POINT corner{r.left, r.top};
    // GetWindowRect answers in screen coordinates, while the pop-up was moved to 20, 150 within
    // the window, so the corner is converted before comparing.
    ScreenToClient(fWindow->GetWin32Window(), &corner);
    EXPECT_EQ(corner.x, 20 + popup->GetTitleWidthForTesting());
    EXPECT_EQ(corner.y, 150);
    // After the move the box takes all the room beside the title, not the narrower width it had
    // been fitted to.
    EXPECT_EQ(r.right - r.left, 200 - popup->GetTitleWidthForTesting());
    RECT list{};
    SendMessageA(box, CB_GETDROPPEDCONTROLRECT, 0, LPARAM(&list));
    // The height given to a drop-down combo box includes its open list. A move that passed only
    // the height of the closed box would leave no room for the items, so the list is measured from
    // the top of the box.
    EXPECT_GT(list.bottom - r.top, 250) << "the dropped list keeps its room";
}

TEST_F(ControlsWindow, ALowPopupHasSmallItemsAndAFixedWidthKeepsTheFrame)
{
    auto* popup = Find<LNativePopupMenu>("smal");
    ASSERT_NE(popup, nullptr);
    HWND box = popup->GetWin32Pane();
    EXPECT_EQ(GetDlgCtrlID(box), kControlID_SmallPopupMenu);
    // The small variant has items 12 high, against 16 for the ordinary pop-up above.
    EXPECT_EQ(SendMessageA(box, CB_GETITEMHEIGHT, 0, 0), 12);
    EXPECT_EQ(popup->GetValue(), 2);
    EXPECT_EQ(popup->GetTitleJustificationForTesting(), -1);
    RECT r{};
    GetWindowRect(box, &r);
    EXPECT_EQ(r.right - r.left, 150);
    popup->AppendPopupItem(LString255("x"));
    GetWindowRect(box, &r);
    // Even a one-letter item leaves the width alone; this pop-up does not fit its box to its
    // items.
    EXPECT_EQ(r.right - r.left, 150);
}

// --- Scroll bars ---------------------------------------------------------------------

class TOwner : public LScrollBarOwner {
public:
    // Only notes the part and leaves the bar alone, so any change of value seen in the tests is
    // the bar's own doing.
    void ScrollBarAction(LNativeScrollBar*, SInt16 part) override { actions.push_back(part); }
    void ThumbTracked(SInt32 value, LNativeScrollBar*) override { tracked.push_back(value); }
    std::vector<SInt16> actions;
    std::vector<SInt32> tracked;
};

TEST_F(ControlsWindow, AnEmptyRangeDisablesTheBarAndAWideOneIsScaled)
{
    TOwner owner;
    auto* bar = new LNativeScrollBar(SPaneInfo{7, 16, 120, true, true, {}, 360, 10, 0, fWindow}, 1321, 0, 0,
                                     0, 0, 0, nullptr, &owner);
    bar->CompleteBuild();
    HWND child = bar->GetWin32Pane();
    // The direction follows the shape of the frame: 16 wide by 120 high gives a vertical bar, and
    // the 120 by 16 one in the next test a horizontal bar.
    EXPECT_NE(GetWindowLongPtrA(child, GWL_STYLE) & SBS_VERT, 0);
    // The pane was created enabled, so it is the empty range from 0 to 0 that disabled the child.
    EXPECT_FALSE(IsWindowEnabled(child));

    bar->SetMaximum(100000);
    EXPECT_TRUE(bar->IsScaledForTesting());
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_POS};
    GetScrollInfo(child, SB_CTL, &info);
    EXPECT_EQ(info.nMin, 0);
    EXPECT_EQ(info.nMax, 32767);
    bar->SetValue(50000);
    GetScrollInfo(child, SB_CTL, &info);
    // Half of the wide range lands on 50000 * 32767 / 100000 = 16383.5, with the fraction cut off.
    EXPECT_EQ(info.nPos, 16383);

    bar->SetMaximum(0);   // the range is empty again
    EXPECT_EQ(bar->GetEnabledState(), triState_Off);
    EXPECT_FALSE(IsWindowEnabled(child));
    bar->SetMaximum(50);
    EXPECT_EQ(bar->GetEnabledState(), triState_On);
    EXPECT_TRUE(IsWindowEnabled(child));
}

TEST_F(ControlsWindow, ScrollMessagesReachTheOwnerAndTheThumbSetsTheValueQuietly)
{
    TOwner owner;
    auto* bar = new LNativeScrollBar(SPaneInfo{7, 120, 16, true, true, {}, 10, 260, 0, fWindow}, 1321, 0, 0,
                                     100000, 0, 0, nullptr, &owner);
    bar->CompleteBuild();
    bar->AddReceiver(&fHeard);
    HWND child = bar->GetWin32Pane();
    EXPECT_EQ(GetWindowLongPtrA(child, GWL_STYLE) & SBS_VERT, 0);
    auto scroll = [&](int code, int position) {
        // The scroll code travels in the low word and the position in the high word. That leaves
        // 16 bits for a position, which is why a range of 100000 has to be scaled.
        SendMessageA(fWindow->GetWin32Window(), WM_HSCROLL, MAKEWPARAM(code, position), LPARAM(child));
    };
    scroll(SB_LINEUP, 0);
    scroll(SB_LINEDOWN, 0);
    scroll(SB_PAGEUP, 0);
    scroll(SB_PAGEDOWN, 0);
    // The owner is told the part that was hit, 20 and 21 for the line arrows, 22 and 23 for the
    // page areas, in the order sent.
    EXPECT_EQ(owner.actions, (std::vector<SInt16>{20, 21, 22, 23}));

    fHeard.Clear();
    scroll(SB_THUMBTRACK, 16383);
    scroll(SB_THUMBPOSITION, 16383);
    scroll(SB_ENDSCROLL, 0);
    // The bar's positions stand for the values of its scaled range.
    ASSERT_EQ(owner.tracked.size(), 1u);
    // Roughly three values of the wide range share each position, so the value is mapped back to
    // its position instead of being compared with a fixed number.
    EXPECT_EQ(bar->ScaledScrollPosition(owner.tracked[0]), 16383);
    EXPECT_EQ(bar->GetValue(), owner.tracked[0]);
    // Each of the three scroll messages is announced by a start; letting go of the thumb then adds
    // the release, and the end of scrolling adds the end. Message 1321 is absent although the
    // value changed, since dragging the thumb sets it without a value message.
    EXPECT_EQ(fHeard.heard, (Heard{{msg_ScrollActionStarts, 0}, {msg_ScrollActionStarts, 0},
                                   {msg_ThumbReleased, 0}, {msg_ScrollActionStarts, 0}, {msg_ScrollingEnds, 0}}));
    EXPECT_EQ(fHeard.parameters[2], static_cast<void*>(bar));

    // A bar without an owner has no one to scroll: it is reported, and says nothing.
    auto* loose = new LNativeScrollBar(SPaneInfo{8, 120, 16, true, true, {}, 10, 280, 0, fWindow}, 0, 0, 0, 10,
                                       0, 0, nullptr, nullptr);
    loose->AddReceiver(&fHeard);
    fHeard.Clear();
    TestSupport::AssertionCollector assertions;
    SendMessageA(fWindow->GetWin32Window(), WM_HSCROLL, SB_LINEDOWN, LPARAM(loose->GetWin32Pane()));
    EXPECT_EQ(assertions.Count("scrollerView == NULL"), 1u);
    EXPECT_TRUE(fHeard.heard.empty());
}

// --- Drawn buttons -------------------------------------------------------------------

TEST_F(ControlsWindow, AHeldPressFollowsTheMouseAndActsOnlyOnAReleaseInside)
{
    auto* button = Listened<TRecordingGraphicButton>("grey");
    ASSERT_NE(button, nullptr);
    button->SetGraphicIDs(1, 2);
    DropButtonReleases();
    // Out and back in: pushed, normal, pushed; the release inside acts.
    Press(button, {true, false, true});
    // Entering draws 2, leaving draws 1, coming back draws 2 again, and the release draws the
    // normal graphic 1 once more before the message goes out.
    EXPECT_EQ(button->drawn, (std::vector<SInt16>{2, 1, 2, 1}));
    EXPECT_EQ(fHeard.heard, (Heard{{1316, 0}}));

    button->drawn.clear();
    fHeard.Clear();
    Press(button, {true, false});
    // The button already looked normal when it was let go outside, so the release adds no further
    // drawing.
    EXPECT_EQ(button->drawn, (std::vector<SInt16>{2, 1}));
    EXPECT_TRUE(fHeard.heard.empty());

    // A release waiting in the queue says where the button went up, though
    // the mouse was last seen inside.
    const POINT outside = ScreenPointOf(button, -100, -100);
    // The cursor goes outside before the message is posted, because a posted message is stamped
    // with the cursor position of that moment.
    SetCursorPos(outside.x, outside.y);
    PostMessageA(fWindow->GetWin32Window(), WM_LBUTTONUP, 0, 0);
    Press(button, {true, true});
    DropButtonReleases();
    EXPECT_TRUE(fHeard.heard.empty());
}

TEST_F(ControlsWindow, GraphicIDNoneDrawsALightGreyFramedBox)
{
    ShowControls();
    auto* button = Find<TRecordingGraphicButton>("grey");
    ASSERT_NE(button, nullptr);
    fWindow->DrawInRegion(nullptr);
    // GDI may hold drawing calls back in a batch; they must be carried out before pixels are read.
    GdiFlush();
    HDC dc = fWindow->GetWin32DC();
    // Frame (250, 10) to (270, 30): a black outline around a 1-in-4 pattern.
    EXPECT_EQ(GetPixel(dc, 250, 10), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 269, 29), RGB(0, 0, 0));
    // Every row of the pattern sets two pixels in eight, whatever its phase.
    int black = 0;
    for (int y = 12; y < 28; ++y)
        for (int x = 252; x < 268; ++x)
            black += GetPixel(dc, x, y) == RGB(0, 0, 0);
    // Each row of 16 pixels holds two periods of the pattern and so four black ones; 16 rows make
    // 64.
    EXPECT_EQ(black, 16 * 16 / 4);
}

TEST_F(ControlsWindow, ASignalButtonStaysOnAndSignalsAgainWhenPushedOnceMore)
{
    ShowControls();
    auto* signal = Listened<TRecordingSignalButton>("sign");
    ASSERT_NE(signal, nullptr);
    signal->FlashPress(1);
    EXPECT_EQ(signal->GetValue(), 1);
    // The flash shows the pushed graphic and then the normal one, each drawn once.
    EXPECT_EQ(signal->drawn, (std::vector<SInt16>{3001, 3000}));
    EXPECT_EQ(fHeard.heard, (Heard{{1320, 1}, {msg_ControlSignalOn, 0}}));

    signal->drawn.clear();
    fHeard.Clear();
    signal->FlashPress(1);
    EXPECT_TRUE(signal->drawn.empty());
    // The button is on already, so its value does not change and message 1320 is not sent, but the
    // signal goes out again.
    EXPECT_EQ(fHeard.heard, (Heard{{msg_ControlSignalOn, 0}}));

    fHeard.Clear();
    signal->DisablePane();
    signal->FlashPress(1);
    EXPECT_TRUE(fHeard.heard.empty());
}

TEST_F(ControlsWindow, ATwoStateButtonTogglesShowingItsTransitionWhenItHasOne)
{
    auto* toggle = Listened<TRecordingTwoState>("togl");
    ASSERT_NE(toggle, nullptr);
    // Calls the press steps directly instead of going through a mouse press, so what each step
    // draws can be checked on its own.
    toggle->PressFeedback(1, true, false);
    EXPECT_EQ(toggle->drawn, (std::vector<SInt16>{2200}));   // off, pushed

    toggle->drawn.clear();
    toggle->PressDone(1);
    EXPECT_EQ(toggle->drawn, (std::vector<SInt16>{2101, 3001}));   // transition, then on pushed
    EXPECT_EQ(toggle->GetValue(), 1);

    // The last argument is the transition graphic, now set to none. The log is cleared after this
    // call, so anything drawn by the change itself is not counted.
    toggle->SetGraphicIDs(3000, 3001, 3002, 2200, kNoGraphicID);
    toggle->drawn.clear();
    toggle->PressDone(1);
    // With no transition to show, finishing the press draws nothing here, yet the value still
    // toggles back to 0.
    EXPECT_TRUE(toggle->drawn.empty());
    EXPECT_EQ(toggle->GetValue(), 0);
    EXPECT_EQ(fHeard.heard, (Heard{{1319, 1}, {1319, 0}}));
}

TEST_F(ControlsWindow, LabelAndIconButtonsReadTheirRecords)
{
    ShowControls();
    auto* label = Listened<LLabelButton>("labl");
    auto* icon = Listened<LColorIconButton>("icon");
    ASSERT_NE(label, nullptr);
    ASSERT_NE(icon, nullptr);

    // A value that is not 0 counts as on, which is why the first PressDone below sends nothing.
    EXPECT_EQ(label->GetValue(), 5);   // kept as read
    EXPECT_EQ(label->GetTextTraitsID(), 0);
    EXPECT_EQ(label->GetSelectedFaceForTesting(), 1);
    Str255 text{};
    label->GetDescriptor(text);
    EXPECT_EQ(NativeText(text), "Stars");
    label->PressDone(1);               // already on: only the look comes back
    EXPECT_TRUE(fHeard.heard.empty());
    label->SetValue(0);
    label->PressDone(1);
    // The 0 comes from SetValue turning the button off; the 1 and the signal come from the press
    // that turns it on again.
    EXPECT_EQ(fHeard.heard, (Heard{{1318, 0}, {1318, 1}, {msg_ControlSignalOn, 0}}));

    // Icon IDs 1 and 2 of a layout are the standard icons 3001 and 3002.
    EXPECT_EQ(icon->GetNormalID(), 3001);
    EXPECT_EQ(icon->GetPushedID(), 3002);
    // IDs set from code are taken literally, so 1 stays 1; only those read from a layout are
    // translated to the standard icons.
    icon->SetIconIDs(1, 2);
    EXPECT_EQ(icon->GetNormalID(), 1);
    EXPECT_EQ(icon->GetPushedID(), 2);
    fHeard.Clear();
    icon->FlashPress(1);
    EXPECT_EQ(fHeard.heard, (Heard{{1317, 0}}));
}

} // namespace
