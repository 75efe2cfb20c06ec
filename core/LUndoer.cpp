#include "core/LUndoer.h"

#include "core/LCommander.h"
#include "core/UDebugging.h"
#include "toolbox/TbResources.h"

#include <cstring>
#include <exception>

namespace {

// Runs one step of an undoer's work; its failure comes back instead of
// travelling on, so that the undoer can tidy up first.
template <typename Step>
std::exception_ptr Attempt(Step step)
{
    try {
        step();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

void CopyPascal(StringPtr to, ConstStringPtr from)
{
    std::memcpy(to, from, size_t(from[0]) + 1);
}

} // namespace

// ---------------------------------------------------------------------------
// LUndoableAction

LUndoableAction::LUndoableAction(SInt16 stringList, SInt16 stringIndex, Boolean done)
    : mStringList(stringList), mStringIndex(stringIndex), mIsDone(done)
{
}

void LUndoableAction::Perform()
{
    if (CanPerform())
        PerformSelf();
    mIsDone = true;
}

void LUndoableAction::Revert()
{
    if (CanRevert())
        RevertSelf();
    mIsDone = false;
}

void LUndoableAction::GetUndoRedoText(StringPtr redoText, StringPtr undoText) const
{
    TbGetIndexedString(redoText, mStringList, mStringIndex);
    TbGetIndexedString(undoText, SInt16(mStringList + 1), mStringIndex);
}

void LUndoableAction::GetTextIndex(SInt16& stringList, SInt16& stringIndex) const
{
    stringList = mIsDone ? SInt16(mStringList + 1) : mStringList;
    stringIndex = mStringIndex;
}

// ---------------------------------------------------------------------------
// LUndoer

LUndoer::LUndoer() : LAddOn(msg_AnyMessage, true)
{
}

LUndoer::~LUndoer()
{
    AdoptAction(nullptr);
}

void LUndoer::React(SInt32 message, void* parameter)
{
    Boolean pass = true;
    if (message == msg_PostAction) {
        AdoptAction(static_cast<LUndoableAction*>(parameter));
        pass = false;
    } else if (message == msg_CommandStatus) {
        auto* status = static_cast<SCommandStatus*>(parameter);
        if (status->command == cmd_Undo) {
            GetUndoStatus(*status);
            pass = false;
        }
    } else if (message == cmd_Undo) {
        ToggleUndo();
        pass = false;
    }
    mPassToHost = pass;
}

void LUndoer::AdoptAction(LUndoableAction* action)
{
    std::exception_ptr failure;
    if (action != nullptr && !action->IsUndoable())
        failure = PerformAndDiscard(action);
    else
        failure = KeepAndPerform(action);
    if (failure != nullptr)
        ThrowAgain(failure);
}

// An action that cannot be undone is done and forgotten; the kept one stays.
std::exception_ptr LUndoer::PerformAndDiscard(LUndoableAction* action)
{
    std::exception_ptr failure = Attempt([&] { action->Perform(); });
    DiscardAction(action);
    return failure;
}

std::exception_ptr LUndoer::KeepAndPerform(LUndoableAction* action)
{
    LUndoableAction* old = mAction;
    mAction = action;
    LCommander::SetMenusDirty(true);
    if (old != nullptr)
        (void)Attempt([&] { old->MakePermanent(); });
    std::exception_ptr failure;
    if (action != nullptr)
        failure = Attempt([&] { action->Perform(); });
    if (failure != nullptr) {
        // The failed action goes; the old one comes back when it can still be
        // undone or redone, else nothing is kept.
        DiscardAction(action);
        mAction = old != nullptr && (old->CanRevert() || old->CanPerform()) ? old : nullptr;
    }
    if (old != mAction)
        delete old;
    return failure;
}

// The program's own failure codes are thrown again from this site, which
// reports them; a failure of any other kind goes on as it came.
void LUndoer::ThrowAgain(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (ExceptionCode code) {
        Throw_(code);
    }
}

void LUndoer::ToggleUndo()
{
    if (mAction == nullptr)
        return;
    if (mAction->CanRevert())
        mAction->Revert();
    else if (mAction->CanPerform())
        mAction->Perform();
}

void LUndoer::GetUndoStatus(SCommandStatus& status)
{
    *status.enabled = false;
    if (mAction != nullptr) {
        Str255 redoText, undoText;
        mAction->GetUndoRedoText(redoText, undoText);
        if (mAction->CanPerform()) {
            *status.enabled = true;
            CopyPascal(status.name, redoText);
        } else if (mAction->CanRevert()) {
            *status.enabled = true;
            CopyPascal(status.name, undoText);
        }
    }
    if (!*status.enabled)
        TbGetIndexedString(status.name, kUndoItemStrings, 1);
}

// An action that is let go of for good.
void LUndoer::DiscardAction(LUndoableAction* action)
{
    (void)Attempt([&] { action->MakePermanent(); });
    delete action;
}
