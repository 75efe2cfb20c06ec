// Images the window tests save and compare: 8-bit RGB pixels kept row by
// row, written to and read from PNG files. The writer stores its image data
// in uncompressed deflate blocks (no compression library is needed); the
// reader takes back what the writer wrote, and any other PNG of 8-bit RGB or
// RGBA without interlacing whose deflate blocks are stored.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace TestSupport {

// Turns pixel grids into PNG bytes and back. WritePng lays the rows out as raw bytes, wraps them
// with StoredZlib and frames the result with PutChunk; ReadPng walks the chunks, joins the image
// data, unwraps it with UnstoredZlib and runs Unfilter before it copies the pixels out. Both
// directions share one raw layout: for each row a filter byte, then the row's pixel bytes.
struct TRgbPixel {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const TRgbPixel&) const = default;
};

struct TRgbImage {
    int width = 0;
    int height = 0;
    std::vector<TRgbPixel> pixels;   // row by row from the top

    TRgbImage() = default;
    TRgbImage(int w, int h) : width(w), height(h), pixels(std::size_t(w) * std::size_t(h)) {}
    // Neither At checks its arguments: an x equal to width lands on the first pixel of the next
    // row.
    const TRgbPixel& At(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    TRgbPixel& At(int x, int y) { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

namespace PngDetail {

// An earlier result passed as crc is continued over further bytes, because the inversion on entry
// undoes the one on return.
inline std::uint32_t Crc32(const std::uint8_t* bytes, std::size_t count, std::uint32_t crc = 0)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < count; ++i)
        crc = table[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

inline std::uint32_t Adler32(const std::vector<std::uint8_t>& bytes)
{
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : bytes) {
        // Reducing at every step keeps both sums below 65536, so they fit the two halves of the
        // result. A single zero byte gives a = 1, b = 1 and so 0x00010001.
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

inline void PutBig32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(std::uint8_t(value >> shift));
}

inline std::uint32_t Big32(const std::uint8_t* bytes)
{
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 | bytes[3];
}

inline void PutChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data)
{
    PutBig32(out, std::uint32_t(data.size()));
    // The CRC covers the type and the data but not the length, so its start is noted after the
    // length is written.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBig32(out, Crc32(out.data() + start, out.size() - start));
}

// A zlib stream of stored deflate blocks (at most 65535 bytes each).
inline std::vector<std::uint8_t> StoredZlib(const std::vector<std::uint8_t>& raw)
{
    std::vector<std::uint8_t> out{0x78, 0x01};
    std::size_t at = 0;
    // The test comes last so that empty input still gets its one final block. 70000 bytes become a
    // block of 65535 with flag 0 and one of 4465 with flag 1.
    do {
        const std::size_t length = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + length == raw.size();
        out.push_back(last ? 1 : 0);
        // The length goes low byte first, followed by its complement: 4465 is 0x1171, stored as 71
        // 11 8E EE.
        out.push_back(std::uint8_t(length));
        out.push_back(std::uint8_t(length >> 8));
        out.push_back(std::uint8_t(~length));
        out.push_back(std::uint8_t(~length >> 8));
        out.insert(out.end(), raw.begin() + std::ptrdiff_t(at), raw.begin() + std::ptrdiff_t(at + length));
        at += length;
    } while (at < raw.size());
    PutBig32(out, Adler32(raw));
    return out;
}

// The bytes of a zlib stream of stored blocks; false for any other.
inline bool UnstoredZlib(const std::vector<std::uint8_t>& z, std::vector<std::uint8_t>& raw)
{
    std::size_t at = 2;
    if (z.size() < 2 || (z[0] & 0x0F) != 8)
        return false;
    for (;;) {
        // A block needs its five header bytes, and bits 1 and 2 of the first give its type, zero
        // meaning stored.
        if (at + 5 > z.size() || (z[at] & 0x06) != 0)
            return false;
        const bool last = (z[at] & 1) != 0;
        const std::size_t length = std::size_t(z[at + 1]) | std::size_t(z[at + 2]) << 8;
        at += 5;
        if (at + length > z.size())
            return false;
        raw.insert(raw.end(), z.begin() + std::ptrdiff_t(at), z.begin() + std::ptrdiff_t(at + length));
        at += length;
        // Reading ends at the block marked final; the checksum behind it is not looked at.
        if (last)
            return true;
    }
}

inline int Paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = p > a ? p - a : a - p, pb = p > b ? p - b : b - p, pc = p > c ? p - c : c - p;
    // Ties go to a, then b, then c, an order the format fixes. With a = 10, b = 20, c = 12, p is
    // 18 and the distances are 8, 2 and 6, so b is chosen.
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Undoes the row filters in place; false for an unknown filter.
inline bool Unfilter(std::vector<std::uint8_t>& raw, std::size_t rowBytes, int height, int step)
{
    // The row above the first counts as zeros.
    std::vector<std::uint8_t> previous(rowBytes, 0);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = raw.data() + std::size_t(y) * (rowBytes + 1);
        const std::uint8_t filter = row[0];
        std::uint8_t* line = row + 1;
        for (std::size_t i = 0; i < rowBytes; ++i) {
            // step is the bytes per pixel, so a is the same channel of the pixel to the left,
            // already restored, or 0 for the first pixel.
            const int a = i >= std::size_t(step) ? line[i - std::size_t(step)] : 0;
            const int b = previous[i];
            const int c = i >= std::size_t(step) ? previous[i - std::size_t(step)] : 0;
            int add = 0;
            switch (filter) {
            case 0: break;
            case 1: add = a; break;
            case 2: add = b; break;
            case 3: add = (a + b) / 2; break;
            case 4: add = Paeth(a, b, c); break;
            default: return false;
            }
            // The sum wraps modulo 256, as the filters require: 250 + 10 is stored as 4.
            line[i] = std::uint8_t(line[i] + add);
        }
        // The next row is predicted from restored bytes, so this copy must follow the loop above.
        previous.assign(line, line + rowBytes);
    }
    return true;
}

} // namespace PngDetail

inline bool WritePng(const std::string& path, const TRgbImage& image)
{
    using namespace PngDetail;
    std::vector<std::uint8_t> header;
    PutBig32(header, std::uint32_t(image.width));
    PutBig32(header, std::uint32_t(image.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});   // 8-bit RGB, no interlace
    std::vector<std::uint8_t> raw;
    raw.reserve(std::size_t(image.height) * (std::size_t(image.width) * 3 + 1));
    for (int y = 0; y < image.height; ++y) {
        // Filter 0: the row's bytes are stored unchanged.
        raw.push_back(0);
        for (int x = 0; x < image.width; ++x) {
            const TRgbPixel& p = image.At(x, y);
            raw.insert(raw.end(), {p.red, p.green, p.blue});
        }
    }
    std::vector<std::uint8_t> file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(file, "IHDR", header);
    PutChunk(file, "IDAT", StoredZlib(raw));
    PutChunk(file, "IEND", {});
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr)
        return false;
    const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    // fclose comes first so that the file is closed even after a short write; it can also report a
    // failure to flush buffered bytes.
    return std::fclose(out) == 0 && written;
}

// False (and the image left empty) for a file this reader cannot take.
inline bool ReadPng(const std::string& path, TRgbImage& outImage)
{
    using namespace PngDetail;
    outImage = TRgbImage();
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr)
        return false;
    std::vector<std::uint8_t> file;
    std::uint8_t buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
        file.insert(file.end(), buffer, buffer + n);
    std::fclose(in);
    // The least size is the 8-byte signature plus a 25-byte IHDR chunk: 12 bytes of framing around
    // 13 of data.
    if (file.size() < 8 + 25 || file[1] != 'P' || file[2] != 'N' || file[3] != 'G')
        return false;
    int width = 0, height = 0, channels = 0;
    std::vector<std::uint8_t> z;
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::size_t length = Big32(&file[at]);
        if (at + 12 + length > file.size())
            return false;
        const std::string type(reinterpret_cast<const char*>(&file[at + 4]), 4);
        const std::uint8_t* data = &file[at + 8];
        if (type == "IHDR" && length >= 13) {
            width = int(Big32(data));
            height = int(Big32(data + 4));
            // Colour type 2 is RGB and 6 is RGBA; the 0 given to others makes the next test refuse
            // them.
            channels = data[9] == 2 ? 3 : data[9] == 6 ? 4 : 0;
            if (data[8] != 8 || channels == 0 || data[12] != 0)
                return false;
        } else if (type == "IDAT") {
            // One zlib stream may be split over several IDAT chunks, so they are joined before
            // unpacking.
            z.insert(z.end(), data, data + length);
        }
        at += 12 + length;
    }
    std::vector<std::uint8_t> raw;
    const std::size_t rowBytes = std::size_t(width) * std::size_t(channels);
    // The order matters: Unfilter indexes raw unchecked, so the size must be proved first. A file
    // without IHDR stops here too, its width still 0.
    if (width <= 0 || height <= 0 || !UnstoredZlib(z, raw) || raw.size() < std::size_t(height) * (rowBytes + 1)
        || !Unfilter(raw, rowBytes, height, channels))
        return false;
    TRgbImage image(width, height);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* line = raw.data() + std::size_t(y) * (rowBytes + 1) + 1;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = line + std::size_t(x) * std::size_t(channels);
            // Only three bytes are taken, so the alpha of an RGBA file is dropped.
            image.At(x, y) = TRgbPixel{p[0], p[1], p[2]};
        }
    }
    outImage = std::move(image);
    return true;
}

} // namespace TestSupport
