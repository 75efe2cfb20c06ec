/*
 * Walks the bytes of a stored picture from front to back and turns its instructions into calls on
 * a canvas. The parser checks the version, then takes one instruction after another and routes
 * each by its number to a method that draws, changes a setting or skips. That method must consume
 * exactly the instruction's data, because the next instruction is found only by where the reader
 * stops. Settings, pen place, text place and last shapes stay in the parser between instructions.
 * The byte reader remembers a failed read, so a method can read several fields and test once
 * before it draws or reserves memory.
 */
#include "toolbox/TbPictureReader.h"

#include "toolbox/TbByteOrder.h"

#include <algorithm>
#include <map>
#include <new>

namespace {

constexpr std::size_t kFrameOffset = 2;
constexpr std::size_t kFirstInstruction = 10;
constexpr UInt16 kVersionOp = 0x0011;
constexpr UInt16 kVersion2 = 0x02FF;
constexpr UInt16 kEndOp = 0x00FF;

// Big-endian reads that never pass the end: a read beyond it answers zeros
// and marks the data as damaged.
class TByteReader {
public:
    TByteReader(const UInt8* bytes, std::size_t size) : fBytes(bytes), fSize(size) {}

    bool Intact() const { return fIntact; }
    std::size_t Position() const { return fPosition; }
    std::size_t Remaining() const { return fSize - fPosition; }
    void Fail() { fIntact = false; }

    // The reads all come through here. A count beyond the rest moves nothing and clears fIntact,
    // and from then on even a read that would fit answers nil, so later reads cannot hide the
    // damage. With 10 bytes and the position at 8, Take(4) fails and the position stays 8. As
    // fPosition never passes fSize, Remaining cannot wrap below zero.
    const UInt8* Take(std::size_t count)
    {
        if (!fIntact || count > Remaining()) {
            fIntact = false;
            return nullptr;
        }
        const UInt8* start = fBytes + fPosition;
        fPosition += count;
        return start;
    }
    void Skip(std::size_t count) { Take(count); }
    void AlignToWord()
    {
        // Positions count from the picture's first byte, so an odd one means that the last
        // instruction's data had an odd length and a pad byte follows. When the data ends there,
        // the skip fails and the picture counts as damaged.
        if (fPosition % 2 != 0)
            Skip(1);
    }

    UInt8 U8()
    {
        const UInt8* at = Take(1);
        return at != nullptr ? at[0] : 0;
    }
    UInt16 U16()
    {
        const UInt8* at = Take(2);
        return at != nullptr ? TbBigEndian::ReadU16(at) : 0;
    }
    UInt32 U32()
    {
        const UInt8* at = Take(4);
        return at != nullptr ? TbBigEndian::ReadU32(at) : 0;
    }
    SInt16 S16() { return SInt16(U16()); }
    QDPoint Point()
    {
        // The vertical coordinate is stored first. Reading it into a local and the other inside
        // the braces fixes the order of the two reads, which the arguments of a function call
        // would not do. Rect and Colour rely on the same rule.
        const SInt16 v = S16();
        return QDPoint{v, S16()};
    }
    QDRect Rect()
    {
        const SInt16 top = S16(), left = S16(), bottom = S16();
        return QDRect{top, left, bottom, S16()};
    }
    RGBColor Colour()
    {
        const UInt16 red = U16(), green = U16();
        return RGBColor{red, green, U16()};
    }
    Pattern PatternBits()
    {
        Pattern pattern{};
        if (const UInt8* bits = Take(8))
            std::copy(bits, bits + 8, pattern.pat);
        return pattern;
    }
    std::string Text(std::size_t count)
    {
        const UInt8* text = Take(count);
        return text != nullptr ? std::string(reinterpret_cast<const char*>(text), count) : std::string();
    }

private:
    const UInt8* fBytes;
    std::size_t fSize;
    std::size_t fPosition = 0;
    bool fIntact = true;
};

// The pixel map part of a direct-pixel instruction that says how its rows
// are stored.
struct TPixelLayout {
    SInt32 rowBytes = 0;
    QDRect bounds{0, 0, 0, 0};
    UInt16 packType = 0;
    UInt16 pixelSize = 0;
    UInt16 componentCount = 0;
    SInt32 Width() const { return bounds.right - bounds.left; }
    SInt32 Height() const { return bounds.bottom - bounds.top; }
};

// PackBits: a flag byte n, then n + 1 bytes as they are (n from 0 to 127) or
// one byte repeated 1 - n times (n from -127 to -1); -128 is nothing.
bool UnpackBits(const UInt8* packed, std::size_t packedSize, UInt8* out, std::size_t outSize)
{
    std::size_t in = 0, written = 0;
    while (in < packedSize && written < outSize) {
        // For a row of six bytes, FE AA 02 80 00 2A unpacks so: FE is -2, which repeats AA three
        // times, and 02 copies the next three bytes, giving AA AA AA 80 00 2A.
        const SInt8 flag = SInt8(packed[in++]);
        if (flag >= 0) {
            const std::size_t count = std::size_t(flag) + 1;
            // Both limits are compared with what is left, before anything is copied, so a bad flag
            // can neither read past the packed bytes nor write past the row.
            if (count > packedSize - in || count > outSize - written)
                return false;
            std::copy(packed + in, packed + in + count, out + written);
            in += count;
            written += count;
        } else if (flag != -128) {
            const std::size_t count = std::size_t(1 - flag);
            if (in >= packedSize || count > outSize - written)
                return false;
            std::fill(out + written, out + written + count, packed[in++]);
            written += count;
        }
    }
    // A row that ends short is refused. Packed bytes left over once the row is full are ignored.
    return written == outSize;
}

class TPictureParser {
public:
    TPictureParser(const UInt8* bytes, std::size_t size, TPictureCanvas& canvas)
        : fReader(bytes, size), fCanvas(canvas)
    {
    }

    EPictureRead Run()
    {
        fReader.Skip(kFirstInstruction);
        // A read past the end answers 0, which fails this test too, so Intact is what tells data
        // that is too short from another version.
        if (fReader.U16() != kVersionOp || fReader.U16() != kVersion2)
            return fReader.Intact() ? EPictureRead::unsupported : EPictureRead::damaged;
        while (true) {
            // Instruction numbers are whole words at even positions; without this step, a text of
            // odd total length would shift every number after it by one byte.
            fReader.AlignToWord();
            const UInt16 op = fReader.U16();
            if (!fReader.Intact())
                return EPictureRead::damaged;
            if (op == kEndOp)
                return EPictureRead::complete;
            const EPictureRead result = Instruction(op);
            if (result != EPictureRead::complete)
                return result;
            if (!fReader.Intact())
                return EPictureRead::damaged;
        }
    }

private:
    // One instruction; complete means "go on".
    EPictureRead Instruction(UInt16 op)
    {
        if (op >= 0x0020 && op <= 0x002B)
            return LineOrText(op);
        if (op >= 0x0030 && op <= 0x003F)
            return Shape(op, fLastRect, &TPictureCanvas::DrawRect);
        if (op >= 0x0050 && op <= 0x005F)
            return Shape(op, fLastOval, &TPictureCanvas::DrawOval);
        if (op == 0x009A || op == 0x009B)
            return DirectPixels(op == 0x009B);
        // This must come before StepOver: DataLength knows no length for numbers handled here,
        // such as 0x0001, and would end the reading as unsupported.
        if (Setting(op))
            return EPictureRead::complete;
        return StepOver(op);
    }

    // Instructions that change the settings; false for any other.
    bool Setting(UInt16 op)
    {
        // A value cut off by the end of the data is stored as zeros, but Run stops before another
        // instruction could draw with it.
        switch (op) {
        case 0x0001: Clip(); return true;
        case 0x0003: SelectFont(fReader.S16()); return true;
        case 0x0004: fState.textFace = fReader.U8(); return true;
        case 0x0005: fState.textMode = fReader.S16(); return true;
        case 0x0007: fState.penSize = fReader.Point(); return true;
        case 0x0008: fState.penMode = fReader.S16(); return true;
        case 0x0009: fState.penPattern = fReader.PatternBits(); return true;
        case 0x000A: fState.fillPattern = fReader.PatternBits(); return true;
        case 0x000D: fState.textSize = fReader.S16(); return true;
        case 0x001A: fState.fore = fReader.Colour(); return true;
        case 0x001B: fState.back = fReader.Colour(); return true;
        case 0x002C: FontName(); return true;
        default: return false;
        }
    }

    void Clip()
    {
        const UInt16 size = fReader.U16();
        const QDRect box = fReader.Rect();
        // The size counts itself and the box, 2 + 8 bytes, so a plain rectangle has size 10. A
        // region of size 28 has 18 more bytes to skip. A smaller size would make the subtraction
        // below wrap.
        if (size < 10) {
            fReader.Fail();
            return;
        }
        // A region of another shape is taken by its bounding box.
        fReader.Skip(size - 10u);
        if (fReader.Intact())
            fCanvas.ClipToRect(box);
    }

    void SelectFont(SInt16 number)
    {
        fState.fontNumber = number;
        // The name is looked up at the moment of selection. A name that arrives later for the same
        // number shows only when the font is selected again.
        const auto named = fFontNames.find(number);
        fState.fontName = named != fFontNames.end() ? named->second : std::string();
    }

    void FontName()
    {
        const UInt16 length = fReader.U16();
        // The length does not count its own two bytes, so measuring starts after it.
        const std::size_t start = fReader.Position();
        const SInt16 number = fReader.S16();
        const std::size_t nameLength = fReader.U8();
        // The length must cover the number (2 bytes), the name's count (1 byte) and the name. This
        // keeps the subtraction below from wrapping; a length of 10 with a name of 5 leaves 2
        // bytes to skip.
        if (length < 3 + nameLength) {
            fReader.Fail();
            return;
        }
        fFontNames[number] = fReader.Text(nameLength);
        fReader.Skip(length - (fReader.Position() - start));
    }

    EPictureRead LineOrText(UInt16 op)
    {
        switch (op) {
        case 0x0020: {
            const QDPoint from = fReader.Point();
            LineTo(from, fReader.Point());
            break;
        }
        case 0x0021: LineTo(fPenLocation, fReader.Point()); break;
        case 0x0022: {
            const QDPoint from = fReader.Point();
            // The short form stores signed steps from -128 to 127, horizontal first, while points
            // hold v first. From v 10, h 20, the steps -3 and 5 lead to v 15, h 17.
            const SInt8 dh = SInt8(fReader.U8()), dv = SInt8(fReader.U8());
            LineTo(from, QDPoint{SInt16(from.v + dv), SInt16(from.h + dh)});
            break;
        }
        case 0x0023: {
            const SInt8 dh = SInt8(fReader.U8()), dv = SInt8(fReader.U8());
            LineTo(fPenLocation, QDPoint{SInt16(fPenLocation.v + dv), SInt16(fPenLocation.h + dh)});
            break;
        }
        case 0x0028: fTextLocation = fReader.Point(); Text(); break;
        // The short text forms step from where the previous text began, not from where it ended.
        // Their offsets are unsigned, 0 to 255, so they move only right or down.
        case 0x0029: fTextLocation.h = SInt16(fTextLocation.h + fReader.U8()); Text(); break;
        case 0x002A: fTextLocation.v = SInt16(fTextLocation.v + fReader.U8()); Text(); break;
        case 0x002B: {
            const UInt8 dh = fReader.U8();
            fTextLocation = QDPoint{SInt16(fTextLocation.v + fReader.U8()), SInt16(fTextLocation.h + dh)};
            Text();
            break;
        }
        default: return StepOver(op);
        }
        return EPictureRead::complete;
    }

    void LineTo(QDPoint from, QDPoint to)
    {
        // Coordinates read past the end are zeros and must not be drawn. After a line, its end
        // becomes the start for the forms 0x0021 and 0x0023, which store no start of their own.
        if (!fReader.Intact())
            return;
        fCanvas.DrawLine(from, to, fState);
        fPenLocation = to;
    }

    void Text()
    {
        const std::size_t count = fReader.U8();
        const std::string text = fReader.Text(count);
        if (fReader.Intact())
            fCanvas.DrawTextRun(fTextLocation, text, fState);
    }

    // Rectangles and ovals: eight with a rectangle, eight that repeat the last.
    EPictureRead Shape(UInt16 op, QDRect& last,
                       void (TPictureCanvas::*draw)(EShapeVerb, const QDRect&, const TPictureState&))
    {
        // Bit 3 marks the forms without data: 0x0031 reads a rectangle and paints it, 0x0039
        // paints that same rectangle again.
        if ((op & 0x08) == 0)
            last = fReader.Rect();
        // The low three bits are the verb in the order of EShapeVerb. Values 5 to 7 draw nothing,
        // but their rectangle has been read and kept, so the position stays right.
        const unsigned verb = op & 0x07;
        if (fReader.Intact() && verb <= unsigned(EShapeVerb::fill))
            (fCanvas.*draw)(EShapeVerb(verb), last, fState);
        return EPictureRead::complete;
    }

    EPictureRead DirectPixels(bool withMask)
    {
        fReader.Skip(4);    // the base address, always 0x000000FF
        TPixelLayout layout;
        // The mask removes the flag bits that share this word with the row length.
        layout.rowBytes = fReader.U16() & kRowBytesMask;
        layout.bounds = fReader.Rect();
        fReader.Skip(2);    // version
        layout.packType = fReader.U16();
        fReader.Skip(4 + 4 + 4 + 2);    // pack size, resolutions, pixel type
        layout.pixelSize = fReader.U16();
        layout.componentCount = fReader.U16();
        fReader.Skip(2 + 4 + 4 + 4);    // component size, plane bytes, table, reserved
        const QDRect source = fReader.Rect();
        const QDRect destination = fReader.Rect();
        fReader.Skip(2);    // transfer mode: images are always copied
        if (withMask)
            SkipRegion();
        if (!fReader.Intact())
            return EPictureRead::damaged;
        // Stopping here leaves the reader in the middle of the instruction. That does no harm, as
        // Run returns at once with any result other than complete.
        if (layout.pixelSize != 32 || (layout.componentCount != 3 && layout.componentCount != 4))
            return EPictureRead::unsupported;
        TPictureImage image;
        const EPictureRead read = ReadImage(layout, image);
        if (read != EPictureRead::complete)
            return read;
        const QDRect& b = layout.bounds;
        // Only the part of the source that lies inside the bounds has pixels. It is then moved to
        // start from the image's own corner: bounds from 100 to 200 and a source from 120 to 260
        // give 120 to 200, stored as 20 to 100. When nothing is left, the pixels have still been
        // read, so the next instruction is found.
        const QDRect inside{std::max(source.top, b.top), std::max(source.left, b.left),
                        std::min(source.bottom, b.bottom), std::min(source.right, b.right)};
        if (inside.top < inside.bottom && inside.left < inside.right) {
            image.source = QDRect{SInt16(inside.top - b.top), SInt16(inside.left - b.left),
                                  SInt16(inside.bottom - b.top), SInt16(inside.right - b.left)};
            fCanvas.DrawImage(image, destination);
        }
        return EPictureRead::complete;
    }

    void SkipRegion()
    {
        const UInt16 size = fReader.U16();
        // The size includes its own two bytes; a smaller value would make the subtraction wrap.
        if (size < 2)
            fReader.Fail();
        else
            fReader.Skip(size - 2u);
    }

    // The fewest bytes a row can take, to refuse images that the data cannot
    // hold before any memory is set aside for them.
    static std::size_t LeastRowBytes(const TPixelLayout& layout)
    {
        const std::size_t width = std::size_t(layout.Width());
        if (layout.rowBytes < 8 || layout.packType == 1)
            return std::size_t(layout.rowBytes);
        if (layout.packType == 2)
            return width * 3;
        // One flag and one byte make at most 128 bytes, so each 128 bytes begun cost at least 2. A
        // row 100 pixels wide with four components is 400 bytes: 4 runs, 8 bytes, and 2 for the
        // count, at least 10 in all.
        const std::size_t count = layout.rowBytes > 250 ? 2 : 1;
        return count + 2 * ((width * layout.componentCount + 127) / 128);
    }

    EPictureRead ReadImage(const TPixelLayout& layout, TPictureImage& image)
    {
        const SInt32 width = layout.Width(), height = layout.Height();
        // Rows shorter than four bytes a pixel are refused, so PlainRow can read width pixels from
        // one row without testing each.
        if (width <= 0 || height <= 0 || layout.rowBytes < width * 4)
            return EPictureRead::damaged;
        // Rows under 8 bytes are stored plain whatever the pack type says. LeastRowBytes and
        // PlainRow make the same test, and the three must agree, or rows would be read at the
        // wrong length.
        const bool packed = !(layout.rowBytes < 8 || layout.packType == 1 || layout.packType == 2);
        if (packed && layout.packType != 0 && layout.packType != 4)
            return EPictureRead::unsupported;
        // Dividing avoids a product that could overflow. With 10 bytes as the least for a row and
        // 500 bytes left, a height of 51 is damage.
        if (std::size_t(height) > fReader.Remaining() / std::max<std::size_t>(LeastRowBytes(layout), 1))
            return EPictureRead::damaged;
        try {
            image.pixels.assign(std::size_t(width) * std::size_t(height), 0);
        } catch (const std::bad_alloc&) {
            return EPictureRead::damaged;
        }
        image.width = width;
        image.height = height;
        // One buffer serves all packed rows; its size is also the exact length that UnpackBits
        // must produce.
        std::vector<UInt8> row(std::size_t(width) * layout.componentCount);
        for (SInt32 y = 0; y < height; ++y) {
            UInt32* out = image.pixels.data() + std::size_t(y) * std::size_t(width);
            const bool read = packed ? PackedRow(layout, row, out) : PlainRow(layout, out);
            if (!read)
                return EPictureRead::damaged;
        }
        return EPictureRead::complete;
    }

    bool PlainRow(const TPixelLayout& layout, UInt32* out)
    {
        const SInt32 width = layout.Width();
        const bool threeBytes = layout.packType == 2 && layout.rowBytes >= 8;
        // Without pad bytes a row takes three bytes a pixel, whatever rowBytes says. Otherwise the
        // full rowBytes are taken, so padding after the last pixel is consumed too.
        const UInt8* row = fReader.Take(threeBytes ? std::size_t(width) * 3 : std::size_t(layout.rowBytes));
        if (row == nullptr)
            return false;
        for (SInt32 x = 0; x < width; ++x) {
            // The + 1 steps over the unused first byte of each four-byte pixel.
            const UInt8* pixel = threeBytes ? row + 3 * x : row + 4 * x + 1;
            out[x] = TbBigEndian::ReadU24(pixel);
        }
        return true;
    }

    // A packed row holds each component of all pixels in turn: alpha (with
    // four components), red, green, blue.
    bool PackedRow(const TPixelLayout& layout, std::vector<UInt8>& row, UInt32* out)
    {
        // The row's packed length is a word when rowBytes is over 250 and a byte otherwise.
        // LeastRowBytes uses the same limit.
        const std::size_t count = layout.rowBytes > 250 ? fReader.U16() : fReader.U8();
        const UInt8* packed = fReader.Take(count);
        if (packed == nullptr || !UnpackBits(packed, count, row.data(), row.size()))
            return false;
        const SInt32 width = layout.Width();
        // Four components put one plane of alpha first, which is passed over; three start with
        // red. For a width of 2 and four components, red begins at byte 2, green at 4 and blue at
        // 6.
        const UInt8* red = row.data() + std::size_t(width) * (layout.componentCount - 3);
        const UInt8* green = red + width;
        const UInt8* blue = green + width;
        for (SInt32 x = 0; x < width; ++x)
            out[x] = (UInt32(red[x]) << 16) | (UInt32(green[x]) << 8) | blue[x];
        return true;
    }

    // Instructions that draw nothing here but whose length is known.
    EPictureRead StepOver(UInt16 op)
    {
        const SInt64 length = DataLength(op);
        if (length < 0)
            return EPictureRead::unsupported;
        // A negative length has been turned away above, so the conversion to an unsigned count
        // cannot become a huge one.
        fReader.Skip(std::size_t(length));
        return EPictureRead::complete;
    }

    // The length of an instruction's data (reading any length field it
    // starts with), or -1 when it cannot be known.
    SInt64 DataLength(UInt16 op)
    {
        switch (op) {
        case 0x0000: case 0x0017: case 0x0018: case 0x0019: case 0x001C: case 0x001E:
            return 0;
        case 0x0015: case 0x0016: case 0x00A0:
            return 2;
        case 0x0006: case 0x000B: case 0x000E: case 0x000F:
            return 4;
        case 0x001D: case 0x001F:
            return 6;
        case 0x0002: case 0x0010:
            return 8;
        case 0x0011:
            return 2;
        case 0x00A1:
            // The first word is the comment's kind; its length follows.
            fReader.Skip(2);
            return fReader.U16();
        default:
            break;
        }
        if ((op >= 0x0024 && op <= 0x0027) || (op >= 0x002D && op <= 0x002F) ||
            (op >= 0x0092 && op <= 0x0097) || (op >= 0x009C && op <= 0x009F) ||
            (op >= 0x00A2 && op <= 0x00AF))
            return fReader.U16();
        if (op >= 0x0040 && op <= 0x0047)
            return 8;
        if ((op >= 0x0048 && op <= 0x004F) || (op >= 0x0078 && op <= 0x007F) ||
            (op >= 0x0088 && op <= 0x008F) || (op >= 0x00B0 && op <= 0x00CF) ||
            (op >= 0x8000 && op <= 0x80FF))
            return 0;
        if (op >= 0x0060 && op <= 0x0067)
            return 12;
        if (op >= 0x0068 && op <= 0x006F)
            return 4;
        if ((op >= 0x0070 && op <= 0x0077) || (op >= 0x0080 && op <= 0x0087)) {
            const UInt16 size = fReader.U16();   // polygon or region size, itself included
            return size >= 2 ? SInt64(size) - 2 : -1;
        }
        // These lengths are 32 bits and unsigned, which is why the result is an SInt64 and -1
        // stays free to mean unknown.
        if ((op >= 0x00D0 && op <= 0x00FE) || op >= 0x8100)
            return fReader.U32();
        if (op >= 0x0100 && op <= 0x7FFF)
            return SInt64(op >> 8) * 2;
        // Numbers such as 0x0012 and 0x0098 end here, and the reading stops as unsupported, since
        // a guessed length would make data look like instructions.
        return -1;
    }

    TByteReader fReader;
    TPictureCanvas& fCanvas;
    TPictureState fState;
    std::map<SInt16, std::string> fFontNames;
    QDPoint fPenLocation{0, 0};
    QDPoint fTextLocation{0, 0};
    // Rectangles and ovals each remember their own last box, so a repeated oval is not affected by
    // a rectangle drawn in between. Until one is read, a repeat draws an empty box.
    QDRect fLastRect{0, 0, 0, 0};
    QDRect fLastOval{0, 0, 0, 0};
};

} // namespace

bool ReadPictureFrame(const UInt8* bytes, std::size_t size, QDRect& frame)
{
    TByteReader reader(bytes, size);
    reader.Skip(kFrameOffset);
    // The frame is overwritten even when the data is too short, with zeros for what is missing, so
    // it counts only when the result is true.
    frame = reader.Rect();
    return reader.Intact();
}

EPictureRead ReadPicture(const UInt8* bytes, std::size_t size, TPictureCanvas& canvas)
{
    // What was drawn before damage or an unsupported instruction stays on the canvas; the result
    // only tells how the reading ended.
    return TPictureParser(bytes, size, canvas).Run();
}
