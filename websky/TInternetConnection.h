// The holder of the program's one browser connection. The connection is
// made only when a plug-in enables the web sky; until then every browser
// request answers false and does nothing.
//
// No connection can be made yet: the holder stays empty.
#pragma once

#include "toolbox/ToolboxTypes.h"

class TBrowserConnection;

class TInternetConnection {
public:
    TInternetConnection() = default;
    virtual ~TInternetConnection();
    TInternetConnection(const TInternetConnection&) = delete;
    TInternetConnection& operator=(const TInternetConnection&) = delete;

    Boolean HasConnectionForTesting() const { return fConnection != nullptr; }
    // The address (a Pascal string) in the browser; false without a
    // connection.
    Boolean OpenURL(ConstStringPtr address);

private:
    TBrowserConnection* fConnection = nullptr;
};

// Made by the application object at start-up and deleted at its end.
extern TInternetConnection* gInternetConnection;
