// Drives a Toolbox alert that the test thread shows: a second thread finds
// the dialog, reads it, and acts on it within bounded waits; should the
// dialog not end, the driver ends it itself so that no test can hang.
#pragma once

#include "toolbox/TbAlertTemplate.h"

#include <windows.h>

#include <chrono>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace TestSupport {

inline constexpr auto kFindTimeout = std::chrono::seconds(10);
inline constexpr auto kEndTimeout = std::chrono::seconds(5);
inline constexpr auto kPoll = std::chrono::milliseconds(20);

inline std::string TextOf(HWND window)
{
    char text[512] = {};
    DWORD_PTR length = 0;
    // The dialog's thread answers while it runs its modal loop; never wait long.
    if (!SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                             SMTO_ABORTIFHUNG, 2000, &length))
        return std::string();
    return std::string(text, length);
}

inline BOOL CALLBACK CollectDialog(HWND window, LPARAM found)
{
    char className[16] = {};
    GetClassNameA(window, className, sizeof className);
    if (std::string(className) == "#32770" && IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

inline HWND DialogOfThread(DWORD thread)
{
    HWND found = nullptr;
    EnumThreadWindows(thread, CollectDialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

inline BOOL CALLBACK CollectChild(HWND window, LPARAM children)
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

inline void Click(HWND dialog, int item)
{
    PostMessageA(GetDlgItem(dialog, kTbAlertItemBase + item), BM_CLICK, 0, 0);
}

inline void PressKey(HWND dialog, WPARAM key)
{
    // Keys go to a control of the dialog, as typing would send them.
    HWND target = GetDlgItem(dialog, kTbAlertItemBase + 1);
    PostMessageA(target, WM_KEYDOWN, key, 1);
    PostMessageA(target, WM_KEYUP, key, 1 | (1u << 30) | (1u << 31));
}

} // namespace TestSupport
