// Picture views: a view that shows a picture of the program's resources,
// either a Toolbox picture ('PICT' of the data folder) drawn scaled to the
// frame, or a Win32 bitmap of the program file drawn at its own size. The
// user constant chooses which.
#pragma once

#include "toolkit/LView.h"

// User constants of picture views.
enum : SInt32 {
    kPictureShowsToolboxPicture = 101,   // the 'PICT', scaled to the frame
    kPictureShowsBitmapBottom = 2,       // the bitmap's bottom rows at the frame's bottom
};

class LPicture : public LView {
public:
    // The view records, then the int16 picture ID. The image takes the
    // size of the Toolbox picture of that ID when there is one.
    explicit LPicture(LStream& stream);

    SInt16 GetPictureResID() const { return mPictureID; }
    void SetPictureResID(SInt16 pictureID);

    void DrawContent() override;

private:
    void SizeImageToPicture();
    void DrawToolboxPicture();
    void DrawProgramBitmap();

    SInt16 mPictureID = 0;
};
