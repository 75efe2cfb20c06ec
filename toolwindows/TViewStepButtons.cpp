/*
 * Turns one press of a button into a series of view steps that undo together. TrackPress takes the
 * active scene, has the subclass remember its state, directs drawing off screen and runs the base
 * class's tracking, during which PressFeedback steps and redraws the view. After the release it
 * draws the view in full and has the subclass submit one action built from the remembered state.
 */
#include "toolwindows/TViewStepButtons.h"

#include "astronomy/TLocation.h"
#include "core/UKeyState.h"
#include "layers/TSelection.h"
#include "layers/TToggleAction.h"
#include "renderer/TProjector.h"
#include "renderer/TScreenEnvironment.h"
#include "skyview/ElevationSteps.h"
#include "skyview/TPickHost.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "skyview/TSituationActions.h"
#include "skyview/TViewActions.h"
#include "toolbox/TbPorts.h"
#include "toolkit/PelloryGDI.h"
#include "toolwindows/TToolsFloater.h"

namespace {

enum : SInt16 {
    kZoomInSound = 9014,
    kZoomOutSound = 9015,
    kJumpUpSound = 9017,
    kStepUpSound = 9018,
    kStepDownSound = 9019,
    kJumpDownSound = 9020,
};

void PlayPressSound(SInt16 sound)
{
    if (gPickHost != nullptr)
        gPickHost->PlaySound(sound);
}

TLocation* ActiveLocation()
{
    TScene* scene = TScene::sActiveScene;
    return scene != nullptr && scene->fSituation != nullptr ? scene->fSituation->fXLocation : nullptr;
}

} // namespace

TViewStepButton::TViewStepButton(LStream& stream)
    : LGraphicButton(stream)
{
    fForward = GetUserCon() == 1;
}

// The view draws its steps into its off-screen buffer, which reaches the
// screen in one piece; the release puts it back on screen.
Boolean TViewStepButton::SetUpOffscreen(Boolean offscreen)
{
    // Converts the rectangle to global coordinates one corner at a time; the casts rely on top and
    // left, and bottom and right, lying next to each other as in a QDPoint. The scene must have
    // the focus first, since the conversion uses the current port's origin.
    QDRect global = fSkyRect;
    QDPoint origin{0, 0};
    fScene->FocusForDrawing();
    TbLocalToGlobal(reinterpret_cast<QDPoint*>(&global.top));
    TbLocalToGlobal(reinterpret_cast<QDPoint*>(&global.bottom));
    TbLocalToGlobal(&origin);
    gGDI.SetDrawingTargetToPane(offscreen ? static_cast<LPane*>(fScene) : static_cast<LPane*>(this));
    return fScene->fScreenEnvironment->SetUpEnvironment(
        offscreen ? TScreenEnvironment::kOffscreen : TScreenEnvironment::kOnscreen, &global, origin, nullptr);
}

Boolean TViewStepButton::TrackPress(SInt16 part, QDPoint localPoint)
{
    fScene = TScene::sActiveScene;
    if (fScene == nullptr || fScene->fSituation == nullptr || fScene->fScreenEnvironment == nullptr)
        return false;
    // Has to come before the tracking, whose first step already changes the state to be restored.
    RememberState();
    if (!fScene->FocusForDrawing())
        return false;
    fScene->GetSkyRect(fSkyRect);
    PlayPressSound(PressSound());
    if (!SetUpOffscreen(true))
        return false;
    FocusForDrawing();
    const Boolean released = LGraphicButton::TrackPress(part, localPoint);
    fScene->fSituation->SetChanged(true);
    // Drawing returns to the screen before the full redraw. The action is submitted while fScene
    // is still set, because SubmitAction reads it.
    SetUpOffscreen(false);
    fScene->ForceRedraw();
    SubmitAction();
    fScene = nullptr;
    FocusForDrawing();
    return released;
}

void TViewStepButton::PressFeedback(SInt16 part, Boolean inside, Boolean wasInside)
{
    if (fScene == nullptr)
        return;
    LGraphicButton::PressFeedback(part, inside, wasInside);
    // Leaving the button makes no step. RedrawReadout may disable the button once a limit is
    // reached, and this test then ends the stepping although the mouse is still down.
    if (!inside || !IsEnabledAndShown())
        return;
    Step();
    if (fScene->FocusForDrawing())
        fScene->DrawScene(fSkyRect, kMovingDrawing);
    RedrawReadout();
    FocusForDrawing();
}

void TZoomButton::RememberState()
{
    fStartScale = fScene->fProjector->fScale;
    fScene->fProjector->GetLocalCentreSpherical(fStartCentre);
    // Frees a copy left by a press that ended before SubmitAction. The lock is cloned so that the
    // copy outlasts a change of the scene's own locked object.
    delete fStartLock;
    fStartLock = fScene->fLockedObject != nullptr ? fScene->fLockedObject->Clone() : nullptr;
}

SInt16 TZoomButton::PressSound() const
{
    return fForward ? kZoomInSound : kZoomOutSound;
}

void TZoomButton::Step()
{
    fScene->ZoomStep(fForward, false, false);
}

void TZoomButton::RedrawReadout()
{
    if (TToolsFloater* tools = TToolsFloater::sToolsFloater)
        tools->UpdateZoomButtons();
}

void TZoomButton::SubmitAction()
{
    auto* action = new TZoomAction(fScene, fStartScale, fStartCentre, kSkyActionStrings, kZoomUndoItem, true);
    // The copy passes to the action; clearing the member keeps the destructor and the next press
    // from deleting it too.
    action->fLockedObject = fStartLock;
    fStartLock = nullptr;
    fScene->fSituation->SubmitAction(action);
}

TZoomButton::~TZoomButton()
{
    delete fStartLock;
}

void TElevationButton::EnabledHook()
{
    LGraphicButton::EnabledHook();
    DrawInRegion(nullptr);
}

void TElevationButton::DisabledHook()
{
    LGraphicButton::DisabledHook();
    DrawInRegion(nullptr);
}

// Uses the active view instead of fScene, so it also works outside a press. The keys are read at
// each step, so pressing Alt or Shift during a hold affects the next one.
void TElevationButton::StepElevation(Boolean up)
{
    TLocation* location = ActiveLocation();
    if (location == nullptr)
        return;
    location->SetElevation(NextElevation(location->GetElevation(), up, IsAltKeyDown(), IsShiftKeyDown()));
    // Away from a body the location view shows the position in space.
    if (location->GetKind() != locationKind_Planet)
        if (TToolsFloater* tools = TToolsFloater::sToolsFloater)
            tools->UpdateLocationDisplay();
}

void TElevationButton::RememberState()
{
    const TLocation* location = ActiveLocation();
    fStartElevation = location != nullptr ? location->GetElevation() : 0.0;
}

SInt16 TElevationButton::PressSound() const
{
    // Tests Alt as StepElevation does, but only once, at the start of the press.
    if (IsAltKeyDown())
        return fForward ? kJumpUpSound : kJumpDownSound;
    return fForward ? kStepUpSound : kStepDownSound;
}

void TElevationButton::RedrawReadout()
{
    if (TToolsFloater* tools = TToolsFloater::sToolsFloater)
        tools->UpdateElevationButtons();
}

void TElevationButton::SubmitAction()
{
    fScene->fSituation->SubmitAction(
        new TElevationAction(fScene->fSituation, fStartElevation, kSkyActionStrings, kElevationUndoItem, true));
}
