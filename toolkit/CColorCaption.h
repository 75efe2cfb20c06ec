// A caption shown on a background colour of its own, such as a colour key
// in an option panel.
#pragma once

#include "toolkit/LCaption.h"

class CColorCaption : public LCaption {
public:
    // A nil colour gives light grey.
    CColorCaption(const SPaneInfo& info, ConstStringPtr text, SInt16 traitsID, const RGBColor* background);

    // The caption's colour is the background its text is drawn on.
    void ApplyContentColors() override;
    void DrawContent() override;

    const RGBColor& GetBackgroundColor() const { return mBackColor; }

private:
    RGBColor mBackColor;
};
