/*
 * Places a colour icon by the text baseline of its pane and draws it over what the base class
 * drew; clicks are passed on with their delay mark lifted.
 */
#include "skyview/TIconPane.h"

#include "core/UDebugging.h"
#include "toolkit/PelloryGDI.h"

namespace {

constexpr SInt16 kBaselineBelowMiddle = 3;
constexpr SInt16 kIconAboveBaseline = 8;
constexpr SInt16 kIconInset = 5;

} // namespace

TIconPane::TIconPane(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, SInt16 iconID)
    : LOffscreenView(paneInfo, viewInfo), LDragAndDrop(GetQuickDrawPort(), this), fIconID(iconID)
{
    if (iconID == 0)
        SignalString_("fIconHandle == NULL");
}

SInt16 TIconPane::BaselineOf(const QDRect& localFrame)
{
    return SInt16((localFrame.top + localFrame.bottom) / 2 + kBaselineBelowMiddle);
}

QDRect TIconPane::IconRectOf(const QDRect& localFrame)
{
    // For a frame from 0 to 17 with left 0, the baseline is 8 + 3 = 11, so the icon starts at top
    // 3 and left 5.
    const SInt16 top = SInt16(BaselineOf(localFrame) - kIconAboveBaseline);
    const SInt16 left = SInt16(localFrame.left + kIconInset);
    return QDRect{top, left, SInt16(top + kIconPaneIconSize), SInt16(left + kIconPaneIconSize)};
}

void TIconPane::DrawContent()
{
    LOffscreenView::DrawContent();
    if (fIconID == 0)
        return;
    QDRect frame{};
    ComputeLocalFrame(frame);
    gGDI.DrawColorIcon(fIconID, IconRectOf(frame));
}

void TIconPane::DispatchClick(SClickRecord& click)
{
    // The record belongs to the caller, so the mark is cleared only for the base class's dispatch
    // and then put back.
    const UInt8 delay = click.delay;
    click.delay = 0;
    LOffscreenView::DispatchClick(click);
    click.delay = delay;
}
