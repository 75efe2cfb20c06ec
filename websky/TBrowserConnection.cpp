/*
 * Judges whether a browser window is open by whether GetWindowInfo succeeds, dropping the texts.
 */
#include "websky/TBrowserConnection.h"

TBrowserConnection::~TBrowserConnection() = default;

Boolean TBrowserConnection::IsBrowserWindowOpen()
{
    std::string address, title;
    return GetWindowInfo(address, title);
}
