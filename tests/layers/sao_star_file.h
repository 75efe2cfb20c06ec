// Small SAO star files made by the tests: stars given by J2000 place,
// magnitude, colour, spectrum, number and names are put into the cells of
// the chunked grid that hold them, brightest first, with an auxiliary
// record for each named star that points back at its record.
#pragma once

#include "astronomy/FixedVectors.h"
#include "astronomy/Vectors.h"
#include "support/chunked_file_bytes.h"
#include "toolbox/TbByteOrder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace StarTests {

using TestSupport::FileBytes;

// Makes the bytes of a star file in memory, for tests to write to a scratch folder and read back.
// Add only collects stars; Build groups them by the cell CellOfPlace gives, sorts each group, and
// has AppendRecord write the 36-byte records and the name entries in step, since an entry stores
// its record's place in the cell. The records go into the chunked file first and the name entries
// follow behind them. Positions come from DirectionOf and PutPosition, which also serve tests that
// write single records.
struct TTestStar {
    double raDegrees = 0;
    double decDegrees = 0;
    SInt16 code = 0;          // magnitude in hundredths
    UInt8 spectral = 0;
    SInt16 colour = -999;     // B-V in hundredths
    SInt32 sao = -999;
    std::string names;        // proper TAB Bayer TAB Flamsteed TAB constellation; empty for none
};

// Betelgeuse and Rigel as the bright star catalogue gives them.
inline TTestStar Betelgeuse()
{
    return {88.79292, 7.40694, 50, 72, 185, 113271, std::string("Betelgeuse\ta\t58\t") + char(99 + 60)};
}
inline TTestStar Rigel()
{
    return {78.63458, -8.20167, 12, 28, -3, 131907, std::string("Rigel\tb\t19\t") + char(99 + 60)};
}

inline TFixedVector DirectionOf(double raDegrees, double decDegrees)
{
    const double ra = raDegrees * std::numbers::pi / 180;
    const double dec = decDegrees * std::numbers::pi / 180;
    return TFixedVector(TVector(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)));
}

// The cell (row, column) of the layout's grid holding the place.
inline std::pair<SInt32, SInt32> CellOfPlace(const TestSupport::ChunkedLayout& layout, double raDegrees,
                                             double decDegrees)
{
    // Rows count from the north pole: with 18 rows of 10 degrees, Betelgeuse at 7.4 gives 82.6 /
    // 10, row 8. A declination of -90 gives 18 and is clamped to 17.
    const SInt32 row = std::clamp(SInt32((90.0 - decDegrees) / (180.0 / layout.rows)), 0, layout.rows - 1);
    // The remainder brings 360 degrees back to column 0. The right ascension must not be negative,
    // as the column could then be negative too.
    SInt32 column = SInt32(raDegrees / (360.0 / layout.columns)) % layout.columns;
    // The rows at the poles are a single cell each, whatever the right ascension.
    if (row == 0 || row == layout.rows - 1)
        column = 0;
    return {row, column};
}

inline void PutPosition(UInt8* record, const TFixedVector& position)
{
    TbBigEndian::WriteU32(record, UInt32(position.x));
    TbBigEndian::WriteU32(record + 4, UInt32(position.y));
    TbBigEndian::WriteU32(record + 8, UInt32(position.z));
}

class TSAOFileBuilder {
public:
    explicit TSAOFileBuilder(TestSupport::ChunkedLayout layout = TestSupport::ChunkedLayout{0, 114})
        : fLayout(layout)
    {
    }

    void Add(const TTestStar& star) { fStars.push_back(star); }

    std::pair<SInt32, SInt32> CellOf(double raDegrees, double decDegrees) const
    {
        return CellOfPlace(fLayout, raDegrees, decDegrees);
    }

    FileBytes Build(FileBytes* outAux = nullptr) const
    {
        std::map<std::pair<SInt32, SInt32>, std::vector<TTestStar>> cells;
        for (const TTestStar& star : fStars)
            cells[CellOf(star.raDegrees, star.decDegrees)].push_back(star);
        TestSupport::ChunkedFileBuilder builder(fLayout);
        FileBytes aux;
        for (auto& [cell, stars] : cells) {
            // Sorting must come before AppendRecord, whose index is the sorted one; equal codes
            // stay in the order added.
            std::stable_sort(stars.begin(), stars.end(),
                             [](const TTestStar& a, const TTestStar& b) { return a.code < b.code; });
            FileBytes records;
            for (size_t i = 0; i < stars.size(); ++i)
                AppendRecord(records, stars[i], SInt32(i), cell, aux);
            builder.AddRecords(cell.first, cell.second, records, stars.front().code);
        }
        TestSupport::ChunkedFile file = builder.Build();
        // Taken before the insertion, while the size is still where the auxiliary bytes will
        // start.
        const SInt32 auxOffset = SInt32(file.bytes.size());
        file.bytes.insert(file.bytes.end(), aux.begin(), aux.end());
        TbBigEndian::WriteU32(&file.bytes[104], UInt32(aux.empty() ? 0 : auxOffset));
        TbBigEndian::WriteU32(&file.bytes[108], UInt32(aux.size()));
        if (outAux != nullptr)
            *outAux = aux;
        return file.bytes;
    }

private:
    static void AppendRecord(FileBytes& records, const TTestStar& star, SInt32 index,
                             std::pair<SInt32, SInt32> cell, FileBytes& aux)
    {
        UInt8 record[36] = {};
        PutPosition(record, DirectionOf(star.raDegrees, star.decDegrees));
        TbBigEndian::WriteU16(record + 12, UInt16(star.code));
        record[14] = star.spectral;
        TbBigEndian::WriteU16(record + 16, UInt16(star.colour));
        // Marks a star without names; 0 would not do, as it is the locator of the first named
        // star.
        SInt32 locator = -999;
        if (!star.names.empty()) {
            locator = SInt32(aux.size());
            const size_t at = aux.size();
            // Names are padded to an even length with a zero byte: Betelgeuse's 17 bytes take 18,
            // Rigel's 12 stay 12.
            const size_t length = star.names.size() + (star.names.size() % 2);
            aux.resize(at + 8 + length, 0);
            // A byte offset within the cell, 72 for the third star; 16 bits reach as far as index
            // 1820.
            TbBigEndian::WriteU16(&aux[at], UInt16(index * 36));
            TbBigEndian::WriteU16(&aux[at + 2], UInt16(cell.second));
            TbBigEndian::WriteU16(&aux[at + 4], UInt16(cell.first));
            TbBigEndian::WriteU16(&aux[at + 6], UInt16(length));
            std::copy(star.names.begin(), star.names.end(), aux.begin() + SInt64(at + 8));
        }
        TbBigEndian::WriteU32(record + 20, UInt32(locator));
        TbBigEndian::WriteU32(record + 24, UInt32(star.sao));
        records.insert(records.end(), record, record + 36);
    }

    TestSupport::ChunkedLayout fLayout;
    std::vector<TTestStar> fStars;
};

} // namespace StarTests
