// A pixel map in plain memory, with its row table, for the texture code's
// tests: a texture or a destination of any depth without a drawing world.
#pragma once

#include "toolbox/TbDrawingTypes.h"

#include <cstring>
#include <vector>

namespace TestSupport {

class TPlainPixelMap {
public:
    // The top and left move only the map's bounds. At and Set count from the first stored pixel
    // whatever the bounds are.
    TPlainPixelMap(OSType format, SInt16 width, SInt16 height, SInt16 top = 0, SInt16 left = 0)
        : fWidth(width), fHeight(height)
    {
        const SInt16 pixelSize = format == kPixelFormatIndexed8 ? 8 : format == kPixelFormatBGRA ? 32 : 16;
        // Rows in whole 32-bit words, as drawing worlds keep them.
        const SInt16 rowBytes = SInt16(((width * pixelSize / 8) + 3) & ~3);
        // The bytes get their final size before any pointer to them is taken. Resizing the vector
        // later would leave the map's base and the row table pointing at freed memory. Three
        // 16-bit pixels take 6 bytes, so their row is 8 bytes long.
        fBytes.assign(std::size_t(rowBytes) * std::size_t(height), 0);
        fMap = PixelMap{reinterpret_cast<Ptr>(fBytes.data()), rowBytes,
                        QDRect{top, left, SInt16(top + height), SInt16(left + width)}, pixelSize, format, nullptr};
        fMapPointer = &fMap;
        for (SInt16 y = 0; y < height; ++y)
            fRows.push_back(Base() + y * rowBytes);
    }
    // A copy's map, handle and row table would still point into the original's members.
    TPlainPixelMap(const TPlainPixelMap&) = delete;
    TPlainPixelMap& operator=(const TPlainPixelMap&) = delete;

    // A handle is a pointer to a pointer, so the master pointer is a member and the handle is good
    // only while this object lives.
    PixMapHandle Handle() { return &fMapPointer; }
    Ptr Base() { return reinterpret_cast<Ptr>(fBytes.data()); }
    Ptr* Rows() { return fRows.data(); }
    SInt16 Width() const { return fWidth; }
    SInt16 Height() const { return fHeight; }
    int BytesPerPixel() const { return fMap.pixelSize / 8; }

    UInt32 At(int x, int y) const
    {
        UInt32 value = 0;
        // The row length is used without a mask because the constructor stores it with no flag
        // bits.
        std::memcpy(&value, fBytes.data() + y * fMap.rowBytes + x * BytesPerPixel(), std::size_t(BytesPerPixel()));
        return value;
    }
    void Set(int x, int y, UInt32 value)
    {
        std::memcpy(fBytes.data() + y * fMap.rowBytes + x * BytesPerPixel(), &value, std::size_t(BytesPerPixel()));
    }
    void Fill(UInt32 value)
    {
        for (int y = 0; y < fHeight; ++y) {
            for (int x = 0; x < fWidth; ++x)
                Set(x, y, value);
        }
    }

private:
    SInt16 fWidth;
    SInt16 fHeight;
    std::vector<UInt8> fBytes;
    PixelMap fMap{};
    PixelMap* fMapPointer = nullptr;
    std::vector<Ptr> fRows;
};

} // namespace TestSupport
