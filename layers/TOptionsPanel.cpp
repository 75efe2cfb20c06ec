/*
 * Connects the controls of an options page with one option record. FillFromOption stores the
 * record pointer, sets the controls from it and makes the panel their receiver; ReceiveMessage
 * then writes changes straight into the record. Controls are found by pane ID, so a layout may
 * leave some out. The record is borrowed and must stay alive while the panel can still get
 * messages. MakeOptionsPanelFromLayout builds and fills a panel in one go.
 */
#include "layers/TOptionsPanel.h"

#include "core/UDebugging.h"
#include "core/ULightness.h"
#include "layers/TOption.h"
#include "layers/TPreferences.h"
#include "layers/TSkyViewHost.h"
#include "toolkit/CColorPopup.h"
#include "toolkit/LFontSpec.h"
#include "toolkit/TGreyTabView.h"
#include "toolkit/UReanimator.h"
#include "toolkit/UStandardFonts.h"
#include "toolkit/w_CFontPopupMenu.h"

// Chooses which colour the panels show and edit: fChartColour when true, fColour when false.
Boolean gEditChartColours = false;

namespace {

constexpr SInt16 kShownTip = 6;
constexpr SInt16 kFontTip = 17;
constexpr SInt16 kSizeTip = 19;
constexpr SInt16 kColourTip = 21;
constexpr SInt16 kAltDisplayTip = 23;

} // namespace

TOptionsPanel::TOptionsPanel(LStream& stream) : LView(stream)
{
}

void* TOptionsPanel::CreateFromStream(LStream* stream)
{
    // The result is the address of the LPane part, so it must be cast back to LPane first.
    return static_cast<LPane*>(new TOptionsPanel(*stream));
}

void TOptionsPanel::FillFromOption(TOption* record, SInt16 secondaryTipItem)
{
    fOptionRecord = record;
    // A layout without this box is accepted silently; the two boxes below are reported when
    // missing.
    FillControl(kAltDisplayBox, record->fAltDisplay, false, kAltDisplayTip);
    FillControl(kShownBox, record->fShown, true, kShownTip);
    FillControl(kSecondaryBox, record->fSecondaryFlag, true, secondaryTipItem);
    FillColour();
    FillFont();
}

// In chart view the panel shows the chart colour; the other colour follows
// any change as its lightness inverse, so that switching views keeps the
// contrast the user chose.
void TOptionsPanel::FillColour()
{
    auto* popup = dynamic_cast<CColorPopup*>(FindPaneWithID(kColourPopup));
    if (popup == nullptr)
        return;
    popup->SetSwatchColor(gEditChartColours ? fOptionRecord->fChartColour : fOptionRecord->fColour);
    popup->InstallToolTip(0, 0, kOptionsToolTipList, kColourTip);
    popup->AddReceiver(this);
}

void TOptionsPanel::TakeColour()
{
    auto* popup = dynamic_cast<CColorPopup*>(FindPaneWithID(kColourPopup));
    if (popup == nullptr)
        return;
    RGBColor& edited = gEditChartColours ? fOptionRecord->fChartColour : fOptionRecord->fColour;
    RGBColor& other = gEditChartColours ? fOptionRecord->fColour : fOptionRecord->fChartColour;
    // The pop-up writes through the reference, so the record changes at once; in chart mode that
    // is fChartColour, and fColour then gets the inverse.
    popup->GetSwatchColor(edited);
    other = edited;
    InvertLightness(other);
}

void TOptionsPanel::FillFont()
{
    const LFontSpec& font = *fOptionRecord->fFontFace;
    if (auto* popup = dynamic_cast<CFontPopupMenu*>(FindPaneWithID(kFontPopup))) {
        LString255 name;
        font.GetFontSpecName(name);
        popup->SelectFontName(name.AsStringPtr());
        popup->InstallToolTip(0, 0, kOptionsToolTipList, kFontTip);
        popup->AddReceiver(this);
    }
    if (auto* popup = dynamic_cast<CFontSizePopupMenu*>(FindPaneWithID(kSizePopup))) {
        popup->SelectFontSize(SInt16(font.GetFontSpecSize()));
        popup->InstallToolTip(0, 0, kOptionsToolTipList, kSizeTip);
        popup->AddReceiver(this);
    }
}

// The face number goes with the name, so that the labels are drawn in the
// font chosen; a font no longer installed gets 0, the system's.
void TOptionsPanel::TakeFontName(ConstStringPtr name)
{
    LFontSpec& font = *fOptionRecord->fFontFace;
    font.SetFontSpecName(name);
    SInt16 number = 0;
    FontNumberForName(name, number);
    font.SetFontSpecFace(number);
}

void TOptionsPanel::TakeFontSize()
{
    if (auto* popup = dynamic_cast<CFontSizePopupMenu*>(FindPaneWithID(kSizePopup)))
        fOptionRecord->fFontFace->SetFontSpecSize(popup->GetSelectedFontSize());
}

void TOptionsPanel::FillControl(SInt32 paneID, Boolean value, Boolean required, SInt16 tipItem)
{
    LPane* control = FindPaneWithID(paneID);
    if (control == nullptr) {
        if (required)
            SignalString_("aControl == NULL");
        return;
    }
    control->SetValue(value ? 1 : 0);
    control->InstallToolTip(0, 0, kOptionsToolTipList, tipItem);
    // Panes that are not senders are still filled, but the panel does not listen to them.
    if (auto* sender = dynamic_cast<LSender*>(control))
        sender->AddReceiver(this);
}

// Without the application's preferences (before it is built, and in tests
// without one) the pages are remembered for the run.
void TOptionsPanel::FillPageTabs(int stateIndex)
{
    // Static, so fRememberedPage stays valid after this call and the panels share one set of
    // pages.
    static TPreferences sRunStates;
    auto* tabs = dynamic_cast<TGreyTabView*>(FindPaneWithID(kPageTabs));
    if (tabs == nullptr) {
        SignalString_("aPane == NULL");
        return;
    }
    TPreferences* kept = gSkyViewHost != nullptr ? gSkyViewHost->GetPreferencesToKeep() : nullptr;
    // The pointer is kept so that ReceiveMessage can store a new page directly; stateIndex must be
    // a valid index into fPanelStates, whose owner must outlive the panel's use of it.
    fRememberedPage = &(kept != nullptr ? kept : &sRunStates)->fPanelStates[stateIndex];
    tabs->SelectTab(*fRememberedPage);
    tabs->AddReceiver(this);
}

void TOptionsPanel::ReceiveMessage(SInt32 message, void* parameter)
{
    // Tabs are handled before the record test, so a panel without a record still remembers its
    // page.
    if (message == kPageTabs) {
        if (fRememberedPage != nullptr && parameter != nullptr)
            *fRememberedPage = SInt16(*static_cast<SInt32*>(parameter));
        return;
    }
    if (fOptionRecord == nullptr)
        return;
    // These messages come first because their parameter is unused or, for the font, a Pascal
    // string, which the SInt32 cast below would misread.
    switch (message) {
    case kColourPopup:
        TakeColour();
        return;
    case kFontPopup:
        // The font pop-up tells the font's name, not its item.
        if (parameter != nullptr)
            TakeFontName(static_cast<ConstStringPtr>(parameter));
        return;
    case kSizePopup:
        TakeFontSize();
        return;
    default:
        break;
    }
    if (parameter == nullptr)
        return;
    const Boolean on = *static_cast<SInt32*>(parameter) == 1;
    switch (message) {
    case kShownBox:
        // The methods notify the display toggles, which writing fShown directly would not.
        if (on)
            fOptionRecord->ShowOption();
        else
            fOptionRecord->HideOption();
        break;
    case kSecondaryBox:
        fOptionRecord->fSecondaryFlag = on;
        break;
    case kAltDisplayBox:
        fOptionRecord->fAltDisplay = on;
        break;
    default:
        break;
    }
}

TOptionsPanel* MakeOptionsPanelFromLayout(SInt16 layout, LView* container, TOption* record,
                                          SInt16 secondaryTipItem)
{
    LPane* pane = UReanimator::BuildViewFromResource(layout, container, nullptr);
    auto* panel = dynamic_cast<TOptionsPanel*>(pane);
    // Null covers both a failed build and a view of another class; deleting a null pane does
    // nothing.
    if (panel == nullptr) {
        delete pane;
        return nullptr;
    }
    // Filling waits until the view is built, since the controls are looked up by ID inside it.
    panel->FillFromOption(record, secondaryTipItem);
    return panel;
}
