/*
 * Connects the constellation page of the Options dialog with its option record: FillFromOption
 * puts the record into the controls, and ReceiveMessage writes each change straight back. The pane
 * IDs double as message numbers, so one constant both finds a control and recognises its report.
 * The four highlight boxes stand apart, as they read and change the preferences instead of the
 * record. Colours are inverted on the way in and out while chart colours are edited, so the record
 * keeps the plain ones.
 */
#include "layers/TConstellationOptionsPanel.h"

#include "core/LSender.h"
#include "core/UDebugging.h"
#include "core/ULightness.h"
#include "layers/ScreenDepth.h"
#include "layers/TConstellationOptions.h"
#include "layers/TPreferences.h"
#include "layers/TSkyViewHost.h"
#include "toolkit/CColorPopup.h"

namespace {

// The panel's tool tips: items of list 4002 (installed through 3002); the
// highlight boxes share those of the highlight dialog, list 4028.
constexpr SInt16 kPanelTips = 3002;
constexpr SInt16 kHighlightTips = 3028;

constexpr SInt32 kZodiacBox = FourCharCode("Zodi");
constexpr SInt32 kLinesBox = FourCharCode("Figu");
constexpr SInt32 kLineColourPopup = FourCharCode("SCol");
constexpr SInt32 kFirstSetRadio = FourCharCode("Klev");
constexpr SInt32 kSecondSetRadio = FourCharCode("AsFg");
constexpr SInt32 kPicturesBox = FourCharCode("Pict");
constexpr SInt32 kQualityPopup = FourCharCode("Qual");
constexpr SInt32 kBrightnessSlider = FourCharCode("Brig");
constexpr SInt32 kBoundariesBox = FourCharCode("Boun");
constexpr SInt32 kBoundaryColourPopup = FourCharCode("Col2");
constexpr SInt32 kCommonRadio = FourCharCode("Comm");
constexpr SInt32 kLatinRadio = FourCharCode("Astr");
constexpr SInt32 kBothRadio = FourCharCode("Both");
// The highlight of a selected constellation: names, boundaries, lines,
// picture, in the order of the preferences' flags.
constexpr SInt32 kHighlightBoxes[] = {FourCharCode("SeNa"), FourCharCode("SeBo"), FourCharCode("SeSt"),
                                      FourCharCode("SePi")};

// Pictures are dimmed only on screens of more than 256 colours.
constexpr SInt16 kLeastDimmingDepth = 9;

// Null without a sky view host. The highlight boxes are then filled as off, and changes to them
// are dropped.
TPreferences* KeptPreferences()
{
    return gSkyViewHost != nullptr ? gSkyViewHost->GetPreferencesToKeep() : nullptr;
}

} // namespace

TConstellationOptionsPanel::TConstellationOptionsPanel(LStream& stream) : TOptionsPanel(stream)
{
}

void* TConstellationOptionsPanel::CreateFromStream(LStream* stream)
{
    // The pointer becomes an LPane* before it loses its type, because a void* must be cast back to
    // the very type it came from; with several base classes the addresses can differ.
    return static_cast<LPane*>(new TConstellationOptionsPanel(*stream));
}

TConstellationOptions* TConstellationOptionsPanel::Constellations() const
{
    // Null when there is no record or it is of another class; the callers then leave the
    // constellation controls alone.
    return dynamic_cast<TConstellationOptions*>(fOptionRecord);
}

void TConstellationOptionsPanel::FillPane(SInt32 paneID, SInt32 value, SInt16 tipList, SInt16 tipItem)
{
    LPane* pane = FindPaneWithID(paneID);
    // A missing pane is reported and passed over, so the other controls are still filled.
    if (pane == nullptr) {
        SignalString_("aPane == NULL");
        return;
    }
    // The value is set before the panel is added as a receiver, so a control it does not yet
    // listen to cannot report this filling as a user's change.
    pane->SetValue(value);
    pane->InstallToolTip(0, 0, tipList, tipItem);
    // Not each pane need be a sender; the cast finds those that are, and the others are only
    // filled.
    if (auto* sender = dynamic_cast<LSender*>(pane))
        sender->AddReceiver(this);
}

void TConstellationOptionsPanel::FillColour(SInt32 paneID, const RGBColor& colour, const RGBColor& inverted,
                                            SInt16 tipItem)
{
    // The cast gives null both for a missing pane and for one of another class, so both end in the
    // same report.
    auto* popup = dynamic_cast<CColorPopup*>(FindPaneWithID(paneID));
    if (popup == nullptr) {
        SignalString_("aPane == NULL");
        return;
    }
    popup->SetSwatchColor(gEditChartColours ? inverted : colour);
    popup->InstallToolTip(0, 0, kPanelTips, tipItem);
    popup->AddReceiver(this);
}

// The colour as the record keeps it: the pop-up shows the chart twin while
// chart colours are edited.
RGBColor TConstellationOptionsPanel::TakenColour(SInt32 paneID)
{
    RGBColor colour{};
    if (auto* popup = dynamic_cast<CColorPopup*>(FindPaneWithID(paneID)))
        popup->GetSwatchColor(colour);
    // Inverting a second time brings the chart twin back to the plain colour; the record's setter
    // then derives the twin afresh.
    if (gEditChartColours)
        InvertLightness(colour);
    return colour;
}

void TConstellationOptionsPanel::FillFromOption(TOption* record, SInt16 secondaryTipItem)
{
    // Has to come first: Constellations() looks at fOptionRecord, which this class does not set
    // itself.
    TOptionsPanel::FillFromOption(record, secondaryTipItem);
    const TConstellationOptions* options = Constellations();
    if (options == nullptr)
        return;
    FillPane(kZodiacBox, options->fZodiacOnly, kPanelTips, 1);
    FillPane(kLinesBox, options->fShowLines, kPanelTips, 3);
    FillColour(kLineColourPopup, options->fLineColour, options->fLineColourInverted, 4);
    // The two radio buttons get opposite values, so exactly one of them is on.
    FillPane(kFirstSetRadio, options->fFirstLineSet ? 1 : 0, kPanelTips, 6);
    FillPane(kSecondSetRadio, options->fFirstLineSet ? 0 : 1, kPanelTips, 8);
    FillPane(kBoundariesBox, options->fShowBoundaries, kPanelTips, 10);
    FillColour(kBoundaryColourPopup, options->fBoundaryColour, options->fBoundaryColourInverted, 11);
    // Three radio buttons stand for two flags. With fCommonNames true and fLatinNames false, only
    // this one gets 1; with both true, only kBothRadio does; with both false, all three are off.
    FillPane(kCommonRadio, options->fCommonNames && !options->fLatinNames, kPanelTips, 13);
    FillPane(kLatinRadio, options->fLatinNames && !options->fCommonNames, kPanelTips, 15);
    FillPane(kBothRadio, options->fLatinNames && options->fCommonNames, kPanelTips, 17);
    FillPane(kPicturesBox, options->fShowPictures, kPanelTips, 19);
    FillPane(kQualityPopup, options->fPictureQuality, kPanelTips, 21);
    FillPane(kBrightnessSlider, options->fPictureBrightness, kPanelTips, 23);
    if (LPane* slider = FindPaneWithID(kBrightnessSlider)) {
        // A depth of 8 bits, 256 colours, disables the slider and 16 enables it. The stored
        // brightness is shown either way and is not changed.
        if (gScreenDepth >= kLeastDimmingDepth)
            slider->EnablePane();
        else
            slider->DisablePane();
    }
    const TPreferences* prefs = KeptPreferences();
    // The index ties three things together: box, preference flag and tip item, the last running
    // from 4 to 7. Reordering the boxes would switch the wrong flags.
    for (int i = 0; i < 4; ++i)
        FillPane(kHighlightBoxes[i], prefs != nullptr && prefs->fConstellationFlags[i], kHighlightTips, SInt16(4 + i));
    EnableZodiacBox();
}

// The zodiac box can be used only while the constellations are shown, so this runs after filling
// and after each change of the shown box.
void TConstellationOptionsPanel::EnableZodiacBox()
{
    LPane* box = FindPaneWithID(kZodiacBox);
    const TConstellationOptions* options = Constellations();
    if (box == nullptr || options == nullptr)
        return;
    if (options->fShown)
        box->EnablePane();
    else
        box->DisablePane();
}

void TConstellationOptionsPanel::ReceiveMessage(SInt32 message, void* parameter)
{
    TConstellationOptions* options = Constellations();
    // Without a record or a value there is nothing to store here, and the null parameter must not
    // reach the dereference below.
    if (options == nullptr || parameter == nullptr) {
        TOptionsPanel::ReceiveMessage(message, parameter);
        return;
    }
    // The parameter is read as an SInt32 before the message is known, so a control reporting to
    // this panel has to pass a pointer to one.
    const SInt32 value = *static_cast<SInt32*>(parameter);
    for (int i = 0; i < 4; ++i) {
        if (message == kHighlightBoxes[i]) {
            // Highlight changes end here and do not reach the base class, as they concern no
            // option record.
            if (TPreferences* prefs = KeptPreferences())
                prefs->fConstellationFlags[i] = value != 0;
            return;
        }
    }
    switch (message) {
    case kZodiacBox: options->fZodiacOnly = value != 0; break;
    case kLinesBox: options->fShowLines = value != 0; break;
    case kBoundariesBox: options->fShowBoundaries = value != 0; break;
    case kPicturesBox: options->fShowPictures = value != 0; break;
    case kQualityPopup: options->fPictureQuality = value; break;
    case kBrightnessSlider: options->fPictureBrightness = value; break;
    // The message's value is not used for colours; the colour is fetched from the pop-up itself.
    case kLineColourPopup: options->SetLineColour(TakenColour(kLineColourPopup)); break;
    case kBoundaryColourPopup: options->SetBoundaryColour(TakenColour(kBoundaryColourPopup)); break;
    case kFirstSetRadio:
    case kSecondSetRadio:
        // Only the button being switched on counts. A report of 0 from the other one is ignored,
        // so the order of the two reports does not matter.
        if (value == 1)
            options->fFirstLineSet = message == kFirstSetRadio;
        break;
    case kCommonRadio:
    case kLatinRadio:
    case kBothRadio:
        if (value == 1) {
            // The reverse of the filling: kCommonRadio gives common true and Latin false,
            // kLatinRadio the opposite, and kBothRadio differs from both IDs and so sets both
            // flags.
            options->fCommonNames = message != kLatinRadio;
            options->fLatinNames = message != kCommonRadio;
        }
        break;
    case kShownBox:
        // The base class takes the change first, because EnableZodiacBox then reads fShown from
        // the record.
        TOptionsPanel::ReceiveMessage(message, parameter);
        EnableZodiacBox();
        break;
    default:
        TOptionsPanel::ReceiveMessage(message, parameter);
        break;
    }
}
