// Movie frames from the drawing target: the compressor takes exactly the
// recorded rectangle's pixels, the media counts the frame and its length,
// and a frame that cannot be added answers its error instead of throwing.
#include "renderer/TScreenEnvironment.h"
#include "renderer/UCompression.h"
#include "support/assertion_capture.h"
#include "target_fixture.h"
#include "toolbox/TbMemory.h"
#include "toolbox/TbMovies.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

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

TEST_P(MovieFrameFormats, AFrameHoldsTheRectanglesRowsAndTheSequenceDescribesThem)
{
    TTargetInPass pass(GetParam(), 12, 9);
    ASSERT_TRUE(pass.IsMade());
    FillWithPlaces(pass, 12, 9);
    UCompression compressor;
    // Partly outside the image: only the part inside is taken.
    const struct {
        QDRect rect;
        int left, top, width, height;
    } cases[] = {
        {{2, 3, 6, 8}, 3, 2, 5, 4},
        {{0, 0, 9, 12}, 0, 0, 12, 9},
        {{7, 10, 20, 30}, 10, 7, 2, 2},
    };
    for (const auto& c : cases) {
        Handle data = nullptr;
        SInt32 size = -1;
        SInt16 flags = -1;
        ASSERT_TRUE(compressor.CompressFrame(pass.Target().GetPixMap(), &c.rect, &data, &size, &flags));
        const int bytes = pass.BytesPerPixel();
        ASSERT_EQ(size, c.width * c.height * bytes) << c.left << ", " << c.top;
        ASSERT_EQ(TbGetHandleSize(data), size);
        std::string expected;
        for (int y = c.top; y < c.top + c.height; ++y)
            expected.append(reinterpret_cast<const char*>(pass.Row(y) + c.left * bytes), std::size_t(c.width * bytes));
        EXPECT_EQ(std::string(*data, std::size_t(size)), expected) << c.left << ", " << c.top;
        EXPECT_EQ(flags, 0);
        TbDisposeHandle(data);
    }
    // The sequence began with the first frame, for its rectangle and format.
    ASSERT_NE(compressor.GetImageDescription(), nullptr);
    SFrameDescription description{};
    std::memcpy(&description, *compressor.GetImageDescription(), sizeof description);
    EXPECT_EQ(description.width, 5);
    EXPECT_EQ(description.height, 4);
    EXPECT_EQ(description.pixelSize, pass.Map().pixelSize);
    EXPECT_EQ(description.pixelFormat, pass.Map().pixelFormat);
    compressor.EndSequence();
    EXPECT_EQ(compressor.GetImageDescription(), nullptr);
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
