/*
 * Keeps the table of open files, handing out 16-bit references for Win32 handles, and does
 * positioned reads, writes and length changes on those handles. Opening checks the permission,
 * looks for a writer of the same path, picks a free reference and enters the file only once Win32
 * has opened it. A lookup needs both the reference and the file's kind, and closing goes through
 * that lookup. The input and output routines take the raw handle, not the reference, and move its
 * file pointer. Win32 failures come back as Toolbox errors through one translation.
 */
#include "toolbox/w_TbOpenFiles.h"

#include <map>
#include <vector>

namespace {

// Made on first use and never destroyed, like the handle store, so that
// static objects may close files however late they are torn down.
std::map<SInt16, TbOpenFile>& OpenFiles()
{
    static auto* files = new std::map<SInt16, TbOpenFile>;
    return *files;
}

SInt16 sLastRef = 0;

// The next free reference, counting on from the last one handed out so that
// a stale reference is unlikely to name a newer file.
SInt16 NextFreeRef()
{
    // References run from 1 to 32767 and then start again at 1, so 0 and negative numbers are
    // never handed out. The number of tries covers each one once; -1 means all are in use. Nothing
    // is reserved here: the number counts as taken only when the caller enters a file under it.
    for (int tries = 0; tries < 0x7FFF; ++tries) {
        sLastRef = sLastRef >= 0x7FFF ? 1 : SInt16(sLastRef + 1);
        if (OpenFiles().count(sLastRef) == 0)
            return sLastRef;
    }
    return -1;
}

// Paths compare without regard to case, as the file system does.
bool SamePath(const std::string& a, const std::string& b)
{
    // The lengths are passed, so no terminator is needed. CompareString answers CSTR_EQUAL for a
    // match and 0 for a failure, unlike strcmp. Only the spelling is compared: another spelling of
    // the same file does not match.
    return CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, a.data(), int(a.size()), b.data(),
                          int(b.size())) == CSTR_EQUAL;
}

bool OpenForWritingByUs(const std::string& path)
{
    // Files open for reading do not count, and the kind is ignored, so a path being written as one
    // kind is also refused as the other.
    for (const auto& [ref, file] : OpenFiles())
        if (file.permission == kReadWritePermission && SamePath(file.path, path))
            return true;
    return false;
}

} // namespace

OSErr TbErrorFromWin32(DWORD error)
{
    // Several Win32 codes share one result and an unlisted one becomes ioErr, so only
    // ERROR_SUCCESS gives noErr. The code must be fetched right after the failing call, before
    // another call replaces it.
    switch (error) {
    case ERROR_SUCCESS: return noErr;
    case ERROR_FILE_NOT_FOUND: return fnfErr;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DIRECTORY: return dirNFErr;
    case ERROR_TOO_MANY_OPEN_FILES: return tmfoErr;
    case ERROR_ACCESS_DENIED: return permErr;
    case ERROR_INVALID_HANDLE: return rfNumErr;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return memFullErr;
    case ERROR_INVALID_DRIVE:
    case ERROR_NOT_READY:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME: return nsvErr;
    case ERROR_WRITE_PROTECT: return wPrErr;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_DIR_NOT_EMPTY: return fBsyErr;
    case ERROR_HANDLE_EOF: return eofErr;
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL: return dskFulErr;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return dupFNErr;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE: return bdNamErr;
    case ERROR_NEGATIVE_SEEK: return posErr;
    case ERROR_INVALID_PARAMETER: return paramErr;
    default: return ioErr;
    }
}

std::wstring TbWidePath(const std::string& path)
{
    // The first call only measures and the second fills the string. With the size given
    // explicitly, no terminator is counted in the length.
    int length = MultiByteToWideChar(CP_ACP, 0, path.data(), int(path.size()), nullptr, 0);
    std::wstring wide(size_t(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, path.data(), int(path.size()), wide.data(), length);
    // Folders are limited to 248 characters in the plain form, files to 259.
    if (wide.size() < 248 || wide.rfind(L"\\\\?\\", 0) == 0)
        return wide;
    // The long form is taken literally by Windows, so it is added only to full paths; a long
    // relative path is returned unchanged.
    if (wide.size() >= 3 && wide[1] == L':' && wide[2] == L'\\')
        return L"\\\\?\\" + wide;
    // A network path loses its two leading backslashes: \\server\share\a becomes
    // \\?\UNC\server\share\a.
    if (wide.rfind(L"\\\\", 0) == 0)
        return L"\\\\?\\UNC\\" + wide.substr(2);
    return wide;
}

std::string TbNarrowPath(const std::wstring& path)
{
    // Characters missing from the ANSI code page are replaced, so such a path does not convert
    // back to the same name.
    int length = WideCharToMultiByte(CP_ACP, 0, path.data(), int(path.size()), nullptr, 0,
                                     nullptr, nullptr);
    std::string narrow(size_t(length), '\0');
    WideCharToMultiByte(CP_ACP, 0, path.data(), int(path.size()), narrow.data(), length, nullptr,
                        nullptr);
    return narrow;
}

OSErr TbOpenWin32File(const std::string& path, SInt8 permission, TbFileKind kind, SInt16* ref)
{
    *ref = -1;
    if (permission != kReadPermission && permission != kReadWritePermission)
        return paramErr;
    const bool writing = permission == kReadWritePermission;
    // Asking the table first gives opWrErr for our own second writer. Left to Win32, the sharing
    // violation would come back as fBsyErr.
    if (writing && OpenForWritingByUs(path))
        return opWrErr;
    // The reference is found before the file is opened, so a full table leaves no handle to close.
    SInt16 newRef = NextFreeRef();
    if (newRef < 0)
        return tmfoErr;

    DWORD access = writing ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
    // A writer lets others read but not write; a reader lets others do both. One writer and
    // several readers can therefore have the file open together.
    DWORD share = writing ? FILE_SHARE_READ : FILE_SHARE_READ | FILE_SHARE_WRITE;
    HANDLE handle = CreateFileW(TbWidePath(path).c_str(), access, share, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return TbErrorFromWin32(GetLastError());
    OpenFiles()[newRef] = TbOpenFile{handle, path, permission, kind};
    *ref = newRef;
    return noErr;
}

TbOpenFile* TbFindOpenFile(SInt16 ref, TbFileKind kind)
{
    auto found = OpenFiles().find(ref);
    // A reference of the other kind is answered like one that is not open. The pointer leads into
    // the map, where adding or closing other files does not move it; it ends with the closing of
    // its own file.
    return found != OpenFiles().end() && found->second.kind == kind ? &found->second : nullptr;
}

OSErr TbCloseOpenFile(SInt16 ref, TbFileKind kind)
{
    TbOpenFile* file = TbFindOpenFile(ref, kind);
    if (file == nullptr)
        return rfNumErr;
    BOOL closed = CloseHandle(file->handle);
    // The entry goes even when CloseHandle fails, so the reference becomes free again either way.
    // The file pointer must not be used after this.
    OpenFiles().erase(ref);
    return closed ? OSErr(noErr) : TbErrorFromWin32(GetLastError());
}

void TbCloseAllOpenFiles()
{
    // The references are collected first because closing erases from the map, which would
    // invalidate the iterator of a loop over it. Files of another kind stay open, and errors from
    // closing are dropped.
    std::vector<SInt16> refs;
    for (const auto& [ref, file] : OpenFiles())
        if (file.kind == TbFileKind::data)
            refs.push_back(ref);
    for (SInt16 ref : refs)
        TbCloseOpenFile(ref, TbFileKind::data);
}

namespace {

bool MoveTo(HANDLE handle, UInt64 offset)
{
    LARGE_INTEGER distance;
    distance.QuadPart = LONGLONG(offset);
    return SetFilePointerEx(handle, distance, nullptr, FILE_BEGIN) != 0;
}

} // namespace

OSErr TbReadAt(HANDLE handle, UInt64 offset, void* buffer, size_t count)
{
    if (!MoveTo(handle, offset))
        return TbErrorFromWin32(GetLastError());
    auto* bytes = static_cast<char*>(buffer);
    while (count > 0) {
        // ReadFile takes a 32-bit count, so large requests go in pieces of at most 1 GiB: 2.5 GiB
        // takes at least three reads. A count of 0 only moves the file pointer.
        DWORD chunk = count > 0x40000000 ? 0x40000000 : DWORD(count);
        DWORD read = 0;
        if (!ReadFile(handle, bytes, chunk, &read, nullptr))
            return TbErrorFromWin32(GetLastError());
        // A successful read of no bytes means the end of the file. What was read before it is
        // already in the buffer, but the caller is not told how much.
        if (read == 0)
            return eofErr;
        bytes += read;
        count -= read;
    }
    return noErr;
}

OSErr TbWriteAt(HANDLE handle, UInt64 offset, const void* buffer, size_t count)
{
    if (!MoveTo(handle, offset))
        return TbErrorFromWin32(GetLastError());
    const auto* bytes = static_cast<const char*>(buffer);
    while (count > 0) {
        DWORD chunk = count > 0x40000000 ? 0x40000000 : DWORD(count);
        DWORD written = 0;
        if (!WriteFile(handle, bytes, chunk, &written, nullptr))
            return TbErrorFromWin32(GetLastError());
        // Without this a write that makes no progress would loop for ever. Pieces written before a
        // failure stay in the file.
        if (written == 0)
            return ioErr;
        bytes += written;
        count -= written;
    }
    return noErr;
}

OSErr TbWin32FileLength(HANDLE handle, UInt64* length)
{
    LARGE_INTEGER size;
    if (!GetFileSizeEx(handle, &size))
        return TbErrorFromWin32(GetLastError());
    *length = UInt64(size.QuadPart);
    return noErr;
}

OSErr TbSetWin32FileLength(HANDLE handle, UInt64 length)
{
    // Moving by zero from the current position changes nothing and reports where the pointer
    // stands. SetEndOfFile cuts or extends at the pointer, so it has to be moved and put back.
    LARGE_INTEGER zero{};
    LARGE_INTEGER position;
    if (!SetFilePointerEx(handle, zero, &position, FILE_CURRENT))
        return TbErrorFromWin32(GetLastError());
    OSErr err = noErr;
    if (!MoveTo(handle, length) || !SetEndOfFile(handle))
        err = TbErrorFromWin32(GetLastError());
    // The pointer is restored after a failure too, and the error is taken before this call can
    // replace it. After shortening, the old position may lie past the new end.
    SetFilePointerEx(handle, position, nullptr, FILE_BEGIN);
    return err;
}
