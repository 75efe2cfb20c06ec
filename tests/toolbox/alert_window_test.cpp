// Real alert dialogs: a second thread finds the dialog the test thread shows,
// reads it, and presses a button or a key, within bounded waits; should the
// dialog not end, the helper ends it itself so that no test can hang.
#include "compiled_resources_fixture.h"

#include "toolbox/TbAlertTemplate.h"
#include "toolbox/TbAlerts.h"
#include "toolbox/TbResources.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace CompiledResources;

namespace {

constexpr SInt16 kThreeButtonAlert = 300;   // Save, Cancel, Don't Save; default 1, cancel 2
constexpr SInt16 kNoticeAlert = 301;        // OK; default 1, no cancel item
constexpr SInt16 kDamagedAlert = 302;
constexpr auto kFindTimeout = std::chrono::seconds(10);
constexpr auto kEndTimeout = std::chrono::seconds(5);
constexpr auto kPoll = std::chrono::milliseconds(20);

const unsigned char kEmpty[] = {0};

std::string TextOf(HWND window)
{
    char text[512] = {};
    DWORD_PTR length = 0;
    // The dialog's thread answers while it runs its modal loop; never wait long.
    if (!SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                             SMTO_ABORTIFHUNG, 2000, &length))
        return std::string();
    return std::string(text, length);
}

BOOL CALLBACK CollectDialog(HWND window, LPARAM found)
{
    char className[16] = {};
    GetClassNameA(window, className, sizeof className);
    if (std::string(className) == "#32770" && IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

HWND DialogOfThread(DWORD thread)
{
    HWND found = nullptr;
    EnumThreadWindows(thread, CollectDialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

BOOL CALLBACK CollectChild(HWND window, LPARAM children)
{
    reinterpret_cast<std::vector<HWND>*>(children)->push_back(window);
    return TRUE;
}

// What the helper thread saw of the dialog.
struct TSeen {
    bool found = false;
    bool forced = false;        // the helper had to end the dialog itself
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
};

// Watches the test thread for an alert and acts on it from a second thread.
class TAlertDriver {
public:
    using TAction = std::function<void(HWND dialog, TSeen& seen)>;

    explicit TAlertDriver(TAction action)
        : fThread(GetCurrentThreadId()), fAction(std::move(action)), fHelper([this] { Watch(); })
    {
    }
    ~TAlertDriver() { Finish(); }

    // Stops watching (the alert call has returned) and gives what was seen.
    const TSeen& Finish()
    {
        fDone = true;
        if (fHelper.joinable())
            fHelper.join();
        return fSeen;
    }

private:
    void Watch()
    {
        const auto giveUp = std::chrono::steady_clock::now() + kFindTimeout;
        HWND dialog = nullptr;
        while (!fDone && !(dialog = DialogOfThread(fThread)) && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(kPoll);
        if (dialog == nullptr)
            return;
        fSeen.found = true;
        Read(dialog);
        fAction(dialog, fSeen);
        const auto endBy = std::chrono::steady_clock::now() + kEndTimeout;
        while (IsWindow(dialog) && std::chrono::steady_clock::now() < endBy)
            std::this_thread::sleep_for(kPoll);
        if (IsWindow(dialog)) {
            fSeen.forced = true;
            PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(kTbAlertItemBase + 1, BN_CLICKED), 0);
        }
    }

    void Read(HWND dialog)
    {
        fSeen.title = TextOf(dialog);
        fSeen.message = TextOf(GetDlgItem(dialog, kTbAlertMessageID));
        std::vector<HWND> children;
        EnumChildWindows(dialog, CollectChild, reinterpret_cast<LPARAM>(&children));
        for (HWND child : children) {
            if (GetDlgCtrlID(child) > kTbAlertItemBase)
                fSeen.buttons.push_back(TextOf(child));
        }
    }

    DWORD fThread;
    TAction fAction;
    TSeen fSeen;
    std::atomic<bool> fDone{false};
    std::thread fHelper;
};

void Click(HWND dialog, int item)
{
    PostMessageA(GetDlgItem(dialog, kTbAlertItemBase + item), BM_CLICK, 0, 0);
}

void PressKey(HWND dialog, WPARAM key)
{
    // Keys go to a control of the dialog, as typing would send them.
    HWND target = GetDlgItem(dialog, kTbAlertItemBase + 1);
    PostMessageA(target, WM_KEYDOWN, key, 1);
    PostMessageA(target, WM_KEYUP, key, 1 | (1u << 30) | (1u << 31));
}

class AlertWindow : public testing::Test {
protected:
    void SetUp() override
    {
        fRef = OpenFixture();
        ASSERT_GT(fRef, 0) << "cannot open " << FixturePath();
        TbParamText(kEmpty, kEmpty, kEmpty, kEmpty);
    }
    void TearDown() override
    {
        if (fRef > 0)
            TbCloseResourceFile(fRef);
    }

    SInt16 fRef = -1;
};

} // namespace

TEST_F(AlertWindow, ClickingAButtonGivesItsItemAndTheTextsCarryTheParameters)
{
    const unsigned char closing[] = "\x07" "closing";
    const unsigned char document[] = "\x0A" "Chart.xdoc";
    TbParamText(closing, document, nullptr, kEmpty);
    TAlertDriver driver([](HWND dialog, TSeen&) { Click(dialog, 3); });
    SInt16 item = TbAlert(kThreeButtonAlert);
    const TSeen& seen = driver.Finish();

    ASSERT_TRUE(seen.found) << "no dialog appeared";
    EXPECT_FALSE(seen.forced);
    EXPECT_EQ(item, 3);
    EXPECT_EQ(seen.title, "Fixture Alert");
    EXPECT_EQ(seen.message, "Close \"Chart.xdoc\" before closing?");
    EXPECT_EQ(seen.buttons, (std::vector<std::string>{"Save", "Cancel", "Don't Save"}));
}

TEST_F(AlertWindow, ReturnPressesTheDefaultItemAndEscapeTheCancelItem)
{
    struct {
        WPARAM key;
        SInt16 expected;
    } cases[] = {{VK_RETURN, 1}, {VK_ESCAPE, 2}};
    for (auto c : cases) {
        TAlertDriver driver([key = c.key](HWND dialog, TSeen&) { PressKey(dialog, key); });
        SInt16 item = TbAlert(kThreeButtonAlert);
        const TSeen& seen = driver.Finish();
        ASSERT_TRUE(seen.found);
        EXPECT_FALSE(seen.forced) << "key " << c.key << " did not end the alert";
        EXPECT_EQ(item, c.expected) << "key " << c.key;
    }
}

TEST_F(AlertWindow, EscapeDoesNothingWithoutACancelItem)
{
    bool openAfterEscape = false;
    TAlertDriver driver([&openAfterEscape](HWND dialog, TSeen&) {
        PressKey(dialog, VK_ESCAPE);
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        openAfterEscape = IsWindow(dialog) && IsWindowVisible(dialog);
        Click(dialog, 1);
    });
    SInt16 item = TbAlert(kNoticeAlert);
    const TSeen& seen = driver.Finish();
    ASSERT_TRUE(seen.found);
    EXPECT_TRUE(openAfterEscape);
    EXPECT_FALSE(seen.forced);
    EXPECT_EQ(item, 1);
}

TEST_F(AlertWindow, AMissingOrDamagedAlertShowsNothingAndGivesMinusOne)
{
    for (SInt16 alertID : {SInt16(9999), kDamagedAlert}) {
        TAlertDriver guard([](HWND dialog, TSeen&) { Click(dialog, 1); });
        EXPECT_EQ(TbAlert(alertID), -1) << "alert " << alertID;
        EXPECT_FALSE(guard.Finish().found) << "alert " << alertID;
    }
}

TEST(AlertWithoutResources, GivesMinusOne)
{
    TbUseResourceFile(0);       // nothing current: the chain finds nothing
    TAlertDriver guard([](HWND dialog, TSeen&) { Click(dialog, 1); });
    EXPECT_EQ(TbAlert(kNoticeAlert), -1);
    EXPECT_FALSE(guard.Finish().found);
}
