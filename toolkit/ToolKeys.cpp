/*
 * Holds the pointer through which tool keys reach their taker.
 */
#include "toolkit/ToolKeys.h"

LToolKeyTaker* gToolKeyTaker = nullptr;
