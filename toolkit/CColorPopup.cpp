/*
 * Shows a colour as a swatch and lets the user change it through a push button that opens the
 * colour picker. The constructor builds the button with the view's own pane ID as its message and
 * adds the view as its receiver. ReceiveMessage matches that ID, stores an accepted colour and
 * sends the same message on.
 */
#include "toolkit/CColorPopup.h"

#include "core/DrawingColours.h"
#include "core/LString.h"
#include "toolbox/TbColourPicker.h"
#include "toolkit/LDrawingStateSavers.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UDesktop.h"
#include "toolkit/w_LNativePushButton.h"

namespace {

constexpr SInt16 kColourStrings = 10012;
constexpr SInt16 kButtonTitleItem = 30;
constexpr SInt16 kPickerPromptItem = 31;
constexpr SInt16 kButtonTraits = 130;
constexpr SInt16 kButtonWidth = 57;
constexpr SInt16 kButtonHeight = 16;
// User constant 1 puts the button under the swatch.
constexpr SInt32 kButtonBelow = 1;
constexpr QDRect kSwatch = {2, 0, 16, 40};

} // namespace

CColorPopup::CColorPopup(LStream& stream) : LView(stream)
{
    MakeButton();
}

void* CColorPopup::CreateFromStream(LStream* stream)
{
    // The cast to LPane comes before the pointer turns into void*: with several base classes the
    // LPane part may lie elsewhere in the object, so whoever takes the result must treat it as an
    // LPane.
    return static_cast<LPane*>(new CColorPopup(*stream));
}

void CColorPopup::MakeButton()
{
    const bool below = GetUserCon() == kButtonBelow;
    SPaneInfo info{};
    info.paneID = mPaneID;
    info.width = kButtonWidth;
    info.height = kButtonHeight;
    info.visible = true;
    info.enabled = true;
    // The swatch ends at 40 across and 16 down, so the button starts 10 to its right or 4 below
    // it.
    info.left = below ? 0 : 50;
    info.top = below ? 20 : 1;
    info.superView = this;
    const SControlInfo control{mPaneID, 0, 0, 0};
    const LString255 title(kColourStrings, kButtonTitleItem);
    mButton = new LNativePushButton(info, control, title.AsStringPtr(), kButtonTraits, false);
    mButton->CompleteBuild();
    mButton->AddReceiver(this);
}

LPane* CColorPopup::DeepestSubpaneAt(SInt32, SInt32) const
{
    return nullptr;
}

void CColorPopup::DrawContent()
{
    LSavedColors savedColours;
    QDRect swatch = kSwatch;
    if (mSwatchColor == kWhite) {
        ApplyContentColors();
        // Erasing covers one more column and row than it is given.
        gGDI.EraseRectToBackground(QDRect{swatch.top, swatch.left, SInt16(swatch.bottom - 1),
                                          SInt16(swatch.right - 1)});
    } else {
        gGDI.SetForegroundColor(mSwatchColor);
        gGDI.FillRectWithPen(swatch);
    }
    gGDI.SetForegroundColor(kBlack2);
    gGDI.OutlineRect(swatch);
}

void CColorPopup::ReceiveMessage(SInt32 message, void* parameter)
{
    if (message != mPaneID)
        return;
    const LString255 prompt(kColourStrings, kPickerPromptItem);
    RGBColor picked = mSwatchColor;
    UDesktop::DisableOtherWindows(nullptr);
    const Boolean accepted = TbPickColor(kPickerDefaultPlace, prompt.AsStringPtr(), mSwatchColor, picked);
    // Runs before the answer is tested, so that a cancelled picker also gives the other windows
    // back.
    UDesktop::ReenableWindows();
    if (!accepted)
        return;
    InvalidateFrame();
    // Stored before the receivers are told, since they read the new colour from here.
    mSwatchColor = picked;
    NotifyReceivers(message, parameter);
}
