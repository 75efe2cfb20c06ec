// The coordinate readout's window: a small floating strip of three boxes
// that shows the object under the mouse in the active sky view, its
// declination and right ascension of date, its altitude and azimuth, the
// constellation it lies in and its label, in the user's angle formats.
#pragma once

#include "websky/PluginInterface.h"
#include "websky/TPluginWindow.h"

struct WindowState;

class TReadoutWindow : public TPluginWindow {
public:
    TReadoutWindow(TPlugin* plugin, const PluginInitRecord& record, UInt32 attributes);
    // Hands its place to the readout host, to be kept for the next run.
    ~TReadoutWindow() override;

    // The object under the mouse, or none; the window is drawn again at once.
    void ShowObject(const PluginObjectInfo* info);
    // The content's frame on the screen and whether it is shown.
    void GetPlace(WindowState& outState) const;

    void DrawContent() override;
    void ShownHook() override;
    void HiddenHook() override;
    // Closing turns the tools floater's toggle off, which hides the window.
    void RequestClose() override;

private:
    void DrawObject();
    void DrawPlaceholders();

    PluginObjectInfo fObjectInfo{};
    Boolean fHasObject = false;
};

// The readout's window once it is made; none before and after.
extern TReadoutWindow* gReadoutWindow;
