// The solar-system data file built from the laid-out planetary terms
// (VSOP87D, Bretagnon & Francou 1988) and read back: the header and the
// shared series block, the 34 records field for field, the count tables,
// inputs refused before anything is written, and damaged records of the
// built file refused without harm to the others.
#include "astronomy/LinearElements.h"
#include "astronomy/PlanetRecordReader.h"
#include "astronomy/SmallBodyElements.h"
#include "astronomy/TDataPlanet.h"
#include "astronomy/UFunMath.h"
#include "astronomy/series_test_data.h"
#include "core/LFileStream.h"
#include "core/LHandleStream.h"
#include "core/UClassRegistry.h"
#include "datatools/BuildData.h"
#include "datatools/BuiltInBodies.h"
#include "datatools/BuiltInRecords.h"
#include "datatools/BuiltInSeries.h"
#include "datatools/TConverterCommander.h"
#include "support/big_endian_bytes.h"
#include "support/assertion_capture.h"
#include "support/data_folder.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<UInt8>;

Bytes AsBytes(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

using TestSupport::GetInt32;
using TestSupport::PutInt32;

void PutIndexEntry(Bytes& index, SInt16 slot, int entry, SInt16 first, SInt16 count)
{
    const size_t at = size_t(slot) * kTermIndexSlotBytes + size_t(entry) * 4;
    index[at] = UInt8(first);
    index[at + 1] = UInt8(UInt16(first) >> 8);
    index[at + 2] = UInt8(count);
    index[at + 3] = UInt8(UInt16(count) >> 8);
}

SInt16 IndexField(const Bytes& index, SInt16 slot, int entry, int field)
{
    const size_t at = size_t(slot) * kTermIndexSlotBytes + size_t(entry) * 4 + field * 2;
    return SInt16(index[at] | (index[at + 1] << 8));
}

Bytes StreamBytes(LHandleStream& stream)
{
    Bytes bytes(size_t(stream.GetLength()));
    stream.MoveMarker(0, kStreamFromStart);
    stream.ReadExactly(bytes.data(), SInt32(bytes.size()));
    return bytes;
}

Bytes RecordBody(TStaticPlanet& record, SInt32 a)
{
    LHandleStream stream;
    record.WritePlanetRecord(stream, a, 0);
    return StreamBytes(stream);
}

// A folder of its own in the temporary folder, removed with what it holds.
class ScratchFolder {
public:
    ScratchFolder()
    {
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        fPath = std::string(temp) + "corvanel-builder-" + std::to_string(GetCurrentProcessId()) +
                "-" + std::to_string(++sCount);
        std::filesystem::create_directories(fPath);
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(fPath, ignored);
    }

    std::string Path(const std::string& name) const { return fPath + "\\" + name; }
    FileSpec Spec(const std::string& name) const
    {
        FileSpec spec;
        MakeFileSpecFromPath(Path(name), spec);
        return spec;
    }
    void Write(const std::string& name, const Bytes& bytes) const
    {
        std::ofstream out(Path(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    Bytes Read(const std::string& name) const
    {
        return AsBytes(SeriesTestData::ReadWhole(Path(name)));
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(fPath))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    static inline int sCount = 0;
    std::string fPath;
};

class PlanetFileBuilderTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        RegisterOrbitalElementClasses();
        sIndex = AsBytes(SeriesTestData::ReadWhole(SeriesTestData::PlanetTermsFile("vsop87d.index")));
        sTerms = AsBytes(SeriesTestData::ReadWhole(SeriesTestData::PlanetTermsFile("vsop87d.terms")));
    }

    void SetUp() override
    {
        FileSpec spec;
        ASSERT_EQ(TestSupport::MakeDataFolderResourceSpec(&spec), noErr);
        fNames = TbOpenResourceFile(&spec, 1);
        ASSERT_GT(fNames, 0) << TestSupport::DataFolderResourcePath();
    }
    void TearDown() override
    {
        if (fNames > 0)
            TbCloseResourceFile(fNames);
    }

    // Builds from the given inputs into "Planets.ssd" of the scratch folder.
    void Build(const Bytes& index, const Bytes& terms)
    {
        fFolder.Write("index", index);
        fFolder.Write("terms", terms);
        BuildPlanetFile(fFolder.Spec("index"), fFolder.Spec("terms"), fFolder.Spec("Planets.ssd"));
    }

    static SInt32 SectionLength() { return SInt32(sTerms.size()) + 2322 + 2400; }

    static SeriesPlaces Places()
    {
        SeriesPlaces places;
        places.termsStart = kPlanetSectionStart;
        places.termIndex = sIndex;
        places.plutoSeries = kPlanetSectionStart + SInt32(sTerms.size());
        places.lunarSeries = places.plutoSeries + kPlutoSeriesBytes;
        return places;
    }

    static inline Bytes sIndex;
    static inline Bytes sTerms;
    ScratchFolder fFolder;
    SInt16 fNames = 0;
};

TEST_F(PlanetFileBuilderTest, HeaderAndSeriesBlockHoldTheInputsAndTheHeldSeries)
{
    Build(sIndex, sTerms);
    const Bytes file = fFolder.Read("Planets.ssd");
    const SInt32 section = SectionLength();
    ASSERT_GT(file.size(), size_t(13 + section));
    EXPECT_EQ(file[0], 2);
    EXPECT_EQ(GetInt32(file, 1), 1);
    EXPECT_EQ(GetInt32(file, 5), section);
    EXPECT_EQ(GetInt32(file, 9 + section), 34);
    // The terms section is the terms file byte for byte.
    EXPECT_TRUE(std::equal(sTerms.begin(), sTerms.end(), file.begin() + 9));
    LHandleStream series;
    WritePlutoSeries(series);
    WriteLunarSeries(series);
    const Bytes held = StreamBytes(series);
    EXPECT_TRUE(std::equal(held.begin(), held.end(), file.begin() + 9 + sTerms.size()));
    // Only the finished file is left beside the inputs.
    EXPECT_EQ(fFolder.Names(), std::vector<std::string>({"Planets.ssd", "index", "terms"}));
}

// Every record reads back as the filler made it, field for field (its
// bytes written again are the filler's bytes), and the records follow one
// another by their lengths to the end of the file.
TEST_F(PlanetFileBuilderTest, RecordsReadBackAsTheFillersMadeThem)
{
    Build(sIndex, sTerms);
    LFileStream file(fFolder.Spec("Planets.ssd"));
    file.OpenDataFile(kFileReadPermission);
    const SInt32 recordsOffset = 9 + SectionLength();
    file.MoveMarker(recordsOffset + 4, kStreamFromStart);

    std::set<SInt32> seen;
    for (int index = 0; index < kBuiltInBodyCount; ++index) {
        const BuiltInBody& body = kBuiltInBodies[index];
        SCOPED_TRACE("id " + std::to_string(body.id));
        std::unique_ptr<TStaticPlanet> expected(NewBuiltInRecord(index, Places()));
        auto* expectedSeries = dynamic_cast<TDataPlanet*>(expected.get());
        const SInt32 recordAt = file.GetMarker();
        std::unique_ptr<TStaticPlanet> read(ReadPlanetRecord(file, &file, 0));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetKind(), body.planetKind);
        EXPECT_EQ(read->GetID(), body.id);
        EXPECT_EQ(read->GetParentID(), body.parentID);
        EXPECT_TRUE(body.parentID == 0 || seen.count(body.parentID));
        seen.insert(body.id);

        auto* series = dynamic_cast<TDataPlanet*>(read.get());
        ASSERT_EQ(series != nullptr, expectedSeries != nullptr);
        if (series != nullptr && body.termSlot > 0) {
            // The counts come from the terms: take the file's to compare
            // the rest, and check them on their own below.
            std::memcpy(expectedSeries->fCountTables, series->fCountTables,
                        sizeof series->fCountTables);
            EXPECT_EQ(series->fTermRanges[0][0].first, 0);
            EXPECT_EQ(series->fDataOffset,
                      9 + 24 * IndexField(sIndex, body.termSlot, 0, 0));
        }
        const SInt32 attached = CarriesRecordsOffset(body.id) ? recordsOffset : 0;
        EXPECT_EQ(RecordBody(*read, attached), RecordBody(*expected, attached));
        // The caller values as stored: the records offset or 0, then 0.
        const SInt32 end = file.GetMarker();
        file.MoveMarker(recordAt + 13, kStreamFromStart);
        EXPECT_EQ(file.ReadInt32(), attached);
        EXPECT_EQ(file.ReadInt32(), 0);
        file.MoveMarker(end, kStreamFromStart);
    }
    EXPECT_EQ(file.GetMarker(), file.GetLength());
    for (SInt32 unused : {14, 15, 16, 27})
        EXPECT_EQ(seen.count(unused), 0u);
}

// The values of a few records against the figures they come from.
TEST_F(PlanetFileBuilderTest, FillersStoreTheBodiesConstantsAndDerivedValues)
{
    const SeriesPlaces places = Places();
    auto record = [&](SInt32 id) {
        return std::unique_ptr<TStaticPlanet>(NewBuiltInRecord(FindBuiltInBodyForTesting(id), places));
    };
    const struct {
        SInt32 id;
        const char* name;
        double interval;
        SInt16 brightest;
    } cases[] = {
        {1, "Sun", 1000000, -2800}, {2, "Mercury", 0.0128, -142}, {4, "Earth", 0.0116, 0},
        {5, "Moon", 0.001, -1274},  {38, "Charon", 100000, 882},
    };
    for (const auto& c : cases) {
        auto body = record(c.id);
        Str255 name;
        body->GetPlanetName(name);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]), c.name);
        EXPECT_NEAR(body->fRecomputeInterval, c.interval, c.interval * 0.01) << c.name;
        EXPECT_EQ(body->fSecondMagnitude, c.brightest) << c.name;
        EXPECT_EQ(body->fPictureID, body->fColourIconID) << c.name;
    }
    auto mars = record(6);
    EXPECT_EQ(mars->fColour1.red, 52428);
    EXPECT_EQ(mars->fColour2.blue, 26214);
    EXPECT_EQ(mars->fMass, 1 / 3098710.0);

    // Angles are stored in radians: converted from degrees, except for the
    // moons of Uranus, which are given in radians.
    auto miranda = record(33);
    auto phobos = record(7);
    auto node = [](const TStaticPlanet& body) {
        return static_cast<const TLinearElements*>(body.GetOrbit())->GetTerms().node[0];
    };
    EXPECT_EQ(node(*miranda), 5.7);
    EXPECT_EQ(node(*phobos), 327.9 * kRadiansPerDegree);

    // The ninth planet and the Moon point into the shared block.
    auto pluto = record(37);
    auto moon = record(5);
    auto& plutoData = static_cast<TDataPlanet&>(*pluto);
    auto& moonData = static_cast<TDataPlanet&>(*moon);
    EXPECT_EQ(plutoData.fDataOffset, places.plutoSeries);
    EXPECT_EQ(plutoData.fDataLength, 2322);
    EXPECT_EQ(std::vector<SInt32>(plutoData.fTermCounts, plutoData.fTermCounts + 4),
              std::vector<SInt32>({6, 14, 22, 43}));
    EXPECT_EQ(moonData.fDataOffset, places.lunarSeries);
    EXPECT_EQ(std::vector<SInt32>(moonData.fTermCounts, moonData.fTermCounts + 4),
              std::vector<SInt32>({10, 21, 35, 60}));
}

// The first term of Mercury's longitude series is VSOP87D's L0 term 1,
// 4.40250710144 cos(0 + 0 t): the body's data range starts at its first term.
TEST_F(PlanetFileBuilderTest, TermSeriesBodiesLoadTheirOwnTerms)
{
    Build(sIndex, sTerms);
    LFileStream file(fFolder.Spec("Planets.ssd"));
    file.OpenDataFile(kFileReadPermission);
    file.MoveMarker(13 + SectionLength(), kStreamFromStart);
    std::unique_ptr<TStaticPlanet> sun(ReadPlanetRecord(file, &file, 0));
    std::unique_ptr<TStaticPlanet> mercury(ReadPlanetRecord(file, &file, 0));
    auto* series = dynamic_cast<TDataPlanet*>(mercury.get());
    ASSERT_NE(series, nullptr);
    SInt32 total = 0;
    for (const auto& coordinate : series->fTermRanges)
        for (const TPlanetTermRange& range : coordinate)
            total += range.count;
    EXPECT_EQ(series->fDataLength, 24 * total);
    const auto* terms = reinterpret_cast<const PlanetTerm*>(*series->GetPlanetData());
    EXPECT_EQ(terms[0].A, 4.40250710144);
    EXPECT_EQ(terms[0].C, 0);
}

// Finer levels and longer spans take at least as many terms; the finest
// level takes the whole series, and power 0 is cut alike in every span.
TEST_F(PlanetFileBuilderTest, CountTablesGrowWithLevelAndSpan)
{
    Build(sIndex, sTerms);
    LFileStream file(fFolder.Spec("Planets.ssd"));
    file.OpenDataFile(kFileReadPermission);
    file.MoveMarker(13 + SectionLength(), kStreamFromStart);
    int seriesBodies = 0;
    for (int index = 0; index < kBuiltInBodyCount; ++index) {
        std::unique_ptr<TStaticPlanet> read(ReadPlanetRecord(file, &file, 0));
        ASSERT_NE(read, nullptr);
        if (kBuiltInBodies[index].termSlot == 0)
            continue;
        ++seriesBodies;
        const auto& body = static_cast<TDataPlanet&>(*read);
        for (int c = 0; c < 3; ++c)
            for (int p = 0; p < 6; ++p) {
                SCOPED_TRACE("id " + std::to_string(read->GetID()) + " c " + std::to_string(c) +
                             " p " + std::to_string(p));
                const auto& counts = body.fCountTables[c];
                for (int span = 0; span < 3; ++span) {
                    EXPECT_EQ(counts[span][4][p], body.fTermRanges[c][p].count);
                    for (int level = 1; level < 5; ++level)
                        EXPECT_LE(counts[span][level - 1][p], counts[span][level][p]);
                    for (int level = 0; level < 5 && span > 0; ++level)
                        EXPECT_LE(counts[span - 1][level][p], counts[span][level][p]);
                }
                for (int level = 0; level < 5 && p == 0; ++level)
                    EXPECT_EQ(counts[0][level][p], counts[2][level][p]);
            }
        // The coarsest level keeps the leading longitude terms only.
        EXPECT_GT(body.fCountTables[0][0][0][0], 0);
        EXPECT_LT(body.fCountTables[0][0][0][0], body.fTermRanges[0][0].count);
    }
    EXPECT_EQ(seriesBodies, 8);
}

// Term errors 2 sqrt(t + 1) A in arcseconds, weighed by the span in
// millennia to the power of time: each level keeps the terms before the
// first whose error falls below its threshold (4600, 1012, 222, 48").
TEST(TruncationTables, LevelsCutWhereTheTermErrorFallsBelowTheirThreshold)
{
    const double kArcsecondsPerRadian = 206264.80624709636;
    const double errors[] = {5000, 3000, 500, 100, 30, 5};
    std::vector<double> amplitudes;
    // Longitude powers 0 and 1, then the radius at power 0 (at a = 2 AU),
    // then a series whose every term stays above 48" and an empty one.
    for (double scale : {1.0, 1.0, 2.0})
        for (int t = 0; t < 6; ++t)
            amplitudes.push_back(scale * errors[t] / kArcsecondsPerRadian / (2 * std::sqrt(t + 1.0)));
    for (int t = 0; t < 2; ++t)
        amplitudes.push_back(5000 / kArcsecondsPerRadian / (2 * std::sqrt(t + 1.0)));
    TDataPlanet body(kEarthTermPlanetKind, 2, 1);
    body.fTermRanges[0][0] = {0, 6};
    body.fTermRanges[0][1] = {6, 6};
    body.fTermRanges[2][0] = {12, 6};
    body.fTermRanges[1][0] = {18, 2};
    body.fTermRanges[1][1] = {20, 0};
    FillTruncationTables(body, amplitudes, 2.0);

    const struct {
        int coordinate, power, span;
        SInt32 counts[5];
    } cases[] = {
        {0, 0, 0, {1, 2, 3, 4, 6}},   // weight 1 in every span
        {0, 0, 2, {1, 2, 3, 4, 6}},
        {2, 0, 1, {1, 2, 3, 4, 6}},   // radius amplitudes over a
        {0, 1, 2, {2, 3, 4, 5, 6}},   // weight 4
        {0, 1, 0, {0, 0, 2, 3, 6}},   // weight 0.148
        {1, 0, 0, {2, 2, 2, 2, 2}},   // never below 4600": the whole series
        {1, 1, 2, {0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        for (int level = 0; level < 5; ++level)
            EXPECT_EQ(body.fCountTables[c.coordinate][c.span][level][c.power], c.counts[level])
                << "coordinate " << c.coordinate << " power " << c.power << " span " << c.span
                << " level " << level;
    }
}

// Inputs the file cannot be built from are refused before anything is
// written: a file already there keeps its contents and no temporary file is
// left.
TEST_F(PlanetFileBuilderTest, BadInputsEndWithoutTouchingTheOutput)
{
    const SInt16 mars = 4;
    const SInt16 marsFirst = IndexField(sIndex, mars, 0, 0);
    const struct {
        const char* what;
        std::function<void(Bytes& index, Bytes& terms)> damage;
        const char* reported;
    } cases[] = {
        {"index shorter than its slots", [](Bytes& index, Bytes&) { index.resize(647); },
         "holds 647 bytes; its eight body slots need 648"},
        {"terms file cut short", [](Bytes&, Bytes& terms) { terms.resize(terms.size() / 2); },
         "do not lie inside the"},
        {"empty terms file", [](Bytes&, Bytes& terms) { terms.clear(); },
         "do not lie inside the 0 terms"},
        {"negative first term",
         [&](Bytes& index, Bytes&) { PutIndexEntry(index, mars, 3, -5, 2); },
         "slot 4 entry 3 (longitude power 3)"},
        {"series outside the body's run",
         [&](Bytes& index, Bytes&) { PutIndexEntry(index, mars, 5, marsFirst - 1, 1); },
         "lie outside the body's run"},
        {"body without terms",
         [&](Bytes& index, Bytes&) {
             for (int e = 0; e < 18; ++e)
                 PutIndexEntry(index, mars, e, marsFirst, 0);
         },
         "slot 4 gives its body no terms"},
    };
    const Bytes old = AsBytes("stored before");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fFolder.Write("Planets.ssd", old);
        Bytes index = sIndex;
        Bytes terms = sTerms;
        c.damage(index, terms);
        AssertionCapture log;
        EXPECT_EQ(ThrownCode([&] { Build(index, terms); }), err_BadPlanetInput);
        ASSERT_EQ(log.Count(), 1u);
        EXPECT_NE(log.Reported()[0].find(c.reported), std::string::npos) << log.Reported()[0];
        EXPECT_EQ(fFolder.Read("Planets.ssd"), old);
    }

    // A missing input is the file system's error.
    AssertionCapture log;
    EXPECT_EQ(ThrownCode([&] {
                  BuildPlanetFile(fFolder.Spec("no index"), fFolder.Spec("terms"),
                                  fFolder.Spec("Planets.ssd"));
              }),
              fnfErr);
    EXPECT_NE(log.Reported().at(0).find("Cannot open the term index"), std::string::npos);
    EXPECT_EQ(fFolder.Read("Planets.ssd"), old);
    for (const std::string& name : fFolder.Names())
        EXPECT_EQ(name.find(".temp"), std::string::npos) << name;
}

// Damage to a record of the built file: a record whose data lie outside the
// file or whose ranges leave its block is refused and the next reads; a
// length beyond the file is refused without reading on.
TEST_F(PlanetFileBuilderTest, DamagedRecordsOfTheBuiltFileAreRefused)
{
    Build(sIndex, sTerms);
    const Bytes built = fFolder.Read("Planets.ssd");
    const size_t jupiterAt = [&] {
        size_t at = 13 + SectionLength();
        for (int index = 0; kBuiltInBodies[index].id != 9; ++index)
            at += 5 + size_t(GetInt32(built, at + 1));
        return at;
    }();
    // Offsets within Jupiter's record: its extension follows the base record
    // of a 'KEMP' orbit (39 doubles behind epoch and frame).
    const size_t extension = jupiterAt + 189 + 9 + 39 * 8;
    const struct {
        const char* what;
        std::function<void(Bytes&)> damage;
        bool readsOn;
    } cases[] = {
        {"data offset past the end",
         [&](Bytes& b) { PutInt32(b, extension, SInt32(b.size())); }, true},
        {"range past its block",
         [&](Bytes& b) { PutInt32(b, extension + 8 + 4, 0x7000); }, true},
        {"length past the end",
         [&](Bytes& b) { PutInt32(b, jupiterAt + 1, SInt32(b.size())); }, false},
    };
    ASSERT_EQ(GetInt32(built, extension), 9 + 24 * IndexField(sIndex, 5, 0, 0));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes damaged = built;
        c.damage(damaged);
        fFolder.Write("Damaged.ssd", damaged);
        LFileStream file(fFolder.Spec("Damaged.ssd"));
        file.OpenDataFile(kFileReadPermission);
        file.MoveMarker(SInt32(jupiterAt), kStreamFromStart);
        AssertionCapture log;
        if (!c.readsOn) {
            EXPECT_EQ(ThrownCode([&] { delete ReadPlanetRecord(file, &file, 0); }),
                      err_BadPlanetRecord);
            continue;
        }
        std::unique_ptr<TStaticPlanet> jupiter(ReadPlanetRecord(file, &file, 0));
        std::unique_ptr<TStaticPlanet> io(ReadPlanetRecord(file, &file, 0));
        EXPECT_EQ(jupiter, nullptr);
        ASSERT_NE(io, nullptr);
        EXPECT_EQ(io->GetID(), 10);
        EXPECT_GE(log.Count(), 1u);
    }
}

} // namespace

namespace {

// The planet-file command's build: from the program's own term files it
// writes the data folder's solar-system file byte for byte; from inputs
// that are missing or refused it writes nothing and says why.
TEST_F(PlanetFileBuilderTest, TheCommandsBuildGivesTheDataFoldersPlanetFile)
{
    fFolder.Write("index", sIndex);
    fFolder.Write("terms", sTerms);
    EXPECT_EQ(BuildPlanetFileOrSayWhy(fFolder.Spec("index"), fFolder.Spec("terms"), fFolder.Spec("Planets")), "");
    std::string built = TestSupport::DataFolderResourcePath();
    built.replace(built.rfind('\\') + 1, std::string::npos, "Planets.ssd");
    EXPECT_EQ(fFolder.Read("Planets"), AsBytes(SeriesTestData::ReadWhole(built)));
}

TEST_F(PlanetFileBuilderTest, TheCommandsBuildWritesNothingFromMissingOrRefusedInputsAndSaysWhy)
{
    fFolder.Write("index", sIndex);
    fFolder.Write("terms", sTerms);
    fFolder.Write("cut index", Bytes(sIndex.begin(), sIndex.begin() + 40));
    const struct {
        const char* index;
        const char* terms;
        const char* why;
    } cases[] = {
        {"none", "terms", "term index"},
        {"index", "none", "terms file"},
        {"cut index", "terms", "index"},
    };
    for (const auto& c : cases) {
        fFolder.Write("Planets", Bytes{1, 2, 3});
        const std::string why =
            BuildPlanetFileOrSayWhy(fFolder.Spec(c.index), fFolder.Spec(c.terms), fFolder.Spec("Planets"));
        EXPECT_NE(why.find(c.why), std::string::npos) << c.index << ", " << c.terms << ": " << why;
        EXPECT_EQ(fFolder.Read("Planets"), (Bytes{1, 2, 3})) << c.index << ", " << c.terms;
    }
}

} // namespace
