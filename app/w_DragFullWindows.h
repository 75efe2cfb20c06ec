// The system's setting for dragging whole windows (rather than outlines).
// The user may ask the program to switch it off while it runs; the user's
// own setting is remembered and put back on every way out, and the change
// is made for this session only, never written to the user's profile.
#pragma once

#include "toolbox/ToolboxTypes.h"

// How the setting is read and changed; tests put fakes in place of the
// system's.
struct DragFullWindowsAccess {
    Boolean (*read)();
    void (*write)(Boolean on);
};

// Answers the access replaced; nil fields restore the system's.
DragFullWindowsAccess SetDragFullWindowsAccessForTesting(const DragFullWindowsAccess& access);

// Reads the user's setting once (later calls answer the same) and makes
// sure it is put back when the program ends, however it ends.
Boolean RememberDragFullWindows();
// Full-window dragging on or off for now.
void ApplyDragFullWindows(Boolean on);
// Puts back the user's setting when it was changed; harmless otherwise.
// The remembered value is forgotten.
void RestoreDragFullWindows();
