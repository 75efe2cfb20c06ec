// Lines of the program's SAO text made field by field for the tests: each
// field set at its columns of a 109-column line, blanks elsewhere and "x"
// in column 109.
#pragma once

#include <string>

namespace SAOFileTests {

struct SAOLine {
    std::string number = "  1000";
    std::string rightAscension = "0530000";   // hours, minutes, tenths of seconds
    std::string declination = "+052000";      // sign, degrees, arcminutes, arcseconds
    std::string motionRA = "+0012";
    std::string motionDec = "-015";
    std::string magnitude = "0900";
    std::string colour = "+045";
    std::string spectral = "K5";
    std::string velocity = "+021";
    std::string distance = " 200";
    std::string constellation;
    std::string bayer;
    std::string superscript;
    std::string flamsteed;
    std::string name;

    std::string Text() const
    {
        std::string line(109, ' ');
        auto put = [&line](size_t column, const std::string& field) { line.replace(column - 1, field.size(), field); };
        put(1, number);
        put(7, rightAscension);
        put(14, declination);
        put(21, motionRA);
        put(26, motionDec);
        put(30, magnitude);
        put(34, colour);
        put(38, spectral);
        put(40, velocity);
        put(44, distance);
        put(53, constellation);
        put(57, bayer);
        put(61, superscript);
        put(64, flamsteed);
        put(74, name);
        line[108] = 'x';
        return line;
    }
};

// The lines, each ended by a carriage return.
inline std::string SAOText(const std::initializer_list<SAOLine>& lines)
{
    std::string text;
    for (const SAOLine& line : lines)
        text += line.Text() + "\r";
    return text;
}

} // namespace SAOFileTests
