// The constellation options' panel of the Options dialog ('OpCn'): beside
// the common controls, which names are shown, the zodiac alone, the stick
// figures with their colour and line set, the boundaries with their
// colour, the pictures with their quality and brightness, and how a
// selected constellation is highlighted (the application's preferences).
#pragma once

#include "layers/TOptionsPanel.h"

class TConstellationOptions;

class TConstellationOptionsPanel : public TOptionsPanel {
public:
    static constexpr OSType kClassID = FourCharCode("OpCn");

    explicit TConstellationOptionsPanel(LStream& stream);
    static void* CreateFromStream(LStream* stream);

    void FillFromOption(TOption* record, SInt16 secondaryTipItem) override;
    void ReceiveMessage(SInt32 message, void* parameter) override;

private:
    TConstellationOptions* Constellations() const;
    void FillPane(SInt32 paneID, SInt32 value, SInt16 tipList, SInt16 tipItem);
    void FillColour(SInt32 paneID, const RGBColor& colour, const RGBColor& inverted, SInt16 tipItem);
    RGBColor TakenColour(SInt32 paneID);
    void EnableZodiacBox();
};
