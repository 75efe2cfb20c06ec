// The test layouts, for the benchmarks that need their pictures or windows:
// the path given as the first argument, else the file beside the build's
// tests.
#pragma once

#include "support/open_test_layouts.h"

#include <windows.h>

#include <string>

inline SInt16 OpenBenchLayouts(int argc, char** argv)
{
    if (argc > 1)
        return TestSupport::OpenResourceFileAt(argv[1]);
    char module[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, module, MAX_PATH);
    std::string path = module;
    for (int up = 0; up < 3; ++up)   // the program, bench, tools
        path = path.substr(0, path.find_last_of('\\'));
    return TestSupport::OpenResourceFileAt(path + "\\tests\\layouts.qtr");
}
