// Drawing utilities: the drawing globals and features, the standard state,
// the savers, text boxes and justified strings, and the key filters.
#include "assertion_recorder.h"
#include "drawing_target_fixture.h"

#include "toolbox/TbDrawing.h"
#include "toolbox/TbMemory.h"
#include "toolkit/LDrawingStateSavers.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UDrawingUtils.h"
#include "toolkit/UKeyFilters.h"
#include "toolkit/UStandardFonts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr Pattern kGreyPattern{{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};

// Measures with the font and size of the current port, so a test must set these before it works
// out an expected width. The text passes through a Pascal string, which holds at most 255
// characters.
SInt32 Width(const std::string& text)
{
    return gGDI.MeasureText(LString255(text.c_str()).AsStringPtr());
}

// --- Globals, features, standard state -------------------------------------------------

TEST(DrawingGlobals, AClearRecordGetsItsPatternsAndAFilledOneIsKept)
{
    // A zeroed record is the unfilled case: each pattern must come out as two alternating row
    // bytes, the even rows holding the first and the odd rows the second.
    DrawingGlobals fresh{};
    InitDrawingGlobals(fresh);
    EXPECT_EQ(&ProgramDrawingGlobals(), &fresh);
    const struct {
        const Pattern& pattern;
        UInt8 even, odd;
    } cases[] = {{fresh.darkGreyPattern, 0x77, 0xDD}, {fresh.lightGreyPattern, 0x88, 0x22},
                 {fresh.greyPattern, 0xAA, 0x55},     {fresh.blackPattern, 0xFF, 0xFF},
                 {fresh.whitePattern, 0x00, 0x00}};
    for (const auto& c : cases) {
        for (int row = 0; row < 8; ++row)
            EXPECT_EQ(c.pattern.pat[row], row % 2 == 0 ? c.even : c.odd) << "row " << row;
    }
    EXPECT_GT(gDrawingGlobals.screenBounds.right, 0) << "the Toolbox fills the screen bounds";

    DrawingGlobals filled{};
    // These values differ from what a fresh record receives. Had the patterns been written again,
    // the first grey byte would read 0xAA instead of 0x42.
    filled.blackPattern.pat[0] = 0xFF;
    filled.greyPattern.pat[0] = 0x42;
    filled.randomSeed = 1234;
    InitDrawingGlobals(filled);
    EXPECT_EQ(filled.greyPattern.pat[0], 0x42);
    EXPECT_EQ(filled.randomSeed, 1234);
    // InitDrawingGlobals also makes its record the program's current one. The records above are
    // locals, so the global one must be put back before they go out of scope, or later tests would
    // draw through a dangling reference.
    InitDrawingGlobals(gDrawingGlobals);
    EXPECT_EQ(&ProgramDrawingGlobals(), &gDrawingGlobals);
}

TEST(DrawingFeatures, BitsAreSetAndClearedTogether)
{
    // Features are shared by the whole program. The colour bit is noted first because the bits
    // changed below may include it, and it is put back at the end.
    const bool colour = HasDrawingFeature(kDrawingFeatureColour);
    SetDrawingFeature(0x6, true);
    EXPECT_TRUE(HasDrawingFeature(0x2));
    EXPECT_TRUE(HasDrawingFeature(0x6));
    // Clearing 0x4 out of 0x6 leaves 0x2, so a question about 0x2 alone still succeeds while one
    // about both bits fails.
    SetDrawingFeature(0x4, false);
    EXPECT_TRUE(HasDrawingFeature(0x2));
    EXPECT_FALSE(HasDrawingFeature(0x6)) << "all the bits asked for must be set";
    SetDrawingFeature(0x2, false);
    SetDrawingFeature(kDrawingFeatureColour, colour);
}

TEST(DrawingState, NormalStateIsBlackOnWhiteWithANormalPen)
{
    TDrawingTarget target(kPixelFormatBGRA, QDRect{0, 0, 8, 8});
    // Each setting is moved away from its normal value first, so that the checks below can't pass
    // merely because the target's constructor had already set the normal state.
    gGDI.SetForegroundColor(kTestRed);
    gGDI.SetBackgroundColor(kTestBlue);
    gGDI.SetPenThickness(3, 3);
    gGDI.SetPenTransferMode(kModePatternXor);
    gGDI.ApplyPenState(kGreyPattern);
    UseNormalDrawingState();
    PortPtr port = CurrentDrawingPort();
    EXPECT_EQ(port->fgColor, kTestBlack);
    EXPECT_EQ(port->bkColor, kTestWhite);
    EXPECT_EQ(port->pnSize.h, 1);
    EXPECT_EQ(port->pnMode, kModePatternCopy);
    // The DC is checked as well as the port record, because the pen mode and the colours have to
    // reach GDI itself.
    EXPECT_EQ(GetROP2(target.DC()), R2_COPYPEN);
    EXPECT_EQ(GetBkColor(target.DC()) & 0xFFFFFF, RGB(255, 255, 255));
    EXPECT_TRUE(IsColorPort(port));
    // The version field alone decides this answer here, so the test changes it and puts it back
    // before the port is used again.
    const UInt16 version = port->portVersion;
    port->portVersion = 0x8000;
    EXPECT_FALSE(IsColorPort(port));
    port->portVersion = version;
    EXPECT_FALSE(UserCancelKeyDown());
}

// --- Savers ----------------------------------------------------------------------------------

TEST(DrawingSavers, TextStateComesBackButNotTheFontNumber)
{
    TDrawingTarget target(kPixelFormatBGRA, QDRect{0, 0, 8, 8});
    gGDI.SetTextSize(14);
    gGDI.SetTextFace(kFaceItalic);
    gGDI.SetTextTransferMode(kModeSourceCopy);
    gGDI.SetCurrentFontName(LString255("Before Face").AsStringPtr());
    // The font number is set apart from the font name, so that the test can tell which of the two
    // the saver restores.
    TbSetTextFontForTesting(3);
    {
        // The saver takes the state when it is constructed and puts it back at the closing brace.
        // What is set in between differs from the earlier state in each property, so anything not
        // restored shows.
        LSavedTextState keep;
        gGDI.SetTextSize(30);
        gGDI.SetTextFace(kFaceBold);
        gGDI.SetTextTransferMode(kModeSourceOr);
        gGDI.SetCurrentFontName(LString255("During Face").AsStringPtr());
        TbSetTextFontForTesting(9);
    }
    PortPtr port = CurrentDrawingPort();
    EXPECT_EQ(port->txSize, 14);
    EXPECT_EQ(port->txFace, kFaceItalic);
    EXPECT_EQ(port->txMode, kModeSourceCopy);
    // The 9 set inside the block survives, while size, face, mode and font name return to their
    // earlier values.
    EXPECT_EQ(port->txFont, 9);
    LString255 name;
    gGDI.GetCurrentFontName(name);
    EXPECT_EQ(name, LString255("Before Face"));
}

TEST(DrawingSavers, HiddenPenVisibleRegionAndHandleLockComeBack)
{
    TDrawingTarget target(kPixelFormatBGRA, QDRect{0, 0, 40, 40});
    PortPtr port = target.World();
    {
        LSavedHiddenPen hidden;
        // Visibility is a counter: 0 is a visible pen, and hiding takes it to -1. The line drawn
        // meanwhile must leave its pixels white.
        EXPECT_EQ(port->pnVis, -1);
        gGDI.MovePenTo(0, 0);
        gGDI.DrawLineTo(10, 0);
    }
    EXPECT_EQ(port->pnVis, 0);
    EXPECT_EQ(target.At(5, 0), target.ValueOf(kTestWhite));

    RgnHandle kept = port->visRgn;
    // The box is copied by value because the saver moves the kept region in place, which would
    // change a box read through the handle.
    const QDRect keptBox = (**kept).rgnBBox;
    {
        // While the saver lives, the port has a different, empty region that the test may fill. At
        // the end the original handle returns, shifted by the top-left of whatever region was left
        // in the port: here 3 to the right and 5 down.
        LSavedVisibleRegion saved(port);
        EXPECT_NE(port->visRgn, kept);
        EXPECT_TRUE(TbIsRegionEmpty(port->visRgn));
        TbSetRegionToRect(port->visRgn, 3, 5, 10, 10);     // its top-left moves the kept region
    }
    EXPECT_EQ(port->visRgn, kept);
    EXPECT_EQ((**kept).rgnBBox.left, keptBox.left + 3);
    EXPECT_EQ((**kept).rgnBBox.top, keptBox.top + 5);

    Handle block = TbNewHandle(16);
    // Making the block purgeable first gives the saved state more than the lock bit to preserve,
    // so the final comparison covers the whole state and not just the unlocking.
    TbMakePurgeable(block);
    const UInt8 state = TbGetHandleState(block);
    {
        LSavedHandleLock lock(block);
        EXPECT_NE(TbGetHandleState(block) & kHandleLocked, 0);
    }
    EXPECT_EQ(TbGetHandleState(block), state);
    TbDisposeHandle(block);
}

// --- Text boxes and justified strings --------------------------------------------------

class TextBoxes : public testing::Test {
protected:
    // The target is a member and so already the current port when this runs; font and size
    // therefore go to its port. The metrics are read last, because they depend on both.
    void SetUp() override
    {
        ASSERT_TRUE(fTarget.IsMade());
        gGDI.SetCurrentFontName(gInterfaceFontName.AsStringPtr());
        gGDI.SetTextSize(14);
        gGDI.GetFontMetrics(fMetrics);
        fLineHeight = fMetrics.ascent + fMetrics.descent + fMetrics.leading;
    }
    UInt32 White() const { return fTarget.ValueOf(kTestWhite); }
    // Ink in the rows of a band of the picture.
    RECT InkBetween(int top, int bottom) const
    {
        // The box starts inside out, with right at -1 as the mark for no ink. The band is clamped
        // to the picture, so callers may pass a bottom such as 400, beyond the last row. Right and
        // bottom are exclusive, and a band without ink gives all zeros.
        RECT box{10000, 10000, -1, -1};
        for (int y = std::max(top, 0); y < std::min(bottom, fTarget.Height()); ++y) {
            for (int x = 0; x < fTarget.Width(); ++x) {
                if (fTarget.At(x, y) == White())
                    continue;
                box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y),
                           std::max<LONG>(box.right, x + 1), std::max<LONG>(box.bottom, y + 1)};
            }
        }
        return box.right < 0 ? RECT{0, 0, 0, 0} : box;
    }

    // QDRect runs top, left, bottom, right, so this world is 400 wide and 160 high.
    TDrawingTarget fTarget{kPixelFormatBGRA, QDRect{0, 0, 160, 400}};
    FontMetrics fMetrics{};
    int fLineHeight = 0;
};

TEST_F(TextBoxes, LinesBreakAfterTheLastBlankThatFits)
{
    const std::string text = "aaa bbb ccc";
    // One pixel more than the first two words need, so the third word can't fit on their line.
    const SInt16 right = SInt16(10 + Width("aaa bbb") + 1);
    SInt32 count = 0;
    // "aaa bbb" has 7 characters, and the blank after it makes 8. The next line therefore starts
    // directly at the first "c", without a leading blank.
    EXPECT_EQ(FindLineBreak(text.c_str(), 11, 11, TbLongToFixed(right - 10), count), lineBreak_AtBlank);
    EXPECT_EQ(count, 8) << "the blank after the second word is counted";

    const QDRect box{10, 10, 150, right};
    DrawTextBox(text.c_str(), SInt32(text.size()), box, teFlushLeft);
    // The leading lies above the text, so the first baseline is the box's top plus leading plus
    // ascent. Bands reaching from ascent above a baseline to descent below it then hold one line
    // each.
    const int firstBaseline = 10 + fMetrics.ascent + fMetrics.leading;
    const RECT first = InkBetween(firstBaseline - fMetrics.ascent, firstBaseline + fMetrics.descent);
    const RECT second = InkBetween(firstBaseline + fLineHeight - fMetrics.ascent,
                                   firstBaseline + fLineHeight + fMetrics.descent);
    EXPECT_GE(first.left, 10);
    EXPECT_LE(first.right, right);
    // Ink can end a little short of the measured width, hence the slack of 3 pixels.
    EXPECT_GT(first.right, 10 + Width("aaa bbb") - 3) << "two words on the first line";
    EXPECT_LE(second.right, 10 + Width("ccc") + 1) << "one word on the second";
    EXPECT_GT(second.right, 10);
    EXPECT_EQ(InkBetween(firstBaseline + 2 * fLineHeight - fMetrics.ascent, 400), (RECT{0, 0, 0, 0}));
}

TEST_F(TextBoxes, ABoxShorterThanALineDrawsOnlyTheFirstLine)
{
    const std::string text = "one two three four";
    // The box ends exactly on the first baseline. That is enough for the first line to be drawn
    // although its descenders hang below the box; one pixel less, as in the second half, and
    // nothing is drawn.
    const SInt16 baseline = SInt16(10 + fMetrics.ascent + fMetrics.leading);
    // The width holds little more than "three", so the text needs further lines, and their absence
    // means something.
    const QDRect box{10, 10, baseline, SInt16(10 + Width("three") + 2)};
    DrawTextBox(text.c_str(), SInt32(text.size()), box, teFlushDefault);
    EXPECT_NE(InkBetween(0, baseline), (RECT{0, 0, 0, 0}));
    EXPECT_EQ(InkBetween(baseline + fMetrics.descent, 400), (RECT{0, 0, 0, 0}));

    fTarget.Fill(kTestWhite);
    const QDRect tooShort{10, 10, SInt16(baseline - 1), 300};
    DrawTextBox(text.c_str(), SInt32(text.size()), tooShort, teFlushDefault);
    EXPECT_EQ(InkBetween(0, 400), (RECT{0, 0, 0, 0}));
}

TEST_F(TextBoxes, JustificationPlacesEachLine)
{
    const std::string word = "Mid";
    const SInt32 width = Width(word);
    const QDRect box{10, 100, 60, 300};
    DrawTextBox(word.c_str(), 3, box, teFlushRight);
    RECT ink = InkBetween(0, 400);
    EXPECT_LE(ink.right, 300);
    EXPECT_GE(ink.left, 300 - width);
    EXPECT_GT(ink.right, 300 - 4);

    fTarget.Fill(kTestWhite);
    DrawTextBox(word.c_str(), 3, box, teCenter);
    ink = InkBetween(0, 400);
    // The free width is halved: in this box, 200 wide from 100, a word 24 wide would start at 100
    // + 88 = 188.
    const int start = 100 + (200 - width) / 2;
    EXPECT_GE(ink.left, start);
    EXPECT_LE(ink.right, start + width + 1);

    // Any other justification leaves each line where the pen is, so the
    // lines run on from each other.
    fTarget.Fill(kTestWhite);
    gGDI.MovePenTo(20, 5);
    const std::string two = "ab cd";
    // The box has room for "ab" but not for both words, so the text splits into "ab " and "cd".
    // The blank stays with the first line, so the pen travels the width of both pieces from its
    // start at 20.
    DrawTextBox(two.c_str(), 5, QDRect{10, 20, 150, SInt16(20 + Width("ab") + 1)}, 5);
    QDPoint pen;
    TbGetPenLocation(&pen);
    EXPECT_EQ(pen.h, 20 + Width("ab ") + Width("cd"));
}

TEST_F(TextBoxes, AWordWithoutBlanksBreaksAt255Characters)
{
    gGDI.SetTextSize(6);
    std::string word(255, 'i');
    // Measured before the wide letters are added, because a Pascal string could not hold all 455
    // characters.
    const SInt32 narrowWidth = Width(word);
    word += std::string(200, 'W');
    SInt32 count = 0;
    const Fixed width = TbLongToFixed(narrowWidth + 1);
    // The width given has room for 255 narrow letters, and no blank offers a better place to
    // break.
    EXPECT_EQ(FindLineBreak(word.c_str(), SInt32(word.size()), SInt32(word.size()), width, count),
              lineBreak_InWord);
    EXPECT_EQ(count, 255);

    // Drawing must also get through the 200 wide letters that follow in the narrow box without
    // raising an assertion.
    TAssertionRecorder recorder;
    DrawTextBox(word.c_str(), SInt32(word.size()), QDRect{0, 0, 400, SInt16(narrowWidth + 1)}, teFlushLeft);
    // GoogleTest evaluates the message only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(recorder.Reported().empty()) << recorder.Reported().front();
}

TEST_F(TextBoxes, JustifiedStringsEndOrCentreAtTheirPoint)
{
    const LString255 text("Label");
    const SInt32 width = gGDI.MeasureText(text.AsStringPtr());
    // The value 0 starts at the point, 1 ends there, 2 centres on it, and 7 acts like 0. For a
    // text 30 wide the starts would be 200, 170 and 185.
    const struct {
        SInt16 justification;
        SInt32 start;
    } cases[] = {{0, 200}, {1, 200 - width}, {2, 200 - width / 2}, {7, 200}};
    for (const auto& c : cases) {
        DrawJustifiedString(200, 50, text.AsStringPtr(), c.justification);
        QDPoint pen;
        TbGetPenLocation(&pen);
        // Drawing leaves the pen at the end of the text, so its position reveals the start without
        // reading pixels.
        EXPECT_EQ(pen.h, c.start + width) << "justification " << c.justification;
        EXPECT_EQ(pen.v, 50);
    }
}

// --- Keys ------------------------------------------------------------------------------------

EventRecord KeyEvent(UInt8 character, UInt8 code = 0)
{
    EventRecord event{};
    event.kind = 3;
    // The character sits in the low byte and the key code in the byte above it: character 27 with
    // code 0x47 gives 0x471B.
    event.message = UInt32(code) << 8 | character;
    return event;
}

TEST(KeyFilters, EachFilterSortsTheKeys)
{
    // In this table 0 takes a character and 5 refuses it. The editing keys give 1, 2 or 3, except
    // from the float filter, which gives 6 for them. The key code matters as well: character 27
    // gives 3 with code 0x47 in three of the filters, but 6 with code 0x35.
    const struct {
        UInt8 character, code;
        KeyFilterResult integer, alphaNumeric, printing, real;
    } cases[] = {
        {'7', 0x1A, 0, 0, 0, 0}, {'a', 0, 5, 0, 0, 5},   {'Z', 0, 5, 0, 0, 5},  {'-', 0, 5, 5, 0, 0},
        {'.', 0, 5, 5, 0, 0},    {8, 0x33, 1, 1, 1, 6},   {28, 0x7B, 2, 2, 2, 6}, {31, 0, 2, 2, 2, 6},
        {127, 0x75, 3, 3, 3, 6}, {1, 0x73, 3, 3, 3, 6},   {4, 0, 3, 3, 3, 6},     {11, 0, 3, 3, 3, 6},
        {12, 0, 3, 3, 3, 6},     {27, 0x47, 3, 3, 3, 6},  {27, 0x35, 6, 6, 6, 6}, {2, 0, 6, 6, 6, 6},
        {13, 0x24, 6, 6, 6, 6},  {9, 0x30, 6, 6, 6, 6},   {' ', 0x31, 5, 5, 0, 5}, {0xE9, 0, 5, 5, 0, 5},
    };
    for (const auto& c : cases) {
        const EventRecord event = KeyEvent(c.character, c.code);
        EXPECT_EQ(IntegerKeyFilter(event), c.integer) << int(c.character);
        EXPECT_EQ(AlphaNumericKeyFilter(event), c.alphaNumeric) << int(c.character);
        EXPECT_EQ(FloatKeyFilter(event), c.real) << int(c.character);
        EXPECT_EQ(PrintingCharKeyFilter(event), c.printing) << int(c.character);
    }
}

TEST(KeyFilters, FieldExitKeys)
{
    EXPECT_TRUE(IsFieldExitKey(9));
    EXPECT_TRUE(IsFieldExitKey(0x2400 | 13));
    // Both this line and the next carry character 27; only the key code in the upper byte tells
    // the key that leaves a field from the one that doesn't.
    EXPECT_TRUE(IsFieldExitKey(0x3500 | 27));
    EXPECT_FALSE(IsFieldExitKey(0x4700 | 27));
    EXPECT_FALSE(IsFieldExitKey('a'));
    // The limits of the range: 32 is printing, while 31 just below it and 127 are not.
    EXPECT_TRUE(IsPrintingChar(32));
    EXPECT_FALSE(IsPrintingChar(127));
    EXPECT_FALSE(IsPrintingChar(31));
}

} // namespace
