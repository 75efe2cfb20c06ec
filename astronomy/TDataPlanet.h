// Descriptions of the bodies computed from periodic series (record kinds 2
// to 7): a data block in the planet data file, loaded on first use, and the
// tables that say which of its terms to sum.
//
// Record extension, big-endian, behind the base record (TStaticPlanet.h):
//   data offset (int32, from the start of the planet data file), data
//   length (int32); then
//   kinds 5 and 6: term counts of accuracy levels 0 to 3 (4 x int32);
//   kinds 2, 3, 4 and 7: term ranges, for longitude, latitude, radius and
//   powers 0 to 5 a first term and a number of terms (36 x int32), then the
//   count tables for span 0 to 2, level 0 to 4, power 0 to 5: the counts of
//   longitude, latitude and radius interleaved (270 x int32).
//
// Data blocks, big-endian in the file and converted in place once loaded:
//   term kinds: PlanetTerm records (three doubles A, B, C) indexed by the
//   ranges; lunar kind 6: 2400 bytes, 60 longitude and distance terms
//   (four int16 multipliers, two doubles) then 60 latitude terms (four int16,
//   one double); ninth-planet kind 5: 2322 bytes, 43 triples of int16
//   multipliers then 43 groups of six doubles.
#pragma once

#include "astronomy/TStaticPlanet.h"
#include "astronomy/ULunarSeries.h"
#include "astronomy/UPlutoSeries.h"
#include "astronomy/UTermSeries.h"

class LFile;
class LFileStream;
class TLazyDatum;

// The counts of coordinates, powers, spans and levels are those of the
// series arithmetic (UTermSeries.h, ULunarSeries.h, UPlutoSeries.h).
constexpr SInt32 kLunarBlockSize = 2400;
constexpr SInt32 kNinthPlanetBlockSize = 2322;

class TDataPlanet : public TStaticPlanet {
public:
    // From values, for the data tools: no data block yet.
    TDataPlanet(PlanetKind kind, SInt32 id, SInt32 parentID);
    // Reads the record body with its extension. Besides the checks of the
    // base record, a data block that does not lie inside file, a block too
    // small for its kind, and a term range or count that reaches beyond the
    // block are refused (reported naming the body, err_BadPlanetRecord).
    // file must stay open while the body may load its data.
    TDataPlanet(PlanetKind kind, LStream& stream, LFileStream* file, SInt16 pictureFile);
    ~TDataPlanet() override;

    TStaticPlanet* ClonePlanet() const override;
    // The base record, the data offset and length, then the kind's tables.
    // When stream is a file, the data block is then looked for in it.
    void WritePlanetRecord(LStream& stream, SInt32 a, SInt32 b) override;
    // Converts a freshly loaded block from the file's byte order, in place.
    virtual void ReadPlanetTerms(Handle data) const;

    // The loaded and converted data block, owned by the datum. Load errors
    // are thrown; a description without a data block throws err_NilPointer.
    Handle GetPlanetData();

    SInt32 fDataOffset = 0;
    SInt32 fDataLength = 0;
    // Kinds 2, 3, 4, 7: [coordinate][power].
    TTermRanges fTermRanges = {};
    // Kinds 2, 3, 4, 7: [coordinate][span][level][power].
    TTermCountTables fCountTables = {};
    // Kinds 5, 6: terms used at each accuracy level.
    SInt32 fTermCounts[kSeriesLevels] = {};

protected:
    TDataPlanet(const TDataPlanet& other);

private:
    Boolean HasTermTables() const;
    void ReadExtension(LStream& stream);
    void CheckDataBlock(const LFileStream* file) const;
    void CheckTermTables() const;
    void CheckTermCounts(SInt32 termsInBlock) const;

    std::unique_ptr<TLazyDatum> fDatum;
    LFile* fDataFile = nullptr;   // where the datum reads; not owned
};
