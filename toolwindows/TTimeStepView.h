// The time step of the active sky view as two keyboard fields: the amount,
// 1 to 999, and its unit. The view writes the step into the time after
// each change; one editing period becomes one undoable change of the step.
#pragma once

#include "astronomy/TTimeFlowHost.h"
#include "toolwindows/TFloaterKeyField.h"
#include "toolwindows/TFloaterView.h"

class TTimeStepView : public TOffscreenFloaterView {
public:
    static constexpr SInt32 kPaneID = FourCharCode("TSte");
    static constexpr SInt32 kLargestAmount = 999;

    TTimeStepView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, LCommander* application,
                  TSituation* situation);
    ~TTimeStepView() override;

    // TFloaterView operations.
    void ApplyFieldValues() override;
    void LoadFieldValues() override;
    void DutyStarted() override;
    void DutyEnded() override;

    SInt32& StepAmount() { return fStepAmount; }
    TimeUnit& StepUnit() { return fStepUnit; }

private:
    SInt32 fStepAmount = 1;
    TimeUnit fStepUnit = timeUnit_Day;
    SInt32 fStartAmount = 1;
    TimeUnit fStartUnit = timeUnit_Day;
};

class TTimeStepField : public TFloaterKeyField {
public:
    TTimeStepField(const SPaneInfo& info, LCommander* super, TTimeStepView* view);

protected:
    TTimeStepView* fView;
};

class TStepAmountField : public TTimeStepField {
public:
    using TTimeStepField::TTimeStepField;
    Boolean IncrementValue() override;
    Boolean DecrementValue() override;
    Boolean TypeCharacter(char character, Boolean startNew) override;
    void DrawContent() override;
};

// Letters choose the units that have one: S, M, H, D, T (sidereal month),
// L (synodic month) and Y. Sidereal days are reached by stepping.
class TStepUnitField : public TTimeStepField {
public:
    using TTimeStepField::TTimeStepField;
    Boolean IncrementValue() override;
    Boolean DecrementValue() override;
    Boolean TypeCharacter(char character, Boolean startNew) override;
    void DrawContent() override;
};
