// The zoom and elevation buttons of the tools floater. A press steps the
// active sky view once each time the mouse enters the held button, drawing a
// quick image of each step; the release draws the view fully and leaves one
// undoable action for the whole press.
#pragma once

#include "astronomy/Vectors.h"
#include "toolbox/TbDrawingTypes.h"
#include "toolkit/LGraphicButton.h"

class TScene;
class TSelection;

class TViewStepButton : public LGraphicButton {
public:
    // The user constant 1 steps in (zoom) or up (elevation), any other
    // value out or down.
    explicit TViewStepButton(LStream& stream);

    Boolean TrackPress(SInt16 part, QDPoint localPoint) override;
    void PressFeedback(SInt16 part, Boolean inside, Boolean wasInside) override;

protected:
    // Before the press: what the action will restore. The sound of the
    // press.
    virtual void RememberState() = 0;
    virtual SInt16 PressSound() const = 0;
    // One step of the view, and the readout that shows it.
    virtual void Step() = 0;
    virtual void RedrawReadout() = 0;
    // After the press: one action restoring the remembered state.
    virtual void SubmitAction() = 0;

    TScene* fScene = nullptr;
    Boolean fForward = false;

private:
    Boolean SetUpOffscreen(Boolean offscreen);

    QDRect fSkyRect{};
};

class TZoomButton : public TViewStepButton {
public:
    static constexpr OSType kClassID = FourCharCode("ZooI");
    using TViewStepButton::TViewStepButton;
    ~TZoomButton() override;

protected:
    void RememberState() override;
    SInt16 PressSound() const override;
    void Step() override;
    void RedrawReadout() override;
    void SubmitAction() override;

private:
    double fStartScale = 0;
    TSphericalVector fStartCentre{};
    TSelection* fStartLock = nullptr;   // owned until the action takes it
};

class TElevationButton : public TViewStepButton {
public:
    static constexpr OSType kClassID = FourCharCode("EleI");
    using TViewStepButton::TViewStepButton;

    // The enabled or disabled look shows at once.
    void EnabledHook() override;
    void DisabledHook() override;

    // One step of the active view's elevation: with Alt to the highest
    // or to a metre, else by the preferences' factor (twice with Shift).
    static void StepElevation(Boolean up);

protected:
    void RememberState() override;
    SInt16 PressSound() const override;
    void Step() override { StepElevation(fForward); }
    void RedrawReadout() override;
    void SubmitAction() override;

private:
    double fStartElevation = 0;
};
