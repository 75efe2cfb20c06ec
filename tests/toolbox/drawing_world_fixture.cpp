#include "drawing_world_fixture.h"

#include <cstring>

TestWorld::TestWorld(OSType format, const QDRect& bounds, CTabHandle colours)
    : fPortBefore(TbGetCurrentPort())
{
    if (TbNewOffscreenInFormat(&fWorld, format, &bounds, colours, nullptr, 0) != noErr)
        return;
    TbSetPort(fWorld);
    Fill(kTestWhite);
}

TestWorld::~TestWorld()
{
    TbDisposeOffscreenWorld(fWorld);
    TbSetPort(fPortBefore);
}

int TestWorld::Width() const
{
    return Pixels().bounds.right - Pixels().bounds.left;
}

int TestWorld::Height() const
{
    return Pixels().bounds.bottom - Pixels().bounds.top;
}

UInt32 TestWorld::At(int x, int y) const
{
    const PixelMap& map = Pixels();
    const Ptr row = TbGetPixelsAddress(TbGetWorldPixels(fWorld)) + y * (map.rowBytes & kRowBytesMask);
    UInt32 value = 0;
    std::memcpy(&value, row + x * map.pixelSize / 8, std::size_t(map.pixelSize / 8));
    return map.pixelSize == 32 ? value & 0x00FFFFFF : value;
}

UInt32 TestWorld::ValueOf(const RGBColor& colour) const
{
    switch (Pixels().pixelFormat) {
    case kPixelFormatBGRA:
        return UInt32(colour.red >> 8) << 16 | UInt32(colour.green >> 8) << 8 | UInt32(colour.blue >> 8);
    case kPixelFormatL555:
        return UInt32(colour.red >> 11) << 10 | UInt32(colour.green >> 11) << 5 | UInt32(colour.blue >> 11);
    case kPixelFormatL565:
        return UInt32(colour.red >> 11) << 11 | UInt32(colour.green >> 10) << 5 | UInt32(colour.blue >> 11);
    default: {
        PortPtr before = TbGetCurrentPort();
        TbSetPort(fWorld);
        const UInt32 index = UInt32(TbColorToIndex(&colour));
        TbSetPort(before);
        return index;
    }
    }
}

void TestWorld::Fill(const RGBColor& colour)
{
    HBRUSH brush = CreateSolidBrush(RGB(colour.red >> 8, colour.green >> 8, colour.blue >> 8));
    const RECT all{0, 0, Width(), Height()};
    FillRect(DC(), &all, brush);
    DeleteObject(brush);
}

int TestWorld::Count(UInt32 value, const RECT& area) const
{
    int found = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x)
            found += At(x, y) == value ? 1 : 0;
    }
    return found;
}

int TestWorld::CountOther(UInt32 value, const RECT& area) const
{
    return (area.right - area.left) * (area.bottom - area.top) - Count(value, area);
}

std::string TestWorld::Picture(UInt32 background) const
{
    std::string text;
    for (int y = 0; y < Height(); ++y) {
        for (int x = 0; x < Width(); ++x)
            text += At(x, y) == background ? '.' : '#';
        text += '\n';
    }
    return text;
}

DWORD GdiObjectCount()
{
    return GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
}
