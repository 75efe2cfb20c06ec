/*
 * Turns a text listing of resources into records that a test can compare with a compiled resource
 * file, and says where both files lie. ReadExpectedListing hands each line to ParseLine and keeps
 * the records that parse, skipping the rest. Both paths start from a named build folder and go
 * through WindowsPath, because the program runs under Wine.
 */
#include "compiled_resources_fixture.h"

#include "support/build_folders.h"
#include "support/open_test_layouts.h"

#include "toolbox/TbFiles.h"
#include "toolbox/TbResources.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace CompiledResources {

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// One listing line: 'type' id hex-bytes. False for a line that is not one.
bool ParseLine(const std::string& line, TExpectedResource& out)
{
    // Seven characters are needed for the quotes at 0 and 5 to be readable and for something to
    // follow the type.
    if (line.size() < 7 || line[0] != '\'' || line[5] != '\'')
        return false;
    out.type = 0;
    // The first character ends up in the highest byte: 'PICT' gives 0x50494354. The cast keeps
    // characters above 0x7F from being sign-extended over the others.
    for (int i = 1; i <= 4; ++i)
        out.type = (out.type << 8) | UInt8(line[std::size_t(i)]);
    std::istringstream rest(line.substr(6));
    int id = 0;
    if (!(rest >> id))
        return false;
    out.id = SInt16(id);
    // Spaces between the digits do not matter: "0A 1B" and "0A1B" both give two bytes, and no
    // digits at all give an empty resource.
    std::string digits, word;
    while (rest >> word)
        digits += word;
    if (digits.size() % 2)
        return false;
    out.bytes.clear();
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        int high = HexDigit(digits[i]), low = HexDigit(digits[i + 1]);
        if (high < 0 || low < 0)
            return false;
        out.bytes.push_back(UInt8(high * 16 + low));
    }
    return true;
}

} // namespace

std::string WindowsPath(const std::string& unixPath)
{
    std::string path = "Z:" + unixPath;
    for (char& c : path) {
        if (c == '/')
            c = '\\';
    }
    return path;
}

std::string FixturePath()
{
    // The build puts the fixture in the tests folder beside the program folder.
    return WindowsPath(TestSupport::BuildFolder("CORVANEL_BIN") + "/../tests/fixture.qtr");
}

std::string ExpectedListingPath()
{
    return WindowsPath(TestSupport::BuildFolder("CORVANEL_SOURCE") + "/tests/tools/fixture_expected.txt");
}

std::vector<TExpectedResource> ReadExpectedListing()
{
    std::vector<TExpectedResource> found;
    std::ifstream listing(ExpectedListingPath());
    std::string line;
    while (std::getline(listing, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        TExpectedResource resource;
        if (ParseLine(line, resource))
            found.push_back(resource);
    }
    return found;
}

SInt16 OpenFixture()
{
    return TestSupport::OpenResourceFileAt(FixturePath());
}

} // namespace CompiledResources
