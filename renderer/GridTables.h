// The four lookup tables of a chunk grid: cosine and sine of each column
// boundary's longitude, sine and cosine of each row boundary's latitude
// (rows + 1 values, row 0 at +90 degrees), all 1.31 fixed point. The tables
// belong to whoever made them; chunk pickers only read them.
#pragma once

#include "toolbox/ToolboxTypes.h"

struct SGridTables {
    const SInt32* fColumnCosines;
    const SInt32* fColumnSines;
    const SInt32* fRowSines;
    const SInt32* fRowCosines;
};
