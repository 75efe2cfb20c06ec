// Filling the controls of an options panel: a control set to its value
// with its tool tip and heard by the panel, and colour pop-ups that show a
// record's colour or, while chart colours are edited, its twin.
#pragma once

#include "toolbox/ToolboxTypes.h"

class LReceiver;
class LView;

// The pane's value and tip (item of the list; none when 0); the receiver
// hears it. A missing pane reports "aPane == NULL".
void FillPanelControl(LView* panel, LReceiver* receiver, SInt32 paneID, SInt32 value, SInt16 tipList,
                      SInt16 tipItem);
// The colour pop-up shows the colour, or the twin while chart colours are
// edited.
void FillPanelColour(LView* panel, LReceiver* receiver, SInt32 paneID, const RGBColor& colour,
                     const RGBColor& inverted, SInt16 tipList, SInt16 tipItem);
// The colour the pop-up shows; black without the pop-up.
RGBColor PanelColour(LView* panel, SInt32 paneID);
