// The stored records of the built-in bodies, filled from the tables of
// BuiltInBodies.h: one object of the body's record class, with its ids,
// constants, name, orbit and derived values, as the solar-system data file
// holds it.
#pragma once

#include "toolbox/ToolboxTypes.h"

#include <span>

class TStaticPlanet;

// Where the series bodies find their data in the file being written.
struct SeriesPlaces {
    SInt32 termsStart = 0;               // file offset of the planetary terms
    std::span<const UInt8> termIndex;    // the term index, checked
    SInt32 plutoSeries = 0;              // file offset of the ninth planet's series
    SInt32 lunarSeries = 0;              // file offset of the lunar series
};

// A new filled record of the body at index of kBuiltInBodies; the caller
// owns it. The name is item nameItem of string list kBodyNameList in the
// resource files open; a missing name is reported and err_NoResource thrown.
// Term-series bodies get their term ranges but not their count tables,
// which need the terms themselves (FillTruncationTables).
TStaticPlanet* NewBuiltInRecord(int index, const SeriesPlaces& places);

// Whether the body's record carries the offset of the file's records in its
// first caller value (the Sun, the planets, the Moon, the ninth planet and
// Charon); the others carry 0.
bool CarriesRecordsOffset(SInt32 id);
