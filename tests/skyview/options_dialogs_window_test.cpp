// The Options and Magnitudes dialogs on a situation shown in a real sky
// window, and on the default options: what OK, Apply and Cancel leave in
// the situation, its undo history and the options files.
#include "option_set_fixture.h"
#include "sky_window_fixture.h"

#include "core/LUndoer.h"
#include "core/DataFolders.h"
#include "core/ULightness.h"
#include "core/UPascalString.h"
#include "layers/TBackgroundLayer.h"
#include "layers/TLayerHandler.h"
#include "layers/TOption.h"
#include "layers/TProjectionEdgeLayer.h"
#include "toolkit/CColorPopup.h"
#include "toolkit/PelloryGDI.h"
#include "layers/TCometOptionsPanel.h"
#include "layers/TOptionsPanel.h"
#include "layers/TPlanetOptionRecords.h"
#include "layers/TPlanetOptionsPanel.h"
#include "support/assertion_capture.h"
#include "toolkit/TGreyTabView.h"
#include "skyview/TMagnitudesDialog.h"
#include "skyview/TOptionSet.h"
#include "skyview/TOptionsDialog.h"
#include "toolkit/UModalDialogs.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <functional>
#include <memory>

namespace {

using SkyViewTests::SkyViewWindow;

// Serves both as the pane ID used to find the button and as the message that stands for a click on
// it.
constexpr SInt32 kApply = FourCharCode("AppL");

// A layer the user can hide: a green square in the middle of the view
// while its record is shown. (The sky's background is always painted.)
constexpr OSType kSquareOptionsID = FourCharCode("tSqO");
constexpr SInt32 kSquareSerial = 8500;
// A new record starts in the unlisted group, so without a group of its own the square would be
// missing from the dialog's popup.
constexpr UInt8 kListedGroup = 1;

// Used for the layer, both handler records and records read from a stream. All of them must carry
// the same class ID and serial, as records are matched to layers by these two.
void IdentifySquareOptions(TOption& record)
{
    record.fOptionClassID = kSquareOptionsID;
    record.fLayerSerial = kSquareSerial;
    record.fPanelGroup = kListedGroup;
    record.fOptionName[0] = 6;
    std::memcpy(record.fOptionName + 1, "Square", 6);
}

// The common stored form does not contain the serial, name or panel group, so the identity is put
// back after reading.
void* MakeSquareOptions(LStream* stream)
{
    auto* record = new TOption(stream);
    IdentifySquareOptions(*record);
    return record;
}

// Gives the window tests something visible to switch: hiding its record must change the picture,
// and showing it must bring the same pixels back.
class TSquareLayer : public TLayer {
public:
    TSquareLayer(TLayerSituation* situation, TLayerHandler* handler) : TLayer(situation, handler)
    {
        fSettings = new TOption;
        IdentifySquareOptions(*fSettings);
    }
    void Draw(TLayerCanvas*, TScreenEnvironment*, const VRect&, Boolean moving) override
    {
        if (!IsVisible(moving))
            return;
        // Starts from a known pen, so that state left by layers drawn earlier cannot alter the
        // square.
        gGDI.ResetPen();
        gGDI.SetForegroundColor(RGBColor{0, 0xFFFF, 0});
        gGDI.FillRectWithPen(QDRect{100, 160, 140, 200});
    }
};

// The current and the saved record are separate objects, which lets a test hide the layer in the
// defaults while the open situation still shows it.
class TSquareLayerHandler : public TLayerHandler {
public:
    TSquareLayerHandler() : TLayerHandler(kNoObjectCode, kDisplayOptionsCategory, kSquareSerial, kSquareSerial)
    {
        fCurrentOptions = new TOption;
        fSavedOptions = new TOption;
        IdentifySquareOptions(*fCurrentOptions);
        IdentifySquareOptions(*fSavedOptions);
    }
    TLayer* MakeLayer(TLayerSituation* situation) override { return new TSquareLayer(situation, this); }
};

// The sky-window fixture as a part of a test rather than a test of its own.
class SkyViewHarness : public SkyViewWindow {
public:
    // The base class of a test leaves TestBody pure, so an empty one is needed before the harness
    // can be a plain member.
    void TestBody() override {}
    // SetUp and TearDown are run by hand, since the test framework does not run them for a member
    // object.
    void Start() { SetUp(); }
    void Stop() { TearDown(); }
    using SkyViewWindow::DrawAndSave;
    using SkyViewWindow::fBackground;
    using SkyViewWindow::fHandlers;
    using SkyViewWindow::fHost;
    using SkyViewWindow::fLayouts;
    using SkyViewWindow::fSituation;
    using SkyViewWindow::MakeSituation;
    using SkyViewWindow::OpenView;
};

// Joins two fixtures: the base supplies the program folder and settings statics, while fSky
// supplies a real window and situation. The option set is built over the sky's handler list and
// published through gOptionSet, where the dialogs find it.
class OptionsDialogs : public OptionSetTest {
protected:
    void SetUp() override
    {
        OptionSetTest::SetUp();
        // The class must be known before the option set is built, because the set may read a
        // stored record of the square at that point.
        RegisterOptionClass(kSquareOptionsID, MakeSquareOptions);
        fSky.Start();
        fSquare = new TSquareLayerHandler;
        fSky.MakeSituation({new TBackgroundLayerHandler, fSquare, new TProjectionEdgeLayerHandler});
        fOptions = std::make_unique<TOptionSet>(fSky.fHandlers.get());
        gOptionSet = fOptions.get();
    }
    void TearDown() override
    {
        // The global is cleared before the set is destroyed, and the set goes before the sky whose
        // handler list it was given.
        gOptionSet = nullptr;
        fOptions.reset();
        fSky.Stop();
        OptionSetTest::TearDown();
    }

    TSituation& Situation() { return *fSky.fSituation; }
    Boolean SquareShown() { return Situation().FindLayerBySerial(kSquareSerial)->fSettings->fShown; }
    // Asks through the command status, the way a menu would, so it reports what the user could do
    // at this moment.
    Boolean CanUndo()
    {
        Boolean enabled = false, usesMark = false;
        UInt16 mark = 0;
        Str255 name{};
        Situation().DispatchCommandStatus(cmd_Undo, enabled, usesMark, mark, name);
        return enabled;
    }
    void Undo() { Situation().DispatchCommand(cmd_Undo, nullptr); }

    // The Options dialog on the square's panel, with its Shown box set.
    TOptionsDialog* OpenOnSquare(TSituation* situation, Boolean shown)
    {
        // The checks in this helper do not end it by themselves, because fatal assertions need a
        // function returning void. Each null pointer is therefore tested before use.
        TOptionsDialog* dialog = OpenOptionsDialog(situation, kSquareOptionsID, false);
        EXPECT_NE(dialog, nullptr);
        if (dialog == nullptr)
            return nullptr;
        LPane* panel = dialog->GetPanelForTesting();
        EXPECT_NE(panel, nullptr);
        LPane* box = panel != nullptr ? panel->FindPaneWithID(kShownBox) : nullptr;
        EXPECT_NE(box, nullptr);
        if (box != nullptr) {
            // The square's record is shown when the dialog opens, so a box that starts at 0 would
            // mean the panel was not filled from the record.
            EXPECT_EQ(box->GetValue(), 1);
            box->SetValue(shown ? 1 : 0);
        }
        return dialog;
    }

    SkyViewHarness fSky;
    TSquareLayerHandler* fSquare = nullptr;   // the list's
    std::unique_ptr<TOptionSet> fOptions;
};

// Compares three pictures: before, after OK and after undo. The last must equal the first pixel
// for pixel.
TEST_F(OptionsDialogs, HidingALayerThenOKChangesThePictureAndOneUndoGivesItBack)
{
    TScene* scene = fSky.OpenView(0.3, 0.5, 1.0);
    const auto before = fSky.DrawAndSave(scene, "options_before");

    TOptionsDialog* dialog = OpenOnSquare(&Situation(), false);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(SquareShown()) << "the edits wait for OK";
    // Sending the button's ID stands for a click on OK.
    dialog->ReceiveMessage(kDialogOKButtonID, nullptr);
    EXPECT_FALSE(SquareShown());
    const auto hidden = fSky.DrawAndSave(scene, "options_hidden");
    EXPECT_NE(hidden.pixels, before.pixels);

    Undo();
    EXPECT_TRUE(SquareShown());
    EXPECT_EQ(fSky.DrawAndSave(scene, "options_undone").pixels, before.pixels);
    EXPECT_FALSE(CanUndo()) << "OK was one step";
}

// Apply changes the situation while the dialog stays open. Cancel must then return to the options
// from before the dialog opened, and leave no undo step for the applied edit.
TEST_F(OptionsDialogs, CancelAfterApplyPutsBackTheOptionsTheDialogOpenedWith)
{
    TOptionsDialog* dialog = OpenOnSquare(&Situation(), false);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->FindPaneWithID(kApply), nullptr);
    dialog->ReceiveMessage(kApply, nullptr);
    EXPECT_FALSE(SquareShown()) << "Apply shows the edits at once";
    dialog->ReceiveMessage(kDialogCancelButtonID, nullptr);
    EXPECT_TRUE(SquareShown());
    EXPECT_FALSE(CanUndo());
}

// Opening the dialog without a situation edits the default options. OK must store them in the file
// and leave the open situation alone.
TEST_F(OptionsDialogs, OKWithoutASituationWritesTheDefaultOptionsFile)
{
    // Where the program looks for it (this test program has no name of its
    // own for the data folder).
    SInt16 volume = 0;
    SInt32 folderID = 0;
    std::string folder;
    ASSERT_TRUE(GetOptionsFolder(true, volume, folderID, folder));
    const std::string file = folder + IndexedString(kFolderStrings, kDefaultOptionsFileItem);
    // A file left by an earlier run would make the existence check below pass without anything
    // being written.
    DeleteFileA(file.c_str());
    TOptionsDialog* dialog = OpenOnSquare(nullptr, false);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->FindPaneWithID(kApply), nullptr) << "nothing to apply the edits to";
    Str255 title{};
    dialog->GetDescriptor(title);
    // The title is a Pascal string: its length is in the first byte and the text starts at the
    // second.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(title + 1), title[0]), "Default Options");
    dialog->ReceiveMessage(kDialogOKButtonID, nullptr);

    EXPECT_NE(GetFileAttributesA(file.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(SquareShown()) << "the situation keeps its own options";
    // A new option set reads the hidden layer back from the file.
    gOptionSet = nullptr;
    // The old set is released before the new one is built, and the global has been cleared so that
    // it does not point at a destroyed set meanwhile.
    fOptions.reset();
    fOptions = std::make_unique<TOptionSet>(fSky.fHandlers.get());
    gOptionSet = fOptions.get();
    EXPECT_FALSE(fSquare->fSavedOptions->fShown);
}

TEST_F(OptionsDialogs, ThePopupListsOnlyRecordsWithPanelsAndKeepsThePanelOfTheRecordShown)
{
    TOptionsDialog* dialog = OpenOptionsDialog(&Situation(), kSquareOptionsID, false);
    ASSERT_NE(dialog, nullptr);
    TOptionPopup* popup = dialog->GetPopupForTesting();
    // Neither the situation's own settings nor the background are listed.
    EXPECT_EQ(popup->CountPopupItems(), 1);
    ASSERT_NE(popup->CurrentRecord(), nullptr);
    EXPECT_EQ(popup->CurrentRecord()->fOptionClassID, kSquareOptionsID);
    LPane* panel = dialog->GetPanelForTesting();
    // The popup's message arrives while its choice is unchanged. The panel pointer must stay the
    // same, since building the panel anew would replace the panes the user is editing.
    dialog->ReceiveMessage(kRecordPopupID, nullptr);
    EXPECT_EQ(dialog->GetPanelForTesting(), panel);
    dialog->ReceiveMessage(kDialogCancelButtonID, nullptr);
}

TEST_F(OptionsDialogs, InChartViewThePanelEditsTheChartColourAndTheOtherFollowsAsItsInverse)
{
    // Set before the dialog opens, because the panel's swatch is expected to show the chart colour
    // from the start.
    Situation().fSituationSettings.fChartView = true;
    TOptionsDialog* dialog = OpenOptionsDialog(&Situation(), kSquareOptionsID, false);
    ASSERT_NE(dialog, nullptr);
    auto* panel = dynamic_cast<TOptionsPanel*>(dialog->GetPanelForTesting());
    ASSERT_NE(panel, nullptr);
    auto* popup = dynamic_cast<CColorPopup*>(panel->FindPaneWithID(kColourPopup));
    ASSERT_NE(popup, nullptr);
    TOption* record = panel->GetOptionRecord();
    RGBColor shown{};
    popup->GetSwatchColor(shown);
    EXPECT_EQ(shown.red, record->fChartColour.red);
    EXPECT_EQ(shown.blue, record->fChartColour.blue);

    const RGBColor dark{0x2000, 0x3000, 0x1000};
    popup->SetSwatchColor(dark);
    // The swatch was set from code, so the message a user's choice would cause is sent by hand.
    panel->ReceiveMessage(kColourPopup, nullptr);
    RGBColor inverse = dark;
    InvertLightness(inverse);
    EXPECT_EQ(record->fChartColour.green, dark.green);
    EXPECT_EQ(record->fColour.red, inverse.red);
    EXPECT_EQ(record->fColour.green, inverse.green);
    EXPECT_EQ(record->fColour.blue, inverse.blue);
    // Guards the checks above: had the inversion left the colour as it was, they would also pass
    // with both fields simply set to the same value.
    EXPECT_NE(record->fColour.green, dark.green);
    dialog->ReceiveMessage(kDialogCancelButtonID, nullptr);
    EXPECT_FALSE(gEditChartColours) << "only while the dialog is open";
}

// --- The planet and comet pages --------------------------------------------------------

// A record's page built into a window of its own, as the dialog builds it.
template <class Panel>
class TPageWindow {
public:
    // beforePanel runs once the window stands.
    explicit TPageWindow(TOption& record, const std::function<void()>& beforePanel = [] {})
        : fWindow(new LWindow(SkyViewTests::kSkyWindowID, windAttr_AcceptsClicks, nullptr))
    {
        // Runs between the two steps because the comet test needs the test layouts to build the
        // window and must have them closed before the page is built.
        beforePanel();
        // A record that makes a page of another type gives null here, so tests check Get before
        // they use the panes.
        fPanel = dynamic_cast<Panel*>(record.MakeOptionsPanel(fWindow.get()));
    }
    Panel* operator->() const { return fPanel; }
    Panel* Get() const { return fPanel; }
    LPane& Pane(SInt32 paneID) const
    {
        LPane* pane = fPanel->FindPaneWithID(paneID);
        EXPECT_NE(pane, nullptr) << paneID;
        // A reference must be returned, so after a missing pane has been reported the page itself
        // stands in and the test can go on to fail normally.
        return pane != nullptr ? *pane : *fPanel;
    }

private:
    std::unique_ptr<LWindow> fWindow;
    Panel* fPanel = nullptr;
};

// Building the page already changes the record: with names and symbols both off, it turns names
// on. The three choices then exclude one another, Both setting the two flags and Symb leaving just
// the symbols.
TEST_F(OptionsDialogs, ThePlanetPageChoosesNamesWhenNoLabelIsChosen)
{
    TPlanetOptionRecord record;
    record.fNames = false;
    record.fSymbols = false;
    TPageWindow<TPlanetOptionsPanel> page(record);
    ASSERT_NE(page.Get(), nullptr);
    EXPECT_TRUE(record.fNames);
    EXPECT_FALSE(record.fSymbols);
    EXPECT_EQ(page.Pane(FourCharCode("Name")).GetValue(), 1);
    EXPECT_EQ(page.Pane(FourCharCode("Both")).GetValue(), 0);
    // No message is sent here: setting the value is enough to update the record.
    page.Pane(FourCharCode("Both")).SetValue(1);
    EXPECT_TRUE(record.fNames && record.fSymbols);
    page.Pane(FourCharCode("Symb")).SetValue(1);
    EXPECT_TRUE(!record.fNames && record.fSymbols);
}

// The table pairs popup items with options. Item 2 is option 6 and item 8 is option 5, while items
// 3 and 5 are separators. PhaseItemOfOption must give the reverse, so option 6 leads back to item
// 2.
TEST_F(OptionsDialogs, ThePhasePopupListsTheOptionsInItsOwnOrderAndItsSeparatorsChangeNothing)
{
    TPlanetOptionRecord record;
    TPageWindow<TPlanetOptionsPanel> page(record);
    ASSERT_NE(page.Get(), nullptr);
    EXPECT_EQ(page.Pane(FourCharCode("Phas")).GetValue(), 8) << "the default option 5";
    const struct {
        SInt32 item;
        SInt16 option;   // 0: no option, nothing changes
    } cases[] = {{1, 1}, {2, 6}, {4, 2}, {6, 3}, {7, 4}, {8, 5}, {3, 0}, {5, 0}};
    for (const auto& c : cases) {
        // None of the options is 9, so a 9 left over proves that a separator wrote nothing.
        record.fPhaseMode = 9;
        // Made anew for each case, so the count checked below belongs to that case alone.
        TestSupport::AssertionCollector reports;
        page.Pane(FourCharCode("Phas")).SetValue(c.item);
        page->ReceiveMessage(FourCharCode("Phas"), nullptr);
        if (c.option == 0) {
            EXPECT_EQ(record.fPhaseMode, 9) << c.item;
            EXPECT_GT(reports.Count("Unknown phase options?!"), 0u) << c.item;
        } else {
            EXPECT_EQ(record.fPhaseMode, c.option) << c.item;
            EXPECT_EQ(TPlanetOptionsPanel::PhaseItemOfOption(c.option), c.item);
        }
    }
}

// The inner scope closes the first page before the second is built. The second must then open on
// tab 2 and show the grid box as the record has it.
TEST_F(OptionsDialogs, ThePlanetPageSetsItsNumbersAndBoxesAndRemembersItsPage)
{
    TPlanetOptionRecord record;
    {
        TPageWindow<TPlanetOptionsPanel> page(record);
        ASSERT_NE(page.Get(), nullptr);
        page.Pane(FourCharCode("Step")).SetValue(25);
        // This message carries the pane itself, unlike the phase popup's, which is sent without
        // one.
        page->ReceiveMessage(FourCharCode("Step"), &page.Pane(FourCharCode("Step")));
        EXPECT_EQ(record.fPathStep, 25);
        // The box reads "accurate positions": off asks for the short series.
        page.Pane(FourCharCode("LowG")).SetValue(0);
        EXPECT_TRUE(record.fLowGradeAccuracy);
        page.Pane(FourCharCode("Grid")).SetValue(1);
        EXPECT_TRUE(record.fGrid);
        page.Pane(FourCharCode("Peri")).SetValue(0);
        EXPECT_FALSE(record.fPerihelionMarks);
        auto* tabs = dynamic_cast<TGreyTabView*>(&page.Pane(kPageTabs));
        ASSERT_NE(tabs, nullptr);
        tabs->SelectTab(2);
    }
    TPageWindow<TPlanetOptionsPanel> again(record);
    auto* tabs = dynamic_cast<TGreyTabView*>(&again.Pane(kPageTabs));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->GetSelectedTab(), 2);
    EXPECT_EQ(again.Pane(FourCharCode("Grid")).GetValue(), 1);
    // The chosen tab outlives its page, so it is put back to keep later tests from opening on tab
    // 2.
    tabs->SelectTab(0);
}

TEST_F(OptionsDialogs, TheCometPageSetsTheTailAndLeavesItAloneInChartView)
{
    // A test layout of the same number would stand in for the comet page.
    struct TReopen {
        SInt16& layouts;
        // Runs on an early exit through a failed assertion too, so the fixture has its layouts
        // open again when it is torn down. Declared before the pages, it also runs after they are
        // gone.
        ~TReopen() { layouts = TestSupport::OpenTestLayouts(); }
    } reopen{fSky.fLayouts};
    // Handed to TPageWindow, which calls it once the window has been built from the test layouts.
    const auto withoutTestLayouts = [this] { TbCloseResourceFile(fSky.fLayouts); };
    TCometOptionRecord record;
    {
        TPageWindow<TCometOptionsPanel> page(record, withoutTestLayouts);
        ASSERT_NE(page.Get(), nullptr);
        EXPECT_EQ(page.Pane(FourCharCode("Qual")).GetValue(), 3);
        page.Pane(FourCharCode("Qual")).SetValue(1);
        page.Pane(FourCharCode("Tail")).SetValue(0);
        EXPECT_EQ(record.fQuality, 1);
        EXPECT_FALSE(record.fTail);
        EXPECT_TRUE(page.Pane(FourCharCode("Tail")).GetEnabledState() != triState_Off);
    }
    // The first page closed the test layouts, and the second window needs them again.
    fSky.fLayouts = TestSupport::OpenTestLayouts();
    // The page reads this flag while it is being built, so it is set for just that step and
    // cleared before the check.
    gEditChartColours = true;
    TPageWindow<TCometOptionsPanel> chart(record, withoutTestLayouts);
    gEditChartColours = false;
    // The tail box was enabled on the first page; in chart view the same box must be disabled.
    EXPECT_FALSE(chart.Pane(FourCharCode("Tail")).GetEnabledState() != triState_Off);
}

// --- The Magnitudes dialog ------------------------------------------------------------

void SetPane(LWindow& dialog, SInt32 paneID, SInt32 value)
{
    LPane* pane = dialog.FindPaneWithID(paneID);
    ASSERT_NE(pane, nullptr) << paneID;
    pane->SetValue(value);
}

// Four fields are changed and accepted with one OK. A single undo must put back all four, among
// them the deep-sky cap from 900 to 1200, and leave nothing more to undo.
TEST_F(OptionsDialogs, AChangedMagnitudeLimitIsOneUndoStep)
{
    // A reference into the situation, so the checks below see what OK and Undo do without fetching
    // it again.
    const MagnitudeLimits& limits = Situation().fSituationSettings.fMagnitudeLimits;
    TMagnitudesDialog* dialog = OpenMagnitudesDialog(&Situation());
    ASSERT_NE(dialog, nullptr);
    SetPane(*dialog, FourCharCode("Expe"), 1);
    SetPane(*dialog, FourCharCode("Star"), -150);
    SetPane(*dialog, FourCharCode("CutO"), 1);
    SetPane(*dialog, FourCharCode("DeCO"), 900);
    EXPECT_TRUE(limits.fAutomaticOnly) << "the edits wait for OK";
    dialog->ReceiveMessage(kDialogOKButtonID, nullptr);

    EXPECT_FALSE(limits.fAutomaticOnly);
    EXPECT_EQ(limits.fStarOffset, -150);
    EXPECT_TRUE(limits.fCapsOn);
    EXPECT_EQ(limits.fDeepSkyCap, 900);
    EXPECT_TRUE(Situation().fChanged);
    Undo();
    EXPECT_TRUE(limits.fAutomaticOnly);
    EXPECT_EQ(limits.fStarOffset, 0);
    EXPECT_FALSE(limits.fCapsOn);
    EXPECT_EQ(limits.fDeepSkyCap, 1200);
    EXPECT_FALSE(CanUndo());
}

// Walks the deep-sky offset through the dialog: 250 is applied, the defaults button sets the field
// back to 0, and Cancel restores the 0 the situation had when the dialog opened.
TEST_F(OptionsDialogs, MagnitudesCancelAfterApplyRestoresAndDefaultsResetTheFields)
{
    const MagnitudeLimits& limits = Situation().fSituationSettings.fMagnitudeLimits;
    TMagnitudesDialog* dialog = OpenMagnitudesDialog(&Situation());
    ASSERT_NE(dialog, nullptr);
    SetPane(*dialog, FourCharCode("Expe"), 1);
    SetPane(*dialog, FourCharCode("Deep"), 250);
    // Leaving the basic setting enables the offset fields; the defaults button returns to it and
    // disables them again.
    EXPECT_TRUE(dialog->FindPaneWithID(FourCharCode("Deep"))->GetEnabledState() != triState_Off);
    dialog->ReceiveMessage(kApply, nullptr);
    EXPECT_EQ(limits.fDeepSkyOffset, 250);

    dialog->ReceiveMessage(FourCharCode("Defa"), nullptr);
    EXPECT_EQ(dialog->FindPaneWithID(FourCharCode("Deep"))->GetValue(), 0);
    EXPECT_EQ(dialog->FindPaneWithID(FourCharCode("Basi"))->GetValue(), 1);
    EXPECT_FALSE(dialog->FindPaneWithID(FourCharCode("Deep"))->GetEnabledState() != triState_Off);

    dialog->ReceiveMessage(kDialogCancelButtonID, nullptr);
    EXPECT_EQ(limits.fDeepSkyOffset, 0);
    EXPECT_TRUE(limits.fAutomaticOnly);
    EXPECT_FALSE(CanUndo());
}

TEST_F(OptionsDialogs, MagnitudesOfTheDefaultsHaveNoApplyAndBecomeTheDefaults)
{
    TMagnitudesDialog* dialog = OpenMagnitudesDialog(nullptr);
    ASSERT_NE(dialog, nullptr);
    // This dialog keeps its Apply button as a pane and hides it, whereas the Options dialog for
    // the defaults has no such pane at all.
    EXPECT_FALSE(dialog->FindPaneWithID(kApply)->GetVisibleState() != triState_Off);
    SetPane(*dialog, FourCharCode("StCO"), 450);
    dialog->ReceiveMessage(kDialogOKButtonID, nullptr);
    // fDefault is the record that the fixture made the program's default settings, so OK must have
    // written there, while the open situation keeps its cap of 600.
    EXPECT_EQ(fDefault.fMagnitudeLimits.fStarCap, 450);
    EXPECT_EQ(Situation().fSituationSettings.fMagnitudeLimits.fStarCap, 600);
}

} // namespace
