// The colour chooser of option panels and dialogs: a swatch showing a
// colour and a push button beside or below it. The button opens the colour
// picker; a colour the user accepts becomes the swatch's and is announced
// to the pop-up's receivers, who then read it with GetSwatchColor.
#pragma once

#include "core/LSender.h"
#include "toolkit/LView.h"

class LNativePushButton;

class CColorPopup : public LView, public LReceiver, public LSender {
public:
    static constexpr OSType kClassID = FourCharCode("Colo");

    // The pane and view records; the button is made at once.
    explicit CColorPopup(LStream& stream);
    static void* CreateFromStream(LStream* stream);

    // The button is the pop-up's own business: no click reaches it through
    // the pane hierarchy.
    LPane* DeepestSubpaneAt(SInt32 h, SInt32 v) const override;
    void DrawContent() override;
    // The button's message asks for a colour.
    void ReceiveMessage(SInt32 message, void* parameter) override;

    // Neither redraws: the owner refreshes the pane.
    void SetSwatchColor(const RGBColor& colour) { mSwatchColor = colour; }
    void GetSwatchColor(RGBColor& colour) const { colour = mSwatchColor; }

    LNativePushButton* GetButtonForTesting() const { return mButton; }

private:
    void MakeButton();

    // White until an owner sets a colour; white shows the background.
    RGBColor mSwatchColor = {0xFFFF, 0xFFFF, 0xFFFF};
    LNativePushButton* mButton = nullptr;
};
