// Documents through their file commands and the questions before changes
// are lost: a test document keeps a line of text in a file; the save alerts
// are answered by a helper thread and the save dialog by a scripted chooser.
// On every path the changed text ends up either in its file or still in an
// open document, unless the user chose "Don't Save".
#include "toolkit/LApplication.h"
#include "toolkit/LDocument.h"
#include "core/LFile.h"
#include "toolkit/LFileWindowDocument.h"
#include "core/w_MacToolbox.h"
#include "core/w_UAtomicFile.h"
#include "core/w_UFileChooser.h"
#include "support/alert_driver.h"
#include "support/assertion_capture.h"
#include "support/data_folder.h"
#include "support/test_layouts.h"
#include "toolkit/LWindow.h"

#include "support/file_scratch_fixture.h"

#include "support/window_shell.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <commdlg.h>

#include <cstring>
#include <span>
#include <string>
#include <vector>

using namespace FileTests;
using namespace TestSupport;

namespace {

constexpr SInt16 kDocumentWind = 1600;

// The first byte holds the length and no terminator is relied on, so the text is taken by count.
std::string PascalToString(ConstStringPtr text)
{
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

// A document of one line of text, saved whole into its file.
class TTextDocument : public LFileWindowDocument {
public:
    explicit TTextDocument(LCommander* super) : LFileWindowDocument(super)
    {
        // The document is handed over as the window's commander, which is how a close command
        // given to the window comes to ask the document.
        mWindow = new LWindow(kDocumentWind, windAttr_HasCloseBox, this);
    }

    // Changes memory only. The file keeps its old text until a save, and that difference is what
    // the tests look for.
    void Edit(const std::string& text)
    {
        fText = text;
        SetHasChanges(true);
    }
    void SaveToFile(const FileSpec& spec, OSType fileType) override
    {
        // Noted before the save is tried, so a save that throws is listed as well.
        fSavedTypes.push_back(fileType);
        // The old file object goes before spec is read, so spec must not refer into it. A document
        // without a file has a null here, which delete accepts.
        delete mFile;
        mFile = new LFile(spec);
        mHasFile = 1;
        // Has to come after mFile is replaced, since the path written to is taken from it.
        SaveToCurrentFile();
    }
    void SaveToCurrentFile() override
    {
        // Throws before the file is touched and before the changes flag is cleared, so a failed
        // save leaves the old contents on disk and the document still marked as changed.
        if (fSaveFails)
            throw ExceptionCode(-34);   // disk full
        const std::span<const UInt8> bytes(reinterpret_cast<const UInt8*>(fText.data()), fText.size());
        // The replacement takes a list of pieces; the whole text is one piece that points into
        // fText without copying it.
        const std::span<const UInt8> pieces[] = {bytes};
        // An error leaves the function here, so the flag below is cleared only once the text is in
        // the file.
        ThrowIfOSErr_(ReplaceFileContents(TbFileSpecPath(mFile->GetFileSpec()), pieces));
        SetHasChanges(false);
    }
    void PrintContents() override { ++fPrints; }

    void GivePrintRecord()
    {
        mPrintRecord = TbNewHandle(sizeof(PRINTDLGA));
        // Starts from zeros, so that the pages and copies read back later can only come from the
        // print command.
        std::memset(*mPrintRecord, 0, sizeof(PRINTDLGA));
    }
    // Needs GivePrintRecord first, because the handle is followed without a test.
    const PRINTDLGA& PrintSettings() const { return *reinterpret_cast<PRINTDLGA*>(*mPrintRecord); }
    std::string Name()
    {
        Str255 name;
        return PascalToString(GetDocumentName(name));
    }

    std::string fText;
    std::vector<OSType> fSavedTypes;
    bool fSaveFails = false;
    int fPrints = 0;
};

// Answers save dialogs with the next path of its list; an empty path, or
// none left, cancels.
class TSaveChooser : public UFileChooser {
public:
    // Install hands back the chooser that was in place, and the destructor puts it back. Choosers
    // must therefore end in the reverse order of their construction, which scopes take care of.
    TSaveChooser() : fPrevious(Install(this)) {}
    ~TSaveChooser() override { Install(fPrevious); }

    bool Choose(OPENFILENAMEA& block, bool open, DWORD& outError) override
    {
        // The buffer carries the proposed name in and the chosen path out, so the proposal has to
        // be read before the answer overwrites it.
        fProposed.push_back(block.lpstrFile);
        // A false result with error 0 means that the user cancelled, as with the common dialogs;
        // another value would stand for a failure.
        outError = 0;
        // A cancel uses up its answer too. With {"", "Kept.qvf"} the first call drops the empty
        // path and returns false, and the second returns the file. An open dialog is always
        // cancelled and also takes one answer.
        if (open || fAnswers.empty() || fAnswers.front().empty()) {
            if (!fAnswers.empty())
                fAnswers.erase(fAnswers.begin());
            return false;
        }
        // Copied out first, because the erase below destroys the string at the front.
        const std::string path = fAnswers.front();
        fAnswers.erase(fAnswers.begin());
        std::strncpy(block.lpstrFile, path.c_str(), block.nMaxFile);
        std::strncpy(block.lpstrFileTitle, FileNameOfPath(path).c_str(), block.nMaxFileTitle);
        return true;
    }
    void TellUser(const char*) override {}

    UFileChooser* fPrevious;
    std::vector<std::string> fAnswers;
    std::vector<std::string> fProposed;
};

// Gives -1 for a path that makes no file spec. Callers take only a reference above 0 as open.
SInt16 OpenResources(const std::string& path)
{
    FileSpec spec;
    if (MakeFileSpecFromPath(path, spec) != noErr)
        return -1;
    return TbOpenResourceFile(&spec, kFileReadPermission);
}

// Looks for the pointer's value and never follows it, so it can be asked about a document that has
// already been deleted. Positions in the list start at 1 and 0 means not found; the list itself
// may be null.
bool IsOpen(const LDocument* document)
{
    const LItemArray* list = LDocument::GetDocumentListForTesting();
    return list != nullptr && list->IndexOfItem(&document) != 0;
}

class Documents : public testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::PrepareWindowOwner();
        fLayoutsRef = OpenResources(TestLayoutsPath());
        ASSERT_GT(fLayoutsRef, 0) << TestLayoutsPath();
        fDataRef = OpenResources(DataFolderResourcePath());
        ASSERT_GT(fDataRef, 0) << DataFolderResourcePath();
        fSavedSuper = gDefaultSuper;
        // Cleared before the application is constructed, so that it does not start under a
        // commander left from elsewhere; TearDown restores the saved one once the application is
        // gone.
        gDefaultSuper = nullptr;
        fApp = std::make_unique<LApplication>();
        fApp->SetIdleSleep(0);
    }
    void TearDown() override
    {
        // Must come before the resource files are closed, while windows and documents can still
        // reach their resources.
        fApp.reset();   // the documents still open go with it
        gDefaultSuper = fSavedSuper;
        CloseData();
        if (fLayoutsRef > 0)
            TbCloseResourceFile(fLayoutsRef);
    }
    void CloseData()
    {
        if (fDataRef > 0)
            TbCloseResourceFile(fDataRef);
        // Makes a second call do nothing: one test closes the data file early, and TearDown calls
        // this again.
        fDataRef = -1;
    }

    // The caller gets a plain pointer and need not delete it, since the application is its super
    // commander.
    TTextDocument* NewDocument() { return new TTextDocument(fApp.get()); }
    // A document saved to name, then changed to text.
    TTextDocument* ChangedDocumentWithFile(const std::string& name, const std::string& text)
    {
        TTextDocument* document = NewDocument();
        // Set directly instead of through Edit, because the save that follows clears the flag
        // anyway. Afterwards the file holds "saved", memory holds the given text and the document
        // counts as changed.
        document->fText = "saved";
        document->SaveToFile(fFolder.Spec(name), kAnyFileType);
        document->Edit(text);
        return document;
    }
    std::string Contents(const std::string& name) const
    {
        const Bytes bytes = fFolder.Read(name);
        return std::string(bytes.begin(), bytes.end());
    }
    static bool Enabled(LCommander* commander, CommandT command)
    {
        // Starts out false, so a true result must have been set by the commander asked.
        Boolean enabled = false, usesMark = false;
        UInt16 mark = 0;
        Str255 name{};
        commander->GetCommandStatus(command, enabled, usesMark, mark, name);
        return enabled;
    }

    ScratchFolder fFolder{"documents"};
    std::unique_ptr<LApplication> fApp;
    LCommander* fSavedSuper = nullptr;
    SInt16 fLayoutsRef = -1;
    SInt16 fDataRef = -1;
};

} // namespace

TEST_F(Documents, ANewDocumentIsSavedChangedAndSavedAs)
{
    TSaveChooser chooser;
    // One answer for each save dialog expected: the first Save and the Save As. The last Save must
    // not use any.
    chooser.fAnswers = {fFolder.Path("First.qvf"), fFolder.Path("Second.qvf")};
    TTextDocument* document = NewDocument();
    EXPECT_EQ(document->Name(), "Untitled Sky");
    EXPECT_TRUE(Enabled(document, cmd_Save));     // no file yet
    EXPECT_FALSE(Enabled(document, cmd_Revert));

    // Save without a file is Save As, proposing the window's title.
    document->Edit("one");
    document->HandleCommand(cmd_Save, nullptr);
    ASSERT_EQ(chooser.fProposed.size(), 1u);
    EXPECT_EQ(chooser.fProposed[0], "Untitled Sky");
    EXPECT_EQ(Contents("First.qvf"), "one");
    EXPECT_EQ(document->fSavedTypes, std::vector<OSType>{kAnyFileType});
    EXPECT_STRCASEEQ(document->Name().c_str(), fFolder.Path("First.qvf").c_str());
    // With a file and no changes there is nothing to save and nothing to go back to; the next edit
    // enables both commands again.
    EXPECT_FALSE(Enabled(document, cmd_Save));
    EXPECT_FALSE(Enabled(document, cmd_Revert));
    document->Edit("two");
    EXPECT_TRUE(Enabled(document, cmd_Save));
    EXPECT_TRUE(Enabled(document, cmd_Revert));

    // Save As moves the document to another file and leaves the first alone.
    document->Edit("three");
    document->HandleCommand(cmd_SaveAs, nullptr);
    EXPECT_EQ(Contents("First.qvf"), "one");
    EXPECT_EQ(Contents("Second.qvf"), "three");
    EXPECT_STRCASEEQ(document->Name().c_str(), fFolder.Path("Second.qvf").c_str());

    // Saving with a file asks nothing.
    document->Edit("four");
    document->HandleCommand(cmd_Save, nullptr);
    EXPECT_EQ(Contents("Second.qvf"), "four");
    EXPECT_EQ(chooser.fProposed.size(), 2u);
}

TEST_F(Documents, ClosingWithoutChangesAsksNothing)
{
    // Cancel would keep the document open, so an alert that did appear would fail both checks
    // below.
    TAlertDriver driver([](HWND dialog, TSeen&) { Click(dialog, kSaveAlertCancel); });
    TTextDocument* document = NewDocument();
    document->HandleCommand(cmd_Close, nullptr);
    EXPECT_FALSE(driver.Finish().found);
    EXPECT_FALSE(IsOpen(document));
}

TEST_F(Documents, EachAnswerToTheCloseQuestionKeepsOrSavesTheChanges)
{
    struct Case {
        SInt16 item;
        bool open;          // the document is still open afterwards
        const char* file;   // what its file holds
    };
    // Only Cancel leaves the document open, and only Save changes the file. Don't Save closes it
    // with the old text on disk.
    const Case cases[] = {
        {kSaveAlertSave, false, "changed"},
        {kSaveAlertCancel, true, "saved"},
        {kSaveAlertDontSave, false, "saved"},
    };
    for (const Case& c : cases) {
        // The item number goes into the name, so that each case starts with its own file and the
        // alert's text can be matched to it.
        const std::string name = "Close" + std::to_string(c.item) + ".qvf";
        TTextDocument* document = ChangedDocumentWithFile(name, "changed");
        // Must be running before the command is given, because the alert holds this thread until
        // it is answered.
        TAlertDriver driver([&](HWND dialog, TSeen&) { Click(dialog, c.item); });
        document->HandleCommand(cmd_Close, nullptr);
        const TSeen& seen = driver.Finish();
        ASSERT_TRUE(seen.found) << c.item;
        EXPECT_FALSE(seen.forced) << c.item;
        EXPECT_NE(seen.message.find("closing"), std::string::npos) << seen.message;
        EXPECT_NE(seen.message.find(name), std::string::npos) << seen.message;
        EXPECT_EQ(IsOpen(document), c.open) << c.item;
        EXPECT_EQ(Contents(name), c.file) << c.item;
        if (c.open) {
            EXPECT_TRUE(document->HasChanges());
        }
    }
}

TEST_F(Documents, SavingANewDocumentOnCloseNeedsAFile)
{
    TSaveChooser chooser;
    // The first attempt meets the empty path and is cancelled; the second gets a file. Both go
    // through the save alert first.
    chooser.fAnswers = {"", fFolder.Path("Kept.qvf")};
    TTextDocument* document = NewDocument();
    document->Edit("new text");
    for (int attempt = 0; attempt < 2; ++attempt) {
        TAlertDriver driver([](HWND dialog, TSeen&) { Click(dialog, kSaveAlertSave); });
        document->HandleCommand(cmd_Close, nullptr);
        ASSERT_TRUE(driver.Finish().found);
        // The save dialog cancelled: the document stays.
        if (attempt == 0) {
            ASSERT_TRUE(IsOpen(document));
        }
    }
    EXPECT_FALSE(IsOpen(document));
    EXPECT_EQ(Contents("Kept.qvf"), "new text");
}

TEST_F(Documents, AFailedSaveOnCloseKeepsTheDocument)
{
    TTextDocument* document = ChangedDocumentWithFile("Full.qvf", "changed");
    // Set only now, because the helper above needs a working save to create the file.
    document->fSaveFails = true;
    AssertionCollector quiet(true);
    TAlertDriver driver([](HWND dialog, TSeen&) { Click(dialog, kSaveAlertSave); });
    // The exception passes out through the close command, which ends before the document is
    // deleted.
    EXPECT_THROW(document->HandleCommand(cmd_Close, nullptr), ExceptionCode);
    driver.Finish();
    EXPECT_TRUE(IsOpen(document));
    EXPECT_EQ(document->fText, "changed");
}

TEST_F(Documents, AnAlertThatCannotBeShownCountsAsCancel)
{
    TTextDocument* document = ChangedDocumentWithFile("NoAlert.qvf", "changed");
    CloseData();   // alerts 201 and 202 are gone with the data folder's file
    // No driver is needed, as no alert can come up. Closing and quitting must both take this as a
    // refusal and not as leave to drop the changes.
    document->HandleCommand(cmd_Close, nullptr);
    EXPECT_TRUE(IsOpen(document));
    EXPECT_FALSE(fApp->RequestQuit(FourCharCode("ask ")));
    EXPECT_TRUE(IsOpen(document));
    EXPECT_EQ(Contents("NoAlert.qvf"), "saved");
}

TEST_F(Documents, ClosingTheWindowAsksTheDocument)
{
    TTextDocument* document = ChangedDocumentWithFile("Window.qvf", "changed");
    LWindow* window = document->GetWindow();
    // Fetched while the window exists. After the close it serves only as a key to look up, and
    // finding nothing shows that the window went with its document.
    HWND handle = window->GetWin32Window();
    {
        TAlertDriver driver([](HWND dialog, TSeen&) { Click(dialog, kSaveAlertCancel); });
        window->HandleCommand(cmd_Close, nullptr);
        ASSERT_TRUE(driver.Finish().found);
    }
    EXPECT_TRUE(IsOpen(document));
    EXPECT_EQ(LWindow::FindWindowByHandle(handle), window);
    {
        TAlertDriver driver([](HWND dialog, TSeen&) { Click(dialog, kSaveAlertDontSave); });
        window->HandleCommand(cmd_Close, nullptr);
        ASSERT_TRUE(driver.Finish().found);
    }
    EXPECT_FALSE(IsOpen(document));
    EXPECT_EQ(LWindow::FindWindowByHandle(handle), nullptr);
}

TEST_F(Documents, QuittingAndAskingCanBeCancelled)
{
    TTextDocument* document = ChangedDocumentWithFile("Quit.qvf", "changed");
    {
        TAlertDriver driver([](HWND dialog, TSeen&) { Click(dialog, kSaveAlertCancel); });
        EXPECT_FALSE(fApp->RequestQuit(FourCharCode("ask ")));
        const TSeen& seen = driver.Finish();
        ASSERT_TRUE(seen.found);
        EXPECT_NE(seen.message.find("quitting"), std::string::npos) << seen.message;
    }
    // A single Cancel stops the whole quit: the run state stays as it was, and the application can
    // be asked again below.
    EXPECT_NE(fApp->GetRunState(), programState_Quitting);
    EXPECT_TRUE(IsOpen(document));
    {
        TAlertDriver driver([](HWND dialog, TSeen&) { Click(dialog, kSaveAlertSave); });
        EXPECT_TRUE(fApp->RequestQuit(FourCharCode("ask ")));
        ASSERT_TRUE(driver.Finish().found);
    }
    EXPECT_EQ(fApp->GetRunState(), programState_Quitting);
    EXPECT_FALSE(IsOpen(document));
    EXPECT_EQ(Contents("Quit.qvf"), "changed");
}

TEST_F(Documents, QuittingWithoutAskingSavesEveryChangedDocument)
{
    TSaveChooser chooser;
    // One path is enough for two documents, since the one that has a file is saved without a
    // dialog.
    chooser.fAnswers = {fFolder.Path("Untitled.qvf")};
    TTextDocument* withFile = ChangedDocumentWithFile("Saved.qvf", "changed");
    TTextDocument* withoutFile = NewDocument();
    withoutFile->Edit("new");
    // Only watches for an alert. If one came up, Cancel would also make the quit below fail.
    TAlertDriver driver([](HWND dialog, TSeen&) { Click(dialog, kSaveAlertCancel); });
    EXPECT_TRUE(fApp->RequestQuit(FourCharCode("yes ")));
    EXPECT_FALSE(driver.Finish().found);
    EXPECT_FALSE(IsOpen(withFile));
    EXPECT_FALSE(IsOpen(withoutFile));
    EXPECT_EQ(Contents("Saved.qvf"), "changed");
    // A new document goes through Save As instead of being dropped.
    EXPECT_EQ(Contents("Untitled.qvf"), "new");
}

TEST_F(Documents, QuittingWithoutAskingStopsWhenANewDocumentGetsNoFile)
{
    TSaveChooser chooser;   // no answers: the save dialog is cancelled
    TTextDocument* document = NewDocument();
    document->Edit("new");
    EXPECT_FALSE(fApp->RequestQuit(FourCharCode("yes ")));
    // The dialog was shown once and its cancel was final: the quit neither asks again nor goes on
    // without the text.
    EXPECT_EQ(chooser.fProposed.size(), 1u);
    EXPECT_TRUE(IsOpen(document));
    EXPECT_EQ(document->fText, "new");
}

TEST_F(Documents, PrintingNeedsAPrintRecord)
{
    TTextDocument* document = NewDocument();
    {
        // Each collector lives in its own block, so that its count covers a single command.
        AssertionCollector collector;
        document->HandleCommand(cmd_PrintOne, nullptr);
        EXPECT_EQ(collector.Count("!(false)"), 1u);
        EXPECT_EQ(document->fPrints, 0);
    }
    document->GivePrintRecord();
    {
        // The framework shows no print dialog: Print never prints.
        AssertionCollector collector;
        document->HandleCommand(cmd_Print, nullptr);
        EXPECT_EQ(collector.Count("!(false)"), 1u);
        EXPECT_EQ(document->fPrints, 0);
    }
    document->HandleCommand(cmd_PrintOne, nullptr);
    EXPECT_EQ(document->fPrints, 1);
    // The record was all zeros until now, so these values were filled in by the command itself.
    EXPECT_EQ(document->PrintSettings().nFromPage, 1);
    EXPECT_EQ(document->PrintSettings().nToPage, 9999);
    EXPECT_EQ(document->PrintSettings().nCopies, 1);
}

TEST_F(Documents, TheDocumentListFollowsConstructionOrder)
{
    const LItemArray* list = nullptr;
    TTextDocument* first = NewDocument();
    TTextDocument* second = NewDocument();
    // Fetched after the documents are made, as there may be no list before the first one.
    list = LDocument::GetDocumentListForTesting();
    ASSERT_NE(list, nullptr);
    // The list is searched by the address of a base class pointer, so each document needs a
    // variable of exactly that type.
    const LDocument* firstDocument = first;
    const LDocument* secondDocument = second;
    EXPECT_LT(list->IndexOfItem(&firstDocument), list->IndexOfItem(&secondDocument));
    // Deleting a document directly must take it off the list and leave the other one there.
    delete first;
    EXPECT_FALSE(IsOpen(first));
    EXPECT_TRUE(IsOpen(second));
}
