// The data-tool commands as the user meets them: the tools this version
// lacks say so in a message, the custom catalogue command asks for a text
// file (answered here by a scripted chooser) and converts what was chosen,
// and no tool command is enabled while a modal window is up.
#include "tool_desktop.h"

#include "core/LFileStream.h"
#include "core/LStream.h"
#include "core/w_UFileChooser.h"
#include "datatools/TConverterCommander.h"
#include "toolkit/LModalDialogHandler.h"

#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace ToolTests;

namespace {

// Answers the open dialog with a path, or cancels it when the path is empty.
class TScriptedChooser : public UFileChooser {
public:
    explicit TScriptedChooser(std::string answer) : fAnswer(std::move(answer)), fPrevious(Install(this)) {}
    ~TScriptedChooser() override { Install(fPrevious); }

    bool Choose(OPENFILENAMEA& block, bool open, DWORD& outError) override
    {
        ++fAsked;
        fOpen = open;
        fFilter.assign(block.lpstrFilter, FilterLength(block.lpstrFilter));
        outError = 0;
        if (fAnswer.empty())
            return false;
        std::strncpy(block.lpstrFile, fAnswer.c_str(), block.nMaxFile);
        const std::size_t slash = fAnswer.find_last_of('\\');
        std::strncpy(block.lpstrFileTitle, fAnswer.c_str() + slash + 1, block.nMaxFileTitle);
        return true;
    }
    void TellUser(const char*) override {}

    static std::size_t FilterLength(const char* filter)
    {
        std::size_t length = 0;
        while (filter[length] != 0 || filter[length + 1] != 0)
            ++length;
        return length + 1;
    }

    int fAsked = 0;
    bool fOpen = false;
    std::string fFilter;

private:
    std::string fAnswer;
    UFileChooser* fPrevious;
};

// The commander with the conversion itself replaced by a note of the text
// it was given, and of whether the other windows were disabled meanwhile.
class TNotingCommander : public TConverterCommander {
public:
    void ConvertCatalogue(LStream& stream) override
    {
        ++fConversions;
        fStartMarker = stream.GetMarker();
        std::string text(std::size_t(stream.GetLength()), '\0');
        SInt32 count = SInt32(text.size());
        stream.GetBytes(text.data(), count);
        fText = text;
        fOtherEnabled = IsWindowEnabled(fOther) != FALSE;
    }

    HWND fOther = nullptr;
    int fConversions = 0;
    SInt32 fStartMarker = -1;
    std::string fText;
    bool fOtherEnabled = true;
};

class ConverterCommands : public ToolDesktop {
protected:
    TNotingCommander fCommander;
};

} // namespace

TEST_F(ConverterCommands, ToolsThisVersionLacksSaySoAndAreHandled)
{
    const struct {
        CommandT command;
        const char* message;
    } cases[] = {
        // Nobody holds a key here: the line-list command's plain tool.
        {cmd_ConvertLineList, "Converting a city list into the locations file is not available in this "
                              "version."},
    };
    for (const auto& c : cases) {
        TMessageScript script;
        EXPECT_TRUE(fCommander.HandleCommand(c.command, nullptr)) << c.command;
        EXPECT_TRUE(script.fAnswered) << c.command;
        EXPECT_FALSE(script.fForced) << c.command;
        EXPECT_EQ(script.fTitle, "Not Available") << c.command;
        EXPECT_EQ(script.fMessage, c.message) << c.command;
    }
    EXPECT_EQ(fCommander.fConversions, 0);
}

TEST_F(ConverterCommands, TheCatalogueCommandConvertsTheChosenTextFromItsStart)
{
    TestSupport::ScratchDirectory folder("converter-commands");
    folder.WriteText("Stars.txt", "Name My Stars\r\nCount 1\r\n");
    TScriptedChooser chooser(folder.Path("Stars.txt"));
    TMessageScript script;
    LCommander top(nullptr);
    LModalDialogHandler other(kMessageDialogLayout, &top);
    fCommander.fOther = other.GetDialog()->GetWin32Window();

    EXPECT_TRUE(fCommander.HandleCommand(cmd_ConvertCustomCatalogue, nullptr));
    EXPECT_EQ(chooser.fAsked, 1);
    EXPECT_TRUE(chooser.fOpen);
    // Text files first, and every file on offer.
    EXPECT_EQ(chooser.fFilter, std::string("Text Files (*.txt)\0*.txt\0All Files (*.*)\0*.*\0", 45));
    EXPECT_EQ(fCommander.fConversions, 1);
    EXPECT_EQ(fCommander.fStartMarker, 0);
    EXPECT_EQ(fCommander.fText, "Name My Stars\r\nCount 1\r\n");
    // The other windows were disabled during the conversion and are back.
    EXPECT_FALSE(fCommander.fOtherEnabled);
    EXPECT_TRUE(IsWindowEnabled(fCommander.fOther));
    EXPECT_FALSE(script.fAnswered);
    // The file was closed at the end: it can be removed.
    EXPECT_TRUE(DeleteFileA(folder.Path("Stars.txt").c_str()));
}

TEST_F(ConverterCommands, ACancelledChoiceConvertsNothingAndSaysNothing)
{
    TScriptedChooser chooser("");
    TMessageScript script;
    EXPECT_TRUE(fCommander.HandleCommand(cmd_ConvertCustomCatalogue, nullptr));
    EXPECT_EQ(chooser.fAsked, 1);
    EXPECT_EQ(fCommander.fConversions, 0);
    EXPECT_FALSE(script.fAnswered);
}

TEST_F(ConverterCommands, AChosenFileThatCannotBeOpenedIsNamedInAMessage)
{
    TestSupport::ScratchDirectory folder("converter-commands");
    TScriptedChooser chooser(folder.Path("Gone.txt"));
    TMessageScript script;
    EXPECT_TRUE(fCommander.HandleCommand(cmd_ConvertCustomCatalogue, nullptr));
    EXPECT_EQ(fCommander.fConversions, 0);
    EXPECT_TRUE(script.fAnswered);
    EXPECT_EQ(script.fTitle, "Cannot Open the File");
    EXPECT_EQ(script.fMessage, "The file \x93Gone.txt\x94 could not be opened for reading.");
}

TEST_F(ConverterCommands, NoToolIsEnabledWhileAModalWindowIsUp)
{
    LCommander top(nullptr);
    LModalDialogHandler* handler = nullptr;
    TFeedbackWindow* window = TFeedbackWindow::MakeWithHandler(&top, handler);
    ASSERT_NE(window, nullptr);
    window->ShowPane();
    window->ActivatePane();
    for (CommandT command : {cmd_ConvertSAOCatalogue, cmd_ConvertLineList, cmd_MergeSAOCatalogue,
                             cmd_ConvertCustomCatalogue}) {
        Boolean enabled = true, usesMark = true;
        UInt16 mark = 0;
        Str255 name{};
        fCommander.GetCommandStatus(command, enabled, usesMark, mark, name);
        EXPECT_FALSE(enabled) << command;
    }
    delete handler;
}
