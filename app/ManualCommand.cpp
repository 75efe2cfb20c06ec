/*
 * Builds a file address for the manual page and offers it to a web browser. OpenManual uses the
 * shared internet connection if there is one, otherwise a temporary one that lasts for this single
 * request. If the page is not shown, a message gives the plain file path instead of the encoded
 * address.
 */
#include "app/ManualCommand.h"

#include "core/LString.h"
#include "core/UPascalString.h"
#include "core/w_MacToolbox.h"
#include "toolkit/UModalDialogs.h"
#include "websky/TInternetConnection.h"

#include <cstdio>
#include <string_view>

namespace {

constexpr SInt16 kAddressStrings = 10031;
constexpr SInt16 kManualPageItem = 3;
constexpr SInt16 kManualMessages = 10036;
constexpr SInt16 kNoBrowserItem = 1;
constexpr SInt16 kManualTitleItem = 2;

std::string ManualPagePath()
{
    // The parts are joined with no separator between them, so one of them must supply it.
    return std::string(gAppFolderPath) + IndexedString(kAddressStrings, kManualPageItem);
}

bool IsAddressCharacter(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("-._~/:").find(char(c)) != std::string_view::npos;
}

void TellManualFile(const std::string& path)
{
    const std::string text = IndexedString(kManualMessages, kNoBrowserItem) + "\r" + path;
    // A Pascal string's length byte counts to 255 at most, so a longer text loses the end of its
    // path.
    UModalDialogs::ShowMessageText(kManualMessages, kManualTitleItem, LString255(text.substr(0, 255).c_str()).AsStringPtr());
}

} // namespace

std::string ManualPageAddress()
{
    std::string address = "file:///";
    // Taken as unsigned, a byte above 127 stays positive: 0xE9 becomes %E9, where a negative value
    // would print as more than two digits.
    for (unsigned char c : ManualPagePath()) {
        if (c == '\\')
            address += '/';
        else if (IsAddressCharacter(c))
            address += char(c);
        else {
            // Room for three characters and the closing zero: a space, 0x20, becomes %20.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            address += escaped;
        }
    }
    return address;
}

void OpenManual()
{
    const std::string address = ManualPageAddress();
    Boolean shown = false;
    if (gInternetConnection != nullptr) {
        shown = gInternetConnection->OpenFileAddress(address);
    } else {
        TInternetConnection connection;
        shown = connection.OpenFileAddress(address);
    }
    if (!shown)
        TellManualFile(ManualPagePath());
}
