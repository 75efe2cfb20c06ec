/*
 * Moves a comet option record's values into the page's controls and writes the user's changes
 * back. Filling finds each control by its ID, registers the panel as its receiver and sets its
 * value; later messages from those controls store the new value in the current record. A missing
 * control is reported and skipped, so the others still work.
 */
#include "layers/TCometOptionsPanel.h"

#include "core/LSender.h"
#include "core/UDebugging.h"
#include "layers/TPlanetOptionRecords.h"

namespace {

// The comets' tool tips: the items of list 4025, installed through 3025.
constexpr SInt16 kCometToolTipList = 3025;

// These codes serve twice: as pane IDs for the lookup and as the message numbers ReceiveMessage
// compares.
constexpr SInt32 kTailBox = FourCharCode("Tail");
constexpr SInt32 kQualityPopup = FourCharCode("Qual");
constexpr SInt32 kBrightnessSlider = FourCharCode("Brig");
constexpr SInt16 kTailTip = 1;
constexpr SInt16 kQualityTip = 3;
constexpr SInt16 kBrightnessTip = 5;

// The pane, with its tip and heard by the receiver; the assertion names
// what is missing.
LPane* CometControl(LView& panel, LReceiver* receiver, SInt32 paneID, SInt16 tipItem, const char* missing)
{
    LPane* pane = panel.FindPaneWithID(paneID);
    if (pane == nullptr) {
        SignalString_(missing);
        return nullptr;
    }
    pane->InstallToolTip(0, 0, kCometToolTipList, tipItem);
    // A pane that is no sender is still returned, but its changes won't reach the panel.
    if (auto* sender = dynamic_cast<LSender*>(pane))
        sender->AddReceiver(receiver);
    return pane;
}

} // namespace

TCometOptionsPanel::TCometOptionsPanel(LStream& stream) : TOptionsPanel(stream)
{
}

void* TCometOptionsPanel::CreateFromStream(LStream* stream)
{
    // The void pointer holds an LPane address, so it must be cast back to LPane first, not
    // directly to another class.
    return static_cast<LPane*>(new TCometOptionsPanel(*stream));
}

void TCometOptionsPanel::FillFromOption(TOption* record, SInt16 secondaryTipItem)
{
    // The cast is unchecked: the record must be a TCometOptionRecord.
    auto& comets = static_cast<TCometOptionRecord&>(*record);
    FillPageTabs(kCometPanelState);
    if (LPane* tail = CometControl(*this, this, kTailBox, kTailTip, "!(aCluster != 0)")) {
        tail->SetValue(comets.fTail ? 1 : 0);
        // A chart has no room for tails.
        if (gEditChartColours)
            tail->DisablePane();
    }
    if (LPane* quality = CometControl(*this, this, kQualityPopup, kQualityTip, "!(aControl != 0)"))
        quality->SetValue(comets.fQuality);
    // Kept as a member because ReceiveMessage asks the slider for its value.
    fBrightnessSlider =
        CometControl(*this, this, kBrightnessSlider, kBrightnessTip, "!(fBrightnessSlider != 0)");
    if (fBrightnessSlider != nullptr)
        fBrightnessSlider->SetValue(comets.fBrightness);
    TOptionsPanel::FillFromOption(record, secondaryTipItem);
}

// The slider sends itself rather than its value.
void TCometOptionsPanel::ReceiveMessage(SInt32 message, void* parameter)
{
    if (fOptionRecord == nullptr || parameter == nullptr
        || (message != kTailBox && message != kQualityPopup && message != kBrightnessSlider)) {
        TOptionsPanel::ReceiveMessage(message, parameter);
        return;
    }
    auto& comets = static_cast<TCometOptionRecord&>(*fOptionRecord);
    const SInt32 value = *static_cast<SInt32*>(parameter);
    // The test above lets only three messages through, so the last branch is the slider's.
    if (message == kTailBox)
        comets.fTail = value != 0;
    else if (message == kQualityPopup)
        comets.fQuality = value;
    else if (fBrightnessSlider != nullptr)
        comets.fBrightness = fBrightnessSlider->GetValue();
}
