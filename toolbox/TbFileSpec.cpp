/*
 * Turns a name and an optional folder number into a FileSpec, and a FileSpec back into the path
 * that the file calls open. TbMakeFileSpec checks the name, joins it to the folder, has Windows
 * make it a full path, asks whether that exists and then fills the record. Filling enters the
 * parent folder in a table shared by the whole process, so the parID of one specification can be
 * the dirID of a later call. TbFileSpecPath goes the other way and decides which of the two stored
 * paths holds.
 */
#include "toolbox/TbFiles.h"

#include "toolbox/w_TbOpenFiles.h"

#include <cctype>
#include <cstring>
#include <map>
#include <vector>

namespace {

// Folder numbers handed out in parID, so that a specification can name its
// folder and a later TbMakeFileSpec can find it again. Numbers start above
// the small values that had fixed meanings for folders on the Mac.
constexpr SInt32 kFirstFolderID = 100;
// The two members grow together and nothing is removed, so a number stays valid for the run: the
// first folder gets 100, the second 101.
struct FolderTable {
    std::vector<std::string> paths;           // index = id - kFirstFolderID
    std::map<std::wstring, SInt32> ids;       // upper-cased wide path -> id
};

FolderTable& Folders()
{
    // Allocated and not deleted, so the table can still be used while other static objects are
    // destroyed at exit.
    static auto* folders = new FolderTable;
    return *folders;
}

// Windows ignores case in paths, so "C:\Data" and "c:\data" must give one key and with it one
// folder number.
std::wstring FolderKey(const std::string& folder)
{
    std::wstring key = TbWidePath(folder);
    if (!key.empty())
        CharUpperBuffW(key.data(), DWORD(key.size()));
    return key;
}

SInt32 FolderID(const std::string& folder)
{
    std::wstring key = FolderKey(folder);
    auto found = Folders().ids.find(key);
    if (found != Folders().ids.end())
        return found->second;
    // Taken before push_back, when the size is still the index that the new path will get: with
    // two folders known the id is 102.
    SInt32 id = kFirstFolderID + SInt32(Folders().paths.size());
    Folders().paths.push_back(folder);
    Folders().ids.emplace(std::move(key), id);
    return id;
}

// The pointer leads into the vector, and a later FolderID may move its elements. Copy the string
// before anything registers a folder, as TbMakeFileSpec does.
const std::string* FolderPath(SInt32 id)
{
    size_t index = size_t(id) - size_t(kFirstFolderID);
    return id >= kFirstFolderID && index < Folders().paths.size() ? &Folders().paths[index] : nullptr;
}

// Also true for "C:name" and "\name", which depend on the current folder or drive; for these
// TbMakeFileSpec ignores dirID and GetFullPathNameW completes them.
bool IsAbsolute(const std::string& path)
{
    return (path.size() >= 2 && path[1] == ':') || (!path.empty() && (path[0] == '\\' || path[0] == '/'));
}

// Characters that Windows refuses in names; a colon only after a drive letter.
bool NameHasBadCharacters(const std::string& path)
{
    for (size_t i = 0; i < path.size(); ++i) {
        // As a signed char, a byte such as 0xE9 would be negative and be refused as below 32.
        unsigned char c = static_cast<unsigned char>(path[i]);
        if (c < 32 || std::strchr("<>\"|?*", c) != nullptr)
            return true;
        if (c == ':' && !(i == 1 && std::isalpha(static_cast<unsigned char>(path[0]))))
            return true;
    }
    return false;
}

std::string FullPathOf(const std::string& path)
{
    std::wstring wide = TbWidePath(path);
    // With no buffer the call answers the size including the terminating zero, the second time the
    // length without it: 5 and then 4 for "C:\a". Hence the resize.
    DWORD needed = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (needed == 0)
        return path;
    std::wstring full(needed, L'\0');
    DWORD length = GetFullPathNameW(wide.c_str(), needed, full.data(), nullptr);
    full.resize(length);
    // The longer prefix is tested first because the shorter one matches it too.
    // "\\?\UNC\server\share" becomes "\\server\share".
    if (full.rfind(L"\\\\?\\UNC\\", 0) == 0)
        full = L"\\\\" + full.substr(8);
    else if (full.rfind(L"\\\\?\\", 0) == 0)
        full = full.substr(4);
    return TbNarrowPath(full);
}

// The folder that holds path: everything before its last component (a
// trailing backslash names a folder, whose parent is wanted). A drive root is
// its own parent.
std::string ParentFolder(const std::string& path)
{
    size_t end = path.size();
    if (end > 3 && path[end - 1] == '\\')
        --end;
    size_t slash = path.rfind('\\', end - 1);
    if (slash == std::string::npos)
        return path;
    // A parent that is a drive root keeps its backslash, since "C:" alone means the drive's
    // current folder. "C:\a\b" gives "C:\a", while "C:\a" and "C:\" both give "C:\".
    return slash <= 2 && path.size() >= 2 && path[1] == ':' ? path.substr(0, 3) : path.substr(0, slash);
}

bool IsFolder(const std::string& path)
{
    DWORD attributes = GetFileAttributesW(TbWidePath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsDriveRoot(const std::string& path)
{
    return path.size() == 3 && path[1] == ':' && path[2] == '\\';
}

// Whether path exists, and if not, why not.
OSErr ExistenceError(const std::string& path)
{
    if (GetFileAttributesW(TbWidePath(path).c_str()) != INVALID_FILE_ATTRIBUTES)
        return noErr;
    // Read at once, before the calls below can replace the thread's error code.
    DWORD error = GetLastError();
    if (error == ERROR_INVALID_NAME || error == ERROR_FILENAME_EXCED_RANGE)
        return bdNamErr;
    std::string parent = ParentFolder(path);
    // A missing parent that is itself a root means that the drive is missing: "Q:\x" without a
    // drive Q gives nsvErr, "C:\none\x" gives dirNFErr.
    if (!IsFolder(parent))
        return IsDriveRoot(parent) ? nsvErr : dirNFErr;
    return fnfErr;
}

void FillSpec(const std::string& path, FileSpec* out)
{
    out->volume = 0;
    out->parID = FolderID(ParentFolder(path));
    // The Pascal string has a single length byte. Of a path of 300 characters it takes the first
    // 255, and fullPath keeps them all.
    size_t length = path.size() < 255 ? path.size() : 255;
    out->path[0] = static_cast<unsigned char>(length);
    std::memcpy(out->path + 1, path.data(), length);
    out->fullPath = path;
}

void ClearSpec(FileSpec* out)
{
    out->volume = 0;
    out->parID = 0;
    out->path[0] = 0;
    out->fullPath.clear();
}

} // namespace

OSErr TbMakeFileSpec(SInt16 volume, SInt32 dirID, ConstStringPtr pathOrName, FileSpec* out)
{
    if (out == nullptr || pathOrName == nullptr)
        return paramErr;
    ClearSpec(out);
    if (volume != 0)
        return nsvErr;
    std::string name(reinterpret_cast<const char*>(pathOrName + 1), pathOrName[0]);
    if (name.empty() || NameHasBadCharacters(name))
        return bdNamErr;
    if (dirID != 0 && !IsAbsolute(name)) {
        const std::string* folder = FolderPath(dirID);
        if (folder == nullptr)
            return dirNFErr;
        // A root such as "C:\" is stored with its backslash, other parents without one.
        name = folder->back() == '\\' ? *folder + name : *folder + "\\" + name;
    }
    std::string path = FullPathOf(name);
    OSErr err = ExistenceError(path);
    if (err == bdNamErr)
        return err;
    // Reached for each result but bdNamErr, so after fnfErr the specification can go straight to
    // TbCreateFile.
    FillSpec(path, out);
    return err;
}

std::string TbFileSpecPath(const FileSpec& spec)
{
    std::string shortPath(reinterpret_cast<const char*>(spec.path + 1), spec.path[0]);
    // A matching beginning is not enough. If a caller shortens path to "C:\a" while fullPath is
    // "C:\a.txt", the lengths 4 and 8 differ and path wins. For a full path beyond 255 characters,
    // path must still have its whole 255.
    if (!spec.fullPath.empty() && spec.fullPath.compare(0, shortPath.size(), shortPath) == 0 &&
        (spec.fullPath.size() <= 255 ? spec.fullPath.size() == shortPath.size() : shortPath.size() == 255))
        return spec.fullPath;
    return shortPath;
}
