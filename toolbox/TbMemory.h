// Relocatable blocks (handles) and non-relocatable blocks (pointers).
//
// A Handle points to a master pointer that stays put for the handle's whole
// life; the block the master pointer designates may move whenever the handle
// is unlocked and resized. A purged (emptied) handle keeps its master pointer,
// which then holds nil until the block is reallocated.
//
// Every call sets the error that TbMemError() answers afterwards: noErr on
// success, otherwise the 16-bit Toolbox error.
#pragma once

#include "toolbox/ToolboxTypes.h"

// Bits of the handle state byte. Other bits are kept as the caller sets them.
constexpr UInt8 kHandleLocked = 0x80;
constexpr UInt8 kHandlePurgeable = 0x40;
constexpr UInt8 kHandleResource = 0x20;

// A new handle of size bytes (contents zero), or nil (memFullErr, or
// paramErr for a negative size).
Handle TbNewHandle(SInt32 size);

// Disposes the block and the master pointer. A resource handle is first
// forgotten by its resource file, so the file never hands it out again.
void TbDisposeHandle(Handle handle);

// Size of the block in bytes; 0 for a purged handle (nilHandleErr) or a
// handle that is not alive (memWZErr).
SInt32 TbGetHandleSize(Handle handle);

// Resizes the block, keeping its contents (new bytes are zero). An unlocked
// block may move. A locked block never moves: it can shrink, and grow within
// the room it already has; growing beyond that fails with memLockedErr and
// leaves the handle unchanged, because callers hold addresses into it.
// A purged handle cannot be resized (nilHandleErr): use TbReallocateHandle.
void TbSetHandleSize(Handle handle, SInt32 size);

void TbLockHandle(Handle handle);
void TbUnlockHandle(Handle handle);
void TbMakePurgeable(Handle handle);
void TbMakeUnpurgeable(Handle handle);

// The state byte: kHandleLocked, kHandlePurgeable, kHandleResource, and any
// other bits last set. Setting the state takes the lock, purgeable and other
// bits from the byte; the resource bit stays as it is, since only the
// resource files decide which handles are theirs.
UInt8 TbGetHandleState(Handle handle);
void TbSetHandleState(Handle handle, UInt8 state);

// Purges the block: the master pointer becomes nil and the size 0. Blocks are
// never purged behind the caller's back; only this call empties them.
// A locked handle cannot be emptied (memPurErr).
void TbEmptyHandle(Handle handle);

// Gives a purged (or unlocked) handle a new zeroed block of size bytes; the
// old contents are dropped. A locked handle that still has its block is
// refused (memLockedErr).
void TbReallocateHandle(Handle handle, SInt32 size);

// Replaces *handle by a new unlocked, unpurgeable copy of its contents.
// On failure *handle is left unchanged and the error returned.
OSErr TbHandToHand(Handle* handle);

// Non-relocatable blocks, contents zero.
Ptr TbNewPointer(SInt32 size);
void TbDisposePointer(Ptr pointer);
SInt32 TbGetPointerSize(Ptr pointer);

// Error of the last memory call.
OSErr TbMemError();
