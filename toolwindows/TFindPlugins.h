// What Find asks of the plug-ins: to hear that a new search begins, and,
// when no layer knows the name, for another name to search under. The
// plug-in manager sits beside the tool windows, not below them; the
// application answers for it through this interface.
#pragma once

#include "astronomy/FixedVectors.h"

#include <string>

class TFindPlugins {
public:
    virtual ~TFindPlugins() = default;

    virtual void BroadcastNewSearch() = 0;
    // Asks the plug-ins one after another until one knows the upper-cased
    // text; its answer, or an empty text. A plug-in may also leave a sky
    // position (equatorial J2000) in ioFoundPosition.
    virtual std::string FindNameWithPlugins(const std::string& searchText, TFixedVector& ioFoundPosition) = 0;
};
