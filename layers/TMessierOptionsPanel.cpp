/*
 * Shows the deep-sky settings on a dialog page and writes each change straight into the option
 * record. FillFromOption comes first: it passes the record to the base panel, gives the controls
 * their values and tool tips, and makes this panel their receiver. A changed control then reaches
 * ReceiveMessage with its pane ID as the message, and that ID selects the field to set. Messages
 * that match no control of this page go on to the base panel.
 */
#include "layers/TMessierOptionsPanel.h"

#include "core/LSender.h"
#include "core/UDebugging.h"
#include "layers/ScreenDepth.h"
#include "layers/TMessierOptions.h"
#include "toolkit/CColorPopup.h"
#include "toolkit/CEditSlider.h"

namespace {

// The panel's tool tips: the items of list 4024, installed through 3024.
constexpr SInt16 kDeepSkyToolTipList = 3024;

// Each ID both finds a pane in the layout and identifies that pane's message, so the layout, the
// filling and ReceiveMessage all depend on the same values.
constexpr SInt32 kPicturesBox = FourCharCode("Pict");
constexpr SInt32 kQualityField = FourCharCode("Qual");
constexpr SInt32 kBrightnessSlider = FourCharCode("Brig");
constexpr SInt32 kIconsBox = FourCharCode("Icon");
constexpr SInt32 kOutlinesBox = FourCharCode("Outl");
constexpr SInt32 kOutlineColour = FourCharCode("OutC");
constexpr SInt32 kFillBox = FourCharCode("Fill");
constexpr SInt32 kFillColour = FourCharCode("FilC");
constexpr SInt32 kNumbersBox = FourCharCode("Numb");
constexpr SInt32 kNamesBox = FourCharCode("Name");

// Brightness is worth a control only where pictures can be dimmed.
constexpr SInt16 kLeastDimmingDepth = 9;
// One in 16.16 fixed point. A stored 0xE666 is 58982 and appears on the slider as 58982 / 65536,
// about 0.9.
constexpr double kFixed16One = 65536.0;

} // namespace

TMessierOptionsPanel::TMessierOptionsPanel(LStream& stream) : TOptionsPanel(stream)
{
}

void* TMessierOptionsPanel::CreateFromStream(LStream* stream)
{
    // The cast to LPane* must come before the conversion to void*. A base part can lie at another
    // address than the whole object, so the pointer has to be taken back as the type it was given
    // as.
    return static_cast<LPane*>(new TMessierOptionsPanel(*stream));
}

// Null when there is no record or it is of another class; callers must test for that.
TMessierOptions* TMessierOptionsPanel::DeepSky() const
{
    return dynamic_cast<TMessierOptions*>(fOptionRecord);
}

// A pane absent from the layout is skipped. On the first filling the value is set before this
// panel becomes a receiver, so that setting is not taken for a change by the user.
void TMessierOptionsPanel::FillPane(SInt32 paneID, SInt32 value, SInt16 tipItem)
{
    LPane* pane = FindPaneWithID(paneID);
    if (pane == nullptr)
        return;
    pane->SetValue(value);
    pane->InstallToolTip(0, 0, kDeepSkyToolTipList, tipItem);
    if (auto* sender = dynamic_cast<LSender*>(pane))
        sender->AddReceiver(this);
}

// Colours have their own path because SetValue takes a single integer.
void TMessierOptionsPanel::FillShapeColour(SInt32 paneID, const RGBColor& colour, SInt16 tipItem)
{
    auto* popup = dynamic_cast<CColorPopup*>(FindPaneWithID(paneID));
    if (popup == nullptr)
        return;
    popup->SetSwatchColor(colour);
    popup->InstallToolTip(0, 0, kDeepSkyToolTipList, tipItem);
    popup->AddReceiver(this);
}

void TMessierOptionsPanel::FillFromOption(TOption* record, SInt16 secondaryTipItem)
{
    // DeepSky reads the record held by the base panel, so the base has to be filled first.
    TOptionsPanel::FillFromOption(record, secondaryTipItem);
    const TMessierOptions* deepSky = DeepSky();
    if (deepSky == nullptr)
        return;
    FillPane(kPicturesBox, deepSky->fShowPictures, 1);
    FillPane(kQualityField, deepSky->fPictureQuality, 3);
    FillPane(kIconsBox, deepSky->fShowIcons, 7);
    FillPane(kNumbersBox, deepSky->fShowNumbers, 9);
    FillPane(kNamesBox, deepSky->fShowNames, 11);
    FillPane(kOutlinesBox, deepSky->fShowOutlines, 13);
    FillPane(kFillBox, deepSky->fFillShapes, 15);
    // The flag picks the half of each colour pair to show. ReceiveMessage passes the same flag to
    // the setters, so the half edited is the half on display as long as the flag stays the same.
    FillShapeColour(kOutlineColour, deepSky->OutlineColour(gEditChartColours), 14);
    FillShapeColour(kFillColour, deepSky->FillColour(gEditChartColours), 16);
    if (auto* slider = dynamic_cast<CEditSlider*>(FindPaneWithID(kBrightnessSlider))) {
        slider->SetRangeAndValue(deepSky->fPictureBrightness / kFixed16One, 0.0, 1.0);
        slider->InstallToolTip(0, 0, kDeepSkyToolTipList, 5);
        slider->AddReceiver(this);
    }
    EnablePictureControls();
}

// Charts have no pictures; an indexed screen cannot dim them.
void TMessierOptionsPanel::EnablePictureControls()
{
    // Both states are set explicitly, so filling the page again can also bring a disabled control
    // back.
    if (LPane* pictures = FindPaneWithID(kPicturesBox)) {
        if (gEditChartColours)
            pictures->DisablePane();
        else
            pictures->EnablePane();
    }
    if (LPane* brightness = FindPaneWithID(kBrightnessSlider)) {
        // At 8 bits the slider is disabled, from 9 bits on it is enabled. The stored brightness is
        // not changed by this.
        if (gScreenDepth >= kLeastDimmingDepth)
            brightness->EnablePane();
        else
            brightness->DisablePane();
    }
}

void TMessierOptionsPanel::ReceiveMessage(SInt32 message, void* parameter)
{
    TMessierOptions* deepSky = DeepSky();
    if (deepSky == nullptr) {
        TOptionsPanel::ReceiveMessage(message, parameter);
        return;
    }
    // The edit slider's parameter is a code, not a pointer to a value.
    if (message == kBrightnessSlider) {
        // The conversion drops the fraction: 0.5 on the slider is stored as 32768, 1.0 as 65536.
        if (auto* slider = dynamic_cast<CEditSlider*>(FindPaneWithID(kBrightnessSlider)))
            deepSky->fPictureBrightness = SInt32(slider->GetEditSliderValue() * kFixed16One);
        return;
    }
    if (message == kOutlineColour || message == kFillColour) {
        // The message doubles as the pane ID. Both colour controls are handled before parameter is
        // read, since their colour comes from the popup itself.
        auto* popup = dynamic_cast<CColorPopup*>(FindPaneWithID(message));
        if (popup == nullptr) {
            SignalString_("aColourControl == NULL");
            return;
        }
        RGBColor colour;
        popup->GetSwatchColor(colour);
        if (message == kOutlineColour)
            deepSky->SetOutlineColour(colour, gEditChartColours);
        else
            deepSky->SetFillColour(colour, gEditChartColours);
        return;
    }
    // Without a value there is nothing to dereference, so the base panel gets the message.
    if (parameter == nullptr) {
        TOptionsPanel::ReceiveMessage(message, parameter);
        return;
    }
    const SInt32 value = *static_cast<SInt32*>(parameter);
    switch (message) {
    // Exactly 1 means on; a 0 or a 2 would both store false.
    case kPicturesBox: deepSky->fShowPictures = value == 1; break;
    case kIconsBox: deepSky->fShowIcons = value == 1; break;
    case kOutlinesBox: deepSky->fShowOutlines = value == 1; break;
    case kFillBox: deepSky->fFillShapes = value == 1; break;
    case kNumbersBox: deepSky->fShowNumbers = value == 1; break;
    case kNamesBox: deepSky->fShowNames = value == 1; break;
    case kQualityField:
        // The number is taken from the field, not from the message's value.
        if (LPane* field = FindPaneWithID(kQualityField))
            deepSky->fPictureQuality = field->GetValue();
        break;
    default:
        TOptionsPanel::ReceiveMessage(message, parameter);
        break;
    }
}
