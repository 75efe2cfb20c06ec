// Small Guide Star Catalog files made by the tests: stars given by J2000
// place, magnitude field, object class and number are put into the cells
// of the chunked grid that hold them, in the order of their magnitude field.
#pragma once

#include "sao_star_file.h"

namespace StarTests {

struct TGuideStar {
    double raDegrees = 0;
    double decDegrees = 0;
    UInt32 field = 128;   // 128 + 32 x magnitude
    UInt32 objectClass = 0;
    UInt32 number = 1;
};

// The record's word: magnitude field, class and number in their bits.
inline UInt32 GuideStarWord(const TGuideStar& star)
{
    return star.field | star.objectClass << 10 | star.number << 14;
}

inline void PutGuideStar(UInt8* record, const TGuideStar& star)
{
    PutPosition(record, DirectionOf(star.raDegrees, star.decDegrees));
    TbBigEndian::WriteU32(record + 12, GuideStarWord(star));
}

class TGSCFileBuilder {
public:
    void Add(const TGuideStar& star) { fStars.push_back(star); }

    FileBytes Build() const
    {
        std::map<std::pair<SInt32, SInt32>, std::vector<TGuideStar>> cells;
        for (const TGuideStar& star : fStars)
            cells[CellOfPlace(fLayout, star.raDegrees, star.decDegrees)].push_back(star);
        TestSupport::ChunkedFileBuilder builder(fLayout);
        for (auto& [cell, stars] : cells) {
            std::stable_sort(stars.begin(), stars.end(),
                             [](const TGuideStar& a, const TGuideStar& b) { return a.field < b.field; });
            FileBytes records(stars.size() * 16);
            for (size_t i = 0; i < stars.size(); ++i)
                PutGuideStar(&records[i * 16], stars[i]);
            const SInt32 steps = SInt32(stars.front().field) - 128;
            builder.AddRecords(cell.first, cell.second, records, SInt16(3 * steps + (steps >> 3)));
        }
        return builder.Build().bytes;
    }

private:
    TestSupport::ChunkedLayout fLayout{7, 106};
    std::vector<TGuideStar> fStars;
};

} // namespace StarTests
