/*
 * Keeps a Win32 icon in a toolbox handle together with its bounds, draws it through the current
 * port and frees both. The handle owns the native icon from creation until TbDisposeColorIcon, so
 * the icon must not be destroyed elsewhere in between.
 */
#include "toolbox/TbColourIcons.h"

#include "toolbox/TbMemory.h"
#include "toolbox/TbPorts.h"
#include "toolbox/w_TbColourIcons.h"
#include "toolbox/w_TbPortDrawing.h"

namespace {

// The icon's size, from the bitmaps behind it (which GetIconInfo hands over).
SIZE SizeOf(HICON icon)
{
    // Stays 0 by 0 when the icon cannot be examined.
    SIZE size{0, 0};
    ICONINFO info{};
    if (!GetIconInfo(icon, &info))
        return size;
    BITMAP bitmap{};
    if (info.hbmColor != nullptr && GetObjectA(info.hbmColor, sizeof(bitmap), &bitmap) != 0) {
        size = SIZE{bitmap.bmWidth, bitmap.bmHeight};
    } else if (info.hbmMask != nullptr && GetObjectA(info.hbmMask, sizeof(bitmap), &bitmap) != 0) {
        // A monochrome icon's mask holds the AND and the XOR image, one above the other.
        size = SIZE{bitmap.bmWidth, bitmap.bmHeight / 2};
    }
    // GetIconInfo makes new bitmaps on each call, which would leak if not deleted here.
    if (info.hbmColor != nullptr)
        DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr)
        DeleteObject(info.hbmMask);
    return size;
}

} // namespace

// Takes over the icon even on failure: if no handle can be made the icon is destroyed, so the
// caller must not do it again.
CIconHandle TbColorIconFromNative(HICON icon)
{
    if (icon == nullptr)
        return nullptr;
    auto handle = reinterpret_cast<CIconHandle>(TbNewHandle(sizeof(ColourIcon)));
    if (handle == nullptr) {
        DestroyIcon(icon);
        return nullptr;
    }
    const SIZE size = SizeOf(icon);
    (**handle).iconBounds = QDRect{0, 0, SInt16(size.cy), SInt16(size.cx)};
    (**handle).nativeIcon = reinterpret_cast<HICON__*>(icon);
    return handle;
}

CIconHandle TbGetColorIcon(SInt16 id)
{
    // MAKEINTRESOURCEA keeps only 16 unsigned bits, so -1 would ask for resource 65535.
    if (id <= 0)
        return nullptr;
    // Loaded without LR_SHARED, so the icon belongs to the caller and may be destroyed.
    auto icon = static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), IMAGE_ICON,
                                              0, 0, LR_DEFAULTSIZE | LR_DEFAULTCOLOR));
    return TbColorIconFromNative(icon);
}

void TbPlotColorIcon(const QDRect* rect, CIconHandle icon)
{
    // Empty rectangles must stop here, since DrawIconEx takes a zero width or height to mean the
    // icon's own size.
    if (icon == nullptr || *icon == nullptr || (**icon).nativeIcon == nullptr ||
        rect->left >= rect->right || rect->top >= rect->bottom)
        return;
    TPortDrawing drawing(TbGetCurrentPort());
    if (!drawing.IsReady())
        return;
    const RECT place = drawing.ClientRect(*rect);
    DrawIconEx(drawing.DC(), place.left, place.top, reinterpret_cast<HICON>((**icon).nativeIcon),
               place.right - place.left, place.bottom - place.top, 0, nullptr, DI_NORMAL);
}

void TbDisposeColorIcon(CIconHandle icon)
{
    if (icon == nullptr)
        return;
    // The icon goes first, while the handle that records it can still be read.
    if (*icon != nullptr && (**icon).nativeIcon != nullptr)
        DestroyIcon(reinterpret_cast<HICON>((**icon).nativeIcon));
    TbDisposeHandle(reinterpret_cast<Handle>(icon));
}
