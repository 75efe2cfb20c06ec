// Memory that a long pass fills from its start onwards, its pages first
// written by helping threads a little ahead of the pass. The system's first
// write to a page of new memory costs far more than filling the page (tens
// of microseconds a page on some machines: most of a second for the records
// of a million-object catalogue); paid on the helping threads, it no longer
// holds up the pass, and several threads meet pages faster than one.
//
// The helpers take the memory in steps of a few pages, step k going to
// helper k modulo their count; each writes a zero to each page of its steps
// and never comes back. The pass writes only below the first step not yet
// done (Reach), so it and the helpers never write the same bytes. The
// helpers keep a few megabytes ahead, so memory the pass never fills stays
// untouched.
#pragma once

#include "core/w_TSystemCondition.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <thread>
#include <vector>

class TPageToucher {
public:
    // The bytes [start, start + bytes), which must stay where they are until
    // this object is deleted.
    TPageToucher(void* start, size_t bytes);
    ~TPageToucher();
    TPageToucher(const TPageToucher&) = delete;
    TPageToucher& operator=(const TPageToucher&) = delete;

    // Before the pass writes below end (bytes from the start, at most the
    // whole): returns once the helpers have passed it, and has them go on.
    void Reach(size_t end)
    {
        if (end > fAsked)
            Ask(end);
        if (end > fKnownTouched)
            WaitFor(end);
    }

private:
    struct alignas(64) THelper {
        std::atomic<size_t> fNextStep;
        std::thread fThread;
    };

    void StartOtherHelpers();
    void Ask(size_t end);
    void WaitFor(size_t end);
    size_t Touched() const;
    size_t StepStart(size_t step) const;
    void Work(THelper& helper);
    bool WaitForWork(const THelper& helper);

    unsigned char* const fStart;
    const size_t fBytes;
    // The start's offset in its page: steps are counted from the page.
    size_t fLead = 0;
    size_t fStepCount = 0;
    std::vector<std::unique_ptr<THelper>> fHelpers;
    // Where the helpers are asked to go (under fMutex), and whether the
    // pass waits for them.
    size_t fTarget = 0;
    bool fStop = false;
    std::atomic<bool> fPassWaiting{false};
    // The pass's own: past fAsked it asks the helpers to go further; below
    // fKnownTouched it writes without looking.
    size_t fAsked = 0;
    size_t fKnownTouched = 0;
    TSystemMutex fMutex;
    TSystemCondition fAskedMore;
    TSystemCondition fPassed;
};
