// The function keys F3 to F10 choose the mouse tool of every sky view. The
// window procedure knows only the commands they arrive as; the tools window,
// which keeps the tool, installs itself in gToolKeyTaker while it exists.
#pragma once

#include "core/LCommander.h"

constexpr CommandT kFirstToolKeyCommand = 7500;
constexpr CommandT kLastToolKeyCommand = 7507;

class LToolKeyTaker {
public:
    virtual ~LToolKeyTaker() = default;
    // tool 0 to 7, for F3 to F10.
    virtual void TakeToolKey(UInt8 tool) = 0;
};

// None while no tools window exists: the keys then do nothing.
extern LToolKeyTaker* gToolKeyTaker;
