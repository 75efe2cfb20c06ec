// The plug-in manager loading real libraries: the recording plug-in and its
// variants (tests/recorder), copied into a scratch plug-in folder. Each copy
// writes what it is sent to "<its path>.log", one line per operation: the
// number, then the block in hex.
#include "websky/TPluginManager.h"

#include "support/assertion_capture.h"
#include "support/recorder_plugins.h"
#include "support/scratch_directory.h"
#include "websky/TInternetConnection.h"
#include "websky/TPlugin.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using TestSupport::LoggedOperation;
using TestSupport::ReadRecorderLog;
using TestSupport::ScratchDirectory;

void CopyRecorder(const ScratchDirectory& folder, const std::string& variant, const std::string& name)
{
    std::filesystem::copy_file(TestSupport::BuiltRecorderPath(variant), folder.Path(name));
    std::filesystem::copy_file(TestSupport::BuiltRecorderPath(variant) + ".qtr", folder.Path(name + ".qtr"));
}

std::vector<int> OperationsOf(const std::vector<LoggedOperation>& log)
{
    std::vector<int> numbers;
    for (const LoggedOperation& entry : log)
        numbers.push_back(entry.operation);
    return numbers;
}

std::vector<int> LoggedOperations(const std::string& libraryPath)
{
    return OperationsOf(ReadRecorderLog(libraryPath));
}

std::string FolderOf(const ScratchDirectory& folder)
{
    return folder.Path() + "\\";
}

// What a library of the folder hears from start to end of a manager's life,
// by the file in which it was put.
struct LoadingCase {
    const char* what;
    const char* variant;
    const char* name;
    std::vector<int> heard;
    int listed;
};

class PluginLoading : public ::testing::TestWithParam<LoadingCase> {};

TEST_P(PluginLoading, EachLibraryHearsItsOperations)
{
    const LoadingCase& c = GetParam();
    ScratchDirectory folder("plugin-loading");
    CopyRecorder(folder, c.variant, c.name);
    {
        TestSupport::AssertionCollector quiet(true);
        TPluginManager manager(FolderOf(folder));
        EXPECT_EQ(manager.CountPluginsForTesting(), c.listed) << c.what;
    }
    EXPECT_EQ(LoggedOperations(folder.Path(c.name)), c.heard) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Variants, PluginLoading,
    ::testing::Values(
        LoadingCase{"plain", "Recorder", "Recorder.plug", {0, 18, 1}, 1},
        LoadingCase{"any case of the ending", "Recorder", "Shouting.PLUG", {0, 18, 1}, 1},
        LoadingCase{"a library named as a plug-in", "Recorder", "Sky Plug-in.dll", {0, 18, 1}, 1},
        LoadingCase{"a library without the word", "Recorder", "Sky Helper.dll", {}, 0},
        LoadingCase{"not ready: refused, never told to quit", "RecorderNotReady", "NotReady.plug", {0}, 0},
        LoadingCase{"no entry: refused", "RecorderNoEntry", "NoEntry.plug", {}, 0},
        LoadingCase{"draw-time functions: asked twice", "RecorderDrawTime", "Marks.plug", {0, 18, 18, 1}, 1},
        LoadingCase{"another API type is kept", "RecorderApiMinus3", "Minus3.plug", {0, 18, 1}, 1},
        LoadingCase{"web-sky API", "RecorderWebSky", "WebSky.plug", {0, 18, 1}, 1}),
    [](const ::testing::TestParamInfo<LoadingCase>& info) { return std::to_string(info.index); });

// The program clears every block before sending it, so a library sees only
// what the program means: the initialisation carries the API type 2 and
// nothing else, the function query nothing at all.
TEST(PluginLoadingBlocks, AreClearedBeyondWhatTheProgramSets)
{
    ScratchDirectory folder("plugin-blocks");
    CopyRecorder(folder, "Recorder", "Recorder.plug");
    { TPluginManager manager(FolderOf(folder)); }
    const std::vector<LoggedOperation> log = ReadRecorderLog(folder.Path("Recorder.plug"));
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].block, "02000000" + std::string(56, '0'));
    EXPECT_EQ(log[1].block, std::string(64, '0'));
    EXPECT_EQ(log[2].block, "");
}

// Files that are no plug-in library, beside one that is: nothing of them is
// loaded, and the library is numbered 1.
TEST(PluginLoadingFolder, PassesOverWhatIsNoLibrary)
{
    ScratchDirectory folder("plugin-others");
    folder.WriteText("text.plug", "This is no library at all.\r\n");
    // The 32-bit machine: a library this program cannot run.
    CopyRecorder(folder, "Recorder", "Old.plug");
    {
        std::fstream old(folder.Path("Old.plug"), std::ios::in | std::ios::out | std::ios::binary);
        old.seekg(0x3C);
        unsigned char offset[4] = {};
        old.read(reinterpret_cast<char*>(offset), 4);
        const long header = offset[0] | (offset[1] << 8) | (offset[2] << 16) | (long(offset[3]) << 24);
        old.seekp(header + 4);
        const unsigned char machine[2] = {0x4C, 0x01};
        old.write(reinterpret_cast<const char*>(machine), 2);
    }
    // A library under its resource companion's name.
    std::filesystem::copy_file(TestSupport::BuiltRecorderPath("Recorder"), folder.Path("Companion.plug.qtr"));
    // A folder whose name says "Plug-ins", holding a library.
    std::filesystem::create_directory(folder.Path("My Plug-ins"));
    std::filesystem::copy_file(TestSupport::BuiltRecorderPath("Recorder"), folder.Path("My Plug-ins\\Inner.plug"));
    CopyRecorder(folder, "Recorder", "Real.plug");
    {
        TestSupport::AssertionCollector quiet(true);
        TPluginManager manager(FolderOf(folder));
        ASSERT_EQ(manager.CountPluginsForTesting(), 1);
        EXPECT_EQ(manager.PluginForTesting(0)->GetNumber(), 1);
    }
    for (const char* name : {"Old.plug", "Companion.plug.qtr", "My Plug-ins\\Inner.plug"})
        EXPECT_FALSE(std::filesystem::exists(folder.Path(name) + ".log")) << name;
    EXPECT_EQ(LoggedOperations(folder.Path("Real.plug")), (std::vector<int>{0, 18, 1}));
}

// A refused library still uses up its number, and a missing folder loads
// nothing.
TEST(PluginLoadingFolder, NumbersLibrariesInTheOrderTheyLoad)
{
    ScratchDirectory folder("plugin-numbers");
    CopyRecorder(folder, "Recorder", "A.plug");
    CopyRecorder(folder, "RecorderNotReady", "B.plug");
    CopyRecorder(folder, "Recorder", "C.plug");
    {
        TestSupport::AssertionCollector quiet(true);
        TPluginManager manager(FolderOf(folder));
        ASSERT_EQ(manager.CountPluginsForTesting(), 2);
        EXPECT_EQ(manager.PluginForTesting(0)->GetNumber(), 1);
        EXPECT_EQ(manager.PluginForTesting(1)->GetNumber(), 3);
    }
    TPluginManager none(folder.Path("Not There\\"));
    EXPECT_EQ(none.CountPluginsForTesting(), 0);
}

// Past the libraries' share of numbers nothing more is loaded, so that the
// program's own plug-ins keep numbers inside the command ranges.
TEST(PluginLoadingFolder, LoadsAtMostTheLibrariesShare)
{
    ScratchDirectory folder("plugin-many");
    for (int i = 0; i < 51; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Many %02d.plug", i);
        CopyRecorder(folder, "Recorder", name);
    }
    int heard = 0;
    {
        TPluginManager manager(FolderOf(folder));
        EXPECT_EQ(manager.CountPluginsForTesting(), kMostPluginLibraries);
        EXPECT_EQ(manager.PluginForTesting(kMostPluginLibraries - 1)->GetNumber(), kMostPluginLibraries);
    }
    for (int i = 0; i < 51; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Many %02d.plug", i);
        if (std::filesystem::exists(folder.Path(name) + ".log"))
            ++heard;
    }
    EXPECT_EQ(heard, kMostPluginLibraries);
}

// An API type the program does not know is reported, and the library kept.
TEST(PluginLoadingAnswers, ReportsAnUnsupportedApiType)
{
    ScratchDirectory folder("plugin-api");
    CopyRecorder(folder, "RecorderApiMinus3", "Minus3.plug");
    TestSupport::AssertionCollector collector;
    TPluginManager manager(FolderOf(folder));
    EXPECT_EQ(manager.CountPluginsForTesting(), 1);
    ASSERT_EQ(collector.Count(), 1u);
    EXPECT_NE(collector.Reported()[0].find("Unsupported API type returned by plug-in"), std::string::npos);
    EXPECT_FALSE(manager.IsWebSkyEnabled());
}

// The library that enables the web sky connects the browser holder, so
// that the web sky's pages reach a browser; without a holder that is
// reported.
TEST(PluginLoadingAnswers, RemembersTheWebSkyLibraryAndConnectsTheBrowserHolder)
{
    ScratchDirectory folder("plugin-websky");
    CopyRecorder(folder, "RecorderWebSky", "WebSky.plug");
    {
        TInternetConnection holder;
        gInternetConnection = &holder;
        TestSupport::AssertionCollector collector;
        {
            TPluginManager manager(FolderOf(folder));
            EXPECT_TRUE(manager.IsWebSkyEnabled());
        }
        gInternetConnection = nullptr;
        EXPECT_TRUE(holder.IsConnected());
        EXPECT_EQ(collector.Count(), 0u);
    }
    TestSupport::AssertionCollector collector;
    TPluginManager manager(FolderOf(folder));
    EXPECT_TRUE(manager.IsWebSkyEnabled());
    ASSERT_EQ(collector.Count(), 1u);
    EXPECT_NE(collector.Reported()[0].find("!(gInternetConnection)"), std::string::npos) << collector.Reported()[0];
}

TEST(PluginLoadingAnswers, CollectsTheDrawTimeFunctions)
{
    ScratchDirectory folder("plugin-functions");
    CopyRecorder(folder, "RecorderDrawTime", "Marks.plug");
    CopyRecorder(folder, "Recorder", "Plain.plug");
    TPluginManager manager(FolderOf(folder));
    EXPECT_EQ(manager.CountDrawTimeFunctionsForTesting(), 1u);
}

} // namespace
