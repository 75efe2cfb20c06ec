// The command chain: the tree, the target and duty, and how commands, keys,
// status queries and actions travel up it.
#include "core/LCommander.h"

#include "core/LUndoer.h"
#include "core/assertion_capture.h"
#include "toolbox/TbEventRecord.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// A commander that logs its hooks, handles the commands it is given, and may
// refuse target changes.
class TestCommander : public LCommander {
public:
    TestCommander(std::string name, Log& log, LCommander* super)
        : LCommander(super), fName(std::move(name)), fLog(log)
    {
    }
    TestCommander(std::string name, Log& log) : fName(std::move(name)), fLog(log) {}
    // This body runs before the base destructor, which deletes the subs, so a commander's line
    // comes before those of its subs. The log must outlive the commander.
    ~TestCommander() override { fLog.push_back(fName + " deleted"); }

    Boolean HandleCommand(CommandT command, void* parameter) override
    {
        // Commands it doesn't handle go to the base class, which passes them up the chain; without
        // this call the climb would end here.
        if (command != fHandledCommand)
            return LCommander::HandleCommand(command, parameter);
        fLog.push_back(fName + " handled " + std::to_string(command));
        return true;
    }
    Boolean AllowTargetChange(LCommander* newTarget) override
    {
        // The base class is asked only if this commander agrees, so one refusal is enough to stop
        // the change.
        return fAllowChange && LCommander::AllowTargetChange(newTarget);
    }
    Boolean QueryQuitOwn(OSType) override
    {
        // Logged before the answer, so a commander that refuses shows up in the log too.
        fLog.push_back(fName + " asked");
        return fMayQuit;
    }
    void TargetGained() override { fLog.push_back(fName + " gained"); }
    void TargetLost() override { fLog.push_back(fName + " lost"); }
    void DutyStarted() override { fLog.push_back(fName + " started"); }
    void DutyEnded() override { fLog.push_back(fName + " ended"); }

    std::string fName;
    Log& fLog;
    CommandT fHandledCommand = 0;
    Boolean fAllowChange = true;
    Boolean fMayQuit = true;
};

// Says no to one message and records what it saw.
class StoppingAddOn : public LAddOn {
public:
    // The false makes the host stop once this add-on has reacted. StatusWatcher below passes true,
    // and there the climb goes on.
    explicit StoppingAddOn(SInt32 message) : LAddOn(message, false) {}
    void React(SInt32 message, void* parameter) override
    {
        fMessage = message;
        fParameter = parameter;
    }
    SInt32 fMessage = 0;
    void* fParameter = nullptr;
};

// Counts what happens to it in a record that outlives it.
struct ActionRecord {
    int performed = 0;
    int permanent = 0;
    bool deleted = false;
};

class RecordedAction : public LUndoableAction {
public:
    // A failure of 0 means that performing succeeds; any other code is thrown from PerformSelf.
    RecordedAction(ActionRecord& record, ExceptionCode failure = 0)
        : LUndoableAction(11000, 2, false), fRecord(record), fFailure(failure)
    {
    }
    ~RecordedAction() override { fRecord.deleted = true; }
    void MakePermanent() override { fRecord.permanent += 1; }

protected:
    void PerformSelf() override
    {
        // Counted before the throw, so a failed attempt is counted as well.
        fRecord.performed += 1;
        if (fFailure != 0)
            throw fFailure;
    }
    void RevertSelf() override {}

private:
    ActionRecord& fRecord;
    ExceptionCode fFailure;
};

// The application with two windows: top, left (with leaf a1, a2) and
// right (with leaf b). The top is built first, as the application is.
class Commanders : public testing::Test {
protected:
    void SetUp() override
    {
        // The globals outlive each test, so they are reset before anything is built. gDefaultSuper
        // must be nil at this point: top is built without a super and would otherwise go under
        // whatever it points to.
        gTargetCommander = nullptr;
        gDefaultSuper = nullptr;
        gMenusDirty = false;
        top = new TestCommander("top", fLog);
        gTopCommander = top;
        left = new TestCommander("left", fLog, top);
        a1 = new TestCommander("a1", fLog, left);
        a2 = new TestCommander("a2", fLog, left);
        right = new TestCommander("right", fLog, top);
        b = new TestCommander("b", fLog, right);
    }
    void TearDown() override
    {
        // Deleting top deletes the whole tree, so the other members are not deleted here. The
        // checks then make sure that the destructors left no global pointing at a deleted
        // commander.
        delete top;
        EXPECT_EQ(gTargetCommander, nullptr);
        EXPECT_EQ(gTopCommander, nullptr);
        EXPECT_EQ(gDefaultSuper, nullptr);
    }

    // Gives the duty states in a fixed order, 0 for off, 1 for latent and 2 for on, with a space
    // after each. It reads all six commanders, so it can't be called once a test has deleted one.
    std::string States() const
    {
        std::string text;
        for (TestCommander* c : {top, left, a1, a2, right, b})
            text += c->fName + "=" + std::to_string(c->GetDutyStateForTesting()) + " ";
        return text;
    }

    Log fLog;
    TestCommander* top = nullptr;
    TestCommander* left = nullptr;
    TestCommander* a1 = nullptr;
    TestCommander* a2 = nullptr;
    TestCommander* right = nullptr;
    TestCommander* b = nullptr;
};

} // namespace

// ---------------------------------------------------------------------------
// The tree

TEST_F(Commanders, ACommanderBuiltWithoutSuperGoesUnderTheLastOneBuilt)
{
    EXPECT_EQ(gDefaultSuper, b);
    auto* c = new TestCommander("c", fLog);
    EXPECT_EQ(c->GetSuperCommander(), b);
    EXPECT_EQ(gDefaultSuper, c);
    delete c;
    // The default goes to nil, not back to b, although b is still alive.
    EXPECT_EQ(gDefaultSuper, nullptr);
    EXPECT_EQ(b->GetSubCommanders().GetCount(), 0u);
}

TEST_F(Commanders, DestroyingACommanderDeletesItsSubsLastFirst)
{
    new TestCommander("a3", fLog, left);
    fLog.clear();
    delete left;
    left = a1 = a2 = nullptr;
    EXPECT_EQ(fLog, (Log{"left deleted", "a3 deleted", "a2 deleted", "a1 deleted"}));
    EXPECT_EQ(top->GetSubCommanders().GetCount(), 1u);
}

TEST_F(Commanders, QueryQuitAsksTheSubsInOrderAndStopsAtTheFirstNo)
{
    a2->fMayQuit = false;
    fLog.clear();
    EXPECT_FALSE(top->QueryQuit(FourCharCode("ask ")));
    // a2's no ends the query: left is not asked after its subs, and the right branch is not
    // reached.
    EXPECT_EQ(fLog, (Log{"a1 asked", "a2 asked"}));

    a2->fMayQuit = true;
    fLog.clear();
    EXPECT_TRUE(top->QueryQuit(FourCharCode("yes ")));
    // Subs are asked before their super, so top comes last, once the whole tree has agreed.
    EXPECT_EQ(fLog, (Log{"a1 asked", "a2 asked", "left asked", "b asked", "right asked",
                         "top asked"}));
}

// ---------------------------------------------------------------------------
// Target and duty

TEST_F(Commanders, TheFirstTargetActivatesItsWholeChain)
{
    EXPECT_TRUE(LCommander::ChangeTarget(a1));
    EXPECT_EQ(LCommander::GetTarget(), a1);
    EXPECT_TRUE(a1->IsCurrentTarget());
    EXPECT_EQ(States(), "top=2 left=2 a1=2 a2=0 right=0 b=0 ");
    // Duty starts from the top down, and the target hears that it gained the target only when the
    // whole chain above it is on.
    EXPECT_EQ(fLog, (Log{"top started", "left started", "a1 started", "a1 gained"}));
    EXPECT_TRUE(gMenusDirty);
}

TEST_F(Commanders, ChangingBetweenLeavesOfOneParentTurnsTheOldLeafOff)
{
    LCommander::ChangeTarget(a1);
    fLog.clear();
    EXPECT_TRUE(LCommander::ChangeTarget(a2));
    EXPECT_EQ(States(), "top=2 left=2 a1=0 a2=2 right=0 b=0 ");
    // left and top are on both chains, so they stay on and hear nothing.
    EXPECT_EQ(fLog, (Log{"a1 lost", "a1 ended", "a2 started", "a2 gained"}));
}

TEST_F(Commanders, ChangingToAnotherBranchLeavesTheOldBranchLatentBelowItsTop)
{
    LCommander::ChangeTarget(a1);
    fLog.clear();
    EXPECT_TRUE(LCommander::ChangeTarget(b));
    // The highest commander to leave duty, left, goes off because its super stays on. Those below
    // it become latent, so a1=1 records where left was last active. In the test before, a1 was
    // itself the highest and so went off.
    EXPECT_EQ(States(), "top=2 left=0 a1=1 a2=0 right=2 b=2 ");
    EXPECT_EQ(fLog, (Log{"a1 lost", "a1 ended", "left ended", "right started", "b started",
                         "b gained"}));
}

TEST_F(Commanders, ChangingUpToAnAncestorDeactivatesBelowIt)
{
    LCommander::ChangeTarget(a1);
    fLog.clear();
    EXPECT_TRUE(LCommander::ChangeTarget(top));
    EXPECT_EQ(States(), "top=2 left=0 a1=1 a2=0 right=0 b=0 ");
    // top was on duty already, so it gains the target without starting again, and nothing above
    // the old branch's top is ended.
    EXPECT_EQ(fLog, (Log{"a1 lost", "a1 ended", "left ended", "top gained"}));
}

TEST_F(Commanders, ChangingDownBelowTheTargetActivatesOnlyTheNewPart)
{
    LCommander::ChangeTarget(left);
    fLog.clear();
    EXPECT_TRUE(LCommander::ChangeTarget(a2));
    EXPECT_EQ(States(), "top=2 left=2 a1=0 a2=2 right=0 b=0 ");
    EXPECT_EQ(fLog, (Log{"left lost", "a2 started", "a2 gained"}));
}

TEST_F(Commanders, ARefusalByTheFirstCommanderOnDutyChangesNothing)
{
    LCommander::ChangeTarget(a1);
    top->fAllowChange = false;
    fLog.clear();
    // The question is asked before any hook runs, so a refusal leaves target, states and log as
    // they were.
    EXPECT_FALSE(LCommander::ChangeTarget(b));
    EXPECT_EQ(LCommander::GetTarget(), a1);
    EXPECT_EQ(States(), "top=2 left=2 a1=2 a2=0 right=0 b=0 ");
    EXPECT_TRUE(fLog.empty());
    top->fAllowChange = true;
}

TEST_F(Commanders, NoTargetLeavesTheChainLatentAndItCanBeFoundAgain)
{
    LCommander::ChangeTarget(a2);
    fLog.clear();
    EXPECT_TRUE(LCommander::ChangeTarget(nullptr));
    EXPECT_EQ(LCommander::GetTarget(), nullptr);
    // The top has no supercommander to stop at, so it goes off.
    EXPECT_EQ(States(), "top=0 left=1 a1=0 a2=1 right=0 b=0 ");
    EXPECT_EQ(fLog, (Log{"a2 lost", "a2 ended", "left ended", "top ended"}));

    // Only the direct sub is returned. ReturnToLatentTarget goes on down the latent states, from
    // left to a2, and makes the last one the target.
    EXPECT_EQ(top->FindLatentSub(), left);
    top->ReturnToLatentTarget();
    EXPECT_EQ(LCommander::GetTarget(), a2);
    EXPECT_EQ(States(), "top=2 left=2 a1=0 a2=2 right=0 b=0 ");
}

TEST_F(Commanders, MakeSubLatentChoosesWhichSubComesBack)
{
    LCommander::ChangeTarget(a1);
    LCommander::ChangeTarget(b);     // left off, a1 latent
    // a2 takes over from a1, whose state drops from 1 to 0, so left has a single latent sub to
    // return to. left itself stays off.
    left->MakeSubLatent(a2);
    EXPECT_EQ(States(), "top=2 left=0 a1=0 a2=1 right=2 b=2 ");

    // A commander on duty is left as it is.
    right->MakeSubLatent(b);
    EXPECT_EQ(b->GetDutyStateForTesting(), triState_On);

    left->ReturnToLatentTarget();
    EXPECT_EQ(LCommander::GetTarget(), a2);
}

TEST_F(Commanders, MakeSubLatentOfAStrangerIsReportedAndStartsFromItself)
{
    AssertionCapture capture;
    LCommander::ChangeTarget(a1);
    LCommander::ChangeTarget(b);     // left off, a1 latent
    // b belongs to right, not left. The report doesn't end the call: a1 still stops being latent,
    // while b, which is on duty, keeps its state.
    left->MakeSubLatent(b);
    EXPECT_EQ(capture.Reported(), (std::vector<std::string>{"inSub is not a subordinate"}));
    EXPECT_EQ(a1->GetDutyStateForTesting(), triState_Off);
    EXPECT_EQ(b->GetDutyStateForTesting(), triState_On);
}

TEST_F(Commanders, DestroyingTheTargetMovesTheTargetToItsSupercommander)
{
    LCommander::ChangeTarget(a1);
    fLog.clear();
    delete a1;
    a1 = nullptr;
    EXPECT_EQ(LCommander::GetTarget(), left);
    EXPECT_TRUE(left->IsOnDuty());
    // By then only the commander part of a1 is left to hear its own hooks.
    EXPECT_EQ(fLog, (Log{"a1 deleted", "left gained"}));
    EXPECT_EQ(left->GetSubCommanders().GetCount(), 1u);
}

TEST_F(Commanders, DestroyingAWindowAboveTheTargetMovesTheTargetAboveTheWindow)
{
    LCommander::ChangeTarget(b);
    delete right;
    right = b = nullptr;
    // The target skips right, which is being destroyed itself, and lands on the nearest commander
    // that survives.
    EXPECT_EQ(LCommander::GetTarget(), top);
    EXPECT_TRUE(top->IsOnDuty());
}

TEST_F(Commanders, ATargetSetWithoutDutyIsNotLeftBehindWhenDestroyed)
{
    // Sets the target without starting any duty. That makes the outcome differ from the test
    // above: the target ends up nil instead of moving to top.
    LCommander::SetTargetCommander(b);
    delete right;
    right = b = nullptr;
    EXPECT_EQ(LCommander::GetTarget(), nullptr);
}

TEST_F(Commanders, DeactivatingACommanderThatIsNotOnIsReported)
{
    AssertionCapture capture;
    LCommander::SetTargetCommander(b);   // the target, but never on duty
    LCommander::ChangeTarget(nullptr);
    EXPECT_FALSE(capture.Reported().empty());
    // Only the first report is fixed, since the rest of b's chain isn't on duty either and may add
    // its own. The target is cleared all the same.
    EXPECT_EQ(capture.Reported().front(), "mOnDuty != triState_On");
    EXPECT_EQ(LCommander::GetTarget(), nullptr);
}

// ---------------------------------------------------------------------------
// Dispatch

TEST_F(Commanders, CommandsClimbFromTheTargetUntilOneHandlesThem)
{
    LCommander::ChangeTarget(a1);
    left->fHandledCommand = 112;
    fLog.clear();
    // Dispatch starts at the commander it is called on. a1 doesn't know 112 and passes it to left;
    // 4711 finds no taker up to top and gives false.
    EXPECT_TRUE(a1->DispatchCommand(112, nullptr));
    EXPECT_EQ(fLog, (Log{"left handled 112"}));
    EXPECT_FALSE(a1->DispatchCommand(4711, nullptr));
}

TEST_F(Commanders, AnAddOnSayingNoHandlesTheCommandInsteadOfTheCommander)
{
    left->fHandledCommand = 112;
    auto* addOn = new StoppingAddOn(112);
    a1->AddAddOn(addOn);
    SInt32 parameter = 9;
    fLog.clear();
    // The add-on's stop counts as handled, so the result is true although left, which would take
    // 112, never sees it.
    EXPECT_TRUE(a1->DispatchCommand(112, &parameter));
    EXPECT_TRUE(fLog.empty());
    EXPECT_EQ(addOn->fParameter, &parameter);
}

TEST_F(Commanders, StatusQueriesGoToAddOnsAsABlockAndEndDisabledAtTheTop)
{
    // Keeps a copy of the block, which lives only while the query runs.
    class StatusWatcher : public LAddOn {
    public:
        StatusWatcher() : LAddOn(msg_CommandStatus, true) {}
        void React(SInt32, void* parameter) override
        {
            // The copy holds pointers to the caller's variables, so their addresses can still be
            // compared after the query.
            fStatus = *static_cast<SCommandStatus*>(parameter);
        }
        SCommandStatus fStatus{};
    };
    auto* watcher = new StatusWatcher;
    a1->AddAddOn(watcher);
    // Both start as true so that the clearing at the top shows. The mark and the name must come
    // through unchanged.
    Boolean enabled = true, usesMark = true;
    UInt16 mark = 18;
    // The first byte is the Pascal length, 4. The hex escape ends there only because K is not a
    // hex digit; a name starting with A to F would be drawn into it.
    Str255 text = "\x04Keep";
    a1->DispatchCommandStatus(6002, enabled, usesMark, mark, text);

    EXPECT_FALSE(enabled);
    EXPECT_FALSE(usesMark);
    EXPECT_EQ(mark, 18);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(text + 1), text[0]), "Keep");
    const SCommandStatus& status = watcher->fStatus;
    EXPECT_EQ(status.command, 6002);
    EXPECT_EQ(status.enabled, &enabled);
    EXPECT_EQ(status.usesMark, &usesMark);
    EXPECT_EQ(status.mark, &mark);
    EXPECT_EQ(status.name, text);
}

TEST_F(Commanders, AnAddOnAnsweringTheStatusStopsTheClimb)
{
    class EnablingAddOn : public LAddOn {
    public:
        EnablingAddOn() : LAddOn(msg_CommandStatus, false) {}
        void React(SInt32, void* parameter) override
        {
            *static_cast<SCommandStatus*>(parameter)->enabled = true;
        }
    };
    left->AddAddOn(new EnablingAddOn);
    Boolean enabled = false, usesMark = false;
    UInt16 mark = 0;
    Str255 text = {0};
    a1->DispatchCommandStatus(111, enabled, usesMark, mark, text);
    // Had the climb gone on, the top would have set this back to false, as in the test above.
    EXPECT_TRUE(enabled);
}

TEST_F(Commanders, KeysClimbAndAnAddOnCanTakeThem)
{
    EventRecord key{};
    key.message = 'x';
    EXPECT_FALSE(a1->DispatchKey(key));

    auto* addOn = new StoppingAddOn(msg_KeyPress);
    left->AddAddOn(addOn);
    EXPECT_TRUE(a1->DispatchKey(key));
    // The add-on gets the address of the caller's own record, not a copy.
    EXPECT_EQ(addOn->fParameter, &key);
}

TEST(MenuCommands, DecodeMenuCommand)
{
    // A menu command is the negative of menu * 65536 + item. For menu 5, item 3 that is -327683;
    // negated, its high word gives 5 and its low word 3. The item is read as signed, so a low word
    // of 65535 comes out as -1. Menus below 1 are refused.
    const struct {
        CommandT command;
        Boolean decoded;
        SInt16 menu;
        SInt16 item;
    } cases[] = {
        {-(5 * 65536 + 3), true, 5, 3},
        {-(12 * 65536), true, 12, 0},
        {-(32767 * 65536 + 65535), true, 32767, -1},
        {101, false, 0, 0},
        {0, false, 0, 0},
        {-3, false, 0, 0},           // menu 0
        {INT_MIN, false, 0, 0},      // menu -32768
    };
    for (const auto& c : cases) {
        // Set to 0 anew for each case, so a refused command must show 0 in both and can't pass on
        // values from the case before.
        SInt16 menu = 0, item = 0;
        EXPECT_EQ(LCommander::DecodeMenuCommand(c.command, menu, item), c.decoded) << c.command;
        EXPECT_EQ(menu, c.menu) << c.command;
        EXPECT_EQ(item, c.item) << c.command;
    }
}

// ---------------------------------------------------------------------------
// Submitted actions

TEST_F(Commanders, AtTheTopAnActionIsDoneForGoodAtOnce)
{
    ActionRecord record;
    // With no add-on to take it, the action climbs to top, which performs it, makes it permanent
    // and deletes it. That is why the counts live in a record outside the action.
    a1->SubmitAction(new RecordedAction(record));
    EXPECT_EQ(record.performed, 1);
    EXPECT_EQ(record.permanent, 1);
    EXPECT_TRUE(record.deleted);
    // Nothing is left to undo.
    EXPECT_FALSE(a1->DispatchCommand(cmd_Undo, nullptr));
    a1->SubmitAction(nullptr);
}

TEST_F(Commanders, AnAddOnThatTakesTheActionStopsItsClimb)
{
    auto* addOn = new StoppingAddOn(msg_PostAction);
    left->AddAddOn(addOn);
    ActionRecord record;
    auto* action = new RecordedAction(record);
    a1->SubmitAction(action);
    EXPECT_EQ(addOn->fParameter, action);
    // The taker stops the action before it is performed, and SubmitAction doesn't delete it
    // either, so the test has to.
    EXPECT_EQ(record.performed, 0);
    delete action;
}

TEST_F(Commanders, AFailureAtTheTopDeletesTheActionAndPassesItsWholeCodeOn)
{
    AssertionCapture capture;   // keeps the throw report quiet
    // The last two codes show any cut to 16 bits: 0x12348000 would come out as -32768, and 65536
    // as 0, which would look like no failure.
    const ExceptionCode codes[] = {-43, err_AssertionFailed, 0x12348000, 65536};
    for (ExceptionCode failure : codes) {
        ActionRecord record;
        bool thrown = false;
        ExceptionCode code = 0;
        try {
            a1->SubmitAction(new RecordedAction(record, failure));
        } catch (ExceptionCode caught) {
            thrown = true;
            code = caught;
        }
        EXPECT_TRUE(thrown) << failure;
        EXPECT_EQ(code, failure);
        EXPECT_TRUE(record.deleted) << failure;
        // The throw comes before the action is made permanent, but the action is still deleted on
        // the way out.
        EXPECT_EQ(record.permanent, 0) << failure;
    }
}
