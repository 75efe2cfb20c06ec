// A 32-bit offscreen world that is the current port and the drawing layer's
// target while it lives, filled white, black on white with the pen normal.
#pragma once

#include "support/offscreen_pixels.h"
#include "toolbox/TbOffscreen.h"
#include "toolbox/TbPorts.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UDrawingUtils.h"

#include <windows.h>

namespace TestSupport {

class TDrawingWorld {
public:
    TDrawingWorld(SInt16 width, SInt16 height) : fPortBefore(TbGetCurrentPort())
    {
        const QDRect bounds{0, 0, height, width};
        if (TbNewOffscreenInFormat(&fWorld, kPixelFormatBGRA, &bounds, nullptr, nullptr, 0) != noErr)
            return;
        gGDI.SetCurrentPort(fWorld);
        gGDI.SetDrawingTarget(nullptr, WorldDC(fWorld));
        FillWorld(fWorld, kTestWhite);
        UseNormalDrawingState();
    }
    ~TDrawingWorld()
    {
        if (fWorld != nullptr)
            gGDI.ReleaseDrawingTarget(WorldDC(fWorld));
        TbDisposeOffscreenWorld(fWorld);
        TbSetPort(fPortBefore);
    }
    TDrawingWorld(const TDrawingWorld&) = delete;
    TDrawingWorld& operator=(const TDrawingWorld&) = delete;

    bool IsMade() const { return fWorld != nullptr; }
    // Makes this world the port and target again, after another was made.
    void MakeCurrent()
    {
        gGDI.SetCurrentPort(fWorld);
        gGDI.SetDrawingTarget(nullptr, WorldDC(fWorld));
    }
    bool IsInked(int x, int y) const { return WorldPixelAt(fWorld, x, y) != kWhiteValue; }
    UInt32 At(int x, int y) const { return WorldPixelAt(fWorld, x, y); }
    // Pixels that are not white in the area.
    int InkIn(const RECT& area) const
    {
        return (area.right - area.left) * (area.bottom - area.top) - CountInWorld(fWorld, kWhiteValue, area);
    }
    int InkAll() const { return InkIn(RECT{0, 0, WorldWidth(fWorld), WorldHeight(fWorld)}); }
    std::string Picture() const { return WorldPicture(fWorld, kWhiteValue); }

    static constexpr UInt32 kWhiteValue = 0xFFFFFF;

private:
    WorldPtr fWorld = nullptr;
    PortPtr fPortBefore = nullptr;
};

} // namespace TestSupport
