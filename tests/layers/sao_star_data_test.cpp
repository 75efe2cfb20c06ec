// The SAO star reader: its names block with bad locators and lengths, Find
// by Greek letter and constellation, by proper name and by SAO number, the
// pick of the nearest star, the labels and spectral texts of its stars, the
// 'SSel' selection's stored form, and the loading of kind-0 files.
#include "layers/TSAOStarData.h"

#include "core/LFileStream.h"
#include "core/LHandleStream.h"
#include "astronomy/OrbitalElements.h"
#include "core/UClassRegistry.h"
#include "layers/DamagedDataFiles.h"
#include "layers/StarLabels.h"
#include "layers/TStarLayer.h"
#include "layers/TStarOptions.h"
#include "layers/TStarSelection.h"
#include "layers_fixture.h"
#include "renderer/TProjector.h"
#include "sao_star_file.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "support/assertion_capture.h"
#include "support/fake_find_request.h"
#include "support/menu_handle.h"
#include "support/stream_bytes.h"
#include "toolbox/TbByteOrder.h"
#include "toolbox/TbMenus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

using namespace LayerTests;
using StarTests::TSAOFileBuilder;
using StarTests::TTestStar;
using TestSupport::AssertionCollector;

namespace {

// Gives a text even for null, so a search that finds nothing shows up as a failed comparison and
// not as a crash. Byte 0 of the Str255 is the length and the characters start at 1.
std::string NameOf(TSelection* selection)
{
    if (selection == nullptr)
        return "(none)";
    Str255 name;
    selection->GetName(name, nullptr);
    return std::string(reinterpret_cast<const char*>(name + 1), name[0]);
}

// Answers 0 for null as well as for a selection of another class, since dynamic_cast gives null in
// both cases. It merely borrows the pointer; a temporary unique_ptr in the caller lives until the
// full expression ends.
SInt32 NumberOf(TSelection* selection)
{
    auto* star = dynamic_cast<TSAOSelection*>(selection);
    return star != nullptr ? SAORecord::SAONumber(star->GetStarRecord().data()) : 0;
}

class SAOStarDataTest : public ::testing::Test {
protected:
    // Called for its side effect, with the result dropped: it takes away reports left by earlier
    // tests, because tests here expect an exact number of damaged files.
    void SetUp() override { TakeDamagedDataFiles(); }

    // Orion's two brightest, a named faint star elsewhere, and unnamed ones.
    TSAOFileBuilder OrionFile()
    {
        TSAOFileBuilder builder;
        builder.Add(StarTests::Betelgeuse());
        builder.Add(StarTests::Rigel());
        // The names are tab-separated: proper name, Bayer letter, Flamsteed number and a one-byte
        // constellation code. The first two are empty here. The literal is wrapped in std::string
        // because adding a char to a bare literal would move the pointer instead of appending.
        builder.Add({10.0, 41.0, 440, 10, 5, 36000, std::string("\t\t33\t") + char(100)});   // 33 And
        builder.Add({88.5, 7.0, 800, 50, 60, 113200, ""});
        // The last number is the SAO number; -999 marks a star that has none.
        builder.Add({200.0, -60.0, 900, 0, -999, -999, ""});
        return builder;
    }

    // The handler owns the reader, and the returned reference holds until Reopen replaces the
    // handler. Calls add up: a second Open leaves the first file's stars in place, and the counter
    // gives each file its own name.
    TSAOStarData& Open(const StarTests::FileBytes& bytes)
    {
        const std::string name = "SAO " + std::to_string(++fFiles) + ".ssd";
        fFolder.Write(name, bytes);
        auto data = std::make_unique<TSAOStarData>(std::unique_ptr<LFileStream>(fFolder.Open(name)));
        // Taken before the move, after which `data` is null.
        TSAOStarData& reader = *data;
        fHandler->AddStarData(std::move(data));
        return reader;
    }

    // A new handler and layer on the bytes alone.
    void Reopen(const StarTests::FileBytes& bytes)
    {
        // The layer was built with a pointer to the handler, so it has to go first. The next call
        // of Layer() makes a new one on the new handler.
        fLayer.reset();
        fHandler = std::make_unique<TStarLayerHandler>();
        Open(bytes);
    }

    // Made on first use, and the menu item is set just at that moment. A test that wants another
    // value must therefore set it after the first call, as the Find test does with -1.
    TStarLayer& Layer()
    {
        if (!fLayer) {
            fLayer = std::make_unique<TStarLayer>(&fSituation, fHandler.get());
            fHandler->fFindMenuItem = 3;   // the Find window's kind pop-up has the stars
        }
        return *fLayer;
    }

    // The next star the layer's Find answers for the text; owned by the test.
    std::unique_ptr<TSelection> Next(const std::string& text)
    {
        // A new request is made for each call, yet repeated calls go on from the last match,
        // because the position is not kept in the request. Start a new search with ResetSearch.
        TestSupport::TFakeFindRequest request(text, kFindAllKindsItem);
        return std::unique_ptr<TSelection>(Layer().FindNext(request));
    }

    DataFolderResources fResources;
    PlanetDataTests::ScratchFolder fFolder;
    TSituation fSituation;
    // Declared after the folder and the situation but before the layer. Members are destroyed in
    // reverse, so the layer goes before the handler it points to, and the handler's open files go
    // before their folder.
    std::unique_ptr<TStarLayerHandler> fHandler = std::make_unique<TStarLayerHandler>();
    std::unique_ptr<TStarLayer> fLayer;
    int fFiles = 0;
};

} // namespace

// Each text is asked for once more than it has matches, so extra answers fail too: ORION must give
// 113271, then 131907, then null. An empty list means that the very first call finds nothing.
TEST_F(SAOStarDataTest, FindTakesGreekLettersConstellationsNamesAndNumbers)
{
    Open(OrionFile().Build());
    const struct {
        const char* text;
        std::vector<SInt32> found;   // SAO numbers, in order, then none
    } cases[] = {
        {"ALPHA ORION", {113271}},
        {"ALPHA ORIONIS", {113271}},
        {"BETA ORI", {131907}},
        {"ORION", {113271, 131907}},       // a constellation alone: its stars in turn
        {"BETELGEUSE", {113271}},
        {"RIG", {131907}},
        {"33 ANDROMEDA", {36000}},         // a Flamsteed number in its constellation
        {"SAO 113271", {113271}},
        {"SAO 113200", {113200}},          // an unnamed star by its number
        {"ALPHA XYZ", {}},                 // a letter with text but no constellation
        {"ALPHABET", {}},                  // no letter inside a word
        {"SAO 999", {}},
    };
    for (const auto& c : cases) {
        Layer().ResetSearch();
        for (SInt32 number : c.found)
            EXPECT_EQ(NumberOf(Next(c.text).get()), number) << c.text;
        EXPECT_EQ(Next(c.text), nullptr) << c.text << " finds no more";
    }
    // Set after Layer() has run, so it is not overwritten with 3. The text matched above, so the
    // null can only come from the menu item.
    fHandler->fFindMenuItem = -1;
    Layer().ResetSearch();
    EXPECT_EQ(Next("ALPHA ORION"), nullptr) << "the Find window chose no stars";
}

// Files of the older layout find their named stars as well: the names lead
// to their records through the older chunk index.
TEST_F(SAOStarDataTest, AnOlderFileFindsItsStarsByNameAndNumber)
{
    // The same two named stars and one unnamed star as in the current layout, so the expected
    // numbers differ in nothing but the way the records are reached.
    TSAOFileBuilder builder(TestSupport::ChunkedLayout{0, 114, 1000});
    builder.Add(StarTests::Betelgeuse());
    builder.Add(StarTests::Rigel());
    builder.Add({88.5, 7.0, 800, 50, 60, 113200, ""});
    Open(builder.Build());
    const struct {
        const char* text;
        SInt32 found;
    } cases[] = {{"ALPHA ORION", 113271}, {"RIGEL", 131907}, {"SAO 113200", 113200}};
    for (const auto& c : cases) {
        Layer().ResetSearch();
        EXPECT_EQ(NumberOf(Next(c.text).get()), c.found) << c.text;
    }
}

TEST_F(SAOStarDataTest, TheStarsJoinTheFindWindowsKindPopupUnderTheirName)
{
    Handle menu = TestSupport::MenuHandle("Kinds", {"All", "Deep Sky"});
    fHandler->AppendToFindMenu(menu);
    // The menu starts with two items, so the appended one is number 3. The handler remembers that
    // number, and a request must carry it, or the item for all kinds, for the stars to be
    // searched.
    EXPECT_EQ(fHandler->fFindMenuItem, 3);
    EXPECT_EQ(TbCountMenuItems(menu), 3);
    Str255 text{};
    TbGetMenuItemText(menu, 3, text);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(text + 1), text[0]), "Stars");
    // The menu can go already: the searches below need the item number and not the handle.
    TbDisposeHandle(menu);
    Open(OrionFile().Build());
    TestSupport::TFakeFindRequest stars("ALPHA ORION", 3);
    EXPECT_EQ(NumberOf(std::unique_ptr<TSelection>(Layer().FindNext(stars)).get()), 113271);
    TestSupport::TFakeFindRequest planets("ALPHA ORION", 2);
    Layer().ResetSearch();
    EXPECT_EQ(std::unique_ptr<TSelection>(Layer().FindNext(planets)), nullptr) << "another kind chosen";
}

// Removes the names from the one star but keeps its number, so the search by name must fail while
// the search by number reads the star record itself. With no name to show, the selection falls
// back on its SAO number.
TEST_F(SAOStarDataTest, AFileWithoutNamesStillFindsItsStarsByNumber)
{
    TSAOFileBuilder builder;
    TTestStar unnamed = StarTests::Betelgeuse();
    unnamed.names.clear();
    builder.Add(unnamed);
    Open(builder.Build());
    Layer().ResetSearch();
    EXPECT_EQ(Next("BETELGEUSE"), nullptr);
    // Needed between the two searches: the search by number belongs to the first call after a
    // reset, so without this line the next text would find nothing.
    Layer().ResetSearch();
    std::unique_ptr<TSelection> found = Next("SAO 113271");
    EXPECT_EQ(NumberOf(found.get()), 113271);
    EXPECT_EQ(NameOf(found.get()), "SAO 113271");
}

// Locators outside the block and negative lengths give no text and end a
// walk; a record that points outside its cell finds no star.
TEST_F(SAOStarDataTest, DamagedNamesGiveEmptyTextsAndEndTheSearch)
{
    StarTests::FileBytes aux;
    StarTests::FileBytes bytes = OrionFile().Build(&aux);
    // The names block as a string, to find where Betelgeuse's text stands. Its record starts 8
    // bytes before the text, with the star's offset in the first two bytes and a length at byte 6;
    // if the text stood at 8, the record would start at 0.
    const std::string auxText(aux.begin(), aux.end());
    ASSERT_NE(auxText.find("Betelgeuse"), std::string::npos);
    // Betelgeuse's names record, in the file.
    const size_t auxStart = TbBigEndian::ReadU32(&bytes[104]) + auxText.find("Betelgeuse") - 8;

    TSAOStarData& data = Open(bytes);
    UInt8 star[36] = {};
    // The locator sits at byte 20 of the star record. The block's size is the first offset outside
    // it, so this is the smallest value that must be turned down.
    TbBigEndian::WriteU32(star + 20, UInt32(aux.size()));   // just past the end
    AssertionCollector reports;
    EXPECT_EQ(data.GetStarText(star), "");
    TbBigEndian::WriteU32(star + 20, UInt32(-5));
    EXPECT_EQ(data.GetStarText(star), "");
    // Exactly one report for two bad locators: the one past the end gives an empty text quietly,
    // while the negative one also trips the assertion.
    EXPECT_EQ(reports.Count("!(starNameIndex >= 0)"), 1u);

    // The first record's offset now lies past its cell's records.
    StarTests::FileBytes badOffset = bytes;
    // Records are 36 bytes long, so 1800 points at the fifty-first record of the cell. The whole
    // file has five stars, so no cell reaches that far.
    TbBigEndian::WriteU16(&badOffset[auxStart], 36 * 50);
    Reopen(badOffset);
    Layer().ResetSearch();
    EXPECT_EQ(Next("BETELGEUSE"), nullptr);

    // A negative length ends the walk: nothing after it is found.
    StarTests::FileBytes badLength = bytes;
    // Stored in 16 bits, -2 becomes 65534, and a reader that took the length as unsigned would
    // jump far ahead instead of stopping. Rigel was added after Betelgeuse, so its names lie
    // behind the break.
    TbBigEndian::WriteU16(&badLength[auxStart + 6], UInt16(-2));
    Reopen(badLength);
    Layer().ResetSearch();
    EXPECT_EQ(Next("RIGEL"), nullptr);
    // There is no reset before this call, and that is the point: the walk has ended, and the
    // number search is not started a second time, although the star is in the file.
    EXPECT_EQ(NumberOf(Next("SAO 131907").get()), 0) << "the number search ran with the first call";
}

TEST_F(SAOStarDataTest, NamesOutsideTheFileRefuseIt)
{
    StarTests::FileBytes bytes = OrionFile().Build();
    // The word behind the block's start offset is set to the size of the whole file, which no
    // block starting further in could fit.
    TbBigEndian::WriteU32(&bytes[108], UInt32(bytes.size()));
    // Written directly and not through Open, because the constructor is expected to throw and no
    // reader must reach the handler.
    fFolder.Write("Bad.ssd", bytes);
    AssertionCollector reports(true);
    EXPECT_THROW(TSAOStarData(std::unique_ptr<LFileStream>(fFolder.Open("Bad.ssd"))), ExceptionCode);
    const std::vector<std::string> damaged = TakeDamagedDataFiles();
    // An ASSERT, since the next line reads the first entry.
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_NE(damaged[0].find("Bad.ssd"), std::string::npos);
}

// The stars are placed by asking the projector which direction lies under a pixel, so the expected
// hits don't depend on where the view happens to look.
TEST_F(SAOStarDataTest, TheHitTestAnswersTheStarUnderThePoint)
{
    TScene scene;
    scene.fSituation = &fSituation;
    TStereographicProjection projector{VPoint{600, 800}, 0.3, 1.0, 1000.0, fSituation.fLocalizer};
    scene.fProjector = &projector;
    // Betelgeuse where the view shows the point, a fainter star 3 pixels
    // away.
    const auto starAt = [&](TTestStar star, QDPoint point) {
        TFixedVector d(0, 0, 0);
        EXPECT_TRUE(projector.UnprojectPoint(4, point, &d));
        // The components are fixed-point numbers in which 2147483647 stands for 1, so the division
        // gives a unit vector that atan2 and asin can work with.
        const double x = d.x / 2147483647.0, y = d.y / 2147483647.0, z = d.z / 2147483647.0;
        // atan2 answers from -180 to 180 degrees, while right ascension runs from 0 to 360: a
        // direction at -90 becomes 270.
        star.raDegrees = std::atan2(y, x) * 180 / std::numbers::pi + (y < 0 ? 360 : 0);
        star.decDegrees = std::asin(z) * 180 / std::numbers::pi;
        return star;
    };
    TSAOFileBuilder builder;
    builder.Add(starAt(StarTests::Betelgeuse(), QDPoint{300, 400}));
    // Only three pixels from the bright star, so the cases show that the nearer star wins and not
    // the brighter. The point 300,404 is four pixels from Betelgeuse but one from this star and
    // answers 5555; 340,400 is about forty from both and answers none.
    builder.Add(starAt({0, 0, 600, 50, 60, 5555, ""}, QDPoint{300, 403}));
    Open(builder.Build());
    const struct {
        QDPoint point;
        SInt32 found;
    } cases[] = {{{300, 400}, 113271}, {{301, 399}, 113271}, {{300, 404}, 5555}, {{340, 400}, 0}};
    for (const auto& c : cases) {
        // Set by the call in both outcomes: kNoHitDistance for a miss, otherwise an angle, which
        // is compared with that of three pixels.
        SInt32 distance = 0;
        std::unique_ptr<TSelection> hit(Layer().FindObjectAt(&scene, c.point, distance));
        EXPECT_EQ(NumberOf(hit.get()), c.found) << c.point.v << "," << c.point.h;
        if (c.found == 0)
            EXPECT_EQ(distance, kNoHitDistance);
        else
            EXPECT_LT(distance, projector.fFixedPixelAngle * 3);
    }
    // The projector is declared after the scene and so is destroyed before it; the pointer is
    // cleared so that the scene doesn't end with a dangling one.
    scene.fProjector = nullptr;
}

// --- Labels and texts ----------------------------------------------------------

TEST(StarLabels, TabFieldsStandardAndCustomLabels)
{
    DataFolderResources resources;
    std::string field;
    // Positions count from 1, and the result is where the next field would start. "abc" gives 1 +
    // 3 + 1 = 5 although no tab follows, so a result beyond the text means that there are no more
    // fields. In "ab\tcd" the second field starts at 4.
    EXPECT_EQ(GetTabField("abc", 1, field), 5);
    EXPECT_EQ(field, "abc");
    EXPECT_EQ(GetTabField("ab\tcd", 1, field), 4);
    EXPECT_EQ(field, "ab");
    EXPECT_EQ(GetTabField("ab\tcd", 4, field), 7);
    EXPECT_EQ(field, "cd");

    const std::string orion(1, char(159));
    const std::string all = "Betelgeuse\ta\t58\t" + orion;
    // kNone passes no options at all, kStandard passes options with standard labels, and kCustom
    // lets the five switches choose the parts. The switches in kNone rows therefore have no
    // effect.
    enum Style { kNone, kStandard, kCustom };
    const struct {
        std::string text;
        SInt32 sao;
        Style style;
        bool proper, bayer, flamsteed, constellation, magnitudes;
        const char* label;
        bool bayerLabel;
    } cases[] = {
        {"", 12345, kNone, false, false, false, false, false, "SAO 12345", false},
        {"", -999, kNone, false, false, false, false, false, "Unnumbered star", false},
        {all, 1, kNone, false, false, false, false, false, "Betelgeuse", false},
        {"\ta\t58\t" + orion, 1, kNone, false, false, false, false, false, "a Orion", true},
        {"\t\t58\t" + orion, 1, kStandard, false, false, false, true, false, "58 Ori", false},
        {"\t\t58\t" + orion, 1, kStandard, false, false, false, false, true, "58 0.50", false},
        {all, 1, kCustom, true, false, false, false, false, "Betelgeuse", false},
        {all, 1, kCustom, true, true, false, true, false, "a Ori (Betelgeuse)", true},
        {all, 1, kCustom, false, true, true, false, true, "a 58 0.50", true},
        {"\t\t\t" + orion, 1, kCustom, false, true, true, true, false, "", false},
    };
    for (const auto& c : cases) {
        TStarOptions options;
        options.fStandardLabels = c.style != kCustom;
        options.fProperNames = c.proper;
        options.fBayerLetters = c.bayer;
        options.fFlamsteedNumbers = c.flamsteed;
        options.fConstellation = c.constellation;
        options.fMagnitudes = c.magnitudes;
        std::string label;
        // Long names go with the rows without options: these spell out "Orion", while the rows
        // with options shorten it to "Ori".
        const bool longNames = c.style == kNone;
        // The magnitude 50 is in hundredths and appears as 0.50. The result tells whether the
        // label starts with a Bayer letter, so it is false for "58 Ori". In the last row a
        // constellation without a letter or number gives no label.
        EXPECT_EQ(BuildStarLabel(50, c.sao, label, c.style == kNone ? nullptr : &options, c.text, longNames),
                  c.bayerLabel)
            << c.label;
        EXPECT_EQ(label, c.label);
    }
}

TEST(StarLabels, SpectralTexts)
{
    DataFolderResources resources;
    const struct {
        UInt8 code;
        const char* start;
    } cases[] = {{5, "WR"}, {28, "B8"}, {65, "K5"}, {72, "M2"}, {99, "C9"}, {100, "WN"}, {104, "WC"}, {112, "P2"},
                 {125, "N5"}, {133, "R3"}, {140, "Ma"}, {143, "Md"}, {146, "M6"}, {155, "Pe"}, {161, "Na"},
                 {172, "MD"}, {255, "  "}};
    // Just the first two characters are compared, because some classes add a description behind
    // the code. The two checks below cover that part: 28 must be longer than "B8", while 112 is
    // "P2" and nothing more.
    for (const auto& c : cases)
        EXPECT_EQ(GetSpectralText(c.code).substr(0, 2), c.start) << int(c.code);
    EXPECT_GT(GetSpectralText(28).size(), 2u) << "classes W to C carry their description";
    EXPECT_EQ(GetSpectralText(112), "P2");
}

// --- Selections -------------------------------------------------------------------

TEST(SAOSelectionStream, RoundTripsFromVersionSixAndRefusesOlderStreams)
{
    DataFolderResources resources;
    // MakeObjectByClassID needs the class to be registered before the first read.
    RegisterSelectionClass(kSAOSelectionClassID, CreateSAOSelectionStream);
    TSAOStarRecord record{};
    const TFixedVector where = StarTests::DirectionOf(88.79292, 7.40694);
    // Fills the record by hand, big-endian as in the file: the direction at 0, 4 and 8, the
    // magnitude at 12, the spectral code at 14 and the SAO number at 24. Code 72 is the "M2"
    // looked for in the kind name below.
    TbBigEndian::WriteU32(record.data(), UInt32(where.x));
    TbBigEndian::WriteU32(record.data() + 4, UInt32(where.y));
    TbBigEndian::WriteU32(record.data() + 8, UInt32(where.z));
    TbBigEndian::WriteU16(record.data() + 12, 50);
    record[14] = 72;
    TbBigEndian::WriteU32(record.data() + 24, 113271);
    const std::string text = std::string("Betelgeuse\ta\t58\t") + char(159);
    const TSAOSelection star(record, text);
    for (SInt16 version : {6, 20}) {
        TestSupport::DocumentVersion stored(version);
        LHandleStream stream;
        star.Write(&stream);
        stream.MoveMarker(0, kStreamFromStart);
        const OSType classID = ReadClassID(&stream);
        std::unique_ptr<TSelection> read(static_cast<TSelection*>(MakeObjectByClassID(classID, &stream)));
        ASSERT_NE(read, nullptr);
        // The whole stream must be used up, names included; otherwise whatever follows the
        // selection in a document would be read from the wrong place.
        EXPECT_EQ(stream.GetMarker(), stream.GetLength());
        auto* back = dynamic_cast<TSAOSelection*>(read.get());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetStarRecord(), record);
        EXPECT_EQ(back->GetAuxText(), text);
        EXPECT_TRUE(back->Equals(star));
        EXPECT_EQ(back->GetIdentifier(), star.GetIdentifier());
        EXPECT_EQ(NameOf(back), "Betelgeuse");
        Str255 kind;
        back->GetKindName(kind);
        EXPECT_NE(std::string(reinterpret_cast<const char*>(kind + 1), kind[0]).find("M2"), std::string::npos);
    }
    // Without a proper name the selection's name is made from the letter and the constellation, in
    // preference to the Flamsteed number 58.
    const TSAOSelection lettered(record, std::string("\ta\t58\t") + char(159));
    // NameOf takes a pointer to non-const; it does no more than ask for the name.
    EXPECT_EQ(NameOf(const_cast<TSAOSelection*>(&lettered)), "Alpha Orion") << "the letter spelt out";

    // Stays in force to the end of the test, so both the write and the refused read run at version
    // 5.
    TestSupport::DocumentVersion old(5);
    LHandleStream stream;
    star.Write(&stream);
    // 113 bytes in all, 36 of them the star record. Without the names the selection can't be
    // rebuilt in full, which is why the reader turns it down.
    EXPECT_EQ(stream.GetLength(), 4 + 2 + 2 + 4 + 36 + 65) << "an older writer leaves the names out";
    stream.MoveMarker(0, kStreamFromStart);
    const OSType classID = ReadClassID(&stream);
    AssertionCollector reports(true);
    try {
        // The delete matters just when the read succeeds against expectation: the object is then
        // freed before the failure is recorded.
        delete static_cast<TSelection*>(MakeObjectByClassID(classID, &stream));
        ADD_FAILURE() << "a version-5 'SSel' was read";
    } catch (ExceptionCode code) {
        EXPECT_EQ(code, err_AssertionFailed);
    }
}

// --- Loading ------------------------------------------------------------------------

TEST_F(SAOStarDataTest, KindZeroFilesGoToTheOneStarHandler)
{
    // The planet file lies in the same folder as the two star files, so the loader has to tell
    // them apart by content; all three carry the same extension.
    fFolder.Write("Planets.ssd", PlanetDataTests::ReadWholeFile(PlanetDataTests::BuiltPlanetFilePath()));
    fFolder.Write("A Stars.ssd", OrionFile().Build());
    fFolder.Write("B Stars.ssd", OrionFile().Build());
    TQuietHandlerList list;
    list.CreateBuiltInHandlers();
    // Has to come before the folder is loaded, because the planet file's orbital elements are made
    // through the registered classes.
    RegisterOrbitalElementClasses();
    ExitSeam seam;
    list.LoadDataFolder(nullptr, 0, 0, FolderPath(fFolder));
    EXPECT_TRUE(list.fMessages.empty());
    auto* stars = dynamic_cast<TStarLayerHandler*>(list.FindHandler(kStarSerial));
    ASSERT_NE(stars, nullptr);
    // Both star files end up as readers of one handler; a handler made per file would leave one
    // entry here.
    EXPECT_EQ(stars->GetStarData().size(), 2u);
    EXPECT_TRUE(TakeDamagedDataFiles().empty());
}

TEST_F(SAOStarDataTest, AnOlderFileIsTakenAsHoldingStarsOfAnyBrightness)
{
    TSAOFileBuilder builder(TestSupport::ChunkedLayout{0, 114, 1000});
    builder.Add(StarTests::Rigel());
    TSAOStarData& data = Open(builder.Build());
    // These limits are fixed for the older layout and not worked out from its stars: it holds just
    // Rigel, yet the range runs from -150 to 32767, the largest 16-bit value, so no star is passed
    // over for its brightness.
    EXPECT_EQ(data.GetBrightestCode(), -150);
    EXPECT_EQ(data.GetFaintCodeForTesting(), 32767);
    TSAOFileBuilder current;
    current.Add(StarTests::Rigel());
    // The same star in the current layout gives its own magnitude, 12 hundredths, so here the
    // limit comes from the file.
    EXPECT_EQ(Open(current.Build()).GetBrightestCode(), 12);
}
