// Writes a custom catalogue's star file from its text, as the program's
// command-line conversion does:
//
//     make-custom-file TEXT OUTPUT --names RESOURCES
//
// RESOURCES is the data folder's resource file, which holds the catalogue
// keywords and fault messages. Paths may use either slash. Every report
// goes to the standard error; the exit code is 0 when the file was written,
// 1 otherwise (a file already at OUTPUT is then left as it was).
#include "core/LFile.h"
#include "core/LFileStream.h"
#include "core/UDebugging.h"
#include "core/w_UFileChooser.h"
#include "datatools/CustomCatalogueFaults.h"
#include "datatools/TCustomCatalogueConverter.h"
#include "toolbox/TbResources.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

void ToStandardError(const char* text)
{
    std::fprintf(stderr, "make-custom-file: %s\n", text);
}

std::string WindowsPath(std::string path)
{
    for (char& c : path) {
        if (c == '/')
            c = '\\';
    }
    return path;
}

// The save dialog is answered with the output path.
class TOutputAnswer : public UFileChooser {
public:
    explicit TOutputAnswer(std::string path) : fPath(std::move(path)) {}
    bool Choose(OPENFILENAMEA& block, bool, DWORD& outError) override
    {
        outError = 0;
        std::strncpy(block.lpstrFile, fPath.c_str(), block.nMaxFile);
        const std::string name = fPath.substr(fPath.find_last_of('\\') + 1);
        if (block.lpstrFileTitle != nullptr)
            std::strncpy(block.lpstrFileTitle, name.c_str(), block.nMaxFileTitle);
        return true;
    }
    void TellUser(const char* message) override { ToStandardError(message); }

private:
    std::string fPath;
};

// Faults are printed, never shown in a dialog that no one would answer.
class TUnattendedConverter : public TCustomCatalogueConverter {
public:
    explicit TUnattendedConverter(LStream& text) : TCustomCatalogueConverter(text, false) {}
    void ReportError(ExceptionCode code) override
    {
        std::fprintf(stderr, "make-custom-file: fault %ld\n", long(code));
    }
};

bool Convert(LStream& text, const std::string& output)
{
    TOutputAnswer answer(WindowsPath(output));
    UFileChooser* previous = UFileChooser::Install(&answer);
    bool written = false;
    try {
        TUnattendedConverter converter(text);
        converter.RunConversion();
        written = converter.Completed();
    } catch (const TCustomTextFault& fault) {
        std::fprintf(stderr, "make-custom-file: fault %ld at line %ld\n", long(fault.fCode), long(fault.fLine));
    } catch (ExceptionCode code) {
        std::fprintf(stderr, "make-custom-file: error %ld\n", long(code));
    }
    UFileChooser::Install(previous);
    return written;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5 || std::string(argv[3]) != "--names") {
        std::fprintf(stderr, "usage: make-custom-file TEXT OUTPUT --names RESOURCES\n");
        return 2;
    }
    gDebuggerSink = ToStandardError;
    gAssertReportMode = reportMode_Debugger;
    gThrowReportMode = reportMode_None;

    FileSpec spec, names;
    if (MakeFileSpecFromPath(WindowsPath(argv[1]), spec) != noErr ||
        MakeFileSpecFromPath(WindowsPath(argv[4]), names) != noErr) {
        std::fprintf(stderr, "make-custom-file: cannot find \"%s\" or \"%s\"\n", argv[1], argv[4]);
        return 1;
    }
    const SInt16 resources = TbOpenResourceFile(&names, kFileReadPermission);
    if (resources <= 0) {
        std::fprintf(stderr, "make-custom-file: cannot open the resource file \"%s\"\n", argv[4]);
        return 1;
    }
    LFileStream text(spec);
    bool written = false;
    try {
        text.OpenDataFile(kFileReadPermission);
        written = Convert(text, argv[2]);
    } catch (ExceptionCode code) {
        std::fprintf(stderr, "make-custom-file: cannot open \"%s\" (error %ld)\n", argv[1], long(code));
    }
    TbCloseResourceFile(resources);
    if (!written)
        std::fprintf(stderr, "make-custom-file: \"%s\" not written\n", argv[2]);
    return written ? 0 : 1;
}
