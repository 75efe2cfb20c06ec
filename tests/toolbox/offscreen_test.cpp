// Offscreen worlds: their pixel memory is their DIB section, seen the same
// through GDI and through the pixel map, in each of the four formats; their
// colour tables; and what they do with bad requests.
#include "drawing_world_fixture.h"

#include "support/same_rect.h"
#include "toolbox/TbDrawing.h"
#include "toolbox/TbMemory.h"
#include "toolbox/TbOffscreen.h"
#include "toolbox/TbPorts.h"
#include "toolbox/TbRegions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

struct FormatCase {
    OSType format;
    SInt16 pixelSize;
    // A colour and what GDI stores for it.
    RGBColor colour;
    UInt32 stored;
};

// GDI is handed the top 8 bits of each component and keeps the top 5 or 6 of those. For 5-6-5, red
// 0xF800 becomes 31, green 0x0C00 becomes 0x0C >> 2 = 3 and blue 0x8000 becomes 16. The three
// differ, so swapped channels would show.
const FormatCase kFormats[] = {
    {kPixelFormatBGRA, 32, {0x1200, 0x3400, 0x5600}, 0x00123456},
    {kPixelFormatL555, 16, {0xF800, 0x0800, 0x8000}, (31u << 10) | (1u << 5) | 16u},
    {kPixelFormatL565, 16, {0xF800, 0x0C00, 0x8000}, (31u << 11) | (3u << 5) | 16u},
};

TEST(OffscreenWorlds, GdiDrawingIsSeenInThePixelMemoryAtTheRowAndColumn)
{
    for (const FormatCase& test : kFormats) {
        SCOPED_TRACE(testing::Message() << "format 0x" << std::hex << test.format);
        TestWorld world(test.format, QDRect{0, 0, 5, 7});
        ASSERT_TRUE(world.IsMade());
        const PixelMap& map = world.Pixels();
        EXPECT_EQ(map.pixelSize, test.pixelSize);
        EXPECT_EQ(map.pixelFormat, test.format);
        // Rows are padded to whole 4-byte units: 7 pixels of 16 bits are 14 bytes and give (14 +
        // 3) / 4 * 4 = 16, while 7 pixels of 32 bits fill 28 exactly.
        EXPECT_EQ(map.rowBytes & kRowBytesMask, (7 * test.pixelSize / 8 + 3) / 4 * 4);
        EXPECT_NE(map.rowBytes & 0x8000, 0) << "rowBytes of a pixel map carries its flag";

        SetPixelV(world.DC(), 6, 3, RGB(test.colour.red >> 8, test.colour.green >> 8, test.colour.blue >> 8));
        const Ptr base = TbGetPixelsAddress(TbGetWorldPixels(world.World()));
        // Column 6 of row 3, found by hand: 3 * 16 + 6 * 2 = 60 bytes in at 16 bits, 3 * 28 + 6 *
        // 4 = 108 at 32. The stride has to be masked, or the flag in rowBytes would throw the
        // address far off.
        const Ptr pixel = base + 3 * (map.rowBytes & kRowBytesMask) + 6 * test.pixelSize / 8;
        UInt32 stored = 0;
        // Copies just the pixel's own bytes into the low end of a zeroed value, as Windows is
        // little-endian, so a 16-bit pixel compares without its neighbour's bits.
        std::memcpy(&stored, pixel, std::size_t(test.pixelSize / 8));
        EXPECT_EQ(stored, test.stored);

        DIBSECTION section{};
        // The pixel pointer that GDI itself reports must be the one the pixel map hands out; equal
        // contents alone could come from a copy.
        ASSERT_NE(GetObjectA(TbGetPortBitmap(world.World()), sizeof(section), &section), 0);
        EXPECT_EQ(section.dsBm.bmBits, base) << "the pixel map's pixels are the DIB section's";
        EXPECT_EQ(section.dsBmih.biHeight, 5) << "rows run top to bottom";
        EXPECT_EQ(GetCurrentObject(world.DC(), OBJ_BITMAP),
                  reinterpret_cast<HGDIOBJ>(TbGetPortBitmap(world.World())));
    }
}

TEST(OffscreenWorlds, AnEightBitWorldStoresTheIndexOfTheNearestColourOfItsTable)
{
    TestWorld world(kPixelFormatIndexed8, QDRect{0, 0, 4, 4});
    ASSERT_TRUE(world.IsMade());
    ASSERT_EQ(world.Pixels().pixelSize, 8);
    for (SInt32 index : {0, 1, 100, 215, 216, 255}) {
        RGBColor colour;
        // Takes a colour from the table, draws it through GDI and expects the same index in
        // memory. This holds only while the bitmap's colour table in GDI agrees with the world's
        // own.
        TbIndexToColor(index, &colour);
        SetPixelV(world.DC(), 1, 2, RGB(colour.red >> 8, colour.green >> 8, colour.blue >> 8));
        EXPECT_EQ(world.At(1, 2), UInt32(index)) << "index " << index;
        EXPECT_EQ(TbColorToIndex(&colour), index);
    }
}

// A table of n greys, in memory order, as the program builds them.
CTabHandle NewGreyTable(int n, SInt32 seed)
{
    // The block is an 8-byte header and 8 bytes an entry, so 16 greys take 136 bytes. The caller
    // owns the handle and must dispose it. At least two entries are needed, as the grey step
    // divides by n - 1.
    auto table = reinterpret_cast<CTabHandle>(TbNewHandle(8 + 8 * n));
    (**table).ctSeed = seed;
    (**table).ctSize = SInt16(n - 1);
    for (int i = 0; i < n; ++i) {
        // Spreads the greys evenly with both ends exact: for n = 16 the step is 0xFFFF / 15 =
        // 0x1111, so entry 3 is 0x3333 and entry 15 is 0xFFFF.
        const UInt16 level = UInt16(i * 0xFFFF / (n - 1));
        (**table).ctTable[i] = ColourSpec{SInt16(i), RGBColor{level, level, level}};
    }
    return table;
}

TEST(OffscreenWorlds, AWorldKeepsItsOwnCopyOfTheColourTableWithTheSameSeed)
{
    CTabHandle greys = NewGreyTable(16, 4321);
    {
        TestWorld world(kPixelFormatIndexed8, QDRect{0, 0, 2, 2}, greys);
        ASSERT_TRUE(world.IsMade());
        CTabHandle own = world.Pixels().pmTable;
        ASSERT_NE(own, greys);
        EXPECT_EQ((**own).ctSeed, 4321);
        EXPECT_EQ((**own).ctSize, 15);
        (**greys).ctTable[3].rgb = RGBColor{0xFFFF, 0, 0};     // the caller's table may change

        // Index to colour to index gives every index back.
        for (SInt32 index = 0; index < 16; ++index) {
            RGBColor colour;
            TbIndexToColor(index, &colour);
            // Entry 3 is the telling one: the caller's is red by now, yet the world must still
            // answer 0x3333.
            EXPECT_EQ(colour.red, UInt16(index * 0xFFFF / 15));
            EXPECT_EQ(TbColorToIndex(&colour), index);
        }
        // Starts as a colour other than black, so the check shows that an index one past the last
        // entry overwrites it with black and does not leave it alone.
        RGBColor beyond{1, 2, 3};
        TbIndexToColor(16, &beyond);
        EXPECT_EQ(beyond, (RGBColor{0, 0, 0}));
        // No entry equals 0xFE00. It lies 0x1FF below entry 15 and 0xF12 above entry 14 (0xEEEE),
        // so 15 is the nearest.
        const RGBColor nearlyWhite{0xFE00, 0xFE00, 0xFE00};
        EXPECT_EQ(TbColorToIndex(&nearlyWhite), 15);
    }
    TbDisposeHandle(reinterpret_cast<Handle>(greys));
}

TEST(OffscreenWorlds, ATableThatClaimsMoreEntriesThanItHoldsIsReadOnlyAsFarAsItGoes)
{
    // The block has room for 4 entries, 8 + 4 * 8 = 40 bytes, but its header is about to claim
    // 201. The handle's size has to win over ctSize, which gives a last index of 3, or the copy
    // would read past the block.
    CTabHandle short4 = NewGreyTable(4, 77);
    (**short4).ctSize = 200;
    {
        TestWorld world(kPixelFormatIndexed8, QDRect{0, 0, 2, 2}, short4);
        ASSERT_TRUE(world.IsMade());
        EXPECT_EQ((**world.Pixels().pmTable).ctSize, 3);
        EXPECT_EQ((**world.Pixels().pmTable).ctSeed, 77);
    }
    TbDisposeHandle(reinterpret_cast<Handle>(short4));
}

TEST(OffscreenWorlds, WorldsWithoutATableShareTheStandardColoursAndSeed)
{
    TestWorld first(kPixelFormatIndexed8, QDRect{0, 0, 2, 2});
    TestWorld second(kPixelFormatIndexed8, QDRect{0, 0, 3, 3});
    ASSERT_TRUE(first.IsMade() && second.IsMade());
    EXPECT_EQ((**first.Pixels().pmTable).ctSize, 255);
    EXPECT_EQ((**first.Pixels().pmTable).ctSeed, (**second.Pixels().pmTable).ctSeed);
    EXPECT_NE(TbGetColorTableSeed(), TbGetColorTableSeed()) << "each seed is new";

    // Round trip over the whole standard table.
    for (SInt32 index = 0; index < 256; ++index) {
        RGBColor colour;
        TbIndexToColor(index, &colour);
        // The round trip also needs a standard table without duplicates: of two equal colours the
        // search could give back just one index.
        EXPECT_EQ(TbColorToIndex(&colour), index);
    }
}

TEST(OffscreenWorlds, DirectPixelWorldsHaveATableWithoutEntries)
{
    TestWorld world(kPixelFormatBGRA, QDRect{0, 0, 2, 2});
    ASSERT_TRUE(world.IsMade());
    ASSERT_NE(world.Pixels().pmTable, nullptr);
    // ctSize is the last index, so -1 stands for no entries. The handle itself still exists, so
    // code can follow pmTable without asking for the format first.
    EXPECT_EQ((**world.Pixels().pmTable).ctSize, -1);
}

TEST(OffscreenWorlds, BoundsGiveThePortAndPixelRectanglesAndTheOriginMovesBoth)
{
    TestWorld world(kPixelFormatBGRA, QDRect{10, 20, 30, 60});
    ASSERT_TRUE(world.IsMade());
    EXPECT_EQ(world.Width(), 40);
    EXPECT_EQ(world.Height(), 20);
    EXPECT_TRUE(SameRect(world.World()->portRect, world.Pixels().bounds));
    EXPECT_EQ(world.World()->portVersion & 0xC000, 0xC000) << "a colour port";

    // The origin is given as h, then v. Both rectangles keep their size of 40 by 20 and move to
    // it: right becomes -5 + 40 = 35 and bottom 100 + 20 = 120. The visible region has to follow,
    // as it is in the same local coordinates.
    TbSetPortOrigin(-5, 100);
    EXPECT_EQ(world.World()->portRect.left, -5);
    EXPECT_EQ(world.World()->portRect.top, 100);
    EXPECT_EQ(world.World()->portRect.right, 35);
    EXPECT_EQ(world.Pixels().bounds.left, -5);
    EXPECT_EQ(world.Pixels().bounds.bottom, 120);
    EXPECT_EQ((**world.World()->visRgn).rgnBBox.top, 100);

    // Local (-5 + 3, 100 + 2) is the pixel (3, 2).
    RgnHandle dot = TbNewRegion();
    TbSetRegionToRect(dot, -2, 102, -1, 103);
    TbPaintRegion(dot);
    TbDisposeRegion(dot);
    EXPECT_EQ(world.At(3, 2), 0u);
    EXPECT_EQ(world.CountOther(world.ValueOf(kTestWhite), RECT{0, 0, 40, 20}), 1);
}

TEST(OffscreenWorlds, BadRequestsAreRefusedWithoutAWorld)
{
    const QDRect good{0, 0, 10, 10};
    const QDRect empty{0, 0, 0, 10};
    // One row of 4097 pixels takes 16388 bytes at 32 bits but 4100 at 8 bits once padded, so the
    // same rectangle can be refused in one format and accepted in another.
    const QDRect tooWide{0, 0, 1, 4097};
    struct Case {
        OSType format;
        const QDRect* bounds;
    } cases[] = {{FourCharCode("RGBA"), &good}, {24, &good}, {kPixelFormatBGRA, &empty},
                 {kPixelFormatBGRA, &tooWide}};
    for (const Case& test : cases) {
        // A start value other than null, so the check below shows that a refused request clears
        // the caller's pointer.
        WorldPtr world = reinterpret_cast<WorldPtr>(1);
        EXPECT_EQ(TbNewOffscreenInFormat(&world, test.format, test.bounds, nullptr, nullptr, 0), paramErr);
        EXPECT_EQ(world, nullptr);
    }
    WorldPtr world = nullptr;
    EXPECT_EQ(TbNewOffscreenWorld(&world, 12, &good, nullptr, nullptr, 0), paramErr);
    // 4096 pixels of 8 bits fit in a row where 32 bits do not.
    EXPECT_EQ(TbNewOffscreenInFormat(&world, kPixelFormatIndexed8, &tooWide, nullptr, nullptr, 0), noErr);
    TbDisposeOffscreenWorld(world);
}

TEST(OffscreenWorlds, DepthsAndTheScreensOwnFormatGiveSupportedFormats)
{
    const QDRect bounds{0, 0, 2, 2};
    // Depth 1 has no format of its own and gets an 8-bit indexed world. Depth 16 gives 5-5-5, not
    // 5-6-5.
    const std::pair<SInt16, OSType> depths[] = {{1, kPixelFormatIndexed8}, {8, kPixelFormatIndexed8},
                                                {16, kPixelFormatL555}, {32, kPixelFormatBGRA}};
    for (const auto& [depth, format] : depths) {
        WorldPtr world = nullptr;
        ASSERT_EQ(TbNewOffscreenWorld(&world, depth, &bounds, nullptr, nullptr, 0), noErr);
        EXPECT_EQ((**TbGetWorldPixels(world)).pixelFormat, format) << "depth " << depth;
        TbDisposeOffscreenWorld(world);
    }
    WorldPtr screenLike = nullptr;
    // Format 0 asks for the screen's own format. The answer depends on the display the test runs
    // on, so any of the four supported formats will do.
    ASSERT_EQ(TbNewOffscreenInFormat(&screenLike, 0, &bounds, nullptr, nullptr, 0), noErr);
    const OSType format = (**TbGetWorldPixels(screenLike)).pixelFormat;
    EXPECT_TRUE(format == kPixelFormatIndexed8 || format == kPixelFormatL555 || format == kPixelFormatL565 ||
                format == kPixelFormatBGRA);
    TbDisposeOffscreenWorld(screenLike);
}

TEST(OffscreenWorlds, DisposingTheCurrentWorldLeavesNoPortCurrent)
{
    PortPtr before = TbGetCurrentPort();
    WorldPtr world = nullptr;
    const QDRect bounds{0, 0, 4, 4};
    ASSERT_EQ(TbNewOffscreenInFormat(&world, kPixelFormatBGRA, &bounds, nullptr, nullptr, 0), noErr);
    EXPECT_EQ(TbGetCurrentPort(), before) << "a new world is not made current";
    TbSetCurrentWorld(world, nullptr);
    TbDisposeOffscreenWorld(world);
    // Disposal has to clear the current port when it is this world, or the next drawing call would
    // use a pointer to freed memory.
    EXPECT_EQ(TbGetCurrentPort(), nullptr);
    TbSetPort(before);
}

TEST(OffscreenWorlds, LockingAlwaysSucceedsAndTheAddressStays)
{
    TestWorld world(kPixelFormatL565, QDRect{0, 0, 3, 3});
    PixMapHandle pixels = TbGetWorldPixels(world.World());
    const Ptr address = TbGetPixelsAddress(pixels);
    EXPECT_TRUE(TbLockPixels(pixels));
    TbUnlockPixels(pixels);
    // Neither unlocking nor allowing a purge may move the memory, so an address taken before the
    // first lock stays good.
    TbAllowPurgePixels(pixels);
    EXPECT_TRUE(TbLockPixels(pixels));
    EXPECT_EQ(TbGetPixelsAddress(pixels), address);
    EXPECT_EQ((**pixels).baseAddr, address);
}

TEST(OffscreenWorlds, AWorldWhoseContextAndBitmapTheCallerDeletedIsStillDisposedCleanly)
{
    const DWORD before = GdiObjectCount();
    WorldPtr world = nullptr;
    const QDRect bounds{0, 0, 8, 8};
    ASSERT_EQ(TbNewOffscreenInFormat(&world, kPixelFormatBGRA, &bounds, nullptr, nullptr, 0), noErr);
    // The context goes first, because GDI does not delete a bitmap that is still selected into
    // one. Disposal then meets two handles that are already gone and must still release whatever
    // else the world holds.
    DeleteDC(reinterpret_cast<HDC>(TbGetPortDeviceContext(world)));
    DeleteObject(TbGetPortBitmap(world));
    TbDisposeOffscreenWorld(world);
    EXPECT_EQ(GdiObjectCount(), before);
}

// A world renewed for another pass of its size and format is the world it
// was, with its port and context as a new world's: nothing the last pass
// moved, clipped or set stays, but its pixels and memory do.
TEST(OffscreenWorlds, ARenewedWorldKeepsItsPixelsButNothingTheLastPassSet)
{
    const QDRect bounds{10, 20, 30, 60};
    WorldPtr world = nullptr;
    ASSERT_EQ(TbNewOffscreenInFormat(&world, kPixelFormatBGRA, &bounds, nullptr, nullptr, 0), noErr);
    const HDC dc = reinterpret_cast<HDC>(TbGetPortDeviceContext(world));
    const Ptr pixels = (**TbGetWorldPixels(world)).baseAddr;
    // 40 pixels of 4 bytes in 20 rows, 3200 bytes. The pattern is neither black nor white, so a
    // cleared or redrawn pixel can be told from it.
    std::memset(pixels, 0x5A, 40 * 4 * 20);
    // What a pass leaves: a moved origin, a narrow clip, a wide pen, and a
    // clip and a mapping in the context.
    const PortPtr before = TbGetCurrentPort();
    TbSetPort(world);
    TbSetPortOrigin(-5, 100);
    const QDRect narrow{100, -5, 101, -4};
    TbClipToRect(&narrow);
    world->pnSize = QDPoint{4, 4};
    TbSetPort(before);
    HRGN corner = CreateRectRgn(0, 0, 1, 1);
    SelectClipRgn(dc, corner);
    // SelectClipRgn works from a copy, so the region can be deleted at once.
    DeleteObject(corner);
    // If this shift stayed, the pixel named (30, 15) further down would land at (37, 22), below
    // the last of the 20 rows.
    SetViewportOrgEx(dc, 7, 7, nullptr);

    ASSERT_TRUE(TbRenewOffscreenWorld(world, kPixelFormatBGRA, &bounds));
    EXPECT_EQ(TbGetPortDeviceContext(world), dc);
    EXPECT_EQ((**TbGetWorldPixels(world)).baseAddr, pixels);
    EXPECT_EQ(static_cast<UInt8>(pixels[40 * 4 * 20 - 1]), 0x5A) << "the pixels are the caller's to clear";
    EXPECT_TRUE(SameRect(world->portRect, bounds));
    EXPECT_TRUE(SameRect((**TbGetWorldPixels(world)).bounds, bounds));
    EXPECT_TRUE(SameRect((**world->clipRgn).rgnBBox, QDRect{-32768, -32768, 32767, 32767}));
    EXPECT_EQ(world->pnSize.h, 1);
    // The context draws anywhere again, at the pixel it names.
    SetPixelV(dc, 30, 15, RGB(0, 0, 0));
    // GDI may batch its calls, so memory is read directly only after a flush.
    GdiFlush();
    // Element 15 * 40 + 30 = 630 held 0x5A5A5A before, so zero shows that the drawing arrived
    // there. The mask leaves out the unused top byte.
    EXPECT_EQ(reinterpret_cast<const UInt32*>(pixels)[15 * 40 + 30] & 0xFFFFFF, 0u);

    // Another size or format, or an 8-bit world, is not renewed.
    const QDRect wider{10, 20, 30, 61};
    EXPECT_FALSE(TbRenewOffscreenWorld(world, kPixelFormatBGRA, &wider));
    EXPECT_FALSE(TbRenewOffscreenWorld(world, kPixelFormatL555, &bounds));
    TbDisposeOffscreenWorld(world);
    ASSERT_EQ(TbNewOffscreenInFormat(&world, kPixelFormatIndexed8, &bounds, nullptr, nullptr, 0), noErr);
    EXPECT_FALSE(TbRenewOffscreenWorld(world, kPixelFormatIndexed8, &bounds));
    TbDisposeOffscreenWorld(world);
}

// Each piece of context state a pass can leave, changed alone, is back as
// a new world has it once the world is renewed: the pieces the drawing
// layer always leaves (no pen, no brush, winding fills) and any other.
TEST(OffscreenWorlds, ARenewedContextIsBackAsMadeWhateverPieceThePassChanged)
{
    using Read = std::function<long long(HDC)>;
    // Packs a point into one number so that it compares like the other readings: a brush origin of
    // (5, 6) reads as 500006.
    auto point = [](BOOL (*get)(HDC, LPPOINT)) {
        return Read([get](HDC dc) {
            POINT p{};
            get(dc, &p);
            return p.x * 100000LL + p.y;
        });
    };
    auto object = [](UINT kind) {
        return Read([kind](HDC dc) { return reinterpret_cast<long long>(GetCurrentObject(dc, kind)); });
    };
    // A change must alter what its own read reports, since the loop below fails a case that
    // changes nothing.
    const struct {
        const char* piece;
        std::function<void(HDC)> change;
        Read read;
    } cases[] = {
        {"pen", [](HDC dc) { SelectObject(dc, GetStockObject(NULL_PEN)); }, object(OBJ_PEN)},
        {"brush", [](HDC dc) { SelectObject(dc, GetStockObject(NULL_BRUSH)); }, object(OBJ_BRUSH)},
        {"fill mode", [](HDC dc) { SetPolyFillMode(dc, WINDING); }, [](HDC dc) { return GetPolyFillMode(dc); }},
        {"font", [](HDC dc) { SelectObject(dc, GetStockObject(ANSI_FIXED_FONT)); }, object(OBJ_FONT)},
        {"text colour", [](HDC dc) { SetTextColor(dc, PALETTERGB(0, 0, 0)); },
         [](HDC dc) { return GetTextColor(dc); }},
        {"background colour", [](HDC dc) { SetBkColor(dc, RGB(1, 2, 3)); }, [](HDC dc) { return GetBkColor(dc); }},
        {"background mode", [](HDC dc) { SetBkMode(dc, TRANSPARENT); }, [](HDC dc) { return GetBkMode(dc); }},
        {"mix", [](HDC dc) { SetROP2(dc, R2_XORPEN); }, [](HDC dc) { return GetROP2(dc); }},
        {"stretch mode", [](HDC dc) { SetStretchBltMode(dc, HALFTONE); },
         [](HDC dc) { return GetStretchBltMode(dc); }},
        {"text alignment", [](HDC dc) { SetTextAlign(dc, TA_BASELINE | TA_CENTER); },
         [](HDC dc) { return GetTextAlign(dc); }},
        {"layout", [](HDC dc) { SetLayout(dc, LAYOUT_RTL); }, [](HDC dc) { return GetLayout(dc); }},
        {"character spacing", [](HDC dc) { SetTextCharacterExtra(dc, 3); },
         [](HDC dc) { return GetTextCharacterExtra(dc); }},
        {"arc direction", [](HDC dc) { SetArcDirection(dc, AD_CLOCKWISE); },
         [](HDC dc) { return GetArcDirection(dc); }},
        {"mapping", [](HDC dc) { SetMapMode(dc, MM_LOMETRIC); }, [](HDC dc) { return GetMapMode(dc); }},
        {"window origin", [](HDC dc) { SetWindowOrgEx(dc, 3, 4, nullptr); }, point(GetWindowOrgEx)},
        {"brush origin", [](HDC dc) { SetBrushOrgEx(dc, 5, 6, nullptr); }, point(GetBrushOrgEx)},
        {"pen position", [](HDC dc) { MoveToEx(dc, 9, 8, nullptr); }, point(GetCurrentPositionEx)},
        {"context brush colour", [](HDC dc) { SetDCBrushColor(dc, RGB(7, 7, 7)); },
         [](HDC dc) { return GetDCBrushColor(dc); }},
        {"transform",
         [](HDC dc) {
             // SetWorldTransform fails unless the graphics mode is advanced, so the mode comes
             // first. The matrix is the identity with a shift of 10 in x.
             SetGraphicsMode(dc, GM_ADVANCED);
             const XFORM shift{1, 0, 0, 1, 10, 0};
             SetWorldTransform(dc, &shift);
         },
         [](HDC dc) {
             XFORM transform{};
             GetWorldTransform(dc, &transform);
             // Folds mode and shift into one number, as either could be left behind alone:
             // GM_ADVANCED is 2, so the changed context reads 2 * 1000 + 10 = 2010.
             return GetGraphicsMode(dc) * 1000LL + static_cast<long long>(transform.eDx);
         }},
        {"clip",
         [](HDC dc) { IntersectClipRect(dc, 0, 0, 2, 2); },
         [](HDC dc) {
             HRGN clip = CreateRectRgn(0, 0, 0, 0);
             // GetClipRgn needs an existing region to copy into. It gives 1 when the context has a
             // clip and 0 when it has none; the clip's shape is not compared.
             const int has = GetClipRgn(dc, clip);
             DeleteObject(clip);
             return has;
         }},
    };
    const QDRect bounds{0, 0, 8, 8};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.piece);
        WorldPtr world = nullptr;
        ASSERT_EQ(TbNewOffscreenInFormat(&world, kPixelFormatBGRA, &bounds, nullptr, nullptr, 0), noErr);
        const HDC dc = reinterpret_cast<HDC>(TbGetPortDeviceContext(world));
        // The untouched context sets the standard, so the table needs no list of GDI's defaults.
        const long long made = c.read(dc);
        // Twice: a context put back once is put back again after the next pass.
        for (int pass = 0; pass < 2; ++pass) {
            c.change(dc);
            // Guards against a case that would prove nothing because a new context already has the
            // changed value.
            EXPECT_NE(c.read(dc), made) << "the case changes nothing";
            ASSERT_TRUE(TbRenewOffscreenWorld(world, kPixelFormatBGRA, &bounds));
            EXPECT_EQ(c.read(dc), made);
        }
        TbDisposeOffscreenWorld(world);
    }
}

} // namespace
