// How many GDI objects this process holds now, pens and fonts included.
//
// GetGuiResources answers 0 under Wine whatever the process holds; there the
// process's GDI handle table is read instead (every live object has a type
// in its entry), which Wine keeps in the same layout as Windows.
#pragma once

#include <cstddef>

std::size_t LiveGdiObjects();
