/*
 * Holds the shared screen depth, 32 until something sets it.
 */
#include "skyview/ScreenDepth.h"

SInt16 gScreenDepth = 32;
