// Reading one record of a planet data file: the kind byte, the length of
// the body that follows, the body. Kinds 0 to 9 make a description; kind 10
// and above are skipped by their length.
#pragma once

#include "astronomy/TStaticPlanet.h"

class LFileStream;

// The description of the record at the stream's marker, or nil for a
// skipped record and for a record refused as damaged (reported, naming the
// body). Either way the marker ends behind the record, so the next one reads
// normally. A length that runs past the end of the stream cannot be stepped
// over: it is reported and err_BadPlanetRecord thrown. file is the planet
// data file, which holds the data blocks of the series kinds.
TStaticPlanet* ReadPlanetRecord(LStream& stream, LFileStream* file, SInt16 pictureFile);

// Writes kind, length and body of description; a and b are the two caller
// values of WritePlanetRecord.
void WritePlanetRecordWithHeader(LStream& stream, TStaticPlanet& description, SInt32 a, SInt32 b);

// Writes at position the number of bytes from behind the long there up to
// the marker, and returns to the marker: the length of a block whose length
// field was written before the block.
void BackpatchLength(LStream& stream, SInt32 position);
