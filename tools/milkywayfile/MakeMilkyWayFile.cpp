// Writes a Milky Way data file from the outline list:
//
//     make-milky-way-file OUTLINE LEVEL KIND OUTPUT
//
// LEVEL is the outline's level (1 the widest), KIND the file's data kind
// (4 for the Milky Way, 5 for the second one). Paths may use either slash.
// Every report goes to the standard error; the exit code is 0 when the file
// was written, 1 otherwise (a file already at OUTPUT is then left as it was).
#include "core/LFile.h"
#include "core/UDebugging.h"
#include "datatools/MilkyWayOutline.h"
#include "datatools/TMilkyWayWriter.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

void ToStandardError(const char* text)
{
    std::fprintf(stderr, "make-milky-way-file: %s\n", text);
}

std::string Backslashed(std::string path)
{
    for (char& c : path) {
        if (c == '/')
            c = '\\';
    }
    return path;
}

int Usage()
{
    std::fprintf(stderr, "usage: make-milky-way-file OUTLINE LEVEL KIND OUTPUT\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5)
        return Usage();
    gDebuggerSink = ToStandardError;
    gAssertReportMode = reportMode_Debugger;
    gThrowReportMode = reportMode_None;

    const int level = std::atoi(argv[2]);
    const int kind = std::atoi(argv[3]);
    if (level < 1 || (kind != 4 && kind != 5))
        return Usage();
    std::ifstream text(Backslashed(argv[1]), std::ios::binary);
    if (!text) {
        std::fprintf(stderr, "make-milky-way-file: cannot open \"%s\"\n", argv[1]);
        return 1;
    }
    std::string problem;
    const std::vector<TOutlineContour> contours = ReadOutlineLevel(text, level, problem);
    if (!problem.empty() || contours.empty()) {
        std::fprintf(stderr, "make-milky-way-file: %s: %s\n", argv[1],
                     problem.empty() ? "no contour of that level" : problem.c_str());
        return 1;
    }
    FileSpec output;
    const OSErr err = MakeFileSpecFromPath(Backslashed(argv[4]), output);
    if (err != noErr && err != fnfErr) {
        std::fprintf(stderr, "make-milky-way-file: cannot name \"%s\" (error %d)\n", argv[4], err);
        return 1;
    }
    TMilkyWayWriter writer(LayOutContours(contours), UInt8(kind), output);
    writer.RunConversion();
    if (!writer.Completed()) {
        std::fprintf(stderr, "make-milky-way-file: no file written (error %ld)\n", long(writer.LastFault()));
        return 1;
    }
    return 0;
}
