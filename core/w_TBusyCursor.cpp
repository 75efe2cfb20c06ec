/*
 * Shows the wait cursor once an operation outlasts a deadline. There is no timer: only a CheckBusy
 * call compares the clock and brings the cursor up. Whether it is showing is file-wide state,
 * shared by all TBusyCursor objects.
 */
#include "core/w_TBusyCursor.h"

#include "core/UDebugging.h"
#include "toolbox/TbTime.h"

TBusyCursor* gBusyCursor = nullptr;
HCURSOR gCachedCursor = nullptr;

namespace {

HCURSOR SystemSetCursor(HCURSOR cursor)
{
    return SetCursor(cursor);
}

int SystemShowCursor(BOOL show)
{
    return ShowCursor(show);
}

constexpr CursorFunctions kSystemCursorFunctions = {SystemSetCursor, SystemShowCursor};
CursorFunctions sCursor = kSystemCursorFunctions;

// Kept apart from gCachedCursor: the cursor before the wait cursor may
// itself be nil (none set yet), and the wait cursor must still come down.
bool sWaitCursorShowing = false;

UInt32 CurrentPeriod()
{
    return TbTickCount() / 16;
}

} // namespace

void TBusyCursor::StartBusy()
{
    if (fStarted != 0)
        return;
    fStarted = 1;
    // Starting at tick 100 (period 6) sets 7, so the first check at tick 128 (period 8) or later
    // shows the cursor.
    fDeadline = CurrentPeriod() + 1;
}

void TBusyCursor::StopBusy()
{
    fStarted = 0;
    if (IsWaitCursorShowing())
        RestoreCursorAfterWait();
}

void TBusyCursor::CheckBusy()
{
    if (fStarted == 0)
        return;
    const UInt32 period = CurrentPeriod();
    if (period <= fDeadline)
        return;
    fDeadline = period;
    // A second ShowWaitCursor would cache the wait cursor itself as the one to restore.
    if (!IsWaitCursorShowing())
        ShowWaitCursor();
}

void TBusyCursor::RestartBusy()
{
    // Stands only if already started; otherwise StartBusy replaces it with the next period.
    fDeadline = CurrentPeriod();
    StartBusy();
}

void TBusyCursor::NoteViewChangeStart(LPane*) {}

void TBusyCursor::NoteViewChangeEnd() {}

void TBusyCursor::SetBusyStatusText(ConstStringPtr) {}

bool IsWaitCursorShowing()
{
    return sWaitCursorShowing;
}

void ShowWaitCursor()
{
    gCachedCursor = sCursor.setCursor(LoadCursor(nullptr, IDC_WAIT));
    sCursor.showCursor(TRUE);
    sWaitCursorShowing = true;
}

void RestoreCursorAfterWait()
{
    if (!sWaitCursorShowing) {
        SignalString_("gCachedCursor == NULL");
        return;
    }
    // Takes back the count ShowWaitCursor added to the system's display counter.
    sCursor.showCursor(FALSE);
    sCursor.setCursor(gCachedCursor);
    gCachedCursor = nullptr;
    sWaitCursorShowing = false;
}

void SetCursorFunctionsForTesting(const CursorFunctions* functions)
{
    sCursor = functions != nullptr ? *functions : kSystemCursorFunctions;
}
