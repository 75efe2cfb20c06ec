// A drawing target in one format, inside a drawing pass with direct access
// held, drawn over a 32-bit host world that stands in for the window; and a
// reader of its pixels straight from memory, apart from the target's own
// pixel routines.
#pragma once

#include "renderer/TScreenEnvironment.h"
#include "support/drawing_world.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace TestSupport {

constexpr OSType kAllTargetFormats[] = {kPixelFormatBGRA, kPixelFormatL565, kPixelFormatL555,
                                        kPixelFormatIndexed8};

// Reads a format as a four-character code, high byte first, so 0x41424344 would give "ABCD". The
// indexed format is answered by name before that.
inline std::string FormatName(OSType format)
{
    if (format == kPixelFormatIndexed8)
        return "Indexed8";
    return std::string{char(format >> 24), char(format >> 16), char(format >> 8), char(format)};
}

// Holds the pass and the direct-access lock from construction to destruction, so a test can draw
// and read pixels at any point in the object's life. Check IsMade() first: after a failed set-up
// there is no pass and no lock.
class TTargetInPass {
public:
    TTargetInPass(OSType format, SInt16 width, SInt16 height) : fHost(64, 64), fWidth(width), fHeight(height)
    {
        // QDRect runs top, left, bottom, right, hence height before width.
        const QDRect bounds{0, 0, height, width};
        fTarget.SetRequestedFormat(format);
        fMade = fTarget.SetUpEnvironment(TScreenEnvironment::kOffscreen, &bounds, QDPoint{0, 0}, nullptr);
        if (!fMade)
            return;
        fTarget.BeginDrawing();
        fTarget.LockForDirectAccess();
    }
    ~TTargetInPass()
    {
        if (!fMade)
            return;
        // Undoes the constructor's steps in reverse: the lock was taken inside the pass, so it
        // goes first.
        fTarget.UnlockDirectAccess();
        fTarget.EndDrawing();
        const QDRect bounds{0, 0, fHeight, fWidth};
        fTarget.SetUpEnvironment(TScreenEnvironment::kOnscreen, &bounds, QDPoint{0, 0}, nullptr);
    }
    TTargetInPass(const TTargetInPass&) = delete;
    TTargetInPass& operator=(const TTargetInPass&) = delete;

    bool IsMade() const { return fMade; }
    TScreenEnvironment& Target() { return fTarget; }
    TDrawingWorld& Host() { return fHost; }

    const PixelMap& Map() const { return **fTarget.GetPixMap(); }
    // In a PixelMap the high bits of rowBytes are flags, not length, so they are masked off before
    // any address is computed.
    SInt32 RowBytes() const { return Map().rowBytes & kRowBytesMask; }
    int BytesPerPixel() const { return Map().pixelSize / 8; }
    UInt8* Row(int y) const { return reinterpret_cast<UInt8*>(Map().baseAddr) + y * RowBytes(); }

    // Copies only the pixel's own bytes into a zeroed value, so on a little-endian machine a
    // 16-bit pixel reads as 0x00001234. Coordinates are not checked against the target.
    UInt32 Stored(int x, int y) const
    {
        UInt32 value = 0;
        std::memcpy(&value, Row(y) + x * BytesPerPixel(), std::size_t(BytesPerPixel()));
        return value;
    }
    // Keeps only the low bytes that fit the depth: 0x1234 stored at 8 bits reads back as 0x34, so
    // CountNot(0x1234) would then count every pixel.
    void Store(int x, int y, UInt32 value)
    {
        std::memcpy(Row(y) + x * BytesPerPixel(), &value, std::size_t(BytesPerPixel()));
    }
    void Fill(UInt32 value)
    {
        for (int y = 0; y < fHeight; ++y) {
            for (int x = 0; x < fWidth; ++x)
                Store(x, y, value);
        }
    }
    // The bytes after the last pixel of every row, up to the row's end.
    void FillRowPadding(UInt8 value)
    {
        for (int y = 0; y < fHeight; ++y)
            std::memset(Row(y) + fWidth * BytesPerPixel(), value, std::size_t(RowBytes() - fWidth * BytesPerPixel()));
    }
    // Filling the padding before drawing and testing it afterwards shows writes past the right
    // edge. Rows without padding pass.
    bool RowPaddingIs(UInt8 value) const
    {
        for (int y = 0; y < fHeight; ++y) {
            for (int i = fWidth * BytesPerPixel(); i < RowBytes(); ++i) {
                if (Row(y)[i] != value)
                    return false;
            }
        }
        return true;
    }
    int CountNot(UInt32 value) const
    {
        int count = 0;
        for (int y = 0; y < fHeight; ++y) {
            for (int x = 0; x < fWidth; ++x)
                count += Stored(x, y) != value ? 1 : 0;
        }
        return count;
    }
    // The image as text: '.' for background pixels, '#' for others.
    std::string Picture(UInt32 background) const
    {
        std::string text;
        for (int y = 0; y < fHeight; ++y) {
            for (int x = 0; x < fWidth; ++x)
                text += Stored(x, y) == background ? '.' : '#';
            text += '\n';
        }
        return text;
    }
    // Leaves the row padding out, so two drawings compare equal by their pixels alone.
    std::string Pixels() const
    {
        std::string bytes;
        for (int y = 0; y < fHeight; ++y)
            bytes.append(reinterpret_cast<const char*>(Row(y)), std::size_t(fWidth * BytesPerPixel()));
        return bytes;
    }

private:
    // Declared before fTarget, so the world is built first and destroyed last.
    TDrawingWorld fHost;
    TScreenEnvironment fTarget;
    SInt16 fWidth;
    SInt16 fHeight;
    bool fMade = false;
};

} // namespace TestSupport
