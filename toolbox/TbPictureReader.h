// Reads stored pictures (version 2 of the classic picture format) and hands
// their drawing, in picture coordinates, to a canvas.
//
// What is read: the header, clip rectangles, pen size, mode and pattern,
// fill pattern, RGB colours, text font (by number or name), face, mode and
// size, lines, rectangles and ovals (frame, paint, erase, invert, fill, and
// "the same shape again"), the four text instructions, direct-pixel images
// of 32 bits (unpacked, without pad byte, or packed per component), comments
// and every instruction whose length is known, which is skipped. Reading
// stops at the end, at damage (nothing is read beyond the data) and at an
// instruction it cannot step over.
#pragma once

#include "toolbox/TbDrawingTypes.h"

#include <cstddef>
#include <string>
#include <vector>

enum class EPictureRead {
    complete,       // the end instruction was reached
    damaged,        // the data ended early or holds impossible values
    unsupported,    // an instruction that cannot be read or stepped over
};

// How a shape is drawn.
enum class EShapeVerb { frame, paint, erase, invert, fill };

// The drawing settings in force for an instruction.
struct TPictureState {
    RGBColor fore{0, 0, 0};
    RGBColor back{0xFFFF, 0xFFFF, 0xFFFF};
    QDPoint penSize{1, 1};
    SInt16 penMode = kModePatternCopy;
    Pattern penPattern{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
    Pattern fillPattern{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
    std::string fontName;       // empty: take fontNumber
    SInt16 fontNumber = 0;
    SInt16 textSize = 0;
    UInt8 textFace = 0;
    SInt16 textMode = kModeSourceOr;
};

// An image: width by height pixels 0x00RRGGBB, rows top to bottom, and the
// part of it to draw (pixel coordinates of the image).
struct TPictureImage {
    SInt32 width = 0;
    SInt32 height = 0;
    std::vector<UInt32> pixels;
    QDRect source{0, 0, 0, 0};
};

class TPictureCanvas {
public:
    virtual ~TPictureCanvas() = default;
    virtual void ClipToRect(const QDRect& rect) = 0;
    virtual void DrawLine(QDPoint from, QDPoint to, const TPictureState& state) = 0;
    virtual void DrawRect(EShapeVerb verb, const QDRect& rect, const TPictureState& state) = 0;
    virtual void DrawOval(EShapeVerb verb, const QDRect& rect, const TPictureState& state) = 0;
    virtual void DrawTextRun(QDPoint baseline, const std::string& text, const TPictureState& state) = 0;
    virtual void DrawImage(const TPictureImage& image, const QDRect& destination) = 0;
};

// The picture's frame, from bytes 2 to 9 (big-endian); false for fewer than
// 10 bytes.
bool ReadPictureFrame(const UInt8* bytes, std::size_t size, QDRect& frame);

EPictureRead ReadPicture(const UInt8* bytes, std::size_t size, TPictureCanvas& canvas);
