/*
 * Maps the mutex and the condition onto slim lock and condition variable calls, treating each
 * pointer-sized member as the system's structure.
 */
#include "core/w_TSystemCondition.h"

#include <windows.h>

static_assert(sizeof(SRWLOCK) == sizeof(void*) && sizeof(CONDITION_VARIABLE) == sizeof(void*));

// All zero bits is an unlocked slim lock, so nothing more needs initializing.
TSystemMutex::TSystemMutex() : fLock(nullptr)
{
}

void TSystemMutex::lock()
{
    AcquireSRWLockExclusive(reinterpret_cast<PSRWLOCK>(&fLock));
}

void TSystemMutex::unlock()
{
    ReleaseSRWLockExclusive(reinterpret_cast<PSRWLOCK>(&fLock));
}

TSystemCondition::TSystemCondition() : fCondition(nullptr)
{
}

// May return without a notify, so wait() tests ready() again each time.
void TSystemCondition::Sleep(TSystemMutex& mutex)
{
    SleepConditionVariableSRW(reinterpret_cast<PCONDITION_VARIABLE>(&fCondition),
                              reinterpret_cast<PSRWLOCK>(&mutex.fLock), INFINITE, 0);
}

void TSystemCondition::notify_one()
{
    WakeConditionVariable(reinterpret_cast<PCONDITION_VARIABLE>(&fCondition));
}

void TSystemCondition::notify_all()
{
    WakeAllConditionVariable(reinterpret_cast<PCONDITION_VARIABLE>(&fCondition));
}
