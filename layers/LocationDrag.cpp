/*
 * Defines the one shared drag flag, which starts out false.
 */
#include "layers/LocationDrag.h"

Boolean gLocationDragActive = false;
