// Drag and drop between two real windows through OLE: the receiving window's
// drop target takes the program's own drags of each item kind and refuses
// any other, and a drag started by a click and carried by synthetic mouse
// input ends in the other window's receiver.
#include "assertion_recorder.h"
#include "foreign_data_object.h"
#include "resource_files_fixture.h"
#include "support/outside_text_data.h"
#include "window_directory_fixture.h"

#include "core/LCommander.h"
#include "support/test_layouts.h"
#include "support/window_shell.h"
#include "toolkit/LDragAndDrop.h"
#include "toolkit/LDragTask.h"
#include "toolkit/LWindow.h"
#include "toolkit/w_DragDrop.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr SInt16 kSourceWindow = 2300;
constexpr SInt16 kReceiverWindow = 2301;

// What a receiver took: the item type and the item, an address.
struct TTaken {
    // Zero when the drag held no item of a known kind.
    OSType type;
    const void* item;
    bool operator==(const TTaken&) const = default;
};

// The test of each kind runs through these by index and relies on there being three.
constexpr OSType kItemKinds[] = {kDragItemSkyObject, kDragItemTime, kDragItemLocation};

// A pane's drop area that takes any of the program's item kinds.
class TItemReceiver : public LDragAndDrop {
public:
    TItemReceiver(LWindow* window, LPane* pane) : LDragAndDrop(window->GetQuickDrawPort(), pane) {}
    // Accepts exactly what TakeDropItem can read later, as both go through Read.
    Boolean AcceptsDragItem(DragReference drag, SInt32) override
    {
        return Read(drag).type != 0;
    }
    void DragEntered(DragReference drag, Boolean mayHighlight) override
    {
        ++fEntered;
        LDragAndDrop::DragEntered(drag, mayHighlight);
    }
    void TakeDropItem(DragReference drag, SInt32, UInt32, const QDRect&) override
    {
        fTaken.push_back(Read(drag));
    }

    int fEntered = 0;
    std::vector<TTaken> fTaken;

private:
    // Tries the kinds in turn and returns the first that reads as a whole pointer. The size is set
    // anew each time because ReadDroppedData writes to it, and an item of another length is not
    // taken for an address.
    static TTaken Read(DragReference drag)
    {
        for (OSType kind : kItemKinds) {
            const void* item = nullptr;
            UInt32 size = sizeof item;
            if (drag->ReadDroppedData(kind, &item, size) == noErr && size == sizeof item)
                return {kind, item};
        }
        return {0, nullptr};
    }
};

// A location as the program drags it.
struct TLocation {
    double longitude;
};

class TLocationDragTask : public LDragTask {
public:
    // The drag carries the location's address, so the location has to live until the receiver has
    // read it.
    TLocationDragTask(const EventRecord* click, const TLocation* location)
        : LDragTask(click, kDragItemLocation, location)
    {
    }
};

// A pane whose click drags its location away.
class TLocationSource : public LPane {
public:
    explicit TLocationSource(const SPaneInfo& info) : LPane(info) {}
    // The task's constructor runs the whole drag and returns when it has ended. fDrags is raised
    // last, so whoever waits for it finds fDragRan already set.
    void HandleClick(const SClickRecord& click) override
    {
        TLocationDragTask task(&click.macEvent, &fLocation);
        fDragRan = task.DragRanForTesting();
        ++fDrags;
    }

    TLocation fLocation{-71.06};
    int fDrags = 0;
    bool fDragRan = false;
};

// --- Synthetic input played while OLE's drag loop runs --------------------------------

std::vector<INPUT> sScript;
// Index of the next input in the script; past its end the ticks count down instead.
size_t sNextInput = 0;
// Ticks the drag still gets once the script is played out. Zero afterwards means that it had to be
// ended from outside.
int sTicksLeft = 0;

// Absolute mouse input runs from 0 to 65535 across the primary screen, whatever its resolution. On
// a screen 1920 wide, x 960 becomes 960 * 65535 / 1919 = 32784 and the last pixel, 1919, becomes
// 65535. Multiplying first keeps the integer division from losing the position.
INPUT MouseAt(POINT screen, DWORD flags)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = LONG(screen.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1));
    input.mi.dy = LONG(screen.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1));
    // The move flag is always added, so a button goes down or up at the given point and not
    // wherever the cursor was.
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    return input;
}

// Flags of 0 press the key; KEYEVENTF_KEYUP lets it go.
INPUT Key(WORD key, DWORD flags)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = flags;
    return input;
}

// One input a tick; should the drag never end, it is ended from outside so
// that the test fails instead of waiting.
void CALLBACK PlayNextInput(HWND, UINT, UINT_PTR timer, DWORD)
{
    if (sNextInput < sScript.size()) {
        SendInput(1, &sScript[sNextInput++], sizeof(INPUT));
    } else if (--sTicksLeft == 0) {
        KillTimer(nullptr, timer);
        // sTicksLeft stays at 0 from here, which the tests read as a failure. The quit message may
        // still be queued afterwards and has to be removed.
        PostQuitMessage(0);
    }
}

class DragBetweenWindows : public testing::Test {
protected:
    void SetUp() override
    {
        // OLE drag and drop needs OleInitialize on the thread, so it comes before the windows that
        // receive drags.
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        TestSupport::PrepareWindowShell();
        ASSERT_TRUE(fLayouts.IsOpen()) << fLayouts.Path();
        const UInt32 attributes = windAttr_AcceptsClicks | windAttr_FirstClickActs;
        fSourceWindow = new LWindow(kSourceWindow, attributes, &fTop);
        // The pane is 200 by 120 at 50, 40, so it covers h 50 to 250 and v 40 to 160 of the
        // window. The drop pane below has the same frame: 150, 100 is its middle, and 10, 10 is
        // outside.
        fSource = new TLocationSource(SPaneInfo{1, 200, 120, true, true, {}, 50, 40, 0, fSourceWindow});
        fReceiverWindow = new LWindow(kReceiverWindow, attributes, &fTop);
        fDropPane = new LPane(SPaneInfo{2, 200, 120, true, true, {}, 50, 40, 0, fReceiverWindow});
        for (LWindow* window : {fSourceWindow, fReceiverWindow}) {
            window->CompleteBuild();
            window->ShowPane();
        }
        // The receiver is made once its window and pane are built and shown, and the OLE drop
        // target is fetched after that.
        fReceiver = new TItemReceiver(fReceiverWindow, fDropPane);
        fDropTarget = fReceiverWindow->GetOleDropTargetForTesting();
        ASSERT_NE(fDropTarget, nullptr);
    }
    void TearDown() override
    {
        // The receiver goes before the window and pane it was made with. If SetUp stopped early
        // the pointers are still null, which delete accepts.
        delete fReceiver;
        delete fReceiverWindow;
        delete fSourceWindow;
        MSG quit;
        // Takes out a quit message that PlayNextInput may have posted, so that it does not end the
        // message loop of the next test.
        PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        OleUninitialize();
        // Checked after the windows are gone, so that reports made while their drop targets were
        // being torn down count too.
        for (const char* dropTargetReport :
             {"!(fCOMReferenceCount == 1)", "!(fCOMReferenceCount <= 1)", "!(((HRESULT)(resultCode) >= 0))",
              "!(((HRESULT)(result) >= 0))"})
            EXPECT_EQ(fReports.Count(dropTargetReport), 0u) << dropTargetReport;
    }

    // Takes the point in window coordinates as h, v; PortPointToScreen converts it in place.
    static POINT ScreenPointOf(LPane* pane, SInt16 h, SInt16 v)
    {
        QDPoint point{v, h};
        pane->PortPointToScreen(point);
        return POINT{point.h, point.v};
    }
    static POINTL AsPointL(POINT p) { return POINTL{p.x, p.y}; }

    // Enter, move and drop as OLE would; the effects it answered each time.
    std::vector<DWORD> DragOnto(IDataObject* data, POINT where)
    {
        std::vector<DWORD> effects;
        // The effect goes in as what the source allows and comes back as the target's answer, so
        // it is set again before each call. Otherwise a refusal would be passed on to the next
        // one.
        DWORD effect = DROPEFFECT_COPY;
        fDropTarget->DragEnter(data, MK_LBUTTON, AsPointL(where), &effect);
        effects.push_back(effect);
        effect = DROPEFFECT_COPY;
        fDropTarget->DragOver(MK_LBUTTON, AsPointL(where), &effect);
        effects.push_back(effect);
        effect = DROPEFFECT_COPY;
        // The key state is 0 because the button is up by now. Drop is called even when DragOver
        // refused, so the drop target has to refuse here by itself.
        fDropTarget->Drop(data, 0, AsPointL(where), &effect);
        effects.push_back(effect);
        return effects;
    }

    TOpenResourceFile fLayouts{TestSupport::TestLayoutsPath()};
    TWindowDirectory fDirectory;
    LCommander fTop{nullptr};
    // The windows are deleted in TearDown, before the layouts, directory and commander above are
    // destroyed as members.
    LWindow* fSourceWindow = nullptr;
    LWindow* fReceiverWindow = nullptr;
    TLocationSource* fSource = nullptr;
    LPane* fDropPane = nullptr;
    TItemReceiver* fReceiver = nullptr;
    LOleDropTarget* fDropTarget = nullptr;
    TAssertionRecorder fReports;
};

// One answer each for entering, moving and dropping, in that order.
const std::vector<DWORD> kTaken{DROPEFFECT_COPY, DROPEFFECT_COPY, DROPEFFECT_COPY};
const std::vector<DWORD> kRefused{DROPEFFECT_NONE, DROPEFFECT_NONE, DROPEFFECT_NONE};

TEST_F(DragBetweenWindows, TheReceiverTakesTheProgramsOwnDragOfEachKind)
{
    const POINT inside = ScreenPointOf(fDropPane, 150, 100);
    int things[3] = {};
    for (int i = 0; i < 3; ++i) {
        LOleDataObject data;
        // Each round drags the address of a different int, so an item left over from the round
        // before would not match.
        const void* item = &things[i];
        ASSERT_TRUE(data.SetDragItem(kItemKinds[i], &item, kDragItemSize));
        LRunningDrag running(data);
        EXPECT_EQ(DragOnto(&data, inside), kTaken) << i;
        ASSERT_EQ(fReceiver->fTaken.size(), size_t(i + 1));
        EXPECT_EQ(fReceiver->fTaken.back(), (TTaken{kItemKinds[i], &things[i]}));
        // The data object lives on the stack and its one reference is its own. One still held by
        // the drop target would point to a dead object after this round.
        EXPECT_EQ(data.GetReferenceCountForTesting(), 1u) << "the drop target let go of the drag";
    }
}

TEST_F(DragBetweenWindows, ADragThatIsNotTheProgramsRunningOneIsRefused)
{
    const POINT inside = ScreenPointOf(fDropPane, 150, 100);
    const void* item = &item;
    LOleDataObject earlier, running;
    ASSERT_TRUE(earlier.SetDragItem(kDragItemTime, &item, kDragItemSize));
    ASSERT_TRUE(running.SetDragItem(kDragItemTime, &item, kDragItemSize));
    // The running drag is never shown to the window. It is there so that the others are refused
    // for not being it, and not because no drag runs.
    LRunningDrag drag(running);
    TForeignData otherProcess({GetCurrentProcessId() + 4, running.GetDragSerialForTesting()});
    LOleDataObject empty;
    const struct {
        const char* what;
        IDataObject* data;
    } refused[] = {
        {"a drag of another program", &otherProcess},
        {"the data object of an earlier drag", &earlier},
        {"a data object without the item format", &empty},
    };
    for (const auto& each : refused) {
        EXPECT_EQ(DragOnto(each.data, inside), kRefused) << each.what;
        // Refused before any receiver is entered, not only at the drop.
        EXPECT_EQ(fReceiver->fEntered, 0) << each.what;
        EXPECT_TRUE(fReceiver->fTaken.empty()) << each.what;
    }
}

TEST_F(DragBetweenWindows, OutsideTheDropAreaNothingIsEnteredAndADropIsRefused)
{
    LOleDataObject data;
    const void* item = &item;
    ASSERT_TRUE(data.SetDragItem(kDragItemSkyObject, &item, kDragItemSize));
    LRunningDrag running(data);
    EXPECT_EQ(DragOnto(&data, ScreenPointOf(fDropPane, 10, 10)), kRefused);
    EXPECT_EQ(fReceiver->fEntered, 0);

    // Entering, then leaving the window.
    DWORD effect = DROPEFFECT_COPY;
    fDropTarget->DragEnter(&data, MK_LBUTTON, AsPointL(ScreenPointOf(fDropPane, 150, 100)), &effect);
    EXPECT_EQ(gCurrentDropTarget, fReceiver);
    // DragLeave brings no data object, so the drop target has to let go by itself of the one it
    // got on entering; the count of 1 below shows that it did.
    fDropTarget->DragLeave();
    EXPECT_EQ(gCurrentDropTarget, nullptr);
    EXPECT_EQ(data.GetReferenceCountForTesting(), 1u);
    EXPECT_TRUE(fReceiver->fTaken.empty());
}

// A pane's drop area that takes text from any program, read through the
// drag it is handed; it notes whether the drag also gave it an item.
class TTextReceiver : public LDragAndDrop {
public:
    TTextReceiver(LWindow* window, LPane* pane) : LDragAndDrop(window->GetQuickDrawPort(), pane) {}
    // Asks for the format without fetching the data, which is enough to decide whether to accept.
    Boolean AcceptsDragItem(DragReference drag, SInt32) override
    {
        FORMATETC format{CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        return drag->QueryGetData(&format) == S_OK;
    }
    void TakeDropItem(DragReference drag, SInt32, UInt32, const QDRect&) override
    {
        FORMATETC format{CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        STGMEDIUM medium{};
        if (drag->GetData(&format, &medium) == S_OK) {
            // The text is copied up to its terminating null while the block is locked, since the
            // block is released right after.
            fTexts.emplace_back(static_cast<const char*>(GlobalLock(medium.hGlobal)));
            GlobalUnlock(medium.hGlobal);
            ReleaseStgMedium(&medium);
        }
        const void* item = nullptr;
        UInt32 size = sizeof item;
        for (OSType kind : kItemKinds)
            fGotItem = fGotItem || drag->ReadDroppedData(kind, &item, size) == noErr;
    }

    std::vector<std::string> fTexts;
    // Set once any of the kinds could be read, and not reset by a later drop.
    bool fGotItem = false;
};

// Another program's drag is shown to the window's targets without an item
// of ours: one that understands its data takes it, reading it through the
// drag; the program's item receiver still refuses it.
TEST_F(DragBetweenWindows, AnotherProgramsTextReachesATargetThatReadsIt)
{
    // Shares the pane with the fixture's item receiver, so both are candidates at this point. It
    // is destroyed at the end of the test, before TearDown deletes the window.
    TTextReceiver texts(fReceiverWindow, fDropPane);
    TOutsideText data("https://example.org/vega");
    EXPECT_EQ(DragOnto(&data, ScreenPointOf(fDropPane, 150, 100)), kTaken);
    EXPECT_EQ(texts.fTexts, std::vector<std::string>{"https://example.org/vega"});
    EXPECT_FALSE(texts.fGotItem);
    EXPECT_TRUE(fReceiver->fTaken.empty());
}

class DragWithTheMouse : public DragBetweenWindows {
protected:
    // Presses the button over the source pane, so that its click starts the
    // drag, and plays the script during the drag; false when no drag ran.
    bool ClickSourceAndPlay(std::vector<INPUT> script)
    {
        const POINT start = ScreenPointOf(fSource, 100, 80);
        SetCursorPos(start.x, start.y);
        sScript = std::move(script);
        sNextInput = 0;
        // At 30 ms a tick, a drag that does not end gets about 6 seconds after the last input.
        sTicksLeft = 200;
        // The timer has to run before the button is pressed: the click does not return until the
        // drag is over. Its callback is called as messages are dispatched, which the drag's own
        // loop does as well.
        const UINT_PTR timer = SetTimer(nullptr, 0, 30, PlayNextInput);
        INPUT press = MouseAt(start, MOUSEEVENTF_LEFTDOWN);
        SendInput(1, &press, sizeof press);
        // Waits up to about 10 seconds, 500 times 20 ms, for a click that never starts a drag. A
        // running drag does not use up turns, as it runs inside a single DispatchMessageA.
        for (int turns = 0; turns < 500 && fSource->fDrags == 0; ++turns) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
            MSG message;
            while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (message.message == WM_QUIT)
                    break;
                TranslateMessage(&message);
                DispatchMessageA(&message);
            }
        }
        KillTimer(nullptr, timer);
        INPUT release = MouseAt(start, MOUSEEVENTF_LEFTUP);
        // Lets the button go if it is still down, for instance after a cancelled drag, so that the
        // next test does not start with it pressed.
        if (GetAsyncKeyState(VK_LBUTTON) & 0x8000)
            SendInput(1, &release, sizeof release);
        // More than one drag counts as a failure too, as does one that ran out of ticks.
        return fSource->fDrags == 1 && sTicksLeft > 0;
    }
    // The mouse moved in steps from the source to the drop area.
    std::vector<INPUT> MoveToDropArea()
    {
        std::vector<INPUT> moves;
        const POINT from = ScreenPointOf(fSource, 100, 80);
        const POINT to = ScreenPointOf(fDropPane, 150, 100);
        // Step 0 is left out because the button was pressed there, and step 8 lands exactly on the
        // target: from x 100 to 300 the steps are 125, 150 and so on up to 300. With the four
        // waits this makes 12 inputs, about 360 ms.
        for (int step = 1; step <= 8; ++step)
            moves.push_back(MouseAt({from.x + (to.x - from.x) * step / 8, from.y + (to.y - from.y) * step / 8}, 0));
        // A few more ticks there, for OLE to look at the target.
        for (int wait = 0; wait < 4; ++wait)
            moves.push_back(MouseAt(to, 0));
        return moves;
    }
};

TEST_F(DragWithTheMouse, ALocationDraggedFromOneWindowIsDroppedInTheOther)
{
    std::vector<INPUT> script = MoveToDropArea();
    script.push_back(MouseAt(ScreenPointOf(fDropPane, 150, 100), MOUSEEVENTF_LEFTUP));
    ASSERT_TRUE(ClickSourceAndPlay(script)) << "the drag did not run to its end";
    EXPECT_TRUE(fSource->fDragRan);
    // The moves that follow inside the area must not enter the receiver again.
    EXPECT_EQ(fReceiver->fEntered, 1);
    ASSERT_EQ(fReceiver->fTaken.size(), 1u);
    // The receiver gets the address of the source pane's own location, not a copy, which is why it
    // can be read directly below.
    EXPECT_EQ(fReceiver->fTaken[0], (TTaken{kDragItemLocation, &fSource->fLocation}));
    EXPECT_EQ(static_cast<const TLocation*>(fReceiver->fTaken[0].item)->longitude, -71.06);
}

TEST_F(DragWithTheMouse, EscapeCancelsTheDragOverTheDropArea)
{
    std::vector<INPUT> script = MoveToDropArea();
    script.push_back(Key(VK_ESCAPE, 0));
    script.push_back(Key(VK_ESCAPE, KEYEVENTF_KEYUP));
    // Should the drag outlive the Escape, this release would drop the location and fTaken would
    // not be empty.
    script.push_back(MouseAt(ScreenPointOf(fDropPane, 150, 100), MOUSEEVENTF_LEFTUP));
    ASSERT_TRUE(ClickSourceAndPlay(script)) << "the drag did not run to its end";
    EXPECT_TRUE(fSource->fDragRan) << "a cancelled drag is no failure";
    // Shows that the drag had reached the receiver when it was cancelled, so that the empty fTaken
    // is due to the Escape.
    EXPECT_EQ(fReceiver->fEntered, 1);
    EXPECT_TRUE(fReceiver->fTaken.empty());
}

TEST(DragSource, ReleasingBothButtonsDropsAndEscapeCancels)
{
    // The source's answers, asked of a task whose drag has ended.
    ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
    const void* item = &item;
    TAssertionRecorder reports;
    // With the button up the drag drops at once; should it not, it is ended.
    sScript.clear();
    // The script is empty, so the ticks count down from the first one.
    sTicksLeft = 200;
    const UINT_PTR timer = SetTimer(nullptr, 0, 30, PlayNextInput);
    // The constructor runs the drag to its end, here without a click to start from.
    LDragTask task(nullptr, kDragItemTime, item);
    KillTimer(nullptr, timer);
    MSG quit;
    // A quit message left by the timer is removed before the assertion below can leave the test.
    PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    ASSERT_GT(sTicksLeft, 0) << "the drag did not end";
    EXPECT_TRUE(task.DragRanForTesting());
    // The left or right button keeps the drag going, whatever else is held. Shift and the middle
    // button do not, so with only those the item is dropped. Escape cancels whether or not a
    // button is down.
    const struct {
        BOOL escape;
        DWORD keys;
        HRESULT answer;
    } cases[] = {
        {FALSE, MK_LBUTTON, S_OK},
        {FALSE, MK_RBUTTON, S_OK},
        {FALSE, MK_LBUTTON | MK_RBUTTON | MK_SHIFT, S_OK},
        {FALSE, 0, DRAGDROP_S_DROP},
        {FALSE, MK_SHIFT | MK_MBUTTON, DRAGDROP_S_DROP},
        {TRUE, MK_LBUTTON, DRAGDROP_S_CANCEL},
        {TRUE, 0, DRAGDROP_S_CANCEL},
    };
    for (const auto& c : cases)
        EXPECT_EQ(task.QueryContinueDrag(c.escape, c.keys), c.answer) << c.escape << " " << c.keys;
    // This answer leaves the drag cursors to OLE, so the source draws none itself.
    EXPECT_EQ(task.GiveFeedback(DROPEFFECT_COPY), DRAGDROP_S_USEDEFAULTCURSORS);
    OleUninitialize();
}

} // namespace
