// The drawing layer holds no more GDI objects after thousands of drawing
// operations than before them.
#include "drawing_target_fixture.h"
#include "gdi_census_fixture.h"

#include "toolbox/TbDrawing.h"
#include "toolkit/IndUtilitiesDrawing.h"
#include "toolkit/LDrawingStateSavers.h"
#include "toolkit/LGDIPolygon.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UDrawingUtils.h"
#include "toolkit/UScreenDepth.h"
#include "toolkit/UStandardFonts.h"
#include "toolkit/UTextTraits.h"

#include <gtest/gtest.h>

namespace {

constexpr Pattern kPatterns[] = {
    {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    {{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}},
    {{0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22}},
};
constexpr RGBColor kColours[] = {kTestRed, kTestGreen, kTestBlue, kTestBlack};
// Has to match the switch in Operation: cases 0 to 14, with the default standing for 15. A smaller
// number would leave the last cases out unnoticed.
constexpr int kKindsOfOperation = 16;
constexpr int kFontSizes = 24;

// One drawing operation of many kinds, chosen by n.
void Operation(int n, TDrawingTarget& a, TDrawingTarget& b)
{
    // x and y stay within 0 to 49, so r ends at 62 and 58 at the most and fits in the worlds of 64
    // by 64.
    const SInt16 x = SInt16(n % 50), y = SInt16((n / 50) % 50);
    const QDRect r{y, x, SInt16(y + 9), SInt16(x + 13)};
    switch (n % kKindsOfOperation) {
    case 0: gGDI.SetForegroundColor(kColours[n % 4]); gGDI.DrawLineTo(x, y); break;
    case 1: gGDI.SetPenThickness(SInt16(n % 3), SInt16(n % 4)); gGDI.OutlineRect(r); break;
    case 2: gGDI.ApplyPenState(kPatterns[n % 3]); gGDI.FillRectWithPen(r); break;
    case 3: gGDI.FillRectWithPattern(r, kPatterns[(n / 3) % 3]); gGDI.EraseRectToBackground(r); break;
    case 4: gGDI.InvertRectangle(r); gGDI.PaintEllipse(r); gGDI.OutlineEllipse(r); break;
    case 5: {
        // Within one case n % 16 is fixed, so n % 2 would be the same each time. Dividing by the
        // number of kinds gives the round instead: n = 5 makes a Toolbox polygon, n = 21 the other
        // kind.
        LGDIPolygon polygon((n / kKindsOfOperation) % 2 == 0);
        gGDI.DrawLineTo(x + 10, y);
        gGDI.DrawLineTo(x, y + 10);
        polygon.ClosePolygon();
        polygon.FillPolygon();
        polygon.OutlinePolygon();
        break;
    }
    case 6: gGDI.SetTextSize(SInt16(8 + (n / kKindsOfOperation) % kFontSizes)); gGDI.DrawTextAtPen(LString255("Sirius").AsStringPtr()); break;
    case 7: gGDI.MeasureText(LString255("Canopus").AsStringPtr()); UTextTraits::ApplyTextTraits(0); break;
    case 8: {
        const int state = gGDI.SaveDeviceContext();
        // The colour changes between save and restore, so a pen is replaced while the saved state
        // still refers to the old one, an order that could easily leak or delete twice.
        gGDI.SetForegroundColor(kColours[(n / 8) % 4]);
        gGDI.DrawLineTo(x, y + 3);
        gGDI.RestoreDeviceContext(state);
        break;
    }
    // Moves the drawing between two DCs of different formats, so the pen and brush in use must be
    // let go of again and again.
    case 9: gGDI.SetDrawingTarget(nullptr, (n / kKindsOfOperation) % 2 ? a.DC() : b.DC()); break;
    case 10: {
        LSavedColorPenState keep;
        gGDI.SetPenTransferMode(SInt16(n % 16));
        gGDI.DrawLineBy(3, 3);
        break;
    }
    // The icon and the bitmap come in one round of eight: n = 11, then n = 139.
    case 11: if ((n / kKindsOfOperation) % 8 == 0) gGDI.DrawColorIcon(8020, r); break;
    case 12: if ((n / kKindsOfOperation) % 8 == 0) gGDI.DrawWin32Bitmap(200, r); break;
    case 13: DrawBevelBox(r); break;
    case 14: DrawTextBox("Betelgeuse Rigel Bellatrix", 26, r, teCenter); break;
    default: {
        // Remembered before the release, since afterwards the layer has no DC to give. The font
        // metrics are asked for in between, without one.
        HDC dc = gGDI.GetCurrentDC();
        gGDI.ReleaseDrawingTarget(dc);
        FontMetrics metrics;
        gGDI.GetFontMetrics(metrics);
        gGDI.SetDrawingTarget(nullptr, dc);
        break;
    }
    }
}

TEST(DrawingLayerObjects, TenThousandMixedOperationsLeaveTheObjectCountFlat)
{
    SetScreenDepthForTesting(32);
    TDrawingTarget a(kPixelFormatBGRA, QDRect{0, 0, 64, 64});
    TDrawingTarget b(kPixelFormatL565, QDRect{0, 0, 64, 64});
    gGDI.SetCurrentFontName(gInterfaceFontName.AsStringPtr());
    // Once round every operation and font size first: fonts and the
    // system's own objects made on first use stay.
    for (int n = 0; n < kKindsOfOperation * kFontSizes * 2; ++n)
        Operation(n, a, b);
    // Letting go of the target drops the pen and brush in use. Both counts are taken in this
    // state, so neither depends on what the last operation had selected.
    gGDI.SetDrawingTarget(nullptr, nullptr);
    const std::size_t before = LiveGdiObjects();
    // A census that answered 0 throughout would make the comparison below pass without showing
    // anything.
    ASSERT_GT(before, 0u);

    // Starts again from n = 0 and makes 625 rounds of the 16 kinds, so even one object lost per
    // round would stand out clearly.
    for (int n = 0; n < 10000; ++n)
        Operation(n, a, b);
    gGDI.SetDrawingTarget(nullptr, nullptr);
    EXPECT_EQ(LiveGdiObjects(), before);
    gGDI.SetDrawingTarget(nullptr, b.DC());
    SetScreenDepthForTesting(0);
}

} // namespace
