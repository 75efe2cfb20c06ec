/*
 * Ties a heap block or a resource handle to a scope: constructors acquire it, destructors give it
 * back.
 */
#include "core/UMemoryMgr.h"

#include "core/UDebugging.h"
#include "core/w_MacToolbox.h"
#include "toolbox/Toolbox.h"

#include <new>

void PrepareHeap(SInt32)
{
}

LBlockHolder::LBlockHolder(SInt32 size, bool throwOnFailure)
{
    // A negative size cast to size_t would ask for a huge block, so it counts as a failed
    // allocation; zero still gives a non-null block.
    mBlock = size >= 0 ? new (std::nothrow) char[size_t(size)] : nullptr;
    if (mBlock == nullptr && throwOnFailure)
        ThrowIfMemFail_(mBlock);
}

LBlockHolder::~LBlockHolder()
{
    delete[] mBlock;
}

LResourceHolder::LResourceHolder(ResType type, SInt16 id, bool throwOnFailure,
                                 bool currentFileOnly)
{
    mResource = currentFileOnly ? TbGetResourceInCurrentFile(type, id) : TbGetResource(type, id);
    if (mResource == nullptr && throwOnFailure)
        ThrowIfResFail_(mResource);
}

LResourceHolder::~LResourceHolder()
{
    if (mResource != nullptr && gToolboxRunning)
        TbReleaseResource(mResource);
}

Handle LResourceHolder::Release()
{
    Handle resource = mResource;
    // With the handle cleared, the destructor leaves the resource to the caller.
    mResource = nullptr;
    return resource;
}
