/*
 * Defines the shared host pointer, nil until a host installs itself.
 */
#include "astronomy/TSituationHost.h"

TSituationHost* gSituationHost = nullptr;
