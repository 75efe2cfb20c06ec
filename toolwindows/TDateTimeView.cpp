#include "toolwindows/TDateTimeView.h"

#include "astronomy/TFlowingTime.h"
#include "astronomy/TPlanetLocation.h"
#include "core/DrawingColours.h"
#include "core/TInternationalSettings.h"
#include "core/UDebugging.h"
#include "skyview/TSituation.h"
#include "skyview/TSituationActions.h"
#include "toolbox/TbResources.h"
#include "toolkit/CBevelButton.h"
#include "toolkit/LTabChain.h"
#include "toolkit/PelloryGDI.h"
#include "toolwindows/TDateTimeFields.h"
#include "toolwindows/TimeFloaterTexts.h"

#include <algorithm>

namespace {

constexpr QDPoint kStepButtonsAt{7, 5};
constexpr SInt16 kDaylightSize = 15;
constexpr QDPoint kDaylightAt{18, 18};
enum : SInt16 {
    kDaylightOnIcon = 8712,
    kDaylightOffIcon = 8713,
};
// Room around the widest text of the era and AM/PM fields.
constexpr SInt16 kTextFieldMargin = 4;
constexpr SInt16 kDateBaseline = 14;
constexpr SInt16 kTimeBaseline = 26;

enum EDateItem { kMonth, kDay, kYearAndEra };

// The date row's items from left to right for each date order.
constexpr EDateItem kDisplayOrder[6][3] = {
    {kMonth, kDay, kYearAndEra}, {kDay, kMonth, kYearAndEra}, {kYearAndEra, kMonth, kDay},
    {kMonth, kYearAndEra, kDay}, {kDay, kYearAndEra, kMonth}, {kYearAndEra, kDay, kMonth},
};

const EDateItem* DisplayOrder(SInt16 dateOrder)
{
    return kDisplayOrder[dateOrder >= 0 && dateOrder < 6 ? dateOrder : 0];
}

} // namespace

TDateTimeView::TDateTimeView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, LCommander* application,
                             const TInternationalSettings& settings, TSituation* situation)
    : TOffscreenFloaterView(paneInfo, viewInfo, application, true, kStepButtonsAt.h, kStepButtonsAt.v),
      fSettings(settings)
{
    MakeDaylightButton();
    Str255 before{}, after{}, universal{};
    TbGetIndexedString(before, kDateMarkStrings, kBeforeChristItem);
    TbGetIndexedString(after, kDateMarkStrings, kAnnoDominiItem);
    TbGetIndexedString(universal, kDateMarkStrings, kUniversalTimeItem);
    const SInt16 eraWidth = SInt16(MeasureTexts({before, after}) + kTextFieldMargin);
    const SInt16 meridiemWidth =
        SInt16(MeasureTexts({settings.AMText().AsStringPtr(), settings.PMText().AsStringPtr(), universal}) +
               kTextFieldMargin);
    fTabChain = new LTabChain(this);
    MakeDateFields(eraWidth);
    MakeTimeFields(meridiemWidth);
    SetActiveSituation(situation);
}

TDateTimeView::~TDateTimeView() = default;

SInt16 TDateTimeView::MeasureTexts(std::initializer_list<ConstStringPtr> texts) const
{
    ApplyViewFont();
    SInt32 widest = 0;
    for (ConstStringPtr text : texts)
        widest = std::max(widest, gGDI.MeasureText(text));
    return SInt16(widest);
}

void TDateTimeView::MakeDaylightButton()
{
    SPaneInfo info{};
    info.paneID = msg_DaylightSaving;
    info.width = kDaylightSize;
    info.height = kDaylightSize;
    info.visible = true;
    info.enabled = true;
    info.left = kDaylightAt.h;
    info.top = kDaylightAt.v;
    info.superView = this;
    fDaylightButton = new CIconButton(info, msg_DaylightSaving, 0, kBevelBehaviour_Check, kDaylightOnIcon,
                                      kDaylightOffIcon, false);
    fDaylightButton->CompleteBuild();
    fDaylightButton->InstallToolTip(0, 0, kTimeToolTipStrings, kDaylightToolTip);
    fDaylightButton->AddReceiver(this);
}

SDateRowLayout TDateTimeView::LayOutDateRow(SInt16 dateOrder, SInt16 eraWidth, SInt16 separatorWidth)
{
    const EDateItem* order = DisplayOrder(dateOrder);
    SDateRowLayout row{};
    SInt16 lefts[3] = {};
    SInt16 right = kRowRight;
    for (int slot = 2; slot >= 0; --slot) {
        const SInt16 width = order[slot] == kYearAndEra ? SInt16(kYearWidth + eraWidth) : kDayMonthWidth;
        lefts[slot] = SInt16(right - width);
        right = SInt16(lefts[slot] - separatorWidth);
        switch (order[slot]) {
        case kMonth: row.monthLeft = lefts[slot]; break;
        case kDay: row.dayLeft = lefts[slot]; break;
        case kYearAndEra:
            row.yearLeft = lefts[slot];
            row.eraLeft = SInt16(lefts[slot] + kYearWidth);
            break;
        }
    }
    row.leftSeparator = SInt16(lefts[1] - separatorWidth);
    row.rightSeparator = SInt16(lefts[2] - separatorWidth);
    return row;
}

STimeRowLayout TDateTimeView::LayOutTimeRow(SInt16 meridiemWidth, SInt16 separatorWidth)
{
    STimeRowLayout row{};
    row.meridiemLeft = SInt16(kRowRight - meridiemWidth);
    row.secondLeft = SInt16(row.meridiemLeft - kTimeFieldWidth);
    row.minuteSecondSeparator = SInt16(row.secondLeft - separatorWidth);
    row.minuteLeft = SInt16(row.minuteSecondSeparator - kTimeFieldWidth);
    row.hourMinuteSeparator = SInt16(row.minuteLeft - separatorWidth);
    row.hourLeft = SInt16(row.hourMinuteSeparator - kTimeFieldWidth);
    return row;
}

void TDateTimeView::MakeDateFields(SInt16 eraWidth)
{
    fDateRow = LayOutDateRow(fSettings.DateOrder(), eraWidth, MeasureTexts({fSettings.DateSeparator().AsStringPtr()}));
    auto* year = new TYearField(FieldPaneInfo(FourCharCode("Year"), fDateRow.yearLeft, kDateTop, kYearWidth), this, this);
    auto* era = new TBCADField(FieldPaneInfo(FourCharCode("BCAD"), fDateRow.eraLeft, kDateTop, eraWidth), this, this);
    auto* day = new TDayField(FieldPaneInfo(FourCharCode("Days"), fDateRow.dayLeft, kDateTop, kDayMonthWidth), this, this,
                              fSettings.DayLeadingZero());
    auto* month = new TMonthField(FieldPaneInfo(FourCharCode("Mont"), fDateRow.monthLeft, kDateTop, kDayMonthWidth), this, this,
                                  day, fSettings.MonthLeadingZero());
    year->InstallToolTip(0, 0, kTimeToolTipStrings, kYearToolTip);
    era->InstallToolTip(0, 0, kTimeToolTipStrings, kEraToolTip);
    day->InstallToolTip(0, 0, kTimeToolTipStrings, kDayToolTip);
    month->InstallToolTip(0, 0, kTimeToolTipStrings, kMonthToolTip);
    for (int slot = 0; slot < 3; ++slot) {
        switch (DisplayOrder(fSettings.DateOrder())[slot]) {
        case kMonth: fTabOrder.push_back(month); break;
        case kDay: fTabOrder.push_back(day); break;
        case kYearAndEra:
            fTabOrder.push_back(year);
            fTabOrder.push_back(era);
            break;
        }
    }
}

// The AM/PM, seconds and minutes fields share one pane ID: nothing looks
// them up by it.
void TDateTimeView::MakeTimeFields(SInt16 meridiemWidth)
{
    const SInt16 separatorWidth = MeasureTexts({fSettings.TimeSeparator().AsStringPtr()});
    fTimeRow = LayOutTimeRow(meridiemWidth, separatorWidth);
    fMeridiemField = new TMeridiemField(FieldPaneInfo(FourCharCode("Minu"), fTimeRow.meridiemLeft, kTimeTop, meridiemWidth), this,
                                        this);
    if (fSettings.ClockMode() == 0)
        fMeridiemField->DisablePane();
    auto* second = new TSecondField(FieldPaneInfo(FourCharCode("Minu"), fTimeRow.secondLeft, kTimeTop, kTimeFieldWidth), this,
                                    this, fSettings.SecondLeadingZero());
    auto* minute = new TMinuteField(FieldPaneInfo(FourCharCode("Minu"), fTimeRow.minuteLeft, kTimeTop, kTimeFieldWidth), this,
                                    this, fSettings.MinuteLeadingZero());
    auto* hour = new THourField(FieldPaneInfo(FourCharCode("Hour"), fTimeRow.hourLeft, kTimeTop, kTimeFieldWidth), this, this,
                                fSettings.HourLeadingZero());
    fMeridiemField->InstallToolTip(0, 0, kTimeToolTipStrings, kMeridiemToolTip);
    second->InstallToolTip(0, 0, kTimeToolTipStrings, kSecondToolTip);
    minute->InstallToolTip(0, 0, kTimeToolTipStrings, kMinuteToolTip);
    hour->InstallToolTip(0, 0, kTimeToolTipStrings, kHourToolTip);
    fTabOrder.insert(fTabOrder.end(), {hour, minute, second, fMeridiemField});
    for (TFloaterKeyField* field : fTabOrder)
        field->AttachToSuper(fTabChain);
}

Boolean TDateTimeView::ShowsTwelveHourClock() const
{
    return fSettings.ClockMode() != 0 && !fUniversalTime;
}

void TDateTimeView::LoadFieldValues()
{
    if (fActiveSituation == nullptr)
        return;
    TLocation* location = fActiveSituation->fXLocation;
    location->GetLocalCalendarDate(fCalendar);
    fUniversalTime = !location->GetDaylightSavingOption(nullptr);
    ShowLocalOrUniversal();
}

void TDateTimeView::ShowLocalOrUniversal()
{
    if (fSettings.ClockMode() != 0) {
        if (fUniversalTime)
            fMeridiemField->DisablePane();
        else
            fMeridiemField->EnablePane();
    }
    if (fUniversalTime) {
        fDaylightButton->HidePane();
        return;
    }
    TLocation* location = fActiveSituation->fXLocation;
    if (dynamic_cast<TPlanetLocation*>(location) == nullptr)
        SignalString_("!(fActiveSituation->fXLocation->IsPlanetLocation())");
    // Setting the button must not read as the user's press.
    StReceivingStopped quiet(*this);
    fDaylightButton->SetValue(location->UsesDaylightSaving() ? 1 : 0);
    fDaylightButton->ShowPane();
}

// The location takes the record deferred: a run of keys moves the sky once.
void TDateTimeView::ApplyFieldValues()
{
    if (fActiveSituation == nullptr)
        return;
    fActiveSituation->SetChanged(true);
    fActiveSituation->fXLocation->SetLocalCalendarDate(fCalendar, true);
}

void TDateTimeView::MoveTimeBy(double days)
{
    if (fActiveSituation == nullptr)
        return;
    TFlowingTime* time = fActiveSituation->fTime;
    time->SetJulianDate(time->GetJulianDate() + days, false);
    LoadFieldValues();
}

void TDateTimeView::RedrawMeridiem()
{
    if (fMeridiemField != nullptr)
        fMeridiemField->InvalidateFrame();
}

void TDateTimeView::DutyStarted()
{
    TOffscreenFloaterView::DutyStarted();
    if (fActiveSituation != nullptr)
        fStartDate = fActiveSituation->fTime->GetJulianDate();
}

// The whole editing period is one change of the time, and none when the
// date came back to where it was.
void TDateTimeView::DutyEnded()
{
    TOffscreenFloaterView::DutyEnded();
    if (fActiveSituation == nullptr || fActiveSituation->fTime->GetJulianDate() == fStartDate)
        return;
    fActiveSituation->SubmitAction(
        new TTimeAction(fActiveSituation, fStartDate, kUndoStrings, kTimeChangeUndo, true));
}

void TDateTimeView::DrawSituationContent()
{
    gGDI.SetForegroundColor(kBlack2);
    ConstStringPtr date = fSettings.DateSeparator().AsStringPtr();
    ConstStringPtr time = fSettings.TimeSeparator().AsStringPtr();
    for (SInt16 h : {fDateRow.rightSeparator, fDateRow.leftSeparator}) {
        gGDI.MovePenTo(h, kDateBaseline);
        gGDI.DrawTextAtPen(date);
    }
    for (SInt16 h : {fTimeRow.minuteSecondSeparator, fTimeRow.hourMinuteSeparator}) {
        gGDI.MovePenTo(h, kTimeBaseline);
        gGDI.DrawTextAtPen(time);
    }
}

// Daylight saving acts at once and is not undoable.
void TDateTimeView::ReceiveMessage(SInt32 message, void* parameter)
{
    if (message != msg_DaylightSaving) {
        TOffscreenFloaterView::ReceiveMessage(message, parameter);
        return;
    }
    if (fActiveSituation == nullptr)
        return;
    MakeApplicationTarget();
    const SInt32 value = parameter != nullptr ? *static_cast<SInt32*>(parameter) : 0;
    fActiveSituation->fXLocation->SetDaylightSaving(value == 1);
    LoadFieldValues();
    InvalidateFrame();
}
