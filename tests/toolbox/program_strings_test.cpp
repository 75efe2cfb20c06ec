// The program's own strings, read from this test program's string table
// (program_strings.rc).
#include "toolbox/w_TbProgramStrings.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr UInt32 kShort = 64000;
constexpr UInt32 kLong = 64001;
constexpr UInt32 kAccented = 64002;
constexpr UInt32 kMissing = 64003;

std::string Alphabets(std::size_t length)
{
    std::string text;
    for (std::size_t i = 0; i < length; ++i)
        text += char('A' + i % 26);
    return text;
}

TEST(ProgramStrings, ComeBackWholeOrEmpty)
{
    EXPECT_EQ(TbProgramString(kShort), "Short");
    // Longer than the 256 and 1024 bytes strings were once read into.
    EXPECT_EQ(TbProgramString(kLong), Alphabets(1500));
    EXPECT_EQ(TbProgramString(kMissing), "");
}

TEST(ProgramStrings, CharactersAsTheAnsiCallGivesThem)
{
    char buffer[256];
    const int length = LoadStringA(GetModuleHandleW(nullptr), kAccented, buffer, sizeof buffer);
    ASSERT_GT(length, 0);
    EXPECT_EQ(TbProgramString(kAccented), std::string(buffer, std::size_t(length)));
    EXPECT_EQ(TbProgramString(kAccented).size(), 13u);   // one byte a character
}

} // namespace
