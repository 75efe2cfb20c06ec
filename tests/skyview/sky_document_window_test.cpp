// Sky documents on the test display: new documents take the free window
// titles and closing the last one quits; a document saved, reopened and
// saved again keeps its view and its bytes; a save that fails at any step
// keeps the old file and the changes and says so; the close and quit
// questions act on each answer; a file that cannot be opened or read again
// is told and changes nothing; printing fits the sky view to the page and
// gives it back as it was.
#include "toolkit/dialog_desktop_fixture.h"

#include "duty_host.h"
#include "sky_window_fixture.h"

#include "app/ProgramClasses.h"
#include "astronomy/TSituationModel.h"
#include "astronomy/TStationaryLocation.h"
#include "core/LFile.h"
#include "core/w_MacToolbox.h"
#include "layers/TPreferences.h"
#include "layers/TSkyViewHost.h"
#include "renderer/TProjector.h"
#include "skyview/SkyDocumentFile.h"
#include "skyview/TCorvanelDoc.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "skyview/TSkyWindow.h"
#include "support/assertion_capture.h"
#include "support/big_endian_bytes.h"
#include "support/file_bytes.h"
#include "support/failing_file_steps.h"
#include "support/scratch_directory.h"
#include "toolkit/LApplication.h"
#include "toolkit/LDocApplication.h"
#include "toolkit/UModalDialogs.h"
#include "toolkit/w_LPrintDevice.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<UInt8>;
using TestSupport::FailingFileSteps;

using SkyViewTests::TDutyHost;

using TestSupport::ReadFileBytes;
using TestSupport::WriteFileBytes;

std::string TitleOf(LWindow* window)
{
    Str255 title;
    window->GetDescriptor(title);
    return std::string(reinterpret_cast<const char*>(title + 1), title[0]);
}

class SkyDocumentTest : public DialogDesktop {
protected:
    void SetUp() override
    {
        DialogDesktop::SetUp();
        RegisterProgramClasses();
        SkyViewTests::TSunlitHost* host = &fSky;
        gPlanetHost = host;
        fHandlers = std::make_unique<TLayerHandlerList>();
        fHandlers->AddHandler(new TBackgroundLayerHandler, false);
        fHandlers->AddHandler(new TProjectionEdgeLayerHandler, false);
        gHandlersWithoutApplication = fHandlers.get();
        gSkyViewHost = &fHost;
        fCreatedBefore = gDocumentsCreated;
    }
    void TearDown() override
    {
        for (TCorvanelDoc* document : std::vector<TCorvanelDoc*>(TCorvanelDoc::GetDocumentList()))
            delete document;
        gSkyViewHost = nullptr;
        gHandlersWithoutApplication = nullptr;
        fHandlers.reset();
        gPlanetHost = nullptr;
        DialogDesktop::TearDown();
    }

    FileSpec SpecOf(const std::string& name) const
    {
        // A file that is not there yet is named as well.
        FileSpec spec;
        const OSErr err = MakeFileSpecFromPath(fFolder.Path(name), spec);
        EXPECT_TRUE(err == noErr || err == fnfErr) << err;
        return spec;
    }
    // A new document that looks from a place in space: the test's Earth
    // is no body a stored location could stand on again.
    TCorvanelDoc* NewDocument()
    {
        auto* document = new TCorvanelDoc(&fTop);
        TSituation* situation = document->GetSituation();
        auto* location = new TStationaryLocation(situation);
        location->SetPosition(TVector(0.2, -0.7, 0.4));
        situation->SetViewingLocation(location);
        situation->SetChanged(false);
        return document;
    }
    static TScene* SceneOf(TCorvanelDoc* document)
    {
        return static_cast<TSkyWindow*>(document->GetWindow())->GetScene();
    }
    static void Turn(TCorvanelDoc* document, double latitude)
    {
        SceneOf(document)->fProjector->SetCentreLatitude(frame_View, latitude, true);
        document->GetSituation()->SetChanged(true);
    }
    // A saved document with its view turned since.
    TCorvanelDoc* ChangedSavedDocument(const std::string& name)
    {
        TCorvanelDoc* document = NewDocument();
        Turn(document, 0.25);
        document->SaveToFile(SpecOf(name), kAnyFileType);
        Turn(document, -0.5);
        return document;
    }

    // The error an open of the file throws, and the text of the message the
    // user was shown (empty: none).
    ExceptionCode OpenFailure(const std::string& name, std::string& outMessage)
    {
        outMessage.clear();
        TDialogScript script([&](LWindow* dialog) {
            outMessage = DescriptorOf(dialog->FindPaneWithID(kDialogMessagePaneID));
            PostKey(dialog->GetWin32Window(), VK_RETURN);
        });
        TestSupport::AssertionCollector quiet(true);
        try {
            new TCorvanelDoc(&fTop, SpecOf(name));
        } catch (ExceptionCode code) {
            return code;
        }
        return 0;
    }

    SkyViewTests::TSunlitHost fSky;
    TDutyHost fHost;
    std::unique_ptr<TLayerHandlerList> fHandlers;
    TestSupport::ScratchDirectory fFolder{"sky-documents"};
    SInt32 fCreatedBefore = 0;
};

TEST_F(SkyDocumentTest, NewDocumentsTakeTheFreeTitlesAndClosingTheLastQuits)
{
    std::vector<TCorvanelDoc*> documents;
    for (int i = 0; i < 3; ++i)
        documents.push_back(new TCorvanelDoc(&fTop));
    std::vector<std::string> titles;
    for (TCorvanelDoc* document : documents)
        titles.push_back(TitleOf(document->GetWindow()));
    EXPECT_EQ(titles, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(TCorvanelDoc::GetDocumentList(), documents);
    EXPECT_EQ(gDocumentsCreated, fCreatedBefore + 3);
    EXPECT_FALSE(documents[0]->HasChanges()) << "a new document has nothing to save";

    documents[1]->CloseWithConfirm();
    EXPECT_EQ(TitleOf((new TCorvanelDoc(&fTop))->GetWindow()), "2") << "the freed title is taken again";
    for (TCorvanelDoc* document : std::vector<TCorvanelDoc*>(TCorvanelDoc::GetDocumentList())) {
        EXPECT_TRUE(fTop.fCommands.empty()) << "no quit while a document is open";
        document->CloseWithConfirm();
    }
    EXPECT_EQ(fTop.fCommands, (std::vector<CommandT>{cmd_Quit}));
    EXPECT_EQ(gDocumentsCreated, fCreatedBefore + 4) << "the count only goes up";
}

TEST_F(SkyDocumentTest, ASavedDocumentReopensWithItsViewAndSavesTheSameBytes)
{
    TCorvanelDoc* first = NewDocument();
    Turn(first, 0.25);
    const FileSpec spec = SpecOf("Sky.qvf");
    first->SaveToFile(spec, kAnyFileType);
    EXPECT_FALSE(first->HasChanges());
    EXPECT_TRUE(first->HasFile());
    EXPECT_EQ(TitleOf(first->GetWindow()), "Sky.qvf");
    const Bytes saved = ReadFileBytes(fFolder.Path("Sky.qvf"));
    ASSERT_FALSE(saved.empty());

    Turn(first, 0.25);
    first->HandleCommand(cmd_Save, nullptr);
    EXPECT_EQ(ReadFileBytes(fFolder.Path("Sky.qvf")), saved) << "saving again gives the same bytes";

    EXPECT_EQ(TCorvanelDoc::FindDocumentOfFile(spec), first);
    auto* second = new TCorvanelDoc(&fTop, spec);
    EXPECT_EQ(TitleOf(second->GetWindow()), "Sky.qvf");
    EXPECT_FALSE(second->HasChanges());
    EXPECT_NEAR(SceneOf(second)->fProjector->GetCentreLatitude(), 0.25, 1e-9);
    ASSERT_TRUE(second->SaveCopyToFile(SpecOf("Copy.qvf")));
    const Bytes copy = ReadFileBytes(fFolder.Path("Copy.qvf"));
    ASSERT_EQ(copy.size(), saved.size());
    EXPECT_TRUE(std::equal(copy.begin() + 4 + kWindowStateSize, copy.end(), saved.begin() + 4 + kWindowStateSize))
        << "the reopened document writes what was read";
}

TEST_F(SkyDocumentTest, ACopyLeavesTheDocumentItsFileTitleAndChanges)
{
    TCorvanelDoc* document = ChangedSavedDocument("Sky.qvf");
    const Bytes saved = ReadFileBytes(fFolder.Path("Sky.qvf"));
    ASSERT_TRUE(document->SaveCopyToFile(SpecOf("Copy.qvf")));
    EXPECT_TRUE(document->HasChanges());
    EXPECT_EQ(TitleOf(document->GetWindow()), "Sky.qvf");
    EXPECT_EQ(TbFileSpecPath(document->GetFile()->GetFileSpec()), fFolder.Path("Sky.qvf"));
    EXPECT_EQ(ReadFileBytes(fFolder.Path("Sky.qvf")), saved);
    EXPECT_NE(ReadFileBytes(fFolder.Path("Copy.qvf")), saved);
}

// Whatever step fails, the old file stays whole, the document keeps its
// changes and the user is told; a save that went through is whole.
TEST_F(SkyDocumentTest, ASaveThatFailsKeepsTheOldFileAndTheChanges)
{
    TCorvanelDoc* document = ChangedSavedDocument("Sky.qvf");
    const Bytes old = ReadFileBytes(fFolder.Path("Sky.qvf"));
    for (int failAt = 1; failAt <= 8; ++failAt) {
        Turn(document, -0.5);
        bool told = false;
        Boolean saved = false;
        {
            TDialogScript script([&](LWindow* dialog) {
                told = dialog->GetPaneID() == 3057;
                PostKey(dialog->GetWin32Window(), VK_RETURN);
            });
            FailingFileSteps failing(failAt, FailingFileSteps::Mode::fromThenOn);
            saved = document->Save();
        }
        const std::string where = "step " + std::to_string(failAt);
        if (saved) {
            EXPECT_FALSE(document->HasChanges()) << where;
            EXPECT_NE(ReadFileBytes(fFolder.Path("Sky.qvf")), old) << where;
            WriteFileBytes(fFolder.Path("Sky.qvf"), old);
            continue;
        }
        EXPECT_TRUE(told) << where;
        EXPECT_TRUE(document->HasChanges()) << where;
        EXPECT_EQ(ReadFileBytes(fFolder.Path("Sky.qvf")), old) << where;
        // Closing with the answer Save stops at the failure.
        TDialogScript answer([](LWindow* dialog) { PostKey(dialog->GetWin32Window(), VK_RETURN); });
    }
}

// Save (1, Return) saves and goes, Cancel (2, Escape) keeps the document,
// Don't Save (3) goes without saving; asked once, by the dialog of closing
// or of quitting, which names the document.
TEST_F(SkyDocumentTest, TheCloseAndQuitQuestionsActOnEachAnswer)
{
    const struct {
        const char* name;
        bool quitting;
        SInt32 button;
        bool gone;
        bool saved;
    } cases[] = {
        {"close, save", false, 1, true, true},
        {"close, cancel", false, 2, false, false},
        {"close, don't save", false, 3, true, false},
        {"quit, save", true, 1, true, true},
        {"quit, cancel", true, 2, false, false},
        {"quit, don't save", true, 3, true, false},
    };
    for (const auto& c : cases) {
        TCorvanelDoc* document = ChangedSavedDocument("Sky.qvf");
        new TCorvanelDoc(&fTop);   // so that closing does not quit
        const Bytes before = ReadFileBytes(fFolder.Path("Sky.qvf"));
        SInt32 layout = 0;
        std::string question;
        TDialogScript script([&](LWindow* dialog) {
            layout = dialog->GetPaneID();
            question = DescriptorOf(dialog->FindPaneWithID(kDialogMessagePaneID));
            PostMessageA(NativeOf(dialog, c.button), BM_CLICK, 0, 0);
        });
        Boolean quitAnswer = true;
        if (c.quitting)
            quitAnswer = document->QueryQuitOwn(FourCharCode("ask "));
        else
            document->CloseWithConfirm();
        const auto& list = TCorvanelDoc::GetDocumentList();
        const bool gone = std::find(list.begin(), list.end(), document) == list.end();
        EXPECT_EQ(gone, c.gone) << c.name;
        EXPECT_EQ(layout, c.quitting ? 3054 : 3053) << c.name;
        EXPECT_NE(question.find("Sky.qvf"), std::string::npos) << c.name << ": " << question;
        EXPECT_EQ(question.find('*'), std::string::npos) << c.name;
        if (c.quitting)
            EXPECT_EQ(quitAnswer, c.gone) << c.name;
        EXPECT_EQ(ReadFileBytes(fFolder.Path("Sky.qvf")) != before, c.saved) << c.name;
        for (TCorvanelDoc* left : std::vector<TCorvanelDoc*>(list))
            delete left;
    }
    EXPECT_TRUE(fTop.fCommands.empty());
}

// Quitting with 'yes ' saves without asking; with the preference not to
// ask, or any other option, the document goes as it is.
TEST_F(SkyDocumentTest, QuittingWithoutAQuestion)
{
    const struct {
        const char* name;
        OSType option;
        Boolean askToSave;
        bool saved;
    } cases[] = {
        {"yes", FourCharCode("yes "), true, true},
        {"no", FourCharCode("no  "), true, false},
        {"not asking", FourCharCode("ask "), false, false},
    };
    for (const auto& c : cases) {
        fHost.fPreferences.fAskToSave = c.askToSave;
        TCorvanelDoc* document = ChangedSavedDocument("Sky.qvf");
        const Bytes before = ReadFileBytes(fFolder.Path("Sky.qvf"));
        TDialogScript script([](LWindow* dialog) { PostKey(dialog->GetWin32Window(), VK_ESCAPE); });
        EXPECT_TRUE(document->QueryQuitOwn(c.option)) << c.name;
        EXPECT_FALSE(script.fActed) << c.name << ": nothing is asked";
        EXPECT_EQ(ReadFileBytes(fFolder.Path("Sky.qvf")) != before, c.saved) << c.name;
    }
}

// Each failure shows its message, opens no window, makes no document and
// leaves nothing behind.
TEST_F(SkyDocumentTest, AFileThatCannotBeOpenedIsToldAndOpensNoWindow)
{
    delete ChangedSavedDocument("Sky.qvf");
    const Bytes whole = ReadFileBytes(fFolder.Path("Sky.qvf"));
    Bytes tooNew = whole;
    TestSupport::PutInt32(tooNew, 0, kCurrentDocumentVersion + 1);
    Bytes tooOld = whole;
    TestSupport::PutInt32(tooOld, 0, 1);
    WriteFileBytes(fFolder.Path("Cut.qvf"), Bytes(whole.begin(), whole.begin() + SInt32(whole.size() / 2)));
    WriteFileBytes(fFolder.Path("New.qvf"), tooNew);
    WriteFileBytes(fFolder.Path("Old.qvf"), tooOld);
    WriteFileBytes(fFolder.Path("Held.qvf"), whole);
    Bytes unknownTime = whole;
    TestSupport::PutInt32(unknownTime, 4 + kWindowStateSize, FourCharCode("Qqqq"));
    WriteFileBytes(fFolder.Path("Foreign.qvf"), unknownTime);
    HANDLE held = CreateFileA(fFolder.Path("Held.qvf").c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);

    const struct {
        const char* name;
        const char* message;
    } cases[] = {
        {"Cut.qvf", "could not be read"},
        {"New.qvf", "newer version"},
        {"Old.qvf", "older version"},
        {"Held.qvf", "in use by another program"},
        {"Foreign.qvf", "could not be read"},
    };
    const size_t windows = LWindow::WindowList().size();
    for (const auto& c : cases) {
        std::string message;
        EXPECT_NE(OpenFailure(c.name, message), 0) << c.name;
        EXPECT_NE(message.find(c.message), std::string::npos) << c.name << ": " << message;
        EXPECT_EQ(LWindow::WindowList().size(), windows) << c.name;
        EXPECT_TRUE(TCorvanelDoc::GetDocumentList().empty()) << c.name;
    }
    CloseHandle(held);
    EXPECT_EQ(gDocumentsCreated, fCreatedBefore + 1);
    std::string message;
    EXPECT_EQ(OpenFailure("Held.qvf", message), 0) << "once let go it opens";
}

TEST_F(SkyDocumentTest, RevertReadsTheFileAgainOrChangesNothing)
{
    TCorvanelDoc* document = ChangedSavedDocument("Sky.qvf");
    std::string message;
    TDialogScript script([&](LWindow* dialog) {
        message = DescriptorOf(dialog->FindPaneWithID(kDialogMessagePaneID));
        PostKey(dialog->GetWin32Window(), VK_RETURN);
    });
    const Bytes whole = ReadFileBytes(fFolder.Path("Sky.qvf"));
    Bytes tooNew = whole;
    TestSupport::PutInt32(tooNew, 0, kCurrentDocumentVersion + 1);
    WriteFileBytes(fFolder.Path("Sky.qvf"), tooNew);
    {
        TestSupport::AssertionCollector quiet(true);
        document->RevertToSaved();
    }
    EXPECT_NE(message.find("newer version"), std::string::npos) << message;
    EXPECT_NEAR(SceneOf(document)->fProjector->GetCentreLatitude(), -0.5, 1e-9);
    EXPECT_TRUE(document->HasChanges());

    WriteFileBytes(fFolder.Path("Sky.qvf"), whole);
    document->RevertToSaved();
    EXPECT_NEAR(SceneOf(document)->fProjector->GetCentreLatitude(), 0.25, 1e-9);
    EXPECT_FALSE(document->HasChanges());
}

TEST_F(SkyDocumentTest, ChartViewTogglesAndShowsItsMark)
{
    auto* document = new TCorvanelDoc(&fTop);
    for (bool on : {true, false}) {
        document->HandleCommand(cmd_ChartView, nullptr);
        Boolean enabled = false, usesMark = false;
        UInt16 mark = 0;
        Str255 name{};
        document->GetCommandStatus(cmd_ChartView, enabled, usesMark, mark, name);
        EXPECT_TRUE(enabled);
        EXPECT_EQ(bool(document->GetSituation()->fSituationSettings.fChartView), on);
        EXPECT_EQ(bool(usesMark), on);
        EXPECT_EQ(mark, on ? 18 : 0);
    }
}

// A metafile takes no print job, so the test's device marks the job and
// notes the size the sky view was printed at.
class TFrameNotingDevice : public LPrintDevice {
public:
    explicit TFrameNotingDevice(TScene* scene) : fScene(scene) {}
    int StartDocument(HDC, const DOCINFOA* info) override
    {
        fJobName = info->lpszDocName;
        return 1;
    }
    int StartPage(HDC) override { return 1; }
    int EndPage(HDC) override
    {
        fScene->GetFrameDimensions(fPrintedWidth, fPrintedHeight);
        fPrintedField = fScene->fProjector->fRadiansPerPixel * fPrintedWidth;
        ++fPages;
        return 1;
    }
    int EndDocument(HDC) override { return 1; }

    TScene* fScene;
    std::string fJobName;
    SInt16 fPrintedWidth = 0, fPrintedHeight = 0;
    double fPrintedField = 0;   // radians across the printed sky
    int fPages = 0;
};

class SkyDocumentPrinting : public SkyDocumentTest {
protected:
    void SetUp() override
    {
        SkyDocumentTest::SetUp();
        // The printout puts back the saved floating-point control word, so
        // it must be the one the test runs with.
        fSavedControlBefore = gSavedFPUControl;
        gSavedFPUControl = SaveFPUControl();
        fDocument = new TCorvanelDoc(&fTop);
        fScene = SceneOf(fDocument);
        fDevice = std::make_unique<TFrameNotingDevice>(fScene);
        HDC probe = NewPage();
        fPrintableWidth = GetDeviceCaps(probe, HORZRES);
        fPrintableHeight = GetDeviceCaps(probe, VERTRES);
        DeleteEnhMetaFile(CloseEnhMetaFile(probe));
    }
    void TearDown() override
    {
        TCorvanelDoc::SetPrintDialogForTesting(nullptr, nullptr);
        SetShiftKey(false);
        gSavedFPUControl = fSavedControlBefore;
        SkyDocumentTest::TearDown();
    }
    // A page the size of the screen, as the print dialog's device context.
    static HDC NewPage() { return CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr); }
    // Sends the command with the dialog answering as given; a dialog that
    // answers yes brings a new device context, as the system's does, which
    // the command must release.
    void RunCommand(CommandT command, Boolean chosen)
    {
        HDC page = nullptr;
        TCorvanelDoc::SetPrintDialogForTesting(
            [this, chosen, &page](PRINTDLGA& record) {
                EXPECT_EQ(record.lStructSize, sizeof(PRINTDLGA));
                EXPECT_EQ(record.Flags & (PD_RETURNDC | PD_COLLATE | PD_NOSELECTION),
                          DWORD(PD_RETURNDC | PD_COLLATE | PD_NOSELECTION));
                if (chosen)
                    record.hDC = page = NewPage();
                fDialogRuns++;
                return chosen;
            },
            fDevice.get());
        fDocument->HandleCommand(command, nullptr);
        if (page != nullptr)
            EXPECT_EQ(GetObjectType(page), 0u) << "the printer's device context was kept";
    }
    void Print(Boolean chosen) { RunCommand(cmd_Print, chosen); }
    static void SetShiftKey(bool down)
    {
        BYTE keys[256]{};
        GetKeyboardState(keys);
        keys[VK_SHIFT] = down ? 0x80 : 0;
        SetKeyboardState(keys);
    }

    TCorvanelDoc* fDocument = nullptr;
    TScene* fScene = nullptr;
    std::unique_ptr<TFrameNotingDevice> fDevice;
    SInt32 fPrintableWidth = 0, fPrintableHeight = 0;
    int fDialogRuns = 0;
    decltype(gSavedFPUControl) fSavedControlBefore{};
};

// The sky view is printed at the fitted size when print-to-fit is on and
// Shift is up, else at the page's full size; either way the fit factor is
// kept as the print scale, the page shows the screen's field, and the view
// gets back its frame, place, scale and centre exactly.
TEST_F(SkyDocumentPrinting, FitsTheSkyToThePageAndGivesTheViewBack)
{
    SInt16 width = 0, height = 0;
    fScene->GetFrameDimensions(width, height);
    SInt32 left = 0, top = 0;
    fScene->GetFramePosition(left, top);
    LView* home = fScene->GetSuperView();
    TProjector* projector = fScene->fProjector;
    const double scale = projector->fScale;
    const double latitude = projector->GetCentreLatitude(), longitude = projector->GetCentreLongitude();
    const VPoint viewSize = projector->fViewSize, centre = projector->fProjectionCentre;
    const double factor = std::min(double(fPrintableWidth) / width, double(fPrintableHeight) / height);

    struct Case {
        Boolean printToFit;
        bool shift;
        bool fitted;
    };
    for (const Case& c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}}) {
        SCOPED_TRACE(testing::Message() << "print to fit " << int(c.printToFit) << ", shift " << c.shift);
        fHost.fPreferences.fPrintOption = c.printToFit;
        SetShiftKey(c.shift);
        fDevice->fPages = 0;
        Print(true);
        SetShiftKey(false);

        EXPECT_EQ(fDevice->fPages, 1);
        EXPECT_EQ(fDevice->fJobName, TitleOf(fDocument->GetWindow()));
        EXPECT_EQ(fDevice->fPrintedWidth, c.fitted ? SInt16(width * factor) : fPrintableWidth);
        EXPECT_EQ(fDevice->fPrintedHeight, c.fitted ? SInt16(height * factor) : fPrintableHeight);
        EXPECT_DOUBLE_EQ(fScene->fPrintScale, factor);
        // The page shows the field the screen shows across its width.
        EXPECT_NEAR(fDevice->fPrintedField, width / scale, 1e-9);
        EXPECT_EQ(bool(fHost.fPreferences.fPrintOption), bool(c.printToFit));

        SInt16 widthAfter = 0, heightAfter = 0;
        fScene->GetFrameDimensions(widthAfter, heightAfter);
        SInt32 leftAfter = 0, topAfter = 0;
        fScene->GetFramePosition(leftAfter, topAfter);
        EXPECT_EQ(widthAfter, width);
        EXPECT_EQ(heightAfter, height);
        EXPECT_EQ(leftAfter, left);
        EXPECT_EQ(topAfter, top);
        EXPECT_EQ(fScene->GetSuperView(), home);
        // The page's scale and shape never reach the screen's view.
        EXPECT_EQ(fScene->fProjector, projector);
        EXPECT_EQ(projector->fScale, scale);
        EXPECT_EQ(projector->GetCentreLatitude(), latitude);
        EXPECT_EQ(projector->GetCentreLongitude(), longitude);
        EXPECT_EQ(projector->fViewSize.h, viewSize.h);
        EXPECT_EQ(projector->fViewSize.v, viewSize.v);
        EXPECT_EQ(projector->fProjectionCentre.h, centre.h);
        EXPECT_EQ(projector->fProjectionCentre.v, centre.v);
    }
}

// A cancelled dialog prints nothing and leaves the print-to-fit setting,
// even with Shift held.
TEST_F(SkyDocumentPrinting, ACancelledDialogPrintsNothingAndKeepsTheSetting)
{
    for (Boolean printToFit : {Boolean(true), Boolean(false)}) {
        fHost.fPreferences.fPrintOption = printToFit;
        SetShiftKey(true);
        Print(false);
        SetShiftKey(false);
        EXPECT_EQ(bool(fHost.fPreferences.fPrintOption), bool(printToFit));
    }
    EXPECT_EQ(fDialogRuns, 2);
    EXPECT_EQ(fDevice->fPages, 0);
    EXPECT_EQ(fScene->fPrintScale, 1.0);
}

// Print Setup runs the print dialog to choose the printer and prints
// nothing; the next print asks again with the same record.
TEST_F(SkyDocumentPrinting, PrintSetupChoosesThePrinterAndPrintsNothing)
{
    Boolean enabled = false, usesMark = false;
    UInt16 mark = 0;
    Str255 name{};
    fDocument->GetCommandStatus(cmd_PageSetup, enabled, usesMark, mark, name);
    EXPECT_TRUE(enabled);
    const double scale = fScene->fProjector->fScale;
    for (Boolean chosen : {Boolean(true), Boolean(false)})
        RunCommand(cmd_PageSetup, chosen);
    EXPECT_EQ(fDialogRuns, 2);
    EXPECT_EQ(fDevice->fPages, 0);
    EXPECT_EQ(fScene->fProjector->fScale, scale);
    Print(true);
    EXPECT_EQ(fDialogRuns, 3);
    EXPECT_EQ(fDevice->fPages, 1);
}

} // namespace
