/*
 * Keeps a linear history of undoable actions and one position in it, and turns messages into steps
 * along it. fUndoIndex is that position: Undo works on the action at it, Redo on the one after it.
 * React is the way in and sorts a message into clearing, adopting, menu status or a command. A new
 * action first cuts off those after the position, so the history never branches. The list holds
 * plain pointers that this class owns, and each action taken out of it is deleted by
 * DiscardAction.
 */
#include "core/MultiUndoer.h"

#include "core/LCommander.h"
#include "core/UDebugging.h"

#include <cstring>

LString255 gLastUndoText;
LString255 gLastRedoText;

namespace {

// An action let go of for good. Its last step may fail; the action goes all
// the same.
void DiscardAction(LUndoableAction* action)
{
    // The destructor reaches this through ClearUndoHistory, where an escaping exception would end
    // the program; in PerformNewest one would replace the failure being passed on.
    try {
        action->MakePermanent();
    } catch (...) {
    }
    delete action;
}

} // namespace

TMultiUndoer::TMultiUndoer(UInt32 undoLevels)
    : LAddOn(msg_AnyMessage, true), fActionList(SInt32(sizeof(LUndoableAction*)), undoLevels)
{
}

TMultiUndoer::~TMultiUndoer()
{
    ClearUndoHistory();
}

LUndoableAction* TMultiUndoer::ActionAt(ArrayIndexT index) const
{
    // The null set here is the answer for index 0, which Undo asks for when nothing is left to
    // undo.
    LUndoableAction* action = nullptr;
    if (index > 0)
        fActionList.CopyItem(index, &action);
    return action;
}

// ---------------------------------------------------------------------------
// Messages

void TMultiUndoer::React(SInt32 message, void* parameter)
{
    Boolean handled = true;
    if (message == msg_ClearUndoHistory)
        ClearUndoHistory();
    else if (message == msg_PostAction)
        AdoptAction(static_cast<LUndoableAction*>(parameter));
    else if (message == msg_CommandStatus)
        handled = ReactToStatus(*static_cast<SCommandStatus*>(parameter));
    else
        handled = ReactToCommand(message);
    mPassToHost = !handled;
}

Boolean TMultiUndoer::ReactToStatus(SCommandStatus& status)
{
    if (status.command == cmd_Undo)
        GetUndoStatus(status);
    else if (status.command == cmd_Redo)
        GetRedoStatus(status);
    else
        return false;
    return true;
}

Boolean TMultiUndoer::ReactToCommand(SInt32 command)
{
    if (command == cmd_Undo)
        Undo();
    else if (command == cmd_Redo)
        Redo();
    else
        return false;
    return true;
}

void TMultiUndoer::Undo()
{
    LUndoableAction* action = ActionAt(fUndoIndex);
    if (action == nullptr)
        return;
    if (action->CanRevert())
        action->Revert();
    // The position moves even when the action declined to revert, so such an action does not block
    // those before it. If Revert throws, the position stays and the next Undo tries the same
    // action. From position 3, one Undo leaves 2, and Redo then takes action 3.
    fUndoIndex -= 1;
}

void TMultiUndoer::Redo()
{
    LUndoableAction* action = ActionAt(fUndoIndex + 1);
    if (action == nullptr)
        return;
    if (action->CanPerform())
        action->Perform();
    fUndoIndex += 1;
}

// ---------------------------------------------------------------------------
// The history

void TMultiUndoer::AdoptAction(LUndoableAction* action)
{
    if (action == nullptr) {
        ClearUndoHistory();
        return;
    }
    LCommander::SetMenusDirty(true);
    if (!(fUndoIndex == kArrayIndexBad || UInt32(fUndoIndex) <= fActionList.GetCount()))
        SignalString_("!((fUndoIndex == arrayIndex_Bad) || (fUndoIndex <= fActionList.GetCount()))");
    // With five actions and position 3, actions 5 and 4 go here and the new one becomes number 4.
    DiscardActionsAfter(fUndoIndex);
    fActionList.InsertItems(1, kArrayIndexLast, &action);
    PerformNewest();
    // Set only after a successful Perform; after a failed one the position still names the last
    // action kept.
    fUndoIndex = SInt32(fActionList.GetCount());
}

// A failed action is not kept: left in the history it would be offered as
// the next Redo. The failure itself travels on unchanged.
void TMultiUndoer::PerformNewest()
{
    ArrayIndexT newest = ArrayIndexT(fActionList.GetCount());
    LUndoableAction* action = ActionAt(newest);
    try {
        action->Perform();
    } catch (...) {
        fActionList.DeleteItems(1, newest);
        DiscardAction(action);
        throw;
    }
}

void TMultiUndoer::ClearUndoHistory()
{
    DiscardActionsAfter(0);
    fUndoIndex = 0;
}

// Each action is out of the list before it is made permanent, so that the
// list never holds one that is gone.
void TMultiUndoer::DiscardActionsAfter(SInt32 index)
{
    UInt32 kept = index > 0 ? UInt32(index) : 0;
    while (fActionList.GetCount() > kept) {
        ArrayIndexT last = ArrayIndexT(fActionList.GetCount());
        LUndoableAction* action = ActionAt(last);
        fActionList.DeleteItems(1, last);
        DiscardAction(action);
    }
}

// ---------------------------------------------------------------------------
// Menu items

void TMultiUndoer::GetUndoStatus(SCommandStatus& status)
{
    LUndoableAction* action = ActionAt(fUndoIndex);
    Boolean usable = action != nullptr && action->CanRevert();
    FillStatus(status, action, usable, kUndoActionStrings, gLastUndoText, "\tCtrl+Z");
}

void TMultiUndoer::GetRedoStatus(SCommandStatus& status)
{
    LUndoableAction* action = ActionAt(fUndoIndex + 1);
    Boolean usable = action != nullptr && action->CanPerform();
    FillStatus(status, action, usable, kRedoActionStrings, gLastRedoText, "\tCtrl+R");
}

void TMultiUndoer::FillStatus(SCommandStatus& status, LUndoableAction* action, Boolean usable,
                              SInt16 fallbackList, LString255& lastText, const char* keyText)
{
    *status.enabled = usable;
    SInt16 list = fallbackList;
    SInt16 index = 1;
    // Asked only when usable, since action may be null otherwise; list and index then keep the
    // fallback text.
    if (usable)
        action->GetTextIndex(list, index);
    LString255 text;
    text.LoadIndexedString(list, index);
    lastText = text;
    text.AppendText(keyText, SInt32(std::strlen(keyText)));
    // The extra byte is the length byte in front of the characters.
    std::memcpy(status.name, text.AsStringPtr(), size_t(text.Length()) + 1);
}
