/*
 * Puts a test for a connection in front of each browser request, so callers need none of their
 * own. Addresses given as Pascal strings are converted and then take the same path as C strings.
 * Reading an address from the clipboard is separate and needs no connection: the text is copied
 * out, the clipboard closed, and the copy judged by its first characters.
 */
#include "websky/TInternetConnection.h"

#include "core/UDebugging.h"
#include "core/UPascalString.h"
#include "websky/TBrowserConnection.h"
#include "websky/w_TDDEBrowserConnection.h"

#include <windows.h>

#include <algorithm>
#include <cctype>

TInternetConnection* gInternetConnection = nullptr;

namespace {

constexpr size_t kSchemeSearchLength = 10;
constexpr SIZE_T kMaxClipboardAddress = 255;

// The caller must have opened the clipboard and must close it. The block stays the clipboard's
// property, so it is unlocked here but not freed.
std::string ClipboardText()
{
    std::string text;
    HANDLE block = GetClipboardData(CF_TEXT);
    if (block == nullptr)
        return text;
    const SIZE_T size = GlobalSize(block);
    const char* bytes = static_cast<const char*>(GlobalLock(block));
    if (bytes != nullptr && size < kMaxClipboardAddress) {
        // The block may be larger than its text: the text ends at the first
        // zero byte, and what follows it is no part of the address.
        text.assign(bytes, size);
        // With no zero byte in the block, find gives npos, the largest size_t, and min keeps the
        // whole text.
        text.resize(std::min(text.size(), text.find('\0')));
    }
    if (bytes != nullptr)
        GlobalUnlock(block);
    return text;
}

} // namespace

TInternetConnection::TInternetConnection() = default;

TInternetConnection::~TInternetConnection() = default;

void TInternetConnection::MakeConnection()
{
    SignalIfNot_(fConnection == nullptr);
    if (fConnection == nullptr)
        fConnection = std::make_unique<TDDEBrowserConnection>();
}

void TInternetConnection::SetConnectionForTesting(std::unique_ptr<TBrowserConnection> connection)
{
    // The connection held before, if there was one, is destroyed; passing nil leaves the holder
    // unconnected.
    fConnection = std::move(connection);
}

Boolean TInternetConnection::OpenURL(ConstStringPtr address)
{
    if (address == nullptr)
        return false;
    return OpenURLText(PascalToStdString(address).c_str());
}

Boolean TInternetConnection::OpenURLText(const char* address)
{
    return fConnection != nullptr && fConnection->OpenURL(address);
}

Boolean TInternetConnection::OpenFileAddress(const std::string& address)
{
    if (fConnection != nullptr)
        return fConnection->OpenFileAddress(address.c_str());
    // This connection ends with the call and is not kept, so IsConnected still answers false
    // afterwards.
    TDDEBrowserConnection connection;
    return connection.OpenFileAddress(address.c_str());
}

Boolean TInternetConnection::GetWindowInfo(std::string& outAddress, std::string& outTitle)
{
    outAddress.clear();
    outTitle.clear();
    return fConnection != nullptr && fConnection->GetWindowInfo(outAddress, outTitle);
}

void TInternetConnection::Activate()
{
    if (fConnection != nullptr)
        fConnection->Activate();
}

Boolean TInternetConnection::IsBrowserWindowOpen()
{
    return fConnection != nullptr && fConnection->IsBrowserWindowOpen();
}

Boolean TInternetConnection::GetClipboardURL(std::string& outAddress, std::string& outTitle)
{
    outAddress.clear();
    outTitle.clear();
    if (!IsClipboardFormatAvailable(CF_TEXT) || !OpenClipboard(nullptr))
        return false;
    outAddress = ClipboardText();
    // Closed before the text is examined, since other programs cannot open the clipboard while it
    // is held. No return may come between opening and this line.
    CloseClipboard();
    if (HasURLScheme(outAddress))
        return true;
    outAddress.clear();
    return false;
}

Boolean TInternetConnection::HasURLScheme(const std::string& address)
{
    std::string head = address.substr(0, std::min(address.size(), kSchemeSearchLength));
    if (head.find("://") != std::string::npos)
        return true;
    // The lambda takes an unsigned char so that bytes above 127 do not arrive as negative numbers.
    std::transform(head.begin(), head.end(), head.begin(),
                   [](unsigned char c) { return char(UpperCaseASCII(c)); });
    for (const char* word : {"WWW", "MAILTO", "NEWS", "TELNET", "HTTP", "FTP", "FILE"}) {
        if (head.find(word) != std::string::npos)
            return true;
    }
    return false;
}
