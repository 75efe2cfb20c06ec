/*
 * Draws the date, time and location readouts and turns clicks on them into drags or commands. The
 * live panes register as receivers of the situation, and the time pane of its clock as well; a
 * message refreshes the stored time values where needed and invalidates the frame, and DrawContent
 * paints later. The base time pane draws from its own fields alone, so it also works with no
 * situation behind it.
 */
#include "skyview/TReadoutPanes.h"

#include "astronomy/DateFormatting.h"
#include "astronomy/TFlowingTime.h"
#include "astronomy/TLocation.h"
#include "astronomy/TPlanetLocation.h"
#include "astronomy/TTimeFlowHost.h"
#include "core/UDebugging.h"
#include "core/UPascalString.h"
#include "skyview/SituationCommands.h"
#include "skyview/TReadoutDragTasks.h"
#include "skyview/TSituation.h"
#include "toolkit/LFontSpec.h"
#include "toolkit/PelloryGDI.h"

namespace {

constexpr SInt16 kReadoutFontSize = 10;
// Where the texts and the flow picture start, from the frame's left.
constexpr SInt16 kTextLeft = 20;
constexpr SInt16 kTimeTextLeft = 85;
constexpr SInt16 kTimeTextRoomForFlowIcon = 10;
constexpr SInt16 kFlowIconLeft = 75;
constexpr SInt16 kClockIconLeft = 73;   // the real-time picture is wider
constexpr SInt16 kFlowIconAboveBaseline = 12;

void UseReadoutFont()
{
    LFontSpec font;
    font.UseInterfaceFont();
    font.SetFontSpecSize(kReadoutFontSize);
    font.ApplyScaledFont(1.0);
}

void DrawTextAt(SInt32 h, SInt32 v, const LString& text)
{
    gGDI.MovePenTo(h, v);
    gGDI.DrawTextAtPen(text.AsStringPtr());
}

} // namespace

SInt16 FlowIconOfCommand(SInt32 flowCommand)
{
    switch (flowCommand) {
    case cmd_RunBackward: return 8010;
    case cmd_StopTime: return 8020;
    case cmd_RunForward: return 8030;
    case cmd_RealTime: return 8040;
    default: return 0;
    }
}

void ReadoutDateTexts(double julianDate, Boolean hideSeconds, Boolean universalForm, LString& outDate,
                      LString& outTime)
{
    CalendarDate date{};
    JulianDateToCalendar(julianDate, date);
    FormatDateAndTime(date, outDate, outTime, hideSeconds, universalForm);
}

// --- TReadoutPane --------------------------------------------------------------------

TReadoutPane::TReadoutPane(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, TSituation* situation,
                           Boolean showFlowIcon)
    : TIconPane(paneInfo, viewInfo, kTimeReadoutIcon), fSituation(situation), fShowFlowIcon(showFlowIcon ? 1 : 0)
{
}

void TReadoutPane::DrawContent()
{
    TIconPane::DrawContent();
    QDRect frame{};
    ComputeLocalFrame(frame);
    const SInt16 baseline = BaselineOf(frame);
    UseReadoutFont();
    LString255 dateText, timeText;
    ReadoutDateTexts(GetShownDate(), fSecondFormat, fShowUT, dateText, timeText);
    DrawTextAt(frame.left + kTextLeft, baseline, dateText);
    // The room depends on whether the pane shows flow pictures, not on whether the current command
    // has one, so the time does not jump sideways: in a frame starting at 0 it stands at 95, or at
    // 85 in a pane without pictures.
    const SInt32 timeLeft = frame.left + kTimeTextLeft + (fShowFlowIcon != 0 ? kTimeTextRoomForFlowIcon : 0);
    DrawTextAt(timeLeft, baseline, timeText);
    const SInt16 flowIcon = GetShownFlowIcon();
    if (flowIcon == 0)
        return;
    // The picture is placed from the text's baseline, not from the frame: for a baseline of 14 its
    // top is at 2. The wider real-time picture starts two units further left.
    const SInt16 top = SInt16(baseline - kFlowIconAboveBaseline);
    const SInt16 left = SInt16(frame.left + (fFlowCommand == cmd_RealTime ? kClockIconLeft : kFlowIconLeft));
    gGDI.DrawColorIcon(flowIcon,
                       QDRect{top, left, SInt16(top + kIconPaneIconSize), SInt16(left + kIconPaneIconSize)});
}

void TReadoutPane::HandleClick(const SClickRecord& click)
{
    // Tested first, so that a second click opens the window instead of starting another drag.
    if (gClickCount >= 2) {
        HandleRightClick(click);
        return;
    }
    FocusForDrawing();
    TTimeDragTask drag(&click.macEvent, this);
}

// Shown, the Time window comes forward rather than going.
void TReadoutPane::HandleRightClick(const SClickRecord&)
{
    SInt32 showOnly = kShowTimeWindowOnly;
    if (fSituation != nullptr)
        fSituation->HandleCommand(cmd_TimeWindow, &showOnly);
}

void TReadoutPane::GetDragText(LString& outText) const
{
    LString255 dateText, timeText;
    ReadoutDateTexts(fLocalDate, fSecondFormat, fShowUT, dateText, timeText);
    outText = dateText;
    outText.AppendChar(' ');
    outText.AppendText(timeText.ConstTextPtr(), timeText.Length());
}

// --- TTimeReadoutPane ----------------------------------------------------------------

// The sky window's readout follows the situation's flow and step, so a drop
// of it hands them on as well.
TTimeReadoutPane::TTimeReadoutPane(const SPaneInfo& paneInfo, const SViewInfo& viewInfo,
                                   TSituation* situation, Boolean showFlowIcon)
    : TReadoutPane(paneInfo, viewInfo, situation, showFlowIcon)
{
    fCarriesFlow = 1;
    // Unlike the base class, this one needs a situation with a clock, as both are used at once.
    // Registering brings later changes only, so the first values are fetched here, with fDate
    // before ReadLocalTime, which derives the local date from it.
    situation->fTime->AddReceiver(this);
    situation->AddReceiver(this);
    ReadTimeStep();
    fFlowCommand = situation->fTime->GetFlowCommand();
    fDate = situation->fTime->GetJulianDate();
    ReadLocalTime();
}

// A location without local time shows universal time.
void TTimeReadoutPane::ReadLocalTime()
{
    const TLocation* location = fSituation->fXLocation;
    // fShowUT becomes 0 only when there is a location and it answers true; no location or a false
    // answer gives 1. The local date starts as a copy of fDate and is then adjusted in place, so
    // fDate stays in universal time and repeated calls do not add up offsets.
    fShowUT = location != nullptr && location->GetDaylightSavingOption(nullptr) ? 0 : 1;
    fLocalDate = fDate;
    if (location != nullptr)
        location->GetLocalTimeOffset(fLocalDate);
}

void TTimeReadoutPane::ReadTimeStep()
{
    double step = 0;
    SInt32 amount = 0;
    TimeUnit unit{};
    // All three values come back together; the pane keeps the amount and the unit and drops the
    // step itself.
    fSituation->fTime->GetTimeStep(step, amount, unit);
    fStepAmount = amount;
    fStepUnit = UInt8(unit);
}

void TTimeReadoutPane::ReceiveMessage(SInt32 message, void*)
{
    switch (message) {
    // The local date depends on the location as well as the time, so it is worked out again, while
    // fDate stays as it is.
    case msg_LocationChanged:
        ReadLocalTime();
        InvalidateFrame();
        break;
    case msg_TimeChanged:
    case msg_DaylightSavingChanged:
        fDate = fSituation->fTime->GetJulianDate();
        ReadLocalTime();
        InvalidateFrame();
        break;
    case msg_TimeFlowChanged:
        fFlowCommand = fSituation->fTime->GetFlowCommand();
        InvalidateFrame();
        break;
    // The step is kept for a drop but not drawn, so the frame stays valid.
    case msg_TimeStepChanged:
        ReadTimeStep();
        break;
    default:
        break;
    }
}

// --- TLocationReadoutPane ------------------------------------------------------------

TLocationReadoutPane::TLocationReadoutPane(const SPaneInfo& paneInfo, const SViewInfo& viewInfo,
                                           TSituation* situation, TScene* scene)
    : TIconPane(paneInfo, viewInfo, kLocationReadoutIcon), fSituation(situation), fScene(scene)
{
    // Without a situation the pane registers nowhere and shows its icon alone; the methods below
    // test for nil and then do nothing more.
    if (situation == nullptr) {
        SignalString_("!(fSituation != 0)");
        return;
    }
    situation->AddReceiver(this);
}

void TLocationReadoutPane::DrawContent()
{
    TIconPane::DrawContent();
    if (fSituation == nullptr || fSituation->fXLocation == nullptr)
        return;
    QDRect frame{};
    ComputeLocalFrame(frame);
    UseReadoutFont();
    LString255 name;
    // The name is fetched at each drawing, so a message need only invalidate the frame. It is cut
    // in place after the readout font is set, since TruncateToWidth is given no font, and then
    // drawn from the same buffer.
    fSituation->fXLocation->GetLocationName(name);
    TruncateToWidth(kLocationNameWidth, name.AsStringPtr());
    DrawTextAt(frame.left + kTextLeft, BaselineOf(frame), name);
}

void TLocationReadoutPane::ReceiveMessage(SInt32 message, void*)
{
    if (message == msg_LocationChanged)
        InvalidateFrame();
}

void TLocationReadoutPane::HandleClick(const SClickRecord& click)
{
    if (gClickCount >= 2) {
        HandleRightClick(click);
        return;
    }
    if (fSituation == nullptr)
        return;
    FocusForDrawing();
    TLocationDragTask drag(&click.macEvent, fSituation, fScene);
}

void TLocationReadoutPane::HandleRightClick(const SClickRecord&)
{
    // With no host installed, or no situation, a double or right click does nothing.
    if (gSituationCommandHost != nullptr && fSituation != nullptr)
        gSituationCommandHost->OpenLocationDialog(fSituation);
}
