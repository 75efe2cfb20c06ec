// The progress window of the data tools: an activity line, a count of the
// steps done (or a percentage), a bar that fills from the left and an
// optional Cancel button. The tools run long loops inside a command without
// returning to the event loop, so a progress call repaints the window and
// serves the messages that wait, which keeps the window alive and lets a
// click on Cancel stop the tool: the call then throws kFeedbackCancelled.
// A tool with many steps sets a redraw interval, so that repaints and turns
// of the loop come a few times a second rather than on every step.
//
// A tool that cannot have the window (no layout, no display, or no wish to
// show one) runs without it: every tool takes "no window" as a nil pointer.
#pragma once

#include "core/LIdler.h"
#include "core/UDebugging.h"
#include "toolkit/LDialogWindow.h"

#include <string>

class LModalDialogHandler;

// The layout the window is built from.
constexpr SInt16 kFeedbackWindowLayout = 3071;
// What a click on Cancel throws out of a progress call: the data tools'
// "cancelled by the user" fault.
constexpr ExceptionCode kFeedbackCancelled = 520;
// What a tool's long loop passes to SetRedrawInterval: about ten showings a
// second read well, and a repaint on every step of a big task would cost
// more than the task.
constexpr UInt32 kFeedbackRedrawInterval = 100;
// Between showings, how often a progress call looks for waiting messages.
constexpr UInt32 kQueueLookInterval = 25;

class TFeedbackWindow : public LDialogWindow, public LIdler {
public:
    static constexpr OSType kClassID = FourCharCode("Feed");
    // The panes of the layout that the window fills in.
    static constexpr SInt32 kActivityPaneID = FourCharCode("Acti");
    static constexpr SInt32 kCountPaneID = FourCharCode("Box ");
    static constexpr SInt32 kBarPaneID = FourCharCode("Bar ");
    static constexpr SInt32 kCancelButtonID = 901;

    explicit TFeedbackWindow(LStream& stream);
    ~TFeedbackWindow() override;
    static void* CreateFromStream(LStream* stream);

    // Builds the window of layout 3071 through a new modal dialog handler
    // under super. The caller owns the handler, and the window goes with it.
    // When the window cannot be built the answer is nil, and so is the
    // handler: the tool then goes on without a window.
    static TFeedbackWindow* MakeWithHandler(LCommander* super, LModalDialogHandler*& outHandler);

    // Starts a task of total steps and shows the window. The handler is the
    // one whose modal loop each progress call runs (nil: none is run).
    void Setup(SInt32 total, Boolean showCancel, Boolean percentMode, LModalDialogHandler* handler);
    // done steps of the total are done; text, when not nil, becomes the
    // activity line. Throws kFeedbackCancelled when Cancel was clicked.
    void Progress(const char* text, SInt32 done);
    // delta more steps are done; a delta of 0 changes only the activity line.
    void AdvanceProgress(const char* text, SInt32 delta);
    // The window's title.
    void SetTitle(const char* title);
    // A long task calls far more often than anyone can read: with an
    // interval, a call that neither starts a new activity nor ends the task
    // only serves the messages (and so still sees Cancel), and the panes
    // are shown again once the interval has passed. 0, the default,
    // shows every call.
    void SetRedrawInterval(UInt32 milliseconds) { fRedrawInterval = milliseconds; }

    void DrawContent() override;
    void IdleTick(const EventRecord& event) override;

    SInt32 GetTotal() const { return fTotal; }
    SInt32 GetRemaining() const { return fRemaining; }

    // Where the black part of a bar from left to right ends when remaining
    // of total steps are left: never outside the bar, and at its left end
    // for an empty task.
    static SInt32 BarFillEdge(SInt32 left, SInt32 right, SInt32 total, SInt32 remaining);
    // What the count box shows with done of total steps done: the count, or
    // the whole percentage done (0 to 100) followed by "%".
    static std::string CountText(SInt32 done, SInt32 total, Boolean percentMode);

private:
    void ShowCancelButton(Boolean show);
    void AttachErasers();
    void ShowCount(SInt32 done);
    void SetPaneText(SInt32 paneID, const char* text);
    void WaitForTurn();
    bool IsTurnDue();
    void RedrawNow();
    bool IsTimeToShow(const char* text, SInt32 done) const;
    void ShowState(const char* text, SInt32 done);
    void DrawBar();

    SInt32 fTotal = 0;
    SInt32 fRemaining = 0;
    Boolean fPercentMode = false;
    LModalDialogHandler* fDialogHandler = nullptr;   // not owned
    Boolean fTicked = false;
    Boolean fErasersAttached = false;
    UInt32 fRedrawInterval = 0;
    UInt32 fLastShown = 0;          // tick count of the last showing
    UInt32 fLastLook = 0;           // tick count of the last look at the queue
    Boolean fLookAfterShowing = true;
    std::string fShownActivity;
};

// Registers the window under its class ID, before its layout is built.
void RegisterFeedbackWindowClass();
