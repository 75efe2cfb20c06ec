// What start-up makes of the renderer: the texture memory manager and its
// budget, the shared textures, the sphere tables and the body grid, and the
// sky palette with and without its colour table.
#include "core/UFixedMath.h"
#include "renderer/SharedTextures.h"
#include "renderer/SphereTables.h"
#include "renderer/TPictTexture.h"
#include "renderer/TSphereChunks.h"
#include "renderer/TSunGlare.h"
#include "renderer/TTexture.h"
#include "renderer/TTextureMemoryManager.h"
#include "support/assertion_capture.h"
#include "toolbox/TbMemory.h"
#include "toolkit/SkyPalette.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

using TestSupport::AssertionCollector;

TEST(TextureMemoryManager, TheBudgetFollowsPhysicalMemory)
{
    struct Case {
        SInt32 logical;
        SInt32 physical;
        bool active;
        bool purgeAtOnce;
        SInt32 byteLimit;
    };
    // The first two are the budget examples of the manager's description:
    // (8388608 - 7000000) / 5 = 277721; below 8000000 the budget is under
    // 200000 and released pixels are emptied at once.
    const Case cases[] = {
        {16777216, 8388608, true, false, 277721},
        {16000000, 7999999, true, true, 199999},
        // Without more logical than physical memory (by over a quarter) the
        // manager stays inactive.
        {10485760, 8388608, false, false, 0},
        {0x7FFFFFFF, 0x7FFFFFFF, false, false, 0},
    };
    for (const Case& c : cases) {
        TTextureMemoryManager manager(TTextureMemoryManager::kSlotCount,
                                      SMemoryFacts{c.logical, c.physical});
        EXPECT_EQ(manager.GetCapacity(), 80);
        EXPECT_EQ(bool(manager.IsActiveForTesting()), c.active) << c.physical;
        EXPECT_EQ(bool(gTexturesManaged), c.active) << c.physical;
        EXPECT_EQ(bool(manager.PurgesAtOnceForTesting()), c.purgeAtOnce) << c.physical;
        EXPECT_EQ(manager.GetByteLimitForTesting(), c.byteLimit) << c.physical;
    }
    EXPECT_FALSE(gTexturesManaged);
}

// Released pixels in purgeable handles, watched by a manager whose budget
// is 277721 bytes (8 MB of physical memory).
class ManagedHandles : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (Handle handle : fHandles)
            TbDisposeHandle(handle);
    }
    Handle Released(SInt32 size)
    {
        Handle handle = TbNewHandle(size);
        TbMakePurgeable(handle);
        fHandles.push_back(handle);
        return handle;
    }
    static bool Present(Handle handle) { return *handle != nullptr; }

    TTextureMemoryManager fManager{TTextureMemoryManager::kSlotCount, SMemoryFacts{0x7FFFFFFF, 8388608}};
    std::vector<Handle> fHandles;
};

TEST_F(ManagedHandles, PastTheBudgetTheLongestUnusedGoFirstAndTheNewestStays)
{
    Handle first = Released(100000), second = Released(100000), third = Released(1000), fourth = Released(80000);
    fManager.ManageHandle(first);
    fManager.ManageHandle(second);
    fManager.ManageHandle(third);
    // Used again: the second is now the longest unused.
    fManager.ManageHandle(first);
    EXPECT_TRUE(Present(first) && Present(second) && Present(third));
    // 281000 bytes pass the budget: emptied, the longest unused first and
    // then in slot order, until below a third of the budget.
    fManager.ManageHandle(fourth);
    EXPECT_FALSE(Present(second));
    EXPECT_FALSE(Present(first));
    EXPECT_TRUE(Present(third));
    EXPECT_TRUE(Present(fourth));
}

TEST_F(ManagedHandles, WithEverySlotTakenTheOldestMakesRoom)
{
    std::vector<Handle> small;
    for (int i = 0; i < TTextureMemoryManager::kSlotCount + 1; ++i) {
        small.push_back(Released(64));
        fManager.ManageHandle(small.back());
    }
    EXPECT_FALSE(Present(small.front()));
    for (size_t i = 1; i < small.size(); ++i)
        EXPECT_TRUE(Present(small[i])) << i;
    // A slot whose block went elsewhere is free again: no one is emptied.
    TbEmptyHandle(small[5]);
    Handle another = Released(64);
    fManager.ManageHandle(another);
    EXPECT_TRUE(Present(another));
    EXPECT_TRUE(Present(small[1]));
}

TEST_F(ManagedHandles, LockedOrUnpurgeablePixelsAreRefusedAndATinyBudgetEmptiesAtOnce)
{
    AssertionCollector reports;
    Handle locked = Released(64);
    TbLockHandle(locked);
    fManager.ManageHandle(locked);
    EXPECT_EQ(reports.Count("::HGetState(inHandle) & lockBit"), 1u);
    TbUnlockHandle(locked);
    Handle kept = TbNewHandle(64);
    fHandles.push_back(kept);
    fManager.ManageHandle(kept);
    EXPECT_EQ(reports.Count("!(::HGetState(inHandle) & purgeBit)"), 1u);
    EXPECT_TRUE(Present(locked) && Present(kept));

    TTextureMemoryManager tiny(TTextureMemoryManager::kSlotCount, SMemoryFacts{0x7FFFFFFF, 7999999});
    Handle released = Released(64);
    tiny.ManageHandle(released);
    EXPECT_FALSE(Present(released));
    // Without virtual memory nothing is watched or emptied.
    TTextureMemoryManager inactive(TTextureMemoryManager::kSlotCount, SMemoryFacts{8388608, 8388608});
    Handle untouched = Released(64);
    inactive.ManageHandle(untouched);
    EXPECT_TRUE(Present(untouched));
}

TEST(TextureMemoryManager, OnlyOneIsMadeAtStartUp)
{
    AssertionCollector reports;
    TTextureMemoryManager::CreateTextureMemoryManager();
    TTextureMemoryManager* first = TTexture::sMemoryManager;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetCapacity(), 80);
    EXPECT_EQ(reports.Count(), 0u);

    TTextureMemoryManager::CreateTextureMemoryManager();
    EXPECT_EQ(reports.Count("!(TTexture::sMemoryManager == 0)"), 1u);
    EXPECT_EQ(TTexture::sMemoryManager, first);
    delete first;
    TTexture::sMemoryManager = nullptr;
}

TEST(SharedTextures, AreMadeOnceAndClearedWhenDeleted)
{
    MakeSharedTextures();
    ASSERT_NE(gCometTailTexture, nullptr);
    ASSERT_NE(gSatteliteTexture, nullptr);
    ASSERT_NE(gSunGlare, nullptr);
    EXPECT_NE(gCometTailTexture, gSatteliteTexture);
    // A new texture is at full detail with no picture yet; the glare's
    // colour is one no horizon has, so its first use builds the ramp.
    EXPECT_EQ(gSatteliteTexture->GetLevelForTesting(), kTextureLevelFull);
    EXPECT_EQ(gSatteliteTexture->GetPictureID(), 0);
    EXPECT_EQ(gSunGlare->GetCachedColourForTesting(), (RGBColor{0x1123, 0xA892, 0x9821}));

    TPictTexture* tail = gCometTailTexture;
    MakeSharedTextures();
    EXPECT_EQ(gCometTailTexture, tail);

    DeleteSharedTextures();
    EXPECT_EQ(gCometTailTexture, nullptr);
    EXPECT_EQ(gSatteliteTexture, nullptr);
    EXPECT_EQ(gSunGlare, nullptr);
}

class SphereTablesTest : public ::testing::Test {
protected:
    void SetUp() override { BuildSphereTables(); }

    // 0.1 in 1.31, as the tables scale it: FixedMultiply(214748364, 2147483647).
    const SInt32 fTenth = FixedMultiply(kBodyRadiusFixed, 0x7FFFFFFF);
};

TEST_F(SphereTablesTest, LatitudesRunFromTheNorthPoleToTheSouthPoleScaledToTheBody)
{
    EXPECT_EQ(gSphereLatitudeSines[0], FixedMultiply(fTenth, 0x7FFFFFFF));
    // Negative products round down: the south pole lies one unit further.
    EXPECT_NEAR(gSphereLatitudeSines[60], -gSphereLatitudeSines[0], 1);
    EXPECT_EQ(gSphereLatitudeCosines[30], gSphereLatitudeSines[0]);
    EXPECT_LE(std::abs(gSphereLatitudeSines[30]), 1);
    EXPECT_LE(std::abs(gSphereLatitudeCosines[0]), 1);
    // 30 degrees north: row 20, sine one half.
    EXPECT_NEAR(gSphereLatitudeSines[20], fTenth / 2.0, 2.0);
}

TEST_F(SphereTablesTest, LongitudesStartAtHalfATurnAndAreNotScaled)
{
    EXPECT_EQ(gSphereLongitudeCosines[0], -2147483647);
    EXPECT_EQ(gSphereLongitudeCosines[60], 2147483647);
    EXPECT_EQ(gSphereLongitudeCosines[120], -2147483647);
    // 90 degrees on from 180: sine -1.
    EXPECT_EQ(gSphereLongitudeSines[30], -2147483647);
}

TEST_F(SphereTablesTest, CoarseGridsTakeEveryStrideThLatitude)
{
    const int counts[] = {61, 31, 21, 16, 13, 11};
    for (int stride = 1; stride <= 6; ++stride) {
        ASSERT_EQ(SphereRowSineCount(stride), counts[stride - 1]);
        const SInt32* sines = SphereRowSines(stride);
        for (int row = 0; row < counts[stride - 1]; ++row)
            EXPECT_EQ(sines[row], gSphereLatitudeSines[row * stride]) << stride << " " << row;
    }
}

// The lookup tables run over colatitude: the height of a row boundary is
// its cosine, and that is what a point's z is searched in.
TEST(SphereChunks, ScalesTheRowHeightsOfItsGridToTheBody)
{
    const SInt32 columnCosines[3] = {2147483647, 0, -2147483647};
    const SInt32 columnSines[3] = {0, 2147483647, 0};
    const SInt32 rowSines[3] = {0, 2147483647, 0};
    const SInt32 rowCosines[3] = {2147483647, 0, -2147483647};
    const TTrigGrid grid{columnCosines, columnSines, rowSines, rowCosines, 2, 2};
    TSphereChunks chunks(2, 2, &grid);
    EXPECT_EQ(chunks.GetColumns(), 2);
    EXPECT_EQ(chunks.GetRows(), 2);
    EXPECT_EQ(chunks.GetTables().rowCosines, rowCosines);
    const std::vector<SInt32> expected = {FixedMultiply(2147483647, 214748364), 0,
                                          FixedMultiply(-2147483647, 214748364)};
    EXPECT_EQ(chunks.GetScaledRowHeightsForTesting(), expected);
}

TEST(SphereChunks, WithoutTablesIsReportedAndEmpty)
{
    AssertionCollector reports;
    TSphereChunks chunks(72, 32, nullptr);
    EXPECT_EQ(reports.Count("inLookupTables == NULL"), 1u);
    EXPECT_TRUE(chunks.GetScaledRowHeightsForTesting().empty());
}

// A colour table in the sky palette's layout: a count, then 16-byte records
// of red, green and blue; recordsStored may be fewer than the count says.
Handle SkyColourTable(UInt16 count, const std::vector<RGBColor>& records)
{
    Handle table = TbNewHandle(SInt32(16 + 16 * records.size()));
    auto* bytes = reinterpret_cast<unsigned char*>(*table);
    std::memset(bytes, 0, size_t(TbGetHandleSize(table)));
    bytes[0] = UInt8(count >> 8);
    bytes[1] = UInt8(count);
    for (size_t k = 0; k < records.size(); ++k) {
        unsigned char* record = bytes + 16 + 16 * k;
        record[0] = UInt8(records[k].red >> 8);
        record[2] = UInt8(records[k].green >> 8);
        record[4] = UInt8(records[k].blue >> 8);
    }
    return table;
}

int ReservedColours()
{
    HDC screen = GetDC(nullptr);
    int reserved = GetDeviceCaps(screen, NUMRESERVED);
    ReleaseDC(nullptr, screen);
    return reserved;
}

TEST(SkyPalette, WithoutItsColourTableHoldsTheSystemColoursAlone)
{
    TSkyPalette palette;
    palette.BuildFromColourTable(nullptr);
    ASSERT_NE(palette.record, nullptr);
    EXPECT_EQ(palette.record->palNumEntries, ReservedColours());

    Handle empty = SkyColourTable(0, {});
    palette.BuildFromColourTable(empty);
    ASSERT_NE(palette.record, nullptr);
    EXPECT_EQ(palette.record->palNumEntries, ReservedColours());
    TbDisposeHandle(empty);
}

TEST(SkyPalette, PutsTheTableColoursBetweenTheTwoHalvesOfTheSystemColours)
{
    // The count promises three colours but the table holds two: only those
    // two are taken, and no black entries pad the palette.
    Handle table = SkyColourTable(3, {{0x1100, 0x2200, 0x3300}, {0xAA00, 0xBB00, 0xCC00}});
    TSkyPalette palette;
    palette.BuildFromColourTable(table);
    ASSERT_NE(palette.record, nullptr);
    const int reserved = ReservedColours();
    ASSERT_EQ(palette.record->palNumEntries, reserved + 2);
    const PALETTEENTRY& first = palette.record->palPalEntry[reserved / 2];
    const PALETTEENTRY& second = palette.record->palPalEntry[reserved / 2 + 1];
    EXPECT_EQ((std::vector<int>{first.peRed, first.peGreen, first.peBlue}),
              (std::vector<int>{0x11, 0x22, 0x33}));
    EXPECT_EQ((std::vector<int>{second.peRed, second.peGreen, second.peBlue}),
              (std::vector<int>{0xAA, 0xBB, 0xCC}));
    EXPECT_EQ(first.peFlags, PC_NOCOLLAPSE);
    TbDisposeHandle(table);
}

} // namespace
