// The application program's entry: the start-up shell prepares the platform
// as for the real program (the Toolbox, the data folder's resource file
// beside this program, the window classes, the menu bar and accelerators,
// the hidden application window), then runs the tests in place of the main
// routine. The application itself is built by the tests' environment.
#include "application_program.h"

#include "toolkit/w_StartupShell.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>

namespace {

int sResult = 1;
bool sRan = false;

void RunTheTests()
{
    sRan = true;
    sResult = RUN_ALL_TESTS();
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new AppProgram::TApplicationEnvironment);
    char noCommandTail[] = "";
    RunStartupShell(GetModuleHandleA(nullptr), nullptr, noCommandTail, RunTheTests);
    if (!sRan)
        std::fprintf(stderr, "the platform could not be prepared: is the data folder beside the program?\n");
    return sResult;
}
