// Readouts and drops in the real application, with the system's own mouse:
// the time readout of one sky window dragged into another sets that
// window's time, which one Undo takes back, and dragged into its own window
// changes nothing; a drag of another program carrying the program's own
// format is refused, where the same program's drag of a sky document is
// taken; the readouts show the flow of time by its picture and shorten a
// long location name.
#include "sky_document_fixture.h"

#include "app/TXApplication.h"
#include "astronomy/TLocation.h"
#include "core/LStream.h"
#include "core/LString.h"
#include "core/LUndoer.h"
#include "layers/THorizonOptions.h"
#include "skyview/TOptionSet.h"
#include "skyview/TReadoutPanes.h"
#include "skyview/TSkyScroller.h"
#include "support/synthetic_input.h"
#include "toolkit/UDesktop.h"
#include "toolkit/w_DragDrop.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace AppProgram {
namespace {

class SkyWindowDropsInApplication : public SkyDocuments {
protected:
    void SetUp() override
    {
        SkyDocuments::SetUp();
        std::tie(fA, fWindowA) = NewStillDocument("1");
        std::tie(fB, fWindowB) = NewStillDocument("2");
        ASSERT_NE(fA, nullptr);
        ASSERT_NE(fB, nullptr);
        // Side by side, each wide enough for the readouts' texts.
        fA->GetWindow()->SetContentBounds(QDRect{80, 10, 360, 420});
        fB->GetWindow()->SetContentBounds(QDRect{80, 440, 360, 850});
        PumpUntilIdle();
    }

    static double DateOf(TCorvanelDoc* document) { return document->GetSituation()->fTime->GetJulianDate(); }
    static LPane* ReadoutOf(TCorvanelDoc* document, OSType id) { return document->GetWindow()->FindPaneWithID(id); }
    static TScene* SceneOf(TCorvanelDoc* document)
    {
        return static_cast<TSkyWindow*>(document->GetWindow())->GetScene();
    }

    // Runs the drag of another program onto the point of the screen,
    // serving this program's events meanwhile (the drag's calls on our drop
    // target arrive as messages); the program's answer.
    static int DragFromAnotherProgram(POINT to, const std::string& what);

    TCorvanelDoc* fA = nullptr;
    TCorvanelDoc* fB = nullptr;
    HWND fWindowA = nullptr;
    HWND fWindowB = nullptr;
};

// What the drag of another program (tests/toolkit/foreign_drag) answers.
constexpr int kDroppedNothing = 16 + DROPEFFECT_NONE;
constexpr int kDroppedCopy = 16 + DROPEFFECT_COPY;
constexpr int kDragDidNotEnd = -1;

int SkyWindowDropsInApplication::DragFromAnotherProgram(POINT to, const std::string& what)
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    folder.resize(folder.find_last_of("\\/"));
    // The test programs' folder, above the application program's own.
    folder.resize(folder.find_last_of("\\/") + 1);
    std::string command = "\"" + folder + "foreign_drag.exe\" " + std::to_string(to.x) + " " +
                          std::to_string(to.y) + " " + what;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)
        == 0) {
        ADD_FAILURE() << "could not start " << command;
        return kDragDidNotEnd;
    }
    // Generous: a loaded machine may be slow to start a program.
    const bool ended = PumpUntil(
        [&] { return WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0; }, 90000);
    DWORD answer = DWORD(kDragDidNotEnd);
    if (ended)
        GetExitCodeProcess(process.hProcess, &answer);
    else
        TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, 60000);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    PumpUntilIdle();
    return int(answer);
}

TEST_F(SkyWindowDropsInApplication, ATimeReadoutDraggedIntoAnotherWindowSetsItsTimeWithOneUndo)
{
    fA->GetSituation()->fTime->SetFlowingDate(kStillDate + 30.5, fA->GetSituation());
    // A's first click drags only with A in front.
    UDesktop::SelectWindowInLayer(fA->GetWindow());
    ASSERT_TRUE(PumpUntil([&] { return UDesktop::FrontRegularWindow() == fA->GetWindow(); }));
    PumpUntilIdle();

    ASSERT_TRUE(DragWithTheMouse(ReadoutOf(fA, kTimeReadoutID), ScreenPointOf(SceneOf(fA), 120, 90)));
    EXPECT_DOUBLE_EQ(DateOf(fA), kStillDate + 30.5);
    EXPECT_DOUBLE_EQ(DateOf(fB), kStillDate) << "its own window refuses it";

    // A press at the same place within the double-click time would be the
    // second click of a double click, which starts no drag.
    Sleep(GetDoubleClickTime() + 100);
    ASSERT_TRUE(DragWithTheMouse(ReadoutOf(fA, kTimeReadoutID), ScreenPointOf(SceneOf(fB), 120, 90)));
    EXPECT_DOUBLE_EQ(DateOf(fB), kStillDate + 30.5);

    UDesktop::SelectWindowInLayer(fB->GetWindow());
    ASSERT_TRUE(LCommander::ChangeTarget(SceneOf(fB)));
    PumpUntilIdle();
    PostCommand(cmd_Undo);
    EXPECT_TRUE(PumpUntil([&] { return DateOf(fB) == kStillDate; }));
    EXPECT_DOUBLE_EQ(DateOf(fA), kStillDate + 30.5);
}

// The other program offers what a drag of A's time readout carries, its
// stamp naming this process: were an item taken from a drag that this
// process is not running, B would take A's time. The same program's drag of
// a sky document to the same point is taken, so it is the item that is
// refused, not the drag that missed.
TEST_F(SkyWindowDropsInApplication, AnotherProgramsDragOfTheProgramsOwnFormatIsRefused)
{
    fA->GetSituation()->fTime->SetFlowingDate(kStillDate + 30.5, fA->GetSituation());
    PumpUntilIdle();
    const void* readout = ReadoutOf(fA, kTimeReadoutID);
    ASSERT_NE(readout, nullptr);
    LOleDataObject latest;
    ASSERT_TRUE(latest.SetDragItem(kDragItemTime, &readout, kDragItemSize));
    char address[24] = {};
    std::snprintf(address, sizeof address, "%llx", static_cast<unsigned long long>(std::uintptr_t(readout)));
    const POINT onB = ScreenPointOf(SceneOf(fB), 120, 90);

    const std::string forged = "item " + std::to_string(GetCurrentProcessId()) + " " +
                               std::to_string(latest.GetDragSerialForTesting()) + " " + address;
    EXPECT_EQ(DragFromAnotherProgram(onB, forged), kDroppedNothing);
    EXPECT_DOUBLE_EQ(DateOf(fB), kStillDate);

    ASSERT_TRUE(fA->SaveCopyToFile(SpecOf("Dragged by another program.qvf")));
    fB->SetHasChanges(false);   // nothing to lose: no question
    EXPECT_EQ(DragFromAnotherProgram(onB, "file \"" + FullPath("Dragged by another program.qvf") + "\""),
              kDroppedCopy);
    EXPECT_TRUE(PumpUntil([&] { return std::abs(DateOf(fB) - (kStillDate + 30.5)) < 1e-6; })) << DateOf(fB);
    DeleteFileA(FullPath("Dragged by another program.qvf").c_str());
}

// An options file dragged from another program onto B is applied to B
// alone, and one Undo takes it back.
TEST_F(SkyWindowDropsInApplication, AnOptionsFileFromAnotherProgramIsAppliedWithOneUndo)
{
    THorizonOptions& horizonA = fA->GetSituation()->fPlanetLayer->fHorizonOptions;
    THorizonOptions& horizonB = fB->GetSituation()->fPlanetLayer->fHorizonOptions;
    ASSERT_TRUE(horizonB.fShown);
    // The file is written from A's options; the options of the run are
    // put back after.
    const std::unique_ptr<LStream> kept = gOptionSet->MakeSnapshot();
    horizonA.HideOption();
    gOptionSet->CollectFromSituation(fA->GetSituation());
    gOptionSet->SaveOptionsFile(SpecOf("Horizon hidden.qvo"));
    horizonA.fShown = true;

    EXPECT_EQ(DragFromAnotherProgram(ScreenPointOf(SceneOf(fB), 120, 90),
                                     "file \"" + FullPath("Horizon hidden.qvo") + "\""),
              kDroppedCopy);
    EXPECT_TRUE(PumpUntil([&] { return !horizonB.fShown; }));
    EXPECT_TRUE(horizonA.fShown) << "only the window it was dropped on";

    UndoIn(SceneOf(fB));
    EXPECT_TRUE(horizonB.fShown);
    EXPECT_FALSE(CanUndoIn(fB->GetSituation()));
    gOptionSet->ReadCurrentOptions(kept.get(), kOptionsFileVersion);
    DeleteFileA(FullPath("Horizon hidden.qvo").c_str());
}

// A double click, or a right click, on the time readout of the window in
// front shows the hidden Time window. The two clicks come at once, as a
// quick hand gives them: the first click's drag, which falls on its own
// window and changes nothing, must not hide the second.
TEST_F(SkyWindowDropsInApplication, ADoubleOrRightClickOnTheTimeReadoutShowsTheTimeWindow)
{
    LWindow* timeWindow = App().fTimeView;
    LPane* timeBox = App().fToolView != nullptr ? App().fToolView->FindPaneWithID(FourCharCode("Time")) : nullptr;
    ASSERT_NE(timeWindow, nullptr);
    ASSERT_NE(timeBox, nullptr);
    const bool timeShown = timeWindow->IsShownOnScreen();
    UDesktop::SelectWindowInLayer(fA->GetWindow());
    ASSERT_TRUE(PumpUntil([&] { return UDesktop::FrontRegularWindow() == fA->GetWindow(); }));
    PumpUntilIdle();

    const POINT readout = ScreenPointOf(ReadoutOf(fA, kTimeReadoutID), 10, 8);
    const std::vector<DWORD> doubleClick{MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN,
                                         MOUSEEVENTF_LEFTUP};
    const std::vector<DWORD> rightClick{MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP};
    const struct {
        const char* name;
        const std::vector<DWORD>& buttons;
    } cases[] = {{"double click", doubleClick}, {"right click", rightClick}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Hidden through the tools window's box, whatever the box said.
        timeBox->SetValue(1);
        timeBox->SetValue(0);
        ASSERT_TRUE(PumpUntil([&] { return !timeWindow->IsShownOnScreen(); }));
        SetCursorPos(readout.x, readout.y);
        for (DWORD flags : c.buttons)
            TestSupport::SendMouse(flags);
        EXPECT_TRUE(PumpUntil([&] { return timeWindow->IsShownOnScreen(); }));
        PumpUntilIdle();
    }
    EXPECT_DOUBLE_EQ(DateOf(fA), kStillDate);
    EXPECT_DOUBLE_EQ(DateOf(fB), kStillDate);
    EXPECT_FALSE(CanUndoIn(fA->GetSituation()));
    EXPECT_FALSE(CanUndoIn(fB->GetSituation()));

    timeBox->SetValue(timeShown ? 1 : 0);
    PumpUntilIdle();
}

TEST_F(SkyWindowDropsInApplication, TheReadoutsShowTheFlowOfTimeAndShortenALongName)
{
    LPane* time = ReadoutOf(fA, kTimeReadoutID);
    LPane* location = ReadoutOf(fA, kLocationReadoutID);
    fA->GetSituation()->fXLocation->SetLocationName(LString255("Llanfairpwllgwyngyllgogerychwyrndrobwll"));
    fA->GetSituation()->fXLocation->LocationChanged();
    // Each readout's frame in the window's client area.
    auto clientFrame = [&](LPane* pane) {
        QDRect frame{};
        pane->ComputePortFrame(frame);
        POINT corner = ScreenPointOf(pane, 0, 0);
        ScreenToClient(fWindowA, &corner);
        return QDRect{SInt16(corner.y), SInt16(corner.x), SInt16(corner.y + frame.bottom - frame.top),
                      SInt16(corner.x + frame.right - frame.left)};
    };
    const struct {
        SInt32 flow;
        TRgbPixel colour;   // of its picture
        const char* name;
    } flows[] = {{cmd_StopTime, {128, 0, 0}, "readouts-stopped"}, {cmd_RunForward, {0, 128, 0}, "readouts-forward"}};
    for (const auto& flow : flows) {
        fA->GetSituation()->fTime->SetFlowCommand(flow.flow, false);
        const TRgbImage image = CaptureToPng(fWindowA, std::string(flow.name) + ".png");
        const QDRect frame = clientFrame(time);
        int found = 0;
        for (int y = frame.top; y < frame.bottom; ++y)
            for (int x = frame.left + 75; x < frame.left + 91; ++x)
                found += image.At(x, y) == flow.colour;
        EXPECT_GT(found, 20) << flow.name;
        fA->GetSituation()->fTime->SetFlowCommand(cmd_StopTime, false);
        fA->GetSituation()->fTime->SetFlowingDate(kStillDate, fA->GetSituation());

        const QDRect place = clientFrame(location);
        int rightmost = -1;
        for (int y = place.top + 2; y < place.bottom - 2; ++y)
            for (int x = place.left + 20; x < place.right - 2; ++x) {
                const TRgbPixel& p = image.At(x, y);
                if (p.red < 80 && p.green < 80 && p.blue < 80)
                    rightmost = std::max(rightmost, x - place.left);
            }
        EXPECT_GT(rightmost, 80) << "the name fills its room";
        EXPECT_LT(rightmost, 20 + kLocationNameWidth) << "and ends inside it, shortened";
    }
}

} // namespace
} // namespace AppProgram
