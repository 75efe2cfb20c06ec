/*
 * Walks a folder with FindFirstFileA and FindNextFileA, keeping the search handle in the object
 * between calls. NextFolderEntry reads entries until AcceptFoundFile takes one or they run out.
 * The handle is valid only while a walk is open; EndSearch closes it at the end, on a restart and
 * in the destructor.
 */
#include "core/w_LFolderIterator.h"

#include "core/LFile.h"
#include "core/UDebugging.h"
#include "core/w_UFileSystem.h"

#include <cstring>
#include <string>

namespace {

// One of these bits is enough to pass an entry over; the directory bit also drops the "." and ".."
// entries.
constexpr DWORD kSkippedAttributes =
    FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_TEMPORARY;

std::string FolderWithBackslash(ConstStringPtr folderPath)
{
    std::string folder(reinterpret_cast<const char*>(folderPath + 1), folderPath[0]);
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/')
        folder += '\\';
    return folder;
}

} // namespace

Boolean AcceptFoundFile(const WIN32_FIND_DATAA& found, const std::string& folderPath, FileSpec& outSpec)
{
    if (found.dwFileAttributes & kSkippedAttributes)
        return false;
    const size_t theLength = std::strlen(found.cFileName);
    SignalIfNot_(theLength < 254);
    // A path a FileSpec cannot hold whole would name another file.
    if (MakeFileSpecFromPath(folderPath + found.cFileName, outSpec) != noErr)
        return false;
    return ResolveShortcutSpec(outSpec);
}

LFolderIterator::~LFolderIterator()
{
    EndSearch();
}

void LFolderIterator::EndSearch()
{
    if (mFileFinder != INVALID_HANDLE_VALUE)
        FindClose(mFileFinder);
    // Resetting the handle makes a second EndSearch harmless, as when the destructor follows a
    // finished walk.
    mFileFinder = INVALID_HANDLE_VALUE;
}

Boolean LFolderIterator::NextFolderEntry(SInt16& ioIndex, SInt16, SInt32, ConstStringPtr folderPath,
                                         FileSpec& outSpec)
{
    return NextFolderEntry(ioIndex, folderPath, outSpec);
}

Boolean LFolderIterator::NextFolderEntry(SInt16& ioIndex, ConstStringPtr folderPath, FileSpec& outSpec)
{
    const std::string folder = FolderWithBackslash(folderPath);
    const std::string pattern = folder + "*";
    WIN32_FIND_DATAA found;
    bool haveEntry = false;
    if (ioIndex == 1) {
        if (mFileFinder != INVALID_HANDLE_VALUE)
            SignalString_("!(fFileFinder == (HANDLE)-1)");
        EndSearch();
        if (pattern.size() > 255)
            return false;
        mFileFinder = FindFirstFileA(pattern.c_str(), &found);
        haveEntry = mFileFinder != INVALID_HANDLE_VALUE;
    } else if (mFileFinder == INVALID_HANDLE_VALUE) {
        SignalString_("!(fFileFinder != (HANDLE)-1)");
        return false;
    } else {
        haveEntry = FindNextFileA(mFileFinder, &found) != 0;
    }
    while (haveEntry) {
        if (AcceptFoundFile(found, folder, outSpec))
            return true;
        haveEntry = FindNextFileA(mFileFinder, &found) != 0;
        // With entries ".", ".." and "a.txt", a call with index 1 answers a.txt with index 3; the
        // caller's 4 then continues the walk.
        ++ioIndex;
    }
    // Read before EndSearch, because FindClose may replace the last error.
    const DWORD error = GetLastError();
    if (error != ERROR_NO_MORE_FILES && error != ERROR_FILE_NOT_FOUND)
        SignalString_("!(error == 18L)");
    EndSearch();
    return false;
}
