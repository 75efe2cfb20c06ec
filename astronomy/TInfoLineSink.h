// Where the model's objects put their lines of the on-screen information.
// The information layer implements it: each line is drawn below the last
// one in the layer's current corner (right-aligned in the right corners).
#pragma once

#include "toolbox/ToolboxTypes.h"

class TInfoLineSink {
public:
    virtual ~TInfoLineSink() = default;

    virtual void DrawInfoLine(ConstStringPtr line) = 0;
};
