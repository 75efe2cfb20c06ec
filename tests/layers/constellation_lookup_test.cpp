// The constellation data of the data folder against the published answer:
// the lookup table of Roman (1987, PASP 99, 695; CDS catalogue VI/42), B1875,
// as copied into data/constellations/constellation_lookup_b1875_roman1987.csv.
// The table names Serpens once; its head lies west of 255 degrees and its tail
// east of it.
#include "astronomy/series_test_data.h"
#include "layers/TConstellationData.h"
#include "support/data_folder.h"
#include "toolbox/TbResources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kDegree = 0.017453292519943295;

struct TRomanRow {
    double fRaLow, fRaHigh, fDecLow;
    std::string fAbbreviation;
};

// The program's numbering, to turn the table's abbreviations into numbers.
const char* const kAbbreviations[kConstellationCount] = {
    "And", "Ant", "Aps", "Aqr", "Aql", "Ara", "Ari", "Aur", "Boo", "Cae",
    "Cam", "Cnc", "CVn", "CMa", "CMi", "Cap", "Car", "Cas", "Cen", "Cep",
    "Cet", "Cha", "Cir", "Col", "Com", "CrA", "CrB", "Crv", "Crt", "Cru",
    "Cyg", "Del", "Dor", "Dra", "Equ", "Eri", "For", "Gem", "Gru", "Her",
    "Hor", "Hya", "Hyi", "Ind", "Lac", "Leo", "LMi", "Lep", "Lib", "Lup",
    "Lyn", "Lyr", "Men", "Mic", "Mon", "Mus", "Nor", "Oct", "Oph", "Ori",
    "Pav", "Peg", "Per", "Phe", "Pic", "Psc", "PsA", "Pup", "Pyx", "Ret",
    "Sge", "Sgr", "Sco", "Scl", "Sct", "Ser1", "Ser2", "Sex", "Tau", "Tel",
    "Tri", "TrA", "Tuc", "UMa", "UMi", "Vel", "Vir", "Vol", "Vul"};

UInt8 NumberOf(const std::string& abbreviation)
{
    for (UInt8 n = 0; n < kConstellationCount; ++n) {
        if (abbreviation == kAbbreviations[n])
            return n;
    }
    ADD_FAILURE() << "unknown constellation " << abbreviation;
    return kNoConstellation;
}

const std::vector<TRomanRow>& RomanTable()
{
    static const std::vector<TRomanRow> rows = [] {
        std::vector<TRomanRow> table;
        for (const auto& row :
             SeriesTestData::ReadCsv("data/constellations/constellation_lookup_b1875_roman1987.csv"))
            table.push_back({std::stod(row[0]), std::stod(row[1]), std::stod(row[2]), row[3]});
        return table;
    }();
    return rows;
}

// The constellation of a B1875 position by Roman's rule: the first row from
// the top with dec >= its lower declination and ra in [low, high).
UInt8 RomanConstellation(double ra, double dec)
{
    for (const TRomanRow& row : RomanTable()) {
        if (dec >= row.fDecLow && row.fRaLow <= ra && ra < row.fRaHigh) {
            if (row.fAbbreviation == "Ser")
                return ra < 255.0 ? SER1 : SER2;
            return NumberOf(row.fAbbreviation);
        }
    }
    return kNoConstellation;
}

TVector UnitVector(double raDegrees, double decDegrees)
{
    const double ra = raDegrees * kDegree, dec = decDegrees * kDegree;
    return TVector(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec));
}

// The J2000 unit vector of a B1875 position, as the program's matrix gives it.
TFixedVector J2000OfB1875(double raDegrees, double decDegrees)
{
    TFixedVector j2000;
    j2000.SetToProduct(kB1875ToJ2000, TFixedVector(UnitVector(raDegrees, decDegrees)));
    return j2000;
}

std::string Describe(double ra, double dec)
{
    char text[64];
    std::snprintf(text, sizeof text, "B1875 RA %.5f deg, Dec %.5f deg", ra, dec);
    return text;
}

class ConstellationLookupTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        FileSpec spec;
        ASSERT_EQ(TestSupport::MakeDataFolderResourceSpec(&spec), noErr);
        sFile = TbOpenResourceFile(&spec, 1);
        ASSERT_GT(sFile, 0) << TestSupport::DataFolderResourcePath();
        sData = std::make_unique<TConstellationData>();
    }

    static void TearDownTestSuite()
    {
        sData.reset();
        if (sFile > 0)
            TbCloseResourceFile(sFile);
    }

    static SInt16 sFile;
    static std::unique_ptr<TConstellationData> sData;
};

SInt16 ConstellationLookupTest::sFile = 0;
std::unique_ptr<TConstellationData> ConstellationLookupTest::sData;

// Every cell of the grid, at a lattice of points kept off the boundaries'
// round values: the grid's answer is Roman's, and each candidate's boundary
// test holds exactly for the constellation Roman names, so the answer does not
// rest on the order of the candidates.
TEST_F(ConstellationLookupTest, EveryGridCellAgreesWithRomansTable)
{
    constexpr int kSteps = 10;
    int mismatches = 0;
    for (SInt16 column = 0; column < kConstellationGridColumns; ++column) {
        for (SInt16 row = 0; row < kConstellationGridRows; ++row) {
            TConstellationGridCell cell;
            sData->GetGridCell(column, row, cell);
            ASSERT_LE(cell.fTests, 3);
            for (int i = 0; i < kSteps && mismatches < 20; ++i) {
                for (int j = 0; j < kSteps && mismatches < 20; ++j) {
                    const double ra = 6.0 * column + 6.0 * (i + 0.371) / kSteps;
                    const double dec = 90.0 - 4.0 * row - 4.0 * (j + 0.433) / kSteps;
                    const UInt8 expected = RomanConstellation(ra, dec);
                    const TFixedVector position = J2000OfB1875(ra, dec);
                    const UInt8 found = sData->FindConstellationAt(position);
                    if (found != expected) {
                        ++mismatches;
                        ADD_FAILURE() << Describe(ra, dec) << ": found " << int(found)
                                      << ", Roman " << int(expected);
                    }
                    for (int c = 0; c < cell.fTests; ++c) {
                        const UInt8 candidate = cell.fCandidates[c];
                        if (sData->IsInsideBoundary(position, candidate) != (candidate == expected)) {
                            ++mismatches;
                            ADD_FAILURE() << Describe(ra, dec) << ": boundary test of "
                                          << int(candidate) << " is wrong (Roman "
                                          << int(expected) << ")";
                        }
                    }
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// A hair (about 2 arcseconds) on either side of every corner of every
// boundary, where the fixed-point boundary test and the precession back from
// J2000 matter most.
TEST_F(ConstellationLookupTest, PointsBesideEveryBoundaryCornerAgreeWithRomansTable)
{
    constexpr double kHair = 0.0006;
    int mismatches = 0;
    const auto corners =
        SeriesTestData::ReadCsv("data/constellations/constellation_boundaries_b1875.csv");
    for (const auto& corner : corners) {
        const double cornerRa = std::stod(corner[4]) * 15.0;
        const double cornerDec = std::stod(corner[5]);
        for (double dRa : {-kHair, kHair}) {
            for (double dDec : {-kHair, kHair}) {
                const double ra = std::fmod(cornerRa + dRa / std::cos(cornerDec * kDegree) + 360.0,
                                            360.0);
                const double dec = cornerDec + dDec;
                if (std::fabs(dec) >= 90.0 || mismatches >= 20)
                    continue;
                const UInt8 expected = RomanConstellation(ra, dec);
                const UInt8 found = sData->FindConstellationAt(J2000OfB1875(ra, dec));
                if (found != expected) {
                    ++mismatches;
                    ADD_FAILURE() << Describe(ra, dec) << ": found " << int(found) << ", Roman "
                                  << int(expected);
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// Bright stars at their J2000 catalogue positions (Yale Bright Star
// Catalogue, 5th revised edition, Hoffleit & Warren 1991, CDS V/50), chosen
// for the poles, the hours either side of 0h and the two parts of Serpens.
TEST_F(ConstellationLookupTest, KnownStarsLieInTheirConstellations)
{
    struct Star {
        const char* name;
        int raH, raMin;
        double raSec;
        int decSign, decDeg, decMin, decSec;
        UInt8 constellation;
    };
    const Star stars[] = {
        {"HR 424 Polaris", 2, 31, 48.7, +1, 89, 15, 51, UMI},
        {"HR 7228 sigma Oct", 21, 8, 46.2, -1, 88, 57, 23, OCT},
        {"HR 15 alpha And", 0, 8, 23.3, +1, 29, 5, 26, AND},
        {"HR 21 beta Cas", 0, 9, 10.7, +1, 59, 8, 59, CAS},
        {"HR 9072 omega Psc", 23, 59, 18.7, +1, 6, 51, 48, PSC},
        {"HR 8728 alpha PsA", 22, 57, 39.1, -1, 29, 37, 20, PSA},
        {"HR 5854 alpha Ser", 15, 44, 16.1, +1, 6, 25, 32, SER1},
        {"HR 7141 theta1 Ser", 18, 56, 13.2, +1, 4, 12, 13, SER2},
        {"HR 2061 alpha Ori", 5, 55, 10.3, +1, 7, 24, 25, ORI},
        {"HR 1713 beta Ori", 5, 14, 32.3, -1, 8, 12, 6, ORI},
        {"HR 2491 alpha CMa", 6, 45, 8.9, -1, 16, 42, 58, CMA},
        {"HR 4301 alpha UMa", 11, 3, 43.7, +1, 61, 45, 3, UMA},
        {"HR 5459 alpha1 Cen", 14, 39, 35.9, -1, 60, 50, 7, CEN},
        {"HR 6134 alpha Sco", 16, 29, 24.4, -1, 26, 25, 55, SCO},
        {"HR 7001 alpha Lyr", 18, 36, 56.3, +1, 38, 47, 1, LYR},
        {"HR 7924 alpha Cyg", 20, 41, 25.9, +1, 45, 16, 49, CYG},
        {"HR 472 alpha Eri", 1, 37, 42.9, -1, 57, 14, 12, ERI},
    };
    for (const Star& star : stars) {
        const double ra = 15.0 * (star.raH + star.raMin / 60.0 + star.raSec / 3600.0);
        const double dec = star.decSign * (star.decDeg + star.decMin / 60.0 + star.decSec / 3600.0);
        const TFixedVector position(UnitVector(ra, dec));
        EXPECT_EQ(sData->FindConstellationAt(position), star.constellation) << star.name;
        EXPECT_TRUE(sData->IsInsideBoundary(position, star.constellation)) << star.name;
    }
}

TEST_F(ConstellationLookupTest, PolesAndTheZeroHourLineFallInTheirCells)
{
    struct Case {
        const char* what;
        double ra, dec;
        SInt16 column, row;
        UInt8 constellation;
    };
    const Case cases[] = {
        {"north pole", 0.0, 90.0, 0, 0, UMI},
        {"south pole", 0.0, -90.0, 0, 44, OCT},
        {"0h on the equator", 0.0, 0.0001, 0, 22, RomanConstellation(0.0, 0.0001)},
        {"just before 24h", 359.9999, 0.0001, 59, 22, RomanConstellation(359.9999, 0.0001)},
    };
    for (const Case& c : cases) {
        const TFixedVector b1875(UnitVector(c.ra, c.dec));
        SInt16 column, row;
        GridCellOfVector(b1875, sData->RowCosines(), column, row);
        EXPECT_EQ(column, c.column) << c.what;
        EXPECT_EQ(row, c.row) << c.what;
        EXPECT_EQ(sData->FindConstellationAt(J2000OfB1875(c.ra, c.dec)), c.constellation) << c.what;
    }
}

// Close to the poles a point's horizontal part is short; all round them the
// answer stays the pole's own constellation.
TEST_F(ConstellationLookupTest, RingsRoundThePolesStayInTheirConstellation)
{
    for (double dec : {89.5, 89.9, 89.99, 89.999}) {
        for (double ra = 0.0137; ra < 360.0; ra += 0.25) {
            EXPECT_EQ(sData->FindConstellationAt(J2000OfB1875(ra, dec)), UMI) << Describe(ra, dec);
            EXPECT_EQ(sData->FindConstellationAt(J2000OfB1875(ra, -dec)), OCT) << Describe(ra, -dec);
        }
    }
}

TEST_F(ConstellationLookupTest, RecordsGiveNamesCentresAndZodiac)
{
    Str255 name;
    struct Case {
        UInt8 n;
        const char* latin;
        const char* common;
    };
    for (const Case& c : {Case{AND, "Andromeda", "Andromeda"}, Case{SER1, "Serpens Caput", nullptr},
                          Case{SER2, "Serpens Cauda", nullptr}, Case{UMI, "Ursa Minor", nullptr},
                          Case{VUL, "Vulpecula", "Little Fox"}}) {
        sData->GetConstellationName(c.n, name);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]), c.latin);
        sData->GetConstellationCommonName(c.n, name);
        EXPECT_GT(name[0], 0) << c.latin;
        if (c.common != nullptr) {
            EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]), c.common);
        }
    }
    // Every name position lies inside its own constellation.
    for (UInt8 n = 0; n < kConstellationCount; ++n) {
        const TFixedVector centre = sData->GetConstellationCentre(n);
        EXPECT_EQ(sData->FindConstellationAt(centre), n) << kAbbreviations[n];
    }
    int zodiac = 0;
    for (UInt8 n = 0; n < kConstellationCount; ++n)
        zodiac += sData->IsZodiac(n) ? 1 : 0;
    EXPECT_EQ(zodiac, 12);
    EXPECT_TRUE(sData->IsZodiac(SGR));
    EXPECT_TRUE(sData->IsZodiac(PSC));
    EXPECT_FALSE(sData->IsZodiac(OPH));
}

} // namespace
