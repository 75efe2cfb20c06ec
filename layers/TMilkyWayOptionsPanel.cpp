/*
 * Shows a Milky Way record's fill colour and hide flag and writes the user's changes straight back
 * into it. FillFromOption sets the controls and makes the panel their receiver; ReceiveMessage
 * then takes the two controls' messages and passes others to the base panel.
 */
#include "layers/TMilkyWayOptionsPanel.h"

#include "core/LSender.h"
#include "core/UDebugging.h"
#include "layers/TMilkyWayOptions.h"
#include "toolkit/CColorPopup.h"

namespace {

// The panel's tool tips: the items of list 4019, installed through 3019.
constexpr SInt16 kMilkyWayToolTipList = 3019;
constexpr SInt16 kColourTip = 1;
constexpr SInt16 kHideTip = 2;

constexpr SInt32 kColourControl = FourCharCode("MCol");
constexpr SInt32 kHideBox = FourCharCode("Hide");

} // namespace

TMilkyWayOptionsPanel::TMilkyWayOptionsPanel(LStream& stream) : TOptionsPanel(stream)
{
}

void* TMilkyWayOptionsPanel::CreateFromStream(LStream* stream)
{
    // The result is a bare address, so the cast fixes which part of the object it points at; it
    // must be turned back through LPane.
    return static_cast<LPane*>(new TMilkyWayOptionsPanel(*stream));
}

TMilkyWayOptions* TMilkyWayOptionsPanel::MilkyWay() const
{
    // Null without a record and also for a record of another class, which leaves just the base
    // panel's behaviour.
    return dynamic_cast<TMilkyWayOptions*>(fOptionRecord);
}

void TMilkyWayOptionsPanel::FillFromOption(TOption* record, SInt16 secondaryTipItem)
{
    // The base call must come first: it stores fOptionRecord, which MilkyWay reads.
    TOptionsPanel::FillFromOption(record, secondaryTipItem);
    const TMilkyWayOptions* milkyWay = MilkyWay();
    if (milkyWay == nullptr)
        return;
    if (auto* colour = dynamic_cast<CColorPopup*>(FindPaneWithID(kColourControl))) {
        colour->SetSwatchColor(gEditChartColours ? milkyWay->fChartColour : milkyWay->fColour);
        colour->InstallToolTip(0, 0, kMilkyWayToolTipList, kColourTip);
        colour->AddReceiver(this);
    } else {
        SignalString_("fColourControl == NULL");
    }
    if (LPane* hide = FindPaneWithID(kHideBox)) {
        hide->SetValue(milkyWay->fHideWhenNarrow ? 1 : 0);
        hide->InstallToolTip(0, 0, kMilkyWayToolTipList, kHideTip);
        if (auto* sender = dynamic_cast<LSender*>(hide))
            sender->AddReceiver(this);
    }
}

void TMilkyWayOptionsPanel::ReceiveMessage(SInt32 message, void* parameter)
{
    TMilkyWayOptions* milkyWay = MilkyWay();
    if (milkyWay == nullptr) {
        TOptionsPanel::ReceiveMessage(message, parameter);
        return;
    }
    if (message == kColourControl) {
        if (auto* colour = dynamic_cast<CColorPopup*>(FindPaneWithID(kColourControl))) {
            RGBColor chosen;
            colour->GetSwatchColor(chosen);
            // SetFillColour also rewrites the other colour, so in chart mode a change here alters
            // the normal colour too.
            milkyWay->SetFillColour(chosen, gEditChartColours);
        }
        return;
    }
    if (message == kHideBox && parameter != nullptr) {
        // The parameter points at the control's value: 1 sets the flag, any other value clears it.
        milkyWay->fHideWhenNarrow = *static_cast<SInt32*>(parameter) == 1;
        return;
    }
    TOptionsPanel::ReceiveMessage(message, parameter);
}
