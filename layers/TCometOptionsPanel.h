// The comets' page of the Options dialog ('OpCT', layout 1100): the common
// controls of every record, then the tail, its kind and its brightness.
#pragma once

#include "layers/TOptionsPanel.h"

constexpr SInt16 kCometOptionsPanel = 1100;

class TCometOptionsPanel : public TOptionsPanel {
public:
    static constexpr OSType kClassID = FourCharCode("OpCT");

    explicit TCometOptionsPanel(LStream& stream);
    static void* CreateFromStream(LStream* stream);

    void FillFromOption(TOption* record, SInt16 secondaryTipItem) override;
    void ReceiveMessage(SInt32 message, void* parameter) override;

private:
    LPane* fBrightnessSlider = nullptr;
};
