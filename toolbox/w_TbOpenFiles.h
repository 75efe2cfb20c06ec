// The table of open files behind the 16-bit file references, shared by the
// data-file calls and the resource files, and the Win32 side of paths and
// errors.
#pragma once

#include "toolbox/ToolboxTypes.h"

#include <string>
#include <windows.h>

// Permissions of an open file.
constexpr SInt8 kReadPermission = 1;
constexpr SInt8 kReadWritePermission = 3;

// Who opened a file: a reference of one kind is refused by the calls of the
// other, so that closing a data file can never pull a resource file from
// under its map.
enum class TbFileKind { data, resources };

struct TbOpenFile {
    HANDLE handle;
    std::string path;       // full path as given to the open call
    SInt8 permission;
    TbFileKind kind;
};

// The 16-bit error for a Win32 error code.
OSErr TbErrorFromWin32(DWORD error);

// A path in the form the wide Win32 calls take: converted from the ANSI code
// page, with the long-path prefix when it is too long for the plain form.
std::wstring TbWidePath(const std::string& path);

// The ANSI form of a wide path.
std::string TbNarrowPath(const std::wstring& path);

// Opens path with permission 1 (read; others may read and write) or 3 (read
// and write; others may only read). A second opening for writing of a file
// that we already have open for writing answers opWrErr; a file that someone
// else keeps from us answers fBsyErr. *ref is the new reference, or -1.
OSErr TbOpenWin32File(const std::string& path, SInt8 permission, TbFileKind kind, SInt16* ref);

// The open file of that reference and kind, or nil.
TbOpenFile* TbFindOpenFile(SInt16 ref, TbFileKind kind);

// Closes a reference of that kind; rfNumErr when there is none.
OSErr TbCloseOpenFile(SInt16 ref, TbFileKind kind);

// Closes every open data file (the resource files close their own).
void TbCloseAllOpenFiles();

// Reads or writes exactly count bytes at offset; the error of the first
// failure (eofErr when the file ends first).
OSErr TbReadAt(HANDLE handle, UInt64 offset, void* buffer, size_t count);
OSErr TbWriteAt(HANDLE handle, UInt64 offset, const void* buffer, size_t count);

// Length of an open file, and setting it (the position is kept).
OSErr TbWin32FileLength(HANDLE handle, UInt64* length);
OSErr TbSetWin32FileLength(HANDLE handle, UInt64 length);
