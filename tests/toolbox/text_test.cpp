/*
 * Checks number conversion and the helpers for string forms, mostly with tables of inputs. The two
 * number readers differ on purpose: TbTextToNumber takes the leading digits and wraps, while
 * TbTextToWholeNumber wants the complete text to be one number in range, with spaces allowed
 * around it. Outputs are preset to a value that no case expects, so an output left unwritten is
 * noticed.
 */
#include "toolbox/TbText.h"

#include "scratch_folder_fixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

namespace {

TEST(NumberText, DecimalBothWays)
{
    const struct {
        SInt32 value;
        const char* text;
    } cases[] = {
        {0, "0"}, {7, "7"}, {-1, "-1"}, {1234567890, "1234567890"},
        {INT32_MAX, "2147483647"}, {INT32_MIN, "-2147483648"},
    };
    for (const auto& c : cases) {
        Str255 text;
        TbNumberToText(c.value, text);
        EXPECT_EQ(TextOf(text), c.text);
        SInt32 back = 12345;
        TbTextToNumber(text, &back);
        EXPECT_EQ(back, c.value) << c.text;
    }
}

// Wrapping happens before the sign is applied: 2147483649 becomes 0x80000001, and its negation
// 0x7FFFFFFF is INT32_MAX.
TEST(NumberText, UnusualInput)
{
    const struct {
        const char* text;
        SInt32 value;
    } cases[] = {
        {"", 0},
        {"+42", 42},
        {"-0", 0},
        {"-", 0},
        {"12ab34", 12},            // reading stops at the first non-digit
        {" 5", 0},                 // no blank skipping
        {"2147483648", INT32_MIN}, // wraps modulo 2^32
        {"4294967297", 1},
        {"-2147483649", INT32_MAX},
    };
    for (const auto& c : cases) {
        SInt32 value = 999;
        TbTextToNumber(PascalText(c.text), &value);
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
}

TEST(NumberText, WholeNumbersAreReadWholeAndNeverWrap)
{
    const struct {
        const char* text;
        bool read;
        SInt32 value;
    } cases[] = {
        {"0", true, 0}, {" 3", true, 3}, {"3  ", true, 3}, {"  -17 ", true, -17}, {"+42", true, 42},
        {"2147483647", true, INT32_MAX}, {"-2147483648", true, INT32_MIN},
        {"00000000000000000000012", true, 12},
        {"2147483648", false, 0}, {"-2147483649", false, 0}, {"4294967296", false, 0},
        {"4294967297", false, 0}, {"99999999999999999999999", false, 0},
        {"", false, 0}, {"   ", false, 0}, {"-", false, 0}, {"+ 1", false, 0}, {"1 2", false, 0},
        {"12ab34", false, 0}, {"1.0", false, 0}, {"1e3", false, 0}, {"\t1", false, 0}, {"--1", false, 0},
    };
    for (const auto& c : cases) {
        SInt32 value = 999;
        const bool read = TbTextToWholeNumber(reinterpret_cast<const unsigned char*>(c.text),
                                              SInt32(std::strlen(c.text)), &value);
        EXPECT_EQ(read, c.read) << '"' << c.text << '"';
        // Refused text must leave the output untouched, so a caller can preset a default.
        EXPECT_EQ(value, c.read ? c.value : 999) << '"' << c.text << '"';
    }
    // A NUL byte inside is text like any other, not the end of the number.
    SInt32 value = 999;
    // The literal is split because "\03" would be read as a single octal escape. The length of 3
    // covers '1', NUL and '3'.
    EXPECT_FALSE(TbTextToWholeNumber(reinterpret_cast<const unsigned char*>("1\0" "3"), 3, &value));
}

TEST(StringForms, PascalToCInPlace)
{
    Str255 buffer;
    std::memcpy(buffer, "\005Hello", 6);
    char* c = TbPascalToC(buffer);
    // The result starts at the buffer itself, so the characters move down over the length byte and
    // the Pascal form is gone afterwards.
    EXPECT_EQ(static_cast<void*>(c), static_cast<void*>(buffer));
    EXPECT_STREQ(c, "Hello");

    Str255 empty = {0};
    EXPECT_STREQ(TbPascalToC(empty), "");
}

TEST(StringForms, EveryCharacterIsSingleByte)
{
    // In Shift-JIS the bytes 0xE9 0x81 would form one two-byte character; here each counts by
    // itself.
    const char text[] = "a\xE9\x81";
    for (SInt16 offset = 0; offset < 3; ++offset)
        EXPECT_EQ(TbCharacterByteType(text, offset), kSingleByteCharacter);
}

} // namespace
