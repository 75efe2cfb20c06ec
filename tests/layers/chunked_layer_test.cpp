// The chunked layer's drawing: its pickers kept brightest data first, every
// chunk in view walked once per drawing across the two walks, the second
// walk loading what the first left, and data too faint for the sky left out.
#include "layers/TChunkedLayer.h"

#include "core/LFileStream.h"
#include "layers/TChunkedData.h"
#include "layers/w_ChunkMemory.h"
#include "layers_fixture.h"
#include "renderer/TChunkPicker.h"
#include "renderer/TProjector.h"
#include "layers/TOption.h"
#include "skyview/TScene.h"
#include "toolkit/w_SystemFacts.h"
#include "support/chunked_file_bytes.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

using namespace LayerTests;

namespace {

// Counts the chunks each walk of each data object gave.
class TCountingLayer : public TChunkedLayer {
public:
    // The layer gets settings of its own here, through which a test can hide it by clearing
    // fShown.
    TCountingLayer(TLayerHandler* handler) : TChunkedLayer(nullptr, handler, 4, true)
    {
        fSettings = new TOption;
    }

    SInt16 GetSkyMagnitudeLimit() override { return fSkyLimit; }
    void DrawChunks(TLookupChunkPicker* picker, TLayerCanvas*, const VRect&) override
    {
        // Looking up fDrawn[data] makes an entry of 0 even if the walk visits nothing. An entry
        // therefore means that the walk was started, and its value how many chunks it gave. The
        // bytes the walk could not draw are added up over all pickers.
        TChunkedData* data = DataOf(*picker);
        fBytesToLoad += data->ForEachDrawnChunk(this, picker, Counter(fDrawn[data]));
    }
    void DrawRemainingChunks(TLookupChunkPicker* picker, TLayerCanvas*, const VRect&) override
    {
        TChunkedData* data = DataOf(*picker);
        data->ForEachChunkInView(this, picker, Counter(fRemaining[data]));
    }

    SInt16 fSkyLimit = 32767;
    std::map<TChunkedData*, int> fDrawn;
    std::map<TChunkedData*, int> fRemaining;

private:
    // The function keeps a reference to the map's own int, not a copy. That stays valid while
    // other data are added, since a std::map does not move its elements.
    static ChunkVisitor Counter(int& count)
    {
        return [&count](const UInt8*, SInt32) { ++count; };
    }
};

class ChunkedLayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fSavedNT = gIsWindowsNT;
        // Forces reading on demand, so a new file has nothing in memory and the second walk has
        // something to load.
        gIsWindowsNT = false;
        fScene.fProjector = &fProjection;
    }
    void TearDown() override { gIsWindowsNT = fSavedNT; }

    // A file whose every chunk holds one record, its brightest object of
    // the code given.
    TChunkedData* AddData(const char* name, SInt16 brightest)
    {
        TestSupport::ChunkedLayout layout;
        TestSupport::ChunkedFileBuilder builder(layout);
        for (SInt32 row = 0; row < layout.rows; ++row) {
            // Row 0 carries the code given and each later row one more, so the brightest object of
            // the whole file is exactly `brightest`. With 300 the codes run from 300 to 319.
            for (SInt32 column = 0; column < layout.columns; ++column)
                builder.AddRecords(row, column, TestSupport::FileBytes(24, 1), SInt16(brightest + row));
        }
        fFolder.Write(name, builder.Build().bytes);
        // The fixture owns the data and the layer's picker only points to it. Growing the vector
        // moves the unique_ptrs, not the data, so the pointers returned earlier stay good.
        fData.push_back(std::make_unique<TChunkedData>(std::unique_ptr<LFileStream>(fFolder.Open(name)), 0));
        fLayer.AddPickerFor(fData.back().get());
        return fData.back().get();
    }

    void Draw(Boolean moving = false) { fLayer.Draw(&fScene, nullptr, VRect(0, 0, 600, 800), moving); }

    PlanetDataTests::ScratchFolder fFolder;
    TFakeHandler fHandler{0x50000, 20000};
    TCountingLayer fLayer{&fHandler};
    std::vector<std::unique_ptr<TChunkedData>> fData;
    TStereographicProjection fProjection{VPoint{600, 800}, 4.0 * std::numbers::pi / 180, 0.3, 1000.0, nullptr};
    TScene fScene;
    Boolean fSavedNT = false;
};

} // namespace

TEST_F(ChunkedLayerTest, PickersAreKeptBrightestDataFirst)
{
    TChunkedData* faint = AddData("Faint.ssd", 700);
    TChunkedData* bright = AddData("Bright.ssd", 300);
    // Added before the last data on purpose: the picker for 500 must still be put in front of the
    // one without data, and between 300 and 700.
    fLayer.AddPicker(new TLookupChunkPicker(4, 20, 20, nullptr, nullptr));
    TChunkedData* middle = AddData("Middle.ssd", 500);
    ASSERT_EQ(fLayer.GetPickerCountForTesting(), 4);
    EXPECT_EQ(fLayer.GetPickerForTesting(0)->GetOwner(), bright);
    EXPECT_EQ(fLayer.GetPickerForTesting(1)->GetOwner(), middle);
    EXPECT_EQ(fLayer.GetPickerForTesting(2)->GetOwner(), faint);
    EXPECT_EQ(fLayer.GetPickerForTesting(3)->GetOwner(), nullptr) << "a picker without data goes last";
}

TEST_F(ChunkedLayerTest, EachChunkInViewIsWalkedOncePerDrawing)
{
    TChunkedData* data = AddData("Stars.ssd", 300);
    Draw();
    // The first drawing finds nothing in memory: the second walk loads and
    // visits every chunk in view.
    EXPECT_EQ(fLayer.fDrawn[data], 0);
    // The file has 400 chunks, so the bounds show that the view picks out a small part of it
    // without fixing the exact number.
    const int inView = fLayer.fRemaining[data];
    EXPECT_GT(inView, 4);
    EXPECT_LT(inView, 60);
    EXPECT_GT(fLayer.GetBytesToLoadForTesting(), 0);
    // The next drawing of the same view draws it all from memory.
    Draw();
    EXPECT_EQ(fLayer.fDrawn[data], inView);
    // The counters are not cleared between drawings. The second walk still stands at its first
    // count, so it gave nothing the second time, and each chunk came from just one of the two
    // walks.
    EXPECT_EQ(fLayer.fRemaining[data], inView);
    EXPECT_EQ(fLayer.GetBytesToLoadForTesting(), 0);
    EXPECT_FALSE(fLayer.GetPickerForTesting(0)->HasGridCacheForTesting()) << "freed after each drawing";
}

TEST_F(ChunkedLayerTest, DataTooFaintForTheSkyIsNotWalked)
{
    TChunkedData* bright = AddData("Bright.ssd", 300);
    TChunkedData* faint = AddData("Faint.ssd", 700);
    struct Case {
        SInt16 limit;
        bool brightWalked, faintWalked;
    } cases[] = {{32767, true, true}, {701, true, true}, {700, true, false}, {300, false, false}};
    for (const Case& c : cases) {
        fLayer.fSkyLimit = c.limit;
        // The entries of the previous case must go, since the checks ask whether an entry exists,
        // not how large its count is.
        fLayer.fRemaining.clear();
        Draw();
        EXPECT_EQ(fLayer.fRemaining.count(bright) > 0, c.brightWalked) << c.limit;
        EXPECT_EQ(fLayer.fRemaining.count(faint) > 0, c.faintWalked) << c.limit;
    }
}

TEST_F(ChunkedLayerTest, AHiddenLayerWalksNothing)
{
    TChunkedData* data = AddData("Stars.ssd", 300);
    fLayer.fSettings->fShown = false;
    Draw();
    // No entry at all, not merely a count of 0: the second walk was not even started for this
    // data.
    EXPECT_EQ(fLayer.fRemaining.count(data), 0u);
}
