// The about box as the user meets it: the About command opens its first
// page, whose More button leads to the second, whose OK closes it; a click
// anywhere else on the first page closes it at once.
#include "application_program.h"

#include "app/TXApplication.h"
#include "toolkit/LApplication.h"
#include "toolkit/LWindow.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace AppProgram {
namespace {

const std::string kFirstPageTitle = "Corvanel Grandis";
const std::string kSecondPageTitle = "About Corvanel Grandis";

class AboutBox : public ApplicationProgram {
protected:
    void TearDown() override
    {
        // A failed step leaves no box for the next test to find.
        if (App().fCurrentAboutBox != nullptr) {
            SendMessageA(App().fCurrentAboutBox->GetWin32Window(), WM_CLOSE, 0, 0);
            PumpUntilIdle();
        }
        ApplicationProgram::TearDown();
    }

    static HWND OpenFirstPage()
    {
        PostCommand(cmd_About);
        return WaitForWindow(kFirstPageTitle);
    }

    static void ClickButton(HWND box, const char* title)
    {
        HWND button = FindWindowExA(box, nullptr, "Button", title);
        ASSERT_NE(button, nullptr) << "no button " << title;
        RECT frame{};
        GetWindowRect(button, &frame);
        POINT middle{(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2};
        ScreenToClient(box, &middle);
        SetForegroundWindow(box);
        ClickAt(box, middle);
    }

    static bool Closed(HWND window) { return !IsWindow(window) || !IsWindowVisible(window); }

    static int CountShown(const std::string& title)
    {
        struct Count {
            const std::string* title;
            int shown = 0;
        } count{&title};
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND window, LPARAM parameter) -> BOOL {
                auto* c = reinterpret_cast<Count*>(parameter);
                char text[256] = "";
                GetWindowTextA(window, text, sizeof text);
                c->shown += IsWindowVisible(window) && *c->title == text ? 1 : 0;
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&count));
        return count.shown;
    }

    // Text drawn in the window text colour on the dialog face.
    static void ExpectTextOnFace(const TRgbImage& page, const char* what)
    {
        ASSERT_GT(page.width, 150) << what;
        ASSERT_GT(page.height, 50) << what;
        const TRgbPixel face = PixelOf(GetSysColor(COLOR_BTNFACE));
        EXPECT_EQ(MostCommonColour(page), face) << what << PixelText(MostCommonColour(page));
        EXPECT_GT(CountNear(page, PixelOf(GetSysColor(COLOR_WINDOWTEXT)), 16), 100) << what;
    }
};

TEST_F(AboutBox, MoreLeadsToTheSecondPageWhoseOKCloses)
{
    HWND first = OpenFirstPage();
    ASSERT_NE(first, nullptr) << "the about box never showed";
    const TRgbImage firstImage = CaptureToPng(first, "about_page1_32.png");
    ExpectTextOnFace(firstImage, "page 1");
    // The splash's layout, but the button that leads on is shown and the
    // start-up's waiting line is not.
    EXPECT_TRUE(IsWindowVisible(FindWindowExA(first, nullptr, "Button", "More")));

    ClickButton(first, "More");
    HWND second = WaitForWindow(kSecondPageTitle);
    ASSERT_NE(second, nullptr) << "More did not lead to the second page";
    EXPECT_TRUE(Closed(first));
    ASSERT_NE(App().fCurrentAboutBox, nullptr);
    EXPECT_EQ(App().fCurrentAboutBox->GetWin32Window(), second);
    const TRgbImage secondImage = CaptureToPng(second, "about_page2_32.png");
    ExpectTextOnFace(secondImage, "page 2");
    EXPECT_NE(secondImage.height, firstImage.height);

    ClickButton(second, "OK");
    EXPECT_TRUE(PumpUntil([&] { return Closed(second); })) << "OK did not close the second page";
    EXPECT_EQ(App().fCurrentAboutBox, nullptr);
    EXPECT_EQ(FindShownWindow(kFirstPageTitle), nullptr) << "OK on page 2 led on again";
}

TEST_F(AboutBox, ReturnLeadsOnAndThenCloses)
{
    HWND first = OpenFirstPage();
    ASSERT_NE(first, nullptr);
    SetForegroundWindow(first);
    TypeKey(VK_RETURN);
    HWND second = WaitForWindow(kSecondPageTitle);
    ASSERT_NE(second, nullptr) << "Return did not lead to the second page";
    SetForegroundWindow(second);
    TypeKey(VK_RETURN);
    EXPECT_TRUE(PumpUntil([&] { return Closed(second); })) << "Return did not close the second page";
    EXPECT_EQ(App().fCurrentAboutBox, nullptr);
}

// A second About while the box is up makes no second box; a click off the
// button then closes it at once, without the second page.
TEST_F(AboutBox, OneBoxAtATimeAndAClickAnywhereElseClosesIt)
{
    HWND first = OpenFirstPage();
    ASSERT_NE(first, nullptr);
    PostCommand(cmd_About);
    PumpUntilIdle();
    EXPECT_EQ(CountShown(kFirstPageTitle), 1);

    SetForegroundWindow(first);
    ClickAt(first, POINT{8, 8});
    EXPECT_TRUE(PumpUntil([&] { return Closed(first); })) << "a click on the box did not close it";
    EXPECT_EQ(App().fCurrentAboutBox, nullptr);
    PumpUntilIdle();
    EXPECT_EQ(FindShownWindow(kSecondPageTitle), nullptr);
}

// Closed by the system rather than by its buttons, the box is still known
// to be gone: About opens it again.
TEST_F(AboutBox, ClosedByTheSystemItOpensAgain)
{
    HWND first = OpenFirstPage();
    ASSERT_NE(first, nullptr);
    SendMessageA(first, WM_CLOSE, 0, 0);
    PumpUntil([&] { return Closed(first); });
    ASSERT_TRUE(Closed(first));
    EXPECT_EQ(App().fCurrentAboutBox, nullptr);
    HWND again = OpenFirstPage();
    EXPECT_NE(again, nullptr) << "About did nothing after the box was closed";
}

} // namespace
} // namespace AppProgram
