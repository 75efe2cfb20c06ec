// The browser connection that talks to a running browser through DDE: to
// the service named by the program file's string 42, else to that of
// string 43. A page that no browser takes goes to the shell.
#pragma once

#include "websky/TBrowserConnection.h"

#include <windows.h>
#include <ddeml.h>

#include <string>

// Longer addresses are refused: the request's item must fit the browser's
// 255-character limit with the fields that follow the address.
constexpr size_t kMaxBrowserAddressLength = 234;
// Replies to a window-information request this long or longer are refused.
constexpr size_t kMaxWindowInfoReply = 4000;
// How long a window-information request waits for its reply.
constexpr DWORD kWindowInfoTimeoutMs = 1000;

class TDDEBrowserConnection : public TBrowserConnection {
public:
    TDDEBrowserConnection();
    // Services of the tests' own, so that no other program's browser answers.
    TDDEBrowserConnection(const std::string& firstService, const std::string& secondService);
    ~TDDEBrowserConnection() override;

    void Activate() override;
    Boolean OpenURL(const char* address) override;
    Boolean OpenFileAddress(const char* address) override;
    Boolean GetWindowInfo(std::string& outAddress, std::string& outTitle) override;

    Boolean IsReady() const { return fReady; }

    // The item of an open request: the address, quoted when it holds a
    // comma or a quote, then the request's empty and default fields.
    static std::string OpenURLItem(const std::string& address);
    // The address and title of a window-information reply: the quoted
    // address, a comma, the quoted title and maybe more fields.
    static Boolean ParseWindowInfo(const std::string& reply, std::string& outAddress, std::string& outTitle);

private:
    void Start(const std::string& firstService, const std::string& secondService);
    // A conversation with whichever service answers first; nil when none.
    HCONV Connect(const char* topic) const;
    // Sends the request without waiting for it and ends the conversation.
    void RequestAndLeave(HCONV conversation, const std::string& item) const;
    Boolean SendOpenURL(const char* address);

    Boolean fReady = false;
    HSZ fFirstService = nullptr;
    HSZ fSecondService = nullptr;
    DWORD fDdeInstance = 0;
};
