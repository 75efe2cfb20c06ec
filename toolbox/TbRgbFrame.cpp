/*
 * Turns the pixels of a map into packed red, green and blue rows, either directly or from a copy
 * taken earlier. TbReadRgbFrame clips the rectangle to the map's bounds and passes each visible
 * row to ReadRow, which picks the loop for the pixel format. TbFramePixels::Copy clips in the same
 * way but keeps the raw bytes, and describes them with a map of its own that has the same
 * coordinates. That map and the same rectangle can therefore go through TbReadRgbFrame later.
 */
#include "toolbox/TbRgbFrame.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

namespace {

// Takes 0 to 31; the three bits freed by the shift are filled with the top three. So 31 gives 248
// | 7 = 255, and 16 gives 128 | 4 = 132.
constexpr std::uint8_t Widen5(std::uint32_t v) { return std::uint8_t(v << 3 | v >> 2); }
// The same for 0 to 63 with two bits to fill: 63 gives 252 | 3 = 255.
constexpr std::uint8_t Widen6(std::uint32_t v) { return std::uint8_t(v << 2 | v >> 4); }

std::uint16_t Read16(const std::uint8_t* at)
{
    std::uint16_t value;
    std::memcpy(&value, at, sizeof value);   // the machine's own order, as the world stores it
    return value;
}

// The colours of an indexed map by pixel value; values the table lacks are
// black.
std::array<std::array<std::uint8_t, 3>, 256> IndexedColours(const PixelMap& map)
{
    std::array<std::array<std::uint8_t, 3>, 256> colours{};
    if (map.pmTable == nullptr || *map.pmTable == nullptr)
        return colours;
    const ColourTable& table = **map.pmTable;
    // ctSize is the index of the last entry, not the count, hence the <=; a table with ctSize 255
    // has 256 entries.
    for (int i = 0; i <= table.ctSize; ++i) {
        const ColourSpec& spec = table.ctTable[i];
        // An entry is filed under its value, not its position, and of two entries with the same
        // value the later wins. Values outside 0 to 255 would index past the array.
        if (spec.value >= 0 && spec.value < 256)
            colours[std::size_t(spec.value)] = {std::uint8_t(spec.rgb.red >> 8), std::uint8_t(spec.rgb.green >> 8),
                                                std::uint8_t(spec.rgb.blue >> 8)};
    }
    return colours;
}

// A whole pixel at a time: its four bytes reversed are unused, red, green,
// blue, and the top three are written in one store whose fourth byte the
// next pixel overwrites. A byte at a time was most of a frame's reading.
void ReadBgraRow(const std::uint8_t* source, int count, std::uint8_t* out)
{
    // The last pixel is written outside the loop, so an empty row must leave before it.
    if (count <= 0)
        return;
    // Stops one pixel early because each store is four bytes wide. With two pixels the output is
    // six bytes: the store covers bytes 0 to 3, and the last pixel writes 3 to 5.
    for (int x = 0; x < count - 1; ++x, out += 3, source += 4) {
        std::uint32_t pixel;
        std::memcpy(&pixel, source, sizeof pixel);
        // The bytes 10 20 30 00 (hex) load as 0x00302010, swap to 0x10203000 and shift to
        // 0x00102030, which is stored as 30 20 10 00. This relies on a little-endian machine.
        const std::uint32_t rgb = __builtin_bswap32(pixel) >> 8;
        std::memcpy(out, &rgb, sizeof rgb);
    }
    // The last one stays within the row.
    out[0] = source[2], out[1] = source[1], out[2] = source[0];
}

// The format is chosen once a row, so that each loop is a plain one.
void ReadRow(const PixelMap& map, const std::uint8_t* source, int count, std::uint8_t* out,
             const std::array<std::array<std::uint8_t, 3>, 256>& colours)
{
    switch (map.pixelFormat) {
    case kPixelFormatIndexed8:
        for (int x = 0; x < count; ++x, out += 3) {
            const auto& c = colours[source[x]];
            out[0] = c[0], out[1] = c[1], out[2] = c[2];
        }
        break;
    case kPixelFormatL555:
        for (int x = 0; x < count; ++x, out += 3) {
            const std::uint32_t v = Read16(source + 2 * x);
            // Five bits each, red on top: 0x7C00 gives 31, 0, 0 and so 255, 0, 0.
            out[0] = Widen5(v >> 10 & 31), out[1] = Widen5(v >> 5 & 31), out[2] = Widen5(v & 31);
        }
        break;
    case kPixelFormatL565:
        for (int x = 0; x < count; ++x, out += 3) {
            const std::uint32_t v = Read16(source + 2 * x);
            // Green has six bits here, so it needs the other widening: 0x07E0 gives green 63,
            // widened to 255.
            out[0] = Widen5(v >> 11 & 31), out[1] = Widen6(v >> 5 & 63), out[2] = Widen5(v & 31);
        }
        break;
    default:   // blue, green, red, unused
        ReadBgraRow(source, count, out);
        break;
    }
}

// Asked before any pixel is touched. A format added here needs its own case in ReadRow, or its
// rows are read as four bytes a pixel.
bool KnownFormat(OSType format)
{
    return format == kPixelFormatIndexed8 || format == kPixelFormatL555 || format == kPixelFormatL565
           || format == kPixelFormatBGRA;
}

// Counts the fields before the entries plus ctSize + 1 entries. A ctSize below -1 is held at no
// entries, since a negative count would turn into a huge size.
std::size_t ColourTableBytes(const ColourTable& table)
{
    return offsetof(ColourTable, ctTable) + std::size_t(std::max<int>(table.ctSize + 1, 0)) * sizeof(ColourSpec);
}

} // namespace

void TbReadRgbFrame(const PixelMap& map, const QDRect& rect, TbRgbFrame& outFrame)
{
    // A rectangle with its edges the wrong way round counts as empty; if either side is 0, both
    // become 0.
    outFrame.width = std::max(0, rect.right - rect.left);
    outFrame.height = std::max(0, rect.bottom - rect.top);
    if (outFrame.width == 0 || outFrame.height == 0)
        outFrame.width = outFrame.height = 0;
    // The part shared by rectangle and map; bottom and right are exclusive, so there is none when
    // bottom <= top or right <= left.
    const int top = std::max(rect.top, map.bounds.top);
    const int left = std::max(rect.left, map.bounds.left);
    const int bottom = std::min(rect.bottom, map.bounds.bottom);
    const int right = std::min(rect.right, map.bounds.right);
    // A rectangle wholly inside a known map is overwritten to its last
    // byte: blacking it first would be a second pass over megabytes.
    const std::size_t bytes = std::size_t(outFrame.width) * std::size_t(outFrame.height) * 3;
    const bool whole = KnownFormat(map.pixelFormat) && map.baseAddr != nullptr && top == rect.top
                       && left == rect.left && bottom == rect.bottom && right == rect.right;
    // Resizing may leave an earlier frame's bytes in place, which is only right because every one
    // of them is overwritten below. In the other case the zeros are the black of whatever is not
    // read.
    if (whole)
        outFrame.rgb.resize(bytes);
    else
        outFrame.rgb.assign(bytes, 0);
    if (!KnownFormat(map.pixelFormat) || map.baseAddr == nullptr || bottom <= top || right <= left)
        return;
    const auto colours = map.pixelFormat == kPixelFormatIndexed8 ? IndexedColours(map)
                                                                  : std::array<std::array<std::uint8_t, 3>, 256>{};
    const int bytesPerPixel = map.pixelSize / 8;
    const std::size_t rowBytes = std::size_t(map.rowBytes & kRowBytesMask);
    for (int y = top; y < bottom; ++y) {
        // The source is counted from the map's corner, the output from the rectangle's. With a map
        // starting at 0 and a rectangle starting at -10, map column 0 lands in frame column 10.
        const auto* source = reinterpret_cast<const std::uint8_t*>(map.baseAddr)
                             + std::size_t(y - map.bounds.top) * rowBytes
                             + std::size_t(left - map.bounds.left) * std::size_t(bytesPerPixel);
        std::uint8_t* out = outFrame.rgb.data()
                            + (std::size_t(y - rect.top) * std::size_t(outFrame.width) + std::size_t(left - rect.left)) * 3;
        ReadRow(map, source, right - left, out, colours);
    }
}

void TbFramePixels::Copy(const PixelMap& map, const QDRect& rect)
{
    // Starting from an empty map means that an early return leaves no base address, which
    // TbReadRgbFrame answers with a black frame, and no pointer to the last copy's pixels.
    fMap = PixelMap{};
    fMap.pixelFormat = map.pixelFormat;
    fMap.pixelSize = map.pixelSize;
    const int top = std::max(rect.top, map.bounds.top);
    const int left = std::max(rect.left, map.bounds.left);
    const int bottom = std::min(rect.bottom, map.bounds.bottom);
    const int right = std::min(rect.right, map.bounds.right);
    // Nothing to copy reads as black, as the map itself would.
    if (!KnownFormat(map.pixelFormat) || map.baseAddr == nullptr || bottom <= top || right <= left)
        return;
    const std::size_t bytesPerPixel = std::size_t(map.pixelSize / 8);
    const std::size_t rowBytes = std::size_t(right - left) * bytesPerPixel;
    const std::size_t sourceRowBytes = std::size_t(map.rowBytes & kRowBytesMask);
    fPixels.resize(rowBytes * std::size_t(bottom - top));
    for (int y = top; y < bottom; ++y) {
        const auto* source = reinterpret_cast<const std::uint8_t*>(map.baseAddr)
                             + std::size_t(y - map.bounds.top) * sourceRowBytes
                             + std::size_t(left - map.bounds.left) * bytesPerPixel;
        std::memcpy(fPixels.data() + std::size_t(y - top) * rowBytes, source, rowBytes);
    }
    // Set only after the resize, which may have moved the buffer.
    fMap.baseAddr = reinterpret_cast<Ptr>(fPixels.data());
    fMap.rowBytes = SInt16(rowBytes);
    // The bounds are the clipped part in the original map's coordinates. For a map 100 wide and a
    // rectangle from 50 to 150 they run from 50 to 100, and reading the same rectangle blacks the
    // rest.
    fMap.bounds = QDRect{SInt16(top), SInt16(left), SInt16(bottom), SInt16(right)};
    if (map.pixelFormat != kPixelFormatIndexed8 || map.pmTable == nullptr || *map.pmTable == nullptr)
        return;
    // The table is copied too, so that a later change to the map's colours does not reach this
    // copy. pmTable needs a pointer to a pointer, and fTable serves as the inner one.
    const auto* table = reinterpret_cast<const std::uint8_t*>(*map.pmTable);
    fColours.assign(table, table + ColourTableBytes(**map.pmTable));
    fTable = reinterpret_cast<ColourTable*>(fColours.data());
    fMap.pmTable = &fTable;
}
