// The constellation layer's pieces that need no window: its option record
// 'CoOp' in every stored form, the colour rules, the stepping of boundary
// edges, the 'CSel' selection and the layer's Find over the data folder's
// constellation names, and the names it draws.
#include "core/LHandleStream.h"
#include "core/UClassRegistry.h"
#include "layers/TConstellationData.h"
#include "layers/TConstellationLayer.h"
#include "layers/TConstellationOptions.h"
#include "layers/TConstellationLayerHandler.h"
#include "layers/TConstellationSelection.h"
#include "layers/TFindRequest.h"
#include "layers/TSkyViewHost.h"
#include "layers_fixture.h"
#include "renderer/TProjector.h"
#include "renderer/target_fixture.h"
#include "skyview/TScene.h"
#include "support/assertion_capture.h"
#include "support/stream_bytes.h"
#include "toolkit/LFontSpec.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <memory>
#include <string>

using namespace LayerTests;

namespace {

// Checks the constellation layer through its parts: option records are written, read back at
// several document versions and compared; colours and boundary edge points are computed from
// tables of cases; selections and searches run on the data folder's constellations. The stored
// form of an option record depends on the global gDocumentVersion, which the fixture puts back
// after each test. Selections find their data through gHandlersWithoutApplication, which the
// second fixture points at its own handler list. The last test draws labels into memory and
// compares pixels, to show that a layer's kept names follow its options.
constexpr double kDegree = 0.017453292519943295;

TFixedVector Direction(double raDegrees, double decDegrees)
{
    const double ra = raDegrees * kDegree, dec = decDegrees * kDegree;
    return TFixedVector(TVector(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)));
}

double RightAscension(const TFixedVector& v)
{
    // atan2 answers from -180 to 180 degrees; negative angles are lifted by a full turn, so -10
    // becomes 350.
    const double ra = std::atan2(double(v.y), double(v.x)) / kDegree;
    return ra < 0 ? ra + 360 : ra;
}

class ConstellationOptions : public testing::Test {
protected:
    // RoundTrip leaves the global at the version it read, and a later test reading a current
    // record would then take it for an older form.
    void TearDown() override { gDocumentVersion = kCurrentDocumentVersion; }

    // Writes at the version, reads back, and checks that the reader took
    // exactly what the writer wrote; outTail gets the bytes after the
    // common part.
    static std::unique_ptr<TConstellationOptions> RoundTrip(const TConstellationOptions& written, SInt32 version,
                                                            SInt32* outTail = nullptr)
    {
        // The base class part is written alone only for its length, which depends on the version;
        // the difference of the two lengths is what this class adds.
        LHandleStream common;
        written.TOption::WriteOptions(&common, version);
        LHandleStream stream;
        written.WriteOptions(&stream, version);
        if (outTail != nullptr)
            *outTail = stream.GetLength() - common.GetLength();
        stream.MoveMarker(0, kStreamFromStart);
        EXPECT_EQ(ReadClassID(&stream), kConstellationOptionsID);
        // The creator gets nothing but the stream and learns the stored form from this global, so
        // it has to be set before the call.
        gDocumentVersion = SInt16(version);
        std::unique_ptr<TConstellationOptions> read(
            static_cast<TConstellationOptions*>(CreateConstellationOptionsStream(&stream)));
        // Records follow one another in a document, so a reader stopping a byte early or late
        // would spoil everything after it.
        EXPECT_EQ(stream.GetMarker(), stream.GetLength()) << version;
        return read;
    }

    // Fills the record with values unlike those a new one starts with, such as picture quality 1
    // instead of 3 and brightness 0x4000 instead of 0x8000. A field that the reader leaves out
    // then shows up as its default.
    static TConstellationOptions& Unusual(TConstellationOptions& record)
    {
        record.ShowOption();
        record.fAltDisplay = false;
        record.fLatinNames = false;
        record.fCommonNames = true;
        record.fShowBoundaries = true;
        record.fShowLines = false;
        record.fFirstLineSet = false;
        record.fZodiacOnly = true;
        record.fShowPictures = true;
        record.fPictureQuality = 1;
        record.fPictureBrightness = 0x4000;
        // The line and boundary colours go through their setters because these also make the
        // inverted twins, which the tests compare; fColour is set directly.
        record.SetLineColour(RGBColor{1000, 2000, 3000});
        record.SetBoundaryColour(RGBColor{60000, 50000, 40000});
        record.fColour = RGBColor{0x1234, 0x5678, 0x9ABC};
        return record;
    }
};

TEST_F(ConstellationOptions, StartHiddenWithTheNamesOnAndTheirOwnColours)
{
    TConstellationOptions sky;
    EXPECT_FALSE(sky.fShown);
    EXPECT_TRUE(sky.fAltDisplay);
    EXPECT_FALSE(sky.fShowBoundaries);
    EXPECT_EQ(sky.fPictureBrightness, 0x8000);
    EXPECT_EQ(sky.fPictureQuality, 3);
    EXPECT_EQ(sky.fLineColour.red, 0x7D74);
    EXPECT_EQ(sky.fBoundaryColour.blue, 0x13F7);
    EXPECT_EQ(sky.fColour.green, 0xA9AD);
    EXPECT_EQ(sky.fFontFace->GetFontSpecSize(), 16);
    // The twins are the colours with their lightness turned over.
    EXPECT_NE(sky.fLineColourInverted.red, sky.fLineColour.red);

    TConstellationOptions info;
    info.SetInfoDefaults();
    EXPECT_FALSE(info.fShown);
    EXPECT_FALSE(info.fAltDisplay);
    EXPECT_TRUE(info.fShowBoundaries);
    EXPECT_EQ(info.fFontFace->GetFontSpecSize(), 20);
}

TEST_F(ConstellationOptions, EveryFieldTravelsAtTheCurrentVersionIn27BytesAfterTheCommonPart)
{
    TConstellationOptions written;
    Unusual(written);
    SInt32 tail = 0;
    auto read = RoundTrip(written, 20, &tail);
    // Reader and writer could agree on a changed layout and still pass the other checks; the fixed
    // length catches a field that was added, dropped or resized.
    EXPECT_EQ(tail, 27);
    EXPECT_TRUE(read->fShown);
    EXPECT_FALSE(read->fAltDisplay);
    EXPECT_FALSE(read->fLatinNames);
    EXPECT_TRUE(read->fCommonNames);
    EXPECT_TRUE(read->fShowBoundaries);
    EXPECT_FALSE(read->fShowLines);
    EXPECT_FALSE(read->fFirstLineSet);
    EXPECT_TRUE(read->fZodiacOnly);
    EXPECT_TRUE(read->fShowPictures);
    EXPECT_EQ(read->fPictureQuality, 1);
    EXPECT_EQ(read->fPictureBrightness, 0x4000);
    EXPECT_EQ(read->fLineColour.green, 2000);
    EXPECT_EQ(read->fBoundaryColour.red, 60000);
    // The twins are made again from what was read.
    EXPECT_EQ(read->fLineColourInverted.red, written.fLineColourInverted.red);
    EXPECT_EQ(read->fBoundaryColourInverted.blue, written.fBoundaryColourInverted.blue);
    EXPECT_EQ(read->fOptionClassID, kConstellationOptionsID);
    EXPECT_EQ(read->fLayerSerial, kConstellationSerial);
}

TEST_F(ConstellationOptions, OlderFormsCarryTheNamesFlagThemselvesAndVersionFiveHasNoPictures)
{
    TConstellationOptions written;
    Unusual(written);
    written.fAltDisplay = true;
    // Version 7: the names flag right after the common part, which has
    // none yet.
    auto seven = RoundTrip(written, 7);
    EXPECT_TRUE(seven->fAltDisplay);
    EXPECT_TRUE(seven->fShowPictures);
    EXPECT_EQ(seven->fPictureQuality, 1);
    EXPECT_EQ(seven->fPictureBrightness, 0x4000);

    // Version 5: the pictures did not exist; the name colour stands where
    // they came later, and the common part holds no colour.
    auto five = RoundTrip(written, 5);
    EXPECT_TRUE(five->fAltDisplay);
    EXPECT_FALSE(five->fShowPictures);
    EXPECT_EQ(five->fPictureQuality, 3);
    // A new record starts at 0x8000, so the reader itself must set the full 0x10000 for a form
    // stored without pictures.
    EXPECT_EQ(five->fPictureBrightness, 0x10000);
    EXPECT_EQ(five->fColour.blue, 0x9ABC);
    EXPECT_TRUE(five->fZodiacOnly);
    EXPECT_EQ(five->fBoundaryColour.green, 50000);
}

TEST_F(ConstellationOptions, AnOptionListMakesTheWholeRecordByItsClassID)
{
    RegisterOptionClass(kConstellationOptionsID, CreateConstellationOptionsStream);
    TConstellationOptions written;
    Unusual(written);
    LHandleStream stream;
    written.WriteOptions(&stream, kCurrentDocumentVersion);
    // A value behind the record: reading it back intact below proves that the creator took the
    // whole record and no more.
    stream.WriteInt32(0x5A5A5A5A);
    stream.MoveMarker(0, kStreamFromStart);
    std::unique_ptr<TOption> read(MakeOptionByClassID(ReadClassID(&stream), &stream));
    auto* record = dynamic_cast<TConstellationOptions*>(read.get());
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->fZodiacOnly);
    EXPECT_EQ(stream.ReadInt32(), 0x5A5A5A5A);

    TConstellationOptions copy;
    copy.CopyOptions(*record);
    EXPECT_TRUE(copy.fShown);
    EXPECT_TRUE(copy.fShowPictures);
    EXPECT_EQ(copy.fBoundaryColourInverted.red, record->fBoundaryColourInverted.red);
}

TEST_F(ConstellationOptions, TheShowCommandIsMarkedAndTheFigureCommandEnabled)
{
    TConstellationOptions record;
    Boolean enabled = false, usesMark = false;
    // Starts at a value no answer uses, so the 0 expected below must have been written by the
    // call.
    UInt16 mark = 99;
    record.GetOptionCommandStatus(nullptr, cmd_ShowConstellations, enabled, usesMark, mark, nullptr);
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(usesMark);
    EXPECT_EQ(mark, 0);
    EXPECT_TRUE(record.HandleOptionCommand(nullptr, cmd_ShowConstellations));
    EXPECT_TRUE(record.fShown);
    record.GetOptionCommandStatus(nullptr, cmd_ShowConstellations, enabled, usesMark, mark, nullptr);
    EXPECT_EQ(mark, 18);
    // Cleared so that the next call has to enable the command itself and cannot pass on the
    // earlier answer.
    enabled = false;
    record.GetOptionCommandStatus(nullptr, cmd_WriteFigureFile, enabled, usesMark, mark, nullptr);
    EXPECT_TRUE(enabled);
    // enabled is still true from the command before, so an unknown command must be switched off
    // actively, not just left alone.
    record.GetOptionCommandStatus(nullptr, 5201, enabled, usesMark, mark, nullptr);
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(record.HandleOptionCommand(nullptr, 5201));
}

TEST(ConstellationColours, PaperAndChartsTakeBlackOrTheInvertedTwins)
{
    TConstellationOptions options;
    options.SetLineColour(RGBColor{0xFFFF, 0, 0});
    options.SetBoundaryColour(RGBColor{0, 0xFFFF, 0});
    options.fColour = RGBColor{0, 0, 0xFFFF};
    // Unlike fColour and black, so the cases can tell which field the names were taken from.
    options.fChartColour = RGBColor{1, 2, 3};
    const RGBColor highlight{0x1111, 0x2222, 0x3333};
    const RGBColor black{0, 0, 0};
    // Printing without colour gives black in both the options and the highlight mode. Charts and
    // colour paper share the inverted twins for lines and boundaries but take the names from
    // fChartColour. A highlight on screen recolours boundaries and names and leaves the lines in
    // their own colour.
    const struct {
        const char* what;
        UInt8 mode;
        Boolean printing, inColour, chart;
        Boolean set;
        RGBColor lines, boundaries, names;
    } cases[] = {
        {"screen", colourMode_Options, false, false, false, true, options.fLineColour, options.fBoundaryColour,
         options.fColour},
        {"chart", colourMode_Options, false, false, true, true, options.fLineColourInverted,
         options.fBoundaryColourInverted, options.fChartColour},
        {"paper in colour", colourMode_Options, true, true, false, true, options.fLineColourInverted,
         options.fBoundaryColourInverted, options.fChartColour},
        {"paper in black", colourMode_Options, true, false, false, true, black, black, black},
        {"highlight black", colourMode_Highlight, true, false, false, true, black, black, black},
        {"highlight", colourMode_Highlight, false, false, false, true, options.fLineColour, highlight, highlight},
        {"caller's", colourMode_Caller, false, false, true, false, black, black, black},
    };
    for (const auto& c : cases) {
        const TConstellationColours got =
            ChooseConstellationColours(options, c.mode, c.printing, c.inColour, c.chart, highlight);
        EXPECT_EQ(got.set, c.set) << c.what;
        // With set false the caller keeps its own colours and the three returned ones carry no
        // meaning, so they are not compared.
        if (!c.set)
            continue;
        EXPECT_EQ(got.lines, c.lines) << c.what;
        EXPECT_EQ(got.boundaries, c.boundaries) << c.what;
        EXPECT_EQ(got.names, c.names) << c.what;
    }
}

TEST(ConstellationBoundaryEdges, ParallelsGoTheShortWayInFiveDegreeSteps)
{
    const struct {
        double from, to;
        std::vector<double> through;
    } cases[] = {
        {350, 10, {350, 355, 0, 5, 10}},
        {10, 350, {350, 355, 0, 5, 10}},   // stepped from the western end
        {100, 120, {100, 105, 110, 115, 120}},
        {100, 101, {100, 101}},
    };
    // From 350 to 10 the short way is 20 degrees across zero, which makes four steps and five
    // points. An arc shorter than one step, such as 100 to 101, keeps just its two ends.
    for (const auto& c : cases) {
        const std::vector<TFixedVector> points = BoundaryEdgePoints(Direction(c.from, 20), Direction(c.to, 20));
        ASSERT_EQ(points.size(), c.through.size()) << c.from << " to " << c.to;
        for (size_t i = 0; i < points.size(); ++i) {
            // remainder folds the difference into -180 to 180, so a point at 359.999 counts as
            // 0.001 away from 0 and not as almost a full turn.
            const double off = std::remainder(RightAscension(points[i]) - c.through[i], 360.0);
            EXPECT_NEAR(off, 0, 0.01) << c.from << " to " << c.to << " #" << i;
            // A great circle from 350 to 10 would climb from Dec 20 to about 20.28 at its middle,
            // far more than these 4 fixed-point units.
            EXPECT_NEAR(points[i].z, points[0].z, 4) << "stays on its parallel";
        }
    }
}

TEST(ConstellationBoundaryEdges, MeridiansTakeOnePieceMorePerFiveDegreesUpToSix)
{
    // The number of pieces is the length divided by 5, rounded down, plus one, and at most 6;
    // there is one point more than pieces. So 22 and 24 degrees both give 5 pieces and 6 points,
    // while 40 would give 9 pieces and is held to 6, with 7 points.
    const struct {
        double length;
        size_t points;
    } cases[] = {{3, 2}, {7, 3}, {12, 4}, {18, 5}, {22, 6}, {24, 6}, {40, 7}};
    for (const auto& c : cases) {
        const std::vector<TFixedVector> points = BoundaryEdgePoints(Direction(30, -10), Direction(30, -10 + c.length));
        ASSERT_EQ(points.size(), c.points) << c.length;
        // Only the points between the ends are computed ones. The middle of a straight chord over
        // 40 degrees lies cos 20 = 0.94 from the origin, which the length check tells from a point
        // on the sphere.
        for (size_t i = 1; i + 1 < points.size(); ++i) {
            EXPECT_NEAR(RightAscension(points[i]), 30, 0.01);
            // Back on the sphere, not on the chord.
            EXPECT_NEAR(TVector(points[i]).VectorLength(), 1.0, 1e-6);
        }
    }
}

// A handler list the selections of documents find their constellation
// data in, with the data folder's resources open.
class ConstellationsOfTheDataFolder : public testing::Test {
protected:
    ConstellationsOfTheDataFolder() : fHandler(new TConstellationLayerHandler)
    {
        fHandlers.AddHandler(fHandler, false);
        // The earlier list is kept, since the global is shared with other tests in the program.
        fBefore = gHandlersWithoutApplication;
        gHandlersWithoutApplication = &fHandlers;
        RegisterSelectionClass(kConstellationSelectionClassID, CreateConstellationSelectionStream);
    }
    // This runs before the members are destroyed, so the global does not point at a dead
    // fHandlers.
    ~ConstellationsOfTheDataFolder() override { gHandlersWithoutApplication = fBefore; }

    TConstellationData* Data() const { return fHandler->GetConstellationData(); }

    // Reads a stored object from the start the way a document does: first its class ID, then the
    // object made by the creator registered for it. The result is null when the creator refuses
    // the record, and the marker then stands where the creator left it.
    static std::unique_ptr<TSelection> ReadBack(LHandleStream& stream)
    {
        stream.MoveMarker(0, kStreamFromStart);
        const OSType classID = ReadClassID(&stream);
        return std::unique_ptr<TSelection>(static_cast<TSelection*>(MakeObjectByClassID(classID, &stream)));
    }

    DataFolderResources fResources;
    TQuietHandlerList fHandlers;
    TConstellationLayerHandler* fHandler;   // the list's
    TLayerHandlerList* fBefore;
};

TEST_F(ConstellationsOfTheDataFolder, SelectionsOfOneNumberAreEqualWhateverTheirData)
{
    ASSERT_NE(Data(), nullptr);
    const TConstellationSelection orion(ORI, Data());
    EXPECT_TRUE(orion.Equals(TConstellationSelection(ORI, nullptr)));
    EXPECT_FALSE(orion.Equals(TConstellationSelection(PEG, Data())));
    // The constellation number fills the low bits under a fixed upper half, so number 59 would
    // give 0x4353003B.
    EXPECT_EQ(orion.GetIdentifier(), SInt32(0x43530000 | ORI));
    Str255 name{};
    const_cast<TConstellationSelection&>(orion).GetName(name, nullptr);
    // A Str255 holds its length in byte 0 and its text from byte 1 on, without a closing zero to
    // rely on.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(name + 1), name[0]), "Orion");
    const_cast<TConstellationSelection&>(orion).GetKindName(name);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(name + 1), name[0]), "Constellation");
    TFixedVector position{};
    const_cast<TConstellationSelection&>(orion).GetPosition(nullptr, position, 0);
    EXPECT_EQ(position.x, Data()->GetConstellationCentre(ORI).x);
}

TEST_F(ConstellationsOfTheDataFolder, AStoredSelectionComesBackWithTheHandlersData)
{
    for (SInt16 version : {5, 20}) {
        TestSupport::DocumentVersion stored(version);
        LHandleStream stream;
        TConstellationSelection(VUL, Data()).Write(&stream);
        std::unique_ptr<TSelection> read = ReadBack(stream);
        ASSERT_NE(read, nullptr) << version;
        EXPECT_EQ(stream.GetMarker(), stream.GetLength());
        auto* back = dynamic_cast<TConstellationSelection*>(read.get());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetConstellation(), VUL);
        // A pointer cannot come out of a stream; the data is looked up again through the handler
        // list that the fixture installed.
        EXPECT_EQ(back->GetData(), Data());
    }
}

TEST_F(ConstellationsOfTheDataFolder, AStoredSelectionIsRefusedAfterItsRecordWithoutDataOrBeyondTheLast)
{
    LHandleStream beyond;
    // One above 88, the last constellation number.
    TConstellationSelection(89, Data()).Write(&beyond);
    beyond.WriteInt32(0x5A5A5A5A);
    EXPECT_EQ(ReadBack(beyond), nullptr);
    // Even a refused selection has to be read to its end, or whatever follows it in the document
    // would be read from the wrong place.
    EXPECT_EQ(beyond.ReadInt32(), 0x5A5A5A5A);

    // Without a handler list no constellation data can be found for the selection. The fixture's
    // destructor sets the global back.
    gHandlersWithoutApplication = nullptr;
    LHandleStream orphan;
    TConstellationSelection(ORI, Data()).Write(&orphan);
    orphan.WriteInt32(0x5A5A5A5A);
    EXPECT_EQ(ReadBack(orphan), nullptr);
    EXPECT_EQ(orphan.ReadInt32(), 0x5A5A5A5A);
}

// Matches where the text looked for occurs in the candidate.
class TTextRequest : public TFindRequest {
public:
    explicit TTextRequest(std::string text) : fText(std::move(text)) {}
    SInt16 GetChosenKind() const override { return kFindAllKindsItem; }
    // Candidates arrive in upper case and are compared as they are, so the text looked for must be
    // upper case too; "Orion" would match nothing.
    Boolean MatchesSearchText(const LString& upperCased) const override
    {
        const std::string candidate(reinterpret_cast<const char*>(upperCased.ConstTextPtr()), upperCased.Length());
        return candidate.find(fText) != std::string::npos;
    }
    std::string GetSearchText() const override { return fText; }

private:
    std::string fText;
};

TEST_F(ConstellationsOfTheDataFolder, FindGoesOnToTheLastThenAnswersNoneOnceAndStartsAgain)
{
    std::unique_ptr<TLayer> layer(fHandler->MakeLayer(nullptr));
    auto& constellations = static_cast<TConstellationLayer&>(*layer);
    constellations.ResetSearch();
    // Every Latin name holds a vowel: each call finds the next number.
    TTextRequest any("A");
    // The search position belongs to the shared data, not the layer, and names the next number to
    // try: at 87 the first call still answers 87. After 88 comes 89, which means none, and the
    // search starts again at 0.
    Data()->fSearchPosition = 87;
    EXPECT_EQ(constellations.FindNextNumber(any), 87);
    EXPECT_EQ(constellations.FindNextNumber(any), 88);
    EXPECT_EQ(constellations.FindNextNumber(any), 89);
    EXPECT_EQ(constellations.FindNextNumber(any), 0);
}

TEST_F(ConstellationsOfTheDataFolder, FindKnowsTheTenAsterismNames)
{
    std::unique_ptr<TLayer> layer(fHandler->MakeLayer(nullptr));
    auto& constellations = static_cast<TConstellationLayer&>(*layer);
    const struct {
        const char* name;
        UInt8 constellation;
    } cases[] = {
        {"NORTHERN CROSS", CYG}, {"KEYSTONE", HER},     {"ORION'S BELT", ORI},  {"SQUARE OF PEGASUS", PEG},
        {"GREAT SQUARE", PEG},   {"CIRCLET", PSC},      {"TEAPOT", SGR},        {"BIG DIPPER", UMA},
        {"PLOUGH", UMA},         {"LITTLE DIPPER", UMI},
    };
    for (const auto& c : cases) {
        // The position outlasts a request, so without the reset a name could lie behind the point
        // where the search goes on.
        constellations.ResetSearch();
        TTextRequest request(c.name);
        EXPECT_EQ(constellations.FindNextNumber(request), c.constellation) << c.name;
        // Going on with the same text must find nothing more, so the name leads to one
        // constellation only.
        EXPECT_EQ(constellations.FindNextNumber(request), 89) << c.name;
    }
    // Names are searched only in the forms the labels show.
    constellations.ResetSearch();
    TTextRequest latin("CASSIOPEIA");
    EXPECT_EQ(constellations.FindNextNumber(latin), CAS);
    constellations.GetOptions().fLatinNames = false;
    constellations.ResetSearch();
    EXPECT_EQ(constellations.FindNextNumber(latin), 89);
}

} // namespace

TEST_F(ConstellationsOfTheDataFolder, ALayerShowsEachNameInTheFormsItsOptionsAskForNow)
{
    // A layer keeps the names it has made: after one form it must show the
    // next as a layer that never showed a name does.
    constexpr UInt8 kOrion = 59;
    constexpr SInt16 kWidth = 300, kHeight = 120;
    TStereographicProjection projection(VPoint{kHeight, kWidth}, 0.0, 0.0, 1500.0, nullptr);
    const TFixedVector centre = Data()->GetConstellationCentre(kOrion);
    // The small picture shows little of the sky, so the view is centred on the constellation whose
    // label is to appear.
    projection.CentreOnVector(kEquatorJ2000Frame, &centre, false);
    TScene scene;
    scene.fProjector = &projection;
    TestSupport::TTargetInPass target(kPixelFormatBGRA, kWidth, kHeight);
    ASSERT_TRUE(target.IsMade());
    // Draws the labels of a layer in one choice of forms on a cleared target and returns the
    // pixels. Both layers use the same target, so a picture has to be copied out before the next
    // is drawn.
    const auto image = [&](TConstellationLayer& layer, Boolean latin, Boolean common) {
        TConstellationOptions& options = layer.GetOptions();
        options.fAltDisplay = true;
        options.fLatinNames = latin;
        options.fCommonNames = common;
        target.Fill(0);
        // The flag lives in the data that all layers of the handler share, so it is set for each
        // picture and does not depend on what an earlier drawing left.
        Data()->SetDrawingFlag(kOrion, true);
        layer.DrawConstellationLabels(&scene);
        // GDI may hold drawing calls back in a batch; they must be carried out before the pixels
        // are read straight from memory.
        GdiFlush();
        std::vector<UInt32> pixels;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                pixels.push_back(target.Stored(x, y));
        return pixels;
    };
    std::unique_ptr<TConstellationLayer> shown(static_cast<TConstellationLayer*>(fHandler->MakeLayer(nullptr)));
    // The first form returns at the end, so names kept from the forms between would show there as
    // well.
    const struct {
        Boolean latin, common;
    } forms[] = {{true, false}, {false, true}, {true, true}, {true, false}};
    for (const auto& form : forms) {
        std::unique_ptr<TConstellationLayer> fresh(static_cast<TConstellationLayer*>(fHandler->MakeLayer(nullptr)));
        const std::vector<UInt32> expected = image(*fresh, form.latin, form.common);
        // Two blank pictures would also be equal. The target still holds the fresh layer's picture
        // here; the next line draws over it.
        EXPECT_GT(target.CountNot(0), 0);
        // Compared as a whole, so a failure prints the form and not 36000 pixels.
        EXPECT_TRUE(image(*shown, form.latin, form.common) == expected) << form.latin << form.common;
    }
}
