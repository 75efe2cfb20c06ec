#include "toolkit/LPicture.h"

#include "core/LStream.h"
#include "core/UDebugging.h"
#include "toolbox/TbMemory.h"
#include "toolbox/TbPictureReader.h"
#include "toolbox/TbPictures.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/StPictureWorld.h"

#include <algorithm>

LPicture::LPicture(LStream& stream) : LView(stream)
{
    mPictureID = stream.ReadInt16();
    // Only what a resize uncovers needs drawing; the rest of the picture
    // stays where it was.
    SetRefreshAllWhenResized(false);
    SizeImageToPicture();
}

void LPicture::SetPictureResID(SInt16 pictureID)
{
    mPictureID = pictureID;
    SizeImageToPicture();
}

// A missing or unreadable picture leaves the image as it was.
void LPicture::SizeImageToPicture()
{
    PicHandle picture = TbGetPicture(mPictureID);
    if (picture == nullptr || *picture == nullptr)
        return;
    QDRect frame{};
    const auto* bytes = reinterpret_cast<const UInt8*>(*picture);
    if (!ReadPictureFrame(bytes, std::size_t(std::max<SInt32>(TbGetHandleSize(picture), 0)), frame))
        return;
    if (frame.right < frame.left || frame.bottom < frame.top)
        return;
    SetImageDimensions(frame.right - frame.left, frame.bottom - frame.top, false);
}

void LPicture::DrawContent()
{
    if (GetUserCon() == kPictureShowsToolboxPicture)
        DrawToolboxPicture();
    else
        DrawProgramBitmap();
}

// Drawn whole into pixels of its own first, so that the window never shows
// a half-drawn picture; then only the revealed part is copied.
void LPicture::DrawToolboxPicture()
{
    PicHandle picture = TbGetPicture(mPictureID);
    QDRect frame{};
    if (picture == nullptr || !ComputePortFrame(frame) || gGDI.GetCurrentDC() == nullptr)
        return;
    const QDRect shown = IntersectQDRects(frame, mRevealedRect);
    if (IsEmptyQDRect(shown))
        return;
    const QDRect bounds{0, 0, SInt16(frame.bottom - frame.top), SInt16(frame.right - frame.left)};
    StPictureWorld world(bounds);
    if (!world.IsMade())
        return;
    world.Draw(picture, bounds);
    // Port coordinates are the device context's own, whatever the origin.
    const BOOL worked = BitBlt(gGDI.GetCurrentDC(), shown.left, shown.top, shown.right - shown.left,
                               shown.bottom - shown.top, world.DC(), shown.left - frame.left,
                               shown.top - frame.top, SRCCOPY);
    SignalIfNot_(worked);
}

void LPicture::DrawProgramBitmap()
{
    QDRect frame{};
    if (!ComputeLocalFrame(frame))
        return;
    const Boolean bottom = GetUserCon() == kPictureShowsBitmapBottom;
    // User constant 100 marks a view that should not show a bitmap; it is
    // drawn all the same, and the report names the constant itself.
    if (gGDI.DrawWin32Bitmap(mPictureID, frame, bottom))
        SignalIfNot_(this->GetUserCon() != 100);
}
