// The sky palette built from the data folder's sky colours, its Toolbox
// colour table, and 8-bit drawing targets that use that table.
#include "renderer/TScreenEnvironment.h"
#include "support/data_folder.h"
#include "target_fixture.h"
#include "toolbox/TbColourTables.h"
#include "toolkit/SkyPalette.h"

#include <gtest/gtest.h>

namespace {

class SkyPaletteFromData : public ::testing::Test {
protected:
    void SetUp() override
    {
        FileSpec spec{};
        ASSERT_EQ(TestSupport::MakeDataFolderResourceSpec(&spec), noErr);
        fFile = TbOpenResourceFile(&spec, 1);
        ASSERT_GT(fFile, 0) << TestSupport::DataFolderResourcePath();
        fTable = TbGetColorTable(kSkyColourTableID);
        ASSERT_NE(fTable, nullptr);
    }
    void TearDown() override
    {
        gSkyPalette.ReleaseSkyPalette();
        if (fFile > 0)
            TbCloseResourceFile(fFile);
    }

    int StoredCount() const
    {
        auto bytes = reinterpret_cast<const unsigned char*>(*fTable);
        return (bytes[0] << 8) | bytes[1];
    }
    RGBColor StoredColour(int k) const
    {
        auto record = reinterpret_cast<const unsigned char*>(*fTable) + 16 + 16 * k;
        return RGBColor{UInt16((record[0] << 8) | record[1]), UInt16((record[2] << 8) | record[3]),
                        UInt16((record[4] << 8) | record[5])};
    }

    SInt16 fFile = -1;
    Handle fTable = nullptr;
};

TEST_F(SkyPaletteFromData, HoldsTheSkyColoursAndTheSameColoursAsAToolboxTable)
{
    TSkyPalette palette;
    palette.BuildFromColourTable(fTable);
    ASSERT_NE(palette.record, nullptr);
    ASSERT_NE(palette.colourTable, nullptr);
    const int entries = palette.record->palNumEntries;
    const int firstSky = (entries - std::min(StoredCount(), 256)) / 2;
    ASSERT_GT(StoredCount(), 24);
    ASSERT_LE(entries, 256);
    for (int k = 0; k < std::min(StoredCount(), entries - 2 * firstSky); ++k) {
        const PALETTEENTRY& entry = palette.record->palPalEntry[firstSky + k];
        const RGBColor colour = StoredColour(k);
        EXPECT_EQ(entry.peRed, colour.red >> 8) << k;
        EXPECT_EQ(entry.peGreen, colour.green >> 8) << k;
        EXPECT_EQ(entry.peBlue, colour.blue >> 8) << k;
    }
    // The Toolbox table: every palette entry, value i, each byte widened
    // to 16 bits (0xAB becomes 0xABAB).
    const ColourTable& table = **palette.colourTable;
    EXPECT_EQ(table.ctSize, entries - 1);
    EXPECT_EQ(table.ctFlags, 0);
    for (int i = 0; i < entries; ++i) {
        const PALETTEENTRY& entry = palette.record->palPalEntry[i];
        EXPECT_EQ(table.ctTable[i].value, i);
        EXPECT_EQ(table.ctTable[i].rgb, (RGBColor{UInt16(entry.peRed * 257), UInt16(entry.peGreen * 257),
                                                  UInt16(entry.peBlue * 257)}))
            << i;
    }
}

TEST_F(SkyPaletteFromData, EightBitStarsAreDrawnInTheExactGreysOfTheSkyColours)
{
    // The sky colours begin with the grey ramp of the star dots, so in an
    // 8-bit world with the palette's table every added level finds its own
    // grey: level 1 is 0x0AAA, stored as the byte 0x0A.
    gSkyPalette.BuildFromColourTable(fTable);
    ASSERT_NE(gSkyPalette.colourTable, nullptr);
    TestSupport::TTargetInPass pass(kPixelFormatIndexed8, 9, 9);
    ASSERT_TRUE(pass.IsMade());
    TScreenEnvironment& target = pass.Target();
    const UInt32 black = target.ColourToPixel(RGBColor{0, 0, 0});
    pass.Fill(black);
    for (int level = 1; level <= 3; ++level) {
        target.DrawStarDot(4 * 256 + 128, 4 * 256 + 128, 1000, 1000, false, 0);
        const ColourTable& table = **pass.Map().pmTable;
        const UInt16 component = UInt16((UInt32(level) * 0xFFFF / 24) >> 8 << 8 | (UInt32(level) * 0xFFFF / 24) >> 8);
        EXPECT_EQ(table.ctTable[pass.Stored(4, 4)].rgb, (RGBColor{component, component, component})) << level;
    }
}

} // namespace
