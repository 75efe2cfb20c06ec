#include "toolbox/TbRleCodec.h"

#include "toolbox/TbByteOrder.h"

#include <cstring>
#include <utility>

namespace {

// Header flag: the sample holds a range of lines, not the whole frame.
constexpr std::uint16_t kPartialFrame = 0x0008;
// A skip byte is the count plus one, so one byte skips at most 254.
constexpr int kMostSkipped = 254;
constexpr int kMostLiteral = 127;
constexpr int kMostRepeated = 128;
constexpr std::uint8_t kSkipCode = 0;
constexpr std::uint8_t kEndOfLine = 0xFF;
// Repeats shorter than this are cheaper inside a literal run.
constexpr int kRepeatWorthIt = 3;
constexpr int kSkipWorthIt = 2;

class TLineCoder {
public:
    TLineCoder(const std::uint8_t* line, const std::uint8_t* before, int width, std::vector<std::uint8_t>& out)
        : fLine(line), fBefore(before), fWidth(width), fOut(out)
    {
    }

    void Code()
    {
        int x = Unchanged(0);
        Skip(x, true);
        while (x < fWidth) {
            const int unchanged = Unchanged(x);
            if (unchanged > 0) {
                if (x + unchanged == fWidth)
                    break;   // the rest of the line stays as it was
                Skip(unchanged, false);
                x += unchanged;
                continue;
            }
            const int repeated = Repeated(x);
            if (repeated >= 2) {
                fOut.push_back(std::uint8_t(-repeated));
                Pixel(x);
                x += repeated;
                continue;
            }
            x += Literal(x);
        }
        fOut.push_back(kEndOfLine);
    }

private:
    // Compared eight bytes at a time: a flowing sky's lines are mostly
    // unchanged, and a pixel at a time was most of the coding.
    int Unchanged(int x) const
    {
        if (fBefore == nullptr)
            return 0;
        const std::size_t end = std::size_t(fWidth) * 3;
        std::size_t i = std::size_t(x) * 3;
        for (; i + 8 <= end; i += 8) {
            std::uint64_t now, before;
            std::memcpy(&now, fLine + i, 8);
            std::memcpy(&before, fBefore + i, 8);
            if (now != before)
                break;
        }
        while (i < end && fLine[i] == fBefore[i])
            ++i;
        // The pixel holding the first differing byte is the first changed.
        return int(i / 3) - x;
    }

    int Repeated(int x) const
    {
        int n = 1;
        while (x + n < fWidth && n < kMostRepeated && std::memcmp(fLine + 3 * x, fLine + 3 * (x + n), 3) == 0)
            ++n;
        return n;
    }

    // Pixels one by one until a repeat or an unchanged stretch is worth a
    // code of its own.
    int Literal(int x)
    {
        int n = 1;
        while (x + n < fWidth && n < kMostLiteral && Repeated(x + n) < kRepeatWorthIt
               && (fBefore == nullptr || Unchanged(x + n) < kSkipWorthIt))
            ++n;
        fOut.push_back(std::uint8_t(n));
        for (int i = 0; i < n; ++i)
            Pixel(x + i);
        return n;
    }

    // The line's leading skip is its first byte; later ones follow a skip
    // code. Long skips take several.
    void Skip(int count, bool leading)
    {
        do {
            const int part = count < kMostSkipped ? count : kMostSkipped;
            if (!leading)
                fOut.push_back(kSkipCode);
            fOut.push_back(std::uint8_t(part + 1));
            leading = false;
            count -= part;
        } while (count > 0);
    }

    void Pixel(int x) { fOut.insert(fOut.end(), fLine + 3 * x, fLine + 3 * x + 3); }

    const std::uint8_t* fLine;
    const std::uint8_t* fBefore;
    int fWidth;
    std::vector<std::uint8_t>& fOut;
};

void Append16(std::vector<std::uint8_t>& out, std::uint16_t value)
{
    out.push_back(std::uint8_t(value >> 8));
    out.push_back(std::uint8_t(value));
}

} // namespace

bool TbRleCodec::Encode(const TbRgbFrame& frame, bool keyFrame, std::vector<std::uint8_t>& out)
{
    const bool key = Code(frame, keyFrame, out);
    fPrevious = frame;
    return key;
}

bool TbRleCodec::EncodeTaking(TbRgbFrame& frame, bool keyFrame, std::vector<std::uint8_t>& out)
{
    const bool key = Code(frame, keyFrame, out);
    std::swap(fPrevious, frame);
    return key;
}

bool TbRleCodec::Code(const TbRgbFrame& frame, bool keyFrame, std::vector<std::uint8_t>& out)
{
    const bool key = keyFrame || fPrevious.width != frame.width || fPrevious.height != frame.height;
    const std::size_t start = out.size();
    out.resize(start + 4);
    int first = 0;
    int last = frame.height - 1;
    const std::size_t lineBytes = std::size_t(frame.width) * 3;
    if (key) {
        Append16(out, 0);
    } else {
        while (first < last && std::memcmp(frame.Row(first), fPrevious.Row(first), lineBytes) == 0)
            ++first;
        while (last > first && std::memcmp(frame.Row(last), fPrevious.Row(last), lineBytes) == 0)
            --last;
        Append16(out, kPartialFrame);
        Append16(out, std::uint16_t(first));
        Append16(out, 0);
        Append16(out, std::uint16_t(last - first + 1));
        Append16(out, 0);
    }
    for (int y = first; y <= last; ++y)
        TLineCoder(frame.Row(y), key ? nullptr : fPrevious.Row(y), frame.width, out).Code();
    TbBigEndian::WriteU32(&out[start], std::uint32_t(out.size() - start));
    return key;
}
