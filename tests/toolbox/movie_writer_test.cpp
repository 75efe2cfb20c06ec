// The movie writer: samples go to the file as they come, and the finished
// file describes them so that a player finds each one, its duration, the
// key frames and the frame size. Read back by the tests' own atom reader.
#include "scratch_folder_fixture.h"
#include "support/movie_atoms.h"
#include "toolbox/TbFrameCodec.h"
#include "toolbox/TbMemory.h"
#include "toolbox/TbMovies.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using TestSupport::TMovieReader;

// The caller owns the returned handle; the bytes are copied, so the vector may go away.
Handle HandleOf(const std::vector<std::uint8_t>& bytes)
{
    Handle handle = TbNewHandle(SInt32(bytes.size()));
    std::memcpy(*handle, bytes.data(), bytes.size());
    return handle;
}

bool Exists(const std::string& path)
{
    return std::ifstream(path).good();
}

// Holds one movie being written in a scratch folder. A test calls Begin, adds samples, finishes
// the file and reads it back from fPath.
class MovieWriter : public ::testing::Test {
protected:
    // Runs even when a test stops at a failed assertion, so the handle and the movie are released
    // on that path too. Finishing a file does not dispose the movie, which is left to this.
    void TearDown() override
    {
        if (fDescription != nullptr)
            TbDisposeHandle(fDescription);
        TbDisposeMovie(fMovie);
    }

    // A movie file with its track and media, ready for samples.
    void Begin(const std::string& name, TimeValue timeScale, int width = 64, int height = 48)
    {
        // The order is fixed: file, then track, then media. Track sizes are 16.16 fixed-point
        // numbers, hence the shift by 16.
        fPath = fFolder.Path(name);
        const FileSpec spec = fFolder.Spec(name);
        ASSERT_EQ(TbCreateMovieFile(&spec, FourCharCode("TVOD"), &fMovie), noErr);
        ASSERT_EQ(TbNewMovieTrack(fMovie, width << 16, height << 16), noErr);
        ASSERT_EQ(TbNewTrackMedia(fMovie, timeScale, &fMedia), noErr);
        fDescription = HandleOf(TbRawCodec().ImageDescription(width, height, kBestQuality));
    }

    // Adds the bytes as one sample. The handle is disposed as soon as the call returns, so the
    // writer must be done with it by then. The error is returned for the test to judge.
    OSErr Add(const std::vector<std::uint8_t>& bytes, SInt16 flags, TimeValue duration = 100)
    {
        Handle data = HandleOf(bytes);
        const OSErr error = TbAddMediaSample(fMedia, data, 0, UInt32(bytes.size()), duration, fDescription, 1, flags,
                                             nullptr);
        TbDisposeHandle(data);
        return error;
    }

    ScratchFolder fFolder;
    std::string fPath;
    Movie fMovie = nullptr;
    // Comes from TbNewTrackMedia and is not disposed separately by the fixture.
    Media fMedia = nullptr;
    Handle fDescription = nullptr;
};

TEST_F(MovieWriter, TheFinishedFileListsEverySampleWhereItWasWritten)
{
    Begin("frames.mov", 1500, 203, 117);
    // Samples of different sizes; the second and fourth depend on the one
    // before them.
    const std::vector<std::vector<std::uint8_t>> samples{
        std::vector<std::uint8_t>(300, 1), std::vector<std::uint8_t>(7, 2), std::vector<std::uint8_t>(1000, 3),
        std::vector<std::uint8_t>(1, 4), std::vector<std::uint8_t>(55, 5)};
    // A sample without the not-sync flag is a key frame, so samples 1, 3 and 5 are.
    const SInt16 flags[] = {0, kMediaSampleNotSync, 0, kMediaSampleNotSync, 0};
    for (std::size_t i = 0; i < samples.size(); ++i)
        ASSERT_EQ(Add(samples[i], flags[i]), noErr);
    EXPECT_EQ(fMedia->sampleCount, 5);
    // Five samples of 100 units; at 1500 units a second this lasts a third of a second.
    EXPECT_EQ(fMedia->duration, 500);
    ASSERT_EQ(TbFinishMovieFile(fMovie), noErr);

    const TMovieReader reader(fPath);
    const auto& s = reader.Summary();
    EXPECT_TRUE(s.problems.empty()) << ::testing::PrintToString(s.problems);
    // The data comes before the description in moov, since sizes and durations are known only
    // after the last sample.
    EXPECT_EQ(s.topLevel, (std::vector<std::string>{"ftyp", "wide", "mdat", "moov"}));
    EXPECT_EQ(s.mediaTimeScale, 1500u);
    EXPECT_EQ(s.mediaDuration, 500u);
    EXPECT_EQ(s.movieTimeScale, 1500u);
    EXPECT_EQ(s.movieDuration, 500u);
    EXPECT_EQ(s.trackDuration, 500u);
    EXPECT_EQ(s.trackWidth, 203u << 16);
    EXPECT_EQ(s.trackHeight, 117u << 16);
    EXPECT_EQ(s.handler, "vide");
    EXPECT_EQ(s.codec, "raw ");
    EXPECT_EQ(s.frameWidth, 203);
    EXPECT_EQ(s.frameHeight, 117);
    EXPECT_EQ(s.depth, 24);
    // Equal durations in a row are stored as one run of count and duration: five times 100.
    EXPECT_EQ(s.durationRuns, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{5, 100}}));
    EXPECT_TRUE(s.hasSyncTable);
    // Sample numbers in the file start at 1.
    EXPECT_EQ(s.keyFrames, (std::vector<std::uint32_t>{1, 3, 5}));
    // Stops here on a wrong count, because the lines below index into these lists.
    ASSERT_EQ(s.sizes.size(), samples.size());
    // The samples fill the data atom exactly, in order.
    EXPECT_EQ(s.offsets.front(), s.dataStart);
    EXPECT_EQ(s.offsets.back() + s.sizes.back(), s.dataEnd);
    for (std::size_t i = 0; i < samples.size(); ++i)
        EXPECT_EQ(reader.Sample(i), samples[i]) << "sample " << i + 1;
}

// A movie without a sync table is read as having key frames throughout, so the table is needed
// only when some sample is not one. Durations 100, 100, 40 make the runs {2, 100} and {1, 40}, 240
// in total.
TEST_F(MovieWriter, KeyFramesOnlyNeedNoSyncTableAndChangedDurationsGetRunsOfTheirOwn)
{
    Begin("keys.mov", 600);
    ASSERT_EQ(Add({1, 2, 3}, 0, 100), noErr);
    ASSERT_EQ(Add({4, 5}, 0, 100), noErr);
    ASSERT_EQ(Add({6}, 0, 40), noErr);
    ASSERT_EQ(TbFinishMovieFile(fMovie), noErr);
    // Copied, not bound by reference, because the reader is a temporary that ends with this line.
    const auto s = TMovieReader(fPath).Summary();
    EXPECT_TRUE(s.problems.empty()) << ::testing::PrintToString(s.problems);
    EXPECT_FALSE(s.hasSyncTable);
    EXPECT_EQ(s.durationRuns, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{2, 100}, {1, 40}}));
    EXPECT_EQ(s.mediaDuration, 240u);
}

TEST_F(MovieWriter, CallsOutOfOrderOrWithBadArgumentsAreRefusedAndAbandonDeletesTheFile)
{
    const FileSpec spec = fFolder.Spec("order.mov");
    ASSERT_EQ(TbCreateMovieFile(&spec, 0, &fMovie), noErr);
    Media media = nullptr;
    EXPECT_EQ(TbNewTrackMedia(fMovie, 600, &media), kBadMovieStateErr);   // no track yet
    // The refused zero width must not leave a track behind, or the valid call after it would fail
    // with kBadMovieStateErr.
    EXPECT_EQ(TbNewMovieTrack(fMovie, 0, 10 << 16), paramErr);
    ASSERT_EQ(TbNewMovieTrack(fMovie, 10 << 16, 10 << 16), noErr);
    EXPECT_EQ(TbNewMovieTrack(fMovie, 10 << 16, 10 << 16), kBadMovieStateErr);
    EXPECT_EQ(TbNewTrackMedia(fMovie, 0, &media), paramErr);
    ASSERT_EQ(TbNewTrackMedia(fMovie, 600, &media), noErr);
    fMedia = media;

    Handle data = HandleOf({1, 2, 3, 4});
    // Each row breaks one rule. The last two pass data as the description too, so a missing
    // description cannot be what gets them refused.
    const struct {
        const char* what;
        SInt32 count;
        Handle description;
        UInt32 size;
    } refused[] = {
        {"no description for the first sample", 1, nullptr, 4},
        {"several samples at once", 2, data, 4},
        {"more bytes than the data has", 1, data, 5},
    };
    for (const auto& r : refused)
        EXPECT_EQ(TbAddMediaSample(media, data, 0, r.size, 100, r.description, r.count, 0, nullptr), paramErr)
            << r.what;
    // Refused samples must not be counted either.
    EXPECT_EQ(media->sampleCount, 0);
    TbDisposeHandle(data);

    const std::string path = fFolder.Path("order.mov");
    EXPECT_TRUE(Exists(path));
    EXPECT_EQ(TbAbandonMovieFile(fMovie), noErr);
    EXPECT_FALSE(Exists(path));
}

// Samples counted ahead of their bytes, as a recording counts its frames
// while they are compressed: the bytes go in the order counted, and the
// finished file describes the samples written, not those counted.
TEST_F(MovieWriter, CountedSamplesTakeTheirBytesLaterAndTheFileListsThoseWritten)
{
    Begin("counted.mov", 600);
    for (TimeValue i = 0; i < 3; ++i) {
        // Starts at -1 so that a call that never writes the time is noticed. The times are the
        // sums of the durations before: 0, 100, 200.
        TimeValue at = -1;
        ASSERT_EQ(TbReserveMediaSample(fMedia, 100, &at), noErr);
        EXPECT_EQ(at, 100 * i);
    }
    EXPECT_EQ(TbReserveMediaSample(fMedia, 0, nullptr), paramErr);
    EXPECT_EQ(TbReserveMediaSample(nullptr, 100, nullptr), paramErr);
    EXPECT_EQ(fMedia->sampleCount, 3);
    // Two separate counts: sampleCount goes up when a sample is reserved, sizes grows when its
    // bytes are written.
    EXPECT_TRUE(fMovie->sizes.empty());
    const std::vector<std::uint8_t> first{1, 2, 3}, second{4, 5};
    const std::vector<std::uint8_t> description = TbRawCodec().ImageDescription(64, 48, kBestQuality);
    EXPECT_EQ(TbWriteMediaSample(fMedia, first.data(), 3, 100, {}, 0), paramErr);   // no description yet
    ASSERT_EQ(TbWriteMediaSample(fMedia, first.data(), 3, 100, description, 0), noErr);
    // The first written sample must bring a description; later ones may leave it empty.
    ASSERT_EQ(TbWriteMediaSample(fMedia, second.data(), 2, 100, {}, kMediaSampleNotSync), noErr);
    // Writing uses up a reservation and does not count the sample again.
    EXPECT_EQ(fMedia->sampleCount, 3);
    // The third reserved sample never gets its bytes, so the file lasts 200 units and not 300.
    // After this, reserving and writing are refused.
    ASSERT_EQ(TbFinishMovieFile(fMovie), noErr);
    EXPECT_EQ(TbReserveMediaSample(fMedia, 100, nullptr), kBadMovieStateErr);
    EXPECT_EQ(TbWriteMediaSample(fMedia, first.data(), 3, 100, description, 0), kBadMovieStateErr);

    const TMovieReader reader(fPath);
    const auto& s = reader.Summary();
    EXPECT_TRUE(s.problems.empty()) << ::testing::PrintToString(s.problems);
    EXPECT_EQ(s.mediaDuration, 200u);
    EXPECT_EQ(s.movieDuration, 200u);
    EXPECT_EQ(s.trackDuration, 200u);
    EXPECT_EQ(s.keyFrames, (std::vector<std::uint32_t>{1}));
    ASSERT_EQ(s.sizes, (std::vector<std::uint32_t>{3, 2}));
    EXPECT_EQ(reader.Sample(0), first);
    EXPECT_EQ(reader.Sample(1), second);
}

// A media record of its own, with no movie behind it, just keeps count. Three samples of 100 units
// start at 0 and make 300. A null description and several samples at once are accepted here,
// though a media with a file refuses them; a zero duration is still an error.
TEST(CountingMedia, CountsSamplesWithoutAFile)
{
    TbMediaRecord media;
    Handle data = TbNewHandle(10);
    TimeValue at = -1;
    EXPECT_EQ(TbAddMediaSample(&media, data, 0, 10, 100, nullptr, 3, 0, &at), noErr);
    EXPECT_EQ(at, 0);
    EXPECT_EQ(media.sampleCount, 3);
    EXPECT_EQ(media.duration, 300);
    EXPECT_EQ(TbAddMediaSample(&media, data, 0, 10, 0, nullptr, 1, 0, nullptr), paramErr);
    // Bytes written for a counted sample go nowhere.
    EXPECT_EQ(TbWriteMediaSample(&media, *data, 10, 100, {}, 0), noErr);
    EXPECT_EQ(media.sampleCount, 3);
    TbDisposeHandle(data);
}

} // namespace
