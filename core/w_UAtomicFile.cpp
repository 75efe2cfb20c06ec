/*
 * Builds three file operations, replacing contents, swapping two files and setting one aside, out
 * of single steps that each return an OSErr. The operations fetch their steps through
 * UFileSteps::Current(), so an installed object takes the place of the Win32 calls for writes,
 * moves and deletes; the search for an unused name asks Windows directly. A replacement runs
 * create, write, flush, close, copy attributes and move in that order, and changes the target only
 * with the last.
 */
#include "core/w_UAtomicFile.h"

#include "toolbox/w_TbOpenFiles.h"

namespace {

constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
constexpr int kMaxSwapNames = 100;

// Not owned: whoever installs steps keeps them alive until others are installed.
UFileSteps* sInstalledSteps = nullptr;

UFileSteps& RealSteps()
{
    static UFileSteps steps;
    return steps;
}

OSErr LastError()
{
    // Read right after the failed call, before another call can overwrite it. A code of 0 becomes
    // ioErr, so that a failure without a code is not taken for noErr.
    const DWORD error = GetLastError();
    return error == 0 ? OSErr(ioErr) : TbErrorFromWin32(error);
}

bool Exists(const std::string& path)
{
    // A path whose attributes cannot be read counts as free; if a file is there after all,
    // MoveFileExW without the replace flag still refuses to overwrite it.
    return GetFileAttributesW(TbWidePath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The first of the names name(0), name(1), ... that no file has yet;
// empty when all of them are taken.
template <class Name>
std::string FirstUnusedName(Name name)
{
    for (int i = 0; i < kMaxSwapNames; ++i) {
        std::string candidate = name(i);
        if (!Exists(candidate))
            return candidate;
    }
    return std::string();
}

// A name beside path that no file has yet.
std::string UnusedNameBeside(const std::string& path)
{
    // For "a.dat" the candidates are "a.dat.swap", "a.dat.swap1" and so on to "a.dat.swap99".
    return FirstUnusedName(
        [&path](int i) { return path + ".swap" + (i == 0 ? std::string() : std::to_string(i)); });
}

// Closes the file on success and failure alike, since it is opened without sharing and could not
// be renamed while open. The first error wins; a failed close counts only when the steps before it
// went well.
OSErr WriteAndClose(UFileSteps& steps, HANDLE file, std::span<const std::span<const UInt8>> pieces)
{
    OSErr err = noErr;
    for (const auto& piece : pieces) {
        // Write takes the count as an SInt32, which a larger piece would overflow.
        if (piece.size() > 0x7FFFFFFF)
            err = paramErr;
        if (err == noErr && !piece.empty())
            err = steps.Write(file, piece.data(), SInt32(piece.size()));
        if (err != noErr)
            break;
    }
    if (err == noErr)
        err = steps.Flush(file);
    const OSErr closeErr = steps.Close(file);
    return err != noErr ? err : closeErr;
}

} // namespace

// ---------------------------------------------------------------------------
// UFileSteps

UFileSteps& UFileSteps::Current()
{
    return sInstalledSteps != nullptr ? *sInstalledSteps : RealSteps();
}

UFileSteps* UFileSteps::Install(UFileSteps* steps)
{
    UFileSteps* previous = sInstalledSteps;
    sInstalledSteps = steps;
    return previous;
}

OSErr UFileSteps::CreateEmpty(const std::string& path, HANDLE& outFile)
{
    // A leftover that kept the target's hidden attribute would refuse to be
    // emptied otherwise.
    (void)SetFileAttributesW(TbWidePath(path).c_str(), FILE_ATTRIBUTE_NORMAL);
    outFile = CreateFileW(TbWidePath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
    return outFile == INVALID_HANDLE_VALUE ? LastError() : OSErr(noErr);
}

OSErr UFileSteps::Write(HANDLE file, const void* bytes, SInt32 count)
{
    DWORD written = 0;
    if (!WriteFile(file, bytes, DWORD(count), &written, nullptr))
        return LastError();
    // A short write that Windows calls a success is reported as a full disk.
    return written == DWORD(count) ? OSErr(noErr) : OSErr(dskFulErr);
}

OSErr UFileSteps::Flush(HANDLE file)
{
    return FlushFileBuffers(file) ? OSErr(noErr) : LastError();
}

OSErr UFileSteps::Close(HANDLE file)
{
    return CloseHandle(file) ? OSErr(noErr) : LastError();
}

OSErr UFileSteps::CopyAttributes(const std::string& from, const std::string& to)
{
    const DWORD source = GetFileAttributesW(TbWidePath(from).c_str());
    if (source == INVALID_FILE_ATTRIBUTES || (source & kKeptAttributes) == 0)
        return noErr;
    const DWORD target = GetFileAttributesW(TbWidePath(to).c_str());
    if (target == INVALID_FILE_ATTRIBUTES)
        return LastError();
    // FILE_ATTRIBUTE_NORMAL is valid only alone, so it is dropped. A target of 0x20 (archive) and
    // a source of 0x23 (read-only, hidden, archive) give 0x22: hidden comes over, read-only does
    // not.
    const DWORD wanted = (target & ~kKeptAttributes & ~FILE_ATTRIBUTE_NORMAL) | (source & kKeptAttributes);
    return SetFileAttributesW(TbWidePath(to).c_str(), wanted) ? OSErr(noErr) : LastError();
}

OSErr UFileSteps::Move(const std::string& from, const std::string& to, bool replace)
{
    // A replacement must be a plain rename, which is done in one step; files
    // that merely change places may be copied to another drive.
    const DWORD flags = MOVEFILE_WRITE_THROUGH |
                        (replace ? MOVEFILE_REPLACE_EXISTING : MOVEFILE_COPY_ALLOWED);
    return MoveFileExW(TbWidePath(from).c_str(), TbWidePath(to).c_str(), flags) ? OSErr(noErr)
                                                                                : LastError();
}

OSErr UFileSteps::Delete(const std::string& path)
{
    return DeleteFileW(TbWidePath(path).c_str()) ? OSErr(noErr) : LastError();
}

// ---------------------------------------------------------------------------

std::string TemporaryPathFor(const std::string& path)
{
    return path + ".temp";
}

OSErr ReplaceFileContents(const std::string& path, std::span<const std::span<const UInt8>> pieces)
{
    UFileSteps& steps = UFileSteps::Current();
    const std::string temporary = TemporaryPathFor(path);
    HANDLE file = INVALID_HANDLE_VALUE;
    OSErr err = steps.CreateEmpty(temporary, file);
    if (err != noErr)
        return err;
    err = WriteAndClose(steps, file, pieces);
    // Must come before the move, which gives path the temporary file's attributes.
    if (err == noErr)
        err = steps.CopyAttributes(path, temporary);
    if (err == noErr)
        err = steps.Move(temporary, path, true);
    if (err != noErr)
        (void)steps.Delete(temporary);   // a leftover is emptied by the next try anyway
    return err;
}

// With files a and b: a becomes a.swap, b becomes a, and a.swap becomes b.
OSErr SwapFiles(const std::string& pathA, const std::string& pathB)
{
    UFileSteps& steps = UFileSteps::Current();
    const std::string parking = UnusedNameBeside(pathA);
    if (parking.empty())
        return dupFNErr;
    OSErr err = steps.Move(pathA, parking, false);
    if (err != noErr)
        return err;
    err = steps.Move(pathB, pathA, false);
    if (err != noErr) {
        (void)steps.Move(parking, pathA, false);
        return err;
    }
    err = steps.Move(parking, pathB, false);
    if (err != noErr) {
        // Undo in reverse; if that fails too, A's old contents stay under
        // the parking name rather than being lost.
        if (steps.Move(pathA, pathB, false) == noErr)
            (void)steps.Move(parking, pathA, false);
    }
    return err;
}

// outPath must not be the same string as path, as it is overwritten before the move reads path.
OSErr SetFileAside(const std::string& path, std::string& outPath)
{
    outPath = FirstUnusedName([&path](int i) {
        return path + " (damaged" + (i == 0 ? std::string() : " " + std::to_string(i + 1)) + ")";
    });
    if (outPath.empty())
        return dupFNErr;
    const OSErr err = UFileSteps::Current().Move(path, outPath, false);
    if (err != noErr)
        outPath.clear();
    return err;
}
