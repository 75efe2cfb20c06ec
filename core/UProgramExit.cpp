/*
 * Keeps a list of plain functions to call before the process ends, and ends it through a
 * replaceable function pointer. ExitProgram empties the list first and then calls the pointer.
 */
#include "core/UProgramExit.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

std::vector<ProgramExitAction>& ExitActions()
{
    // Built on first use, so a static initialiser in another file can already register an action.
    static std::vector<ProgramExitAction> actions;
    return actions;
}

void EndProcess(int code)
{
    ExitProcess(UINT(code));
}

ProgramExitFunction sExitFunction = EndProcess;

} // namespace

void AddExitAction(ProgramExitAction action)
{
    auto& actions = ExitActions();
    if (std::find(actions.begin(), actions.end(), action) == actions.end())
        actions.push_back(action);
}

void RemoveExitAction(ProgramExitAction action)
{
    auto& actions = ExitActions();
    actions.erase(std::remove(actions.begin(), actions.end(), action), actions.end());
}

void RunExitActions()
{
    auto& actions = ExitActions();
    // An action may register or remove others; take the list first.
    std::vector<ProgramExitAction> pending;
    // The swap leaves the registered list empty: an action that calls ExitProgram itself does not
    // start the same actions again.
    pending.swap(actions);
    for (auto it = pending.rbegin(); it != pending.rend(); ++it)
        (*it)();
}

void ExitProgram(int code)
{
    RunExitActions();
    sExitFunction(code);
    // A replacement that returns still ends the program.
    std::exit(code);
}

ProgramExitFunction SetProgramExitFunctionForTesting(ProgramExitFunction function)
{
    ProgramExitFunction previous = sExitFunction;
    sExitFunction = function != nullptr ? function : EndProcess;
    return previous;
}
