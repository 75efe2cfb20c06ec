// What the four floating tool windows (planets, tools, time and display
// toggles) share: each is a window that listens to its own panes, is built
// once at start-up from its layout, and keeps its frame in a window-state
// record of the application object.
#pragma once

#include "core/LSender.h"
#include "toolkit/LWindow.h"

// Sent to the four tool windows when the active sky view changed.
constexpr SInt32 msg_ActiveSceneChanged = 10201;

class TToolFloater : public LWindow, public LReceiver {
public:
    explicit TToolFloater(LStream& stream);
    ~TToolFloater() override;

    // Stores the window's content rectangle on screen in the application's
    // window-state record of this window and clears the record's zoomed flag.
    virtual void SaveWindowBounds();

    void ReceiveMessage(SInt32 message, void* parameter) override;

protected:
    // The window now shows the active sky view's state. Nothing by default.
    virtual void ActiveSceneChanged() {}
};
