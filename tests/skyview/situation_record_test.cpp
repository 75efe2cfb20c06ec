// The situation's record in a sky document and the sky view's record: what
// a save writes, byte by byte where the layout is fixed; that a record read
// back gives the situation and the view that were saved, at the versions
// documents were written in; that a revert replaces the state of an
// existing situation; and that damaged records fail cleanly.
#include "astronomy/AstroConstants.h"
#include "option_set_fixture.h"

#include "astronomy/dynamic_tree_support.h"
#include "astronomy/TFlowingTime.h"
#include "astronomy/TLocalizer.h"
#include "astronomy/TSituationHost.h"
#include "astronomy/TSpaceShipLocation.h"
#include "astronomy/TStationaryLocation.h"
#include "core/LBufferStream.h"
#include "core/LHandleStream.h"
#include "core/LUndoer.h"
#include "core/UDebugging.h"
#include "layers/TSelection.h"
#include "renderer/TProjector.h"
#include "skyview/FloaterRefresh.h"
#include "skyview/TOptionSet.h"
#include "layers/TPreferences.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "skyview/TSituationActions.h"
#include "layers/TSkyViewHost.h"
#include "skyview/TViewActions.h"
#include "support/assertion_capture.h"
#include "support/big_endian_bytes.h"
#include "support/message_log.h"
#include "stored_test_selection.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<UInt8>;
using DynamicTreeSupport::NewStoredBody;
using DynamicTreeSupport::StreamBytes;
using DynamicTreeSupport::TTestSky;
using DynamicTreeSupport::Under;
using TestSupport::AssertionCollector;
using TestSupport::MessageLog;


using TestSupport::Append;
using TestSupport::Int32Bytes;

// Written by the same kind of stream as the record, so the expected bytes follow its number format
// and a test checks only where the value stands.
Bytes DoubleBytes(double value)
{
    LHandleStream stream;
    stream.WriteFloat64(value);
    return StreamBytes(stream);
}

// The time writes itself as it does inside a record, with its class ID in the first four bytes.
// Tests use the result both as an expected piece and, by its size, to find where the next piece
// begins.
Bytes TimeBytes(const TSituation& situation)
{
    LHandleStream stream;
    situation.fTime->WriteTimeData(&stream);
    return StreamBytes(stream);
}

// The location's stored form, which follows the time directly in a record. Two locations with the
// same bytes count as equal in these tests.
Bytes LocationBytes(const TSituation& situation)
{
    LHandleStream stream;
    situation.fXLocation->WriteLocationData(&stream);
    return StreamBytes(stream);
}

SInt32 FlowOf(const TSituation& situation)
{
    return situation.fTime->GetFlowCommand();
}

// Folds amount and unit into one number, so one check covers both: 3 hours read as 300 +
// timeUnit_Hour. The length in days is required by the call and dropped.
SInt32 StepAmountOf(const TSituation& situation)
{
    double days = 0;
    SInt32 amount = 0;
    TimeUnit unit = timeUnit_Day;
    situation.fTime->GetTimeStep(days, amount, unit);
    return amount * 100 + unit;
}

using SkyViewTests::kTestSelectionClassID;
using SkyViewTests::TTestSelection;

// The numbers of the selected test selections, in list order; 0 for any
// other selection.
std::vector<SInt32> SelectedNumbers(const TSituation& situation)
{
    std::vector<SInt32> numbers;
    // The list counts from 1, hence the loop up to and including the count.
    for (ArrayIndexT i = 1; i <= ArrayIndexT(situation.CountSelected()); ++i) {
        const TSelection* selection = situation.fSelectedList->GetSelection(i);
        numbers.push_back(selection->GetClassID() == kTestSelectionClassID ? selection->GetIdentifier() : 0);
    }
    return numbers;
}

// Selections are written at the version in gDocumentVersion, not at one passed in, so a test of an
// older record has to set that global first.
Bytes SelectionBytes(const TSelection& selection)
{
    LHandleStream stream;
    selection.Write(&stream);
    return StreamBytes(stream);
}

// The start of a version 2 record: time, location and the angles of the
// sky view's record that lies inside it, which starts at outViewRecord.
Bytes VersionTwoStart(const TSituation& situation, SInt32& outViewRecord)
{
    // The caller goes on with the lock flag, a locked object if there is one, the selections, the
    // options and the planet list. The three doubles only need to be there, since a situation
    // passes over them.
    Bytes bytes = TimeBytes(situation);
    Append(bytes, LocationBytes(situation));
    // Noted between the location and the angles: this is the position where reading a version 2
    // situation must end.
    outViewRecord = SInt32(bytes.size());
    for (double angle : {0.5, 1.25, 0.75})
        Append(bytes, DoubleBytes(angle));
    return bytes;
}

// A situation with something set in every part of its record.
void Furnish(TSituation& situation)
{
    // A quarter of a day is exact in binary, so tests can compare the date read back for equality.
    situation.fTime->SetJulianDate(kJ2000 + 1234.25, false);
    situation.fTime->SetTimeStep(3, timeUnit_Hour);
    situation.fTime->SetFlowCommand(cmd_RunForward, false);
    situation.fLocalizer->SetOrientation(cmd_EclipticOrientation);
    auto* location = new TStationaryLocation(&situation);
    location->SetPosition(TVector(0.1, 0.9, 0.3));
    // The situation takes the new location; it is not deleted here.
    situation.SetViewingLocation(location);
    // Both differ from the defaults, chart off and feet on, so a record whose options were not
    // read shows up in either.
    situation.fSituationSettings.fChartView = true;
    situation.fSituationSettings.fFeetShown = false;
}

// Supplies the option set that records are written with, and helpers that turn a situation into
// bytes and back.
class SituationRecordTest : public OptionSetTest {
protected:
    void SetUp() override
    {
        OptionSetTest::SetUp();
        fOptions = std::make_unique<TOptionSet>(nullptr);
        gOptionSet = fOptions.get();
        // A stored selection is made from its class ID through this registration. Without it a
        // test selection in a record would count as an unknown class.
        RegisterSelectionClass(kTestSelectionClassID, TTestSelection::Create);
    }
    void TearDown() override
    {
        gOptionSet = nullptr;
        fOptions.reset();
        // Writing a situation leaves gDocumentVersion at the version written, so it is put back
        // for the tests that follow.
        gDocumentVersion = kCurrentDocumentVersion;
        OptionSetTest::TearDown();
    }

    // Writes the situation at the given version. As a side effect gDocumentVersion holds that
    // version afterwards.
    static Bytes Written(TSituation& situation, SInt32 version)
    {
        LHandleStream stream;
        situation.WriteSituation(&stream, version);
        return StreamBytes(stream);
    }

    // The situation of the record; outMarker is where the reading ended.
    static std::unique_ptr<TSituation> Read(Bytes bytes, SInt32 version, SInt32* outMarker = nullptr)
    {
        // The stream needs a pointer it may write through, so the bytes come in as a copy. Copy
        // and stream end with this call, and the situation is used afterwards without them.
        LBufferStream stream(bytes.data(), SInt32(bytes.size()));
        auto situation = std::make_unique<TSituation>(&stream, version, nullptr);
        if (outMarker != nullptr)
            *outMarker = stream.GetMarker();
        return situation;
    }

    // The error a record throws; 0 when it reads.
    static SInt32 ReadFailure(Bytes bytes, SInt32 version)
    {
        // Only an ExceptionCode is turned into a number. Any other exception passes through and
        // fails the test by itself.
        try {
            Read(bytes, version);
        } catch (ExceptionCode code) {
            return code;
        }
        return 0;
    }

    std::unique_ptr<TOptionSet> fOptions;
};

// Writes a furnished situation, reads it into a new one and compares part by part, once for each
// of two location classes, because the class decides which object the reader has to make.
TEST_F(SituationRecordTest, ARecordReadsBackAsWritten)
{
    const struct {
        const char* name;
        // Makes a location bound to the situation that is about to receive it.
        std::function<TLocation*(TSituation*)> make;
    } locations[] = {
        {"stationary", [](TSituation* s) {
             auto* location = new TStationaryLocation(s);
             location->SetPosition(TVector(0.1, 0.9, 0.3));
             return location;
         }},
        {"space ship", [](TSituation* s) {
             auto* location = new TSpaceShipLocation(s);
             location->SetPosition(TVector(-2.5, 0.25, 7.0));
             return location;
         }},
    };
    for (const auto& c : locations) {
        TSituation written;
        Furnish(written);
        // Replaces the stationary location Furnish has set.
        written.SetViewingLocation(c.make(&written));
        const Bytes bytes = Written(written, kCurrentDocumentVersion);

        SInt32 end = 0;
        auto read = Read(bytes, kCurrentDocumentVersion, &end);
        // The reader must use up the whole record: whatever stands after it in a document is read
        // from this position.
        EXPECT_EQ(end, SInt32(bytes.size())) << c.name;
        EXPECT_EQ(read->fTime->GetJulianDate(), kJ2000 + 1234.25) << c.name;
        EXPECT_EQ(FlowOf(*read), cmd_RunForward) << c.name;
        EXPECT_EQ(StepAmountOf(*read), 3 * 100 + timeUnit_Hour) << c.name;
        EXPECT_EQ(read->fLocalizer->GetOrientation(), cmd_EclipticOrientation) << c.name;
        EXPECT_EQ(read->fXLocation->GetClassID(), written.fXLocation->GetClassID()) << c.name;
        // The new location has to belong to the situation read, not to the one that was written.
        EXPECT_EQ(read->fXLocation->GetSituation(), read.get()) << c.name;
        EXPECT_EQ(LocationBytes(*read), LocationBytes(written)) << c.name;
        EXPECT_TRUE(read->fSituationSettings.fChartView) << c.name;
        EXPECT_FALSE(read->fSituationSettings.fFeetShown) << c.name;
        // The situation last read stays in this global until it is destroyed, and its destruction
        // must clear it. That is why it is reset by hand before the next check.
        EXPECT_EQ(gStreamingSituation, read.get()) << c.name;
        read.reset();
        EXPECT_EQ(gStreamingSituation, nullptr) << "nothing read later is bound to a situation that is gone";
    }
}

// Time, location, orientation from version 4, the selection count, the
// option list, and the planet list's terminator: int32 from version 3, a
// byte in version 2.
TEST_F(SituationRecordTest, TheRecordIsLaidOutByVersion)
{
    // The versions stand on either side of each change: 4 and 3 around the orientation, 3 and 2
    // around the width of the terminator.
    const struct {
        SInt32 version;
        bool orientation;
        Bytes terminator;
    } cases[] = {
        {20, true, {0, 0, 0, 0}},
        {4, true, {0, 0, 0, 0}},
        {3, false, {0, 0, 0, 0}},
        {2, false, {0}},
    };
    for (const auto& c : cases) {
        TSituation situation;
        Furnish(situation);
        const Bytes bytes = Written(situation, c.version);
        // Writing sets the global as well. The expected pieces are built after this, so those that
        // heed the version come out in the same form.
        EXPECT_EQ(gDocumentVersion, c.version);

        // The record is put together again from its parts in their fixed order, and the comparison
        // of the whole also catches bytes too many between them.
        Bytes expected = TimeBytes(situation);
        Append(expected, LocationBytes(situation));
        if (c.orientation)
            Append(expected, Int32Bytes(cmd_EclipticOrientation));
        Append(expected, Int32Bytes(0));   // nothing selected
        LHandleStream options;
        // The option list has its own layout by version, so it is written by the option set itself
        // at the version under test.
        gOptionSet->WriteCurrentOptions(&options, c.version);
        Append(expected, StreamBytes(options));
        Append(expected, c.terminator);
        EXPECT_EQ(bytes, expected) << "version " << c.version;
    }
}

TEST_F(SituationRecordTest, RecordsBeforeVersionFourShowTheLocalSky)
{
    TSituation written;
    Furnish(written);
    // The situation written shows the ecliptic orientation, but version 3 has no place for it. The
    // reader therefore has to choose the local one itself.
    auto read = Read(Written(written, 3), 3);
    EXPECT_EQ(read->fLocalizer->GetOrientation(), cmd_LocalOrientation);
    EXPECT_EQ(read->fTime->GetJulianDate(), kJ2000 + 1234.25);
}

// In version 2 the sky view's record lies after the location; the reader
// passes over it (three doubles, the lock flag) and ends on it.
TEST_F(SituationRecordTest, AVersionTwoRecordEndsOnItsEmbeddedViewRecord)
{
    TSituation written;
    Furnish(written);
    SInt32 viewRecord = 0;
    // Built by hand: a situation's version 2 record is taken here with the view's record inside
    // it, so the lock flag below belongs to the view and the pieces after it to the situation.
    Bytes bytes = VersionTwoStart(written, viewRecord);
    Append(bytes, Int32Bytes(0));   // not locked
    Append(bytes, Int32Bytes(0));   // nothing selected
    Append(bytes, Int32Bytes(0));   // no options
    bytes.push_back(4);             // the Earth's orbit: passed over without bodies
    // Three display flags follow the ID. In version 2 the ID and the closing 0 are single bytes.
    Append(bytes, {1, 0, 0});
    bytes.push_back(0);

    SInt32 end = 0;
    auto read = Read(bytes, 2, &end);
    // The pieces behind the view's record are read too, yet the stream ends back at the start of
    // that record, so that a view can be read from there next.
    EXPECT_EQ(end, viewRecord);
    EXPECT_EQ(read->fTime->GetJulianDate(), kJ2000 + 1234.25);
    EXPECT_EQ(LocationBytes(*read), LocationBytes(written));
    EXPECT_EQ(read->fLocalizer->GetOrientation(), cmd_LocalOrientation);
}

// Without bodies the planet list is read over; an older document without
// one reads as well.
TEST_F(SituationRecordTest, ThePlanetListIsPassedOverWithoutBodiesAndMayBeMissing)
{
    TSituation written;
    Furnish(written);
    Bytes bytes = Written(written, kCurrentDocumentVersion);
    // The last four bytes are the terminator of an empty planet list. Without them the record
    // stops right after its options.
    bytes.resize(bytes.size() - 4);
    const Bytes withoutList = bytes;
    // Two entries of seven bytes, an int32 ID and three flags each, and then the ID 0 that ends
    // the list. This record is 2 * 7 + 4 = 18 bytes longer than the one without a list.
    Append(bytes, Int32Bytes(kEarthID));
    Append(bytes, {1, 1, 0});
    Append(bytes, Int32Bytes(301));
    Append(bytes, {0, 0, 1});
    Append(bytes, Int32Bytes(0));
    for (const Bytes& record : {bytes, withoutList}) {
        SInt32 end = 0;
        auto read = Read(record, kCurrentDocumentVersion, &end);
        // Both records must be used up to their last byte, the one with entries that name no body
        // as well as the one that simply stops.
        EXPECT_EQ(end, SInt32(record.size()));
        EXPECT_EQ(read->fTime->GetJulianDate(), kJ2000 + 1234.25);
    }
}

// Selections are stored in list order. A bare sky point is no layer
// object and is dropped; so is a selection whose own reading fails, and
// the reading goes on after it.
TEST_F(SituationRecordTest, SelectionsReadBackInOrderWithoutBareSkyPoints)
{
    TSituation written;
    Furnish(written);
    // Four selections go in: two that read back, a bare point, and -5, whose own reading fails.
    // The good 33 stands behind the failing one to show that the reader finds its way on.
    written.fSelectedList->Append(new TTestSelection(11));
    written.fSelectedList->Append(new TSpaceSelection(TFixedVector{1 << 30, 0, 1 << 30}));
    written.fSelectedList->Append(new TTestSelection(-5));
    written.fSelectedList->Append(new TTestSelection(33));
    const Bytes bytes = Written(written, kCurrentDocumentVersion);

    SInt32 end = 0;
    auto read = Read(bytes, kCurrentDocumentVersion, &end);
    // Ending exactly at the end shows that the dropped selections were passed over at their right
    // length.
    EXPECT_EQ(end, SInt32(bytes.size()));
    EXPECT_EQ(SelectedNumbers(*read), (std::vector<SInt32>{11, 33}));
    EXPECT_EQ(read->fTime->GetJulianDate(), kJ2000 + 1234.25);
    EXPECT_TRUE(read->fSituationSettings.fChartView) << "what follows the selections is read";
}

// Only selection classes are made where a selection is stored: any other
// class would be taken for a selection, and its data for what follows.
TEST_F(SituationRecordTest, AStoredSelectionOfAnotherClassFailsTheRecord)
{
    TSituation written;
    Furnish(written);
    written.fSelectedList->Append(new TTestSelection(11));
    const Bytes whole = Written(written, kCurrentDocumentVersion);
    const Bytes selection = SelectionBytes(TTestSelection(11));
    // Time and location come first, then four bytes of orientation and four of the selection
    // count, so the class ID of the first selection starts here.
    const size_t at = TimeBytes(written).size() + LocationBytes(written).size() + 4 + 4;
    // Makes sure the computed place really holds the selection; otherwise the loop would damage
    // some other part of the record and fail for the wrong reason.
    ASSERT_TRUE(std::equal(selection.begin(), selection.end(), whole.begin() + SInt32(at)));

    // One class is unknown altogether. The other two are known and stored elsewhere in the same
    // record, but a selection may not be made from them.
    for (OSType classID : {FourCharCode("Qqqq"), kFlowingTimeClassID, kStationaryLocationClassID}) {
        Bytes bytes = whole;
        const Bytes id = Int32Bytes(SInt32(classID));
        // Only the four bytes of the class ID are replaced; length and data stay as they were.
        std::copy(id.begin(), id.end(), bytes.begin() + SInt32(at));
        AssertionCollector reports(true);
        EXPECT_EQ(ReadFailure(bytes, kCurrentDocumentVersion), err_UnknownStoredClass);
        // One failure gives one report, and it names the byte where the selection starts.
        ASSERT_EQ(reports.Count(), 1u);
        EXPECT_NE(reports.Reported()[0].find("The selection stored at byte " + std::to_string(at)),
                  std::string::npos) << reports.Reported()[0];
    }
}

// A version 2 view record locked on an object: the object is read over.
TEST_F(SituationRecordTest, AVersionTwoRecordPassesOverTheEmbeddedLockedObject)
{
    TSituation written;
    Furnish(written);
    // Must come before the selections are turned into bytes, because they are written at the
    // version in this global. TearDown sets it back.
    gDocumentVersion = 2;
    const Bytes lockedPoint = SelectionBytes(TSpaceSelection(TFixedVector{0, 1 << 30, 0}));
    const Bytes selected = SelectionBytes(TTestSelection(8));
    const struct {
        const char* name;
        Bytes locked;
        SInt32 failure;
    } cases[] = {
        {"sky point", lockedPoint, 0},
        {"test selection", SelectionBytes(TTestSelection(9)), 0},
        {"unknown class", Bytes{'Q', 'q', 'q', 'q', 0, 0, 0, 0}, err_UnknownStoredClass},
    };
    for (const auto& c : cases) {
        SInt32 viewRecord = 0;
        Bytes bytes = VersionTwoStart(written, viewRecord);
        // A flag of 1 says that a locked object follows. After it come one selection, an empty
        // option list and the one-byte end of the planet list.
        Append(bytes, Int32Bytes(1));
        Append(bytes, c.locked);
        Append(bytes, Int32Bytes(1));
        Append(bytes, selected);
        Append(bytes, Int32Bytes(0));
        bytes.push_back(0);

        AssertionCollector reports(true);
        if (c.failure != 0) {
            // The failing record ends its case here, as there is no situation to look at.
            EXPECT_EQ(ReadFailure(bytes, 2), c.failure) << c.name;
            continue;
        }
        SInt32 end = 0;
        auto read = Read(bytes, 2, &end);
        EXPECT_EQ(end, viewRecord) << c.name;
        // The 8 is found only if the reader skipped the locked object at exactly its length. The 9
        // of the locked test selection must not turn up among the selected ones.
        EXPECT_EQ(SelectedNumbers(*read), std::vector<SInt32>{8}) << c.name;
    }
}

// Cuts the record at each length from 0 up to one byte short, so an end inside any of its parts
// has to raise an error. The one exception is the cut just before the planet list, which reads as
// a complete older record.
TEST_F(SituationRecordTest, ARecordCutShortFailsWithTheReadError)
{
    TSituation written;
    Furnish(written);
    written.fSelectedList->Append(new TTestSelection(11));
    const Bytes whole = Written(written, kCurrentDocumentVersion);
    // A record that ends right before its planet list is an older one.
    const size_t beforeList = whole.size() - 4;
    // Counted while only the one written exists. A constructor that throws must take its situation
    // out of the list again, so the number has to be the same after the loop.
    const size_t situations = TSituation::GetSituationList().size();
    AssertionCollector reports(true);
    for (size_t length = 0; length < whole.size(); ++length) {
        if (length == beforeList)
            continue;
        const Bytes cut(whole.begin(), whole.begin() + length);
        // Each cut has its own copy, so a failed read cannot influence the next one.
        const SInt32 failure = ReadFailure(cut, kCurrentDocumentVersion);
        EXPECT_NE(failure, 0) << "cut to " << length << " bytes of " << whole.size();
    }
    EXPECT_EQ(TSituation::GetSituationList().size(), situations) << "no half-read situation is left";
}

// The time and the location must be of their own classes: anything else
// would be read as what it is not, and nothing after it could be found.
TEST_F(SituationRecordTest, ATimeOrLocationOfAnotherClassFailsTheRecordAndSaysWhere)
{
    TSituation written;
    Furnish(written);
    const Bytes time = TimeBytes(written);
    const Bytes location = LocationBytes(written);
    // What follows time and location, cut from a complete record. The cases exchange the first two
    // parts and keep this tail unchanged.
    const Bytes rest = [&] {
        const Bytes whole = Written(written, kCurrentDocumentVersion);
        return Bytes(whole.begin() + SInt32(time.size() + location.size()), whole.end());
    }();
    // Takes the object by value and overwrites its first four bytes, the class ID. The data behind
    // it stays, so only the class is wrong.
    auto withClass = [](Bytes object, OSType classID) {
        const Bytes id = Int32Bytes(SInt32(classID));
        std::copy(id.begin(), id.end(), object.begin());
        return object;
    };
    const struct {
        const char* name;
        Bytes time;
        Bytes location;
        // Part of the expected report. The time stands at byte 0, and the location at the byte
        // given by the length of the time.
        std::string reported;
    } cases[] = {
        {"plain time", withClass(time, kTimeClassID), location,
         "The time stored at byte 0 is of class 'Time', which cannot be read here"},
        {"unknown time", withClass(time, FourCharCode("Qqqq")), location, "time stored at byte 0"},
        {"time as location", time, withClass(location, kFlowingTimeClassID),
         "The location stored at byte " + std::to_string(time.size()) + " is of class 'FlTi'"},
        {"unknown location", time, withClass(location, FourCharCode("Zzzz")), "class 'Zzzz'"},
    };
    const size_t situations = TSituation::GetSituationList().size();
    for (const auto& c : cases) {
        Bytes bytes = c.time;
        Append(bytes, c.location);
        Append(bytes, rest);
        AssertionCollector reports(true);
        EXPECT_EQ(ReadFailure(bytes, kCurrentDocumentVersion), err_UnknownStoredClass) << c.name;
        // The reader stops at the first wrong class. Had it gone on, it would have taken the data
        // for something else and reported more than once.
        ASSERT_EQ(reports.Count(), 1u) << c.name;
        EXPECT_NE(reports.Reported()[0].find(c.reported), std::string::npos) << reports.Reported()[0];
    }
    EXPECT_EQ(TSituation::GetSituationList().size(), situations);
}

// ---------------------------------------------------------------------------
// Reverting: a record read into an existing situation

// Two situations on one tree of bodies: the Sun, the Earth with its moon,
// and a body of id 300.
class SituationReloadTest : public SituationRecordTest {
protected:
    // Earth is attached below the Sun, and body 5 below Earth, so the tree has two levels under
    // the Sun. The ID 300 does not fit into one byte, which the version 2 case below depends on.
    SituationReloadTest() : fSun(NewStoredBody(kSunPlanetKind, kSunID, 0, 0.00465))
    {
        TStaticPlanet* earth = Under(fSun.get(), NewStoredBody(kPlainPlanetKind, kEarthID, kSunID, 4e-5));
        Under(earth, NewStoredBody(kPlainPlanetKind, 5, kEarthID, 1e-5));
        Under(fSun.get(), NewStoredBody(kPlainPlanetKind, 300, kSunID, 1e-5));
    }

    // Holds the whole tree. The skies are built on it as locals of the tests and are gone before
    // it is.
    std::unique_ptr<TStaticPlanet> fSun;
};

// Source and target are given different states in each part of the record. After the reload the
// target must match the source and must have lost what the record does not mention.
TEST_F(SituationReloadTest, ARevertReplacesTimeLocationOrientationAndBodyDisplay)
{
    TTestSky saved(*fSun, kJ2000);
    TSituation& source = *saved.Situation();
    Furnish(source);
    source.SelectOnly(new TTestSelection(2));
    // The later selection goes to the front of the list: the target reads back {3, 2}, and stored
    // selections keep their order.
    source.AddToSelection(new TTestSelection(3));
    source.GetPlanetByID(300)->fOrbitShown = true;
    source.GetPlanetByID(5)->fOrbitShown = true;
    // A location of another class than the target has, so the reload must exchange the object and
    // not just its numbers.
    auto* ship = new TSpaceShipLocation(&source);
    ship->SetPosition(TVector(3.0, -1.0, 0.5));
    source.SetViewingLocation(ship);
    const Bytes bytes = Written(source, kCurrentDocumentVersion);

    TTestSky current(*fSun, kJ2000 + 10);
    TSituation& target = *current.Situation();
    // The Earth's orbit is shown here but not in the source, and 300 and 5 are the other way
    // round. The reload must therefore both hide and show.
    target.GetPlanetByID(kEarthID)->fOrbitShown = true;
    target.GetPlanetByID(300)->ToggleCelestialPath();
    target.GetPlanetByID(5)->ToggleLocalPath();
    // The paths have to exist now, or finding them gone after the reload would prove nothing.
    ASSERT_NE(target.GetPlanetByID(300)->fCelestialPath, nullptr);
    ASSERT_NE(target.GetPlanetByID(5)->fLocalPath, nullptr);
    target.SelectOnly(new TTestSelection(1));
    target.fTime->SetJulianDate(kJ2000 - 50, false);
    // Leaves a step in the undo history. Undone after the reload, it would put back the date from
    // before.
    target.SubmitAction(new TTimeAction(&target, kJ2000 - 40, kSkyActionStrings, 19, true));
    MessageLog log;
    // Added last, so that the log holds only what the reload itself sends.
    target.AddReceiver(&log);

    // The stream takes a pointer to bytes it could change, but it is only read from here.
    LBufferStream stream(const_cast<UInt8*>(bytes.data()), SInt32(bytes.size()));
    target.ReloadFromStream(&stream, kCurrentDocumentVersion);
    EXPECT_EQ(stream.GetMarker(), SInt32(bytes.size()));
    EXPECT_EQ(target.fTime->GetJulianDate(), kJ2000 + 1234.25);
    EXPECT_EQ(FlowOf(target), cmd_RunForward);
    EXPECT_EQ(target.fXLocation->GetClassID(), kSpaceShipLocationClassID);
    // The location made while reading has to be bound to the situation that existed before, not to
    // a new one.
    EXPECT_EQ(target.fXLocation->GetSituation(), &target);
    EXPECT_EQ(LocationBytes(target), LocationBytes(source));
    EXPECT_EQ(target.fLocalizer->GetOrientation(), cmd_EclipticOrientation);
    EXPECT_TRUE(target.fSituationSettings.fChartView);
    EXPECT_FALSE(target.GetPlanetByID(kEarthID)->fOrbitShown) << "orbits not in the record are hidden";
    EXPECT_TRUE(target.GetPlanetByID(300)->fOrbitShown);
    EXPECT_TRUE(target.GetPlanetByID(5)->fOrbitShown);
    EXPECT_EQ(target.GetPlanetByID(300)->fCelestialPath, nullptr) << "paths not in the record are removed";
    EXPECT_EQ(target.GetPlanetByID(5)->fLocalPath, nullptr);
    EXPECT_EQ(SelectedNumbers(target), (std::vector<SInt32>{3, 2}));
    // Clearing the selection announces it, and so does the end of the
    // record, after which the marks are those of the record.
    EXPECT_EQ(log.Count(msg_SelectionMarksChanging), 2u);
    EXPECT_EQ(log.fMessages.back(), msg_SelectionMarksChanging);

    // The history went with the state it belonged to.
    target.DispatchCommand(cmd_Undo, nullptr);
    EXPECT_EQ(target.fTime->GetJulianDate(), kJ2000 + 1234.25);
}

// The application and its tool windows as a revert finds them: what it
// asks of them is counted.
class TRevertHost : public TSkyViewHost {
public:
    const TPreferences& GetPreferences() const override { return fPreferences; }
    // Gives the same handlers a situation finds without an application, so installing the host
    // does not change which layers there are.
    TLayerHandlerList* GetLayerHandlerList() const override { return gHandlersWithoutApplication; }
    Boolean IsHostOnDuty() const override { return fOnDuty; }
    void RefreshHostMenus() override { ++fMenuRefreshes; }
    void SetHostIdleSleep(SInt32) override {}
    WindowState* GetToolWindowState(EToolWindow) override { return nullptr; }
    LCommander* GetRunningCommander() override { return nullptr; }

    TPreferences fPreferences;
    Boolean fOnDuty = false;
    int fMenuRefreshes = 0;
};

class TRevertFloaters : public TFloaterRefresher {
public:
    // Keeps the situation it was called for and not just a count, so the test can check that the
    // last refresh was for the reverted one.
    void RefreshTimeDisplay(TSituation* situation) override { fTimeDisplays.push_back(situation); }
    void RefreshElevationButtons() override {}
    void RefreshLocationDisplay() override {}
    void RefreshPlanetRow(TDynamicPlanet*) override {}
    void RefreshPlanetList() override {}
    void RefreshDisplayToggles() override {}
    void RedrawPlanetWindow() override { ++fPlanetRedraws; }

    std::vector<TSituation*> fTimeDisplays;
    int fPlanetRedraws = 0;
};

// After a revert the tool windows show what was read; the menus are
// refreshed only while a user is at the program.
TEST_F(SituationReloadTest, ARevertRefreshesTheToolWindowsAndOnDutyTheMenus)
{
    TTestSky saved(*fSun, kJ2000);
    // One record serves both rounds, so duty is the only thing that differs between them.
    const Bytes bytes = Written(*saved.Situation(), kCurrentDocumentVersion);
    for (Boolean onDuty : {false, true}) {
        TTestSky current(*fSun, kJ2000 + 10);
        TSituation& target = *current.Situation();
        TRevertHost host;
        host.fOnDuty = onDuty;
        TRevertFloaters floaters;
        // Both are installed only around the reload. The sky is made before, so refreshes from
        // setting it up are not counted, and the globals are cleared before the locals they point
        // to go away.
        gSkyViewHost = &host;
        gFloaterRefresher = &floaters;
        LBufferStream stream(const_cast<UInt8*>(bytes.data()), SInt32(bytes.size()));
        target.ReloadFromStream(&stream, kCurrentDocumentVersion);
        gSkyViewHost = nullptr;
        gFloaterRefresher = nullptr;
        EXPECT_EQ(host.fMenuRefreshes, onDuty ? 1 : 0) << onDuty;
        EXPECT_EQ(floaters.fPlanetRedraws, 1) << onDuty;
        // The time may be refreshed more than once while reading. What counts is that it happens
        // and that the last one is for the target.
        ASSERT_FALSE(floaters.fTimeDisplays.empty()) << onDuty;
        EXPECT_EQ(floaters.fTimeDisplays.back(), &target) << onDuty;
    }
}

// A revert sets the orientation of older records too, and in version 2
// ends on the embedded view record.
TEST_F(SituationReloadTest, ARevertOfAnOlderRecordShowsTheLocalSky)
{
    TTestSky saved(*fSun, kJ2000);
    TSituation& source = *saved.Situation();
    Furnish(source);
    // Shown in the source so that the versions can differ: version 3 stores the full ID, while
    // version 2 keeps one byte, 300 - 256 = 44.
    source.GetPlanetByID(300)->fOrbitShown = true;
    SInt32 viewRecord = 0;
    Bytes bytes = VersionTwoStart(source, viewRecord);
    // The three zeros are the view's lock flag, the selection count and the option list, in this
    // order.
    Append(bytes, Int32Bytes(0));
    Append(bytes, Int32Bytes(0));
    Append(bytes, Int32Bytes(0));
    Append(bytes, {44, 1, 0, 0, 0});   // one-byte ids: 300 stored as 44 names nothing

    // An end of -1 stands for the end of the record. Only version 2 ends earlier, at the view's
    // record.
    const struct { SInt32 version; Bytes record; SInt32 end; } cases[] = {
        {3, Written(source, 3), -1},
        {2, bytes, viewRecord},
    };
    for (const auto& c : cases) {
        TTestSky current(*fSun, kJ2000 + 10);
        TSituation& target = *current.Situation();
        // Set to something other than local, so the check below passes only if the reload sets the
        // orientation itself, although neither record holds one.
        target.fLocalizer->SetOrientation(cmd_GalacticOrientation);
        LBufferStream stream(const_cast<UInt8*>(c.record.data()), SInt32(c.record.size()));
        target.ReloadFromStream(&stream, c.version);
        EXPECT_EQ(stream.GetMarker(), c.end < 0 ? SInt32(c.record.size()) : c.end) << c.version;
        EXPECT_EQ(target.fLocalizer->GetOrientation(), cmd_LocalOrientation) << c.version;
        // Body 44 does not exist, so in version 2 the entry is passed over and 300 stays hidden.
        EXPECT_EQ(target.GetPlanetByID(300)->fOrbitShown, c.version == 3) << c.version;
    }
}

// ---------------------------------------------------------------------------
// The sky view's record

SPaneInfo DetachedPane(SInt16 width, SInt16 height)
{
    return SPaneInfo{FourCharCode("SkyV"), width, height, true, true, {}, 0, 0, 0, nullptr};
}

const SViewInfo kPlainImage{0, 0, 0, 0, 1, 1, 0};

// Views are written and read at one size, 400 by 300. The record holds the field of view and not
// the scale, so the same width is what brings the same scale back.
class ViewRecordTest : public testing::Test {
protected:
    // Stored selections read and write at the document's version.
    void SetUp() override
    {
        // Needed for the locked objects, which are stored as selections and made from their class
        // ID.
        RegisterSelectionClass(kTestSelectionClassID, TTestSelection::Create);
        gDocumentVersion = kCurrentDocumentVersion;
    }

    std::unique_ptr<TScene> MakeScene(double latitude, double longitude, double scale)
    {
        return std::make_unique<TScene>(DetachedPane(400, 300), kPlainImage, &fSituation, latitude, longitude,
                                        scale, false);
    }
    std::unique_ptr<TScene> ReadScene(Bytes bytes, SInt32 version, SInt32* outMarker = nullptr)
    {
        // The view is made by its reading constructor, which chooses the projection from the
        // stored flip. Rereading in place, tested further down, goes through ReadViewState.
        LBufferStream stream(bytes.data(), SInt32(bytes.size()));
        auto scene = std::make_unique<TScene>(&stream, version, DetachedPane(400, 300), kPlainImage,
                                              &fSituation, false);
        if (outMarker != nullptr)
            *outMarker = stream.GetMarker();
        return scene;
    }
    static Bytes Written(TScene& scene, SInt32 version)
    {
        LHandleStream stream;
        scene.WriteViewState(&stream, version);
        return StreamBytes(stream);
    }

    // Outlives the views, which hold a pointer to it and are locals of the tests.
    TSituation fSituation;
};

// The flip is stored nowhere before version 4, as a Boolean (horizontal
// or none) until version 8, and as the command from version 9.
TEST_F(ViewRecordTest, AViewReadsBackItsFlipCentreAndFieldOfView)
{
    // Version 8 can only say horizontal or not, so the flip both ways comes back as none. Version
    // 9 keeps the command and returns it whole.
    const struct {
        SInt32 version;
        SInt32 written;
        SInt32 read;
        SInt32 projection;
    } cases[] = {
        {3, kFlipHorizontalCommand, kFlipNoneCommand, kStereographicProjectionKind},
        {8, kFlipHorizontalCommand, kFlipHorizontalCommand, kFlippedHorizontallyKind},
        {8, kFlipBothCommand, kFlipNoneCommand, kStereographicProjectionKind},
        {9, kFlipBothCommand, kFlipBothCommand, kFlippedBothWaysKind},
        {20, kFlipVerticalCommand, kFlipVerticalCommand, kFlippedVerticallyKind},
        {20, kFlipNoneCommand, kFlipNoneCommand, kStereographicProjectionKind},
    };
    for (const auto& c : cases) {
        auto written = MakeScene(0.25, 1.5, 500.0);
        // Only the command is set, and the projector of this view stays unflipped. The record must
        // take the flip from the command, and the view read from it must build the matching
        // projection.
        written->fFlipCommand = c.written;
        const Bytes bytes = Written(*written, c.version);
        SInt32 end = 0;
        auto read = ReadScene(bytes, c.version, &end);
        EXPECT_EQ(end, SInt32(bytes.size())) << c.version;
        EXPECT_EQ(read->fFlipCommand, c.read) << c.version << " " << c.written;
        EXPECT_EQ(read->fProjector->GetProjectionKind(), c.projection) << c.version << " " << c.written;
        // The angles are stored as doubles: they come back within rounding.
        EXPECT_NEAR(read->fProjector->GetCentreLatitude(), 0.25, 1e-12) << c.version;
        EXPECT_NEAR(read->fProjector->GetCentreLongitude(), 1.5, 1e-12) << c.version;
        // The scale goes through the field of view and back: 400 / 500 = 0.8 is stored, and 400 /
        // 0.8 gives 500 again, within rounding.
        EXPECT_NEAR(read->fProjector->fScale, 500.0, 1e-9) << c.version;
        EXPECT_NEAR(read->fLastScale, 500.0, 1e-9) << c.version;
        EXPECT_EQ(read->fLockedObject, nullptr) << c.version;
    }
}

// A version 8 record as a document holds it: flipped, centre, field of
// view (radians across the view's width), lock flag.
TEST_F(ViewRecordTest, AVersionEightRecordTakesItsFlipFromTheFlippedByte)
{
    for (UInt8 flipped : {1, 0}) {
        Bytes bytes{flipped};
        // The last value is the field of view, 400 / 800 = 0.5 radians. At a width of 400 it must
        // give a scale of 800.
        for (double value : {-0.5, 3.0, 400.0 / 800.0})
            Append(bytes, DoubleBytes(value));
        Append(bytes, Int32Bytes(0));
        auto read = ReadScene(bytes, 8);
        EXPECT_EQ(read->fFlipCommand, flipped ? kFlipHorizontalCommand : kFlipNoneCommand);
        EXPECT_NEAR(read->fProjector->GetCentreLatitude(), -0.5, 1e-12);
        EXPECT_NEAR(read->fProjector->GetCentreLongitude(), 3.0, 1e-12);
        EXPECT_NEAR(read->fProjector->fScale, 800.0, 1e-9);
    }
}

// Reading into a view that exists moves it and zooms it; the projection it
// has stays until the view is made again.
TEST_F(ViewRecordTest, AViewRereadsItsRecordInPlace)
{
    auto saved = MakeScene(-0.3, 4.0, 1200.0);
    saved->fFlipCommand = kFlipVerticalCommand;
    const Bytes bytes = Written(*saved, kCurrentDocumentVersion);

    auto view = MakeScene(0.25, 1.5, 500.0);
    // Kept to show that the projector is the same object afterwards. The log listens to it and not
    // to the view, because the projector announces the direction.
    TProjector* projector = view->fProjector;
    MessageLog log;
    projector->AddReceiver(&log);
    LBufferStream stream(const_cast<UInt8*>(bytes.data()), SInt32(bytes.size()));
    view->ReadViewState(&stream, kCurrentDocumentVersion);
    EXPECT_EQ(stream.GetMarker(), SInt32(bytes.size()));
    // The command is taken over although the projection is not, so the two differ until the view
    // is made anew.
    EXPECT_EQ(view->fFlipCommand, kFlipVerticalCommand);
    EXPECT_EQ(view->fProjector, projector);
    EXPECT_NEAR(projector->GetCentreLatitude(), -0.3, 1e-12);
    EXPECT_NEAR(projector->GetCentreLongitude(), 4.0, 1e-12);
    EXPECT_NEAR(projector->fScale, 1200.0, 1e-9);
    EXPECT_EQ(log.Count(msg_ViewDirectionAnnounced), 1u) << "one announcement for the two angles";
}

// The locked object follows the lock flag; a record without one unlocks
// the view it is read into.
TEST_F(ViewRecordTest, TheLockedObjectIsStoredBehindTheLockFlag)
{
    auto locked = MakeScene(0.25, 1.5, 500.0);
    // The view takes the new object; it is not deleted here.
    locked->SetLockedObject(new TTestSelection(42));
    const Bytes bytes = Written(*locked, kCurrentDocumentVersion);
    Bytes expected = Int32Bytes(1);
    Append(expected, SelectionBytes(TTestSelection(42)));
    // Guards the iterator below: going back by more than the record's length would leave the
    // buffer.
    ASSERT_GE(bytes.size(), expected.size());
    // Flag and object are the last things in the record, so they are compared from its end.
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), bytes.end() - SInt32(expected.size())));

    SInt32 end = 0;
    auto read = ReadScene(bytes, kCurrentDocumentVersion, &end);
    EXPECT_EQ(end, SInt32(bytes.size()));
    ASSERT_NE(read->fLockedObject, nullptr);
    // The lock must hold an equal object, made anew from the record, as the original belongs to
    // the other view.
    EXPECT_TRUE(read->fLockedObject->Equals(TTestSelection(42)));

    // Only a flag of 1 is followed by an object.
    auto unlocked = MakeScene(0.25, 1.5, 500.0);
    const Bytes plain = Written(*unlocked, kCurrentDocumentVersion);
    // Without a lock the record ends in the flag 0, which the loop replaces by other values.
    EXPECT_EQ(Bytes(plain.end() - 4, plain.end()), Int32Bytes(0));
    for (SInt32 flag : {0, 2, -1}) {
        Bytes bytes(plain.begin(), plain.end() - 4);
        Append(bytes, Int32Bytes(flag));
        // Locked again before each round, so that an empty lock afterwards is the work of this
        // reading.
        read->SetLockedObject(new TTestSelection(7));
        LBufferStream stream(bytes.data(), SInt32(bytes.size()));
        read->ReadViewState(&stream, kCurrentDocumentVersion);
        EXPECT_EQ(stream.GetMarker(), SInt32(bytes.size())) << flag;
        EXPECT_EQ(read->fLockedObject, nullptr) << flag;
    }
}

// Unlike the situation's record, a view's record has no place where it may end early, so each
// shorter length must throw, both when a view is made from it and when an existing view reads it.
TEST_F(ViewRecordTest, AViewRecordCutShortFailsWithTheReadError)
{
    auto locked = MakeScene(0.25, 1.5, 500.0);
    locked->SetLockedObject(new TTestSelection(42));
    const Bytes whole = Written(*locked, kCurrentDocumentVersion);
    AssertionCollector reports(true);
    for (size_t length = 0; length < whole.size(); ++length) {
        const Bytes cut(whole.begin(), whole.begin() + SInt32(length));
        EXPECT_THROW(ReadScene(cut, kCurrentDocumentVersion), ExceptionCode) << length;
        // A new view for each length, since a reading that fails halfway may have changed the one
        // it was given.
        auto view = MakeScene(0.25, 1.5, 500.0);
        LBufferStream stream(const_cast<UInt8*>(cut.data()), SInt32(cut.size()));
        EXPECT_THROW(view->ReadViewState(&stream, kCurrentDocumentVersion), ExceptionCode) << length;
    }
    ASSERT_NE(TScene::sSceneList, nullptr);
    // The one left is the view that wrote the record. The others went with their round of the loop
    // or were never completed.
    EXPECT_EQ(TScene::sSceneList->size(), 1u) << "no view that could not be read is left";
}

TEST_F(ViewRecordTest, ALockedObjectOfAnotherClassFailsTheView)
{
    // The writing view is a temporary and gone at the end of this statement, so the list of views
    // can be expected to be empty at the end of the test.
    Bytes bytes = Written(*MakeScene(0.25, 1.5, 500.0), kCurrentDocumentVersion);
    // Takes off the lock flag of 0. In its place come a flag of 1 and a time object, a class that
    // can be stored but is no selection.
    bytes.resize(bytes.size() - 4);
    Append(bytes, Int32Bytes(1));
    Append(bytes, Int32Bytes(SInt32(kFlowingTimeClassID)));
    Append(bytes, DoubleBytes(kJ2000));
    AssertionCollector reports(true);
    EXPECT_THROW(ReadScene(bytes, kCurrentDocumentVersion), ExceptionCode);
    ASSERT_EQ(reports.Count(), 1u);
    EXPECT_NE(reports.Reported()[0].find("locked object"), std::string::npos);
    EXPECT_EQ(TScene::sSceneList, nullptr) << "the view that could not be read is gone";
}

} // namespace
