// The system's colour picker, answered by a second thread that finds the
// dialog, reads its title and presses OK or Cancel; and a picker installed
// in its place, as the program's tests install one.
#include "support/alert_driver.h"

#include "toolbox/TbColourPicker.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

using namespace TestSupport;

namespace {

const unsigned char kPrompt[] = "\x0E" "Pick a colour!";

bool Same(const RGBColor& a, const RGBColor& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

TEST(ColourPickerWindow, OKGivesTheStartingColourInSixteenBitsUnderThePromptAsTitle)
{
    TAlertDriver driver([](HWND dialog, TSeen&) { PostMessageA(dialog, WM_COMMAND, IDOK, 0); });
    RGBColor picked{};
    const Boolean accepted = TbPickColor(kPickerDefaultPlace, kPrompt, RGBColor{0x12FF, 0xAB00, 0xFFFF}, picked);
    const TSeen& seen = driver.Finish();
    ASSERT_TRUE(seen.found);
    EXPECT_FALSE(seen.forced);
    EXPECT_EQ(seen.title, "Pick a colour!");
    EXPECT_TRUE(accepted);
    // Eight bits a component on the way: each byte comes back doubled.
    EXPECT_TRUE(Same(picked, RGBColor{0x1212, 0xABAB, 0xFFFF}));
}

TEST(ColourPickerWindow, CancelLeavesTheOutputAlone)
{
    TAlertDriver driver([](HWND dialog, TSeen&) { PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0); });
    RGBColor picked{1, 2, 3};
    const Boolean accepted = TbPickColor(QDPoint{40, 50}, kPrompt, RGBColor{0, 0, 0}, picked);
    EXPECT_TRUE(driver.Finish().found);
    EXPECT_FALSE(accepted);
    EXPECT_TRUE(Same(picked, RGBColor{1, 2, 3}));
}

Boolean AlwaysRed(QDPoint, ConstStringPtr, const RGBColor&, RGBColor& outColour)
{
    outColour = RGBColor{0xFFFF, 0, 0};
    return true;
}

TEST(ColourPickerWindow, AnInstalledPickerAnswersUntilTheSystemsIsPutBack)
{
    const TbColourPicker before = TbSetColourPickerForTesting(AlwaysRed);
    EXPECT_EQ(before, nullptr);
    RGBColor picked{};
    EXPECT_TRUE(TbPickColor(kPickerDefaultPlace, kPrompt, RGBColor{0, 0, 0}, picked));
    EXPECT_TRUE(Same(picked, RGBColor{0xFFFF, 0, 0}));
    EXPECT_EQ(TbSetColourPickerForTesting(nullptr), AlwaysRed);
}

} // namespace
