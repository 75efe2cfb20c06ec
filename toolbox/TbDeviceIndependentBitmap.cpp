/*
 * Turns a packed bitmap into an image in two stages: ReadLayout checks the header and works out
 * where the colours and rows lie, then the pixel loop reads through that layout without comparing
 * offsets with the block's size again. A new depth or header form therefore has to be admitted and
 * bounded in ReadLayout before Pixel may meet it. The image is built in a local and moved out at
 * the end, so a refused block leaves outImage untouched.
 */
#include "toolbox/TbDeviceIndependentBitmap.h"

#include "toolbox/TbByteOrder.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <new>
#include <utility>

namespace {

using TbLittleEndian::ReadS32;
using TbLittleEndian::ReadU16;
using TbLittleEndian::ReadU32;

constexpr std::size_t kLeastHeaderSize = 40;
// Headers of 52 bytes and more carry the colour masks themselves; a 40-byte
// header is followed by them.
constexpr std::size_t kHeaderWithMasks = 52;
constexpr std::size_t kMasksSize = 12;
constexpr std::uint32_t kUncompressed = 0;     // BI_RGB
constexpr std::uint32_t kColourMasks = 3;      // BI_BITFIELDS

struct TMask {
    std::uint32_t mask = 0;
    int shift = 0;
    int width = 0;

    // Shift and width follow from the bits: 0x03E0 gives shift 5 and width 5. A zero mask gets
    // shift 0 because countr_zero answers 32 for it, too far to shift a 32-bit value.
    explicit TMask(std::uint32_t bits)
        : mask(bits), shift(bits == 0 ? 0 : std::countr_zero(bits)),
          width(std::popcount(bits))
    {
    }

    // The masked component widened or narrowed to 8 bits.
    std::uint32_t Component(std::uint32_t value) const
    {
        if (width == 0)
            return 0;
        const std::uint32_t c = (value & mask) >> shift;
        if (width >= 8)
            return c >> (width - 8);
        // Scales so that the largest value becomes 255: with 5 bits, 31 gives 255 and 16 gives 16
        // * 255 / 31 = 131.
        return c * 255 / ((std::uint32_t(1) << width) - 1);
    }
};

struct TLayout {
    SInt32 width = 0;
    SInt32 rows = 0;
    bool topDown = false;
    unsigned bits = 0;
    std::uint32_t compression = 0;
    std::size_t colours = 0;            // entries of the colour table
    std::size_t colourStart = 0;
    std::size_t pixelStart = 0;
    std::size_t stride = 0;
    TMask red{0}, green{0}, blue{0};
};

bool IsTableDepth(unsigned bits)
{
    return bits == 1 || bits == 4 || bits == 8;
}

EBitmapRead CheckDepth(const TLayout& layout)
{
    // Masks go with 16 and 32 bits only; another depth beside them contradicts the header, so it
    // is damaged rather than unsupported.
    if (layout.compression == kColourMasks)
        return layout.bits == 16 || layout.bits == 32 ? EBitmapRead::complete : EBitmapRead::damaged;
    if (layout.compression != kUncompressed)
        return EBitmapRead::unsupported;
    const unsigned bits = layout.bits;
    return IsTableDepth(bits) || bits == 16 || bits == 24 || bits == 32 ? EBitmapRead::complete
                                                                         : EBitmapRead::unsupported;
}

// Masks from the block for BI_BITFIELDS, else the fixed ones of the depth
// (5 bits each for 16, 8 bits each for 32).
void SetMasks(const UInt8* block, TLayout& layout)
{
    if (layout.compression == kColourMasks) {
        // Masks after a 40-byte header and masks inside a header of 52 bytes or more both start at
        // byte 40, so one read serves both.
        layout.red = TMask(ReadU32(block + kLeastHeaderSize));
        layout.green = TMask(ReadU32(block + kLeastHeaderSize + 4));
        layout.blue = TMask(ReadU32(block + kLeastHeaderSize + 8));
    } else if (layout.bits == 16) {
        layout.red = TMask(0x7C00);
        layout.green = TMask(0x03E0);
        layout.blue = TMask(0x001F);
    } else {
        layout.red = TMask(0xFF0000);
        layout.green = TMask(0x00FF00);
        layout.blue = TMask(0x0000FF);
    }
}

EBitmapRead ReadLayout(const UInt8* block, std::size_t size, TLayout& layout)
{
    if (size < kLeastHeaderSize)
        return EBitmapRead::damaged;
    const std::size_t headerSize = ReadU32(block);
    if (headerSize < kLeastHeaderSize)
        return EBitmapRead::unsupported;
    if (headerSize > size)
        return EBitmapRead::damaged;
    layout.width = ReadS32(block + 4);
    const SInt32 height = ReadS32(block + 8);
    layout.bits = ReadU16(block + 14);
    layout.compression = ReadU32(block + 16);
    const std::uint32_t coloursUsed = ReadU32(block + 32);
    // INT32_MIN is refused because negating it for the row count would overflow.
    if (layout.width <= 0 || height == 0 || height == INT32_MIN)
        return EBitmapRead::damaged;
    layout.topDown = height < 0;
    layout.rows = layout.topDown ? -height : height;
    const EBitmapRead depth = CheckDepth(layout);
    if (depth != EBitmapRead::complete)
        return depth;

    const bool masksFollow = layout.compression == kColourMasks && headerSize < kHeaderWithMasks;
    if (layout.compression == kColourMasks && size < kLeastHeaderSize + kMasksSize)
        return EBitmapRead::damaged;
    layout.colourStart = headerSize + (masksFollow ? kMasksSize : 0);
    const std::uint64_t tableLimit = IsTableDepth(layout.bits) ? std::uint64_t(1) << layout.bits : 0;
    // A count of 0 means a full table, 256 entries at 8 bits. Deeper pixels have no table limit,
    // but a count given with them still moves the pixel start past its entries.
    std::uint64_t colours = coloursUsed != 0 ? coloursUsed : tableLimit;
    if (tableLimit != 0 && colours > tableLimit)
        return EBitmapRead::damaged;
    const std::uint64_t pixelStart = layout.colourStart + colours * 4;
    if (pixelStart > size)
        return EBitmapRead::damaged;
    layout.colours = std::size_t(colours);
    layout.pixelStart = std::size_t(pixelStart);
    // Rows are padded to whole 4-byte units: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
    // units, so 12 bytes.
    layout.stride = std::size_t((std::uint64_t(layout.width) * layout.bits + 31) / 32 * 4);
    // Dividing the remaining bytes avoids a product of rows and stride that could overflow. The
    // stride is at least 4 here, since width and depth are already known to be positive.
    if (std::uint64_t(layout.rows) > (size - layout.pixelStart) / layout.stride)
        return EBitmapRead::damaged;
    SetMasks(block, layout);
    return EBitmapRead::complete;
}

std::uint32_t TableColour(const UInt8* block, const TLayout& layout, std::uint32_t index)
{
    // An index past a short table is black rather than a read of the rows.
    if (index >= layout.colours)
        return 0;
    const UInt8* entry = block + layout.colourStart + std::size_t(index) * 4;
    return std::uint32_t(entry[2]) << 16 | std::uint32_t(entry[1]) << 8 | entry[0];
}

std::uint32_t MaskedColour(const TLayout& layout, std::uint32_t value)
{
    return layout.red.Component(value) << 16 | layout.green.Component(value) << 8 |
           layout.blue.Component(value);
}

std::uint32_t Pixel(const UInt8* block, const UInt8* row, const TLayout& layout, SInt32 x)
{
    switch (layout.bits) {
    case 1:
    case 4:
    case 8: {
        const unsigned perByte = 8 / layout.bits;
        // The leftmost pixel sits in the high bits: at 4 bits, x = 0 shifts by 4 and x = 1 by 0;
        // at 1 bit, x = 3 shifts by 4.
        const unsigned shift = 8 - layout.bits * (1 + unsigned(x) % perByte);
        const std::uint32_t index = (row[unsigned(x) / perByte] >> shift) & ((1u << layout.bits) - 1);
        return TableColour(block, layout, index);
    }
    case 16: return MaskedColour(layout, ReadU16(row + 2 * x));
    case 24: return std::uint32_t(row[3 * x + 2]) << 16 | std::uint32_t(row[3 * x + 1]) << 8 | row[3 * x];
    default: return MaskedColour(layout, ReadU32(row + 4 * x));
    }
}

} // namespace

EBitmapRead TbReadDeviceIndependentBitmap(const void* block, std::size_t size, TPictureImage& outImage)
{
    const auto* bytes = static_cast<const UInt8*>(block);
    TLayout layout;
    const EBitmapRead read = bytes == nullptr ? EBitmapRead::damaged : ReadLayout(bytes, size, layout);
    if (read != EBitmapRead::complete)
        return read;
    TPictureImage image;
    try {
        image.pixels.resize(std::size_t(layout.width) * std::size_t(layout.rows));
    } catch (const std::bad_alloc&) {
        return EBitmapRead::damaged;
    }
    image.width = layout.width;
    image.height = layout.rows;
    // The rectangle holds 16-bit sides, so source stops at 32767 while width and height keep the
    // full size.
    image.source = QDRect{0, 0, SInt16(std::min<SInt32>(layout.rows, 0x7FFF)),
                          SInt16(std::min<SInt32>(layout.width, 0x7FFF))};
    for (SInt32 y = 0; y < layout.rows; ++y) {
        // Bottom-up rows are turned over: of 3 rows, output row 0 comes from stored row 2.
        const SInt32 stored = layout.topDown ? y : layout.rows - 1 - y;
        const UInt8* row = bytes + layout.pixelStart + std::size_t(stored) * layout.stride;
        UInt32* out = image.pixels.data() + std::size_t(y) * std::size_t(layout.width);
        for (SInt32 x = 0; x < layout.width; ++x)
            out[x] = Pixel(bytes, row, layout, x);
    }
    outImage = std::move(image);
    return EBitmapRead::complete;
}
