// The SAO catalogue merge: the program's SAO text and the ADC SAO file (the
// catalogue's fixed-column text, one star a line of at least 200
// characters) in, the program's SAO text of both out, sorted by declination
// from south to north. A star of the program's text keeps its line byte for
// byte; a star only the ADC file has gets a line made of the fields the
// ADC file gives. Stars are kept in a table indexed by SAO number.
#pragma once

#include "toolbox/ToolboxTypes.h"

#include <string>
#include <vector>

class LStream;

// SAO numbers 1 to 279,999 have a place in the table.
constexpr SInt32 kNumSAOObjects = 280000;
// A record of the program's text, its carriage return included.
constexpr SInt32 kSAOStringLength = 110;
constexpr SInt32 kShortestADCLine = 200;

// The next number given to a star of the program's text that has none; it
// counts down for the whole run of the program.
extern SInt32 gCurrentUnusedSAO;

class TSAOMerge {
public:
    struct TEntry {
        std::string text;     // the record, carriage return included
        float key = 0;        // declination, radians
        SInt32 number = 0;
        bool valid = false;
    };

    TSAOMerge();

    // Every record of the program's text goes into the table.
    void AddProgramText(LStream& text);
    // Every star of the ADC file the table lacks goes into it.
    void AddADCFile(LStream& adc);
    // The records of the table from south to north.
    void WriteMerged(LStream& out) const;

    // Records whose SAO number has no place in the table: reported and left
    // out.
    SInt32 LeftOut() const { return fLeftOut; }
    // The number (from 1) of the line a fault of reading stopped at; 0
    // before any.
    SInt32 FaultLine() const { return fFaultLine; }

    // One record of the program's text (its line without the carriage
    // return); invalid unless it is 109 characters long.
    static TEntry ParseProgramRecord(const std::string& line);
    // One line of the ADC file, as a record of the program's text; invalid
    // for a short line or a star deleted from the catalogue.
    static TEntry ParseADCRecord(const std::string& line);
    // Hours of the angle, and its whole hours, minutes and tenths of
    // seconds of time.
    static double RadiansToHMS(double radians, SInt32& hours, SInt32& minutes, SInt32& tenths);

private:
    template <class TakeLine>
    void ForEachLine(LStream& text, TakeLine take);
    // Stores entry at its number; false for a number outside the table.
    bool Store(const TEntry& entry, bool keepExisting);

    std::vector<TEntry> fTable;
    SInt32 fLeftOut = 0;
    SInt32 fFaultLine = 0;
};
