// Undoable actions and both undoers, driven through the command chain as
// the program drives them: actions submitted to a commander, Undo and Redo
// as commands, and the items' states as status queries. The items' texts
// come from the data folder's string lists.
#include "core/LUndoer.h"

#include "core/LCommander.h"
#include "core/MultiUndoer.h"
#include "core/assertion_capture.h"
#include "toolbox/TbFiles.h"
#include "toolbox/TbResources.h"

#include "support/data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// The first byte of a Pascal string holds its length and the characters start at text + 1, so
// "\x03old" comes back as "old". The length is passed on explicitly, so no terminating zero is
// needed.
std::string Text(ConstStringPtr text)
{
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

// Logs what happens to it under its name; may fail to perform, may refuse
// to be undone, and may come back neither revertible nor performable.
class TestAction : public LUndoableAction {
public:
    // The item number picks the action's entry in the string lists, and done builds it as if it
    // had already been performed. The log is held by reference and must outlive the action,
    // because the destructor still writes to it.
    TestAction(std::string name, Log& log, SInt16 item, Boolean done = false)
        : LUndoableAction(kRedoActionStrings, item, done), fName(std::move(name)), fLog(log)
    {
    }
    // Makes the moment of deletion visible, so a test can check its order against the other
    // entries.
    ~TestAction() override { fLog.push_back(fName + " deleted"); }

    void MakePermanent() override { fLog.push_back(fName + " permanent"); }
    Boolean IsUndoable() const override { return fUndoable; }
    // A stuck action refuses here and in CanRevert alike, whatever its done state; otherwise the
    // base class decides.
    Boolean CanPerform() const override { return fStuck ? false : LUndoableAction::CanPerform(); }
    Boolean CanRevert() const override { return fStuck ? false : LUndoableAction::CanRevert(); }

    std::string fName;
    Log& fLog;
    // Zero lets the action succeed; another value is thrown from PerformSelf. It has to be set
    // before the action is submitted, since submitting performs it.
    ExceptionCode fFailure = 0;
    Boolean fUndoable = true;
    Boolean fStuck = false;

protected:
    void PerformSelf() override
    {
        // The entry is written before the throw, so a failed attempt also shows up as "performed".
        fLog.push_back(fName + " performed");
        if (fFailure != 0)
            throw fFailure;
    }
    void RevertSelf() override { fLog.push_back(fName + " reverted"); }
};

// A commander that handles every command it is sent, so that a command the
// undoer lets through can be seen arriving.
class Window : public LCommander {
public:
    explicit Window(Log& log) : LCommander(nullptr), fLog(log) {}
    // Answering true ends the command's way up the chain here. Command 112 leaves the entry
    // "window 112"; a command the undoer takes for itself leaves none.
    Boolean HandleCommand(CommandT command, void*) override
    {
        fLog.push_back("window " + std::to_string(command));
        return true;
    }
    Log& fLog;
};

// What one status query answered: whether the item is enabled, and its text as an ordinary string.
struct ItemState {
    Boolean enabled;
    std::string text;
};

// A window with an undoer, and the data folder's resource file open.
class UndoFixture : public testing::Test {
protected:
    void SetUp() override
    {
        OpenDataFolder();
        // Cleared before the window is built, so that pointers left by an earlier test do not
        // carry over into this one.
        gTargetCommander = nullptr;
        gDefaultSuper = nullptr;
        fWindow = new Window(fLog);
    }
    void TearDown() override
    {
        // The window goes while the resource file is still open. Nothing is deleted through
        // fUndoer here, as a test may already have deleted the undoer itself.
        delete fWindow;
        gDefaultSuper = nullptr;
        // The reference stays at -1 until a file has been opened, so a failed open leaves nothing
        // to close.
        if (fRef > 0)
            TbCloseResourceFile(fRef);
    }

    void OpenDataFolder()
    {
        std::string path = TestSupport::DataFolderResourcePath();
        FileSpec spec;
        ASSERT_EQ(TestSupport::MakeDataFolderResourceSpec(&spec), noErr) << path;
        fRef = TbOpenResourceFile(&spec, 1);
        ASSERT_GT(fRef, 0) << path;
    }

    // The query starts out enabled and with the text "old". A disabled item or a different text in
    // the result must therefore have been written somewhere along the chain.
    ItemState Item(CommandT command)
    {
        Boolean enabled = true, usesMark = false;
        UInt16 mark = 0;
        Str255 text = "\x03old";
        fWindow->DispatchCommandStatus(command, enabled, usesMark, mark, text);
        return {enabled, Text(text)};
    }

    // Submitting hands the action over: the undoer deletes it in the end. The returned pointer can
    // be used only while the action is still kept. Actions that must fail or refuse to be undone
    // are built by hand instead, because their flags have to be set before they are submitted.
    TestAction* Submit(const std::string& name, SInt16 item = 2)
    {
        auto* action = new TestAction(name, fLog, item);
        fWindow->SubmitAction(action);
        return action;
    }

    Log fLog;
    Window* fWindow = nullptr;
    SInt16 fRef = -1;
};

// The base SetUp has to run first, because it makes the window the undoer is attached to. As an
// add-on, the undoer sees commands and submitted actions before the window handles them.
class SingleUndo : public UndoFixture {
protected:
    void SetUp() override
    {
        UndoFixture::SetUp();
        fUndoer = new LUndoer;
        fWindow->AddAddOn(fUndoer);
    }
    LUndoer* fUndoer = nullptr;
};

// The same arrangement as SingleUndo, but with the undoer that keeps a history, so that both can
// be driven by identical calls.
class MultiUndo : public UndoFixture {
protected:
    void SetUp() override
    {
        UndoFixture::SetUp();
        fUndoer = new TMultiUndoer(50);
        fWindow->AddAddOn(fUndoer);
    }
    TMultiUndoer* fUndoer = nullptr;
};

} // namespace

// ---------------------------------------------------------------------------
// Actions

TEST(UndoableActions, TextsAndStatesFollowPerformAndRevert)
{
    // Declared before the action, so it is destroyed after it and can still take the "deleted"
    // entry.
    Log log;
    TestAction action("a", log, 6);
    SInt16 list = 0, index = 0;
    action.GetTextIndex(list, index);
    EXPECT_EQ(list, 11000);   // not done: the redo text
    EXPECT_EQ(index, 6);
    EXPECT_TRUE(action.CanPerform());
    EXPECT_FALSE(action.CanRevert());

    action.Perform();
    action.Perform();         // already done: nothing more
    action.GetTextIndex(list, index);
    EXPECT_EQ(list, 11001);   // done: the undo text
    EXPECT_TRUE(action.IsDoneForTesting());
    action.Revert();
    action.Revert();
    EXPECT_FALSE(action.IsDoneForTesting());
    // Two calls each way leave one entry each. The action is still alive here, so its deletion is
    // not in the log yet.
    EXPECT_EQ(log, (Log{"a performed", "a reverted"}));
}

// ---------------------------------------------------------------------------
// LUndoer

TEST_F(SingleUndo, UndoTogglesTheKeptActionAndItsItemText)
{
    EXPECT_EQ(Item(cmd_Undo).text, "Can't Undo");
    EXPECT_FALSE(Item(cmd_Undo).enabled);

    // Item 6 stands for "Zoom" in both lists; the state of the action decides whether the undo or
    // the redo text is used.
    Submit("zoom", 6);
    EXPECT_TRUE(Item(cmd_Undo).enabled);
    EXPECT_EQ(Item(cmd_Undo).text, "Undo Zoom");

    // With a single action kept, Undo works as a switch: the first one reverts, the next one
    // performs again. The window logs nothing, which shows that the undoer takes the command.
    EXPECT_TRUE(fWindow->DispatchCommand(cmd_Undo, nullptr));
    EXPECT_EQ(Item(cmd_Undo).text, "Redo Zoom");
    fWindow->DispatchCommand(cmd_Undo, nullptr);
    EXPECT_EQ(Item(cmd_Undo).text, "Undo Zoom");
    EXPECT_EQ(fLog, (Log{"zoom performed", "zoom reverted", "zoom performed"}));
}

TEST_F(SingleUndo, OtherCommandsAndStatusQueriesPassOnToTheHost)
{
    fWindow->DispatchCommand(112, nullptr);
    EXPECT_EQ(fLog, (Log{"window 112"}));
    EXPECT_FALSE(Item(112).enabled);   // reached the top of the chain
}

TEST_F(SingleUndo, ANewActionMakesTheOldOnePermanent)
{
    Submit("old");
    Submit("new");
    // The old action becomes permanent before the new one is performed but is deleted only
    // afterwards. That gap is what lets it be kept again when the new action fails.
    EXPECT_EQ(fLog, (Log{"old performed", "old permanent", "new performed", "old deleted"}));
    EXPECT_EQ(fUndoer->GetKeptActionForTesting()->IsDoneForTesting(), true);
}

TEST_F(SingleUndo, AnActionThatCannotBeUndoneIsDoneAndForgotten)
{
    TestAction* kept = Submit("kept");
    auto* once = new TestAction("once", fLog, 3);
    once->fUndoable = false;
    fWindow->SubmitAction(once);
    // The kept action is neither made permanent nor deleted: an action that refuses to be undone
    // is performed and dropped without taking its place.
    EXPECT_EQ(fLog, (Log{"kept performed", "once performed", "once permanent", "once deleted"}));
    EXPECT_EQ(fUndoer->GetKeptActionForTesting(), kept);
}

TEST_F(SingleUndo, AFailedActionGoesAndTheOldOneIsKeptAgain)
{
    AssertionCapture capture;
    TestAction* old = Submit("old");
    auto* failing = new TestAction("failing", fLog, 3);
    failing->fFailure = -43;
    // The code thrown while performing must reach the submitter unchanged.
    EXPECT_EQ(ThrownCode([&] { fWindow->SubmitAction(failing); }), -43);
    EXPECT_EQ(fUndoer->GetKeptActionForTesting(), old);
    // There is no "old deleted" entry: the old action was already told to become permanent, yet it
    // survives the failure and is kept again.
    EXPECT_EQ(fLog, (Log{"old performed", "old permanent", "failing performed",
                         "failing permanent", "failing deleted"}));
}

TEST_F(SingleUndo, AFailedActionLeavesNothingKeptWhenTheOldOneCannotComeBack)
{
    AssertionCapture capture;
    TestAction* old = Submit("old");
    // Set after the old action has been performed and kept in the normal way. From here on it can
    // be neither performed nor reverted, so the undoer cannot take it back when the next action
    // fails.
    old->fStuck = true;
    auto* failing = new TestAction("failing", fLog, 3);
    failing->fFailure = err_NilPointer;
    EXPECT_EQ(ThrownCode([&] { fWindow->SubmitAction(failing); }), err_NilPointer);
    // Neither the failed action nor the old one may stay kept once deleted.
    EXPECT_EQ(fUndoer->GetKeptActionForTesting(), nullptr);
    EXPECT_EQ(Item(cmd_Undo).text, "Can't Undo");
    // Undo is still taken when nothing is kept; it must not reach for either of the deleted
    // actions.
    EXPECT_TRUE(fWindow->DispatchCommand(cmd_Undo, nullptr));
}

TEST_F(SingleUndo, DestroyingTheUndoerMakesTheKeptActionPermanent)
{
    Submit("kept");
    // Deleted by hand while the window lives on. The undoer has to take itself off the window's
    // add-ons, or the window would be left with a dangling pointer.
    delete fUndoer;
    EXPECT_EQ(fLog, (Log{"kept performed", "kept permanent", "kept deleted"}));
    EXPECT_EQ(fWindow->CountAddOnsForTesting(), 0u);
}

// ---------------------------------------------------------------------------
// TMultiUndoer

TEST_F(MultiUndo, UndoAndRedoWalkTheHistoryAndANewActionDropsTheUndoneOnes)
{
    // Three actions are performed and two undone, so the index goes 3, 2, 1. It counts the actions
    // that are done: action 1 is the next to undo and action 2 the next to redo.
    Submit("first", 2);
    Submit("second", 4);
    Submit("third", 6);
    fWindow->DispatchCommand(cmd_Undo, nullptr);
    fWindow->DispatchCommand(cmd_Undo, nullptr);
    EXPECT_EQ(fUndoer->GetUndoIndexForTesting(), 1);
    EXPECT_EQ(Item(cmd_Undo).text, "Undo Scroll\tCtrl+Z");
    EXPECT_EQ(Item(cmd_Redo).text, "Redo Selection\tCtrl+R");

    fLog.clear();
    // From index 1, Undo reverts "first" and leaves 0, and Redo performs it again and returns to
    // 1. The further Redo below performs "second" and reaches 2.
    fWindow->DispatchCommand(cmd_Undo, nullptr);
    fWindow->DispatchCommand(cmd_Redo, nullptr);
    EXPECT_EQ(fLog, (Log{"first reverted", "first performed"}));
    fWindow->DispatchCommand(cmd_Redo, nullptr);
    EXPECT_EQ(fUndoer->GetUndoIndexForTesting(), 2);

    fLog.clear();
    // At index 2 of 3, "third" is undone. It is let go before "fourth" is performed, leaving
    // first, second and fourth: three actions, index 3.
    Submit("fourth", 5);
    EXPECT_EQ(fLog, (Log{"third permanent", "third deleted", "fourth performed"}));
    EXPECT_EQ(fUndoer->CountActionsForTesting(), 3u);
    EXPECT_EQ(fUndoer->GetUndoIndexForTesting(), 3);
    EXPECT_EQ(Item(cmd_Undo).text, "Undo Elevation Change\tCtrl+Z");
}

TEST_F(MultiUndo, WithNothingToUndoOrRedoTheItemsAreDisabledWithTheListsFirstTexts)
{
    ItemState undo = Item(cmd_Undo);
    EXPECT_FALSE(undo.enabled);
    EXPECT_EQ(undo.text, "Can't Undo\tCtrl+Z");
    // The global keeps the bare text, without the tab and the key that are added for the menu
    // item.
    EXPECT_EQ(Text(gLastUndoText.AsStringPtr()), "Can't Undo");
    ItemState redo = Item(cmd_Redo);
    EXPECT_FALSE(redo.enabled);
    EXPECT_EQ(redo.text, "Can't Redo\tCtrl+R");
    EXPECT_EQ(Text(gLastRedoText.AsStringPtr()), "Can't Redo");

    // The commands are taken all the same.
    EXPECT_TRUE(fWindow->DispatchCommand(cmd_Undo, nullptr));
    EXPECT_TRUE(fWindow->DispatchCommand(cmd_Redo, nullptr));
    EXPECT_TRUE(fLog.empty());
    fWindow->DispatchCommand(113, nullptr);
    EXPECT_EQ(fLog, (Log{"window 113"}));
}

TEST_F(MultiUndo, TheItemTextsFollowTheActionsState)
{
    Submit("scroll", 2);
    ItemState undo = Item(cmd_Undo);
    EXPECT_TRUE(undo.enabled);
    EXPECT_EQ(undo.text, "Undo Scroll\tCtrl+Z");
    EXPECT_EQ(Text(gLastUndoText.AsStringPtr()), "Undo Scroll");
    EXPECT_FALSE(Item(cmd_Redo).enabled);

    // Undoing the one action moves it to the other side: Undo has nothing left and Redo now offers
    // it.
    fWindow->DispatchCommand(cmd_Undo, nullptr);
    EXPECT_FALSE(Item(cmd_Undo).enabled);
    ItemState redo = Item(cmd_Redo);
    EXPECT_TRUE(redo.enabled);
    EXPECT_EQ(redo.text, "Redo Scroll\tCtrl+R");
    EXPECT_EQ(Text(gLastRedoText.AsStringPtr()), "Redo Scroll");
}

TEST_F(MultiUndo, WithEverythingUndoneANewActionBecomesTheOnlyOne)
{
    Submit("first");
    Submit("second");
    fWindow->DispatchCommand(cmd_Undo, nullptr);
    fWindow->DispatchCommand(cmd_Undo, nullptr);
    EXPECT_EQ(fUndoer->GetUndoIndexForTesting(), 0);
    fLog.clear();
    TestAction* only = Submit("only");
    // Undone actions are dropped from the newest back, each made permanent and then deleted before
    // the next one is touched. The new action is performed after that.
    EXPECT_EQ(fLog, (Log{"second permanent", "second deleted", "first permanent",
                         "first deleted", "only performed"}));
    EXPECT_EQ(fUndoer->CountActionsForTesting(), 1u);
    // Positions in the history count from 1.
    EXPECT_EQ(fUndoer->ActionAt(1), only);
}

TEST_F(MultiUndo, AnActionThatCannotBeUndoneIsKeptAllTheSame)
{
    auto* once = new TestAction("once", fLog, 3);
    // LUndoer would perform this action and forget it; here it stays in the history and Undo is
    // offered for it.
    once->fUndoable = false;
    fWindow->SubmitAction(once);
    EXPECT_EQ(fUndoer->ActionAt(1), once);
    EXPECT_TRUE(Item(cmd_Undo).enabled);
}

TEST_F(MultiUndo, AnActionBuiltDoneIsKeptWithoutBeingPerformedAgain)
{
    // The last argument builds the action as done. The empty log shows that submitting did not
    // perform it, and it can be undone at once.
    fWindow->SubmitAction(new TestAction("done", fLog, 2, true));
    EXPECT_TRUE(fLog.empty());
    EXPECT_EQ(Item(cmd_Undo).text, "Undo Scroll\tCtrl+Z");
}

TEST_F(MultiUndo, ClearingTheHistoryLetsGoOfEveryActionNewestFirst)
{
    Submit("first");
    Submit("second");
    fLog.clear();
    // The history is cleared by a message sent down the same chain as the commands. Count and
    // index both return to 0, and the undoer stays usable afterwards.
    EXPECT_TRUE(fWindow->DispatchCommand(msg_ClearUndoHistory, nullptr));
    EXPECT_EQ(fLog, (Log{"second permanent", "second deleted", "first permanent",
                         "first deleted"}));
    EXPECT_EQ(fUndoer->CountActionsForTesting(), 0u);
    EXPECT_EQ(fUndoer->GetUndoIndexForTesting(), 0);

    Submit("third");
    fLog.clear();
    delete fUndoer;
    EXPECT_EQ(fLog, (Log{"third permanent", "third deleted"}));
}

TEST_F(MultiUndo, AFailedActionTravelsOnAndIsNotOfferedForRedo)
{
    Submit("kept", 2);
    auto* failing = new TestAction("failing", fLog, 4);
    failing->fFailure = err_AssertionFailed;
    try {
        fWindow->SubmitAction(failing);
        // Without this, a submit that throws nothing would pass unnoticed.
        ADD_FAILURE() << "nothing was thrown";
    } catch (ExceptionCode code) {
        EXPECT_EQ(code, err_AssertionFailed);   // unchanged
    }
    // The failed action has left the history again, so count and index are back at 1 and "kept" is
    // still the next to undo.
    EXPECT_EQ(fUndoer->CountActionsForTesting(), 1u);
    EXPECT_EQ(fUndoer->GetUndoIndexForTesting(), 1);
    EXPECT_FALSE(Item(cmd_Redo).enabled);
    EXPECT_EQ(Item(cmd_Undo).text, "Undo Scroll\tCtrl+Z");
    EXPECT_EQ(fLog, (Log{"kept performed", "failing performed", "failing permanent",
                         "failing deleted"}));
}
