/*
 * Gives the global host pointer its single definition, initially nil.
 */
#include "astronomy/TTimeFlowHost.h"

TTimeFlowHost* gTimeFlowHost = nullptr;
