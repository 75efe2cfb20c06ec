// Many cycles of making, drawing with and freeing every kind of drawing
// object leave the process with the GDI objects it had.
#include "compiled_resources_fixture.h"
#include "drawing_world_fixture.h"
#include "gdi_object_counter_fixture.h"

#include "toolbox/TbDrawing.h"
#include "toolbox/TbResources.h"
#include "toolbox/w_TbColourIcons.h"

#include <gtest/gtest.h>

namespace {

// Makes, uses and frees one of each kind of object inside a new world of the given format. The
// world is declared first and so is destroyed last, after all that was drawn into it. A failed
// assertion leaves only this function; the calling loop goes on.
void OneCycleOfEverything(OSType format, PicHandle picture)
{
    TestWorld world(format, QDRect{0, 0, 24, 24});
    ASSERT_TRUE(world.IsMade());

    RgnHandle a = TbNewRegion(), b = TbNewRegion();
    TbSetRegionToRect(a, 0, 0, 10, 10);
    TbSetRegionToRect(b, 5, 5, 15, 15);
    // In both calls the region that takes the result is also an operand, so a result replaces a
    // region that is still being read.
    TbUnionRegions(a, b, a);
    TbSubtractRegions(a, b, b);
    const Pattern grey{{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};
    TbSetPenPattern(&grey);
    TbPaintRegion(a);
    TbSetPenSize(2, 2);
    TbFrameRegion(b);
    TbInvertRegion(a);
    TbSetClipRegion(b);
    TbDisposeRegion(a);
    TbDisposeRegion(b);
    const QDRect all{0, 0, 24, 24};
    // Opens the clip to the whole world again; otherwise the drawing below would stay confined to
    // the small region set above.
    TbClipToRect(&all);

    PolyHandle polygon = TbOpenPolygon();
    // Lines drawn while the polygon is open are recorded in it; the single line after its disposal
    // is drawn straight into the world.
    TbLineTo(20, 3);
    TbLineTo(3, 20);
    TbLineTo(0, 0);
    TbClosePolygon();
    TbPaintPolygon(polygon);
    TbFramePolygon(polygon);
    TbDisposePolygon(polygon);
    TbLineTo(23, 23);

    const QDRect destination{1, 1, 23, 23};
    TbDrawPicture(picture, &destination);

    // LoadIcon gives a shared system icon that must not be destroyed, so a copy is handed over
    // instead.
    CIconHandle icon = TbColorIconFromNative(CopyIcon(LoadIconA(nullptr, MAKEINTRESOURCEA(32512))));
    TbPlotColorIcon(&destination, icon);
    TbDisposeColorIcon(icon);

    FontMetrics metrics;
    TbGetFontMetrics(&metrics);
    TbTextWidth("leak", 0, 4);

    DrawingPort port{};
    TbOpenPort(&port);
    TbClosePort(&port);
}

// Shows that the counter rises and falls with real objects. The leak test compares two counts for
// equality, and a counter that saw nothing would pass it.
TEST(DrawingLeaks, TheCounterSeesWhatIsMadeAndFreed)
{
    ASSERT_TRUE(GdiObjectCounter::Install());
    const std::size_t before = GdiObjectCounter::LiveHandles();
    RgnHandle region = TbNewRegion();
    WorldPtr world = nullptr;
    const QDRect bounds{0, 0, 4, 4};
    ASSERT_EQ(TbNewOffscreenInFormat(&world, kPixelFormatBGRA, &bounds, nullptr, nullptr, 0), noErr);
    // A region; the world's bitmap, context, and its port's visible and clip regions.
    EXPECT_EQ(GdiObjectCounter::LiveHandles(), before + 5);
    TbDisposeRegion(region);
    TbDisposeOffscreenWorld(world);
    EXPECT_EQ(GdiObjectCounter::LiveHandles(), before);
}

TEST(DrawingLeaks, NoGdiObjectIsLeftBehind)
{
    ASSERT_TRUE(GdiObjectCounter::Install());
    const SInt16 fixture = CompiledResources::OpenFixture();
    ASSERT_GT(fixture, 0);
    PicHandle drawing = TbGetPicture(402), image = TbGetPicture(400);
    ASSERT_NE(drawing, nullptr);
    ASSERT_NE(image, nullptr);
    PortPtr before = TbGetCurrentPort();

    // The first cycle may make what is kept for the whole run (the standard
    // colour table, the font list, Wine's own caches).
    for (OSType format : {kPixelFormatBGRA, kPixelFormatL565, kPixelFormatIndexed8})
        OneCycleOfEverything(format, drawing);
    // Both baselines are taken after the warming-up cycles, so objects kept for the whole run are
    // already in them.
    const DWORD start = GdiObjectCount();
    const std::size_t live = GdiObjectCounter::LiveHandles();
    for (int cycle = 0; cycle < 100; ++cycle) {
        // Even cycles draw the image and odd ones the drawing, so each of the four formats meets
        // both pictures 50 times.
        for (OSType format : {kPixelFormatBGRA, kPixelFormatL555, kPixelFormatL565, kPixelFormatIndexed8})
            OneCycleOfEverything(format, cycle % 2 ? drawing : image);
    }
    EXPECT_EQ(GdiObjectCounter::LiveHandles(), live);
    EXPECT_EQ(GdiObjectCount(), start) << "as Windows counts them (Wine always answers 0)";
    TbSetPort(before);
    TbCloseResourceFile(fixture);
}

} // namespace
