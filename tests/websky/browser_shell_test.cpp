// The shell's own way to a browser, as Wine gives it: the prefix's browser
// setting (HKCU\Software\Wine\WineBrowser, "Browsers") points at a recorder
// script of ours, so that a page the program hands to the shell arrives
// there with its address whole, and nothing that is not a web page does.
#include "websky/w_UBrowserShell.h"

#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

constexpr const char* kBrowserKey = "Software\\Wine\\WineBrowser";
constexpr const char* kBrowsersValue = "Browsers";

// Points the prefix's browser setting at a command for the test's length,
// then puts back what was there.
class WineBrowserSetting {
public:
    explicit WineBrowserSetting(const std::string& command)
    {
        RegCreateKeyExA(HKEY_CURRENT_USER, kBrowserKey, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr,
                        &fKey, nullptr);
        char previous[1024];
        DWORD size = sizeof previous;
        DWORD type = 0;
        if (RegQueryValueExA(fKey, kBrowsersValue, nullptr, &type, reinterpret_cast<BYTE*>(previous),
                             &size) == ERROR_SUCCESS &&
            type == REG_SZ) {
            fHadValue = true;
            fPrevious.assign(previous, strnlen(previous, size));
        }
        Set(command);
    }
    ~WineBrowserSetting()
    {
        if (fHadValue)
            Set(fPrevious);
        else
            RegDeleteValueA(fKey, kBrowsersValue);
        RegCloseKey(fKey);
    }
    WineBrowserSetting(const WineBrowserSetting&) = delete;
    WineBrowserSetting& operator=(const WineBrowserSetting&) = delete;

private:
    void Set(const std::string& command)
    {
        RegSetValueExA(fKey, kBrowsersValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                       DWORD(command.size() + 1));
    }

    HKEY fKey = nullptr;
    bool fHadValue = false;
    std::string fPrevious;
};

// Wine's own call from a Windows path to the Unix one; empty outside Wine.
std::string UnixPath(const std::string& windowsPath)
{
    using ToUnix = char* (*)(LPCWSTR);
    const auto toUnix = reinterpret_cast<ToUnix>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32"), "wine_get_unix_file_name")));
    if (toUnix == nullptr)
        return {};
    const std::wstring wide(windowsPath.begin(), windowsPath.end());
    char* unixPath = toUnix(wide.c_str());
    if (unixPath == nullptr)
        return {};
    std::string result(unixPath);
    HeapFree(GetProcessHeap(), 0, unixPath);
    return result;
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Waits, with a limit generous enough for a loaded machine, until the file
// holds at least the given text.
std::string WaitForLog(const std::string& path, const std::string& expected)
{
    std::string log;
    for (int tries = 0; tries < 1200; ++tries) {
        log = ReadAll(path);
        if (log.size() >= expected.size())
            return log;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return log;
}

TEST(BrowserShellUnderWine, HandsWebPagesWholeToThePrefixBrowserAndNothingElse)
{
    const char* source = std::getenv("CORVANEL_SOURCE");
    ASSERT_NE(source, nullptr) << "run through ctest, which names the source folder";
    TestSupport::ScratchDirectory scratch("browser-shell");
    const std::string logPath = scratch.Path("opened.txt");
    const std::string unixLog = UnixPath(logPath);
    if (unixLog.empty())
        GTEST_SKIP() << "the shell's browser setting is Wine's";

    WineBrowserSetting setting("\"" + std::string(source) + "/tests/websky/shell_recorder.sh\" \"" + unixLog +
                               "\"");
    InstallShellOpenForTesting(nullptr);

    // Refused before the shell: had any of these gone through, the recorder
    // would log it ahead of the page below.
    for (const char* refused : {"file:///C:/windows/notepad.exe", "C:\\windows\\notepad.exe",
                                "mailto:someone@example.org", "notepad.exe"}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(LaunchWithShell(refused));
    }
    const std::string page = "https://example.org/sky?object=M%2031&layer=3000";
    EXPECT_TRUE(LaunchWithShell(page.c_str()));
    EXPECT_EQ(WaitForLog(logPath, page + "\n"), page + "\n");

    const std::string plain = "http://example.org/a,b";
    EXPECT_TRUE(LaunchWithShell(plain.c_str()));
    EXPECT_EQ(WaitForLog(logPath, page + "\n" + plain + "\n"), page + "\n" + plain + "\n");
}

} // namespace
