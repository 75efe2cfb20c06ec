// The frames of a recording compressed and written on threads of their own:
// the file is the one the same frames make one by one, each frame is the
// pixels of the moment it was queued, the media counts it at once, and a
// failure on the other thread reaches the caller.
#include "scratch_folder_fixture.h"
#include "support/movie_atoms.h"
#include "toolbox/TbFrameQueue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

std::string CodeText(OSType code)
{
    return {char(code >> 24), char(code >> 16), char(code >> 8), char(code)};
}

using TestSupport::TMovieReader;

constexpr int kWidth = 23;
constexpr int kHeight = 11;

// A 32-bit map whose pixels a frame number paints: a field that stays and a
// band that moves, as a flowing sky changes a little from frame to frame.
struct TFramePixels {
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(kWidth * kHeight * 4);
    PixelMap map{};
    TFramePixels()
    {
        map.baseAddr = reinterpret_cast<Ptr>(bytes.data());
        map.rowBytes = SInt16(kWidth * 4);
        map.bounds = QDRect{0, 0, kHeight, kWidth};
        map.pixelSize = 32;
        map.pixelFormat = kPixelFormatBGRA;
    }
    void Paint(int frame)
    {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const bool band = (x + frame) % 7 == 0;
                const std::uint8_t pixel[4] = {std::uint8_t(band ? 250 : x * 9), std::uint8_t(y * 20),
                                               std::uint8_t(band ? frame * 30 : 40), 0};
                std::memcpy(&bytes[std::size_t((y * kWidth + x) * 4)], pixel, 4);
            }
    }
};

class FrameQueue : public ::testing::Test {
protected:
    void TearDown() override { TbDisposeMovie(fMovie); }

    void Begin(const std::string& name)
    {
        fPath = fFolder.Path(name);
        const FileSpec spec = fFolder.Spec(name);
        ASSERT_EQ(TbCreateMovieFile(&spec, FourCharCode("TVOD"), &fMovie), noErr);
        ASSERT_EQ(TbNewMovieTrack(fMovie, kWidth << 16, kHeight << 16), noErr);
        ASSERT_EQ(TbNewTrackMedia(fMovie, 3000, &fMedia), noErr);
    }

    static std::vector<std::uint8_t> Description(const TbFrameCodec& codec, const QDRect& rect)
    {
        return codec.ImageDescription(rect.right - rect.left, rect.bottom - rect.top, 75);
    }

    ScratchFolder fFolder;
    std::string fPath;
    Movie fMovie = nullptr;
    Media fMedia = nullptr;
};

// Each codec; frames queued faster than they are compressed, the map
// painted anew as soon as each is queued, or, when the frames are lent, as
// soon as it is reclaimed: some at once, some after a worker has had time
// to copy it, the last one never (the finish takes it). The rectangle runs
// off the map on the right.
TEST_F(FrameQueue, TheFileIsTheOneTheFramesMakeOneByOne)
{
    const QDRect rect{1, 2, 10, 26};
    constexpr int kFrames = 12;
    constexpr int kKeyInterval = 5;
    const std::pair<OSType, bool> cases[] = {{kRawCodec, false},       {kAnimationCodec, false},
                                             {kPhotoJpegCodec, false}, {kRawCodec, true},
                                             {kAnimationCodec, true},  {kPhotoJpegCodec, true}};
    for (const auto& [kind, lend] : cases) {
        SCOPED_TRACE(CodeText(kind) + (lend ? " lent" : " copied"));
        Begin("queued.mov");
        auto queued = TbMakeFrameCodec(kind, 75);
        auto oneByOne = TbMakeFrameCodec(kind, 75);
        TbFrameQueue queue(std::move(queued), kKeyInterval, Description(*oneByOne, rect));
        TFramePixels pixels;
        std::vector<std::vector<std::uint8_t>> expected;
        std::vector<std::uint32_t> keys;
        for (int i = 0; i < kFrames; ++i) {
            pixels.Paint(i);
            TbRgbFrame frame;
            TbReadRgbFrame(pixels.map, rect, frame);
            expected.emplace_back();
            if (oneByOne->Encode(frame, i % kKeyInterval == 0, expected.back()))
                keys.push_back(std::uint32_t(i + 1));
            ASSERT_EQ(queue.Add(pixels.map, rect, fMedia, 100, lend), noErr);
            // Counted at once, for the recording's notice.
            EXPECT_EQ(fMedia->sampleCount, i + 1);
            if (lend && i == kFrames - 1)
                break;
            if (lend && i % 3 == 1)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (lend)
                queue.Reclaim();
            pixels.Paint(100 + i);
        }
        ASSERT_EQ(queue.Finish(), noErr);
        EXPECT_EQ(queue.Add(pixels.map, rect, fMedia, 100), kBadMovieStateErr);
        ASSERT_EQ(TbFinishMovieFile(fMovie), noErr);

        const TMovieReader reader(fPath);
        const auto& s = reader.Summary();
        EXPECT_TRUE(s.problems.empty()) << ::testing::PrintToString(s.problems);
        EXPECT_EQ(s.mediaDuration, std::uint32_t(100 * kFrames));
        EXPECT_EQ(s.frameWidth, 24);
        EXPECT_EQ(s.frameHeight, 9);
        EXPECT_EQ(reader.KeyFrames(), keys);
        EXPECT_EQ(reader.Samples(), expected);
        TbDisposeMovie(fMovie);
        fMovie = nullptr;
    }
}

TEST_F(FrameQueue, TheMediasRefusalQueuesNothing)
{
    Begin("refused.mov");
    const QDRect rect{0, 0, kHeight, kWidth};
    TbFrameQueue queue(TbMakeFrameCodec(kRawCodec, 75), 1, Description(TbRawCodec(), rect));
    TFramePixels pixels;
    EXPECT_EQ(queue.Add(pixels.map, rect, nullptr, 100), paramErr);
    EXPECT_EQ(queue.Add(pixels.map, rect, fMedia, 0), paramErr);
    EXPECT_EQ(queue.Finish(), noErr);
    EXPECT_EQ(fMedia->sampleCount, 0);
    EXPECT_TRUE(fMovie->sizes.empty());
}

// The file stops taking bytes before the first frame is written. The
// failure comes back once: from the next frames queued, which are dropped,
// or else from the finish. The file lists the samples it holds. Frames
// coded one at a time and frames coded on several workers alike, copied or
// lent.
TEST_F(FrameQueue, AFailedWriteIsAnsweredOnceAndDropsTheFramesAfterIt)
{
    const QDRect rect{0, 0, kHeight, kWidth};
    for (OSType kind : {kRawCodec, kPhotoJpegCodec})
        for (const int way : {0, 1, 2, 3}) {
            const bool answeredByAdd = way % 2 == 1;
            const bool lend = way >= 2;
            SCOPED_TRACE(CodeText(kind) + (lend ? " lent" : " copied"));
            Begin("failing.mov");
            auto codec = TbMakeFrameCodec(kind, 75);
            const auto description = Description(*codec, rect);
            TbFrameQueue queue(std::move(codec), 1, description);
            std::fclose(fMovie->file);
            fMovie->file = std::fopen(fPath.c_str(), "rb");
            ASSERT_NE(fMovie->file, nullptr);
            TFramePixels pixels;
            OSErr error = queue.Add(pixels.map, rect, fMedia, 100, lend);
            EXPECT_EQ(error, noErr);
            if (answeredByAdd) {
                // With every buffer taken an add waits for the oldest frame,
                // so the failure shows within a few adds.
                for (int i = 0; i < 8 && error == noErr; ++i)
                    error = queue.Add(pixels.map, rect, fMedia, 100, lend);
                EXPECT_EQ(error, ioErr);
                EXPECT_EQ(queue.Add(pixels.map, rect, fMedia, 100, lend), ioErr);
                EXPECT_EQ(queue.Finish(), noErr);
            } else {
                EXPECT_EQ(queue.Finish(), ioErr);
            }
            EXPECT_TRUE(fMovie->sizes.empty());
            TbAbandonMovieFile(fMovie);
            TbDisposeMovie(fMovie);
            fMovie = nullptr;
        }
}

} // namespace
