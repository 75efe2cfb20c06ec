// The frames of a movie recording, compressed and written on a thread of
// their own: a pass of the recorded view only copies the rectangle's
// pixels and goes on drawing, while the frame before is turned into colours,
// compressed and written to the movie file.
//
// A few frame buffers go round: a pass waits only when all of them still
// wait for compression. The two threads meet through counters and short
// naps; the system's condition variables cost more than a frame's worth of
// waiting where they are emulated.
//
// A frame that fails (the disk full, memory short) stops the frames after
// it; the failure is answered by the next call.
#pragma once

#include "toolbox/TbFrameCodec.h"
#include "toolbox/TbMovies.h"
#include "toolbox/TbRgbFrame.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

class TbFrameQueue {
public:
    // Frames of the codec, a key frame every keyFrameInterval frames (1 and
    // above), each sample described by the image description (as a movie
    // stores it).
    TbFrameQueue(std::unique_ptr<TbFrameCodec> codec, int keyFrameInterval, std::vector<std::uint8_t> description);
    // Finishes the frames queued.
    ~TbFrameQueue();
    TbFrameQueue(const TbFrameQueue&) = delete;
    TbFrameQueue& operator=(const TbFrameQueue&) = delete;

    // Counts a sample of the duration in the media at once and queues the
    // rectangle of the map as its frame; an error of the media, or the
    // failure of an earlier frame, queues nothing. Throws when the copy
    // cannot be made.
    OSErr Add(const PixelMap& map, const QDRect& rect, Media media, TimeValue duration);
    // Waits until every frame queued is in its media; the first failure of
    // a frame, unless Add has answered it already. Nothing can be added
    // after it.
    OSErr Finish();

private:
    struct SFrame {
        TbFramePixels pixels;
        QDRect rect{};
        Media media = nullptr;
        TimeValue duration = 0;
    };
    static constexpr std::size_t kFrames = 3;

    void Work();
    void Compress(SFrame& frame);
    void Fail(OSErr error);

    // The worker's own.
    std::unique_ptr<TbFrameCodec> fCodec;
    const int fKeyFrameInterval;
    const std::vector<std::uint8_t> fDescription;
    std::uint64_t fFrameNumber = 0;
    TbRgbFrame fRgb;
    std::vector<std::uint8_t> fSample;

    std::array<SFrame, kFrames> fFrames;
    // Frames queued and frames done since the start; frame n is in
    // fFrames[n % kFrames].
    std::atomic<std::uint64_t> fQueued{0};
    std::atomic<std::uint64_t> fDone{0};
    std::atomic<bool> fFinishing{false};
    std::atomic<OSErr> fFailure{noErr};
    bool fFailureAnswered = false;
    std::thread fWorker;
};
