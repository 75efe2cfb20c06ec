// What the program learns of the machine at start-up: memory sizes, the
// Windows family, and a code for the processor that the web sky sends to
// its server.
#pragma once

#include "toolbox/ToolboxTypes.h"

// Both -1 until known.
extern SInt32 gTotalPhysicalMemory;
extern SInt32 gTotalPageFile;
extern Boolean gIsWindowsNT;
extern UInt32 gPlatformCode;
extern Boolean gDragAndDropAvailable;

// The codes of the processor families; an NT system adds 1.
enum : UInt32 {
    kPlatformOther = 0xFF1B,
    kPlatformIntel386 = 0xFF01,
    kPlatformIntel486 = 0xFF03,
    kPlatformPentium = 0xFF05,
    kPlatformPentiumPro = 0xFF08,
    kPlatformIntelLater = 0xFF0A,
    kPlatformMips = 0xFF0C,
    kPlatformAlpha = 0xFF0E,
    kPlatformPowerPC = 0xFF0F,
};

// The code of a processor architecture (PROCESSOR_ARCHITECTURE_...) and
// level, as the system information gives them. An x86-64 processor counts
// as an architecture of its own, not as an Intel level.
UInt32 PlatformCodeFor(UInt16 architecture, UInt16 level, Boolean isWindowsNT);

// Memory sizes and the Windows family, read once.
void ReadSystemFacts();
// Sets the platform code and the drag-and-drop flag, and looks for the
// movie services.
void CheckSystem();
