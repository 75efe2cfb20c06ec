/*
 * Moves the settings of a guide record into the controls of its options page and writes each
 * change straight back into the record. FillFromOption does the first, ReceiveMessage the second;
 * both identify a control by its four-character pane ID, which is also the message it sends. After
 * either, the shown box is enabled or disabled to suit the record. Whatever the page does not know
 * itself goes to the common panel class.
 */
#include "layers/TGuideOptionsPanel.h"

#include "core/UDebugging.h"
#include "core/ULightness.h"
#include "layers/PanelControls.h"
#include "layers/TGuideOptions.h"

#include <algorithm>
#include <iterator>

namespace {

// The panel's tool tips: items of list 4004, installed through 3004.
constexpr SInt16 kGuideTips = 3004;

// Each of these IDs serves twice, to find a pane when filling and as a case label in
// ReceiveMessage, so it must match the panel's layout.
constexpr SInt32 kGridColourPopup = FourCharCode("GCol");
constexpr SInt32 kHighlightColourPopup = FourCharCode("ECol");
constexpr SInt32 kPolesBox = FourCharCode("Pole");
constexpr SInt32 kEquatorBox = FourCharCode("Equa");
constexpr SInt32 kMeridianBox = FourCharCode("Meri");
constexpr SInt32 kPlaneBox = FourCharCode("Plan");
constexpr SInt32 kGridBox = FourCharCode("Grid");
constexpr SInt32 kNumbersBox = FourCharCode("NumG");

// The resolution radio buttons, coarse first, with their tips.
struct TResolutionButton {
    SInt32 paneID;
    UInt8 resolution;
    SInt16 tipItem;
};
// Used in both directions: filling compares each entry's resolution with the record's, and a
// message is looked up by pane ID. A new resolution needs just a row here as far as this page
// goes.
constexpr TResolutionButton kResolutionButtons[] = {
    {FourCharCode("Coar"), gridResolution_Coarse, 18},
    {FourCharCode("Medi"), gridResolution_Medium, 16},
    {FourCharCode("Fine"), gridResolution_Fine, 14},
    {FourCharCode("XFin"), gridResolution_ExtraFine, 12},
};

constexpr SInt16 kGridColourTip = 22;
constexpr SInt16 kHighlightColourTip = 24;
constexpr SInt16 kMeridianTip = 9;
constexpr SInt16 kPlaneTip = 10;
constexpr SInt16 kGridTip = 11;
constexpr SInt16 kNumbersTip = 20;

} // namespace

TGuideOptionsPanel::TGuideOptionsPanel(LStream& stream) : TOptionsPanel(stream)
{
}

void* TGuideOptionsPanel::CreateFromStream(LStream* stream)
{
    // The cast to LPane comes before the pointer loses its type, so the caller receives the
    // address of the LPane part, which may differ from that of the whole object.
    return static_cast<LPane*>(new TGuideOptionsPanel(*stream));
}

// Gives null when there is no record or it is not a guide's; callers must test for that.
TGuideOptions* TGuideOptionsPanel::Guide() const
{
    return dynamic_cast<TGuideOptions*>(fOptionRecord);
}

void TGuideOptionsPanel::FillPane(SInt32 paneID, SInt32 value, SInt16 tipItem)
{
    FillPanelControl(this, this, paneID, value, kGuideTips, tipItem);
}

void TGuideOptionsPanel::FillColour(SInt32 paneID, const RGBColor& colour, const RGBColor& inverted,
                                    SInt16 tipItem)
{
    FillPanelColour(this, this, paneID, colour, inverted, kGuideTips, tipItem);
}

void TGuideOptionsPanel::FillFromOption(TOption* record, SInt16 secondaryTipItem)
{
    // Guide() looks at fOptionRecord, not at the argument, so the common fill has to run first.
    TOptionsPanel::FillFromOption(record, secondaryTipItem);
    const TGuideOptions* guide = Guide();
    if (guide == nullptr)
        return;
    FillColour(kGridColourPopup, guide->fGridColour, guide->fGridColourInverted, kGridColourTip);
    FillColour(kHighlightColourPopup, guide->fHighlightColour, guide->fHighlightColourInverted,
               kHighlightColourTip);
    FillPane(kPolesBox, guide->fShowPoles, guide->fPoleTipItem);
    FillPane(kEquatorBox, guide->fShowEquator, guide->fEquatorTipItem);
    FillPane(kMeridianBox, guide->fShowMeridian, kMeridianTip);
    FillPane(kPlaneBox, guide->fShowPlane, kPlaneTip);
    FillPane(kGridBox, guide->fShowGrid, kGridTip);
    // At most one button can match. A record at Fine gives the four buttons 0, 0, 1, 0.
    for (const TResolutionButton& button : kResolutionButtons)
        FillPane(button.paneID, guide->fGridResolution == button.resolution ? 1 : 0, button.tipItem);
    FillPane(kNumbersBox, guide->fShowNumbers, kNumbersTip);
    EnableShownBox();
}

// Showing a guide that draws nothing would only confuse: the shown box
// waits until some part is chosen.
void TGuideOptionsPanel::EnableShownBox()
{
    const TGuideOptions* guide = Guide();
    LPane* box = FindPaneWithID(kShownBox);
    if (box == nullptr) {
        SignalString_("aControl == NULL");
        return;
    }
    // A missing record counts as showing nothing and disables the box.
    if (guide != nullptr && guide->IsAnythingShown())
        box->EnablePane();
    else
        box->DisablePane();
}

void TGuideOptionsPanel::ReceiveMessage(SInt32 message, void* parameter)
{
    TGuideOptions* guide = Guide();
    // A message without a parameter must not reach the line that reads a value through it, so the
    // common class gets it.
    if (guide == nullptr || parameter == nullptr) {
        TOptionsPanel::ReceiveMessage(message, parameter);
        return;
    }
    const SInt32 value = *static_cast<SInt32*>(parameter);
    switch (message) {
    // The new colour is read from the popup itself rather than from the value. gEditChartColours
    // tells which half of the pair was on view, and so which half is stored as picked.
    case kGridColourPopup: guide->SetGridColour(PanelColour(this, kGridColourPopup), gEditChartColours); break;
    case kHighlightColourPopup:
        guide->SetHighlightColour(PanelColour(this, kHighlightColourPopup), gEditChartColours);
        break;
    case kPolesBox: guide->fShowPoles = value != 0; break;
    case kEquatorBox: guide->fShowEquator = value != 0; break;
    case kMeridianBox: guide->fShowMeridian = value != 0; break;
    case kPlaneBox: guide->fShowPlane = value != 0; break;
    case kGridBox: guide->fShowGrid = value != 0; break;
    case kNumbersBox: guide->fShowNumbers = value != 0; break;
    default: {
        const auto* button = std::find_if(std::begin(kResolutionButtons), std::end(kResolutionButtons),
                                          [message](const TResolutionButton& b) { return b.paneID == message; });
        if (button != std::end(kResolutionButtons)) {
            // Only the button switched on sets the resolution. Going from Fine to Medium, a
            // message with 0 from the Fine button must not write Fine back.
            if (value == 1)
                guide->fGridResolution = button->resolution;
        } else {
            TOptionsPanel::ReceiveMessage(message, parameter);
        }
        break;
    }
    }
    // Reached after handled and passed-on messages alike, so clearing the last drawn part disables
    // the shown box at once.
    EnableShownBox();
}
