/*
 * Runs a document's file commands and decides when its changes may be lost and when the object may
 * be deleted. Closing and quitting both go through MayDiscardChanges, which shows an alert and may
 * lead into SaveChanges and from there to the save dialog; a cancel at any step returns false and
 * keeps the document. The change and file flags steer both these paths and the menu states.
 * Documents enter a shared list in the constructor and leave it in the destructor. Since closing
 * and quitting can delete the object, nothing may touch it after they return.
 */
#include "toolkit/LDocument.h"

#include "core/LString.h"
#include "core/UDebugging.h"
#include "core/w_LFileDialog.h"
#include "toolbox/TbAlerts.h"
#include "toolbox/TbMemory.h"
#include "toolkit/LModalDialogHandler.h"
#include "toolkit/LWindow.h"
#include "toolkit/UDesktop.h"
#include "toolkit/UModalDialogs.h"

#include <windows.h>
#include <commdlg.h>

#include <new>

// Made by the first document and shared by all. It holds plain pointers and does not own the
// documents.
LItemArray* LDocument::sDocumentList = nullptr;

namespace {

enum : SInt16 {
    kDocumentMessages = 10030,
    kRevertQuestionItem = 24,
};

constexpr WORD kPrintOneLastPage = 9999;

// The question dialog with a text of its own; true when OK was pressed.
// Without a dialog nothing is asked, and nothing is reverted.
Boolean AskRevertQuestion(const LString& text)
{
    // The handler supplies the dialog and runs its events, so it has to live until the answer is
    // in.
    LModalDialogHandler handler(kAskDialogLayout, gTopCommander);
    LWindow* dialog = handler.GetDialog();
    if (dialog == nullptr)
        return false;
    LPane* caption = dialog->FindPaneWithID(kDialogMessagePaneID);
    if (caption == nullptr)
        SignalString_("messageCaption == NULL");
    else
        caption->SetDescriptor(text.AsStringPtr());
    dialog->ShowPane();
    // Zero means that no button has answered yet, so the loop runs on until some other message
    // arrives. Of those, only OK counts as yes.
    SInt32 message = 0;
    while (message == 0)
        message = handler.RunModalStep();
    dialog->HidePane();
    return message == kDialogOKButtonID;
}

// A handle points to a pointer to the block, hence the one dereference before the cast. The handle
// must not be null; PrintOne checks that first.
PRINTDLGA* PrintSettingsOf(Handle printRecord)
{
    return reinterpret_cast<PRINTDLGA*>(*printRecord);
}

} // namespace

LDocument::LDocument(LCommander* super) : LCommander(super)
{
    if (sDocumentList == nullptr)
        sDocumentList = new (std::nothrow) LItemArray;
    // If memory runs out, the document still exists but is not in the list.
    if (sDocumentList == nullptr) {
        SignalString_("!(sDocumentList)");
        return;
    }
    // The list copies an item from an address, so the pointer is first put in a variable whose
    // address can be taken.
    LDocument* self = this;
    sDocumentList->InsertItems(1, kArrayIndexLast, &self);
}

LDocument::~LDocument()
{
    // The document owns its print record, even though a derived class makes it.
    if (mPrintRecord != nullptr)
        TbDisposeHandle(mPrintRecord);
    if (sDocumentList != nullptr) {
        LDocument* self = this;
        sDocumentList->DeleteItem(&self);
    }
}

// ---------------------------------------------------------------------------
// Changes

Boolean LDocument::HasChanges()
{
    return mHasChanges != 0;
}

void LDocument::SetHasChanges(Boolean hasChanges)
{
    // Brought to 0 or 1 before comparing, so that a true value such as 2 is not taken for a change
    // when 1 is already stored.
    const UInt8 flag = hasChanges ? 1 : 0;
    if (flag == mHasChanges)
        return;
    mHasChanges = flag;
    // Save and Revert depend on this flag, so the menus need updating, but only when it really
    // changed.
    SetMenusDirty(true);
}

// ---------------------------------------------------------------------------
// Closing and quitting

void LDocument::CloseAndDelete()
{
    LCommander* super = GetSuperCommander();
    if (super != nullptr && !super->MayRemoveSub(this))
        return;
    // The object must have been made with new, and no member may be used from here on.
    delete this;
}

void LDocument::CloseWithConfirm()
{
    if (MayDiscardChanges(kSaveOnCloseAlert))
        CloseAndDelete();
}

Boolean LDocument::QueryQuitOwn(OSType saveOption)
{
    // Without changes, or with an option other than the two below, this stays true and the
    // document is deleted without a question.
    Boolean proceed = true;
    if (HasChanges()) {
        if (saveOption == FourCharCode("yes "))
            proceed = SaveChanges();
        else if (saveOption == FourCharCode("ask "))
            proceed = MayDiscardChanges(kSaveOnQuitAlert);
    }
    if (proceed)
        delete this;
    // Read from a local variable, because the object may already be gone.
    return proceed;
}

Boolean LDocument::MayDiscardChanges(SInt16 alertID)
{
    if (!HasChanges())
        return true;
    // Answer 1 returns the result of saving, so cancelling the save dialog also keeps the
    // document. Answer 2 gives false and answer 3 gives true.
    const SInt16 item = AskToSave(alertID);
    if (item == kSaveAlertSave)
        return SaveChanges();
    // Only a real "don't save" answer lets changes go: an alert that could
    // not be shown (-1) or any other odd answer keeps the document.
    return item >= kSaveAlertDontSave;
}

SInt16 LDocument::AskToSave(SInt16 alertID)
{
    LString255 happening(kSaveAlertStrings, 1);
    Str255 name;
    GetDocumentName(name);
    // The alert's text takes its first parameter from the string list and its second from the
    // document's name, so both must be set before the alert is shown.
    TbParamText(happening.AsStringPtr(), name, nullptr, nullptr);
    // The other windows are disabled while the alert is up and must be enabled again before
    // returning, whatever the answer.
    UDesktop::DisableOtherWindows(nullptr);
    const SInt16 item = TbAlert(alertID);
    UDesktop::ReenableWindows();
    return item;
}

Boolean LDocument::SaveChanges()
{
    // A document without a file has nowhere to save to, so Save turns into Save As, and its cancel
    // becomes the result.
    if (!HasFile())
        return ChooseSaveAsFile();
    SaveToCurrentFile();
    return true;
}

// ---------------------------------------------------------------------------
// Saving and reverting

Boolean LDocument::AskForSaveFile(FileSpec& outSpec)
{
    Str255 name;
    GetDocumentName(name);
    LFileDialog dialog;
    LString255 fileTitle;
    return dialog.AskSaveFile(outSpec, fileTitle, name);
}

Boolean LDocument::ChooseSaveAsFile()
{
    FileSpec spec;
    if (!AskForSaveFile(spec))
        return false;
    SaveToFile(spec, kAnyFileType);
    return true;
}

void LDocument::PutNameInPlaceOfStar(LString& text)
{
    Str255 name;
    GetDocumentName(name);
    const UInt8 star = '*';
    // Positions count from 1, so 0 means there is no star and the text stays as it is. With the
    // name "Plan", "Revert *?" has its star at 8, and that one character is replaced by the name's
    // 4, giving "Revert Plan?". The name is a Pascal string: its length is in byte 0 and its text
    // starts at byte 1.
    const SInt32 position = text.PositionOf(&star, 1);
    if (position > 0)
        text.ReplaceChars(position, 1, name + 1, name[0]);
}

LString255 LDocument::RevertQuestionText()
{
    LString255 text(kDocumentMessages, kRevertQuestionItem);
    PutNameInPlaceOfStar(text);
    return text;
}

void LDocument::Revert()
{
    if (AskRevertQuestion(RevertQuestionText()))
        RevertToSaved();
}

// ---------------------------------------------------------------------------
// Printing

// The framework shows no print dialog: the program's document prints.
void LDocument::Print()
{
    if (mPrintRecord == nullptr) {
        SignalString_("!(false)");
        return;
    }
    UDesktop::DisableOtherWindows(nullptr);
    SignalString_("!(false)");
    UDesktop::ReenableWindows();
}

void LDocument::PrintOne()
{
    if (mPrintRecord == nullptr) {
        SignalString_("!(false)");
        return;
    }
    // Prints without a dialog by filling in the settings a user would have chosen: pages 1 to
    // 9999, one copy. PrintContents runs last, once they are in place.
    PRINTDLGA* settings = PrintSettingsOf(mPrintRecord);
    settings->nFromPage = 1;
    settings->nToPage = kPrintOneLastPage;
    settings->nCopies = 1;
    PrintContents();
}

// ---------------------------------------------------------------------------
// Commands

Boolean LDocument::HandleCommand(CommandT command, void* parameter)
{
    switch (command) {
    case cmd_Close:
        // This may delete the document, so the method returns at once without using a member.
        CloseWithConfirm();
        return true;
    case cmd_Save:
        SaveChanges();
        return true;
    case cmd_SaveAs:
        ChooseSaveAsFile();
        return true;
    case cmd_Revert:
        Revert();
        return true;
    case cmd_Print:
        Print();
        return true;
    case cmd_PrintOne:
        PrintOne();
        return true;
    default:
        return LCommander::HandleCommand(command, parameter);
    }
}

void LDocument::GetCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark,
                                 UInt16& mark, StringPtr name)
{
    switch (command) {
    case cmd_Close:
    case cmd_SaveAs:
    case cmd_Print:
    case cmd_PrintOne:
        enabled = true;
        break;
    case cmd_Save:
        // A new document without changes can be saved but not reverted. One with a file can be
        // saved and reverted once it has changes.
        enabled = HasChanges() || !HasFile();
        break;
    case cmd_Revert:
        enabled = HasChanges() && HasFile();
        break;
    default:
        LCommander::GetCommandStatus(command, enabled, usesMark, mark, name);
        break;
    }
}
