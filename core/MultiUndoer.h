// The multi-level undoer: keeps every submitted action in a history, with
// separate Undo and Redo commands that walk back and forth through it.
#pragma once

#include "core/LItemArray.h"
#include "core/LString.h"
#include "core/LUndoer.h"

constexpr SInt32 cmd_Redo = 3000;
// Sent as a command: the undoers forget their history.
constexpr SInt32 msg_ClearUndoHistory = 9500;

// Item 1 of each is the item's text when there is nothing to redo (undo).
constexpr SInt16 kRedoActionStrings = 11000;
constexpr SInt16 kUndoActionStrings = 11001;

// The last Undo and Redo item texts made, without their key text.
extern LString255 gLastUndoText;
extern LString255 gLastRedoText;

class TMultiUndoer : public LAddOn {
public:
    // Room is made at once for the number of undo levels the user asked for;
    // the history is never trimmed to it.
    explicit TMultiUndoer(UInt32 undoLevels = 0);
    ~TMultiUndoer() override;

    void React(SInt32 message, void* parameter) override;

    // Drops the undone actions, then appends and performs the new one. A
    // failure to perform it travels on, and the failed action is dropped
    // too. Nil clears the history.
    virtual void AdoptAction(LUndoableAction* action);
    virtual void GetUndoStatus(SCommandStatus& status);
    virtual void GetRedoStatus(SCommandStatus& status);

    // Makes every kept action permanent and deletes it, the newest first.
    void ClearUndoHistory();

    UInt32 CountActionsForTesting() const { return fActionList.GetCount(); }
    SInt32 GetUndoIndexForTesting() const { return fUndoIndex; }
    LUndoableAction* ActionAt(ArrayIndexT index) const;

private:
    Boolean ReactToCommand(SInt32 command);
    Boolean ReactToStatus(SCommandStatus& status);
    void Undo();
    void Redo();
    void DiscardActionsAfter(SInt32 index);
    void PerformNewest();
    void FillStatus(SCommandStatus& status, LUndoableAction* action, Boolean usable,
                    SInt16 fallbackList, LString255& lastText, const char* keyText);

    LItemArray fActionList;
    SInt32 fUndoIndex = 0;
};
