// The texts of SAO stars: the tab fields of a star's auxiliary text (proper
// name, Bayer field, Flamsteed field, constellation character), the label
// built from them as the star options ask, and the text of a spectral code.
#pragma once

#include "toolbox/ToolboxTypes.h"

#include <string>

class TStarOptions;

// String lists of the star texts.
constexpr SInt16 kStarNameStrings = 10000;      // 8: no number, 9: "SAO " before the number
constexpr SInt16 kSpectralStrings = 10043;      // 1-10 class descriptions, 11-12 kind names
constexpr SInt16 kGreekKeyStrings = 10050;      // the symbol-font key of each Greek letter
constexpr SInt16 kGreekNameStrings = 10051;     // the Greek letters' names, for Find
constexpr SInt16 kShortConstellationStrings = 10055;
constexpr SInt16 kLongConstellationStrings = 10056;
constexpr SInt16 kGenitiveConstellationStrings = 10058;
// The Greek letters' names by key character (item key - 96).
constexpr SInt16 kGreekLetterStrings = 10047;

constexpr SInt32 kNumberOfConstellations = 88;
constexpr SInt32 kNumberOfGreekLetters = 24;
// The constellation character of the first constellation, less one.
constexpr SInt32 kConstellationCharBase = 99;

// The text from start (from 1) up to the next TAB or the end becomes the
// field; answers one past that TAB, or the length + 2 at the end. A start
// outside 1 to 255 is reported and gives an empty field.
SInt32 GetTabField(const std::string& line, SInt32 start, std::string& outField);
// Field n (from 1) of the text.
std::string TabField(const std::string& line, SInt32 n);

// The label of the star of the magnitude code and SAO number: with no
// options or standard labels its first designation, else the parts the
// options ask for; the long or the short constellation names. True when
// the label begins with a Bayer key character.
Boolean BuildStarLabel(SInt16 code, SInt32 saoNumber, std::string& outLabel, const TStarOptions* options,
                       const std::string& auxText, Boolean longNames);

// With options that ask for magnitudes, the magnitude of the code with two
// decimals: the whole label when it is empty, else after a blank.
void AppendMagnitude(std::string& ioLabel, SInt16 code, const TStarOptions* options);

// The spectral class of the code as text, with its description for the
// classes W to C.
std::string GetSpectralText(UInt8 code);

// The Greek letter's name of a Bayer key character; empty for none.
std::string GreekLetterName(char key);
