/*
 * Defines the shared find host pointer, null until one is installed.
 */
#include "skyview/TSceneFindHost.h"

TSceneFindHost* gSceneFindHost = nullptr;
