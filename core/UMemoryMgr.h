// Scope owners of a memory block and of a Toolbox resource: the framework's
// standard throw sites for exhausted memory and missing resources.
#pragma once

#include "toolbox/ToolboxTypes.h"

// The memory manager's start-up call; kept for the main routine, it has
// nothing to prepare on this platform.
void PrepareHeap(SInt32 masterBlockCount);

class LBlockHolder {
public:
    LBlockHolder(SInt32 size, bool throwOnFailure = true);
    ~LBlockHolder();
    LBlockHolder(const LBlockHolder&) = delete;
    LBlockHolder& operator=(const LBlockHolder&) = delete;

    char* Get() const { return mBlock; }

private:
    char* mBlock = nullptr;
};

class LResourceHolder {
public:
    LResourceHolder(ResType type, SInt16 id, bool throwOnFailure = true,
                    bool currentFileOnly = false);
    ~LResourceHolder();
    LResourceHolder(const LResourceHolder&) = delete;
    LResourceHolder& operator=(const LResourceHolder&) = delete;

    Handle Get() const { return mResource; }
    Handle Release();   // the caller takes the resource over

private:
    Handle mResource = nullptr;
};
