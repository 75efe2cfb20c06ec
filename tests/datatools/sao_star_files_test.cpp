// The data folder's star files, made by the build from the bright star
// catalogue, read back with a decoder written from the file layout: every
// catalogued star of V 7.70 or brighter is in "Yale Bright Stars.ssd"
// exactly once, in the cell that holds its position, each chunk brightest
// first, and the name records point back at their stars; "SAO Stars.ssd"
// holds only the fainter ones.
#include "sao_file_decoder.h"
#include "support/data_folder.h"
#include "support/file_bytes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <numbers>
#include <string>
#include <vector>

using namespace SAOFileTests;

namespace {

constexpr double kDegree = std::numbers::pi / 180;
constexpr double kArcsecond = kDegree / 3600;

// One row of the catalogue's CSV: the fields by column name.
using CatalogueRow = std::map<std::string, std::string>;

std::vector<std::string> SplitCSV(const std::string& line)
{
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (char c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            fields.emplace_back();
        else if (c != '\r')
            fields.back() += c;
    }
    return fields;
}

std::vector<CatalogueRow> ReadCatalogue()
{
    const char* source = std::getenv("CORVANEL_SOURCE");
    std::string path = std::string("Z:") + (source != nullptr ? source : "") + "/data/stars/bsc5_catalog.csv";
    for (char& c : path)
        c = c == '/' ? '\\' : c;
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    const std::vector<std::string> names = SplitCSV(line);
    std::vector<CatalogueRow> rows;
    while (std::getline(file, line)) {
        const std::vector<std::string> fields = SplitCSV(line);
        CatalogueRow row;
        for (size_t k = 0; k < names.size() && k < fields.size(); ++k)
            row[names[k]] = fields[k];
        rows.push_back(row);
    }
    return rows;
}

// Hundredths of a decimal text such as "-1.46" or "7.7", from its digits.
SInt32 HundredthsOf(const std::string& text)
{
    const size_t point = text.find('.');
    std::string digits = point == std::string::npos ? text + "00" : text.substr(0, point) + (text.substr(point + 1) + "00").substr(0, 2);
    return std::stoi(digits);
}

struct CatalogueStar {
    std::string hr;
    double rightAscension = 0, declination = 0;
    SInt32 code = 0;
    SInt32 number = -999;
};

std::vector<CatalogueStar> PlacedStars()
{
    std::vector<CatalogueStar> stars;
    for (CatalogueRow& row : ReadCatalogue()) {
        if (row["ra_h_j2000"].empty())
            continue;
        CatalogueStar star;
        star.hr = row["hr"];
        star.rightAscension =
            (std::stod(row["ra_h_j2000"]) + std::stod(row["ra_min_j2000"]) / 60 + std::stod(row["ra_s_j2000"]) / 3600) *
            15 * kDegree;
        star.declination = (std::stod(row["dec_deg_j2000"]) + std::stod(row["dec_arcmin_j2000"]) / 60 +
                            std::stod(row["dec_arcsec_j2000"]) / 3600) *
                           (row["dec_sign_j2000"] == "-" ? -kDegree : kDegree);
        star.code = HundredthsOf(row["vmag_mag"]);
        if (!row["sao"].empty() && std::stoi(row["sao"]) != 0)
            star.number = std::stoi(row["sao"]);
        stars.push_back(star);
    }
    return stars;
}

DecodedFile BuiltFile(const std::string& name)
{
    return DecodeSAOFile(TestSupport::ReadFileBytes(TestSupport::DataFolderFilePath(name)));
}

double Separation(double ra1, double dec1, double ra2, double dec2)
{
    const double c = std::sin(dec1) * std::sin(dec2) + std::cos(dec1) * std::cos(dec2) * std::cos(ra1 - ra2);
    return std::acos(std::min(1.0, c));
}

// Whether the star's position lies in the cell of its chunk: a polar cell
// holds its whole row.
bool InItsCell(const DecodedFile& file, const CatalogueStar& star, const DecodedStar& record)
{
    const double height = std::numbers::pi / file.rows;
    const double width = 2 * std::numbers::pi / file.columns;
    const double north = std::numbers::pi / 2 - record.row * height;
    const double slack = 1e-9;
    if (star.declination > north + slack || star.declination < north - height - slack)
        return false;
    if (record.row == 0 || record.row == file.rows - 1)
        return true;
    return star.rightAscension >= record.column * width - slack &&
           star.rightAscension < (record.column + 1) * width + slack;
}

void ExpectSoundLayout(const DecodedFile& file)
{
    ASSERT_TRUE(file.faults.empty()) << file.faults.front();
    EXPECT_EQ(file.kind, 0);
    EXPECT_EQ(file.version, 2000);
    for (const DecodedFile::Chunk& chunk : file.chunks) {
        for (SInt32 k = 1; k < chunk.count; ++k)
            EXPECT_LE(file.stars[size_t(chunk.first + k - 1)].code, file.stars[size_t(chunk.first + k)].code);
        if (chunk.count > 0) {
            EXPECT_EQ(chunk.brightness, UInt32(std::clamp((file.stars[size_t(chunk.first)].code + 400) / 4, 0, 1023)));
        }
    }
    // Every name record points back at a star that points at it, and every
    // star with a locator has its record.
    std::map<SInt32, const DecodedName*> byLocator;
    for (const DecodedName& name : file.names) {
        byLocator[name.locator] = &name;
        const DecodedStar* star = StarOfName(file, name);
        ASSERT_NE(star, nullptr) << name.locator;
        EXPECT_EQ(star->locator, name.locator);
    }
    for (const DecodedStar& star : file.stars) {
        if (star.locator != -999) {
            EXPECT_EQ(byLocator.count(star.locator), 1u) << star.locator;
        }
    }
}

} // namespace

TEST(BuiltStarFiles, EveryBrightStarIsInTheBrightFileOnceInItsCell)
{
    const DecodedFile file = BuiltFile("Yale Bright Stars.ssd");
    ExpectSoundLayout(file);
    EXPECT_EQ(file.name, "Yale Bright Stars");
    EXPECT_EQ(file.faintLimit, 770);
    EXPECT_EQ(file.brightest, -146);

    // Records by SAO number and magnitude; each catalogue star takes one
    // record at its position, so none is found twice.
    std::map<std::pair<SInt32, SInt32>, std::vector<const DecodedStar*>> records;
    for (const DecodedStar& star : file.stars)
        records[{star.number, star.code}].push_back(&star);
    size_t bright = 0;
    for (const CatalogueStar& star : PlacedStars()) {
        if (star.code > 770)
            continue;
        ++bright;
        std::vector<const DecodedStar*>& candidates = records[{star.number, star.code}];
        auto found = std::find_if(candidates.begin(), candidates.end(), [&](const DecodedStar* record) {
            return Separation(star.rightAscension, star.declination, record->rightAscension, record->declination) <
                   0.5 * kArcsecond;
        });
        ASSERT_NE(found, candidates.end()) << "HR " << star.hr;
        EXPECT_TRUE(InItsCell(file, star, **found)) << "HR " << star.hr;
        candidates.erase(found);
    }
    EXPECT_EQ(file.stars.size(), bright);
    EXPECT_GT(bright, 9000u);
}

TEST(BuiltStarFiles, TheSAOFileHoldsOnlyTheFainterStars)
{
    const DecodedFile file = BuiltFile("SAO Stars.ssd");
    ExpectSoundLayout(file);
    EXPECT_EQ(file.name, "SAO Stars");
    EXPECT_EQ(file.faintLimit, 1200);
    size_t fainter = 0;
    for (const CatalogueStar& star : PlacedStars())
        fainter += star.code > 770 && star.code <= 1200 ? 1 : 0;
    EXPECT_EQ(file.stars.size(), fainter);
    for (const DecodedStar& star : file.stars) {
        EXPECT_GT(star.code, 770);
        EXPECT_LE(star.code, 1200);
    }
}

// Betelgeuse (HR 2061): its proper name (data/stars/star_names.csv) and
// designations as the name text holds them, and its record's fields from
// the catalogue.
TEST(BuiltStarFiles, NamedStarsCarryTheirDesignations)
{
    const DecodedFile file = BuiltFile("Yale Bright Stars.ssd");
    const DecodedStar* betelgeuse = nullptr;
    for (const DecodedStar& star : file.stars) {
        if (star.number == 113271)
            betelgeuse = &star;
    }
    ASSERT_NE(betelgeuse, nullptr);
    EXPECT_EQ(betelgeuse->code, 50);
    EXPECT_EQ(betelgeuse->colour, 185);
    EXPECT_EQ(betelgeuse->spectral, 71);   // "M1"
    EXPECT_EQ(betelgeuse->velocity, 21);
    EXPECT_EQ(betelgeuse->distance, 2000);
    const auto name = std::find_if(file.names.begin(), file.names.end(),
                                   [&](const DecodedName& n) { return n.locator == betelgeuse->locator; });
    ASSERT_NE(name, file.names.end());
    EXPECT_EQ(NameText(*name), std::string("Betelgeuse\ta\t58\t") + char(100 + 59));
}
