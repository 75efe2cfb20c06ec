// The on-screen information's page of the Options dialog ('OpIn'): beside
// the common controls, the corner, which lines are written, and the
// telescope circle with its size in degrees.
#pragma once

#include "layers/TOptionsPanel.h"

class TInfoOptions;

class TInfoOptionsPanel : public TOptionsPanel {
public:
    static constexpr OSType kClassID = FourCharCode("OpIn");

    explicit TInfoOptionsPanel(LStream& stream);
    static void* CreateFromStream(LStream* stream);

    void FillFromOption(TOption* record, SInt16 secondaryTipItem) override;
    void ReceiveMessage(SInt32 message, void* parameter) override;

private:
    TInfoOptions* Info() const;
    void FillPane(SInt32 paneID, SInt32 value, SInt16 tipItem);
    void TakeTelescopeSize();

    // The size shown when the panel was filled: what an impossible entry
    // falls back to.
    double fShownTelescopeSize = 0;
};
