// Where the menu bar lies on the desktop: its strip across the top of the
// main screen, the desktop region, and the two together. Windows keeps each
// window's menu bar inside the window, so the bar is never shown or hidden
// here; the strip only tells whether a global point lies where a menu bar
// would be.
#pragma once

#include "toolbox/TbDrawingTypes.h"

class TMenuBarState {
public:
    TMenuBarState() = default;
    ~TMenuBarState();
    TMenuBarState(const TMenuBarState&) = delete;
    TMenuBarState& operator=(const TMenuBarState&) = delete;

    // Builds the regions again from the screen as it is now; called when
    // the application starts and each time it resumes.
    void ResetMenuBarRegions();
    // Frees the regions while the Toolbox runs (after it stopped, its memory
    // is gone already) and forgets them in any case.
    void DisposeMenuBarRegions();
    Boolean IsInMenuBarStrip(QDPoint globalPoint) const;
    void RevealMenuBar() {}
    void ConcealMenuBar() {}

    Boolean IsVisible() const { return mVisible != 0; }
    SInt16 GetMenuBarHeightForTesting() const { return mMenuBarHeight; }
    // Nil until the first reset.
    RgnHandle GetStripRegionForTesting() const { return mStripRegion; }
    RgnHandle GetDesktopRegionForTesting() const { return mDesktopRegion; }
    RgnHandle GetStripAndDesktopRegionForTesting() const { return mStripAndDesktopRegion; }

private:
    UInt8 mVisible = 1;
    SInt16 mMenuBarHeight = 0;
    RgnHandle mStripRegion = nullptr;
    RgnHandle mDesktopRegion = nullptr;
    RgnHandle mStripAndDesktopRegion = nullptr;
};

extern TMenuBarState gMenuBarState;
