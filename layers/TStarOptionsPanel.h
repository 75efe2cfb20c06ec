// The star options' panel of the Options dialog ('OpSt'): beside the
// common controls, the star colours, the number of names, standard or
// custom labels and the parts of a custom label. The parts are offered only
// while custom labels are chosen.
#pragma once

#include "layers/TOptionsPanel.h"

class TStarOptions;

class TStarOptionsPanel : public TOptionsPanel {
public:
    static constexpr OSType kClassID = FourCharCode("OpSt");

    explicit TStarOptionsPanel(LStream& stream);
    static void* CreateFromStream(LStream* stream);

    void FillFromOption(TOption* record, SInt16 secondaryTipItem) override;
    void ReceiveMessage(SInt32 message, void* parameter) override;
    void DrawContent() override;

private:
    TStarOptions* Stars() const;
    void FillPane(SInt32 paneID, SInt32 value, SInt16 tipItem);
    void EnableColourBox();
    void EnableCustomParts();
};
