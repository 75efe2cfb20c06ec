// Revert asks through the question dialog 3091, naming the document in the
// data folder's text; only OK rereads the file, every other way out keeps
// the changes. A script on the loop queue reads and answers the dialog.
#include "dialog_desktop_fixture.h"

#include "core/LFile.h"
#include "core/LString.h"
#include "toolbox/TbMemory.h"
#include "toolkit/LFileWindowDocument.h"
#include "toolkit/UModalDialogs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// A document whose file holds one line of text.
class TLineDocument : public LFileWindowDocument {
public:
    TLineDocument(LCommander* super, const FileSpec& spec) : LFileWindowDocument(super)
    {
        mFile = new LFile(spec);
        mHasFile = 1;
    }
    void Edit(const std::string& text)
    {
        fText = text;
        SetHasChanges(true);
    }
    void RevertToSaved() override
    {
        mFile->OpenDataFile(kFileReadPermission);
        Handle data = mFile->ReadDataFile();
        mFile->CloseDataFile();
        fText.assign(*data, size_t(TbGetHandleSize(data)));
        TbDisposeHandle(data);
        SetHasChanges(false);
    }

    std::string fText;
};

class DocumentRevert : public DialogDesktop {
protected:
    void SetUp() override
    {
        DialogDesktop::SetUp();
        char folder[MAX_PATH] = {};
        GetTempPathA(sizeof folder, folder);
        fPath = std::string(folder) + "Corvanel revert test.qvf";
        FILE* file = std::fopen(fPath.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("saved", file);
        std::fclose(file);
        ASSERT_EQ(MakeFileSpecFromPath(fPath, fSpec), noErr);
    }
    void TearDown() override
    {
        DialogDesktop::TearDown();
        DeleteFileA(fPath.c_str());
    }

    std::string fPath;
    FileSpec fSpec;
};

} // namespace

TEST_F(DocumentRevert, OnlyOKRereadsTheFile)
{
    const struct {
        const char* what;
        void (*answer)(LWindow*);
        const char* text;       // the document's text afterwards
    } cases[] = {
        {"Escape", [](LWindow* dialog) { PostKey(dialog->GetWin32Window(), VK_ESCAPE); }, "changed"},
        {"close box",
         [](LWindow* dialog) { PostMessageA(dialog->GetWin32Window(), WM_SYSCOMMAND, SC_CLOSE, 0); },
         "changed"},
        {"Return", [](LWindow* dialog) { PostKey(dialog->GetWin32Window(), VK_RETURN); }, "saved"},
    };
    TLineDocument document(&fTop, fSpec);
    for (const auto& c : cases) {
        document.Edit("changed");
        std::string question;
        TDialogScript script([&](LWindow* dialog) {
            question = DescriptorOf(dialog->FindPaneWithID(kDialogMessagePaneID));
            c.answer(dialog);
        });
        document.HandleCommand(cmd_Revert, nullptr);
        EXPECT_TRUE(script.fActed) << c.what;
        EXPECT_FALSE(script.fForced) << c.what;
        EXPECT_EQ(document.fText, c.text) << c.what;
        EXPECT_EQ(document.HasChanges(), std::string(c.text) == "changed") << c.what;
        // The question names the document where its text has a "*".
        EXPECT_NE(question.find(fPath), std::string::npos) << question;
        EXPECT_EQ(question.find('*'), std::string::npos) << question;
    }
    EXPECT_TRUE(LWindow::WindowList().empty());
}
