// A reader of movie files for the tests: the atoms as a tree, and what a
// player needs from them (time scale, durations, frame size, the samples'
// offsets, sizes and key frames), each checked against the file as it is
// read. Problems are collected as text, so that a test can show them all.
#pragma once

#include "toolbox/TbByteOrder.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

// One atom and its place in the file. The offset counts from the start of the file and the size
// includes the header, so the content runs from offset + header to offset + size.
struct TMovieAtom {
    std::string type;
    std::uint64_t offset = 0;   // of the header
    std::uint64_t size = 0;
    std::uint64_t header = 8;
    std::vector<TMovieAtom> children;

    // Gives the first child of that type, or null; the pointer holds only while the tree is left
    // unchanged.
    const TMovieAtom* Child(const std::string& name) const
    {
        for (const TMovieAtom& child : children)
            if (child.type == name)
                return &child;
        return nullptr;
    }
};

// What one pass over the file found. A field whose atom is missing keeps its zero or stays empty,
// and problems says why. Sizes and offsets run in parallel, as each chunk offset is taken for that
// of one sample.
struct TMovieSummary {
    std::vector<std::string> topLevel;
    std::uint32_t movieTimeScale = 0, movieDuration = 0;
    // In 16.16 a width of 320 pixels is 0x01400000.
    std::uint32_t trackWidth = 0, trackHeight = 0, trackDuration = 0;   // width, height 16.16
    std::uint32_t mediaTimeScale = 0, mediaDuration = 0;
    std::string handler, codec;
    std::uint16_t frameWidth = 0, frameHeight = 0, depth = 0;
    // Each pair is a number of samples and the duration of each of them: (30, 20) is 30 samples of
    // 20 media units.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> durationRuns;
    bool hasSyncTable = false;
    std::vector<std::uint32_t> keyFrames;
    std::vector<std::uint32_t> sizes;
    std::vector<std::uint64_t> offsets;
    std::uint64_t dataStart = 0, dataEnd = 0;
    std::vector<std::string> problems;
};

// The constructor reads the whole file, and the other public methods only look at the result.
class TMovieReader {
public:
    explicit TMovieReader(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        fBytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        Read();
    }

    const TMovieSummary& Summary() const { return fSummary; }
    const std::vector<unsigned char>& Bytes() const { return fBytes; }
    // The sample's bytes as the file holds them.
    std::vector<unsigned char> Sample(std::size_t index) const
    {
        // Offsets count from the start of the file, not of the data atom. The index must be in
        // both lists and the sample inside the file, so look at the summary's problems first.
        const auto from = fBytes.begin() + std::ptrdiff_t(fSummary.offsets[index]);
        return std::vector<unsigned char>(from, from + std::ptrdiff_t(fSummary.sizes[index]));
    }
    // Every sample's bytes, in order.
    std::vector<std::vector<unsigned char>> Samples() const
    {
        std::vector<std::vector<unsigned char>> samples;
        for (std::size_t i = 0; i < fSummary.sizes.size(); ++i)
            samples.push_back(Sample(i));
        return samples;
    }
    // The numbers of the key frames, from 1: a file of key frames only has
    // no table of them, and then every one of its frames is one.
    std::vector<std::uint32_t> KeyFrames() const
    {
        if (fSummary.hasSyncTable)
            return fSummary.keyFrames;
        std::vector<std::uint32_t> all;
        for (std::size_t i = 0; i < fSummary.sizes.size(); ++i)
            all.push_back(std::uint32_t(i + 1));
        return all;
    }

private:
    // Types whose content is nothing but atoms. 'stsd' and 'dref' have a version and a count
    // before their entries, so walking them as atoms would misread those numbers as a header.
    static bool IsContainer(const std::string& type)
    {
        return type == "moov" || type == "trak" || type == "mdia" || type == "minf" || type == "dinf"
               || type == "stbl" || type == "edts";
    }

    void Problem(const std::string& text) { fSummary.problems.push_back(text); }

    // These three give 0 for a number that would run past the end of the file.
    std::uint32_t U32(std::uint64_t at) const { return at + 4 <= fBytes.size() ? TbBigEndian::ReadU32(&fBytes[at]) : 0; }
    std::uint16_t U16(std::uint64_t at) const { return at + 2 <= fBytes.size() ? TbBigEndian::ReadU16(&fBytes[at]) : 0; }
    std::uint64_t U64(std::uint64_t at) const { return at + 8 <= fBytes.size() ? TbBigEndian::ReadU64(&fBytes[at]) : 0; }

    // Reads the atoms that lie one after another in [from, to), going down into containers by
    // calling itself with the range of their content.
    std::vector<TMovieAtom> Atoms(std::uint64_t from, std::uint64_t to)
    {
        std::vector<TMovieAtom> atoms;
        while (from + 8 <= to) {
            TMovieAtom atom;
            atom.offset = from;
            atom.size = U32(from);
            atom.type.assign(reinterpret_cast<const char*>(&fBytes[from + 4]), 4);
            // A size of 1 says that the real size is the 64-bit number after the type, which makes
            // the header 16 bytes long.
            if (atom.size == 1) {
                atom.size = U64(from + 8);
                atom.header = 16;
            }
            // This also stops a size of 0, with which from would never move on. The break leaves
            // from short of to, so the left-over bytes are reported as well.
            if (atom.size < atom.header || from + atom.size > to) {
                Problem("atom '" + atom.type + "' at " + std::to_string(from) + " runs past its container");
                break;
            }
            if (IsContainer(atom.type))
                atom.children = Atoms(from + atom.header, from + atom.size);
            atoms.push_back(atom);
            from += atom.size;
        }
        if (from != to)
            Problem("bytes left over at " + std::to_string(from));
        return atoms;
    }

    // Follows the names down from the top level and takes the first match among children, so only
    // the first track is seen. A miss is recorded as a problem; an atom that may rightly be absent
    // is looked up with Child instead.
    const TMovieAtom* Path(const std::vector<std::string>& names)
    {
        const TMovieAtom* at = nullptr;
        for (const TMovieAtom& top : fTop)
            if (top.type == names[0])
                at = &top;
        for (std::size_t i = 1; at != nullptr && i < names.size(); ++i)
            at = at->Child(names[i]);
        if (at == nullptr) {
            std::string path;
            for (const auto& n : names)
                path += "/" + n;
            Problem("no atom " + path);
        }
        return at;
    }

    void Read()
    {
        // The tree has to be there before any call of Path, which searches it.
        fTop = Atoms(0, fBytes.size());
        for (const TMovieAtom& atom : fTop) {
            fSummary.topLevel.push_back(atom.type);
            if (atom.type == "mdat") {
                fSummary.dataStart = atom.offset + atom.header;
                fSummary.dataEnd = atom.offset + atom.size;
            }
        }
        // Byte 8 is the first after the header of 'ftyp', where the brand stands.
        if (fTop.empty() || fTop[0].type != "ftyp" || U32(8) != 0x71742020)
            Problem("the file does not start with 'ftyp' of 'qt  '");
        // Offsets count from the atom's start: 8 bytes of header, 4 of version and flags and two
        // 4-byte times put the time scale at 20.
        if (const TMovieAtom* mvhd = Path({"moov", "mvhd"})) {
            fSummary.movieTimeScale = U32(mvhd->offset + 20);
            fSummary.movieDuration = U32(mvhd->offset + 24);
        }
        if (const TMovieAtom* tkhd = Path({"moov", "trak", "tkhd"})) {
            fSummary.trackDuration = U32(tkhd->offset + 28);
            fSummary.trackWidth = U32(tkhd->offset + 84);
            fSummary.trackHeight = U32(tkhd->offset + 88);
        }
        if (const TMovieAtom* mdhd = Path({"moov", "trak", "mdia", "mdhd"})) {
            fSummary.mediaTimeScale = U32(mdhd->offset + 20);
            fSummary.mediaDuration = U32(mdhd->offset + 24);
        }
        if (const TMovieAtom* hdlr = Path({"moov", "trak", "mdia", "hdlr"}))
            fSummary.handler.assign(reinterpret_cast<const char*>(&fBytes[hdlr->offset + 16]), 4);
        // The results are dropped: these calls are made for the problem that Path records when the
        // atom is missing.
        Path({"moov", "trak", "mdia", "minf", "vmhd"});
        Path({"moov", "trak", "mdia", "minf", "dinf", "dref"});
        ReadSampleTables();
    }

    void ReadSampleTables()
    {
        const std::vector<std::string> stbl{"moov", "trak", "mdia", "minf", "stbl"};
        auto in = [&](const char* name) {
            auto path = stbl;
            path.push_back(name);
            return path;
        };
        // The first description starts after the header, the version and flags and the count, 8 +
        // 4 + 4 bytes in; the fields below count from there.
        if (const TMovieAtom* stsd = Path(in("stsd"))) {
            const std::uint64_t entry = stsd->offset + 16;
            fSummary.codec.assign(reinterpret_cast<const char*>(&fBytes[entry + 4]), 4);
            fSummary.frameWidth = U16(entry + 32);
            fSummary.frameHeight = U16(entry + 34);
            fSummary.depth = U16(entry + 82);
        }
        if (const TMovieAtom* stts = Path(in("stts")))
            for (std::uint32_t i = 0, n = U32(stts->offset + 12); i < n; ++i)
                fSummary.durationRuns.emplace_back(U32(stts->offset + 16 + 8 * i), U32(stts->offset + 20 + 8 * i));
        const TMovieAtom* stbl_atom = Path(stbl);
        // Sought without Path, as a file of key frames only has no such table and that is no
        // problem.
        if (const TMovieAtom* stss = stbl_atom != nullptr ? stbl_atom->Child("stss") : nullptr) {
            fSummary.hasSyncTable = true;
            for (std::uint32_t i = 0, n = U32(stss->offset + 12); i < n; ++i)
                fSummary.keyFrames.push_back(U32(stss->offset + 16 + 4 * i));
        }
        // The count is at 16, not at 12 as in the other tables, because a common sample size
        // stands before it.
        if (const TMovieAtom* stsz = Path(in("stsz")))
            for (std::uint32_t i = 0, n = U32(stsz->offset + 16); i < n; ++i)
                fSummary.sizes.push_back(U32(stsz->offset + 20 + 4 * i));
        // Either table will do: 'stco' has 4-byte offsets and 'co64' 8-byte ones. Only when both
        // are missing is it a problem.
        const TMovieAtom* stco = stbl_atom != nullptr ? stbl_atom->Child("stco") : nullptr;
        const TMovieAtom* co64 = stbl_atom != nullptr ? stbl_atom->Child("co64") : nullptr;
        if (stco != nullptr)
            for (std::uint32_t i = 0, n = U32(stco->offset + 12); i < n; ++i)
                fSummary.offsets.push_back(U32(stco->offset + 16 + 4 * i));
        else if (co64 != nullptr)
            for (std::uint32_t i = 0, n = U32(co64->offset + 12); i < n; ++i)
                fSummary.offsets.push_back(U64(co64->offset + 16 + 8 * i));
        else
            Problem("no chunk offsets");
        // Comes last, since it compares the offsets and sizes just read with the data range that
        // Read took from 'mdat'.
        CheckSamplesInData();
    }

    // Each sample lies inside the data atom, after the one before it.
    void CheckSamplesInData()
    {
        // The loop below uses one index for both lists, so they must be equally long.
        if (fSummary.offsets.size() != fSummary.sizes.size()) {
            Problem("offsets and sizes differ in count");
            return;
        }
        // The lowest offset the next sample may have. With data from 100 and a first sample of 50
        // bytes at 100, the second may start at 150 or later, so gaps pass and overlaps do not.
        std::uint64_t next = fSummary.dataStart;
        for (std::size_t i = 0; i < fSummary.offsets.size(); ++i) {
            if (fSummary.offsets[i] < next || fSummary.offsets[i] + fSummary.sizes[i] > fSummary.dataEnd)
                Problem("sample " + std::to_string(i + 1) + " lies outside the data or over another");
            next = fSummary.offsets[i] + fSummary.sizes[i];
        }
    }

    std::vector<unsigned char> fBytes;
    std::vector<TMovieAtom> fTop;
    TMovieSummary fSummary;
};

} // namespace TestSupport
