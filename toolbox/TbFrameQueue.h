// The frames of a movie recording, compressed and written on threads of
// their own: a pass of the recorded view only copies the rectangle's
// pixels, or lends them, and goes on drawing, while the frames before are
// turned into colours, compressed and written to the movie file.
//
// A lent frame is copied by the first worker free to take it; its pixels
// must stay as they are until Reclaim, which waits for that copy, or makes
// it itself when no worker has begun it. A caller that draws nothing more
// into the rectangle before its next pass thus leaves the copy to the
// workers, and at a recording's pace finds it long done.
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
    // failure of an earlier frame, queues nothing. A frame lent before is
    // reclaimed first. Copied, throws when the copy cannot be made; lent, a
    // copy that fails is the frame's failure.
    OSErr Add(const PixelMap& map, const QDRect& rect, Media media, TimeValue duration, bool lend = false);
    // Returns once the frame lent last, if any, is copied: its map may be
    // drawn anew.
    void Reclaim();
    // Waits until every frame queued is in its media; the first failure of
    // a frame, unless Add has answered it already. Nothing can be added
    // after it.
    OSErr Finish();

private:
    struct SFrame {
        TbFramePixels pixels;
        // A lent frame whose copy failed.
        bool unread = false;
        QDRect rect{};
        Media media = nullptr;
        TimeValue duration = 0;
    };
    // A frame lent in place, queued by whoever copies it.
    struct SLent {
        PixelMap map{};
        QDRect rect{};
        Media media = nullptr;
        TimeValue duration = 0;
    };
    enum : int { kNothingLent, kLent, kLentTaken };
    // What a worker keeps from one frame to the next.
    struct SWorker {
        std::unique_ptr<TbFrameCodec> codec;
        TbRgbFrame rgb;
        std::vector<std::uint8_t> sample;
        std::thread thread;
    };

    OSErr AnswerFailure();
    // The buffer of the next frame, once the frames before leave it free.
    SFrame& NextBuffer();
    void Queue(SFrame& frame, const QDRect& rect, Media media, TimeValue duration);
    // The lent frame into the next buffer, for the thread that took it.
    void CopyLent();
    void TakeLentIfBufferFree();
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
    // Frames are only queued by one thread at a time: the caller of Add,
    // or, while a frame is lent, whoever took it.
    SLent fLent;
    std::atomic<int> fLentState{kNothingLent};
    bool fFailureAnswered = false;
};
