// The shared assertion-collecting helpers.
#pragma once

#include "support/assertion_capture.h"
