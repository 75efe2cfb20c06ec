// The deep-sky data file written from the program's table (command 9004):
// its layout, the records as the catalogue gives them, and the build's own
// copy in the data folder.
#include "astronomy/FixedVectorAngles.h"
#include "datatools/MessierTable.h"
#include "support/data_folder.h"
#include "support/file_bytes.h"
#include "support/scratch_directory.h"
#include "toolbox/TbByteOrder.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <cstring>
#include <memory>

namespace {

constexpr double kDegrees = std::numbers::pi / 180.0;

const UInt8* RecordOf(const std::vector<UInt8>& file, SInt16 n)
{
    return file.data() + 1 + kMessierRecordSize * (n - 1);
}

class DeepSkyFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(WriteMessierFileFromTable(fScratch.Path("Messier")), noErr);
        fFile = TestSupport::ReadFileBytes(fScratch.Path("Messier"));
        ASSERT_EQ(fFile.size(), size_t(kMessierFileSize));
    }

    TestSupport::ScratchDirectory fScratch{"deep-sky-file"};
    std::vector<UInt8> fFile;
};

TEST_F(DeepSkyFileTest, KindRecordsAndEndMark)
{
    EXPECT_EQ(fFile.size(), 9245u);
    EXPECT_EQ(fFile[0], 6);
    EXPECT_EQ(std::vector<UInt8>(fFile.end() - 4, fFile.end()), (std::vector<UInt8>{0x07, 0x5B, 0xCD, 0x15}));
    EXPECT_EQ(CheckMessierFile(fFile), "");
    // Record 1: type, constellation, number, magnitude, the two ids, the
    // distance and the designation.
    const UInt8* m1 = RecordOf(fFile, 1);
    EXPECT_EQ(m1[64], 0);
    EXPECT_EQ(m1[65], 78);
    EXPECT_EQ(TbBigEndian::ReadS16(m1 + 66), 1);
    EXPECT_EQ(TbBigEndian::ReadS16(m1 + 68), 900);
    EXPECT_EQ(TbBigEndian::ReadS16(m1 + 70), 13001);
    EXPECT_EQ(TbBigEndian::ReadS16(m1 + 72), 14001);
    const UInt32 distance = TbBigEndian::ReadU32(m1 + 74);
    float value = 0;
    std::memcpy(&value, &distance, 4);
    EXPECT_EQ(value, 6000.0f);
    EXPECT_STREQ(reinterpret_cast<const char*>(m1 + 78), "1952");
    for (SInt16 n = 1; n <= kMessierObjectCount; ++n)
        EXPECT_EQ(TbBigEndian::ReadS16(RecordOf(fFile, n) + 66), n);
}

TEST_F(DeepSkyFileTest, TableValuesKeepTheirSignsSizesAndGaps)
{
    // M2 lies 49 arcminutes south of the equator.
    const double z = TbBigEndian::ReadS32(RecordOf(fFile, 2) + 8) / 2147483647.0;
    EXPECT_NEAR(std::asin(z) / kDegrees, -0.8167, 0.0001);
    // "I4725" and its end fill the six bytes.
    EXPECT_EQ(std::memcmp(RecordOf(fFile, 25) + 78, "I4725", 6), 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(RecordOf(fFile, 40) + 78), "none");
    for (SInt16 n : {40, 73})
        EXPECT_EQ(TbBigEndian::ReadU32(RecordOf(fFile, n) + 74), 0u) << n;
    // Magnitudes are truncated hundredths: 1.4 gives 140.
    EXPECT_EQ(TbBigEndian::ReadS16(RecordOf(fFile, 45) + 68), 140);
}

TEST(DeepSkyRecords, CornersSpanTheSizeOnTheSkyAtAnyDeclination)
{
    SMessierRow equator{1, "x", 0, 6, 0, 0, 0, 5, 30, 30, 2, 1};
    SMessierRow nearPole = equator;
    nearPole.decDegrees = 85;
    TMessierObject low, high;
    BuildMessierRecord(low, equator, 13000, 14000);
    BuildMessierRecord(high, nearPole, 13000, 14000);
    // Nearly the same angular distances from the centre (the span of
    // right ascension is reckoned at the centre's declination)...
    const double lowReach = AngleBetweenVectors(&low.fCentre, &low.fNorthEast);
    EXPECT_NEAR(AngleBetweenVectors(&high.fCentre, &high.fNorthEast), lowReach, lowReach * 0.02);
    // ...over a span of right ascension about 1 / cos 85 deg as wide.
    const auto spanOf = [](const TMessierObject& o) {
        return std::atan2(o.fNorthEast.y, o.fNorthEast.x) - std::atan2(o.fNorthWest.y, o.fNorthWest.x);
    };
    EXPECT_NEAR(spanOf(high) / spanOf(low), 1.0 / std::cos(85 * kDegrees), 0.05);
    // Half the diagonal of a 30' square.
    EXPECT_NEAR(MessierRadians(low.fAngularRadius) / kDegrees * 60.0, 15.0 * std::sqrt(2.0), 0.01);
    // The zoom field shows the object six radii across; never under a degree.
    EXPECT_NEAR(MessierRadians(low.fZoomFieldOfView), 6.0 * MessierRadians(low.fAngularRadius), 1e-8);
    SMessierRow tiny = equator;
    tiny.widthArcminutes = tiny.heightArcminutes = 0.8;
    BuildMessierRecord(low, tiny, 13000, 14000);
    EXPECT_NEAR(MessierRadians(low.fZoomFieldOfView), 1.0 * kDegrees, 1e-8);
}

TEST_F(DeepSkyFileTest, TheDataFolderHoldsTheSameFile)
{
    EXPECT_EQ(TestSupport::ReadFileBytes(TestSupport::DataFolderFilePath("Messier.ssd")), fFile);
}

TEST_F(DeepSkyFileTest, WritingAgainReplacesTheWholeFile)
{
    TestSupport::WriteFileBytes(fScratch.Path("Messier"), std::vector<UInt8>(20000, 0xAA));
    ASSERT_EQ(WriteMessierFileFromTable(fScratch.Path("Messier")), noErr);
    EXPECT_EQ(TestSupport::ReadFileBytes(fScratch.Path("Messier")), fFile);
}

} // namespace
