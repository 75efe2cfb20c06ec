// The Milky Way in the running application: an outline cut along the chunk
// grid fills exactly the pixels the same outline fills when drawn whole,
// while a patch behind the viewer fills none; the layer of the shipped file
// hides under a bright sky and, with its hide flag, in views of 25 degrees
// or less; the Display menu's command shows and hides it.
#include "sky_document_fixture.h"

#include "astronomy/AstroConstants.h"
#include "astronomy/Vectors.h"
#include "core/LCommander.h"
#include "core/LFileStream.h"
#include "datatools/TMilkyWayWriter.h"
#include "layers/TBackgroundLayer.h"
#include "layers/TChunkedData.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TMilkyWayLayer.h"
#include "layers/TMilkyWayOptions.h"
#include "layers/TPlanetLayer.h"
#include "support/milky_way_outline.h"
#include "support/scratch_directory.h"
#include "toolbox/TbByteOrder.h"

#include <memory>
#include <vector>

namespace AppProgram {
namespace {

const TFixedVector kPatchCentre = TFixedVector(TVector(TSphericalVector(
    TestSupport::kPatchCentreRA * kRadiansPerDegree, TestSupport::kPatchCentreDec * kRadiansPerDegree, 1.0)));
// The galactic centre, in the shipped outline's widest part.
const TFixedVector kGalacticCentre =
    TFixedVector(TVector(TSphericalVector(266.40 * kRadiansPerDegree, -28.94 * kRadiansPerDegree, 1.0)));
// The cell of the grid the patch's centre lies in.
constexpr SInt16 kCentreRow = 6;
constexpr SInt16 kCentreColumn = 19;

// Writes into the cell under the patch's centre the whole outline, as one
// polygon, followed by the patch opposite it; every other cell stays empty.
class TWholeOutlineWriter : public TMilkyWayWriter {
public:
    TWholeOutlineWriter(std::vector<UInt8> chunk, const FileSpec& target)
        : TMilkyWayWriter({}, dataKind_MilkyWay, target), fChunk(std::move(chunk))
    {
    }

protected:
    SInt16 WriteChunkStars(TChunkCell cell, const TSkyRect&) override
    {
        if (cell.v != kCentreRow || cell.h != kCentreColumn)
            return kNoMagnitudeCode;
        OutputStream().WriteExactly(fChunk.data(), SInt32(fChunk.size()));
        return kMilkyWayChunkCode;
    }

private:
    std::vector<UInt8> fChunk;
};

// The chunk of two polygons: the first cell chunk's one and the second's.
std::vector<UInt8> TwoPolygons(const std::vector<UInt8>& first, const std::vector<UInt8>& second)
{
    std::vector<UInt8> chunk(4);
    TbBigEndian::WriteS32(chunk.data(), 2);
    chunk.insert(chunk.end(), first.begin() + 4, first.end());
    chunk.insert(chunk.end(), second.begin() + 4, second.end());
    return chunk;
}

std::unique_ptr<TChunkedData> OpenMilkyWay(const FileSpec& spec)
{
    auto file = std::make_unique<LFileStream>(spec);
    file->OpenDataFile(kFileReadPermission);
    return std::make_unique<TChunkedData>(std::move(file), dataKind_MilkyWay);
}

class MilkyWayInApplication : public SkyDocuments {
protected:
    void TearDown() override
    {
        SkyDocuments::TearDown();
        fCut.reset();
        fWhole.reset();
    }

    // A still document under a dark sky, the horizon not drawn, looking at
    // the direction across the field (degrees); nil when it was not made.
    TMilkyWayLayer* OpenView(const std::string& title, const TFixedVector& centre, double fieldDegrees)
    {
        auto [document, window] = NewStillDocument(title);
        if (document == nullptr)
            return nullptr;
        fDocument = document;
        fWindow = window;
        fSituation = document->GetSituation();
        fScene = dynamic_cast<TSkyWindow*>(document->GetWindow())->GetScene();
        fSituation->fPlanetLayer->fHorizonOptions.HideOption();
        static_cast<TBackgroundOptions*>(fSituation->FindLayerBySerial(kBackgroundSerial)->fSettings)->ClearDaylight();
        AimView(fScene, centre, fieldDegrees * kRadiansPerDegree);
        return dynamic_cast<TMilkyWayLayer*>(fSituation->FindLayerBySerial(kMilkyWaySerial));
    }

    TRgbImage Capture(const std::string& name)
    {
        fScene->ForceRedraw();
        fScene->InvalidateFrame();
        PumpUntilIdle();
        return CaptureSky(fDocument, fWindow, name, kPixelFormatBGRA);
    }

    void CloseView()
    {
        delete fDocument;
        fDocument = nullptr;
        PumpUntilIdle();
    }

    // Outlasts the files opened from it.
    TestSupport::ScratchDirectory fFolder{"milky-way-program"};
    std::unique_ptr<TChunkedData> fCut;
    std::unique_ptr<TChunkedData> fWhole;
    TCorvanelDoc* fDocument = nullptr;
    HWND fWindow = nullptr;
    TSituation* fSituation = nullptr;
    TScene* fScene = nullptr;
};

TEST_F(MilkyWayInApplication, TheCutOutlineFillsTheSamePixelsAsTheWholeOne)
{
    const TestSupport::ScratchDirectory& folder = fFolder;
    const TOutlineGrid grid(kMilkyWayRows, kMilkyWayColumns);
    std::vector<TOutlineContour> contours = TestSupport::PatchWithHole();
    const std::vector<TOutlineContour> opposite = TestSupport::OppositePatch();
    contours.insert(contours.end(), opposite.begin(), opposite.end());
    TMilkyWayWriter cutWriter(LayOutContours(contours), dataKind_MilkyWay, folder.Spec("Cut.ssd"));
    cutWriter.RunConversion();
    ASSERT_TRUE(cutWriter.Completed());
    // The whole outline with a point wherever it crosses a grid line, as
    // the cut pieces have; the patch opposite is left whole, behind the
    // viewer but in a chunk that is drawn.
    const std::vector<UInt8> whole =
        TwoPolygons(TMilkyWayWriter::EncodeCell(grid.SplitAtGridLines(LayOutContours(TestSupport::PatchWithHole()))),
                    TMilkyWayWriter::EncodeCell(LayOutContours(opposite)));
    TWholeOutlineWriter wholeWriter(whole, folder.Spec("Whole.ssd"));
    wholeWriter.RunConversion();
    ASSERT_TRUE(wholeWriter.Completed());
    fCut = OpenMilkyWay(folder.Spec("Cut.ssd"));
    fWhole = OpenMilkyWay(folder.Spec("Whole.ssd"));

    TMilkyWayLayer* layer = OpenView("1", kPatchCentre, 60);
    ASSERT_NE(layer, nullptr) << "no Milky Way layer: the shipped file was not loaded";
    const TRgbImage none = Capture("milky-way-none");
    layer->AddPickerFor(fCut.get());
    const TRgbImage cut = Capture("milky-way-cut");
    CloseView();

    // The one document gone, the next is numbered 1 again.
    layer = OpenView("1", kPatchCentre, 60);
    ASSERT_NE(layer, nullptr);
    layer->AddPickerFor(fWhole.get());
    const TRgbImage drawnWhole = Capture("milky-way-whole");

    ASSERT_EQ(cut.width, drawnWhole.width);
    ASSERT_EQ(cut.height, drawnWhole.height);
    EXPECT_GT(SkyPixelsDiffering(none, cut), 2000) << "the patch was not drawn";
    EXPECT_EQ(SkyPixelsDiffering(cut, drawnWhole), 0);
}

TEST_F(MilkyWayInApplication, TheShippedMilkyWayHidesUnderABrightSkyAndInNarrowViews)
{
    TMilkyWayLayer* layer = OpenView("1", kGalacticCentre, 40);
    ASSERT_NE(layer, nullptr) << "no Milky Way layer: the shipped file was not loaded";
    TMilkyWayOptions& options = layer->Options();
    ASSERT_TRUE(options.fHideWhenNarrow);

    struct View {
        double field;
        bool shown;
    };
    for (const View view : {View{40, true}, View{26, true}, View{25, false}}) {
        AimView(fScene, kGalacticCentre, view.field * kRadiansPerDegree);
        options.HideOption();
        const TRgbImage hidden = Capture("milky-way-hidden");
        options.ShowOption();
        const TRgbImage shown = Capture("milky-way-shown");
        const int differing = SkyPixelsDiffering(hidden, shown);
        if (view.shown)
            EXPECT_GT(differing, 1000) << view.field << " degrees";
        else
            EXPECT_EQ(differing, 0) << view.field << " degrees";
    }
    // Without the flag the narrow view shows it too.
    options.fHideWhenNarrow = false;
    AimView(fScene, kGalacticCentre, 25 * kRadiansPerDegree);
    options.HideOption();
    const TRgbImage hidden = Capture("milky-way-hidden");
    options.ShowOption();
    EXPECT_GT(SkyPixelsDiffering(hidden, Capture("milky-way-narrow")), 1000);

    // The sky limit the background keeps: 800 hides, 801 shows.
    auto* background = static_cast<TBackgroundLayer*>(fSituation->FindLayerBySerial(kBackgroundSerial));
    background->fSkyLimit = kMilkyWaySkyLimit;
    EXPECT_FALSE(layer->IsVisible(false));
    background->fSkyLimit = kMilkyWaySkyLimit + 1;
    EXPECT_TRUE(layer->IsVisible(false));
}

TEST_F(MilkyWayInApplication, TheDisplayMenuCommandShowsAndHidesIt)
{
    TMilkyWayLayer* layer = OpenView("1", kGalacticCentre, 40);
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(layer->Options().fShown);
    LCommander::ChangeTarget(fScene);
    PostCommand(cmd_ShowMilkyWay);
    PumpUntilIdle();
    EXPECT_FALSE(layer->Options().fShown);
    PostCommand(cmd_ShowMilkyWay);
    PumpUntilIdle();
    EXPECT_TRUE(layer->Options().fShown);
    // The second Milky Way, from the brighter level, is a layer of its own.
    EXPECT_NE(fSituation->FindLayerBySerial(kSecondMilkyWaySerial), nullptr);
}

} // namespace
} // namespace AppProgram
