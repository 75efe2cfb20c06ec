#include "layers/TDrawTimeMarks.h"

TDrawTimeMarks* gDrawTimeMarks = nullptr;
