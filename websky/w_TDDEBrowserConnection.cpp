/*
 * Talks to a web browser as a DDE client: it opens pages, brings the browser forward and asks for
 * the address and title of its front window. The constructors set up the DDE instance and two
 * service names that the other calls share, and nothing connects unless that succeeded. Each
 * request opens its own conversation, the first service tried before the second, and closes it
 * again. Requests to open or activate are sent without waiting for a reply; only the window query
 * waits, and its reply is taken apart by a static parser that needs no connection.
 */
#include "websky/w_TDDEBrowserConnection.h"

#include "core/UDebugging.h"
#include "core/UPascalString.h"
#include "toolbox/w_TbProgramStrings.h"
#include "websky/WebSkyStrings.h"
#include "websky/w_UBrowserShell.h"

#include <algorithm>
#include <cstring>

namespace {

// Strings of the program file naming the browsers' DDE services.
constexpr UINT kStrFirstBrowserService = 42;
constexpr UINT kStrSecondBrowserService = 43;

// The program only asks and never serves, so DDEML filters out server transactions and
// notifications before they reach the callback.
constexpr DWORD kClientFlags = APPCMD_CLIENTONLY | CBF_SKIP_ALLNOTIFICATIONS;
constexpr size_t kMaxItemLength = 255;
constexpr size_t kMaxReplyText = 255;
// The browser's front window, as the requests' window field names it.
constexpr const char* kFrontWindow = "0xffffffff";

// DdeInitialize demands a callback even from a client that has nothing to handle.
HDDEDATA CALLBACK IgnoreEverything(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR)
{
    return nullptr;
}

std::string WithoutQuotes(std::string text)
{
    // Removes quotes inside the text too, not just the enclosing pair.
    std::erase(text, '"');
    return text;
}

} // namespace

TDDEBrowserConnection::TDDEBrowserConnection()
{
    Start(TbProgramString(kStrFirstBrowserService), TbProgramString(kStrSecondBrowserService));
}

TDDEBrowserConnection::TDDEBrowserConnection(const std::string& firstService, const std::string& secondService)
{
    Start(firstService, secondService);
}

void TDDEBrowserConnection::Start(const std::string& firstService, const std::string& secondService)
{
    // The instance must be 0 on entry, as the field's initializer leaves it; another value would
    // ask to reinitialize an existing instance.
    const UINT ddeError = DdeInitializeA(&fDdeInstance, IgnoreEverything, kClientFlags, 0);
    fReady = ddeError == DMLERR_NO_ERROR;
    if (!fReady) {
        SignalString_("!(ddeError == 0)");
        return;
    }
    // DDEML string handles hold at most 255 characters, hence the cut.
    fFirstService = DdeCreateStringHandleA(fDdeInstance, firstService.substr(0, 255).c_str(), CP_WINANSI);
    fSecondService = DdeCreateStringHandleA(fDdeInstance, secondService.substr(0, 255).c_str(), CP_WINANSI);
}

TDDEBrowserConnection::~TDDEBrowserConnection()
{
    if (!fReady)
        return;
    // The handles belong to the instance, so they are freed before it is uninitialized.
    for (HSZ service : {fFirstService, fSecondService}) {
        if (service != nullptr)
            DdeFreeStringHandle(fDdeInstance, service);
    }
    const bool worked = DdeUninitialize(fDdeInstance) != 0;
    SignalIfNot_(worked);
}

// The caller owns the conversation returned and must disconnect it.
HCONV TDDEBrowserConnection::Connect(const char* topic) const
{
    if (!fReady)
        return nullptr;
    HSZ topicName = DdeCreateStringHandleA(fDdeInstance, topic, CP_WINANSI);
    HCONV conversation = DdeConnect(fDdeInstance, fFirstService, topicName, nullptr);
    if (conversation == nullptr)
        conversation = DdeConnect(fDdeInstance, fSecondService, topicName, nullptr);
    DdeFreeStringHandle(fDdeInstance, topicName);
    return conversation;
}

// Uses up the conversation: the caller must not touch the handle afterwards.
void TDDEBrowserConnection::RequestAndLeave(HCONV conversation, const std::string& item) const
{
    HSZ itemName = DdeCreateStringHandleA(fDdeInstance, item.substr(0, kMaxItemLength).c_str(), CP_WINANSI);
    DWORD result = 0;
    (void)DdeClientTransaction(nullptr, 0, conversation, itemName, CF_TEXT, XTYP_REQUEST, TIMEOUT_ASYNC,
                               &result);
    DdeFreeStringHandle(fDdeInstance, itemName);
    // Left open, every request would keep a conversation in the browser
    // until the program quits.
    const bool worked = DdeDisconnect(conversation) != 0;
    SignalIfNot_(worked);
}

// For example, a,b becomes "a,b",,0xffffffff,0,,, with its quotes. The fixed fields take 17
// characters, so a plain address of 234 gives 251, or 253 with enclosing quotes, within the 255 of
// an item.
std::string TDDEBrowserConnection::OpenURLItem(const std::string& address)
{
    std::string field = address;
    // A comma would end the address field early and a quote would end a
    // quoted one: such an address goes in quotes, its own quotes escaped.
    if (address.find_first_of(",\"") != std::string::npos) {
        field = "\"";
        for (char c : address) {
            if (c == '"')
                field += '\\';
            field += c;
        }
        field += '"';
    }
    // No file to save to, the front window, no flags, no form data, no
    // kind of data, no progress server.
    return field + ",," + kFrontWindow + ",0,,,";
}

// True means that a browser accepted the conversation, not that the page loaded, since no reply is
// awaited.
Boolean TDDEBrowserConnection::SendOpenURL(const char* address)
{
    HCONV conversation = Connect("WWW_OpenURL");
    if (conversation == nullptr)
        return false;
    RequestAndLeave(conversation, OpenURLItem(address));
    Activate();
    return true;
}

Boolean TDDEBrowserConnection::OpenURL(const char* address)
{
    if (!fReady || address == nullptr || std::strlen(address) > kMaxBrowserAddressLength)
        return false;
    if (SendOpenURL(address))
        return true;
    return LaunchWithShell(address);
}

// Unlike OpenURL, never falls back to the shell: with no browser answering, the caller gets false.
Boolean TDDEBrowserConnection::OpenFileAddress(const char* address)
{
    if (!fReady || address == nullptr || std::strlen(address) > kMaxBrowserAddressLength)
        return false;
    return SendOpenURL(address);
}

void TDDEBrowserConnection::Activate()
{
    if (!fReady)
        return;
    HCONV conversation = Connect("WWW_Activate");
    if (conversation == nullptr) {
        const std::string startPage = IndexedString(kWebSkyStrings, kBrowserStartPageItem);
        (void)LaunchWithShell(startPage.c_str());
        // Tried just once more, without waiting: a browser still starting up may not answer yet,
        // and then the request is dropped.
        conversation = Connect("WWW_Activate");
        if (conversation == nullptr)
            return;
    }
    RequestAndLeave(conversation, std::string(kFrontWindow) + ",0");
}

Boolean TDDEBrowserConnection::GetWindowInfo(std::string& outAddress, std::string& outTitle)
{
    outAddress.clear();
    outTitle.clear();
    HCONV conversation = fReady ? Connect("WWW_GetWindowInfo") : nullptr;
    if (conversation == nullptr)
        return false;

    HSZ itemName = DdeCreateStringHandleA(fDdeInstance, kFrontWindow, CP_WINANSI);
    DWORD result = 0;
    // With a timeout the call is synchronous, and gives null when no reply comes in time.
    HDDEDATA data = DdeClientTransaction(nullptr, 0, conversation, itemName, CF_TEXT, XTYP_REQUEST,
                                        kWindowInfoTimeoutMs, &result);
    DdeFreeStringHandle(fDdeInstance, itemName);

    Boolean found = false;
    if (data != nullptr) {
        // Without a buffer, DdeGetData only returns the size.
        const DWORD size = DdeGetData(data, nullptr, 0, 0);
        if (size > 0 && size < kMaxWindowInfoReply) {
            std::string reply(size, '\0');
            const DWORD written = DdeGetData(data, reinterpret_cast<LPBYTE>(reply.data()), size, 0);
            SignalIfNot_(written == size);
            reply.resize(written);
            found = ParseWindowInfo(reply, outAddress, outTitle);
        }
        // Data returned by a synchronous request belongs to the client, which must free it.
        DdeFreeDataHandle(data);
    }
    const bool worked = DdeDisconnect(conversation) != 0;
    SignalIfNot_(worked);
    return found;
}

// For example, "a","B",x gives the address a and the title B. Both results stay empty on failure.
Boolean TDDEBrowserConnection::ParseWindowInfo(const std::string& reply, std::string& outAddress,
                                               std::string& outTitle)
{
    outAddress.clear();
    outTitle.clear();
    // A text reply ends at its first zero byte.
    const std::string text = reply.substr(0, reply.find('\0'));
    if (text.empty() || text.size() >= kMaxWindowInfoReply)
        return false;
    const std::string head = text.substr(0, kMaxReplyText);
    // Only the first 255 characters are searched. A reply starting with "", has its comma at index
    // 2, and 2 + 1 is not above 3, so an empty quoted address is refused.
    const size_t comma = head.find(',');
    // The comma must follow at least a quoted one-character address.
    if (comma == std::string::npos || comma + 1 <= 3)
        return false;
    outAddress = WithoutQuotes(head.substr(0, comma));
    std::string title = text.substr(comma + 1, kMaxReplyText);
    // Drops further fields; without another comma, the whole rest is the title.
    title = title.substr(0, title.find(','));
    outTitle = WithoutQuotes(title);
    return true;
}
