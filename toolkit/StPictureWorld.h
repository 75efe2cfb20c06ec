// A stored picture drawn into pixels of its own: the world lives as long as
// the drawing, and the port that was current is current again afterwards.
// Drawing there first keeps a window from ever showing a half-drawn picture.
#pragma once

#include "toolbox/TbOffscreen.h"
#include "toolbox/TbPictures.h"
#include "toolbox/TbPorts.h"

class StPictureWorld {
public:
    explicit StPictureWorld(const QDRect& bounds) : mBefore(TbGetCurrentPort())
    {
        if (TbNewOffscreenWorld(&mWorld, 0, &bounds, nullptr, nullptr, 0) != noErr)
            mWorld = nullptr;
    }
    ~StPictureWorld()
    {
        TbSetPort(mBefore);
        TbDisposeOffscreenWorld(mWorld);
    }
    StPictureWorld(const StPictureWorld&) = delete;
    StPictureWorld& operator=(const StPictureWorld&) = delete;

    bool IsMade() const { return mWorld != nullptr; }
    HDC__* DC() const { return TbGetPortDeviceContext(mWorld); }

    void Draw(PicHandle picture, const QDRect& bounds)
    {
        TbSetPort(mWorld);
        TbDrawPicture(picture, &bounds);
        TbSetPort(mBefore);
    }

private:
    PortPtr mBefore;
    WorldPtr mWorld = nullptr;
};
