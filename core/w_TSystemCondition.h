// A mutex and a condition variable of the system's own. The standard ones
// of our tool chain are built on semaphores, and under Wine each wait and
// each wake of those is a trip to the Wine server, which on a busy machine
// holds up the waker for milliseconds; the system's slim locks and
// condition variables wake threads directly.
#pragma once

#include <mutex>

class TSystemMutex {
public:
    TSystemMutex();
    ~TSystemMutex() = default;
    TSystemMutex(const TSystemMutex&) = delete;
    TSystemMutex& operator=(const TSystemMutex&) = delete;

    // As std::mutex, so that std::lock_guard and std::unique_lock take it.
    void lock();
    void unlock();

private:
    friend class TSystemCondition;
    void* fLock;   // the system's slim lock, one pointer wide
};

class TSystemCondition {
public:
    TSystemCondition();
    ~TSystemCondition() = default;
    TSystemCondition(const TSystemCondition&) = delete;
    TSystemCondition& operator=(const TSystemCondition&) = delete;

    // As std::condition_variable's: sleeps, the mutex let go, until ready()
    // holds; the mutex is held again on return.
    template <class Ready>
    void wait(std::unique_lock<TSystemMutex>& lock, Ready ready)
    {
        while (!ready())
            Sleep(*lock.mutex());
    }
    void notify_one();
    void notify_all();

private:
    void Sleep(TSystemMutex& mutex);
    void* fCondition;   // the system's condition variable, one pointer wide
};
