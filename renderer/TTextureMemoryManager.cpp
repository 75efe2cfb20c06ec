#include "renderer/TTextureMemoryManager.h"

#include "core/UDebugging.h"
#include "renderer/TTexture.h"
#include "toolbox/TbMemory.h"

#include <windows.h>

#include <algorithm>
#include <new>

Boolean gTexturesManaged = false;

namespace {

// Memory that the budget leaves to everything but textures.
constexpr SInt32 kReservedBytes = 7000000;
// A budget below this purges released pixels at once.
constexpr SInt32 kSmallestBudget = 200000;

SInt32 ClampedBytes(DWORDLONG bytes)
{
    return SInt32(std::min<DWORDLONG>(bytes, 0x7FFFFFFF));
}

} // namespace

// Physical memory is the installed memory; logical memory is what programs
// may commit, physical memory and the page file together. Machines with more
// than 2 GB give the largest 32-bit value for both, which leaves the manager
// inactive and the purging to the system.
SMemoryFacts QueryMemoryFacts()
{
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof(status);
    if (!GlobalMemoryStatusEx(&status))
        return SMemoryFacts{0, 0};
    return SMemoryFacts{ClampedBytes(status.ullTotalPageFile), ClampedBytes(status.ullTotalPhys)};
}

// A second call is reported and keeps the manager there is.
void TTextureMemoryManager::CreateTextureMemoryManager()
{
    if (TTexture::sMemoryManager != nullptr) {
        SignalString_("!(TTexture::sMemoryManager == 0)");
        return;
    }
    TTexture::sMemoryManager = new (std::nothrow) TTextureMemoryManager(kSlotCount);
    SignalIfNot_(TTexture::sMemoryManager != nullptr);
}

TTextureMemoryManager::TTextureMemoryManager(SInt32 capacity)
    : TTextureMemoryManager(capacity, QueryMemoryFacts())
{
}

TTextureMemoryManager::TTextureMemoryManager(SInt32 capacity, const SMemoryFacts& facts)
    : fCapacity(capacity), fLogicalMemory(facts.logical), fPhysicalMemory(facts.physical)
{
    fVirtualMemory = SInt64(fLogicalMemory) > SInt64(fPhysicalMemory) + fPhysicalMemory / 4;
    if (!fVirtualMemory)
        return;
    fByteLimit = (fPhysicalMemory - kReservedBytes) / 5;
    fPurgeAtOnce = fByteLimit < kSmallestBudget;
    AllocateSlots();
}

TTextureMemoryManager::~TTextureMemoryManager()
{
    FreeSlots();
}

void TTextureMemoryManager::AllocateSlots()
{
    fHandles = new (std::nothrow) Handle[fCapacity]();
    fAges = new (std::nothrow) SInt32[fCapacity]();
    fSizes = new (std::nothrow) SInt32[fCapacity]();
    if (fHandles == nullptr || fAges == nullptr || fSizes == nullptr) {
        SignalString_(" Hey are we outa RAM ??");
        FreeSlots();
        return;
    }
    fActive = true;
    gTexturesManaged = true;
}

void TTextureMemoryManager::FreeSlots()
{
    if (fActive)
        gTexturesManaged = false;
    fActive = false;
    delete[] fHandles;
    delete[] fAges;
    delete[] fSizes;
    fHandles = nullptr;
    fAges = nullptr;
    fSizes = nullptr;
}

namespace {

Boolean HasBlock(Handle handle)
{
    return handle != nullptr && *handle != nullptr;
}

} // namespace

void TTextureMemoryManager::EmptySlot(SInt32 slot, SInt64& ioTotal)
{
    if (HasBlock(fHandles[slot]))
        TbEmptyHandle(fHandles[slot]);
    ioTotal -= fSizes[slot];
    fHandles[slot] = nullptr;
    fAges[slot] = 0;
    fSizes[slot] = 0;
}

void TTextureMemoryManager::ManageHandle(Handle handle)
{
    if (!fActive || !HasBlock(handle))
        return;
    const UInt8 state = TbGetHandleState(handle);
    if ((state & kHandleLocked) != 0) {
        SignalString_("::HGetState(inHandle) & lockBit");
        return;
    }
    if ((state & kHandlePurgeable) == 0) {
        SignalString_("!(::HGetState(inHandle) & purgeBit)");
        return;
    }
    if (fPurgeAtOnce) {
        TbEmptyHandle(handle);
        return;
    }
    SInt64 total = 0;
    SInt32 found = -1, firstFree = -1, oldest = -1;
    for (SInt32 slot = 0; slot < fCapacity; ++slot) {
        if (!HasBlock(fHandles[slot])) {
            // Gone or purged behind the manager's back.
            fHandles[slot] = nullptr;
            fSizes[slot] = 0;
            fAges[slot] = 0;
            if (firstFree < 0)
                firstFree = slot;
            continue;
        }
        if (fHandles[slot] == handle) {
            found = slot;
            fSizes[slot] = TbGetHandleSize(handle);
            fAges[slot] = 0;
        }
        total += fSizes[slot];
        ++fAges[slot];
        if (oldest < 0 || fAges[slot] >= fAges[oldest])
            oldest = slot;
    }
    if (found < 0) {
        SInt32 slot = firstFree;
        if (slot < 0) {
            slot = oldest;
            EmptySlot(slot, total);
        }
        fHandles[slot] = handle;
        fAges[slot] = 0;
        fSizes[slot] = TbGetHandleSize(handle);
        total += fSizes[slot];
    }
    if (total < fByteLimit)
        return;
    // The oldest go first, down to those released one use ago; the
    // handle just noted (age 0) stays.
    SInt32 age = 0;
    for (SInt32 slot = 0; slot < fCapacity; ++slot)
        age = std::max(age, HasBlock(fHandles[slot]) ? fAges[slot] : 0);
    for (; age >= 1 && total >= fByteLimit / 3; --age) {
        for (SInt32 slot = 0; slot < fCapacity && total >= fByteLimit / 3; ++slot) {
            if (HasBlock(fHandles[slot]) && fAges[slot] == age)
                EmptySlot(slot, total);
        }
    }
}
