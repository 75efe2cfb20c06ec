// Elapsed time in milliseconds from the microsecond clock, for pacing a drag.
#pragma once

#include "toolbox/ToolboxTypes.h"

class TStopwatch {
public:
    TStopwatch();   // started
    virtual ~TStopwatch() = default;

    virtual void StartStopwatch();
    // Milliseconds since the last start. Only the low 32 bits of the clock
    // take part, so spans up to about 71 minutes come out right, across a
    // wrap of those bits too.
    virtual UInt32 ElapsedThousandths();

private:
    UInt32 fStart[2] = {};
    UInt32 fLast[2] = {};
};
