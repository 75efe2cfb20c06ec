// Damaged copies of a sound input, for the readers' sweeps: cut at a range
// of lengths, single bytes set to 0x00, 0xFF and 0x80, big-endian words set
// to 0, -1, huge and just past the end, and for texts lines cut, doubled,
// emptied or made over-long, control and non-ASCII bytes, and every mix of
// line ends. Each copy is named for the failure message; a fixed seed keeps
// the set the same from run to run.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace TestSupport {

struct DamagedCopy {
    std::string what;
    std::string bytes;
};

class DamagedCopies {
public:
    DamagedCopies(std::string sound, std::uint32_t seed) : fSound(std::move(sound)), fRandom(seed) {}

    const std::vector<DamagedCopy>& Copies() const { return fCopies; }

    // Every length from 0 up to the first cuts, then cuts spread over the
    // rest.
    DamagedCopies& Cuts(size_t first, size_t spread)
    {
        for (size_t length = 0; length < fSound.size(); ++length) {
            if (length < first || Pick(fSound.size()) < spread)
                Add("cut to " + std::to_string(length) + " bytes", fSound.substr(0, length));
        }
        return *this;
    }

    // count bytes, each set in turn to 0x00, 0xFF and 0x80.
    DamagedCopies& Bytes(size_t count)
    {
        for (size_t k = 0; k < count && !fSound.empty(); ++k) {
            const size_t at = Pick(fSound.size());
            for (unsigned char value : {0x00, 0xFF, 0x80}) {
                std::string copy = fSound;
                copy[at] = char(value);
                Add("byte " + std::to_string(at) + " set to " + std::to_string(value), copy);
            }
        }
        return *this;
    }

    // The big-endian words at the offsets set to 0, -1, huge, and just past
    // the end of the input (as a count of bytes and as an offset).
    DamagedCopies& Words(const std::vector<size_t>& offsets, size_t width = 4)
    {
        const std::uint32_t length = std::uint32_t(fSound.size());
        const std::uint32_t huge = width == 4 ? 0x7FFFFFF0u : 0x7FF0u;
        for (size_t at : offsets) {
            if (at + width > fSound.size())
                continue;
            for (std::uint32_t value : {0u, 0xFFFFFFFFu, huge, length - std::uint32_t(at), length + 1}) {
                std::string copy = fSound;
                for (size_t b = 0; b < width; ++b)
                    copy[at + b] = char(value >> (8 * (width - 1 - b)));
                Add("word at " + std::to_string(at) + " set to " + std::to_string(std::int32_t(value)), copy);
            }
        }
        return *this;
    }

    // Texts: each line cut in its middle, doubled, emptied and made
    // over-long; control and non-ASCII bytes put into it.
    DamagedCopies& Lines()
    {
        const std::vector<std::string> lines = SplitLines(fSound);
        for (size_t n = 0; n < lines.size(); ++n) {
            const std::string& line = lines[n];
            const std::string body = line.substr(0, line.find_first_of("\r\n"));
            const std::string end = line.substr(body.size());
            const std::string label = "line " + std::to_string(n + 1);
            AddLine(lines, n, label + " cut", body.substr(0, body.size() / 2) + end);
            AddLine(lines, n, label + " doubled", line + line);
            AddLine(lines, n, label + " emptied", end);
            AddLine(lines, n, label + " without its end", body);
            AddLine(lines, n, label + " made over-long", body + std::string(300, '9') + end);
            const size_t at = body.empty() ? 0 : Pick(body.size());
            for (const char* inserted : {"\t", "\t\t\t\t\t\t\t\t", "\x01", "\x7F", "\xC3\xA9", "\xFF\xFE", "-", "."})
                AddLine(lines, n, label + " with bytes put in at " + std::to_string(at),
                        body.substr(0, at) + inserted + body.substr(at) + end);
        }
        return *this;
    }

    // The text's line ends replaced by each style and by a mix of them.
    DamagedCopies& LineEnds()
    {
        const std::vector<std::string> lines = SplitLines(fSound);
        const char* styles[] = {"\r", "\n", "\r\n", "\n\r", "\r\r\n"};
        for (size_t mix = 0; mix <= std::size(styles); ++mix) {
            std::string copy;
            for (size_t n = 0; n < lines.size(); ++n) {
                const std::string& line = lines[n];
                const std::string body = line.substr(0, line.find_first_of("\r\n"));
                const size_t style = mix < std::size(styles) ? mix : Pick(std::size(styles));
                copy += body + styles[style];
            }
            Add(mix < std::size(styles) ? "line ends of style " + std::to_string(mix) : "mixed line ends", copy);
        }
        return *this;
    }

    void Add(std::string what, std::string bytes) { fCopies.push_back({std::move(what), std::move(bytes)}); }

private:
    size_t Pick(size_t below) { return size_t(fRandom() % below); }

    void AddLine(const std::vector<std::string>& lines, size_t n, std::string what, const std::string& replacement)
    {
        std::string copy;
        for (size_t k = 0; k < lines.size(); ++k)
            copy += k == n ? replacement : lines[k];
        Add(std::move(what), copy);
    }

    // The lines with their ends: CR, LF or CR LF.
    static std::vector<std::string> SplitLines(const std::string& text)
    {
        std::vector<std::string> lines;
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find_first_of("\r\n", start);
            if (end == std::string::npos) {
                end = text.size();
            } else {
                end += text.compare(end, 2, "\r\n") == 0 ? 2 : 1;
            }
            lines.push_back(text.substr(start, end - start));
            start = end;
        }
        return lines;
    }

    std::string fSound;
    std::mt19937 fRandom;
    std::vector<DamagedCopy> fCopies;
};

} // namespace TestSupport
