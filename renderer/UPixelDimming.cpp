/*
 * Copies rectangles of pixels between two pixel maps of equal depth, leaving out one key colour,
 * and fills the table used for dimming 16-bit pixels. Both copies first check the maps, then cut
 * the source rectangle to the source image and the target area to the destination, so the inner
 * loops need no bounds tests. Each pixel that differs from the key goes through a transfer chosen
 * once per call, which passes it on, dims it or adds it to what is there. The table applies the
 * same channel arithmetic ahead of time and takes no part in the copies.
 */
#include "renderer/UPixelDimming.h"

#include <algorithm>
#include <cstdint>

using namespace PixelArithmetic;

namespace {

// A pixel map as the copies walk it.
struct PixelPlane {
    Ptr base;
    SInt32 rowBytes;
    QDRect bounds;
    SInt32 bytesPerPixel;

    // The handle is dereferenced twice with no test, so CanBlitPixMaps must have passed first. The
    // mask strips the flag bits that share the rowBytes field with the row length.
    PixelPlane(PixMapHandle map, Ptr baseAddress)
        : base(baseAddress), rowBytes((**map).rowBytes & kRowBytesMask), bounds((**map).bounds),
          bytesPerPixel((**map).pixelSize / 8)
    {
    }
    // Coordinates are the map's own, whose bounds need not start at zero: with bounds.left at 10
    // and two bytes a pixel, column 13 lies 6 bytes into its row. Nothing is range-checked here.
    Ptr At(SInt32 v, SInt32 h) const
    {
        return base + std::ptrdiff_t(v - bounds.top) * rowBytes + std::ptrdiff_t(h - bounds.left) * bytesPerPixel;
    }
};

// At 32 bits the top byte is read too, so it takes part in the comparison with the key.
UInt32 ReadPixel(const UInt8* pixel, SInt32 bytes)
{
    switch (bytes) {
    case 1: return *pixel;
    case 2: return *reinterpret_cast<const UInt16*>(pixel);
    default: return *reinterpret_cast<const UInt32*>(pixel);
    }
}

void WritePixel(UInt8* pixel, SInt32 bytes, UInt32 value)
{
    switch (bytes) {
    case 1: *pixel = UInt8(value); break;
    case 2: *reinterpret_cast<UInt16*>(pixel) = UInt16(value); break;
    default: *reinterpret_cast<UInt32*>(pixel) = value; break;
    }
}

// Intersection of two rectangles; empty (no width or no height) when they
// do not meet.
QDRect Intersection(const QDRect& a, const QDRect& b)
{
    return QDRect{std::max(a.top, b.top), std::max(a.left, b.left), std::min(a.bottom, b.bottom),
                  std::min(a.right, b.right)};
}

bool IsEmpty(const QDRect& r)
{
    return r.bottom <= r.top || r.right <= r.left;
}

// What a copied pixel becomes in the destination.
struct PixelTransfer {
    SInt32 bytes;
    SInt32 level;
    SInt16 mode;
    const ChannelMasks* masks;

    UInt32 Apply(UInt32 source, const UInt8* destination) const
    {
        // An 8-bit pixel is a colour index, on which channel arithmetic has no meaning.
        if (bytes == 1)
            return source;
        if (mode == kStretchAdd)
            return Add(ReadPixel(destination, bytes), source, *masks);
        // Returns the pixel with its unused bits intact, where the dimming functions would clear
        // them.
        if (level >= kFullBrightnessLevel)
            return source;
        return bytes == 4 ? Dim32(source, level) : Dim(source, *masks, level);
    }
};

} // namespace

SInt32 BrightnessLevel(Fixed brightness)
{
    if (brightness < 0)
        return kFullBrightnessLevel;
    // For example 0x8000 gives 32, half brightness, and 0xFFFF gives 63; 0x10000 already gives 64,
    // which changes nothing.
    return std::min<SInt32>(brightness >> 10, kFullBrightnessLevel);
}

// Must run before Dim is used, and again whenever the pixel format changes. There is no row for
// level 64, so callers keep full brightness away from the table.
void UDimTable16::Build(OSType format)
{
    const ChannelMasks& masks = MasksFor16(format);
    fRedShift = format == kPixelFormatL565 ? 11 : 10;
    fGreenMask = masks.green >> 5;
    for (SInt32 level = 0; level < kFullBrightnessLevel; ++level) {
        Level& row = fLevels[size_t(level)];
        for (UInt32 value = 0; value < 64; ++value) {
            if (value < 32) {
                // Red is dimmed in its place in the pixel, because the bits its terms shed still
                // add up there: 31 at level 48 gives 23, while blue, with nothing below it, gives
                // 15 + 7 = 22.
                row.red[value] = UInt8(DimChannel(value << fRedShift, masks.red, level) >> fRedShift);
                row.blue[value] = UInt8(DimChannel(value, masks.blue, level));
            }
            // At x-5-5-5 the mask drops the sixth bit, so entries 32 to 63 repeat the first 32;
            // fGreenMask keeps lookups out of them.
            row.green[value] = UInt8(DimChannel((value << 5) & masks.green, masks.green, level) >> 5);
        }
    }
}

Boolean CanBlitPixMaps(PixMapHandle destination, PixMapHandle source, Ptr destinationBase, Ptr sourceBase)
{
    return destination != nullptr && *destination != nullptr && source != nullptr && *source != nullptr &&
           destinationBase != nullptr && sourceBase != nullptr &&
           (**destination).pixelSize == (**source).pixelSize;
}

void TransparentBlit(PixMapHandle destination, Ptr destinationBase, QDPoint offset, PixMapHandle source,
                     Ptr sourceBase, QDRect* sourceRect, UInt32 key, Fixed brightness)
{
    if (!CanBlitPixMaps(destination, source, destinationBase, sourceBase))
        return;
    const PixelPlane to(destination, destinationBase);
    const PixelPlane from(source, sourceBase);
    *sourceRect = Intersection(*sourceRect, from.bounds);
    // Placed in the destination in 32 bits, so that a far offset cannot wrap
    // round into the image.
    const SInt32 top = std::max<SInt32>(sourceRect->top + offset.v, to.bounds.top);
    const SInt32 left = std::max<SInt32>(sourceRect->left + offset.h, to.bounds.left);
    const SInt32 bottom = std::min<SInt32>(sourceRect->bottom + offset.v, to.bounds.bottom);
    const SInt32 right = std::min<SInt32>(sourceRect->right + offset.h, to.bounds.right);
    // Also catches a source rectangle left empty by the cut; the caller's rectangle has been
    // changed by then.
    if (bottom <= top || right <= left)
        return;
    const OSType format = (**destination).pixelFormat;
    const PixelTransfer transfer{to.bytesPerPixel, brightness > 0x10000 ? kFullBrightnessLevel
                                                                        : BrightnessLevel(brightness),
                                 kStretchCopy, to.bytesPerPixel == 2 ? &MasksFor16(format) : &k32Masks};
    for (SInt32 v = top; v < bottom; ++v) {
        auto* out = reinterpret_cast<UInt8*>(to.At(v, left));
        // Taking the offset back finds the source pixel: with offset.h at -5 and both images
        // starting at column 0, the first pixel read is in column 5.
        auto* in = reinterpret_cast<const UInt8*>(from.At(v - offset.v, left - offset.h));
        for (SInt32 h = left; h < right; ++h, out += to.bytesPerPixel, in += from.bytesPerPixel) {
            const UInt32 pixel = ReadPixel(in, from.bytesPerPixel);
            // The key is compared before dimming, so a pixel that only becomes equal to it by
            // dimming is still written.
            if (pixel != key)
                WritePixel(out, to.bytesPerPixel, transfer.Apply(pixel, out));
        }
    }
}

void StretchTransparentBlit(PixMapHandle destination, Ptr destinationBase, const QDRect* destinationRect,
                            PixMapHandle source, Ptr sourceBase, QDRect* sourceRect, UInt32 key, SInt16 mode)
{
    if (!CanBlitPixMaps(destination, source, destinationBase, sourceBase))
        return;
    const PixelPlane to(destination, destinationBase);
    const PixelPlane from(source, sourceBase);
    *sourceRect = Intersection(*sourceRect, from.bounds);
    const QDRect clip = Intersection(*destinationRect, to.bounds);
    // An empty destination rectangle must not get past this point, as its width and height are the
    // divisors below.
    if (IsEmpty(clip) || IsEmpty(*destinationRect) || IsEmpty(*sourceRect))
        return;
    if (mode == kStretchAdd && to.bytesPerPixel == 1)
        return;
    // Source steps per destination pixel in 16.16, in 64 bits: large images
    // and far clips overflow 32.
    const std::int64_t sh = (std::int64_t(sourceRect->right - sourceRect->left) << 16) /
                            (destinationRect->right - destinationRect->left);
    const std::int64_t sv = (std::int64_t(sourceRect->bottom - sourceRect->top) << 16) /
                            (destinationRect->bottom - destinationRect->top);
    const std::int64_t h0 = (clip.left - destinationRect->left) * sh + (std::int64_t(sourceRect->left) << 16);
    // Rows cut off at the top still advance the source: 8 rows stretched to 16 step by 0x8000, so
    // with 4 rows cut off the copy starts at source row 2.
    std::int64_t rowPosition = (clip.top - destinationRect->top) * sv + (std::int64_t(sourceRect->top) << 16);
    const PixelTransfer transfer{to.bytesPerPixel, kFullBrightnessLevel, mode,
                                 to.bytesPerPixel == 2 ? &MasksFor16((**destination).pixelFormat) : &k32Masks};
    const SInt32 width = clip.right - clip.left;
    for (SInt32 v = clip.top; v < clip.bottom; ++v, rowPosition += sv) {
        auto* out = reinterpret_cast<UInt8*>(to.At(v, clip.left));
        auto* row = reinterpret_cast<const UInt8*>(from.At(SInt32(rowPosition >> 16), SInt32(h0 >> 16)));
        for (SInt32 i = 0; i < width; ++i, out += to.bytesPerPixel) {
            // The step was rounded down, so the last column stays inside the source. Two pixels
            // stretched to four step by 0x8000 and read columns 0, 0, 1, 1.
            const UInt32 pixel = ReadPixel(row + ((i * sh) >> 16) * from.bytesPerPixel, from.bytesPerPixel);
            if (pixel != key)
                WritePixel(out, to.bytesPerPixel, transfer.Apply(pixel, out));
        }
    }
}
