// The application as the main routine builds it, before any sky window:
// its tool windows and settings files in the copied data folder, and the
// about box that a posted command opens and a typed key closes.
#include "application_program.h"

#include "app/TXApplication.h"
#include "core/UPascalString.h"
#include "support/window_capture.h"
#include "toolkit/LApplication.h"
#include "toolkit/LWindow.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>

namespace AppProgram {
namespace {

const std::string kAboutTitle = "About Corvanel Grandis";

TEST_F(ApplicationProgram, StartsOnTheCopiedDataFolderWithItsToolWindowsAndRuns)
{
    EXPECT_EQ(App().GetRunState(), programState_ProcessingEvents);
    ASSERT_NE(App().fLHList, nullptr);
    for (LWindow* window : {App().fTimeView, App().fPlanetView, App().fToolView, App().fTogglerView}) {
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(IsWindow(window->GetWin32Window()));
    }
    // The settings files were made in the preferences folder of the copy
    // beside this program, not in the build's data folder.
    EXPECT_NE(App().GetPreferencesFile(), nullptr);
    EXPECT_NE(App().GetLocationsFile(), nullptr);
    char program[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    std::string folder(program);
    folder.erase(folder.find_last_of('\\') + 1);
    for (SInt16 item : {kPreferencesFileItem, kLocationsFileItem}) {
        const std::string path = folder + "Corvanel Data\\" + IndexedString(kProgramNameStrings, kPreferencesFolderItem) +
                                 "\\" + IndexedString(kProgramNameStrings, item);
        EXPECT_NE(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES) << path;
    }
}

// The box is the system's, so it runs its own loop: the capture and the key
// are done from inside that loop.
TEST_F(ApplicationProgram, AboutCommandOpensTheBoxWhichReturnCloses)
{
    HWND box = nullptr;
    TRgbImage deep, shallow;
    TInModalLoop script([&] {
        if (box == nullptr) {
            box = FindShownWindow(kAboutTitle);
            return false;   // captured on the next tick, once it has drawn
        }
        deep = CaptureToPng(box, "about_box_32.png");
        shallow = CaptureToPng(box, "about_box_16.png", kPixelFormatL565);
        SetForegroundWindow(box);
        TypeKey(VK_RETURN);
        return true;
    });
    PostCommand(cmd_About);
    ASSERT_TRUE(PumpUntil([&] { return script.StepDone() && !IsWindow(box); }))
        << (box == nullptr ? "the about box never showed" : "Return did not close the about box");

    // A box of text on the dialog face, the text drawn in the window text
    // colour.
    ASSERT_GT(deep.width, 150);
    ASSERT_GT(deep.height, 50);
    EXPECT_LT(deep.width, 1000);
    EXPECT_LT(deep.height, 700);
    const TRgbPixel face = PixelOf(GetSysColor(COLOR_BTNFACE));
    const TRgbPixel ink = PixelOf(GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(MostCommonColour(deep), face) << PixelText(MostCommonColour(deep));
    EXPECT_GT(CountNear(deep, ink, 16), 100);

    // At 16 bits the same picture, each pixel rounded to five or six bits a
    // component.
    ASSERT_EQ(shallow.width, deep.width);
    ASSERT_EQ(shallow.height, deep.height);
    int rounded = 0;
    for (size_t i = 0; i < deep.pixels.size(); ++i) {
        const TRgbPixel& d = deep.pixels[i];
        const TRgbPixel& s = shallow.pixels[i];
        const UInt32 packed = UInt32(s.red >> 3) << 11 | UInt32(s.green >> 2) << 5 | UInt32(s.blue >> 3);
        ASSERT_EQ(TestSupport::PixelOfFormat(packed, kPixelFormatL565), s) << "pixel " << i << PixelText(s);
        ASSERT_LE(std::abs(d.red - s.red), 8) << "pixel " << i;
        ASSERT_LE(std::abs(d.green - s.green), 4) << "pixel " << i;
        ASSERT_LE(std::abs(d.blue - s.blue), 8) << "pixel " << i;
        rounded += d == s ? 0 : 1;
    }
    EXPECT_GT(CountNear(shallow, ink, 16), 100);
    const UInt32 packedFace = UInt32(face.red >> 3) << 11 | UInt32(face.green >> 2) << 5 | UInt32(face.blue >> 3);
    if (TestSupport::PixelOfFormat(packedFace, kPixelFormatL565) != face) {
        EXPECT_GT(rounded, 0) << "the face colour came through 16 bits unrounded";
    }
    EXPECT_NEAR(MostCommonColour(shallow).red, face.red, 8);
}

// Escape and a click of the mouse on OK close the box as well; each time
// the application takes the next command.
TEST_F(ApplicationProgram, AboutBoxClosesOnEscapeAndOnAClickOfOK)
{
    const struct {
        const char* what;
        std::function<void(HWND)> answer;
    } cases[] = {
        {"Escape", [](HWND) { TypeKey(VK_ESCAPE); }},
        {"a click of OK",
         [](HWND box) {
             HWND ok = FindWindowExA(box, nullptr, "Button", "OK");
             ASSERT_NE(ok, nullptr);
             RECT button{};
             GetWindowRect(ok, &button);
             POINT middle{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
             ScreenToClient(box, &middle);
             ClickAt(box, middle);
         }},
    };
    for (const auto& c : cases) {
        HWND box = nullptr;
        {
            TInModalLoop script([&] {
                if (box == nullptr) {
                    box = FindShownWindow(kAboutTitle);
                    return false;
                }
                SetForegroundWindow(box);
                c.answer(box);
                return true;
            });
            PostCommand(cmd_About);
            EXPECT_TRUE(PumpUntil([&] { return script.StepDone() && box != nullptr && !IsWindow(box); }))
                << c.what << " did not close the about box";
        }
    }
}

} // namespace
} // namespace AppProgram
