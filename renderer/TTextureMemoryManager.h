// The texture memory manager: when the machine has more logical than
// physical memory, released texture pixels are noted here so that the least
// recently used ones can be purged once their total passes a budget.
//
// One manager is made at start-up and kept in TTexture::sMemoryManager.
// The textures of this program keep their pixels in device-independent
// bitmaps, which have no memory handle, so they hand it none; it serves
// pixels kept in purgeable handles.
#pragma once

#include "toolbox/ToolboxTypes.h"

// The machine's memory as the manager sees it, in bytes, each at most the
// largest 32-bit value.
struct SMemoryFacts {
    SInt32 logical;
    SInt32 physical;
};

SMemoryFacts QueryMemoryFacts();

// Set while an active manager exists; texture code asks it before handing
// released pixels over.
extern Boolean gTexturesManaged;

class TTextureMemoryManager {
public:
    static constexpr SInt32 kSlotCount = 80;

    // Makes the one manager of the program, with kSlotCount slots.
    static void CreateTextureMemoryManager();

    explicit TTextureMemoryManager(SInt32 capacity);
    TTextureMemoryManager(SInt32 capacity, const SMemoryFacts& facts);
    virtual ~TTextureMemoryManager();
    TTextureMemoryManager(const TTextureMemoryManager&) = delete;
    TTextureMemoryManager& operator=(const TTextureMemoryManager&) = delete;

    // Notes that the pixels in the handle were released: it is watched, and
    // when the watched pixels pass the budget the longest unused ones are
    // emptied (never the one just noted). The handle must be unlocked and
    // purgeable; nothing happens while inactive or for an empty handle.
    void ManageHandle(Handle handle);

    SInt32 GetCapacity() const { return fCapacity; }
    Boolean IsActiveForTesting() const { return fActive; }
    Boolean PurgesAtOnceForTesting() const { return fPurgeAtOnce; }
    SInt32 GetByteLimitForTesting() const { return fByteLimit; }

private:
    void AllocateSlots();
    // Empties the slot's block and forgets it; its size leaves the total.
    void EmptySlot(SInt32 slot, SInt64& ioTotal);
    void FreeSlots();

    SInt32 fCapacity;
    Handle* fHandles = nullptr;
    SInt32* fAges = nullptr;
    SInt32* fSizes = nullptr;
    SInt32 fLogicalMemory = 0;
    SInt32 fPhysicalMemory = 0;
    Boolean fVirtualMemory = false;
    Boolean fPurgeAtOnce = false;
    SInt32 fByteLimit = 0;
    Boolean fActive = false;
};
