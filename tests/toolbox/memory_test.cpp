/*
 * Checks the memory blocks of the toolbox, both those reached through a Handle and those at a
 * fixed Ptr. A Handle points to a master pointer, which points to the block, so the block may move
 * or be purged while the Handle keeps its value. Errors come back through TbMemError, which later
 * calls overwrite, so the tests read it directly after the call it belongs to. Locking, purging
 * and resizing affect one another, and much of the checking concerns which call is refused in
 * which state and what it then leaves untouched.
 */
#include "toolbox/TbMemory.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Disposes a handle at the end of a test, whatever the test did to it.
struct HandleGuard {
    // Owned by the guard from here on; null is allowed. A test must not dispose it as well, and
    // two guards must not hold the same handle.
    Handle handle;
    ~HandleGuard()
    {
        if (handle != nullptr)
            TbDisposeHandle(handle);
    }
};

TEST(Handles, NewHandleIsZeroedAndSized)
{
    HandleGuard guard{TbNewHandle(32)};
    ASSERT_NE(guard.handle, nullptr);
    EXPECT_EQ(TbMemError(), noErr);
    EXPECT_EQ(TbGetHandleSize(guard.handle), 32);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ((*guard.handle)[i], 0);
    EXPECT_EQ(TbGetHandleState(guard.handle), 0);

    // Size 0 alone does not tell an empty block from a purged one, since TbGetHandleSize answers 0
    // for both. The master pointer and the error differ: null and nilHandleErr belong to the
    // purged one.
    HandleGuard empty{TbNewHandle(0)};
    ASSERT_NE(empty.handle, nullptr);
    EXPECT_NE(*empty.handle, nullptr) << "a zero-size handle is not a purged one";
    EXPECT_EQ(TbGetHandleSize(empty.handle), 0);
    EXPECT_EQ(TbMemError(), noErr);
}

// Sizes are signed, so a negative one can arrive; it gives null and paramErr for handles and
// pointers alike.
TEST(Handles, NegativeSizeFailsWithAnError)
{
    EXPECT_EQ(TbNewHandle(-1), nullptr);
    EXPECT_EQ(TbMemError(), paramErr);
    EXPECT_EQ(TbNewPointer(-5), nullptr);
    EXPECT_EQ(TbMemError(), paramErr);
}

TEST(Handles, GrowingAnUnlockedHandleKeepsItsContents)
{
    HandleGuard guard{TbNewHandle(4)};
    std::memcpy(*guard.handle, "abcd", 4);
    char** master = guard.handle;
    // Doubles from 8 bytes to 1 MB, so the block has to outgrow its first room. The contents are
    // read through *guard.handle afterwards, because an address taken before a resize may be
    // stale.
    for (SInt32 size = 8; size <= 1 << 20; size *= 2) {
        TbSetHandleSize(guard.handle, size);
        ASSERT_EQ(TbMemError(), noErr);
        ASSERT_EQ(TbGetHandleSize(guard.handle), size);
    }
    EXPECT_EQ(guard.handle, master) << "the master pointer never moves";
    EXPECT_EQ(std::memcmp(*guard.handle, "abcd", 4), 0);
    EXPECT_EQ((*guard.handle)[4], 0) << "grown bytes are zero";
    EXPECT_EQ((*guard.handle)[(1 << 20) - 1], 0);

    TbSetHandleSize(guard.handle, 2);
    EXPECT_EQ(TbGetHandleSize(guard.handle), 2);
    EXPECT_EQ(std::memcmp(*guard.handle, "ab", 2), 0);
}

// A locked block may change size only as long as it stays where it is. Going from 64 to 16 and
// back fits the room it already has; 1 MB does not and fails with memLockedErr, leaving size and
// contents alone.
TEST(Handles, LockedHandleNeverMoves)
{
    HandleGuard guard{TbNewHandle(64)};
    std::memcpy(*guard.handle, "locked", 6);
    TbLockHandle(guard.handle);
    // Holding the block's own address is valid just because the handle is locked.
    char* block = *guard.handle;

    TbSetHandleSize(guard.handle, 16);
    EXPECT_EQ(TbMemError(), noErr);
    EXPECT_EQ(*guard.handle, block);
    TbSetHandleSize(guard.handle, 64);
    EXPECT_EQ(TbMemError(), noErr) << "growing back into its own room";
    EXPECT_EQ(*guard.handle, block);

    TbSetHandleSize(guard.handle, 1 << 20);
    EXPECT_EQ(TbMemError(), memLockedErr);
    EXPECT_EQ(*guard.handle, block);
    EXPECT_EQ(TbGetHandleSize(guard.handle), 64);
    EXPECT_EQ(std::memcmp(block, "locked", 6), 0);

    TbUnlockHandle(guard.handle);
    // The same request succeeds once the lock is gone, and the bytes come along.
    TbSetHandleSize(guard.handle, 1 << 20);
    EXPECT_EQ(TbMemError(), noErr);
    EXPECT_EQ(std::memcmp(*guard.handle, "locked", 6), 0);
}

TEST(Handles, StateByteRoundTrip)
{
    HandleGuard guard{TbNewHandle(8)};
    TbLockHandle(guard.handle);
    TbMakePurgeable(guard.handle);
    // Locked and purgeable are separate bits: clearing one leaves the other set.
    EXPECT_EQ(TbGetHandleState(guard.handle), kHandleLocked | kHandlePurgeable);
    TbUnlockHandle(guard.handle);
    EXPECT_EQ(TbGetHandleState(guard.handle), kHandlePurgeable);
    TbMakeUnpurgeable(guard.handle);
    EXPECT_EQ(TbGetHandleState(guard.handle), 0);

    // The usual save, lock, restore pattern, with other bits kept as set.
    TbSetHandleState(guard.handle, kHandlePurgeable | 0x05);
    // The state is saved before locking, so putting it back also unlocks. Calling TbUnlockHandle
    // instead would unlock a handle that was already locked when the pattern began.
    UInt8 saved = TbGetHandleState(guard.handle);
    TbLockHandle(guard.handle);
    TbSetHandleState(guard.handle, saved);
    EXPECT_EQ(TbGetHandleState(guard.handle), kHandlePurgeable | 0x05);

    // Only the resource files make a handle a resource.
    TbSetHandleState(guard.handle, kHandleResource);
    // Setting replaces the whole state, so the earlier bits are gone, and the resource bit is
    // dropped, which leaves 0.
    EXPECT_EQ(TbGetHandleState(guard.handle), 0);
}

TEST(Handles, PurgeAndReallocate)
{
    HandleGuard guard{TbNewHandle(16)};
    char** master = guard.handle;

    TbLockHandle(guard.handle);
    TbEmptyHandle(guard.handle);
    EXPECT_EQ(TbMemError(), memPurErr) << "a locked block stays";
    EXPECT_NE(*guard.handle, nullptr);

    TbUnlockHandle(guard.handle);
    TbMakePurgeable(guard.handle);
    // Purging frees the block and nulls the master pointer; the Handle itself and its purgeable
    // bit survive, so the handle can be filled again later.
    TbEmptyHandle(guard.handle);
    EXPECT_EQ(TbMemError(), noErr);
    EXPECT_EQ(guard.handle, master);
    EXPECT_EQ(*guard.handle, nullptr);
    EXPECT_EQ(TbGetHandleSize(guard.handle), 0);
    EXPECT_EQ(TbMemError(), nilHandleErr);
    TbSetHandleSize(guard.handle, 8);
    EXPECT_EQ(TbMemError(), nilHandleErr) << "a purged handle is reallocated, not resized";
    EXPECT_EQ(TbGetHandleState(guard.handle), kHandlePurgeable);

    // Gives the same handle a fresh zeroed block of 24 bytes; the purged contents do not come
    // back.
    TbReallocateHandle(guard.handle, 24);
    EXPECT_EQ(TbMemError(), noErr);
    ASSERT_NE(*guard.handle, nullptr);
    EXPECT_EQ(TbGetHandleSize(guard.handle), 24);
    EXPECT_EQ((*guard.handle)[23], 0);

    TbLockHandle(guard.handle);
    // Reallocating would replace the block, so a lock forbids it even for a smaller size.
    TbReallocateHandle(guard.handle, 4);
    EXPECT_EQ(TbMemError(), memLockedErr);
    EXPECT_EQ(TbGetHandleSize(guard.handle), 24);
}

TEST(Handles, HandToHandMakesAnIndependentPlainCopy)
{
    HandleGuard original{TbNewHandle(5)};
    std::memcpy(*original.handle, "hello", 5);
    TbLockHandle(original.handle);
    // TbHandToHand reads the source handle from this variable and overwrites it with the copy, so
    // the original is kept elsewhere.
    Handle copy = original.handle;
    ASSERT_EQ(TbHandToHand(&copy), noErr);
    HandleGuard copyGuard{copy};
    ASSERT_NE(copy, original.handle);
    EXPECT_EQ(TbGetHandleSize(copy), 5);
    // The copy starts unlocked although the source is locked.
    EXPECT_EQ(TbGetHandleState(copy), 0);
    (*copy)[0] = 'j';
    EXPECT_EQ(std::memcmp(*original.handle, "hello", 5), 0);

    TbUnlockHandle(original.handle);
    // The handle was never made purgeable: being unlocked is enough for TbEmptyHandle.
    TbEmptyHandle(original.handle);
    // No guard for this one: after the failure it still equals the original, which already has a
    // guard.
    Handle purged = original.handle;
    EXPECT_EQ(TbHandToHand(&purged), nilHandleErr);
    EXPECT_EQ(purged, original.handle) << "left unchanged on failure";
}

TEST(Handles, DeadOrNilHandlesAnswerErrorsInsteadOfCrashing)
{
    // A disposed handle is recognised and answered with memWZErr, a null one with nilHandleErr. No
    // guard is used, since the test disposes the handle itself.
    Handle handle = TbNewHandle(4);
    TbDisposeHandle(handle);
    EXPECT_EQ(TbMemError(), noErr);
    EXPECT_EQ(TbGetHandleSize(handle), 0);
    EXPECT_EQ(TbMemError(), memWZErr);
    TbDisposeHandle(handle);
    EXPECT_EQ(TbMemError(), memWZErr);
    TbLockHandle(nullptr);
    EXPECT_EQ(TbMemError(), nilHandleErr);
}

TEST(Pointers, NewSizeDispose)
{
    Ptr pointer = TbNewPointer(100);
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(TbGetPointerSize(pointer), 100);
    EXPECT_EQ(pointer[99], 0);
    // Blocks start on a 16-byte boundary.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(pointer) % 16, 0u);
    TbDisposePointer(pointer);
    EXPECT_EQ(TbMemError(), noErr);
    TbDisposePointer(pointer);
    EXPECT_EQ(TbMemError(), memWZErr);
    EXPECT_EQ(TbGetPointerSize(nullptr), 0);
    EXPECT_EQ(TbMemError(), nilHandleErr);
}

} // namespace
