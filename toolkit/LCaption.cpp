/*
 * Draws the caption in a fixed order: the traits supply justification and text colour, the content
 * colours then set the background, and the saved text colour is put back before the text is drawn.
 */
#include "toolkit/LCaption.h"

#include "toolbox/TbPorts.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UDrawingUtils.h"
#include "toolkit/UTextTraits.h"

void LCaption::DrawContent()
{
    QDRect frame{};
    ComputeLocalFrame(frame);
    const SInt16 justification = UTextTraits::ApplyTextTraits(mTextTraitsID);
    // The content colours would replace the traits' text colour too.
    RGBColor traitsColour{};
    TbGetForeColor(&traitsColour);
    ApplyContentColors();
    gGDI.SetForegroundColor(traitsColour);
    DrawTextBox(reinterpret_cast<const char*>(mText.ConstTextPtr()), mText.Length(), frame, justification);
}
