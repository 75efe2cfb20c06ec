// The Milky Way page of the Options dialog ('OpMW', layout 1107): the fill
// colour and whether the layer hides in narrow views, beside the base
// panel's shown box.
#pragma once

#include "layers/TOptionsPanel.h"

class TMilkyWayOptions;

class TMilkyWayOptionsPanel : public TOptionsPanel {
public:
    static constexpr OSType kClassID = FourCharCode("OpMW");

    explicit TMilkyWayOptionsPanel(LStream& stream);
    static void* CreateFromStream(LStream* stream);

    void FillFromOption(TOption* record, SInt16 secondaryTipItem) override;
    void ReceiveMessage(SInt32 message, void* parameter) override;

private:
    TMilkyWayOptions* MilkyWay() const;
};
