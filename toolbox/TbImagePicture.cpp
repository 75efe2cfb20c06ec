/*
 * Serialises an image into a big-endian stream of picture opcodes and hands it over in a new
 * handle. TbNewImagePicture checks the dimensions, then has the header, the image and the end
 * opcode appended in that order to one growing buffer. Each write adds two or four bytes, so the
 * opcodes stay on the even offsets that version 2 requires.
 */
#include "toolbox/TbImagePicture.h"

#include "toolbox/TbByteOrder.h"
#include "toolbox/TbMemory.h"

#include <cstring>
#include <vector>

namespace {

constexpr UInt16 kVersionOp = 0x0011;
constexpr UInt16 kVersion2 = 0x02FF;
constexpr UInt16 kHeaderOp = 0x0C00;
constexpr UInt16 kDefaultHiliteOp = 0x001E;
constexpr UInt16 kClipOp = 0x0001;
constexpr UInt16 kDirectBitsOp = 0x009A;
constexpr UInt16 kEndOp = 0x00FF;
// 72 in 16.16 fixed point.
constexpr UInt32 kSeventyTwoDpi = 0x00480000;
constexpr UInt32 kDirectBaseAddress = 0x000000FF;
constexpr UInt16 kPixMapFlag = 0x8000;
// At four bytes a pixel this allows 4095 pixels a row (16380 bytes); 4096 would need 16384.
constexpr SInt32 kMostRowBytes = 0x3FFF;
constexpr UInt16 kUnpacked = 1;
constexpr UInt16 kDirectPixelType = 16;

class TBigEndianBytes {
public:
    void U16(UInt16 value)
    {
        UInt8 at[2];
        TbBigEndian::WriteU16(at, value);
        fBytes.insert(fBytes.end(), at, at + 2);
    }
    void U32(UInt32 value)
    {
        UInt8 at[4];
        TbBigEndian::WriteU32(at, value);
        fBytes.insert(fBytes.end(), at, at + 4);
    }
    void Rect(SInt16 bottom, SInt16 right)
    {
        U16(0);
        U16(0);
        U16(UInt16(bottom));
        U16(UInt16(right));
    }
    // The top byte is cleared whatever the image holds there: 0xFF102030 is stored as 00 10 20 30.
    void Pixel(UInt32 rgb)
    {
        U32(rgb & 0x00FFFFFF);
    }
    const std::vector<UInt8>& Bytes() const { return fBytes; }

private:
    std::vector<UInt8> fBytes;
};

void WriteHeader(TBigEndianBytes& out, SInt16 height, SInt16 width)
{
    out.U16(0);    // the size word: the low 16 bits of a large picture's size
    out.Rect(height, width);
    out.U16(kVersionOp);
    out.U16(kVersion2);
    out.U16(kHeaderOp);
    out.U16(UInt16(-2));    // extended header
    out.U16(0);
    out.U32(kSeventyTwoDpi);
    out.U32(kSeventyTwoDpi);
    out.Rect(height, width);
    out.U32(0);
    out.U16(kDefaultHiliteOp);
    out.U16(kClipOp);
    // The length of a rectangular clip region: this word's own 2 bytes and the 8 of the rectangle.
    out.U16(10);
    out.Rect(height, width);
}

// Unpacked 32-bit pixels, 0x00RRGGBB each, copied to the same rectangle.
void WriteImage(TBigEndianBytes& out, const TPictureImage& image, SInt16 height, SInt16 width)
{
    out.U16(kDirectBitsOp);
    out.U32(kDirectBaseAddress);
    // The top bit marks a pixel map rather than a bitmap; a width of 100 gives 400, stored as
    // 0x8190.
    out.U16(UInt16(width * 4) | kPixMapFlag);
    out.Rect(height, width);
    out.U16(0);    // version
    out.U16(kUnpacked);
    out.U32(0);    // pack size
    out.U32(kSeventyTwoDpi);
    out.U32(kSeventyTwoDpi);
    out.U16(kDirectPixelType);
    out.U16(32);   // bits a pixel
    out.U16(3);    // components
    out.U16(8);    // bits a component
    out.U32(0);    // plane bytes
    out.U32(0);    // colour table
    out.U32(0);    // reserved
    out.Rect(height, width);
    out.Rect(height, width);
    out.U16(0);    // copy
    for (const UInt32 pixel : image.pixels)
        out.Pixel(pixel);
}

} // namespace

Handle TbNewImagePicture(const TPictureImage& image)
{
    // The narrowing to 16 bits below relies on these limits, and the pixel count must match
    // because WriteImage writes out every pixel it is given.
    if (image.width <= 0 || image.height <= 0 || image.width * 4 > kMostRowBytes || image.height > 0x7FFF ||
        image.pixels.size() != std::size_t(image.width) * std::size_t(image.height))
        return nullptr;
    const SInt16 width = SInt16(image.width);
    const SInt16 height = SInt16(image.height);
    TBigEndianBytes out;
    WriteHeader(out, height, width);
    WriteImage(out, image, height, width);
    out.U16(kEndOp);
    const std::vector<UInt8>& bytes = out.Bytes();
    Handle picture = TbNewHandle(SInt32(bytes.size()));
    if (picture == nullptr)
        return nullptr;
    std::memcpy(*picture, bytes.data(), bytes.size());
    // The size is known only now, so it replaces the zero WriteHeader put first. A 200 x 100 image
    // takes 126 + 80000 bytes, and 80126 is stored as 14590.
    TbBigEndian::WriteU16(*picture, UInt16(bytes.size()));
    return picture;
}
