// Writing the solar-system data file: the planet data file (kind 2, class 1)
// whose records the planet layer builds its planet tree from.
//
// Inputs, both read whole:
//   the term index: for body slot k (1 Mercury .. 8 Neptune; slot 0 unused)
//     the 72 bytes at 72 k, eighteen entries of two little-endian int16 (the
//     index of a series' first term in the terms file, its number of
//     terms), entry 6 c + p for coordinate c (longitude, latitude, radius)
//     and power p; a body's series follow one another in entry order;
//   the terms: PlanetTerm records of 24 bytes, three big-endian doubles
//     (A, B, C of a term A cos(B + C tau)), copied into the file as they are.
//
// Output, big-endian:
//   0 kind 2, 1 file class 1, 5 section length S, 9 the section block:
//     the terms (term i at 9 + 24 i), the ninth planet's series (2322
//     bytes), the lunar series (2400 bytes);
//   9 + S the record count 34, then the 34 built-in bodies, each framed by
//     its kind byte and length (PlanetRecordReader.h).
#pragma once

#include "core/UDebugging.h"
#include "layers/TPlanetDataInterface.h"
#include "toolbox/TbFiles.h"

#include <span>

class LStream;
class TDataPlanet;

constexpr SInt32 kPlanetTermBytes = 24;
constexpr SInt32 kTermIndexSlotBytes = 72;
constexpr SInt32 kTermIndexMinimumBytes = kTermIndexSlotBytes * 9;
// The offset of the section block, where the terms start.
constexpr SInt32 kPlanetSectionStart = 9;

// Thrown, after a report that says what is wrong and where, for inputs the
// file cannot be built from.
constexpr ExceptionCode err_BadPlanetInput = 0x706C496E;   // 'plIn'

// Builds the file output from the two inputs. The inputs are checked before
// anything is written, and the file is written under a temporary name that
// replaces output only once it is whole: on any failure (reported and
// thrown) a file already at output is left as it was.
void BuildPlanetFile(const FileSpec& termIndex, const FileSpec& terms, const FileSpec& output);

// The whole file, written at the stream's marker (which must be 0: the
// offsets in the records count from the start of the stream).
void WritePlanetFile(LStream& stream, std::span<const UInt8> termIndex,
                     std::span<const UInt8> terms);

// Refuses (report and err_BadPlanetInput) a term index too short for its
// eight slots, a series that does not lie inside the terms, and a body whose
// series are not one run of terms or hold none.
void CheckPlanetInputs(std::span<const UInt8> termIndex, SInt32 termCount);

// A term-series body's term ranges, counted from its first term, and its
// data range in the file, from slot of the term index; termsStart is the
// file offset of the terms.
void SetTermRanges(TDataPlanet& body, SInt16 slot, SInt32 termsStart,
                   std::span<const UInt8> termIndex);

// The count tables of a term-series body whose ranges are set: for each span
// of years and accuracy level, the leading terms of each series that keep
// the estimated truncation error below the level's threshold; the finest
// level takes every term. amplitudes holds A of the body's terms, from its
// first; radiusScale (AU) turns the radius amplitudes into angles.
void FillTruncationTables(TDataPlanet& body, std::span<const double> amplitudes,
                          double radiusScale);
