// The SAO conversion (9008) and the SAO merge (9011) as the user meets
// them: the text chosen in the open dialog, the grid in the options dialog
// (answered here by a script that edits and presses its buttons), the
// result named in the save dialog; Cancel in any dialog ends the command
// with nothing written.
#include "tool_desktop.h"

#include "core/w_UFileChooser.h"
#include "datatools/TConverterCommander.h"
#include "toolkit/CNumberField.h"
#include "toolkit/LModalDialogHandler.h"

#include "conversion_files.h"
#include "sao_file_decoder.h"
#include "sao_text_line.h"
#include "support/failing_file_steps.h"
#include "support/file_bytes.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <filesystem>

using namespace SAOFileTests;
using namespace ToolTests;

namespace {

// Answers the file dialogs in turn with the paths given; an empty path, or
// none left, cancels.
class TQueuedChooser : public UFileChooser {
public:
    // Install hands back the chooser that was active, and the destructor puts it back. Two of
    // these in one test must therefore end in reverse order, as nested or successive scopes do.
    explicit TQueuedChooser(std::deque<std::string> answers)
        : fAnswers(std::move(answers)), fPrevious(Install(this)) {}
    ~TQueuedChooser() override { Install(fPrevious); }

    // Returning false with outError left at 0 is how the Windows file dialogs report a cancel; a
    // nonzero code would mean the dialog itself failed.
    bool Choose(OPENFILENAMEA& block, bool open, DWORD& outError) override
    {
        // Noted before the answer is looked at, so a cancelled dialog counts too: cancelling the
        // second merge dialog leaves "oo".
        fKinds += open ? 'o' : 's';
        // On entry the buffer holds the name the program suggests; it has to be copied here
        // because the answer overwrites it below.
        fSuggested.push_back(block.lpstrFile != nullptr ? block.lpstrFile : "");
        outError = 0;
        if (fAnswers.empty())
            return false;
        const std::string answer = fAnswers.front();
        fAnswers.pop_front();
        // The empty answer has already been taken off the queue, so a further dialog would get the
        // next path rather than cancel again.
        if (answer.empty())
            return false;
        std::strncpy(block.lpstrFile, answer.c_str(), block.nMaxFile);
        // With no backslash in the answer, find_last_of gives npos, and npos + 1 wraps to 0, so
        // the whole answer becomes the title.
        const std::size_t slash = answer.find_last_of('\\');
        std::strncpy(block.lpstrFileTitle, answer.c_str() + slash + 1, block.nMaxFileTitle);
        return true;
    }
    void TellUser(const char*) override {}

    std::string fKinds;   // 'o' for each open dialog, 's' for each save dialog
    std::vector<std::string> fSuggested;

private:
    std::deque<std::string> fAnswers;
    UFileChooser* fPrevious;
};

// Answers the options dialog: notes the values it shows, sets the fields
// given, then presses the button. A dialog still up after the deadline is
// closed, so that no test can hang.
class TOptionsScript : public LIdler {
public:
    TOptionsScript(SInt32 button, std::vector<std::pair<SInt32, SInt32>> edits)
        : fButton(button), fEdits(std::move(edits)), fStart(GetTickCount())
    {
        JoinLoopQueue();
    }
    ~TOptionsScript() override { LeaveLoopQueue(); }

    // HandleCommand does not return until its dialogs are done, so the script works from idle
    // ticks while the dialog is up. Ticks before it appears do nothing, the first one that finds
    // it answers, and later ones only watch the deadline.
    void IdleTick(const EventRecord&) override
    {
        LWindow* dialog = ShownOptionsDialog();
        if (dialog == nullptr)
            return;
        if (!fAnswered) {
            // Set at once so that ticks arriving before the posted click is handled do not edit
            // the fields or press the button again.
            fAnswered = true;
            // Read before the edits below, so fShown holds the dialog's own starting values, in
            // the order of kFields.
            for (SInt32 id : kFields)
                fShown.push_back(dialog->FindPaneWithID(id)->GetValue());
            for (const auto& [id, value] : fEdits)
                dialog->FindPaneWithID(id)->SetValue(value);
            // Posted rather than sent: the click is handled after this tick returns, so the dialog
            // is not closed while its panes are still in use here.
            PostMessageA(dialog->FindPaneWithID(fButton)->GetWin32Pane(), BM_CLICK, 0, 0);
        } else if (GetTickCount() - fStart > 8000) {
            PostMessageA(dialog->GetWin32Window(), WM_CLOSE, 0, 0);
        }
    }

    static constexpr SInt32 kFields[] = {FourCharCode("RA  "), FourCharCode("Dec "), FourCharCode("Pole"),
                                         FourCharCode("Widt"), FourCharCode("Heig")};
    bool fAnswered = false;
    std::vector<SInt32> fShown;

private:
    // The options dialog is recognised by its 'Pole' field; a modal window without that pane is
    // passed over.
    static LWindow* ShownOptionsDialog()
    {
        for (LWindow* window : LWindow::WindowList()) {
            if (window->HasAttribute(windAttr_Modal) && window->IsShownOnScreen() &&
                window->FindPaneWithID(FourCharCode("Pole")) != nullptr)
                return window;
        }
        return nullptr;
    }

    SInt32 fButton;
    std::vector<std::pair<SInt32, SInt32>> fEdits;
    DWORD fStart;
};

// Googletest builds a new fixture for each test, so every test starts with its own commander and
// scratch folder.
class SAOCommands : public ToolDesktop {
protected:
    void SetUp() override
    {
        ToolDesktop::SetUp();
        RegisterNumberFieldClasses();
    }

    TConverterCommander fCommander;
    TestSupport::ScratchDirectory fFolder{"sao-commands"};
};

// The order matters: the converter refuses a star lying south of a band it has already read, so
// -30 degrees comes first and +45 last. Only the middle star has a name, which gives exactly one
// name record.
std::string StarText()
{
    SAOLine south;
    south.declination = "-300000";
    SAOLine named;
    named.name = "Test Star";
    SAOLine north;
    north.declination = "+450000";
    return SAOText({south, named, north});
}

} // namespace

TEST_F(SAOCommands, TheConversionAsksTheGridAndWritesTheFileNamed)
{
    fFolder.WriteText("SAO.txt", StarText());
    TQueuedChooser chooser({fFolder.Path("SAO.txt"), fFolder.Path("Out.ssd")});
    // Button 900 accepts the dialog and 901 cancels it. The edits turn the starting 72 by 36 grid,
    // cells of 5 degrees, into 36 by 18, cells of 10 degrees; the other two fields keep their
    // values.
    TOptionsScript options(900, {{FourCharCode("RA  "), 36}, {FourCharCode("Dec "), 18}, {FourCharCode("Widt"), 6}});
    EXPECT_TRUE(fCommander.HandleCommand(cmd_ConvertSAOCatalogue, nullptr));
    EXPECT_EQ(chooser.fKinds, "os");
    EXPECT_EQ(chooser.fSuggested.at(1), "SAO Stars.ssd");
    EXPECT_EQ(options.fShown, (std::vector<SInt32>{72, 36, 3, 6, 3}));
    const DecodedFile file = DecodeSAOFile(TestSupport::ReadFileBytes(fFolder.Path("Out.ssd")));
    ASSERT_TRUE(file.faults.empty());
    EXPECT_EQ(file.name, "SAO Stars");
    EXPECT_EQ(file.columns, 36);
    EXPECT_EQ(file.rows, 18);
    EXPECT_EQ(file.stars.size(), 3u);
    ASSERT_EQ(file.names.size(), 1u);
    // The three tabs set off the empty Bayer, Flamsteed and constellation parts. The text is 9 + 3
    // = 12 bytes, an even length, so it needs no padding byte.
    EXPECT_EQ(NameText(file.names[0]), "Test Star\t\t\t");
}

TEST_F(SAOCommands, CancelInTheOptionsDialogAsksForNoFile)
{
    fFolder.WriteText("SAO.txt", StarText());
    // The second path is there to be left over: if the command went on to a save dialog it would
    // get an answer, and both fKinds and the folder listing would show it.
    TQueuedChooser chooser({fFolder.Path("SAO.txt"), fFolder.Path("Out.ssd")});
    TOptionsScript options(901, {});
    TMessageScript messages;
    // True means that the command was handled, not that it succeeded; a cancelled or failed run
    // returns true as well.
    EXPECT_TRUE(fCommander.HandleCommand(cmd_ConvertSAOCatalogue, nullptr));
    EXPECT_TRUE(options.fAnswered);
    EXPECT_EQ(chooser.fKinds, "o");
    EXPECT_FALSE(messages.fAnswered);
    EXPECT_EQ(TestSupport::FilesIn(fFolder.Path()), (std::vector<std::string>{"SAO.txt"}));
}

TEST_F(SAOCommands, TheMergeWritesBothTextsFromSouthToNorth)
{
    SAOLine north;
    north.number = "   700";
    north.declination = "+450000";
    north.name = "Kept";
    fFolder.WriteText("Program.txt", north.Text() + "\r");
    // A fixed-width line of 204 characters: the last field starts at 193 and its 11 characters end
    // exactly at 204. Its negative value puts star 800 south of star 700 at +45 degrees, so the
    // line from the second file must come out first.
    std::string adc(204, ' ');
    adc.replace(0, 6, "   800");
    adc.replace(80, 4, "8.50");
    adc.replace(183, 10, "1.00000000");
    adc.replace(193, 11, "-0.50000000");
    fFolder.WriteText("ADC.txt", adc + "\r\n");
    TQueuedChooser chooser({fFolder.Path("Program.txt"), fFolder.Path("ADC.txt"), fFolder.Path("Merged.txt")});
    EXPECT_TRUE(fCommander.HandleCommand(cmd_MergeSAOCatalogue, nullptr));
    EXPECT_EQ(chooser.fKinds, "oos");
    EXPECT_EQ(chooser.fSuggested.at(2), "New File To write to");
    const std::vector<UInt8> bytes = TestSupport::ReadFileBytes(fFolder.Path("Merged.txt"));
    const std::string merged(bytes.begin(), bytes.end());
    // Two lines of 109 characters, each with its "\r", make 2 * 110 = 220 bytes. The longer ADC
    // line is thus rewritten in the columns of the program's text, where 8.50 becomes "0850" at
    // column 29.
    ASSERT_EQ(merged.size(), 220u);
    EXPECT_EQ(merged.substr(0, 6), "   800");
    EXPECT_EQ(merged.substr(29, 4), "0850");
    // The program's own line is carried over byte for byte.
    EXPECT_EQ(merged.substr(110), north.Text() + "\r");
}

TEST_F(SAOCommands, CancelInAnyMergeDialogWritesNothing)
{
    SAOLine star;
    fFolder.WriteText("Program.txt", star.Text() + "\r");
    // Here answered is the index of the dialog to cancel, which is also the number answered before
    // it. The kinds seen are then "o", "oo" and "oos", one dialog more than were answered.
    for (size_t answered = 0; answered < 3; ++answered) {
        std::deque<std::string> answers = {fFolder.Path("Program.txt"), fFolder.Path("Program.txt"),
                                           fFolder.Path("Merged.txt")};
        answers[answered] = "";
        TQueuedChooser chooser(answers);
        EXPECT_TRUE(fCommander.HandleCommand(cmd_MergeSAOCatalogue, nullptr));
        EXPECT_EQ(chooser.fKinds, std::string("oos").substr(0, answered + 1));
        EXPECT_EQ(TestSupport::FilesIn(fFolder.Path()), (std::vector<std::string>{"Program.txt"}));
    }
}

// 912 stars in one cell, the named one faintest: its name record could not
// reach it, so the conversion stops before the save dialog and says where.
TEST_F(SAOCommands, ACellTooCrowdedForItsNamesIsRefusedWithItsLine)
{
    std::string text;
    for (SInt32 k = 0; k < 912; ++k) {
        SAOLine line;
        // Line k + 1 = 701 is the one reported. Being faintest, this star sorts to index 911 in
        // the cell, and 911 * 36 = 32796 exceeds 32767, the largest signed 16-bit offset; index
        // 910, at 32760, would still fit.
        if (k == 700) {
            line.magnitude = "1100";
            line.name = "Crowded";
        }
        text += line.Text() + "\r";
    }
    fFolder.WriteText("SAO.txt", text);
    TQueuedChooser chooser({fFolder.Path("SAO.txt"), fFolder.Path("Out.ssd")});
    TOptionsScript options(900, {});
    TMessageScript messages;
    EXPECT_TRUE(fCommander.HandleCommand(cmd_ConvertSAOCatalogue, nullptr));
    EXPECT_EQ(chooser.fKinds, "o");
    EXPECT_TRUE(messages.fAnswered);
    EXPECT_EQ(messages.fMessage, "Line 701: the catalogue could not be converted.");
    EXPECT_EQ(TestSupport::FilesIn(fFolder.Path()), (std::vector<std::string>{"SAO.txt"}));
}

// A merge that stops says at which line, and a merged text that cannot be
// written leaves the file chosen for it as it was.
TEST_F(SAOCommands, AMergeThatFailsSaysWhereAndKeepsTheChosenFile)
{
    SAOLine star;
    fFolder.WriteText("Program.txt", star.Text() + "\r" + std::string(300, '1') + "\r");
    fFolder.WriteText("ADC.txt", "");
    {
        TQueuedChooser chooser({fFolder.Path("Program.txt"), fFolder.Path("ADC.txt"), fFolder.Path("Merged.txt")});
        TMessageScript messages;
        EXPECT_TRUE(fCommander.HandleCommand(cmd_MergeSAOCatalogue, nullptr));
        // The first text is read before the second is asked for, so the fault ends the command
        // after a single dialog.
        EXPECT_EQ(chooser.fKinds, "o");
        EXPECT_EQ(messages.fMessage, "Line 2: the line is too long; it may hold at most 254 characters.");
    }
    fFolder.WriteText("Program.txt", star.Text() + "\r");
    fFolder.WriteText("Merged.txt", "an older merged text");
    {
        TQueuedChooser chooser({fFolder.Path("Program.txt"), fFolder.Path("ADC.txt"), fFolder.Path("Merged.txt")});
        TMessageScript messages;
        // Created after the input files are written and gone before the result is read back, so it
        // acts on the command's file steps and not on the test's own.
        TestSupport::FailingFileSteps failing(2, TestSupport::FailingFileSteps::Mode::once);
        EXPECT_TRUE(fCommander.HandleCommand(cmd_MergeSAOCatalogue, nullptr));
        EXPECT_EQ(chooser.fKinds, "oos");
        EXPECT_TRUE(messages.fAnswered);
    }
    // Exactly the three files the test made: the failed write leaves no partial or temporary file
    // beside them.
    EXPECT_EQ(TestSupport::FilesIn(fFolder.Path()),
              (std::vector<std::string>{"ADC.txt", "Merged.txt", "Program.txt"}));
    const std::vector<UInt8> bytes = TestSupport::ReadFileBytes(fFolder.Path("Merged.txt"));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "an older merged text");
}
