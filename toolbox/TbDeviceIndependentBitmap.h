// Device-independent bitmaps as the clipboard hands them over (the packed
// form: an information header, its colour masks or colour table, then the
// rows), read into an image of 0x00RRGGBB pixels.
//
// What is read: headers of 40 bytes or longer (the header's own size says
// where the colours and rows start), 1, 4 and 8 bits a pixel with a colour
// table, 16 and 32 bits uncompressed or with colour masks (BI_BITFIELDS),
// 24 bits uncompressed; rows bottom-up, or top-down when the height is
// negative. Compressed rows (run lengths, embedded JPEG or PNG) are refused.
// Every offset is checked against the block: nothing is read beyond it.
#pragma once

#include "toolbox/TbPictureReader.h"

#include <cstddef>

enum class EBitmapRead {
    complete,
    damaged,       // too short for what the header promises, or impossible values
    unsupported,   // a compression or pixel depth that is not read
};

// The image fills outImage (rows top to bottom, source the whole image)
// only when the answer is complete.
EBitmapRead TbReadDeviceIndependentBitmap(const void* block, std::size_t size, TPictureImage& outImage);
