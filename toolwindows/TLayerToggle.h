// The toggle of one layer in the display-toggles window: on while the layer
// is shown in the active sky view, with the layer's title beside it.
#pragma once

#include "core/LString.h"
#include "toolkit/LTwoStateButton.h"

class TLayerToggle : public LTwoStateButton {
public:
    static constexpr OSType kClassID = FourCharCode("TTog");
    static constexpr SInt16 kTitleTraitsID = 130;

    TLayerToggle(const SPaneInfo& info, SInt32 valueMessage, OSType kind, SInt16 onID,
                 SInt16 onPushedID, SInt16 offID, SInt16 offPushedID, SInt16 transitionID,
                 ConstStringPtr title, SInt16 textTraitsID);
    // The two-state button's record, then the title as a Pascal string.
    explicit TLayerToggle(LStream& stream);
    ~TLayerToggle() override;

    // The graphic of the value, then the title beside it.
    void DrawContent() override;
    StringPtr GetDescriptor(Str255 descriptor) const override;
    // Redraws only when the title changes.
    void SetDescriptor(ConstStringPtr descriptor) override;

private:
    LString255 fTitle;
    SInt16 fTextTraitsID = kTitleTraitsID;
};
