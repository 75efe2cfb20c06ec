// Movie frames from the drawing target: the recording takes exactly the
// recorded rectangle's pixels with the codec and key-frame interval of its
// settings, the media counts the frame and its length, and a frame that
// cannot be added answers its error instead of throwing.
#include "renderer/TScreenEnvironment.h"
#include "renderer/UCompression.h"
#include "support/assertion_capture.h"
#include "support/drawing_world.h"
#include "support/movie_atoms.h"
#include "support/scratch_directory.h"
#include "target_fixture.h"
#include "toolbox/TbMemory.h"
#include "toolbox/TbMovies.h"
#include "toolbox/TbByteOrder.h"
#include "toolbox/TbFrameCodec.h"
#include "toolbox/TbRgbFrame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string CodeText(OSType code)
{
    return {char(code >> 24), char(code >> 16), char(code >> 8), char(code)};
}

using TestSupport::AssertionCollector;
using TestSupport::TTargetInPass;

// Every pixel a value of its own place.
void FillWithPlaces(TTargetInPass& pass, int width, int height)
{
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            pass.Store(x, y, UInt32(y * 16 + x + 1));
    }
}

class MovieFrameFormats : public ::testing::TestWithParam<OSType> {};

INSTANTIATE_TEST_SUITE_P(AllFormats, MovieFrameFormats, ::testing::ValuesIn(TestSupport::kAllTargetFormats),
                         [](const auto& info) { return TestSupport::FormatName(info.param); });

// The recorded movie holds, for each codec, the samples its codec makes of
// the rectangle's pixels one frame at a time, key frames at the chosen
// interval, each frame the pixels of its own pass though compressed later.
// The rectangle keeps its size where it runs off the image, so that every
// frame of a movie has the size its description gives.
TEST_P(MovieFrameFormats, ARecordedMovieIsTheFileTheFramesMakeOneByOne)
{
    TTargetInPass pass(GetParam(), 12, 9);
    ASSERT_TRUE(pass.IsMade());
    FillWithPlaces(pass, 12, 9);
    TestSupport::ScratchDirectory folder("movie-frames");
    const QDRect rects[] = {{2, 3, 6, 8}, {7, 10, 20, 30}};
    constexpr int kFrames = 7;
    for (OSType kind : {kRawCodec, kAnimationCodec, kPhotoJpegCodec}) {
        for (const QDRect& rect : rects) {
            SCOPED_TRACE(CodeText(kind) + " from column "
                         + std::to_string(rect.left));
            UCompression compressor;
            SMovieSettings settings;
            settings.codec = kind;
            settings.keyFrameInterval = 3;
            ASSERT_TRUE(compressor.SetSettings(settings));
            const std::string path = folder.Path("frames.mov");
            const FileSpec spec = folder.Spec("frames.mov");
            Movie movie = nullptr;
            Media media = nullptr;
            ASSERT_EQ(TbCreateMovieFile(&spec, 0, &movie), noErr);
            ASSERT_EQ(TbNewMovieTrack(movie, 10 << 16, 10 << 16), noErr);
            ASSERT_EQ(TbNewTrackMedia(movie, 1500, &media), noErr);
            auto codec = TbMakeFrameCodec(kind, settings.quality);
            std::vector<std::vector<UInt8>> expected;
            std::vector<std::uint32_t> keys;
            for (int i = 0; i < kFrames; ++i) {
                pass.Store(rect.left + i % 4, rect.top + 1, 0x00FF00FF - UInt32(i));
                TbRgbFrame frame;
                TbReadRgbFrame(pass.Map(), rect, frame);
                expected.emplace_back();
                if (codec->Encode(frame, i % 3 == 0, expected.back()))
                    keys.push_back(std::uint32_t(i + 1));
                ASSERT_EQ(pass.Target().RecordMovieFrame(media, &rect, 100), noErr);
            }
            ASSERT_EQ(compressor.FinishFrames(), noErr);
            EXPECT_EQ(compressor.GetImageDescription(), nullptr);
            ASSERT_EQ(TbFinishMovieFile(movie), noErr);
            TbDisposeMovie(movie);

            const TestSupport::TMovieReader reader(path);
            const auto& s = reader.Summary();
            EXPECT_TRUE(s.problems.empty()) << ::testing::PrintToString(s.problems);
            EXPECT_EQ(s.codec, CodeText(kind));
            EXPECT_EQ(s.frameWidth, rect.right - rect.left);
            EXPECT_EQ(s.frameHeight, rect.bottom - rect.top);
            EXPECT_EQ(reader.KeyFrames(), keys);
            EXPECT_EQ(reader.Samples(), expected);
        }
    }
}

// A pass that draws nothing more into the rectangle lends its frame: the
// next pass draws the same world anew, and the last frame is still lent
// when the drawing target goes. Each frame holds the pixels of its own
// pass all the same.
TEST_P(MovieFrameFormats, ALentFrameHoldsThePixelsOfItsPass)
{
    TestSupport::TDrawingWorld host(64, 64);
    ASSERT_TRUE(host.IsMade());
    TestSupport::ScratchDirectory folder("movie-lent");
    const QDRect bounds{0, 0, 30, 40};
    const QDRect rect{3, 4, 27, 36};
    constexpr int kFrames = 8;
    UCompression compressor;
    SMovieSettings settings;
    settings.codec = kRawCodec;
    ASSERT_TRUE(compressor.SetSettings(settings));
    const std::string path = folder.Path("lent.mov");
    const FileSpec spec = folder.Spec("lent.mov");
    Movie movie = nullptr;
    Media media = nullptr;
    ASSERT_EQ(TbCreateMovieFile(&spec, 0, &movie), noErr);
    ASSERT_EQ(TbNewMovieTrack(movie, 32 << 16, 24 << 16), noErr);
    ASSERT_EQ(TbNewTrackMedia(movie, 1500, &media), noErr);
    TbRawCodec codec;
    std::vector<std::vector<UInt8>> expected;
    auto target = std::make_unique<TScreenEnvironment>();
    target->SetRequestedFormat(GetParam());
    for (int i = 0; i < kFrames; ++i) {
        ASSERT_TRUE(target->SetUpEnvironment(TScreenEnvironment::kOffscreen, &bounds, QDPoint{0, 0}, nullptr));
        target->BeginDrawing();
        target->LockForDirectAccess();
        const PixelMap& map = **target->GetPixMap();
        const int bytesPerPixel = map.pixelSize / 8;
        for (int y = 0; y < bounds.bottom; ++y) {
            for (int x = 0; x < bounds.right; ++x) {
                const UInt32 value = UInt32(x * 5 + y * 3 + i * 29) * 0x01030507u;
                std::memcpy(map.baseAddr + y * (map.rowBytes & kRowBytesMask) + x * bytesPerPixel, &value,
                            std::size_t(bytesPerPixel));
            }
        }
        TbRgbFrame frame;
        TbReadRgbFrame(map, rect, frame);
        expected.emplace_back();
        codec.Encode(frame, true, expected.back());
        ASSERT_EQ(target->RecordMovieFrame(media, &rect, 100, true), noErr);
        target->UnlockDirectAccess();
        target->EndDrawing();
        target->SetUpEnvironment(TScreenEnvironment::kOnscreen, &bounds, QDPoint{0, 0}, nullptr);
    }
    target.reset();
    ASSERT_EQ(compressor.FinishFrames(), noErr);
    ASSERT_EQ(TbFinishMovieFile(movie), noErr);
    TbDisposeMovie(movie);
    const TestSupport::TMovieReader reader(path);
    EXPECT_TRUE(reader.Summary().problems.empty()) << ::testing::PrintToString(reader.Summary().problems);
    EXPECT_EQ(reader.Samples(), expected);
}

// The settings come from the application's block and go back into it;
// a block that cannot be read, and settings no recording can use, give way
// to the defaults.
TEST(MovieFrames, TheCompressorKeepsItsSettingsInTheApplicationsBlock)
{
    Handle stored = nullptr;
    UCompression::sStoredSettings = &stored;
    SMovieSettings chosen;
    chosen.codec = kPhotoJpegCodec;
    chosen.quality = 40;
    chosen.framesPerSecond = 24;
    chosen.keyFrameInterval = 5;
    {
        UCompression compressor;
        EXPECT_EQ(compressor.GetSettings(), SMovieSettings{});
        SMovieSettings unusable = chosen;
        unusable.framesPerSecond = 0;
        EXPECT_FALSE(compressor.SetSettings(unusable));
        EXPECT_TRUE(compressor.SetSettings(chosen));
    }
    ASSERT_NE(stored, nullptr);
    {
        UCompression compressor;
        EXPECT_EQ(compressor.GetSettings(), chosen);
        EXPECT_DOUBLE_EQ(compressor.GetFrameRate(), 24.0);
    }
    // Another version, a short block, an unknown codec.
    const std::vector<std::vector<UInt8>> unreadable{
        {2, 'r', 'l', 'e', ' ', 0, 50, 0, 15, 0, 0, 0, 30},
        {1, 'r', 'l', 'e'},
        {1, 'm', 'p', '4', 'v', 0, 50, 0, 15, 0, 0, 0, 30},
    };
    for (const auto& bytes : unreadable) {
        TbDisposeHandle(stored);
        stored = TbNewHandle(SInt32(bytes.size()));
        std::memcpy(*stored, bytes.data(), bytes.size());
        UCompression compressor;
        EXPECT_EQ(compressor.GetSettings(), SMovieSettings{});
    }
    UCompression::sStoredSettings = nullptr;
    TbDisposeHandle(stored);
}

TEST(MovieFrames, EachRecordedFrameIsOneSampleOfItsDuration)
{
    TTargetInPass pass(kPixelFormatBGRA, 20, 10);
    ASSERT_TRUE(pass.IsMade());
    UCompression compressor;
    TbMediaRecord media;
    const QDRect rect{1, 1, 9, 19};
    EXPECT_EQ(pass.Target().RecordMovieFrame(&media, &rect, 100), noErr);
    EXPECT_EQ(pass.Target().RecordMovieFrame(&media, &rect, 100), noErr);
    EXPECT_EQ(media.sampleCount, 2);
    EXPECT_EQ(media.duration, 200);

    // An empty rectangle gives no frame, which is no failure.
    const QDRect empty{5, 5, 5, 9};
    EXPECT_EQ(pass.Target().RecordMovieFrame(&media, &empty, 100), noErr);
    EXPECT_EQ(media.sampleCount, 2);
}

TEST(MovieFrames, AFrameThatCannotBeAddedAnswersTheErrorAndNothingEscapes)
{
    TTargetInPass pass(kPixelFormatBGRA, 20, 10);
    ASSERT_TRUE(pass.IsMade());
    const QDRect rect{1, 1, 9, 19};
    AssertionCollector reports(true);
    {
        UCompression compressor;
        EXPECT_EQ(pass.Target().RecordMovieFrame(nullptr, &rect, 100), paramErr);
        TbMediaRecord media;
        EXPECT_EQ(pass.Target().RecordMovieFrame(&media, &rect, 0), paramErr);
        EXPECT_EQ(media.sampleCount, 0);

        // Only one compressor at a time.
        UCompression second;
        EXPECT_EQ(reports.Count("UCompression::sSingleInstance != NULL"), 1u);
        EXPECT_EQ(UCompression::sSingleInstance, &compressor);
    }
    // Without a compressor there is nothing to record with.
    EXPECT_EQ(UCompression::sSingleInstance, nullptr);
    TbMediaRecord media;
    EXPECT_EQ(pass.Target().RecordMovieFrame(&media, &rect, 100), noErr);
    EXPECT_EQ(reports.Count("UCompression::sSingleInstance == NULL"), 1u);
    EXPECT_EQ(media.sampleCount, 0);
}

TEST(MovieFrames, AnOnscreenTargetRecordsNothing)
{
    TScreenEnvironment target;
    UCompression compressor;
    TbMediaRecord media;
    const QDRect rect{0, 0, 10, 10};
    EXPECT_EQ(target.RecordMovieFrame(&media, &rect, 100), noErr);
    EXPECT_EQ(media.sampleCount, 0);
}

} // namespace
