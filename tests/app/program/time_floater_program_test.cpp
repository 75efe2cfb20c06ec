// The time floater of the running application over a sky window whose
// time stands: its panes where the layout and the views put them, a date
// typed through the system's keyboard in each of the six regional date
// orders (set in the Wine prefix's registry, and put back), the flow
// buttons, single steps, Now and the Julian date dialog, each change one
// step of Undo.
#include "sky_document_fixture.h"

#include "app/TXApplication.h"
#include "astronomy/Calendar.h"
#include "astronomy/TFlowingTime.h"
#include "astronomy/TLocation.h"
#include "core/LUndoer.h"
#include "core/TInternationalSettings.h"
#include "skyview/TCorvanelDoc.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "skyview/TSkyWindow.h"
#include "toolkit/CBevelButton.h"
#include "toolkit/LDialogWindow.h"
#include "toolkit/LWindow.h"
#include "toolwindows/TDateTimeView.h"
#include "toolwindows/TFloaterKeyField.h"
#include "toolwindows/TJulianDateDialog.h"
#include "toolwindows/TTimeFloater.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace AppProgram {
namespace {

// The floater's placeholders in its layout, in its client area.
constexpr POINT kTimeViewAt{4, 4};
constexpr POINT kBackground{119, 60};
// The target field's fill.
constexpr TRgbPixel kHighlight{0x66, 0x33, 0x33};
constexpr double kSecond = 1.0 / 86400.0;

// From tests/app/program/time_floater_dates.py (python3-ephem's
// julian_date of the date read as universal time).
constexpr double kTypedDateUT = 2452829.71258102;   // 2003/7/9 05:06:07

// A value of the current user's regional settings, set with reg.exe as a
// user would and put back as it was when the object goes.
class TRegionalValue {
public:
    explicit TRegionalValue(const char* name) : fName(name)
    {
        char value[256] = {};
        DWORD size = sizeof value;
        fHad = RegGetValueA(HKEY_CURRENT_USER, "Control Panel\\International", name, RRF_RT_REG_SZ, nullptr,
                            value, &size) == ERROR_SUCCESS;
        fOld = value;
    }
    ~TRegionalValue()
    {
        if (fHad)
            Set(fOld);
        else
            RegDeleteKeyValueA(HKEY_CURRENT_USER, "Control Panel\\International", fName.c_str());
    }
    TRegionalValue(const TRegionalValue&) = delete;
    TRegionalValue& operator=(const TRegionalValue&) = delete;

    void Set(const std::string& value) const
    {
        const std::string command =
            "reg add \"HKCU\\Control Panel\\International\" /v " + fName + " /d \"" + value + "\" /f >nul";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
    }

private:
    std::string fName;
    std::string fOld;
    bool fHad = false;
};

class TimeFloaterInApplication : public SkyDocuments {
protected:
    void SetUp() override
    {
        SkyDocuments::SetUp();
        // The floater first, the sky window after it.
        fFloater = dynamic_cast<TTimeFloater*>(App().fTimeView);
        ASSERT_NE(fFloater, nullptr);
        fFloater->ShowPane();
        PumpUntilIdle();
        std::tie(fDocument, fWindow) = NewStillDocument("1");
        ASSERT_NE(fDocument, nullptr);
        fFloaterWindow = fFloater->GetWin32Window();
        // A first click on the background brings the floater forward, so
        // that the clicks of the test reach its buttons.
        Click(kBackground);
        ASSERT_EQ(fFloater->GetTimeControl()->GetActiveSituation(), Situation());
    }

    TSituation* Situation() const { return fDocument->GetSituation(); }
    TFlowingTime* Time() const { return Situation()->fTime; }
    TScene* SkyView() const { return dynamic_cast<TSkyWindow*>(fDocument->GetWindow())->GetScene(); }

    void Undo() { UndoIn(SkyView()); }
    bool CanUndo() const { return CanUndoIn(Situation()); }

    // A field's middle in the floater's client area.
    POINT FieldPoint(LPane* field) const
    {
        QDRect frame{};
        field->ComputePortFrame(frame);
        return POINT{(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2};
    }

    void Click(POINT at)
    {
        ClickAt(fFloaterWindow, at);
        PumpUntilIdle();
    }

    // A click on a button of the floater, through the system's input.
    void Press(const char (&id)[5])
    {
        LPane* button = fFloater->FindPaneWithID(FourCharCode(id));
        ASSERT_NE(button, nullptr) << id;
        ASSERT_TRUE(button->IsEnabledAndShown()) << id;
        Click(FieldPoint(button));
    }

    void TypeText(const std::string& text)
    {
        for (char c : text) {
            TypeKey(c == '\t' ? VK_TAB : c == '\r' ? VK_RETURN : c == '.' ? VK_OEM_PERIOD : WORD(std::toupper(c)));
            PumpUntilIdle();
        }
    }

    TCorvanelDoc* fDocument = nullptr;
    HWND fWindow = nullptr;
    TTimeFloater* fFloater = nullptr;
    HWND fFloaterWindow = nullptr;
};

// The target field is filled exactly over its frame; the step buttons show
// beside the date while it is edited.
TEST_F(TimeFloaterInApplication, APictureShowsThePanesAtTheirPlaces)
{
    TDateTimeView* view = fFloater->GetTimeControl();
    for (TFloaterKeyField* field : {view->GetTabOrderForTesting()[0], view->GetTabOrderForTesting()[4]}) {
        ASSERT_TRUE(LCommander::ChangeTarget(field));
        const TRgbImage image = CaptureToPng(fFloaterWindow, "time-floater-field.png");
        QDRect frame{};
        field->ComputePortFrame(frame);
        EXPECT_EQ(image.At(frame.left, frame.top), kHighlight) << PixelText(image.At(frame.left, frame.top));
        EXPECT_EQ(image.At(frame.right - 1, frame.bottom - 1), kHighlight);
        EXPECT_NE(image.At(frame.left - 1, frame.top), kHighlight);
        EXPECT_NE(image.At(frame.right, frame.bottom - 1), kHighlight);
        // Both rows end at the same place in the view.
        EXPECT_EQ(frame.left >= kTimeViewAt.x, true);
        EXPECT_LE(frame.right, kTimeViewAt.x + TDateTimeView::kRowRight);
        EXPECT_TRUE(view->GetStepUpButtonForTesting()->IsShownOnScreen());
    }
    LCommander::ChangeTarget(&App());
    PumpUntilIdle();
    EXPECT_FALSE(view->GetStepUpButtonForTesting()->IsShownOnScreen());
    const TRgbImage idle = CaptureToPng(fFloaterWindow, "time-floater.png");
    EXPECT_EQ(CountNear(idle, kHighlight), 0);
}

// The floater stays above the program's sky windows: one opened after it,
// or brought forward by a click, lies under it where they overlap.
TEST_F(TimeFloaterInApplication, ASkyWindowOpenedOrClickedAfterTheFloaterLiesUnderIt)
{
    RECT floater{};
    GetWindowRect(fFloaterWindow, &floater);
    const POINT middle{(floater.left + floater.right) / 2, (floater.top + floater.bottom) / 2};
    const auto topAt = [](POINT screen) { return GetAncestor(WindowFromPoint(screen), GA_ROOT); };
    // A sky window moved (not raised) so that it covers the floater's middle.
    const auto coverFloater = [&](HWND sky, int offset) {
        SetWindowPos(sky, nullptr, middle.x - offset, middle.y - offset, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        PumpUntilIdle();
        RECT frame{};
        GetWindowRect(sky, &frame);
        return PtInRect(&frame, middle) != FALSE;
    };
    ASSERT_TRUE(coverFloater(fWindow, 150));
    EXPECT_EQ(topAt(middle), fFloaterWindow) << "the sky window opened after the floater";

    const auto [second, secondWindow] = NewStillDocument("2");
    ASSERT_NE(second, nullptr);
    // Its top-left corner near the middle: the first one shows left of it.
    ASSERT_TRUE(coverFloater(secondWindow, 20));
    EXPECT_EQ(topAt(middle), fFloaterWindow) << "a second sky window";

    // The first sky window brought forward by a click where nothing covers it.
    RECT client{};
    GetClientRect(fWindow, &client);
    POINT free{-1, -1};
    for (LONG v = client.bottom - 10; v > 40 && free.x < 0; v -= 20) {
        for (LONG h = client.right - 10; h > 10 && free.x < 0; h -= 20) {
            POINT screen{h, v};
            ClientToScreen(fWindow, &screen);
            if (topAt(screen) == fWindow)
                free = POINT{h, v};
        }
    }
    ASSERT_GE(free.x, 0) << "no uncovered place in the first sky window";
    ClickAt(fWindow, free);
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == fWindow || GetActiveWindow() == fWindow; }));
    PumpUntilIdle();
    EXPECT_EQ(topAt(middle), fFloaterWindow) << "the first sky window clicked";
    for (HWND sky : {fWindow, secondWindow})
        EXPECT_EQ(GetWindowLongPtrA(sky, GWL_EXSTYLE) & WS_EX_TOPMOST, 0) << "a sky window never lies over other programs";
}

// In each date order a date typed field by field with Tab lands on the
// Julian date the independent ephemeris gives; one Undo takes it back.
TEST_F(TimeFloaterInApplication, ADateTypedInEachRegionalOrderGivesItsJulianDate)
{
    TRegionalValue shortDate("sShortDate");
    const char* formats[] = {"M/d/yyyy", "d/M/yyyy", "yyyy/M/d", "M/yyyy/d", "d/yyyy/M", "yyyy/d/M"};
    for (SInt16 order = 0; order < 6; ++order) {
        shortDate.Set(formats[order]);
        const TInternationalSettings settings;
        ASSERT_EQ(settings.DateOrder(), order) << formats[order];
        fFloater->RebuildTimeControlForTesting(settings);
        PumpUntilIdle();
        TDateTimeView* view = fFloater->GetTimeControl();
        const auto& tabs = view->GetTabOrderForTesting();

        Time()->SetFlowingDate(kStillDate, Situation());
        const double before = Time()->GetJulianDate();
        Click(FieldPoint(tabs[0]));
        ASSERT_TRUE(tabs[0]->IsCurrentTarget()) << formats[order];
        for (TFloaterKeyField* field : tabs) {
            const SInt32 id = field->GetPaneID();
            if (id == FourCharCode("Year"))
                TypeText("2003");
            else if (id == FourCharCode("Mont"))
                TypeText("7");
            else if (id == FourCharCode("Days"))
                TypeText("9");
            else if (id == FourCharCode("Hour"))
                TypeText("5");
            else if (field == tabs[5])
                TypeText("6");
            else if (field == tabs[6])
                TypeText("7");
            else if (field == tabs[7] && settings.ClockMode() != 0)
                TypeText("a");
            if (field != tabs.back() || settings.ClockMode() != 0)
                TypeText(field == tabs.back() ? "\r" : "\t");
        }
        if (settings.ClockMode() == 0)
            TypeText("\r");
        EXPECT_EQ(LCommander::GetTarget(), &App()) << formats[order];

        // The fields show local time: the location's offset moves the date.
        double local = kTypedDateUT;
        Situation()->fXLocation->GetLocalTimeOffset(local);
        const double expected = kTypedDateUT - (local - kTypedDateUT);
        EXPECT_NEAR(Time()->GetJulianDate(), expected, kSecond / 2) << formats[order];

        Undo();
        EXPECT_NEAR(Time()->GetJulianDate(), before, kSecond / 2) << formats[order];
        EXPECT_FALSE(CanUndo()) << formats[order] << ": the typing was one action";
    }
    fFloater->RebuildTimeControlForTesting(InternationalSettings());
}

// Editing that ends on the date it started from leaves nothing to undo.
TEST_F(TimeFloaterInApplication, AnEditThatComesBackLeavesNoAction)
{
    TDateTimeView* view = fFloater->GetTimeControl();
    LPane* hour = view->FindPaneWithID(FourCharCode("Hour"));
    Click(FieldPoint(hour));
    TypeKey(VK_UP);
    PumpUntilIdle();
    TypeKey(VK_DOWN);
    PumpUntilIdle();
    TypeText("\r");
    EXPECT_NEAR(Time()->GetJulianDate(), kStillDate, kSecond / 2);
    EXPECT_FALSE(CanUndo());
}

// The button already on does nothing; another changes the flow once and
// one Undo gives back the flow and the step.
TEST_F(TimeFloaterInApplication, AFlowButtonActsOnceAndUndoesWithTheStep)
{
    ASSERT_EQ(Time()->GetFlowCommand(), cmd_StopTime);
    Time()->SetTimeStep(7, timeUnit_Hour);
    Press("Forw");
    EXPECT_EQ(Time()->GetFlowCommand(), cmd_RunForward);
    EXPECT_TRUE(CanUndo());
    Time()->SetTimeStep(2, timeUnit_Day);
    Press("Forw");   // already on
    EXPECT_EQ(Time()->GetFlowCommand(), cmd_RunForward);
    Undo();
    EXPECT_EQ(Time()->GetFlowCommand(), cmd_StopTime);
    double days = 0.0;
    SInt32 amount = 0;
    TimeUnit unit = timeUnit_Day;
    Time()->GetTimeStep(days, amount, unit);
    EXPECT_EQ(amount, 7);
    EXPECT_EQ(unit, timeUnit_Hour);
    EXPECT_FALSE(CanUndo()) << "the second press left no action";
}

// A step back is undoable while the time stands, not while it runs.
TEST_F(TimeFloaterInApplication, AStepBackIsUndoableOnlyWhileTheTimeStands)
{
    Time()->SetTimeStep(1, timeUnit_Day);
    Press("sbac");
    EXPECT_NEAR(Time()->GetJulianDate(), kStillDate - 1.0, kSecond);
    EXPECT_TRUE(CanUndo());
    Undo();
    EXPECT_NEAR(Time()->GetJulianDate(), kStillDate, kSecond);

    Time()->SetFlowCommand(cmd_RunForward, false);
    Press("sbac");
    EXPECT_FALSE(CanUndo());
    Time()->SetFlowCommand(cmd_StopTime, false);
}

TEST_F(TimeFloaterInApplication, NowSetsTheComputersClockAsOneAction)
{
    Press("SysT");
    EXPECT_NEAR(Time()->GetJulianDate(), CurrentUniversalJulianDate(), 60 * kSecond);
    Undo();
    EXPECT_NEAR(Time()->GetJulianDate(), kStillDate, kSecond / 2);
}

// Set moves the time, Cancel leaves it; both remember where the dialog
// was.
TEST_F(TimeFloaterInApplication, TheJulianDateDialogSetsOrLeavesTheTimeAndKeepsItsPlace)
{
    for (const bool set : {false, true}) {
        Press("SetJ");
        HWND dialog = WaitForWindow("Julian Date");
        ASSERT_NE(dialog, nullptr);
        TypeText("2451545.25");
        TypeKey(set ? VK_RETURN : VK_ESCAPE);
        ASSERT_TRUE(PumpUntil([&] { return FindShownWindow("Julian Date") == nullptr; }));
        EXPECT_NEAR(Time()->GetJulianDate(), set ? 2451545.25 : kStillDate, kSecond / 2) << set;
        EXPECT_NE(App().fTimeFloaterState.right, 0) << set;
    }
    Undo();
    EXPECT_NEAR(Time()->GetJulianDate(), kStillDate, kSecond / 2);
}

} // namespace
} // namespace AppProgram
