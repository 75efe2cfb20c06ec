// The memory behind chunked data files: a whole file mapped read-only, or
// single blocks of fixed global memory, and what the system says of its
// memory, from which drawing works out how much it may keep loaded.
#pragma once

#include "toolbox/ToolboxTypes.h"

#include <string>

// False for the rest of the run once any file could not be mapped; while it
// is true, drawing works out no memory budget.
extern Boolean gFileMappingWorks;
// Whether the system answered the memory status, and its physical memory in
// bytes (0 while not known).
extern Boolean gMemoryStatusKnown;
extern SInt64 gPhysicalMemory;

// Reads the memory status into the two facts above, once per run.
void ReadMemoryFacts();

// The system's memory status now: percentage in use and available physical
// memory in bytes. False when the system gives none.
Boolean ReadMemoryStatus(SInt32& outLoadPercent, SInt64& outAvailable);

// A fixed block of global memory, or nil; and back. Freeing answers false
// when the system refuses.
UInt8* NewChunkBlock(SInt64 size);
Boolean DisposeChunkBlock(UInt8* block);

// A whole file mapped read-only into memory for as long as the object
// lives. The file and mapping handles are closed as soon as the view exists:
// the view alone keeps the file mapped.
class TWholeFileMapping {
public:
    TWholeFileMapping() = default;
    ~TWholeFileMapping();
    TWholeFileMapping(const TWholeFileMapping&) = delete;
    TWholeFileMapping& operator=(const TWholeFileMapping&) = delete;

    // Maps the file at the full path; false when any step fails.
    Boolean Map(const std::string& path);
    const UInt8* GetBase() const { return fBase; }

private:
    const UInt8* fBase = nullptr;
};
