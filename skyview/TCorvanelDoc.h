// The sky document: one situation shown in one sky window and kept in one
// file. It sits between the situation and the application in the command
// chain; it opens, saves, reverts and saves copies of its file, asks before
// unsaved changes are lost, and keeps the list of open sky documents.
//
// Saving writes the whole file to a temporary file beside it, which
// replaces the old one only once it is whole. A save that fails tells the
// user (dialog 3057), keeps the document changed and answers failure, so
// that closing and quitting stop there.
#pragma once

#include "core/LSender.h"
#include "toolkit/LFileWindowDocument.h"

#include <functional>
#include <vector>

#include <windows.h>
#include <commdlg.h>

class LPrintDevice;
class LWindow;
class TSituation;

enum : CommandT {
    cmd_SaveCopyAs = 118,
    cmd_ChartView = 4010,
};

class TCorvanelDoc : public LFileWindowDocument, public LReceiver {
public:
    // An untitled document in a new sky window.
    explicit TCorvanelDoc(LCommander* super);
    // The document of the file. A file that cannot be opened is told to the
    // user (string list 10030) while the application is on duty, leaves
    // nothing behind, and throws its error.
    TCorvanelDoc(LCommander* super, const FileSpec& spec);
    ~TCorvanelDoc() override;

    Boolean HandleCommand(CommandT command, void* parameter) override;
    void GetCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark,
                          StringPtr name) override;
    Boolean QueryQuitOwn(OSType saveOption) override;
    // Closing the last sky document quits the application.
    void CloseAndDelete() override;
    Boolean HasChanges() override;
    void SetHasChanges(Boolean hasChanges) override;
    void CloseWithConfirm() override;
    // False when the user cancelled or the save failed.
    Boolean ChooseSaveAsFile() override;
    void SaveToFile(const FileSpec& spec, OSType fileType) override;
    void SaveToCurrentFile() override;
    // A file that cannot be read again is told and changes nothing.
    void RevertToSaved() override;
    // Prints the sky view on one page, fitted to the page unless the
    // user's preference or the Shift key says otherwise.
    void PrintContents() override;

    // Writes the document to another file that does not become its file;
    // its file, title and changes stay as they were. False when it failed
    // (and was told).
    Boolean SaveCopyToFile(const FileSpec& spec);
    // Saves to the document's file; false when it failed (and was told).
    Boolean Save();

    TSituation* GetSituation() const { return fSituation; }

    // A new viewing location of another kind brings the window of its
    // kind: a space ship shows in a space-ship window, a place on a body
    // or in space in a sky window. The window left is hidden, and kept
    // (with its view, which saving still writes) until the document goes.
    void ReceiveMessage(SInt32 message, void* parameter) override;

    // A sky document dropped on the window: its situation and view replace
    // this document's (its file and title stay), which clears the undo
    // history; unsaved changes are lost only when the user says so. A file
    // that cannot be read is told and changes nothing.
    void ReadDroppedDocument(const FileSpec& spec);

    // The print dialog cannot be answered in a test: this one answers in
    // its place (filling in the record's device context) and the device
    // marks the job's pages. Nil restores the real dialog and printer.
    using PrintDialog = std::function<Boolean(PRINTDLGA&)>;
    static void SetPrintDialogForTesting(PrintDialog dialog, LPrintDevice* device);

    // Every open sky document, in the order they were made.
    static const std::vector<TCorvanelDoc*>& GetDocumentList();
    // The open document of the file (same folder and path); nil when none.
    static TCorvanelDoc* FindDocumentOfFile(const FileSpec& spec);

private:
    void JoinDocumentList();
    void OpenFile(const FileSpec& spec);
    void MakeNewSkyWindow();
    void MakeSpaceShipWindow();
    // Hides the document's window and keeps it aside.
    void SetWindowAside();
    // Saves to the file, which becomes the document's; false when it
    // failed (and was told).
    Boolean SaveAs(const FileSpec& spec);
    // Answers the first title of string list 300 no open window has.
    static void FindFreeTitle(Str255 outTitle);
    // Writes the document to the file at path; false when it failed (and
    // was told).
    Boolean WriteTo(const FileSpec& spec);
    std::vector<UInt8> DocumentBytes();
    void ReadDocumentBytes(std::vector<UInt8>& bytes);
    // The answer to the closing (3053) or quitting (3054) question: the
    // message of the button hit.
    SInt32 AskToSaveChanges(SInt16 layout);
    // Reads the file's situation and view into the document; a file that
    // cannot be read is told and leaves the document as it was (false).
    Boolean ReadFileOrKeep(const FileSpec& spec);
    // Whether the dropped document may replace unsaved changes.
    Boolean MayReplaceChanges(const FileSpec& dropped);
    // Saves, to the file or one asked for; false when cancelled or failed.
    Boolean SaveBeforeGoing();
    // Whether the document may go: asks, saves or neither as the user's
    // preferences and the answer say.
    Boolean MayGo(SInt16 layout, OSType saveOption);
    void ToggleChartView();
    // The print dialog; true when the record holds a device context.
    Boolean RunPrintDialog();
    // The print dialog run to choose the printer and its settings, which
    // the shared record keeps for the next print; nothing is printed.
    void ChoosePrinter();
    void PrintSkyView();
    // The sky view on one page of the printer the dialog chose.
    void PrintPage(Boolean fitToPage);
    // Every print dialog that answers yes brings a new device context.
    static void ReleasePrinterDC();

    TSituation* fSituation = nullptr;
    // Windows of an earlier location kind, hidden; owned.
    std::vector<LWindow*> fSetAsideWindows;

    static std::vector<TCorvanelDoc*>* sCorvanelDocList;
    // One print dialog's record for every document, so that the printer
    // chosen last is offered again.
    static PRINTDLGA* sPrintRecord;
    static PrintDialog sPrintDialogForTesting;
    static LPrintDevice* sPrintDeviceForTesting;
};
