/*
 * Shows the host's preferences in a dialog and writes changes back into the host's own record. The
 * constructor copies that record, BuildDone fills the panes and connects them, and from then on
 * ReceiveMessage stores each check box or pop-up as it changes. Number fields and sliders wait
 * until Confirm reads them. Cancel copies the saved record back, ResetToDefaults has the host
 * replace the values, and both close the window, as Confirm does. FillPanes and these three
 * closing methods use the host without a test, so their callers must have tested it.
 */
#include "toolwindows/TPreferencesWindow.h"

#include "core/UDebugging.h"
#include "core/UKeyState.h"
#include "skyview/OptionsDialogCommon.h"
#include "skyview/SituationCommands.h"
#include "toolkit/LControlPane.h"
#include "toolkit/UModalDialogs.h"
#include "toolkit/UReanimator.h"
#include "toolwindows/PreferenceConversions.h"
#include "toolwindows/TPreferencesHost.h"

TPreferencesHost* gPreferencesHost = nullptr;

namespace {

// These codes are pane IDs in the layout; those of the defaults button, the check boxes and the
// pop-ups are also the messages that ReceiveMessage switches on. Changing one here without the
// layout cuts the pane off from its preference.
constexpr SInt32 kDefaultsButton = FourCharCode("FaDF");
constexpr SInt32 kZoomStep = FourCharCode("ZoSt");
constexpr SInt32 kElevationStep = FourCharCode("ElSt");
constexpr SInt32 kAnimationSpeed = FourCharCode("AnSp");
constexpr SInt32 kPathSteps = FourCharCode("PlSt");
constexpr SInt32 kRealTime = FourCharCode("Real");
constexpr SInt32 kScaleLimit = FourCharCode("Zoom");
constexpr SInt32 kSounds = FourCharCode("Soun");
constexpr SInt32 kAskToSave = FourCharCode("Save");
constexpr SInt32 kNadirMarks = FourCharCode("Nadi");
constexpr SInt32 kDragUpdates = FourCharCode("Lumi");
constexpr SInt32 kUndoLevels = FourCharCode("Undo");
constexpr SInt32 kHalo = FourCharCode("Halo");
constexpr SInt32 kMagnifyMoon = FourCharCode("Moon");
constexpr SInt32 kPanSpeed = FourCharCode("PaSp");
constexpr SInt32 kInfoSkies = FourCharCode("Info");
constexpr SInt32 kDecFormat = FourCharCode("DeFo");
constexpr SInt32 kRAFormat = FourCharCode("RAFo");
constexpr SInt32 kAltitudeFormat = FourCharCode("AlFo");
constexpr SInt32 kAzimuthFormat = FourCharCode("AzFo");
constexpr SInt32 kArrows = FourCharCode("Arro");
constexpr SInt32 kFullDrag = FourCharCode("FulD");

// Tool tips: the items of list 4000, installed through 3000.
constexpr SInt16 kToolTipList = 3000;
struct SPaneTip {
    SInt32 paneID;
    SInt16 item;
};
// Each entry is looked up by its pane ID, so the order is free and a pane absent from the layout
// is passed over.
constexpr SPaneTip kPaneTips[] = {
    {kDialogOKButtonID, 16}, {kDialogCancelButtonID, 15}, {kDefaultsButton, 14}, {kFullDrag, 28},
    {kDragUpdates, 13},      {kNadirMarks, 12},           {kAskToSave, 11},      {kInfoSkies, 22},
    {kArrows, 27},           {kSounds, 9},                {kScaleLimit, 7},      {kMagnifyMoon, 20},
    {kHalo, 19},             {kDecFormat, 23},            {kRAFormat, 24},       {kAltitudeFormat, 25},
    {kAzimuthFormat, 26},    {kRealTime, 5},              {kUndoLevels, 18},     {kZoomStep, 1},
    {kElevationStep, 2},     {kPathSteps, 4},             {kAnimationSpeed, 3},  {kPanSpeed, 21},
};

// The parameter of a control's message is read as a pointer to its new value, an SInt32; nil gives
// 0.
SInt32 ValueOf(void* parameter)
{
    return parameter != nullptr ? *static_cast<SInt32*>(parameter) : 0;
}

} // namespace

TPreferencesWindow::TPreferencesWindow(LStream& stream) : LDialogWindow(stream)
{
    // A copy by value, taken before any pane can change the record; Cancel both compares with it
    // and restores from it.
    if (gPreferencesHost != nullptr)
        fSavedPreferences = gPreferencesHost->GetPreferencesToEdit();
}

void TPreferencesWindow::BuildDone()
{
    LDialogWindow::BuildDone();
    for (SInt32 button : {kDialogOKButtonID, kDialogCancelButtonID})
        if (FindPaneWithID(button) == nullptr)
            SignalString_("aPane == NULL");
    for (const SPaneTip& tip : kPaneTips)
        if (LPane* pane = FindPaneWithID(tip.paneID))
            pane->InstallToolTip(0, 0, kToolTipList, tip.item);
    if (gPreferencesHost != nullptr)
        FillPanes(gPreferencesHost->GetPreferencesToEdit());
    if (LPane* realTime = FindPaneWithID(kRealTime)) {
        // LPane and LCommander are separate bases, so the pane has to be cast across; one that is
        // no commander leaves the target alone.
        if (auto* commander = dynamic_cast<LCommander*>(realTime))
            LCommander::ChangeTarget(commander);
    }
    // Connected after FillPanes, so that setting the first values does not come back through
    // ReceiveMessage, where it could open a sound set or redraw the sky views.
    UReanimator::ConnectReceivers(this, this, kPreferencesLayout);
}

void TPreferencesWindow::FillPanes(const TPreferences& preferences)
{
    SetPaneValue(kFullDrag, preferences.fDragFullWindows);
    SetPaneValue(kDragUpdates, preferences.fImmediateUpdates);
    SetPaneValue(kNadirMarks, preferences.fShowNadirMarks);
    // This box works in reverse: fAskToSave true shows it unchecked, and ReceiveMessage stores
    // true when the value is 0.
    SetPaneValue(kAskToSave, !preferences.fAskToSave);
    SetPaneValue(kInfoSkies, preferences.fShowInfo);
    SetPaneValue(kArrows, preferences.fShowArrows);
    if (LPane* sounds = FindPaneWithID(kSounds)) {
        if (gPreferencesHost->CanPlaySounds()) {
            sounds->SetValue(preferences.fSoundSetItem);
        } else {
            // Only the pane is changed here; the sound set named in the preferences stays as it
            // is.
            sounds->SetValue(1);
            sounds->HidePane();
        }
    }
    SetPaneValue(kScaleLimit, preferences.fAllowZoomOut);
    SetPaneValue(kMagnifyMoon, preferences.fMagnifyMoon);
    SetPaneValue(kHalo, preferences.fSunGlareMode);
    SetPaneValue(kDecFormat, preferences.fDecFormat);
    SetPaneValue(kRAFormat, preferences.fRAFormat);
    SetPaneValue(kAltitudeFormat, preferences.fAltitudeFormat);
    SetPaneValue(kAzimuthFormat, preferences.fAzimuthFormat);
    SetPaneValue(kRealTime, RealTimeIntervalToSeconds(preferences.fRealTimeInterval));
    SetPaneValue(kUndoLevels, SInt32(preferences.fUndoLevels));
    SetPaneValue(kZoomStep, ZoomStepToValue(preferences.fZoomStep));
    // The slider's position depends on its maximum, so ReadValuePanes must convert back with the
    // maximum of the same pane. The animation speed follows the same rule.
    SetPaneValue(kElevationStep, ElevationStepToSlider(preferences.fElevationStep, PaneMaximum(kElevationStep)));
    SetPaneValue(kPathSteps, SInt32(preferences.fPathSteps));
    SetPaneValue(kAnimationSpeed,
                 AnimationIntervalToSlider(preferences.fAnimationInterval, PaneMaximum(kAnimationSpeed)));
    SetPaneValue(kPanSpeed, preferences.fPanSpeed);
}

void TPreferencesWindow::ReadValuePanes(TPreferences& preferences)
{
    // A missing pane must be caught before the conversion, because its fallback of 0 would be
    // turned into a step and overwrite the preference.
    if (FindPaneWithID(kElevationStep) != nullptr)
        preferences.SetElevationStep(
            SliderToElevationStep(PaneValue(kElevationStep, 0), PaneMaximum(kElevationStep)));
    // Clamped before the cast, since -1 would become 4294967295 as a UInt32. A missing pane gives
    // back the current number, so no separate test is needed.
    preferences.fPathSteps = UInt32(std::max<SInt32>(0, PaneValue(kPathSteps, SInt32(preferences.fPathSteps))));
    if (FindPaneWithID(kAnimationSpeed) != nullptr)
        preferences.fAnimationInterval =
            SliderToAnimationInterval(PaneValue(kAnimationSpeed, 0), PaneMaximum(kAnimationSpeed));
    preferences.fPanSpeed = PaneValue(kPanSpeed, preferences.fPanSpeed);
    if (FindPaneWithID(kRealTime) != nullptr)
        preferences.fRealTimeInterval = SecondsToRealTimeInterval(PaneValue(kRealTime, 0));
    if (FindPaneWithID(kUndoLevels) != nullptr)
        preferences.fUndoLevels = ValueToUndoLevels(PaneValue(kUndoLevels, 0));
    if (FindPaneWithID(kZoomStep) != nullptr)
        preferences.fZoomStep = ValueToZoomStep(PaneValue(kZoomStep, 0));
}

void TPreferencesWindow::ReceiveMessage(SInt32 message, void* parameter)
{
    if (gPreferencesHost == nullptr) {
        LDialogWindow::ReceiveMessage(message, parameter);
        return;
    }
    // A reference to the host's live record, so each assignment below takes effect without OK, and
    // undoing it is left to the copy that Cancel holds.
    TPreferences& preferences = gPreferencesHost->GetPreferencesToEdit();
    const SInt32 value = ValueOf(parameter);
    switch (message) {
    case kDialogOKButtonID:
        Confirm();
        break;
    case kDialogCancelButtonID:
        Cancel();
        break;
    case kDefaultsButton:
        ResetToDefaults();
        break;
    case kSounds:
        // The host opens the set and records the choice itself, so nothing is stored here.
        gPreferencesHost->ChooseSoundSet(SInt16(value));
        break;
    case kScaleLimit:
        preferences.fAllowZoomOut = value != 0;
        break;
    case kNadirMarks:
        preferences.fShowNadirMarks = value != 0;
        break;
    case kFullDrag:
        // Only recorded for now; the system setting follows in Confirm, which is why Cancel need
        // not apply it again.
        preferences.fDragFullWindows = value != 0;
        break;
    case kInfoSkies:
        preferences.fShowInfo = value != 0;
        break;
    case kDragUpdates:
        // Alt sets the mouse trackers' own flag; the box keeps showing the
        // sky view's.
        if (IsAltKeyDown())
            preferences.fTrackerOption = value != 0;
        else
            preferences.fImmediateUpdates = value != 0;
        break;
    case kAskToSave:
        preferences.fAskToSave = value == 0;
        break;
    case kMagnifyMoon:
        preferences.fMagnifyMoon = value != 0;
        // The sky views are redrawn at once, so the change can be judged while the window is still
        // open; the arrows and the halo do the same.
        gPreferencesHost->RefreshAllScenes();
        break;
    case kArrows:
        preferences.fShowArrows = value != 0;
        gPreferencesHost->RefreshAllScenes();
        break;
    case kHalo:
        preferences.fSunGlareMode = SInt16(value);
        gPreferencesHost->RefreshAllScenes();
        break;
    case kDecFormat:
        preferences.fDecFormat = SInt16(value);
        break;
    case kRAFormat:
        preferences.fRAFormat = SInt16(value);
        break;
    case kAltitudeFormat:
        preferences.fAltitudeFormat = SInt16(value);
        break;
    case kAzimuthFormat:
        preferences.fAzimuthFormat = SInt16(value);
        break;
    default:
        LDialogWindow::ReceiveMessage(message, parameter);
        break;
    }
}

void TPreferencesWindow::Confirm()
{
    PlayDialogSound(snd_DialogOK);
    // The panes are read first, so that the zoom buttons and the dragging setting are brought up
    // to date from the final values.
    ReadValuePanes(gPreferencesHost->GetPreferencesToEdit());
    gPreferencesHost->UpdateZoomButtons();
    gPreferencesHost->ApplyDragFullWindows();
    CloseNow();
}

void TPreferencesWindow::Cancel()
{
    PlayDialogSound(snd_DialogCancel);
    TPreferences& preferences = gPreferencesHost->GetPreferencesToEdit();
    // Compared before the record is overwritten below; afterwards the two would be equal and the
    // sound set tried out would stay open.
    const Boolean soundsChanged = preferences.fSoundSetItem != fSavedPreferences.fSoundSetItem ||
                                  preferences.fUseSound != fSavedPreferences.fUseSound;
    preferences = fSavedPreferences;
    // The sounds heard must be those of the set the preferences name again.
    if (soundsChanged && gPreferencesHost->CanPlaySounds()) {
        gPreferencesHost->ChooseSoundSet(fSavedPreferences.fSoundSetItem);
        // ChooseSoundSet has just written fUseSound into this same record. Sounds stay on only if
        // it left them on and they were on when the window opened: true now and false then gives
        // false.
        preferences.fUseSound = preferences.fUseSound && fSavedPreferences.fUseSound;
    }
    // Redraws the views that already show a changed halo, moon or arrow setting.
    gPreferencesHost->RefreshAllScenes();
    CloseNow();
}

void TPreferencesWindow::ResetToDefaults()
{
    // Kept by value, because the reset changes the record it comes from.
    const SInt16 soundSet = gPreferencesHost->GetPreferencesToEdit().fSoundSetItem;
    gPreferencesHost->ResetPreferencesToDefaults();
    // The default sound set is heard from now on, not the one open before.
    const SInt16 defaultSoundSet = gPreferencesHost->GetPreferencesToEdit().fSoundSetItem;
    // When the default set is the one already chosen, it is not opened a second time.
    if (defaultSoundSet != soundSet && gPreferencesHost->CanPlaySounds())
        gPreferencesHost->ChooseSoundSet(defaultSoundSet);
    CloseNow();
}

SInt32 TPreferencesWindow::PaneValue(SInt32 paneID, SInt32 fallback)
{
    LPane* pane = FindPaneWithID(paneID);
    return pane != nullptr ? pane->GetValue() : fallback;
}

// Zero stands for a pane that is missing or is no control, and the slider conversions then receive
// 0 as their maximum.
SInt32 TPreferencesWindow::PaneMaximum(SInt32 paneID)
{
    auto* control = dynamic_cast<LControlPane*>(FindPaneWithID(paneID));
    return control != nullptr ? control->GetMaximum() : 0;
}

void TPreferencesWindow::SetPaneValue(SInt32 paneID, SInt32 value)
{
    if (LPane* pane = FindPaneWithID(paneID))
        pane->SetValue(value);
}

TPreferencesWindow* OpenPreferencesWindow()
{
    if (gPreferencesHost == nullptr)
        return nullptr;
    LWindow* window = LWindow::BuildWindowFromResource(kPreferencesLayout, DialogSuper());
    auto* preferences = dynamic_cast<TPreferencesWindow*>(window);
    // Reached when nothing was built or when the window is of another class. Deleting nil does
    // nothing, so one path serves both.
    if (preferences == nullptr) {
        SignalString_("the preferences window could not be built");
        delete window;
        return nullptr;
    }
    preferences->ShowPane();
    return preferences;
}
