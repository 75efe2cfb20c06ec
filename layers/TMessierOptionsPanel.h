// The deep-sky page of the Options dialog ('OpMe', layout 1101): pictures
// with their quality and brightness, outlines and their filling with their
// colours, and what the labels show, beside the base panel's shown box,
// labels box, font and colour.
#pragma once

#include "layers/TOptionsPanel.h"

class TMessierOptions;

class TMessierOptionsPanel : public TOptionsPanel {
public:
    static constexpr OSType kClassID = FourCharCode("OpMe");

    explicit TMessierOptionsPanel(LStream& stream);
    static void* CreateFromStream(LStream* stream);

    void FillFromOption(TOption* record, SInt16 secondaryTipItem) override;
    void ReceiveMessage(SInt32 message, void* parameter) override;

private:
    TMessierOptions* DeepSky() const;
    // The pane shows the value and tells this panel of its changes.
    void FillPane(SInt32 paneID, SInt32 value, SInt16 tipItem);
    void FillShapeColour(SInt32 paneID, const RGBColor& colour, SInt16 tipItem);
    // The pictures' controls follow the chart colours and the screen.
    void EnablePictureControls();
};
