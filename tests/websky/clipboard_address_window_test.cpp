// A web address copied by the user. The clipboard is the whole display's,
// so this runs with the other tests that hold the display.
#include "websky/TInternetConnection.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>

namespace {

TEST(InternetConnection, ReadsACopiedAddressUpToItsFirstZeroByte)
{
    const struct {
        std::string clipboard;
        bool found;
        std::string address;
    } cases[] = {
        {std::string("http://example.org/\0garbage", 27), true, "http://example.org/"},
        {"just words", false, ""},
        {"http://example.org/" + std::string(240, 'a'), false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clipboard.substr(0, 30));
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, c.clipboard.size() + 1);
        char* bytes = static_cast<char*>(GlobalLock(block));
        std::copy(c.clipboard.begin(), c.clipboard.end(), bytes);
        bytes[c.clipboard.size()] = 0;
        GlobalUnlock(block);
        SetClipboardData(CF_TEXT, block);
        CloseClipboard();

        std::string address = "old", title = "old";
        EXPECT_EQ(TInternetConnection::GetClipboardURL(address, title), c.found);
        EXPECT_EQ(address, c.address);
        EXPECT_EQ(title, "");
    }
}

} // namespace
