#include "toolbox/TbFrameQueue.h"

#include <algorithm>
#include <chrono>

namespace {

// Buffers beyond one a worker: the one the pass fills, and one waiting.
constexpr std::size_t kSpareFrames = 2;

void Nap()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Workers for a codec whose frames stand alone: a frame of a large
// recording takes a worker longer than a pass, but the pass and the other
// programs of the machine want cores too.
constexpr unsigned kMostWorkers = 4;

unsigned MostWorkers()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, kMostWorkers);
}

} // namespace

TbFrameQueue::TbFrameQueue(std::unique_ptr<TbFrameCodec> codec, int keyFrameInterval,
                           std::vector<std::uint8_t> description)
    : fKeyFrameInterval(keyFrameInterval > 0 ? keyFrameInterval : 1), fDescription(std::move(description))
{
    fWorkers.push_back(std::make_unique<SWorker>());
    fWorkers.back()->codec = std::move(codec);
    while (fWorkers.size() < MostWorkers()) {
        auto twin = fWorkers.front()->codec->Twin();
        if (twin == nullptr)
            break;
        fWorkers.push_back(std::make_unique<SWorker>());
        fWorkers.back()->codec = std::move(twin);
    }
    for (std::size_t i = 0; i < fWorkers.size() + kSpareFrames; ++i)
        fFrames.push_back(std::make_unique<SFrame>());
    try {
        for (auto& worker : fWorkers) {
            SWorker& w = *worker;
            w.thread = std::thread([this, &w] { Work(w); });
        }
    } catch (...) {
        // The workers started stop before their queue goes.
        Finish();
        throw;
    }
}

TbFrameQueue::~TbFrameQueue()
{
    Finish();
}

OSErr TbFrameQueue::AnswerFailure()
{
    const OSErr failure = fFailure.load(std::memory_order_acquire);
    if (failure != noErr)
        fFailureAnswered = true;
    return failure;
}

OSErr TbFrameQueue::Add(const PixelMap& map, const QDRect& rect, Media media, TimeValue duration, bool lend)
{
    if (const OSErr failure = AnswerFailure())
        return failure;
    if (fFinishing.load(std::memory_order_relaxed))
        return kBadMovieStateErr;
    Reclaim();
    // The frame reclaimed may have failed, or one before it meanwhile.
    if (const OSErr failure = AnswerFailure())
        return failure;
    if (lend) {
        if (const OSErr error = TbReserveMediaSample(media, duration, nullptr))
            return error;
        fLent = SLent{map, rect, media, duration};
        fLentState.store(kLent, std::memory_order_release);
        return noErr;
    }
    SFrame& frame = NextBuffer();
    // A frame that failed while the pass waited drops this one.
    if (const OSErr failure = AnswerFailure())
        return failure;
    frame.pixels.Copy(map, rect);
    frame.unread = false;
    if (const OSErr error = TbReserveMediaSample(media, duration, nullptr))
        return error;
    Queue(frame, rect, media, duration);
    return noErr;
}

TbFrameQueue::SFrame& TbFrameQueue::NextBuffer()
{
    const std::uint64_t number = fQueued.load(std::memory_order_relaxed);
    while (number - fDone.load(std::memory_order_acquire) >= fFrames.size())
        Nap();
    return *fFrames[number % fFrames.size()];
}

void TbFrameQueue::Queue(SFrame& frame, const QDRect& rect, Media media, TimeValue duration)
{
    frame.rect = rect;
    frame.media = media;
    frame.duration = duration;
    fQueued.store(fQueued.load(std::memory_order_relaxed) + 1, std::memory_order_release);
}

void TbFrameQueue::CopyLent()
{
    SFrame& frame = NextBuffer();
    try {
        frame.pixels.Copy(fLent.map, fLent.rect);
        frame.unread = false;
    } catch (...) {
        frame.unread = true;
    }
    Queue(frame, fLent.rect, fLent.media, fLent.duration);
    fLentState.store(kNothingLent, std::memory_order_release);
}

void TbFrameQueue::Reclaim()
{
    int lent = kLent;
    if (fLentState.compare_exchange_strong(lent, kLentTaken, std::memory_order_acquire)) {
        CopyLent();
        return;
    }
    // A worker is copying it: a matter of a memory copy.
    while (fLentState.load(std::memory_order_acquire) != kNothingLent)
        std::this_thread::yield();
}

// A worker takes the lent frame only into a buffer free now: waiting for
// one could mean waiting for the frames it is to compress itself.
void TbFrameQueue::TakeLentIfBufferFree()
{
    if (fLentState.load(std::memory_order_acquire) != kLent)
        return;
    // While a frame is lent nothing else is queued, and frames only leave.
    if (fQueued.load(std::memory_order_relaxed) - fDone.load(std::memory_order_acquire) >= fFrames.size())
        return;
    int lent = kLent;
    if (fLentState.compare_exchange_strong(lent, kLentTaken, std::memory_order_acquire))
        CopyLent();
}

OSErr TbFrameQueue::Finish()
{
    Reclaim();
    fFinishing.store(true, std::memory_order_release);
    for (auto& worker : fWorkers)
        if (worker->thread.joinable())
            worker->thread.join();
    const OSErr failure = fFailure.load(std::memory_order_acquire);
    if (fFailureAnswered)
        return noErr;
    fFailureAnswered = true;
    return failure;
}

// Takes the oldest frame queued that no worker has; false when there is
// none.
bool TbFrameQueue::Claim(std::uint64_t& number)
{
    number = fClaimed.load(std::memory_order_relaxed);
    while (number < fQueued.load(std::memory_order_acquire))
        if (fClaimed.compare_exchange_weak(number, number + 1, std::memory_order_acq_rel))
            return true;
    return false;
}

void TbFrameQueue::Work(SWorker& worker)
{
    for (;;) {
        // Finishing is read first: a frame queued before it is claimed below.
        const bool finishing = fFinishing.load(std::memory_order_acquire);
        TakeLentIfBufferFree();
        std::uint64_t number = 0;
        if (!Claim(number)) {
            if (finishing)
                return;
            Nap();
            continue;
        }
        Compress(worker, number);
        fDone.store(number + 1, std::memory_order_release);
    }
}

// Codes the frame, then writes it once the frames before it are written,
// so that failures too come in the frames' order (a lent frame that could
// not be copied fails in its turn); after a failure it only takes its turn.
void TbFrameQueue::Compress(SWorker& worker, std::uint64_t number)
{
    const SFrame& frame = *fFrames[number % fFrames.size()];
    bool key = false;
    OSErr error = noErr;
    if (frame.unread) {
        error = memFullErr;
    } else if (fFailure.load(std::memory_order_relaxed) == noErr) {
        try {
            TbReadRgbFrame(frame.pixels.Map(), frame.rect, worker.rgb);
            worker.sample.clear();
            // The frame is read afresh each time, so the codec may keep its
            // pixels.
            key = worker.codec->EncodeTaking(worker.rgb, number % std::uint64_t(fKeyFrameInterval) == 0,
                                             worker.sample);
        } catch (...) {
            error = memFullErr;
        }
    }
    while (fDone.load(std::memory_order_acquire) != number)
        Nap();
    if (fFailure.load(std::memory_order_acquire) != noErr)
        return;
    if (error == noErr)
        error = TbWriteMediaSample(frame.media, worker.sample.data(), UInt32(worker.sample.size()), frame.duration,
                                   fDescription, key ? 0 : kMediaSampleNotSync);
    Fail(error);
}

void TbFrameQueue::Fail(OSErr error)
{
    OSErr none = noErr;
    if (error != noErr)
        fFailure.compare_exchange_strong(none, error, std::memory_order_release);
}
