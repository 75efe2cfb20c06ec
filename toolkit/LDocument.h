// Documents: a commander that stands for one document. It handles the file
// commands (close, save, save as, revert, print), asks before changes are
// lost, and keeps every document in one list. The program's documents do
// the actual saving, reading and printing; here those operations are empty.
#pragma once

#include "core/LCommander.h"
#include "core/LString.h"
#include "toolbox/TbFiles.h"

enum : CommandT {
    cmd_Save = 105,
    cmd_SaveAs = 106,
    cmd_Revert = 107,
    cmd_Print = 109,
    cmd_PrintOne = 117,
};

enum : SInt16 {
    kSaveOnCloseAlert = 201,
    kSaveOnQuitAlert = 202,
    kSaveAlertStrings = 200,        // item 1: what is about to happen ("closing")
};

// The items of the save alerts.
enum : SInt16 {
    kSaveAlertSave = 1,
    kSaveAlertCancel = 2,
    kSaveAlertDontSave = 3,
};

// The file type SaveToFile gets from Save As: the document's own kind.
constexpr OSType kAnyFileType = FourCharCode("****");

class LDocument : public LCommander {
public:
    explicit LDocument(LCommander* super);
    ~LDocument() override;

    Boolean HandleCommand(CommandT command, void* parameter) override;
    void GetCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark,
                          StringPtr name) override;
    // 'yes ' saves changes without asking, 'ask ' asks; when the document
    // may go, it is deleted.
    Boolean QueryQuitOwn(OSType saveOption) override;

    // Deletes the document unless its supercommander refuses.
    virtual void CloseAndDelete();
    virtual Boolean HasChanges();
    virtual void SetHasChanges(Boolean hasChanges);
    virtual StringPtr GetDocumentName(Str255 outName) = 0;
    // Asks for a file and saves to it; false when the user cancelled.
    virtual Boolean ChooseSaveAsFile();
    virtual void CloseWithConfirm();
    virtual void SaveToFile(const FileSpec& spec, OSType fileType) {}
    virtual void SaveToCurrentFile() {}
    virtual void RevertToSaved() {}
    virtual void PrintContents() {}

    Boolean HasFile() const { return mHasFile != 0; }
    // Every document, in the order they were made; nil before the first.
    static const LItemArray* GetDocumentListForTesting() { return sDocumentList; }

protected:
    // Whether the document may go: true when it has no changes, when they
    // were saved, or when the user chose not to save them.
    Boolean MayDiscardChanges(SInt16 alertID);
    // Saves to the document's file, or asks for one; false when cancelled.
    Boolean SaveChanges();
    // Runs the save dialog with the document's name as the suggestion;
    // false when the user cancelled.
    Boolean AskForSaveFile(FileSpec& outSpec);
    // The first "*" of a question's text stands for the document's name.
    void PutNameInPlaceOfStar(LString& text);

    Handle mPrintRecord = nullptr;     // a PRINTDLGA, made by the program's document
    UInt8 mHasChanges = 0;
    UInt8 mHasFile = 0;

private:
    SInt16 AskToSave(SInt16 alertID);
    // The text of the question before Revert: the first "*" of the message
    // stands for the document's name.
    LString255 RevertQuestionText();
    void Revert();
    void Print();
    void PrintOne();

    static LItemArray* sDocumentList;
};
