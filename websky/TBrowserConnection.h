// A way to show pages in an outside web browser.
#pragma once

#include "toolbox/ToolboxTypes.h"

#include <string>

class TBrowserConnection {
public:
    TBrowserConnection() = default;
    virtual ~TBrowserConnection();
    TBrowserConnection(const TBrowserConnection&) = delete;
    TBrowserConnection& operator=(const TBrowserConnection&) = delete;

    // Brings the browser forward.
    virtual void Activate() = 0;
    // Shows the address in the browser; false when it could not be sent.
    virtual Boolean OpenURL(const char* address) = 0;
    // As OpenURL for a file of ours: it goes to a running browser only,
    // never to the shell, which would run a file that is not a page.
    virtual Boolean OpenFileAddress(const char* address) = 0;
    // The address and title of the browser's front page.
    virtual Boolean GetWindowInfo(std::string& outAddress, std::string& outTitle) = 0;
    virtual Boolean IsBrowserWindowOpen();
};
