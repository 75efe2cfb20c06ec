/*
 * Shows a planet record's settings in the controls of a dialog page and writes changes straight
 * back into that record. FillFromOption stores the record pointer, then the Fill methods set the
 * controls and register the panel with them through Control. Messages then arrive in
 * ReceiveMessage, which offers them to the Take methods and passes what none of them claims to
 * TOptionsPanel. The panel keeps no copy of the settings, so a change is in the record once its
 * message is handled. Pane IDs double as message numbers, which lets a Take method find the sender
 * by its message.
 */
#include "layers/TPlanetOptionsPanel.h"

#include "core/LSender.h"
#include "core/UDebugging.h"
#include "core/ULightness.h"
#include "layers/TPlanetOptionRecords.h"
#include "toolkit/CColorPopup.h"

#include <iterator>
#include <utility>

namespace {

// The planets' tool tips: the items of list 4007, installed through 3007.
constexpr SInt16 kPlanetToolTipList = 3007;

constexpr SInt32 kNamesChoice = FourCharCode("Name");
constexpr SInt32 kSymbolsChoice = FourCharCode("Symb");
constexpr SInt32 kBothChoice = FourCharCode("Both");
constexpr SInt32 kLowAccuracyBox = FourCharCode("LowG");
constexpr SInt32 kFeaturesBox = FourCharCode("Feat");
constexpr SInt32 kPhasePopup = FourCharCode("Phas");
constexpr SInt32 kPathStepField = FourCharCode("Step");
constexpr SInt32 kBrightnessSlider = FourCharCode("Brig");
constexpr SInt32 kCelestialColour = FourCharCode("Cele");
constexpr SInt32 kLocalColour = FourCharCode("Loca");
// Boxes that only report their changes: the panel never sets them.
constexpr SInt32 kShadowSwitchBox = FourCharCode("ShSW");

// The Boolean settings with a check box each.
struct TPlanetBox {
    SInt32 paneID;
    // A pointer to member, so one loop can read or write a different setting for each row.
    Boolean TPlanetOptions::*field;
    SInt16 tipItem;
};

// Drives both directions: FillBoxes sets the boxes from these rows and TakeBox finds the field to
// change by the pane ID. A plain on/off setting needs just a row here. Tip item 0, as in the last
// row, means no tool tip.
constexpr TPlanetBox kPlanetBoxes[] = {
    {FourCharCode("Shad"), &TPlanetOptions::fShading, 2},
    {FourCharCode("EMTa"), &TPlanetOptions::fShowEclipses, 3},
    {kFeaturesBox, &TPlanetOptions::fFeatures, 17},
    {FourCharCode("Atmo"), &TPlanetOptions::fAtmosphere, 18},
    {FourCharCode("Grid"), &TPlanetOptions::fGrid, 6},
    {FourCharCode("SurG"), &TPlanetOptions::fSurfaceGrid, 7},
    {FourCharCode("Meri"), &TPlanetOptions::fMeridian, 9},
    {FourCharCode("Equa"), &TPlanetOptions::fEquator, 11},
    {FourCharCode("Pole"), &TPlanetOptions::fPoles, 13},
    {FourCharCode("GrNu"), &TPlanetOptions::fGridNumbers, 15},
    {FourCharCode("HigO"), &TPlanetOptions::fOrbitHighlight, 25},
    {FourCharCode("Asce"), &TPlanetOptions::fAscendingNodes, 26},
    {FourCharCode("DesN"), &TPlanetOptions::fDescendingNodes, 28},
    {FourCharCode("Peri"), &TPlanetOptions::fPerihelionMarks, 30},
    {FourCharCode("SPat"), &TPlanetOptions::fShowPaths, 32},
    {FourCharCode("Mark"), &TPlanetOptions::fPathMarks, 33},
    {FourCharCode("Date"), &TPlanetOptions::fPathDates, 34},
    {FourCharCode("Drop"), &TPlanetOptions::fDropFlag, 0},
};

constexpr SInt16 kNamesTip = 19;
constexpr SInt16 kSymbolsTip = 21;
constexpr SInt16 kBothTip = 23;
constexpr SInt16 kPhaseTip = 5;
constexpr SInt16 kStepTip = 35;
constexpr SInt16 kCelestialTip = 36;
constexpr SInt16 kLocalTip = 37;
constexpr SInt16 kBrightnessTip = 38;

// The phase pop-up lists the options in an order of its own, with two
// separators (items 3 and 5): item i shows option kPhaseOfItem[i].
constexpr SInt16 kPhaseOfItem[] = {0, 1, 6, 0, 2, 0, 3, 4, 5};
// Shown when the record's phase mode has no item; item 8 stands for option 5.
constexpr SInt16 kFallbackPhaseItem = 8;

// Reads the message parameter as a pointer to a 32-bit value; a null parameter counts as 0.
SInt32 ValueOf(void* parameter)
{
    return parameter != nullptr ? *static_cast<SInt32*>(parameter) : 0;
}

} // namespace

TPlanetOptionsPanel::TPlanetOptionsPanel(LStream& stream) : TOptionsPanel(stream)
{
}

void* TPlanetOptionsPanel::CreateFromStream(LStream* stream)
{
    // The cast to LPane* must come before the change to void*. In a class with several bases the
    // LPane part may lie at another address, and an untyped pointer can no longer be adjusted.
    return static_cast<LPane*>(new TPlanetOptionsPanel(*stream));
}

// Searches the table backwards, from option to item: option 6 gives item 2, option 2 gives item 4.
// Option 0 is refused outright, because the separators hold 0 and would otherwise match at item 3.
SInt16 TPlanetOptionsPanel::PhaseItemOfOption(SInt16 option)
{
    for (SInt16 item = 1; item < SInt16(std::size(kPhaseOfItem)); ++item) {
        if (kPhaseOfItem[item] == option && option != 0)
            return item;
    }
    SignalString_("Unknown phase options?!");
    return 0;
}

SInt16 TPlanetOptionsPanel::PhaseOptionOfItem(SInt16 item)
{
    // The range test comes first, as it guards the table access. Items 1 to 8 are in range, but
    // the separators 3 and 5 hold 0 and are reported like an unknown item.
    if (item < 1 || item >= SInt16(std::size(kPhaseOfItem)) || kPhaseOfItem[item] == 0) {
        SignalString_("Unknown phase options?!");
        return 0;
    }
    return kPhaseOfItem[item];
}

TPlanetOptionRecord& TPlanetOptionsPanel::Record() const
{
    // An unchecked downcast: the panel must have been filled with a TPlanetOptionRecord before
    // this is called. ReceiveMessage tests the pointer for that reason.
    return static_cast<TPlanetOptionRecord&>(*fOptionRecord);
}

void TPlanetOptionsPanel::FillFromOption(TOption* record, SInt16 secondaryTipItem)
{
    // Must come first: the Fill methods below reach the settings through Record(). Control also
    // registers the panel before a value is set, so a message sent during filling already finds
    // its record.
    fOptionRecord = record;
    FillPageTabs(kPlanetPanelState);
    FillLabelChoice();
    FillBoxes();
    FillValues();
    FillPathColours();
    TOptionsPanel::FillFromOption(record, secondaryTipItem);
}

LPane* TPlanetOptionsPanel::Control(SInt32 paneID, SInt16 tipItem)
{
    LPane* pane = FindPaneWithID(paneID);
    if (pane == nullptr)
        return nullptr;
    if (tipItem != 0)
        pane->InstallToolTip(0, 0, kPlanetToolTipList, tipItem);
    // A pane that is no LSender is still returned and can be set, but the panel hears nothing from
    // it.
    if (auto* sender = dynamic_cast<LSender*>(pane))
        sender->AddReceiver(this);
    return pane;
}

// A record that labels with neither names nor symbols shows names: some
// label must be chosen.
void TPlanetOptionsPanel::FillLabelChoice()
{
    TPlanetOptionRecord& record = Record();
    // This changes the record itself, not just the display, so opening the page can turn names on.
    if (!record.fNames && !record.fSymbols)
        record.fNames = true;
    const SInt32 chosen = record.fNames && record.fSymbols ? kBothChoice
                          : record.fSymbols                ? kSymbolsChoice
                                                           : kNamesChoice;
    for (const auto& [paneID, tip] : {std::pair{kNamesChoice, kNamesTip}, std::pair{kSymbolsChoice, kSymbolsTip},
                                      std::pair{kBothChoice, kBothTip}}) {
        // Just the chosen button gets 1; the other two are set to 0 explicitly, whatever the
        // layout gave them.
        if (LPane* choice = Control(paneID, tip))
            choice->SetValue(paneID == chosen ? 1 : 0);
    }
}

void TPlanetOptionsPanel::FillBoxes()
{
    for (const TPlanetBox& box : kPlanetBoxes) {
        if (LPane* control = Control(box.paneID, box.tipItem))
            control->SetValue(Record().*box.field ? 1 : 0);
    }
    // These report their changes but show their own state.
    Control(kShadowSwitchBox, 0);
    // Called for the registration alone: item 0 adds no tip, and the returned pane is not used.
    Control(kLowAccuracyBox, 0);
}

void TPlanetOptionsPanel::FillValues()
{
    TPlanetOptionRecord& record = Record();
    if (LPane* phases = Control(kPhasePopup, kPhaseTip)) {
        const SInt16 item = PhaseItemOfOption(record.fPhaseMode);
        // The fallback affects the display alone; the record keeps its unknown mode until an item
        // is picked.
        phases->SetValue(item != 0 ? item : kFallbackPhaseItem);
    }
    if (LPane* step = Control(kPathStepField, kStepTip))
        step->SetValue(record.fPathStep);
    if (LPane* brightness = Control(kBrightnessSlider, kBrightnessTip))
        brightness->SetValue(record.fBrightness);
}

// In chart view the swatches show and edit the chart colours.
void TPlanetOptionsPanel::FillPathColours()
{
    TPlanetOptionRecord& record = Record();
    // The colours are held by reference, so the table must not outlive the record; it is used up
    // within this method.
    const struct {
        SInt32 paneID;
        SInt16 tip;
        const RGBColor& colour;
    } swatches[] = {
        {kCelestialColour, kCelestialTip,
         gEditChartColours ? record.fChartCelestialPathColour : record.fCelestialPathColour},
        {kLocalColour, kLocalTip, gEditChartColours ? record.fChartLocalPathColour : record.fLocalPathColour},
    };
    for (const auto& swatch : swatches) {
        if (auto* popup = dynamic_cast<CColorPopup*>(Control(swatch.paneID, swatch.tip)))
            popup->SetSwatchColor(swatch.colour);
    }
}

void TPlanetOptionsPanel::ReceiveMessage(SInt32 message, void* parameter)
{
    // Without a record there is nothing to edit, and page tabs concern the dialog rather than a
    // setting, so the base class handles both.
    if (fOptionRecord == nullptr || message == kPageTabs) {
        TOptionsPanel::ReceiveMessage(message, parameter);
        return;
    }
    // Handled before the parameter is read as a number, since the colour is fetched from the
    // pop-up itself.
    if (message == kCelestialColour || message == kLocalColour) {
        TakePathColour(message);
        return;
    }
    const SInt32 value = ValueOf(parameter);
    if (TakeLabelChoice(message) || TakeBox(message, value))
        return;
    if (!TakeValue(message, value))
        TOptionsPanel::ReceiveMessage(message, parameter);
}

// Only the button turned on speaks for the choice.
Boolean TPlanetOptionsPanel::TakeLabelChoice(SInt32 message)
{
    if (message != kNamesChoice && message != kSymbolsChoice && message != kBothChoice)
        return false;
    LPane* choice = FindPaneWithID(message);
    // A button going off is still claimed with true, so the message ends here and the record is
    // left to the button that goes on.
    if (choice == nullptr || choice->GetValue() != 1)
        return true;
    // Names leaves symbols off, Symbols leaves names off, and Both passes both tests and sets the
    // two flags.
    Record().fNames = message != kSymbolsChoice;
    Record().fSymbols = message != kNamesChoice;
    return true;
}

Boolean TPlanetOptionsPanel::TakeBox(SInt32 message, SInt32 value)
{
    if (message == kLowAccuracyBox) {
        Record().fLowGradeAccuracy = value == 0;
        return true;
    }
    // This box has no row in kPlanetBoxes, because FillBoxes would then set it; its change is
    // taken here instead.
    if (message == kShadowSwitchBox) {
        Record().fShadowSwitch = value != 0;
        return true;
    }
    for (const TPlanetBox& box : kPlanetBoxes) {
        if (box.paneID != message)
            continue;
        Record().*box.field = value != 0;
        // The phase options that need surface pictures follow the features.
        if (message == kFeaturesBox) {
            // The field is already changed at this point, so the redraw sees the new state.
            if (LPane* phases = FindPaneWithID(kPhasePopup))
                phases->InvalidateFrame();
        }
        return true;
    }
    return false;
}

// The number field and the slider send themselves, not a value: their
// values are read from the panes.
Boolean TPlanetOptionsPanel::TakeValue(SInt32 message, SInt32 value)
{
    if (message == kPhasePopup) {
        LPane* phases = FindPaneWithID(kPhasePopup);
        // The pane's own value goes before the one sent, which serves if the pane is missing. Item
        // 4, for example, becomes option 2.
        const SInt16 option = PhaseOptionOfItem(SInt16(phases != nullptr ? phases->GetValue() : value));
        // A separator or unknown item gives 0 and leaves the old mode in place.
        if (option != 0)
            Record().fPhaseMode = option;
        return true;
    }
    if (message == kPathStepField || message == kBrightnessSlider) {
        LPane* pane = FindPaneWithID(message);
        if (pane == nullptr) {
            SignalString_(message == kPathStepField ? "anIntegerField == NULL" : "!(fBrightnessSlider != 0)");
            return true;
        }
        // The step is kept and stored as 16 bits, so the cast expects a field value within that
        // range; the brightness keeps its full 32 bits.
        if (message == kPathStepField)
            Record().fPathStep = SInt16(pane->GetValue());
        else
            Record().fBrightness = pane->GetValue();
        return true;
    }
    return false;
}

// The colour edited is the one shown (the chart colour in chart view); the
// other follows as its lightness inverse.
void TPlanetOptionsPanel::TakePathColour(SInt32 message)
{
    // A missing pane and a pane of another type both end up null here, and the record stays
    // unchanged.
    auto* popup = dynamic_cast<CColorPopup*>(FindPaneWithID(message));
    if (popup == nullptr)
        return;
    TPlanetOptionRecord& record = Record();
    const Boolean celestial = message == kCelestialColour;
    RGBColor& normal = celestial ? record.fCelestialPathColour : record.fLocalPathColour;
    RGBColor& chart = celestial ? record.fChartCelestialPathColour : record.fChartLocalPathColour;
    // These are references into the record, so the writes below change it directly. For the
    // celestial colour in chart view, edited is fChartCelestialPathColour and other is
    // fCelestialPathColour.
    RGBColor& edited = gEditChartColours ? chart : normal;
    RGBColor& other = gEditChartColours ? normal : chart;
    popup->GetSwatchColor(edited);
    // Copied first because InvertLightness works in place. Updating the other colour also matters
    // for saving: the stream holds just the normal colours, so a chart edit is kept through its
    // inverse.
    other = edited;
    InvertLightness(other);
}
