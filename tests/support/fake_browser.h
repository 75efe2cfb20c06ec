// A stand-in browser (tests/websky/fake_browser) run for as long as this
// lives, registered under a DDE service name of the test's choice, with the
// requests it received read back from its log.
#pragma once

#include "support/file_scratch_fixture.h"

#include <windows.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace TestSupport {

// A service name no other test program registers at the same time.
inline std::string UniqueServiceName(const std::string& purpose)
{
    static int sCount = 0;
    return "CorvanelTest" + purpose + std::to_string(GetCurrentProcessId()) + "x" + std::to_string(++sCount);
}

class FakeBrowser {
public:
    // windowInfoReply: the bytes it answers a window-information request
    // with; none when empty.
    explicit FakeBrowser(const std::string& service, const std::string& windowInfoReply = std::string())
        : fFolder("fake-browser")
    {
        const std::string eventName = service + "Ready";
        HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, eventName.c_str());
        std::string command = "\"" + ProgramPath() + "\" " + service + " \"" + fFolder.Path("log.txt") + "\" " +
                              eventName;
        if (!windowInfoReply.empty()) {
            fFolder.Write("reply.txt", windowInfoReply);
            command += " \"" + fFolder.Path("reply.txt") + "\"";
        }
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        fStarted = CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                  &fProcess) != 0;
        // Generous: a loaded machine may take long to start a program, but
        // a browser that never registers fails the test rather than hangs it.
        if (fStarted)
            fStarted = WaitForSingleObject(ready, 60000) == WAIT_OBJECT_0;
        CloseHandle(ready);
    }
    ~FakeBrowser()
    {
        if (fProcess.hProcess != nullptr) {
            TerminateProcess(fProcess.hProcess, 0);
            WaitForSingleObject(fProcess.hProcess, 60000);
            CloseHandle(fProcess.hProcess);
            CloseHandle(fProcess.hThread);
        }
    }
    FakeBrowser(const FakeBrowser&) = delete;
    FakeBrowser& operator=(const FakeBrowser&) = delete;

    bool IsRunning() const { return fStarted; }

    // The requests logged so far, as "topic|item".
    std::vector<std::string> Requests() const
    {
        std::vector<std::string> lines;
        if (!fFolder.Exists("log.txt"))
            return lines;
        const FileTests::Bytes bytes = fFolder.Read("log.txt");
        std::istringstream text(std::string(bytes.begin(), bytes.end()));
        for (std::string line; std::getline(text, line);)
            lines.push_back(line);
        return lines;
    }

    // The requests once there are at least count of them (requests sent
    // without waiting arrive a moment later); fewer only when they never
    // come.
    std::vector<std::string> WaitForRequests(size_t count) const
    {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        std::vector<std::string> lines = Requests();
        while (lines.size() < count && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            lines = Requests();
        }
        return lines;
    }

private:
    static std::string ProgramPath()
    {
        char path[MAX_PATH] = {};
        GetModuleFileNameA(nullptr, path, MAX_PATH);
        std::string folder(path);
        folder.resize(folder.find_last_of("\\/") + 1);
        return folder + "fake_browser.exe";
    }

    FileTests::ScratchFolder fFolder;
    PROCESS_INFORMATION fProcess = {};
    bool fStarted = false;
};

} // namespace TestSupport
