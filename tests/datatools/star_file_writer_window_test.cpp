// The star file writer with its windows: the progress window counts every
// chunk of a run, and a run that stops shows the fault dialog with the
// writer's own text for its faults, or the dialog's text with the line
// reached for any other.
#include "star_file_fixture.h"
#include "tool_desktop.h"

#include "core/LBufferStream.h"
#include "datatools/DataLines.h"
#include "support/assertion_capture.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

using namespace StarFileTests;
using namespace ToolTests;

namespace {

// Runs whole conversions from text in memory to a file in a scratch folder. Convert builds a new
// stream and converter and runs them before it returns, so a test reads the outcome from the
// converter and the disk afterwards. Members are destroyed in reverse order: the converter goes
// before its stream, and the stream before the text whose characters it was given.
class StarFileWriterWindows : public ToolDesktop {
protected:
    StarFileWriterWindows() : fFolder("star-file-windows") { fChooser.fAnswer = fFolder.Path("Shown.ssd"); }

    void Convert(const std::string& text, SInt32 rows, SInt32 columns, SInt32 metaRows)
    {
        fText = text;
        fStream = std::make_unique<LBufferStream>(fText.data(), SInt32(fText.size()));
        fConverter = std::make_unique<TTestConverter>(fStream.get(), 100, true);
        fConverter->SetChunkGrid(columns, rows, 32767);
        fConverter->SetMetaGrid(1, 2, metaRows);
        fConverter->RunConversion();
    }

    TestSupport::ScratchDirectory fFolder;
    TAnsweringChooser fChooser;
    std::string fText;
    std::unique_ptr<LBufferStream> fStream;
    std::unique_ptr<TTestConverter> fConverter;
};

TEST_F(StarFileWriterWindows, TheProgressWindowCountsEveryChunk)
{
    // Four columns and six rows with two meta rows make 4 * (6 - 2) + 2 = 18 chunks.
    Convert("-50 10 100 1\r\n20 200 300 2\r\n", 6, 4, 2);
    ASSERT_TRUE(fConverter->Completed());
    TFeedbackWindow* progress = fConverter->ProgressWindow();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->GetTotal(), 4 * (6 - 2) + 2);
    EXPECT_EQ(progress->GetRemaining(), 0);
    char title[256] = {};
    GetWindowTextA(progress->GetWin32Window(), title, sizeof title);
    EXPECT_STREQ(title, "Making Corvanel Data File");
    EXPECT_TRUE(std::filesystem::exists(fChooser.fAnswer));
}

TEST_F(StarFileWriterWindows, AStoppedRunShowsItsFault)
{
    struct TCase {
        const char* what;
        std::string text;
        SInt32 rows;
        ExceptionCode fault;
        std::string message;
    };
    const TCase cases[] = {
        {"the writer's own fault", "10 10 100 1\r\n", 7, 531,
         "The sky grid cannot be written: it must divide evenly into meta cells and have at most "
         "32,767 rows and columns."},
        {"any other fault", "// one\r\n10 10 100 1\r\n" + std::string(260, 'x') + "\r\n", 6, kLineTooLongFault,
         "The conversion stopped at line 3. No star file was written."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        AssertionCapture quiet;
        // The script has to be on the loop queue before Convert, since the dialog comes up inside
        // that call. It answers only one dialog, so each case needs its own.
        TMessageScript script;
        Convert(c.text, c.rows, 4, 2);
        EXPECT_EQ(fConverter->fReported, std::vector<ExceptionCode>{c.fault});
        EXPECT_TRUE(script.fAnswered);
        EXPECT_FALSE(script.fForced);
        EXPECT_EQ(script.fTitle, "Conversion Stopped");
        EXPECT_EQ(script.fMessage, c.message);
        EXPECT_FALSE(std::filesystem::exists(fChooser.fAnswer));
    }
}

} // namespace
