/*
 * Reads a document into memory in one piece and hands a save to the atomic file replacement.
 * Errors from Win32 are turned into OSErr values.
 */
#include "skyview/w_SkyDocumentBytes.h"

#include "core/w_UAtomicFile.h"
#include "toolbox/w_TbOpenFiles.h"

#include <windows.h>

#include <limits>
#include <span>

OSErr ReadSkyDocumentBytes(const std::string& path, std::vector<UInt8>& outBytes)
{
    outBytes.clear();
    // Sharing reading only: the open fails while a writer has the file.
    HANDLE file = CreateFileW(TbWidePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return TbErrorFromWin32(GetLastError());
    LARGE_INTEGER size{};
    OSErr err = GetFileSizeEx(file, &size) ? OSErr(noErr) : TbErrorFromWin32(GetLastError());
    // Checked before the resize, so that a file of 2 GB or more answers memFullErr instead of
    // being allocated.
    if (err == noErr && size.QuadPart > std::numeric_limits<SInt32>::max())
        err = memFullErr;
    if (err == noErr) {
        outBytes.resize(size_t(size.QuadPart));
        err = TbReadAt(file, 0, outBytes.data(), outBytes.size());
    }
    CloseHandle(file);
    // A read that failed part way must not leave its bytes with the caller.
    if (err != noErr)
        outBytes.clear();
    return err;
}

OSErr ReplaceSkyDocumentFile(const std::string& path, const void* bytes, SInt32 count)
{
    // The count must not be negative: the cast would turn -1 into a huge length.
    const std::span<const UInt8> whole(static_cast<const UInt8*>(bytes), size_t(count));
    const std::span<const UInt8> pieces[] = {whole};
    return ReplaceFileContents(path, pieces);
}
