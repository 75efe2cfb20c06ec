/*
 * Gives a test an offscreen world as the current port and passes questions about its pixels to the
 * TestSupport helpers. The constructor notes the port it found and the destructor puts it back, so
 * nested worlds must end in reverse order. Check IsMade first: the other methods pass the world on
 * without looking.
 */
#include "drawing_world_fixture.h"

#include <cstring>

TestWorld::TestWorld(OSType format, const QDRect& bounds, CTabHandle colours)
    : fPortBefore(TbGetCurrentPort())
{
    // On failure the current port stays as it was and nothing is filled.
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
    return TestSupport::WorldWidth(fWorld);
}

int TestWorld::Height() const
{
    return TestSupport::WorldHeight(fWorld);
}

UInt32 TestWorld::At(int x, int y) const
{
    return TestSupport::WorldPixelAt(fWorld, x, y);
}

UInt32 TestWorld::ValueOf(const RGBColor& colour) const
{
    return TestSupport::WorldValueOf(fWorld, colour);
}

void TestWorld::Fill(const RGBColor& colour)
{
    TestSupport::FillWorld(fWorld, colour);
}

int TestWorld::Count(UInt32 value, const RECT& area) const
{
    return TestSupport::CountInWorld(fWorld, value, area);
}

int TestWorld::CountOther(UInt32 value, const RECT& area) const
{
    return (area.right - area.left) * (area.bottom - area.top) - Count(value, area);
}

std::string TestWorld::Picture(UInt32 background) const
{
    return TestSupport::WorldPicture(fWorld, background);
}

DWORD GdiObjectCount()
{
    return GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
}
