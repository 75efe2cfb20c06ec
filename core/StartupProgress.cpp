#include "core/StartupProgress.h"

void SetStartupProgress(SInt16 /*step*/, PortPtr /*port*/) {}
