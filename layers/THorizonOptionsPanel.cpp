/*
 * Connects the controls of the horizon's page with a horizon record in both directions. Filling
 * sets the radio buttons and check boxes from the record; after that, a message from one of them
 * writes its setting straight into the same record, so no separate step collects the values. Two
 * tables tie pane IDs to settings and serve both directions. Messages that the tables do not list
 * go on to the base panel.
 */
#include "layers/THorizonOptionsPanel.h"

#include "layers/PanelControls.h"
#include "layers/THorizonOptions.h"

namespace {

// The panel's tool tips: items of list 4005, installed through 3005.
constexpr SInt16 kHorizonToolTipList = 3005;

constexpr SInt32 kFilledRadio = FourCharCode("Fill");
constexpr SInt32 kLineRadio = FourCharCode("Line");
constexpr SInt32 kSeeThroughRadio = FourCharCode("SeeT");
constexpr SInt32 kTreesBox = FourCharCode("Tree");
constexpr SInt32 kShadowsBox = FourCharCode("TrSh");
constexpr SInt32 kCompassBox = FourCharCode("Comp");

// The ground's radio buttons: the style each one stands for.
struct TStyleRadio {
    // The pane ID doubles as the message of the control: ReceiveMessage compares the two.
    SInt32 paneID;
    UInt8 style;
    SInt16 tipItem;
};
constexpr TStyleRadio kStyleRadios[] = {
    {kFilledRadio, kHorizonFilled, 1},
    {kLineRadio, kHorizonLine, 4},
    {kSeeThroughRadio, kHorizonSeeThrough, 2},
};

// The check boxes and the settings they stand for.
struct THorizonBox {
    SInt32 paneID;
    // A pointer to member lets one loop read and write all the Boolean settings; a new box needs a
    // row in the table and its pane in the layout.
    Boolean THorizonOptions::*field;
    SInt16 tipItem;
};
constexpr THorizonBox kHorizonBoxes[] = {
    {kTreesBox, &THorizonOptions::fShowTrees, 5},
    {kShadowsBox, &THorizonOptions::fTreeShadows, 6},
    {kCompassBox, &THorizonOptions::fShowCompass, 8},
};

} // namespace

THorizonOptionsPanel::THorizonOptionsPanel(LStream& stream) : TOptionsPanel(stream)
{
}

void* THorizonOptionsPanel::CreateFromStream(LStream* stream)
{
    return static_cast<LPane*>(new THorizonOptionsPanel(*stream));
}

THorizonOptions* THorizonOptionsPanel::Horizon() const
{
    // A null record or one of another type gives null, which both callers check for.
    return dynamic_cast<THorizonOptions*>(fOptionRecord);
}

void THorizonOptionsPanel::FillFromOption(TOption* record, SInt16 secondaryTipItem)
{
    // Has to be set before Horizon() is called, which reads this field.
    fOptionRecord = record;
    if (const THorizonOptions* horizon = Horizon()) {
        for (const TStyleRadio& radio : kStyleRadios)
            FillPanelControl(this, this, radio.paneID, horizon->fHorizonStyle == radio.style ? 1 : 0,
                             kHorizonToolTipList, radio.tipItem);
        for (const THorizonBox& box : kHorizonBoxes)
            FillPanelControl(this, this, box.paneID, horizon->*box.field ? 1 : 0, kHorizonToolTipList,
                             box.tipItem);
    }
    TOptionsPanel::FillFromOption(record, secondaryTipItem);
}

void THorizonOptionsPanel::ReceiveMessage(SInt32 message, void* parameter)
{
    THorizonOptions* horizon = Horizon();
    if (horizon == nullptr || parameter == nullptr) {
        TOptionsPanel::ReceiveMessage(message, parameter);
        return;
    }
    const SInt32 value = *static_cast<SInt32*>(parameter);
    for (const TStyleRadio& radio : kStyleRadios) {
        if (message == radio.paneID) {
            // A radio button turned off says nothing: the one turned on
            // tells the style.
            if (value == 1)
                horizon->fHorizonStyle = radio.style;
            return;
        }
    }
    for (const THorizonBox& box : kHorizonBoxes) {
        if (message == box.paneID) {
            horizon->*box.field = value != 0;
            return;
        }
    }
    TOptionsPanel::ReceiveMessage(message, parameter);
}
