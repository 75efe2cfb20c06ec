/*
 * Connects the panes of a floating window to the time of the active situation. BuildDone puts two
 * editable views into placeholder panes and looks up the buttons; the views hold no situation
 * until msg_ActiveSceneChanged reaches ReceiveMessage, which hands them one. Clicks come through
 * the same method, which takes the keyboard target away from the fields before it acts. A change
 * of date or flow follows one order: read the old values, change the time, then submit an action
 * built from the old values. With no active situation, a flow button writes its command into the
 * preferences instead.
 */
#include "toolwindows/TTimeFloater.h"

#include "astronomy/TFlowingTime.h"
#include "astronomy/TLocation.h"
#include "core/TInternationalSettings.h"
#include "core/UDebugging.h"
#include "layers/TPreferences.h"
#include "layers/TSkyViewHost.h"
#include "skyview/TPickHost.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "skyview/TSituationActions.h"
#include "toolkit/TFrameAddOns.h"
#include "toolkit/UReanimator.h"
#include "toolwindows/TDateTimeView.h"
#include "toolwindows/TJulianDateDialog.h"
#include "toolwindows/TTimeStepView.h"
#include "toolwindows/TimeFloaterTexts.h"

namespace {

// The now, Julian date and single-step codes serve twice: FindButton looks panes up by them, and
// ReceiveMessage compares messages with them. The four flow codes are pane IDs only; those buttons
// are recognised by the commands in kFlows.
constexpr SInt32 kNowButton = FourCharCode("SysT");
constexpr SInt32 kJulianDateButton = FourCharCode("SetJ");
constexpr SInt32 kTimePlaceholder = FourCharCode("TimV");
constexpr SInt32 kStepPlaceholder = FourCharCode("SteV");
constexpr SInt32 kStepBackButton = FourCharCode("sbac");
constexpr SInt32 kStepForwardButton = FourCharCode("spla");
constexpr SInt32 kPreferencesButton = FourCharCode("TiPr");
constexpr SInt32 kFlowBackwardButton = FourCharCode("Reve");
constexpr SInt32 kFlowStopButton = FourCharCode("Stop");
constexpr SInt32 kFlowForwardButton = FourCharCode("Forw");
constexpr SInt32 kRealTimeButton = FourCharCode("Real");
// The tools floater's toggle of this window.
constexpr SInt32 kTimeToggle = FourCharCode("Time");
constexpr CommandT cmd_Preferences = 4006;

struct SFlow {
    SInt32 command;
    SInt16 sound;
    SInt16 undoText;
};
// Being in this table is also what makes a message a flow message in ReceiveMessage, so a new flow
// needs an entry here as well as a case in FlowButton.
constexpr SFlow kFlows[] = {
    {cmd_RunBackward, snd_RunBackward, kRunTimeUndo},
    {cmd_StopTime, snd_StopTime, kStopTimeUndo},
    {cmd_RunForward, snd_RunForward, kRunTimeUndo},
    {cmd_RealTime, snd_RealTime, kRealTimeUndo},
};

// Returns null for a command outside the table. ReceiveMessage relies on that as its test, and
// ChangeFlow uses the result unchecked because it is called only after that test has passed.
const SFlow* FlowOf(SInt32 command)
{
    for (const SFlow& flow : kFlows) {
        if (flow.command == command)
            return &flow;
    }
    return nullptr;
}

void PlaySound(SInt16 sound)
{
    if (gPickHost != nullptr)
        gPickHost->PlaySound(sound);
}

// The flow new sky views start with is one of the user's preferences.
TPreferences* DefaultFlowHolder()
{
    return gSkyViewHost != nullptr ? gSkyViewHost->GetPreferencesToKeep() : nullptr;
}

// The new view takes the placeholder's size and becomes its child rather than its sibling. The
// cast yields null when the placeholder is not an LView, so the layout has to use a view there.
SPaneInfo PlaceholderInfo(LPane* placeholder, SInt32 paneID)
{
    SPaneInfo info{};
    info.paneID = paneID;
    placeholder->GetFrameDimensions(info.width, info.height);
    info.visible = true;
    info.enabled = true;
    info.superView = dynamic_cast<LView*>(placeholder);
    return info;
}

// Accepts null, because a button missing from the layout leaves its field null and the loops below
// pass the fields on unchecked.
void EnableAndRedraw(LPane* pane, Boolean enable)
{
    if (pane == nullptr)
        return;
    if (enable)
        pane->EnablePane();
    else
        pane->DisablePane();
    pane->InvalidateFrame();
}

} // namespace

TTimeFloater::TTimeFloater(LStream& stream)
    : TToolFloater(stream)
{
}

TTimeFloater::~TTimeFloater() = default;

WindowState* TTimeFloater::GetWindowState() const
{
    return gSkyViewHost != nullptr ? gSkyViewHost->GetToolWindowState(EToolWindow::kTime) : nullptr;
}

// Null both when no scene is active and when the active scene has no situation; callers test the
// result before they use it.
TSituation* TTimeFloater::ActiveSituation()
{
    return TScene::sActiveScene != nullptr ? TScene::sActiveScene->fSituation : nullptr;
}

// The views get their situation with the next change of the active sky view.
void TTimeFloater::BuildDone()
{
    TToolFloater::BuildDone();
    // Stays in force to the end of the method, so the building of the views and the final
    // connection of the receivers both happen under it.
    StReceivingStopped quiet(*this);
    fNowButton = FindButton(kNowButton, kNowToolTip);
    // The pane is not kept: this button is neither enabled nor disabled here, and
    // OpenJulianDateDialog itself does nothing without a situation.
    FindButton(kJulianDateButton, kJulianDateToolTip);
    BuildViews();
    FindButtons();
    UReanimator::ConnectReceivers(this, this, kLayoutID);
}

// A missing pane gives null and no tool tip, without a report; UpdateFlowButtons later reports
// missing flow buttons.
LPane* TTimeFloater::FindButton(SInt32 paneID, SInt16 toolTip)
{
    LPane* pane = FindPaneWithID(paneID);
    if (pane != nullptr)
        pane->InstallToolTip(0, 0, kTimeToolTipStrings, toolTip);
    return pane;
}

void TTimeFloater::BuildViews()
{
    BuildTimeControl(InternationalSettings());
    const SViewInfo viewInfo{1, 1, 0, 0, 1, 1, 0};
    if (LPane* placeholder = FindPaneWithID(kStepPlaceholder)) {
        fStepControl = new TTimeStepView(PlaceholderInfo(placeholder, TTimeStepView::kPaneID), viewInfo,
                                         Application(), nullptr);
        fStepControl->CompleteBuild();
        fStepControl->AddAddOn(new TBevelFrameAddOn(true));
    } else {
        SignalString_("aView == NULL");
    }
}

// Without the placeholder fTimeControl keeps its value, which is null in both callers, and the
// other methods test for that.
void TTimeFloater::BuildTimeControl(const TInternationalSettings& settings)
{
    LPane* placeholder = FindPaneWithID(kTimePlaceholder);
    if (placeholder == nullptr) {
        SignalString_("aView == NULL");
        return;
    }
    fTimeControl = new TDateTimeView(PlaceholderInfo(placeholder, TDateTimeView::kPaneID),
                                     SViewInfo{1, 1, 0, 0, 1, 1, 0}, Application(), settings, nullptr);
    fTimeControl->CompleteBuild();
}

void TTimeFloater::RebuildTimeControlForTesting(const TInternationalSettings& settings)
{
    // Takes the keyboard target away while the old view still exists, since one of its fields may
    // be the target and must not be deleted in the middle of an edit.
    if (Application() != nullptr)
        ChangeTarget(Application());
    delete fTimeControl;
    // Cleared at once, because BuildTimeControl returns early without a placeholder and would
    // leave a pointer to the deleted view.
    fTimeControl = nullptr;
    BuildTimeControl(settings);
    // The new view is built with a null situation, so it needs the active one now instead of at
    // the next scene change.
    if (fTimeControl != nullptr)
        fTimeControl->SetActiveSituation(ActiveSituation());
}

void TTimeFloater::FindButtons()
{
    fStepBackButton = FindButton(kStepBackButton, kStepBackToolTip);
    fStepForwardButton = FindButton(kStepForwardButton, kStepForwardToolTip);
    fFlowBackward = FindButton(kFlowBackwardButton, kFlowBackwardToolTip);
    fFlowStop = FindButton(kFlowStopButton, kFlowStopToolTip);
    fFlowForward = FindButton(kFlowForwardButton, kFlowForwardToolTip);
    fFlowWithSystem = FindButton(kRealTimeButton, kFlowRealTimeToolTip);
}

// Moves the keyboard target before the base class handles the click, so an edit in progress ends
// first, wherever in the window the click falls.
void TTimeFloater::HandleClick(const SClickRecord& click)
{
    if (Application() != nullptr)
        ChangeTarget(Application());
    TToolFloater::HandleClick(click);
}

// Goes through ReceiveMessage so that a direct call and a broadcast message refresh the window
// along one path.
void TTimeFloater::ActiveSceneChanged()
{
    ReceiveMessage(msg_ActiveSceneChanged, nullptr);
}

// The counterpart of the disabling in UpdateFlowButtons. That one leaves the flow buttons alone,
// since they still choose the preferred flow when there is no sky view.
void TTimeFloater::EnableSituationButtons()
{
    for (LPane* button : {fNowButton, fFlowBackward, fFlowStop, fFlowForward, fFlowWithSystem,
                          fStepBackButton, fStepForwardButton})
        EnableAndRedraw(button, true);
}

// Any editing of the fields ends before a button acts; the view submits
// its own action for it.
void TTimeFloater::ReceiveMessage(SInt32 message, void* parameter)
{
    TSituation* situation = ActiveSituation();
    if (Application() != nullptr)
        ChangeTarget(Application());
    if (message == msg_ActiveSceneChanged) {
        // Comes before UpdateFlowButtons, which disables three of these buttons again when there
        // is no situation. The views below are given a null situation too, so they do not keep the
        // previous one.
        if (situation != nullptr)
            EnableSituationButtons();
        UpdateFlowButtons();
        if (fTimeControl != nullptr)
            fTimeControl->SetActiveSituation(situation);
        if (fStepControl != nullptr)
            fStepControl->SetActiveSituation(situation);
        return;
    }
    if (FlowOf(message) != nullptr) {
        // The parameter points to the button's new value. Only a button going to 1 changes the
        // flow; a message with another value or with none ends here.
        if (parameter != nullptr && *static_cast<SInt32*>(parameter) == 1)
            ChangeFlow(message);
        return;
    }
    // Handled before the situation test, because the preferences can be opened without a sky view.
    if (message == kPreferencesButton) {
        if (Application() != nullptr)
            Application()->DispatchCommand(cmd_Preferences, nullptr);
        return;
    }
    if (situation == nullptr)
        return;
    switch (message) {
    case kNowButton: SetTimeToNow(situation); break;
    case kStepBackButton: StepTime(situation, false); break;
    case kStepForwardButton: StepTime(situation, true); break;
    case kJulianDateButton: OpenJulianDateDialog(); break;
    default: break;
    }
}

// The button already on changes nothing; another changes the flow once,
// with one sound and one undoable action that also keeps the step.
void TTimeFloater::ChangeFlow(SInt32 command)
{
    TSituation* situation = ActiveSituation();
    if (situation == nullptr) {
        // Without a situation there is nothing to undo: the choice goes straight into the
        // preferences, with no sound and no action.
        if (TPreferences* preferences = DefaultFlowHolder())
            preferences->fTimeFlowCommand = command;
        return;
    }
    TFlowingTime* time = situation->fTime;
    double days = 0.0;
    SInt32 amount = 0;
    TimeUnit unit = timeUnit_Day;
    // The step, the date and the old flow are read before SetFlowCommand, because the action must
    // hold the state from before the change. The days are required by the call but not used.
    time->GetTimeStep(days, amount, unit);
    const double date = time->GetJulianDate();
    const SInt32 previous = time->GetFlowCommand();
    if (previous == command)
        return;
    time->SetFlowCommand(command, false);
    const SFlow* flow = FlowOf(command);
    PlaySound(flow->sound);
    situation->SubmitAction(
        new TTimeFlowAction(situation, date, previous, unit, amount, kUndoStrings, flow->undoText, true));
    UpdateFlowButtons();
}

void TTimeFloater::SetTimeToNow(TSituation* situation)
{
    PlaySound(snd_TimeToNow);
    // Taken before the time is set, since the action needs the old date; read afterwards, it would
    // hold the new one.
    const double date = situation->fTime->GetJulianDate();
    situation->fXLocation->SetTimeToNow();
    UpdateTimeDisplay(situation);
    situation->SubmitAction(new TTimeAction(situation, date, kUndoStrings, kTimeChangeUndo, true));
}

// While the time runs the date keeps moving anyway: a single step is
// undoable only while the time stands.
void TTimeFloater::StepTime(TSituation* situation, Boolean forward)
{
    // The sound, the step and the redrawing happen in every flow state; only the action depends on
    // the flow. Stepping while cmd_RunForward is on moves the date but leaves no action.
    PlaySound(forward ? snd_StepForward : snd_StepBackward);
    TFlowingTime* time = situation->fTime;
    const double date = time->GetJulianDate();
    if (forward)
        time->StepForward(situation);
    else
        time->StepBackward(situation);
    UpdateTimeDisplay(situation);
    if (time->GetFlowCommand() == cmd_StopTime)
        situation->SubmitAction(new TTimeAction(situation, date, kUndoStrings, kTimeStepUndo, true));
}

// Null for a command without a button, in which case UpdateFlowButtons switches nothing on.
LPane* TTimeFloater::FlowButton(SInt32 command) const
{
    switch (command) {
    case cmd_RunBackward: return fFlowBackward;
    case cmd_StopTime: return fFlowStop;
    case cmd_RunForward: return fFlowForward;
    case cmd_RealTime: return fFlowWithSystem;
    default: return nullptr;
    }
}

void TTimeFloater::UpdateFlowButtons()
{
    // Keeps the SetValue below from being heard as a click, which would run ReceiveMessage and
    // take the keyboard target from a field.
    StReceivingStopped quiet(*this);
    if (fFlowBackward == nullptr)
        SignalString_("fFlowBackward == NULL");
    if (fFlowStop == nullptr)
        SignalString_("fFlowStop == NULL");
    if (fFlowForward == nullptr)
        SignalString_("fFlowForward == NULL");
    if (fFlowWithSystem == nullptr)
        SignalString_("fFlowWithSystem == NULL");
    TSituation* situation = ActiveSituation();
    // The situation's flow comes first, then the preferred one, and cmd_StopTime when there is
    // neither. Only the matching button is set to 1; the values of the others are not touched
    // here.
    SInt32 mode = cmd_StopTime;
    if (situation != nullptr)
        mode = situation->fTime->GetFlowCommand();
    else if (TPreferences* preferences = DefaultFlowHolder())
        mode = preferences->fTimeFlowCommand;
    if (LPane* button = FlowButton(mode))
        button->SetValue(1);
    if (situation == nullptr) {
        for (LPane* button : {fNowButton, fStepBackButton, fStepForwardButton})
            EnableAndRedraw(button, false);
    }
}

void TTimeFloater::UpdateTimeDisplay(TSituationModel* situation)
{
    // A change in a situation other than the active one is ignored, because the window shows the
    // active one only.
    TSituation* active = ActiveSituation();
    if (active == nullptr || static_cast<TSituationModel*>(active) != situation)
        return;
    if (fTimeControl == nullptr) {
        SignalString_("fTimeControl == NULL");
        return;
    }
    fTimeControl->LoadFieldValues();
    fTimeControl->InvalidateFrame();
}

void TTimeFloater::UpdateStepDisplay()
{
    // Takes no situation to compare: the view reloads from the one it holds and keeps its values
    // when it has none.
    if (fStepControl == nullptr) {
        SignalString_("fStepControl == NULL");
        return;
    }
    fStepControl->LoadFieldValues();
    fStepControl->InvalidateFrame();
}

void TTimeFloater::RequestClose()
{
    LCommander* super = GetSuperCommander();
    if (super != nullptr && !super->MayRemoveSub(this))
        return;
    // Switching the toggle off keeps it in agreement with the window. Hiding the pane directly is
    // the fallback for a missing host, tools window or toggle.
    LWindow* tools = gSkyViewHost != nullptr ? gSkyViewHost->GetToolWindow(EToolWindow::kTools) : nullptr;
    if (LPane* toggle = tools != nullptr ? tools->FindPaneWithID(kTimeToggle) : nullptr)
        toggle->SetValue(0);
    else
        HidePane();
}

void TTimeFloater::OpenJulianDateDialog()
{
    // Tested here again although ReceiveMessage has done so, because the method is public and can
    // be called directly.
    TSituation* situation = ActiveSituation();
    if (situation == nullptr)
        return;
    WindowState* place =
        gSkyViewHost != nullptr ? gSkyViewHost->GetToolWindowState(EToolWindow::kJulianDate) : nullptr;
    TJulianDateDialog::Open(Application(), situation, this, place);
}
