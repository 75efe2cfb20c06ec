// The star file readers on damaged copies of a sound file: each copy is
// either refused with the file named among the damaged data files, or read
// with every chunk the walks hand out lying inside its loaded meta chunk,
// and the names, Find and Milky Way polygons reading nothing past their
// bytes.
#include "core/LFileStream.h"
#include "layers/DamagedDataFiles.h"
#include "layers/MilkyWayChunk.h"
#include "layers/TSAOStarData.h"
#include "layers/TSelection.h"
#include "layers_fixture.h"
#include "planet_data_fixture.h"
#include "renderer/TChunkPicker.h"
#include "sao_star_file.h"
#include "support/assertion_capture.h"
#include "support/damaged_chunked_reading.h"
#include "support/damaged_copies.h"
#include "toolbox/TbByteOrder.h"
#include "toolkit/w_SystemFacts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using TestSupport::DamagedCopies;
using TestSupport::DamagedCopy;

namespace {

std::string AsString(const StarTests::FileBytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

StarTests::FileBytes AsBytes(const std::string& text)
{
    return StarTests::FileBytes(text.begin(), text.end());
}

class DamagedStarFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        TakeDamagedDataFiles();
        fSavedNT = gIsWindowsNT;
    }
    void TearDown() override { gIsWindowsNT = fSavedNT; }

    // Orion's brightest, stars at both poles and a named one in each cap.
    static StarTests::FileBytes SoundFile(SInt32 version)
    {
        StarTests::TSAOFileBuilder builder(TestSupport::ChunkedLayout{0, 114, version});
        builder.Add(StarTests::Betelgeuse());
        builder.Add(StarTests::Rigel());
        builder.Add({10.0, 89.5, 440, 10, 5, 36000, std::string("Polaris\ta\t1\t") + char(100)});
        builder.Add({200.0, -89.5, 900, 0, -999, -999, "South\t\t\t"});
        builder.Add({88.5, 7.0, 800, 50, 60, 113200, ""});
        return builder.Build();
    }

    // Opens the copy read on demand (mapped when asked); every chunk of
    // every cell is walked, its records read with their names, and Find is
    // asked for names and a number. Answers whether the file was refused.
    bool ReadWhole(const std::string& what, const std::string& bytes, bool mapped)
    {
        gIsWindowsNT = mapped;
        const std::string name = "Damaged " + std::to_string(++fFiles) + ".ssd";
        fFolder.Write(name, AsBytes(bytes));
        TestSupport::AssertionCollector reports(true);
        std::unique_ptr<TSAOStarData> data;
        try {
            data = std::make_unique<TSAOStarData>(std::unique_ptr<LFileStream>(fFolder.Open(name)));
        } catch (ExceptionCode code) {
            TestSupport::ExpectRefusedByName(code, name, what);
            return true;
        }
        EXPECT_TRUE(TakeDamagedDataFiles().empty()) << what;
        const bool onDemand = !data->IsUsingFileMappingForTesting();
        TestSupport::ForEachLoadedCell(*data, [&](const UInt8* records, SInt32 size, SInt32 row, SInt32 column) {
            EXPECT_GE(size, 0) << what;
            if (onDemand) {
                EXPECT_TRUE(TestSupport::InsideLoadedMeta(*data, records, size))
                    << what << ": cell " << row << ", " << column;
            }
            for (SInt32 i = 0; i < size / kSAOStarRecordSize; ++i)
                data->GetStarText(records + size_t(i) * kSAOStarRecordSize);
        });
        for (const char* text : {"BETELGEUSE", "ALPHA ORION", "POLARIS", "SAO 113271", "SAO 1"}) {
            data->ResetNameSearch();
            std::unique_ptr<TSelection>(data->FindNextByName({text, nullptr}));
        }
        return false;
    }

    PlanetDataTests::ScratchFolder fFolder;
    Boolean fSavedNT = false;
    int fFiles = 0;
};

} // namespace

TEST_F(DamagedStarFiles, SAOFilesAreRefusedByNameOrReadWithinTheirBytes)
{
    // Both layouts of the chunk index: each meta chunk's own, and the older
    // full index in the header's place.
    for (const SInt32 version : {2000, 1000}) {
        const StarTests::FileBytes sound = SoundFile(version);
        ASSERT_FALSE(ReadWhole("sound", AsString(sound), false));
        // The header's counts and offsets, the meta index, the first chunk
        // index entries, and the names' headers.
        std::vector<size_t> words = {2, 10, 12, 14, 18, 86, 88, 90, 92, 94, 96, 100, 104, 108};
        const size_t chunkIndex = size_t(TbBigEndian::ReadS32(&sound[14]));
        const size_t metaIndex = size_t(TbBigEndian::ReadS32(&sound[96]));
        for (size_t entry = 0; entry < 4; ++entry) {
            words.push_back(metaIndex + 16 * entry + 6);
            words.push_back(metaIndex + 16 * entry + 10);
            const size_t meta = size_t(TbBigEndian::ReadS32(&sound[metaIndex + 16 * entry + 6]));
            words.push_back(meta);
            words.push_back(meta + 4);
            words.push_back(chunkIndex + 8 * entry);
            words.push_back(chunkIndex + 8 * entry + 4);
        }
        const size_t names = size_t(TbBigEndian::ReadS32(&sound[104]));
        DamagedCopies copies(AsString(sound), 4404 + UInt32(version));
        copies.Cuts(120, 40).Bytes(80).Words(words).Words({names, names + 2, names + 4, names + 6}, 2);
        SInt32 refused = 0;
        for (const DamagedCopy& copy : copies.Copies())
            refused += ReadWhole(copy.what, copy.bytes, (refused % 2) == 0);
        // Most damage to the layout is seen; damage to a star's values is not.
        EXPECT_GT(refused, 0) << version;
        EXPECT_LT(refused, SInt32(copies.Copies().size())) << version;
    }
}

// Every polygon handed out lies within the chunk's bytes, however its
// counts are damaged.
TEST(DamagedMilkyWayChunk, PolygonsLieWithinTheChunksBytes)
{
    StarTests::FileBytes sound(4, 0);
    TbBigEndian::WriteU32(sound.data(), 3);
    for (UInt32 points : {5u, 1u, 9u}) {
        const size_t at = sound.size();
        sound.resize(at + kMilkyWayPolygonHeadSize + points * kMilkyWayPointSize, 0x11);
        TbBigEndian::WriteU32(&sound[at], 7);
        TbBigEndian::WriteU32(&sound[at + 4], points);
    }
    const std::vector<size_t> counts = {0, 4, 8, 4 + 8 + 5 * 16, 4 + 8 + 5 * 16 + 4};
    DamagedCopies copies(AsString(sound), 5505);
    copies.Cuts(sound.size(), 0).Words(counts);
    for (const DamagedCopy& copy : copies.Copies()) {
        const StarTests::FileBytes bytes = AsBytes(copy.bytes);
        // The polygons follow one another from the count on: together they
        // must end within the bytes.
        SInt64 used = kMilkyWayCountSize;
        SInt32 polygons = 0;
        ForEachMilkyWayPolygon(bytes.data(), SInt32(bytes.size()), [&](const TMilkyWayPolygon& polygon) {
            ++polygons;
            EXPECT_GE(polygon.Count(), 1) << copy.what;
            used += kMilkyWayPolygonHeadSize + SInt64(polygon.Count()) * kMilkyWayPointSize;
        });
        EXPECT_LE(used, SInt64(bytes.size()) + (polygons == 0 ? kMilkyWayCountSize : 0)) << copy.what;
        EXPECT_LE(polygons, 3) << copy.what;
    }
}
