// Movies: a movie file with one video track whose media receives compressed
// frames as samples. The file is written as the frames come: its header and
// the samples go to disk at once, and the description of the movie (tracks,
// durations, sample tables) follows them when the movie is finished, so that
// a recording of any length never needs its frames in memory.
//
// A medium that belongs to no movie only counts its samples; the recording
// notice and tests use that.
#pragma once

#include "toolbox/TbFiles.h"
#include "toolbox/ToolboxTypes.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

using TimeValue = SInt32;

struct TbMovieRecord;

struct TbMediaRecord {
    SInt32 sampleCount = 0;
    TimeValue duration = 0;
    // Units of duration per second.
    TimeValue timeScale = 600;
    // The movie whose file takes the samples; nil for a counting medium.
    TbMovieRecord* movie = nullptr;
};
using Media = TbMediaRecord*;

// Sample flag: the sample depends on the ones before it (not a key frame).
constexpr SInt16 kMediaSampleNotSync = 0x0001;

// Error of movie calls made in the wrong order (no track, no media, a
// finished movie).
constexpr OSErr kBadMovieStateErr = -2010;

struct TbMovieRecord {
    std::FILE* file = nullptr;
    std::string path;
    // Where the samples' atom begins, and the end of its data so far.
    std::uint64_t samplesAtom = 0;
    std::uint64_t end = 0;
    bool hasTrack = false;
    bool hasMedia = false;
    Fixed trackWidth = 0;
    Fixed trackHeight = 0;
    TbMediaRecord media;
    std::vector<std::uint64_t> offsets;
    std::vector<std::uint32_t> sizes;
    // Runs of samples of one duration: (count, duration).
    std::vector<std::pair<std::uint32_t, std::uint32_t>> durationRuns;
    // 1-based numbers of the key frames.
    std::vector<std::uint32_t> keyFrames;
    // The first sample's image description, as stored in the file.
    std::vector<unsigned char> description;
};
using Movie = TbMovieRecord*;

// Makes the file (an existing one is replaced) and writes its header.
// Errors: those of opening the file, ioErr for a failed write.
OSErr TbCreateMovieFile(const FileSpec* spec, OSType creator, Movie* outMovie);
// The movie's one video track, of the size (16.16); a second is refused.
OSErr TbNewMovieTrack(Movie movie, Fixed width, Fixed height);
// The track's media with its time scale (units per second, above 0).
OSErr TbNewTrackMedia(Movie movie, TimeValue timeScale, Media* outMedia);

// Adds count samples of the data, each lasting duration, to the media; the
// data stays the caller's. A medium of a movie writes the data to the file
// (count 1 only) and keeps the description of its first sample, which is
// an image description as it is stored (big-endian, its size first).
// paramErr for no media, no data, a size beyond the data, a count or
// duration below 1, or a missing description; ioErr when the file cannot
// take the data.
OSErr TbAddMediaSample(Media media, Handle data, SInt32 offset, UInt32 size, TimeValue duration,
                       Handle description, SInt32 count, SInt16 flags, TimeValue* outSampleTime);

// The same in two steps, for a recording that compresses its frames on
// another thread: the first counts one sample of the duration in the media
// at once, so that the recording's notice is up to date; the second, on
// that thread, writes the bytes of the samples counted, in their order.
// Only the second touches the movie's file and tables, and only the first
// the media's counts; the second takes the description as bytes, for
// handles belong to the program's own thread. paramErr for no media or a
// duration below 1, kBadMovieStateErr for a finished movie.
OSErr TbReserveMediaSample(Media media, TimeValue duration, TimeValue* outSampleTime);
// Errors as TbAddMediaSample's; a counting medium takes nothing.
OSErr TbWriteMediaSample(Media media, const void* data, UInt32 size, TimeValue duration,
                         const std::vector<unsigned char>& description, SInt16 flags);

// Writes the movie's description after its samples and closes the file.
// The description lists the samples written, whatever was counted. A movie
// without samples gets no description (see TbAbandonMovieFile).
OSErr TbFinishMovieFile(Movie movie);
// Closes the file, if open, and deletes it.
OSErr TbAbandonMovieFile(Movie movie);
// Closes the file if still open, and frees the record.
void TbDisposeMovie(Movie movie);
