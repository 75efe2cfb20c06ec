// The horizon's page of the Options dialog ('OpHo', layout 1106): shown and
// its second setting, how the ground is drawn (a line, filled or
// see-through), the compass points, and the scenery items with their
// shadows.
#pragma once

#include "layers/TOptionsPanel.h"

class THorizonOptions;

constexpr SInt16 kHorizonOptionsLayout = 1106;

class THorizonOptionsPanel : public TOptionsPanel {
public:
    static constexpr OSType kClassID = FourCharCode("OpHo");

    explicit THorizonOptionsPanel(LStream& stream);
    static void* CreateFromStream(LStream* stream);

    void FillFromOption(TOption* record, SInt16 secondaryTipItem) override;
    void ReceiveMessage(SInt32 message, void* parameter) override;

private:
    THorizonOptions* Horizon() const;
};
