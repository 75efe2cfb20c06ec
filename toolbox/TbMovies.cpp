/*
 * Writes a QuickTime movie with one video track to disk as its samples arrive, keeping only the
 * tables that locate them. Creation writes the file header and an open samples atom; the track and
 * then its media are set up in the record; each sample goes to the record's end position and into
 * the offset, size, duration and key frame tables. Finishing builds the nested description from
 * those tables, fills in the size of the samples atom and puts the description behind it. The
 * media's running counts are separate from the tables, and the file's durations come from the
 * tables alone.
 */
#include "toolbox/TbMovies.h"

#include "toolbox/TbByteOrder.h"
#include "toolbox/TbMemory.h"

#include <cstdio>
#include <limits>

namespace {

constexpr std::uint32_t kUnitFixed = 0x00010000;
// 1.0 in 8.8 fixed point.
constexpr std::uint16_t kFullVolume = 0x0100;
// The samples' atom starts as a 32-bit atom behind an 8-byte 'wide' atom;
// a file that outgrows 32 bits turns the pair into one 64-bit header.
constexpr std::uint64_t kWideAtomSize = 8;
constexpr std::uint64_t kAtomHeader = 8;
// Track flags: enabled, in the movie, in the preview.
constexpr std::uint32_t kTrackFlags = 0x000007;
constexpr std::uint16_t kDitherCopyMode = 0x0040;
// The data reference points into the movie's own file.
constexpr std::uint32_t kSelfReference = 0x000001;

// The array of 5 is four characters and the closing zero, so a literal of another length does not
// compile.
constexpr OSType Code(const char (&text)[5]) { return FourCharCode(text); }

// A buffer of nested atoms: each Begin is closed by an End that writes the
// atom's size.
class TAtomBuffer {
public:
    // Writes a zero size to be filled in by End. The result is an offset and not a pointer,
    // because the buffer may move as it grows.
    std::size_t Begin(OSType type)
    {
        const std::size_t start = fBytes.size();
        U32(0);
        U32(type);
        return start;
    }
    // The size runs from the atom's own size field to the end of the buffer, so an empty atom has
    // size 8. Inner atoms must be ended first, and nothing may be added between an atom's last
    // content and its End.
    void End(std::size_t start) { TbBigEndian::WriteU32(&fBytes[start], std::uint32_t(fBytes.size() - start)); }
    // Version byte and 24 bits of flags.
    void FullHeader(std::uint32_t flags) { U32(flags & 0xFFFFFF); }
    void U8(std::uint8_t v) { fBytes.push_back(v); }
    void U16(std::uint16_t v) { Grow(2, [v](unsigned char* at) { TbBigEndian::WriteU16(at, v); }); }
    void U32(std::uint32_t v) { Grow(4, [v](unsigned char* at) { TbBigEndian::WriteU32(at, v); }); }
    void U64(std::uint64_t v) { Grow(8, [v](unsigned char* at) { TbBigEndian::WriteU64(at, v); }); }
    void Zeros(std::size_t count) { fBytes.insert(fBytes.end(), count, 0); }
    void Bytes(const std::vector<unsigned char>& bytes) { fBytes.insert(fBytes.end(), bytes.begin(), bytes.end()); }
    void IdentityMatrix()
    {
        // The last column of the matrix is 2.30 fixed point, so its 1.0 is 0x40000000.
        const std::uint32_t matrix[9] = {kUnitFixed, 0, 0, 0, kUnitFixed, 0, 0, 0, 0x40000000};
        for (std::uint32_t v : matrix)
            U32(v);
    }
    // A name as a counted string.
    void Name(const char* text)
    {
        const std::string name(text);
        // The length has one byte, which limits a name to 255 characters.
        U8(std::uint8_t(name.size()));
        fBytes.insert(fBytes.end(), name.begin(), name.end());
    }
    const std::vector<unsigned char>& Data() const { return fBytes; }

private:
    template <typename Writer>
    void Grow(std::size_t count, Writer write)
    {
        // The address is taken after the resize, which may reallocate the buffer.
        fBytes.resize(fBytes.size() + count);
        write(&fBytes[fBytes.size() - count]);
    }
    std::vector<unsigned char> fBytes;
};

// Seeks before each write, so the place never depends on what an earlier call, failed or not, left
// behind. The 64-bit seek is needed for files beyond 2 GB.
bool WriteAt(std::FILE* file, std::uint64_t position, const void* data, std::size_t size)
{
    return fseeko64(file, off64_t(position), SEEK_SET) == 0 && std::fwrite(data, 1, size, file) == size;
}

// The samples written: a recording whose last frames failed lists only
// those before them.
std::uint64_t MovieDuration(const TbMovieRecord& movie)
{
    std::uint64_t duration = 0;
    // Runs of (3, 20) and (1, 40) give 3 * 20 + 40 = 100 units.
    for (const auto& [samples, each] : movie.durationRuns)
        duration += std::uint64_t(samples) * each;
    return duration;
}

void WriteMovieHeader(TAtomBuffer& out, const TbMovieRecord& movie)
{
    const std::size_t mvhd = out.Begin(Code("mvhd"));
    out.FullHeader(0);
    out.U32(0);   // made
    out.U32(0);   // changed
    // The movie takes the media's time scale, so the same duration fits the movie, track and media
    // headers without conversion.
    out.U32(std::uint32_t(movie.media.timeScale));
    out.U32(std::uint32_t(MovieDuration(movie)));
    out.U32(kUnitFixed);   // preferred rate
    out.U16(kFullVolume);
    out.Zeros(10);
    out.IdentityMatrix();
    out.Zeros(6 * 4);   // preview, poster, selection and current times
    out.U32(2);         // the next track's number
    out.End(mvhd);
}

void WriteTrackHeader(TAtomBuffer& out, const TbMovieRecord& movie)
{
    const std::size_t tkhd = out.Begin(Code("tkhd"));
    out.FullHeader(kTrackFlags);
    out.U32(0);
    out.U32(0);
    out.U32(1);   // track number
    out.U32(0);
    out.U32(std::uint32_t(MovieDuration(movie)));
    out.Zeros(8);
    out.U16(0);   // layer
    out.U16(0);   // alternate group
    out.U16(0);   // volume: a video track is silent
    out.U16(0);
    out.IdentityMatrix();
    // The atom stores 16.16 as well, so the sizes go in unchanged: a width of 320 is 0x01400000.
    out.U32(std::uint32_t(movie.trackWidth));
    out.U32(std::uint32_t(movie.trackHeight));
    out.End(tkhd);
}

// Used twice: for the media handler, which says what the samples are, and for the data handler,
// which says how they are reached.
void WriteHandler(TAtomBuffer& out, OSType kind, OSType subtype, const char* name)
{
    const std::size_t hdlr = out.Begin(Code("hdlr"));
    out.FullHeader(0);
    out.U32(kind);
    out.U32(subtype);
    out.Zeros(12);   // maker, flags, flag mask
    out.Name(name);
    out.End(hdlr);
}

void WriteSampleTables(TAtomBuffer& out, const TbMovieRecord& movie)
{
    const std::uint32_t count = std::uint32_t(movie.sizes.size());
    const std::size_t stbl = out.Begin(Code("stbl"));
    const std::size_t stsd = out.Begin(Code("stsd"));
    out.FullHeader(0);
    out.U32(1);
    // The one entry serves all samples. It is copied whole because it already begins with its own
    // size.
    out.Bytes(movie.description);
    out.End(stsd);
    const std::size_t stts = out.Begin(Code("stts"));
    out.FullHeader(0);
    out.U32(std::uint32_t(movie.durationRuns.size()));
    for (const auto& [samples, duration] : movie.durationRuns) {
        out.U32(samples);
        out.U32(duration);
    }
    out.End(stts);
    // A missing 'stss' means that every sample is a key frame, so it is left out only then. Of 10
    // samples with keys 1 and 6, the table lists 1 and 6.
    if (movie.keyFrames.size() != count) {
        const std::size_t stss = out.Begin(Code("stss"));
        out.FullHeader(0);
        out.U32(std::uint32_t(movie.keyFrames.size()));
        for (std::uint32_t key : movie.keyFrames)
            out.U32(key);
        out.End(stss);
    }
    // One sample a chunk, so that each sample's offset is listed.
    const std::size_t stsc = out.Begin(Code("stsc"));
    out.FullHeader(0);
    // One entry: from chunk 1 on, one sample a chunk, using description 1. Chunk n is therefore
    // sample n, and the offsets below can be listed by sample.
    out.U32(1);
    out.U32(1);
    out.U32(1);
    out.U32(1);
    out.End(stsc);
    const std::size_t stsz = out.Begin(Code("stsz"));
    out.FullHeader(0);
    // A common size of 0 says that the sizes are listed one by one.
    out.U32(0);
    out.U32(count);
    for (std::uint32_t size : movie.sizes)
        out.U32(size);
    out.End(stsz);
    // Offsets only grow, so the last one decides. All entries of a table have the same width, so
    // one offset beyond 32 bits makes the whole table 64-bit.
    const bool wide = !movie.offsets.empty() && movie.offsets.back() > std::numeric_limits<std::uint32_t>::max();
    const std::size_t stco = out.Begin(wide ? Code("co64") : Code("stco"));
    out.FullHeader(0);
    out.U32(count);
    for (std::uint64_t offset : movie.offsets) {
        if (wide)
            out.U64(offset);
        else
            out.U32(std::uint32_t(offset));
    }
    out.End(stco);
    out.End(stbl);
}

void WriteMediaInformation(TAtomBuffer& out, const TbMovieRecord& movie)
{
    const std::size_t minf = out.Begin(Code("minf"));
    const std::size_t vmhd = out.Begin(Code("vmhd"));
    out.FullHeader(1);
    out.U16(kDitherCopyMode);
    out.Zeros(6);   // the operation's colour
    out.End(vmhd);
    WriteHandler(out, Code("dhlr"), Code("alis"), "Alias Data Handler");
    const std::size_t dinf = out.Begin(Code("dinf"));
    const std::size_t dref = out.Begin(Code("dref"));
    out.FullHeader(0);
    out.U32(1);
    const std::size_t alis = out.Begin(Code("alis"));
    // With this flag no alias follows, and the entry ends after 8 + 4 = 12 bytes.
    out.FullHeader(kSelfReference);
    out.End(alis);
    out.End(dref);
    out.End(dinf);
    WriteSampleTables(out, movie);
    out.End(minf);
}

// Builds the whole description in memory. The End calls run in the reverse order of the Begin
// calls, since each size must cover the atoms inside.
std::vector<unsigned char> MovieAtom(const TbMovieRecord& movie)
{
    TAtomBuffer out;
    const std::size_t moov = out.Begin(Code("moov"));
    WriteMovieHeader(out, movie);
    const std::size_t trak = out.Begin(Code("trak"));
    WriteTrackHeader(out, movie);
    const std::size_t mdia = out.Begin(Code("mdia"));
    const std::size_t mdhd = out.Begin(Code("mdhd"));
    out.FullHeader(0);
    out.U32(0);
    out.U32(0);
    out.U32(std::uint32_t(movie.media.timeScale));
    out.U32(std::uint32_t(MovieDuration(movie)));
    out.U16(0);   // language
    out.U16(0);   // quality
    out.End(mdhd);
    WriteHandler(out, Code("mhlr"), Code("vide"), "Video Media Handler");
    WriteMediaInformation(out, movie);
    out.End(mdia);
    out.End(trak);
    out.End(moov);
    return out.Data();
}

// Closes the samples' atom: its size, in 32 bits when it fits, else in a
// 64-bit header that takes the place of the 'wide' atom before it.
bool CloseSamplesAtom(TbMovieRecord& movie)
{
    // Counts the atom's 8-byte header too, since samplesAtom is where that header starts.
    const std::uint64_t size = movie.end - movie.samplesAtom;
    unsigned char header[16];
    if (size <= std::numeric_limits<std::uint32_t>::max()) {
        TbBigEndian::WriteU32(header, std::uint32_t(size));
        // Only the size is written; the type behind it has been in the file since its creation.
        return WriteAt(movie.file, movie.samplesAtom, header, 4);
    }
    // A size of 1 says that the real size follows the type in 64 bits.
    TbBigEndian::WriteU32(header, 1);
    TbBigEndian::WriteU32(header + 4, Code("mdat"));
    TbBigEndian::WriteU64(header + 8, size + kWideAtomSize);
    // The 'wide' atom is at 20 and the samples' atom at 28, so these 16 bytes end at 36, where the
    // data starts. No sample moves, and the listed offsets stay right.
    return WriteAt(movie.file, movie.samplesAtom - kWideAtomSize, header, sizeof header);
}

void Count(TbMediaRecord& media, TimeValue duration, SInt32 count, TimeValue* outSampleTime)
{
    // The sample's time is the duration before it is added: at 100, three samples of 20 report 100
    // and leave 160.
    if (outSampleTime != nullptr)
        *outSampleTime = media.duration;
    media.sampleCount += count;
    media.duration += duration * count;
}

void CloseFile(TbMovieRecord& movie)
{
    if (movie.file != nullptr)
        std::fclose(movie.file);
    // Cleared so that a second call, as when a movie is abandoned and then disposed of, does not
    // close it again.
    movie.file = nullptr;
}

} // namespace

OSErr TbCreateMovieFile(const FileSpec* spec, OSType /*creator*/, Movie* outMovie)
{
    if (spec == nullptr || outMovie == nullptr)
        return paramErr;
    *outMovie = nullptr;
    auto* movie = new TbMovieRecord;
    movie->path = TbFileSpecPath(*spec);
    movie->file = std::fopen(movie->path.c_str(), "wb");
    if (movie->file == nullptr) {
        delete movie;
        return fnfErr;
    }
    TAtomBuffer header;
    const std::size_t ftyp = header.Begin(Code("ftyp"));
    header.U32(Code("qt  "));
    header.U32(0);
    header.U32(Code("qt  "));
    header.End(ftyp);
    header.End(header.Begin(Code("wide")));
    // Not ended here, as its size is unknown until CloseSamplesAtom; until then the file holds 0.
    header.Begin(Code("mdat"));
    const auto& bytes = header.Data();
    if (std::fwrite(bytes.data(), 1, bytes.size(), movie->file) != bytes.size()) {
        // Abandoning deletes the file but keeps the record, and needs the record's path, so it
        // comes before disposal.
        TbAbandonMovieFile(movie);
        TbDisposeMovie(movie);
        return ioErr;
    }
    // 20 bytes of 'ftyp', 8 of 'wide' and 8 of the samples' header make 36; the samples' atom
    // starts at 28.
    movie->end = bytes.size();
    movie->samplesAtom = movie->end - kAtomHeader;
    *outMovie = movie;
    return noErr;
}

OSErr TbNewMovieTrack(Movie movie, Fixed width, Fixed height)
{
    if (movie == nullptr || movie->file == nullptr || movie->hasTrack)
        return kBadMovieStateErr;
    if (width <= 0 || height <= 0)
        return paramErr;
    movie->hasTrack = true;
    movie->trackWidth = width;
    movie->trackHeight = height;
    return noErr;
}

OSErr TbNewTrackMedia(Movie movie, TimeValue timeScale, Media* outMedia)
{
    if (movie == nullptr || !movie->hasTrack || movie->hasMedia || outMedia == nullptr)
        return kBadMovieStateErr;
    if (timeScale <= 0)
        return paramErr;
    movie->hasMedia = true;
    // The media is part of the movie's record: it is never freed by itself, and its pointer ends
    // with TbDisposeMovie.
    movie->media = TbMediaRecord{0, 0, timeScale, movie};
    *outMedia = &movie->media;
    return noErr;
}

OSErr TbAddMediaSample(Media media, Handle data, SInt32 offset, UInt32 size, TimeValue duration,
                       Handle description, SInt32 count, SInt16 flags, TimeValue* outSampleTime)
{
    // The negative offset is refused before the cast, and the sum is made in 64 bits so that it
    // cannot wrap. Of 100 bytes, offset 60 allows a size of up to 40.
    if (media == nullptr || data == nullptr || offset < 0 || UInt64(offset) + size > UInt64(TbGetHandleSize(data))
        || count < 1 || duration < 1)
        return paramErr;
    if (media->movie != nullptr) {
        if (count != 1)
            return paramErr;
        std::vector<unsigned char> bytes;
        // Only the first sample's description is copied; once the movie has one, an empty one is
        // accepted.
        if (description != nullptr && media->movie->description.empty()) {
            const auto* start = reinterpret_cast<const unsigned char*>(*description);
            bytes.assign(start, start + TbGetHandleSize(description));
        }
        if (const OSErr error = TbWriteMediaSample(media, *data + offset, size, duration, bytes, flags))
            return error;
    }
    // Counted only after the write, so a failed sample leaves the media's count and duration as
    // they were.
    Count(*media, duration, count, outSampleTime);
    return noErr;
}

OSErr TbReserveMediaSample(Media media, TimeValue duration, TimeValue* outSampleTime)
{
    if (media == nullptr || duration < 1)
        return paramErr;
    if (media->movie != nullptr && media->movie->file == nullptr)
        return kBadMovieStateErr;
    // Counted before its bytes exist; if the later write fails, the media's count stays ahead of
    // the movie's tables.
    Count(*media, duration, 1, outSampleTime);
    return noErr;
}

OSErr TbWriteMediaSample(Media media, const void* data, UInt32 size, TimeValue duration,
                         const std::vector<unsigned char>& description, SInt16 flags)
{
    if (media == nullptr || data == nullptr || duration < 1)
        return paramErr;
    TbMovieRecord* movie = media->movie;
    if (movie == nullptr)
        return noErr;
    if (movie->file == nullptr)
        return kBadMovieStateErr;
    // The first sample needs a description that can at least hold its 4-byte size field.
    if (movie->description.empty() && description.size() < 4)
        return paramErr;
    // Nothing in the record changes until the bytes are written. After a failure the end stays
    // put, and the next sample overwrites whatever part got through.
    if (!WriteAt(movie->file, movie->end, data, size))
        return ioErr;
    if (movie->description.empty())
        movie->description = description;
    movie->offsets.push_back(movie->end);
    movie->sizes.push_back(size);
    movie->end += size;
    // Durations 20, 20, 40 become the runs (2, 20) and (1, 40). A new run starts at 0 and is
    // counted by the increment below.
    if (movie->durationRuns.empty() || movie->durationRuns.back().second != std::uint32_t(duration))
        movie->durationRuns.emplace_back(0, std::uint32_t(duration));
    ++movie->durationRuns.back().first;
    // The sample is already in sizes, so the size of that table is its number counted from 1.
    if ((flags & kMediaSampleNotSync) == 0)
        movie->keyFrames.push_back(std::uint32_t(movie->sizes.size()));
    return noErr;
}

OSErr TbFinishMovieFile(Movie movie)
{
    if (movie == nullptr || movie->file == nullptr)
        return kBadMovieStateErr;
    OSErr error = noErr;
    if (!movie->sizes.empty()) {
        const std::vector<unsigned char> moov = MovieAtom(*movie);
        // The samples' size goes first; if that fails, no description is written.
        if (!CloseSamplesAtom(*movie) || !WriteAt(movie->file, movie->end, moov.data(), moov.size()))
            error = ioErr;
    }
    // Closing writes out what is still buffered, so it can fail for a full disk too. An earlier
    // error is kept.
    if (std::fclose(movie->file) != 0 && error == noErr)
        error = ioErr;
    // Cleared after an error as well: the movie takes no more samples and cannot be finished
    // again, only abandoned or disposed of.
    movie->file = nullptr;
    return error;
}

OSErr TbAbandonMovieFile(Movie movie)
{
    if (movie == nullptr)
        return paramErr;
    // Closed first, since Windows does not delete a file that is still open this way. The path
    // stays in the record, so a finished movie can be deleted too.
    CloseFile(*movie);
    return std::remove(movie->path.c_str()) == 0 ? noErr : fnfErr;
}

void TbDisposeMovie(Movie movie)
{
    if (movie == nullptr)
        return;
    // The file itself stays on disk.
    CloseFile(*movie);
    delete movie;
}
