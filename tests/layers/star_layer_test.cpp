// The star layer: plain dot sizes and their clipping, the smooth style's
// thresholds and colours, the colour pixels, the name list's cut-off and
// label placing, a whole drawing of Orion's two brightest stars, and the
// star options' stored form at every version.
#include "layers/TStarLayer.h"

#include "core/LFileStream.h"
#include "core/LHandleStream.h"
#include "astronomy/TFlowingTime.h"
#include "astronomy/TTimeFlowHost.h"
#include "layers/LabelDrawing.h"
#include "layers/LocationDrag.h"
#include "layers/TDrawTimeMarks.h"
#include "layers/TGSCStarData.h"
#include "layers/TSAOStarData.h"
#include "layers/TStarOptions.h"
#include "layers_fixture.h"
#include "renderer/TProjector.h"
#include "renderer/target_fixture.h"
#include "gsc_star_file.h"
#include "sao_star_file.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "support/assertion_capture.h"
#include "support/stream_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace LayerTests;
using StarTests::TSAOFileBuilder;
using StarTests::TTestStar;
using TestSupport::TTargetInPass;

namespace {

struct Rgb {
    int r, g, b;
};

Rgb RgbOf(UInt32 pixel, OSType format)
{
    if (format == kPixelFormatBGRA)
        return {int(pixel >> 16 & 255), int(pixel >> 8 & 255), int(pixel & 255)};
    // 5 bits a component, scaled to 8.
    const int shift = format == kPixelFormatL565 ? 11 : 10;
    const int greenBits = format == kPixelFormatL565 ? 6 : 5;
    return {int(pixel >> shift & 31) << 3, int(pixel >> 5 & ((1 << greenBits) - 1)) << (8 - greenBits),
            int(pixel & 31) << 3};
}

// A reader's stand-in: the records of the stars whose names the layer
// asked for, in the order asked.
class NameRecorder : public TStarBlockSource {
public:
    void FillDrawRecord(TObjectDrawRecord&, const UInt8*) const override {}
    void FillDrawRecords(TObjectDrawRecord*, const TStarBlock&, const UInt16*, size_t) const override {}
    void OfferName(TStarLayer*, const UInt8* record) override { fNamed.push_back(record); }

    std::vector<const UInt8*> fNamed;
};

class StarLayerTest : public ::testing::Test {
protected:
    StarLayerTest()
    {
        fScene.fSituation = &fSituation;
        fScene.fProjector = &fProjector;
    }
    ~StarLayerTest() override { fScene.fProjector = nullptr; }

    TStarLayer& Layer()
    {
        if (!fLayer)
            fLayer = std::make_unique<TStarLayer>(&fSituation, &fHandler);
        return *fLayer;
    }

    TFixedVector SeenAt(QDPoint point)
    {
        TFixedVector direction(0, 0, 0);
        EXPECT_TRUE(fProjector.UnprojectPoint(4, point, &direction));
        return direction;
    }

    // Stars plotted as one block of the plain or the smooth style.
    void PlotBlock(std::initializer_list<std::pair<TFixedVector, SInt16>> stars, Boolean smooth = false,
                   UInt32 colour = 0)
    {
        TStarBlock block;
        for (const auto& [direction, code] : stars)
            block.Add(fRecords + block.Count(), direction, code, colour);
        if (smooth)
            Layer().PlotSmoothBlock(block, fNames);
        else
            Layer().PlotPlainBlock(block, fNames);
    }

    // The point the layer's projection puts the direction at.
    QDPoint PointOf(const TFixedVector& direction)
    {
        QDPoint point{};
        TFixedVector copy = direction;
        EXPECT_TRUE(fProjector.ProjectToQDPoint(4, &copy, &point));
        return point;
    }

    // A star of the test file placed where the view shows the point.
    TTestStar StarAt(TTestStar star, QDPoint point)
    {
        const TFixedVector d = SeenAt(point);
        const double x = d.x / 2147483647.0, y = d.y / 2147483647.0, z = d.z / 2147483647.0;
        star.raDegrees = std::atan2(y, x) * 180 / std::numbers::pi;
        if (star.raDegrees < 0)
            star.raDegrees += 360;
        star.decDegrees = std::asin(std::clamp(z, -1.0, 1.0)) * 180 / std::numbers::pi;
        return star;
    }

    DataFolderResources fResources;
    TSituation fSituation;
    TScene fScene;
    TStereographicProjection fProjector{VPoint{120, 160}, 0.3, 1.0, 1000.0, fSituation.fLocalizer};
    TStarLayerHandler fHandler;
    std::unique_ptr<TStarLayer> fLayer;
    NameRecorder fNames;
    // Stand-ins for the stars' records, told apart by their addresses.
    const UInt8 fRecords[8] = {};
};

} // namespace

TEST_F(StarLayerTest, PlainDotsGrowWithBrightnessAboveTheDotReference)
{
    const struct {
        SInt16 code;
        int pixels;
    } cases[] = {{700, 1}, {550, 1}, {300, 1}, {250, 4}, {150, 4}, {50, 9}, {0, 9}, {-300, 9}};
    const TFixedVector direction = SeenAt(QDPoint{20, 20});
    const QDPoint at = PointOf(direction);
    for (OSType format : {kPixelFormatBGRA, kPixelFormatL565, kPixelFormatIndexed8}) {
        for (const auto& c : cases) {
            TTargetInPass target(format, 40, 40);
            ASSERT_TRUE(target.IsMade());
            const UInt32 black = target.Target().ColourToPixel(RGBColor{0, 0, 0});
            target.Fill(black);
            Layer().SetDrawingStateForTesting(&fScene, &target.Target(), QDRect{0, 0, 40, 40}, 600, 1200);
            PlotBlock({{direction, c.code}});
            EXPECT_TRUE(fNames.fNamed.empty()) << "no names collected";
            EXPECT_EQ(target.CountNot(black), c.pixels)
                << TestSupport::FormatName(format) << " code " << c.code << "\n" << target.Picture(black);
            EXPECT_EQ(target.Stored(at.h, at.v), target.Target().ColourToPixel(RGBColor{0xFFFF, 0xFFFF, 0xFFFF}));
        }
    }
}

// A block reaches past its point: at the edge of the drawing each of its
// pixels is clipped on its own, and nothing outside is written.
TEST_F(StarLayerTest, PlainBlocksAreClippedPixelByPixelAtTheDrawingsEdge)
{
    TTargetInPass target(kPixelFormatBGRA, 40, 40);
    ASSERT_TRUE(target.IsMade());
    target.Fill(0);
    const TFixedVector corner = SeenAt(QDPoint{29, 29});
    const QDPoint at = PointOf(corner);
    // The drawing ends at the star's column and row: of its 3 x 3 block
    // (h to h + 2, v - 1 to v + 1) only the star's column above and at it
    // are inside.
    Layer().SetDrawingStateForTesting(&fScene, &target.Target(), QDRect{10, 10, SInt16(at.v + 1), SInt16(at.h + 1)},
                                      600, 1200);
    PlotBlock({{corner, 0}});
    EXPECT_EQ(target.CountNot(0), 2) << target.Picture(0);
    EXPECT_NE(target.Stored(at.h, at.v - 1), 0u);
    EXPECT_NE(target.Stored(at.h, at.v), 0u);

    target.Fill(0);
    Layer().SetDrawingStateForTesting(&fScene, &target.Target(), QDRect{0, 0, 40, 40}, 600, 1200);
    target.FillRowPadding(0xA5);
    const TFixedVector edge = SeenAt(QDPoint{39, 38});
    const QDPoint edgeAt = PointOf(edge);
    PlotBlock({{edge, 0}});   // past the buffer's last row and column
    const int inside = std::max(0, std::min(3, 40 - edgeAt.h)) * std::max(0, std::min(3, 40 - (edgeAt.v - 1)));
    EXPECT_EQ(target.CountNot(0), inside) << target.Picture(0);
    EXPECT_TRUE(target.RowPaddingIs(0xA5)) << "nothing written past a row's last pixel";

    target.Fill(0);
    Layer().SetDrawingStateForTesting(&fScene, &target.Target(), QDRect{10, 10, 30, 30}, 600, 1200);
    PlotBlock({{SeenAt(QDPoint{5, 5}), 0}});   // outside the drawing
    EXPECT_EQ(target.CountNot(0), 0);
}

// Only the stars a block drew have their names asked for, in the order
// drawn; a star outside the drawing or beyond the sky is passed over.
TEST_F(StarLayerTest, ABlockAsksForTheNamesOfTheStarsItDrewOnly)
{
    const TFixedVector inside = SeenAt(QDPoint{20, 20});
    const TFixedVector beyond(-inside.x, -inside.y, -inside.z);
    for (Boolean smooth : {false, true}) {
        TTargetInPass target(kPixelFormatBGRA, 40, 40);
        ASSERT_TRUE(target.IsMade());
        Layer().GetStarOptions()->fAltDisplay = true;
        Layer().SetDrawingStateForTesting(&fScene, &target.Target(), QDRect{10, 10, 30, 30}, 600, 1200);
        fNames.fNamed.clear();
        PlotBlock({{inside, 300}, {SeenAt(QDPoint{5, 5}), 200}, {beyond, 100}, {SeenAt(QDPoint{25, 12}), 400}},
                  smooth);
        const std::vector<const UInt8*> drawn{fRecords, fRecords + 3};
        EXPECT_EQ(fNames.fNamed, drawn) << (smooth ? "smooth" : "plain");
    }
}

namespace {

// Plug-ins' stand-in: marks the stars asked about whose turn is listed, as
// one pixel of its own value at the star's point, and keeps the records in
// the order asked.
class MarkByTurn : public TDrawTimeMarks {
public:
    MarkByTurn(std::set<int> turns, TScreenEnvironment& target) : fTurns(std::move(turns)), fTarget(target)
    {
        fMarksActive = true;
        fBefore = gDrawTimeMarks;
        gDrawTimeMarks = this;
    }
    ~MarkByTurn() override { gDrawTimeMarks = fBefore; }

    Boolean AskDrawTimeFuncs(TObjectDrawRecord& record) override
    {
        fAsked.push_back(record);
        return fTurns.count(int(fAsked.size()) - 1) != 0;
    }
    void DrawMark(const TObjectDrawRecord& record) override
    {
        fTarget.SetPixelValue(record.fH, record.fV, kMark);
    }

    static constexpr UInt32 kMark = 0x00FF00FF;
    std::vector<TObjectDrawRecord> fAsked;

private:
    std::set<int> fTurns;
    TScreenEnvironment& fTarget;
    TDrawTimeMarks* fBefore;
};

} // namespace

// A marked star's mark lies over its own dot and under the dots drawn after
// it, in both styles, whether the dot ends a run or sits in its middle.
TEST_F(StarLayerTest, EachMarkFollowsItsStarsDotAndPrecedesTheNext)
{
    const QDPoint first{20, 20}, last{20, 32};
    for (Boolean smooth : {false, true}) {
        SCOPED_TRACE(smooth ? "smooth" : "plain");
        TTargetInPass target(kPixelFormatBGRA, 40, 40);
        ASSERT_TRUE(target.IsMade());
        target.Fill(0);
        Layer().GetStarOptions()->fAltDisplay = false;
        MarkByTurn marks({0, 2}, target.Target());
        Layer().SetDrawingStateForTesting(&fScene, &target.Target(), QDRect{0, 0, 40, 40}, 600, 1200);
        // The first star marked, then a brighter one over it, then the last
        // marked, alone.
        PlotBlock({{SeenAt(first), 300}, {SeenAt(first), 100}, {SeenAt(last), 300}}, smooth);
        ASSERT_EQ(marks.fAsked.size(), 3u);
        EXPECT_NEAR(marks.fAsked[0].fH, first.h, 1) << "asked in the order drawn";
        EXPECT_NEAR(marks.fAsked[2].fH, last.h, 1);
        const QDPoint covered{marks.fAsked[0].fV, marks.fAsked[0].fH};
        const QDPoint shown{marks.fAsked[2].fV, marks.fAsked[2].fH};
        EXPECT_NE(target.Stored(covered.h, covered.v), MarkByTurn::kMark) << "the brighter dot covers the mark";
        EXPECT_NE(target.Stored(covered.h, covered.v), 0u);
        EXPECT_EQ(target.Stored(shown.h, shown.v), MarkByTurn::kMark) << "the mark lies over its own dot";
    }
}

namespace {

// A draw record's fields, screen point apart, as text.
std::string FieldsOf(const TObjectDrawRecord& r)
{
    std::string text;
    for (SInt32 field : {r.fDirection[0], r.fDirection[1], r.fDirection[2], r.fIdentifier, r.fLayerSerial, r.fMark,
                         r.fNumber, r.fCode, r.fValue, r.fMagnitude, r.fValues[0], r.fValues[1], r.fValues[2],
                         r.fSpare[0], r.fSpare[1]})
        text += std::to_string(field) + " ";
    return text;
}

// What the plug-ins should hear of a star at the position: the top 16 bits
// of x and y as its identifier, the layer's serial, and the fields given.
TObjectDrawRecord HeardOf(const TFixedVector& position, SInt32 serial, SInt32 number, OSType code, SInt32 magnitude,
                          SInt32 colour, SInt32 locator)
{
    TObjectDrawRecord record;
    InitObjectDrawRecord(record);
    record.fDirection[0] = position.x;
    record.fDirection[1] = position.y;
    record.fDirection[2] = position.z;
    record.fIdentifier = SInt32((UInt32(position.y) & 0xFFFF0000u) | UInt32(position.x) >> 16);
    record.fLayerSerial = serial;
    record.fNumber = number;
    record.fCode = SInt32(code);
    record.fMagnitude = magnitude;
    record.fValues[0] = colour;
    record.fValues[1] = locator;
    return record;
}

} // namespace

// Each star drawn is heard of with its own fields in both styles; a Guide
// Star Catalog star drawn after SAO stars hears none of their values.
TEST_F(StarLayerTest, ThePluginsHearEachStarsOwnFields)
{
    PlanetDataTests::ScratchFolder folder;
    folder.Write("SAO.ssd", TSAOFileBuilder().Build());
    folder.Write("GSC.ssd", StarTests::TGSCFileBuilder().Build());
    TSAOStarData sao(std::unique_ptr<LFileStream>(folder.Open("SAO.ssd")));
    TGSCStarData gsc(std::unique_ptr<LFileStream>(folder.Open("GSC.ssd")));
    const struct {
        QDPoint point;
        SInt16 code, colour;
        SInt32 locator, number;
    } saoStars[] = {{{20, 20}, 300, 185, 72, 113271}, {{20, 32}, 420, -3, 0, 131907}, {{30, 20}, 500, -999, -999, -999}};
    StarTests::FileBytes saoRecords(std::size(saoStars) * kSAOStarRecordSize);
    std::vector<TObjectDrawRecord> expected;
    const SInt32 serial = Layer().GetSerialNumber();
    for (size_t i = 0; i < std::size(saoStars); ++i) {
        UInt8* record = &saoRecords[i * kSAOStarRecordSize];
        const TFixedVector position = SeenAt(saoStars[i].point);
        StarTests::PutPosition(record, position);
        TbBigEndian::WriteU16(record + 12, UInt16(saoStars[i].code));
        TbBigEndian::WriteU16(record + 16, UInt16(saoStars[i].colour));
        TbBigEndian::WriteU32(record + 20, UInt32(saoStars[i].locator));
        TbBigEndian::WriteU32(record + 24, UInt32(saoStars[i].number));
        expected.push_back(HeardOf(position, serial, saoStars[i].number, FourCharCode(" SAO"), saoStars[i].code,
                                   saoStars[i].colour, saoStars[i].locator));
    }
    StarTests::FileBytes gscRecord(kGSCStarRecordSize);
    const TFixedVector gscPosition = SeenAt(QDPoint{30, 32});
    StarTests::PutPosition(gscRecord.data(), gscPosition);
    TbBigEndian::WriteU32(gscRecord.data() + 12, StarTests::GuideStarWord({0, 0, 400, 0, 7}));
    expected.push_back(HeardOf(gscPosition, serial, 0, FourCharCode(" HUB"), GSCRecord::MagnitudeCode(gscRecord.data()),
                               0, 0));

    for (Boolean smooth : {false, true}) {
        SCOPED_TRACE(smooth ? "smooth" : "plain");
        TTargetInPass target(kPixelFormatBGRA, 40, 40);
        ASSERT_TRUE(target.IsMade());
        MarkByTurn marks({}, target.Target());
        Layer().SetDrawingStateForTesting(&fScene, &target.Target(), QDRect{0, 0, 40, 40}, 600, 1200);
        const auto visit = [&](TStarData& data, const StarTests::FileBytes& records) {
            (smooth ? data.GetPluginDrawFunction(&Layer()) : data.GetFastDrawFunction(&Layer()))(
                records.data(), SInt32(records.size()));
        };
        visit(sao, saoRecords);
        visit(gsc, gscRecord);
        ASSERT_EQ(marks.fAsked.size(), expected.size());
        for (const TObjectDrawRecord& want : expected) {
            const auto heard = std::find_if(marks.fAsked.begin(), marks.fAsked.end(), [&](const auto& record) {
                return record.fIdentifier == want.fIdentifier;
            });
            ASSERT_NE(heard, marks.fAsked.end()) << FieldsOf(want);
            EXPECT_EQ(FieldsOf(*heard), FieldsOf(want));
            // The smooth style places its dots to the subpixel: within a
            // pixel or two of the plain style's point.
            const QDPoint at = PointOf(TFixedVector(want.fDirection[0], want.fDirection[1], want.fDirection[2]));
            EXPECT_NEAR(heard->fV, at.v, 2);
            EXPECT_NEAR(heard->fH, at.h, 2);
        }
        EXPECT_EQ(marks.fAsked.back().fCode, SInt32(FourCharCode(" HUB"))) << "the Guide Star Catalog star last";
    }
}

TEST_F(StarLayerTest, StarColourPixelsRunFromBluishToReddishWhite)
{
    for (OSType format : {kPixelFormatBGRA, kPixelFormatL565}) {
        TTargetInPass target(format, 8, 8);
        ASSERT_TRUE(target.IsMade());
        Layer().SetDrawingStateForTesting(&fScene, &target.Target(), QDRect{0, 0, 8, 8}, 600, 1200);
        const Rgb blue = RgbOf(Layer().StarColourPixel(0), format);
        const Rgb white = RgbOf(Layer().StarColourPixel(40), format);
        const Rgb red = RgbOf(Layer().StarColourPixel(80), format);
        EXPECT_GT(blue.b, blue.r + 40);
        EXPECT_GT(red.r, red.b + 40);
        EXPECT_NEAR(white.r, white.b, 8);
        EXPECT_NEAR(white.g, white.b, 8);
        EXPECT_EQ(Layer().StarColourPixel(90), Layer().StarColourPixel(80)) << "clamped";
        EXPECT_EQ(Layer().StarColourPixel(-5), Layer().StarColourPixel(0)) << "clamped";
    }
    TTargetInPass indexed(kPixelFormatIndexed8, 8, 8);
    ASSERT_TRUE(indexed.IsMade());
    Layer().SetDrawingStateForTesting(&fScene, &indexed.Target(), QDRect{0, 0, 8, 8}, 600, 1200);
    EXPECT_EQ(Layer().StarColourPixel(80), 0u) << "8-bit stars are white";
}

// Brightness e = reference - code, a quarter more with a colour: below 51
// the star is still drawn, at 51; below 332 it loses
// its colour; coloured stars keep their hue unless star colours are off.
TEST_F(StarLayerTest, SmoothStarsHaveAFloorAndShowColourOnlyWhenBrightEnough)
{
    struct Case {
        SInt16 code;
        bool colours;
        bool reddish;
    };
    const Case cases[] = {
        {590, true, false},    // e 12: the floor
        {400, true, false},    // e 250: too faint for a colour
        {-100, true, true},    // e 875 -> 1624
        {-100, false, false},  // colours off
    };
    TFixedVector direction = SeenAt(QDPoint{20, 20});
    VPoint sub{};
    ASSERT_TRUE(fProjector.ProjectToSubpixel(4, &direction, &sub));
    const QDPoint point{SInt16(sub.v >> 8), SInt16(sub.h >> 8)};
    for (const Case& c : cases) {
        TTargetInPass target(kPixelFormatBGRA, 40, 40);
        ASSERT_TRUE(target.IsMade());
        target.Fill(0);
        Layer().SetDrawingStateForTesting(&fScene, &target.Target(), QDRect{0, 0, 40, 40}, 600, 1200);
        Layer().GetStarOptions()->fStarColours = c.colours;
        PlotBlock({{direction, c.code}}, true, Layer().StarColourPixel(80));
        EXPECT_GT(target.CountNot(0), 0) << "code " << c.code << " is drawn";
        const Rgb centre = RgbOf(target.Stored(point.h, point.v), kPixelFormatBGRA);
        if (c.reddish)
            EXPECT_GT(centre.r, centre.b + 20) << "code " << c.code;
        else
            EXPECT_NEAR(centre.r, centre.b, 2) << "code " << c.code;
    }
}

// --- Names -------------------------------------------------------------------

namespace {

const unsigned char kName[] = {4, 'S', 't', 'a', 'r'};

} // namespace

TEST(StarNameList, KeepsTheBrightestAndAnswersTheCodeToBeat)
{
    TStarNameList list(10);
    for (SInt16 i = 1; i <= 10; ++i)
        EXPECT_EQ(list.AddName(QDPoint{0, 0}, kName, SInt16(i * 100), false), 32767) << "room left";
    EXPECT_EQ(list.AddName(QDPoint{0, 0}, kName, 50, false), 900) << "the tenth brightest is 9.00";
    EXPECT_EQ(list.GetCount(), 10);
    EXPECT_EQ(list.GetNodes().front().code, 50);
    EXPECT_EQ(list.GetNodes().back().code, 900);

    TStarNameList none(0);
    EXPECT_EQ(none.AddName(QDPoint{0, 0}, kName, 100, false), -32767);
    EXPECT_EQ(none.GetCount(), 0);

    TStarNameList equal(5);
    const unsigned char first[] = {1, 'A'};
    const unsigned char second[] = {1, 'B'};
    equal.AddName(QDPoint{0, 0}, first, 300, false);
    equal.AddName(QDPoint{0, 0}, second, 300, false);
    EXPECT_EQ(equal.GetNodes().front().name, "B") << "the later of equal codes goes first";
}

TEST(StarNameList, LabelsMirrorOrSlideAroundBrighterOnesOrAreLeftOut)
{
    TStarNameList list(5);
    list.AddName(QDPoint{100, 100}, kName, 100, false);
    list.AddName(QDPoint{100, 60}, kName, 200, false);
    list.AddName(QDPoint{95, 130}, kName, 300, false);
    list.AddName(QDPoint{200, 200}, kName, 400, false);
    auto& nodes = list.GetNodesForTesting();
    auto it = nodes.begin();
    TStarNameNode& bright = *it++;
    TStarNameNode& left = *it++;
    TStarNameNode& below = *it++;
    TStarNameNode& twice = *it++;
    const SInt16 w = 12;
    list.ResetPlacing();
    ASSERT_TRUE(list.PlaceLabel(bright, QDRect{90, 100, 104, 160}, w));

    // Meets the brighter label with its left edge before the obstacle's:
    // mirrored to the left of its star.
    ASSERT_TRUE(list.PlaceLabel(left, QDRect{90, 60, 104, 120}, w));
    EXPECT_EQ(left.direction, kLabelMarkAfterText);
    EXPECT_EQ(left.label.right, 60);
    EXPECT_EQ(left.label.left, 0);

    // Overlapped at its top by 2 rows, less than a quarter arrow: moves
    // down below the obstacle with the plain arrow.
    ASSERT_TRUE(list.PlaceLabel(below, QDRect{102, 130, 116, 190}, w));
    EXPECT_EQ(below.label.top, 104);
    EXPECT_EQ(below.direction, kLabelMarkArrow);

    // Moved once already, a second conflict refuses the label.
    twice.tried = true;
    EXPECT_FALSE(list.PlaceLabel(twice, QDRect{95, 150, 109, 170}, w));
}

// --- A whole drawing -----------------------------------------------------------

TEST_F(StarLayerTest, ADrawingShowsReddishBetelgeuseAndBluishRigelNamed)
{
    TSAOFileBuilder builder;
    const TTestStar betelgeuse = StarAt(StarTests::Betelgeuse(), QDPoint{40, 60});
    const TTestStar rigel = StarAt(StarTests::Rigel(), QDPoint{80, 90});
    builder.Add(betelgeuse);
    builder.Add(rigel);
    PlanetDataTests::ScratchFolder folder;
    folder.Write("Stars.ssd", builder.Build());
    fHandler.AddStarData(std::make_unique<TSAOStarData>(std::unique_ptr<LFileStream>(folder.Open("Stars.ssd"))));
    const QDPoint betelgeuseAt = PointOf(StarTests::DirectionOf(betelgeuse.raDegrees, betelgeuse.decDegrees));
    const QDPoint rigelAt = PointOf(StarTests::DirectionOf(rigel.raDegrees, rigel.decDegrees));

    for (OSType format : {kPixelFormatBGRA, kPixelFormatL565}) {
        for (bool colours : {true, false}) {
            TTargetInPass target(format, 160, 120);
            ASSERT_TRUE(target.IsMade());
            target.Fill(0);
            Layer().GetStarOptions()->fAltDisplay = true;
            Layer().GetStarOptions()->fStarColours = colours;
            Layer().Draw(&fScene, &target.Target(), VRect(0, 0, 120, 160), false);
            const Rgb red = RgbOf(target.Stored(betelgeuseAt.h, betelgeuseAt.v), format);
            const Rgb blue = RgbOf(target.Stored(rigelAt.h, rigelAt.v), format);
            const std::string what = TestSupport::FormatName(format) + (colours ? " in colour" : " in white");
            if (colours) {
                EXPECT_GT(red.r, red.b) << what;
                EXPECT_GT(blue.b, blue.r) << what;
            } else {
                EXPECT_NEAR(red.r, red.b, 8) << what;
                EXPECT_NEAR(red.g, red.b, 8) << what;
            }
            EXPECT_GT(red.r + red.g + red.b, 300) << what;
            ASSERT_NE(Layer().GetNameList(), nullptr);
            ASSERT_EQ(Layer().GetNameList()->GetCount(), 2) << what;
            EXPECT_EQ(Layer().GetNameList()->GetNodes().front().name, "Rigel");
            EXPECT_EQ(Layer().GetNameList()->GetNodes().back().name, "Betelgeuse");
        }
    }
}

// The stars of a chunk are plotted a block at a time: in a chunk of more
// stars than two blocks hold every one is drawn, the last short block's
// too. The stars are at the faint limit: a pixel each.
TEST_F(StarLayerTest, EveryStarOfChunksLargerThanABlockIsDrawn)
{
    // A layer takes the readers its handler has when it is made.
    TStarLayer before(&fSituation, &fHandler);
    before.SetScene(&fScene);
    const SInt16 code = SInt16(before.GetFaintLimit() - 1);
    ASSERT_LT(before.GetDotReference() - code + 50, 400) << "one pixel a star";
    TSAOFileBuilder builder;
    const TTestStar middle = StarAt(TTestStar{}, QDPoint{60, 80});
    const auto cell = builder.CellOf(middle.raDegrees, middle.decDegrees);
    std::vector<QDPoint> points;
    for (SInt16 v = 0; v < 120 && points.size() < 3 * kDirectionBlockSize - 60; ++v) {
        for (SInt16 h = 0; h < 160 && points.size() < 3 * kDirectionBlockSize - 60; ++h) {
            TTestStar star = StarAt(TTestStar{}, QDPoint{v, h});
            if (builder.CellOf(star.raDegrees, star.decDegrees) != cell)
                continue;
            const QDPoint at = PointOf(StarTests::DirectionOf(star.raDegrees, star.decDegrees));
            if (at.v < 0 || at.v >= 120 || at.h < 0 || at.h >= 160)
                continue;   // the way back to a pixel may step over the edge
            star.code = code;
            builder.Add(star);
            points.push_back(at);
        }
    }
    ASSERT_GT(points.size(), 2 * kDirectionBlockSize);
    PlanetDataTests::ScratchFolder folder;
    folder.Write("Stars.ssd", builder.Build());
    fHandler.AddStarData(std::make_unique<TSAOStarData>(std::unique_ptr<LFileStream>(folder.Open("Stars.ssd"))));

    TTargetInPass target(kPixelFormatBGRA, 160, 120);
    ASSERT_TRUE(target.IsMade());
    target.Fill(0);
    Layer().GetStarOptions()->fAntiAliasing = false;
    Layer().Draw(&fScene, &target.Target(), VRect(0, 0, 120, 160), false);
    std::set<std::pair<SInt16, SInt16>> distinct;
    for (const QDPoint& p : points) {
        EXPECT_NE(target.Stored(p.h, p.v), 0u) << p.v << "," << p.h;
        distinct.insert({p.v, p.h});
    }
    EXPECT_EQ(size_t(target.CountNot(0)), distinct.size()) << "nothing but the stars";
}

// While time runs or the location is dragged, with the limits left to the
// view, a view that moved more than a screenful since its last drawing
// shows stars down to magnitude 8.99 only.
TEST_F(StarLayerTest, AViewThatMovedFarWhileRunningDrawsOnlyTheBrighterStars)
{
    // Zoomed in far enough for the view's own limit to be fainter.
    fProjector.SetScale(20000);
    Layer().SetScene(&fScene);
    const SInt16 still = Layer().GetFaintLimit();
    ASSERT_GT(still, 899) << "the view's own limit is fainter than the cap";
    // The scene has no pane: its sky rectangle is empty, its centre the
    // point (0, 0); the last drawing was 160 by 120 pixels.
    const TFixedVector here = SeenAt(QDPoint{0, 0});
    const TFixedVector closeBy = SeenAt(QDPoint{100, 150});   // 180 pixels: within a screenful
    const TFixedVector farAway(-here.x, -here.y, -here.z);
    const struct {
        SInt32 flow;
        bool dragging, automaticOnly;
        TFixedVector last;
        SInt16 limit;   // 0: the view's own
    } cases[] = {
        {cmd_RunForward, false, true, farAway, 899},
        {cmd_RunBackward, false, true, farAway, 899},
        {cmd_StopTime, true, true, farAway, 899},
        {cmd_RunForward, false, true, closeBy, 0},
        {cmd_RunForward, false, true, here, 0},
        {cmd_StopTime, false, true, farAway, 0},      // standing still
        {cmd_RunForward, false, false, farAway, 0},   // limits the user set stay
        {cmd_RunForward, false, true, TFixedVector(0, 0, 0), 0},   // nothing drawn yet
    };
    for (const auto& c : cases) {
        fSituation.fTime->SetFlowCommand(c.flow, false);
        gLocationDragActive = c.dragging;
        fSituation.fSituationSettings.fMagnitudeLimits.fAutomaticOnly = c.automaticOnly;
        fScene.fLastCentre = c.last;
        fScene.fLastSkyRect = VRect(0, 0, 120, 160);
        fScene.fLastScale = fProjector.fScale;
        Layer().SetScene(&fScene);
        EXPECT_EQ(Layer().GetFaintLimit(), c.limit == 0 ? still : c.limit)
            << c.flow << (c.dragging ? " dragging" : "") << (c.automaticOnly ? "" : " set limits");
    }
    gLocationDragActive = false;
    fSituation.fTime->SetFlowCommand(cmd_StopTime, false);
}

// --- Options -----------------------------------------------------------------

TEST(StarOptionsStream, EveryVersionKeepsWhatItStoresAndOlderOnesGetTheStreamDefaults)
{
    DataFolderResources resources;
    TStarOptions record;
    record.fAltDisplay = true;
    record.fStandardLabels = false;
    record.fMagnitudes = true;
    record.fNameCount = 25;
    record.fStarColours = false;
    record.fDotOffset = 90;
    record.fStarReal = 2.5;
    record.fProperNames = true;
    record.fBayerLetters = false;
    record.fFlamsteedNumbers = true;
    record.fConstellation = false;
    record.fAntiAliasing = false;
    for (SInt16 version = 2; version <= 20; ++version) {
        TestSupport::DocumentVersion stored(version);
        LHandleStream stream;
        record.WriteOptions(&stream, version);
        stream.MoveMarker(0, kStreamFromStart);
        EXPECT_EQ(stream.ReadUInt32(), kStarOptionsID);
        TStarOptions read(&stream);
        EXPECT_EQ(stream.GetMarker(), stream.GetLength()) << "version " << version;
        EXPECT_EQ(read.fOptionClassID, kStarOptionsID);
        EXPECT_TRUE(read.fAltDisplay) << "version " << version;
        EXPECT_FALSE(read.fAntiAliasing) << "version " << version;
        const bool parts = version >= 3;
        EXPECT_EQ(read.fStandardLabels, !parts) << "version " << version;
        EXPECT_EQ(read.fMagnitudes, parts) << "version " << version;
        EXPECT_EQ(read.fNameCount, parts ? 25 : 10) << "version " << version;
        EXPECT_EQ(read.fStarColours, !parts) << "version " << version;
        EXPECT_EQ(read.fDotOffset, parts ? 90 : 150) << "version " << version;
        EXPECT_EQ(read.fStarReal, version >= 4 ? 2.5 : 0.0) << "version " << version;
        const bool custom = version >= 6;
        EXPECT_TRUE(read.fProperNames) << "version " << version;
        EXPECT_FALSE(read.fBayerLetters) << "version " << version;
        EXPECT_EQ(read.fFlamsteedNumbers, custom) << "version " << version;
        EXPECT_EQ(read.fConstellation, !custom) << "version " << version;
    }
}

TEST(StarOptions, DefaultsAndTheShowCommand)
{
    DataFolderResources resources;
    TStarOptions record;
    EXPECT_TRUE(record.fShown);
    EXPECT_TRUE(record.fSecondaryFlag);
    EXPECT_FALSE(record.fAltDisplay);
    EXPECT_TRUE(record.fBayerLetters);
    EXPECT_FALSE(record.fProperNames);
    EXPECT_EQ(record.fColour.red, 43690);
    Boolean enabled = false, usesMark = false;
    UInt16 mark = 0;
    record.GetOptionCommandStatus(nullptr, cmd_ShowStars, enabled, usesMark, mark, nullptr);
    EXPECT_TRUE(enabled && usesMark);
    EXPECT_EQ(mark, 18);
    EXPECT_TRUE(record.HandleOptionCommand(nullptr, cmd_ShowStars));
    EXPECT_FALSE(record.fShown);
    EXPECT_FALSE(record.HandleOptionCommand(nullptr, 5204));

    TStarOptions copy;
    record.fNameCount = 3;
    record.fStarReal = 1.5;
    copy.CopyOptions(record);
    EXPECT_EQ(copy.fNameCount, 3);
    EXPECT_EQ(copy.fStarReal, 1.5);
    EXPECT_FALSE(copy.fShown);
}
