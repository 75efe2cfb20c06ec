// The tools floater and the display toggles of the running application over
// a sky window whose time stands: the function keys choose the tools, and
// held Shift, Control and space lend others, each cursor showing at once;
// the buttons zoom, raise and lower the view within their limits (Shift
// doubling a step, Alt jumping), go home and to the standard field, ask for
// the viewing-location dialog; the pop-up menus set the item clicked; the
// location view edits latitude and longitude from typed keys as one step of
// Undo; every pane is drawn at its place; a toggle hides and shows its
// layer in the sky; and a flow chosen with no sky window open is the flow of
// the next one.
#include "sky_document_fixture.h"

#include "app/TXApplication.h"
#include "astronomy/AstroConstants.h"
#include "astronomy/TPlanetLocation.h"
#include "astronomy/TStationaryLocation.h"
#include "layers/TMessierOptions.h"
#include "layers/TMilkyWayOptions.h"
#include "layers/TPlanetLayer.h"
#include "layers/TPlanetOptionRecords.h"
#include "layers/TStarOptions.h"
#include "renderer/TProjector.h"
#include "skyview/ElevationSteps.h"
#include "skyview/SceneTools.h"
#include "skyview/SituationCommands.h"
#include "skyview/TOptionsDialog.h"
#include "skyview/TSituation.h"
#include "skyview/ToolCursors.h"
#include "support/synthetic_input.h"
#include "toolbox/TbKeys.h"
#include "toolbox/w_TbCursors.h"
#include "toolkit/LControlPane.h"
#include "toolkit/LDialogWindow.h"
#include "toolkit/UDesktop.h"
#include "toolkit/UModalDialogs.h"
#include "toolwindows/TLocationFloaterView.h"
#include "toolwindows/TTimeFloater.h"
#include "toolwindows/TTogglerFloater.h"
#include "toolwindows/TToolsFloater.h"
#include "toolwindows/w_TViewPopups.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace AppProgram {
namespace {

constexpr double kDegree = kPi / 180;
// Right of every pane of the floater.
constexpr POINT kBackground{63, 150};
// Left of the display toggles' rows.
constexpr POINT kTogglesBackground{1, 5};
// The target field's fill.
constexpr TRgbPixel kHighlight{0x66, 0x33, 0x33};
// The location placeholder of the layout, and the latitude field inside
// the view that fills it.
constexpr POINT kLocationViewAt{2, 214};
constexpr QDRect kLatitudeInView{16, 21, 27, 50};
// Sirius, J2000 06h 45m 08.9s, -16 degrees 42' 58": the brightest star of
// any field round it.
const TFixedVector kSirius = TFixedVector(TVector(TSphericalVector(
    (6 + 45 / 60.0 + 8.9 / 3600) * 15 * kDegree, -(16 + 42 / 60.0 + 58 / 3600.0) * kDegree, 1.0)));

// Records that the sky view asked for the viewing-location dialog, and
// passes everything on to the application's own host.
class TLocationDialogSpy final : public TSituationCommandHost {
public:
    TLocationDialogSpy() : fHost(gSituationCommandHost) { gSituationCommandHost = this; }
    ~TLocationDialogSpy() override { gSituationCommandHost = fHost; }

    LCommander* GetDialogSuper() override { return fHost->GetDialogSuper(); }
    WindowState* GetDialogState(SInt32 key) override { return fHost->GetDialogState(key); }
    TPreferences& GetPreferencesToChange() override { return fHost->GetPreferencesToChange(); }
    void PlayDialogSound(SInt16 soundID) override { fHost->PlayDialogSound(soundID); }
    void OpenLocationDialog(TSituation* situation) override { fAskedFor = situation; }
    void ReturnHome() override { fHost->ReturnHome(); }
    void StoreWindowStartupSettings(TPreferences& preferences) override
    {
        fHost->StoreWindowStartupSettings(preferences);
    }

    TSituation* fAskedFor = nullptr;

private:
    TSituationCommandHost* fHost;
};

// Alt held as the program reads the keyboard: the keyboard's own Alt, let
// go alone, would open the menu bar of the window with the focus.
SInt16 AltHeld(SInt32 virtualKey)
{
    return virtualKey == VK_MENU ? SInt16(0x8000) : SInt16(0);
}
bool ButtonsNotSwapped()
{
    return false;
}
const TbKeySource kAltHeld{AltHeld, ButtonsNotSwapped};

class ToolsFloaterInApplication : public SkyDocuments {
protected:
    void SetUp() override
    {
        SkyDocuments::SetUp();
        std::tie(fDocument, fWindow) = NewStillDocument("1");
        ASSERT_NE(fDocument, nullptr);
        fTools = dynamic_cast<TToolsFloater*>(App().fToolView);
        ASSERT_NE(fTools, nullptr);
        fTools->ShowPane();
        PumpUntilIdle();
        fToolsWindow = fTools->GetWin32Window();
        Click(kBackground);
        ASSERT_NE(fTools->GetLocationView(), nullptr);
        ASSERT_EQ(fTools->GetLocationView()->GetActiveSituation(), Situation());
    }

    TSituation* Situation() const { return fDocument->GetSituation(); }
    TScene* SkyView() const { return dynamic_cast<TSkyWindow*>(fDocument->GetWindow())->GetScene(); }
    TPlanetLocation* Location() const { return dynamic_cast<TPlanetLocation*>(Situation()->fXLocation); }

    LPane* Pane(const char (&id)[5]) const { return fTools->FindPaneWithID(FourCharCode(id)); }

    void Click(POINT at)
    {
        ClickAt(fToolsWindow, at);
        PumpUntilIdle();
    }

    // A click on a button of the floater, through the system's input.
    void Press(LWindow* floater, SInt32 paneID)
    {
        LPane* button = floater->FindPaneWithID(paneID);
        ASSERT_NE(button, nullptr) << paneID;
        ASSERT_TRUE(button->IsEnabledAndShown()) << paneID;
        ClickAt(floater->GetWin32Window(), Middle(button));
        PumpUntilIdle();
    }

    // The display toggles shown, and brought forward by a first click on
    // their background left of the rows, so that the clicks of the test
    // reach the rows.
    TTogglerFloater* ShowToggles()
    {
        auto* toggles = dynamic_cast<TTogglerFloater*>(App().fTogglerView);
        if (toggles == nullptr)
            return nullptr;
        toggles->ShowPane();
        PumpUntilIdle();
        ClickAt(toggles->GetWin32Window(), kTogglesBackground);
        PumpUntilIdle();
        return toggles;
    }

    void Undo() { UndoIn(SkyView()); }
    bool CanUndo() const { return CanUndoIn(Situation()); }

    TSphericalVector Surface() const
    {
        TSphericalVector surface{};
        Location()->GetSurfaceCoordinates(surface);
        return surface;
    }

    static POINT Middle(LPane* pane)
    {
        QDRect frame{};
        pane->ComputePortFrame(frame);
        return POINT{(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2};
    }

    void TypeText(const std::string& text)
    {
        for (char c : text) {
            TypeKey(c == '\t' ? VK_TAB : c == '\r' ? VK_RETURN : WORD(std::toupper(c)));
            PumpUntilIdle();
        }
    }

    // The middle of the sky window on the screen.
    POINT SkyMiddle() const
    {
        RECT client{};
        GetClientRect(fWindow, &client);
        POINT sky{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
        ClientToScreen(fWindow, &sky);
        return sky;
    }

    // A click on a button of the floater with the keys held down through
    // the system's input. The mouse goes there before any key is pressed:
    // under Wine a key held through that input reads as up once the cursor
    // is set.
    void PressHolding(const char (&id)[5], std::initializer_list<WORD> keys)
    {
        LPane* button = Pane(id);
        ASSERT_NE(button, nullptr) << id;
        ASSERT_TRUE(button->IsEnabledAndShown()) << id;
        POINT at = Middle(button);
        ClientToScreen(fToolsWindow, &at);
        SetCursorPos(at.x, at.y);
        PumpUntilIdle();
        for (WORD key : keys)
            TestSupport::SendKey(key, false);
        TestSupport::SendMouse(MOUSEEVENTF_LEFTDOWN);
        TestSupport::SendMouse(MOUSEEVENTF_LEFTUP);
        PumpUntilIdle();
        for (WORD key : keys)
            TestSupport::SendKey(key, true);
        PumpUntilIdle();
    }

    // A click on the pop-up pane and, inside the menu's own loop, a click on
    // the item of that text where the system draws it (Escape when there is
    // none). Answers the texts of the menu's items as it showed them.
    std::vector<std::string> ChooseFromPopUp(const char (&id)[5], const std::string& item)
    {
        std::vector<std::string> texts;
        LPane* popup = Pane(id);
        EXPECT_NE(popup, nullptr) << id;
        if (popup == nullptr)
            return texts;
        POINT at = Middle(popup);
        ClientToScreen(fToolsWindow, &at);
        {
            TInModalLoop choose([&] {
                const HMENU menu = MenuOfWindow(ShownMenuWindow());
                if (menu == nullptr)
                    return false;
                int position = -1;
                for (int i = 0; i < GetMenuItemCount(menu); ++i) {
                    char text[256] = {};
                    GetMenuStringA(menu, UINT(i), text, sizeof text, MF_BYPOSITION);
                    texts.emplace_back(text);
                    if (texts.back() == item)
                        position = i;
                }
                ChooseMenuItem(menu, position);
                return true;
            });
            SetCursorPos(at.x, at.y);
            TestSupport::SendMouse(MOUSEEVENTF_LEFTDOWN);
            TestSupport::SendMouse(MOUSEEVENTF_LEFTUP);
            EXPECT_TRUE(PumpUntil([&] { return choose.StepDone(); })) << id;
        }
        PumpUntilIdle();
        return texts;
    }

    TCorvanelDoc* fDocument = nullptr;
    HWND fWindow = nullptr;
    TToolsFloater* fTools = nullptr;
    HWND fToolsWindow = nullptr;
};

// F3 to F10 reach the floater through the program's accelerators: each
// turns on its own button only, and the choice is kept for the next run.
TEST_F(ToolsFloaterInApplication, FunctionKeysChooseTheTools)
{
    const OSType buttons[] = {FourCharCode("Arro"), FourCharCode("cSel"), FourCharCode("Hand"),
                              FourCharCode("lScr"), FourCharCode("Magn"), FourCharCode("AngS"),
                              FourCharCode("Pict"), FourCharCode("Movi")};
    for (UInt8 tool = 0; tool < TToolsFloater::kToolCount; ++tool) {
        if (!fTools->FindPaneWithID(SInt32(buttons[tool]))->IsEnabledAndShown())
            continue;   // the movie tool without a movie library
        TypeKey(WORD(VK_F3 + tool));
        PumpUntilIdle();
        EXPECT_EQ(fTools->GetCurrentTool(), tool) << "F" << tool + 3;
        EXPECT_EQ(App().fPreferences.fCurrentTool, tool) << "F" << tool + 3;
        for (UInt8 other = 0; other < TToolsFloater::kToolCount; ++other)
            EXPECT_EQ(fTools->FindPaneWithID(SInt32(buttons[other]))->GetValue(), other == tool ? 1 : 0)
                << "F" << tool + 3 << ": tool " << int(other);
    }
    TypeKey(VK_F5);
    PumpUntilIdle();
    EXPECT_EQ(fTools->GetCurrentTool(), 2);
}

// The cursor over the sky changes at once to the tool a function key
// chose; the magnifier's cursor says so where it can zoom no further.
TEST_F(ToolsFloaterInApplication, TheCursorOverTheSkyIsTheChosenTools)
{
    TProjector* projector = SkyView()->fProjector;
    const double standard = projector->GetStandardScale();
    const struct {
        UInt8 chosen;
        double scale;
        SInt16 cursor;
    } cases[] = {
        {0, standard, 312},
        {1, standard, 311},
        {2, standard, 303},
        {3, standard, 310},
        {5, standard, 304},
        {6, standard, 302},
        {4, standard, 300},
        {4, kLargestScale - 1, 300},
        {4, kLargestScale, 307},
    };
    RECT client{};
    GetClientRect(fWindow, &client);
    POINT sky{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
    ClientToScreen(fWindow, &sky);
    for (const auto& c : cases) {
        const std::string what = "tool " + std::to_string(c.chosen) + ", scale " + std::to_string(c.scale);
        projector->SetScale(c.scale);
        ASSERT_EQ(projector->fScale, c.scale) << what;
        SetCursorPos(sky.x, sky.y);
        TypeKey(WORD(VK_F3 + c.chosen));
        PumpUntilIdle();
        ASSERT_EQ(fTools->GetCurrentTool(), c.chosen) << what;
        // A move of the mouse over the sky asks the view for its cursor.
        SetCursorPos(sky.x + 1, sky.y);
        PumpUntilIdle();
        const HCURSOR shown = GetCursor();
        SetCursorPos(sky.x, sky.y);
        PumpUntilIdle();
        EXPECT_EQ(shown, reinterpret_cast<HCURSOR>(TbGetCursor(c.cursor))) << what;
    }
    projector->SetScale(standard);
}

// The location view fills its placeholder: the latitude field, highlighted
// while it is edited, lies exactly where the view puts it.
TEST_F(ToolsFloaterInApplication, APictureShowsTheLocationFieldAtItsPlace)
{
    LPane* latitude = fTools->GetLocationView()->GetLatitudeField();
    ASSERT_TRUE(LCommander::ChangeTarget(dynamic_cast<LCommander*>(latitude)));
    const TRgbImage image = CaptureToPng(fToolsWindow, "tools-floater-field.png");
    QDRect frame{};
    latitude->ComputePortFrame(frame);
    EXPECT_EQ(frame.left, kLocationViewAt.x + kLatitudeInView.left);
    EXPECT_EQ(frame.top, kLocationViewAt.y + kLatitudeInView.top);
    EXPECT_EQ(frame.right, kLocationViewAt.x + kLatitudeInView.right);
    EXPECT_EQ(frame.bottom, kLocationViewAt.y + kLatitudeInView.bottom);
    EXPECT_EQ(image.At(frame.left, frame.top), kHighlight) << PixelText(image.At(frame.left, frame.top));
    EXPECT_EQ(image.At(frame.right - 1, frame.bottom - 1), kHighlight);
    EXPECT_NE(image.At(frame.left - 1, frame.top), kHighlight);
    EXPECT_NE(image.At(frame.left, frame.bottom), kHighlight);
    LCommander::ChangeTarget(&App());
    PumpUntilIdle();
    const TRgbImage idle = CaptureToPng(fToolsWindow, "tools-floater.png");
    EXPECT_EQ(CountNear(idle, kHighlight), 0);
}

// Typed digits and compass letters move the place at once; the whole edit
// is one step of Undo, and an edit that comes back leaves none.
TEST_F(ToolsFloaterInApplication, TypedLatitudeAndLongitudeAreOneUndoStep)
{
    Location()->SetHovering(false);
    Location()->SetLatitude(45 * kDegree);
    Location()->SetLongitude(10 * kDegree, false);
    fTools->UpdateLocationDisplay();
    const TSphericalVector before = Surface();
    TLocationFloaterView* view = fTools->GetLocationView();

    Click(Middle(view->GetLatitudeField()));
    ASSERT_TRUE(dynamic_cast<LCommander*>(view->GetLatitudeField())->IsCurrentTarget());
    TypeText("1");   // starts anew after the click
    EXPECT_NEAR(Surface().latitude, 1 * kDegree, 1e-9);
    TypeText("2s\t");
    EXPECT_NEAR(Surface().latitude, -12 * kDegree, 1e-9);
    TypeText("33w\r");
    EXPECT_NEAR(Surface().longitude, -33 * kDegree, 1e-9);
    EXPECT_EQ(LCommander::GetTarget(), &App());

    Undo();
    EXPECT_NEAR(Surface().latitude, before.latitude, 1e-12);
    EXPECT_NEAR(Surface().longitude, before.longitude, 1e-12);
    EXPECT_FALSE(CanUndo()) << "the edit was one action";

    Click(Middle(view->GetLatitudeField()));
    TypeKey(VK_UP);
    PumpUntilIdle();
    TypeKey(VK_DOWN);
    PumpUntilIdle();
    TypeText("\r");
    EXPECT_NEAR(Surface().latitude, before.latitude, 1e-12);
    EXPECT_FALSE(CanUndo()) << "an edit that came back";
}

// Zoom in stops at the largest scale, the elevation buttons at the
// location's least elevation and at 700 AU.
TEST_F(ToolsFloaterInApplication, ZoomAndElevationButtonsStopAtTheirLimits)
{
    TProjector* projector = SkyView()->fProjector;
    const struct {
        double scale;
        bool zoomIn;
    } scales[] = {{kLargestScale, false}, {kLargestScale - 1, true}};
    for (const auto& c : scales) {
        projector->SetScale(c.scale);
        ASSERT_EQ(projector->fScale, c.scale);
        fTools->UpdateZoomButtons();
        EXPECT_EQ(bool(Pane("ZoIn")->IsEnabledAndShown()), c.zoomIn) << c.scale;
        EXPECT_TRUE(Pane("ZoOu")->IsEnabledAndShown()) << c.scale;
    }

    TPlanetLocation* location = Location();
    const double least = location->GetMinElevation();
    const struct {
        double elevation;
        bool down;
        bool up;
    } elevations[] = {
        {least, false, true}, {least + 1, true, true}, {kMaxViewingElevation, true, false}};
    for (const auto& c : elevations) {
        location->SetElevation(c.elevation);
        fTools->UpdateElevationButtons();
        EXPECT_EQ(bool(Pane("Down")->IsEnabledAndShown()), c.down) << c.elevation;
        EXPECT_EQ(bool(Pane("UpUp")->IsEnabledAndShown()), c.up) << c.elevation;
    }
    location->SetElevation(kDefaultPlanetElevation);
}

// Standard field and home act on the active view, each one step of Undo;
// the location button asks the sky view for the viewing-location dialog.
TEST_F(ToolsFloaterInApplication, HomeStandardFieldAndLocationButtons)
{
    TProjector* projector = SkyView()->fProjector;
    const TSphericalVector home = Surface();
    projector->SetScale(projector->GetStandardScale() * 4);
    Press(fTools, FourCharCode("SFOV"));
    EXPECT_DOUBLE_EQ(projector->fScale, projector->GetStandardScale());

    Location()->SetLatitude(home.latitude + 5 * kDegree);
    projector->SetScale(projector->GetStandardScale() * 4);
    Press(fTools, FourCharCode("Home"));
    EXPECT_NEAR(Surface().latitude, home.latitude, 1e-9);
    EXPECT_DOUBLE_EQ(projector->fScale, projector->GetStandardScale());
    Undo();
    EXPECT_NEAR(Surface().latitude, home.latitude + 5 * kDegree, 1e-9);

    TLocationDialogSpy spy;
    Press(fTools, FourCharCode("LocB"));
    EXPECT_EQ(spy.fAskedFor, Situation());
}

// The field-of-view pop-up's items, as its click applies them: the items
// wider than the standard field are grey; every other item sets the field
// its text names (the table's angles are the texts of the menu resource) as
// one step of Undo; "Current FOV" names the present field and sets nothing.
TEST_F(ToolsFloaterInApplication, TheFieldOfViewItemsSetTheFieldsTheyName)
{
    auto* popup = dynamic_cast<TFieldOfViewPopup*>(Pane("ZSta"));
    ASSERT_NE(popup, nullptr);
    TScene* view = SkyView();
    TProjector* projector = view->fProjector;
    const double standard = projector->GetStandardScale();
    double across = 0, down = 0;
    projector->SetScale(standard);
    view->GetFieldAngles(across, down);
    // The greys of the table hold for any standard field from 90 degrees to
    // below 120: the view's is a little over 100 across its width.
    ASSERT_GE(across, 90 * kDegree - 1e-9);
    ASSERT_LT(across, 120 * kDegree);

    constexpr double kMinute = kDegree / 60;
    const struct {
        SInt16 id;
        double field;
        bool grey;
    } items[] = {
        {1, 180 * kDegree, true}, {2, 120 * kDegree, true}, {3, 90 * kDegree, false}, {4, 60 * kDegree, false},
        {5, 30 * kDegree, false}, {6, 15 * kDegree, false}, {8, 10 * kDegree, false}, {9, 7 * kDegree, false},
        {10, 5 * kDegree, false}, {12, 3 * kDegree, false}, {13, 1 * kDegree, false}, {14, 30 * kMinute, false},
        {15, 15 * kMinute, false}, {16, 7 * kMinute, false}, {17, 3 * kMinute, false}, {18, 1 * kMinute, false},
    };
    popup->PrepareMenu();
    HMENU menu = popup->GetMenuForTesting();
    ASSERT_NE(menu, nullptr);
    for (const auto& item : items)
        EXPECT_EQ((GetMenuState(menu, UINT(item.id), MF_BYCOMMAND) & MF_GRAYED) != 0, item.grey) << item.id;
    for (const auto& item : items) {
        if (item.grey)
            continue;
        popup->ApplyFieldOfViewItem(item.id);
        view->GetFieldAngles(across, down);
        EXPECT_NEAR(across, item.field, item.field * 1e-9) << item.id;
        Undo();
        EXPECT_DOUBLE_EQ(projector->fScale, standard) << item.id << ": one step of Undo";
        EXPECT_FALSE(CanUndo()) << item.id;
    }

    popup->ApplyFieldOfViewItem(5);
    const double thirtyDegrees = projector->fScale;
    popup->PrepareMenu();
    char text[64] = {};
    GetMenuStringA(menu, 20, text, sizeof text, MF_BYCOMMAND);
    EXPECT_EQ(std::string(text).rfind("30", 0), 0u) << "the last item names the present field: " << text;
    popup->ApplyFieldOfViewItem(20);
    EXPECT_DOUBLE_EQ(projector->fScale, thirtyDegrees);
    Undo();
    EXPECT_DOUBLE_EQ(projector->fScale, standard);
    EXPECT_FALSE(CanUndo()) << "the present field recorded nothing";
}

// The elevation pop-up on a body: "Hover" is grey below the least hovering
// height; "3 m" chosen while hovering lands and goes down in one action.
TEST_F(ToolsFloaterInApplication, TheElevationItemsHoverAndLandInOneAction)
{
    auto* popup = dynamic_cast<TElevationPopup*>(Pane("EleV"));
    ASSERT_NE(popup, nullptr);
    TPlanetLocation* location = Location();
    ASSERT_NE(location, nullptr);
    const double least = location->GetMinHoverElevation();
    const double start = location->GetElevation();

    location->SetElevation(least / 2);
    HMENU menu = popup->PrepareMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(GetMenuState(menu, 0, MF_BYPOSITION) & MF_GRAYED, 0u) << "below the least hovering height";

    location->SetElevation(least * 2);
    location->SetHovering(true);
    menu = popup->PrepareMenu();
    EXPECT_EQ(GetMenuState(menu, 0, MF_BYPOSITION) & MF_GRAYED, 0u);
    EXPECT_NE(GetMenuState(menu, 0, MF_BYPOSITION) & MF_CHECKED, 0u) << "hovering is ticked";

    popup->ApplyElevationItem(14);
    EXPECT_FALSE(location->IsHovering());
    EXPECT_DOUBLE_EQ(location->GetElevation(), 3.0);
    Undo();
    EXPECT_DOUBLE_EQ(location->GetElevation(), least * 2);
    EXPECT_FALSE(CanUndo()) << "landing and going down were one action";
    location->SetElevation(start);
}

// A click on the stars' toggle hides them in the sky and a second shows
// them again: Sirius, the brightest star of its field, goes and comes back;
// what the window hears of its buttons besides their clicks runs nothing.
TEST_F(ToolsFloaterInApplication, AToggleHidesAndShowsItsLayer)
{
    TTogglerFloater* toggles = ShowToggles();
    ASSERT_NE(toggles, nullptr);
    LPane* stars = toggles->FindPaneWithID(cmd_ShowStars);
    ASSERT_NE(stars, nullptr);
    ASSERT_TRUE(stars->IsEnabledAndShown());
    auto shown = [&] {
        Boolean enabled = false, usesMark = false;
        UInt16 mark = 0;
        Str255 name{};
        Situation()->DispatchCommandStatus(cmd_ShowStars, enabled, usesMark, mark, name);
        return usesMark && mark != 0;
    };
    ASSERT_TRUE(shown());
    EXPECT_EQ(stars->GetValue(), 1);

    Situation()->fPlanetLayer->fHorizonOptions.HideOption();
    AimView(SkyView(), kSirius, 40 * kDegree);
    QDPoint sirius{};
    ASSERT_TRUE(SkyView()->fProjector->ProjectToQDPoint(kEquatorJ2000Frame, &kSirius, &sirius));
    SkyView()->LocalPointToPort(sirius);
    // The lightest pixel within one of the star's place.
    auto starLight = [&](const TRgbImage& image) {
        int lightest = 0;
        for (int v = sirius.v - 1; v <= sirius.v + 1; ++v)
            for (int h = sirius.h - 1; h <= sirius.h + 1; ++h)
                lightest = std::max(lightest, Light(image.At(h, v)));
        return lightest;
    };
    const TRgbImage before = CaptureSky(fDocument, fWindow, "toggle-stars-shown", kPixelFormatBGRA);
    const int skyLight = Light(before.At(sirius.h + 30, sirius.v + 30));
    EXPECT_GT(starLight(before), skyLight + 3 * 100) << "Sirius shines";

    toggles->ReceiveMessage(msg_ControlSignalOn, stars);
    toggles->ReceiveMessage(msg_SenderDestroyed, stars);
    PumpUntilIdle();
    EXPECT_TRUE(shown()) << "a message that is no click";

    const HWND togglesWindow = toggles->GetWin32Window();
    ClickAt(togglesWindow, Middle(stars));
    ASSERT_TRUE(PumpUntil([&] { return !shown(); }));
    PumpUntilIdle();
    EXPECT_EQ(stars->GetValue(), 0);
    const TRgbImage hidden = CaptureSky(fDocument, fWindow, "toggle-stars-hidden", kPixelFormatBGRA);
    EXPECT_LE(starLight(hidden), skyLight + 3 * 10) << "Sirius is gone";

    ClickAt(togglesWindow, Middle(stars));
    ASSERT_TRUE(PumpUntil([&] { return shown(); }));
    PumpUntilIdle();
    EXPECT_EQ(stars->GetValue(), 1);
    const TRgbImage again = CaptureSky(fDocument, fWindow, "toggle-stars-again", kPixelFormatBGRA);
    EXPECT_EQ(starLight(again), starLight(before)) << "Sirius is back";
    EXPECT_EQ(SkyPixelsDiffering(before, again), 0);
}

// The comets' row switches the comets' own record, in the situation the
// sky window draws from, and leaves the planets' record alone.
TEST_F(ToolsFloaterInApplication, TheCometsToggleSwitchesTheCometsAlone)
{
    TTogglerFloater* toggles = ShowToggles();
    ASSERT_NE(toggles, nullptr);
    LPane* comets = toggles->FindPaneWithID(cmd_ShowComets);
    ASSERT_NE(comets, nullptr);
    ASSERT_TRUE(comets->IsEnabledAndShown());
    TPlanetLayer* layer = Situation()->fPlanetLayer;
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(layer->fCometOptions.fShown);
    ASSERT_TRUE(layer->fPlanetOptions.fShown);
    for (const bool shown : {false, true}) {
        ClickAt(toggles->GetWin32Window(), Middle(comets));
        EXPECT_TRUE(PumpUntil([&] { return bool(layer->fCometOptions.fShown) == shown; })) << shown;
        PumpUntilIdle();
        EXPECT_EQ(comets->GetValue(), shown ? 1 : 0);
        EXPECT_TRUE(layer->fPlanetOptions.fShown) << shown;
        EXPECT_EQ(toggles->FindPaneWithID(cmd_ShowPlanets)->GetValue(), 1) << shown;
    }
    Undo();
    EXPECT_FALSE(layer->fCometOptions.fShown) << "each click is one step of Undo";
}

// A row's options button opens the Options dialog at its own layer's
// panel; Cancel leaves the options as they were.
TEST_F(ToolsFloaterInApplication, AnOptionsButtonOpensTheOptionsAtItsLayersPanel)
{
    TTogglerFloater* toggles = ShowToggles();
    ASSERT_NE(toggles, nullptr);
    const struct {
        SInt32 command;
        OSType record;
    } rows[] = {{cmd_ShowStars, kStarOptionsID}, {cmd_ShowComets, kCometOptionsID},
                {cmd_ShowPlanets, kPlanetOptionsID}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.command);
        Press(toggles, row.command + 10000);
        TOptionsDialog* dialog = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            for (LWindow* window : LWindow::WindowList())
                if ((dialog = dynamic_cast<TOptionsDialog*>(window)) != nullptr && window->IsShownOnScreen())
                    return true;
            return false;
        }));
        PumpUntilIdle();
        TOption* record = dialog->GetPopupForTesting()->CurrentRecord();
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->fOptionClassID, row.record);
        LPane* cancel = dialog->FindPaneWithID(kDialogCancelButtonID);
        ASSERT_NE(cancel, nullptr);
        RECT frame{};
        GetClientRect(cancel->GetWin32Pane(), &frame);
        ClickAt(cancel->GetWin32Pane(), POINT{frame.right / 2, frame.bottom / 2});
        EXPECT_TRUE(PumpUntil([&] { return UDesktop::ActiveModalWindow() == nullptr; }));
        PumpUntilIdle();
        ShowToggles();
    }
    EXPECT_FALSE(CanUndo()) << "Cancel left no step";
}

// Each layer's row lies on the 15-pixel grid of rows, a row of its own: the
// toggle at the left, its box filled when the layer is shown, and the
// options button at the right, as the picture shows.
TEST_F(ToolsFloaterInApplication, APictureShowsEachLayersRowAtItsPlace)
{
    constexpr SInt16 kFirstRowTop = 3, kRowHeight = 15, kToggleLeft = 4, kToggleWidth = 100, kOptionsLeft = 106;
    constexpr TRgbPixel kBoxEdge{0x66, 0x66, 0x66}, kShownFill{0x33, 0x66, 0x33},
        kHiddenFill{0xFF, 0xFF, 0xFF}, kOptionsFace{0xDD, 0xDD, 0xDD}, kOptionsDot{0, 0, 0};
    TTogglerFloater* toggles = ShowToggles();
    ASSERT_NE(toggles, nullptr);
    RECT outer{};
    GetWindowRect(toggles->GetWin32Window(), &outer);
    EXPECT_LE(outer.right, GetSystemMetrics(SM_CXSCREEN)) << "the options buttons are on the screen";
    const TRgbImage image = CaptureToPng(toggles->GetWin32Window(), "toggles-floater.png");

    std::vector<std::pair<QDRect, LPane*>> rows;
    for (const SInt32 command : {cmd_ShowStars, cmd_ShowMilkyWay, cmd_ShowPlanets, cmd_ShowDeepSky, cmd_ShowComets}) {
        LPane* toggle = toggles->FindPaneWithID(command);
        ASSERT_NE(toggle, nullptr) << command;
        QDRect frame{};
        toggle->ComputePortFrame(frame);
        rows.emplace_back(frame, toggle);
    }
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first.top < b.first.top; });
    SInt16 previousTop = kFirstRowTop - kRowHeight;
    for (const auto& [frame, toggle] : rows) {
        const SInt32 command = toggle->GetPaneID();
        const SInt16 top = frame.top;
        EXPECT_EQ((top - kFirstRowTop) % kRowHeight, 0) << command << " at " << top;
        EXPECT_GE(top, previousTop + kRowHeight) << command;
        previousTop = top;
        EXPECT_EQ(frame.left, kToggleLeft) << command;
        EXPECT_EQ(frame.right, kToggleLeft + kToggleWidth) << command;
        EXPECT_EQ(frame.bottom, top + 14) << command;
        EXPECT_EQ(image.At(frame.left + 1, frame.top + 3), kBoxEdge) << command;
        const TRgbPixel fill = image.At(frame.left + 4, frame.top + 6);
        EXPECT_EQ(fill, toggle->GetValue() == 1 ? kShownFill : kHiddenFill) << command << " " << PixelText(fill);

        LPane* options = toggles->FindPaneWithID(command + 10000);
        ASSERT_NE(options, nullptr) << command;
        QDRect button{};
        options->ComputePortFrame(button);
        EXPECT_EQ(button.top, top) << command;
        EXPECT_EQ(button.left, kOptionsLeft) << command;
        EXPECT_EQ(image.At(button.left + 1, button.top + 1), kOptionsFace) << command;
        EXPECT_EQ(image.At(button.left + 2, button.top + 6), kOptionsDot) << command;
    }
}

// Closing the last sky window disables the buttons that act on one and
// empties the location view; a new window brings them back.
TEST_F(ToolsFloaterInApplication, WithoutASkyWindowItsButtonsAreDisabled)
{
    const char needOne[][5] = {"Home", "LocB", "UpUp", "Down", "ZoIn", "ZoOu", "SFOV"};
    delete fDocument;
    fDocument = nullptr;
    PumpUntilIdle();
    ASSERT_EQ(TScene::sActiveScene, nullptr);
    for (const auto& id : needOne)
        EXPECT_FALSE(Pane(id)->IsEnabledAndShown()) << id;
    EXPECT_EQ(fTools->GetLocationView()->GetActiveSituation(), nullptr);

    std::tie(fDocument, fWindow) = NewStillDocument("1");
    ASSERT_NE(fDocument, nullptr);
    // Zoom out stays off: a new window starts at its widest field.
    for (const auto& id : needOne)
        EXPECT_EQ(bool(Pane(id)->IsEnabledAndShown()), std::string(id) != "ZoOu") << id;
    EXPECT_EQ(fTools->GetLocationView()->GetActiveSituation(), Situation());
}

// With no sky window open, the time floater's flow buttons choose the flow
// the next sky window starts with.
TEST_F(ToolsFloaterInApplication, AFlowChosenWithoutASkyWindowIsTheNextOnesFlow)
{
    const SInt32 saved = App().fPreferences.fTimeFlowCommand;
    delete fDocument;
    fDocument = nullptr;
    PumpUntilIdle();
    ASSERT_EQ(TScene::sActiveScene, nullptr);
    auto* time = dynamic_cast<TTimeFloater*>(App().fTimeView);
    ASSERT_NE(time, nullptr);
    time->ShowPane();
    PumpUntilIdle();
    for (const SInt32 flow : {cmd_RunBackward, cmd_StopTime}) {
        Press(time, flow == cmd_RunBackward ? FourCharCode("Reve") : FourCharCode("Stop"));
        EXPECT_EQ(App().fPreferences.fTimeFlowCommand, flow);
        PostCommand(cmd_New);
        ASSERT_TRUE(PumpUntil([] { return TScene::sActiveScene != nullptr; }));
        TCorvanelDoc* made = TCorvanelDoc::GetDocumentList().back();
        EXPECT_EQ(made->GetSituation()->fTime->GetFlowCommand(), flow);
        made->GetSituation()->fTime->SetFlowCommand(cmd_StopTime, false);
        delete made;
        PumpUntilIdle();
    }
    App().fPreferences.fTimeFlowCommand = saved;
}

// Holding Shift, Control or the space bar over the resting mouse lends the
// chosen tool's place to another, and the cursor over the sky shows it at
// once, without a move of the mouse; letting go gives the chosen tool's
// cursor back.
TEST_F(ToolsFloaterInApplication, HeldKeysLendTheirToolAndItsCursor)
{
    TProjector* projector = SkyView()->fProjector;
    const double standard = projector->GetStandardScale();
    // Zoomed in, so that the magnifier with Control can zoom out.
    projector->SetScale(standard * 4);
    const struct {
        SInt16 chosen;
        std::vector<WORD> held;
        SInt16 cursor;
    } cases[] = {
        {kArrowTool, {VK_SHIFT}, 300},
        {kArrowTool, {VK_SHIFT, VK_SPACE}, 310},
        {kArrowTool, {VK_CONTROL, VK_SPACE}, 311},
        {kArrowTool, {VK_SPACE}, kOpenHandCursor},
        {kHandTool, {VK_CONTROL}, 312},
        {kMeasureTool, {VK_SHIFT}, 300},
        {kMagnifierTool, {VK_CONTROL}, 301},
        {kMagnifierTool, {VK_CONTROL, VK_SPACE}, kOpenHandCursor},
    };
    const SInt16 chosenCursors[] = {312, 311, kOpenHandCursor, 310, 300, 304, 302};
    const POINT sky = SkyMiddle();
    for (const auto& c : cases) {
        std::string what = "tool " + std::to_string(c.chosen) + " with";
        for (WORD key : c.held)
            what += " " + std::to_string(key);
        SetCursorPos(sky.x, sky.y);
        PumpUntilIdle();
        TypeKey(WORD(VK_F3 + c.chosen));
        PumpUntilIdle();
        ASSERT_EQ(fTools->GetCurrentTool(), c.chosen) << what;
        const HCURSOR chosen = reinterpret_cast<HCURSOR>(TbGetCursor(chosenCursors[c.chosen]));
        ASSERT_EQ(GetCursor(), chosen) << what;

        for (WORD key : c.held) {
            TestSupport::SendKey(key, false);
            PumpUntilIdle();
        }
        EXPECT_EQ(GetCursor(), reinterpret_cast<HCURSOR>(TbGetCursor(c.cursor))) << what;
        for (auto key = c.held.rbegin(); key != c.held.rend(); ++key) {
            TestSupport::SendKey(*key, true);
            PumpUntilIdle();
        }
        EXPECT_EQ(GetCursor(), chosen) << what << ", let go";
    }
    projector->SetScale(standard);
    TypeKey(VK_F5);   // the hand, the tool the other tests start with
    PumpUntilIdle();
}

// One press of an elevation button is one step, one action of Undo: the
// preferences' factor of the elevation, twice with Shift, never less than a
// metre; with Alt straight to 700 AU or down to a metre.
TEST_F(ToolsFloaterInApplication, ElevationButtonsDoubleWithShiftJumpWithAltAndStepAtLeastAMetre)
{
    TPlanetLocation* location = Location();
    location->SetHovering(false);
    const double up = App().fPreferences.fElevationStep;
    const double down = App().fPreferences.fElevationStepRatio;
    ASSERT_LT(2 * up, 1.0) << "a step from a metre is the least step";
    const struct {
        char button[5];
        WORD key;
        double from;
        double to;
    } cases[] = {
        {"UpUp", 0, 1000, 1000 + 1000 * up},
        {"UpUp", VK_SHIFT, 1000, 1000 + 2000 * up},
        {"Down", 0, 1000, 1000 - 1000 * down},
        {"Down", VK_SHIFT, 1000, 1000 - 2000 * down},
        {"UpUp", VK_MENU, 1000, kMaxViewingElevation},
        {"Down", VK_MENU, 1000, 1},
        {"UpUp", 0, 1, 2},
        {"UpUp", VK_SHIFT, 1, 2},
        {"Down", 0, 2, 1},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.button) + " with " + std::to_string(c.key) + " from " +
                                 std::to_string(c.from);
        location->SetElevation(c.from);
        fTools->UpdateElevationButtons();
        PumpUntilIdle();
        const auto& id = c.button;
        if (c.key == VK_MENU) {
            TbSetKeySourceForTesting(&kAltHeld);
            Press(fTools, FourCharCode(id));
            TbSetKeySourceForTesting(nullptr);
        } else if (c.key != 0) {
            PressHolding(id, {c.key});
        } else {
            Press(fTools, FourCharCode(id));
        }
        EXPECT_DOUBLE_EQ(location->GetElevation(), c.to) << what;
        Undo();
        EXPECT_DOUBLE_EQ(location->GetElevation(), c.from) << what;
        EXPECT_FALSE(CanUndo()) << what << ": one action";
    }
    location->SetElevation(kDefaultPlanetElevation);
}

// The pop-up menus as the user works them: a click on the readout shows
// the menu, and the item clicked in it is set, one action of Undo; Escape
// sets nothing.
TEST_F(ToolsFloaterInApplication, TrackedPopUpMenusSetTheItemChosen)
{
    TScene* view = SkyView();
    TProjector* projector = view->fProjector;
    const double standard = projector->GetStandardScale();
    TPlanetLocation* location = Location();
    location->SetHovering(false);
    const double start = location->GetElevation();
    ASSERT_NE(start, 100.0);

    std::vector<std::string> texts = ChooseFromPopUp("ZSta", "30'");
    EXPECT_NE(std::find(texts.begin(), texts.end(), "30'"), texts.end());
    double across = 0, vertical = 0;
    view->GetFieldAngles(across, vertical);
    EXPECT_NEAR(across, 30 * kDegree / 60, 1e-12);
    Undo();
    EXPECT_DOUBLE_EQ(projector->fScale, standard);
    EXPECT_FALSE(CanUndo()) << "one action";

    texts = ChooseFromPopUp("EleV", "100 m");
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "Hover") << "the menu of a place on a body";
    EXPECT_DOUBLE_EQ(location->GetElevation(), 100.0);
    Undo();
    EXPECT_DOUBLE_EQ(location->GetElevation(), start);
    EXPECT_FALSE(CanUndo()) << "one action";

    const char popups[][5] = {"ZSta", "EleV"};
    for (const auto& id : popups) {
        ChooseFromPopUp(id, "no such item");
        EXPECT_DOUBLE_EQ(projector->fScale, standard) << id;
        EXPECT_DOUBLE_EQ(location->GetElevation(), start) << id;
        EXPECT_FALSE(CanUndo()) << id << ": Escape";
    }
}

// At a fixed point in space the elevation pop-up offers the fixed heights:
// "50 au" puts the point 50 astronomical units from the Sun, exactly, as
// one action of Undo.
TEST_F(ToolsFloaterInApplication, AtAFixedPointFiftyAuIsChosenFromTheFixedHeights)
{
    auto* point = new TStationaryLocation(Situation());
    point->SetPosition(TVector(10, 0, 0));
    Situation()->InstallLocation(point);
    PumpUntilIdle();
    ASSERT_EQ(Situation()->fXLocation, point);
    ASSERT_DOUBLE_EQ(point->GetElevation(), 10 * kMetresPerAU);

    const std::vector<std::string> texts = ChooseFromPopUp("EleV", "50 au");
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "Hover"), texts.end()) << "no hovering off a body";
    EXPECT_EQ(point->GetElevation(), 7479893533000.0);
    Undo();
    EXPECT_DOUBLE_EQ(point->GetElevation(), 10 * kMetresPerAU);
    EXPECT_FALSE(CanUndo()) << "one action";
}

// The picture of the floater: each pane of the layout lies at its place and
// is inked there, while the margins round the panes and the gaps between
// their rows are plain background.
TEST_F(ToolsFloaterInApplication, APictureShowsEveryPaneAtItsPlace)
{
    // Frames as top, left, bottom, right in the floater's client area.
    const struct {
        char id[5];
        QDRect frame;
    } panes[] = {
        {"Arro", {2, 2, 24, 32}},     {"cSel", {2, 32, 24, 62}},    {"Hand", {24, 2, 46, 32}},
        {"lScr", {24, 32, 46, 62}},   {"Magn", {46, 2, 68, 32}},    {"AngS", {46, 32, 68, 62}},
        {"Pict", {68, 2, 90, 32}},    {"Movi", {68, 32, 90, 62}},   {"ZoIn", {92, 2, 110, 32}},
        {"ZoOu", {92, 32, 110, 62}},  {"ZSta", {112, 2, 134, 62}},  {"SFOV", {136, 2, 150, 62}},
        {"UpUp", {152, 2, 170, 32}},  {"Down", {152, 32, 170, 62}}, {"EleV", {172, 2, 192, 62}},
        {"Home", {194, 2, 212, 32}},  {"LocB", {194, 32, 212, 62}}, {"LocC", {214, 2, 255, 62}},
        {"Norm", {258, 3, 278, 22}},  {"Menu", {258, 22, 278, 41}}, {"Full", {258, 42, 278, 61}},
        {"Time", {281, 2, 297, 32}},  {"Plan", {281, 32, 297, 62}}, {"Togl", {297, 2, 313, 32}},
        {"Coor", {297, 32, 313, 62}},
    };
    const TRgbImage image = CaptureToPng(fToolsWindow, "tools-floater-panes.png");
    // The system may make the window wider than the layout, never narrower.
    ASSERT_GE(image.width, 64);
    ASSERT_EQ(image.height, 315);
    const TRgbPixel background = image.At(kBackground.x, kBackground.y);
    for (const auto& pane : panes) {
        LPane* found = Pane(pane.id);
        ASSERT_NE(found, nullptr) << pane.id;
        QDRect frame{};
        found->ComputePortFrame(frame);
        EXPECT_EQ(frame.top, pane.frame.top) << pane.id;
        EXPECT_EQ(frame.left, pane.frame.left) << pane.id;
        EXPECT_EQ(frame.bottom, pane.frame.bottom) << pane.id;
        EXPECT_EQ(frame.right, pane.frame.right) << pane.id;
        if (!found->IsShownOnScreen())
            continue;   // the movie tool without a movie library
        int inked = 0;
        QDRect ink{SInt16(pane.frame.bottom), SInt16(pane.frame.right), pane.frame.top, pane.frame.left};
        for (int y = pane.frame.top; y < pane.frame.bottom; ++y)
            for (int x = pane.frame.left; x < pane.frame.right; ++x)
                if (!(image.At(x, y) == background)) {
                    ++inked;
                    ink.top = std::min<SInt16>(ink.top, SInt16(y));
                    ink.left = std::min<SInt16>(ink.left, SInt16(x));
                    ink.bottom = std::max<SInt16>(ink.bottom, SInt16(y + 1));
                    ink.right = std::max<SInt16>(ink.right, SInt16(x + 1));
                }
        // Each pane fills its frame: its picture, face or field reaches
        // every edge, and little of the background shows through.
        const int area = (pane.frame.bottom - pane.frame.top) * (pane.frame.right - pane.frame.left);
        EXPECT_GE(inked * 10, area * 9) << pane.id << ": " << inked << " of " << area;
        EXPECT_EQ(ink.top, pane.frame.top) << pane.id;
        EXPECT_EQ(ink.left, pane.frame.left) << pane.id;
        EXPECT_EQ(ink.bottom, pane.frame.bottom) << pane.id;
        EXPECT_EQ(ink.right, pane.frame.right) << pane.id;
    }
    // Round the panes and between their rows.
    const int plainRows[] = {0,   1,   90,  91,  110, 111, 134, 135, 150, 151, 170,
                             171, 192, 193, 212, 213, 255, 256, 279, 280, 313, 314};
    for (const int y : plainRows)
        for (int x = 0; x < image.width; ++x)
            EXPECT_EQ(image.At(x, y), background) << "row " << y << " at " << x << ": " << PixelText(image.At(x, y));
    for (int x = 0; x < image.width; x = x == 1 ? 62 : x + 1)
        for (int y = 0; y < image.height; ++y)
            EXPECT_EQ(image.At(x, y), background) << "column " << x << " at " << y << ": " << PixelText(image.At(x, y));
}

} // namespace
} // namespace AppProgram
