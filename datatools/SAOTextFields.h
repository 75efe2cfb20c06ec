// The fields of one line of the program's SAO text: 109 columns (a carriage
// return ends the line in the file), sorted by declination from south to
// north. Columns are counted from 1; a line shorter than 109 characters
// reads as if blanks filled it, so a text whose editor stripped trailing
// blanks converts the same.
#pragma once

#include "core/LString.h"
#include "toolbox/ToolboxTypes.h"

#include <array>
#include <string>

constexpr SInt32 kSAOLineLength = 109;
// Marks of a field the line leaves blank, as the star record stores them.
constexpr SInt32 kNoSAOValue = -999;
// A blank magnitude field stands for magnitude 11.00.
constexpr SInt16 kBlankSAOMagnitude = 1100;

class TSAOTextLine {
public:
    explicit TSAOTextLine(const LString& line);
    TSAOTextLine(const unsigned char* text, SInt32 length);

    // The columns first to last (from 1), blanks included.
    std::string Columns(SInt32 first, SInt32 last) const;
    // Whether the columns from first on begin with count blanks.
    bool BeginsWithBlanks(SInt32 first, SInt32 count) const;
    char Column(SInt32 column) const { return fText[size_t(column - 1)]; }

    // -999 for "   -- " and for a number of 0.
    SInt32 SAONumber() const;
    double RightAscension() const;   // radians, 0 to 2 pi
    double Declination() const;      // radians
    // Hundredths from the field's decimal digits; 1100 for a blank field.
    SInt16 MagnitudeCode() const;
    SInt16 ColourIndex() const;      // hundredths; -999 blank
    UInt8 SpectralCode() const;
    SInt16 RadialVelocity() const;   // km/s, truncated; -999 blank
    // Ten times the proper motion fields; -999 blank.
    SInt16 ProperMotionRA() const;
    SInt16 ProperMotionDec() const;
    UInt16 DistanceTenths() const;   // tenths of a parsec; 0 blank
    // Whether the line gives a designation or a proper name.
    bool HasNames() const;
    // Proper name, Bayer field, Flamsteed field and constellation
    // character, separated by tabs, trailing blanks removed.
    std::string NameText() const;

private:
    double Number(SInt32 first, SInt32 last) const;
    std::string Trimmed(SInt32 first, SInt32 last) const;
    std::string BayerField() const;
    std::string ConstellationField() const;

    std::array<char, kSAOLineLength> fText;
};

// The spectral code of a class letter and its second character; 255 for a
// class the table lacks.
UInt8 SAOSpectralCode(char letter, char second);

// The 88 constellation abbreviations in their stored order ("And" is 0,
// stored as the character 100).
const std::array<const char*, 88>& SAOConstellations();
