// Reading the DDE server's execute commands: only an opening marker, a full
// path and the closing marker, with the markers' exact case and within 255
// bytes, make a request.
#include "core/UDdeCommand.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const SDdeMarkers kMarkers{"Open(\"", "Print(\"", "\")"};

SDdeRequest ParseText(const std::string& text)
{
    return UDdeCommand::Parse(text.data(), text.size(), kMarkers);
}

// A command of exactly length bytes that opens a path under C:\.
std::string OpenCommandOfLength(size_t length)
{
    const std::string start = "Open(\"C:\\";
    const std::string end = ".qvf\")";
    return start + std::string(length - start.size() - end.size(), 'a') + end;
}

struct ParseCase {
    const char* command;
    EDdeVerb verb;
    const char* path;
};

const ParseCase kCases[] = {
    {"Open(\"C:\\Sky\\Orion.qvf\")", ddeVerb_Open, "C:\\Sky\\Orion.qvf"},
    {"Print(\"C:\\Sky\\Orion.qvf\")", ddeVerb_Print, "C:\\Sky\\Orion.qvf"},
    {"Open(\"\\\\server\\share\\Orion.qvf\")", ddeVerb_Open, "\\\\server\\share\\Orion.qvf"},
    {"Open(\"C:/Sky/Orion.qvf\")", ddeVerb_Open, "C:/Sky/Orion.qvf"},
    // The markers match only with their exact case.
    {"open(\"C:\\Sky\\Orion.qvf\")", ddeVerb_None, ""},
    {"PRINT(\"C:\\Sky\\Orion.qvf\")", ddeVerb_None, ""},
    // Nothing may stand around the markers, not even the shell's brackets.
    {"[Open(\"C:\\Sky\\Orion.qvf\")]", ddeVerb_None, ""},
    {"xOpen(\"C:\\Sky\\Orion.qvf\")", ddeVerb_None, ""},
    {"Open(\"C:\\Sky\\Orion.qvf\") ", ddeVerb_None, ""},
    {"Open(\"C:\\Sky\\Orion.qvf\")Print(\"C:\\Other.qvf\")", ddeVerb_None, ""},
    // Missing pieces.
    {"Open(\"C:\\Sky\\Orion.qvf", ddeVerb_None, ""},
    {"Open(\"\")", ddeVerb_None, ""},
    {"Open(\")", ddeVerb_None, ""},
    {"\")", ddeVerb_None, ""},
    {"", ddeVerb_None, ""},
    // Relative paths depend on a folder the client cannot know.
    {"Open(\"Orion.qvf\")", ddeVerb_None, ""},
    {"Open(\"..\\Orion.qvf\")", ddeVerb_None, ""},
    {"Open(\"C:Orion.qvf\")", ddeVerb_None, ""},
};

} // namespace

TEST(DdeCommand, CommandsFollowTheExactGrammar)
{
    for (const ParseCase& c : kCases) {
        const SDdeRequest request = ParseText(c.command);
        EXPECT_EQ(request.verb, c.verb) << c.command;
        EXPECT_EQ(request.path, c.path) << c.command;
    }
}

TEST(DdeCommand, ACommandOver255BytesIsRefusedNotCut)
{
    const std::string fits = OpenCommandOfLength(255);
    EXPECT_EQ(ParseText(fits).verb, ddeVerb_Open);
    // Cut to 255 bytes, this one would still read as a command for another
    // file; it must be refused whole.
    const std::string tooLong = OpenCommandOfLength(256);
    EXPECT_EQ(ParseText(tooLong).verb, ddeVerb_None);
    EXPECT_EQ(ParseText(OpenCommandOfLength(600)).verb, ddeVerb_None);
}

TEST(DdeCommand, TheTextEndsAtItsFirstZeroByteOrAtTheCount)
{
    const std::string command = "Open(\"C:\\Orion.qvf\")";
    // The terminating zero most clients send, and text behind it.
    const std::string withEnd = command + std::string(1, '\0') + "Print(\"C:\\x.qvf\")";
    EXPECT_EQ(UDdeCommand::Parse(withEnd.data(), withEnd.size(), kMarkers).path, "C:\\Orion.qvf");
    // Without a zero byte the count ends it: nothing past it is read.
    const std::string buffer = command + "\")";
    EXPECT_EQ(UDdeCommand::Parse(buffer.data(), command.size(), kMarkers).path, "C:\\Orion.qvf");
    EXPECT_EQ(UDdeCommand::Parse(nullptr, 10, kMarkers).verb, ddeVerb_None);
}
