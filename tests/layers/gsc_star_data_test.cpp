// The Guide Star Catalog reader: magnitude fields and the bisection that
// admits a chunk's records, which classes are drawn in each style, the
// pick of the star under a point and its designation, the 'HSel'
// selection's stored form, and the loading of kind-7 files, a file met
// twice read once.
#include "layers/TGSCStarData.h"

#include "astronomy/OrbitalElements.h"
#include "core/LFileStream.h"
#include "core/LHandleStream.h"
#include "core/UClassRegistry.h"
#include "layers/DamagedDataFiles.h"
#include "layers/GSCRegions.h"
#include "layers/TGSCSelection.h"
#include "layers/TStarLayer.h"
#include "layers/TStarOptions.h"
#include "gsc_star_file.h"
#include "layers_fixture.h"
#include "planet_data_fixture.h"
#include "renderer/TProjector.h"
#include "renderer/target_fixture.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "support/stream_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

using namespace LayerTests;
using StarTests::TGSCFileBuilder;
using StarTests::TGuideStar;
using TestSupport::TTargetInPass;

namespace {

std::string Text(ConstStringPtr text)
{
    // The first byte is the length and the characters follow it without an end mark, so the length
    // has to be passed along.
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

// A missing selection becomes "(none)", so a pick that hits nothing can be compared in the same
// way as one that names a star. The selection stays the caller's to delete.
std::string NameOf(TSelection* selection)
{
    if (selection == nullptr)
        return "(none)";
    Str255 name;
    selection->GetName(name, nullptr);
    return Text(name);
}

// The records of a chunk with the fields given, all at one place.
StarTests::FileBytes ChunkOfFields(const std::vector<UInt32>& fields)
{
    StarTests::FileBytes records(fields.size() * kGSCStarRecordSize);
    // The fields are kept in the order given, which lets a test choose its own ascending run for
    // the bisection. The class is 0 throughout, and the star numbers count from 1.
    for (size_t i = 0; i < fields.size(); ++i)
        StarTests::PutGuideStar(&records[i * kGSCStarRecordSize], {10, 10, fields[i], 0, UInt32(i + 1)});
    return records;
}

class GSCStarDataTest : public ::testing::Test {
protected:
    GSCStarDataTest()
    {
        // Empties the list of damaged files, so that a test which expects none is not failed by
        // notes from an earlier one.
        TakeDamagedDataFiles();
        fScene.fSituation = &fSituation;
        fScene.fProjector = &fProjector;
    }
    // The projector is declared after the scene and so is destroyed before it; the pointer is
    // cleared first so that the scene does not outlive what it points to.
    ~GSCStarDataTest() override { fScene.fProjector = nullptr; }

    TGSCStarData& Open(const StarTests::FileBytes& bytes)
    {
        // The counter gives every file its own name, "GSC 1.ssd" first, so several can be opened
        // in one test without overwriting each other.
        const std::string name = "GSC " + std::to_string(++fFiles) + ".ssd";
        fFolder.Write(name, bytes);
        auto data = std::make_unique<TGSCStarData>(std::unique_ptr<LFileStream>(fFolder.Open(name)));
        // Taken before the pointer is moved away. The object itself stays where it is, so the
        // reference is good for as long as the handler keeps the reader.
        TGSCStarData& reader = *data;
        fHandler.AddStarData(std::move(data));
        return reader;
    }

    TStarLayer& Layer()
    {
        // Made on first use and then kept, so drawing, picking and option changes within a test
        // all meet the same layer.
        if (!fLayer)
            fLayer = std::make_unique<TStarLayer>(&fSituation, &fHandler);
        return *fLayer;
    }

    // The point the layer's projection puts the star at.
    QDPoint PointOf(const TGuideStar& star)
    {
        QDPoint point{};
        TFixedVector direction = StarTests::DirectionOf(star.raDegrees, star.decDegrees);
        EXPECT_TRUE(fProjector.ProjectToQDPoint(4, &direction, &point));
        return point;
    }

    // A star of the file where the view shows the point.
    TGuideStar StarAt(TGuideStar star, QDPoint point)
    {
        // The reverse of PointOf: the point is turned back into a direction and then into degrees,
        // and the other fields of the star are passed through unchanged.
        TFixedVector d(0, 0, 0);
        EXPECT_TRUE(fProjector.UnprojectPoint(4, point, &d));
        const double x = d.x / 2147483647.0, y = d.y / 2147483647.0, z = d.z / 2147483647.0;
        // The arc tangent gives -180 to 180 degrees while right ascension runs from 0 to 360, so
        // directions with a negative y get a full turn added: -90 becomes 270.
        star.raDegrees = std::atan2(y, x) * 180 / std::numbers::pi + (y < 0 ? 360 : 0);
        // A fixed value of -2147483648 divided by 2147483647 falls just below -1, where the arc
        // sine is not a number; the clamp keeps it in range.
        star.decDegrees = std::asin(std::clamp(z, -1.0, 1.0)) * 180 / std::numbers::pi;
        return star;
    }

    DataFolderResources fResources;
    PlanetDataTests::ScratchFolder fFolder;
    TSituation fSituation;
    TScene fScene;
    // Built from the situation's localizer, so the situation must be declared above it. The frame
    // is 120 high and 160 wide, the size of the targets the tests draw to.
    TStereographicProjection fProjector{VPoint{120, 160}, 0.3, 1.0, 1000.0, fSituation.fLocalizer};
    TStarLayerHandler fHandler;
    // Declared after the situation and the handler it is built on, and so destroyed before them.
    std::unique_ptr<TStarLayer> fLayer;
    int fFiles = 0;
};

} // namespace

// --- Records -------------------------------------------------------------------------

TEST(GSCRecords, MagnitudeFieldsGiveCodesAndLimitsGiveFields)
{
    // The code is in hundredths of a magnitude, and one field step is 1/32 magnitude, with 128 as
    // zero: (449 - 128) x 3.125 = 1003.1 gives 1003. It is rounded down below zero too, so 127, at
    // -3.125, gives -4 and not -3.
    const struct {
        UInt32 field;
        SInt16 code;
    } codes[] = {{160, 100}, {128, 0}, {127, -4}, {120, -25}, {448, 1000}, {449, 1003}, {1023, 2796}};
    for (const auto& c : codes) {
        UInt8 record[16] = {};
        // Class 5 and number 16383, which is 14 bits all set, surround the magnitude field; each
        // must come back unaffected by the others.
        StarTests::PutGuideStar(record, {0, 0, c.field, 5, 16383});
        EXPECT_EQ(GSCRecord::MagnitudeCode(record), c.code) << c.field;
        EXPECT_EQ(GSCRecord::ObjectClass(record), 5);
        EXPECT_EQ(GSCRecord::StarNumber(record), 16383);
    }
    // The limit is the last field whose code is still within the magnitude: 448 gives exactly
    // 1000, and 449 would already give 1003.
    EXPECT_EQ(GSCRecord::FieldLimit(1000), 448);
    EXPECT_EQ(GSCRecord::FieldLimit(0), 128);
}

TEST(GSCRecords, BisectionAdmitsTheLeadingRecordsWithinTheLimit)
{
    const struct {
        // Every list is ascending, which the bisection depends on. The limit is 448 and is
        // included, so a run of equal fields at the limit is admitted to its end.
        std::vector<UInt32> fields;
        SInt32 admitted;
    } cases[] = {
        {{400, 440, 448, 449}, 3},
        {{}, 0},
        {{449}, 0},
        {{448}, 1},
        {{100, 200, 300}, 3},
        {{448, 448, 448, 449, 500}, 3},
        {{449, 450, 451, 452, 453}, 0},
    };
    for (const auto& c : cases) {
        const StarTests::FileBytes records = ChunkOfFields(c.fields);
        EXPECT_EQ(CountAdmittedRecords(records.data(), SInt32(records.size()), GSCRecord::FieldLimit(1000)),
                  c.admitted)
            << c.fields.size() << " records";
    }
    // A trailing part record is not a record.
    const StarTests::FileBytes records = ChunkOfFields({400, 440});
    // Two records take 32 bytes and both are within the limit, so with 31 bytes only the length
    // can bring the count down to 1.
    EXPECT_EQ(CountAdmittedRecords(records.data(), 31, 448), 1);
}

// --- Drawing and picking ---------------------------------------------------------------

// Each style draws the records of a chunk within the limit whose class is 0
// to 2; a record of class 3 or more is passed over, the chunk goes on.
TEST_F(GSCStarDataTest, TheStylesDrawStarsWithinTheLimitOfTheDrawnClassesOnly)
{
    // The points lie 40 pixels apart, so the small window searched round each one below cannot
    // pick up a neighbour's dot.
    const QDPoint points[] = {{20, 20}, {20, 60}, {20, 100}, {60, 20}, {60, 60}, {60, 100}};
    const struct {
        UInt32 field, objectClass;
        bool drawn;
    } stars[] = {{400, 0, true}, {420, 3, false}, {440, 1, true}, {445, 7, false}, {448, 2, true}, {449, 0, false}};
    // The stars go in by ascending field, as the bisection needs, with classes that are not drawn
    // in between, so that stopping at the first of them would lose the later stars.
    StarTests::FileBytes records(std::size(stars) * kGSCStarRecordSize);
    std::vector<QDPoint> drawnAt;
    for (size_t i = 0; i < std::size(stars); ++i) {
        const TGuideStar star = StarAt({0, 0, stars[i].field, stars[i].objectClass, UInt32(i + 1)}, points[i]);
        StarTests::PutGuideStar(&records[i * kGSCStarRecordSize], star);
        drawnAt.push_back(PointOf(star));
    }
    // The file itself holds no stars: the chunk is handed straight to the drawing function, so
    // only the records built above can appear.
    TGSCStarData& data = Open(TGSCFileBuilder().Build());
    for (const char* style : {"plain", "smooth"}) {
        TTargetInPass target(kPixelFormatBGRA, 160, 120);
        ASSERT_TRUE(target.IsMade());
        target.Fill(0);
        Layer().SetDrawingStateForTesting(&fScene, &target.Target(), QDRect{0, 0, 120, 160}, 1400, 1000);
        const ChunkVisitor visit = std::string(style) == "plain" ? data.GetFastDrawFunction(&Layer())
                                                                 : data.GetPluginDrawFunction(&Layer());
        visit(records.data(), SInt32(records.size()));
        // The smooth style places its dots to the subpixel: within a pixel
        // or two of the plain style's point.
        for (size_t i = 0; i < std::size(stars); ++i) {
            // Looks at 5 x 5 pixels round the point. The star of field 449 has a class that is
            // drawn, so it is missing only because its code, 1003, is past the limit of 1000.
            bool drawn = false;
            for (int dv = -2; dv <= 2; ++dv)
                for (int dh = -2; dh <= 2; ++dh)
                    drawn = drawn || target.Stored(drawnAt[i].h + dh, drawnAt[i].v + dv) != 0;
            EXPECT_EQ(drawn, stars[i].drawn) << style << " star " << i << "\n" << target.Picture(0);
        }
    }
}

TEST_F(GSCStarDataTest, AViewOfTheFileShowsItsStarsAndThePickNamesTheStarUnderThePoint)
{
    TGSCFileBuilder builder;
    const TGuideStar bright = StarAt({0, 0, 200, 0, 421}, QDPoint{40, 60});
    // Only four pixels from the bright star, so the picks below have to choose the nearer of the
    // two.
    const TGuideStar faint = StarAt({0, 0, 230, 1, 17}, QDPoint{40, 64});
    const TGuideStar other = StarAt({0, 0, 210, 3, 99}, QDPoint{80, 100});   // not a star: neither drawn nor picked
    builder.Add(bright);
    builder.Add(faint);
    builder.Add(other);
    Open(builder.Build());

    TTargetInPass target(kPixelFormatBGRA, 160, 120);
    ASSERT_TRUE(target.IsMade());
    target.Fill(0);
    // With smoothing off, a dot covers the very pixel its star projects to, so one pixel can be
    // tested for each star.
    Layer().GetStarOptions()->fAntiAliasing = false;
    Layer().Draw(&fScene, &target.Target(), VRect(0, 0, 120, 160), false);
    for (const TGuideStar* star : {&bright, &faint, &other}) {
        const QDPoint p = PointOf(*star);
        EXPECT_EQ(target.Stored(p.h, p.v) != 0, star != &other) << star->number << "\n" << target.Picture(0);
    }

    // Builds the expected name from the position: the region the star falls in, then its number
    // within that region.
    const auto designation = [](const TGuideStar& star) {
        return "GSC " +
               std::to_string(GSCRegionOfPosition(star.raDegrees * std::numbers::pi / 180,
                                                  star.decDegrees * std::numbers::pi / 180)) +
               "-" + std::to_string(star.number);
    };
    // The point 41, 59 misses the bright star by a pixel each way and still finds it. 40, 65 is
    // one pixel from the faint star and five from the bright one, so the faint one is named.
    const struct {
        QDPoint point;
        std::string name;
    } cases[] = {{{40, 60}, designation(bright)},
                 {{41, 59}, designation(bright)},
                 {{40, 65}, designation(faint)},
                 {{80, 100}, "(none)"}};
    for (const auto& c : cases) {
        SInt32 distance = 0;
        std::unique_ptr<TSelection> hit(Layer().FindObjectAt(&fScene, c.point, distance));
        EXPECT_EQ(NameOf(hit.get()), c.name) << c.point.v << "," << c.point.h;
    }
    TStarFindRequest find{"GSC", nullptr};
    EXPECT_EQ(Layer().FindNext(find, kFindAllKindsItem), nullptr) << "catalogue stars are not found by name";
}

TEST(GSCLabels, DesignationWithStandardLabelsAndTheMagnitudeWhenAsked)
{
    DataFolderResources resources;
    UInt8 record[16] = {};
    StarTests::PutGuideStar(record, {0, 0.1, 448, 0, 1234});   // region 1, magnitude 10.00
    TStarOptions options;
    options.fMagnitudes = false;
    // Without options the label is the same as with standard labels and no magnitude.
    EXPECT_EQ(GetGSCLabel(record, nullptr), "GSC 1-1234");
    EXPECT_EQ(GetGSCLabel(record, &options), "GSC 1-1234");
    options.fMagnitudes = true;
    EXPECT_EQ(GetGSCLabel(record, &options), "GSC 1-1234 10.00");
    options.fStandardLabels = false;
    // With the designation left out, the magnitude stands alone, without the space that otherwise
    // separates them.
    EXPECT_EQ(GetGSCLabel(record, &options), "10.00");
    options.fMagnitudes = false;
    EXPECT_EQ(GetGSCLabel(record, &options), "") << "no name drawn";
}

// --- The selection ---------------------------------------------------------------------

TEST(GSCSelectionStream, RoundTripsWithItsRecordNameAndKind)
{
    DataFolderResources resources;
    // Reading goes through the class registry, which can make the selection only once its class ID
    // has been tied to this function.
    RegisterSelectionClass(kGSCSelectionClassID, CreateGSCSelectionStream);
    TGSCStarRecord record{};
    StarTests::PutGuideStar(record.data(), {359.99, 89.99, 300, 0, 77});
    const TGSCSelection star(record);
    for (SInt16 version : {5, 20}) {
        TestSupport::DocumentVersion stored(version);
        LHandleStream stream;
        star.Write(&stream);
        stream.MoveMarker(0, kStreamFromStart);
        // The ID has to be read first: it chooses the class to make, and the object then reads the
        // rest from where the marker stands.
        const OSType classID = ReadClassID(&stream);
        EXPECT_EQ(classID, kGSCSelectionClassID);
        std::unique_ptr<TSelection> read(static_cast<TSelection*>(MakeObjectByClassID(classID, &stream)));
        ASSERT_NE(read, nullptr);
        // The reader must use up exactly what was written, in both versions, or whatever follows
        // in a document would be read from the wrong place.
        EXPECT_EQ(stream.GetMarker(), stream.GetLength());
        auto* back = dynamic_cast<TGSCSelection*>(read.get());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetStarRecord(), record);
        EXPECT_TRUE(back->Equals(star));
        EXPECT_EQ(back->GetIdentifier(), star.GetIdentifier());
        EXPECT_EQ(NameOf(back), "GSC 4662-77");
        // Field 300 is (300 - 128) x 3.125 = 537.5, rounded down to 537 hundredths.
        EXPECT_NEAR(back->GetMagnitude(), 5.37, 1e-9);
    }
    TGSCStarRecord other = record;
    other[15] ^= 1;   // another magnitude field at the same place
    EXPECT_FALSE(TGSCSelection(other).Equals(star));

    const struct {
        UInt32 objectClass;
        const char* kind;
    } kinds[] = {{0, "Star"}, {3, "Non-stellar object"}, {9, "Star"}};
    // Class 3 is named as something other than a star, but a class without a name of its own, such
    // as 9, falls back to "Star".
    for (const auto& k : kinds) {
        StarTests::PutGuideStar(record.data(), {10, 10, 300, k.objectClass, 1});
        Str255 kind;
        TGSCSelection(record).GetKindName(kind);
        EXPECT_EQ(Text(kind), k.kind) << k.objectClass;
    }
}

// --- Loading -----------------------------------------------------------------------------

// The same folder walked twice (a second data folder that is the first one
// again): its catalogue file is read once, its other star files each time.
TEST_F(GSCStarDataTest, KindSevenFilesJoinTheStarHandlerOnceEach)
{
    fFolder.Write("Planets.ssd", PlanetDataTests::ReadWholeFile(PlanetDataTests::BuiltPlanetFilePath()));
    TGSCFileBuilder builder;
    builder.Add({10, 10, 300, 0, 1});
    fFolder.Write("Guide Stars.ssd", builder.Build());
    StarTests::TSAOFileBuilder sao;
    sao.Add(StarTests::Rigel());
    fFolder.Write("SAO Stars.ssd", sao.Build());
    TQuietHandlerList list;
    // The handlers come first: the star files join the star handler that is looked up below.
    list.CreateBuiltInHandlers();
    RegisterOrbitalElementClasses();
    ExitSeam seam;
    list.LoadDataFolder(nullptr, 0, 0, FolderPath(fFolder));
    list.LoadDataFolder(nullptr, 0, 0, FolderPath(fFolder));
    EXPECT_TRUE(list.fMessages.empty());
    auto* stars = dynamic_cast<TStarLayerHandler*>(list.FindHandler(kStarSerial));
    ASSERT_NE(stars, nullptr);
    const auto& data = stars->GetStarData();
    EXPECT_EQ(std::count_if(data.begin(), data.end(),
                            [](const auto& each) { return dynamic_cast<TGSCStarData*>(each.get()) != nullptr; }),
              1);
    // One reader for the catalogue file and two for the SAO file, which is read again on the
    // second walk.
    EXPECT_EQ(data.size(), 3u);
    EXPECT_TRUE(TakeDamagedDataFiles().empty());
    // Opened anew, through another stream than the one the reader was given: it is the file that
    // is recognised and not the stream.
    std::unique_ptr<LFileStream> again(fFolder.Open("Guide Stars.ssd"));
    EXPECT_TRUE(stars->HasStarFile(*again));
    fFolder.Write("Another.ssd", builder.Build());
    std::unique_ptr<LFileStream> another(fFolder.Open("Another.ssd"));
    EXPECT_FALSE(stars->HasStarFile(*another)) << "another file of the same bytes is not the same file";
}
