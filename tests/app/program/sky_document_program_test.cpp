// Sky documents in the running application: New opens sky windows "1",
// "2", "3" with sky inside the disc; a document saved, closed and opened
// again shows the same picture, at 32 bits and at 16, and saves the same
// bytes; opening it while it is open, also through DDE, brings it to the
// front; a damaged file, one too new and one that another program is
// writing each show their message and open no window.
#include "sky_document_fixture.h"

#include "app/TXApplication.h"
#include "skyview/TCorvanelDoc.h"
#include "support/big_endian_bytes.h"
#include "support/dde_client.h"
#include "support/file_bytes.h"
#include "toolbox/TbMenus.h"
#include "toolkit/LMenu.h"
#include "toolkit/LMenuBar.h"
#include "toolkit/UDesktop.h"
#include "toolkit/UModalDialogs.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <future>
#include <string>
#include <vector>

namespace AppProgram {
namespace {

using Bytes = std::vector<UInt8>;

using TestSupport::ReadFileBytes;
using TestSupport::WriteFileBytes;

TEST_F(SkyDocuments, NewOpensNumberedSkyWindowsWithSkyInsideTheDisc)
{
    auto [document, first] = NewStillDocument("1");
    ASSERT_NE(first, nullptr);
    for (OSType format : kDepths) {
        SCOPED_TRACE(DepthText(format) + " bits");
        const TRgbImage image = CaptureSky(document, first, "new-sky-window", format);
        // At the standard field the sky's disc covers the whole view: the
        // night sky's blue from side to side under the toolbar.
        for (int x = image.width / 10; x < image.width * 9 / 10; x += image.width / 10) {
            const TRgbPixel sky = image.At(x, image.height / 2);
            EXPECT_TRUE(sky.blue > 16 && sky.blue > 2 * sky.red && sky.blue > 2 * sky.green)
                << x << ": " << PixelText(sky);
        }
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
    std::vector<TRgbImage> before;
    for (OSType format : kDepths)
        before.push_back(CaptureSky(document, window, "before-save", format));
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
    TCorvanelDoc* reopened = TCorvanelDoc::FindDocumentOfFile(spec);
    ASSERT_NE(reopened, nullptr);
    for (size_t depth = 0; depth < before.size(); ++depth) {
        SCOPED_TRACE(DepthText(kDepths[depth]) + " bits");
        const TRgbImage after = CaptureSky(reopened, again, "reopened", kDepths[depth]);
        EXPECT_EQ(SkyPixelsDiffering(after, before[depth]), 0) << "the reopened document shows the saved sky";
    }
    ASSERT_TRUE(reopened->Save());
    EXPECT_EQ(ReadFileBytes(FullPath("Saved.qvf")), saved) << "saving again gives the same bytes";

    const size_t documents = TCorvanelDoc::GetDocumentList().size();
    App().OpenDocumentFile(spec);
    EXPECT_EQ(TCorvanelDoc::GetDocumentList().size(), documents) << "an open document is not opened twice";
}

// Another program (the shell, a second start of this one) asks through
// DDE to open a document that is open already: its window comes to the
// front and no second copy opens.
TEST_F(SkyDocuments, ADdeOpenOfAnOpenDocumentBringsItToTheFront)
{
    auto [document, window] = NewStillDocument("1");
    ASSERT_NE(window, nullptr);
    document->SaveToFile(SpecOf("Front.qvf"), kAnyFileType);
    ASSERT_EQ(WaitForWindow("Front.qvf"), window);
    auto [other, otherWindow] = NewStillDocument("1");
    ASSERT_NE(otherWindow, nullptr);
    ASSERT_EQ(UDesktop::FrontRegularWindow(), other->GetWindow());
    const size_t documents = TCorvanelDoc::GetDocumentList().size();

    const std::string command = "Open(\"" + FullPath("Front.qvf") + "\")";
    std::future<TestSupport::TDdeClientRun> client =
        std::async(std::launch::async, TestSupport::RunDdeClient, std::string("System"), std::vector{command});
    EXPECT_TRUE(PumpUntil([&] { return client.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    const TestSupport::TDdeClientRun run = client.get();
    PumpUntilIdle();

    ASSERT_TRUE(run.connected);
    ASSERT_EQ(run.answers.size(), 1u);
    EXPECT_TRUE(run.answers[0].acknowledged);
    EXPECT_EQ(UDesktop::FrontRegularWindow(), document->GetWindow());
    EXPECT_EQ(GetActiveWindow(), window);
    EXPECT_EQ(TCorvanelDoc::GetDocumentList().size(), documents);
}

// Each sky window's item in the Window menu brings it to the front, out of
// the task bar when it was minimised, and the front one's item has the
// bullet.
class SkyDocumentsWindowMenu : public SkyDocuments {
protected:
    void ChooseEachWindowFromTheWindowMenu(bool minimiseTheFirst);
};

// Long enough for the window manager's late restacking after a restore.
constexpr DWORD kWindowManagerSettleMs = 400;

void SkyDocumentsWindowMenu::ChooseEachWindowFromTheWindowMenu(bool minimiseTheFirst)
{
    auto [first, firstWindow] = NewStillDocument("1");
    auto [second, secondWindow] = NewStillDocument("2");
    ASSERT_NE(firstWindow, nullptr);
    ASSERT_NE(secondWindow, nullptr);
    LMenu* menu = gMenuBarObject->MenuWithID(kWindowMenuID);
    const CommandT firstCommand = menu->CommandForItem(App().FindWindowMenuItem(first->GetWindow()));
    const CommandT secondCommand = menu->CommandForItem(App().FindWindowMenuItem(second->GetWindow()));
    ASSERT_NE(firstCommand, secondCommand);
    const auto markOf = [&](CommandT command) {
        Boolean enabled = false, usesMark = false;
        UInt16 mark = 0;
        Str255 name{};
        App().GetCommandStatus(command, enabled, usesMark, mark, name);
        EXPECT_TRUE(enabled);
        return mark;
    };
    if (minimiseTheFirst) {
        ShowWindow(firstWindow, SW_MINIMIZE);
        // The window manager confirms the minimising later; a restore
        // before that is undone by it, whatever the program does.
        EXPECT_TRUE(PumpUntilHeld([&] { return IsIconic(firstWindow) && GetActiveWindow() == secondWindow; },
                                  kWindowManagerSettleMs));
        PumpUntilIdle();
    }

    const struct {
        CommandT command;
        TCorvanelDoc* document;
        HWND window;
    } steps[] = {{firstCommand, first, firstWindow}, {secondCommand, second, secondWindow}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.command);
        PostCommand(step.command);
        // The window manager restores, activates and restacks in its own
        // time, each step as it comes, and a restored window may pass
        // through the front before it settles there.
        PumpUntilHeld([&] {
            return GetActiveWindow() == step.window && !IsIconic(step.window) &&
                   UDesktop::FrontRegularWindow() == step.document->GetWindow();
        }, kWindowManagerSettleMs);
        PumpUntilIdle();
        EXPECT_EQ(UDesktop::FrontRegularWindow(), step.document->GetWindow());
        EXPECT_EQ(GetActiveWindow(), step.window);
        EXPECT_FALSE(IsIconic(step.window));
        EXPECT_EQ(markOf(step.command), kFrontWindowMark);
        EXPECT_EQ(markOf(step.command == firstCommand ? secondCommand : firstCommand), 0);
    }
}

TEST_F(SkyDocumentsWindowMenu, AnItemBringsItsWindowToTheFront)
{
    ChooseEachWindowFromTheWindowMenu(false);
}

// A minimised window comes back restored, active and in front, with the
// bullet on its item.
TEST_F(SkyDocumentsWindowMenu, AnItemRestoresAMinimisedWindowToTheFront)
{
    ChooseEachWindowFromTheWindowMenu(true);
}

// The window manager can leave a window in front while another is active,
// for a moment after a restore: choosing the front one activates it.
TEST_F(SkyDocumentsWindowMenu, AnItemActivatesItsWindowInFrontButNotActive)
{
    auto [first, firstWindow] = NewStillDocument("1");
    auto [second, secondWindow] = NewStillDocument("2");
    ASSERT_NE(firstWindow, nullptr);
    ASSERT_NE(secondWindow, nullptr);
    PumpUntilIdle();
    // Made and checked between turns: the window manager would restack at
    // the next one, as it does after its own steps.
    SetActiveWindow(firstWindow);
    SetWindowPos(secondWindow, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ASSERT_EQ(UDesktop::FrontRegularWindow(), second->GetWindow());
    ASSERT_EQ(GetActiveWindow(), firstWindow);

    LMenu* menu = gMenuBarObject->MenuWithID(kWindowMenuID);
    const CommandT command = menu->CommandForItem(App().FindWindowMenuItem(second->GetWindow()));
    SendCommand(command);
    EXPECT_EQ(GetActiveWindow(), secondWindow);
    EXPECT_EQ(UDesktop::FrontRegularWindow(), second->GetWindow());
    PumpUntilIdle();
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
