/*
 * Defines the shared host pointer, which starts out as nil.
 */
#include "astronomy/TPlanetHost.h"

TPlanetHost* gPlanetHost = nullptr;
