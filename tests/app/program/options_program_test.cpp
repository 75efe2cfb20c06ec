// The Options and Magnitudes dialogs of a sky window in the running
// application, worked with clicks: hiding the planets and OK changes the
// picture and one Undo gives the first picture back; Cancel after Apply
// restores it; a changed magnitude limit is one undo step. With no window
// open, the dialog edits the default options, which OK writes to their file
// and new documents take.
#include "sky_document_fixture.h"

#include "core/DataFolders.h"
#include "core/LCommander.h"
#include "core/LStream.h"
#include "core/UPascalString.h"
#include "core/LUndoer.h"
#include "layers/THorizonOptions.h"
#include "layers/TPlanetLayer.h"
#include "layers/TOptionsPanel.h"
#include "layers/MagnitudeLimits.h"
#include "skyview/SituationCommands.h"
#include "skyview/TMagnitudesDialog.h"
#include "app/TXApplication.h"
#include "layers/TConstellationOptions.h"
#include "layers/TConstellationOptionsPanel.h"
#include "layers/TPreferences.h"
#include "skyview/TConstellationHighlightDialog.h"
#include "skyview/TOptionSet.h"
#include "skyview/TOptionsDialog.h"
#include "support/file_bytes.h"
#include "toolkit/UModalDialogs.h"
// The guides' and the on-screen information's panels.
#include "layers/TGuideOptions.h"
#include "layers/TGuideOptionsPanel.h"
#include "layers/TInfoOptions.h"
#include "layers/TInfoOptionsPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace AppProgram {
namespace {

// The planets: without the Sun the twilight goes from the whole sky. (The
// sky's background is painted whatever its record says.)
constexpr OSType kPlanetOptions = FourCharCode("PlOp");
constexpr SInt32 kApply = FourCharCode("AppL");
constexpr SInt32 kOffsetsRadio = FourCharCode("Expe");

// The dialogs as the menus open them, and clicks on their controls.
class OptionsDialogsInApplication : public SkyDocuments {
protected:
    // The dialog the command opens, once it is shown.
    template <class Dialog>
    static Dialog* Open(CommandT command)
    {
        PostCommand(command);
        Dialog* found = nullptr;
        PumpUntil([&] {
            for (LWindow* window : LWindow::WindowList())
                if ((found = dynamic_cast<Dialog*>(window)) != nullptr && window->IsShownOnScreen())
                    return true;
            return false;
        });
        return found;
    }

    // The Options dialog on a record's panel: chosen as the display
    // toggles choose a layer's panel.
    static TOptionsDialog* OpenOnRecord(OSType record)
    {
        auto* dialog = Open<TOptionsDialog>(cmd_OptionsDialog);
        EXPECT_NE(dialog, nullptr);
        if (dialog == nullptr)
            return nullptr;
        EXPECT_TRUE(dialog->GetPopupForTesting()->SelectRecord(record, false));
        PumpUntilIdle();
        return dialog;
    }
};

class OptionsInApplication : public OptionsDialogsInApplication {
protected:
    void SetUp() override
    {
        OptionsDialogsInApplication::SetUp();
        std::tie(fDocument, fWindow) = NewStillDocument("1");
        ASSERT_NE(fWindow, nullptr);
        // Where a click in the sky would put them, the commands go to the
        // sky view and up through its situation.
        ASSERT_TRUE(LCommander::ChangeTarget(SkyView()));
    }

    TScene* SkyView() const { return dynamic_cast<TSkyWindow*>(fDocument->GetWindow())->GetScene(); }
    TSituation* Situation() const { return fDocument->GetSituation(); }
    TRgbImage Capture(const std::string& name) const
    {
        return CaptureSky(fDocument, fWindow, name, kPixelFormatBGRA);
    }

    bool CanUndo() const
    {
        Boolean enabled = false, usesMark = false;
        UInt16 mark = 0;
        Str255 name{};
        Situation()->DispatchCommandStatus(cmd_Undo, enabled, usesMark, mark, name);
        return enabled;
    }
    // From the Edit menu while the sky window is in front: the dialog that
    // was there last took the target with it.
    void Undo()
    {
        ASSERT_TRUE(LCommander::ChangeTarget(SkyView()));
        PostCommand(cmd_Undo);
        PumpUntilIdle();
    }

    TCorvanelDoc* fDocument = nullptr;
    HWND fWindow = nullptr;
};

TEST_F(OptionsInApplication, HidingThePlanetsThenOKChangesThePictureAndOneUndoGivesItBack)
{
    const TRgbImage first = Capture("options-first");
    TOptionsDialog* dialog = OpenOnRecord(kPlanetOptions);
    ASSERT_NE(dialog, nullptr);
    ClickPaneOf(dialog, kShownBox);
    EXPECT_EQ(SkyPixelsDiffering(Capture("options-waiting"), first), 0) << "the edits wait for OK";
    ClickPaneOf(dialog, kDialogOKButtonID);
    EXPECT_GT(SkyPixelsDiffering(Capture("options-hidden"), first), 0);

    Undo();
    EXPECT_EQ(SkyPixelsDiffering(Capture("options-undone"), first), 0);
    EXPECT_FALSE(CanUndo()) << "OK was one step";
}

// The horizon draws nothing yet; its record, stored beside the planets',
// comes back with the Undo all the same.
TEST_F(OptionsInApplication, HidingTheHorizonIsUndoneAsEveryRecordIs)
{
    THorizonOptions& horizon = Situation()->fPlanetLayer->fHorizonOptions;
    ASSERT_TRUE(horizon.fShown);
    TOptionsDialog* dialog = OpenOnRecord(kHorizonOptionsID);
    ASSERT_NE(dialog, nullptr);
    ClickPaneOf(dialog, kShownBox);
    ClickPaneOf(dialog, kDialogOKButtonID);
    EXPECT_FALSE(horizon.fShown);

    Undo();
    EXPECT_TRUE(horizon.fShown);
    EXPECT_FALSE(CanUndo());
}

TEST_F(OptionsInApplication, CancelAfterApplyRestoresThePicture)
{
    const TRgbImage first = Capture("apply-first");
    TOptionsDialog* dialog = OpenOnRecord(kPlanetOptions);
    ASSERT_NE(dialog, nullptr);
    ClickPaneOf(dialog, kShownBox);
    ClickPaneOf(dialog, kApply);
    EXPECT_GT(SkyPixelsDiffering(Capture("apply-applied"), first), 0) << "Apply shows the edits at once";
    ClickPaneOf(dialog, kDialogCancelButtonID);
    EXPECT_EQ(SkyPixelsDiffering(Capture("apply-cancelled"), first), 0);
    EXPECT_FALSE(CanUndo());
}

TEST_F(OptionsInApplication, AChangedMagnitudeLimitIsOneUndoStep)
{
    const MagnitudeLimits& limits = Situation()->fSituationSettings.fMagnitudeLimits;
    ASSERT_TRUE(limits.fAutomaticOnly);
    auto* dialog = Open<TMagnitudesDialog>(cmd_MagnitudesDialog);
    ASSERT_NE(dialog, nullptr);
    ClickPaneOf(dialog, kOffsetsRadio);
    EXPECT_TRUE(limits.fAutomaticOnly) << "the edits wait for OK";
    ClickPaneOf(dialog, kDialogOKButtonID);
    EXPECT_FALSE(limits.fAutomaticOnly);
    EXPECT_TRUE(CanUndo());
    Undo();
    EXPECT_TRUE(limits.fAutomaticOnly);
    EXPECT_FALSE(CanUndo());
}

// With no sky window the dialog edits the defaults: the application's run
// keeps them for every later test, so they and their file are put back.
class DefaultOptionsInApplication : public OptionsDialogsInApplication {
protected:
    void SetUp() override
    {
        OptionsDialogsInApplication::SetUp();
        SInt16 volume = 0;
        SInt32 folderID = 0;
        std::string folder;
        ASSERT_TRUE(GetOptionsFolder(true, volume, folderID, folder));
        fFile = folder + IndexedString(kFolderStrings, kDefaultOptionsFileItem);
        fHadFile = GetFileAttributesA(fFile.c_str()) != INVALID_FILE_ATTRIBUTES;
        if (fHadFile) {
            fOldBytes = TestSupport::ReadFileBytes(fFile);
            SetFileAttributesA(fFile.c_str(), FILE_ATTRIBUTE_NORMAL);
            ASSERT_TRUE(DeleteFileA(fFile.c_str()));
        }
        gOptionSet->ResetCurrentToDefaults();
        fDefaults = gOptionSet->MakeSnapshot();
    }

    void TearDown() override
    {
        gOptionSet->ReadCurrentOptions(fDefaults.get(), kOptionsFileVersion);
        gOptionSet->StoreCurrentAsDefaults();
        SetFileAttributesA(fFile.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(fFile.c_str());
        if (fHadFile)
            TestSupport::WriteFileBytes(fFile, fOldBytes);
        OptionsDialogsInApplication::TearDown();
    }

    std::string fFile;
    bool fHadFile = false;
    std::vector<UInt8> fOldBytes;
    std::unique_ptr<LStream> fDefaults;
};

TEST_F(DefaultOptionsInApplication, OKWithNoWindowWritesTheDefaultOptionsFileThatNewDocumentsTake)
{
    ASSERT_TRUE(TCorvanelDoc::GetDocumentList().empty());
    TOptionsDialog* dialog = OpenOnRecord(kPlanetOptions);
    ASSERT_NE(dialog, nullptr);
    Str255 title{};
    dialog->GetDescriptor(title);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(title + 1), title[0]), "Default Options");
    EXPECT_EQ(dialog->FindPaneWithID(kApply), nullptr) << "nothing to apply the edits to";
    ClickPaneOf(dialog, kShownBox);
    EXPECT_EQ(GetFileAttributesA(fFile.c_str()), INVALID_FILE_ATTRIBUTES) << "the edits wait for OK";
    ClickPaneOf(dialog, kDialogOKButtonID);

    EXPECT_NE(GetFileAttributesA(fFile.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(TestSupport::ReadFileBytes(fFile).empty());
    auto [document, window] = NewStillDocument("1");
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(document->GetSituation()->fPlanetLayer->fPlanetOptions.fShown)
        << "a new document takes the defaults OK stored";
}

// Every record the running program keeps (those of the data folder's
// catalogues, Milky Way and deep sky among them) reads back from what it
// wrote: a reader that takes more or less than its writer wrote would
// change its own values or its neighbours'. The information views'
// defaults differ from the sky views' in most records, so they are what is
// written.
TEST_F(DefaultOptionsInApplication, EveryRecordReadsBackAsItWasWritten)
{
    auto bytesOf = [](LStream& stream) {
        std::vector<UInt8> bytes(size_t(stream.GetLength()));
        stream.MoveMarker(0, kStreamFromStart);
        stream.ReadExactly(bytes.data(), SInt32(bytes.size()));
        stream.MoveMarker(0, kStreamFromStart);
        return bytes;
    };
    gOptionSet->SetInfoDefaultsOfCurrent();
    const std::unique_ptr<LStream> written = gOptionSet->MakeSnapshot();
    const std::vector<UInt8> before = bytesOf(*written);
    gOptionSet->ResetCurrentToDefaults();
    ASSERT_NE(bytesOf(*gOptionSet->MakeSnapshot()), before) << "the two sets differ, or nothing is shown";
    gOptionSet->ReadCurrentOptions(written.get(), kOptionsFileVersion);
    const std::vector<UInt8> after = bytesOf(*gOptionSet->MakeSnapshot());
    ASSERT_EQ(after.size(), before.size());
    const auto differ = std::mismatch(before.begin(), before.end(), after.begin());
    EXPECT_TRUE(differ.first == before.end())
        << "first difference at byte " << (differ.first - before.begin()) << " of " << before.size();
}

// The constellations' panel and highlight dialog.
TEST_F(OptionsInApplication, TheConstellationPanelSetsItsRecordAndTheHighlightBoxesThePreferences)
{
    TOptionsDialog* dialog = OpenOnRecord(kConstellationOptionsID);
    ASSERT_NE(dialog, nullptr);
    auto* panel = dynamic_cast<TConstellationOptionsPanel*>(dialog->FindPaneWithID(1105));
    ASSERT_NE(panel, nullptr);
    auto* record = dynamic_cast<TConstellationOptions*>(panel->GetOptionRecord());
    ASSERT_NE(record, nullptr);
    ClickPaneOf(dialog, FourCharCode("Both"));
    EXPECT_TRUE(record->fLatinNames);
    EXPECT_TRUE(record->fCommonNames);
    ClickPaneOf(dialog, FourCharCode("Comm"));
    EXPECT_FALSE(record->fLatinNames);
    ClickPaneOf(dialog, FourCharCode("AsFg"));
    EXPECT_FALSE(record->fFirstLineSet);
    const Boolean boundaries = record->fShowBoundaries;
    ClickPaneOf(dialog, FourCharCode("Boun"));
    EXPECT_NE(record->fShowBoundaries, boundaries);
    TPreferences& preferences = *App().GetPreferencesToKeep();
    const Boolean picture = preferences.fConstellationFlags[3];
    ClickPaneOf(dialog, FourCharCode("SePi"));
    EXPECT_NE(preferences.fConstellationFlags[3], picture);
    preferences.fConstellationFlags[3] = picture;
    ClickPaneOf(dialog, kDialogCancelButtonID);
}

TEST_F(OptionsInApplication, TheHighlightDialogRefusesOKWithNothingShownAndCancelPutsItBack)
{
    TPreferences& preferences = *App().GetPreferencesToKeep();
    const TPreferences before = preferences;
    preferences.fConstellationFlags[0] = true;
    preferences.fConstellationFlags[1] = false;
    preferences.fConstellationFlags[2] = true;
    preferences.fConstellationFlags[3] = false;
    TConstellationHighlightDialog* dialog = OpenConstellationHighlightDialog();
    ASSERT_NE(dialog, nullptr);
    PumpUntilIdle();
    EXPECT_TRUE(dialog->IsOKEnabledForTesting());
    ClickPaneOf(dialog, FourCharCode("Name"));
    EXPECT_FALSE(preferences.fConstellationFlags[0]) << "each box changes the preferences at once";
    EXPECT_TRUE(dialog->IsOKEnabledForTesting());
    ClickPaneOf(dialog, FourCharCode("Stic"));
    EXPECT_FALSE(dialog->IsOKEnabledForTesting()) << "all four boxes clear";
    ClickPaneOf(dialog, FourCharCode("Pict"));
    EXPECT_TRUE(dialog->IsOKEnabledForTesting());
    preferences.fMarkColour[1] = 0x4444;   // as the colour pop-up would
    ClickPaneOf(dialog, kDialogCancelButtonID);
    EXPECT_TRUE(preferences.fConstellationFlags[0]);
    EXPECT_TRUE(preferences.fConstellationFlags[2]);
    EXPECT_FALSE(preferences.fConstellationFlags[3]);
    EXPECT_EQ(preferences.fMarkColour[1], before.fMarkColour[1]);
    std::copy(std::begin(before.fConstellationFlags), std::end(before.fConstellationFlags),
              preferences.fConstellationFlags);
}

// The guides' panel: the resolution buttons set the record, and the shown
// box waits while nothing would be drawn.
TEST_F(OptionsInApplication, TheGuidePanelSetsTheResolutionAndDisablesShowingNothing)
{
    TOptionsDialog* dialog = OpenOnRecord(FourCharCode("CSOp"));
    ASSERT_NE(dialog, nullptr);
    auto* panel = dynamic_cast<TGuideOptionsPanel*>(dialog->FindPaneWithID(1110));
    ASSERT_NE(panel, nullptr);
    auto* record = dynamic_cast<TGuideOptions*>(panel->GetOptionRecord());
    ASSERT_NE(record, nullptr);
    ClickPaneOf(dialog, FourCharCode("Coar"));
    EXPECT_EQ(record->fGridResolution, gridResolution_Coarse);
    ClickPaneOf(dialog, FourCharCode("XFin"));
    EXPECT_EQ(record->fGridResolution, gridResolution_ExtraFine);
    LPane* shown = dialog->FindPaneWithID(kShownBox);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->IsEnabledAndShown());
    // The equatorial guide starts with its grid and its poles.
    ClickPaneOf(dialog, FourCharCode("Grid"));
    ClickPaneOf(dialog, FourCharCode("Pole"));
    EXPECT_FALSE(record->IsAnythingShown());
    EXPECT_FALSE(shown->IsEnabledAndShown());
    ClickPaneOf(dialog, FourCharCode("Plan"));
    EXPECT_TRUE(record->fShowPlane);
    EXPECT_TRUE(shown->IsEnabledAndShown());
    ClickPaneOf(dialog, kDialogCancelButtonID);
}

TEST_F(OptionsInApplication, TheInformationPanelSetsTheCornerAndTheLines)
{
    TOptionsDialog* dialog = OpenOnRecord(kInfoOptionsID);
    ASSERT_NE(dialog, nullptr);
    auto* panel = dynamic_cast<TInfoOptionsPanel*>(dialog->FindPaneWithID(1104));
    ASSERT_NE(panel, nullptr);
    auto* record = dynamic_cast<TInfoOptions*>(panel->GetOptionRecord());
    ASSERT_NE(record, nullptr);
    const struct {
        SInt32 pane;
        SInt16 corner;
    } corners[] = {{FourCharCode("lwRi"), infoCorner_LowerRight}, {FourCharCode("upRi"), infoCorner_UpperRight},
                   {FourCharCode("lwLe"), infoCorner_LowerLeft}, {FourCharCode("upLe"), infoCorner_UpperLeft}};
    for (const auto& c : corners) {
        ClickPaneOf(dialog, c.pane);
        EXPECT_EQ(record->fCorner, c.corner);
    }
    const Boolean field = record->fFieldOfView;
    ClickPaneOf(dialog, FourCharCode("FOV "));
    EXPECT_NE(record->fFieldOfView, field);
    const Boolean orientation = record->fOrientation;
    ClickPaneOf(dialog, FourCharCode("Orie"));
    EXPECT_NE(record->fOrientation, orientation);
    ClickPaneOf(dialog, kDialogCancelButtonID);
}

} // namespace
} // namespace AppProgram
