#include "datatools/TFeedbackWindow.h"

#include "core/DrawingColours.h"
#include "core/LString.h"
#include "core/UClassRegistry.h"
#include "toolkit/LDrawingStateSavers.h"
#include "toolkit/LModalDialogHandler.h"
#include "toolkit/LPaneDrawingAddOns.h"
#include "toolkit/PelloryGDI.h"

#include <algorithm>
#include <cmath>

TFeedbackWindow::TFeedbackWindow(LStream& stream) : LDialogWindow(stream) {}

TFeedbackWindow::~TFeedbackWindow() = default;

void* TFeedbackWindow::CreateFromStream(LStream* stream)
{
    return new TFeedbackWindow(*stream);
}

void RegisterFeedbackWindowClass()
{
    RegisterClassCreator(TFeedbackWindow::kClassID, TFeedbackWindow::CreateFromStream);
}

// The window is a comfort, never a condition: whatever stops it being built
// leaves the tool to work without it.
TFeedbackWindow* TFeedbackWindow::MakeWithHandler(LCommander* super, LModalDialogHandler*& outHandler)
{
    outHandler = nullptr;
    LModalDialogHandler* handler = nullptr;
    try {
        handler = new LModalDialogHandler(kFeedbackWindowLayout, super);
    } catch (...) {
        SignalString_("The progress window could not be built.");
        return nullptr;
    }
    auto* window = dynamic_cast<TFeedbackWindow*>(handler->GetDialog());
    if (window == nullptr) {
        SignalString_("progressWindow == NULL");
        delete handler;
        return nullptr;
    }
    outHandler = handler;
    return window;
}

// --- Progress --------------------------------------------------------------------------

void TFeedbackWindow::Setup(SInt32 total, Boolean showCancel, Boolean percentMode,
                            LModalDialogHandler* handler)
{
    fTotal = total;
    fRemaining = total;
    fPercentMode = percentMode;
    fDialogHandler = handler;
    fShownActivity.clear();
    // Each progress call only serves what waits; a sleep in its idle turn
    // would slow the tool down for nothing.
    if (handler != nullptr)
        handler->SetSleepFactor(0);
    JoinIdleQueue();
    ShowPane();
    ShowCancelButton(showCancel);
    // Before the first step the count box tells the size of the task.
    SetPaneText(kCountPaneID, percentMode ? "0%" : std::to_string(total).c_str());
    AttachErasers();
}

// The turn is taken before anything changes, so that a cancelled call
// leaves the window as the last call showed it.
void TFeedbackWindow::Progress(const char* text, SInt32 done)
{
    WaitForTurn();
    const bool show = IsTimeToShow(text, done);
    fRemaining = fTotal - done;
    if (show)
        ShowState(text, done);
}

bool TFeedbackWindow::IsTimeToShow(const char* text, SInt32 done) const
{
    if (fRedrawInterval == 0 || done >= fTotal || fRemaining == fTotal)
        return true;
    if (text != nullptr && fShownActivity != text)
        return true;
    return GetTickCount() - fLastShown >= fRedrawInterval;
}

void TFeedbackWindow::ShowState(const char* text, SInt32 done)
{
    if (text != nullptr) {
        SetPaneText(kActivityPaneID, text);
        fShownActivity = text;
    }
    ShowCount(done);
    RedrawNow();
    fLastShown = GetTickCount();
    fLookAfterShowing = true;
}

void TFeedbackWindow::AdvanceProgress(const char* text, SInt32 delta)
{
    Progress(text, fTotal - (fRemaining - delta));
}

void TFeedbackWindow::SetTitle(const char* title)
{
    LString255 text(title);
    SetDescriptor(text.AsStringPtr());
}

void TFeedbackWindow::IdleTick(const EventRecord&)
{
    fTicked = true;
}

// Serves the messages that wait: the modal loop turns until one turn finds
// none (and idles, which ticks this window) or a button spoke.
void TFeedbackWindow::WaitForTurn()
{
    fTicked = false;
    if (fDialogHandler == nullptr || !IsTurnDue())
        return;
    SInt32 message = 0;
    while (message == 0 && !fTicked)
        message = fDialogHandler->RunModalStep();
    if (message == kCancelButtonID)
        Throw_(kFeedbackCancelled);
}

// A whole turn serves every idler of the program; with an interval set, a
// call takes one only when a message waits (a click on Cancel among them)
// or when the interval has passed since the last showing. Looking at the
// queue is a trip to the window system that costs far more than a step of
// a long task, so between showings it is looked at every few hundredths of
// a second, and at once on the call after a showing, when a click on what
// was just shown lands.
bool TFeedbackWindow::IsTurnDue()
{
    const UInt32 now = GetTickCount();
    if (fRedrawInterval == 0 || now - fLastShown >= fRedrawInterval)
        return true;
    if (!fLookAfterShowing && now - fLastLook < kQueueLookInterval)
        return false;
    fLookAfterShowing = false;
    fLastLook = now;
    MSG waiting;
    return PeekMessageA(&waiting, nullptr, 0, 0, PM_NOREMOVE) != 0;
}

// --- Panes -------------------------------------------------------------------------------

void TFeedbackWindow::ShowCancelButton(Boolean show)
{
    LPane* button = FindPaneWithID(kCancelButtonID);
    if (button == nullptr) {
        SignalString_("aControl == NULL");
        return;
    }
    if (show)
        button->ShowPane();
    else
        button->HidePane();
}

// Captions draw their text without filling behind it: the old text must be
// wiped first, or a shorter text leaves the tail of a longer one.
void TFeedbackWindow::AttachErasers()
{
    if (fErasersAttached)
        return;
    fErasersAttached = true;
    for (SInt32 paneID : {kCountPaneID, kActivityPaneID}) {
        if (LPane* caption = FindPaneWithID(paneID))
            caption->AddAddOn(new LEraseBackgroundAddOn(true));
        else
            SignalString_("aCaption == NULL");
    }
}

void TFeedbackWindow::ShowCount(SInt32 done)
{
    SetPaneText(kCountPaneID, CountText(done, fTotal, fPercentMode).c_str());
}

void TFeedbackWindow::SetPaneText(SInt32 paneID, const char* text)
{
    LPane* caption = FindPaneWithID(paneID);
    if (caption == nullptr) {
        SignalString_("aCaption == NULL");
        return;
    }
    LString255 string(text);
    caption->SetDescriptor(string.AsStringPtr());
}

std::string TFeedbackWindow::CountText(SInt32 done, SInt32 total, Boolean percentMode)
{
    if (!percentMode)
        return std::to_string(done);
    SInt64 percent = total > 0 ? SInt64(done) * 100 / total : 0;
    percent = std::clamp<SInt64>(percent, 0, 100);
    return std::to_string(percent) + "%";
}

// --- Drawing -------------------------------------------------------------------------------

void TFeedbackWindow::RedrawNow()
{
    if (fWin32Window != nullptr)
        RedrawWindow(fWin32Window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void TFeedbackWindow::DrawContent()
{
    LDialogWindow::DrawContent();
    DrawBar();
}

SInt32 TFeedbackWindow::BarFillEdge(SInt32 left, SInt32 right, SInt32 total, SInt32 remaining)
{
    if (total <= 0)
        return left;
    const double done = double(total) - double(remaining);
    const double edge = std::trunc(left + (double(right) - left) * done / total);
    return SInt32(std::clamp<double>(edge, left, right));
}

// The frame outlined in black, the part done black and the rest white.
void TFeedbackWindow::DrawBar()
{
    LPane* bar = FindPaneWithID(kBarPaneID);
    if (bar == nullptr) {
        SignalString_("aPane == NULL");
        return;
    }
    QDRect frame{};
    if (!bar->ComputePortFrame(frame))
        return;
    LSavedColors savedColours;
    gGDI.SetForegroundColor(kBlack2);
    gGDI.OutlineRect(frame);
    QDRect inside = frame;
    LGDIContext::InsetRectBy(inside, 1, 1);
    gGDI.SetForegroundColor(kWhite);
    gGDI.FillRectWithPen(inside);
    const SInt16 edge = SInt16(BarFillEdge(frame.left, frame.right, fTotal, fRemaining));
    QDRect done = inside;
    done.right = std::min(done.right, edge);
    if (done.right > done.left) {
        gGDI.SetForegroundColor(kBlack2);
        gGDI.FillRectWithPen(done);
    }
}
