/*
 * Carries out the data-file calls on Win32 handles. A reference number is looked up among the open
 * files, and the position is the handle's own file pointer, so reading, writing and positioning
 * share it and nothing is cached here. Positions and lengths are handled in 64 bits and checked
 * before they go out as signed 32-bit values. Win32 failures are turned into Toolbox errors by
 * TbErrorFromWin32. TbNewAlias stands apart: it builds a record in memory and touches no file.
 */
#include "toolbox/TbFiles.h"

#include "toolbox/TbByteOrder.h"
#include "toolbox/TbMemory.h"
#include "toolbox/w_TbOpenFiles.h"

#include <cstring>

namespace {

// Null when ref names no open data file; the callers answer rfNumErr for it.
TbOpenFile* DataFile(SInt16 ref)
{
    return TbFindOpenFile(ref, TbFileKind::data);
}

OSErr CurrentPosition(HANDLE handle, SInt64* position)
{
    LARGE_INTEGER zero{};
    LARGE_INTEGER now;
    // A move by 0 from the current place reports the pointer without changing it.
    if (!SetFilePointerEx(handle, zero, &now, FILE_CURRENT))
        return TbErrorFromWin32(GetLastError());
    *position = now.QuadPart;
    return noErr;
}

OSErr MoveTo(HANDLE handle, SInt64 position)
{
    LARGE_INTEGER distance;
    distance.QuadPart = position;
    return SetFilePointerEx(handle, distance, nullptr, FILE_BEGIN) ? OSErr(noErr)
                                                                   : TbErrorFromWin32(GetLastError());
}

// A 64-bit file quantity as the signed 32-bit value of the calls.
OSErr To32(UInt64 value, SInt32* out)
{
    // A length of 3,000,000,000 would turn negative in 32 bits; it is refused and *out stays as it
    // was.
    if (value > 0x7FFFFFFF)
        return fsDataTooBigErr;
    *out = SInt32(value);
    return noErr;
}

} // namespace

OSErr TbCreateFile(const FileSpec* spec, OSType, OSType, SInt16)
{
    if (spec == nullptr)
        return paramErr;
    // CREATE_NEW fails when the file exists, so existing contents are not lost. The handle serves
    // just to create the file; the caller opens it again with TbOpenDataFile.
    HANDLE handle = CreateFileW(TbWidePath(TbFileSpecPath(*spec)).c_str(), GENERIC_WRITE, 0, nullptr,
                                CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return TbErrorFromWin32(GetLastError());
    CloseHandle(handle);
    return noErr;
}

OSErr TbDeleteFile(const FileSpec* spec)
{
    if (spec == nullptr)
        return paramErr;
    return DeleteFileW(TbWidePath(TbFileSpecPath(*spec)).c_str()) ? OSErr(noErr)
                                                                   : TbErrorFromWin32(GetLastError());
}

OSErr TbOpenDataFile(const FileSpec* spec, SInt8 permission, SInt16* ref)
{
    // Checked before spec, because *ref must become -1 even when spec is null.
    if (ref == nullptr)
        return paramErr;
    *ref = -1;
    if (spec == nullptr)
        return paramErr;
    return TbOpenWin32File(TbFileSpecPath(*spec), permission, TbFileKind::data, ref);
}

OSErr TbCloseFile(SInt16 ref)
{
    return TbCloseOpenFile(ref, TbFileKind::data);
}

OSErr TbReadFile(SInt16 ref, SInt32* count, void* buffer)
{
    if (count == nullptr)
        return paramErr;
    // count is both input and output. It is zeroed before the other checks, so that on an early
    // failure the caller sees 0 bytes and not its own request.
    SInt32 wanted = *count;
    *count = 0;
    TbOpenFile* file = DataFile(ref);
    if (file == nullptr)
        return rfNumErr;
    if (wanted < 0 || (wanted > 0 && buffer == nullptr))
        return paramErr;
    auto* bytes = static_cast<char*>(buffer);
    // ReadFile may deliver less than asked, so the loop goes on until all is there or a read
    // brings nothing. Asking for 100 bytes with 40 left reads 40, then 0, and answers eofErr with
    // *count 40. A read that ends exactly at the end of the file answers noErr.
    while (*count < wanted) {
        DWORD read = 0;
        if (!ReadFile(file->handle, bytes + *count, DWORD(wanted - *count), &read, nullptr))
            return TbErrorFromWin32(GetLastError());
        if (read == 0)
            return eofErr;
        *count += SInt32(read);
    }
    return noErr;
}

OSErr TbWriteFile(SInt16 ref, SInt32* count, const void* buffer)
{
    if (count == nullptr)
        return paramErr;
    SInt32 wanted = *count;
    *count = 0;
    TbOpenFile* file = DataFile(ref);
    if (file == nullptr)
        return rfNumErr;
    if (file->permission != kReadWritePermission)
        return wrPermErr;
    if (wanted < 0 || (wanted > 0 && buffer == nullptr))
        return paramErr;
    SInt64 position = 0;
    if (OSErr err = CurrentPosition(file->handle, &position))
        return err;
    // Tested before the first byte goes out, so a write that is too large changes nothing. At
    // position 0x7FFFFFF0, 15 bytes still fit and 16 are refused. The sum is 64-bit and cannot
    // overflow.
    if (position + wanted > 0x7FFFFFFF)
        return fsDataTooBigErr;
    const auto* bytes = static_cast<const char*>(buffer);
    while (*count < wanted) {
        DWORD written = 0;
        if (!WriteFile(file->handle, bytes + *count, DWORD(wanted - *count), &written, nullptr))
            return TbErrorFromWin32(GetLastError());
        // Success without progress counts as a full disk; without this test the loop would not
        // end.
        if (written == 0)
            return dskFulErr;
        *count += SInt32(written);
    }
    return noErr;
}

OSErr TbSetFilePosition(SInt16 ref, SInt16 origin, SInt32 offset)
{
    TbOpenFile* file = DataFile(ref);
    if (file == nullptr)
        return rfNumErr;
    SInt64 base = 0;
    UInt64 length = 0;
    if (OSErr err = TbWin32FileLength(file->handle, &length))
        return err;
    switch (origin) {
    case kFileFromStart: base = 0; break;
    case kFileFromEnd: base = SInt64(length); break;
    case kFileFromMark:
        if (OSErr err = CurrentPosition(file->handle, &base))
            return err;
        break;
    default: return paramErr;
    }
    // The 64-bit sum cannot wrap. In a file of 1000 bytes, -100 from the end gives 900; 100 from a
    // mark at 950 gives 1050, which stops at 1000 with eofErr. Exactly 1000 is allowed.
    SInt64 target = base + offset;
    if (target < 0)
        return posErr;
    if (UInt64(target) > length) {
        MoveTo(file->handle, SInt64(length));
        return eofErr;
    }
    return MoveTo(file->handle, target);
}

OSErr TbGetFilePosition(SInt16 ref, SInt32* position)
{
    TbOpenFile* file = DataFile(ref);
    if (file == nullptr)
        return rfNumErr;
    if (position == nullptr)
        return paramErr;
    SInt64 now = 0;
    if (OSErr err = CurrentPosition(file->handle, &now))
        return err;
    // Beyond 0x7FFFFFFF the caller gets fsDataTooBigErr and *position is not written.
    return To32(UInt64(now), position);
}

OSErr TbGetFileLength(SInt16 ref, SInt32* length)
{
    TbOpenFile* file = DataFile(ref);
    if (file == nullptr)
        return rfNumErr;
    if (length == nullptr)
        return paramErr;
    UInt64 bytes = 0;
    if (OSErr err = TbWin32FileLength(file->handle, &bytes))
        return err;
    return To32(bytes, length);
}

OSErr TbSetFileLength(SInt16 ref, SInt32 length)
{
    TbOpenFile* file = DataFile(ref);
    if (file == nullptr)
        return rfNumErr;
    if (file->permission != kReadWritePermission)
        return wrPermErr;
    if (length < 0)
        return paramErr;
    if (OSErr err = TbSetWin32FileLength(file->handle, UInt64(length)))
        return err;
    SInt64 position = 0;
    if (OSErr err = CurrentPosition(file->handle, &position))
        return err;
    // Win32 lets a pointer stand beyond the end, and the next write there would lengthen the file
    // again. After a cut to 500 a position of 800 becomes 500; one at or before the new end is
    // left alone.
    return position > length ? MoveTo(file->handle, length) : OSErr(noErr);
}

// The record: user type (4 bytes, 0), record size (2 bytes), path length
// (2 bytes), then the target's full path; all big-endian. Nothing reads the
// records back yet, so they only need to name their file.
OSErr TbNewAlias(const FileSpec*, const FileSpec* target, Handle* alias)
{
    if (alias == nullptr)
        return paramErr;
    *alias = nullptr;
    if (target == nullptr)
        return paramErr;
    std::string path = TbFileSpecPath(*target);
    const SInt32 size = SInt32(8 + path.size());
    // The record stores its size in 16 bits, so with the 8 bytes of header a path can have at most
    // 65527 bytes.
    if (size > 0xFFFF)
        return bdNamErr;
    // From here the record belongs to this function; the caller receives it through *alias once it
    // is complete. For the path "C:\a.txt" it has 16 bytes, with 16 in the size field and 8 in the
    // length field.
    Handle record = TbNewHandle(size);
    if (record == nullptr)
        return TbMemError();
    auto* bytes = reinterpret_cast<unsigned char*>(*record);
    TbBigEndian::WriteU32(bytes, 0);
    TbBigEndian::WriteU16(bytes + 4, UInt16(size));
    TbBigEndian::WriteU16(bytes + 6, UInt16(path.size()));
    std::memcpy(bytes + 8, path.data(), path.size());
    *alias = record;
    return noErr;
}
