// Line breaks of text boxes with a measure of fixed-width characters.
#include "core/ULineBreak.h"

#include "captured_assertions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Calls FindLineBreak with a made-up measure in which all characters are equally wide, so each
// expected break can be worked out by multiplication. The result says why the line ends, and the
// position says how many characters belong to it, including the blank it breaks at. Widths go in
// as 16.16 fixed-point numbers, while the measure answers in whole pixels. Tests for unusual input
// also capture the assertions, since the function reports such input and still returns a usable
// break.
constexpr Fixed Pixels(SInt32 pixels)
{
    return pixels << 16;
}

// The width is captured by value, so the measure stays valid after this function returns. The text
// itself is ignored.
TextWidthMeasure CharactersOf(SInt32 pixelsEach)
{
    return [pixelsEach](const char*, SInt32 length) { return length * pixelsEach; };
}

struct Break {
    ELineBreak result;
    SInt32 at;
};

Break BreakOf(const std::string& text, Fixed width, SInt32 pixelsEach = 10)
{
    // Starts at -1, which is no valid position, so a call that leaves it unset shows up in the
    // comparison.
    SInt32 at = -1;
    const SInt32 length = SInt32(text.size());
    const ELineBreak result =
        FindLineBreak(text.data(), length, length, width, at, CharactersOf(pixelsEach));
    return {result, at};
}

} // namespace

TEST(LineBreak, BreaksAtTheFitOrTheLastFittingBlankOrInsideTheWord)
{
    TestSupport::CapturedAssertions assertions;
    // At 151 pixels "the quick brown" takes 150 and fits, and the blank after it is not measured,
    // so the line ends at 16. At 150 it is no longer narrower than the box, and the break falls
    // back to the blank before it, at 10. Even at width 0 one character is taken, so a caller that
    // loops over the lines always moves on.
    const struct {
        const char* text;
        Fixed width;
        ELineBreak result;
        SInt32 at;
    } cases[] = {
        {"hello world", Pixels(200), lineBreak_WholeText, 11},
        {"hello world", Pixels(111), lineBreak_WholeText, 11},
        {"hello world", Pixels(110), lineBreak_AtBlank, 6},   // must be narrower, not equal
        {"the quick brown fox", Pixels(120), lineBreak_AtBlank, 10},
        {"the quick brown fox", Pixels(151), lineBreak_AtBlank, 16},
        {"the quick brown fox", Pixels(150), lineBreak_AtBlank, 10},
        {"abcdefghij", Pixels(55), lineBreak_InWord, 6},   // takes the first that does not fit
        {"abcdefghij", Pixels(60), lineBreak_InWord, 6},
        {"abcdefghij", Pixels(5), lineBreak_InWord, 1},
        {"abcdefghij", Pixels(0), lineBreak_InWord, 1},
        {"abcd efghij", Pixels(30), lineBreak_InWord, 3},   // the blank comes too late
        {"", Pixels(0), lineBreak_WholeText, 0},
    };
    for (const auto& c : cases) {
        const Break b = BreakOf(c.text, c.width);
        EXPECT_EQ(b.result, c.result) << c.text << " " << (c.width >> 16);
        EXPECT_EQ(b.at, c.at) << c.text << " " << (c.width >> 16);
    }
    EXPECT_TRUE(assertions.All().empty());
}

TEST(LineBreak, WidthRoundsToTheNearestPixel)
{
    // 40.5 rounds up to 41, and the 40 pixels of text are narrower than that. Just below the half
    // it rounds to 40, and equal is not enough.
    EXPECT_EQ(BreakOf("aaaa", Pixels(40) + 0x8000).result, lineBreak_WholeText);
    EXPECT_EQ(BreakOf("aaaa", Pixels(40) + 0x7FFF).result, lineBreak_InWord);
}

TEST(LineBreak, ABlankAtPositionTwoHundredOrLaterIsReportedButUsed)
{
    TestSupport::CapturedAssertions assertions;
    // The blank is at position 205, so the line ends at 206. The 210 pixels of the whole text do
    // not fit into 208.
    const std::string text = std::string(205, 'a') + " bbbb";
    const Break b = BreakOf(text, Pixels(208), 1);
    EXPECT_EQ(b.result, lineBreak_AtBlank);
    EXPECT_EQ(b.at, 206);
    ASSERT_EQ(assertions.All().size(), 1u);
    EXPECT_EQ(assertions.All()[0], "!(blankLocationWorked < 200)");
}

TEST(LineBreak, OnlyBlanksAmongTheFirst255CharactersCount)
{
    // The first blank is at position 100, the second at 301, beyond the searched part, so the line
    // ends right after the first.
    const std::string text = std::string(100, 'a') + " " + std::string(200, 'b') + " cc";
    const Break b = BreakOf(text, Pixels(290), 1);
    EXPECT_EQ(b.result, lineBreak_AtBlank);
    EXPECT_EQ(b.at, 101);
}

// Long text, no blank among the first 255 characters, and those all fit:
// the line stops at 255 characters.
TEST(LineBreak, ALongUnbrokenTextThatStillFitsStopsAt255Characters)
{
    // The blank at position 260 would fit into 280 pixels, but it lies beyond the 255 characters
    // that are searched.
    const std::string text = std::string(260, 'a') + " " + std::string(39, 'b');
    const Break b = BreakOf(text, Pixels(280), 1);
    EXPECT_EQ(b.result, lineBreak_InWord);
    EXPECT_EQ(b.at, 255);
}

TEST(LineBreak, LongTextsThatFitAreWhole)
{
    // The limit of 255 applies only to the search for a break; a text that fits as a whole is not
    // cut there.
    const std::string text(400, 'a');
    const Break b = BreakOf(text, Pixels(401), 1);
    EXPECT_EQ(b.result, lineBreak_WholeText);
    EXPECT_EQ(b.at, 400);
}

TEST(LineBreak, DifferingLengthsAreReportedAndTheShorterIsUsed)
{
    TestSupport::CapturedAssertions assertions;
    const std::string text = "abc def";
    SInt32 at = -1;
    // Both lengths would fit, 70 and 30 pixels against 100, so only the position tells which one
    // was used.
    EXPECT_EQ(FindLineBreak(text.data(), 7, 3, Pixels(100), at, CharactersOf(10)),
              lineBreak_WholeText);
    EXPECT_EQ(at, 3);
    ASSERT_EQ(assertions.All().size(), 1u);
    EXPECT_EQ(assertions.All()[0], "!(textLen == textEnd)");
}
