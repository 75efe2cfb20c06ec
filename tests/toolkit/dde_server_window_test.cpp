// The document application's DDE server, asked by a real DDE client on a
// second thread while the test thread turns the event loop: documents open
// and print only while the loop runs, and every command that is not exactly
// Open("path") or Print("path") of an existing document is refused without
// harm.
#include "core/LFile.h"
#include "core/LIdler.h"
#include "core/w_MacToolbox.h"
#include "support/assertion_capture.h"
#include "support/data_folder.h"
#include "support/dde_client.h"
#include "toolkit/LDocApplication.h"

#include "support/file_scratch_fixture.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <future>
#include <string>
#include <vector>

using namespace FileTests;
using namespace TestSupport;

namespace {

// TDocApp stands in for a real application and records the paths and commands it is given, so the
// tests compare those lists with the answers the client brings back. The client runs as a
// std::async task while the test thread either runs the loop, with TQuitWhenDone ending it, or
// merely pumps events. Both ways poll the client's future without blocking, because this thread
// has to keep handling messages for the client to be answered. This limit bounds both kinds of
// waiting.
constexpr DWORD kDeadlineMs = 30000;

class TDocApp : public LDocApplication {
public:
    void OpenDocumentFile(const FileSpec& spec) override
    {
        // The path is recorded before the throw, so a failed open still counts as one attempt.
        fOpened.push_back(TbFileSpecPath(spec));
        if (fOpenFails)
            throw ExceptionCode(-43);
    }
    void PrintDocumentFile(const FileSpec& spec) override
    {
        fPrinted.push_back(TbFileSpecPath(spec));
    }
    LDocument* CreateNewDocument() override
    {
        fCalls.push_back(cmd_New);
        // No document is made; the recorded command is the only trace of the call.
        return nullptr;
    }
    void ChooseDocumentToOpen() override { fCalls.push_back(cmd_Open); }

    std::vector<std::string> fOpened;
    std::vector<std::string> fPrinted;
    std::vector<CommandT> fCalls;
    bool fOpenFails = false;
};

// Ends the event loop once the client has finished, or at the deadline.
class TQuitWhenDone : public LIdler {
public:
    // Both arguments are kept by reference and must outlive this object. Joining the loop queue
    // here means the ticks start as soon as the application runs.
    TQuitWhenDone(LApplication& app, std::future<TDdeClientRun>& client)
        : fApp(app), fClient(client), fStart(GetTickCount())
    {
        JoinLoopQueue();
    }
    void IdleTick(const EventRecord&) override
    {
        // A zero wait only polls. Blocking here would stall the loop that the client is waiting
        // on.
        const bool done = fClient.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        // The unsigned subtraction stays right when the tick count wraps: a start of 0xFFFFFFF0
        // and a present count of 0x10 give 32 ms.
        if (done || GetTickCount() - fStart > kDeadlineMs)
            fApp.RequestQuit(FourCharCode("ask "));
    }

    LApplication& fApp;
    std::future<TDdeClientRun>& fClient;
    DWORD fStart;
};

class DocApplication : public testing::Test {
protected:
    void SetUp() override
    {
        gAppInstance = GetModuleHandleA(nullptr);
        FileSpec spec;
        ASSERT_EQ(MakeDataFolderResourceSpec(&spec), noErr);
        fDataRef = TbOpenResourceFile(&spec, 1);
        ASSERT_GT(fDataRef, 0) << DataFolderResourcePath();
        fSavedSuper = gDefaultSuper;
        // The application is built with no default super commander; TearDown puts the saved one
        // back.
        gDefaultSuper = nullptr;
        fApp = std::make_unique<TDocApp>();
        fApp->SetIdleSleep(1);
        // A nonzero instance shows that the constructor registered the server; without it no test
        // here could connect.
        ASSERT_NE(LDocApplication::GetDdeInstanceForTesting(), 0u);
        fFolder.Write("Orion.qvf", std::string("sky"));
        fFolder.Write("Notes.txt", std::string("text"));
        // The folder carries the documents' extension, so a refusal cannot be put down to its
        // name.
        CreateDirectoryA(fFolder.Path("Folder.qvf").c_str(), nullptr);
    }
    void TearDown() override
    {
        // The application goes first, while the resource file it was built with is still open.
        fApp.reset();
        gDefaultSuper = fSavedSuper;
        // The reference is still -1 if SetUp stopped before opening the file.
        if (fDataRef > 0)
            TbCloseResourceFile(fDataRef);
        RemoveDirectoryA(fFolder.Path("Folder.qvf").c_str());
    }

    // Sends the commands while the event loop runs.
    TDdeClientRun SendWhileRunning(const std::vector<std::string>& commands,
                                const std::string& topic = "System")
    {
        // The async policy is needed: a deferred task would not start until get(), and wait_for
        // would never report it ready.
        std::future<TDdeClientRun> client = std::async(std::launch::async, RunDdeClient, topic, commands);
        // Declared after the future, so it is destroyed before the future it refers to.
        TQuitWhenDone quitter(*fApp, client);
        fApp->Run();
        return client.get();
    }

    // Sends the commands while the test thread only pumps messages, outside
    // the event loop's run.
    TDdeClientRun SendWhilePumping(const std::vector<std::string>& commands)
    {
        std::future<TDdeClientRun> client =
            std::async(std::launch::async, RunDdeClient, std::string("System"), commands);
        const DWORD start = GetTickCount();
        // Events are handled by hand and Run is never entered, so the application's run state
        // stays what it was before the call.
        while (client.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready &&
               GetTickCount() - start < kDeadlineMs)
            fApp->PumpEvent();
        return client.get();
    }

    std::string Open(const std::string& name) const { return "Open(\"" + fFolder.Path(name) + "\")"; }
    std::string Print(const std::string& name) const { return "Print(\"" + fFolder.Path(name) + "\")"; }

    ScratchFolder fFolder{"dde"};
    std::unique_ptr<TDocApp> fApp;
    LCommander* fSavedSuper = nullptr;
    SInt16 fDataRef = -1;
};

} // namespace

TEST_F(DocApplication, OpensAndPrintsExistingDocumentsWhileTheLoopRuns)
{
    const TDdeClientRun run = SendWhileRunning({Open("Orion.qvf"), Print("Orion.qvf")});
    ASSERT_TRUE(run.connected);
    ASSERT_EQ(run.answers.size(), 2u);
    EXPECT_TRUE(run.answers[0].acknowledged);
    EXPECT_TRUE(run.answers[1].acknowledged);
    ASSERT_EQ(fApp->fOpened.size(), 1u);
    // Case is ignored, as Windows file names do not depend on it.
    EXPECT_STRCASEEQ(fApp->fOpened[0].c_str(), fFolder.Path("Orion.qvf").c_str());
    ASSERT_EQ(fApp->fPrinted.size(), 1u);
    EXPECT_STRCASEEQ(fApp->fPrinted[0].c_str(), fFolder.Path("Orion.qvf").c_str());
}

TEST_F(DocApplication, BeforeAndAfterTheLoopCommandsAreAcknowledgedAndIgnored)
{
    const TDdeClientRun before = SendWhilePumping({Open("Orion.qvf")});
    ASSERT_TRUE(before.connected);
    ASSERT_EQ(before.answers.size(), 1u);
    EXPECT_TRUE(before.answers[0].acknowledged);
    EXPECT_TRUE(fApp->fOpened.empty());

    // With no commands to send, the client soon finishes and the loop quits, which leaves the
    // application in its quitting state for the second half.
    SendWhileRunning({});
    ASSERT_EQ(fApp->GetRunState(), programState_Quitting);
    const TDdeClientRun after = SendWhilePumping({Print("Orion.qvf")});
    ASSERT_EQ(after.answers.size(), 1u);
    EXPECT_TRUE(after.answers[0].acknowledged);
    EXPECT_TRUE(fApp->fPrinted.empty());
}

TEST_F(DocApplication, CommandsOutsideTheGrammarOrNotNamingADocumentAreRefused)
{
    const std::string path = fFolder.Path("Orion.qvf");
    const std::vector<std::string> refused = {
        "open(\"" + path + "\")",                          // wrong case
        "Open(\"" + path,                                  // no closing marker
        "[Open(\"" + path + "\")]",                        // the shell's brackets
        "Open(\"" + path + "\")" + std::string(300, ' '),  // over 255 bytes
        "Open(\"" + std::string(400, 'x') + "\")",
        Open("Missing.qvf"),                               // no such file
        Open("Notes.txt"),                                 // not a document
        Print("Folder.qvf"),                               // a folder
        "Open(\"Orion.qvf\")",                             // not a full path
        "",
    };
    const TDdeClientRun run = SendWhileRunning(refused);
    ASSERT_TRUE(run.connected);
    ASSERT_EQ(run.answers.size(), refused.size());
    for (size_t i = 0; i < refused.size(); ++i) {
        EXPECT_FALSE(run.answers[i].acknowledged) << refused[i];
        // The error code tells a refusal by the server from other failures, such as a timeout.
        EXPECT_EQ(run.answers[i].error, UINT(DMLERR_NOTPROCESSED)) << refused[i];
    }
    EXPECT_TRUE(fApp->fOpened.empty());
    EXPECT_TRUE(fApp->fPrinted.empty());
}

TEST_F(DocApplication, AFailureWhileOpeningIsAnsweredNotProcessedAndTheServerGoesOn)
{
    fApp->fOpenFails = true;
    AssertionCollector quiet(true);
    const TDdeClientRun run = SendWhileRunning({Open("Orion.qvf"), Print("Orion.qvf")});
    ASSERT_EQ(run.answers.size(), 2u);
    EXPECT_FALSE(run.answers[0].acknowledged);
    EXPECT_EQ(run.answers[0].error, UINT(DMLERR_NOTPROCESSED));
    EXPECT_TRUE(run.answers[1].acknowledged);
    // One entry means the failed open was tried once and not repeated.
    EXPECT_EQ(fApp->fOpened.size(), 1u);
    EXPECT_EQ(fApp->fPrinted.size(), 1u);
}

TEST_F(DocApplication, OnlyTheSystemTopicConnects)
{
    const TDdeClientRun run = SendWhileRunning({}, "Other");
    EXPECT_FALSE(run.connected);
}

TEST_F(DocApplication, OnlyTheFirstApplicationRunsTheServer)
{
    const DWORD instance = LDocApplication::GetDdeInstanceForTesting();
    {
        // The collector is declared first, so it outlives the second application and also covers
        // its destruction.
        AssertionCollector collector;
        TDocApp second;
        EXPECT_EQ(collector.Count("!(sFirstApplicationInstance == 0)"), 1u);
    }
    // The second one's end leaves the first one's server running.
    EXPECT_EQ(LDocApplication::GetDdeInstanceForTesting(), instance);
    // Cleared again after the second application has come and gone, so the run starts as SetUp
    // left it.
    gDefaultSuper = nullptr;
    const TDdeClientRun run = SendWhileRunning({Open("Orion.qvf")});
    ASSERT_EQ(run.answers.size(), 1u);
    EXPECT_TRUE(run.answers[0].acknowledged);
}

TEST_F(DocApplication, DocumentCommandsAreEnabledAndReachTheirOperations)
{
    for (CommandT command : {cmd_New, cmd_Open, cmd_PageSetup}) {
        // Starting from false, a true result can only have come from GetCommandStatus.
        Boolean enabled = false, usesMark = false;
        UInt16 mark = 0;
        Str255 name{};
        fApp->GetCommandStatus(command, enabled, usesMark, mark, name);
        EXPECT_TRUE(enabled) << command;
    }
    AssertionCollector collector;
    for (CommandT command : {cmd_New, cmd_Open, cmd_PageSetup})
        EXPECT_TRUE(fApp->HandleCommand(command, nullptr)) << command;
    // Page setup is handled too but adds no entry, since TDocApp records only its two overrides.
    EXPECT_EQ(fApp->fCalls, (std::vector<CommandT>{cmd_New, cmd_Open}));
    // The framework has no page setup of its own and says so.
    EXPECT_EQ(collector.Count("!(false)"), 1u);
}
