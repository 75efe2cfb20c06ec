// The deep-sky objects as the handler reads them from the built data file:
// their labels, selections, outline shapes, Find and the outline keys.
#include "core/LFileStream.h"
#include "astronomy/TSituationModel.h"
#include "core/LHandleStream.h"
#include "core/UPascalString.h"
#include "layers/DamagedDataFiles.h"
#include "layers/MessierDrawing.h"
#include "layers/MessierEditing.h"
#include "layers/MessierOutline.h"
#include "layers/TMessierLayerHandler.h"
#include "layers/TMessierObject.h"
#include "layers/TMessierOptions.h"
#include "layers/TMessierSelection.h"
#include "layers/TSkyViewHost.h"
#include "layers/TStarSelection.h"
#include "layers_fixture.h"
#include "planet_data_fixture.h"
#include "renderer/TPictTexture.h"
#include "renderer/TLineClipper.h"
#include "renderer/TProjector.h"
#include "renderer/target_fixture.h"
#include "support/assertion_capture.h"
#include "support/data_folder.h"
#include "support/fake_find_request.h"
#include "toolbox/TbByteOrder.h"
#include "toolbox/TbMenus.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <numbers>
#include <memory>

namespace {

using LayerTests::Bytes;

// Path of the built original. The tests only read it: the fixture works on a copy in a scratch
// folder, and the saving and loading tests compare with its bytes or damage copies of them.
std::string BuiltDeepSkyFilePath()
{
    return TestSupport::DataFolderFilePath("Messier.ssd");
}

// The handler of the built file, installed as the application's for the
// selections to find; the data folder's texts open.
class DeepSkyTest : public ::testing::Test {
protected:
    // Works on a scratch copy, so nothing a test does to the opened file reaches the built one.
    // Each test gets a new fixture and so a newly read handler, which is why tests may change
    // objects freely without putting them back.
    void SetUp() override
    {
        fFolder.Write("Messier.ssd", PlanetDataTests::ReadWholeFile(BuiltDeepSkyFilePath()));
        std::unique_ptr<LFileStream> stream(fFolder.Open("Messier.ssd"));
        // The handler is handed a stream whose marker stands one byte in, at offset 1 and not 0,
        // so this has to come before the stream is moved into it.
        stream->MoveMarker(1, kStreamFromStart);
        fHandler = new TMessierLayerHandler(std::move(stream));
        // The fixture keeps only a plain pointer and never deletes the handler itself; fHandler is
        // good for as long as the list holds it.
        fList.AddHandler(fHandler, true);
        // Saved before it is replaced. In the other order TearDown would put back the address of
        // fList, which dies with the fixture.
        fSaved = gHandlersWithoutApplication;
        gHandlersWithoutApplication = &fList;
    }
    // Runs before the members are destroyed, so the global never points to a dead list. It also
    // undoes what a test itself did to the global, such as setting it to null.
    void TearDown() override { gHandlersWithoutApplication = fSaved; }

    // Numbers start at 1. The reference is to the handler's own record, so a change made through
    // it is seen by every selection that looks the object up afterwards.
    TMessierObject& Object(SInt16 n) { return fHandler->GetObject(n); }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // list goes before the scratch folder its handler's file was opened in, and the texts go last.
    LayerTests::DataFolderResources fTexts;
    PlanetDataTests::ScratchFolder fFolder;
    LayerTests::TQuietHandlerList fList;
    TMessierLayerHandler* fHandler = nullptr;
    TLayerHandlerList* fSaved = nullptr;
};

TEST_F(DeepSkyTest, EachObjectStandsAtItsNumberWithItsRadiusDerived)
{
    for (SInt16 n = 1; n <= kMessierObjectCount; ++n) {
        EXPECT_EQ(Object(n).fNumber, n);
        EXPECT_EQ(Object(n).fPictureID, 14000 + n);
        // A height of -1 stands for a picture size not known yet; the picture test below sees it
        // become 64 once the picture has been drawn.
        EXPECT_EQ(Object(n).fLevelHeight, -1);
        EXPECT_GT(Object(n).fAngularRadius, 0) << n;
    }
    // A circle 178 arcminutes across: half its diagonal, 89 x sqrt 2.
    const double radius = MessierRadians(Object(31).fAngularRadius) * 180.0 / std::numbers::pi * 60.0;
    // The stored radius is turned into radians, then degrees, then arcminutes. It reaches to a
    // corner of the outline and not to its side: 89 x 1.41421 is about 125.87, where the side
    // alone would give 89.
    EXPECT_NEAR(radius, 89.0 * std::sqrt(2.0), 0.05);
}

TEST_F(DeepSkyTest, LabelsPutTheirPartsInOrder)
{
    // Object 2 has no common name.
    const struct {
        // The two flags choose the parts separately. The name brings its own leading space and
        // brackets, so the name alone still starts with a space, and an object without a name
        // gives an empty label when only the name is asked for.
        SInt16 number;
        Boolean showNumber, showName;
        const char* label;
    } cases[] = {
        {31, true, true, "M31 (Andromeda Galaxy)"},
        {31, false, true, " (Andromeda Galaxy)"},
        {31, true, false, "M31"},
        {2, true, true, "M2"},
        {2, false, true, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeMessierLabel(Object(c.number), c.showNumber, c.showName), c.label) << c.number;
    // Asking for neither part is a caller's error: the label code reports it once, under exactly
    // this condition text, and the collector lets the test read the report.
    TestSupport::AssertionCollector reports;
    MakeMessierLabel(Object(31), false, false);
    EXPECT_EQ(reports.Count("!(inShowMessierNumber || inShowCommonName)"), 1u);
}

TEST_F(DeepSkyTest, SelectionsAnswerFromTheirObject)
{
    // The identifier holds the number in its lower 16 bits under a fixed upper half, 0x4D4C:
    // number 110 is 0x6E, which gives 0x4D4C006E.
    EXPECT_EQ(TMessierSelection(1).GetIdentifier(), 0x4D4C0001);
    EXPECT_EQ(TMessierSelection(110).GetIdentifier(), 0x4D4C006E);
    // Object 43's label stands apart from object 42's; 42 is at its centre.
    TFixedVector position{0, 0, 0};
    TMessierSelection(43).GetPosition(nullptr, position, 0.0);
    // The parts are fractions of 2147483647: about 0.106, 0.990 and -0.092, a direction of length
    // 1. They are compared exactly, so a change in how the label's place is rounded shows here.
    EXPECT_EQ(position.x, 228037787);
    EXPECT_EQ(position.y, 2126100844);
    EXPECT_EQ(position.z, -198443844);
    TMessierSelection(42).GetPosition(nullptr, position, 0.0);
    EXPECT_EQ(position.z, Object(42).fCentre.z);
    EXPECT_DOUBLE_EQ(TMessierSelection(45).GetMagnitude(), 1.4);
    // The size is measured across the whole object, so it is twice the radius.
    EXPECT_DOUBLE_EQ(TMessierSelection(31).GetAngularSize(), 2.0 * MessierRadians(Object(31).fAngularRadius));
    // A type without a name of its own is named as type 3.
    Str255 kind3, kind9;
    // A selection finds its record through the installed handler, so the type set here is what the
    // selection made on the next line names. Type 9 further down goes the same way and must not
    // read past the known names.
    Object(5).fType = messierType_None;
    TMessierSelection(5).GetKindName(kind3);
    Object(5).fType = 9;
    TMessierSelection(5).GetKindName(kind9);
    EXPECT_EQ(PascalToStdString(kind3), "Deep-Sky Object");
    EXPECT_EQ(PascalToStdString(kind9), "Deep-Sky Object");
    // Two separate selections of the same number are equal; it is not the address that is
    // compared.
    EXPECT_TRUE(TMessierSelection(7).Equals(TMessierSelection(7)));
    EXPECT_FALSE(TMessierSelection(7).Equals(TMessierSelection(8)));
}

TEST_F(DeepSkyTest, TheRecordOfASelectionIsClampedIntoTheCatalogue)
{
    const struct {
        // Numbers are unsigned throughout: 0xFFFFFFFF counts as far too large and gives 110. Read
        // as a signed -1 it would be clamped to 1 instead.
        UInt32 number, clamped;
    } cases[] = {{0, 1}, {1, 1}, {110, 110}, {111, 110}, {0xFFFFFFFF, 110}};
    for (const auto& c : cases) {
        TMessierSelection selection(c.number);
        // Compared by address: the selection must give the handler's own record and not a copy, or
        // edits made to the object would not show in it.
        EXPECT_EQ(selection.GetMessierRecord(), &Object(SInt16(c.clamped))) << c.number;
        EXPECT_EQ(selection.GetNumberForTesting(), c.clamped);
    }
}

TEST_F(DeepSkyTest, StoredSelectionsComeBackInRangeAndNeedTheHandler)
{
    // Writes a selection and reads it back as a document would. The class ID stands first in the
    // stream and is taken off here, because the constructor is given the stream with the marker
    // just past it.
    const auto readBack = []() {
        LHandleStream stream;
        TMessierSelection(300).Write(&stream);
        stream.MoveMarker(0, kStreamFromStart);
        EXPECT_EQ(stream.ReadUInt32(), kMessierSelectionClassID);
        return std::unique_ptr<TMessierSelection>(new TMessierSelection(&stream));
    };
    EXPECT_EQ(readBack()->GetNumberForTesting(), 110u);
    // Without the deep-sky file the document's selection cannot stand.
    gHandlersWithoutApplication = nullptr;
    TestSupport::AssertionCollector reports(true);
    // The exception has to leave readBack, with the assertion reported once on the way. The global
    // needs no resetting here, since TearDown puts the saved list back even though the test
    // cleared it.
    EXPECT_THROW(readBack(), ExceptionCode);
    EXPECT_EQ(reports.Count("fMessierLH == NULL"), 1u);
}

TEST_F(DeepSkyTest, FindGoesUpTheCatalogueAndContinuesAfterAMatch)
{
    TMessierLayer layer(nullptr, fHandler);
    // As the Find window's kind pop-up numbers the kind.
    fHandler->fFindMenuItem = 4;
    // The text is in capitals while the names are not, as in "Andromeda Galaxy", so the matches
    // below also show that case is ignored.
    TestSupport::TFakeFindRequest request("GALAXY", kFindAllKindsItem);
    // The layer remembers where the last match was, so each new request needs a reset first.
    // Without it the search would go on from the place the previous request reached.
    layer.ResetSearch();
    std::vector<UInt32> found;
    // Each match comes back as a new selection that the caller owns, hence the delete after its
    // number has been taken. A null ends the search.
    while (TSelection* selection = layer.FindNext(request)) {
        found.push_back(static_cast<TMessierSelection*>(selection)->GetNumberForTesting());
        delete selection;
    }
    // Compared as a whole list, so a missing object, one found twice and one out of order would
    // each fail.
    EXPECT_EQ(found, (std::vector<UInt32>{31, 33, 51, 63, 64, 82, 83, 101, 104}));
    // Another kind chosen in the window leaves the objects out.
    TestSupport::TFakeFindRequest otherKind("GALAXY", 5);
    // The text would match nine objects again; with the search reset, only the kind, 5 against the
    // handler's 4, can make the result null.
    layer.ResetSearch();
    EXPECT_EQ(layer.FindNext(otherKind), nullptr);
    // "M1" is in the labels of M1 and M10 to M19, and of M100 to M110.
    TestSupport::TFakeFindRequest number("M1", kFindAllKindsItem);
    layer.ResetSearch();
    std::unique_ptr<TSelection> first(layer.FindNext(number));
    // No reset between the two calls: the second goes on after object 1, and the next label
    // containing "M1" is that of object 10.
    std::unique_ptr<TSelection> second(layer.FindNext(number));
    ASSERT_TRUE(first != nullptr && second != nullptr);
    EXPECT_EQ(static_cast<TMessierSelection*>(first.get())->GetNumberForTesting(), 1u);
    EXPECT_EQ(static_cast<TMessierSelection*>(second.get())->GetNumberForTesting(), 10u);
}

// --- Outline shapes -----------------------------------------------------------

// A square of the diagonal (pixels) about (100, 100), in 1/256 pixel.
SMessierShape SquareShape(double diagonal)
{
    // Half the side is the diagonal divided by 2 and by the square root of 2. A diagonal of 10
    // gives 3.5355 pixels, times 256 is 905.1, cut to 905, so the corners lie at 24695 and 26505.
    const SInt32 half = SInt32(diagonal / 2.0 / std::sqrt(2.0) * 256.0);
    const SInt32 c = 100 * 256;
    // The corners go round the square, each next to the one before, so the outline does not cross
    // itself. They are in 1/256 pixel, while the centre passed with them is in whole pixels.
    const VPoint corners[4] = {{c - half, c - half}, {c - half, c + half}, {c + half, c + half}, {c + half, c - half}};
    return MakeMessierShape(corners, VPoint{100, 100});
}

TEST(DeepSkyOutline, SizeChoosesCircleCornersOrCurve)
{
    // The four diagonals, 2.5, 5.5, 10 and 30 pixels, fall one into each treatment: a circle
    // without fill, a circle that may be filled, the plain four corners, and a curve with its
    // corners cut.
    const SMessierShape two = SquareShape(2.5);
    EXPECT_TRUE(two.small);
    EXPECT_TRUE(two.noFill);
    const SMessierShape five = SquareShape(5.5);
    EXPECT_TRUE(five.small);
    EXPECT_FALSE(five.noFill);
    // A circle with the diagonal as its diameter.
    EXPECT_EQ(five.oval.bottom - five.oval.top, 5);
    const SMessierShape ten = SquareShape(10.0);
    EXPECT_FALSE(ten.small);
    EXPECT_EQ(ten.points.size(), 4u);
    const SMessierShape thirty = SquareShape(30.0);
    // The loop below would pass without checking anything if the list were empty, so the count is
    // asserted first.
    ASSERT_EQ(thirty.points.size(), 8u);
    // The cut square is a regular octagon: every point as far from the
    // centre, up to the whole pixels.
    const double halfSide = 15.0 / std::sqrt(2.0);
    // With half a side of h, a regular octagon has its points at h along one axis and h x 0.4142
    // along the other. For a diagonal of 30, h is 10.607, so every point lies 10.607 x 1.0824,
    // about 11.48 pixels, from the centre.
    const double cut = std::sqrt(2.0) - 1.0;
    // Points are whole pixels, so half a pixel is added to measure from the middle of each; the
    // tolerance of one pixel takes up the rest of the rounding.
    for (const VPoint& p : thirty.points)
        EXPECT_NEAR(std::hypot(p.v + 0.5 - 100.0, p.h + 0.5 - 100.0), halfSide * std::sqrt(1.0 + cut * cut), 1.0);
    // Each level doubles the number of points: four corners at level 5 become 4 x 32 = 128. The
    // count follows from the level alone, so four corners on one spot still give all 128.
    EXPECT_EQ(MessierOutlineLevel(501), 5);
    EXPECT_EQ(BuildMessierOutline(std::vector<VPoint>(4, VPoint{0, 0}).data(), 5).size(), 128u);
}

TEST(DeepSkyIcons, EachTypeHasItsDots)
{
    EXPECT_EQ(MessierIconDots(messierType_OpenCluster).size(), 8u);
    EXPECT_EQ(MessierIconDots(messierType_DiffuseNebula).size(), 10u);
    // Only the numbers of dots are compared. An object without a type has as many as a double
    // star, and a type beyond the known ones, such as 200, gets a single dot and not an empty
    // icon.
    EXPECT_EQ(MessierIconDots(messierType_None).size(), MessierIconDots(messierType_DoubleStar).size());
    EXPECT_EQ(MessierIconDots(200).size(), 1u);
}

// --- Pictures -------------------------------------------------------------------

// A view of the object at the scale that makes its north-east to south-west
// span (|dv| + |dh|, by which a picture's level is chosen) the pixels given.
// The object stands at the middle of the frame (200 x 200 unless given).
std::unique_ptr<TProjector> ViewOfObjectAcross(const TMessierObject& object, double pixels,
                                               VPoint frame = VPoint{200, 200})
{
    // Used twice, for the probe and for the result, so both views are centred on the object in the
    // same way and differ in scale alone.
    const auto view = [&](double scale) {
        auto projector = std::make_unique<TStereographicProjection>(frame, 0.0, 0.0, scale, nullptr);
        projector->CentreOnVector(kEquatorJ2000Frame, &object.fCentre, false);
        return projector;
    };
    // The span at a trial scale of 1000 gives the scale wanted by simple proportion, because sizes
    // about the same centre grow in step with the scale.
    const auto probe = view(1000.0);
    VPoint ne{}, sw{};
    probe->ProjectToSubpixel(kEquatorJ2000Frame, &object.fNorthEast, &ne);
    probe->ProjectToSubpixel(kEquatorJ2000Frame, &object.fSouthWest, &sw);
    // Subpixel positions are in 1/256 pixel, hence the division. If the probe shows 5120 units,
    // that is 20 pixels; for 45 pixels the scale becomes 1000 x 45 / 20 = 2250.
    return view(1000.0 * pixels / ((std::abs(ne.v - sw.v) + std::abs(ne.h - sw.h)) / 256.0));
}

TEST_F(DeepSkyTest, APictureIsDrawnAtTheLevelOfItsOwnSizeFromTheFirstPassOn)
{
    // The pictures are 64 pixels square: half size from 32 pixels across,
    // full size from 64. Levels chosen before the size is known would take
    // a quarter for both.
    const struct {
        double across;
        UInt8 level;
    } cases[] = {{45, kTextureLevelHalf}, {100, kTextureLevelFull}};
    for (const auto& c : cases) {
        TMessierObject& object = Object(31);
        // Both cases use the same object. Dropping the picture and setting the sizes back to -1
        // makes the second case a first pass too; otherwise it would start with the 64 x 64
        // learned in the first.
        object.fPicture.DisposePicture();
        object.fLevelWidth = object.fLevelHeight = -1;
        const auto projector = ViewOfObjectAcross(object, c.across);
        TestSupport::TTargetInPass target(kPixelFormatBGRA, 200, 200);
        ASSERT_TRUE(target.IsMade());
        target.Fill(0);
        EXPECT_TRUE(DrawMessierPicture(object, *projector, target.Target(), VRect(0, 0, 200, 200), 3, 0x10000));
        // 45 pixels lie between 32 and 64 and take the half size; 100 lie above 64 and take the
        // full one. The level is checked after a single drawing, with no second pass to correct
        // it.
        EXPECT_EQ(object.fPicture.GetLevelForTesting(), c.level) << c.across;
        EXPECT_EQ(object.fLevelWidth, 64);
        EXPECT_EQ(object.fLevelHeight, 64);
        // The right level alone would not show that anything reached the target.
        EXPECT_GT(target.CountNot(0), 0) << c.across;
    }
}

// The target's pixels, row after row.
std::vector<UInt32> TargetPixels(const TestSupport::TTargetInPass& target, int width, int height)
{
    std::vector<UInt32> pixels;
    // The pixel at x, y ends up at y x width + x, the order the area test further down indexes by.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(target.Stored(x, y));
    return pixels;
}

TEST_F(DeepSkyTest, SmallOvalsStoredStraightAreThePixelsTheDrawingLayerDraws)
{
    // A small oval is stored from the pixels one of its size drew first,
    // elsewhere: each size, at other places and in other colours, must
    // still be what the drawing layer draws.
    const struct {
        RGBColor outline, fill;
    } colours[] = {{{0xFFFF, 0, 0}, {0, 0, 0xFFFF}}, {{0x1234, 0x8765, 0xFEDC}, {0x0101, 0xFFFF, 0x7F7F}}};
    // The object stands at the middle of the frame, so 206 x 193 puts it at 103 and 96.5, and 181
    // x 214 at 90.5 and 107. Centres on half pixels are covered as well as whole ones.
    const VPoint frames[] = {{200, 200}, {206, 193}, {181, 214}};
    const VRect whole(0, 0, 200, 200);
    TMessierObject& object = Object(87);
    TestSupport::TTargetInPass target(kPixelFormatBGRA, 200, 200);
    ASSERT_TRUE(target.IsMade());
    // The line clip is global. It is set here so that the shapes do not depend on the clip an
    // earlier test happened to leave behind.
    gLineClipper.SetLineClip(&whole);
    int ovals = 0;
    // Half steps are exact in binary, so 10.0 itself is reached: 15 sizes, each at 3 places.
    for (double across = 3.0; across <= 10.0; across += 0.5) {
        for (const VPoint& frame : frames) {
            const auto projector = ViewOfObjectAcross(object, across, frame);
            for (const auto& colour : colours) {
                for (const Boolean fill : {false, true}) {
                    target.Fill(0x00203040);
                    // Without a target the shape goes through the drawing layer; this result is
                    // the reference for the second drawing, which is given the target.
                    DrawMessierShape(object, *projector, nullptr, whole, true, colour.outline, fill, colour.fill);
                    // GDI may hold drawing calls back in a batch. The pixels are read straight
                    // from memory, so the batch has to be carried out first or the reference could
                    // be incomplete.
                    GdiFlush();
                    const std::vector<UInt32> drawn = TargetPixels(target, 200, 200);
                    // The same background as before, so that pixels left undrawn also compare
                    // equal.
                    target.Fill(0x00203040);
                    DrawMessierShape(object, *projector, &target.Target(), whole, true, colour.outline, fill,
                                     colour.fill);
                    // Compared as one truth value, so a failure prints the size, place and fill
                    // and not two lists of 40,000 pixels.
                    EXPECT_TRUE(TargetPixels(target, 200, 200) == drawn) << across << " " << frame.v << " " << fill;
                }
            }
            VPoint corners[4]{}, centre{};
            // The corners are taken round the outline, from north-east by north-west and
            // south-west to south-east; another order would give MakeMessierShape a crossed figure
            // of a different kind.
            const TFixedVector* vectors[] = {&object.fNorthEast, &object.fNorthWest, &object.fSouthWest,
                                             &object.fSouthEast};
            for (int i = 0; i < 4; ++i)
                projector->ProjectToSubpixel(kEquatorJ2000Frame, vectors[i], &corners[i]);
            projector->ProjectToPoint(kEquatorJ2000Frame, &object.fCentre, &centre);
            ovals += MakeMessierShape(corners, centre).small ? 1 : 0;
        }
    }
    // Some of the 45 views may be too large for a small oval. This makes sure that enough of them
    // were ovals for the comparison above to say something about the stored ones.
    EXPECT_GT(ovals, 9);
}

TEST_F(DeepSkyTest, AShapeShowsTheSamePixelsInAnyAreaItIsDrawnFor)
{
    // Shapes that cannot reach the area they are drawn for are passed by,
    // and small ovals cut by it are left to the drawing layer: areas swept
    // across the shape from each side, one pixel at a time, must still show
    // what drawing it for the whole target shows there.
    const RGBColor outline{0xFFFF, 0, 0}, fill{0, 0, 0xFFFF};
    const VRect whole(0, 0, 200, 200);
    for (const double across : {5.0, 60.0}) {   // a small oval, a curve
        TMessierObject& object = Object(31);
        const auto projector = ViewOfObjectAcross(object, across);
        TestSupport::TTargetInPass target(kPixelFormatBGRA, 200, 200);
        ASSERT_TRUE(target.IsMade());
        gLineClipper.SetLineClip(&whole);
        // Draws the shape for one area on a cleared target and returns all 40,000 pixels, so that
        // two results can be compared at the same index whatever their areas were.
        const auto draw = [&](const VRect& area) {
            target.Fill(0);
            DrawMessierShape(object, *projector, &target.Target(), area, true, outline, true, fill);
            GdiFlush();
            std::vector<UInt32> pixels;
            for (int y = 0; y < 200; ++y)
                for (int x = 0; x < 200; ++x)
                    pixels.push_back(target.Stored(x, y));
            return pixels;
        };
        const std::vector<UInt32> full = draw(whole);
        // Two empty pictures would agree everywhere, so the reference must show something before
        // anything is compared with it.
        ASSERT_GT(target.CountNot(0), 0) << across;
        // Each edge cuts the target once across and once down, and both sides of each cut are
        // drawn. At 100 these are columns 0 to 99, columns 100 to 199, rows 0 to 99 and rows 100
        // to 199.
        for (SInt32 edge = 1; edge < 200; ++edge) {
            for (const VRect& area : {VRect(0, 0, 200, edge), VRect(0, edge, 200, 200), VRect(0, 0, edge, 200),
                                      VRect(edge, 0, 200, 200)}) {
                const std::vector<UInt32> part = draw(area);
                int differing = 0;
                // Only pixels inside the area are compared; the full drawing naturally shows more
                // outside it.
                for (SInt32 y = area.top; y < area.bottom; ++y)
                    for (SInt32 x = area.left; x < area.right; ++x)
                        differing += part[size_t(y * 200 + x)] != full[size_t(y * 200 + x)] ? 1 : 0;
                EXPECT_EQ(differing, 0) << across << " area " << area.top << " " << area.left << " "
                                        << area.bottom << " " << area.right;
            }
        }
    }
}

// --- Outline keys ---------------------------------------------------------------

constexpr SMessierEditView kView{4000.0, 800};

// Compares part by part in raw units, where 2147483647 is a length of 1. A tolerance of 8 is
// therefore about 4 parts in a thousand million.
void ExpectNear(const TFixedVector& a, const TFixedVector& b, SInt32 units)
{
    EXPECT_NEAR(a.x, b.x, units);
    EXPECT_NEAR(a.y, b.y, units);
    EXPECT_NEAR(a.z, b.z, units);
}

TEST_F(DeepSkyTest, TurningBackRestoresTheCornersAndTheCentreStays)
{
    TMessierObject& object = Object(33);
    // Copies, because object refers to the handler's record and the edits below change it in
    // place.
    struct {
        TFixedVector fNorthEast, fSouthWest, fCentre;
    } const before{object.fNorthEast, object.fSouthWest, object.fCentre};
    EXPECT_TRUE(EditMessierObject(object, 'r', false, kView));
    // Shows that the turn really moved the corner. If neither key did anything, the check after
    // turning back would pass as well.
    EXPECT_GT(std::abs(object.fNorthEast.x - before.fNorthEast.x), 1000);
    EXPECT_TRUE(EditMessierObject(object, 't', false, kView));
    // Two turns each round to whole units, so the corners come back only to within a few; the
    // centre is not turned at all and is compared exactly.
    ExpectNear(object.fNorthEast, before.fNorthEast, 8);
    ExpectNear(object.fSouthWest, before.fSouthWest, 8);
    EXPECT_EQ(object.fCentre.x, before.fCentre.x);
    // Stretching keeps the centre too and changes the radius.
    const SInt32 radius = object.fAngularRadius;
    EXPECT_TRUE(EditMessierObject(object, 's', false, kView));
    EXPECT_GT(object.fAngularRadius, radius);
    EXPECT_EQ(object.fCentre.y, before.fCentre.y);
}

TEST_F(DeepSkyTest, ArrowsMoveCentreAndCornersTogetherAltFiveTimesLess)
{
    TMessierObject& object = Object(31);
    const TFixedVector centre = object.fCentre, corner = object.fNorthEast;
    EXPECT_TRUE(EditMessierObject(object, kRightArrowKey, false, kView));
    // The angle of y against x is the right ascension in radians, so the difference is how far the
    // object moved along it.
    const double moved = std::atan2(object.fCentre.y, object.fCentre.x) - std::atan2(centre.y, centre.x);
    // The right arrow lowers the right ascension, and the corner goes along.
    EXPECT_LT(moved, 0.0);
    const double cornerMoved = std::atan2(object.fNorthEast.y, object.fNorthEast.x) -
                               std::atan2(corner.y, corner.x);
    EXPECT_NEAR(cornerMoved, moved, 1e-6);
    // The second move starts from here and not from the original centre, so its step has to be
    // measured from this place.
    const TFixedVector afterOne = object.fCentre;
    EXPECT_TRUE(EditMessierObject(object, kRightArrowKey, true, kView));
    const double small = std::atan2(object.fCentre.y, object.fCentre.x) - std::atan2(afterOne.y, afterOne.x);
    EXPECT_NEAR(small * 5.0, moved, std::abs(moved) * 0.01);
}

TEST_F(DeepSkyTest, PStoresTheViewWidthAsTheZoomField)
{
    TMessierObject& object = Object(51);
    EXPECT_TRUE(EditMessierObject(object, 'p', false, kView));
    // The view is 800 pixels wide at a scale of 4000, which is 0.2. As a fraction of 2 to the
    // power 31 that is 429496729.6, cut to 429496729.
    EXPECT_EQ(object.fZoomFieldOfView, 429496729);
    // A key that stands for no edit returns false, so the caller can tell that nothing was
    // changed.
    EXPECT_FALSE(EditMessierObject(object, 'q', false, kView));
}

TEST_F(DeepSkyTest, AnObjectOfNoSizeIgnoresTheKeys)
{
    TMessierObject& object = Object(40);
    object.fNorthEast = object.fNorthWest = object.fSouthEast = object.fSouthWest = object.fCentre;
    // The radius is a stored field that does not follow the corners by itself; after they are
    // moved by hand it has to be computed again.
    ComputeAngularRadius(object);
    ASSERT_EQ(object.fAngularRadius, 0);
    // Even 'p', which turns and moves nothing, is refused for an object without size.
    for (UInt8 key : {UInt8('r'), UInt8('s'), UInt8(kUpArrowKey), UInt8('p')}) {
        EXPECT_FALSE(EditMessierObject(object, key, false, kView));
        EXPECT_EQ(object.fNorthEast.x, object.fCentre.x);
    }
}

TEST_F(DeepSkyTest, SavingWritesTheFileBackWithTheThreeTypesSet)
{
    const Bytes original = PlanetDataTests::ReadWholeFile(BuiltDeepSkyFilePath());
    // The three types are cleared in memory so that the writer has to set them itself. Comparing
    // all the bytes below also shows that nothing else in the file has changed.
    Object(24).fType = 0;
    Object(40).fType = 0;
    Object(73).fType = 0;
    ASSERT_EQ(RewriteMessierFile(*fHandler, fFolder.Path("Saved.ssd")), noErr);
    EXPECT_EQ(fFolder.Read("Saved.ssd"), original);
}

// --- Loading ------------------------------------------------------------------

class DeepSkyLoadTest : public ::testing::Test {
protected:
    // Taking the notes also empties the list. The result is dropped, so that files noted by
    // earlier tests are not counted in the tests here.
    void SetUp() override { TakeDamagedDataFiles(); }

    PlanetDataTests::ScratchFolder fFolder;
};

TEST_F(DeepSkyLoadTest, OnlyAWholeFileMakesTheLayer)
{
    const Bytes whole = PlanetDataTests::ReadWholeFile(BuiltDeepSkyFilePath());
    ASSERT_EQ(whole.size(), size_t(kMessierFileSize));
    Bytes noEnd = whole;
    // One bit of the last byte is turned over. The size stays right, so this file can be refused
    // only for its contents, unlike the short and the long one.
    noEnd.back() ^= 1;
    const struct {
        const char* name;
        Bytes bytes;
        bool loads;
    } cases[] = {
        {"Messier.ssd", whole, true},
        {"Short.ssd", Bytes(whole.begin(), whole.begin() + 9000), false},
        {"Long.ssd", [&] { Bytes b = whole; b.push_back(0); return b; }(), false},
        {"No End.ssd", noEnd, false},
    };
    for (const auto& c : cases) {
        // A new list for each case; in a shared one the handler from the first, whole file would
        // still be found in the later cases.
        LayerTests::TQuietHandlerList list;
        fFolder.Write(c.name, c.bytes);
        list.LoadDeepSkyFile(std::unique_ptr<LFileStream>(fFolder.Open(c.name)));
        EXPECT_EQ(list.FindHandler(kMessierSerial) != nullptr, c.loads) << c.name;
        // Taking the notes leaves none for the next case, so the count is of this file alone: none
        // if it loads, exactly one naming it if it does not.
        const std::vector<std::string> notes = TakeDamagedDataFiles();
        EXPECT_EQ(notes.size(), c.loads ? 0u : 1u) << c.name;
        if (!notes.empty())
            EXPECT_NE(notes[0].find(c.name), std::string::npos) << notes[0];
    }
}

// --- Options ------------------------------------------------------------------

TEST(DeepSkyOptions, OlderStreamsKeepTheDefaultsOfWhatTheyLack)
{
    TMessierOptions written;
    written.fAltDisplay = true;
    written.fShowOutlines = false;
    written.fFillShapes = false;
    written.fShowIcons = true;
    written.fPictureQuality = 2;
    written.fFillColour = RGBColor{1, 2, 3};
    // The writer is told the version directly, but the reading constructor takes it from the
    // global gDocumentVersion. That is set just for the reading and put back at once, so other
    // tests see it unchanged.
    const auto roundTrip = [&written](SInt32 version) {
        LHandleStream stream;
        written.WriteOptions(&stream, version);
        stream.MoveMarker(0, kStreamFromStart);
        EXPECT_EQ(stream.ReadUInt32(), kMessierOptionsID);
        const SInt32 saved = gDocumentVersion;
        gDocumentVersion = version;
        auto read = std::make_unique<TMessierOptions>(&stream);
        gDocumentVersion = saved;
        // Reading has to use up exactly the bytes written for the version. A field read but not
        // written, or the reverse, would shift everything after these options in a document.
        EXPECT_EQ(stream.GetMarker(), stream.GetLength()) << version;
        return read;
    };
    const auto seven = roundTrip(7);
    EXPECT_TRUE(seven->fAltDisplay);
    EXPECT_FALSE(seven->fShowOutlines);
    EXPECT_FALSE(seven->fFillShapes);
    EXPECT_EQ(seven->fFillColour.blue, 3);
    EXPECT_EQ(seven->fPictureQuality, 2);
    const auto four = roundTrip(4);
    // Both were false when written and come back true: version 4 does not carry them, so the
    // reader keeps its defaults. The icons, set to true, are carried by version 4 too.
    EXPECT_TRUE(four->fShowOutlines);
    EXPECT_TRUE(four->fFillShapes);
    EXPECT_EQ(four->fFillColour.red, TMessierOptions().fFillColour.red);
    EXPECT_TRUE(four->fShowIcons);
}

TEST(DeepSkyOptions, TheEditModeSwitchesTwiceBackWithItsMark)
{
    TMessierOptions options;
    // The mode is global and not a field of the options. The second command brings it back, so
    // later tests find it as it was.
    const Boolean before = gPictureEditMode;
    Boolean enabled = false, usesMark = false;
    UInt16 mark = 0;
    EXPECT_TRUE(options.HandleOptionCommand(nullptr, cmd_PictureEditMode));
    options.GetOptionCommandStatus(nullptr, cmd_PictureEditMode, enabled, usesMark, mark, nullptr);
    EXPECT_EQ(mark, gPictureEditMode ? kCheckMark : 0);
    EXPECT_NE(gPictureEditMode, before);
    EXPECT_TRUE(options.HandleOptionCommand(nullptr, cmd_PictureEditMode));
    EXPECT_EQ(gPictureEditMode, before);
    // The chart twin of a colour set in chart view is the colour itself.
    options.SetFillColour(RGBColor{0xEEEE, 0xCCCC, 0xCCCC}, true);
    EXPECT_EQ(options.FillColour(true).red, 0xEEEE);
    // Set as a light colour in chart view, it gives a dark twin for the other view: red goes from
    // 0xEEEE to below the middle, 0x8000.
    EXPECT_LT(options.FillColour(false).red, 0x8000);
}

} // namespace
