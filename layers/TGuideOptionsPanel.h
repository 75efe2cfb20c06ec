// The coordinate guides' page of the Options dialog ('OpGu'): beside the
// common controls, the grid and highlight colours, which parts are drawn
// (grid, equator, zero meridian, poles, plane), the grid resolution and
// the numbers. The shown box is usable only while something would be
// drawn.
#pragma once

#include "layers/TOptionsPanel.h"

class TGuideOptions;

class TGuideOptionsPanel : public TOptionsPanel {
public:
    static constexpr OSType kClassID = FourCharCode("OpGu");

    explicit TGuideOptionsPanel(LStream& stream);
    static void* CreateFromStream(LStream* stream);

    void FillFromOption(TOption* record, SInt16 secondaryTipItem) override;
    void ReceiveMessage(SInt32 message, void* parameter) override;

private:
    TGuideOptions* Guide() const;
    void FillPane(SInt32 paneID, SInt32 value, SInt16 tipItem);
    void FillColour(SInt32 paneID, const RGBColor& colour, const RGBColor& inverted, SInt16 tipItem);
    void EnableShownBox();
};
