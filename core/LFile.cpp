/*
 * Ties a file specification to up to two open references, one for the data file and one for the
 * resource file, and sorts file names into kinds by their endings. A reference of -1 means closed;
 * the open methods set it, and the close methods, also used by the destructor and SetFileSpec, put
 * it back. Reading and writing work on the data file from its start, so OpenDataFile has to come
 * first. Failed opens, reads and writes are thrown as error codes.
 */
#include "core/LFile.h"

#include "core/LString.h"
#include "core/UDebugging.h"
#include "core/UPascalString.h"
#include "toolbox/Toolbox.h"

#include <cstring>
#include <windows.h>

namespace {

constexpr const char* kResourceEnding = kResourceFileEndings[0];
constexpr const char* kOldResourceEnding = kResourceFileEndings[1];

std::string UpperCase(std::string text)
{
    if (!text.empty())
        CharUpperBuffA(text.data(), DWORD(text.size()));
    return text;
}

bool EndsWithIgnoringCase(const std::string& upperName, const std::string& ending)
{
    // Expects upperName in upper case already and folds only the ending. An empty ending matches
    // nothing; otherwise a blank string from the resources would claim every name.
    const std::string upperEnding = UpperCase(ending);
    return !upperEnding.empty() && upperName.size() >= upperEnding.size() &&
           upperName.compare(upperName.size() - upperEnding.size(), upperEnding.size(),
                             upperEnding) == 0;
}

// The kind that the ending of an upper-cased file name gives, in the order
// in which the endings are tried: the document ending wins over all others.
OSType KindOfName(const std::string& upperName)
{
    struct Ending {
        std::string text;
        OSType kind;
    };
    const Ending endings[] = {
        {IndexedString(kFileKindStrings, kDocumentExtensionItem), kDocumentFileType},
        {".ssd", kDataFileType},
        {IndexedString(kFileKindStrings, kOptionsExtensionItem), kOptionsFileType},
        {".sss", kSoundFileType},
        {".plug", kPluginFileType},
        {".scen", kSceneryFileType},
    };
    for (const Ending& ending : endings) {
        if (EndsWithIgnoringCase(upperName, ending.text))
            return ending.kind;
    }
    // Plug-in libraries are also known by "Plug-in" in their own name; a
    // folder's name says nothing about the files in it.
    if (upperName.find("PLUG-IN") != std::string::npos && EndsWithIgnoringCase(upperName, ".dll"))
        return kPluginFileType;
    return 0;
}

} // namespace

OSErr MakeFileSpecFromPath(const std::string& path, FileSpec& outSpec)
{
    Str255 pascalPath;
    if (path.size() > 255) {
        pascalPath[0] = 0;
        TbMakeFileSpec(0, 0, pascalPath, &outSpec);   // clears the file specification
        return bdNamErr;
    }
    pascalPath[0] = UInt8(path.size());
    std::memcpy(pascalPath + 1, path.data(), path.size());
    return TbMakeFileSpec(0, 0, pascalPath, &outSpec);
}

std::string FileNameOfPath(const std::string& path)
{
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsResourceFileName(const std::string& path)
{
    const std::string upperName = UpperCase(FileNameOfPath(path));
    return EndsWithIgnoringCase(upperName, kResourceEnding) ||
           EndsWithIgnoringCase(upperName, kOldResourceEnding);
}

OSType FileTypeFromName(const FileSpec& spec, Boolean& outIsDataPart)
{
    std::string upperName = UpperCase(FileNameOfPath(TbFileSpecPath(spec)));
    outIsDataPart = true;
    for (const char* ending : {kResourceEnding, kOldResourceEnding}) {
        if (EndsWithIgnoringCase(upperName, ending)) {
            outIsDataPart = false;
            // The cut exposes the ending beneath: a name ending in .ssd plus a resource ending is
            // still judged by .ssd, with outIsDataPart false.
            upperName.resize(upperName.size() - std::strlen(ending));
            break;
        }
    }
    return KindOfName(upperName);
}

bool NameContains(const LString& name, LString& text)
{
    // Changes the caller's text to upper case for good; name is searched as it stands.
    text.ToUpperCase();
    return name.PositionOf(text.ConstTextPtr(), text.Length(), 1) > 0;
}

void GetDisplayName(const FileSpec& spec, LString& outName)
{
    std::string name = TbFileSpecPath(spec);
    for (size_t slash = name.find('\\'); slash != std::string::npos; slash = name.find('\\')) {
        if (slash == 0)
            SignalString_("!(endPosition > startPosition)");
        name.erase(0, slash + 1);
    }
    // Drops only a dot with three characters after it: C:\Maps\Castle.ssd shows as Castle, while
    // Castle.plug stays whole.
    if (name.size() >= 4 && name[name.size() - 4] == '.')
        name.resize(name.size() - 4);
    outName.StoreText(name.data(), SInt32(name.size()));
}

// ---------------------------------------------------------------------------
// LFile

LFile::LFile(const FileSpec& spec) : mFileSpec(spec) {}

LFile::~LFile()
{
    // A close failure has been reported already; a destructor cannot pass it on.
    try {
        CloseDataFile();
    } catch (ExceptionCode) {
    }
    // Outside the try, so the resource file is closed even when closing the data file threw.
    CloseResourceFile();
}

void LFile::SetFileSpec(const FileSpec& spec)
{
    // Both files are closed while the old specification is in place; if the data file's close
    // throws, mFileSpec is not changed.
    CloseDataFile();
    CloseResourceFile();
    mFileSpec = spec;
}

Handle LFile::CreateAliasRecord(const FileSpec* fromFile)
{
    Handle alias = nullptr;
    (void)TbNewAlias(fromFile, &mFileSpec, &alias);
    return alias;
}

void LFile::CreateResourceFile(OSType creator, OSType fileType, SInt16 scriptCode)
{
    (void)TbCreateResourceFile(&mFileSpec, creator, fileType, scriptCode);
    ThrowIfOSErr_(TbResError());
}

void LFile::CreateDataFile(OSType creator, OSType fileType, SInt16 scriptCode)
{
    ThrowIfOSErr_(TbCreateFile(&mFileSpec, creator, fileType, scriptCode));
}

SInt16 LFile::OpenDataFile(SInt8 permission)
{
    if (IsResourceFileName(TbFileSpecPath(mFileSpec))) {
        SignalString_(" trying to open a data fork on a resource file");
        Throw_(fnfErr);
    }
    const OSErr err = TbOpenDataFile(&mFileSpec, permission, &mDataFileRef);
    if (err != noErr) {
        // Back to closed, so that a later CloseDataFile does not act on whatever a failed open
        // left here.
        mDataFileRef = -1;
        Throw_(err);
    }
    return mDataFileRef;
}

void LFile::CloseDataFile()
{
    if (mDataFileRef == -1)
        return;
    const OSErr err = TbCloseFile(mDataFileRef);
    // Cleared before the error is thrown, so a second close, such as the destructor's, does not
    // reach the same reference again.
    mDataFileRef = -1;
    ThrowIfOSErr_(err);
}

Handle LFile::ReadDataFile()
{
    // The handle is sized to the whole file and filled from position 0, wherever the file's marker
    // stood; the caller disposes of it.
    SInt32 length = 0;
    ThrowIfOSErr_(TbGetFileLength(mDataFileRef, &length));
    Handle data = TbNewHandle(length);
    ThrowIfMemFail_(data);
    try {
        ThrowIfOSErr_(TbSetFilePosition(mDataFileRef, kFileFromStart, 0));
        SInt32 count = length;
        ThrowIfOSErr_(TbReadFile(mDataFileRef, &count, *data));
    } catch (ExceptionCode) {
        TbDisposeHandle(data);   // the caller never got it
        throw;
    }
    return data;
}

SInt32 LFile::WriteDataFile(const void* buffer, SInt32 count)
{
    ThrowIfOSErr_(TbSetFilePosition(mDataFileRef, kFileFromStart, 0));
    SInt32 written = count;
    const OSErr writeErr = TbWriteFile(mDataFileRef, &written, buffer);
    // Run even after a failed write, so the file ends at the bytes reported written. Putting 200
    // bytes into a 500-byte file leaves 200, with no old tail. The write error is thrown ahead of
    // the length error.
    const OSErr lengthErr = TbSetFileLength(mDataFileRef, written);
    ThrowIfOSErr_(writeErr);
    ThrowIfOSErr_(lengthErr);
    return written;
}

SInt16 LFile::TryOpenResources(const std::string& path, SInt8 permission)
{
    FileSpec spec;
    // Other errors from making the specification are passed over, leaving the open to decide.
    if (MakeFileSpecFromPath(path, spec) == bdNamErr)
        return -1;
    return TbOpenResourceFile(&spec, permission);
}

SInt16 LFile::OpenResourceFile(SInt8 permission)
{
    const std::string path = TbFileSpecPath(mFileSpec);
    const std::string upperName = UpperCase(FileNameOfPath(path));
    // A resource file that is there but cannot be read is damage, and its
    // error is the one thrown: a companion name tried after it would only
    // say "not found". The data file itself is no resource file as a rule.
    OSErr found = noErr;
    auto noteFound = [&found](SInt16 ref) {
        // Keeps the first error other than fnfErr. It has to run right after each try, because the
        // next open can replace what TbResError answers.
        if (ref == -1 && found == noErr && TbResError() != fnfErr)
            found = TbResError();
    };
    SInt16 ref = TryOpenResources(path, permission);
    const bool namedAsResources = EndsWithIgnoringCase(upperName, kResourceEnding) ||
                                  EndsWithIgnoringCase(upperName, kOldResourceEnding);
    if (namedAsResources)
        noteFound(ref);
    // For a plain name the tries are the name itself, the name with the first ending, then the
    // name with the second; an ending the name already has is not added again.
    if (ref == -1 && !EndsWithIgnoringCase(upperName, kResourceEnding)) {
        ref = TryOpenResources(path + kResourceEnding, permission);
        noteFound(ref);
    }
    if (ref == -1 && !EndsWithIgnoringCase(upperName, kOldResourceEnding)) {
        ref = TryOpenResources(path + kOldResourceEnding, permission);
        noteFound(ref);
    }
    if (ref == -1)
        ThrowIfOSErr_(found != noErr ? found : TbResError());
    mResourceFileRef = ref;
    return ref;
}

void LFile::CloseResourceFile()
{
    if (mResourceFileRef == -1)
        return;
    TbCloseResourceFile(mResourceFileRef);
    mResourceFileRef = -1;
}
