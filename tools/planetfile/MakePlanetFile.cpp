// Writes the solar-system data file from a term index and a terms file:
//
//     make-planet-file INDEX TERMS OUTPUT --names RESOURCES
//
// RESOURCES is the data folder's resource file, which holds the body names.
// Paths may use either slash. Every report goes to the standard error; the
// exit code is 0 when the file was written, 1 otherwise (a file already at
// OUTPUT is then left as it was).
#include "core/LFile.h"
#include "core/UDebugging.h"
#include "datatools/BuildData.h"
#include "toolbox/TbResources.h"

#include <cstdio>
#include <string>

namespace {

void ToStandardError(const char* text)
{
    std::fprintf(stderr, "make-planet-file: %s\n", text);
}

bool SpecOf(std::string path, FileSpec& outSpec)
{
    for (char& c : path) {
        if (c == '/')
            c = '\\';
    }
    const OSErr err = MakeFileSpecFromPath(path, outSpec);
    if (err == noErr || err == fnfErr)
        return true;
    std::fprintf(stderr, "make-planet-file: cannot name \"%s\" (error %d)\n", path.c_str(), err);
    return false;
}

int Usage()
{
    std::fprintf(stderr, "usage: make-planet-file INDEX TERMS OUTPUT --names RESOURCES\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 6 || std::string(argv[4]) != "--names")
        return Usage();
    // Reports are printed, never shown in alerts that no one would answer.
    gDebuggerSink = ToStandardError;
    gAssertReportMode = reportMode_Debugger;
    gThrowReportMode = reportMode_None;

    FileSpec index, terms, output, names;
    if (!SpecOf(argv[1], index) || !SpecOf(argv[2], terms) || !SpecOf(argv[3], output) ||
        !SpecOf(argv[5], names))
        return 1;
    const SInt16 resources = TbOpenResourceFile(&names, kFileReadPermission);
    if (resources <= 0) {
        std::fprintf(stderr, "make-planet-file: cannot open the resource file \"%s\"\n", argv[5]);
        return 1;
    }
    int result = 0;
    try {
        BuildPlanetFile(index, terms, output);
    } catch (ExceptionCode code) {
        std::fprintf(stderr, "make-planet-file: no file written (error %ld)\n", long(code));
        result = 1;
    }
    TbCloseResourceFile(resources);
    return result;
}
