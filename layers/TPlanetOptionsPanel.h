// The planets' page of the Options dialog ('OpPl', layout 1103): the common
// controls of every record, then the labels, the look of the discs, their
// grid, the orbit marks, the paths and the brightness, on tabbed pages.
#pragma once

#include "layers/TOptionsPanel.h"

class TPlanetOptionRecord;

constexpr SInt16 kPlanetOptionsPanel = 1103;

class TPlanetOptionsPanel : public TOptionsPanel {
public:
    static constexpr OSType kClassID = FourCharCode("OpPl");

    explicit TPlanetOptionsPanel(LStream& stream);
    static void* CreateFromStream(LStream* stream);

    void FillFromOption(TOption* record, SInt16 secondaryTipItem) override;
    void ReceiveMessage(SInt32 message, void* parameter) override;

    // The phase pop-up's item of a phase option, and back; 0 for a value
    // that is neither (reported).
    static SInt16 PhaseItemOfOption(SInt16 option);
    static SInt16 PhaseOptionOfItem(SInt16 item);

private:
    TPlanetOptionRecord& Record() const;
    void FillLabelChoice();
    void FillBoxes();
    void FillValues();
    void FillPathColours();
    // The pane of the ID with its tool tip (none for item 0), heard by the
    // panel; nil when the layout lacks it.
    LPane* Control(SInt32 paneID, SInt16 tipItem);
    Boolean TakeLabelChoice(SInt32 message);
    Boolean TakeValue(SInt32 message, SInt32 value);
    Boolean TakeBox(SInt32 message, SInt32 value);
    void TakePathColour(SInt32 message);
};
