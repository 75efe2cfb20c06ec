// The date and time of the active sky view as eight keyboard fields (year,
// era, month, day, hour, minute, second, AM/PM) in the order of the user's
// regional settings, with a daylight-saving button. It shows local time on
// the Earth and universal time elsewhere. The fields edit a calendar record
// that the view writes into the location after each change, deferred, so a
// run of keys moves the sky once; one editing period becomes one undoable
// change of the time.
#pragma once

#include "astronomy/Calendar.h"
#include "toolwindows/TFloaterView.h"

#include <vector>

class CIconButton;
class TFloaterKeyField;
class TInternationalSettings;
class TMeridiemField;

// Where the date row's fields and separators go, in view coordinates.
struct SDateRowLayout {
    SInt16 yearLeft;
    SInt16 eraLeft;
    SInt16 monthLeft;
    SInt16 dayLeft;
    SInt16 leftSeparator;    // before the second field
    SInt16 rightSeparator;   // before the third field
};

// Where the time row's fields and separators go.
struct STimeRowLayout {
    SInt16 hourLeft;
    SInt16 minuteLeft;
    SInt16 secondLeft;
    SInt16 meridiemLeft;
    SInt16 hourMinuteSeparator;
    SInt16 minuteSecondSeparator;
};

class TDateTimeView : public TOffscreenFloaterView {
public:
    static constexpr SInt32 kPaneID = FourCharCode("LocC");
    static constexpr SInt32 msg_DaylightSaving = FourCharCode("DST ");
    // Both rows end here.
    static constexpr SInt16 kRowRight = 102;
    static constexpr SInt16 kDateTop = 5;
    static constexpr SInt16 kTimeTop = 17;
    static constexpr SInt16 kDayMonthWidth = 15;
    static constexpr SInt16 kYearWidth = 27;
    static constexpr SInt16 kTimeFieldWidth = 15;

    // The regional settings give the order of the fields, the separators,
    // the AM and PM texts and the clock.
    TDateTimeView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, LCommander* application,
                  const TInternationalSettings& settings, TSituation* situation);
    ~TDateTimeView() override;

    static SDateRowLayout LayOutDateRow(SInt16 dateOrder, SInt16 eraWidth, SInt16 separatorWidth);
    static STimeRowLayout LayOutTimeRow(SInt16 meridiemWidth, SInt16 separatorWidth);

    // TFloaterView operations.
    void ApplyFieldValues() override;
    void LoadFieldValues() override;
    void DutyStarted() override;
    void DutyEnded() override;
    void DrawSituationContent() override;
    void ReceiveMessage(SInt32 message, void* parameter) override;

    // What the fields edit and how they show it.
    CalendarDate& Calendar() { return fCalendar; }
    const TInternationalSettings& Settings() const { return fSettings; }
    Boolean ShowsUniversalTime() const { return fUniversalTime; }
    // The 12-hour clock applies to local time only.
    Boolean ShowsTwelveHourClock() const;
    // Moves the situation's time at once by the days, and shows it.
    void MoveTimeBy(double days);
    void RedrawMeridiem();

    // The fields in the order Tab visits them.
    const std::vector<TFloaterKeyField*>& GetTabOrderForTesting() const { return fTabOrder; }
    CIconButton* GetDaylightButtonForTesting() const { return fDaylightButton; }

private:
    void MakeDaylightButton();
    SInt16 MeasureTexts(std::initializer_list<ConstStringPtr> texts) const;
    void MakeDateFields(SInt16 eraWidth);
    void MakeTimeFields(SInt16 meridiemWidth);
    void ShowLocalOrUniversal();

    const TInternationalSettings& fSettings;
    Boolean fUniversalTime = false;
    CalendarDate fCalendar{};
    TMeridiemField* fMeridiemField = nullptr;
    CIconButton* fDaylightButton = nullptr;
    SDateRowLayout fDateRow{};
    STimeRowLayout fTimeRow{};
    double fStartDate = 0.0;
    LCommander* fTabChain = nullptr;
    std::vector<TFloaterKeyField*> fTabOrder;
};
