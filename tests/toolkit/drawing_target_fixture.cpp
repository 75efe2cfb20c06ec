/*
 * Holds an offscreen world as the current port for the object's lifetime and puts the port that
 * was current before it back at the end. Creation, port switch, target, white fill and normal
 * state follow one another in the constructor, and the destructor undoes them in reverse. Pixel
 * reads, fills and counts go with the world to the TestSupport helpers, and the search for a
 * bounding box is built on those reads. A global test environment is registered here too, so that
 * drawing is set up before the first test runs.
 */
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
    // On failure the constructor leaves the current port and the drawing target as they were;
    // tests ask IsMade().
    if (TbNewOffscreenInFormat(&fWorld, format, &bounds, colours, nullptr, 0) != noErr)
        return;
    // The port comes first, because UseNormalDrawingState is given no world and works on the
    // current port.
    gGDI.SetCurrentPort(fWorld);
    gGDI.SetDrawingTarget(nullptr, DC());
    Fill(kTestWhite);
    UseNormalDrawingState();
}

TDrawingTarget::~TDrawingTarget()
{
    // The DC belongs to the world, so the drawing layer must let go of it before the world is
    // disposed.
    if (fWorld != nullptr)
        gGDI.ReleaseDrawingTarget(DC());
    TbDisposeOffscreenWorld(fWorld);
    TbSetPort(fPortBefore);
}

HDC TDrawingTarget::DC() const
{
    return TestSupport::WorldDC(fWorld);
}

int TDrawingTarget::Width() const
{
    return TestSupport::WorldWidth(fWorld);
}

int TDrawingTarget::Height() const
{
    return TestSupport::WorldHeight(fWorld);
}

UInt32 TDrawingTarget::At(int x, int y) const
{
    return TestSupport::WorldPixelAt(fWorld, x, y);
}

UInt32 TDrawingTarget::ValueOf(const RGBColor& colour) const
{
    return TestSupport::WorldValueOf(fWorld, colour);
}

void TDrawingTarget::Fill(const RGBColor& colour)
{
    TestSupport::FillWorld(fWorld, colour);
}

int TDrawingTarget::Count(UInt32 value, const RECT& area) const
{
    return TestSupport::CountInWorld(fWorld, value, area);
}

RECT TDrawingTarget::BoundsOfOther(UInt32 background) const
{
    // The box starts inside out, so the first differing pixel sets all four sides: (3, 2) gives
    // {3, 2, 4, 3}.
    RECT box{Width(), Height(), 0, 0};
    for (int y = 0; y < Height(); ++y) {
        for (int x = 0; x < Width(); ++x) {
            if (At(x, y) == background)
                continue;
            box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
                       std::max<LONG>(box.bottom, y + 1)};
        }
    }
    // A pixel found makes right at least 1, so 0 means there was none.
    return box.right == 0 ? RECT{0, 0, 0, 0} : box;
}

std::string TDrawingTarget::Picture(UInt32 background) const
{
    return TestSupport::WorldPicture(fWorld, background);
}

CTabHandle NewTestColourTable()
{
    const RGBColor colours[] = {kTestBlack,          kTestWhite,          kTestRed,
                                kTestGreen,          kTestBlue,           {0, 0xFFFF, 0xFFFF},
                                {0xFFFF, 0, 0xFFFF}, {0xFFFF, 0xFFFF, 0}};
    const SInt32 count = SInt32(std::size(colours));
    // The handle holds the header up to ctTable plus one entry for each colour. ctSize is the last
    // index, not the count: 7 for these eight colours.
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

// GoogleTest owns and deletes the environment; the pointer exists only so that registration runs
// during static initialisation.
[[maybe_unused]] testing::Environment* const sStartup = testing::AddGlobalTestEnvironment(new TDrawingStartup);

} // namespace
