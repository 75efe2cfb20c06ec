// Hosts and add-ons: who is triggered, in which order, what the host is
// told, and who deletes whom.
#include "core/LAttachable.h"

#include "core/assertion_capture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Logs "name:message" for each reaction, answers its pass-to-host byte, and
// runs an optional action (which may delete it) from inside the reaction.
class LoggingAddOn : public LAddOn {
public:
    // By default the add-on takes every message and lets the host go on. The log is kept by
    // reference, so it must outlive the add-on.
    LoggingAddOn(std::string name, Log& log, SInt32 message = msg_AnyMessage, Boolean pass = true)
        : LAddOn(message, pass), fName(std::move(name)), fLog(log)
    {
    }
    // Deletions go into the same log as reactions, so one comparison checks both who was deleted
    // and when.
    ~LoggingAddOn() override { fLog.push_back(fName + " deleted"); }

    void React(SInt32 message, void* parameter) override
    {
        // Both the entry and the parameter are stored before the action runs, because the action
        // may delete this object. Nothing after that call may touch a member.
        fLog.push_back(fName + ":" + std::to_string(message));
        fLastParameter = parameter;
        if (fAction)
            fAction();
    }

    std::string fName;
    Log& fLog;
    void* fLastParameter = nullptr;
    std::function<void()> fAction;
};

class Attachables : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the log starts empty. It also outlives the
    // hosts and add-ons local to a test body, whose destructors still write to it.
    Log fLog;
};

} // namespace

TEST_F(Attachables, HostWithoutAddOnsLetsEveryMessageThrough)
{
    LAttachable host;
    // With nobody to say no, the answer is true, whatever the number's sign.
    EXPECT_TRUE(host.RunAddOns(811, nullptr));
    EXPECT_TRUE(host.RunAddOns(-5, nullptr));
    EXPECT_EQ(host.CountAddOnsForTesting(), 0u);
}

TEST_F(Attachables, EveryAddOnIsTriggeredEvenAfterOneSaysNo)
{
    LAttachable host;
    host.AddAddOn(new LoggingAddOn("a", fLog, 811, false));
    host.AddAddOn(new LoggingAddOn("b", fLog, 811, true));
    int frame = 0;
    // The later yes from "b" must not overwrite the no from "a": one refusal decides the whole
    // walk.
    EXPECT_FALSE(host.RunAddOns(811, &frame));
    EXPECT_EQ(fLog, (Log{"a:811", "b:811"}));
}

TEST_F(Attachables, AnAddOnReactsToItsOwnNumberOrToEveryNumberWithMinusTwo)
{
    LAttachable host;
    host.AddAddOn(new LoggingAddOn("draw", fLog, 811));
    host.AddAddOn(new LoggingAddOn("all", fLog, msg_AnyMessage));
    host.RunAddOns(811, nullptr);
    host.RunAddOns(112, nullptr);     // a command
    host.RunAddOns(-65539, nullptr);  // a menu command
    // 811 reaches both add-ons in list order. The other two numbers reach only "all", which makes
    // four entries from three messages.
    EXPECT_EQ(fLog, (Log{"draw:811", "all:811", "all:112", "all:-65539"}));
}

TEST_F(Attachables, TriggerAnswersThePassByteAsTheReactionLeftIt)
{
    LoggingAddOn addOn("a", fLog, 812, true);
    // The byte starts as true and turns false inside the reaction, so a Trigger that read it
    // beforehand would answer true.
    addOn.fAction = [&] { addOn.SetPassToHost(false); };
    int click = 0;
    EXPECT_FALSE(addOn.Trigger(812, &click));
    EXPECT_EQ(addOn.fLastParameter, &click);
    // Another message is not its business: the host may go on.
    EXPECT_TRUE(addOn.Trigger(811, nullptr));
    // Still one entry: the 811 was answered without calling React.
    EXPECT_EQ(fLog, (Log{"a:812"}));
}

TEST_F(Attachables, AddOnsGoInFrontOfTheOneNamedOrAtTheEnd)
{
    AssertionCapture capture;
    LAttachable host;
    auto* a = new LoggingAddOn("a", fLog);
    auto* c = new LoggingAddOn("c", fLog);
    host.AddAddOn(a);
    host.AddAddOn(c);
    // Naming "c" puts "b" directly before it, giving a, b, c.
    host.AddAddOn(new LoggingAddOn("b", fLog), c);
    LoggingAddOn stranger("stranger", fLog);
    // The stranger is not in this host's list, so the position cannot be found. That is reported,
    // yet "d" is still added, at the end.
    host.AddAddOn(new LoggingAddOn("d", fLog), &stranger);
    EXPECT_EQ(capture.Reported(), (std::vector<std::string>{"Attachment not found"}));

    host.RunAddOns(1, nullptr);
    EXPECT_EQ(fLog, (Log{"a:1", "b:1", "c:1", "d:1"}));
}

TEST_F(Attachables, AnAddOnThatDeletesItselfWhileTriggeredDoesNotBreakTheWalk)
{
    // The deleted add-on's last pass byte still counts.
    for (Boolean pass : {Boolean(true), Boolean(false)}) {
        // The fixture's log serves both rounds, and the first round's host logged the deletion of
        // its remaining add-ons when it went out of scope.
        fLog.clear();
        LAttachable host;
        auto* leaving = new LoggingAddOn("leaving", fLog, 5, pass);
        leaving->fAction = [leaving] { delete leaving; };
        host.AddAddOn(new LoggingAddOn("first", fLog, 5));
        host.AddAddOn(leaving);
        host.AddAddOn(new LoggingAddOn("last", fLog, 5));

        // "first" and "last" both pass, so the result depends on the deleted add-on alone.
        EXPECT_EQ(host.RunAddOns(5, nullptr), pass);
        EXPECT_EQ(fLog, (Log{"first:5", "leaving:5", "leaving deleted", "last:5"}));
        EXPECT_EQ(host.CountAddOnsForTesting(), 2u);
    }
}

TEST_F(Attachables, AnAddOnRemovedByAnotherDuringTheWalkIsNotTriggered)
{
    LAttachable host;
    auto* first = new LoggingAddOn("first", fLog);
    auto* second = new LoggingAddOn("second", fLog);
    // The deleted add-on is the very next one in line, so a walk that had fetched its successor
    // before triggering "first" would call a dead object.
    first->fAction = [second] { delete second; };
    host.AddAddOn(first);
    host.AddAddOn(second);
    host.AddAddOn(new LoggingAddOn("third", fLog));
    EXPECT_TRUE(host.RunAddOns(7, nullptr));
    EXPECT_EQ(fLog, (Log{"first:7", "second deleted", "third:7"}));
}

TEST_F(Attachables, DestroyingAHostDeletesOnlyTheAddOnsItOwns)
{
    // Declared outside the block so that it outlives the host.
    LoggingAddOn lent("lent", fLog);
    {
        LAttachable host;
        host.AddAddOn(new LoggingAddOn("owned", fLog));
        // The last argument, false, keeps ownership with the caller; such an add-on is not told
        // its host, as the next check shows.
        host.AddAddOn(&lent, nullptr, false);
        EXPECT_EQ(lent.GetHost(), nullptr);
    }
    EXPECT_EQ(fLog, (Log{"owned deleted"}));
    // The lent add-on lives on and can be used elsewhere.
    LAttachable other;
    other.AddAddOn(&lent, nullptr, false);
    EXPECT_TRUE(other.RunAddOns(3, nullptr));
    // Taken out by hand, since neither object owns the other.
    other.RemoveAddOn(&lent);
}

TEST_F(Attachables, RemovingAndDeletingTakeAnAddOnOutOfItsHost)
{
    LAttachable host;
    auto* addOn = new LoggingAddOn("a", fLog);
    host.AddAddOn(addOn);
    EXPECT_EQ(addOn->GetHost(), &host);

    // Removing does not delete: the add-on is the caller's again, to be added once more or
    // deleted.
    host.RemoveAddOn(addOn);
    EXPECT_EQ(host.CountAddOnsForTesting(), 0u);
    EXPECT_EQ(addOn->GetHost(), nullptr);
    host.RemoveAddOn(addOn);   // no longer attached: nothing changes

    host.AddAddOn(addOn);
    // Deleting an attached add-on must also unlist it, or the walk below would call a dead object.
    delete addOn;
    EXPECT_EQ(host.CountAddOnsForTesting(), 0u);
    EXPECT_TRUE(host.RunAddOns(1, nullptr));
}

TEST_F(Attachables, AnAddOnListedTwiceLeavesNoListingBehindWhenDeleted)
{
    LAttachable host;
    auto* addOn = new LoggingAddOn("twice", fLog);
    host.AddAddOn(addOn);
    host.AddAddOn(addOn);
    // Both listings have to go. One left behind would be triggered by the next walk and deleted
    // again by the host's destructor.
    delete addOn;
    EXPECT_EQ(host.CountAddOnsForTesting(), 0u);
    EXPECT_TRUE(host.RunAddOns(1, nullptr));
}

TEST_F(Attachables, TheLastHostBuiltIsKeptOnlyWhileItLives)
{
    auto* first = new LAttachable;
    EXPECT_EQ(gLastAttachable, first);
    {
        LAttachable second;
        EXPECT_EQ(gLastAttachable, &second);
    }
    // No layout may attach to a host that is gone.
    EXPECT_EQ(gLastAttachable, nullptr);
    // The variable went to null, not back to "first", when the second host died, although "first"
    // was still alive. Deleting "first" leaves it null.
    delete first;
    EXPECT_EQ(gLastAttachable, nullptr);
}
