// Writes the deep-sky data file of the program's own table:
//
//     make-deep-sky-file OUTPUT
//
// The path may use either slash. Reports go to the standard error; the exit
// code is 0 when the file was written, 1 otherwise (a file already at
// OUTPUT is then left as it was).
#include "core/UDebugging.h"
#include "datatools/MessierTable.h"

#include <cstdio>
#include <string>

namespace {

void ToStandardError(const char* text)
{
    std::fprintf(stderr, "make-deep-sky-file: %s\n", text);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-deep-sky-file OUTPUT\n");
        return 2;
    }
    gDebuggerSink = ToStandardError;
    gAssertReportMode = reportMode_Debugger;
    gThrowReportMode = reportMode_None;
    std::string path = argv[1];
    for (char& c : path) {
        if (c == '/')
            c = '\\';
    }
    const OSErr err = WriteMessierFileFromTable(path);
    if (err != noErr) {
        std::fprintf(stderr, "make-deep-sky-file: \"%s\" not written (error %d)\n", path.c_str(), int(err));
        return 1;
    }
    return 0;
}
