#include "drawing_target_fixture.h"

#include "toolbox/TbMemory.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UDrawingUtils.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

TDrawingTarget::TDrawingTarget(OSType format, const QDRect& bounds, CTabHandle colours)
    : fPortBefore(TbGetCurrentPort())
{
    if (TbNewOffscreenInFormat(&fWorld, format, &bounds, colours, nullptr, 0) != noErr)
        return;
    gGDI.SetCurrentPort(fWorld);
    gGDI.SetDrawingTarget(nullptr, DC());
    Fill(kTestWhite);
    UseNormalDrawingState();
}

TDrawingTarget::~TDrawingTarget()
{
    if (fWorld != nullptr)
        gGDI.ReleaseDrawingTarget(DC());
    TbDisposeOffscreenWorld(fWorld);
    TbSetPort(fPortBefore);
}

HDC TDrawingTarget::DC() const
{
    return reinterpret_cast<HDC>(TbGetPortDeviceContext(fWorld));
}

int TDrawingTarget::Width() const
{
    const PixelMap& map = **TbGetWorldPixels(fWorld);
    return map.bounds.right - map.bounds.left;
}

int TDrawingTarget::Height() const
{
    const PixelMap& map = **TbGetWorldPixels(fWorld);
    return map.bounds.bottom - map.bounds.top;
}

UInt32 TDrawingTarget::At(int x, int y) const
{
    PixMapHandle pixels = TbGetWorldPixels(fWorld);
    const PixelMap& map = **pixels;
    const Ptr row = TbGetPixelsAddress(pixels) + y * (map.rowBytes & kRowBytesMask);
    UInt32 value = 0;
    std::memcpy(&value, row + x * map.pixelSize / 8, std::size_t(map.pixelSize / 8));
    return map.pixelSize == 32 ? value & 0x00FFFFFF : value;
}

UInt32 TDrawingTarget::ValueOf(const RGBColor& colour) const
{
    switch ((**TbGetWorldPixels(fWorld)).pixelFormat) {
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

void TDrawingTarget::Fill(const RGBColor& colour)
{
    HBRUSH brush = CreateSolidBrush(RGB(colour.red >> 8, colour.green >> 8, colour.blue >> 8));
    const RECT all{0, 0, Width(), Height()};
    FillRect(DC(), &all, brush);
    DeleteObject(brush);
}

int TDrawingTarget::Count(UInt32 value, const RECT& area) const
{
    int found = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x)
            found += At(x, y) == value ? 1 : 0;
    }
    return found;
}

RECT TDrawingTarget::BoundsOfOther(UInt32 background) const
{
    RECT box{Width(), Height(), 0, 0};
    for (int y = 0; y < Height(); ++y) {
        for (int x = 0; x < Width(); ++x) {
            if (At(x, y) == background)
                continue;
            box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
                       std::max<LONG>(box.bottom, y + 1)};
        }
    }
    return box.right == 0 ? RECT{0, 0, 0, 0} : box;
}

std::string TDrawingTarget::Picture(UInt32 background) const
{
    std::string text;
    for (int y = 0; y < Height(); ++y) {
        for (int x = 0; x < Width(); ++x)
            text += At(x, y) == background ? '.' : '#';
        text += '\n';
    }
    return text;
}

CTabHandle NewTestColourTable()
{
    const RGBColor colours[] = {kTestBlack,          kTestWhite,          kTestRed,
                                kTestGreen,          kTestBlue,           {0, 0xFFFF, 0xFFFF},
                                {0xFFFF, 0, 0xFFFF}, {0xFFFF, 0xFFFF, 0}};
    const SInt32 count = SInt32(std::size(colours));
    auto table = reinterpret_cast<CTabHandle>(
        TbNewHandle(SInt32(offsetof(ColourTable, ctTable)) + count * SInt32(sizeof(ColourSpec))));
    (**table).ctSeed = TbGetColorTableSeed();
    (**table).ctSize = SInt16(count - 1);
    for (SInt32 i = 0; i < count; ++i)
        (**table).ctTable[i] = ColourSpec{SInt16(i), colours[i]};
    return table;
}

#include "toolkit/UStandardFonts.h"

#include <gtest/gtest.h>

namespace {

// What the main routine does before any drawing: the drawing globals, the
// standard fonts, and colour drawing on.
class TDrawingStartup : public testing::Environment {
public:
    void SetUp() override
    {
        InitDrawingGlobals(gDrawingGlobals);
        ChooseStandardFonts();
        SetDrawingFeature(kDrawingFeatureColour, true);
    }
};

[[maybe_unused]] testing::Environment* const sStartup = testing::AddGlobalTestEnvironment(new TDrawingStartup);

} // namespace
