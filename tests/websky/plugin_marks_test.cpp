// Draw-time marks: libraries that offer a draw-time function are asked, for
// each object a layer draws, whether to mark it; a marked object gets one
// small chevron under its screen point, in the offscreen drawing only.
#include "websky/TPluginManager.h"

#include "renderer/TScreenEnvironment.h"
#include "support/drawing_world.h"
#include "support/recorder_plugins.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using TestSupport::ScratchDirectory;

constexpr SInt16 kSize = 20;
// The object every recording library's draw-time function marks.
constexpr int32_t kMarkedIdentifier = 0x43530000;

// The draw records a library's function was handed, in hex.
std::vector<std::string> DrawCalls(const std::string& libraryPath)
{
    std::vector<std::string> calls;
    for (const TestSupport::LoggedOperation& entry : TestSupport::ReadRecorderLog(libraryPath)) {
        if (entry.operation == -1)
            calls.push_back(entry.block);
    }
    return calls;
}

// The mark field of a draw record logged in hex.
std::string MarkFieldOf(const std::string& hex)
{
    return hex.substr(2 * offsetof(PluginDrawRecord, mark), 8);
}

class DrawTimeMarks : public ::testing::Test {
protected:
    DrawTimeMarks() : fFolder("plugin-marks")
    {
        for (const char* name : {"First.plug", "Second.plug"})
            std::filesystem::copy_file(TestSupport::BuiltRecorderPath("RecorderDrawTime"), fFolder.Path(name));
    }

    // Pixels of the target that hold the marks' pixel value.
    int RunAndCountMarks(TPluginManager& manager, PluginDrawRecord& record, UInt8 kind)
    {
        TestSupport::TDrawingWorld host(1, 1);
        TScreenEnvironment target;
        const QDRect bounds{0, 0, kSize, kSize};
        if (!host.IsMade() || !target.SetUpEnvironment(kind, &bounds, QDPoint{0, 0}, nullptr))
            return -1;
        target.BeginDrawing();
        target.LockForDirectAccess();
        const UInt32 mark = target.ColourToPixel(RGBColor{65535, 0, 0});
        manager.PrepareDrawTimeMarks(&target);
        // The layers' record and the libraries' are one layout.
        manager.RunDrawTimeFuncs(reinterpret_cast<TObjectDrawRecord&>(record));
        int count = 0;
        Ptr where = nullptr;
        for (SInt32 v = 0; kind == TScreenEnvironment::kOffscreen && v < kSize; ++v) {
            for (SInt32 h = 0; h < kSize; ++h)
                count += target.GetPixelValue(h, v, &where) == mark ? 1 : 0;
        }
        target.UnlockDirectAccess();
        target.EndDrawing();
        return count;
    }

    static PluginDrawRecord RecordAt(int32_t identifier, SInt16 h, SInt16 v)
    {
        PluginDrawRecord record;
        TPluginManager::InitDrawTimeRecord(record);
        record.identifier = identifier;
        record.h = h;
        record.v = v;
        return record;
    }

    ScratchDirectory fFolder;
};

TEST_F(DrawTimeMarks, AClearedRecordGivesNoMagnitude)
{
    PluginDrawRecord record;
    std::memset(&record, 0x5A, sizeof record);
    TPluginManager::InitDrawTimeRecord(record);
    EXPECT_EQ(record.magnitude, kPluginNoMagnitude);
    EXPECT_EQ(record.identifier, 0);
    EXPECT_EQ(record.mark, 0);
    EXPECT_EQ(record.h, 0);
}

// Where the object stands decides how much of the chevron lands in the
// picture; an object no function marks, or an on-screen target, gets none.
TEST_F(DrawTimeMarks, MarkOnceUnderTheObject)
{
    TPluginManager manager(fFolder.Path() + "\\");
    ASSERT_EQ(manager.CountDrawTimeFunctionsForTesting(), 2u);
    struct Case {
        const char* what;
        int32_t identifier;
        SInt16 h;
        SInt16 v;
        UInt8 kind;
        int pixels;
    } cases[] = {
        {"inside", kMarkedIdentifier, 10, 5, TScreenEnvironment::kOffscreen, 5},
        {"at the bottom edge", kMarkedIdentifier, 10, kSize - 6, TScreenEnvironment::kOffscreen, 3},
        {"at the right edge", kMarkedIdentifier, kSize - 1, 5, TScreenEnvironment::kOffscreen, 3},
        {"below the picture", kMarkedIdentifier, 10, kSize, TScreenEnvironment::kOffscreen, 0},
        {"not marked", kMarkedIdentifier + 1, 10, 5, TScreenEnvironment::kOffscreen, 0},
    };
    for (const Case& c : cases) {
        PluginDrawRecord record = RecordAt(c.identifier, c.h, c.v);
        EXPECT_EQ(RunAndCountMarks(manager, record, c.kind), c.pixels) << c.what;
    }
}

// The second function of a pass sees that the first marked the object.
TEST_F(DrawTimeMarks, LaterFunctionsSeeAnEarlierMark)
{
    {
        TPluginManager manager(fFolder.Path() + "\\");
        PluginDrawRecord record = RecordAt(kMarkedIdentifier, 10, 5);
        EXPECT_EQ(RunAndCountMarks(manager, record, TScreenEnvironment::kOffscreen), 5);
    }
    std::vector<std::string> calls = DrawCalls(fFolder.Path("First.plug"));
    for (const std::string& call : DrawCalls(fFolder.Path("Second.plug")))
        calls.push_back(call);
    ASSERT_EQ(calls.size(), 2u);
    // Which library the folder gives first is the folder's business.
    std::vector<std::string> marks = {MarkFieldOf(calls[0]), MarkFieldOf(calls[1])};
    std::sort(marks.begin(), marks.end());
    EXPECT_EQ(marks, (std::vector<std::string>{"00000000", "01000000"}));
}

// A run of objects asked about in one call is answered object by object:
// each function hears of each in turn, the later one seeing the earlier's
// mark; nothing is asked before a pass listens.
TEST_F(DrawTimeMarks, ARunIsAskedAboutObjectByObject)
{
    {
        TPluginManager manager(fFolder.Path() + "\\");
        TestSupport::TDrawingWorld host(1, 1);
        TScreenEnvironment target;
        const QDRect bounds{0, 0, kSize, kSize};
        ASSERT_TRUE(host.IsMade());
        ASSERT_TRUE(target.SetUpEnvironment(TScreenEnvironment::kOffscreen, &bounds, QDPoint{0, 0}, nullptr));
        PluginDrawRecord records[] = {RecordAt(kMarkedIdentifier, 1, 1), RecordAt(kMarkedIdentifier + 1, 2, 2),
                                      RecordAt(kMarkedIdentifier, 3, 3)};
        auto* asked = reinterpret_cast<TObjectDrawRecord*>(records);
        Boolean marked[3] = {9, 9, 9};
        EXPECT_FALSE(manager.AskDrawTimeFuncsInTurn(asked, 3, marked));
        EXPECT_EQ(std::vector<int>(marked, marked + 3), (std::vector<int>{0, 0, 0}));
        manager.PrepareDrawTimeMarks(&target);
        EXPECT_TRUE(manager.AskDrawTimeFuncsInTurn(asked, 3, marked));
        EXPECT_EQ(std::vector<int>(marked, marked + 3), (std::vector<int>{1, 0, 1}));
    }
    std::vector<std::string> heard[2];
    for (int library = 0; library < 2; ++library) {
        for (const std::string& call : DrawCalls(fFolder.Path(library == 0 ? "First.plug" : "Second.plug")))
            heard[library].push_back(MarkFieldOf(call));
    }
    // Which library the folder gives first is the folder's business.
    std::sort(std::begin(heard), std::end(heard));
    EXPECT_EQ(heard[0], (std::vector<std::string>{"00000000", "00000000", "00000000"}));
    EXPECT_EQ(heard[1], (std::vector<std::string>{"01000000", "00000000", "01000000"}));
}

} // namespace
