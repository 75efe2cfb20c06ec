// Movie frames from the drawing target: the compressor takes exactly the
// recorded rectangle's pixels with the codec and key-frame interval of its
// settings, the media counts the frame and its length, and a frame that
// cannot be added answers its error instead of throwing.
#include "renderer/TScreenEnvironment.h"
#include "renderer/UCompression.h"
#include "support/assertion_capture.h"
#include "target_fixture.h"
#include "toolbox/TbMemory.h"
#include "toolbox/TbMovies.h"
#include "toolbox/TbByteOrder.h"
#include "toolbox/TbRgbFrame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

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

// Uncompressed, a frame is the rectangle's pixels as 24-bit colour; the
// rectangle keeps its size where it runs off the image, so that every frame
// of a movie has the size its description gives.
TEST_P(MovieFrameFormats, AFrameHoldsTheRectanglesColoursAndTheSequenceDescribesThem)
{
    TTargetInPass pass(GetParam(), 12, 9);
    ASSERT_TRUE(pass.IsMade());
    FillWithPlaces(pass, 12, 9);
    UCompression compressor;
    SMovieSettings raw;
    raw.codec = kRawCodec;
    ASSERT_TRUE(compressor.SetSettings(raw));
    const QDRect cases[] = {{2, 3, 6, 8}, {0, 0, 9, 12}, {7, 10, 20, 30}};
    for (const QDRect& rect : cases) {
        compressor.EndSequence();
        const UInt8* data = nullptr;
        SInt32 size = -1;
        SInt16 flags = -1;
        ASSERT_TRUE(compressor.CompressFrame(pass.Target().GetPixMap(), &rect, &data, &size, &flags));
        const int width = rect.right - rect.left;
        const int height = rect.bottom - rect.top;
        ASSERT_EQ(size, width * height * 3);
        TbRgbFrame expected;
        TbReadRgbFrame(pass.Map(), rect, expected);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), std::size_t(size)),
                  std::string(reinterpret_cast<const char*>(expected.rgb.data()), expected.rgb.size()));
        EXPECT_EQ(flags, 0);
        ASSERT_NE(compressor.GetImageDescription(), nullptr);
        const auto* description = reinterpret_cast<const UInt8*>(*compressor.GetImageDescription());
        EXPECT_EQ(TbBigEndian::ReadU32(description + 4), kRawCodec);
        EXPECT_EQ(TbBigEndian::ReadU16(description + 32), width);
        EXPECT_EQ(TbBigEndian::ReadU16(description + 34), height);
    }
    compressor.EndSequence();
    EXPECT_EQ(compressor.GetImageDescription(), nullptr);
}

// Frames between key frames are flagged as depending on those before.
TEST(MovieFrames, KeyFramesComeAtTheChosenInterval)
{
    TTargetInPass pass(kPixelFormatBGRA, 20, 10);
    ASSERT_TRUE(pass.IsMade());
    UCompression compressor;
    SMovieSettings settings;
    settings.codec = kAnimationCodec;
    settings.keyFrameInterval = 3;
    ASSERT_TRUE(compressor.SetSettings(settings));
    const QDRect rect{1, 1, 9, 19};
    std::vector<SInt16> flags;
    for (int i = 0; i < 7; ++i) {
        const UInt8* data = nullptr;
        SInt32 size = 0;
        SInt16 flag = -1;
        pass.Store(i, 2, 0x00FF00FF);
        ASSERT_TRUE(compressor.CompressFrame(pass.Target().GetPixMap(), &rect, &data, &size, &flag));
        flags.push_back(flag);
    }
    const SInt16 n = kMediaSampleNotSync;
    EXPECT_EQ(flags, (std::vector<SInt16>{0, n, n, 0, n, n, 0}));
    compressor.EndSequence();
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
