// When an object rises above the horizon, culminates and sets, seen from the
// viewing location of a situation around its present time: the answer of
// the search that works on the object's altitude as a function of time.
//
// Units: Julian dates of universal time, in days.
#pragma once

#include "toolbox/ToolboxTypes.h"

// What the search found, and so which of its dates are valid.
enum RiseSetStatus : UInt8 {
    riseSet_RisesAndSets = 0,   // rise, transit and set
    riseSet_NotApplicable = 1,  // none: no horizon to cross, or no transit found
    riseSet_AlwaysUp = 2,       // transit: neither rise nor set around it
    riseSet_NeverUp = 3,        // transit: below the horizon even then
    riseSet_RiseOnly = 4,       // rise and transit
    riseSet_SetOnly = 5,        // transit and set
};
