// The renderer's texture mapper: a rectangle of a texture mapped onto a
// triangle, or onto the parallelogram three points span, of a pixel buffer,
// with one affine map from screen to texture, written in one of six modes.
// The Milky Way, catalogue icons, deep-sky pictures, textured spheres,
// scenery, satellites, comet tails and rings all cut their pictures into
// such shapes.
//
// Everything is integer 16.16 except a floating-point fallback for nearly
// flat shapes. Screen coordinates are those of the destination map (its
// bounds give the first row and column of the buffer); a pixel's centre is
// at its integer coordinate plus 0x8000. Texture coordinates count from the
// first row and column of the source image.
#pragma once

#include "toolbox/TbDrawingTypes.h"
#include "toolbox/TbGeometry.h"

#include <vector>

// The writing modes, per destination pixel with texel t.
enum : SInt16 {
    kTextureCopy = 100,        // write t
    kTextureKeyed = 200,       // write t unless it is the key
    kTextureStencil = 300,     // paint over the match value where t is not the key
    kTextureAddDimmed = 400,   // add t dimmed to the level, unless it is the key (16, 32 bits)
    kTextureDimmed = 500,      // t dimmed, or dimmed and merged with a colour (16, 32 bits)
    kTextureShaded = 600,      // as 500 with a brightness shaded between four corners (16, 32 bits)
};

// The map from screen to texture: texture = per-h x h + per-v x v + offset,
// each in 16.16 over coordinates shifted right by fShift.
struct TextureAffine {
    SInt32 hPerH, hPerV, hOffset;
    SInt32 vPerH, vPerV, vOffset;
    SInt32 third[3];
    Boolean valid;
    SInt32 shift;
};

// Solves the map that takes a, b, c (16.16 screen) to the texture points
// ta, tb, tc (16.16 texels); not valid when the shape is too large or flat.
TextureAffine SolveTextureAffine(const VPoint& a, const VPoint& b, const VPoint& c, const VPoint& ta,
                                 const VPoint& tb, const VPoint& tc);
// The texture point (v, h) of a screen point under a valid map.
VPoint MapToTexture(const TextureAffine& map, SInt32 h, SInt32 v);

// Which 16 x 16 blocks of a source image hold nothing but the key, marked
// once for a texture: the modes that leave key texels alone (200, 300 and
// 400) pass such blocks by without reading them, which on the mostly black
// pictures of the sky is most of the work. A block that reaches beyond the
// image's rows or the pixels of its row bytes is never marked.
//
// Around each block, the runs of blocks marked as it is along its row and
// along its column, so that a walk crossing a wide black area (or a wide
// drawn one) takes it in one step instead of block by block.
struct KeyBlockRun {
    SInt32 left, right;    // columns [left, right) of the row's run
    SInt32 top, bottom;    // rows [top, bottom) of the column's run
};
//
// Beside the blocks, the runs of drawn texels (not the key) along each row
// of the whole image, padding included: a picture of a few lines has so
// few that a fill may go from each run to the pixels that show it, instead
// of walking every pixel of the shape. Their texels are kept together, in
// run order, so that such a fill reads them in one sweep: the map is the
// image's own, marked once its pixels are drawn. An image more than a
// quarter drawn keeps none, as no fill would go by them.
struct DrawnRun {
    SInt32 row;
    SInt32 first, end;   // texels [first, end)
    SInt32 texels;       // the first one's index in drawnTexels
};
struct KeyBlockMap {
    UInt32 key = 0;
    SInt32 columns = 0, rows = 0;   // blocks
    std::vector<UInt8> allKey;      // row after row; 1 where every texel is the key
    std::vector<KeyBlockRun> runs;  // as allKey
    Boolean drawnKept = false;
    SInt32 texelRows = 0, texelColumns = 0;
    std::vector<DrawnRun> drawn;    // row after row, left to right
    std::vector<UInt32> drawnTexels;   // each cut to the image's pixel size
};
constexpr SInt32 kKeyBlockTexelShift = 4;

// The map of the source's pixels (8, 16 or 32 bits) for the key; an empty
// map for a source it cannot read.
KeyBlockMap MarkKeyBlocks(PixMapHandle source, Ptr* sourceRows, UInt32 key);

// The arguments of one fill. a maps to the source rectangle's top-left, b to
// its top-right, c to its bottom-left; d = b + c - a to its bottom-right.
struct TexturedShape {
    PixMapHandle destination;
    Ptr destinationBase;
    VPoint a, b, c;                // 16.16 screen
    PixMapHandle source;
    Ptr sourceBase;
    VRect sourceRect;              // 16.16 texels
    Ptr* sourceRows;               // row starts of the source image
    SInt32 step = 1;               // n: every n-th row and every n-th pixel
    UInt32 key = 0;                // transparent texel of modes 200, 300, 400
    SInt16 mode = kTextureCopy;
    // 16.16 (0x10000 full) in modes 400 and 500; in mode 600 four corner
    // bytes, top-left (unsigned) first, then top-right, bottom-left and
    // bottom-right (signed), each standing for 2.0 + byte / 2.
    SInt32 brightness = 0x10000;
    UInt32 paint = 0;              // what mode 300 writes
    UInt32 matchOrColour = 0;      // mode 300's match; the blend colour of 500 and 600 (0 none)
    Boolean triangleOnly = false;  // a, b, c only (half the texture)
    // The source's key blocks, passed by when their key is the shape's.
    const KeyBlockMap* keyBlocks = nullptr;
};

// Fills the shape. Missing or mismatched buffers, a magnification above
// 1000, an empty clip and modes a depth lacks draw nothing; a map that
// cannot be solved fills the shape with the centre texel. Callers that
// answer whether they drew decide that themselves.
void FillTexturedTriangle(const TexturedShape& shape);
