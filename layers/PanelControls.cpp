/*
 * Finds panes by their identifier, fills them and links them to a receiver, and reads colours back
 * from the pop-ups. The chart-colour switch decides which of two colours a pop-up shows.
 */
#include "layers/PanelControls.h"

#include "core/LSender.h"
#include "core/UDebugging.h"
#include "layers/TOptionsPanel.h"
#include "toolkit/CColorPopup.h"

void FillPanelControl(LView* panel, LReceiver* receiver, SInt32 paneID, SInt32 value, SInt16 tipList,
                      SInt16 tipItem)
{
    LPane* pane = panel->FindPaneWithID(paneID);
    if (pane == nullptr) {
        SignalString_("aPane == NULL");
        return;
    }
    // The value is set before the receiver is added, so a newly linked receiver does not hear the
    // filling as a change.
    pane->SetValue(value);
    if (tipItem > 0)
        pane->InstallToolTip(0, 0, tipList, tipItem);
    if (auto* sender = dynamic_cast<LSender*>(pane))
        sender->AddReceiver(receiver);
}

void FillPanelColour(LView* panel, LReceiver* receiver, SInt32 paneID, const RGBColor& colour,
                     const RGBColor& inverted, SInt16 tipList, SInt16 tipItem)
{
    auto* popup = dynamic_cast<CColorPopup*>(panel->FindPaneWithID(paneID));
    // A pane of another class ends here too, as the cast gives null.
    if (popup == nullptr) {
        SignalString_("aPane == NULL");
        return;
    }
    popup->SetSwatchColor(gEditChartColours ? inverted : colour);
    popup->InstallToolTip(0, 0, tipList, tipItem);
    popup->AddReceiver(receiver);
}

// While chart colours are edited this is the twin, so the caller has to store it as such.
RGBColor PanelColour(LView* panel, SInt32 paneID)
{
    RGBColor colour{};
    if (auto* popup = dynamic_cast<CColorPopup*>(panel->FindPaneWithID(paneID)))
        popup->GetSwatchColor(colour);
    return colour;
}
