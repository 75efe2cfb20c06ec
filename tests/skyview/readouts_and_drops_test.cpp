// The sky window's time readout follows its situation's time, flow and
// step, as a drop of it hands them on; what a drop of the program's own does
// to a situation is chosen from the item it carries.
#include "astronomy/TFlowingTime.h"
#include "astronomy/TTimeFlowHost.h"
#include "skyview/TReadoutDragTasks.h"
#include "skyview/TReadoutPanes.h"
#include "skyview/TSituation.h"
#include "skyview/TSituationDropTarget.h"
#include "toolkit/w_DragDrop.h"

#include <gtest/gtest.h>

namespace {

const SPaneInfo kReadoutPane{FourCharCode("TimD"), 165, 17, true, true, {}, 0, 0, 0, nullptr};
const SViewInfo kNoScrolling{0, 0, 0, 0, 1, 1, 0};

// The test changes only the situation's time and then looks at the pane, so each change has to
// have reached the pane by the time the call returns.
TEST(TimeReadout, FollowsTheTimeFlowAndStepOfItsSituation)
{
    TSituation situation;
    TFlowingTime* time = situation.fTime;
    // Stopped before the pane is made, so the first icon checked, 8020, comes from the state the
    // pane finds at construction and not from a later change.
    time->StopTime();
    TTimeReadoutPane pane(kReadoutPane, kNoScrolling, &situation, true);
    EXPECT_EQ(pane.fCarriesFlow, 1) << "a drop of the sky window's readout hands on flow and step";
    EXPECT_EQ(pane.GetShownFlowIcon(), 8020);

    time->SetJulianDate(2451545.25, false);
    EXPECT_DOUBLE_EQ(pane.fDate, 2451545.25);
    // The standing-still location of a new situation keeps no local time.
    EXPECT_EQ(pane.fShowUT, 1);
    EXPECT_DOUBLE_EQ(pane.GetShownDate(), 2451545.25);

    // Stop comes last on purpose of order: the time is already stopped when the loop begins, and
    // only after another flow does the return to 8020 show a change.
    const struct {
        SInt32 command;
        SInt16 icon;
    } flows[] = {{cmd_RunForward, 8030}, {cmd_RunBackward, 8010}, {cmd_RealTime, 8040}, {cmd_StopTime, 8020}};
    for (const auto& flow : flows) {
        time->SetFlowCommand(flow.command, false);
        EXPECT_EQ(pane.fFlowCommand, flow.command);
        EXPECT_EQ(pane.GetShownFlowIcon(), flow.icon) << flow.command;
    }

    time->SetTimeStep(3, timeUnit_Hour);
    EXPECT_EQ(pane.fStepAmount, 3);
    EXPECT_EQ(pane.fStepUnit, timeUnit_Hour);
}

// The last constructor argument turns the icon off, which reads as 0. The pane still picks up the
// flow command, here from a time that was running before the pane existed.
TEST(TimeReadout, WithoutTheFlowIconNoneIsShown)
{
    TSituation situation;
    situation.fTime->RunForward();
    TTimeReadoutPane pane(kReadoutPane, kNoScrolling, &situation, false);
    EXPECT_EQ(pane.fFlowCommand, cmd_RunForward);
    EXPECT_EQ(pane.GetShownFlowIcon(), 0);
}

// The program's own drag of one item.
struct TOwnDrag {
    // The item handed over is the pointer itself, hence &item and the size of a drag item.
    // Whatever it points to must outlive the drag.
    TOwnDrag(OSType flavor, const void* item) { data.SetDragItem(flavor, &item, kDragItemSize); }
    LOleDataObject data;
};

TEST(DropAction, TimesAndLocationsComeOnlyFromAnotherSituationAndObjectsNeedAView)
{
    TSituation receiver, other;
    TReadoutPane ownTime(kReadoutPane, kNoScrolling, &receiver, true);
    TReadoutPane otherTime(kReadoutPane, kNoScrolling, &other, true);
    // With no situation of its own this readout can't belong to the receiver, so its time is
    // accepted. A location without a situation is refused.
    TReadoutPane infoWindowTime(kReadoutPane, kNoScrolling, nullptr, false);
    const SLocationPass ownPlace{&receiver, nullptr}, otherPlace{&other, nullptr}, nowhere{nullptr, nullptr};
    // Only the address is compared, so a plain int will do. strangeDrag carries the same address
    // under another flavour, which leaves the flavour as the reason for its refusal.
    int skyObject = 0;
    TOwnDrag otherTimeDrag(kDragItemTime, &otherTime), infoTimeDrag(kDragItemTime, &infoWindowTime),
        ownTimeDrag(kDragItemTime, &ownTime), otherPlaceDrag(kDragItemLocation, &otherPlace),
        ownPlaceDrag(kDragItemLocation, &ownPlace), nowhereDrag(kDragItemLocation, &nowhere),
        objectDrag(kDragItemSkyObject, &skyObject), strangeDrag(FourCharCode("xXXX"), &skyObject);
    LOleDataObject shellFiles;
    shellFiles.SetDroppedFilePath("C:\\Skies\\Orion.qvf");

    // The scene flag is set against the expected result: foreign times and locations are taken
    // without a scene, and the receiver's own are refused even with one. Only the sky object's
    // outcome turns on it.
    const struct {
        const char* what;
        LOleDataObject* drag;
        Boolean hasScene;
        EDropAction action;
        const void* item;
    } cases[] = {
        {"another window's time", &otherTimeDrag.data, false, EDropAction::kTime, &otherTime},
        {"an information window's time", &infoTimeDrag.data, false, EDropAction::kTime, &infoWindowTime},
        {"its own time", &ownTimeDrag.data, true, EDropAction::kNone, nullptr},
        {"another window's location", &otherPlaceDrag.data, false, EDropAction::kLocation, &otherPlace},
        {"its own location", &ownPlaceDrag.data, true, EDropAction::kNone, nullptr},
        {"a location of no situation", &nowhereDrag.data, true, EDropAction::kNone, nullptr},
        {"a sky object onto a view", &objectDrag.data, true, EDropAction::kCentre, &skyObject},
        {"a sky object with no view", &objectDrag.data, false, EDropAction::kNone, nullptr},
        {"an item of another kind", &strangeDrag.data, true, EDropAction::kNone, nullptr},
        {"files from the shell", &shellFiles, true, EDropAction::kNone, nullptr},
    };
    for (const auto& c : cases) {
        // Starts out non-null, so the rows expecting nullptr show that a refused drop clears the
        // item.
        const void* item = &skyObject;
        EXPECT_EQ(ChooseDropAction(c.drag, &receiver, c.hasScene, item), c.action) << c.what;
        EXPECT_EQ(item, c.item) << c.what;
    }
}

} // namespace
