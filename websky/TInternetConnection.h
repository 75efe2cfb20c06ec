// The holder of the program's one browser connection. The connection is
// made only when a plug-in enables the web sky; until then every browser
// request answers false and does nothing. The program's own manual is the
// exception: it is no web-sky page, so it reaches a running browser with or
// without one.
#pragma once

#include "toolbox/ToolboxTypes.h"

#include <memory>
#include <string>

class TBrowserConnection;

class TInternetConnection {
public:
    TInternetConnection();
    virtual ~TInternetConnection();
    TInternetConnection(const TInternetConnection&) = delete;
    TInternetConnection& operator=(const TInternetConnection&) = delete;

    // Connects to the browsers by DDE. A second call keeps the connection
    // there is.
    void MakeConnection();
    // Takes over a connection of the tests' own.
    void SetConnectionForTesting(std::unique_ptr<TBrowserConnection> connection);
    Boolean IsConnected() const { return fConnection != nullptr; }

    // The address (a Pascal string) in the browser; false without a
    // connection.
    Boolean OpenURL(ConstStringPtr address);
    Boolean OpenURLText(const char* address);
    // A file of the program's own (a "file:" address) in a running browser
    // only, through the connection when there is one, else through a
    // connection made for this request.
    Boolean OpenFileAddress(const std::string& address);
    Boolean GetWindowInfo(std::string& outAddress, std::string& outTitle);
    void Activate();
    Boolean IsBrowserWindowOpen();

    // A web address copied by the user: the clipboard's text up to its
    // first zero byte, when it is shorter than 255 bytes and looks like an
    // address; false otherwise, with the address empty. The title stays
    // empty: the clipboard has none.
    static Boolean GetClipboardURL(std::string& outAddress, std::string& outTitle);
    // Whether the text's first 10 characters hold "://" or, letter case
    // aside, a scheme or host word such as "http" or "www".
    static Boolean HasURLScheme(const std::string& address);

private:
    std::unique_ptr<TBrowserConnection> fConnection;
};

// Made by the application object at start-up and deleted at its end.
extern TInternetConnection* gInternetConnection;
