/*
 * Defines the shared bit depth that the shadow labels' colour depends on.
 */
#include "layers/ScreenDepth.h"

SInt16 gScreenDepth = 32;
