#include "datatools/TPageToucher.h"

#include <algorithm>
#include <system_error>

namespace {

// The smallest page of the systems the program runs on.
constexpr size_t kPageBytes = 4096;
constexpr size_t kStepBytes = 16 * kPageBytes;
// How far the helpers keep ahead of the pass: far enough that the pass does
// not catch up between two of its asks, near enough to waste little memory
// the pass never fills.
constexpr size_t kAheadBytes = 4u << 20;
// More helpers gain little: the system meets their pages one after another
// as often as not.
constexpr unsigned kMostHelpers = 4;
// The pass meets the pages of the first megabyte itself, while the helpers
// start; memory no larger needs no helper.
constexpr size_t kFirstHelpedStep = (1u << 20) / kStepBytes;

} // namespace

TPageToucher::TPageToucher(void* start, size_t bytes)
    : fStart(static_cast<unsigned char*>(start)), fBytes(start == nullptr ? 0 : bytes)
{
    if (fBytes == 0)
        return;
    fLead = reinterpret_cast<size_t>(fStart) % kPageBytes;
    fStepCount = (fLead + fBytes + kStepBytes - 1) / kStepBytes;
    fKnownTouched = fAsked = StepStart(kFirstHelpedStep);
    if (fStepCount <= kFirstHelpedStep)
        return;
    fTarget = std::min(fKnownTouched + kAheadBytes, fBytes);
    fAsked = fKnownTouched + kAheadBytes / 2;
    const size_t helpers = std::clamp(std::thread::hardware_concurrency() / 2, 1u, kMostHelpers);
    for (size_t h = 0; h < helpers; ++h) {
        fHelpers.push_back(std::make_unique<THelper>());
        fHelpers.back()->fNextStep = kFirstHelpedStep + h;
    }
    // Starting a thread holds up its starter for a while: the first helper
    // starts the others.
    try {
        fHelpers[0]->fThread = std::thread([this] {
            StartOtherHelpers();
            Work(*fHelpers[0]);
        });
    } catch (const std::system_error&) {
        // Without its helpers the pass meets each new page itself, as it
        // would anyway.
        fHelpers.clear();
        fKnownTouched = fAsked = fBytes;
    }
}

// A helper that cannot be started leaves its steps to the pass.
void TPageToucher::StartOtherHelpers()
{
    for (size_t h = 1; h < fHelpers.size(); ++h) {
        THelper& helper = *fHelpers[h];
        try {
            helper.fThread = std::thread([this, &helper] { Work(helper); });
        } catch (const std::system_error&) {
            helper.fNextStep = fStepCount;
        }
    }
}

TPageToucher::~TPageToucher()
{
    {
        const std::lock_guard lock(fMutex);
        fStop = true;
    }
    fAskedMore.notify_all();
    // The first helper has started the others once it ends.
    for (const std::unique_ptr<THelper>& helper : fHelpers) {
        if (helper->fThread.joinable())
            helper->fThread.join();
    }
}

void TPageToucher::Ask(size_t end)
{
    const size_t target = std::min(end + kAheadBytes, fBytes);
    {
        const std::lock_guard lock(fMutex);
        fTarget = std::max(fTarget, target);
    }
    fAskedMore.notify_all();
    // The next ask comes when the pass is halfway there.
    fAsked = end + kAheadBytes / 2;
}

// The bytes before the first step a helper has not done.
size_t TPageToucher::Touched() const
{
    size_t first = fStepCount;
    for (const std::unique_ptr<THelper>& helper : fHelpers)
        first = std::min(first, helper->fNextStep.load());
    return StepStart(first);
}

size_t TPageToucher::StepStart(size_t step) const
{
    return std::min(std::max(step * kStepBytes, fLead) - fLead, fBytes);
}

void TPageToucher::WaitFor(size_t end)
{
    end = std::min(end, fBytes);
    fKnownTouched = Touched();
    if (fKnownTouched >= end)
        return;
    std::unique_lock lock(fMutex);
    fPassWaiting = true;
    fPassed.wait(lock, [&] { return (fKnownTouched = Touched()) >= end; });
    fPassWaiting = false;
}

// Whether the helper has a step to take before the target; false when it is
// to stop.
bool TPageToucher::WaitForWork(const THelper& helper)
{
    const size_t step = helper.fNextStep.load(std::memory_order_relaxed);
    std::unique_lock lock(fMutex);
    fAskedMore.wait(lock, [&] { return fStop || step >= fStepCount || StepStart(step) < fTarget; });
    return !fStop && step < fStepCount;
}

void TPageToucher::Work(THelper& helper)
{
    while (WaitForWork(helper)) {
        const size_t step = helper.fNextStep.load(std::memory_order_relaxed);
        const size_t end = StepStart(step + 1);
        for (size_t at = StepStart(step); at < end; at = ((at + fLead) / kPageBytes + 1) * kPageBytes - fLead)
            fStart[at] = 0;
        helper.fNextStep.store(step + fHelpers.size());
        if (fPassWaiting.load()) {
            const std::lock_guard lock(fMutex);
            fPassed.notify_all();
        }
    }
}
