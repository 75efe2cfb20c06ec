// The solar-system bodies in the running application, on the data folder's
// own planet data: the Moon three days after new moon fills a sky window;
// the planets' page of the Options dialog changes how it is drawn, and the
// comets' page their tails, each as one step that Undo takes back; a click
// position on the Moon's disc answers the Moon, and a document holding that
// selection opens again with it; with the planets' symbols on, a body's icon
// stands beside it.
#include "application_program.h"
#include "sky_document_fixture.h"

#include "app/TXApplication.h"
#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TFlowingTime.h"
#include "astronomy/TLocalizer.h"
#include "astronomy/TLocation.h"
#include "astronomy/TSituationHost.h"
#include "astronomy/TStaticPlanet.h"
#include "astronomy/TTimeFlowHost.h"
#include "core/LFile.h"
#include "core/LUndoer.h"
#include "layers/TCometOptionsPanel.h"
#include "layers/TPlanetLayer.h"
#include "layers/TPlanetSelection.h"
#include "renderer/TProjector.h"
#include "skyview/TCorvanelDoc.h"
#include "skyview/TOptionsDialog.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "support/colour_patch.h"
#include "skyview/TSkyWindow.h"
#include "toolbox/TbFiles.h"
#include "toolkit/LDocument.h"
#include "toolkit/LWindow.h"
#include "toolkit/UModalDialogs.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace AppProgram {
namespace {

// Three days after the new moon of 2000 January 6, 18:14 UT.
constexpr double kCrescentDate = 2451553.26;
// How wide the Moon is drawn, pixels.
constexpr double kMoonAcross = 150;
// The phase pop-up's item for drawing whole discs without phases.
constexpr SInt32 kWholeDiscsItem = 1;
constexpr SInt32 kPhasePopup = FourCharCode("Phas");

std::string FullPath(const std::string& name)
{
    char folder[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof folder, folder);
    return std::string(folder) + "\\" + name;
}

TScene* SceneOf(HWND window)
{
    for (LWindow* each : LWindow::WindowList()) {
        if (each->GetWin32Window() == window)
            if (auto* sky = dynamic_cast<TSkyWindow*>(each))
                return sky->GetScene();
    }
    return nullptr;
}

using TestSupport::ColourPatchOf;

class PlanetsInApplication : public ApplicationProgram {
protected:
    void TearDown() override
    {
        for (TCorvanelDoc* document : std::vector<TCorvanelDoc*>(TCorvanelDoc::GetDocumentList()))
            delete document;
        PumpUntilIdle();
        ApplicationProgram::TearDown();
    }

    // A new document whose time stands at the crescent, its view centred on
    // the Moon at the width, with nothing of the ground in front of it.
    void OpenMoonDocument(const std::string& title)
    {
        PostCommand(cmd_New);
        fWindow = WaitForWindow(title);
        ASSERT_NE(fWindow, nullptr);
        fDocument = TCorvanelDoc::GetDocumentList().back();
        fSituation = fDocument->GetSituation();
        fScene = SceneOf(fWindow);
        ASSERT_NE(fScene, nullptr);
        fSituation->fTime->SetFlowCommand(cmd_StopTime, false);
        fSituation->fTime->SetFlowingDate(kCrescentDate, fSituation);
        fSituation->fLocalizer->SetOrientation(cmd_EquatorialOrientation);
        fSituation->fPlanetLayer->fHorizonOptions.HideOption();
        // Flat faces: the checks count the pixels of the Moon's own colour,
        // which its surface picture would vary.
        fSituation->fPlanetLayer->fPlanetOptions.fFeatures = false;
        TDynamicPlanet* moon = fSituation->GetPlanetByID(kEarthMoonID);
        ASSERT_NE(moon, nullptr);
        // First from the Moon's own geometry, then once more from the place
        // a drawing pass gives it at the view's accuracy.
        TVector observer;
        fSituation->fXLocation->GetObserverPosition(observer, 1e-7);
        TVector towards;
        moon->GetObserverVector(1e-7, observer, fSituation->fTime->GetDynamicalCenturies(), towards);
        const double diameter = 2 * moon->GetAngularRadius(towards.VectorLength());
        ASSERT_GT(diameter, 0);
        towards.NormalizeVector();
        TFixedVector seen;
        fSituation->fLocalizer->FrameToView(frame_EquatorOfDate, TFixedVector(towards), seen);
        fScene->fProjector->SetCentreVector(&seen, true);
        fScene->fProjector->SetScale(kMoonAcross / diameter);
        fScene->ForceRedraw();
        PumpUntilIdle();
        ASSERT_GT(moon->fApparentDiameter, 0);
        fScene->fProjector->SetCentreVector(&moon->fViewDirection, true);
        fScene->fProjector->SetScale(kMoonAcross / moon->fApparentDiameter);
        fScene->ForceRedraw();
        PumpUntilIdle();
    }

    TRgbPixel MoonColour() const
    {
        const RGBColor c = fSituation->GetPlanetByID(kEarthMoonID)->GetStaticPlanet()->GetColour();
        return TRgbPixel{UInt8(c.red >> 8), UInt8(c.green >> 8), UInt8(c.blue >> 8)};
    }

    TRgbImage Capture(const std::string& name)
    {
        fScene->ForceRedraw();
        PumpUntilIdle();
        return CaptureToPng(fWindow, name);
    }

    HWND fWindow = nullptr;
    TCorvanelDoc* fDocument = nullptr;
    TSituation* fSituation = nullptr;
    TScene* fScene = nullptr;
};

TEST_F(PlanetsInApplication, ThePlanetPanelsPhaseChoiceRedrawsTheMoonAndOneUndoTakesItBack)
{
    OpenMoonDocument("1");
    const TRgbImage crescent = Capture("moon-crescent.png");
    const double lit = ColourPatchOf(crescent, MoonColour()).area;
    ASSERT_GT(lit, 100);

    TOptionsDialog* dialog = OpenOptionsDialog(fSituation, kPlanetOptionsID, false);
    ASSERT_NE(dialog, nullptr);
    LPane* panel = dialog->GetPanelForTesting();
    ASSERT_NE(panel, nullptr);
    LPane* phases = panel->FindPaneWithID(kPhasePopup);
    ASSERT_NE(phases, nullptr);
    phases->SetValue(kWholeDiscsItem);
    EXPECT_NE(fSituation->fPlanetLayer->fPlanetOptions.fPhaseMode, 1) << "the edits wait for OK";
    dialog->ReceiveMessage(kDialogOKButtonID, nullptr);
    PumpUntilIdle();
    EXPECT_EQ(fSituation->fPlanetLayer->fPlanetOptions.fPhaseMode, 1);

    // Unshaded, the whole disc shows in the Moon's colour.
    const TRgbImage whole = Capture("moon-whole.png");
    const double disc = 3.14159265358979 * kMoonAcross * kMoonAcross / 4;
    EXPECT_NEAR(ColourPatchOf(whole, MoonColour()).area, disc, 0.05 * disc);

    // The sky view has the keys again, as after a click into it.
    ASSERT_TRUE(LCommander::ChangeTarget(fScene));
    PostCommand(cmd_Undo);
    PumpUntilIdle();
    EXPECT_NE(fSituation->fPlanetLayer->fPlanetOptions.fPhaseMode, 1);
    const TRgbImage undone = Capture("moon-undone.png");
    EXPECT_EQ(ColourPatchOf(undone, MoonColour()).area, lit);
}

TEST_F(PlanetsInApplication, TheCometsHaveTheirOwnPageWhoseEditsReachTheSkyAsOneStep)
{
    OpenMoonDocument("1");
    TOptionsDialog* dialog = OpenOptionsDialog(fSituation, kCometOptionsID, false);
    ASSERT_NE(dialog, nullptr);
    auto* panel = dynamic_cast<TCometOptionsPanel*>(dialog->GetPanelForTesting());
    ASSERT_NE(panel, nullptr);
    LPane* tail = panel->FindPaneWithID(FourCharCode("Tail"));
    ASSERT_NE(tail, nullptr);
    EXPECT_EQ(tail->GetValue(), 1);
    tail->SetValue(0);
    dialog->ReceiveMessage(kDialogOKButtonID, nullptr);
    PumpUntilIdle();
    EXPECT_FALSE(fSituation->fPlanetLayer->fCometOptions.fTail);

    ASSERT_TRUE(LCommander::ChangeTarget(fScene));
    PostCommand(cmd_Undo);
    PumpUntilIdle();
    EXPECT_TRUE(fSituation->fPlanetLayer->fCometOptions.fTail);
}

TEST_F(PlanetsInApplication, AClickPositionOnTheDiscAnswersTheMoonAndItsDocumentReopensWithItSelected)
{
    OpenMoonDocument("1");
    PostCommand(cmd_New);   // so that closing the first does not quit
    ASSERT_NE(WaitForWindow("2"), nullptr);
    const TRgbImage image = Capture("moon-to-pick.png");
    const TestSupport::TColourPatch lit = ColourPatchOf(image, MoonColour());
    ASSERT_GT(lit.area, 100);
    // The lit part's centroid lies on the disc; in the view's own points.
    QDPoint click{SInt16(std::lround(lit.v)), SInt16(std::lround(lit.h))};
    fScene->PortPointToLocal(click);
    SInt32 distance = 0;
    std::unique_ptr<TSelection> hit(fSituation->fPlanetLayer->FindObjectAt(fScene, click, distance));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetClassID(), kPlanetSelectionClassID);
    EXPECT_EQ(hit->GetIdentifier(), kEarthMoonID);
    EXPECT_EQ(distance, 0) << "on the disc";

    fSituation->SelectOnly(hit.release());
    // The file is not there yet: its file spec names it all the same.
    FileSpec spec{};
    MakeFileSpecFromPath(FullPath("Moon.qvf"), spec);
    fDocument->SaveToFile(spec, kAnyFileType);
    fDocument->CloseWithConfirm();
    PumpUntilIdle();

    App().OpenDocumentFile(spec);
    ASSERT_NE(WaitForWindow("Moon.qvf"), nullptr);
    TCorvanelDoc* reopened = TCorvanelDoc::FindDocumentOfFile(spec);
    ASSERT_NE(reopened, nullptr);
    TSelection* selected = reopened->GetSituation()->GetSingleSelection();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->GetClassID(), kPlanetSelectionClassID);
    EXPECT_EQ(selected->GetIdentifier(), kEarthMoonID);
}

TEST_F(PlanetsInApplication, WithSymbolsOnEachBodyShowsItsIconLeftOfItsPoint)
{
    OpenMoonDocument("1");
    TPlanetOptionRecord& options = fSituation->fPlanetLayer->fPlanetOptions;
    options.fAltDisplay = true;
    options.fSymbols = false;
    const TRgbImage plain = Capture("moon-without-icon.png");
    options.fSymbols = true;
    const TRgbImage marked = Capture("moon-with-icon.png");

    TDynamicPlanet* moon = fSituation->GetPlanetByID(kEarthMoonID);
    ASSERT_NE(moon, nullptr);
    VPoint point{};
    ASSERT_TRUE(fScene->fProjector->ProjectToPoint(kEquatorOfDateFrame, &moon->fDirection, &point));
    QDPoint at{SInt16(point.v), SInt16(point.h)};
    fScene->LocalPointToPort(at);
    // The icon's square: 32 pixels, its right edge 4 pixels left of the
    // point, centred on the point's row.
    const int left = at.h - 36, right = at.h - 4, top = at.v - 16, bottom = at.v + 16;
    // The toolbar and the readouts, which follow the options, are left out.
    int changed = 0, outside = 0;
    for (int y = kToolbarBand; y < plain.height - kBottomBand; ++y) {
        for (int x = 0; x < plain.width - kBottomBand; ++x) {
            const TRgbPixel a = plain.At(x, y), b = marked.At(x, y);
            if (a.red == b.red && a.green == b.green && a.blue == b.blue)
                continue;
            if (x >= left && x < right && y >= top && y < bottom)
                ++changed;
            else
                ++outside;
        }
    }
    // The Moon's icon is a disc 20 pixels across.
    EXPECT_GT(changed, 250);
    EXPECT_EQ(outside, 0);
    // Its middle has the icon's own pale grey (tools/make_images.py), not
    // the disc's colour under it.
    const TRgbPixel middle = marked.At(left + 16, top + 16);
    EXPECT_NEAR(middle.red, 200, 3);
    EXPECT_NEAR(middle.green, 200, 3);
    EXPECT_NEAR(middle.blue, 190, 3);
}

} // namespace
} // namespace AppProgram
