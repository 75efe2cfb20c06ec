#include "skyview/TXApplication.h"

TXApplication* gXApplication = nullptr;
SInt16 gScreenDepth = 32;
