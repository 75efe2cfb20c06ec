// The orbit editor in the running application, opened from the planet
// floater's Add and Edit buttons over a still sky window: a satellite made
// from a published two-line element set shows, after OK, in the sky; OK reaches every sky and Cancel none; one editor per
// body; a burst of typed changes redraws the preview once, 40 ticks after
// the last; a built-in body opens read-only; the close-up shows a
// satellite as small as 60 m; a pasted picture fills its box on the
// Pictures page; a body saved at quit comes back at the next start of the
// program.
#include "sky_document_fixture.h"

#include "app/TXApplication.h"
#include "astronomy/AstroConstants.h"
#include "astronomy/OrbitalElements.h"
#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TStaticPlanet.h"
#include "astronomy/TFlowingTime.h"
#include "astronomy/TPlanetLocation.h"
#include "astronomy/TTimeFlowHost.h"
#include "astronomy/TwoLineElements.h"
#include "core/LFile.h"
#include "core/LFileStream.h"
#include "core/w_UFileChooser.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TPlanetDataInterface.h"
#include "layers/TPlanetSelection.h"
#include "layers/TPreferences.h"
#include "skyview/SituationCommands.h"
#include "skyview/TOrbitScene.h"
#include "skyview/TSituation.h"
#include "toolkit/CEditSlider.h"
#include "toolkit/CNumberField.h"
#include "toolkit/LNodeArrayTree.h"
#include "toolkit/LPicture.h"
#include "toolkit/TGreyTabView.h"
#include "toolkit/w_LEditField.h"
#include "toolbox/TbMemory.h"
#include "toolbox/TbResources.h"
#include "toolkit/UModalDialogs.h"
#include "toolwindows/TOrbitEditor.h"
#include "toolwindows/TOrbitElementsPanels.h"
#include "toolwindows/TPlanetFloater.h"
#include "toolwindows/TPlanetListTable.h"

#include "support/tick_clock.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace AppProgram {
namespace {

constexpr SInt32 kMarsID = 6;
constexpr SInt32 kKindPopup = FourCharCode("Kind");
constexpr SInt32 kNameField = FourCharCode("Name");
constexpr SInt32 kSetButton = FourCharCode("SetN");
constexpr SInt32 kLine1 = FourCharCode("Lin1");
constexpr SInt32 kLine2 = FourCharCode("Lin2");
constexpr SInt32 kResetButton = FourCharCode("Rese");
constexpr SInt32 kTabs = FourCharCode("Taba");
// The editor's pages in the order of their tabs.
constexpr SInt32 kPages[] = {FourCharCode("Info"), FourCharCode("Orbi"), FourCharCode("Attr"), FourCharCode("Surf")};

// The ISS, 2008 day 264, as published.
const char kIssLine1[] = "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927";
const char kIssLine2[] = "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537";

void SetText(LPane* pane, const char* text)
{
    ASSERT_NE(pane, nullptr);
    Str255 packed{};
    packed[0] = UInt8(std::strlen(text));
    std::memcpy(packed + 1, text, packed[0]);
    pane->SetDescriptor(packed);
}

std::string NameOf(const TStaticPlanet* record)
{
    Str255 name{};
    record->GetPlanetName(name);
    return std::string(reinterpret_cast<const char*>(name + 1), name[0]);
}

// Pixels of the rectangle (client coordinates) that differ between two
// captures of one window.
int PixelsDiffering(const TRgbImage& a, const TRgbImage& b, const RECT& r)
{
    int count = 0;
    for (int y = std::max<int>(r.top, 0); y < std::min<int>(r.bottom, std::min(a.height, b.height)); ++y)
        for (int x = std::max<int>(r.left, 0); x < std::min<int>(r.right, std::min(a.width, b.width)); ++x) {
            const TRgbPixel& p = a.At(x, y);
            const TRgbPixel& q = b.At(x, y);
            if (p.red != q.red || p.green != q.green || p.blue != q.blue)
                ++count;
        }
    return count;
}

class OrbitEditorInApplication : public SkyDocuments {
protected:
    void SetUp() override
    {
        SkyDocuments::SetUp();
        fView = OpenOrionEvening(TVector(0, 0, 1), 2.0);
        ASSERT_NE(fView.scene, nullptr);
        fFloater = dynamic_cast<TPlanetFloater*>(App().fPlanetView);
        ASSERT_NE(fFloater, nullptr);
        // Shown afresh, so that it is the front floater and the first click
        // of a test reaches its buttons.
        if (fFloater->IsShownOnScreen()) {
            fFloater->HidePane();
            PumpUntilIdle();
        }
        PostCommand(7001);
        ASSERT_TRUE(PumpUntil([&] { return fFloater->IsShownOnScreen(); }));
        PumpUntilIdle();
    }

    void TearDown() override
    {
        for (TOrbitEditor* editor : std::vector<TOrbitEditor*>(TOrbitEditor::GetEditorList()))
            delete editor;
        if (fFloater != nullptr && fFloater->IsShownOnScreen())
            PostCommand(7001);
        PumpUntilIdle();
        // The bodies the tests added or changed are left unsaved, so that
        // quitting at the end of the run has nothing to ask.
        TLayerHandlerList* handlers = App().GetLayerHandlerList();
        if (handlers != nullptr && handlers->fPlanetDI != nullptr && handlers->fPlanetDI->GetSun() != nullptr) {
            std::vector<TStaticPlanet*> deleted;
            std::vector<TStaticPlanet*> changed;
            handlers->fPlanetDI->GetSun()->CollectChangedBodies(&deleted, &changed);
            for (TStaticPlanet* body : deleted)
                body->fMarkedForDeletion = false;
            for (TStaticPlanet* body : changed)
                body->fChanged = body->fPicturesChanged = false;
        }
        SkyDocuments::TearDown();
    }

    // A real click on the pane (found by its ID unless given) at (h, v) of
    // its frame; on an editor page that is not shown, its tab is clicked
    // first.
    static void ClickButton(LWindow* window, SInt32 paneID, SInt16 h = 20, SInt16 v = 10, LPane* pane = nullptr)
    {
        LPane* button = pane != nullptr ? pane : window->FindPaneWithID(paneID);
        ASSERT_NE(button, nullptr);
        const SInt16 page = PageHolding(button);
        if (page >= 0)
            ClickTab(window, page);
        POINT client = ScreenPointOf(button, h, v);
        HWND top = window->GetWin32Window();
        ScreenToClient(top, &client);
        ClickAt(top, client);
        PumpUntilIdle();
    }

    static TGreyTabView* TabsOf(LWindow* window)
    {
        return dynamic_cast<TGreyTabView*>(window->FindPaneWithID(kTabs));
    }

    // The index of the editor page the pane lies on; -1 for none.
    static SInt16 PageHolding(LPane* pane)
    {
        for (LPane* each = pane; each != nullptr; each = each->GetSuperView())
            for (SInt16 page = 0; page < SInt16(std::size(kPages)); ++page)
                if (each->GetPaneID() == kPages[page])
                    return page;
        return -1;
    }

    // A real click on the tab, unless it is the one chosen.
    static void ClickTab(LWindow* window, SInt16 index)
    {
        TGreyTabView* tabs = TabsOf(window);
        ASSERT_NE(tabs, nullptr);
        if (tabs->GetSelectedTab() == index)
            return;
        PumpUntilIdle();
        const SInt16 width = tabs->GetTabWidthForTesting(index);
        ASSERT_GT(width, 0) << "the tabs are not drawn";
        POINT client = ScreenPointOf(tabs, SInt16(tabs->GetTabPositionForTesting(index) + width / 2), 10);
        HWND top = window->GetWin32Window();
        ScreenToClient(top, &client);
        ClickAt(top, client);
        PumpUntilIdle();
        ASSERT_EQ(tabs->GetSelectedTab(), index);
    }

    // The body's row selected, then a real click on the floater's button.
    TOrbitEditor* ClickFloaterButton(SInt32 bodyID, const char* button)
    {
        fFloater->SelectPlanetRow(fView.situation->GetPlanetByID(bodyID));
        fFloater->UpdatePlanetButtons();
        PumpUntilIdle();
        const SInt32 paneID = SInt32(UInt8(button[0])) << 24 | SInt32(UInt8(button[1])) << 16 |
                              SInt32(UInt8(button[2])) << 8 | UInt8(button[3]);
        const size_t before = TOrbitEditor::GetEditorList().size();
        ClickButton(fFloater, paneID);
        PumpUntil([&] { return TOrbitEditor::GetEditorList().size() > before; });
        return TOrbitEditor::GetEditorList().empty() ? nullptr : TOrbitEditor::GetEditorList().back();
    }

    // A new body orbiting the Earth, made a satellite with the ISS set.
    TOrbitEditor* AddIssSatellite()
    {
        TOrbitEditor* editor = ClickFloaterButton(kEarthID, "AddP");
        if (editor == nullptr)
            return nullptr;
        editor->FindPaneWithID(kKindPopup)->SetValue(kSatelliteBodyType);
        PumpUntilIdle();
        auto* panel = dynamic_cast<TTwoLineElementsPanel*>(editor->GetElementPanel());
        EXPECT_NE(panel, nullptr) << "a satellite shows the two-line panel";
        if (panel == nullptr)
            return editor;
        SetText(panel->FindPaneWithID(kLine1), kIssLine1);
        SetText(panel->FindPaneWithID(kLine2), kIssLine2);
        ClickButton(editor, kSetButton, 30, 12);
        return editor;
    }

    // The part of the window the sky view covers, in client coordinates.
    static RECT SceneRect(TScene* scene)
    {
        QDRect frame{};
        scene->ComputePortFrame(frame);
        return RECT{frame.left, frame.top, frame.right, frame.bottom};
    }

    // How many pixels of the view change when the body is left out. Nothing
    // is selected, so that no selection mark stands in for the body.
    int PixelsOfBody(LWindow* window, TScene* scene, TStaticPlanet* record, const std::string& name)
    {
        scene->fSituation->SelectOnly(nullptr);
        scene->ForceRedraw();
        scene->DrawNow();
        PumpUntilIdle();
        const TRgbImage with = CaptureToPng(window->GetWin32Window(), name + "-with.png");
        record->fHidden = true;
        scene->ForceRedraw();
        scene->DrawNow();
        PumpUntilIdle();
        const TRgbImage without = CaptureToPng(window->GetWin32Window(), name + "-without.png");
        record->fHidden = false;
        return PixelsDiffering(with, without, SceneRect(scene));
    }

    TOrionEvening fView;
    TPlanetFloater* fFloater = nullptr;
};

TEST_F(OrbitEditorInApplication, ASatelliteFromTheIssSetRunsInThePreviewAndAfterOkShowsInTheSky)
{
    TOrbitEditor* editor = AddIssSatellite();
    ASSERT_NE(editor, nullptr);
    TStaticPlanet* copy = editor->GetWorkingCopy();
    ASSERT_NE(copy, nullptr);
    const SInt32 id = editor->GetEditedPlanetID();
    ASSERT_NE(id, 0);
    EXPECT_EQ(copy->fBodyType, kSatelliteBodyType);

    // The elements as the set gives them (the same reading the two-line
    // tables check against the published values).
    const TOrbitalElements* orbit = copy->GetOrbit();
    ASSERT_NE(orbit, nullptr);
    const double T = orbit->GetEpoch();
    EXPECT_NEAR(orbit->GetInclination(T) * kDegreesPerRadian, 51.6416, 1e-9);
    EXPECT_NEAR(orbit->GetNode(T) * kDegreesPerRadian, 247.4627, 1e-9);
    EXPECT_NEAR(orbit->GetEccentricity(T), 0.0006703, 1e-12);
    EXPECT_NEAR(orbit->GetMeanMotion(T) / kRevolutionsPerDay, 15.72125391, 1e-8);
    EXPECT_EQ(orbit->GetNumber1(), 25544);
    EXPECT_NEAR(EpochToYearDay(orbit->GetEpochJulianDate()), 2008264.51782528, 1e-7);

    // The preview's own sky runs on the working copy.
    ClickButton(editor, kResetButton, 10, 7);
    ASSERT_NE(editor->GetOwnSituation()->GetPlanetByID(id), nullptr);
    EXPECT_EQ(editor->GetOwnSituation()->GetPlanetByID(id)->fStaticPlanet, copy);
    EXPECT_TRUE(editor->GetScene()->fIsOrbitEditorView);

    // Until OK the document's sky keeps the body as it was made.
    TDynamicPlanet* inSky = fView.situation->GetPlanetByID(id);
    ASSERT_NE(inSky, nullptr);
    EXPECT_NE(inSky->fStaticPlanet, copy);

    ClickButton(editor, kDialogOKButtonID);
    ASSERT_TRUE(PumpUntil([] { return TOrbitEditor::GetEditorList().empty(); }));
    inSky = fView.situation->GetPlanetByID(id);
    ASSERT_NE(inSky, nullptr);
    EXPECT_EQ(inSky->fStaticPlanet, copy);
    EXPECT_TRUE(copy->fChanged) << "the body is saved with the others";
    EXPECT_FALSE(copy->fHidden);

    fView.scene->SetLockedObject(new TPlanetSelection(*inSky));
    PumpUntilIdle();
    EXPECT_GT(PixelsOfBody(fView.document->GetWindow(), fView.scene, copy,
                           "orbit_editor_sky"),
              0);
}

// The preview's own sky shows the edited satellite: set from a two-line
// set after the editor opened, its orbit is far smaller than the new
// body's first one, and the view from above moves in to frame it.
TEST_F(OrbitEditorInApplication, ThePreviewDrawsTheEditedSatellite)
{
    TOrbitEditor* editor = AddIssSatellite();
    ASSERT_NE(editor, nullptr);
    TDynamicPlanet* body = editor->GetOwnSituation()->GetPlanetByID(editor->GetEditedPlanetID());
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->fOrbitShown);
    // Without its orbit, so that only the body itself makes the difference;
    // at the moment of one revolution (5-minute steps over 100 minutes) when
    // it passes in front of the Earth farthest from its centre on the view.
    body->fOrbitShown = false;
    TDynamicPlanet* earth = editor->GetOwnSituation()->GetPlanetByID(kEarthID);
    TFlowingTime* time = editor->GetOwnSituation()->fTime;
    const auto separation = [&] {
        return std::hypot(double(body->fScreenH - earth->fScreenH), double(body->fScreenV - earth->fScreenV));
    };
    const auto showAt = [&](double julianDate) {
        time->SetJulianDate(julianDate, false);
        editor->NoteEditorChange(false);
        PumpUntilIdle();
    };
    double widest = -1.0;
    double widestDate = time->GetJulianDate();
    for (int step = 0; step <= 20; ++step) {
        showAt(time->GetJulianDate() + (step == 0 ? 0.0 : 5.0 / 1440.0));
        if (body->fDistance < earth->fDistance && separation() > widest) {
            widest = separation();
            widestDate = time->GetJulianDate();
        }
    }
    showAt(widestDate);
    ASSERT_LT(body->fDistance, earth->fDistance);
    EXPECT_GT(PixelsOfBody(editor, editor->GetScene(), editor->GetWorkingCopy(), "orbit_editor_preview"), 0);
    // The view stands at twice the orbit's size above the Earth, not so far
    // that the body would lie on the Earth's centre.
    EXPECT_GT(separation(), 20.0);
}

// The close-up stands above the body and shows it however small: a
// satellite typed to 60 m across makes pixels of the preview that are not
// there without it.
TEST_F(OrbitEditorInApplication, TheCloseUpShowsASatelliteOfSixtyMetres)
{
    TOrbitEditor* editor = AddIssSatellite();
    ASSERT_NE(editor, nullptr);
    auto* diameter = dynamic_cast<CEditSlider*>(editor->FindPaneWithID(FourCharCode("Diam")));
    ASSERT_NE(diameter, nullptr);
    LEditField* field = diameter->GetFieldForTesting();
    ClickButton(editor, 0, 10, 8, field);
    field->SelectAll();
    for (const char* c = "0.06"; *c != 0; ++c)
        TypeKey(*c == '.' ? VK_DECIMAL : WORD(*c));
    PumpUntilIdle();
    EXPECT_NEAR(2 * editor->GetWorkingCopy()->fRadius * kMetresPerAU, 60.0, 0.5);
    // The size page's close-up, set up afresh for the body as it is now.
    ClickTab(editor, 1);
    ClickTab(editor, 2);
    const SInt32 id = editor->GetEditedPlanetID();
    auto* place = dynamic_cast<TPlanetLocation*>(editor->GetOwnSituation()->fXLocation);
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->GetPlanetID(), id);
    ASSERT_NE(editor->GetScene()->fLockedObject, nullptr);
    EXPECT_EQ(editor->GetScene()->fLockedObject->GetIdentifier(), id);
    EXPECT_GT(PixelsOfBody(editor, editor->GetScene(), editor->GetWorkingCopy(), "orbit_editor_close_up"), 0);
}

// Typed into the element panels' fields with real clicks and keys, each
// value reaches the working copy's elements: the perihelion and
// mean-distance panels for a body of the Sun, the satellite-number panel
// for the ISS, its integer fields (catalogue, element set and revolution
// numbers) included.
TEST_F(OrbitEditorInApplication, ValuesTypedIntoTheElementPanelsReachTheElements)
{
    constexpr SInt32 kPanelPopup = FourCharCode("KPop");
    using Reading = double (*)(const TOrbitalElements&);
    const struct {
        SInt32 parent;
        SInt32 panel;
        OSType field;
        const char* typed;
        Reading reading;
        double expected;
        double tolerance;
    } cases[] = {
        {kSunID, kCometPanel, FourCharCode("Pdis"), "1.5",
         [](const TOrbitalElements& o) { return o.GetPerihelionDistance(o.GetEpoch()); }, 1.5, 1e-9},
        {kSunID, kCometPanel, FourCharCode("Incl"), "20",
         [](const TOrbitalElements& o) { return o.GetInclination(o.GetEpoch()) * kDegreesPerRadian; }, 20, 1e-9},
        {kSunID, kAsteroidPanel, FourCharCode("Mdis"), "2.5",
         [](const TOrbitalElements& o) { return o.GetSemiMajorAxis(); }, 2.5, 1e-9},
        {kSunID, kAsteroidPanel, FourCharCode("Incl"), "33",
         [](const TOrbitalElements& o) { return o.GetInclination(o.GetEpoch()) * kDegreesPerRadian; }, 33, 1e-9},
        {kEarthID, kSatellitePanel, FourCharCode("Incl"), "12.5",
         [](const TOrbitalElements& o) { return o.GetInclination(o.GetEpoch()) * kDegreesPerRadian; }, 12.5, 1e-9},
        {kEarthID, kSatellitePanel, FourCharCode("MMot"), "14.25",
         [](const TOrbitalElements& o) { return o.GetMeanMotion(o.GetEpoch()) / kRevolutionsPerDay; }, 14.25, 1e-9},
        {kEarthID, kSatellitePanel, FourCharCode("CatN"), "12345",
         [](const TOrbitalElements& o) { return double(o.GetNumber1()); }, 12345, 0},
        {kEarthID, kSatellitePanel, FourCharCode("ESet"), "999",
         [](const TOrbitalElements& o) { return double(o.GetNumber3()); }, 999, 0},
        {kEarthID, kSatellitePanel, FourCharCode("RvNm"), "56354",
         [](const TOrbitalElements& o) { return double(o.GetNumber2()); }, 56354, 0},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(reinterpret_cast<const char*>(&each.field), 4) + " " + each.typed);
        TOrbitEditor* editor = each.parent == kEarthID ? AddIssSatellite() : ClickFloaterButton(each.parent, "AddP");
        ASSERT_NE(editor, nullptr);
        editor->FindPaneWithID(kPanelPopup)->SetValue(each.panel);
        PumpUntilIdle();
        TOrbitElementsPanel* panel = editor->GetElementPanel();
        ASSERT_NE(panel, nullptr);
        LPane* pane = panel->FindPaneWithID(each.field);
        ASSERT_NE(pane, nullptr);
        // An edit slider is typed into through its field.
        auto* field = dynamic_cast<LEditField*>(pane);
        if (auto* slider = dynamic_cast<CEditSlider*>(pane))
            field = slider->GetFieldForTesting();
        ASSERT_NE(field, nullptr);
        ClickButton(editor, 0, 10, 8, field);
        field->SelectAll();
        for (const char* c = each.typed; *c != 0; ++c)
            TypeKey(*c == '.' ? VK_DECIMAL : WORD(*c));
        PumpUntilIdle();
        const TOrbitalElements* orbit = editor->GetWorkingCopy()->GetOrbit();
        ASSERT_NE(orbit, nullptr);
        Str255 shown{};
        field->GetDescriptor(shown);
        EXPECT_NEAR(each.reading(*orbit), each.expected, each.tolerance)
            << "the field shows " << std::string(reinterpret_cast<const char*>(shown + 1), shown[0]);
        ClickButton(editor, kDialogCancelButtonID);
        ASSERT_TRUE(PumpUntil([] { return TOrbitEditor::GetEditorList().empty(); }));
    }
}

// The floater's Delete asks first, naming the body: Cancel keeps it, Delete
// marks it for deletion and takes its row out of the list.
TEST_F(OrbitEditorInApplication, DeleteAsksNamingTheBodyAndOnlyItsOkMarksTheBody)
{
    TOrbitEditor* editor = AddIssSatellite();
    ASSERT_NE(editor, nullptr);
    const SInt32 id = editor->GetEditedPlanetID();
    SetText(editor->FindPaneWithID(kNameField), "Doomed");
    editor->ReceiveMessage(kNameField, editor->FindPaneWithID(kNameField));
    ClickButton(editor, kDialogOKButtonID);
    ASSERT_TRUE(PumpUntil([] { return TOrbitEditor::GetEditorList().empty(); }));
    TStaticPlanet* body = fView.situation->GetPlanetByID(id)->fStaticPlanet;

    for (const SInt32 answer : {kDialogCancelButtonID, kDialogOKButtonID}) {
        SCOPED_TRACE(answer);
        fFloater->SelectPlanetRow(fView.situation->GetPlanetByID(id));
        fFloater->UpdatePlanetButtons();
        PumpUntilIdle();
        ASSERT_EQ(fFloater->FindPaneWithID(FourCharCode("DelP"))->GetEnabledState(), triState_On);
        std::string question;
        TInModalLoop script([&] {
            HWND dialog = FindShownWindow("Delete Body");
            if (dialog == nullptr)
                return false;
            for (LWindow* window : LWindow::WindowList())
                if (LPane* caption = window->FindPaneWithID(FourCharCode("MSG "))) {
                    Str255 text{};
                    caption->GetDescriptor(text);
                    question.assign(reinterpret_cast<const char*>(text + 1), text[0]);
                }
            HWND button = FindWindowExA(dialog, nullptr, "Button", answer == kDialogOKButtonID ? "Delete" : "Cancel");
            if (button == nullptr)
                return false;
            SendMessageA(button, BM_CLICK, 0, 0);
            return true;
        });
        ClickButton(fFloater, FourCharCode("DelP"));
        EXPECT_TRUE(script.StepDone());
        EXPECT_NE(question.find("Doomed"), std::string::npos) << "the question names the body";
        EXPECT_EQ(body->fMarkedForDeletion, answer == kDialogOKButtonID);
        fFloater->SelectPlanetRow(fView.situation->GetPlanetByID(id));
        EXPECT_EQ(fFloater->GetPlanetList()->GetSelectedPlanet() == fView.situation->GetPlanetByID(id),
                  answer != kDialogOKButtonID)
            << "a deleted body has no row";
    }
}

TEST_F(OrbitEditorInApplication, OkReachesEverySkyAndCancelNone)
{
    TOrbitEditor* editor = AddIssSatellite();
    ASSERT_NE(editor, nullptr);
    const SInt32 id = editor->GetEditedPlanetID();
    ClickButton(editor, kDialogOKButtonID);
    ASSERT_TRUE(PumpUntil([] { return TOrbitEditor::GetEditorList().empty(); }));

    // A second sky, then an edit of the name that is cancelled.
    auto [second, secondWindow] = NewStillDocument("2");
    ASSERT_NE(second, nullptr);
    TSituation* other = second->GetSituation();
    TStaticPlanet* before = fView.situation->GetPlanetByID(id)->fStaticPlanet;
    ASSERT_EQ(other->GetPlanetByID(id)->fStaticPlanet, before);
    const std::string oldName = NameOf(before);

    editor = ClickFloaterButton(id, "EdiP");
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->IsReadOnly());
    SetText(editor->FindPaneWithID(kNameField), "Renamed");
    editor->ReceiveMessage(kNameField, editor->FindPaneWithID(kNameField));
    EXPECT_EQ(NameOf(editor->GetWorkingCopy()), "Renamed");
    ClickButton(editor, kDialogCancelButtonID);
    ASSERT_TRUE(PumpUntil([] { return TOrbitEditor::GetEditorList().empty(); }));
    for (TSituation* situation : {fView.situation, other}) {
        EXPECT_EQ(situation->GetPlanetByID(id)->fStaticPlanet, before);
        EXPECT_EQ(NameOf(situation->GetPlanetByID(id)->fStaticPlanet), oldName);
    }

    // The same edit with OK: both skies take the new record.
    editor = ClickFloaterButton(id, "EdiP");
    ASSERT_NE(editor, nullptr);
    SetText(editor->FindPaneWithID(kNameField), "Renamed");
    editor->ReceiveMessage(kNameField, editor->FindPaneWithID(kNameField));
    TStaticPlanet* copy = editor->GetWorkingCopy();
    ClickButton(editor, kDialogOKButtonID);
    ASSERT_TRUE(PumpUntil([] { return TOrbitEditor::GetEditorList().empty(); }));
    for (TSituation* situation : TSituation::GetSituationList()) {
        ASSERT_NE(situation->GetPlanetByID(id), nullptr);
        EXPECT_EQ(situation->GetPlanetByID(id)->fStaticPlanet, copy);
    }
    EXPECT_EQ(NameOf(copy), "Renamed");
}

TEST_F(OrbitEditorInApplication, OneEditorPerBodyAndOneRedrawFortyTicksAfterABurst)
{
    TOrbitEditor* editor = AddIssSatellite();
    ASSERT_NE(editor, nullptr);
    const SInt32 id = editor->GetEditedPlanetID();
    ClickButton(editor, kDialogOKButtonID);
    ASSERT_TRUE(PumpUntil([] { return TOrbitEditor::GetEditorList().empty(); }));

    editor = ClickFloaterButton(id, "EdiP");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(OpenOrbitEditor(id, false), editor);
    EXPECT_EQ(TOrbitEditor::GetEditorList().size(), 1u);
    EXPECT_EQ(TOrbitEditor::FindEditorOf(id), editor);

    TestSupport::TTestTickClock clock;
    PumpUntilIdle();
    const UInt32 start = editor->GetRedrawCountForTesting();
    for (int change = 0; change < 4; ++change) {
        editor->NoteEditorChange(true);
        clock.Advance(30);
        PumpUntilIdle();
    }
    EXPECT_EQ(editor->GetRedrawCountForTesting(), start) << "no redraw while changes come within 40 ticks";
    clock.Advance(9);
    PumpUntilIdle();
    EXPECT_EQ(editor->GetRedrawCountForTesting(), start) << "39 ticks after the last change";
    clock.Advance(1);
    PumpUntilIdle();
    EXPECT_EQ(editor->GetRedrawCountForTesting(), start + 1);
    clock.Advance(200);
    PumpUntilIdle();
    EXPECT_EQ(editor->GetRedrawCountForTesting(), start + 1) << "one redraw for the burst";
}

TEST_F(OrbitEditorInApplication, ABuiltInBodyOpensReadOnlyAndOkOnlyCloses)
{
    TStaticPlanet* mars = fView.situation->GetPlanetByID(kMarsID)->fStaticPlanet;
    const std::string name = NameOf(mars);
    TOrbitEditor* editor = ClickFloaterButton(kMarsID, "EdiP");
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->IsReadOnly());
    EXPECT_EQ(editor->GetWorkingCopy(), mars);
    EXPECT_FALSE(editor->FindPaneWithID(kDialogCancelButtonID)->IsShownOnScreen());
    EXPECT_FALSE(editor->FindPaneWithID(kNameField)->IsShownOnScreen());
    ASSERT_NE(editor->GetElementPanel(), nullptr);
    EXPECT_NE(editor->GetElementPanel()->GetEnabledState(), triState_On);
    // A change that reached the record anyway would be kept: none does.
    editor->ReceiveMessage(kKindPopup, nullptr);
    ClickButton(editor, kDialogOKButtonID);
    ASSERT_TRUE(PumpUntil([] { return TOrbitEditor::GetEditorList().empty(); }));
    for (TSituation* situation : TSituation::GetSituationList())
        EXPECT_EQ(situation->GetPlanetByID(kMarsID)->fStaticPlanet, mars);
    EXPECT_EQ(NameOf(mars), name);
    EXPECT_FALSE(mars->fChanged);
}

} // namespace
} // namespace AppProgram

namespace AppProgram {
namespace {

constexpr SInt32 kPasteSurface = FourCharCode("Pas1");
constexpr SInt32 kSurfacePicture = FourCharCode("Pic1");

// A 24-bit bottom-up bitmap of the size, its upper half as seen of one
// colour and its lower half of another, put on the clipboard as the
// system's packed bitmap.
bool PutBandsOnClipboard(int width, int height, const TRgbPixel& upper, const TRgbPixel& lower)
{
    const int stride = (width * 3 + 3) & ~3;
    const SIZE_T size = sizeof(BITMAPINFOHEADER) + SIZE_T(stride) * SIZE_T(height);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (block == nullptr)
        return false;
    auto* bytes = static_cast<UInt8*>(GlobalLock(block));
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(bytes);
    *header = BITMAPINFOHEADER{};
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = width;
    header->biHeight = height;
    header->biPlanes = 1;
    header->biBitCount = 24;
    header->biCompression = BI_RGB;
    UInt8* pixels = bytes + sizeof(BITMAPINFOHEADER);
    for (int y = 0; y < height; ++y) {
        // The first row stored is the bottom one.
        const TRgbPixel& colour = y < height / 2 ? lower : upper;
        for (int x = 0; x < width; ++x) {
            UInt8* p = pixels + y * stride + x * 3;
            p[0] = colour.blue;
            p[1] = colour.green;
            p[2] = colour.red;
        }
    }
    GlobalUnlock(block);
    if (!OpenClipboard(nullptr)) {
        GlobalFree(block);
        return false;
    }
    EmptyClipboard();
    const bool put = SetClipboardData(CF_DIB, block) != nullptr;
    CloseClipboard();
    if (!put)
        GlobalFree(block);
    return put;
}

// The same with every pixel (blue, green, red).
bool PutBitmapOnClipboard(int width, int height, UInt8 blue, UInt8 green, UInt8 red)
{
    const TRgbPixel colour{red, green, blue};
    return PutBandsOnClipboard(width, height, colour, colour);
}

// The bytes of 'PICT' id in the temporary picture file; empty for none.
std::string TemporaryPicture(SInt16 id)
{
    const SInt16 file = TStaticPlanet::GetOpenTemporaryPictFileRef();
    if (file == -1)
        return {};
    const SInt16 saved = TbCurrentResourceFile();
    TbUseResourceFile(file);
    Handle picture = TbGetResourceInCurrentFile(FourCharCode("PICT"), id);
    std::string bytes;
    if (picture != nullptr && *picture != nullptr)
        bytes.assign(*picture, std::size_t(TbGetHandleSize(picture)));
    TbUseResourceFile(saved);
    return bytes;
}

void RefreshButtons(TOrbitEditor* editor)
{
    Boolean enabled = false, usesMark = false;
    UInt16 mark = 0;
    Str255 name{};
    editor->GetCommandStatus(cmd_OrbitSplitView, enabled, usesMark, mark, name);
}

TEST_F(OrbitEditorInApplication, APastedBitmapWaitsAsADraftAndBecomesTheBodysSurfacePictureAtOk)
{
    TOrbitEditor* editor = AddIssSatellite();
    ASSERT_NE(editor, nullptr);
    TStaticPlanet* copy = editor->GetWorkingCopy();
    const SInt16 pictureID = SInt16(copy->fPictureID + kSurfacePictureOffset);

    ASSERT_TRUE(PutBitmapOnClipboard(100, 80, 0x20, 0x40, 0xC0));
    // The paste button follows the clipboard when the commands are looked at.
    RefreshButtons(editor);
    ASSERT_EQ(editor->FindPaneWithID(kPasteSurface)->GetEnabledState(), triState_On);
    ClickButton(editor, kPasteSurface, 15, 10);
    // Shown and drawn from a draft; the body's own id is not written yet.
    const SInt16 draft = copy->ShownPictureID(true);
    EXPECT_NE(draft, pictureID);
    EXPECT_FALSE(TemporaryPicture(draft).empty());
    EXPECT_TRUE(TemporaryPicture(pictureID).empty());
    EXPECT_EQ(copy->GetSurfacePictureID(), TStaticPlanet::GetOpenTemporaryPictFileRef());
    EXPECT_NE(copy->GetTexture(), nullptr);
    auto* shown = dynamic_cast<LPicture*>(editor->FindPaneWithID(kSurfacePicture));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetPictureResID(), draft);

    // Too small: refused with the notice, the draft stays.
    ASSERT_TRUE(PutBitmapOnClipboard(24, 400, 0, 0, 0));
    const std::string pasted = TemporaryPicture(draft);
    TInModalLoop answer([] { return PressButtonOf("Picture Size", "OK"); });
    EXPECT_FALSE(TOrbitEditor::PastePictureFromClipboard(*copy, true));
    EXPECT_TRUE(answer.StepDone()) << "the wrong size was told";
    EXPECT_EQ(copy->ShownPictureID(true), draft);

    const SInt32 id = editor->GetEditedPlanetID();
    ClickButton(editor, kDialogOKButtonID);
    ASSERT_TRUE(PumpUntil([] { return TOrbitEditor::GetEditorList().empty(); }));
    EXPECT_EQ(fView.situation->GetPlanetByID(id)->fStaticPlanet, copy);
    EXPECT_TRUE(copy->fSurfacePasted);
    EXPECT_TRUE(copy->fPicturesChanged);
    EXPECT_TRUE(copy->NeedsSaving());
    EXPECT_EQ(TemporaryPicture(pictureID), pasted) << "OK puts the draft at the body's id";
    EXPECT_TRUE(TemporaryPicture(draft).empty());
    EXPECT_EQ(copy->ShownPictureID(true), pictureID);
}

// Records every sound the editor or its preview asks for, with whether
// sounds were on at the time, and passes the request on.
class TSoundRecorder final : public TSituationCommandHost, public TTimeFlowHost {
public:
    explicit TSoundRecorder(const TPreferences& preferences)
        : fPreferences(preferences), fCommands(gSituationCommandHost), fTime(gTimeFlowHost)
    {
        gSituationCommandHost = this;
        gTimeFlowHost = this;
    }
    ~TSoundRecorder() override
    {
        gSituationCommandHost = fCommands;
        gTimeFlowHost = fTime;
    }

    LCommander* GetDialogSuper() override { return fCommands->GetDialogSuper(); }
    WindowState* GetDialogState(SInt32 key) override { return fCommands->GetDialogState(key); }
    TPreferences& GetPreferencesToChange() override { return fCommands->GetPreferencesToChange(); }
    void PlayDialogSound(SInt16 soundID) override
    {
        Note(soundID);
        fCommands->PlayDialogSound(soundID);
    }
    void OpenLocationDialog(TSituation* situation) override { fCommands->OpenLocationDialog(situation); }
    void ReturnHome() override { fCommands->ReturnHome(); }
    void StoreWindowStartupSettings(TPreferences& preferences) override
    {
        fCommands->StoreWindowStartupSettings(preferences);
    }

    SInt32 GetDefaultStepAmount() const override { return fTime->GetDefaultStepAmount(); }
    TimeUnit GetDefaultStepUnit() const override { return fTime->GetDefaultStepUnit(); }
    SInt32 GetDefaultFlowCommand() const override { return fTime->GetDefaultFlowCommand(); }
    UInt32 GetAnimationInterval() const override { return fTime->GetAnimationInterval(); }
    UInt32 GetRealTimeInterval() const override { return fTime->GetRealTimeInterval(); }
    TTimeDisplay* GetTimeFloater() const override { return fTime->GetTimeFloater(); }
    void PlaySoundResource(SInt16 soundID) override
    {
        Note(soundID);
        fTime->PlaySoundResource(soundID);
    }

    // The sounds asked for while sounds were on.
    std::vector<SInt16> fHeard;

private:
    void Note(SInt16 soundID)
    {
        if (fPreferences.fUseSound)
            fHeard.push_back(soundID);
    }

    const TPreferences& fPreferences;
    TSituationCommandHost* fCommands;
    TTimeFlowHost* fTime;
};

int CountNearIn(const TRgbImage& image, const QDRect& box, const TRgbPixel& colour, int tolerance)
{
    int count = 0;
    for (int y = std::max<int>(box.top, 0); y < std::min<int>(box.bottom, image.height); ++y)
        for (int x = std::max<int>(box.left, 0); x < std::min<int>(box.right, image.width); ++x) {
            const TRgbPixel& p = image.At(x, y);
            count += std::abs(p.red - colour.red) <= tolerance && std::abs(p.green - colour.green) <= tolerance &&
                             std::abs(p.blue - colour.blue) <= tolerance
                         ? 1
                         : 0;
        }
    return count;
}

int AreaOf(const QDRect& box)
{
    return (box.bottom - box.top) * (box.right - box.left);
}

// Each tab, clicked, shows its own page: the name field on the first, the
// two-line set's fields on the second, the diameter's field on the third
// (each drawn white where it stands), the picture buttons on the fourth and
// on no other; the tab is drawn chosen. The elements' tab shows the orbit
// from above (the place hovers over the Earth, the view follows the Earth)
// and the last two the body close up; the first leaves the preview as it
// was. With sounds on, no switch asks for a sound, and sounds
// are still on afterwards.
TEST_F(OrbitEditorInApplication, EachTabShowsItsPageAndChoosesThePreviewWithoutASound)
{
    constexpr TRgbPixel kWhite{0xFF, 0xFF, 0xFF};
    constexpr TRgbPixel kChosenTab{0xDD, 0xDD, 0xDD};
    constexpr TRgbPixel kOtherTab{0xAA, 0xAA, 0xAA};
    TOrbitEditor* editor = AddIssSatellite();
    ASSERT_NE(editor, nullptr);
    const SInt32 id = editor->GetEditedPlanetID();
    ASSERT_EQ(TabsOf(editor)->GetSelectedTab(), 1);
    LPane* paste = editor->FindPaneWithID(kPasteSurface);
    ASSERT_NE(paste, nullptr);

    auto* panel = editor->GetElementPanel();
    auto* diameter = dynamic_cast<CEditSlider*>(editor->FindPaneWithID(FourCharCode("Diam")));
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(diameter, nullptr);
    // A field that each of the first three pages shows.
    LPane* const marks[] = {editor->FindPaneWithID(kNameField), panel->FindPaneWithID(kLine1),
                            diameter->GetFieldForTesting()};
    for (LPane* mark : marks)
        ASSERT_NE(mark, nullptr);
    QDRect tabRow{};
    ASSERT_TRUE(TabsOf(editor)->ComputePortFrame(tabRow));

    TSituation* own = editor->GetOwnSituation();
    TOrbitScene* scene = editor->GetScene();
    const Boolean soundWas = App().fPreferences.fUseSound;
    App().fPreferences.fUseSound = true;
    TSoundRecorder sounds(App().fPreferences);
    enum EPreview { kAsItWas, kFromAbove, kCloseUp };
    const struct {
        SInt16 tab;
        EPreview preview;
    } steps[] = {{0, kAsItWas}, {1, kFromAbove}, {2, kCloseUp}, {1, kFromAbove}, {3, kCloseUp}, {0, kAsItWas}};
    SInt32 lockedBefore = scene->fLockedObject != nullptr ? scene->fLockedObject->GetIdentifier() : 0;
    for (const auto& step : steps) {
        const std::string name = "orbit_editor_tab" + std::to_string(step.tab);
        SCOPED_TRACE(name);
        ClickTab(editor, step.tab);
        ASSERT_EQ(TabsOf(editor)->GetSelectedTab(), step.tab);
        EXPECT_TRUE(sounds.fHeard.empty()) << "a sound for the tab";
        EXPECT_TRUE(App().fPreferences.fUseSound) << "sounds stay on";

        const TRgbImage image = CaptureToPng(editor->GetWin32Window(), name + ".png");
        if (step.tab < 3) {
            QDRect shown{};
            ASSERT_TRUE(marks[step.tab]->ComputePortFrame(shown));
            EXPECT_GT(CountNearIn(image, shown, kWhite, 8), AreaOf(shown) / 2) << "its page is not shown";
        }
        EXPECT_EQ(IsWindowVisible(paste->GetWin32Pane()) != FALSE, step.tab == 3) << "the pictures' page";
        // Each tab's body beside its slanted left edge, above the label.
        TGreyTabView* tabs = TabsOf(editor);
        for (SInt16 tab = 0; tab < SInt16(std::size(kPages)); ++tab) {
            const int h = tabRow.left + 3 + tabs->GetTabPositionForTesting(tab) + 12;
            const TRgbPixel& drawn = image.At(h, tabRow.top + 8);
            const TRgbPixel& expected = tab == step.tab ? kChosenTab : kOtherTab;
            EXPECT_TRUE(std::abs(drawn.red - expected.red) <= 8 && drawn.green == drawn.red && drawn.blue == drawn.red)
                << "tab " << tab << " drawn " << PixelText(drawn);
        }

        auto* place = dynamic_cast<TPlanetLocation*>(own->fXLocation);
        ASSERT_NE(place, nullptr);
        ASSERT_NE(scene->fLockedObject, nullptr);
        const SInt32 locked = scene->fLockedObject->GetIdentifier();
        switch (step.preview) {
        case kAsItWas:
            EXPECT_EQ(locked, lockedBefore);
            break;
        case kFromAbove:
            EXPECT_EQ(place->GetPlanetID(), kEarthID);
            EXPECT_EQ(locked, kEarthID);
            break;
        case kCloseUp:
            EXPECT_EQ(place->GetPlanetID(), id);
            EXPECT_EQ(locked, id);
            break;
        }
        lockedBefore = locked;
    }

    // The recorder hears what is not a switch of tab.
    ClickButton(editor, kDialogCancelButtonID);
    ASSERT_TRUE(PumpUntil([] { return TOrbitEditor::GetEditorList().empty(); }));
    App().fPreferences.fUseSound = soundWas;
    EXPECT_EQ(sounds.fHeard, (std::vector<SInt16>{snd_DialogCancel}));
}

// Answers the save dialog with a path chosen beforehand.
class TSaveAnswer : public UFileChooser {
public:
    explicit TSaveAnswer(std::string path) : fPath(std::move(path)) {}

    bool Choose(OPENFILENAMEA& block, bool open, DWORD& outError) override
    {
        outError = 0;
        fAsked = !open;
        if (open || fPath.size() >= block.nMaxFile)
            return false;
        std::strcpy(block.lpstrFile, fPath.c_str());
        std::strncpy(block.lpstrFileTitle, FileNameOfPath(fPath).c_str(), block.nMaxFileTitle - 1);
        return true;
    }
    void TellUser(const char*) override {}

    std::string fPath;
    bool fAsked = false;
};

// A folder of its own under the system's temporary folder, emptied first.
std::string FreshTemporaryFolder(const char* name)
{
    char base[MAX_PATH]{};
    GetTempPathA(MAX_PATH, base);
    std::string folder = std::string(base) + name + "-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder.c_str(), nullptr);
    WIN32_FIND_DATAA entry{};
    HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &entry);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                DeleteFileA((folder + "\\" + entry.cFileName).c_str());
        } while (FindNextFileA(find, &entry));
        FindClose(find);
    }
    return folder;
}

// Copies the file and its resource companion, when it has one, into folder;
// the copy's path.
std::string CopyWithCompanion(const std::string& path, const std::string& folder)
{
    const std::string copy = folder + "\\" + FileNameOfPath(path);
    CopyFileA(path.c_str(), copy.c_str(), FALSE);
    CopyFileA((path + ".qtr").c_str(), (copy + ".qtr").c_str(), FALSE);
    return copy;
}

// A body made from the ISS set with a pasted surface picture, kept with
// OK and saved with the quit question's Save into a new body file, comes
// back from the files as the next start reads them: a fresh planet store
// over copies of the solar-system file and the body file holds the body,
// its elements and its picture's bytes. (The program keeps its own files
// open, and an open resource file is shared, so the fresh store reads
// copies.)
TEST_F(OrbitEditorInApplication, APastedBodySavedAtQuitComesBackFromItsFileWithItsPicture)
{
    TOrbitEditor* editor = AddIssSatellite();
    ASSERT_NE(editor, nullptr);
    SetText(editor->FindPaneWithID(kNameField), "Pasted Station");
    editor->ReceiveMessage(kNameField, editor->FindPaneWithID(kNameField));
    const SInt32 id = editor->GetEditedPlanetID();
    ASSERT_TRUE(PutBitmapOnClipboard(64, 40, 0x10, 0x80, 0xF0));
    RefreshButtons(editor);
    ClickButton(editor, kPasteSurface, 15, 10);
    ClickButton(editor, kDialogOKButtonID);
    ASSERT_TRUE(PumpUntil([] { return TOrbitEditor::GetEditorList().empty(); }));
    TStaticPlanet* body = fView.situation->GetPlanetByID(id)->fStaticPlanet;
    const SInt16 surfaceID = SInt16(body->GetPictureID() + kSurfacePictureOffset);
    const std::string pasted = TemporaryPicture(surfaceID);
    ASSERT_FALSE(pasted.empty());

    const std::string saved = FreshTemporaryFolder("corvanel-saved-bodies") + "\\My Bodies";
    TSaveAnswer answer(saved);
    UFileChooser* previous = UFileChooser::Install(&answer);
    Boolean quits = false;
    {
        TInModalLoop script([] { return PressButtonOf("Corvanel Grandis", "Save"); });
        quits = App().QueryQuitOwn(FourCharCode("ask "));
        EXPECT_TRUE(script.StepDone()) << "nothing was asked";
    }
    UFileChooser::Install(previous);
    PumpUntilIdle();
    EXPECT_TRUE(answer.fAsked) << "no file was asked for";
    EXPECT_TRUE(quits);
    EXPECT_FALSE(body->NeedsSaving());

    // The next start.
    const std::vector<LFileStream*>& files = App().GetLayerHandlerList()->fPlanetDI->GetFileStreams();
    ASSERT_GE(files.size(), 2u);
    const std::string next = FreshTemporaryFolder("corvanel-next-start");
    TPlanetDataInterface fresh;
    for (const std::string& path : {TPlanetDataInterface::FileName(*files.front()), saved}) {
        FileSpec spec{};
        ASSERT_EQ(MakeFileSpecFromPath(CopyWithCompanion(path, next), spec), noErr) << path;
        auto* file = new LFileStream(spec);
        file->OpenDataFile(kFileReadPermission);
        ASSERT_TRUE(fresh.AddFileStream(file)) << path;
    }
    ASSERT_TRUE(fresh.LoadPlanets());
    auto* back = static_cast<TStaticPlanet*>(fresh.GetSun()->FindPlanetByID(id));
    ASSERT_NE(back, nullptr) << "the body did not come back";
    EXPECT_EQ(NameOf(back), "Pasted Station");
    EXPECT_EQ(back->GetParentID(), kEarthID);
    ASSERT_NE(back->GetOrbit(), nullptr);
    EXPECT_NEAR(back->GetOrbit()->GetInclination(back->GetOrbit()->GetEpoch()) * kDegreesPerRadian, 51.6416, 1e-6);
    ASSERT_NE(back->fPictureFile, -1);
    EXPECT_EQ(back->GetSurfacePictureID(), back->fPictureFile) << "drawn from its own file's picture";
    const SInt16 current = TbCurrentResourceFile();
    TbUseResourceFile(back->fPictureFile);
    const SInt16 surface = SInt16(back->GetPictureID() + kSurfacePictureOffset);
    Handle picture = TbGetResourceInCurrentFile(FourCharCode("PICT"), surface);
    std::string bytes;
    if (picture != nullptr && *picture != nullptr)
        bytes.assign(*picture, std::size_t(TbGetHandleSize(picture)));
    TbUseResourceFile(current);
    EXPECT_EQ(bytes, pasted) << "the picture's bytes";
}

// Cancel after a paste or a clear leaves the stored picture, and the body
// drawn with it, as they were.
TEST_F(OrbitEditorInApplication, CancelAfterAPasteOrAClearLeavesTheStoredPictureAsItWas)
{
    TOrbitEditor* editor = AddIssSatellite();
    ASSERT_NE(editor, nullptr);
    const SInt32 id = editor->GetEditedPlanetID();
    ASSERT_TRUE(PutBitmapOnClipboard(100, 80, 0x20, 0x40, 0xC0));
    RefreshButtons(editor);
    ClickButton(editor, kPasteSurface, 15, 10);
    ClickButton(editor, kDialogOKButtonID);
    ASSERT_TRUE(PumpUntil([] { return TOrbitEditor::GetEditorList().empty(); }));
    TStaticPlanet* body = fView.situation->GetPlanetByID(id)->fStaticPlanet;
    const SInt16 pictureID = SInt16(body->fPictureID + kSurfacePictureOffset);
    const std::string stored = TemporaryPicture(pictureID);
    ASSERT_FALSE(stored.empty());

    const struct {
        const char* what;
        SInt32 button;
    } cases[] = {{"paste", kPasteSurface}, {"clear", FourCharCode("Cle1")}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        editor = ClickFloaterButton(id, "EdiP");
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(PutBitmapOnClipboard(60, 50, 0xF0, 0x10, 0x10));
        RefreshButtons(editor);
        ASSERT_EQ(editor->FindPaneWithID(each.button)->GetEnabledState(), triState_On);
        ClickButton(editor, each.button, 15, 10);
        const SInt16 draft = editor->GetWorkingCopy()->ShownPictureID(true);
        EXPECT_NE(draft, pictureID) << "the working copy shows its own";
        EXPECT_EQ(TemporaryPicture(pictureID), stored) << "nothing stored changes before OK";
        ClickButton(editor, kDialogCancelButtonID);
        ASSERT_TRUE(PumpUntil([] { return TOrbitEditor::GetEditorList().empty(); }));
        EXPECT_EQ(TemporaryPicture(pictureID), stored);
        if (draft > 0)
            EXPECT_TRUE(TemporaryPicture(draft).empty()) << "the draft goes with Cancel";
        for (TSituation* situation : TSituation::GetSituationList())
            EXPECT_EQ(situation->GetPlanetByID(id)->fStaticPlanet, body);
        EXPECT_EQ(body->ShownPictureID(true), pictureID);
        EXPECT_EQ(body->GetSurfacePictureID(), TStaticPlanet::GetOpenTemporaryPictFileRef());
    }
}

// The part of the pane's box inside its outermost pixels, in client
// coordinates; the upper or the lower half of it.
QDRect InnerBox(LPane* pane, int half = 0)
{
    QDRect box{};
    if (pane == nullptr || !pane->ComputePortFrame(box))
        return box;
    box = QDRect{SInt16(box.top + 2), SInt16(box.left + 2), SInt16(box.bottom - 2), SInt16(box.right - 2)};
    const SInt16 middle = SInt16((box.top + box.bottom) / 2);
    if (half < 0)
        box.bottom = SInt16(middle - 1);
    else if (half > 0)
        box.top = SInt16(middle + 1);
    return box;
}

// A bitmap pasted with the Paste button shows on the Pictures page scaled
// to the whole box, its upper half above and its lower half below, while
// the second box stays empty; Clear, enabled by the paste, leaves the box
// showing nothing.
TEST_F(OrbitEditorInApplication, ThePicturesPageShowsAPastedPictureFillingItsBoxAndNothingAfterClear)
{
    constexpr TRgbPixel kUpper{0xD0, 0x30, 0x30};
    constexpr TRgbPixel kLower{0x30, 0x50, 0xD0};
    constexpr int kTolerance = 12;
    TOrbitEditor* editor = AddIssSatellite();
    ASSERT_NE(editor, nullptr);
    // Wider than high and smaller than the box, so that only scaling fills it.
    ASSERT_TRUE(PutBandsOnClipboard(60, 30, kUpper, kLower));
    RefreshButtons(editor);
    ClickButton(editor, kPasteSurface, 15, 10);
    LPane* surface = editor->FindPaneWithID(kSurfacePicture);
    LPane* second = editor->FindPaneWithID(FourCharCode("Pic2"));
    ASSERT_NE(surface, nullptr);
    ASSERT_NE(second, nullptr);

    const TRgbImage pasted = CaptureToPng(editor->GetWin32Window(), "orbit_editor_pasted_picture.png");
    const QDRect upper = InnerBox(surface, -1);
    const QDRect lower = InnerBox(surface, 1);
    EXPECT_GT(CountNearIn(pasted, upper, kUpper, kTolerance), AreaOf(upper) * 95 / 100);
    EXPECT_GT(CountNearIn(pasted, lower, kLower, kTolerance), AreaOf(lower) * 95 / 100);
    for (const TRgbPixel& colour : {kUpper, kLower})
        EXPECT_EQ(CountNearIn(pasted, InnerBox(second), colour, kTolerance), 0) << "the second box";

    // Clear is enabled by the paste itself, with no other change of state.
    ASSERT_EQ(editor->FindPaneWithID(FourCharCode("Cle1"))->GetEnabledState(), triState_On);
    ClickButton(editor, FourCharCode("Cle1"), 15, 10);
    EXPECT_EQ(dynamic_cast<LPicture*>(surface)->GetPictureResID(), 32767);
    const TRgbImage cleared = CaptureToPng(editor->GetWin32Window(), "orbit_editor_cleared_picture.png");
    for (const TRgbPixel& colour : {kUpper, kLower})
        EXPECT_EQ(CountNearIn(cleared, InnerBox(surface), colour, kTolerance), 0) << "after Clear";
}

// Two runs of the program, one after the other, on a data folder of their
// own: the first adds a satellite with a pasted picture and quits, saving
// it into a new body file of the data folder; the next start reads that
// file with the others. CORVANEL_RESTART_RUN tells a run which it is
// ("first" or "next"); without it both tests are skipped.
constexpr char kRestartBodyName[] = "Restart Station";
constexpr char kRestartFileName[] = "Restart Bodies.ssd";
constexpr TRgbPixel kRestartUpper{0x20, 0xC0, 0x40};
constexpr TRgbPixel kRestartLower{0xE0, 0xD0, 0x20};

std::string RestartRun()
{
    const char* run = std::getenv("CORVANEL_RESTART_RUN");
    return run != nullptr ? run : "";
}

class OrbitEditorAcrossRestart : public OrbitEditorInApplication {
protected:
    void SetUp() override
    {
        if (RestartRun().empty())
            GTEST_SKIP() << "runs only as one of two runs of the program";
        fRuns = true;
        OrbitEditorInApplication::SetUp();
    }

    void TearDown() override
    {
        if (fRuns)
            OrbitEditorInApplication::TearDown();
    }

    // The row of the floater's list whose body has the name; 0 for none.
    UInt32 RowNamed(const std::string& name) const
    {
        TPlanetListTable& list = *fFloater->GetPlanetList();
        UInt32 rows = 0;
        UInt32 columns = 0;
        list.GetFullTableSize(rows, columns);
        for (UInt32 wide = 1; wide <= rows; ++wide) {
            TPlanetListElement element{};
            TDynamicPlanet* body = list.GetElement(wide, element) ? fView.situation->GetPlanetByID(element.planetID)
                                                                  : nullptr;
            if (body != nullptr && NameOf(body->fStaticPlanet) == name)
                return wide;
        }
        return 0;
    }

    bool fRuns = false;
};

TEST_F(OrbitEditorAcrossRestart, FirstRunPastesABodyAndQuitsSavingIt)
{
    if (RestartRun() != "first")
        GTEST_SKIP();
    TOrbitEditor* editor = AddIssSatellite();
    ASSERT_NE(editor, nullptr);
    SetText(editor->FindPaneWithID(kNameField), kRestartBodyName);
    editor->ReceiveMessage(kNameField, editor->FindPaneWithID(kNameField));
    ASSERT_TRUE(PutBandsOnClipboard(60, 30, kRestartUpper, kRestartLower));
    RefreshButtons(editor);
    ClickButton(editor, kPasteSurface, 15, 10);
    ClickButton(editor, kDialogOKButtonID);
    ASSERT_TRUE(PumpUntil([] { return TOrbitEditor::GetEditorList().empty(); }));

    // The new body file goes into the data folder, beside the built-in one.
    const std::vector<LFileStream*>& files = App().GetLayerHandlerList()->fPlanetDI->GetFileStreams();
    ASSERT_EQ(files.size(), 1u) << "a body file is there already";
    const std::string builtIn = TPlanetDataInterface::FileName(*files.front());
    const std::string saved = builtIn.substr(0, builtIn.find_last_of('\\') + 1) + kRestartFileName;
    // The sky windows go without a question of their own, as after Don't
    // Save; the bodies' question is the only one.
    for (TCorvanelDoc* document : std::vector<TCorvanelDoc*>(TCorvanelDoc::GetDocumentList()))
        delete document;
    PumpUntilIdle();

    TSaveAnswer answer(saved);
    UFileChooser* previous = UFileChooser::Install(&answer);
    {
        TInModalLoop script([] { return PressButtonOf("Corvanel Grandis", "Save"); });
        PostCommand(cmd_Quit);
        EXPECT_TRUE(PumpUntil([] { return App().GetRunState() == programState_Quitting; }));
        EXPECT_TRUE(script.StepDone()) << "nothing was asked";
    }
    UFileChooser::Install(previous);
    EXPECT_TRUE(answer.fAsked) << "no file was asked for";
    EXPECT_NE(GetFileAttributesA(saved.c_str()), INVALID_FILE_ATTRIBUTES) << saved;
    EXPECT_FALSE(App().GetLayerHandlerList()->fPlanetDI->HasUnsavedBodies());
}

// The body comes back in the list under the Earth, from the body file
// with its elements, and its editor's Pictures page shows the pasted
// picture.
TEST_F(OrbitEditorAcrossRestart, NextRunFindsTheBodyInThePlanetListWithItsPicture)
{
    if (RestartRun() != "next")
        GTEST_SKIP();
    TPlanetListTable& list = *fFloater->GetPlanetList();
    TableCell earth{};
    ASSERT_TRUE(list.FindPlanetCell(fView.situation->GetPlanetByID(kEarthID), earth));
    list.ExpandRowAt(earth.row);
    PumpUntilIdle();
    const UInt32 row = RowNamed(kRestartBodyName);
    ASSERT_NE(row, 0u) << "the body is not in the list";
    TPlanetListElement element{};
    ASSERT_TRUE(list.GetElement(row, element));
    TStaticPlanet* body = fView.situation->GetPlanetByID(element.planetID)->fStaticPlanet;
    EXPECT_EQ(body->GetParentID(), kEarthID);
    EXPECT_EQ(body->fBodyType, kSatelliteBodyType);
    ASSERT_NE(body->GetOrbit(), nullptr);
    EXPECT_NEAR(body->GetOrbit()->GetInclination(body->GetOrbit()->GetEpoch()) * kDegreesPerRadian, 51.6416, 1e-6);
    EXPECT_NEAR(body->GetOrbit()->GetMeanMotion(body->GetOrbit()->GetEpoch()) / kRevolutionsPerDay, 15.72125391,
                1e-8);
    ASSERT_NE(body->fPictureFile, -1);
    EXPECT_EQ(body->GetSurfacePictureID(), body->fPictureFile) << "drawn from its own file's picture";
    const std::vector<LFileStream*>& files = App().GetLayerHandlerList()->fPlanetDI->GetFileStreams();
    EXPECT_TRUE(std::any_of(files.begin(), files.end(), [](LFileStream* file) {
        return FileNameOfPath(TPlanetDataInterface::FileName(*file)) == kRestartFileName;
    })) << "the body file was not read";

    TOrbitEditor* editor = ClickFloaterButton(element.planetID, "EdiP");
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->IsReadOnly());
    ClickTab(editor, 3);
    PumpUntilIdle();
    LPane* surface = editor->FindPaneWithID(kSurfacePicture);
    const TRgbImage shown = CaptureToPng(editor->GetWin32Window(), "orbit_editor_after_restart.png");
    const QDRect upper = InnerBox(surface, -1);
    const QDRect lower = InnerBox(surface, 1);
    EXPECT_GT(CountNearIn(shown, upper, kRestartUpper, 12), AreaOf(upper) * 95 / 100);
    EXPECT_GT(CountNearIn(shown, lower, kRestartLower, 12), AreaOf(lower) * 95 / 100);
    ClickButton(editor, kDialogCancelButtonID);
}

} // namespace
} // namespace AppProgram
