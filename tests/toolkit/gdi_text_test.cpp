// Text of the drawing layer: font selection through the font table, the
// baseline at the pen, measuring with or without a DC, the standard fonts,
// font specs and font numbers. No test assumes the widths of any font.
#include "assertion_recorder.h"
#include "drawing_target_fixture.h"
#include "resource_files_fixture.h"

#include "toolbox/TbDrawing.h"
#include "toolbox/TbRegions.h"
#include "toolkit/LDrawingStateSavers.h"
#include "toolkit/LFontSpec.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UStandardFonts.h"
#include "toolkit/UTextTraits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Returns the string by value, so a pointer taken from it with AsStringPtr() inside a call is good
// only until the end of that statement. The tests therefore never store such a pointer.
LString255 Pascal(const char* text)
{
    return LString255(text);
}

// Passes the string's own length, so the result does not depend on a terminating zero after the
// characters.
std::string AsText(const LString& text)
{
    return std::string(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length());
}

// Asks the DC itself which font it holds, so the tests check what GDI will really use and not what
// the layer has noted. The struct starts zeroed, so a failed query gives height 0 and an empty
// face name, which match no expected height or name here.
LOGFONTA SelectedLogFont(HDC dc)
{
    LOGFONTA font{};
    GetObjectA(GetCurrentObject(dc, OBJ_FONT), sizeof font, &font);
    return font;
}

// Reads the size as the port stores it, before a 0 is turned into 12 pixels at selection. A port
// must be current.
SInt16 PortTextSize()
{
    return TbGetCurrentPort()->txSize;
}

// A test of what is installed that knows only the given names.
FontInstalledTest OnlyInstalled(std::vector<std::string> names)
{
    // The list is captured by copy, so the returned test stays valid after the argument is gone.
    return [names](ConstStringPtr name) {
        // The name comes with its length in byte 0 and its characters from byte 1. The comparison
        // is of the whole name, case included.
        const std::string wanted(reinterpret_cast<const char*>(name + 1), name[0]);
        return std::find(names.begin(), names.end(), wanted) != names.end();
    };
}

// Sets only the name and the size. The face stays as the last SetTextFace left it, and callers
// follow with SelectCurrentFont or a measuring or drawing call to get the font into the DC.
void UseFont(const LString& name, SInt16 size)
{
    gGDI.SetCurrentFontName(name.AsStringPtr());
    gGDI.SetTextSize(size);
}

// Callback for EnumFontFamiliesExA. The LPARAM carries the address of the caller's vector, and
// each call appends one pair of face name and full name.
int CALLBACK AddFamily(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM list)
{
    // GDI passes the address of a larger struct that begins with the LOGFONT, so the cast reaches
    // the full name stored behind it.
    const auto* full = reinterpret_cast<const ENUMLOGFONTEXA*>(font);
    reinterpret_cast<std::vector<std::pair<std::string, std::string>>*>(list)->emplace_back(
        font->lfFaceName, reinterpret_cast<const char*>(full->elfFullName));
    // A nonzero result keeps the enumeration going; 0 would end it after this family.
    return 1;
}

// The ANSI families in the system's order, with their full names.
std::vector<std::pair<std::string, std::string>> Families()
{
    std::vector<std::pair<std::string, std::string>> families;
    // The zeroed struct has an empty face name, which makes GDI enumerate every family and not the
    // styles of a single one. The character set below then limits the list to ANSI.
    LOGFONTA every{};
    every.lfCharSet = ANSI_CHARSET;
    // A DC from GetDC has to go back through ReleaseDC, so it is borrowed just for the
    // enumeration.
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExA(screen, &every, AddFamily, reinterpret_cast<LPARAM>(&families), 0);
    ReleaseDC(nullptr, screen);
    return families;
}

// A negative lfHeight asks GDI for a character height without internal leading, so size 17 becomes
// -17 and size 0 falls back to -12.
TEST(DrawingLayerFonts, TextSizeZeroSelectsTwelvePixels)
{
    TDrawingTarget target(kPixelFormatBGRA, QDRect{0, 0, 8, 8});
    UseFont(gInterfaceFontName, 0);
    gGDI.SelectCurrentFont();
    EXPECT_EQ(SelectedLogFont(target.DC()).lfHeight, -12);
    UseFont(gInterfaceFontName, 17);
    // Measuring selects the font on its own; there is no SelectCurrentFont before the second
    // check.
    gGDI.MeasureText(Pascal("x").AsStringPtr());
    const LOGFONTA selected = SelectedLogFont(target.DC());
    EXPECT_EQ(selected.lfHeight, -17);
    EXPECT_EQ(selected.lfWeight, 0) << "a plain face leaves the weight to the font";
    EXPECT_STREQ(selected.lfFaceName, AsText(gInterfaceFontName).c_str());
}

// The port's face reaches the font: bold is heavier, italic slanted, and an
// underline puts ink below the baseline.
TEST(DrawingLayerFonts, TheFaceOfThePortBuildsTheFont)
{
    // The rectangle is given as top, left, bottom, right, so this target is 60 rows high and 160
    // pixels wide.
    TDrawingTarget target(kPixelFormatBGRA, QDRect{0, 0, 60, 160});
    const UInt32 white = target.ValueOf(kTestWhite);
    // These letters have no descenders, so ink below the baseline can come only from the
    // underline.
    const LString255 text("HIH");
    struct Case {
        UInt8 face;
        LONG weight;
        BYTE italic, underline;
    };
    // The plain case has to come before the bold one, because its ink count is what bold is
    // compared with.
    const Case cases[] = {
        {kFacePlain, 0, FALSE, FALSE},
        {kFaceBold, FW_BOLD, FALSE, FALSE},
        {kFaceItalic, 0, TRUE, FALSE},
        {kFaceUnderline, 0, FALSE, TRUE},
        {kFaceBold | kFaceItalic | kFaceUnderline, FW_BOLD, TRUE, TRUE},
    };
    int plainInk = 0;
    for (const Case& c : cases) {
        target.Fill(kTestWhite);
        UseFont(gInterfaceFontName, 24);
        gGDI.SetTextFace(c.face);
        gGDI.MovePenTo(10, 40);
        gGDI.DrawTextAtPen(text.AsStringPtr());
        // Read after drawing, since the draw call is what brings the new face into the DC.
        const LOGFONTA selected = SelectedLogFont(target.DC());
        EXPECT_EQ(selected.lfWeight, c.weight) << "face " << int(c.face);
        EXPECT_EQ(selected.lfItalic, c.italic) << "face " << int(c.face);
        EXPECT_EQ(selected.lfUnderline, c.underline) << "face " << int(c.face);
        const int ink = target.CountAll(target.ValueOf(kTestBlack));
        const RECT bounds = target.BoundsOfOther(white);
        if (c.face == kFacePlain)
            plainInk = ink;
        else if (c.face == kFaceBold)
            EXPECT_GT(ink, plainInk) << target.Picture(white);
        // The bottom of the bounds is one past the last inked row. Without an underline the ink
        // ends on row 39 and bottom is at most 40; an underline pushes it beyond 40.
        EXPECT_EQ(bounds.bottom > 40, c.underline != FALSE) << "face " << int(c.face) << "\n" << target.Picture(white);
    }
    // UseFont does not touch the face, so the last case's bold, italic and underline would
    // otherwise stay set.
    gGDI.SetTextFace(kFacePlain);
}

// A LOGFONTA has room for 31 characters and a terminating zero. A 32-character name is reported
// and cut to 31, an empty one is reported, and exactly 31 characters pass without a report.
TEST(DrawingLayerFonts, FontNamesOfNoneOrMoreThan31CharactersAreReported)
{
    TDrawingTarget target(kPixelFormatBGRA, QDRect{0, 0, 8, 8});
    TAssertionRecorder recorder;
    // The recorder is asked by the text of the failed condition, so this string must match that
    // condition character for character.
    const std::string report = "fCurrentFontName.Length() > 31 || fCurrentFontName.Length() == 0";
    const std::string longName = "Abcdefghijklmnopqrstuvwxyz012345";    // 32 characters
    UseFont(Pascal(longName.c_str()), 10);
    gGDI.SelectCurrentFont();
    EXPECT_EQ(recorder.Count(report), 1u);
    EXPECT_EQ(std::string(SelectedLogFont(target.DC()).lfFaceName), longName.substr(0, 31));
    UseFont(Pascal(""), 10);
    gGDI.SelectCurrentFont();
    EXPECT_EQ(recorder.Count(report), 2u);
    UseFont(Pascal(longName.substr(0, 31).c_str()), 10);
    gGDI.SelectCurrentFont();
    // The count runs on through the whole test, so staying at 2 means that the 31-character name
    // added no report.
    EXPECT_EQ(recorder.Count(report), 2u);
}

// Follows fFontDirty and the font handle together. The flag says that something has to be selected
// again; the handle shows whether that gave another font.
TEST(DrawingLayerFonts, TheFontIsSelectedOnlyWhenSomethingChanged)
{
    TDrawingTarget target(kPixelFormatBGRA, QDRect{0, 0, 8, 8});
    UseFont(gInterfaceFontName, 14);
    gGDI.MeasureText(Pascal("a").AsStringPtr());
    EXPECT_FALSE(gGDI.fFontDirty);
    HGDIOBJ font = GetCurrentObject(target.DC(), OBJ_FONT);
    // The transfer mode is not part of a LOGFONT, yet changing it marks the font dirty. The next
    // measurement clears up the state and must end with the same handle.
    gGDI.SetTextTransferMode(kModeSourceCopy);
    EXPECT_TRUE(gGDI.fFontDirty);
    gGDI.MeasureText(Pascal("a").AsStringPtr());
    EXPECT_EQ(GetCurrentObject(target.DC(), OBJ_FONT), font) << "the same LOGFONT gives the same font";
    gGDI.SetTextFace(kFaceBold);
    EXPECT_TRUE(gGDI.fFontDirty) << "a face is part of the font";
    gGDI.MeasureText(Pascal("a").AsStringPtr());
    EXPECT_NE(GetCurrentObject(target.DC(), OBJ_FONT), font);
    gGDI.SetTextFace(kFacePlain);
    gGDI.MeasureText(Pascal("a").AsStringPtr());
    // Back to plain must give the very handle seen before bold, so switching faces must not
    // replace a font that was already made.
    EXPECT_EQ(GetCurrentObject(target.DC(), OBJ_FONT), font);
}

TEST(DrawingLayerText, TextIsDrawnWithItsBaselineAtThePenWhichMovesPastIt)
{
    TDrawingTarget target(kPixelFormatBGRA, QDRect{0, 0, 60, 120});
    UseFont(gInterfaceFontName, 24);
    FontMetrics metrics;
    gGDI.GetFontMetrics(metrics);
    const LString255 text("HIH");
    // Measured before drawing, in the same font, so the pen's move can be checked against a width
    // obtained separately.
    const SInt32 width = gGDI.MeasureText(text.AsStringPtr());
    ASSERT_GT(width, 0);

    gGDI.MovePenTo(10, 40);
    gGDI.DrawTextAtPen(text.AsStringPtr());
    QDPoint pen;
    TbGetPenLocation(&pen);
    EXPECT_EQ(pen.h, 10 + width);
    EXPECT_EQ(pen.v, 40);
    // Capitals stand on the baseline: their ink ends on the row above it and
    // reaches up into the ascent.
    const RECT ink = target.BoundsOfOther(target.ValueOf(kTestWhite));
    EXPECT_EQ(ink.bottom, 40) << target.Picture(target.ValueOf(kTestWhite));
    EXPECT_GE(ink.top, 40 - metrics.ascent);
    // Tall capitals must start in the upper half of the ascent. With an ascent of 22, for example,
    // the top inked row has to be from 18 to 28.
    EXPECT_LT(ink.top, 40 - metrics.ascent / 2);
    EXPECT_GE(ink.left, 10);
    // The right edge is exclusive, and one more pixel is allowed for a glyph that reaches slightly
    // past its advance width.
    EXPECT_LE(ink.right, 10 + width + 1);
}

// The same letters go through each way of choosing a font: by name, through a font spec and
// through text traits. Each must move the pen by the measured width and end its ink on the row
// above the baseline.
TEST(DrawingLayerText, TextInEachStandardFontAndTraitStandsOnThePensBaseline)
{
    TDrawingTarget target(kPixelFormatBGRA, QDRect{0, 0, 60, 160});
    // A local object, so the file stays open for the whole loop. The assertion after it ends the
    // test at once if opening failed, before the traits cases run.
    TOpenResourceFile data(DataFolderResourcePath());
    ASSERT_TRUE(data.IsOpen()) << data.Path();
    // In the Symbol font H and E are the Greek capitals Eta and Epsilon, which also stand flat on
    // the baseline, so one expected bottom row serves all the fonts.
    const LString255 text("HEH");
    const UInt32 white = target.ValueOf(kTestWhite);
    // The lambdas capture nothing and so convert to plain function pointers. They run only inside
    // the loop, where they act on the port that is current then.
    const struct {
        const char* what;
        void (*apply)();
    } fonts[] = {
        {"interface", [] { UseFont(gInterfaceFontName, 20); }},
        {"default", [] { UseFont(gDefaultFontName, 20); }},
        {"symbol", [] { LFontSpec spec; spec.SetFontSpecSize(20); spec.ApplyScaledSymbolFont(1.0); }},
        {"traits 130", [] { UTextTraits::ApplyTextTraits(130); }},
        {"traits 131", [] { UTextTraits::ApplyTextTraits(131); }},
        {"traits 133", [] { UTextTraits::ApplyTextTraits(133); }},
    };
    for (const auto& font : fonts) {
        target.Fill(kTestWhite);
        font.apply();
        const SInt32 width = gGDI.MeasureText(text.AsStringPtr());
        gGDI.MovePenTo(10, 40);
        gGDI.DrawTextAtPen(text.AsStringPtr());
        QDPoint pen;
        TbGetPenLocation(&pen);
        EXPECT_EQ(pen.h, 10 + width) << font.what;
        EXPECT_EQ(target.BoundsOfOther(white).bottom, 40) << font.what << "\n" << target.Picture(white);
    }
}

// A pixel's position is the local position minus the origin. The pen at (-95, -20) with origin
// (-100, -50) lands on pixel (5, 30), so the ink must end at row 30.
TEST(DrawingLayerText, TextTakesTheForegroundColourAndMovesWithTheOrigin)
{
    TDrawingTarget target(kPixelFormatBGRA, QDRect{0, 0, 40, 60});
    UseFont(gInterfaceFontName, 20);
    TbSetPortOrigin(-100, -50);
    gGDI.SetForegroundColor(kTestRed);
    gGDI.MovePenTo(-95, -20);
    gGDI.DrawCharAtPen('I');
    const RECT ink = target.BoundsOfOther(target.ValueOf(kTestWhite));
    EXPECT_EQ(ink.bottom, 30) << target.Picture(target.ValueOf(kTestWhite));
    // Counts only pixels of exactly the foreground colour, so at least one pixel of the letter
    // must be fully covered.
    EXPECT_GT(target.CountAll(target.ValueOf(kTestRed)), 0);
}

// The clip and visible regions with the port's origin at (0, 0) and moved:
// each pixel inside both is the one the whole text has there, every other
// pixel is left alone.
TEST(DrawingLayerText, TextIsCutToThePortsClipAndVisibleRegionsPixelForPixel)
{
    TDrawingTarget target(kPixelFormatBGRA, QDRect{0, 0, 60, 120});
    const UInt32 white = target.ValueOf(kTestWhite);
    // Needed for direct access to visRgn, which the test overwrites and puts back itself.
    PortPtr port = TbGetCurrentPort();
    const LString255 text("WHMW");
    // Moves the pen along with the origin so that the text always falls on the same pixels. Origin
    // v -20, h 30 gives a pen at h 40, v 20, which is again pixel (10, 40).
    auto draw = [&](QDPoint origin) {
        target.Fill(kTestWhite);
        UseFont(gInterfaceFontName, 28);
        gGDI.SetForegroundColor(kTestRed);
        gGDI.MovePenTo(10 + origin.h, 40 + origin.v);
        gGDI.DrawTextAtPen(text.AsStringPtr());
    };
    // Collects the pixels row by row, so pixel (x, y) is at index y * width + x. The comparison
    // below relies on this order.
    auto image = [&] {
        std::vector<UInt32> pixels;
        for (int y = 0; y < target.Height(); ++y)
            for (int x = 0; x < target.Width(); ++x)
                pixels.push_back(target.At(x, y));
        return pixels;
    };
    draw(QDPoint{0, 0});
    // The uncut reference, taken before any clip is set. Each case is compared with it pixel by
    // pixel.
    const std::vector<UInt32> whole = image();
    ASSERT_GT(target.CountAll(target.ValueOf(kTestRed)), 0);
    // Rectangles as (left, top, right, bottom) from the image's top-left.
    const struct {
        const char* what;
        // Always applied, even when it is empty. The case with 50 on all four sides therefore
        // expects an entirely white image, whereas an empty rectangle in the next two fields means
        // that the step is left out.
        RECT clip;
        RECT visible;   // the port's own when empty
        RECT more;      // a second rectangle joined to the clip, if any
    } cases[] = {
        {"a rectangle through the text", {25, 20, 60, 60}, {}, {}},
        {"a rectangle around it", {0, 0, 120, 60}, {}, {}},
        {"a clip and a visible region", {0, 25, 70, 60}, {30, 0, 120, 35}, {}},
        {"an L of two rectangles", {12, 18, 40, 32}, {}, {40, 30, 90, 45}},
        {"nothing", {50, 50, 50, 50}, {}, {}},
        {"regions that do not meet", {0, 0, 30, 60}, {60, 0, 120, 60}, {}},
    };
    // Shifts a rectangle given in image pixels into the port's local coordinates. The caller owns
    // the new region and has to dispose of it.
    auto region = [](const RECT& r, QDPoint origin) {
        RgnHandle made = TbNewRegion();
        TbSetRegionToRect(made, SInt16(r.left + origin.h), SInt16(r.top + origin.v), SInt16(r.right + origin.h),
                          SInt16(r.bottom + origin.v));
        return made;
    };
    // The contents are saved, not the handle: the port keeps its own visRgn throughout, and
    // regions are only copied into and out of it.
    RgnHandle savedVisible = TbNewRegion();
    TbCopyRegion(port->visRgn, savedVisible);
    for (const QDPoint origin : {QDPoint{0, 0}, QDPoint{-20, 30}}) {
        for (const auto& c : cases) {
            // Constructed before the origin moves and destroyed at the end of the pass, when the
            // origin is back at (0, 0), so both happen under the same origin.
            LSavedClip savedClip;
            TbSetPortOrigin(origin.h, origin.v);
            RgnHandle clip = region(c.clip, origin);
            if (c.more.right > c.more.left) {
                RgnHandle more = region(c.more, origin);
                // The union is written back into clip, which then describes the L shape. The
                // second region is no longer needed after that.
                TbUnionRegions(clip, more, clip);
                TbDisposeRegion(more);
            }
            TbSetClipRegion(clip);
            if (c.visible.right > c.visible.left) {
                RgnHandle visible = region(c.visible, origin);
                TbCopyRegion(visible, port->visRgn);
                TbDisposeRegion(visible);
            }
            draw(origin);
            const std::vector<UInt32> cut = image();
            int differing = 0;
            for (int y = 0; y < target.Height(); ++y) {
                for (int x = 0; x < target.Width(); ++x) {
                    // Points are given as v, then h. Adding the origin turns the image pixel into
                    // the local coordinates in which both regions are kept.
                    const QDPoint at{SInt16(y + origin.v), SInt16(x + origin.h)};
                    // Asks the port's visRgn as it is now, so cases without a visible rectangle of
                    // their own are still held to the port's region.
                    const bool inside = TbPointInRegion(at, clip) && TbPointInRegion(at, port->visRgn);
                    const size_t i = size_t(y) * size_t(target.Width()) + size_t(x);
                    // Inside both regions the pixel must equal the reference, antialiased edges
                    // included; outside it must still be the white of the fill.
                    if (cut[i] != (inside ? whole[i] : white))
                        ++differing;
                }
            }
            EXPECT_EQ(differing, 0) << c.what << " at origin " << origin.h << ", " << origin.v << "\n"
                                    << target.Picture(white);
            // The origin goes back first, because the saved visible region was taken at (0, 0) and
            // its coordinates belong to that origin.
            TbSetPortOrigin(0, 0);
            TbCopyRegion(savedVisible, port->visRgn);
            // Kept until now because the pixel loop still tests points against it.
            TbDisposeRegion(clip);
        }
    }
    TbDisposeRegion(savedVisible);
}

// Strings drawn again and again (labels) are drawn from what was kept of
// them the first time: the pixels and the pen's move must stay those GDI
// gives for the characters, on any background, in any colour, cut by the
// port's clip, and in fonts that lack some of the characters.
TEST(DrawingLayerText, StringsDrawnAgainArePixelForPixelAsGDIDrawsTheirCharacters)
{
    TDrawingTarget target(kPixelFormatBGRA, QDRect{0, 0, 50, 160});
    // Only its construction matters, and it has to come before the font names are copied into the
    // table below.
    const LFontSpec choosesTheStandardFonts;
    const auto image = [&] {
        std::vector<UInt32> pixels;
        for (int y = 0; y < target.Height(); ++y)
            for (int x = 0; x < target.Width(); ++x)
                pixels.push_back(target.At(x, y));
        return pixels;
    };
    // The third text has an e with acute accent and a degree sign in Windows-1252. The four bytes
    // that begin the fourth text have no character assigned in that code page.
    const char* const texts[] = {"M 87 Virgo A", "I", "Caf\xE9 \xB0", "\x81\x8D\x8F\x90 undefined", "WAVE Ty"};
    const struct {
        RGBColor background, text;
    } colours[] = {{kTestWhite, kTestRed},
                   {kTestBlack, kTestWhite},
                   {RGBColor{0x2000, 0x3000, 0x5000}, RGBColor{0xC000, 0x8000, 0x4000}}};
    // The first rectangle covers the whole target. The second starts at column 18 and row 22, so
    // it cuts into text drawn from column 6 with its baseline at row 34.
    const RECT clips[] = {{0, 0, 160, 50}, {18, 22, 70, 50}};
    const LString255 fonts[] = {gInterfaceFontName, gSymbolFontName};
    for (const LString255& font : fonts) {
        for (const SInt16 size : {SInt16(9), SInt16(26)}) {
            for (const char* text : texts) {
                for (const auto& colour : colours) {
                    for (const RECT& clip : clips) {
                        const std::string what = AsText(font) + " " + std::to_string(size) + " \"" + text + "\" clip " +
                                                 std::to_string(clip.left);
                        LSavedClip savedClip;
                        RgnHandle region = TbNewRegion();
                        TbSetRegionToRect(region, SInt16(clip.left), SInt16(clip.top), SInt16(clip.right),
                                          SInt16(clip.bottom));
                        TbSetClipRegion(region);
                        TbDisposeRegion(region);
                        UseFont(font, size);
                        gGDI.SetForegroundColor(colour.text);
                        const LString255 line(text);
                        // GDI's own drawing of the characters, in the font the layer selects.
                        target.Fill(colour.background);
                        // ExtTextOutA draws with whatever font the DC holds, so the layer's font
                        // must be in place before GDI makes the reference image.
                        gGDI.SelectCurrentFont();
                        HDC dc = target.DC();
                        // Makes (6, 34) the left end of the baseline, as with the layer's pen, and
                        // has GDI use the coordinates given in the call and not the DC's current
                        // position. The old alignment is put back right after the drawing.
                        const UINT align = SetTextAlign(dc, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
                        SetBkMode(dc, TRANSPARENT);
                        ExtTextOutA(dc, 6, 34, ETO_CLIPPED, &clip, text, UINT(std::strlen(text)), nullptr);
                        SetTextAlign(dc, align);
                        // GDI's own width for the characters gives the expected pen position, 6
                        // plus the extent.
                        SIZE extent{};
                        GetTextExtentPoint32A(dc, text, int(std::strlen(text)), &extent);
                        // GDI may hold drawing calls back in a batch, so they are flushed before
                        // the pixels are read.
                        GdiFlush();
                        const std::vector<UInt32> expected = image();
                        // Two passes, so the string is drawn at least once after it has been seen.
                        // Both must match the reference, whether the glyphs were made just now or
                        // kept from before.
                        for (int time = 1; time <= 2; ++time) {
                            target.Fill(colour.background);
                            gGDI.MovePenTo(6, 34);
                            gGDI.DrawTextAtPen(line.AsStringPtr());
                            GdiFlush();
                            QDPoint pen;
                            TbGetPenLocation(&pen);
                            EXPECT_EQ(pen.h, 6 + extent.cx) << what << ", time " << time;
                            EXPECT_TRUE(image() == expected) << what << ", time " << time;
                        }
                    }
                }
            }
        }
    }
}

TEST(DrawingLayerText, NothingIsDrawnAndThePenStaysWithoutADC)
{
    TDrawingTarget target(kPixelFormatBGRA, QDRect{0, 0, 8, 8});
    // Takes the DC away while the target object still exists, so the drawing call below finds none
    // to draw on.
    gGDI.ReleaseDrawingTarget(target.DC());
    gGDI.MovePenTo(3, 4);
    gGDI.DrawTextAtPen(Pascal("Text").AsStringPtr());
    QDPoint pen;
    TbGetPenLocation(&pen);
    EXPECT_EQ(pen.h, 3);
}

// Width and metrics must be available with no drawing target in use. The same text in the same
// font must measure the same as on a target's DC, and no DC may remain current afterwards.
TEST(DrawingLayerText, MeasuringWithoutADCBorrowsOneAndLeavesNoneCurrent)
{
    const LString255 one("W"), three("WWW");
    SInt32 onDC = 0;
    {
        // The block ends the target's life before the second half; the assertion after it makes
        // sure that no DC is left current.
        TDrawingTarget target(kPixelFormatBGRA, QDRect{0, 0, 8, 8});
        UseFont(gInterfaceFontName, 16);
        onDC = gGDI.MeasureText(three.AsStringPtr());
    }
    ASSERT_EQ(gGDI.GetCurrentDC(), nullptr);
    UseFont(gInterfaceFontName, 16);     // in the port that is current now
    const SInt32 borrowed = gGDI.MeasureText(three.AsStringPtr());
    EXPECT_EQ(gGDI.GetCurrentDC(), nullptr);
    EXPECT_EQ(borrowed, onDC);
    EXPECT_GT(borrowed, gGDI.MeasureText(one.AsStringPtr()));
    EXPECT_GT(gGDI.MeasureText(one.AsStringPtr()), 0);
    // An empty string has width 0 without a DC too, and its length byte alone is a valid argument.
    EXPECT_EQ(gGDI.MeasureText(Pascal("").AsStringPtr()), 0);
    FontMetrics metrics{};
    gGDI.GetFontMetrics(metrics);
    EXPECT_GT(metrics.ascent, 0);
    EXPECT_EQ(gGDI.GetCurrentDC(), nullptr);
}

TEST(DrawingLayerText, LargerSizesHaveLargerMetrics)
{
    TDrawingTarget target(kPixelFormatBGRA, QDRect{0, 0, 8, 8});
    FontMetrics small{}, large{};
    UseFont(gInterfaceFontName, 10);
    gGDI.GetFontMetrics(small);
    UseFont(gInterfaceFontName, 30);
    gGDI.GetFontMetrics(large);
    EXPECT_GT(large.ascent, small.ascent);
    EXPECT_GT(large.widMax, small.widMax);
    // Descent and leading may be 0 in some fonts, so they are only required not to be negative.
    EXPECT_GE(small.descent, 0);
    EXPECT_GE(small.leading, 0);
}

// The font changes the layer must follow, each checked by the expectation:
// a size changed back and forth, a font swapped in behind the layer's back,
// a mapping changed and back, and last another DC.
void RunFontChanges(TDrawingTarget& target, const std::function<void(const char*)>& expect)
{
    // The order matters, since each step starts from the state the one before it left in the DC.
    // Setting size 10 after the stock font was swapped in, for instance, changes no value of the
    // layer although the DC holds a different font.
    const struct {
        const char* what;
        void (*change)(HDC dc);
    } steps[] = {
        {"size 10", [](HDC) { UseFont(gInterfaceFontName, 10); }},
        {"size 30", [](HDC) { UseFont(gInterfaceFontName, 30); }},
        {"size 10 again", [](HDC) { UseFont(gInterfaceFontName, 10); }},
        {"the same size once more", [](HDC) { UseFont(gInterfaceFontName, 10); }},
        {"a stock font swapped in", [](HDC dc) { SelectObject(dc, GetStockObject(SYSTEM_FONT)); }},
        {"size 10 after the swap", [](HDC) { UseFont(gInterfaceFontName, 10); }},
        {"another mapping", [](HDC dc) {
             // In this mode a logical unit is a tenth of a millimetre and y grows upward, so the
             // same size 10 no longer means 10 pixels. Figures kept under MM_TEXT do not hold
             // here.
             SetMapMode(dc, MM_LOMETRIC);
             UseFont(gInterfaceFontName, 10);
         }},
        {"the mapping back", [](HDC dc) {
             // Back to one unit per pixel, where the figures from the earlier steps are right
             // again and those of the metric mapping are not.
             SetMapMode(dc, MM_TEXT);
             UseFont(gInterfaceFontName, 10);
         }},
    };
    for (const auto& step : steps) {
        step.change(target.DC());
        expect(step.what);
    }
    // Created last because it takes over as the layer's current DC. Size 30 was already used on
    // the first DC, so this checks that nothing kept for that DC is wrongly reused on one with
    // another pixel format.
    TDrawingTarget other(kPixelFormatL565, QDRect{0, 0, 8, 8});
    UseFont(gInterfaceFontName, 30);
    expect("another DC");
}

// The metrics kept of a font are the DC's own whenever they are asked: a
// font changed back and forth, swapped behind the layer's back, a mapping
// changed, another DC.
TEST(DrawingLayerText, MetricsAreTheSelectedFontsAsTheDCMeasuresThem)
{
    TDrawingTarget target(kPixelFormatBGRA, QDRect{0, 0, 8, 8});
    auto expectDCs = [](const char* what) {
        FontMetrics metrics{};
        gGDI.GetFontMetrics(metrics);
        TEXTMETRICA native{};
        // Asked after the layer's call, so the DC holds the font the layer settled on. It uses the
        // layer's current DC and not the target's, because the last step runs on another one.
        GetTextMetricsA(gGDI.GetCurrentDC(), &native);
        EXPECT_EQ(metrics.ascent, native.tmAscent) << what;
        EXPECT_EQ(metrics.descent, native.tmDescent) << what;
        EXPECT_EQ(metrics.widMax, native.tmMaxCharWidth) << what;
        EXPECT_EQ(metrics.leading, native.tmExternalLeading) << what;
    };
    RunFontChanges(target, expectDCs);
}

// A string drawn before is measured from the width kept with its glyphs:
// that width must still be the DC's own, in the font selected now, after a
// font swapped behind the layer's back, another mapping and another DC.
TEST(DrawingLayerText, WidthsAreTheSelectedFontsAsTheDCMeasuresThem)
{
    TDrawingTarget target(kPixelFormatBGRA, QDRect{0, 0, 8, 8});
    const char* const texts[] = {"Orion", "Canis Major, Great Dog", "I"};
    const auto expectDCs = [&](const char* what) {
        for (const char* text : texts) {
            // Drawing comes before measuring so that the string has been seen in this font and its
            // kept width, if there is one, is what gets checked.
            gGDI.MovePenTo(0, 6);
            gGDI.DrawTextAtPen(LString255(text).AsStringPtr());
            for (int time = 1; time <= 2; ++time) {
                const SInt32 measured = gGDI.MeasureText(LString255(text).AsStringPtr());
                SIZE extent{};
                // GDI measures in the font that MeasureText has just left in the DC. In the other
                // order a swapped font could still be selected here.
                GetTextExtentPoint32A(gGDI.GetCurrentDC(), text, int(std::strlen(text)), &extent);
                EXPECT_EQ(measured, extent.cx) << what << " \"" << text << "\", time " << time;
            }
        }
    };
    RunFontChanges(target, expectDCs);
}

// --- Font specs ---------------------------------------------------------------------

TEST(FontSpecs, StartAsTheInterfaceFontAtSizeNine)
{
    LFontSpec spec;
    LString255 name;
    spec.GetFontSpecName(name);
    EXPECT_EQ(AsText(name), AsText(gInterfaceFontName));
    EXPECT_EQ(spec.GetFontSpecSize(), 9);
    EXPECT_EQ(spec.GetFontSpecFace(), 1);
    // Changes two things at once: the face goes from 1 to 0 and the name from the interface font
    // to the default font.
    spec.UsePlainDefaultFont();
    EXPECT_EQ(spec.GetFontSpecFace(), 0);
    spec.GetFontSpecName(name);
    EXPECT_EQ(AsText(name), AsText(gDefaultFontName));
}

TEST(FontSpecs, ScaledSizesAreCutTowardZero)
{
    TDrawingTarget target(kPixelFormatBGRA, QDRect{0, 0, 8, 8});
    // 1.5 x 9 is 13.5 and becomes 13, not 14; 0.99 x 1 becomes 0. The two whole products pass
    // through unchanged.
    const struct {
        double scale;
        SInt32 size;
        SInt16 textSize;
    } cases[] = {{1.5, 9, 13}, {0.99, 1, 0}, {1.0, 12, 12}, {2.0, 7, 14}};
    LFontSpec spec;
    for (const auto& c : cases) {
        spec.SetFontSpecSize(c.size);
        spec.ApplyScaledFont(c.scale);
        EXPECT_EQ(PortTextSize(), c.textSize) << c.scale << " x " << c.size;
    }
    // Size 0 then selects 12 pixels.
    spec.SetFontSpecSize(1);
    spec.ApplyScaledFont(0.99);
    gGDI.SelectCurrentFont();
    EXPECT_EQ(SelectedLogFont(target.DC()).lfHeight, -12);
    // The symbol variant must ignore this name but still use the spec's size: 10 x 2.0 gives 20 in
    // the Symbol font.
    spec.SetFontSpecName(Pascal("Nowhere Sans").AsStringPtr());
    spec.SetFontSpecSize(10);
    spec.ApplyScaledSymbolFont(2.0);
    LString255 current;
    gGDI.GetCurrentFontName(current);
    EXPECT_EQ(AsText(current), "Symbol");
    EXPECT_EQ(PortTextSize(), 20);
}

// --- Standard fonts and font numbers ---------------------------------------------------

TEST(StandardFonts, TheFirstInstalledCandidateIsTheInterfaceFont)
{
    // The standard font names are globals that other tests use, so they are saved before the
    // choices below overwrite them.
    const LString255 savedInterface(gInterfaceFontName), savedDefault(gDefaultFontName);
    ChooseStandardFonts(OnlyInstalled({"MS Sans Serif"}));
    EXPECT_EQ(AsText(gInterfaceFontName), "MS Sans Serif");
    EXPECT_EQ(AsText(gDefaultFontName), "MS Sans Serif");
    EXPECT_EQ(AsText(gSymbolFontName), "Symbol");
    // Verdana is listed first here on purpose. Getting Arial shows that the order comes from
    // ChooseStandardFonts and not from this list.
    ChooseStandardFonts(OnlyInstalled({"Verdana", "Arial"}));
    EXPECT_EQ(AsText(gInterfaceFontName), "Arial") << "Arial comes first";
    ChooseStandardFonts(OnlyInstalled({}));
    EXPECT_GT(gInterfaceFontName.Length(), 0) << "the system's face for a Swiss font";
    EXPECT_EQ(AsText(gDefaultFontName), AsText(gInterfaceFontName));
    // The checks above are EXPECTs, which do not leave the test, so the names are put back even
    // when one of them fails.
    gInterfaceFontName = savedInterface;
    gDefaultFontName = savedDefault;
}

TEST(StandardFonts, InstalledFontsAreFoundByExactFullNameAndNumbersIgnoreCase)
{
    const auto families = Families();
    ASSERT_GE(families.size(), 2u);
    // The size of the list stands for "not found". The search starts at index 1 because a font
    // number of 0 is also the answer for a missing font and would prove nothing.
    std::size_t position = families.size();
    for (std::size_t i = 1; i < families.size() && position == families.size(); ++i) {
        // The installed test goes by the full name and the lookup below is given the face name, so
        // a family is needed in which both are the same.
        if (families[i].first == families[i].second)
            position = i;
    }
    ASSERT_LT(position, families.size()) << "a family whose full name is its face name";
    const std::string name = families[position].first;
    std::string lower = name;
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    // A name without capitals would make the two case checks below meaningless.
    ASSERT_NE(lower, name);

    EXPECT_TRUE(IsFontInstalled(Pascal(name.c_str()).AsStringPtr()));
    EXPECT_FALSE(IsFontInstalled(Pascal(lower.c_str()).AsStringPtr()));
    EXPECT_FALSE(IsFontInstalled(Pascal("No Such Font Family").AsStringPtr()));

    // Starting at -1 makes an expected 0 proof that the function really wrote a result.
    SInt16 number = -1, lowerNumber = -1, missing = -1, first = -1;
    FontNumberForName(Pascal(name.c_str()).AsStringPtr(), number);
    FontNumberForName(Pascal(lower.c_str()).AsStringPtr(), lowerNumber);
    FontNumberForName(Pascal("No Such Font Family").AsStringPtr(), missing);
    FontNumberForName(Pascal(families[0].first.c_str()).AsStringPtr(), first);
    // A font's number is its index in the system's ANSI enumeration, which Families() lists in the
    // same order.
    EXPECT_EQ(number, SInt16(position));
    EXPECT_EQ(lowerNumber, number);
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(first, 0) << "the first family and a missing one both give 0";
}

// The report has to be checked before the second lookup, so that it is known to come from the
// empty name alone. The two numbers must agree whatever number Terminal has on the machine.
TEST(StandardFonts, AnEmptyNameIsReportedAndLookedUpAsTerminal)
{
    TAssertionRecorder recorder;
    SInt16 empty = -1, terminal = -1;
    FontNumberForName(Pascal("").AsStringPtr(), empty);
    EXPECT_EQ(recorder.Reported(), std::vector<std::string>{"!(false)"});
    FontNumberForName(Pascal("Terminal").AsStringPtr(), terminal);
    EXPECT_EQ(empty, terminal);
}

} // namespace
