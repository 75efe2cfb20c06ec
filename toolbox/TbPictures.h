// Stored pictures ('PICT' resources in the classic picture format, version
// 2) and their drawing.
#pragma once

#include "toolbox/TbDrawingTypes.h"

// The picture resource id from the resource chain; nil when it is missing.
// The handle is the resource's.
PicHandle TbGetPicture(SInt16 id);

// Draws the picture into the current port, its frame scaled to destination,
// within the destination and the port's clip and visible regions. What is
// drawn is what TbPictureReader.h reads; a damaged picture is drawn up to
// the damage and no further.
void TbDrawPicture(PicHandle picture, const QDRect* destination);
