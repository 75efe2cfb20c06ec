// The deep-sky layer in the running application: the field of M31 shows
// its picture inside its outline with its label beside it, a click inside
// the galaxy selects it, command 9004 writes the build's own data file, and
// outline keys in the picture-editing mode followed by 9005 write corners
// that read back as edited.
#include "sky_document_fixture.h"

#include "app/TXApplication.h"
#include "astronomy/AstroConstants.h"
#include "astronomy/Vectors.h"
#include "core/LCommander.h"
#include "core/LFileStream.h"
#include "core/w_UFileChooser.h"
#include "datatools/TConverterCommander.h"
#include "layers/TBackgroundLayer.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TMessierLayerHandler.h"
#include "layers/TMessierOptions.h"
#include "layers/TMessierSelection.h"
#include "layers/TPlanetLayer.h"
#include "layers/TPreferences.h"
#include "renderer/TProjector.h"
#include "skyview/SceneTools.h"
#include "skyview/TOptionsDialog.h"
#include "toolkit/UModalDialogs.h"
#include "support/file_bytes.h"
#include "support/synthetic_input.h"
#include "toolbox/TbByteOrder.h"

#include <algorithm>
#include <memory>
#include <cstring>

namespace AppProgram {
namespace {

// Right ascension 0h 42.7m is turned into degrees at 15 per hour, giving 10.675, and declination
// 41° 16' into 41.267. The radius of 1.0 makes this a unit vector, and the tests project it in the
// J2000 equatorial frame.
const TFixedVector kM31 = TFixedVector(
    TVector(TSphericalVector((0 + 42.7 / 60.0) * 15 * kRadiansPerDegree, (41 + 16 / 60.0) * kRadiansPerDegree, 1.0)));
// 40' north of the galaxy's centre: well inside it, and away from M32 and
// M110 and their labels.
const TFixedVector kInsideM31 = TFixedVector(
    TVector(TSphericalVector((0 + 42.7 / 60.0) * 15 * kRadiansPerDegree, (41 + 56 / 60.0) * kRadiansPerDegree, 1.0)));
// The angle across the whole view. SetUp divides the view's pixel width by it to get the
// projector's scale.
constexpr double kFieldWidth = 8 * kRadiansPerDegree;

// Answers the save dialog with a file of the program's folder.
class TSaveAs : public UFileChooser {
public:
    explicit TSaveAs(std::string path) : fPath(std::move(path)) {}
    // Returning true with no error stands for a user who confirmed the dialog, so the command goes
    // on to write fPath without waiting for input.
    bool Choose(OPENFILENAMEA& block, bool open, DWORD& outError) override
    {
        // Stays false if the program asks for a file to open, so a test asserting fAsked also
        // proves that the save dialog was the one requested.
        fAsked = !open;
        outError = 0;
        // At most nMaxFile - 1 characters are copied, which leaves the last byte of the caller's
        // buffer untouched.
        std::strncpy(block.lpstrFile, fPath.c_str(), block.nMaxFile - 1);
        // The title buffer is optional in OPENFILENAMEA, so it is filled in only when the caller
        // supplied one.
        if (block.lpstrFileTitle != nullptr)
            std::strncpy(block.lpstrFileTitle, "Messier", block.nMaxFileTitle - 1);
        return true;
    }
    void TellUser(const char*) override {}

    std::string fPath;
    bool fAsked = false;
};

// Opens a still document aimed at M31 with a field of 8 degrees, and gives the tests its scene,
// layer and handler. Two pieces of state outlive a test, the current tool in the preferences and
// the global gPictureEditMode, so TearDown puts both back.
class DeepSkyInApplication : public SkyDocuments {
protected:
    void SetUp() override
    {
        SkyDocuments::SetUp();
        // Saved before anything can fail, because TearDown writes it back even when an assertion
        // ends SetUp early.
        fSavedTool = App().GetPreferencesToKeep()->fCurrentTool;
        App().GetPreferencesToKeep()->fCurrentTool = kArrowTool;
        std::tie(fDocument, fWindow) = NewStillDocument("1");
        ASSERT_NE(fWindow, nullptr);
        fSituation = fDocument->GetSituation();
        fScene = dynamic_cast<TSkyWindow*>(fDocument->GetWindow())->GetScene();
        // The cast gives null both for a missing layer and for one of another type, so the
        // assertion below covers either case.
        fLayer = dynamic_cast<TMessierLayer*>(fSituation->FindLayerBySerial(kMessierSerial));
        ASSERT_NE(fLayer, nullptr) << "no deep-sky layer: the data file was not loaded";
        fHandler = static_cast<TMessierLayerHandler*>(fLayer->GetHandler());
        // A dark sky whatever the date, the galaxy drawn whether or not it
        // has risen, and its label shown.
        fSituation->fPlanetLayer->fHorizonOptions.HideOption();
        static_cast<TBackgroundOptions*>(fSituation->FindLayerBySerial(kBackgroundSerial)->fSettings)->ClearDaylight();
        fLayer->Options().fAltDisplay = true;
        fScene->fProjector->CentreOnVector(kEquatorJ2000Frame, &kM31, true);
        VRect sky;
        fScene->GetSkyVRect(sky);
        // The scale is in pixels per radian: a view 800 pixels wide over 8 degrees (0.1396
        // radians) gives about 5730.
        fScene->fProjector->SetScale((sky.right - sky.left) / kFieldWidth);
        Redraw();
    }
    void TearDown() override
    {
        // The outline test switches this mode on and never off; left set, it would carry over into
        // the next test.
        gPictureEditMode = false;
        App().GetPreferencesToKeep()->fCurrentTool = fSavedTool;
        SkyDocuments::TearDown();
    }

    // Tests write option fields directly, then call this before capturing. Pumping until idle lets
    // the repaint finish, so the capture shows the new settings.
    void Redraw()
    {
        fScene->ForceRedraw();
        fScene->InvalidateFrame();
        PumpUntilIdle();
    }

    // Where the vector is drawn, in the window's client pixels.
    POINT ClientPoint(const TFixedVector& vector) const
    {
        QDPoint local{};
        // EXPECT is used because ASSERT cannot appear in a function that returns a value. If the
        // projection fails, the test is marked failed but carries on with whatever point is left
        // in local.
        EXPECT_TRUE(fScene->fProjector->ProjectToQDPoint(kEquatorJ2000Frame, &vector, &local));
        fScene->LocalPointToPort(local);
        // QDPoint holds v before h, while POINT takes x first, so the members are named here
        // rather than copied in order.
        return POINT{local.h, local.v};
    }

    // The box of the object's four corners in client pixels.
    RECT OutlineBox(const TMessierObject& object) const
    {
        // The box starts inside out, so the first corner replaces all four sides and later ones
        // can only widen it. All four are needed because the outline may lie at any angle on the
        // screen.
        RECT box{100000, 100000, -100000, -100000};
        for (const TFixedVector* corner :
             {&object.fNorthEast, &object.fNorthWest, &object.fSouthEast, &object.fSouthWest}) {
            const POINT p = ClientPoint(*corner);
            box.left = std::min(box.left, p.x);
            box.top = std::min(box.top, p.y);
            box.right = std::max(box.right, p.x);
            box.bottom = std::max(box.bottom, p.y);
        }
        return box;
    }

    // The scene is made the target first so that the command is directed at it. The command is
    // posted, not run at once, hence the pump before returning.
    void PostViewCommand(CommandT command)
    {
        LCommander::ChangeTarget(fScene);
        PostCommand(command);
        PumpUntilIdle();
    }

    TCorvanelDoc* fDocument = nullptr;
    HWND fWindow = nullptr;
    TSituation* fSituation = nullptr;
    TScene* fScene = nullptr;
    TMessierLayer* fLayer = nullptr;
    TMessierLayerHandler* fHandler = nullptr;
    UInt8 fSavedTool = kArrowTool;
};

TEST_F(DeepSkyInApplication, ThePictureLiesInsideTheOutlineAndTheLabelBesideIt)
{
    // The picture alone: no outline, no fill, no label, against the sky
    // with the layer hidden.
    TMessierOptions& options = fLayer->Options();
    // With outlines, fill and labels off, the only difference between the two captures that follow
    // should be the pictures themselves.
    options.fShowOutlines = false;
    options.fFillShapes = false;
    options.fAltDisplay = false;
    options.HideOption();
    Redraw();
    const TRgbImage hidden = CaptureToPng(fWindow, "deep-sky-hidden.png");
    options.ShowOption();
    Redraw();
    const TRgbImage picture = CaptureToPng(fWindow, "deep-sky-picture.png");
    const RECT box = OutlineBox(fHandler->GetObject(31));
    ASSERT_GT(box.right - box.left, 40) << "M31 is drawn large enough for its picture";
    int inside = 0, outside = 0;
    // The toolbar and the bands at the bottom and right edges are left out, so that only the sky
    // is compared.
    for (int y = kToolbarBand; y < picture.height - kBottomBand; ++y) {
        for (int x = 0; x < picture.width - kBottomBand; ++x) {
            if (picture.At(x, y) == hidden.At(x, y))
                continue;
            // One pixel of slack on each side allows for rounding when the corners are projected.
            const bool within = x >= box.left - 1 && x <= box.right + 1 && y >= box.top - 1 && y <= box.bottom + 1;
            (within ? inside : outside) += 1;
        }
    }
    EXPECT_GT(inside, 200) << "M31's picture was not drawn";
    // Only the small neighbours' pictures (M32, M110) may lie outside.
    EXPECT_LT(outside, inside / 10) << inside << " pixels inside the outline, " << outside << " outside";

    // The label: drawn to the right of the galaxy's place, and nowhere else.
    options.fAltDisplay = true;
    Redraw();
    const TRgbImage labelled = CaptureToPng(fWindow, "deep-sky-labelled.png");
    const POINT centre = ClientPoint(kM31);
    int beside = 0;
    // The strip is 21 rows by 161 columns, starting at the galaxy's centre. The two captures
    // differ only in the label option, so a changed pixel here belongs to a label.
    for (int y = centre.y - 14; y <= centre.y + 6; ++y)
        for (int x = centre.x; x <= centre.x + 160; ++x)
            beside += labelled.At(x, y) == picture.At(x, y) ? 0 : 1;
    EXPECT_GT(beside, 40) << "no label beside M31";
}

TEST_F(DeepSkyInApplication, AClickInsideTheGalaxySelectsIt)
{
    const POINT inside = ClientPoint(kInsideM31);
    const POINT centre = ClientPoint(kM31);
    // The points are 40' apart in a field of 480', a twelfth of the width, or about 67 pixels in a
    // view 800 wide. A hit here must therefore come from the galaxy's extent and not from nearness
    // to its centre.
    ASSERT_GT(std::abs(inside.y - centre.y), 30) << "the click is well away from the centre";
    ClickAt(fWindow, inside);
    PumpUntil([&] { return fSituation->HasSelection(); });
    PumpUntilIdle();
    auto* selected = dynamic_cast<TMessierSelection*>(fSituation->GetSingleSelection());
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->GetNumberForTesting(), 31u);
}

TEST_F(DeepSkyInApplication, InsideTheGalaxyIsACloseHitAndOffTheSkyNone)
{
    QDPoint inside{};
    ASSERT_TRUE(fScene->fProjector->ProjectToQDPoint(kEquatorJ2000Frame, &kInsideM31, &inside));
    SInt32 distance = 0;
    std::unique_ptr<TSelection> hit(fLayer->FindObjectAt(fScene, inside, distance));
    ASSERT_NE(hit, nullptr);
    // Inside the outline the reported distance is a fixed one, twice the pick tolerance converted
    // to an angle at the current scale, however far the point is from the centre.
    EXPECT_EQ(distance, 2 * kPickTolerancePixels * fScene->fProjector->fFixedPixelAngle);
    // Zoomed out, the corner of the view lies beyond the sky's disc.
    TPreferences& preferences = *App().GetPreferencesToKeep();
    const Boolean allowed = preferences.fAllowZoomOut;
    // The preference is raised only around the SetScale call and put back at once, so later tests
    // see the user's value.
    preferences.fAllowZoomOut = true;
    fScene->fProjector->SetScale(100.0);
    preferences.fAllowZoomOut = allowed;
    Redraw();
    VRect sky;
    fScene->GetSkyVRect(sky);
    const QDPoint corner{SInt16(sky.top + 2), SInt16(sky.left + 2)};
    TFixedVector unused;
    // Confirms the premise: this corner corresponds to no direction on the sky.
    ASSERT_FALSE(fScene->fProjector->UnprojectPoint(kEquatorJ2000Frame, corner, &unused));
    std::unique_ptr<TSelection> none(fLayer->FindObjectAt(fScene, corner, distance));
    EXPECT_EQ(none, nullptr);
    // The variable still held the earlier hit's distance, so this shows that a miss overwrites it.
    EXPECT_EQ(distance, kNoHitDistance);
}

TEST_F(DeepSkyInApplication, Command9004WritesTheBuildsOwnFile)
{
    TSaveAs answer(FullPath("Written Messier"));
    // The chooser is a local object, so the previous one must be back before this function
    // returns. It is reinstalled ahead of the first ASSERT, which could leave early.
    UFileChooser* previous = UFileChooser::Install(&answer);
    PostCommand(cmd_BuildDeepSkyFile);
    PumpUntilIdle();
    UFileChooser::Install(previous);
    ASSERT_TRUE(answer.fAsked);
    const std::vector<UInt8> written = TestSupport::ReadFileBytes(FullPath("Written Messier"));
    EXPECT_EQ(written.size(), 9245u);
    EXPECT_EQ(written, TestSupport::ReadFileBytes(FullPath("Corvanel Data\\Messier.ssd")));
}

TEST_F(DeepSkyInApplication, TheOptionsPanelShowsAndSetsTheRecord)
{
    TOptionsDialog* dialog = OpenOptionsDialog(fSituation, kMessierOptionsID, false);
    ASSERT_NE(dialog, nullptr);
    LPane* panel = dialog->GetPanelForTesting();
    ASSERT_NE(panel, nullptr);
    // The values the controls should show when the dialog opens, before the test changes any of
    // them.
    const struct {
        OSType pane;
        SInt32 shown;
    } boxes[] = {{'Pict', 1}, {'Outl', 1}, {'Fill', 1}, {'Numb', 1}, {'Name', 1}, {'Icon', 0}, {'Qual', 3}};
    for (const auto& box : boxes) {
        LPane* pane = panel->FindPaneWithID(box.pane);
        ASSERT_NE(pane, nullptr);
        EXPECT_EQ(pane->GetValue(), box.shown);
    }
    panel->FindPaneWithID('Pict')->SetValue(0);
    panel->FindPaneWithID('Icon')->SetValue(1);
    // The OK message is sent straight to the dialog. One box was cleared and another set, so both
    // directions are checked in the layer's record.
    dialog->ReceiveMessage(kDialogOKButtonID, nullptr);
    PumpUntilIdle();
    EXPECT_FALSE(fLayer->Options().fShowPictures);
    EXPECT_TRUE(fLayer->Options().fShowIcons);
}

TEST_F(DeepSkyInApplication, OutlineKeysThenSavingWriteTheEditedCorners)
{
    ClickAt(fWindow, ClientPoint(kInsideM31));
    PumpUntil([&] { return fSituation->HasSelection(); });
    ASSERT_NE(dynamic_cast<TMessierSelection*>(fSituation->GetSingleSelection()), nullptr);
    PostViewCommand(cmd_PictureEditMode);
    ASSERT_TRUE(gPictureEditMode);
    // A reference to the handler's own object, so it follows each edit, whereas the two vectors
    // below are copies that keep the starting values.
    TMessierObject& m31 = fHandler->GetObject(31);
    const TFixedVector before = m31.fNorthEast;
    const TFixedVector centre = m31.fCentre;
    LCommander::ChangeTarget(fScene);
    for (WORD key : {WORD('T'), WORD('T'), WORD('S')}) {
        TypeKey(key);
        PumpUntilIdle();
    }
    ASSERT_NE(m31.fNorthEast.x, before.x) << "the keys did not reach the outline";
    // The view did not turn: the keys went to the object.
    TFixedVector viewCentre;
    fScene->fProjector->GetCentre(kEquatorJ2000Frame, viewCentre);
    EXPECT_NEAR(viewCentre.z, kM31.z, 20000);
    // The letter keys reshape a corner and leave the object's centre where it was; the arrow key
    // further down moves the centre too.
    EXPECT_EQ(m31.fCentre.x, centre.x);
    // An arrow, which otherwise turns the view, moves the whole outline.
    const TFixedVector viewBefore = viewCentre;
    TypeKey(VK_RIGHT);
    PumpUntilIdle();
    EXPECT_NE(m31.fCentre.x, centre.x);
    fScene->fProjector->GetCentre(kEquatorJ2000Frame, viewCentre);
    // Compared exactly, with no tolerance, because the arrow must not turn the view at all.
    EXPECT_EQ(viewCentre.x, viewBefore.x);
    EXPECT_EQ(viewCentre.y, viewBefore.y);

    TSaveAs answer(FullPath("Edited Messier"));
    UFileChooser* previous = UFileChooser::Install(&answer);
    PostViewCommand(cmd_SaveDeepSkyFile);
    UFileChooser::Install(previous);
    ASSERT_TRUE(answer.fAsked);
    const std::vector<UInt8> edited = TestSupport::ReadFileBytes(FullPath("Edited Messier"));
    // Must stop the test on a wrong size, since the reads below index into the buffer at fixed
    // offsets.
    ASSERT_EQ(edited.size(), 9245u);
    // Record 31's north-east corner, as the handler reads it back.
    const UInt8* corner = edited.data() + 1 + kMessierRecordSize * 30 + 12;
    EXPECT_EQ(TbBigEndian::ReadS32(corner), m31.fNorthEast.x);
    EXPECT_EQ(TbBigEndian::ReadS32(corner + 4), m31.fNorthEast.y);
    EXPECT_EQ(TbBigEndian::ReadS32(corner + 8), m31.fNorthEast.z);
    // Matching the object in memory is not enough; this also shows that the file holds the edited
    // corner and not the one loaded at the start.
    EXPECT_NE(TbBigEndian::ReadS32(corner), before.x);
}

} // namespace
} // namespace AppProgram
