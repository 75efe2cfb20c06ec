// The open and save dialogs, answered by a scripted chooser: what the
// dialog is asked with, and what becomes of each kind of answer.
#include "core/LFile.h"
#include "core/w_LFileDialog.h"
#include "core/w_MacToolbox.h"
#include "core/w_UFileChooser.h"

#include "support/file_scratch_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace FileTests;
using namespace std::string_literals;

namespace {

// Answers each dialog as told and remembers how it was asked.
class ScriptedChooser : public UFileChooser {
public:
    // Puts itself in place of the current chooser and remembers that one, so the destructor can
    // restore it. Choosers must therefore go away in the reverse order of their creation.
    ScriptedChooser() : fPrevious(Install(this)) {}
    ~ScriptedChooser() override { Install(fPrevious); }

    bool Choose(OPENFILENAMEA& block, bool open, DWORD& outError) override
    {
        fLog.push_back("choose");
        fOpen = open;
        fFlags = block.Flags;
        fOwner = block.hwndOwner;
        // Copied before the answer is written, because the same buffer carries the suggested name
        // in and the chosen path out.
        fInitialFile = block.lpstrFile;
        fFileSize = block.nMaxFile;
        fTitleSize = block.nMaxFileTitle;
        // A null pointer is logged as "(none)", which keeps it distinct from an empty string.
        fInitialFolder = block.lpstrInitialDir != nullptr ? block.lpstrInitialDir : "(none)";
        fTitle = block.lpstrTitle != nullptr ? block.lpstrTitle : "(none)";
        fDefaultExtension = block.lpstrDefExt != nullptr ? block.lpstrDefExt : "(none)";
        fFilter = FilterOf(block.lpstrFilter);
        // Thrown after the request has been recorded, so a test can look at how the dialog was
        // asked even when it fails.
        if (fThrow)
            throw ExceptionCode(userCanceledErr);
        outError = fError;
        // An empty answer path plays a dialog that returned no file: a Cancel if fError is 0,
        // otherwise a failure with that code.
        if (fAnswerPath.empty())
            return false;
        // strncpy adds no closing zero to a text that fills the buffer, so scripted answers have
        // to be shorter than the sizes in the block.
        std::strncpy(block.lpstrFile, fAnswerPath.c_str(), block.nMaxFile);
        std::strncpy(block.lpstrFileTitle, fAnswerTitle.c_str(), block.nMaxFileTitle);
        return true;
    }

    void TellUser(const char* message) override { fToldUser.push_back(message); }

    // The filter list up to its closing pair of zero bytes.
    static std::string FilterOf(const char* filter)
    {
        if (filter == nullptr)
            return "(none)";
        const char* end = filter;
        // Single zeros separate the entries of the list, so the search passes over them and stops
        // at the first of two in a row.
        while (end[0] != 0 || end[1] != 0)
            ++end;
        // The two closing zeros are part of the result, so a test also sees whether the list was
        // ended properly.
        return std::string(filter, size_t(end - filter) + 2);
    }

    UFileChooser* fPrevious;
    std::string fAnswerPath, fAnswerTitle;
    DWORD fError = 0;
    bool fThrow = false;

    std::vector<std::string> fLog;
    std::vector<std::string> fToldUser;
    bool fOpen = false;
    DWORD fFlags = 0;
    HWND fOwner = nullptr;
    std::string fInitialFile, fInitialFolder, fTitle, fDefaultExtension, fFilter;
    DWORD fFileSize = 0, fTitleSize = 0;
};

std::string Text(const LString& text)
{
    return std::string(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length());
}

// The chooser is installed for the whole test and is destroyed before the folder, in reverse order
// of declaration.
class FileDialogs : public testing::Test {
protected:
    ScratchFolder fFolder{"dialogs"};
    ScriptedChooser fChooser;
};

} // namespace

TEST_F(FileDialogs, AFreshDialogAsksForTheProgramsDocuments)
{
    LFileDialog dialog;
    // Spec and title start with old contents, so the checks at the end can show that a cancelled
    // dialog clears them.
    FileSpec spec = fFolder.Spec("left over");
    LString255 title("left over");
    EXPECT_FALSE(dialog.AskOpenFile(spec, title));

    EXPECT_TRUE(fChooser.fOpen);
    // OFN_EXPLORER and OFN_FILEMUSTEXIST: an open dialog accepts existing files.
    EXPECT_EQ(fChooser.fFlags, 0x81000u);
    EXPECT_EQ(fChooser.fOwner, gAppWindow);
    // The s suffix keeps the zeros inside the literal; as a plain C string it would end at the
    // first one.
    EXPECT_EQ(fChooser.fFilter, "Corvanel Files (*.QVF)\0*.qvf\0\0"s);
    EXPECT_EQ(fChooser.fDefaultExtension, "txt");
    EXPECT_EQ(fChooser.fInitialFile, "");
    EXPECT_EQ(fChooser.fInitialFolder, "(none)");
    EXPECT_EQ(fChooser.fTitle, "(none)");
    EXPECT_EQ(fChooser.fFileSize, 1024u);
    EXPECT_EQ(fChooser.fTitleSize, 256u);

    // A cancelled dialog leaves nothing of the earlier answer.
    EXPECT_EQ(Text(title), "");
    EXPECT_EQ(TbFileSpecPath(spec), "");
    EXPECT_TRUE(fChooser.fToldUser.empty());
}

TEST_F(FileDialogs, SaveDialogsSuggestANameLongerThanOneCharacter)
{
    LFileDialog dialog;
    FileSpec spec;
    LString255 title;
    dialog.AskSaveFile(spec, title, PascalText("Orion"));
    EXPECT_FALSE(fChooser.fOpen);
    // OFN_EXPLORER, OFN_NOREADONLYRETURN and OFN_OVERWRITEPROMPT: Windows asks before an existing
    // file is replaced.
    EXPECT_EQ(fChooser.fFlags, 0x88002u);
    EXPECT_EQ(fChooser.fInitialFile, "Orion");
    dialog.AskSaveFile(spec, title, PascalText("x"));
    // The single character is dropped, and the name from the call before must not show through
    // either.
    EXPECT_EQ(fChooser.fInitialFile, "");
}

TEST_F(FileDialogs, StartFolderAndTitleAreHandedOn)
{
    LFileDialog dialog;
    dialog.SetStartFolder(0, 0, PascalText("C:\\Sky"));
    dialog.SetDialogTitle(PascalText("Open a Sky"));
    FileSpec spec;
    LString255 title;
    dialog.AskOpenFile(spec, title);
    EXPECT_EQ(fChooser.fInitialFolder, "C:\\Sky");
    EXPECT_EQ(fChooser.fTitle, "Open a Sky");
    dialog.SetDialogTitle(PascalText("T"));   // too short to be a title
    dialog.AskOpenFile(spec, title);
    // The short title also takes away the earlier one, so the dialog falls back to its standard
    // title.
    EXPECT_EQ(fChooser.fTitle, "(none)");
}

TEST_F(FileDialogs, AChosenFileGivesItsSpecAndName)
{
    fFolder.Write("Orion.qvf", std::string("sky"));
    fChooser.fAnswerPath = fFolder.Path("Orion.qvf");
    fChooser.fAnswerTitle = "Orion.qvf";
    LFileDialog dialog;
    FileSpec spec;
    LString255 title;
    Reports reports;
    EXPECT_TRUE(dialog.AskOpenFile(spec, title));
    EXPECT_EQ(TbFileSpecPath(spec), fFolder.Path("Orion.qvf"));
    EXPECT_EQ(Text(title), "Orion.qvf");
    EXPECT_TRUE(reports.All().empty());

    // A save may name a file that does not exist yet.
    fChooser.fAnswerPath = fFolder.Path("New.qvf");
    fChooser.fAnswerTitle = "New.qvf";
    EXPECT_TRUE(dialog.AskSaveFile(spec, title, PascalText("New")));
    EXPECT_EQ(TbFileSpecPath(spec), fFolder.Path("New.qvf"));
    EXPECT_TRUE(reports.All().empty());
}

TEST_F(FileDialogs, APathTooLongToUseIsToldToTheUser)
{
    LFileDialog dialog;
    FileSpec spec;
    LString255 title;
    // 3 + 300 + 4 = 307 characters: short enough for the dialog's 1024-byte buffer, but too long
    // for a string with a length byte.
    const std::string longPath = "C:\\" + std::string(300, 'a') + ".qvf";
    fChooser.fAnswerPath = longPath;
    fChooser.fAnswerTitle = "aaa.qvf";
    // The chooser itself succeeded here, yet the result must be false, as the path cannot become a
    // file spec.
    EXPECT_FALSE(dialog.AskOpenFile(spec, title));
    ASSERT_EQ(fChooser.fToldUser.size(), 1u);
    EXPECT_EQ(fChooser.fToldUser[0], "We only allow paths up to 255 chars long, sorry");
    EXPECT_EQ(Text(title), "");

    // Longer still: the dialog itself could not hand the path over.
    fChooser.fAnswerPath.clear();
    fChooser.fError = FNERR_BUFFERTOOSMALL;
    EXPECT_FALSE(dialog.AskSaveFile(spec, title, PascalText("Orion")));
    // The count includes the message from the first half, so the second failure added exactly one.
    // Without the error code this answer would pass for a Cancel and say nothing.
    EXPECT_EQ(fChooser.fToldUser.size(), 2u);
}

TEST_F(FileDialogs, FiltersComeFromTheFileKindList)
{
    FileKindStrings strings(fFolder);
    struct Case {
        OSType type;
        std::string filter;
    } const cases[] = {
        {kOptionsFileType, "Corvanel Options (*.qvo)\0*.qvo\0\0"s},
        {FourCharCode("MooV"), "Movies (*.mov)\0*.mov\0\0"s},
        {kDataFileType, "Star Data (*.ssd)\0*.ssd\0\0"s},
        {kDocumentFileType, "Corvanel Files (*.qvf)\0*.qvf\0\0"s},
    };
    for (const Case& c : cases) {
        // A fresh dialog for each type, so no filter is carried over from the case before.
        LFileDialog dialog;
        dialog.SetFilterForType(c.type);
        FileSpec spec;
        LString255 title;
        dialog.AskOpenFile(spec, title);
        EXPECT_EQ(fChooser.fFilter, c.filter);
    }
}

TEST_F(FileDialogs, AFilterFillingTheWholeBufferStillEndsInTwoZeros)
{
    std::vector<std::string> items = FileKindStrings::Defaults();
    // 255 characters are the most a string with a length byte can hold, so no room remains for a
    // proper end of the list.
    items[4] = std::string(255, 'f');
    FileKindStrings strings(fFolder, items);
    LFileDialog dialog;
    dialog.SetFilterForType(kDocumentFileType);
    FileSpec spec;
    LString255 title;
    dialog.AskOpenFile(spec, title);
    // The last f gives way: 254 characters and two zeros make 256 bytes. Without the second zero
    // Windows would read on behind the buffer.
    EXPECT_EQ(fChooser.fFilter, std::string(254, 'f') + std::string(2, '\0'));
}

namespace {

// The modal calls are plain functions without arguments, so they reach the log through this
// pointer.
std::vector<std::string>* sModalLog = nullptr;
void DisableForTest() { sModalLog->push_back("disable"); }
void ReenableForTest() { sModalLog->push_back("reenable"); }

} // namespace

TEST_F(FileDialogs, OtherWindowsAreDisabledForTheDialogsWholeLife)
{
    // Both calls write into the chooser's own log, which makes their order relative to the dialog
    // visible.
    sModalLog = &fChooser.fLog;
    LFileDialog::SetModalCalls(DisableForTest, ReenableForTest);
    LFileDialog dialog;
    FileSpec spec;
    LString255 title;
    dialog.AskOpenFile(spec, title);
    EXPECT_EQ(fChooser.fLog, (std::vector<std::string>{"disable", "choose", "reenable"}));

    fChooser.fLog.clear();
    // Leaving through an exception must enable the windows again as well, or the program would be
    // left with windows that take no input.
    fChooser.fThrow = true;
    EXPECT_THROW(dialog.AskOpenFile(spec, title), ExceptionCode);
    EXPECT_EQ(fChooser.fLog, (std::vector<std::string>{"disable", "choose", "reenable"}));
    // The calls are set on the class and not on this dialog, so they must be removed before the
    // log they write to goes away with the fixture.
    LFileDialog::SetModalCalls(nullptr, nullptr);
    sModalLog = nullptr;
}
