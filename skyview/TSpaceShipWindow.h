// The window of a sky document whose viewing location is a space ship: the
// space-ship sky view, 640 by 320 pixels, centred in a window that covers
// the whole screen without the menu bar.
#pragma once

#include "skyview/TDocumentWindow.h"

class TSpaceShipScene;

constexpr SInt16 kSpaceShipWindowResourceID = 3008;
extern const SWindowInfo kSpaceShipWindowInfo;

class TSpaceShipWindow : public TDocumentWindow {
public:
    explicit TSpaceShipWindow(TSituation* situation);

    TSpaceShipScene* GetScene() const { return fScene; }
    // What the view leaves uncovered is the window's background.
    void GrowFrame(SInt32 dw, SInt32 dh, Boolean refresh) override;

private:
    TSpaceShipScene* fScene = nullptr;   // a subpane
};
