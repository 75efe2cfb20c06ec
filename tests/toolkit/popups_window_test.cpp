// Font, size and colour pop-ups in a real window: the font menu filled from
// the system's fonts, fonts chosen by name and reported by name, sizes
// chosen by number, and the colour pop-up asking a scripted colour picker.
#include "popups_window_fixture.h"

#include "core/DrawingColours.h"
#include "toolbox/TbColourPicker.h"
#include "toolbox/TbMenus.h"
#include "toolkit/CColorCaption.h"
#include "toolkit/UStandardFonts.h"
#include "toolkit/w_LNativePushButton.h"

#include <string>
#include <utility>

namespace {

// These are pane IDs in window 2200 and must match the test layout. A pop-up also uses its pane ID
// as the message it sends, so 2210 and 2220 turn up again in what the receivers hear.
constexpr SInt32 kNamedFonts = 2210;
constexpr SInt32 kSizes = 2211;
constexpr SInt32 kInstalledFonts = 2212;
constexpr SInt16 kInstalledFontsMenu = 2203;
constexpr SInt32 kButtonRight = 2220;
constexpr SInt32 kButtonBelow = 2221;

// A Pascal string has its length in byte 0 and its characters from byte 1, with no zero at the
// end, so the length has to be passed on.
std::string Text(ConstStringPtr text)
{
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

// The result is a temporary. Its AsStringPtr is good until the end of the full expression, which
// is enough for an argument but not for a pointer kept in a variable.
LString255 Pascal(const char* text)
{
    return LString255(text);
}

// Receivers of the font pop-up get a name, not a number.
class TNameRecorder : public LReceiver {
public:
    // The name is copied as the message arrives, so the recorded text does not depend on how long
    // the sender's string lives.
    void ReceiveMessage(SInt32 message, void* parameter) override
    {
        heard.emplace_back(message, Text(static_cast<ConstStringPtr>(parameter)));
    }
    std::vector<std::pair<SInt32, std::string>> heard;
};

// Keeps the bare parameter pointer. Tests may compare it but should not read through it after the
// message has been handled.
class TRecorder : public LReceiver {
public:
    void ReceiveMessage(SInt32 message, void* parameter) override { heard.emplace_back(message, parameter); }
    std::vector<std::pair<SInt32, void*>> heard;
};

int CALLBACK CollectFamily(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM names)
{
    reinterpret_cast<std::vector<std::string>*>(names)->emplace_back(font->lfFaceName);
    // A nonzero result asks the system for the next font; 0 would end the listing after the first.
    return 1;
}

// The ANSI families as the system lists them, independently of the menu.
std::vector<std::string> SystemFamilies()
{
    std::vector<std::string> names;
    HDC screen = GetDC(nullptr);
    LOGFONTA wanted{};
    wanted.lfCharSet = ANSI_CHARSET;
    EnumFontFamiliesExA(screen, &wanted, CollectFamily, reinterpret_cast<LPARAM>(&names), 0);
    ReleaseDC(nullptr, screen);
    return names;
}

std::vector<std::string> PopupItems(LNativePopupMenu* popup)
{
    std::vector<std::string> items;
    // Pop-up items are numbered from 1, so the count itself is the last valid item.
    for (SInt16 item = 1; item <= popup->CountPopupItems(); ++item) {
        LString255 text;
        popup->GetPopupItemText(item, text);
        items.push_back(Text(text.AsStringPtr()));
    }
    return items;
}

// Keeps the interface font the tests choose for as long as it lives.
class TInterfaceFont {
public:
    // The old name is copied before the global is overwritten. The destructor puts it back even
    // when an ASSERT leaves the test early, so later tests do not see the borrowed name.
    explicit TInterfaceFont(const char* name) : fSaved(gInterfaceFontName) { gInterfaceFontName = Pascal(name); }
    ~TInterfaceFont() { gInterfaceFontName = fSaved; }

private:
    LString255 fSaved;
};

// --- Fonts and sizes ------------------------------------------------------------------

TEST_F(PopupsWindow, TheFontMenuListsTheInstalledFamiliesOnceInTheSystemsOrder)
{
    CFontPopupMenu::BuildFontMenu(kInstalledFontsMenu);
    ASSERT_NE(CFontPopupMenu::GetFontMenuForTesting(), nullptr);
    EXPECT_EQ(gFontMenuID, kInstalledFontsMenu);
    const std::vector<std::string> families = SystemFamilies();
    ASSERT_FALSE(families.empty());

    // Pop-ups built from now on show the names.
    delete fWindow;
    // SetUp built its window before the font menu existed, so that one cannot show the names.
    // fWindow has to point to the new window because Find searches there; TearDown deletes it
    // through the window list.
    fWindow = LWindow::BuildWindowFromResource(kLayout, &fTop);
    auto* fonts = Find<CFontPopupMenu>(kInstalledFonts);
    ASSERT_NE(fonts, nullptr);
    EXPECT_EQ(PopupItems(fonts), families);

    // A second build is reported and adds nothing.
    CFontPopupMenu::BuildFontMenu(kInstalledFontsMenu);
    // Exactly one report also shows that the first build went through without any.
    EXPECT_EQ(fReports.Count("sFontMenu != NULL"), 1u);
    EXPECT_EQ(TbCountMenuItems(CFontPopupMenu::GetFontMenuForTesting()), SInt16(families.size()));

    // The selected font's number is the drawing layer's.
    const SInt16 last = fonts->CountPopupItems();
    fonts->SetValue(last);
    // Starts at -1 so that a lookup that writes nothing is unlikely to agree with the pop-up by
    // chance.
    SInt16 expected = -1;
    FontNumberForName(Pascal(families.back().c_str()).AsStringPtr(), expected);
    EXPECT_EQ(fonts->GetSelectedFontNumber(), expected);
}

TEST_F(PopupsWindow, AFontIsFoundByItsExactBytesElseTheInterfaceFontIsSelected)
{
    TInterfaceFont interfaceFont("Interface Face");
    auto* fonts = Find<CFontPopupMenu>(kNamedFonts);
    ASSERT_NE(fonts, nullptr);
    // Items: "Plain Face", "Interface Face", "Twice", "plain face", "Twice".
    const std::pair<const char*, SInt32> cases[] = {
        {"Plain Face", 1},
        {"plain face", 4},
        {"PLAIN FACE", 2},   // case counts: the interface font instead
        {"Twice", 5},        // the later of two equal items
        {"Plain", 2},        // a prefix is not the name
        {"", 2},
    };
    for (const auto& [name, item] : cases) {
        // Item 3 is the expected answer in none of the cases, so each result must come from
        // SelectFontName and cannot be left over from the case before.
        fonts->SetValue(3);
        fonts->SelectFontName(Pascal(name).AsStringPtr());
        EXPECT_EQ(fonts->GetValue(), item) << name;
    }
    // Falling back to the interface font is a normal outcome and is not reported, unlike the next
    // test, where that font is missing from the items too.
    EXPECT_EQ(fReports.Count("Can't determine font item"), 0u);
}

TEST_F(PopupsWindow, WithoutTheNameOrTheInterfaceFontTheSelectionStaysAndIsReported)
{
    TInterfaceFont interfaceFont("Not Listed");
    auto* fonts = Find<CFontPopupMenu>(kNamedFonts);
    ASSERT_NE(fonts, nullptr);
    fonts->SetValue(3);
    fonts->SelectFontName(Pascal("Missing").AsStringPtr());
    EXPECT_EQ(fonts->GetValue(), 3);
    EXPECT_EQ(fReports.Count("Can't determine font item"), 1u);
}

TEST_F(PopupsWindow, TheFontPopupTellsItsReceiversTheFontsNameOnlyWhenTheItemChanges)
{
    auto* fonts = Find<CFontPopupMenu>(kNamedFonts);
    ASSERT_NE(fonts, nullptr);
    TNameRecorder names;
    fonts->AddReceiver(&names);
    fonts->SetValue(3);
    fonts->SetValue(3);
    fonts->SetValue(4);
    // Three calls give two messages: the second SetValue(3) changes nothing and stays silent.
    // Items 3 and 4 are "Twice" and "plain face".
    const std::vector<std::pair<SInt32, std::string>> expected = {{2210, "Twice"}, {2210, "plain face"}};
    EXPECT_EQ(names.heard, expected);
}

TEST_F(PopupsWindow, ASizeSelectsTheFirstItemAtLeastAsLargeElseTheLast)
{
    auto* sizes = Find<CFontSizePopupMenu>(kSizes);
    ASSERT_NE(sizes, nullptr);
    // Items: 9, 10, 12, 14, 18.
    const std::pair<SInt16, SInt32> cases[] = {{13, 14}, {40, 18}, {12, 12}, {1, 9}, {18, 18}, {-5, 9}};
    for (const auto& [size, shown] : cases) {
        sizes->SelectFontSize(size);
        EXPECT_EQ(sizes->GetSelectedFontSize(), shown) << size;
    }
}

// --- Colour pop-ups -----------------------------------------------------------------

// A picker that answers as the test says and notes what it was asked.
struct SPickerScript {
    Boolean accept = true;
    RGBColor answer{};
    int calls = 0;
    QDPoint where{};
    std::string prompt;
    RGBColor offered{};
    HWND watched = nullptr;
    bool watchedEnabled = true;
};
// The picker is a plain function without a parameter for its caller's data, so script and notes
// have to live in a global.
SPickerScript sPicker;

Boolean ScriptedPicker(QDPoint where, ConstStringPtr prompt, const RGBColor& inColour, RGBColor& outColour)
{
    ++sPicker.calls;
    sPicker.where = where;
    sPicker.prompt = Text(prompt);
    sPicker.offered = inColour;
    // Sampled during the call, since the window is enabled again by the time the click returns.
    sPicker.watchedEnabled = IsWindowEnabled(sPicker.watched) != FALSE;
    // A cancelled picker may still scribble on the colour it was given.
    outColour = sPicker.accept ? sPicker.answer : RGBColor{1, 2, 3};
    return sPicker.accept;
}

class ColourPopups : public PopupsWindow {
protected:
    void SetUp() override
    {
        PopupsWindow::SetUp();
        // The script outlives each test, so answers and call counts from the one before are wiped.
        // This has to follow the base SetUp, which creates the window to watch.
        sPicker = SPickerScript{};
        sPicker.watched = fWindow->GetWin32Window();
        fSavedPicker = TbSetColourPickerForTesting(ScriptedPicker);
        fPopup = Find<CColorPopup>(kButtonRight);
        ASSERT_NE(fPopup, nullptr);
        fPopup->AddReceiver(&fHeard);
        // The receiver is already listening here. That the cancelled picker test still finds
        // nothing heard shows that setting the colour from code is not announced.
        fPopup->SetSwatchColor(kStartColour);
    }
    void TearDown() override
    {
        // The picker is shared by the whole program, so the previous one goes back in before the
        // windows are deleted.
        TbSetColourPickerForTesting(fSavedPicker);
        PopupsWindow::TearDown();
    }

    static constexpr RGBColor kStartColour{0x1111, 0x2222, 0x3333};
    TbColourPicker fSavedPicker = nullptr;
    CColorPopup* fPopup = nullptr;
    TRecorder fHeard;
};

bool SameColour(const RGBColor& a, const RGBColor& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

TEST_F(ColourPopups, TheButtonSitsRightOfTheSwatchOrBelowItWithTheDataFilesTitle)
{
    // Each corner is the pop-up's own position plus the button's offset inside it: 240 + 50 and 10
    // + 1 to the right of the swatch, 370 + 0 and 10 + 20 below it.
    const std::pair<SInt32, std::pair<SInt32, SInt32>> cases[] = {
        {kButtonRight, {240 + 50, 10 + 1}},
        {kButtonBelow, {370 + 0, 10 + 20}},
    };
    for (const auto& [id, corner] : cases) {
        auto* popup = Find<CColorPopup>(id);
        ASSERT_NE(popup, nullptr);
        LNativePushButton* button = popup->GetButtonForTesting();
        ASSERT_NE(button, nullptr);
        QDRect frame{};
        ASSERT_TRUE(button->ComputePortFrame(frame));
        EXPECT_EQ(std::make_pair(SInt32(frame.left), SInt32(frame.top)), corner) << id;
        EXPECT_EQ(frame.right - frame.left, 57);
        EXPECT_EQ(frame.bottom - frame.top, 16);
        EXPECT_EQ(button->GetValueMessage(), id);
        EXPECT_EQ(button->GetSuperView(), popup);
        Str255 title{};
        EXPECT_EQ(Text(button->GetDescriptor(title)), "Colour\x85");
        // Clicks find the pop-up, not its button.
        EXPECT_EQ(popup->DeepestSubpaneAt(frame.left + 5, frame.top + 5), nullptr);
    }
}

TEST_F(ColourPopups, AnAcceptedColourBecomesTheSwatchsAndIsAnnounced)
{
    sPicker.answer = RGBColor{0xFFFF, 0x8000, 0};
    // BM_CLICK goes through SendMessage, which returns only after the click is handled, so the
    // picker has already answered when the next line runs.
    Click(fPopup->GetButtonForTesting());
    ASSERT_EQ(sPicker.calls, 1);
    EXPECT_TRUE(SameColour(sPicker.offered, kStartColour));
    EXPECT_EQ(sPicker.prompt, "Choose a colour");
    EXPECT_EQ(sPicker.where.h, -1);
    EXPECT_EQ(sPicker.where.v, -1);
    EXPECT_FALSE(sPicker.watchedEnabled) << "the other windows wait while the picker is up";
    EXPECT_TRUE(IsWindowEnabled(fWindow->GetWin32Window()));

    RGBColor shown{};
    fPopup->GetSwatchColor(shown);
    EXPECT_TRUE(SameColour(shown, sPicker.answer));
    ASSERT_EQ(fHeard.heard.size(), 1u);
    EXPECT_EQ(fHeard.heard[0].first, kButtonRight);
    EXPECT_NE(fHeard.heard[0].second, nullptr) << "the button's value pointer is passed on";
}

TEST_F(ColourPopups, ACancelledPickerChangesNothingAndSendsNothing)
{
    // The scripted picker writes 1, 2, 3 into the colour even when it refuses. The pop-up must go
    // by the result and leave that colour unused.
    sPicker.accept = false;
    Click(fPopup->GetButtonForTesting());
    EXPECT_EQ(sPicker.calls, 1);
    RGBColor shown{};
    fPopup->GetSwatchColor(shown);
    EXPECT_TRUE(SameColour(shown, kStartColour));
    EXPECT_TRUE(fHeard.heard.empty());
    // Other messages are not the button's: no picker.
    fPopup->ReceiveMessage(kButtonRight + 1, nullptr);
    EXPECT_EQ(sPicker.calls, 1);
}

TEST_F(ColourPopups, OnlyPureWhiteShowsTheBackgroundInTheOutlinedSwatch)
{
    auto* popup = Find<CColorPopup>(kButtonRight);
    ASSERT_NE(popup, nullptr);
    // The swatch: port rows 12 to 25, columns 240 to 279.
    Paint();
    const COLORREF background = Background();
    // The third colour is white but for its blue part, 0xF000, which is drawn as 0xF0. It must be
    // painted as itself, so a test for "nearly white" would fail here.
    const std::pair<RGBColor, COLORREF> cases[] = {
        {RGBColor{0xFFFF, 0, 0}, RGB(0xFF, 0, 0)},
        {RGBColor{0xFFFF, 0xFFFF, 0xFFFF}, background},
        {RGBColor{0xFFFF, 0xFFFF, 0xF000}, RGB(0xFF, 0xFF, 0xF0)},
    };
    for (const auto& [colour, inside] : cases) {
        popup->SetSwatchColor(colour);
        Paint();
        // The middle and two opposite inner corners, each one pixel in from the outline, show that
        // the fill reaches right up to the black frame.
        EXPECT_EQ(At(260, 18), inside);
        EXPECT_EQ(At(241, 13), inside);
        EXPECT_EQ(At(278, 24), inside);
        for (const POINT corner : {POINT{240, 12}, POINT{279, 25}, POINT{260, 12}, POINT{240, 20}})
            EXPECT_EQ(At(corner.x, corner.y), RGB(0, 0, 0)) << corner.x << "," << corner.y;
        EXPECT_EQ(At(260, 11), background);
    }
}

TEST_F(ColourPopups, SettingTheSwatchColourLeavesTheRedrawingToTheOwner)
{
    auto* popup = Find<CColorPopup>(kButtonRight);
    ASSERT_NE(popup, nullptr);
    Paint();
    // Clears whatever update area is still waiting, so an area found afterwards could only come
    // from setting the colour.
    ValidateRect(fWindow->GetWin32Window(), nullptr);
    popup->SetSwatchColor(RGBColor{0, 0, 0xFFFF});
    RECT waiting{};
    EXPECT_FALSE(GetUpdateRect(fWindow->GetWin32Window(), &waiting, FALSE));
}

TEST_F(PopupsWindow, AColourCaptionFillsItsFrameWithItsColourUnderTheText)
{
    const RGBColor green{0, 0xFFFF, 0};
    // Without a colour of its own the caption falls back to kGreyEEEE, which Native converts to
    // the level the drawing layer puts on screen.
    const std::pair<const RGBColor*, COLORREF> cases[] = {{&green, RGB(0, 0xFF, 0)}, {nullptr, Native(kGreyEEEE)}};
    for (const auto& [colour, filled] : cases) {
        SPaneInfo info{};
        info.paneID = 2270;
        info.width = 80;
        info.height = 20;
        info.visible = true;
        info.enabled = true;
        info.left = 10;
        info.top = 310;
        info.superView = fWindow;
        auto* caption = new CColorCaption(info, Pascal("Key").AsStringPtr(), 0, colour);
        caption->CompleteBuild();
        Paint();
        // The frame covers columns 10 to 89 and rows 310 to 329. Two opposite corners must be
        // filled, while column 90, the first one outside, still shows the window.
        EXPECT_EQ(At(10, 310), filled);
        EXPECT_EQ(At(89, 329), filled);
        EXPECT_EQ(At(90, 320), Background());
        // Looks for black in the 600 pixels at the left end, where the text starts. The low
        // threshold avoids depending on the exact shape of the letters.
        int black = 0;
        for (int y = 310; y < 330; ++y)
            for (int x = 10; x < 40; ++x)
                black += At(x, y) == RGB(0, 0, 0);
        EXPECT_GT(black, 5) << "the text is drawn over the colour";
        // The next caption has the same ID and frame, so this one must go first or both would be
        // drawn in the same place.
        delete caption;
    }
}

} // namespace
