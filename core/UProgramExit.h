// Ending the program before its normal tear-down. Settings the program
// changes in the user's system for as long as it runs (such as how windows
// are dragged) must be put back on every way out, so whatever changes one
// registers an exit action, and every early exit goes through ExitProgram.
#pragma once

#include "toolbox/ToolboxTypes.h"

using ProgramExitAction = void (*)();
// Ends the process with the code. It never returns.
using ProgramExitFunction = void (*)(int code);

// Actions run once each, the newest first, at ExitProgram and at the
// normal tear-down (RunExitActions). Adding one twice keeps one entry.
void AddExitAction(ProgramExitAction action);
void RemoveExitAction(ProgramExitAction action);
// Runs and forgets every registered action.
void RunExitActions();

// Runs the exit actions, then ends the process with the code.
[[noreturn]] void ExitProgram(int code);

// Tests replace the ending itself, with a function that throws instead,
// so the exit can be seen without ending the test program. Answers the
// function replaced; nil restores the process exit.
ProgramExitFunction SetProgramExitFunctionForTesting(ProgramExitFunction function);
