// A stand-in browser (tests/websky/fake_browser) run for as long as this
// lives, registered under a DDE service name of the test's choice, with the
// requests it received read back from its log.
#pragma once

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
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
        : fFolder(NewFolder())
    {
        const std::string eventName = FolderName() + "-ready";
        HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, eventName.c_str());
        std::string command = "\"" + ProgramPath() + "\" " + service + " \"" + LogPath() + "\" " + eventName;
        if (!windowInfoReply.empty()) {
            const std::string replyPath = fFolder + "\\reply.txt";
            std::ofstream(replyPath, std::ios::binary) << windowInfoReply;
            command += " \"" + replyPath + "\"";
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
        std::error_code ignored;
        std::filesystem::remove_all(fFolder, ignored);
    }
    FakeBrowser(const FakeBrowser&) = delete;
    FakeBrowser& operator=(const FakeBrowser&) = delete;

    bool IsRunning() const { return fStarted; }

    // The requests logged so far, as "topic|item".
    std::vector<std::string> Requests() const
    {
        std::vector<std::string> lines;
        std::ifstream log(LogPath(), std::ios::binary);
        std::istringstream text{std::string{std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()}};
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
    // Of this test program alone, whatever service it stands in for.
    static std::string NewFolder()
    {
        static int sCount = 0;
        char temp[MAX_PATH] = {};
        GetTempPathA(sizeof temp, temp);
        const std::string folder = std::string(temp) + "corvanel-fake-browser-" +
                                   std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++sCount);
        std::filesystem::create_directories(folder);
        return folder;
    }
    std::string FolderName() const { return fFolder.substr(fFolder.find_last_of('\\') + 1); }
    std::string LogPath() const { return fFolder + "\\log.txt"; }

    // Beside the test program, or in the folder above it for a test
    // program that runs in a folder of its own.
    static std::string ProgramPath()
    {
        char path[MAX_PATH] = {};
        GetModuleFileNameA(nullptr, path, MAX_PATH);
        std::string folder(path);
        folder.resize(folder.find_last_of("\\/") + 1);
        const std::string beside = folder + "fake_browser.exe";
        if (GetFileAttributesA(beside.c_str()) != INVALID_FILE_ATTRIBUTES)
            return beside;
        folder.pop_back();
        folder.resize(folder.find_last_of("\\/") + 1);
        return folder + "fake_browser.exe";
    }

    std::string fFolder;
    PROCESS_INFORMATION fProcess = {};
    bool fStarted = false;
};

} // namespace TestSupport
