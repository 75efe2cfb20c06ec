// The browser connection against a stand-in browser of our own: the exact
// request items, the address length limit, quoting, the second service,
// the window-information reply, and what may and may not reach the shell
// when no browser answers.
#include "websky/TBrowserConnection.h"
#include "websky/TInternetConnection.h"
#include "websky/w_TDDEBrowserConnection.h"
#include "websky/w_UBrowserShell.h"

#include "support/fake_browser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TestSupport::FakeBrowser;
using TestSupport::UniqueServiceName;
using Requests = std::vector<std::string>;

// Follows the address field in a WWW_OpenURL item. The fake browser's records join topic and item
// with a bar, so an expected request is "WWW_OpenURL|", the address, then this tail.
const std::string kItemTail = ",,0xffffffff,0,,,";
const std::string kActivate = "WWW_Activate|0xffffffff,0";

// The fixed part is 19 characters long, so a length of 234 gives 215 letters after it. A length
// below 19 would wrap round, as size_t is unsigned, and the string constructor would throw.
std::string AddressOfLength(size_t length)
{
    return "http://example.org/" + std::string(length - 19, 'a');
}

// What the shell was given, in place of the shell.
struct ShellRecorder {
    // The list of opened addresses is static and outlives each recorder, so it is emptied here.
    // Result() is not reset: a test that changes it must put it back.
    ShellRecorder() { fPrevious = InstallShellOpenForTesting(Record); Opened().clear(); }
    ~ShellRecorder() { InstallShellOpenForTesting(fPrevious); }
    // A copy would put the previous function back a second time, perhaps while another recorder is
    // installed.
    ShellRecorder(const ShellRecorder&) = delete;
    ShellRecorder& operator=(const ShellRecorder&) = delete;

    // Static because Record is installed as a plain function pointer and has no object to reach.
    static std::vector<std::string>& Opened()
    {
        static std::vector<std::string> opened;
        return opened;
    }
    // The shell's convention is that values above 32 mean success, so 33 is the smallest success
    // and 32 the largest failure.
    static SInt64& Result()
    {
        static SInt64 result = 33;
        return result;
    }
    static SInt64 Record(const char* text)
    {
        Opened().emplace_back(text);
        return Result();
    }

    ShellOpenFunc fPrevious = nullptr;
};

TEST(BrowserConnection, SendsAddressesUpTo234CharactersAndBringsTheBrowserForward)
{
    const std::string service = UniqueServiceName("Browser");
    FakeBrowser browser(service);
    ASSERT_TRUE(browser.IsRunning());
    // Declared after the browser, so it is destroyed first, while the browser object still exists.
    TDDEBrowserConnection connection(service, UniqueServiceName("Nobody"));
    ASSERT_TRUE(connection.IsReady());

    const std::string longest = AddressOfLength(234);
    // The refused address goes first: had it sent anything, that request would head the list
    // compared below.
    EXPECT_FALSE(connection.OpenURL(AddressOfLength(235).c_str()));
    EXPECT_TRUE(connection.OpenURL(longest.c_str()));
    EXPECT_EQ(browser.WaitForRequests(2), (Requests{"WWW_OpenURL|" + longest + kItemTail, kActivate}));
}

TEST(BrowserConnection, QuotesAddressesHoldingACommaOrAQuote)
{
    // Commas separate the item's fields, so an address holding one is wrapped in quotes; a quote
    // inside it gets a backslash as well. An address with neither goes out bare.
    const struct {
        const char* address;
        const char* field;
    } cases[] = {
        {"http://example.org/a,b", "\"http://example.org/a,b\""},
        {"http://example.org/say\"hi\"", "\"http://example.org/say\\\"hi\\\"\""},
        {"http://example.org/plain", "http://example.org/plain"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(TDDEBrowserConnection::OpenURLItem(c.address), c.field + kItemTail);
    }

    const std::string service = UniqueServiceName("Browser");
    FakeBrowser browser(service);
    ASSERT_TRUE(browser.IsRunning());
    TDDEBrowserConnection connection(service, UniqueServiceName("Nobody"));
    EXPECT_TRUE(connection.OpenURL("http://example.org/a,b"));
    // Only the opening request is waited for and compared, so it does not matter whether the
    // activation has arrived yet. The emptiness check guards the index below.
    const Requests requests = browser.WaitForRequests(1);
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0], "WWW_OpenURL|\"http://example.org/a,b\"" + kItemTail);
}

TEST(BrowserConnection, UsesTheSecondServiceWhenOnlyItAnswers)
{
    const std::string second = UniqueServiceName("Second");
    FakeBrowser browser(second);
    ASSERT_TRUE(browser.IsRunning());
    // Catches a fall back to the shell, which would otherwise also let OpenURL succeed.
    ShellRecorder shell;
    TDDEBrowserConnection connection(UniqueServiceName("Nobody"), second);
    EXPECT_TRUE(connection.OpenURL("https://example.org/"));
    EXPECT_EQ(browser.WaitForRequests(2), (Requests{"WWW_OpenURL|https://example.org/" + kItemTail, kActivate}));
    EXPECT_TRUE(ShellRecorder::Opened().empty());
}

TEST(BrowserConnection, ReadsTheFrontPageFromTheBrowser)
{
    const std::string service = UniqueServiceName("Browser");
    // The reply ends in an explicit zero byte and carries a third field, neither of which may show
    // up in the title.
    FakeBrowser browser(service, std::string("\"http://example.org/m31\",\"Andromeda\",\"extra\"") + '\0');
    ASSERT_TRUE(browser.IsRunning());
    TDDEBrowserConnection connection(service, UniqueServiceName("Nobody"));
    std::string address, title;
    EXPECT_TRUE(connection.GetWindowInfo(address, title));
    EXPECT_EQ(address, "http://example.org/m31");
    EXPECT_EQ(title, "Andromeda");
    EXPECT_TRUE(connection.IsBrowserWindowOpen());
    EXPECT_EQ(browser.Requests()[0], "WWW_GetWindowInfo|0xffffffff");
}

TEST(BrowserConnection, ParsesWindowInformationReplies)
{
    // Comma positions count from 1: in "a",t with its quotes the comma is fourth and accepted, in
    // ab,"t" it is third and refused. The text before the long titles is 17 bytes, so 3999 - 17
    // letters make a reply of exactly 3999 bytes, whose title is cut to 254; one byte more and the
    // whole reply is refused.
    const struct {
        const char* what;
        // A std::string, not a C string, so that the last row can hold a zero byte; its explicit
        // length of 25 keeps the junk after it.
        std::string reply;
        bool found;
        std::string address;
        std::string title;
    } cases[] = {
        {"a quoted pair", "\"http://a.org/\",\"A page\"", true, "http://a.org/", "A page"},
        {"more fields", "\"http://a.org/\",\"A page\",\"0\"", true, "http://a.org/", "A page"},
        {"no second comma", "http://a.org/,Title", true, "http://a.org/", "Title"},
        {"an empty title", "\"http://a.org/\",", true, "http://a.org/", ""},
        {"the comma at position 4", "\"a\",t", true, "a", "t"},
        {"the comma at position 3", "ab,\"t\"", false, "", ""},
        {"no comma", "\"http://a.org/\"", false, "", ""},
        {"nothing", "", false, "", ""},
        {"3999 bytes", "\"http://a.org/\",\"" + std::string(3999 - 17, 't'), true, "http://a.org/",
         std::string(254, 't')},
        {"4000 bytes", "\"http://a.org/\",\"" + std::string(4000 - 17, 't'), false, "", ""},
        {"text ending at a zero byte", std::string("\"http://a.org/\",\"T\"\0,junk", 25), true, "http://a.org/", "T"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from "old" shows that a refused reply empties both strings rather than leaving
        // them as they were.
        std::string address = "old", title = "old";
        EXPECT_EQ(TDDEBrowserConnection::ParseWindowInfo(c.reply, address, title), c.found);
        EXPECT_EQ(address, c.address);
        EXPECT_EQ(title, c.title);
    }
}

TEST(BrowserConnection, WithoutABrowserOnlyWebPagesReachTheShell)
{
    ShellRecorder shell;
    TDDEBrowserConnection connection(UniqueServiceName("Nobody"), UniqueServiceName("Nobody"));
    // The scheme matches in either case, but must match whole: httpx is refused although it begins
    // with http.
    const struct {
        const char* address;
        bool opened;
    } cases[] = {
        {"http://example.org/", true},
        {"HTTPS://example.org/", true},
        {"file:///C:/Windows/notepad.exe", false},
        {"C:\\Windows\\notepad.exe", false},
        {"mailto:someone@example.org", false},
        {"notepad.exe", false},
        {"httpx://example.org/", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        // The recorder gathers across calls, so each row needs an empty list to compare with.
        ShellRecorder::Opened().clear();
        EXPECT_EQ(connection.OpenURL(c.address), c.opened);
        EXPECT_EQ(ShellRecorder::Opened(), c.opened ? std::vector<std::string>{c.address} : std::vector<std::string>{});
    }

    // The shell's own failure is passed on.
    ShellRecorder::Opened().clear();
    ShellRecorder::Result() = 32;
    EXPECT_FALSE(connection.OpenURL("http://example.org/"));
    // Back to success, since the static value would carry over into later tests.
    ShellRecorder::Result() = 33;

    // A file of ours never goes to the shell.
    ShellRecorder::Opened().clear();
    EXPECT_FALSE(connection.OpenFileAddress("file:///C:/Manual.html"));
    EXPECT_TRUE(ShellRecorder::Opened().empty());
}

TEST(InternetConnection, TellsAddressesByTheirSchemeOrHostWord)
{
    const struct {
        const char* text;
        bool isAddress;
    } cases[] = {
        {"http://example.org", true}, {"ftp.example.org", true}, {"Ftp.example.org", true},
        {"gopher://x", true},         {"www.example.org", true}, {"mailto:a@b.org", true},
        {"example.org", false},       {"", false},               {"0123456789http://", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TInternetConnection::HasURLScheme(c.text), c.isAddress);
    }
}

} // namespace
