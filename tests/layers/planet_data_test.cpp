// The planet data of the run: the built solar-system file read into the
// stored tree, damaged files refused by name, the record kinds and the
// linking of bodies from several files, and the run-time tree.
#include "planet_data_fixture.h"

#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TFlowingTime.h"
#include "core/UClassRegistry.h"
#include "datatools/BuiltInBodies.h"
#include "layers/DamagedDataFiles.h"
#include "layers/TPlanetDataInterface.h"
#include "skyview/TSituation.h"
#include "support/assertion_capture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

using namespace PlanetDataTests;

namespace {

// A null root gives an empty list, so a missing tree counts as no nodes.
std::vector<TPlanetNode*> TreeOf(TPlanetNode* root)
{
    std::vector<TPlanetNode*> nodes;
    if (root != nullptr)
        root->CollectSubtree(nodes);
    return nodes;
}

Boolean Load(TPlanetDataInterface& data, const ScratchFolder& folder,
             std::initializer_list<const char*> names)
{
    // The result of adding a file is passed over, so a refused file doesn't stop the others from
    // being added. Callers judge by LoadPlanets and by the streams that remain.
    for (const char* name : names)
        data.AddFileStream(folder.Open(name));
    return data.LoadPlanets();
}

} // namespace

TEST(PlanetDataBuiltFile, EveryBuiltInBodyHangsUnderItsParent)
{
    // ScratchFolder does this in the other tests; this one reads the built file where it is and
    // uses no scratch folder.
    RegisterOrbitalElementClasses();
    TPlanetDataInterface data;
    FileSpec spec;
    ASSERT_EQ(MakeFileSpecFromPath(BuiltPlanetFilePath(), spec), noErr);
    auto file = std::make_unique<LFileStream>(spec);
    file->OpenDataFile(kFileReadPermission);
    ASSERT_TRUE(data.AddFileStream(file.release()));
    ASSERT_TRUE(data.LoadPlanets());

    TStaticPlanet* sun = data.GetSun();
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(sun->GetID(), kSunID);
    EXPECT_EQ(sun->GetParent(), nullptr);
    // The equal count, together with each built-in id being found below, shows that the tree holds
    // these bodies and no others.
    EXPECT_EQ(TreeOf(sun).size(), size_t(kBuiltInBodyCount));
    for (const BuiltInBody& body : kBuiltInBodies) {
        SCOPED_TRACE(body.id);
        auto* stored = dynamic_cast<TStaticPlanet*>(sun->FindPlanetByID(body.id));
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->GetKind(), body.planetKind);
        // A parent ID of 0 marks the root, whose missing parent was checked above.
        if (body.parentID != 0) {
            ASSERT_NE(stored->GetParent(), nullptr);
            EXPECT_EQ(stored->GetParent()->GetID(), body.parentID);
        }
    }

    // A situation's run-time tree has the same shape, body for body.
    TSituation situation;
    TDynamicPlanet* root = data.BuildDynamicPlanets(situation.fTime, &situation);
    situation.fPlanetStore = root;   // the situation deletes it
    const std::vector<TPlanetNode*> stored = TreeOf(sun);
    const std::vector<TPlanetNode*> running = TreeOf(root);
    ASSERT_EQ(running.size(), stored.size());
    // Both lists come from the same walk, so comparing them entry by entry compares the shape of
    // the trees too.
    for (size_t i = 0; i < stored.size(); ++i) {
        EXPECT_EQ(running[i]->GetID(), stored[i]->GetID());
        EXPECT_EQ(running[i]->GetObjectIndex(), stored[i]->GetObjectIndex());
        // The root has no parent node and counts as 0, the parent ID a root stores.
        EXPECT_EQ(running[i]->GetParent() != nullptr ? running[i]->GetParent()->GetID() : 0,
                  stored[i]->GetParentID());
    }
}

// Each damage is done to a copy of the built file, which must then be
// refused by its name and give no tree.
TEST(PlanetDataDamagedFiles, AreRefusedByNameWithoutATree)
{
    const Bytes built = ReadWholeFile(BuiltPlanetFilePath());
    // A file that could not be read gives no bytes, and the offsets below would then point outside
    // it.
    ASSERT_GT(built.size(), size_t(1000));
    const size_t first = RecordOffset(built, 1);
    // The first body whose record carries a data block: its data offset
    // lies behind its orbit, whose size its class tells.
    const std::map<std::string, size_t> elementSizes = {
        {"KEPL", 9}, {"KESS", 121}, {"KEGM", 121}, {"KEDS", 169}, {"KEMP", 321}, {"KSSS", 91}};
    // Zero stands for not found, as no field can lie there; it also ends the loop at the first
    // match.
    size_t dataOffsetAt = 0;
    // The count sits in the four bytes before the first record, behind the section, whatever the
    // section's length.
    for (SInt32 n = 1; dataOffsetAt == 0 && n <= GetInt32(built, RecordOffset(built, 1) - 4); ++n) {
        const size_t at = RecordOffset(built, n);
        if (IsSeriesKind(built[at])) {
            // The orbit's four-letter class is at byte 181 of a record and its elements start at
            // 189. For KEPL, with 9 bytes of elements, the data offset is at 189 + 9 = 198. An
            // unlisted class makes the lookup throw instead of giving a wrong place.
            const std::string orbitClass(reinterpret_cast<const char*>(&built[at + 181]), 4);
            dataOffsetAt = at + 189 + elementSizes.at(orbitClass);
        }
    }
    ASSERT_NE(dataOffsetAt, 0u);

    // Each case breaks one thing in a fresh copy, so the refusal can be laid to that. The lengths
    // are tried negative, near the top of SInt32 and merely too small: a record of 30 bytes ends
    // long before the orbit class at byte 181.
    const struct {
        const char* damage;
        std::function<void(Bytes&)> apply;
    } cases[] = {
        {"shorter than its header", [](Bytes& b) { b.resize(10); }},
        {"cut inside its last record", [](Bytes& b) { b.resize(b.size() - 40); }},
        {"kind byte of another data file", [](Bytes& b) { b[0] = 3; }},
        {"unknown file class", [](Bytes& b) { PutInt32(b, 1, 7); }},
        {"section past the end", [](Bytes& b) { PutInt32(b, 5, 0x7FFFFFF0); }},
        {"negative section length", [](Bytes& b) { PutInt32(b, 5, -20); }},
        {"more records than fit", [first](Bytes& b) { PutInt32(b, first - 4, 100000000); }},
        {"record length past the end", [first](Bytes& b) { PutInt32(b, first + 1, 0x7FFFFFF0); }},
        {"negative record length", [first](Bytes& b) { PutInt32(b, first + 1, -5); }},
        {"record too short for its fields", [first](Bytes& b) { PutInt32(b, first + 1, 30); }},
        {"data block outside the file",
         [dataOffsetAt](Bytes& b) { PutInt32(b, dataOffsetAt, SInt32(b.size()) - 8); }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.damage);
        // Declared before the data, so it is destroyed after it, when the data no longer needs the
        // file in the folder.
        ScratchFolder folder;
        Bytes damaged = built;
        test.apply(damaged);
        folder.Write("Damaged.ssd", damaged);
        TestSupport::AssertionCollector reports(true);
        TPlanetDataInterface data;
        EXPECT_FALSE(Load(data, folder, {"Damaged.ssd"}));
        EXPECT_EQ(data.GetSun(), nullptr);
        EXPECT_TRUE(data.GetFileStreams().empty());
        // Only the start of the report is fixed; the reason that follows differs from case to
        // case.
        const std::string refusal = "Planet data file \"" + folder.Path("Damaged.ssd") + "\" refused";
        bool named = false;
        // Other reports may come as well, so one that starts with the refusal is enough. rfind
        // from position 0 matches only at the start.
        for (const std::string& report : reports.All())
            named = named || report.rfind(refusal, 0) == 0;
        EXPECT_TRUE(named) << (reports.All().empty() ? "no report" : reports.All().back());
    }
}

// A sound user body file beside a damaged one still gives its bodies.
TEST(PlanetDataDamagedFiles, LeaveTheOtherFilesRead)
{
    ScratchFolder folder;
    auto sun = PlainBody(kSunID, 0, "Sun", kSunPlanetKind);
    auto rock = PlainBody(9001, kSunID, "Rock");
    folder.Write("Sun.ssd", PlanetFile(kBuiltInPlanetFileClass, {BodyRecord(*sun, kSunPlanetKind)}));
    Bytes damaged = PlanetFile(kUserBodyFileClass, {BodyRecord(*rock, kUserBodyKind)});
    // One byte short: the record's length now claims a byte more than the file holds.
    damaged.resize(damaged.size() - 1);
    folder.Write("Damaged.ssd", damaged);
    TestSupport::AssertionCollector reports(true);
    TPlanetDataInterface data;
    ASSERT_TRUE(Load(data, folder, {"Sun.ssd", "Damaged.ssd"}));
    // Just the Sun; the rock was in the refused file, whose stream is dropped as well.
    EXPECT_EQ(TreeOf(data.GetSun()).size(), 1u);
    EXPECT_EQ(data.GetFileStreams().size(), 1u);
}

// The pictures beside a planet file: none is a file without pictures, a
// damaged one is told of by name while the bodies are still read, and it
// is left as it was.
TEST(PlanetDataDamagedFiles, DamagedPicturesAreToldOfAndKept)
{
    const Bytes pictures = ReadWholeFile(BuiltPlanetFilePath() + ".qtr");
    ASSERT_GT(pictures.size(), size_t(1000));
    // The rest of the file stays whole, so this tests a damaged head apart from a cut end.
    Bytes zeroedHead = pictures;
    std::fill(zeroedHead.begin(), zeroedHead.begin() + 16, UInt8(0));
    // The halved copy is made after this table, so a null entry that is to be told of stands for
    // it; a null entry that isn't means no file at all.
    const struct {
        const char* what;
        const Bytes* bytes;   // nil: no pictures file
        bool told;
    } cases[] = {
        {"none", nullptr, false},
        {"whole", &pictures, false},
        {"cut in half", nullptr, true},
        {"head zeroed", &zeroedHead, true},
    };
    const Bytes half(pictures.begin(), pictures.begin() + SInt32(pictures.size()) / 2);
    auto sun = PlainBody(kSunID, 0, "Sun", kSunPlanetKind);
    const Bytes planets = PlanetFile(kBuiltInPlanetFileClass, {BodyRecord(*sun, kSunPlanetKind)});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        folder.Write("Sun.ssd", planets);
        const Bytes* bytes = c.told && c.bytes == nullptr ? &half : c.bytes;
        if (bytes != nullptr)
            folder.Write("Sun.ssd.qtr", *bytes);
        // Notes from earlier loads are taken away first, so that those counted below belong to
        // this load.
        TakeDamagedDataFiles();
        std::vector<std::string> notes;
        {
            // The block ends the data's life before the pictures file is read back for comparison.
            TestSupport::AssertionCollector quiet(true);
            TPlanetDataInterface data;
            ASSERT_TRUE(Load(data, folder, {"Sun.ssd"}));
            EXPECT_EQ(TreeOf(data.GetSun()).size(), 1u);
            notes = TakeDamagedDataFiles();
        }
        if (c.told) {
            ASSERT_EQ(notes.size(), 1u);
            EXPECT_EQ(notes[0].rfind("\"Sun.ssd.qtr\": its pictures could not be read", 0), 0u) << notes[0];
        } else {
            // The message is built only when the check fails, and then there is a first note to
            // show.
            EXPECT_TRUE(notes.empty()) << notes.front();
        }
        if (bytes != nullptr)
            EXPECT_EQ(folder.Read("Sun.ssd.qtr"), *bytes) << "left as it was";
    }
}

TEST(PlanetDataRecords, AreSteppedOverByTheirLengths)
{
    ScratchFolder folder;
    auto sun = PlainBody(kSunID, 0, "Sun", kSunPlanetKind);
    auto gone = PlainBody(9001, kSunID, "Gone");
    auto padded = PlainBody(9002, kSunID, "Padded");
    auto last = PlainBody(9003, 9002, "Last");
    // A longer record than its body needs: the reader must go on behind
    // the padding, not behind the body's last field.
    Bytes paddedRecord = BodyRecord(*padded, kUserBodyKind);
    paddedRecord.insert(paddedRecord.end(), 16, 0xEE);
    // The stored length grows with the padding, so the record is sound, just longer than its
    // fields.
    PutInt32(paddedRecord, 1, GetInt32(paddedRecord, 1) + 16);
    // Kind 42 with a length of 3 and the bytes 1, 2, 3: a kind the reader doesn't know but can
    // still step over.
    Bytes unknown = {42, 0, 0, 0, 3, 1, 2, 3};
    folder.Write("Bodies.ssd",
                 PlanetFile(kUserBodyFileClass,
                            {BodyRecord(*sun, kSunPlanetKind), BodyRecord(*gone, kDeletedPlanetKind),
                             unknown, paddedRecord, BodyRecord(*last, kUserBodyKind)}));

    // With keepEmpty the deleted and the unknown record each leave a null in the list, so an
    // entry's place matches its record's number; without it they are left out.
    for (const Boolean keepEmpty : {false, true}) {
        SCOPED_TRACE(keepEmpty);
        std::unique_ptr<LFileStream> file(folder.Open("Bodies.ssd"));
        std::vector<TStaticPlanet*> list;
        TPlanetDataInterface::ReadPlanetStream(*file, list, keepEmpty);
        std::vector<SInt32> ids;
        // No body here has the id 0, so it can stand for a null entry.
        for (TStaticPlanet* body : list)
            ids.push_back(body != nullptr ? body->GetID() : 0);
        const std::vector<SInt32> expected =
            keepEmpty ? std::vector<SInt32>{1, 0, 0, 9002, 9003} : std::vector<SInt32>{1, 9002, 9003};
        EXPECT_EQ(ids, expected);
        // Its name comes out right only if the reader went on behind the 16 bytes of padding.
        EXPECT_EQ(NameOf(*list.back()), "Last");
        // The list holds plain pointers that the caller must delete; deleting the null entries
        // does nothing.
        for (TStaticPlanet* body : list)
            delete body;
    }
}

TEST(PlanetDataLinking, TheSunOfALaterFileIsTheRoot)
{
    ScratchFolder folder;
    auto earth = PlainBody(kEarthID, kSunID, "Earth");
    auto moon = PlainBody(301, kEarthID, "Moon");
    auto sun = PlainBody(kSunID, 0, "Sun", kSunPlanetKind);
    folder.Write("Moons.ssd", PlanetFile(kUserBodyFileClass, {BodyRecord(*moon, kUserBodyKind)}));
    folder.Write("Earth.ssd", PlanetFile(kUserBodyFileClass, {BodyRecord(*earth, kUserBodyKind)}));
    folder.Write("Sun.ssd", PlanetFile(kBuiltInPlanetFileClass, {BodyRecord(*sun, kSunPlanetKind)}));
    TPlanetDataInterface data;
    // The files come children first: the Moon is read before the Earth and the Earth before the
    // Sun. Parents can therefore be found only once all the files are in.
    ASSERT_TRUE(Load(data, folder, {"Moons.ssd", "Earth.ssd", "Sun.ssd"}));
    EXPECT_EQ(data.GetSun()->GetID(), kSunID);
    TPlanetNode* moonNode = data.GetSun()->FindPlanetByID(301);
    ASSERT_NE(moonNode, nullptr);
    EXPECT_EQ(moonNode->GetParent()->GetID(), kEarthID);
    EXPECT_EQ(moonNode->GetParent()->GetParent(), data.GetSun());
}

TEST(PlanetDataLinking, BodiesWithoutAPlaceInTheTreeDropOut)
{
    ScratchFolder folder;
    // Two bodies have no parent, and the later one becomes the root. The first root drops out and
    // takes body 5 with it.
    auto first = PlainBody(kSunID, 0, "First root", kSunPlanetKind);
    auto underFirst = PlainBody(5, kSunID, "Under the first root");
    auto root = PlainBody(2, 0, "Later root", kSunPlanetKind);
    // Parent 99 doesn't exist, 7 is its own parent, and 8 and 9 are each other's parents: none of
    // these leads up to a root, and following the loop must come to an end.
    auto orphan = PlainBody(6, 99, "Orphan");
    auto own = PlainBody(7, 7, "Own parent");
    auto loopA = PlainBody(8, 9, "Loop A");
    auto loopB = PlainBody(9, 8, "Loop B");
    auto kept = PlainBody(10, 2, "Kept");
    std::vector<Bytes> records;
    // Each record keeps its body's own kind, so both roots are stored as Suns.
    for (TStaticPlanet* body : {first.get(), underFirst.get(), root.get(), orphan.get(), own.get(),
                                loopA.get(), loopB.get(), kept.get()})
        records.push_back(BodyRecord(*body, body->GetKind()));
    folder.Write("Bodies.ssd", PlanetFile(kUserBodyFileClass, records));

    TPlanetDataInterface data;
    ASSERT_TRUE(Load(data, folder, {"Bodies.ssd"}));
    std::vector<SInt32> ids;
    for (TPlanetNode* node : TreeOf(data.GetSun()))
        ids.push_back(node->GetID());
    // What is left is the later root and the one body under it. Losing the rest doesn't make the
    // load fail.
    EXPECT_EQ(ids, (std::vector<SInt32>{2, 10}));
}

TEST(PlanetDataLinking, NoFilesOrNoRootGiveNoTree)
{
    // Covers both halves of the test, so each message must have come exactly once by the time it
    // is counted.
    TestSupport::AssertionCollector reports(true);
    TPlanetDataInterface empty;
    EXPECT_FALSE(empty.LoadPlanets());
    EXPECT_EQ(reports.Count("fFileStreams == NULL"), 1u);
    // Without a stored tree there is nothing to build, so null arguments do no harm here.
    EXPECT_EQ(empty.BuildDynamicPlanets(nullptr, nullptr), nullptr);
    EXPECT_FALSE(empty.HasUnsavedBodies());

    ScratchFolder folder;
    auto moon = PlainBody(301, kEarthID, "Moon");
    folder.Write("Moons.ssd", PlanetFile(kUserBodyFileClass, {BodyRecord(*moon, kUserBodyKind)}));
    // The Moon names the Earth as its parent and no file has the Earth, so there is no root,
    // although the file itself is sound.
    TPlanetDataInterface rootless;
    EXPECT_FALSE(Load(rootless, folder, {"Moons.ssd"}));
    EXPECT_EQ(reports.Count("fStaticSun == NULL"), 1u);
}
