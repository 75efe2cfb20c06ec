/*
 * Ties together a situation, the window that shows it and the file both are stored in. Opening,
 * saving and reverting all go through the document's complete bytes in memory, and the save and
 * revert methods turn a thrown failure into a message and an answer of false. Open documents are
 * kept in a shared list, and closing the last of them sends the quit command. The windows show the
 * situation, so they have to be deleted before it.
 */
#include "skyview/TCorvanelDoc.h"

#include "astronomy/TFlowingTime.h"
#include "astronomy/TLocation.h"
#include "astronomy/TSituationModel.h"
#include "astronomy/TTimeFlowHost.h"
#include "core/LBufferStream.h"
#include "core/LFile.h"
#include "core/LHandleStream.h"
#include "core/LString.h"
#include "core/UDebugging.h"
#include "layers/TPreferences.h"
#include "layers/TSkyViewHost.h"
#include "skyview/SkyDocumentFile.h"
#include "skyview/TOptionSet.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "skyview/TSkyWindow.h"
#include "skyview/TSpaceShipWindow.h"
#include "skyview/w_SkyDocumentBytes.h"
#include "toolbox/TbAlerts.h"
#include "toolbox/TbFiles.h"
#include "toolkit/LApplication.h"
#include "toolkit/LDocApplication.h"
#include "toolkit/LModalDialogHandler.h"
#include "toolkit/UDesktop.h"
#include "toolkit/UModalDialogs.h"

#include <algorithm>

// Null while no document is open: the first to join makes the list and the last to leave deletes
// it. CloseAndDelete tells from the null that no document is left.
std::vector<TCorvanelDoc*>* TCorvanelDoc::sCorvanelDocList = nullptr;

namespace {

enum : SInt16 {
    kWindowTitleStrings = 300,
    kFirstTitleItem = 1,
    kNumberedTitleItem = 2,

    kDocumentMessages = 10030,
    kFileBusyItem = 5,
    kUnreadableItem = 6,

    kCloseQuestion = 3053,
    kQuitQuestion = 3054,
    kNotSavedDialog = 3057,

    kReplaceWithDroppedAlert = 203,
    kReplaceButton = 1,
};

// The messages of the question's buttons; any other goes on unsaved.
enum : SInt32 {
    kSaveAnswer = 1,
    kCancelAnswer = 2,
};

// The save options MayGo knows; with any other value it lets the document go unsaved.
constexpr OSType kSaveWithoutAsking = FourCharCode("yes ");
constexpr OSType kAskBeforeSaving = FourCharCode("ask ");
constexpr UInt16 kCheckMark = 18;

const TPreferences& Preferences()
{
    // These defaults serve while there is no host, so callers need no null check.
    static const TPreferences kDefaults;
    return gSkyViewHost != nullptr ? gSkyViewHost->GetPreferences() : kDefaults;
}

Boolean IsHostOnDuty()
{
    return gSkyViewHost != nullptr && gSkyViewHost->IsHostOnDuty();
}

// As for an options file; a document someone else is writing is busy too,
// and one that is not there cannot be read.
SInt16 MessageItemOf(ExceptionCode code)
{
    if (code == fBsyErr)
        return kFileBusyItem;
    // An item of 0 means the options file has no message for this code, so the general one is
    // used.
    const SInt16 item = OptionsFileMessageItem(code);
    return item != 0 ? item : kUnreadableItem;
}

void TellUnreadable(ExceptionCode code)
{
    // Without a host on duty the failure is not shown; callers still learn of it from the
    // exception or the answer.
    if (IsHostOnDuty())
        UModalDialogs::ShowMessageDialogWithDetail(kDocumentMessages, MessageItemOf(code), kNoStringItem,
                                                   kNoStringItem);
}

// Runs the dialog until one of its buttons is hit; that button's message.
SInt32 RunDialog(LModalDialogHandler& handler)
{
    LWindow* dialog = handler.GetDialog();
    dialog->ShowPane();
    SInt32 message = 0;
    // Zero means that no button has been hit yet, so a button whose message is 0 could not end
    // this loop.
    while (message == 0)
        message = handler.RunModalStep();
    dialog->HidePane();
    return message;
}

void TellNotSaved()
{
    try {
        LModalDialogHandler handler(kNotSavedDialog, gTopCommander);
        RunDialog(handler);
    } catch (ExceptionCode) {
        // The dialog could not be shown; the save still answers failure.
    }
}

std::string PathOf(const FileSpec& spec)
{
    return TbFileSpecPath(spec);
}

// The current options as they are, for an open that fails part way to put
// back: the reading of a document starts by replacing them.
class StCurrentOptionsKeeper {
public:
    // The options are written out at construction, so the keeper must be made before the reading
    // starts.
    StCurrentOptionsKeeper()
    {
        if (gOptionSet != nullptr)
            gOptionSet->WriteCurrentOptions(&fSaved, kCurrentDocumentVersion);
    }
    void Restore()
    {
        if (gOptionSet == nullptr)
            return;
        // The writing left the marker at the end of the stream. The same version is used for
        // writing and reading, so the two agree on the layout.
        fSaved.MoveMarker(0, kStreamFromStart);
        gOptionSet->ReadCurrentOptions(&fSaved, kCurrentDocumentVersion);
    }

private:
    LHandleStream fSaved;
};

} // namespace

// ---------------------------------------------------------------------------
// Making and unmaking

TCorvanelDoc::TCorvanelDoc(LCommander* super) : LFileWindowDocument(super)
{
    // The situation comes first because the window is built on it, and the receiver is added
    // before the window is made.
    fSituation = new TSituation(this);
    fSituation->AddReceiver(this);
    MakeNewSkyWindow();
    JoinDocumentList();
    // Cleared last, so that nothing done while setting up makes a new document look edited.
    fSituation->SetChanged(false);
}

TCorvanelDoc::TCorvanelDoc(LCommander* super, const FileSpec& spec) : LFileWindowDocument(super)
{
    StCurrentOptionsKeeper options;
    try {
        OpenFile(spec);
    } catch (ExceptionCode code) {
        // The window goes before the situation it shows; the situation
        // goes with the commanders under the document.
        delete mWindow;
        // A constructor that throws does not run its own class's destructor, only those of the
        // bases and members. The null keeps mWindow from pointing at the deleted window meanwhile.
        mWindow = nullptr;
        options.Restore();
        TellUnreadable(code);
        // Thrown on after the message, so the caller never gets a half-made document.
        Throw_(code);
    }
}

TCorvanelDoc::~TCorvanelDoc()
{
    // Before the situation their views show.
    for (LWindow* window : fSetAsideWindows)
        delete window;
    fSetAsideWindows.clear();
    if (sCorvanelDocList == nullptr)
        return;
    std::erase(*sCorvanelDocList, this);
    // The list goes with its last document, so a reference from GetDocumentList must not be kept
    // across a close.
    if (sCorvanelDocList->empty()) {
        delete sCorvanelDocList;
        sCorvanelDocList = nullptr;
    }
}

void TCorvanelDoc::JoinDocumentList()
{
    if (sCorvanelDocList == nullptr)
        sCorvanelDocList = new std::vector<TCorvanelDoc*>;
    sCorvanelDocList->push_back(this);
    ++gDocumentsCreated;
}

const std::vector<TCorvanelDoc*>& TCorvanelDoc::GetDocumentList()
{
    // An empty list stands in for the null one, so callers can loop over the result without a
    // check.
    static const std::vector<TCorvanelDoc*> kNone;
    return sCorvanelDocList != nullptr ? *sCorvanelDocList : kNone;
}

TCorvanelDoc* TCorvanelDoc::FindDocumentOfFile(const FileSpec& spec)
{
    for (TCorvanelDoc* document : GetDocumentList()) {
        if (!document->HasFile())
            continue;
        const FileSpec& own = document->GetFile()->GetFileSpec();
        // Paths are Pascal strings, so path[0] + 1 bytes are compared, the length byte included.
        // For a path of 20 characters that is 21 bytes, and a path of another length already fails
        // on the first. Letter case counts.
        if (own.volume == spec.volume && own.parID == spec.parID
            && std::equal(own.path, own.path + own.path[0] + 1, spec.path))
            return document;
    }
    return nullptr;
}

void TCorvanelDoc::MakeNewSkyWindow()
{
    auto* window = new TSkyWindow(fSituation);
    mWindow = window;
    window->ReceiveDropsFor(this);
    Str255 title;
    FindFreeTitle(title);
    window->SetDescriptor(title);
    // The mode is set before the window is shown and, unless the window ends up in the normal
    // mode, once more afterwards.
    const UInt8 mode = Preferences().fDefaultScreenMode;
    window->SetScreenMode(mode);
    window->ShowPane();
    // A full-screen mode takes effect only on a shown window.
    if (window->GetScreenMode() != kNormalScreenMode) {
        // The window already holds the mode from the call above; this overwrites the byte, so that
        // the second SetScreenMode does not find the mode already set.
        window->SetScreenModeByte(kForceScreenMode);
        window->SetScreenMode(mode);
    }
}

void TCorvanelDoc::MakeSpaceShipWindow()
{
    auto* window = new TSpaceShipWindow(fSituation);
    mWindow = window;
    Str255 title;
    FindFreeTitle(title);
    window->SetDescriptor(title);
    window->ShowPane();
}

void TCorvanelDoc::SetWindowAside()
{
    // The window is hidden, taken off the Window menu and kept in fSetAsideWindows, which owns it
    // until the document goes. It is not shown again: each change of window kind makes a new one.
    if (mWindow == nullptr)
        return;
    mWindow->HidePane();
    if (gSkyViewHost != nullptr)
        gSkyViewHost->RemoveFromWindowMenu(mWindow);
    fSetAsideWindows.push_back(mWindow);
    mWindow = nullptr;
}

void TCorvanelDoc::ReceiveMessage(SInt32 message, void* /*parameter*/)
{
    // Reacts only to a newly installed location, and needs a present window to compare with.
    if (message != msg_LocationInstalled || fSituation == nullptr || fSituation->fXLocation == nullptr
        || mWindow == nullptr)
        return;
    // The location's kind chooses the window and the pane ID tells which one is up. If they
    // already match, nothing is replaced; a kind not named here keeps the window it finds.
    const UInt8 kind = fSituation->fXLocation->GetKind();
    if (kind == locationKind_SpaceShip) {
        if (mWindow->GetPaneID() == kSpaceShipWindowPaneID)
            return;
        SetWindowAside();
        MakeSpaceShipWindow();
    } else if (kind == locationKind_Planet || kind == locationKind_Stationary) {
        if (mWindow->GetPaneID() == kSkyWindowPaneID)
            return;
        SetWindowAside();
        MakeNewSkyWindow();
    }
}

void TCorvanelDoc::FindFreeTitle(Str255 outTitle)
{
    // The plain title is tried first, then the numbered one with 1, 2 and so on until no window
    // has it. If the plain title and numbers 1 and 2 are taken, the result ends in 3.
    LString255 title(kWindowTitleStrings, kFirstTitleItem);
    for (SInt32 number = 1; UWindows::FindWindowPortByTitle(title.AsStringPtr()) != nullptr; ++number)
        title = Concatenate(LString255(kWindowTitleStrings, kNumberedTitleItem), LString255(number));
    const StringPtr text = title.AsStringPtr();
    std::copy(text, text + text[0] + 1, outTitle);
}

// The whole file is read before anything is made of it; the window reads
// its place and its view from the same bytes.
void TCorvanelDoc::OpenFile(const FileSpec& spec)
{
    mFile = new LFile(spec);
    std::vector<UInt8> bytes;
    ThrowIfOSErr_(ReadSkyDocumentBytes(PathOf(spec), bytes));
    LBufferStream stream(bytes.data(), SInt32(bytes.size()));
    // Set before the first read, so that a file that ends too early fails the open and reaches the
    // constructor's handler.
    stream.TakeShortReadsAsInputFaults();
    // Head, situation and window each go on where the one before stopped in the stream, so their
    // order is the file's order and cannot be changed here alone.
    const SInt32 version = ReadSkyDocumentHead(stream).fVersion;
    fSituation = new TSituation(&stream, version, this);
    fSituation->AddReceiver(this);
    auto* window = new TSkyWindow(fSituation, stream, version);
    mWindow = window;
    window->ReceiveDropsFor(this);
    const std::string name = FileNameOfPath(PathOf(spec));
    window->SetDescriptor(LString255(name.c_str()).AsStringPtr());
    window->ShowPane();
    // Joined only after the reading, so a file that fails to read leaves no document in the list.
    JoinDocumentList();
    fSituation->SetChanged(false);
    mHasFile = 1;
}

// ---------------------------------------------------------------------------
// Changes

Boolean TCorvanelDoc::HasChanges()
{
    // Changes are kept in two places, the base document and the situation, and either one is
    // enough.
    return LFileWindowDocument::HasChanges() || (fSituation != nullptr && fSituation->fChanged);
}

void TCorvanelDoc::SetHasChanges(Boolean hasChanges)
{
    // Only clearing is passed on to the situation; setting the flag marks the base document alone.
    if (!hasChanges && fSituation != nullptr)
        fSituation->SetChanged(false);
    LFileWindowDocument::SetHasChanges(hasChanges);
}

// ---------------------------------------------------------------------------
// Saving

std::vector<UInt8> TCorvanelDoc::DocumentBytes()
{
    // The window's bounds are part of the file, so a document without a window throws here.
    ThrowIfNil_(mWindow);
    const QDRect bounds = mWindow->GetUserBounds();
    QDRect standard{};
    const WindowState window{bounds.top, bounds.left, bounds.bottom, bounds.right, 1,
                             UInt8(mWindow->ComputeStandardBounds(standard) ? 1 : 0)};
    LHandleStream stream;
    WriteSkyDocument(stream, window, *fSituation, ScenesOfSituation(fSituation));
    std::vector<UInt8> bytes(size_t(stream.GetLength()));
    // Writing left the marker at the end, so it goes back to the start before the bytes are copied
    // out.
    stream.MoveMarker(0, kStreamFromStart);
    stream.ReadExactly(bytes.data(), SInt32(bytes.size()));
    return bytes;
}

Boolean TCorvanelDoc::WriteTo(const FileSpec& spec)
{
    OSErr err = noErr;
    try {
        // All bytes are made before the file is touched, so a failure in making them leaves the
        // file on disk as it was.
        const std::vector<UInt8> bytes = DocumentBytes();
        err = ReplaceSkyDocumentFile(PathOf(spec), bytes.data(), SInt32(bytes.size()));
    } catch (ExceptionCode code) {
        // A thrown noErr would pass for success below, so it is turned into ioErr.
        err = OSErr(code == noErr ? ioErr : code);
    }
    if (err == noErr)
        return true;
    TellNotSaved();
    return false;
}

Boolean TCorvanelDoc::Save()
{
    // A document without a file asks for one; if the user cancels, the answer is false, as for a
    // failed write.
    if (mFile == nullptr || !HasFile())
        return ChooseSaveAsFile();
    if (!WriteTo(mFile->GetFileSpec()))
        return false;
    // Cleared only after the write has worked, so a failed save still counts as unsaved.
    SetHasChanges(false);
    return true;
}

void TCorvanelDoc::SaveToCurrentFile()
{
    Save();
}

Boolean TCorvanelDoc::SaveAs(const FileSpec& spec)
{
    // Until the write has worked the document keeps its old file, title and change flag.
    if (!WriteTo(spec))
        return false;
    delete mFile;
    mFile = new LFile(spec);
    mHasFile = 1;
    SetHasChanges(false);
    const std::string name = FileNameOfPath(PathOf(spec));
    if (mWindow != nullptr)
        mWindow->SetDescriptor(LString255(name.c_str()).AsStringPtr());
    return true;
}

void TCorvanelDoc::SaveToFile(const FileSpec& spec, OSType)
{
    SaveAs(spec);
}

Boolean TCorvanelDoc::ChooseSaveAsFile()
{
    FileSpec spec;
    // The spec is used only when the user has chosen a file; cancelling gives false without a
    // message.
    return AskForSaveFile(spec) && SaveAs(spec);
}

Boolean TCorvanelDoc::SaveCopyToFile(const FileSpec& spec)
{
    // The document's own file, title and changes stay as they are, so unsaved work is still
    // unsaved after a copy.
    return WriteTo(spec);
}

// ---------------------------------------------------------------------------
// Reverting

void TCorvanelDoc::ReadDocumentBytes(std::vector<UInt8>& bytes)
{
    LBufferStream stream(bytes.data(), SInt32(bytes.size()));
    stream.TakeShortReadsAsInputFaults();
    const SInt32 version = ReadSkyDocumentHead(stream).fVersion;
    // The present situation is reloaded in place, so the window and the receivers attached to it
    // stay valid.
    fSituation->ReloadFromStream(&stream, version);
    // The count itself is not used, but reading it brings the stream to the first view.
    ReadSkyDocumentViewCount(stream, version);
    const std::vector<TScene*> scenes = ScenesOfSituation(fSituation);
    if (scenes.empty())
        Throw_(err_NilPointer);
    // Only the first scene's view is read back. A failure here comes after the situation has been
    // replaced, which is why ReadFileOrKeep keeps the earlier bytes.
    scenes.front()->ReadViewState(&stream, version);
}

void TCorvanelDoc::RevertToSaved()
{
    if (mFile == nullptr || fSituation == nullptr)
        return;
    if (ReadFileOrKeep(mFile->GetFileSpec()))
        SetHasChanges(false);
}

// A file that cannot be read leaves the document as it was: what the
// reading changed before it failed is read back from the document's own
// bytes taken first.
Boolean TCorvanelDoc::ReadFileOrKeep(const FileSpec& spec)
{
    // Taken outside the try: if the present state cannot be written out, nothing is read and the
    // exception goes to the caller.
    std::vector<UInt8> before = DocumentBytes();
    // Noted before the reading, which can alter the flag; the failure path puts it back.
    const Boolean wasChanged = HasChanges();
    try {
        std::vector<UInt8> bytes;
        ThrowIfOSErr_(ReadSkyDocumentBytes(PathOf(spec), bytes));
        ReadDocumentBytes(bytes);
        return true;
    } catch (ExceptionCode code) {
        try {
            ReadDocumentBytes(before);
        } catch (ExceptionCode) {
            // What this program has just written it reads.
        }
        fSituation->SetChanged(wasChanged);
        TellUnreadable(code);
        return false;
    }
}

// ---------------------------------------------------------------------------
// A sky document dropped on the window

// The reading is a revert from another file, and as a revert it clears the
// undo history: only a document without unsaved changes is replaced
// without asking, since its file still holds what it showed.
void TCorvanelDoc::ReadDroppedDocument(const FileSpec& spec)
{
    // The question comes before any reading, so a refusal leaves the document untouched.
    if (fSituation == nullptr || !MayReplaceChanges(spec))
        return;
    // What the window shows then is in no file of this document.
    if (ReadFileOrKeep(spec))
        fSituation->SetChanged(true);
}

Boolean TCorvanelDoc::MayReplaceChanges(const FileSpec& dropped)
{
    if (!HasChanges())
        return true;
    Str255 title{};
    if (mWindow != nullptr)
        mWindow->GetDescriptor(title);
    const std::string name = FileNameOfPath(PathOf(dropped));
    // Fills the alert's ^0 with the dropped file's name and ^1 with the window's title, so it must
    // come before the alert.
    TbParamText(LString255(name.c_str()).AsStringPtr(), title, nullptr, nullptr);
    // Any button other than Replace keeps the document.
    return TbAlert(kReplaceWithDroppedAlert) == kReplaceButton;
}

// ---------------------------------------------------------------------------
// Closing and quitting

SInt32 TCorvanelDoc::AskToSaveChanges(SInt16 layout)
{
    try {
        LModalDialogHandler handler(layout, gTopCommander);
        LWindow* dialog = handler.GetDialog();
        LPane* caption = dialog->FindPaneWithID(kDialogMessagePaneID);
        // Without the caption the question is still asked, only without the document's name in it.
        if (caption == nullptr) {
            SignalString_("messageCaption == NULL");
        } else {
            Str255 text;
            caption->GetDescriptor(text);
            LString255 question(text);
            PutNameInPlaceOfStar(question);
            caption->SetDescriptor(question.AsStringPtr());
        }
        return RunDialog(handler);
    } catch (ExceptionCode) {
        // Without the question nothing may be lost: the document stays.
        return kCancelAnswer;
    }
}

Boolean TCorvanelDoc::SaveBeforeGoing()
{
    return HasFile() ? Save() : ChooseSaveAsFile();
}

Boolean TCorvanelDoc::MayGo(SInt16 layout, OSType saveOption)
{
    // The preference is looked at first: with fAskToSave off the document goes without a question
    // and without a save, whatever saveOption says.
    if (!Preferences().fAskToSave || !HasChanges())
        return true;
    if (saveOption == kSaveWithoutAsking)
        return SaveBeforeGoing();
    if (saveOption != kAskBeforeSaving)
        return true;
    switch (AskToSaveChanges(layout)) {
    // The answer is that of the save, so a failed write or a cancelled file choice keeps the
    // document open.
    case kSaveAnswer:
        return SaveBeforeGoing();
    case kCancelAnswer:
        return false;
    default:
        return true;
    }
}

void TCorvanelDoc::CloseWithConfirm()
{
    if (MayGo(kCloseQuestion, kAskBeforeSaving))
        CloseAndDelete();
}

Boolean TCorvanelDoc::QueryQuitOwn(OSType saveOption)
{
    if (!MayGo(kQuitQuestion, saveOption))
        return false;
    // After an answer of true the document no longer exists, and the caller must not touch it. No
    // quit command is sent from here, unlike in CloseAndDelete.
    delete this;
    return true;
}

void TCorvanelDoc::CloseAndDelete()
{
    // Fetched before the delete, because the members are gone by the time the quit command is
    // sent. The super commander can also refuse the close, and then nothing happens.
    LCommander* super = GetSuperCommander();
    if (super != nullptr && !super->MayRemoveSub(this))
        return;
    delete this;
    // The list is static, so it can still be read after the delete. The destructor has set it to
    // null if this was the last document.
    if (sCorvanelDocList == nullptr && super != nullptr)
        super->HandleCommand(cmd_Quit, nullptr);
}

// ---------------------------------------------------------------------------
// Commands

void TCorvanelDoc::ToggleChartView()
{
    // A reference, so the flip changes the situation's own setting.
    Boolean& chartView = fSituation->fSituationSettings.fChartView;
    chartView = !chartView;
    // Time stops whether the chart view is being turned on or off, and turning it off does not
    // start it again.
    fSituation->fTime->SetFlowCommand(cmd_StopTime, false);
    fSituation->NotifyDisplayChanged();
}

Boolean TCorvanelDoc::HandleCommand(CommandT command, void* parameter)
{
    switch (command) {
    case cmd_SaveCopyAs: {
        FileSpec spec;
        if (AskForSaveFile(spec))
            SaveCopyToFile(spec);
        // Cancelling the file choice or failing to write still counts as handled, so the command
        // does not go on to the base class.
        return true;
    }
    case cmd_ChartView:
        ToggleChartView();
        return true;
    case cmd_PageSetup:
        ChoosePrinter();
        return true;
    case cmd_Print:
    case cmd_PrintOne:
        PrintSkyView();
        return true;
    default:
        return LFileWindowDocument::HandleCommand(command, parameter);
    }
}

void TCorvanelDoc::GetCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark,
                                    StringPtr name)
{
    // A modal dialog takes every command of the document.
    if (UDesktop::ActiveModalWindow() != nullptr) {
        enabled = false;
        return;
    }
    switch (command) {
    // These stay enabled even when the document has no changes.
    case cmd_Save:
    case cmd_SaveCopyAs:
    case cmd_PageSetup:
    case cmd_Print:
    case cmd_PrintOne:
        enabled = true;
        break;
    case cmd_ChartView:
        enabled = true;
        // The menu item is marked only while the chart view is on; otherwise the mark is 0.
        usesMark = fSituation->fSituationSettings.fChartView;
        mark = usesMark ? kCheckMark : 0;
        break;
    default:
        LFileWindowDocument::GetCommandStatus(command, enabled, usesMark, mark, name);
        break;
    }
}
