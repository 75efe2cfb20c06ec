/*
 * Supplies the memory for chunk data, as a read-only view of a whole file or as separate fixed
 * blocks, and asks Windows how much memory there is.
 */
#include "layers/w_ChunkMemory.h"

#include <windows.h>

#include <algorithm>

Boolean gFileMappingWorks = true;
Boolean gMemoryStatusKnown = false;
SInt64 gPhysicalMemory = 0;

void ReadMemoryFacts()
{
    static Boolean sRead = false;
    if (sRead)
        return;
    // Set before the query, so a failed one is not repeated: the facts then stay at false and 0.
    sRead = true;
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof(status);
    if (!GlobalMemoryStatusEx(&status))
        return;
    // The system's count is unsigned; the cap keeps the cast from turning negative.
    gPhysicalMemory = SInt64(std::min<DWORDLONG>(status.ullTotalPhys, INT64_MAX));
    gMemoryStatusKnown = true;
}

Boolean ReadMemoryStatus(SInt32& outLoadPercent, SInt64& outAvailable)
{
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof(status);
    if (!GlobalMemoryStatusEx(&status))
        return false;
    outLoadPercent = SInt32(status.dwMemoryLoad);
    outAvailable = SInt64(std::min<DWORDLONG>(status.ullAvailPhys, INT64_MAX));
    return true;
}

// For GMEM_FIXED the returned handle is the pointer itself, so no lock is needed and
// DisposeChunkBlock can hand the pointer straight to GlobalFree.
UInt8* NewChunkBlock(SInt64 size)
{
    // A block of no bytes is still a block: an empty meta chunk counts as
    // loaded like any other.
    return static_cast<UInt8*>(GlobalAlloc(GMEM_FIXED, SIZE_T(std::max<SInt64>(size, 1))));
}

Boolean DisposeChunkBlock(UInt8* block)
{
    // GlobalFree returns null on success and the handle on failure.
    return GlobalFree(block) == nullptr;
}

TWholeFileMapping::~TWholeFileMapping()
{
    if (fBase != nullptr)
        UnmapViewOfFile(fBase);
}

Boolean TWholeFileMapping::Map(const std::string& path)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    // Two zero sizes mean the file's whole length; an empty file cannot be mapped, so Map answers
    // false for it.
    HANDLE mapping = CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
    if (mapping != nullptr) {
        fBase = static_cast<const UInt8*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0));
        CloseHandle(mapping);
    }
    CloseHandle(file);
    return fBase != nullptr;
}
