// The planet floater of the running application over a still sky window on
// the Earth: command 7001 shows it with the bodies listed and their icon
// columns; its buttons follow the selected body and the open orbit
// editors; Alt-click in the orbit column hides every orbit; a burst of icon
// clicks redraws the sky once, 60 ticks after the last of them; and after a
// drawing the bodies below the horizon are the rows listed in grey.
#include "sky_document_fixture.h"

#include "app/TXApplication.h"
#include "astronomy/AstroConstants.h"
#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TPlanetLocation.h"
#include "astronomy/TPlanetNode.h"
#include "astronomy/TStaticPlanet.h"
#include "core/LSender.h"
#include "layers/TPlanetSelection.h"
#include "renderer/TProjector.h"
#include "skyview/TSituation.h"
#include "skyview/WindowState.h"
#include "toolbox/TbEnvironment.h"
#include "toolbox/TbKeys.h"
#include "toolkit/LControlPane.h"
#include "toolkit/LNodeArrayTree.h"
#include "toolkit/UModalDialogs.h"
#include "toolwindows/TOrbitEditor.h"
#include "toolwindows/TPlanetFloater.h"
#include "toolwindows/TPlanetListTable.h"
#include "toolwindows/TToolsFloater.h"

#include "support/synthetic_input.h"
#include "support/tick_clock.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <string>
#include <vector>

namespace AppProgram {
namespace {

constexpr SInt32 kMercuryID = 2;
constexpr SInt32 kVenusID = 3;
constexpr SInt32 kMoonID = 5;
constexpr SInt32 kMarsID = 6;
constexpr SInt32 kPhobosID = 7;
constexpr SInt32 kJupiterID = 9;
constexpr SInt32 kIoID = 10;
constexpr SInt32 kSaturnID = 17;
constexpr SInt32 kUranusID = 28;
constexpr SInt32 kNeptuneID = 34;

// The list's row colour and the marks' black.
constexpr TRgbPixel kRowKhaki{0x99, 0x99, 0x66};
constexpr TRgbPixel kNameBlack{0x00, 0x00, 0x00};
// The text is smoothed into the row: the darkest pixel of a name tells
// its colour, black (0) or grey (3 x 0x4E).
constexpr int kBlackNameDarkest = 0x60;
constexpr int kGreyNameLightest = 3 * 0x4E + 0x30;

// Alt held, as the program reads the keyboard, without the menu bar that
// the keyboard's own Alt would open.
SInt16 AltHeld(SInt32 virtualKey)
{
    return virtualKey == VK_MENU ? SInt16(0x8000) : SInt16(0);
}
bool ButtonsNotSwapped()
{
    return false;
}
const TbKeySource kAltHeld{AltHeld, ButtonsNotSwapped};

int sBeeps = 0;
void CountBeep(SInt16)
{
    ++sBeeps;
}

class TDisplayChangeCounter : public LReceiver {
public:
    void ReceiveMessage(SInt32 message, void*) override
    {
        if (message == msg_DisplayChanged)
            ++fCount;
    }
    int fCount = 0;
};

class PlanetFloaterInApplication : public SkyDocuments {
protected:
    void SetUp() override
    {
        SkyDocuments::SetUp();
        // Latitude +40, longitude 0, 2000 January 15 at 21 h UT.
        fView = OpenOrionEvening(TVector(0, 0, 1), 2.0);
        ASSERT_NE(fView.scene, nullptr);
        fFloater = dynamic_cast<TPlanetFloater*>(App().fPlanetView);
        ASSERT_NE(fFloater, nullptr);
        ASSERT_NE(fFloater->GetPlanetList(), nullptr);
        if (!fFloater->IsShownOnScreen())
            PostCommand(7001);
        ASSERT_TRUE(PumpUntil([&] { return fFloater->IsShownOnScreen(); }));
        // Tall enough for every planet's row.
        const QDRect content = fFloater->ContentRectOnScreen();
        fFloater->SetContentBounds(QDRect{content.top, content.left, SInt16(content.top + 330), content.right});
        fView.scene->ForceRedraw();
        PumpUntilIdle();
        fWindow = fFloater->GetWin32Window();
    }

    void TearDown() override
    {
        TbSetBeepListenerForTesting(nullptr);
        for (TOrbitEditor* editor : std::vector<TOrbitEditor*>(TOrbitEditor::GetEditorList()))
            delete editor;
        if (fFloater != nullptr && fFloater->IsShownOnScreen())
            PostCommand(7001);
        PumpUntilIdle();
        SkyDocuments::TearDown();
    }

    TPlanetListTable& List() const { return *fFloater->GetPlanetList(); }
    TSituation* Situation() const { return fView.situation; }
    TDynamicPlanet* Body(SInt32 id) const { return Situation()->GetPlanetByID(id); }

    // The row of the body as it shows, in the floater's client area.
    QDRect RowRect(SInt32 id) const
    {
        TableCell cell;
        EXPECT_TRUE(List().FindPlanetCell(Body(id), cell)) << id;
        const UInt32 exposed = List().GetNodeTree()->ExposedFromWide(cell.row);
        EXPECT_NE(exposed, 0u) << id;
        QDRect rect{};
        List().CellRectInLocal(TableCell{exposed, 1}, rect);
        List().LocalRectToPort(rect);
        return rect;
    }

    // The part of the row where the name is written.
    QDRect NameRect(SInt32 id) const
    {
        TableCell cell;
        List().FindPlanetCell(Body(id), cell);
        QDRect box = List().DisclosureBoxRect(TableCell{List().GetNodeTree()->ExposedFromWide(cell.row), 1});
        List().LocalRectToPort(box);
        QDRect row = RowRect(id);
        row.left = box.right;
        row.right = SInt16(row.right - 44);
        return row;
    }

    void ClickRow(SInt32 id, SInt16 fromRight, bool alt = false)
    {
        const QDRect row = RowRect(id);
        if (alt)
            TbSetKeySourceForTesting(&kAltHeld);
        ClickAt(fWindow, POINT{row.right - fromRight, (row.top + row.bottom) / 2});
        PumpUntilIdle();
        if (alt)
            TbSetKeySourceForTesting(nullptr);
    }

    void SelectRow(SInt32 id) { ClickRow(id, 60); }

    // A real click on a button of the window.
    static void ClickPane(LWindow* window, SInt32 paneID)
    {
        LPane* pane = window->FindPaneWithID(paneID);
        ASSERT_NE(pane, nullptr);
        POINT client = ScreenPointOf(pane, 10, 8);
        ScreenToClient(window->GetWin32Window(), &client);
        ClickAt(window->GetWin32Window(), client);
        PumpUntilIdle();
    }

    // Two clicks on the row's name as the system's input brings them, so
    // that the framework's own click count makes them a double click.
    void DoubleClickRow(SInt32 id, bool alt = false)
    {
        const QDRect row = RowRect(id);
        POINT point{row.right - 60, (row.top + row.bottom) / 2};
        ClientToScreen(fWindow, &point);
        if (alt)
            TbSetKeySourceForTesting(&kAltHeld);
        SetCursorPos(point.x, point.y);
        for (DWORD flags : {DWORD(MOUSEEVENTF_LEFTDOWN), DWORD(MOUSEEVENTF_LEFTUP), DWORD(MOUSEEVENTF_LEFTDOWN),
                            DWORD(MOUSEEVENTF_LEFTUP)})
            TestSupport::SendMouse(flags);
        PumpUntilIdle();
        if (alt)
            TbSetKeySourceForTesting(nullptr);
    }

    SInt32 ObserverBodyID() const
    {
        auto* onBody = dynamic_cast<TPlanetLocation*>(Situation()->fXLocation);
        return onBody != nullptr ? onBody->GetPlanetID() : 0;
    }

    bool IsEnabled(const char* pane) const
    {
        const SInt32 id = SInt32(UInt8(pane[0])) << 24 | SInt32(UInt8(pane[1])) << 16 | SInt32(UInt8(pane[2])) << 8 |
                          UInt8(pane[3]);
        LPane* button = fFloater->FindPaneWithID(id);
        return button != nullptr && button->GetEnabledState() == triState_On;
    }

    static int DarkestIn(const TRgbImage& image, const QDRect& r)
    {
        int darkest = 3 * 255;
        for (int y = std::max<int>(r.top, 0); y < std::min<int>(r.bottom, image.height); ++y)
            for (int x = std::max<int>(r.left, 0); x < std::min<int>(r.right, image.width); ++x)
                darkest = std::min(darkest, Light(image.At(x, y)));
        return darkest;
    }

    static int CountIn(const TRgbImage& image, const QDRect& r, const TRgbPixel& colour, int tolerance)
    {
        int count = 0;
        for (int y = std::max<int>(r.top, 0); y < std::min<int>(r.bottom, image.height); ++y)
            for (int x = std::max<int>(r.left, 0); x < std::min<int>(r.right, image.width); ++x) {
                const TRgbPixel& p = image.At(x, y);
                if (std::abs(p.red - colour.red) <= tolerance && std::abs(p.green - colour.green) <= tolerance &&
                    std::abs(p.blue - colour.blue) <= tolerance)
                    ++count;
            }
        return count;
    }

    // Pixels of the row's lock column that the khaki and the separators
    // do not explain: the lock icon's.
    int LockIconPixels(const TRgbImage& image, SInt32 id) const
    {
        QDRect lock = RowRect(id);
        lock.left = SInt16(lock.right - 40);
        lock.right = SInt16(lock.left + 8);
        int count = 0;
        for (int y = lock.top; y < lock.bottom; ++y)
            for (int x = lock.left; x < lock.right; ++x) {
                const TRgbPixel& p = image.At(x, y);
                if (std::abs(p.red - kRowKhaki.red) + std::abs(p.green - kRowKhaki.green) +
                        std::abs(p.blue - kRowKhaki.blue) > 60 && Light(p) > 60)
                    ++count;
            }
        return count;
    }

    SInt32 LockedID() const
    {
        TSelection* locked = fView.scene->fLockedObject;
        return locked != nullptr && locked->IsPlanetSelection() ? static_cast<TPlanetSelection*>(locked)->fPlanetID : 0;
    }

    TOrionEvening fView;
    TPlanetFloater* fFloater = nullptr;
    HWND fWindow = nullptr;
};

// Altitudes of the bodies for latitude +40, longitude 0, 3 m, 2000 January
// 15 at 21 h UT, without refraction, as python3-ephem 4.1 computes them:
//   o = ephem.Observer(); o.lat = '40'; o.lon = '0'; o.elevation = 3
//   o.pressure = 0; o.date = '2000/1/15 21:00:00'; body.compute(o); body.alt
TEST_F(PlanetFloaterInApplication, AfterADrawingTheRowsOfBodiesBelowTheHorizonAreGrey)
{
    const struct {
        SInt32 id;
        const char* name;
        double altitudeDegrees;
    } bodies[] = {
        {kSunID, "Sun", -45.719},        {kMoonID, "Moon", 50.412},       {kMercuryID, "Mercury", -46.662},
        {kVenusID, "Venus", -70.051},    {kMarsID, "Mars", -4.686},       {kJupiterID, "Jupiter", 39.519},
        {kSaturnID, "Saturn", 51.411},   {kUranusID, "Uranus", -26.948},  {kNeptuneID, "Neptune", -37.688},
    };
    const TRgbImage image = CaptureToPng(fWindow, "planet_floater_evening.png");
    for (const auto& body : bodies) {
        SCOPED_TRACE(body.name);
        const bool above = body.altitudeDegrees > 0;
        TableCell cell;
        ASSERT_TRUE(List().FindPlanetCell(Body(body.id), cell));
        TPlanetListElement element{};
        ASSERT_TRUE(List().GetElement(cell.row, element));
        EXPECT_EQ(bool(element.aboveHorizon), above);
        const int darkest = DarkestIn(image, NameRect(body.id));
        if (above) {
            EXPECT_LE(darkest, kBlackNameDarkest);
        } else {
            EXPECT_GT(darkest, kBlackNameDarkest);
            EXPECT_LE(darkest, kGreyNameLightest);
        }
        EXPECT_GT(CountIn(image, RowRect(body.id), kRowKhaki, 3), 0);
    }
}

// The observer's Earth shows '-' in both path columns, the Sun '-' in the
// orbit column, and a body with a shown orbit 'x' there.
TEST_F(PlanetFloaterInApplication, TheIconColumnsMarkTheObserversBodyTheSunAndShownOrbits)
{
    Body(kJupiterID)->fOrbitShown = true;
    Body(kSaturnID)->fOrbitShown = false;
    List().InvalidateFrame();
    const TRgbImage image = CaptureToPng(fWindow, "planet_floater_columns.png");
    const auto column = [&](SInt32 id, int index) {
        QDRect row = RowRect(id);
        row.left = SInt16(row.right - 10 * index);
        row.right = SInt16(row.left + 9);
        return CountIn(image, row, kNameBlack, 12);
    };
    const struct {
        SInt32 id;
        int column;   // 1 celestial path, 2 local path, 3 orbit
        bool marked;
    } cases[] = {
        {kEarthID, 1, true}, {kEarthID, 2, true},   {kEarthID, 3, false}, {kSunID, 3, true},
        {kSunID, 1, false},  {kJupiterID, 3, true}, {kSaturnID, 3, false}, {kMarsID, 1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(column(c.id, c.column) > 0, c.marked) << "body " << c.id << " column " << c.column;
    Body(kJupiterID)->fOrbitShown = false;
}

TEST_F(PlanetFloaterInApplication, TheButtonsFollowTheSelectedBody)
{
    // A body of the user's, orbiting the Earth.
    TStaticPlanet* earth = Body(kEarthID)->fStaticPlanet;
    TStaticPlanet* mine = TStaticPlanet::NewUserBody(*earth);
    mine->SetParent(earth);
    mine->AddToAllSituations(kEarthID);
    List().RebuildPlanetList();
    PumpUntilIdle();
    const SInt32 mineID = mine->GetID();
    // Phobos, a moon smaller than 100 km, shown.
    TableCell mars;
    ASSERT_TRUE(List().FindPlanetCell(Body(kMarsID), mars));
    List().ExpandRowAt(mars.row);
    ASSERT_LT(Body(kPhobosID)->fStaticPlanet->fRadius * kKilometresPerAU, 100);

    const struct {
        SInt32 id;
        bool move;   // go there, centre, lock
        bool edit;
        bool add;
        bool remove;
    } cases[] = {
        {kSunID, true, false, true, false},
        {kEarthID, true, true, true, false},
        {kMarsID, true, true, true, false},
        {kPhobosID, true, true, false, false},
        {mineID, true, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        SelectRow(c.id);
        ASSERT_NE(List().GetSelectedPlanet(), nullptr);
        EXPECT_EQ(List().GetSelectedPlanet()->GetID(), c.id);
        EXPECT_EQ(IsEnabled("GoTh"), c.move);
        EXPECT_EQ(IsEnabled("Cntr"), c.move);
        EXPECT_EQ(IsEnabled("LkOn"), c.move);
        EXPECT_EQ(IsEnabled("EdiP"), c.edit);
        EXPECT_EQ(IsEnabled("AddP"), c.add);
        EXPECT_EQ(IsEnabled("DelP"), c.remove);
    }
    // Built-in bodies are only viewed.
    Str255 title{};
    fFloater->FindPaneWithID(FourCharCode("EdiP"))->GetDescriptor(title);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(title + 1), title[0]), "Edit...");
    SelectRow(kEarthID);
    fFloater->FindPaneWithID(FourCharCode("EdiP"))->GetDescriptor(title);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(title + 1), title[0]), "View...");

    // While the active view is an editor's own, nothing is edited or added.
    SelectRow(mineID);
    fView.scene->fIsOrbitEditorView = true;
    fFloater->UpdatePlanetButtons();
    EXPECT_TRUE(IsEnabled("GoTh"));
    EXPECT_FALSE(IsEnabled("EdiP"));
    EXPECT_FALSE(IsEnabled("AddP"));
    fView.scene->fIsOrbitEditorView = false;
    fFloater->UpdatePlanetButtons();
    EXPECT_TRUE(IsEnabled("EdiP"));

    // The body's own editor, opened with Edit: while it is open the body
    // is not deleted, neither by the button nor by its message, also with
    // the sky window in front again; when it closes, Delete comes back by
    // itself.
    ClickPane(fFloater, FourCharCode("EdiP"));
    ASSERT_TRUE(PumpUntil([] { return !TOrbitEditor::GetEditorList().empty(); }));
    TOrbitEditor* editor = TOrbitEditor::GetEditorList().front();
    EXPECT_EQ(editor->GetEditedPlanetID(), mineID);
    EXPECT_FALSE(IsEnabled("DelP"));
    // The document's sky view active again, as the activation of its window
    // makes it.
    SetActiveScene(fView.scene);
    PumpUntilIdle();
    // The editor may cover the row.
    fFloater->SelectPlanetRow(Body(mineID));
    PumpUntilIdle();
    EXPECT_FALSE(IsEnabled("DelP"));
    ASSERT_NE(List().GetSelectedPlanet(), nullptr);
    ASSERT_EQ(List().GetSelectedPlanet()->GetID(), mineID);
    sBeeps = 0;
    TbSetBeepListenerForTesting(CountBeep);
    {
        // Should the question come, it is left unanswered and the test
        // fails at the deadline.
        TInModalLoop none([] { return true; });
        fFloater->ReceiveMessage(FourCharCode("DelP"), nullptr);
        PumpUntil([&] { return none.StepDone(); });
    }
    TbSetBeepListenerForTesting(nullptr);
    EXPECT_EQ(sBeeps, 1);
    EXPECT_FALSE(mine->fMarkedForDeletion);
    // OK without a change keeps the list and its selection.
    ClickPane(editor, kDialogOKButtonID);
    ASSERT_TRUE(PumpUntil([] { return TOrbitEditor::GetEditorList().empty(); }));
    PumpUntilIdle();
    ASSERT_NE(List().GetSelectedPlanet(), nullptr);
    EXPECT_EQ(List().GetSelectedPlanet()->GetID(), mineID);
    EXPECT_TRUE(IsEnabled("DelP"));
    mine = List().GetSelectedPlanet()->fStaticPlanet;

    // Nothing selected: no move.
    List().DeselectAllCells();
    fFloater->UpdatePlanetButtons();
    for (const char* pane : {"GoTh", "Cntr", "LkOn", "EdiP", "AddP", "DelP"})
        EXPECT_FALSE(IsEnabled(pane)) << pane;

    List().CollapseRowAt(mars.row);
    for (TSituation* situation : TSituation::GetSituationList())
        delete situation->GetPlanetByID(mineID);
    mine->SetParent(nullptr);
    delete mine;
    List().RebuildPlanetList();
}

// The list is built again when an editor closes or another sky view comes
// forward: the selected body's row stays selected, also where the rows
// before it have changed; a body no longer listed leaves none selected.
TEST_F(PlanetFloaterInApplication, ARebuiltListKeepsTheSelectedBodysRow)
{
    // Bodies of the user's under Mars, whose row is open.
    TStaticPlanet* mars = Body(kMarsID)->fStaticPlanet;
    const auto addUserBody = [&] {
        TStaticPlanet* body = TStaticPlanet::NewUserBody(*mars);
        body->SetParent(mars);
        body->AddToAllSituations(kMarsID);
        List().RebuildPlanetList();
        PumpUntilIdle();
        return body;
    };
    const auto removeUserBody = [&](TStaticPlanet* body) {
        const SInt32 id = body->GetID();
        for (TSituation* situation : TSituation::GetSituationList())
            delete situation->GetPlanetByID(id);
        body->SetParent(nullptr);
        delete body;
        List().RebuildPlanetList();
        PumpUntilIdle();
    };
    TStaticPlanet* mine = addUserBody();
    TableCell marsCell;
    ASSERT_TRUE(List().FindPlanetCell(Body(kMarsID), marsCell));
    List().ExpandRowAt(marsCell.row);
    PumpUntilIdle();

    for (SInt32 id : {kSunID, kVenusID, kPhobosID, mine->GetID(), kJupiterID}) {
        SCOPED_TRACE(id);
        SelectRow(id);
        ASSERT_EQ(List().GetSelectedPlanet(), Body(id));
        List().RebuildPlanetList();
        PumpUntilIdle();
        EXPECT_EQ(List().GetSelectedPlanet(), Body(id));
    }
    // Jupiter's row moves up when the body under Mars goes.
    removeUserBody(mine);
    EXPECT_EQ(List().GetSelectedPlanet(), Body(kJupiterID)) << "after a row before it went";

    // A selected body that goes takes the selection with it.
    mine = addUserBody();
    SelectRow(mine->GetID());
    ASSERT_EQ(List().GetSelectedPlanet(), Body(mine->GetID()));
    removeUserBody(mine);
    EXPECT_EQ(List().GetSelectedPlanet(), nullptr);
    List().CollapseRowAt(marsCell.row);
}

TEST_F(PlanetFloaterInApplication, AltClickInTheOrbitColumnHidesEveryOrbit)
{
    for (SInt32 id : {kMarsID, kJupiterID, kSaturnID})
        Body(id)->fOrbitShown = true;
    // A plain click switches the row's own orbit only.
    ClickRow(kVenusID, 25);
    EXPECT_TRUE(Body(kVenusID)->fOrbitShown);
    EXPECT_TRUE(Body(kMarsID)->fOrbitShown);
    ClickRow(kMercuryID, 25, true);
    for (TDynamicPlanet* body : Situation()->CollectPlanets())
        EXPECT_FALSE(body->fOrbitShown) << body->GetID();
    const TRgbImage image = CaptureToPng(fWindow, "planet_floater_no_orbits.png");
    for (SInt32 id : {kVenusID, kMarsID, kJupiterID, kSaturnID}) {
        QDRect orbit = RowRect(id);
        orbit.left = SInt16(orbit.right - 30);
        orbit.right = SInt16(orbit.left + 9);
        EXPECT_EQ(CountIn(image, orbit, kNameBlack, 12), 0) << id;
    }
}

// The lock column locks the view on the row's body and unlocks it; a
// collapsed row shows the lock of a body under it.
TEST_F(PlanetFloaterInApplication, TheLockColumnLocksOnTheBodyAndMarksItsRow)
{
    ClickRow(kJupiterID, 35);
    EXPECT_EQ(LockedID(), kJupiterID);
    TRgbImage image = CaptureToPng(fWindow, "planet_floater_locked.png");
    EXPECT_GT(LockIconPixels(image, kJupiterID), 5);
    EXPECT_EQ(LockIconPixels(image, kSaturnID), 0);

    // Locking selects the body's row, which shows it.
    List().ToggleLockOnPlanet(Body(kIoID));
    PumpUntilIdle();
    EXPECT_EQ(LockedID(), kIoID);
    TableCell jupiter;
    ASSERT_TRUE(List().FindPlanetCell(Body(kJupiterID), jupiter));
    EXPECT_TRUE(List().GetNodeTree()->IsNodeOpen(jupiter.row));
    image = CaptureToPng(fWindow, "planet_floater_locked_moon.png");
    EXPECT_EQ(LockIconPixels(image, kJupiterID), 0);
    EXPECT_GT(LockIconPixels(image, kIoID), 5);

    List().CollapseRowAt(jupiter.row);
    PumpUntilIdle();
    image = CaptureToPng(fWindow, "planet_floater_locked_below.png");
    EXPECT_GT(LockIconPixels(image, kJupiterID), 5);

    List().ExpandRowAt(jupiter.row);
    PumpUntilIdle();
    ClickRow(kIoID, 35);
    EXPECT_EQ(LockedID(), 0);
    List().CollapseRowAt(jupiter.row);
    PumpUntilIdle();
}

// A double click on a row does what the Centre button does: the view
// turns to the body and follows it. With Alt it does what Go There does:
// the observer stands on the body. A single click does neither.
TEST_F(PlanetFloaterInApplication, ADoubleClickCentresOnTheRowsBodyAndWithAltGoesThere)
{
    ASSERT_EQ(ObserverBodyID(), kEarthID);
    SelectRow(kJupiterID);
    EXPECT_EQ(LockedID(), 0) << "a single click only selects";

    DoubleClickRow(kSaturnID);
    EXPECT_TRUE(PumpUntil([&] { return LockedID() == kSaturnID; }, 20000)) << "the view follows Saturn";
    EXPECT_EQ(ObserverBodyID(), kEarthID);
    const auto centredOnSaturn = [&] {
        TFixedVector centre{};
        fView.scene->fProjector->GetCentre(kEquatorJ2000Frame, centre);
        TPlanetSelection saturn(*Body(kSaturnID));
        TFixedVector position{};
        saturn.GetPosition(Situation(), position, 0);
        const auto length = [](const TFixedVector& v) {
            return std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z);
        };
        const double dot = double(centre.x) * position.x + double(centre.y) * position.y +
                           double(centre.z) * position.z;
        return dot / (length(centre) * length(position)) > std::cos(0.5 * kRadiansPerDegree);
    };
    EXPECT_TRUE(PumpUntil(centredOnSaturn, 20000)) << "the view is centred on Saturn";

    DoubleClickRow(kMoonID, true);
    EXPECT_TRUE(PumpUntil([&] { return ObserverBodyID() == kMoonID; }, 20000)) << "the observer is on the Moon";
}

// The tick clock stands still while the clicks come, so that only its own
// steps decide when the redraw is due.
TEST_F(PlanetFloaterInApplication, ABurstOfIconClicksRedrawsTheSkyOnce60TicksAfterTheLast)
{
    TDisplayChangeCounter redraws;
    Situation()->AddReceiver(&redraws);
    {
        TestSupport::TTestTickClock clock;
        for (SInt32 id : {kMarsID, kJupiterID, kSaturnID}) {
            ClickRow(id, 25);
            clock.Advance(30);
            PumpUntilIdle();
        }
        EXPECT_EQ(redraws.fCount, 0);
        EXPECT_TRUE(List().IsDisplayChangePending());
        clock.Advance(29);
        PumpUntilIdle();
        EXPECT_EQ(redraws.fCount, 0);
        clock.Advance(1);
        PumpUntilIdle();
        EXPECT_EQ(redraws.fCount, 1);
        clock.Advance(600);
        PumpUntilIdle();
        EXPECT_EQ(redraws.fCount, 1);
    }
    Situation()->RemoveReceiver(&redraws);
    for (SInt32 id : {kMarsID, kJupiterID, kSaturnID})
        Body(id)->fOrbitShown = false;
}

} // namespace
} // namespace AppProgram
