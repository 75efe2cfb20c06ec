// Writes the data folder's two star files from the program's SAO text:
//
//     make-sao-files TEXT SAO-FILE BRIGHT-FILE
//
// SAO-FILE gets the stars the SAO conversion writes (fainter than 7.70, no
// fainter than 12.00); BRIGHT-FILE the stars of 7.70 or brighter, in the
// same layout. Paths may use either slash. Every report goes to the
// standard error; the exit code is 0 when both files were written, 1
// otherwise (a file already at an output is then left as it was).
#include "core/LFile.h"
#include "core/LFileStream.h"
#include "core/UDebugging.h"
#include "datatools/TSAOConverter.h"

#include <cstdio>
#include <string>

namespace {

constexpr SInt16 kBrightest = -32768;

void ToStandardError(const char* text)
{
    std::fprintf(stderr, "make-sao-files: %s\n", text);
}

std::string WindowsPath(std::string path)
{
    for (char& c : path) {
        if (c == '/')
            c = '\\';
    }
    return path;
}

bool Convert(LStream& text, const std::string& output, const char* name, SInt16 brightCut, SInt16 faintLimit)
{
    TSAOConverter converter(&text);
    converter.SetFileName(name);
    converter.SetMagnitudeWindow(brightCut, faintLimit);
    converter.SetUnattendedOutput(WindowsPath(output));
    converter.RunConversion();
    if (converter.Completed())
        return true;
    std::fprintf(stderr, "make-sao-files: \"%s\" not written (error %ld, line %ld)\n", output.c_str(),
                 long(converter.LastFault()), long(converter.FaultLine()));
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: make-sao-files TEXT SAO-FILE BRIGHT-FILE\n");
        return 2;
    }
    // Reports are printed, never shown in alerts that no one would answer.
    gDebuggerSink = ToStandardError;
    gAssertReportMode = reportMode_Debugger;
    gThrowReportMode = reportMode_None;

    FileSpec spec;
    const OSErr err = MakeFileSpecFromPath(WindowsPath(argv[1]), spec);
    if (err != noErr) {
        std::fprintf(stderr, "make-sao-files: cannot find \"%s\" (error %d)\n", argv[1], err);
        return 1;
    }
    LFileStream text(spec);
    try {
        text.OpenDataFile(kFileReadPermission);
    } catch (ExceptionCode code) {
        std::fprintf(stderr, "make-sao-files: cannot open \"%s\" (error %ld)\n", argv[1], long(code));
        return 1;
    }
    const bool written =
        Convert(text, argv[2], "SAO Stars", TSAOConverter::kBrightCut, TSAOConverter::kFaintLimit) &&
        Convert(text, argv[3], "Yale Bright Stars", kBrightest, TSAOConverter::kBrightCut);
    return written ? 0 : 1;
}
