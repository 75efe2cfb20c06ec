// The readouts of a sky window beside its horizontal scroll bar: the name of
// the viewing location, and the date and time with a small picture of the
// flow of time. A click drags the location or the time to another window; a
// double or right click opens the Viewing Location dialog or the Time
// window.
#pragma once

#include "core/LSender.h"
#include "skyview/TIconPane.h"

class LString;
class TScene;
class TSituation;

// The readouts' icons and their tool tips (string list 3023 + 1000).
constexpr SInt16 kTimeReadoutIcon = 2300;
constexpr SInt16 kLocationReadoutIcon = 2301;
constexpr SInt16 kReadoutToolTipList = 3023;
constexpr SInt16 kLocationReadoutTip = 1;
constexpr SInt16 kTimeReadoutTip = 2;
// The location's name is cut to this width, ending in "...".
constexpr SInt16 kLocationNameWidth = 77;

// The picture of a flow command (cmd_RunBackward to cmd_RealTime): 8010 to
// 8040; 0 for anything else.
SInt16 FlowIconOfCommand(SInt32 flowCommand);

// The texts a time readout shows for a Julian date: hideSeconds rounds to
// the minute, universalForm marks the time as universal.
void ReadoutDateTexts(double julianDate, Boolean hideSeconds, Boolean universalForm, LString& outDate,
                      LString& outTime);

// A date and time, with the flow of time when the pane shows it.
class TReadoutPane : public TIconPane {
public:
    TReadoutPane(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, TSituation* situation,
                 Boolean showFlowIcon);

    void DrawContent() override;
    // A double click is taken as a right click; a single one drags the time.
    void HandleClick(const SClickRecord& click) override;
    // The Time window for the situation.
    void HandleRightClick(const SClickRecord& click) override;

    // The date as shown: universal time when the location has no local time.
    double GetShownDate() const { return fShowUT != 0 ? fDate : fLocalDate; }
    SInt16 GetShownFlowIcon() const { return fShowFlowIcon != 0 ? FlowIconOfCommand(fFlowCommand) : 0; }
    // The texts a drag of the time carries: date, a blank, time.
    void GetDragText(LString& outText) const;

    // What a drop of this pane gives the receiving situation.
    double fLocalDate = 0.0;
    double fDate = 0.0;   // UT
    UInt8 fCarriesFlow = 0;
    SInt32 fFlowCommand = 0;
    UInt8 fStepUnit = 0;
    SInt32 fStepAmount = 0;
    UInt8 fShowUT = 0;
    UInt8 fSecondFormat = 0;
    TSituation* fSituation;   // not owned; nil for panes of information windows
    UInt8 fShowFlowIcon;
};

// The time of a situation, kept current by its messages.
class TTimeReadoutPane : public TReadoutPane, public LReceiver {
public:
    TTimeReadoutPane(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, TSituation* situation,
                     Boolean showFlowIcon);

    void ReceiveMessage(SInt32 message, void* parameter) override;

private:
    void ReadLocalTime();
    void ReadTimeStep();
};

// The name of the situation's viewing location.
class TLocationReadoutPane : public TIconPane, public LReceiver {
public:
    TLocationReadoutPane(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, TSituation* situation,
                         TScene* scene);

    void DrawContent() override;
    void ReceiveMessage(SInt32 message, void* parameter) override;
    void HandleClick(const SClickRecord& click) override;
    // The Viewing Location dialog for the situation.
    void HandleRightClick(const SClickRecord& click) override;

private:
    TSituation* fSituation;   // not owned
    TScene* fScene;           // not owned
};
