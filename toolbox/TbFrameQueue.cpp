#include "toolbox/TbFrameQueue.h"

#include <chrono>
#include <new>

namespace {

void Nap()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

} // namespace

TbFrameQueue::TbFrameQueue(std::unique_ptr<TbFrameCodec> codec, int keyFrameInterval,
                           std::vector<std::uint8_t> description)
    : fCodec(std::move(codec)), fKeyFrameInterval(keyFrameInterval > 0 ? keyFrameInterval : 1),
      fDescription(std::move(description))
{
    fWorker = std::thread([this] { Work(); });
}

TbFrameQueue::~TbFrameQueue()
{
    Finish();
}

OSErr TbFrameQueue::Add(const PixelMap& map, const QDRect& rect, Media media, TimeValue duration)
{
    if (const OSErr failure = fFailure.load(std::memory_order_acquire)) {
        fFailureAnswered = true;
        return failure;
    }
    if (fFinishing.load(std::memory_order_relaxed))
        return kBadMovieStateErr;
    const std::uint64_t number = fQueued.load(std::memory_order_relaxed);
    while (number - fDone.load(std::memory_order_acquire) >= kFrames)
        Nap();
    SFrame& frame = fFrames[number % kFrames];
    frame.pixels.Copy(map, rect);
    if (const OSErr error = TbReserveMediaSample(media, duration, nullptr))
        return error;
    frame.rect = rect;
    frame.media = media;
    frame.duration = duration;
    fQueued.store(number + 1, std::memory_order_release);
    return noErr;
}

OSErr TbFrameQueue::Finish()
{
    fFinishing.store(true, std::memory_order_release);
    if (fWorker.joinable())
        fWorker.join();
    const OSErr failure = fFailure.load(std::memory_order_acquire);
    if (fFailureAnswered)
        return noErr;
    fFailureAnswered = true;
    return failure;
}

void TbFrameQueue::Work()
{
    for (;;) {
        // Finishing is read first: a frame queued before it is seen below.
        const bool finishing = fFinishing.load(std::memory_order_acquire);
        const std::uint64_t done = fDone.load(std::memory_order_relaxed);
        if (done == fQueued.load(std::memory_order_acquire)) {
            if (finishing)
                return;
            Nap();
            continue;
        }
        if (fFailure.load(std::memory_order_relaxed) == noErr)
            Compress(fFrames[done % kFrames]);
        fDone.store(done + 1, std::memory_order_release);
    }
}

void TbFrameQueue::Compress(SFrame& frame)
{
    try {
        TbReadRgbFrame(frame.pixels.Map(), frame.rect, fRgb);
        fSample.clear();
        // The frame is read afresh each time, so the codec may keep its
        // pixels.
        const bool key = fCodec->EncodeTaking(fRgb, fFrameNumber % std::uint64_t(fKeyFrameInterval) == 0, fSample);
        ++fFrameNumber;
        Fail(TbWriteMediaSample(frame.media, fSample.data(), UInt32(fSample.size()), frame.duration, fDescription,
                                key ? 0 : kMediaSampleNotSync));
    } catch (...) {
        Fail(memFullErr);
    }
}

void TbFrameQueue::Fail(OSErr error)
{
    OSErr none = noErr;
    if (error != noErr)
        fFailure.compare_exchange_strong(none, error, std::memory_order_release);
}
