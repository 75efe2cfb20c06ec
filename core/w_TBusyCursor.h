// The delayed wait cursor of long operations: StartBusy at the start,
// CheckBusy often while working, StopBusy at the end. The wait cursor comes
// up only once the work has lasted past the first whole 16-tick period after
// the start, so short operations never flash it.
#pragma once

#include "toolbox/ToolboxTypes.h"

#include <windows.h>

class LPane;

class TBusyCursor {
public:
    TBusyCursor() = default;
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
    virtual ~TBusyCursor() = default;

    virtual void StartBusy();
    virtual void StopBusy();
    virtual void CheckBusy();
    // Moves the deadline back to the current period and starts.
    virtual void RestartBusy();
    // Hooks around a quick redraw of a sky view, and for the name of the
    // layer being drawn; this cursor has no use for them.
    virtual void NoteViewChangeStart(LPane* pane);
    virtual void NoteViewChangeEnd();
    virtual void SetBusyStatusText(ConstStringPtr text);

private:
    UInt32 fDeadline = 0;   // in periods of 16 ticks
    UInt8 fStarted = 0;
};

// The program's one busy cursor, made by the application object.
extern TBusyCursor* gBusyCursor;

// The cursor that showed before the wait cursor went up; nil while the wait
// cursor is not showing.
extern HCURSOR gCachedCursor;

bool IsWaitCursorShowing();
void ShowWaitCursor();
// Takes the wait cursor down and puts the cached cursor back. Without a wait
// cursor showing this is reported and does nothing.
void RestoreCursorAfterWait();

// The cursor calls; tests install their own, nil restores the system's.
struct CursorFunctions {
    HCURSOR (*setCursor)(HCURSOR cursor);
    int (*showCursor)(BOOL show);
};
void SetCursorFunctionsForTesting(const CursorFunctions* functions);
