#include "toolkit/CColorCaption.h"

#include "core/DrawingColours.h"
#include "toolkit/LDrawingStateSavers.h"
#include "toolkit/PelloryGDI.h"

CColorCaption::CColorCaption(const SPaneInfo& info, ConstStringPtr text, SInt16 traitsID,
                             const RGBColor* background)
    : LCaption(info, text, traitsID), mBackColor(background != nullptr ? *background : kGreyEEEE)
{
}

void CColorCaption::ApplyContentColors()
{
    LCaption::ApplyContentColors();
    gGDI.SetBackgroundColor(mBackColor);
}

// Text is drawn without filling behind it, and erasing a window's pane
// gives the window's own background, so the frame is filled with the colour
// first; otherwise the colour would never show.
void CColorCaption::DrawContent()
{
    LSavedColors savedColours;
    QDRect frame{};
    ComputeLocalFrame(frame);
    gGDI.SetForegroundColor(mBackColor);
    gGDI.FillRectWithPen(frame);
    LCaption::DrawContent();
}
