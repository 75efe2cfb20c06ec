/*
 * Carries a custom catalogue's settings between its option record and the controls of its options
 * page, and draws the catalogue's legend. FillFromOption loads the controls and makes the panel
 * their receiver; after that ReceiveMessage writes a change straight into the record, telling the
 * controls apart by pane ID. Filling the legend and drawing it both switch the current resource
 * file, a setting shared by the whole program, and put the former one back.
 */
#include "layers/TCustomOptionsPanel.h"

#include "core/LSender.h"
#include "core/LString.h"
#include "core/UDebugging.h"
#include "layers/ScreenDepth.h"
#include "layers/TCustomCatalogueData.h"
#include "layers/TCustomLayerHandler.h"
#include "layers/TCustomOptions.h"
#include "renderer/TPictTexture.h"
#include "toolbox/TbResources.h"
#include "toolkit/CEditSlider.h"
#include "toolkit/TGreyTabView.h"

#include <algorithm>

namespace {

// The panel's tool tips.
constexpr SInt16 kCustomToolTipList = 3027;

constexpr SInt32 kTitleCaption = FourCharCode("Desc");
constexpr SInt32 kBrightnessSlider = FourCharCode("Brig");
constexpr SInt32 kLabelCountField = FourCharCode("Numb");
constexpr SInt32 kLimitBox = FourCharCode("Igno");
constexpr SInt32 kLegendPane = FourCharCode("Lege");
constexpr SInt32 kLegendTabs = FourCharCode("LeTa");
// The titles of the tabs shown in place of a legend.
constexpr SInt16 kLegendTabTitles = 2006;
// The pages those tabs turn.
constexpr SInt32 kLegendPages = FourCharCode("LePg");

// Brightness is worth a control only where colours can be scaled.
constexpr SInt16 kLeastDimmingDepth = 9;
// Brightness is stored as 16.16 fixed point: 65536 in the record is 1.0 on the slider, and the
// slider's top of 2.0 is 131072.
constexpr double kFixed16One = 65536.0;
constexpr double kBrightest = 2.0;

} // namespace

TCustomOptionsPanel::TCustomOptionsPanel(LStream& stream) : TOptionsPanel(stream)
{
}

void* TCustomOptionsPanel::CreateFromStream(LStream* stream)
{
    // The cast settles the address on the LPane part before the type is lost in void*, so whoever
    // turns the pointer back must take it as an LPane*.
    return static_cast<LPane*>(new TCustomOptionsPanel(*stream));
}

// Null when the panel has no record or one of another class, so callers test the result.
TCustomOptions* TCustomOptionsPanel::Custom() const
{
    return dynamic_cast<TCustomOptions*>(fOptionRecord);
}

void TCustomOptionsPanel::FillPane(SInt32 paneID, SInt32 value, SInt16 tipItem)
{
    LPane* pane = FindPaneWithID(paneID);
    if (pane == nullptr) {
        SignalString_("aPane == NULL");
        return;
    }
    // The value is set before the panel becomes a receiver, so that the first filling does not
    // come back as a change by the user.
    pane->SetValue(value);
    pane->InstallToolTip(0, 0, kCustomToolTipList, tipItem);
    // Not every pane need be a sender; one that is not gets its value and tool tip but reports
    // nothing.
    if (auto* sender = dynamic_cast<LSender*>(pane))
        sender->AddReceiver(this);
}

void TCustomOptionsPanel::FillBrightness(const TCustomOptions& custom)
{
    auto* slider = dynamic_cast<CEditSlider*>(FindPaneWithID(kBrightnessSlider));
    if (slider == nullptr) {
        SignalString_("fBrightnessSlider == NULL");
        return;
    }
    slider->SetRangeAndValue(custom.fBrightness / kFixed16One, 0.0, kBrightest);
    slider->InstallToolTip(0, 0, kCustomToolTipList, 1);
    slider->AddReceiver(this);
    // At lower depths the slider still shows the stored brightness but cannot be moved.
    if (gScreenDepth >= kLeastDimmingDepth)
        slider->EnablePane();
    else
        slider->DisablePane();
}

void TCustomOptionsPanel::FillFromOption(TOption* record, SInt16 secondaryTipItem)
{
    // The base goes first, because Custom reads fOptionRecord, which this class does not set
    // itself.
    TOptionsPanel::FillFromOption(record, secondaryTipItem);
    const TCustomOptions* custom = Custom();
    if (custom == nullptr)
        return;
    // Without a handler the brightness, count and limit are still filled from the record; just the
    // title and the legend, which need the catalogue's data, are left alone.
    const TCustomLayerHandler* handler = FindCustomHandler(custom->fLayerSerial);
    if (handler == nullptr)
        SignalString_("ourLayerHandler == NULL");
    if (LPane* caption = FindPaneWithID(kTitleCaption)) {
        // A Pascal string has one length byte, hence the cut at 255 characters.
        if (handler != nullptr)
            caption->SetDescriptor(LString255(handler->GetData()->GetTitle().substr(0, 255).c_str()).AsStringPtr());
    } else {
        SignalString_("aCaption == NULL");
    }
    FillBrightness(*custom);
    FillPane(kLabelCountField, custom->fLabelCount, 4);
    FillPane(kLimitBox, custom->fLimitByMagnitude ? 1 : 0, 3);
    if (handler != nullptr)
        FillLegend(handler->GetData()->GetResourceFile());
}

// The catalogue's legend picture where its own resources hold one, else
// the tabs; the other of the two is hidden. The tab titles may come from
// the catalogue's resources too.
void TCustomOptionsPanel::FillLegend(SInt16 resources)
{
    const SInt16 previous = TbCurrentResourceFile();
    Boolean hasLegend = false;
    // With no resource file of its own, the catalogue counts as having no legend and the tabs are
    // shown.
    if (resources > 0) {
        TbUseResourceFile(resources);
        // With loading off, the lookup tells whether the picture exists without reading its data.
        // The switch is global, so it must be turned on again right after, or later lookups would
        // get empty handles.
        TbSetResourceLoading(false);
        hasLegend = TbGetResourceInCurrentFile(kPictureResourceType, kLegendPictureID) != nullptr;
        TbSetResourceLoading(true);
    }
    auto* legend = dynamic_cast<TLegendPicture*>(FindPaneWithID(kLegendPane));
    auto* tabs = dynamic_cast<TGreyTabView*>(FindPaneWithID(kLegendTabs));
    if (hasLegend) {
        if (legend == nullptr)
            SignalString_("legend == NULL");
        else
            legend->SetResourceFile(resources);
    } else if (tabs == nullptr) {
        SignalString_("tabbedPane == NULL");
    } else {
        SetTabTitlesFromList(*tabs, kLegendTabTitles);
    }
    // Put back only after the tab titles are read; any earlier and titles in the catalogue's own
    // resources would be missed.
    TbUseResourceFile(previous);
    ShowOneOf(legend, hasLegend);
    ShowOneOf(tabs, !hasLegend);
    if (LPane* pages = FindPaneWithID(kLegendPages))
        ShowOneOf(pages, !hasLegend);
}

void TCustomOptionsPanel::ShowOneOf(LPane* pane, Boolean shown)
{
    // Lets FillLegend pass on panes that were not found or had the wrong class.
    if (pane == nullptr)
        return;
    if (shown)
        pane->ShowPane();
    else
        pane->HidePane();
}

void TCustomOptionsPanel::ReceiveMessage(SInt32 message, void* parameter)
{
    TCustomOptions* custom = Custom();
    // Without a custom record there is nothing to write to, so even this page's own messages go to
    // the base.
    if (custom == nullptr) {
        TOptionsPanel::ReceiveMessage(message, parameter);
        return;
    }
    // The edit slider's parameter is a code, not a pointer to a value.
    if (message == kBrightnessSlider) {
        if (auto* slider = dynamic_cast<CEditSlider*>(FindPaneWithID(kBrightnessSlider)))
            custom->fBrightness = SInt32(slider->GetEditSliderValue() * kFixed16One);
        return;
    }
    if (message == kLabelCountField) {
        if (LPane* field = FindPaneWithID(kLabelCountField))
            custom->fLabelCount = SInt16(std::clamp<SInt32>(field->GetValue(), 0, 32767));
        return;
    }
    // The box's parameter points to its new value, where 1 means checked. A message without a
    // parameter falls through to the base.
    if (message == kLimitBox && parameter != nullptr) {
        custom->fLimitByMagnitude = *static_cast<SInt32*>(parameter) == 1;
        return;
    }
    TOptionsPanel::ReceiveMessage(message, parameter);
}

TLegendPicture::TLegendPicture(LStream& stream) : LPicture(stream)
{
}

void* TLegendPicture::CreateFromStream(LStream* stream)
{
    return static_cast<LPane*>(new TLegendPicture(*stream));
}

// The catalogue's resources are current while the picture draws, so that
// its legend is found before any picture of that number in the program's
// own files.
void TLegendPicture::DrawContent()
{
    if (fResourceFileRefNum == 0) {
        SignalString_("fResouceFileRefNum == 0");
        return;
    }
    const SInt16 previous = TbCurrentResourceFile();
    TbUseResourceFile(fResourceFileRefNum);
    LPicture::DrawContent();
    TbUseResourceFile(previous);
}
