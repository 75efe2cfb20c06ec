#include "toolbox/TbMemory.h"

#include "toolbox/TbHandleInternals.h"

#include <cstdlib>
#include <cstring>
#include <unordered_set>

namespace {

// The record behind a handle. The master pointer comes first, so the handle
// (its address) is also the address of the record.
struct MasterRecord {
    char* block;        // nil while purged
    SInt32 size;
    SInt32 capacity;    // bytes allocated behind block
    UInt8 state;
};

// Header in front of every pointer block; 16 bytes keep the data aligned.
struct PointerHeader {
    SInt64 size;
    UInt64 reserved;
};

// Live handles and pointers, so that a disposed or foreign one is answered
// with an error instead of being dereferenced. Made on first use and never
// destroyed, so that static objects may use handles while they are built and
// torn down, in whatever order that happens.
std::unordered_set<MasterRecord*>& LiveHandles()
{
    static auto* live = new std::unordered_set<MasterRecord*>;
    return *live;
}

std::unordered_set<PointerHeader*>& LivePointers()
{
    static auto* live = new std::unordered_set<PointerHeader*>;
    return *live;
}
OSErr sMemError = noErr;

OSErr Fail(OSErr err)
{
    sMemError = err;
    return err;
}

// The record of a live handle, or nil with the memory error set.
MasterRecord* RecordOf(Handle handle)
{
    if (handle == nullptr) {
        Fail(nilHandleErr);
        return nullptr;
    }
    auto* record = reinterpret_cast<MasterRecord*>(handle);
    if (LiveHandles().count(record) == 0) {
        Fail(memWZErr);
        return nullptr;
    }
    sMemError = noErr;
    return record;
}

// A zeroed block of at least one byte, so that a handle of size 0 still has
// a non-nil master pointer (nil means purged).
char* AllocateBlock(SInt32 capacity)
{
    return static_cast<char*>(std::calloc(size_t(capacity > 0 ? capacity : 1), 1));
}

// Room for a block that grows: half as much again, so that a handle grown a
// few bytes at a time is not copied at every step.
SInt32 GrownCapacity(SInt32 current, SInt32 wanted)
{
    SInt64 roomy = SInt64(current) + current / 2;
    return wanted > roomy || roomy > 0x7FFFFFFF ? wanted : SInt32(roomy);
}

bool Locked(const MasterRecord* record)
{
    return (record->state & kHandleLocked) != 0;
}

void ResizeInPlace(MasterRecord* record, SInt32 size)
{
    if (size > record->size)
        std::memset(record->block + record->size, 0, size_t(size - record->size));
    record->size = size;
}

OSErr ResizeMoving(MasterRecord* record, SInt32 size)
{
    SInt32 capacity = size > record->capacity ? GrownCapacity(record->capacity, size) : size;
    char* moved = static_cast<char*>(std::realloc(record->block, size_t(capacity > 0 ? capacity : 1)));
    if (moved == nullptr)
        return Fail(memFullErr);
    record->block = moved;
    record->capacity = capacity;
    ResizeInPlace(record, size);
    return noErr;
}

} // namespace

Handle TbNewHandle(SInt32 size)
{
    if (size < 0) {
        Fail(paramErr);
        return nullptr;
    }
    Handle handle = TbNewEmptyHandle();
    if (handle == nullptr)
        return nullptr;
    auto* record = reinterpret_cast<MasterRecord*>(handle);
    record->block = AllocateBlock(size);
    if (record->block == nullptr) {
        LiveHandles().erase(record);
        delete record;
        Fail(memFullErr);
        return nullptr;
    }
    record->size = size;
    record->capacity = size;
    return handle;
}

Handle TbNewEmptyHandle()
{
    auto* record = new (std::nothrow) MasterRecord{nullptr, 0, 0, 0};
    if (record == nullptr) {
        Fail(memFullErr);
        return nullptr;
    }
    LiveHandles().insert(record);
    sMemError = noErr;
    return &record->block;
}

void TbDisposeHandle(Handle handle)
{
    MasterRecord* record = RecordOf(handle);
    if (record == nullptr)
        return;
    if (record->state & kHandleResource)
        TbForgetResourceHandle(handle);
    LiveHandles().erase(record);
    std::free(record->block);
    delete record;
    sMemError = noErr;
}

SInt32 TbGetHandleSize(Handle handle)
{
    MasterRecord* record = RecordOf(handle);
    if (record == nullptr)
        return 0;
    if (record->block == nullptr) {
        Fail(nilHandleErr);
        return 0;
    }
    return record->size;
}

void TbSetHandleSize(Handle handle, SInt32 size)
{
    MasterRecord* record = RecordOf(handle);
    if (record == nullptr)
        return;
    if (size < 0) {
        Fail(paramErr);
        return;
    }
    if (record->block == nullptr) {
        Fail(nilHandleErr);
        return;
    }
    if (size <= record->capacity && (Locked(record) || size >= record->capacity / 2)) {
        ResizeInPlace(record, size);
        return;
    }
    if (Locked(record)) {
        Fail(memLockedErr);
        return;
    }
    ResizeMoving(record, size);
}

void TbLockHandle(Handle handle)
{
    if (MasterRecord* record = RecordOf(handle))
        record->state |= kHandleLocked;
}

void TbUnlockHandle(Handle handle)
{
    if (MasterRecord* record = RecordOf(handle))
        record->state &= UInt8(~kHandleLocked);
}

void TbMakePurgeable(Handle handle)
{
    if (MasterRecord* record = RecordOf(handle))
        record->state |= kHandlePurgeable;
}

void TbMakeUnpurgeable(Handle handle)
{
    if (MasterRecord* record = RecordOf(handle))
        record->state &= UInt8(~kHandlePurgeable);
}

UInt8 TbGetHandleState(Handle handle)
{
    MasterRecord* record = RecordOf(handle);
    return record != nullptr ? record->state : 0;
}

void TbSetHandleState(Handle handle, UInt8 state)
{
    if (MasterRecord* record = RecordOf(handle))
        record->state = UInt8((state & ~kHandleResource) | (record->state & kHandleResource));
}

void TbEmptyHandle(Handle handle)
{
    MasterRecord* record = RecordOf(handle);
    if (record == nullptr)
        return;
    if (Locked(record)) {
        Fail(memPurErr);
        return;
    }
    std::free(record->block);
    record->block = nullptr;
    record->size = 0;
    record->capacity = 0;
}

void TbReallocateHandle(Handle handle, SInt32 size)
{
    MasterRecord* record = RecordOf(handle);
    if (record == nullptr)
        return;
    if (size < 0) {
        Fail(paramErr);
        return;
    }
    // A locked handle keeps its block; a purged one has none to keep.
    if (Locked(record) && record->block != nullptr) {
        Fail(memLockedErr);
        return;
    }
    char* block = AllocateBlock(size);
    if (block == nullptr) {
        Fail(memFullErr);
        return;
    }
    std::free(record->block);
    record->block = block;
    record->size = size;
    record->capacity = size;
}

OSErr TbHandToHand(Handle* handle)
{
    if (handle == nullptr)
        return Fail(paramErr);
    MasterRecord* source = RecordOf(*handle);
    if (source == nullptr)
        return sMemError;
    if (source->block == nullptr)
        return Fail(nilHandleErr);
    Handle copy = TbNewHandle(source->size);
    if (copy == nullptr)
        return sMemError;
    std::memcpy(*copy, source->block, size_t(source->size));
    *handle = copy;
    return noErr;
}

bool TbIsLiveHandle(Handle handle)
{
    return handle != nullptr && LiveHandles().count(reinterpret_cast<MasterRecord*>(handle)) != 0;
}

void TbMarkResourceHandle(Handle handle, bool isResource)
{
    if (!TbIsLiveHandle(handle))
        return;
    auto* record = reinterpret_cast<MasterRecord*>(handle);
    if (isResource)
        record->state |= kHandleResource;
    else
        record->state &= UInt8(~kHandleResource);
}

Ptr TbNewPointer(SInt32 size)
{
    if (size < 0) {
        Fail(paramErr);
        return nullptr;
    }
    auto* header = static_cast<PointerHeader*>(std::calloc(sizeof(PointerHeader) + size_t(size), 1));
    if (header == nullptr) {
        Fail(memFullErr);
        return nullptr;
    }
    header->size = size;
    LivePointers().insert(header);
    sMemError = noErr;
    return reinterpret_cast<Ptr>(header + 1);
}

namespace {

PointerHeader* HeaderOf(Ptr pointer)
{
    if (pointer == nullptr) {
        Fail(nilHandleErr);
        return nullptr;
    }
    auto* header = reinterpret_cast<PointerHeader*>(pointer) - 1;
    if (LivePointers().count(header) == 0) {
        Fail(memWZErr);
        return nullptr;
    }
    sMemError = noErr;
    return header;
}

} // namespace

void TbDisposePointer(Ptr pointer)
{
    if (PointerHeader* header = HeaderOf(pointer)) {
        LivePointers().erase(header);
        std::free(header);
    }
}

SInt32 TbGetPointerSize(Ptr pointer)
{
    PointerHeader* header = HeaderOf(pointer);
    return header != nullptr ? SInt32(header->size) : 0;
}

OSErr TbMemError()
{
    return sMemError;
}
