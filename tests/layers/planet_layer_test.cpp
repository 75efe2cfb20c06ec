// The solar-system layer's records and selections: the planet and comet
// option records in every stored version, their show commands, the 'PSel'
// selection in documents old and new, and how the handler and its layers
// hand their three kinds of records back and forth.
#include "planet_data_fixture.h"
#include "astronomy/OrbitalElements.h"
#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TSituationModel.h"
#include "astronomy/TStaticPlanet.h"
#include "astronomy/TTime.h"
#include "core/LFileStream.h"
#include "core/LHandleStream.h"
#include "core/UClassRegistry.h"
#include "core/ULightness.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TPlanetLayer.h"
#include "layers/TPlanetLayerHandler.h"
#include "layers/TPlanetOptionRecords.h"
#include "layers/TPlanetSelection.h"
#include "layers/TSkyViewHost.h"
#include "support/stream_bytes.h"
#include "toolbox/TbMenus.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<UInt8>;
using TestSupport::DocumentVersion;
using TestSupport::StreamBytes;

// The version reaches the record twice: `stored` spans the write and WriteOptions gets it as an
// argument, so both must come from the same parameter. The bytes begin with the class ID, which
// ReadBack takes off again.
template <class Record>
Bytes Written(const Record& record, SInt16 version)
{
    DocumentVersion stored(version);
    LHandleStream stream;
    record.WriteOptions(&stream, version);
    return StreamBytes(stream);
}

// The record read back from what it wrote at the version.
template <class Record>
std::unique_ptr<Record> ReadBack(const Bytes& bytes, SInt16 version)
{
    // Must be in place before the record is constructed, because the reading constructor is given
    // the stream and no version.
    DocumentVersion stored(version);
    LHandleStream stream;
    stream.WriteExactly(bytes.data(), SInt32(bytes.size()));
    stream.MoveMarker(0, kStreamFromStart);
    // The class ID has to be consumed here, since the constructor below starts with the bytes
    // behind it. A default-constructed record supplies the expected value, which keeps the
    // template free of per-type constants.
    EXPECT_EQ(ReadClassID(&stream), Record().fOptionClassID);
    auto record = std::make_unique<Record>(&stream);
    // A reader that stops short or runs on would still give plausible fields. Comparing the marker
    // with the length shows that it took exactly the bytes the writer made for this version.
    EXPECT_EQ(stream.GetMarker(), stream.GetLength()) << "version " << version;
    return record;
}

// Every setting away from its default.
void Unusual(TPlanetOptionRecord& record)
{
    record.fNames = false;
    record.fSymbols = true;
    record.fSpareFlag = true;
    record.fGrid = true;
    record.fSurfaceGrid = false;
    record.fGridNumbers = true;
    record.fMeridian = false;
    record.fEquator = false;
    record.fPoles = false;
    record.fPhaseMode = 3;
    record.fFeatures = false;
    record.fAtmosphere = false;
    record.fShading = false;
    record.fShadowSwitch = true;
    record.fShowEclipses = true;
    record.fAltDisplay = true;
    record.fOrbitHighlight = false;
    record.fPerihelionMarks = false;
    record.fAscendingNodes = false;
    record.fDescendingNodes = false;
    record.fShowPaths = false;
    record.fPathMarks = false;
    record.fPathDates = true;
    record.fPathStep = 7;
    record.fLocalPathColour = RGBColor{1, 2, 3};
    record.fCelestialPathColour = RGBColor{4000, 5000, 6000};
    record.fDropFlag = true;
    record.fBrightness = 0x18000;
}

// Compares bytes, not fields: a field that an old version doesn't store comes back as its default,
// which would fail a field comparison although nothing in the stored form was lost.
TEST(PlanetOptionRecord, EveryVersionRoundTripsByteForByte)
{
    TPlanetOptionRecord record;
    Unusual(record);
    record.fLowGradeAccuracy = true;
    for (SInt16 version = 2; version <= 11; ++version) {
        const Bytes bytes = Written(record, version);
        auto read = ReadBack<TPlanetOptionRecord>(bytes, version);
        // Stored, yet never taken: the accurate series are always used.
        EXPECT_FALSE(read->fLowGradeAccuracy) << version;
        // The reader drops this flag, so it is set again by hand; otherwise the second write would
        // differ from the first wherever the flag is stored.
        read->fLowGradeAccuracy = true;
        EXPECT_EQ(Written(*read, version), bytes) << "version " << version;
    }
}

TEST(PlanetOptionRecord, OldVersionsFillWhatTheyLack)
{
    TPlanetOptionRecord record;
    Unusual(record);
    const TPlanetOptions defaults;
    struct Case {
        SInt16 version;
        Boolean symbols;
        Boolean label;      // the label flag read back
        Boolean orbits;     // orbit marks kept
        Boolean paths;      // path settings kept
        Boolean drop;
        Boolean brightness;
    };
    // Each row says what survives at one version; false in the last four columns means that the
    // default is expected. At 7, for example, the orbit marks come back as written, while the path
    // step of 7 is replaced by the default.
    const Case cases[] = {
        // Before 3 the label flag follows the labels chosen.
        {2, true, true, false, false, false, false},
        {2, false, false, false, false, false, false},
        {3, true, true, false, false, false, false},
        {7, false, true, true, false, false, false},
        {9, true, true, true, true, false, false},
        {10, true, true, true, true, true, false},
        {11, true, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // Symbols are the one setting that changes between rows. The written fAltDisplay stays
        // true, so the second version-2 row, which expects a false label flag, shows that the flag
        // was taken from the symbols and not from the record.
        record.fSymbols = c.symbols;
        auto read = ReadBack<TPlanetOptionRecord>(Written(record, c.version), c.version);
        EXPECT_EQ(read->fAltDisplay, c.label);
        EXPECT_EQ(read->fPerihelionMarks, c.orbits ? record.fPerihelionMarks : defaults.fPerihelionMarks);
        EXPECT_EQ(read->fOrbitHighlight, c.orbits ? record.fOrbitHighlight : defaults.fOrbitHighlight);
        EXPECT_EQ(read->fPathStep, c.paths ? record.fPathStep : defaults.fPathStep);
        EXPECT_EQ(read->fCelestialPathColour.green,
                  c.paths ? record.fCelestialPathColour.green : defaults.fCelestialPathColour.green);
        EXPECT_EQ(read->fDropFlag, c.drop ? record.fDropFlag : defaults.fDropFlag);
        EXPECT_EQ(read->fBrightness, c.brightness ? record.fBrightness : defaults.fBrightness);
        // The chart colours are derived again from the path colours read.
        RGBColor chart = read->fLocalPathColour;
        // Works in place, hence the copy: the path colour that was read must stay as it is. One
        // channel is enough here to tell a derived chart colour from a default one.
        InvertLightness(chart);
        EXPECT_EQ(read->fChartLocalPathColour.red, chart.red);
        // The phase mode set by Unusual is expected back at all the versions listed, so it needs
        // no column in the table.
        EXPECT_EQ(read->fPhaseMode, 3);
    }
}

// Finds the byte by counting from the end, so the length of the common part need not be known. A
// new field in the planet part changes the sum below and must be added there.
TEST(PlanetOptionRecord, GridResolutionIsAlwaysFourAndNeverRead)
{
    TPlanetOptionRecord record;
    const Bytes plain = Written(record, 11);
    record.fPoles = false;
    const Bytes changed = Written(record, 11);
    // The byte after the ten Booleans behind the common part: the common
    // part is what is left once the planet part is taken off the end.
    const size_t planetPart = 10 + 1 + 2 + 5 + 4 + 3 + 2 + 12 + 1 + 4;
    // The planet part adds up to 44 bytes, of which ten Booleans come first. In a record of 100
    // bytes it would start at 56 and the resolution would stand at 66.
    const size_t resolution = plain.size() - planetPart + 10;
    EXPECT_EQ(plain[resolution], 4);
    // This pair proves the offset: switching fPoles off must change the byte directly before the
    // resolution. If the layout shifted, these lines would fail along with the check for 4.
    EXPECT_EQ(plain[resolution - 1], 1);     // poles on
    EXPECT_EQ(changed[resolution - 1], 0);   // poles off
    Bytes odd = plain;
    // Any value other than 4 would do. Writing the record again must give the plain bytes, so the
    // 9 was neither kept nor allowed to shift the fields behind it.
    odd[resolution] = 9;
    auto read = ReadBack<TPlanetOptionRecord>(odd, 11);
    EXPECT_EQ(Written(*read, 11), plain);
}

// The versions lie on both sides of the move of the label flag at 8, and go on to 20, beyond the
// last version tested for the planet record.
TEST(CometOptionRecord, RoundTripsAndCarriesItsLabelFlagBeforeVersionEight)
{
    TCometOptionRecord record;
    record.fTail = false;
    record.fQuality = 2;
    record.fBrightness = 0x8000;
    record.fAltDisplay = true;
    for (SInt16 version : {2, 7, 8, 11, 20}) {
        const Bytes bytes = Written(record, version);
        auto read = ReadBack<TCometOptionRecord>(bytes, version);
        EXPECT_FALSE(read->fTail) << version;
        EXPECT_EQ(read->fQuality, 2) << version;
        EXPECT_EQ(read->fBrightness, 0x8000) << version;
        EXPECT_TRUE(read->fAltDisplay) << version;
        EXPECT_EQ(Written(*read, version), bytes) << version;
    }
    // Version 7 holds the label flag in the comet part, 8 in the common one.
    TOption common;
    // Subtracting what a plain TOption writes at the same version leaves the comet's own bytes.
    // Both sizes must use one version, because the common part changes too: from 8 on it holds the
    // label flag.
    const auto cometPart = [&](SInt16 version) {
        return Written(record, version).size() - Written(common, version).size();
    };
    EXPECT_EQ(cometPart(7), cometPart(8) + 1);
}

// Both records go through the same steps with the commands swapped, so a record that answered for
// the other's command would fail. Null stands in for the situation throughout.
TEST(PlanetOptionRecords, ShowCommandsMarkAndToggleTheirOwnKind)
{
    TPlanetOptionRecord planets;
    TCometOptionRecord comets;
    struct Case {
        TOption* record;
        SInt32 own;
        SInt32 other;
    };
    for (const Case& c : {Case{&planets, cmd_ShowPlanets, cmd_ShowComets}, Case{&comets, cmd_ShowComets, cmd_ShowPlanets}}) {
        Boolean enabled = true, usesMark = false;
        UInt16 mark = 0;
        // `enabled` goes in as true, so the false below must have been set by the call. The next
        // status call starts from that false and has to turn it to true.
        c.record->GetOptionCommandStatus(nullptr, c.other, enabled, usesMark, mark, nullptr);
        EXPECT_FALSE(enabled);
        EXPECT_FALSE(c.record->HandleOptionCommand(nullptr, c.other));
        c.record->GetOptionCommandStatus(nullptr, c.own, enabled, usesMark, mark, nullptr);
        EXPECT_TRUE(enabled);
        EXPECT_TRUE(usesMark);
        EXPECT_EQ(mark, kCheckMark);
        // Without a situation (the defaults) the record switches at once.
        EXPECT_TRUE(c.record->HandleOptionCommand(nullptr, c.own));
        EXPECT_FALSE(c.record->fShown);
        // Asked again after the switch, to show that the mark follows fShown: the check mark seen
        // before becomes 0.
        c.record->GetOptionCommandStatus(nullptr, c.own, enabled, usesMark, mark, nullptr);
        EXPECT_EQ(mark, 0);
    }
}

// The built planet data, found through a handler list as the application
// finds it.
class PlanetSelectionTest : public testing::Test {
protected:
    // Order matters: the classes are registered before the planet file is loaded, and the global
    // list is switched over last, once fData is complete. Selections read later find their bodies
    // through that list.
    void SetUp() override
    {
        RegisterOrbitalElementClasses();
        RegisterSelectionClass(kPlanetSelectionClassID, CreatePlanetSelectionStream);
        FileSpec spec;
        ASSERT_EQ(MakeFileSpecFromPath(PlanetDataTests::BuiltPlanetFilePath(), spec), noErr);
        auto file = std::make_unique<LFileStream>(spec);
        file->OpenDataFile(kFileReadPermission);
        // release() gives up the stream, so the fixture neither closes nor deletes it from here
        // on.
        ASSERT_TRUE(fData.AddFileStream(file.release()));
        ASSERT_TRUE(fData.LoadPlanets());
        fHandlers.fPlanetDI = &fData;
        // The global outlives the test. Its old value is kept so that TearDown can put it back and
        // later tests don't see a pointer to a destroyed fixture.
        fSaved = gHandlersWithoutApplication;
        gHandlersWithoutApplication = &fHandlers;
    }
    void TearDown() override
    {
        gHandlersWithoutApplication = fSaved;
        // fData belongs to the fixture, not to the list, so the link is cut before either of them
        // is destroyed.
        fHandlers.fPlanetDI = nullptr;
    }

    // A selection of the body with the id, as a run-time body makes it.
    Bytes Stored(SInt32 id, SInt16 version)
    {
        TStaticPlanet* body = static_cast<TStaticPlanet*>(fData.GetSun()->FindPlanetByID(id));
        EXPECT_NE(body, nullptr);
        DocumentVersion stored(version);
        TTime time;
        // The dynamic body is given the address of `time` and is declared after it, so it is
        // destroyed first.
        std::unique_ptr<TDynamicPlanet> dynamic(body->NewDynamicPlanet(&time, nullptr));
        LHandleStream stream;
        TPlanetSelection(*dynamic).Write(&stream);
        return StreamBytes(stream);
    }

    // Hands the new selection to the caller, who must delete it; the tests wrap it in a unique_ptr
    // at once. Exceptions thrown while reading pass through, which the test for a missing body
    // relies on.
    TSelection* Read(const Bytes& bytes, SInt16 version)
    {
        DocumentVersion stored(version);
        LHandleStream stream;
        stream.WriteExactly(bytes.data(), SInt32(bytes.size()));
        stream.MoveMarker(0, kStreamFromStart);
        return static_cast<TSelection*>(MakeObjectByClassID(ReadClassID(&stream), &stream));
    }

    TPlanetDataInterface fData;
    TLayerHandlerList fHandlers;
    TLayerHandlerList* fSaved = nullptr;
};

TEST_F(PlanetSelectionTest, TheIdTakesOneByteUpToVersionTwoAndFourAfter)
{
    const Bytes two = Stored(kEarthID, 2);
    const Bytes three = Stored(kEarthID, 3);
    EXPECT_EQ(three.size(), two.size() + 3);
    EXPECT_EQ(two.back(), kEarthID);
    // The id is stored with its high byte first, so its low byte is the last byte of the stream.
    // The test for a missing body changes just that byte.
    EXPECT_EQ(Bytes(three.end() - 4, three.end()), (Bytes{0, 0, 0, UInt8(kEarthID)}));
    for (const auto& [bytes, version] : {std::pair{two, SInt16(2)}, std::pair{three, SInt16(3)}}) {
        std::unique_ptr<TSelection> read(Read(bytes, version));
        ASSERT_NE(read, nullptr) << version;
        EXPECT_TRUE(read->IsPlanetSelection());
        EXPECT_EQ(read->GetIdentifier(), kEarthID) << version;
        TStaticPlanet* earth = static_cast<TStaticPlanet*>(fData.GetSun()->FindPlanetByID(kEarthID));
        // Code 0 means no icon, so icon ids are moved up by one: an icon id of 128 would answer
        // 129.
        EXPECT_EQ(read->GetCode(), earth->fColourIconID == 0 ? 0 : earth->fColourIconID + 1);
        Str255 name;
        read->GetName(name, nullptr);
        Str255 stored;
        earth->GetPlanetName(stored);
        // Byte 0 of a Str255 is its length, so length + 1 bytes are compared; what lies behind the
        // text is not initialised and must stay out.
        EXPECT_EQ(Bytes(name, name + name[0] + 1), Bytes(stored, stored + stored[0] + 1));
    }
}

// The stream is well formed apart from the id, so the refusal comes from the lookup of the body
// and not from a short read.
TEST_F(PlanetSelectionTest, ABodyMissingFromThePlanetDataRefusesTheDocument)
{
    Bytes bytes = Stored(kEarthID, 3);
    bytes.back() = 0x7B;   // no body has this id
    try {
        std::unique_ptr<TSelection> read(Read(bytes, 3));
        FAIL() << "read a selection of a missing body";
    } catch (ExceptionCode code) {
        EXPECT_EQ(code, err_NilPointer);
    }
}

TEST(PlanetLayerHandler, LayersAndHandlerHandTheirThreeRecordsOver)
{
    TPlanetLayerHandler handler;
    std::unique_ptr<TLayer> made(handler.MakeLayer(nullptr));
    auto* layer = dynamic_cast<TPlanetLayer*>(made.get());
    ASSERT_NE(layer, nullptr);
    // fSettings is the address of the layer's own planet record, so a change made through either
    // one shows in the other.
    EXPECT_EQ(layer->fSettings, &layer->fPlanetOptions);
    EXPECT_EQ(layer->GetSerialNumber(), kPlanetSerial);

    TOption* current = nullptr;
    TOption* saved = nullptr;
    // Categories 0 and 3 both lead to the planet record, 4 to the horizon record, and 5 clears
    // `current`, so a caller must test it for null.
    for (UInt8 category : {UInt8(0), UInt8(3)}) {
        handler.GetOptions(category, current, saved);
        EXPECT_EQ(current->fOptionClassID, kPlanetOptionsID) << int(category);
    }
    handler.GetOptions(4, current, saved);
    EXPECT_EQ(current, &handler.fCurrentHorizonOptions);
    handler.GetOptions(5, current, saved);
    EXPECT_EQ(current, nullptr);

    layer->fPlanetOptions.fPhaseMode = 2;
    layer->fCometOptions.fQuality = 1;
    layer->fHorizonOptions.fHorizonStyle = kHorizonSeeThrough;
    // Kept in the handler, not in the layer. Saving copies it into the comet record's
    // fSecondaryFlag, and loading sets it again from there.
    handler.fCometHideWhileMoving = true;
    layer->SaveSettingsToHandler();
    EXPECT_EQ(handler.CurrentPlanetOptions().fPhaseMode, 2);
    EXPECT_EQ(handler.fCurrentCometOptions.fQuality, 1);
    EXPECT_TRUE(handler.fCurrentCometOptions.fSecondaryFlag);
    EXPECT_EQ(handler.fCurrentHorizonOptions.fHorizonStyle, kHorizonSeeThrough);

    // The saved copies are taken before the current records change, so RestoreOptions has to bring
    // back 1 and 2 in place of 3 and 5.
    handler.SaveOptions();
    handler.fCurrentCometOptions.fQuality = 3;
    handler.CurrentPlanetOptions().fPhaseMode = 5;
    handler.RestoreOptions();
    EXPECT_EQ(handler.fCurrentCometOptions.fQuality, 1);
    EXPECT_EQ(handler.CurrentPlanetOptions().fPhaseMode, 2);

    std::unique_ptr<TLayer> second(handler.MakeLayer(nullptr));
    auto& other = static_cast<TPlanetLayer&>(*second);
    // Cleared on purpose: the true expected after loading can then come only from the comet record
    // saved earlier.
    handler.fCometHideWhileMoving = false;
    other.LoadSettingsFromHandler(true);
    EXPECT_EQ(other.fPlanetOptions.fPhaseMode, 2);
    EXPECT_EQ(other.fCometOptions.fQuality, 1);
    EXPECT_EQ(other.fHorizonOptions.fHorizonStyle, kHorizonSeeThrough);
    EXPECT_TRUE(handler.fCometHideWhileMoving);

    // Visible while either kind is shown.
    other.fPlanetOptions.HideOption();
    // With the planets hidden the layer still counts as visible, because the comets are drawn by
    // it too; it takes both records hidden to turn it off.
    EXPECT_TRUE(other.IsVisible(false));
    other.fCometOptions.HideOption();
    EXPECT_FALSE(other.IsVisible(false));
}

} // namespace
