/*
 * Draws the normal icon by its ID when the pane is refreshed, but plots cached icon handles while
 * the button is pressed. The handles are loaded on demand, dropped when the IDs change and
 * disposed of with the button.
 */
#include "toolkit/LColorIconButton.h"

#include "core/LStream.h"
#include "toolbox/TbColourIcons.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UDrawingUtils.h"

namespace {

constexpr SInt16 kFirstStandardIconID = 3000;

// Layouts name the three standard button icons 0, 1 and 2.
SInt16 StandardIconID(SInt16 id)
{
    return id >= 0 && id <= 2 ? SInt16(kFirstStandardIconID + id) : id;
}

} // namespace

LColorIconButton::LColorIconButton(LStream& stream) : LControlPane(stream)
{
    mNormalID = StandardIconID(stream.ReadInt16());
    mPushedID = StandardIconID(stream.ReadInt16());
}

LColorIconButton::~LColorIconButton()
{
    DisposeIcons();
}

void LColorIconButton::SetIconIDs(SInt16 normalID, SInt16 pushedID)
{
    mNormalID = normalID;
    mPushedID = pushedID;
    DisposeIcons();
}

void LColorIconButton::DisposeIcons()
{
    if (mNormalIcon != nullptr)
        TbDisposeColorIcon(mNormalIcon);
    if (mPushedIcon != nullptr)
        TbDisposeColorIcon(mPushedIcon);
    // Cleared so that CachedIcon loads again for new IDs and a second call disposes of nothing.
    mNormalIcon = nullptr;
    mPushedIcon = nullptr;
}

void LColorIconButton::DrawContent()
{
    QDRect frame{};
    ComputeLocalFrame(frame);
    gGDI.DrawColorIcon(mNormalID, frame);
}

// Loaded on first use and kept; an icon that cannot be loaded stays nil.
CIconHandle LColorIconButton::CachedIcon(Boolean pushed)
{
    // A reference, so that the loaded icon is stored in the member itself.
    CIconHandle& icon = pushed ? mPushedIcon : mNormalIcon;
    if (icon == nullptr)
        icon = TbGetColorIcon(pushed ? mPushedID : mNormalID);
    return icon;
}

void LColorIconButton::PressFeedback(SInt16, Boolean inside, Boolean wasInside)
{
    // Plots only when the mouse crosses the edge, not on every poll.
    if (inside == wasInside)
        return;
    QDRect frame{};
    ComputeLocalFrame(frame);
    UseNormalDrawingState();
    if (CIconHandle icon = CachedIcon(inside))
        TbPlotColorIcon(&frame, icon);
}

void LColorIconButton::PressDone(SInt16 part)
{
    // Reported as a move from inside to outside, which puts the normal icon back before the
    // receivers run.
    PressFeedback(part, false, true);
    SendValueMessage();
}
