// The window of the time floater: the date and time of the active sky view
// and its step, each edited from the keyboard, the four buttons of the flow
// of time, single steps back and forward, the time set to now or to a typed
// Julian date, and the preferences. Every change is one undoable action of
// the situation. Without a sky view only the flow buttons act: they choose
// the flow new sky views start with.
#pragma once

#include "astronomy/TTimeFlowHost.h"
#include "skyview/TSituation.h"
#include "toolwindows/TToolFloater.h"

class LPane;
class TDateTimeView;
class TInternationalSettings;
class TTimeStepView;

class TTimeFloater : public TToolFloater, public TTimeDisplay {
public:
    static constexpr OSType kClassID = FourCharCode("FloT");
    static constexpr SInt16 kLayoutID = 1502;

    explicit TTimeFloater(LStream& stream);
    ~TTimeFloater() override;

    void BuildDone() override;
    void HandleClick(const SClickRecord& click) override;
    void ReceiveMessage(SInt32 message, void* parameter) override;
    // The close box hides the floater through the tools floater's toggle.
    void RequestClose() override;

    // TTimeDisplay: the views show the model again.
    void UpdateTimeDisplay(TSituationModel* situation) override;
    void UpdateStepDisplay() override;
    void UpdateFlowButtons() override;

    void OpenJulianDateDialog();

    TDateTimeView* GetTimeControl() const { return fTimeControl; }
    // The date and time view made again for other regional settings, as
    // the program would make it had it started with them.
    void RebuildTimeControlForTesting(const TInternationalSettings& settings);
    TTimeStepView* GetStepControl() const { return fStepControl; }

protected:
    WindowState* GetWindowState() const override;
    void ActiveSceneChanged() override;

private:
    static TSituation* ActiveSituation();
    LCommander* Application() const { return GetSuperCommander(); }
    void BuildViews();
    void BuildTimeControl(const TInternationalSettings& settings);
    void FindButtons();
    LPane* FindButton(SInt32 paneID, SInt16 toolTip);
    void EnableSituationButtons();
    void ChangeFlow(SInt32 command);
    void SetTimeToNow(TSituation* situation);
    void StepTime(TSituation* situation, Boolean forward);
    LPane* FlowButton(SInt32 command) const;

    TDateTimeView* fTimeControl = nullptr;
    LPane* fNowButton = nullptr;
    TTimeStepView* fStepControl = nullptr;
    LPane* fFlowBackward = nullptr;
    LPane* fFlowForward = nullptr;
    LPane* fFlowStop = nullptr;
    LPane* fFlowWithSystem = nullptr;
    LPane* fStepBackButton = nullptr;
    LPane* fStepForwardButton = nullptr;
};
