/*
 * Wraps Win32 and shell calls for hiding files, following shortcuts, finding a drive by its label
 * and stamping a file by its creation time. Failures come back as return values. Following a
 * shortcut goes from ResolveShortcutSpec, which filters by the name's ending, to
 * ResolveShortcutPath, which sets up COM and the link object, to LoadAndResolve, which fills the
 * target only once its other steps have succeeded.
 */
#include "core/w_UFileSystem.h"

#include "core/LFile.h"
#include "core/UDebugging.h"

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstring>

namespace {

// How long a shortcut whose target has moved may be searched for.
constexpr DWORD kResolveTimeoutMilliseconds = 1000;

constexpr DWORD kUnknownAttributes = INVALID_FILE_ATTRIBUTES;

// True when the file exists and now carries the hidden attribute.
bool HideOne(const std::string& path, bool& outExists)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    outExists = attributes != kUnknownAttributes;
    if (!outExists)
        return false;
    // FILE_ATTRIBUTE_NORMAL is valid only alone, so it goes when hidden is added.
    return SetFileAttributesA(path.c_str(), (attributes & ~FILE_ATTRIBUTE_NORMAL) | FILE_ATTRIBUTE_HIDDEN) != 0;
}

bool IsShortcutName(const std::string& path)
{
    std::string name = FileNameOfPath(path);
    if (name.size() < 4)
        return false;
    // "Chart.Lnk" ends in ".Lnk", which becomes ".LNK" and matches.
    std::string ending = name.substr(name.size() - 4);
    CharUpperBuffA(ending.data(), DWORD(ending.size()));
    return ending == ".LNK";
}

// COM for the calling thread for as long as it lives, when the thread did not
// have it already.
class ComScope {
public:
    ComScope() : mResult(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComScope()
    {
        // S_FALSE, for a thread that already had COM in this mode, is a success too and needs its
        // own CoUninitialize; a thread in another mode gives a failure, which must not be
        // balanced.
        if (SUCCEEDED(mResult))
            CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    HRESULT mResult;
};

HRESULT LoadAndResolve(IShellLinkA* link, IPersistFile* file, HWND window, const char* shortcutPath,
                       char* target)
{
    WCHAR widePath[MAX_PATH];
    if (MultiByteToWideChar(CP_ACP, 0, shortcutPath, -1, widePath, MAX_PATH) == 0)
        return HRESULT_FROM_WIN32(GetLastError());
    HRESULT result = file->Load(widePath, STGM_READ);
    if (FAILED(result))
        return result;
    // With SLR_NO_UI the high word is the time limit in milliseconds: 1000 << 16 is 0x03E80000.
    const DWORD flags = (kResolveTimeoutMilliseconds << 16) | SLR_NO_UI | SLR_ANY_MATCH;
    result = link->Resolve(window, flags);
    if (FAILED(result))
        return result;
    char path[MAX_PATH];
    WIN32_FIND_DATAA found;
    result = link->GetPath(path, MAX_PATH, &found, SLGP_SHORTPATH);
    if (FAILED(result))
        return result;
    char description[MAX_PATH];
    result = link->GetDescription(description, MAX_PATH);
    if (FAILED(result))
        return result;
    // Fits, as GetPath was held to MAX_PATH and target must have that many bytes.
    std::strcpy(target, path);
    return result;
}

} // namespace

Boolean HideFileAndResources(const FileSpec& spec)
{
    const std::string path = TbFileSpecPath(spec);
    bool exists = false;
    const bool worked = HideOne(path, exists);
    if (exists)
        SignalIfNot_(worked);
    bool resourcesExist = false;
    const bool resWorked = HideOne(path + ".qtr", resourcesExist);
    if (resourcesExist)
        SignalIfNot_(resWorked);
    return worked && (!resourcesExist || resWorked);
}

SInt32 ResolveShortcutPath(HWND window, const char* shortcutPath, char* target)
{
    target[0] = 0;
    // Declared first so that COM outlives both interface pointers, which are released before the
    // return.
    ComScope com;
    IShellLinkA* link = nullptr;
    HRESULT result = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                      reinterpret_cast<void**>(&link));
    if (FAILED(result))
        return result;
    IPersistFile* file = nullptr;
    result = link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
    if (SUCCEEDED(result)) {
        result = LoadAndResolve(link, file, window, shortcutPath, target);
        file->Release();
    }
    link->Release();
    return result;
}

Boolean ResolveShortcutSpec(FileSpec& ioSpec)
{
    const std::string path = TbFileSpecPath(ioSpec);
    if (!IsShortcutName(path))
        return true;
    if (path.size() >= MAX_PATH)
        return false;
    char target[MAX_PATH];
    // Targets of 256 characters or more are refused, although the buffer would hold up to 259.
    if (ResolveShortcutPath(nullptr, path.c_str(), target) < 0 || std::strlen(target) >= 256)
        return false;
    FileSpec targetSpec;
    if (MakeFileSpecFromPath(target, targetSpec) != noErr)
        return false;
    ioSpec = targetSpec;
    return true;
}

Boolean FindDriveByVolumeName(const char* label, std::string& outRoot)
{
    char roots[256] = {};
    // Windows fills in roots such as "C:\" and "D:\", each ended by a zero, with one more zero
    // after the last; a result above 255 is the size it would have needed.
    const DWORD length = GetLogicalDriveStringsA(255, roots);
    if (length == 0 || length > 255)
        return false;
    for (const char* root = roots; *root != 0; root += std::strlen(root) + 1) {
        const char drive = root[0];
        if (drive == 'A' || drive == 'a' || drive == 'B' || drive == 'b')
            continue;
        char volumeLabel[MAX_PATH + 1];
        // A drive without a medium fails here and is passed over.
        if (!GetVolumeInformationA(root, volumeLabel, sizeof volumeLabel, nullptr, nullptr, nullptr,
                                   nullptr, 0))
            continue;
        if (CompareStringA(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE, volumeLabel, -1, label, -1) ==
            CSTR_EQUAL) {
            outRoot = root;
            return true;
        }
    }
    return false;
}

Boolean FileCreationStamp(const FileSpec& spec, SInt32& outStamp)
{
    outStamp = 0;
    WIN32_FILE_ATTRIBUTE_DATA facts{};
    if (!GetFileAttributesExA(TbFileSpecPath(spec).c_str(), GetFileExInfoStandard, &facts))
        return false;
    // The low half wraps about every 429 seconds (2^32 times 100 nanoseconds), so stamps can be
    // compared for equality but not for age.
    outStamp = SInt32(facts.ftCreationTime.dwLowDateTime);
    return true;
}
