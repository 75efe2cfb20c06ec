// How the command-line step reads the path of a catalogue from the tail.
#include "app/Startup.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A command tail as a Pascal string: the length in byte 0, the characters after it and no ending
// zero. The length must fit one byte, so a literal may have at most 255 characters.
struct Tail {
    Str255 text;
    explicit Tail(const char* c)
    {
        text[0] = UInt8(std::strlen(c));
        std::memcpy(text + 1, c, text[0]);
    }
};

} // namespace

TEST(CommandLine, PathIsBetweenTheFirstAndLastQuote)
{
    // A lone quote starts the path and the tail's end closes it; without quotes the whole tail is
    // the path. Quotes between the outer two stay in it.
    const struct {
        const char* tail;
        const char* path;
    } cases[] = {
        {"\"C:\\stars\\my list.txt\"", "C:\\stars\\my list.txt"},
        {"\"C:\\a.txt\" trailing words", "C:\\a.txt"},
        {"C:\\plain.txt", "C:\\plain.txt"},
        {"x \"C:\\after.txt", "C:\\after.txt"},
        {"\"\"", ""},
        {"\"a\"b\"c\"", "a\"b\"c"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommandLinePath(Tail(c.tail).text), c.path) << c.tail;
}

TEST(CommandLine, ShortTailsAndPrintRequestsAreRefused)
{
    EXPECT_TRUE(IsRefusedCommandTail(Tail("").text));
    EXPECT_TRUE(IsRefusedCommandTail(Tail("x").text));
    EXPECT_TRUE(IsRefusedCommandTail(Tail("\"C:\\a.txt\" /p").text));
    // A /p inside the quoted path is refused just as one after it is.
    EXPECT_TRUE(IsRefusedCommandTail(Tail("\"C:/p/a.txt\"").text));
    EXPECT_FALSE(IsRefusedCommandTail(Tail("\"C:\\a.txt\"").text));
    EXPECT_FALSE(IsRefusedCommandTail(Tail("ab").text));
}
