// The frames of a movie recording, compressed and written on threads of
// their own: a pass of the recorded view only copies the rectangle's
// pixels and goes on drawing, while the frames before are turned into
// colours, compressed and written to the movie file.
//
// A codec whose frames stand alone (see TbFrameCodec::Twin) codes several
// frames at once, one a worker, and each worker writes its sample when the
// frames before it are written: the file is the one the frames make one by
// one. Other codecs take their frames in order on a single worker.
//
// A few frame buffers go round: a pass waits only when all of them still
// wait for compression. The threads meet through counters and short naps;
// the system's condition variables cost more than a frame's worth of
// waiting where they are emulated.
//
// A frame that fails (the disk full, memory short) stops the frames after
// it; the failure is answered by the next call.
#pragma once

#include "toolbox/TbFrameCodec.h"
#include "toolbox/TbMovies.h"
#include "toolbox/TbRgbFrame.h"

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
    // What a worker keeps from one frame to the next.
    struct SWorker {
        std::unique_ptr<TbFrameCodec> codec;
        TbRgbFrame rgb;
        std::vector<std::uint8_t> sample;
        std::thread thread;
    };

    OSErr AnswerFailure();
    void Work(SWorker& worker);
    bool Claim(std::uint64_t& number);
    void Compress(SWorker& worker, std::uint64_t number);
    void Fail(OSErr error);

    const int fKeyFrameInterval;
    const std::vector<std::uint8_t> fDescription;
    std::vector<std::unique_ptr<SWorker>> fWorkers;

    // Frame n is in fFrames[n % fFrames.size()].
    std::vector<std::unique_ptr<SFrame>> fFrames;
    // Frames queued, taken by a worker and written since the start.
    std::atomic<std::uint64_t> fQueued{0};
    std::atomic<std::uint64_t> fClaimed{0};
    std::atomic<std::uint64_t> fDone{0};
    std::atomic<bool> fFinishing{false};
    std::atomic<OSErr> fFailure{noErr};
    bool fFailureAnswered = false;
};
