// The program's main routine and its command-line step.
#pragma once

#include "toolbox/ToolboxTypes.h"

#include <string>

// The program's main routine: run by the start-up shell once the platform
// is ready.
void AppMain();

// The catalogue path that a command tail names: the text between the first
// and the last double quote, or the whole tail when it has none.
std::string CommandLinePath(ConstStringPtr tail);

// True when the tail is one the command-line step refuses outright.
bool IsRefusedCommandTail(ConstStringPtr tail);

void ConvertCommandLineCatalogue(ConstStringPtr tail);
