// A stored picture (version 2 of the classic picture format) made of one
// image: what a pasted bitmap becomes before it is kept as a 'PICT'
// resource. TbDrawPicture and TbPictureReader.h read it back pixel for pixel.
#pragma once

#include "toolbox/TbPictureReader.h"

// A new handle holding the picture of the whole image, its frame (0, 0,
// height, width); nil when the image is empty, larger than the format's
// 16383 bytes a row or 32767 rows, or memory runs out. The caller owns it.
Handle TbNewImagePicture(const TPictureImage& image);
