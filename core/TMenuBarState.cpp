/*
 * Keeps three Toolbox regions that are built together and freed together. A reset frees the old
 * set, measures the bar and the screen, then makes the strip, the desktop copy and their union;
 * the hit test reads only the strip, so a reset must come before it.
 */
#include "core/TMenuBarState.h"

#include "core/w_MacToolbox.h"
#include "toolbox/TbDesktop.h"
#include "toolbox/TbDrawingStart.h"
#include "toolbox/TbRegions.h"

TMenuBarState gMenuBarState;

TMenuBarState::~TMenuBarState()
{
    DisposeMenuBarRegions();
}

void TMenuBarState::ResetMenuBarRegions()
{
    DisposeMenuBarRegions();
    mMenuBarHeight = TbGetMenuBarHeight();
    QDRect strip = gDrawingGlobals.screenBounds;
    // With a screen top of 0 and a bar height of 20, the strip runs from 0 to 20 and keeps the
    // screen's full width.
    strip.bottom = SInt16(strip.top + mMenuBarHeight);
    mStripRegion = TbNewRegion();
    TbRectToRegion(mStripRegion, &strip);
    mDesktopRegion = TbNewRegion();
    TbCopyDesktopRegion(mDesktopRegion);
    mStripAndDesktopRegion = TbNewRegion();
    TbUnionRegions(mStripRegion, mDesktopRegion, mStripAndDesktopRegion);
}

void TMenuBarState::DisposeMenuBarRegions()
{
    if (gToolboxRunning == 1) {
        TbDisposeRegion(mStripRegion);
        TbDisposeRegion(mDesktopRegion);
        TbDisposeRegion(mStripAndDesktopRegion);
    }
    mStripRegion = mDesktopRegion = mStripAndDesktopRegion = nullptr;
}

Boolean TMenuBarState::IsInMenuBarStrip(QDPoint globalPoint) const
{
    return TbPointInRegion(globalPoint, mStripRegion);
}
