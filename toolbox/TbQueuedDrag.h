// The mouse of a drag that the program took late. A drag loop polls the
// button and the cursor; but when the press waited in the queue (a busy
// machine, a long drawing), the moves and the release that followed it may
// wait there too by the time the loop starts, and polling sees only where
// they ended: the button up, the cursor at its last place. A queued drag
// follows those waiting moves, in order, up to the release, so that such a
// drag is not taken for a click. While the button is down the cursor is
// the truth and the queue is left alone.
#pragma once

#include "toolbox/TbGeometry.h"

class TbQueuedDrag {
public:
    // True once the primary button is up and no move of the drag waits
    // before its release (a release sent to another window leaves none to
    // follow); a release once followed stays followed.
    Boolean Released();
    // After Released answered false with the button already up: the screen
    // point of the drag's next waiting move (taken from the queue) or of its
    // release (left there for the window). False when none waits, or while
    // the button is down: the cursor now is the drag's point.
    Boolean TakeQueuedPoint(QDPoint& outScreen);

private:
    Boolean fButtonUp = false;
    Boolean fReleaseFollowed = false;
    // When the button was last seen down, in the ticks messages carry.
    Boolean fPolledDown = false;
    UInt32 fLastDownTick = 0;
};
