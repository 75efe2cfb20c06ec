// Pascal strings: edits that cut silently at the capacity, searches and
// comparisons through the string's comparison function, number and
// resource conversions, and the helpers on plain Pascal buffers.
#include "core/LString.h"
#include "core/UDebugging.h"
#include "core/UDecimal.h"
#include "core/UPascalString.h"
#include "toolbox/TbFiles.h"
#include "toolbox/TbMemory.h"
#include "toolbox/TbResources.h"

#include "support/assertion_capture.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The length byte sets the size, so zero bytes inside the text are kept and no terminating zero is
// looked for.
std::string TextOf(const LString& s)
{
    return std::string(reinterpret_cast<const char*>(s.ConstTextPtr()), s.Length());
}

// Byte 0 holds the length and the characters follow from byte 1, so {3, 'a', 'b', 'c'} gives
// "abc".
std::string TextOf(ConstStringPtr s)
{
    return std::string(reinterpret_cast<const char*>(s + 1), s[0]);
}

// A Pascal string of the text, cut at 255 characters.
struct Pascal {
    // Longer text is cut without a sign, because the length must fit in one byte. With the length
    // byte, 255 characters fill the 256 bytes of a Str255.
    explicit Pascal(const std::string& text)
    {
        bytes[0] = UInt8(std::min<size_t>(text.size(), 255));
        std::memcpy(bytes + 1, text.data(), bytes[0]);
    }
    Str255 bytes;
    // Lets a Pascal stand wherever a StringPtr is expected. The pointer leads into this object, so
    // one taken from a temporary is good only until the end of the full expression.
    operator StringPtr() { return bytes; }
};

// Passes the length explicitly, so the text is not measured up to a zero byte.
LString255 Make(const std::string& text)
{
    return LString255(text.data(), SInt32(text.size()));
}

// Assertions go to the shared collector instead of the debugger.
const std::vector<std::string>& sAssertions = TestSupport::AssertionCollector::Collected();

} // namespace

// ---------------------------------------------------------------------------
// Construction and assignment

TEST(PascalString, ConstructorsTakeEachKindOfSource)
{
    Str255 counted = {3, 'a', 'b', 'c'};
    EXPECT_EQ(TextOf(LString255()), "");
    EXPECT_EQ(TextOf(LString255(counted)), "abc");
    EXPECT_EQ(TextOf(LString255('x')), "x");
    EXPECT_EQ(TextOf(LString255("hello")), "hello");
    // The explicit count wins over the terminating zero: four of the five characters are taken.
    EXPECT_EQ(TextOf(LString255("hello", 4)), "hell");
    // The SInt32 type selects the constructor that writes the number as decimal text, where a char
    // such as 'x' above becomes a single character.
    EXPECT_EQ(TextOf(LString255(SInt32(-42))), "-42");
    EXPECT_EQ(TextOf(LString255(std::string(300, 'c').c_str())), std::string(255, 'c'));
    // The cast picks the C string constructor, as a bare nullptr names no type. A null source
    // gives an empty string.
    EXPECT_EQ(TextOf(LString255(static_cast<const char*>(nullptr))), "");
}

TEST(PascalString, CopiesHaveTheirOwnStorage)
{
    LString255 original("first");
    LString255 copy(original);
    // Changing the copy must leave the original alone, which would fail if both shared one buffer.
    copy.AppendChar('!');
    EXPECT_EQ(TextOf(original), "first");
    EXPECT_EQ(TextOf(copy), "first!");

    LString255 assigned;
    assigned = original;
    // This time the original changes after the assignment, so the check runs in the other
    // direction.
    original.AssignChar('z');
    EXPECT_EQ(TextOf(assigned), "first");
    // The member and the free function must give the same address, and that address must differ
    // from the original's.
    EXPECT_EQ(assigned.AsStringPtr(), AsStringPtr(assigned));
    EXPECT_NE(assigned.AsStringPtr(), original.AsStringPtr());
}

TEST(PascalString, AStringOnACallersBufferKeepsToItsCapacity)
{
    // One byte more than the string is told about. The capacity of 111 includes the length byte,
    // so bytes 1 to 110 hold text and byte 111 is a guard that must stay 0xEE.
    unsigned char buffer[112];
    std::memset(buffer, 0xEE, sizeof(buffer));
    LString record(buffer, 111);
    record.AssignText(std::string(200, 'r').data(), 200);
    EXPECT_EQ(record.Length(), 110);
    EXPECT_EQ(buffer[111], 0xEE);   // the byte behind the capacity
    record.AppendChar('x');
    // The string is already full, so inserting at the front must neither lengthen it nor push its
    // last characters into the guard byte.
    record.InsertText("yz", 2, 1);
    EXPECT_EQ(record.Length(), 110);
    EXPECT_EQ(buffer[111], 0xEE);
    record.RemoveChars(1, 5);   // room for five more characters
    // The removal leaves 105 characters, so of these ten only "01234" fits before the length is
    // back at 110.
    record.AppendText("0123456789", 10);
    EXPECT_EQ(record.Length(), 110);
    EXPECT_EQ(TextOf(record).substr(105), "01234");
    EXPECT_EQ(buffer[111], 0xEE);
}

TEST(PascalString, SubstringsAreCutToTheText)
{
    LString255 s("abcdefghij");
    // Positions count from 1, and 0 is taken as 1.
    EXPECT_EQ(TextOf(s.Substring(0, 3)), TextOf(s.Substring(1, 3)));
    EXPECT_EQ(TextOf(s.Substring(1, 3)), "abc");
    // Only characters 8 to 10 exist, so a count of 10 gives three. A start at 11, one past the
    // end, gives an empty string.
    EXPECT_EQ(TextOf(s.Substring(8, 10)), "hij");
    EXPECT_EQ(TextOf(s.Substring(11, 1)), "");
    EXPECT_EQ(TextOf(s.Substring(10, 1)), "j");

    LString255 t;
    // A count of 0 yields an empty string even at a valid position.
    t.AssignSubstring(s, 3, 0);
    EXPECT_EQ(TextOf(t), "");
    t.AssignSubstring(s, 3, 4);
    EXPECT_EQ(TextOf(t), "cdef");
    t.AssignSubstring(s, 9, 50);
    EXPECT_EQ(TextOf(t), "ij");
    t.AssignSubstring(s, 11, 2);
    EXPECT_EQ(TextOf(t), "");
    // Source and destination are the same buffer, so characters 2 to 4 have to reach the front
    // before anything overwrites them.
    s.AssignSubstring(s, 2, 3);   // from itself
    EXPECT_EQ(TextOf(s), "bcd");
}

TEST(PascalString, NumbersAndFormattedDoubles)
{
    LString255 s;
    // The smallest 32-bit integer is written as a subtraction because the literal 2147483648 does
    // not fit in an int. It has no positive counterpart, so a conversion that simply negates the
    // value would overflow.
    s.AssignNumber(-2147483647 - 1);
    EXPECT_EQ(TextOf(s), "-2147483648");
    EXPECT_EQ(s.AsInt32(), -2147483647 - 1);
    s.AssignFormattedDouble(3.14159, decimalStyle_Fixed, 2);
    EXPECT_EQ(TextOf(s), "3.14");
    // In the exponent style the 3 counts all significant digits, giving 1.23, whereas the 2 in the
    // fixed style above counts digits after the point.
    s.AssignFormattedDouble(-1234.5, decimalStyle_Exponent, 3);
    EXPECT_EQ(TextOf(s), "-1.23e+3");
    // Everything but the digits is skipped, so 012345 is read as 12345. Text without digits gives
    // 0, which cannot be told from a real zero.
    EXPECT_EQ(ExtractDigits(Make("(01) 23-45x")), 12345);
    EXPECT_EQ(ExtractDigits(Make("none")), 0);
}

// ---------------------------------------------------------------------------
// Editing

TEST(PascalString, AppendsStopAtTheCapacity)
{
    // Five places are left, so the first five of the ten appended characters go in and the rest
    // are dropped.
    LString255 s(std::string(250, 'a').c_str());
    s.AppendText("0123456789", 10);
    EXPECT_EQ(s.Length(), 255);
    EXPECT_EQ(TextOf(s).substr(250), "01234");

    // Appending to a full string changes nothing: the last character is still the '4' of the
    // earlier append, not 'z'.
    s.AppendChar('z');
    EXPECT_EQ(s.Length(), 255);
    EXPECT_EQ(TextOf(s).back(), '4');

    LString255 t("ab");
    // The source is the string's own buffer, which the append is writing to. The length passed is
    // the one from before the append, so the text is doubled just once.
    t.AppendText(t.ConstTextPtr(), t.Length());   // from itself
    EXPECT_EQ(TextOf(t), "abab");
    // A negative count is taken as nothing to append, not as a huge unsigned size.
    t.AppendText("xyz", -3);
    EXPECT_EQ(TextOf(t), "abab");
}

TEST(PascalString, InsertionsAtEveryKindOfPosition)
{
    struct Case {
        const char* start;
        const char* text;
        // Counted from 1, and the new text goes in front of the character at this position. In
        // "wrld", position 2 puts the "o" before the "r".
        SInt32 position;
        const char* result;
    };
    const Case cases[] = {
        {"world", "hello ", 0, "hello world"},   // 0 means the front
        {"world", "hello ", 1, "hello world"},
        {"world", "!", 300, "world!"},           // past the end appends
        {"world", "!", 6, "world!"},
        {"wrld", "o", 2, "world"},
        {"", "abc", 5, "abc"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so no insertion builds on the one before.
        LString255 s(c.start);
        s.InsertText(c.text, SInt32(std::strlen(c.text)), c.position);
        EXPECT_EQ(TextOf(s), c.result) << c.start << " + " << c.text << " at " << c.position;
    }

    // Into a full string nothing fits; into a nearly full one the inserted
    // text is cut, never the old text behind it.
    LString255 full(std::string(255, 'f').c_str());
    // With all 255 places taken, even an insertion at the front is dropped completely.
    full.InsertText("xyz", 3, 1);
    EXPECT_EQ(TextOf(full), std::string(255, 'f'));
    LString255 nearly(std::string(253, 'n').c_str());
    // Two places are free, so "xyz" is cut to "xy" and all 253 old characters move up behind it.
    nearly.InsertText("xyz", 3, 1);
    EXPECT_EQ(TextOf(nearly), "xy" + std::string(253, 'n'));

    // The string's own text, which the insertion moves.
    LString255 self("abc");
    // The source overlaps both the tail that moves up and the gap being filled. The result must be
    // "a", then the old "abc", then the old tail "bc".
    self.InsertText(self.ConstTextPtr(), self.Length(), 2);
    EXPECT_EQ(TextOf(self), "aabcbc");
}

TEST(PascalString, RemovalsAndReplacements)
{
    struct Case {
        // The position counts from 1. The count is cut to what follows the position, so 3 with 200
        // leaves only "01", and a count of zero or less removes nothing.
        SInt32 position, count;
        const char* result;
    };
    const Case cases[] = {
        {11, 3, "0123456789"},   // one past the end: unchanged
        {3, 200, "01"},          // cut to the end
        {0, 2, "23456789"},      // 0 means 1
        {5, 0, "0123456789"},
        {10, 1, "012345678"},
        {4, 3, "0126789"},
        {2, -1, "0123456789"},
    };
    for (const Case& c : cases) {
        LString255 s("0123456789");
        s.RemoveChars(c.position, c.count);
        EXPECT_EQ(TextOf(s), c.result) << c.position << ", " << c.count;
    }

    LString255 s("hello world");
    // Characters 7 to 11 are "world". The replacement has the same length, so nothing behind it
    // has to move.
    s.ReplaceChars(7, 5, "there", 5);
    EXPECT_EQ(TextOf(s), "hello there");
    // Five characters give way to two, so the rest of the text must close up by three places.
    s.ReplaceChars(1, 5, "hi", 2);
    EXPECT_EQ(TextOf(s), "hi there");
    // The source is the string's own first two characters, "hi", while characters 4 to 8, "there",
    // are replaced by them.
    s.ReplaceChars(4, 5, s.ConstTextPtr(), 2);   // the replacement lies in the removed run
    EXPECT_EQ(TextOf(s), "hi hi");
}

TEST(PascalString, UpperCaseAndMacCharacters)
{
    LString255 s("Grand Vista 2");
    {
        // Collects assertions for the length of this block, so the test can show that upper-casing
        // letters, blanks and a digit raises none.
        TestSupport::AssertionCollector capture;
        s.ToUpperCase();
        EXPECT_TRUE(sAssertions.empty());
    }
    EXPECT_EQ(TextOf(s), "GRAND VISTA 2");

    const unsigned char mac[] = {210, 120, 211, 212, 213, 161, 13, 200};
    // The expected bytes stand at the same indexes as their sources: the conversion is one for one
    // and keeps the length. 120 and 200 appear in both arrays and must pass through unchanged.
    const unsigned char ansi[] = {34, 120, 34, 39, 39, 176, 32, 200};
    // The array has no terminating zero, so the length has to be given.
    LString255 text(mac, sizeof(mac));
    text.ConvertMacCharacters();
    EXPECT_EQ(TextOf(text), std::string(reinterpret_cast<const char*>(ansi), sizeof(ansi)));
}

TEST(PascalString, BlanksAreTrimmedAtEitherEnd)
{
    LString255 s("   two words  ");
    // The result is the number of blanks removed, which lets a caller adjust positions in the old
    // text. The blanks at the other end and between the words stay.
    EXPECT_EQ(TrimLeadingBlanks(s), 3);
    EXPECT_EQ(TextOf(s), "two words  ");
    TrimTrailingBlanks(s);
    EXPECT_EQ(TextOf(s), "two words");

    // With nothing but blanks the trim has to stop at the end of the text: all four are counted
    // and an empty string is left.
    LString255 blanks("    ");
    EXPECT_EQ(TrimLeadingBlanks(blanks), 4);
    EXPECT_EQ(blanks.Length(), 0);

    LString255 tabs("\tx\t");   // only blanks count
    EXPECT_EQ(tabs.StripLeadingBlanks(), 0);
    tabs.StripTrailingBlanks();
    EXPECT_EQ(TextOf(tabs), "\tx\t");
}

// ---------------------------------------------------------------------------
// Values

TEST(PascalString, DoubleValuesOfTexts)
{
    struct Case {
        const char* text;
        double value;
    };
    // Blanks around the number are allowed, but the rest must be a number as a whole: "12.5xyz"
    // and "1.5 2" give 0.0, not the leading 12.5 or 1.5.
    const Case cases[] = {
        {"abc", 0.0},   {"  12.5", 12.5}, {"12.5xyz", 0.0}, {" -3.25 ", -3.25},
        {"", 0.0},      {"7", 7.0},       {"1.5 2", 0.0},    {"0.1", 0.1},
    };
    // The comparison is exact, so "0.1" must give the very double that the compiler makes of 0.1.
    for (const Case& c : cases)
        EXPECT_EQ(LString255(c.text).AsDouble(), c.value) << c.text;

    // 255 nines are just under 1e255, well inside the range of a double. The quotient is compared
    // with a tolerance, since converting so many digits may round.
    LString255 full(std::string(255, '9').c_str());
    EXPECT_NEAR(full.AsDouble() / 1e255, 1.0, 1e-12);
}

TEST(PascalString, FourCharacterCodesTakeTheFirstCharacterHighest)
{
    // The bytes are 'J' 4A, 'a' 61, 'n' 6E and the blank 20, with the first character in the
    // highest byte.
    EXPECT_EQ(LString255("Jan ").AsFourCharCode(), 0x4A616E20u);
    EXPECT_EQ(LString255("January").AsFourCharCode(), FourCharCode("Janu"));
    // Missing characters count as zero bytes at the low end, not as blanks.
    EXPECT_EQ(LString255("ab").AsFourCharCode(), 0x61620000u);
}

// ---------------------------------------------------------------------------
// Searches and comparisons

TEST(PascalString, ByteComparison)
{
    struct Case {
        const char* a;
        const char* b;
        // Exactly -1, 0 or 1, not just a sign. When one text begins with the other, the shorter
        // one comes first.
        SInt16 order;
    };
    // The byte E9 is 233 and sorts above 'a', 97; as a signed char it would be negative and sort
    // below. 'a' also sorts above 'B', 66, as bytes know no alphabet.
    const Case cases[] = {
        {"AB", "ABC", -1}, {"ABC", "AB", 1}, {"b", "a", 1}, {"a", "b", -1},
        {"abc", "abc", 0}, {"", "", 0},      {"\xE9", "a", 1},   // unsigned bytes
        {"a", "B", 1},                                            // no collation
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LString::CompareBytes(c.a, c.b, UInt8(std::strlen(c.a)), UInt8(std::strlen(c.b))),
                  c.order)
            << c.a << " : " << c.b;
    }
}

TEST(PascalString, ComparisonsGoThroughTheChosenFunction)
{
    LString255 lower("grand");
    LString255 upper("GRAND");
    // A new string starts with the locale comparison, which tells "grand" from "GRAND".
    EXPECT_EQ(lower.GetCompareFuncForTesting(), &LString::CompareLocale);
    EXPECT_FALSE(lower == upper);
    // The function belongs to the one string. Only the left operand is changed here, and that is
    // enough to make the two equal.
    lower.SetCompareFunc(CompareIgnoringCase);
    EXPECT_TRUE(lower == upper);
    // Searches use the same function as comparisons, so "AN" is found at the "an" of "grand".
    EXPECT_EQ(lower.PositionOf("AN", 2), 3);
    EXPECT_TRUE(lower.BeginsWith("GR", 2));

    EXPECT_EQ(CompareIgnoringCase("abc", "ABD", 3, 3), -1);
    EXPECT_EQ(CompareIgnoringCase("Vista", "vISTA", 5, 5), 0);
    EXPECT_EQ(LString255("abc").CompareTo("abc", 3), 0);
    EXPECT_EQ(LString255("abc").CompareTo(LString255("abd")), -1);
}

TEST(PascalString, ForwardAndBackwardSearches)
{
    LString255 s("abcabcab");
    // Comparing bytes makes the expected positions independent of the locale.
    s.SetCompareFunc(LString::CompareBytes);
    EXPECT_EQ(s.PositionOf("bc", 2), 2);
    // The third argument is the first position tried. "bc" stands at 2 and 5, so a search from 3
    // finds 5 and one from 6 finds nothing, reported as 0.
    EXPECT_EQ(s.PositionOf("bc", 2, 3), 5);
    EXPECT_EQ(s.PositionOf("bc", 2, 6), 0);
    EXPECT_EQ(s.PositionOf("abcabcabc", 9), 0);   // longer than the string
    EXPECT_EQ(s.PositionOf("xy", 2), 0);

    EXPECT_EQ(s.LastPositionOf("ab", 2), 7);
    // In eight characters a two-character text can start at 7 at the latest, so 200 is brought
    // down to 7.
    EXPECT_EQ(s.LastPositionOf("ab", 2, 200), 7);   // from the last possible place
    // The start is the highest position at which a match may begin. From 6 the "ab" at 7 is out of
    // reach and the one at 4 is found.
    EXPECT_EQ(s.LastPositionOf("ab", 2, 6), 4);
    EXPECT_EQ(s.LastPositionOf("ca", 2, 2), 0);
    EXPECT_EQ(s.LastPositionOf("abcabcabc", 9, 255), 0);

    EXPECT_TRUE(s.BeginsWith("abc", 3));
    EXPECT_FALSE(s.BeginsWith("bc", 2));
    // Ten characters cannot begin an eight-character string, so the length must be checked before
    // any text is compared.
    EXPECT_FALSE(s.BeginsWith("abcabcabcd", 10));

    // A search from 0 starts at the first character, not at the length
    // byte: here the length byte is 'A' and, with the first character,
    // would match "AB" before the real one.
    LString255 tricky(("B" + std::string(62, '-') + "AB").c_str());
    tricky.SetCompareFunc(LString::CompareBytes);
    // 1 + 62 + 2 characters make 65, the code of 'A'. Without that length byte the search below
    // would prove nothing, so the test stops here if it is wrong.
    ASSERT_EQ(tricky.Length(), 'A');
    EXPECT_EQ(tricky.PositionOf("AB", 2, 0), 64);
}

TEST(PascalString, PositionWithinALongerText)
{
    LString255 word("cat");
    word.SetCompareFunc(LString::CompareBytes);
    const std::string text = "concatenate the cat";
    const SInt32 length = SInt32(text.size());
    // The roles are reversed from PositionOf: the string is what is looked for, and the argument
    // is the text searched. "cat" stands at 4 inside "concatenate" and at 17 as the last word.
    EXPECT_EQ(word.PositionWithin(text.data(), length, 1), 4);
    EXPECT_EQ(word.PositionWithin(text.data(), length, 5), 17);
    // Only two characters remain from position 18, too few for the word.
    EXPECT_EQ(word.PositionWithin(text.data(), length, 18), 0);
    // A start of 0 finds nothing here, unlike PositionOf, which takes 0 as the first character.
    EXPECT_EQ(word.PositionWithin(text.data(), length, 0), 0);
    EXPECT_EQ(word.PositionWithin("ca", 2, 1), 0);
}

TEST(PascalString, WholeWordsStandBetweenBlanksOrTheEnds)
{
    struct Case {
        const char* word;
        const char* text;
        SInt32 position;
    };
    // A match needs a blank or an end of the text on both sides. In "concatenate cat" the first
    // "cat" has letters around it, and the later one is not looked at.
    const Case cases[] = {
        {"cat", "the cat sat", 5},
        {"cat", "cat", 1},
        {"cat", "cat flap", 1},
        {"cat", "the cat", 5},
        {"cat", "cats", 0},
        {"cat", "concatenate cat", 0},   // only the first occurrence is tried
        {"dog", "the cat", 0},
    };
    for (const Case& c : cases) {
        LString255 word(c.word);
        word.SetCompareFunc(LString::CompareBytes);
        EXPECT_EQ(WholeWordPosition(word, Pascal(c.text)), c.position) << c.word << " in " << c.text;
    }
}

TEST(PascalString, ConcatenationsAreCutAt255Characters)
{
    LString255 left(std::string(200, 'l').c_str());
    LString255 right(std::string(100, 'r').c_str());
    // 200 characters from the left leave room for 55 of the 100 on the right.
    LString255 joined = Concatenate(left, right);
    EXPECT_EQ(TextOf(joined), std::string(200, 'l') + std::string(55, 'r'));
    EXPECT_EQ(TextOf(Concatenate(Pascal("ab"), LString255("cd"))), "abcd");
    // The UInt8 type selects the overload for a single character, which may stand on either side.
    EXPECT_EQ(TextOf(Concatenate(LString255("ab"), UInt8('!'))), "ab!");
    EXPECT_EQ(TextOf(Concatenate(UInt8('#'), LString255("1"))), "#1");
    LString255 full(std::string(255, 'f').c_str());
    EXPECT_EQ(TextOf(Concatenate(full, UInt8('!'))), std::string(255, 'f'));
}

// ---------------------------------------------------------------------------
// Resource strings

namespace {

constexpr SInt16 kListID = 30100;
constexpr SInt16 kStringID = 30101;
constexpr SInt16 kDamagedID = 30102;   // claims 64 characters, holds 2

// Copies the bytes as they are, zeros included, into a new block that is reached through the
// handle.
Handle HandleOf(const std::string& bytes)
{
    Handle handle = TbNewHandle(SInt32(bytes.size()));
    std::memcpy(*handle, bytes.data(), bytes.size());
    return handle;
}

// A resource file with a 'STR#' list of two items and a 'STR ', open and
// current for the test.
class StringResources : public testing::Test {
protected:
    void SetUp() override
    {
        char folder[MAX_PATH];
        GetTempPathA(MAX_PATH, folder);
        // The process ID in the name keeps two test runs at the same time from sharing a file.
        fPath = std::string(folder) + "pascal_string_test_" + std::to_string(GetCurrentProcessId()) +
                ".qtr";
        // Clears away what an earlier run with the same name may have left. The next step expects
        // fnfErr, the answer for a file that does not exist yet.
        DeleteFileA(fPath.c_str());
        ASSERT_EQ(TbMakeFileSpec(0, 0, Pascal(fPath), &fSpec), fnfErr);
        ASSERT_EQ(TbCreateResourceFile(&fSpec, FourCharCode("test"), FourCharCode("rsrc"), 0), noErr);
        fRef = TbOpenResourceFile(&fSpec, 3);
        ASSERT_GT(fRef, 0);
        const std::string item1 = "first item", item2(255, 'x');
        // The list starts with its item count in two bytes, high byte first: 0, 2. The braces make
        // a string of these two byte values. Each item then follows as a length byte and its text.
        std::string list{0, 2};
        list += char(item1.size()) + item1;
        list += char(item2.size()) + item2;
        TbAddResource(HandleOf(list), FourCharCode("STR#"), kListID, nullptr);
        TbAddResource(HandleOf("\x06single"), FourCharCode("STR "), kStringID, nullptr);
        // The literal is split because 'a' and 'b' are hexadecimal digits and would otherwise be
        // read as part of the \x40 escape.
        TbAddResource(HandleOf("\x40" "ab"), FourCharCode("STR "), kDamagedID, nullptr);
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown even when an assertion in SetUp has failed, so the file may
        // never have been opened. It is closed before the deletion, as Windows normally will not
        // delete an open file.
        if (fRef > 0)
            TbCloseResourceFile(fRef);
        DeleteFileA(fPath.c_str());
    }

    std::string fPath;
    FileSpec fSpec{};
    SInt16 fRef = 0;
};

} // namespace

TEST_F(StringResources, ListItemsAndSingleStrings)
{
    EXPECT_EQ(TextOf(LString255(kListID, 1)), "first item");
    EXPECT_EQ(TextOf(LString255(kListID, 2)), std::string(255, 'x'));
    // List items count from 1. An index past the last item gives an empty string.
    EXPECT_EQ(TextOf(LString255(kListID, 3)), "");
    // An index of 0 or less selects the single 'STR ' resource of that ID instead of a list item.
    EXPECT_EQ(TextOf(LString255(kStringID, 0)), "single");
    EXPECT_EQ(TextOf(LString255(kStringID, -1)), "single");
    // The length byte claims 64 characters but the resource holds two, so the text must be cut to
    // what is there.
    EXPECT_EQ(TextOf(LString255(kDamagedID, 0)), "ab");

    unsigned char buffer[111];
    // The buffer size includes the length byte, so 110 of the item's 255 characters fit.
    LString shortString(buffer, sizeof(buffer));
    shortString.AssignResourceString(kListID, 2);
    EXPECT_EQ(TextOf(shortString), std::string(110, 'x'));
}

TEST_F(StringResources, AMissingStringResourceIsReportedAndLeavesTheStringEmpty)
{
    TestSupport::AssertionCollector capture;
    // Starts with text so that the length of 0 below proves the string was cleared, not merely
    // left alone.
    LString255 s("old text");
    s.AssignResourceString(kStringID + 100, 0);
    EXPECT_EQ(s.Length(), 0);
    // Must hold before element 0 is read, hence ASSERT and not EXPECT.
    ASSERT_EQ(sAssertions.size(), 1u);
    EXPECT_NE(sAssertions[0].find("STR resource not found"), std::string::npos);
}

// ---------------------------------------------------------------------------
// Helpers on plain buffers

TEST(PascalBuffers, CLengthIsBoundedAt255)
{
    EXPECT_EQ(BoundedCLength(""), 0);
    EXPECT_EQ(BoundedCLength("abc"), 3);
    EXPECT_EQ(BoundedCLength(std::string(254, 'a').c_str()), 254);
    // The count stops at 255, the largest length a Pascal string can have. A null pointer counts
    // as empty.
    EXPECT_EQ(BoundedCLength(std::string(300, 'a').c_str()), 255);
    EXPECT_EQ(BoundedCLength(nullptr), 0);
}

TEST(PascalBuffers, CopiesAndAppendsKeepToTheDestinationSize)
{
    // Room for the length byte and three characters, so "abcdef" is cut to "abc".
    unsigned char small[4] = {9, 9, 9, 9};
    CopyPascalString(Pascal("abcdef"), small, sizeof(small));
    EXPECT_EQ(TextOf(small), "abc");
    unsigned char untouched[1] = {77};
    CopyPascalString(Pascal("abc"), untouched, 0);   // no room even for the length
    EXPECT_EQ(untouched[0], 77);
    Str255 big;
    CopyPascalString(Pascal("whole"), big, sizeof(big));
    EXPECT_EQ(TextOf(big), "whole");

    unsigned char dest[6] = {2, 'a', 'b'};
    // The size of 6 includes the length byte. Two of the five places are taken, so "cde" fits and
    // the "f" is dropped.
    AppendPascalString(dest, Pascal("cdef"), sizeof(dest));
    EXPECT_EQ(TextOf(dest), "abcde");
    AppendPascalString(dest, Pascal("x"), sizeof(dest));
    EXPECT_EQ(TextOf(dest), "abcde");
    // A named object, because the append writes into it. The limit of 1000 is larger than its
    // buffer, so the function must hold to 255 by itself.
    Pascal wide(std::string(250, 'w'));
    AppendPascalString(wide, Pascal("0123456789"), 1000);   // never beyond 255
    EXPECT_EQ(TextOf(wide), std::string(250, 'w') + "01234");

    Pascal unlimited(std::string(200, 'u'));
    AppendPascalNoLimit(unlimited, Pascal(std::string(100, 'v')));
    EXPECT_EQ(TextOf(unlimited), std::string(200, 'u') + std::string(55, 'v'));

    Str255 duplicate;
    // The destination comes first here, while CopyPascalString takes the source first.
    DuplicatePascal(duplicate, Pascal("dup"));
    EXPECT_EQ(TextOf(duplicate), "dup");
}

TEST(PascalBuffers, ByteComparisonIncludesTheLengthByte)
{
    EXPECT_EQ(ComparePascalBytes(Pascal("abc"), Pascal("abc")), 0);
    EXPECT_EQ(ComparePascalBytes(Pascal("abc"), Pascal("abd")), -1);
    EXPECT_EQ(ComparePascalBytes(Pascal("abd"), Pascal("abc")), 1);
    // The length bytes 1 and 2 decide before any letter is compared, so "b" sorts before "aa".
    // This is not alphabetical order.
    EXPECT_EQ(ComparePascalBytes(Pascal("b"), Pascal("aa")), -1);   // shorter first
    EXPECT_EQ(ComparePascalBytes(Pascal(""), Pascal("")), 0);
}

TEST(PascalBuffers, ConcatenationIsCutAt255)
{
    Str255 result;
    ConcatPascalStrings(result, Pascal("abc"), Pascal("def"));
    EXPECT_EQ(TextOf(result), "abcdef");
    ConcatPascalStrings(result, Pascal(std::string(200, 'l')), Pascal(std::string(100, 'r')));
    EXPECT_EQ(TextOf(result), std::string(200, 'l') + std::string(55, 'r'));
    Pascal both("ab");
    // All three arguments are one buffer, so writing the result must not spoil an operand that is
    // still to be read.
    ConcatPascalStrings(both, both, both);   // the result is an operand
    EXPECT_EQ(TextOf(both), "abab");
}

TEST(PascalBuffers, LimitedInsertionCutsTheSourceThenTheTail)
{
    struct Case {
        const char* buffer;
        const char* source;
        // The largest number of characters in the result, without the length byte.
        SInt16 position, max;
        const char* result;
    };
    // With "XY" at 3 and a maximum of 7, the full result "abXYcdef" loses its last character. With
    // a maximum of 3, "ab" stays in front and one place is left, which takes the "X". If the text
    // before the position already fills the maximum, nothing changes, and a longer old text is not
    // shortened.
    const Case cases[] = {
        {"abcdef", "XY", 3, 255, "abXYcdef"},
        {"abcdef", "XY", 3, 7, "abXYcde"},    // the old tail is cut
        {"abcdef", "XY", 3, 3, "abX"},        // the source is cut first
        {"abcdef", "XY", 7, 255, "abcdefXY"},
        {"abcdef", "XY", 40, 255, "abcdefXY"},   // past the end appends
        {"abcdef", "XY", 0, 255, "XYabcdef"},    // 0 means the front
        {"abcdef", "XY", 40, 6, "abcdef"},       // full: nothing fits behind
        {"abcdef", "XY", 7, 4, "abcdef"},
        {"abcdef", "XY", 2, 1000, "aXYbcdef"},   // never beyond 255
        {"", "", 1, 255, ""},
    };
    for (const Case& c : cases) {
        Pascal buffer(c.buffer);
        InsertPascalLimited(buffer, Pascal(c.source), c.position, c.max);
        EXPECT_EQ(TextOf(buffer), c.result) << c.buffer << " + " << c.source << " at " << c.position
                                            << " max " << c.max;
    }

    Pascal self("abc");
    // Source and buffer are the same, so the text being inserted is also the text being moved
    // aside.
    InsertPascalLimited(self, self, 2, 255);
    EXPECT_EQ(TextOf(self), "aabcbc");

    Pascal full(std::string(250, 'a'));
    AppendPascal255(full, Pascal("0123456789"));
    EXPECT_EQ(TextOf(full), std::string(250, 'a') + "01234");
}

TEST(PascalBuffers, CStringsBecomePascalStrings)
{
    Str255 out;
    CToPascalString(out, "text");
    EXPECT_EQ(TextOf(out), "text");
    CToPascalString(out, std::string(300, 'c').c_str());
    EXPECT_EQ(TextOf(out), std::string(255, 'c'));
    // A null source still sets the length byte, so no old text from the previous call remains.
    CToPascalString(out, nullptr);
    EXPECT_EQ(out[0], 0);

    unsigned char shortOut[33];
    // The length byte and 31 characters fill bytes 0 to 31. Byte 32 is a guard behind them.
    shortOut[32] = 0xAA;
    CToShortPascalString(shortOut, std::string(40, 's').c_str());
    EXPECT_EQ(TextOf(shortOut), std::string(31, 's'));
    EXPECT_EQ(shortOut[32], 0xAA);
}

TEST(PascalBuffers, TemporaryCStringsRotateThroughEightBuffers)
{
    // Keeps the pointers, not copies of the text, so that the checks can see which buffers are
    // used again.
    std::vector<char*> results;
    for (int i = 0; i < 9; ++i)
        results.push_back(PascalToTempCString(Pascal("call " + std::to_string(i))));
    // The ninth call gets the first buffer back. A result therefore lasts for seven further calls
    // and is overwritten by the eighth.
    EXPECT_EQ(results[8], results[0]);
    for (int i = 1; i < 8; ++i) {
        EXPECT_NE(results[i], results[0]);
        EXPECT_STREQ(results[i], ("call " + std::to_string(i)).c_str());   // still valid
    }
    EXPECT_STREQ(results[8], "call 8");

    // With its terminating zero the longest text takes 256 bytes, and each rotating buffer needs
    // that much room.
    const std::string longest(255, 'L');
    EXPECT_EQ(std::string(PascalToTempCString(Pascal(longest))), longest);
}

TEST(PascalBuffers, SmallHelpers)
{
    EXPECT_EQ(UpperCaseASCII('a'), 'A');
    EXPECT_EQ(UpperCaseASCII('z'), 'Z');
    EXPECT_EQ(UpperCaseASCII('A'), 'A');
    // '{' directly follows 'z' and '`' directly precedes 'a', so these two catch a range check
    // that is off by one. Bytes beyond ASCII are left alone too.
    EXPECT_EQ(UpperCaseASCII('{'), '{');
    EXPECT_EQ(UpperCaseASCII('`'), '`');
    EXPECT_EQ(UpperCaseASCII(0xE9), 0xE9);

    Pascal short249(std::string(249, 'e'));
    AppendEllipsis(short249);
    EXPECT_EQ(TextOf(short249), std::string(249, 'e') + "...");
    // At 250 characters nothing is added, although 253 would still fit in 255. The last length
    // that gets the dots is 249.
    Pascal long250(std::string(250, 'e'));
    AppendEllipsis(long250);
    EXPECT_EQ(TextOf(long250), std::string(250, 'e'));

    char bytes[] = "abcdef";
    // The source comes first and the destination second. A plain forward copy would overwrite "cd"
    // before reading it and give "ababab".
    MoveBytes(bytes, bytes + 2, 4);   // overlapping
    EXPECT_STREQ(bytes, "ababcd");
}
