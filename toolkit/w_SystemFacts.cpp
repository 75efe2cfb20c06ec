/*
 * Gathers facts about the machine into globals: memory sizes, the Windows family and a processor
 * code. CheckSystem is the full pass and calls ReadSystemFacts first, because the processor code
 * depends on gIsWindowsNT. PlatformCodeFor takes its facts as arguments and touches no globals.
 */
#include "toolkit/w_SystemFacts.h"

#include "toolkit/UQuickTime.h"

#include <windows.h>

#include <algorithm>

SInt32 gTotalPhysicalMemory = -1;
SInt32 gTotalPageFile = -1;
Boolean gIsWindowsNT = false;
UInt32 gPlatformCode = kPlatformOther;
Boolean gDragAndDropAvailable = false;

namespace {

UInt32 IntelCode(UInt16 level)
{
    switch (level) {
    case 3: return kPlatformIntel386;
    case 4: return kPlatformIntel486;
    case 5: return kPlatformPentium;
    case 6: return kPlatformPentiumPro;
    // Takes levels above 6, and also those below 3.
    default: return kPlatformIntelLater;
    }
}

UInt32 ArchitectureCode(UInt16 architecture, UInt16 level)
{
    switch (architecture) {
    case PROCESSOR_ARCHITECTURE_INTEL: return IntelCode(level);
    case PROCESSOR_ARCHITECTURE_MIPS: return kPlatformMips;
    case PROCESSOR_ARCHITECTURE_ALPHA: return kPlatformAlpha;
    case PROCESSOR_ARCHITECTURE_PPC: return kPlatformPowerPC;
    default: return kPlatformOther;
    }
}

// Sizes beyond what 32 bits hold are kept as the largest that fits.
SInt32 ClampedSize(DWORDLONG bytes)
{
    // 8 GB, 0x200000000 bytes, becomes 0x7FFFFFFF; a plain cast would keep the low 32 bits and
    // give 0.
    return SInt32(std::min<DWORDLONG>(bytes, 0x7FFFFFFF));
}

// Only the 95/98 family reports itself as VER_PLATFORM_WIN32_WINDOWS; the
// version call itself is deprecated but says which family this is.
Boolean IsNTFamily()
{
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof(version);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    // When the call fails, the system counts as NT.
    if (!GetVersionExA(&version))
        return true;
#pragma GCC diagnostic pop
    return version.dwPlatformId != VER_PLATFORM_WIN32_WINDOWS;
}

} // namespace

UInt32 PlatformCodeFor(UInt16 architecture, UInt16 level, Boolean isWindowsNT)
{
    // An Intel processor of level 6 gives 0xFF08, and 0xFF09 on an NT system.
    return ArchitectureCode(architecture, level) + (isWindowsNT ? 1 : 0);
}

void ReadSystemFacts()
{
    // One known size is enough to skip the work. If the memory call fails both stay -1, so the
    // next call tries again.
    if (gTotalPhysicalMemory >= 0 || gTotalPageFile >= 0)
        return;
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof(status);
    if (GlobalMemoryStatusEx(&status)) {
        gTotalPhysicalMemory = ClampedSize(status.ullTotalPhys);
        gTotalPageFile = ClampedSize(status.ullTotalPageFile);
    }
    gIsWindowsNT = IsNTFamily();
}

void CheckSystem()
{
    ReadSystemFacts();
    SYSTEM_INFO info{};
    GetSystemInfo(&info);
    gPlatformCode = PlatformCodeFor(info.wProcessorArchitecture, info.wProcessorLevel, gIsWindowsNT);
    gDragAndDropAvailable = true;
    CheckQuickTime();
}
