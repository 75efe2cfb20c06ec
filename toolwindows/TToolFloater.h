// What the four floating tool windows (planets, tools, time and display
// toggles) share: each is a window that listens to its own panes, is built
// once at start-up from its layout, and keeps its frame and whether it is
// shown in a window-state record of the application object.
#pragma once

#include "core/LSender.h"
#include "layers/TSkyViewHost.h"
#include "toolkit/LWindow.h"

struct WindowState;

class TToolFloater : public LWindow, public LReceiver {
public:
    explicit TToolFloater(LStream& stream);
    ~TToolFloater() override;

    // Stores the window's content rectangle on screen in the application's
    // window-state record of this window and clears the record's zoomed flag.
    void SaveWindowBounds();

    void ShownHook() override;
    void HiddenHook() override;
    void ReceiveMessage(SInt32 message, void* parameter) override;

protected:
    // The application's record of this window; none without the
    // application object (and none while the window is being built).
    virtual WindowState* GetWindowState() const { return nullptr; }
    // The window now shows the active sky view's state. Nothing by default.
    virtual void ActiveSceneChanged() {}
};
