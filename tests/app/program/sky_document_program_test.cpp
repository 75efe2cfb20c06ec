// Sky documents in the running application: New opens sky windows "1",
// "2", "3" with sky inside the disc; a document saved, closed and opened
// again shows the same picture and saves the same bytes; opening it while
// it is open brings it to the front; a damaged file, one too new and one
// that another program is writing each show their message and open no
// window.
#include "application_program.h"

#include "app/TXApplication.h"
#include "astronomy/TFlowingTime.h"
#include "astronomy/TSituationModel.h"
#include "astronomy/TTimeFlowHost.h"
#include "core/LFile.h"
#include "skyview/TCorvanelDoc.h"
#include "skyview/TSituation.h"
#include "support/big_endian_bytes.h"
#include "support/file_bytes.h"
#include "toolkit/LDocApplication.h"
#include "toolkit/LWindow.h"
#include "toolkit/UModalDialogs.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace AppProgram {
namespace {

using Bytes = std::vector<UInt8>;

// Above the sky, the toolbar; below it and to its right, the readouts and
// the scroll bars.
constexpr int kToolbarBand = 40;
constexpr int kBottomBand = 24;

using TestSupport::ReadFileBytes;
using TestSupport::WriteFileBytes;

std::string FullPath(const std::string& name)
{
    char folder[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof folder, folder);
    return std::string(folder) + "\\" + name;
}

FileSpec SpecOf(const std::string& name)
{
    FileSpec spec{};
    MakeFileSpecFromPath(FullPath(name), spec);
    return spec;
}

// The shown modal window, if any.
LWindow* ShownModal()
{
    for (LWindow* window : LWindow::WindowList())
        if (window->HasAttribute(windAttr_Modal) && window->IsShownOnScreen())
            return window;
    return nullptr;
}

class SkyDocuments : public ApplicationProgram {
protected:
    void TearDown() override
    {
        // Deleted, not closed: closing the last one would quit.
        for (TCorvanelDoc* document : std::vector<TCorvanelDoc*>(TCorvanelDoc::GetDocumentList()))
            delete document;
        PumpUntilIdle();
        ApplicationProgram::TearDown();
    }

    // A new document whose time stands still, so that its picture stays:
    // at 18:30 UT on 15 December 2026 the sky of the data folder's home
    // place is in late twilight, a deep blue whatever the hour of the run.
    static constexpr double kStillDate = 2461390.2708333;

    static std::pair<TCorvanelDoc*, HWND> NewStillDocument(const std::string& title)
    {
        PostCommand(cmd_New);
        HWND window = WaitForWindow(title);
        if (window == nullptr || TCorvanelDoc::GetDocumentList().empty())
            return {nullptr, nullptr};
        TCorvanelDoc* document = TCorvanelDoc::GetDocumentList().back();
        TSituation* situation = document->GetSituation();
        situation->fTime->SetFlowCommand(cmd_StopTime, false);
        situation->fTime->SetFlowingDate(kStillDate, situation);
        PumpUntilIdle();
        return {document, window};
    }
};

TEST_F(SkyDocuments, NewOpensNumberedSkyWindowsWithSkyInsideTheDisc)
{
    auto [document, first] = NewStillDocument("1");
    ASSERT_NE(first, nullptr);
    const TRgbImage image = CaptureToPng(first, "new-sky-window.png");
    // At the standard field the sky's disc covers the whole view: the
    // night sky's blue from side to side under the toolbar.
    for (int x = image.width / 10; x < image.width * 9 / 10; x += image.width / 10) {
        const TRgbPixel sky = image.At(x, image.height / 2);
        EXPECT_TRUE(sky.blue > 16 && sky.blue > 2 * sky.red && sky.blue > 2 * sky.green) << x << ": " << PixelText(sky);
    }
    EXPECT_NE(NewStillDocument("2").second, nullptr);
    EXPECT_NE(NewStillDocument("3").second, nullptr);
    EXPECT_EQ(TCorvanelDoc::GetDocumentList().size(), 3u);
}

TEST_F(SkyDocuments, ASavedDocumentReopensToTheSamePictureAndBytes)
{
    auto [document, window] = NewStillDocument("1");
    ASSERT_NE(window, nullptr);
    NewStillDocument("2");   // so that closing the first does not quit
    const TRgbImage before = CaptureToPng(window, "before-save.png");
    const FileSpec spec = SpecOf("Saved.qvf");
    document->SaveToFile(spec, kAnyFileType);
    const Bytes saved = ReadFileBytes(FullPath("Saved.qvf"));
    ASSERT_FALSE(saved.empty());
    document->CloseWithConfirm();
    PumpUntilIdle();
    EXPECT_EQ(FindShownWindow("Saved.qvf"), nullptr);

    App().OpenDocumentFile(spec);
    HWND again = WaitForWindow("Saved.qvf");
    ASSERT_NE(again, nullptr);
    const TRgbImage after = CaptureToPng(again, "reopened.png");
    EXPECT_EQ(after.width, before.width);
    EXPECT_EQ(after.height, before.height);
    // The sky itself: the toolbar and the readouts show which window is
    // active and are left out.
    int differing = 0;
    for (int y = kToolbarBand; y < before.height - kBottomBand; ++y)
        for (int x = 0; x < before.width - kBottomBand; ++x)
            differing += after.At(x, y) == before.At(x, y) ? 0 : 1;
    EXPECT_EQ(differing, 0) << "the reopened document shows the saved sky";
    TCorvanelDoc* reopened = TCorvanelDoc::FindDocumentOfFile(spec);
    ASSERT_NE(reopened, nullptr);
    ASSERT_TRUE(reopened->Save());
    EXPECT_EQ(ReadFileBytes(FullPath("Saved.qvf")), saved) << "saving again gives the same bytes";

    const size_t documents = TCorvanelDoc::GetDocumentList().size();
    App().OpenDocumentFile(spec);
    EXPECT_EQ(TCorvanelDoc::GetDocumentList().size(), documents) << "an open document is not opened twice";
}

TEST_F(SkyDocuments, FilesThatCannotBeOpenedShowTheirMessageAndNoWindow)
{
    auto [document, window] = NewStillDocument("1");
    ASSERT_NE(window, nullptr);
    document->SaveToFile(SpecOf("Whole.qvf"), kAnyFileType);
    const Bytes whole = ReadFileBytes(FullPath("Whole.qvf"));
    Bytes tooNew = whole;
    TestSupport::PutInt32(tooNew, 0, kCurrentDocumentVersion + 1);
    WriteFileBytes(FullPath("Cut.qvf"), Bytes(whole.begin(), whole.begin() + SInt32(whole.size() / 2)));
    WriteFileBytes(FullPath("New.qvf"), tooNew);
    WriteFileBytes(FullPath("Held.qvf"), whole);
    HANDLE held = CreateFileA(FullPath("Held.qvf").c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);

    const struct {
        const char* name;
        const char* message;
    } cases[] = {
        {"Cut.qvf", "could not be read"},
        {"New.qvf", "newer version"},
        {"Held.qvf", "in use by another program"},
    };
    for (const auto& c : cases) {
        const size_t windows = LWindow::WindowList().size();
        std::string message;
        ExceptionCode code = 0;
        {
            // A file cut short is reported by the stream that falls short
            // as well: that report is the damaged file's, not a fault.
            TestSupport::AssertionCollector shortReads(true);
            TInModalLoop answer([&] {
                LWindow* dialog = ShownModal();
                if (dialog == nullptr)
                    return false;
                if (LPane* caption = dialog->FindPaneWithID(kDialogMessagePaneID)) {
                    Str255 text;
                    caption->GetDescriptor(text);
                    message.assign(reinterpret_cast<const char*>(text + 1), text[0]);
                }
                PostMessageA(dialog->GetWin32Window(), WM_CLOSE, 0, 0);
                return true;
            });
            try {
                App().OpenDocumentFile(SpecOf(c.name));
            } catch (ExceptionCode thrown) {
                code = thrown;
            }
        }
        PumpUntilIdle();
        EXPECT_NE(code, 0) << c.name;
        EXPECT_NE(message.find(c.message), std::string::npos) << c.name << ": " << message;
        EXPECT_EQ(LWindow::WindowList().size(), windows) << c.name;
        EXPECT_EQ(FindShownWindow(c.name), nullptr) << c.name;
    }
    CloseHandle(held);
}

} // namespace
} // namespace AppProgram
