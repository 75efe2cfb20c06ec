/*
 * Defines the shared host pointer, null until a host is set.
 */
#include "skyview/TSkyViewHost.h"

TSkyViewHost* gSkyViewHost = nullptr;
