/*
 * Defines the shared plug-in pointer, null until a manager installs itself.
 */
#include "skyview/TSkyViewPlugins.h"

TSkyViewPlugins* gSkyViewPlugins = nullptr;
