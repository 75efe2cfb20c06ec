/*
 * Screens a text by its scheme, hands it to the shell through a replaceable function pointer, and
 * turns a refusal at either step into the same message and a false result.
 */
#include "websky/w_UBrowserShell.h"

#include "core/LCommander.h"
#include "core/w_MacToolbox.h"
#include "toolkit/UModalDialogs.h"

#include <windows.h>
#include <shellapi.h>

#include <cctype>

namespace {

// The message that a page could not be opened.
constexpr SInt16 kBrowserMessages = 10030;
constexpr SInt16 kCannotOpenPageItem = 6;
// ShellExecute's results up to this one are errors.
constexpr SInt64 kLastShellError = 32;

SInt64 OpenWithShell(const char* text)
{
    const HINSTANCE result =
        ShellExecuteA(gAppWindow, nullptr, text, nullptr, gAppFolderPath, SW_SHOWNORMAL);
    // The returned handle is really a status number, so it is compared as an integer.
    return SInt64(reinterpret_cast<INT_PTR>(result));
}

ShellOpenFunc gShellOpen = OpenWithShell;

// The prefix must be lower case, since only the text is folded.
bool StartsWithNoCase(const std::string& text, const char* prefix)
{
    for (size_t i = 0; prefix[i] != 0; ++i) {
        // The length test comes first: "HTTP:" fails at index 5 without being read there.
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    }
    return true;
}

void TellCannotOpen()
{
    if (gTopCommander != nullptr && gTopCommander->IsOnDuty())
        UModalDialogs::ShowMessageDialog(kBrowserMessages, kCannotOpenPageItem, 0);
}

} // namespace

Boolean IsWebPageAddress(const std::string& text)
{
    return StartsWithNoCase(text, "http://") || StartsWithNoCase(text, "https://");
}

Boolean LaunchWithShell(const char* text)
{
    // Null must be ruled out before a std::string is built from the text.
    if (text == nullptr || !IsWebPageAddress(text) || gShellOpen(text) <= kLastShellError) {
        TellCannotOpen();
        return false;
    }
    return true;
}

ShellOpenFunc InstallShellOpenForTesting(ShellOpenFunc open)
{
    const ShellOpenFunc previous = gShellOpen;
    // Keeps the pointer non-null, as LaunchWithShell calls it unchecked.
    gShellOpen = open == nullptr ? OpenWithShell : open;
    return previous;
}
