/*
 * Connects the controls of the star options panel with a TStarOptions record. FillFromOption
 * copies the record into the panes and makes the panel a receiver of their messages;
 * ReceiveMessage then writes each change straight into the record. The same four-character
 * constants serve as pane IDs and as message numbers, so a pane's two numbers must agree. Panes
 * absent from the layout are skipped.
 */
#include "layers/TStarOptionsPanel.h"

#include "core/LSender.h"
#include "layers/ScreenDepth.h"
#include "layers/TStarOptions.h"

namespace {

// The panel's tool tips: the items of list 4008, installed through 3008.
constexpr SInt16 kStarToolTipList = 3008;

constexpr SInt32 kColoursBox = FourCharCode("SCol");
constexpr SInt32 kNameCountField = FourCharCode("Numb");
constexpr SInt32 kStandardRadio = FourCharCode("Stan");
constexpr SInt32 kCustomRadio = FourCharCode("Cust");
constexpr SInt32 kProperBox = FourCharCode("Prop");
constexpr SInt32 kBayerBox = FourCharCode("Baye");
constexpr SInt32 kFlamsteedBox = FourCharCode("Flam");
constexpr SInt32 kConstellationBox = FourCharCode("Cons");
constexpr SInt32 kMagnitudesBox = FourCharCode("Magn");
constexpr SInt32 kAntiAliasBox = FourCharCode("Anti");
constexpr SInt32 kCustomPartsView = FourCharCode("CusV");

// Colours need more than the 256 of an indexed screen.
constexpr SInt16 kLeastColourDepth = 9;

} // namespace

TStarOptionsPanel::TStarOptionsPanel(LStream& stream) : TOptionsPanel(stream)
{
}

void* TStarOptionsPanel::CreateFromStream(LStream* stream)
{
    // The cast to LPane* comes before the type is lost in void*, so the pointer has to be taken
    // back as an LPane*. With several base classes the two addresses can differ.
    return static_cast<LPane*>(new TStarOptionsPanel(*stream));
}

TStarOptions* TStarOptionsPanel::Stars() const
{
    // Gives null for a missing record and for one of another type, which is why callers test the
    // result.
    return dynamic_cast<TStarOptions*>(fOptionRecord);
}

void TStarOptionsPanel::FillPane(SInt32 paneID, SInt32 value, SInt16 tipItem)
{
    LPane* pane = FindPaneWithID(paneID);
    if (pane == nullptr)
        return;
    // The value is set before this call adds the panel as a receiver, so the first filling is not
    // taken for a change by the user.
    pane->SetValue(value);
    pane->InstallToolTip(0, 0, kStarToolTipList, tipItem);
    if (auto* sender = dynamic_cast<LSender*>(pane))
        sender->AddReceiver(this);
}

// The smooth style's check box shows the record too, so that the panel
// never offers a state the record does not have.
void TStarOptionsPanel::FillFromOption(TOption* record, SInt16 secondaryTipItem)
{
    TOptionsPanel::FillFromOption(record, secondaryTipItem);
    const TStarOptions* stars = Stars();
    if (stars == nullptr)
        return;
    FillPane(kColoursBox, stars->fStarColours, 1);
    FillPane(kNameCountField, stars->fNameCount, 3);
    FillPane(kStandardRadio, stars->fStandardLabels ? 1 : 0, 5);
    FillPane(kCustomRadio, stars->fStandardLabels ? 0 : 1, 7);
    FillPane(kProperBox, stars->fProperNames, 11);
    FillPane(kBayerBox, stars->fBayerLetters, 13);
    FillPane(kFlamsteedBox, stars->fFlamsteedNumbers, 15);
    FillPane(kConstellationBox, stars->fConstellation, 17);
    FillPane(kMagnitudesBox, stars->fMagnitudes, 9);
    // This box is filled by hand because FillPane would also install a tool tip.
    if (LPane* anti = FindPaneWithID(kAntiAliasBox)) {
        anti->SetValue(stars->fAntiAliasing ? 1 : 0);
        if (auto* sender = dynamic_cast<LSender*>(anti))
            sender->AddReceiver(this);
    }
    EnableColourBox();
    EnableCustomParts();
}

void TStarOptionsPanel::EnableColourBox()
{
    LPane* box = FindPaneWithID(kColoursBox);
    if (box == nullptr)
        return;
    if (gScreenDepth >= kLeastColourDepth)
        box->EnablePane();
    else
        box->DisablePane();
}

void TStarOptionsPanel::EnableCustomParts()
{
    LPane* parts = FindPaneWithID(kCustomPartsView);
    const TStarOptions* stars = Stars();
    if (parts == nullptr || stars == nullptr)
        return;
    if (stars->fStandardLabels)
        parts->DisablePane();
    else
        parts->EnablePane();
}

void TStarOptionsPanel::DrawContent()
{
    // The depth is looked at again on every draw, so a box enabled at 16 bits is disabled at the
    // next draw after a switch to 8. The record's colour setting is not touched.
    EnableColourBox();
    TOptionsPanel::DrawContent();
}

void TStarOptionsPanel::ReceiveMessage(SInt32 message, void* parameter)
{
    TStarOptions* stars = Stars();
    if (stars == nullptr || parameter == nullptr) {
        TOptionsPanel::ReceiveMessage(message, parameter);
        return;
    }
    const SInt32 value = *static_cast<SInt32*>(parameter);
    switch (message) {
    case kNameCountField:
        // The count is taken from the field itself and not from the message's value.
        if (LPane* field = FindPaneWithID(kNameCountField))
            stars->fNameCount = SInt16(field->GetValue());
        break;
    case kColoursBox: stars->fStarColours = value != 0; break;
    case kProperBox: stars->fProperNames = value != 0; break;
    case kBayerBox: stars->fBayerLetters = value != 0; break;
    case kFlamsteedBox: stars->fFlamsteedNumbers = value != 0; break;
    case kConstellationBox: stars->fConstellation = value != 0; break;
    case kMagnitudesBox: stars->fMagnitudes = value != 0; break;
    case kAntiAliasBox: stars->fAntiAliasing = value == 1; break;
    case kStandardRadio:
    case kCustomRadio:
        // Only the button being switched on counts. Choosing custom labels may bring a 1 from the
        // custom button and a 0 from the standard one; the 0 is ignored, so their order does not
        // matter.
        if (value == 1) {
            stars->fStandardLabels = message == kStandardRadio;
            EnableCustomParts();
        }
        break;
    default:
        TOptionsPanel::ReceiveMessage(message, parameter);
        break;
    }
}
