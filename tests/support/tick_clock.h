// The tick clock moved by the test rather than by time, while one lives.
#pragma once

#include "toolbox/TbTime.h"

namespace TestSupport {

class TTestTickClock {
public:
    TTestTickClock()
    {
        sTicks = 1000;
        TbSetMicrosecondSourceForTesting([] { return (sTicks * 1000000 + 59) / 60; });
    }
    ~TTestTickClock() { TbSetMicrosecondSourceForTesting(nullptr); }
    TTestTickClock(const TTestTickClock&) = delete;
    TTestTickClock& operator=(const TTestTickClock&) = delete;

    void Advance(UInt32 ticks) { sTicks += ticks; }

private:
    static inline UInt64 sTicks = 0;
};

} // namespace TestSupport
