// Saving and deleting user-defined bodies in user body files: where a body
// goes, records rewritten in place or moved when their length changes,
// deletion of records and pictures, the save dialog of a new file, and
// failures that keep the bodies flagged.
#include "planet_data_fixture.h"

#include "astronomy/LinearElements.h"
#include "support/data_folder.h"
#include "support/assertion_capture.h"
#include "toolbox/TbMemory.h"
#include "toolbox/TbResources.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace PlanetDataTests;

namespace {

// Each test starts with a scratch folder holding Built.ssd, a built-in file with the Sun and the
// Earth. The tests add user body files, load them together, change bodies and save, then check the
// bytes on disk and usually load everything again, so that what they see comes from the files and
// not from memory.
class UserBodySaving : public testing::Test {
protected:
    void SetUp() override
    {
        auto sun = PlainBody(kSunID, 0, "Sun", kSunPlanetKind);
        auto earth = PlainBody(kEarthID, kSunID, "Earth", kPlainPlanetKind);
        fFolder.Write("Built.ssd", PlanetFile(kBuiltInPlanetFileClass,
                                              {BodyRecord(*sun, kSunPlanetKind),
                                               BodyRecord(*earth, kPlainPlanetKind)}));
    }

    // A user body file of the bodies (id, parent id) given.
    void WriteUserFile(const char* name, std::initializer_list<std::pair<SInt32, SInt32>> bodies)
    {
        std::vector<Bytes> records;
        // The id also sets the picture ID and the orbit in PlainBody: body 7001 gets picture 101.
        for (const auto& [id, parentID] : bodies)
            records.push_back(BodyRecord(*PlainBody(id, parentID, ("Body " + std::to_string(id)).c_str()),
                                         kUserBodyKind));
        fFolder.Write(name, PlanetFile(kUserBodyFileClass, records));
    }

    // Files are added in the order of the names, and that order decides which user body file
    // counts as the first one when a new body has to find a home.
    std::unique_ptr<QuietPlanetData> Loaded(std::initializer_list<const char*> names)
    {
        auto data = std::make_unique<QuietPlanetData>();
        for (const char* name : names)
            EXPECT_TRUE(data->AddFileStream(fFolder.Open(name)));
        EXPECT_TRUE(data->LoadPlanets());
        return data;
    }

    static TStaticPlanet& Body(QuietPlanetData& data, SInt32 id)
    {
        auto* body = dynamic_cast<TStaticPlanet*>(data.GetSun()->FindPlanetByID(id));
        // An id that isn't in the tree throws with its number, which fails the test with a clear
        // message instead of binding a reference to null.
        if (body == nullptr)
            throw std::runtime_error("no body " + std::to_string(id));
        return *body;
    }

    // A new user body under the parent, flagged for saving.
    static TStaticPlanet& AddNewBody(QuietPlanetData& data, SInt32 parentID, SInt32 id)
    {
        // The body must outlive this function as part of the tree, so the unique_ptr lets go of
        // it. The parent has to be in the tree already, or Body throws.
        TStaticPlanet* body = PlainBody(id, parentID, "New").release();
        body->SetParent(&Body(data, parentID));
        body->fChanged = true;
        return *body;
    }

    std::vector<SInt32> TreeIDs(QuietPlanetData& data) const
    {
        // The subtree lists a parent before its children and finishes one branch before the next,
        // so the ids tell the shape of the tree as well as its members.
        std::vector<TPlanetNode*> nodes;
        data.GetSun()->CollectSubtree(nodes);
        std::vector<SInt32> ids;
        for (TPlanetNode* node : nodes)
            ids.push_back(node->GetID());
        return ids;
    }

    // Kinds of the records of a file, in order.
    std::vector<int> RecordKinds(const char* name) const
    {
        const Bytes file = fFolder.Read(name);
        std::vector<int> kinds;
        // The count is the last four bytes of the header as long as the section before it is
        // empty, as it is in the files checked here. Deleted records are still counted and show up
        // with their own kind.
        for (SInt32 n = 1; n <= GetInt32(file, kPlanetFileHeaderSize - 4); ++n)
            kinds.push_back(file[RecordOffset(file, n)]);
        return kinds;
    }

    Bytes RecordBytes(const char* name, SInt32 n) const
    {
        const Bytes file = fFolder.Read(name);
        const size_t at = RecordOffset(file, n);
        // The range takes in the kind byte and the length, so comparing two results also catches a
        // record that was marked deleted.
        return Bytes(file.begin() + at,
                     file.begin() + at + kPlanetRecordHeaderSize + GetInt32(file, at + 1));
    }

    ScratchFolder fFolder;
};

// Resources of a file's resource part, made or opened read/write, closed
// again by the destructor.
class ResourcePart {
public:
    explicit ResourcePart(const std::string& path, bool create)
    {
        FileSpec spec;
        MakeFileSpecFromPath(path, spec);
        if (create)
            TbCreateResourceFile(&spec, 0, 0, 0);
        // Noted before the open, so that the destructor can return to the file the caller was
        // using.
        fSaved = TbCurrentResourceFile();
        fRef = TbOpenResourceFile(&spec, 3);
    }
    ~ResourcePart()
    {
        // A failed open leaves nothing to close, but the earlier file is made current again either
        // way.
        if (fRef > 0)
            TbCloseResourceFile(fRef);
        TbUseResourceFile(fSaved);
    }
    void AddPicture(SInt16 id, const std::string& contents)
    {
        Handle data = TbNewHandle(SInt32(contents.size()));
        std::memcpy(*data, contents.data(), contents.size());
        TbUseResourceFile(fRef);
        TbAddResource(data, FourCharCode("PICT"), id, nullptr);
        // Written out at once, so the picture is in the file before the code under test opens it.
        TbUpdateResourceFile(fRef);
    }
    std::string Picture(SInt16 id)
    {
        TbUseResourceFile(fRef);
        Handle data = TbGetResourceInCurrentFile(FourCharCode("PICT"), id);
        // A missing picture gives this text, so that a test can compare one string for both
        // outcomes.
        if (data == nullptr)
            return "(none)";
        return std::string(*data, size_t(TbGetHandleSize(data)));
    }
    SInt16 Ref() const { return fRef; }

private:
    SInt16 fRef = -1;
    SInt16 fSaved = 0;
};

} // namespace

TEST_F(UserBodySaving, NewBodiesGoBesideTheirParentOrToTheFirstUserBodyFile)
{
    WriteUserFile("A.ssd", {{7000, kSunID}});
    WriteUserFile("B.ssd", {{7100, kSunID}});
    // Kept to show that the save leaves the built-in file byte for byte as it was.
    const Bytes built = fFolder.Read("Built.ssd");
    {
        auto data = Loaded({"Built.ssd", "A.ssd", "B.ssd"});
        AddNewBody(*data, kEarthID, 8000);   // parent in the built-in file
        AddNewBody(*data, 7100, 8100);       // parent in B
        // Checked before the save too, or the false that follows it would prove nothing.
        ASSERT_TRUE(data->HasUnsavedBodies());
        data->SaveBodyChanges();
        EXPECT_FALSE(data->HasUnsavedBodies());
        EXPECT_EQ(data->fFailuresShown, 0);
    }
    // Body 8000 has its parent in the built-in file, which takes no user bodies, so it goes to A,
    // the first user body file. Body 8100 goes to B, where 7100 is. Each file grows from one
    // record to two.
    EXPECT_EQ(RecordKinds("A.ssd"), (std::vector<int>{kUserBodyKind, kUserBodyKind}));
    EXPECT_EQ(RecordKinds("B.ssd"), (std::vector<int>{kUserBodyKind, kUserBodyKind}));
    EXPECT_EQ(fFolder.Read("Built.ssd"), built);

    auto again = Loaded({"Built.ssd", "A.ssd", "B.ssd"});
    // Body 8000 comes straight after the Earth although it is stored in A behind 7000: the parent
    // ID places a body in the tree, not its file.
    EXPECT_EQ(TreeIDs(*again), (std::vector<SInt32>{kSunID, kEarthID, 8000, 7000, 7100, 8100}));
    EXPECT_EQ(NameOf(Body(*again, 8000)), "New");
    // PlainBody derives the orbit from the id, so a fresh body with the same id gives the value to
    // expect.
    EXPECT_DOUBLE_EQ(Body(*again, 8100).GetOrbit()->GetSemiMajorAxis(),
                     PlainBody(8100, 7100, "New")->GetOrbit()->GetSemiMajorAxis());
}

TEST_F(UserBodySaving, ARecordOfAnotherLengthMovesToTheEndAndSparesTheNext)
{
    WriteUserFile("Mine.ssd", {{7000, kSunID}, {7001, kSunID}});
    const Bytes first = RecordBytes("Mine.ssd", 1);
    const size_t length = fFolder.Read("Mine.ssd").size();
    {
        // Same length: rewritten where it is.
        auto data = Loaded({"Built.ssd", "Mine.ssd"});
        // Only the value of a field changes, so the record keeps its length and can be written
        // over the old one.
        Body(*data, 7001).fMagnitudeH = 1234;
        Body(*data, 7001).fChanged = true;
        data->SaveBodyChanges();
    }
    EXPECT_EQ(fFolder.Read("Mine.ssd").size(), length);
    EXPECT_EQ(RecordKinds("Mine.ssd"), (std::vector<int>{kUserBodyKind, kUserBodyKind}));
    EXPECT_EQ(RecordBytes("Mine.ssd", 1), first);
    const Bytes second = RecordBytes("Mine.ssd", 2);
    {
        // Longer: its old record is given up and it is appended.
        auto data = Loaded({"Built.ssd", "Mine.ssd"});
        EXPECT_EQ(Body(*data, 7001).fMagnitudeH, 1234);
        LinearTerms terms = {};
        terms.semiMajorAxis[0] = 2.5;
        // Another class of orbit takes up another number of bytes, so the new record no longer
        // fits in the old one's place.
        Body(*data, 7000).SetOrbit(new TLinearElements(0, 0, terms));
        Body(*data, 7000).fChanged = true;
        data->SaveBodyChanges();
        EXPECT_EQ(data->fFailuresShown, 0);
    }
    // Record 1 stays as a deleted one and the count goes from two to three: 7001 is still record
    // 2, and 7000 is now record 3.
    EXPECT_EQ(RecordKinds("Mine.ssd"),
              (std::vector<int>{kDeletedPlanetKind, kUserBodyKind, kUserBodyKind}));
    // Writing the longer record in place would have run into this one, so its bytes must be
    // unchanged.
    EXPECT_EQ(RecordBytes("Mine.ssd", 2), second);

    auto again = Loaded({"Built.ssd", "Mine.ssd"});
    EXPECT_EQ(Body(*again, 7000).GetOrbit()->GetClassID(), TLinearElements::kClassID);
    EXPECT_DOUBLE_EQ(Body(*again, 7000).GetOrbit()->GetSemiMajorAxis(), 2.5);
    EXPECT_EQ(Body(*again, 7001).fMagnitudeH, 1234);
}

TEST_F(UserBodySaving, DeletingABodyDeletesItsSavedChildrenAndPictures)
{
    // 7001 is a child of 7000, while 7002 hangs under the Sun and must survive.
    WriteUserFile("Mine.ssd", {{7000, kSunID}, {7001, 7000}, {7002, kSunID}});
    {
        ResourcePart pictures(fFolder.Path("Mine.ssd.qtr"), true);
        // PlainBody gives the three bodies picture IDs 100, 101 and 102. IDs 5100 and 10100 are
        // further pictures of body 7000, at 5000 and 10000 above its own ID.
        for (SInt16 id : {100, 5100, 10100, 101, 102})
            pictures.AddPicture(id, "picture " + std::to_string(id));
    }
    {
        auto data = Loaded({"Built.ssd", "Mine.ssd"});
        // The child isn't marked; its record and picture have to go because its parent does.
        Body(*data, 7000).fMarkedForDeletion = true;
        data->SaveBodyChanges();
        EXPECT_FALSE(data->HasUnsavedBodies());
        EXPECT_EQ(data->fFailuresShown, 0);
    }
    // Deleted records keep their places, so the file still counts three.
    EXPECT_EQ(RecordKinds("Mine.ssd"),
              (std::vector<int>{kDeletedPlanetKind, kDeletedPlanetKind, kUserBodyKind}));
    {
        ResourcePart pictures(fFolder.Path("Mine.ssd.qtr"), false);
        for (SInt16 id : {100, 5100, 10100, 101})
            EXPECT_EQ(pictures.Picture(id), "(none)") << id;
        EXPECT_EQ(pictures.Picture(102), "picture 102");
    }
    auto again = Loaded({"Built.ssd", "Mine.ssd"});
    EXPECT_EQ(TreeIDs(*again), (std::vector<SInt32>{kSunID, kEarthID, 7002}));
}

TEST_F(UserBodySaving, PastedPicturesAreCopiedIntoTheFilesResourcePart)
{
    WriteUserFile("Mine.ssd", {});
    // Opened before its reference is asked for below, and before the save that copies out of it.
    TStaticPlanet::OpenTemporaryPictFile();
    {
        const SInt16 saved = TbCurrentResourceFile();
        const SInt16 temporary = TStaticPlanet::GetOpenTemporaryPictFileRef();
        ASSERT_GT(temporary, 0);
        // These are the IDs for body 7000, whose picture ID is 100 + 7000 % 1000 = 100. Picture
        // 5100 is left out on purpose.
        for (SInt16 id : {100, 10100}) {
            const std::string contents = "pasted " + std::to_string(id);
            Handle data = TbNewHandle(SInt32(contents.size()));
            std::memcpy(*data, contents.data(), contents.size());
            TbUseResourceFile(temporary);
            TbAddResource(data, FourCharCode("PICT"), id, nullptr);
        }
        // Written out before the save reads it; then the earlier current file is put back, so that
        // the loading below doesn't run with the temporary one current.
        TbUpdateResourceFile(temporary);
        TbUseResourceFile(saved);
    }
    {
        auto data = Loaded({"Built.ssd", "Mine.ssd"});
        TStaticPlanet& body = AddNewBody(*data, kSunID, 7000);
        body.fMapPasted = true;
        body.fAtmospherePasted = true;
        // Flagged, but not in the temporary file: the user cleared it, so
        // the body's file keeps none either, and the others are saved.
        body.fSurfacePasted = true;
        body.fPicturesChanged = true;
        // Gathers the assertion reports, so that the test can show that none was made about the
        // picture left out.
        TestSupport::AssertionCollector reports(true);
        data->SaveBodyChanges();
        EXPECT_EQ(data->fFailuresShown, 0);
        EXPECT_FALSE(data->HasUnsavedBodies());
        EXPECT_EQ(reports.Count("Pasted picture 5100 is missing"), 0u);
    }
    ResourcePart pictures(fFolder.Path("Mine.ssd.qtr"), false);
    // The test wrote no Mine.ssd.qtr, so a valid reference means that the save created it.
    ASSERT_GT(pictures.Ref(), 0);
    EXPECT_EQ(pictures.Picture(100), "pasted 100");
    EXPECT_EQ(pictures.Picture(10100), "pasted 10100");
    EXPECT_EQ(pictures.Picture(5100), "(none)");
}

TEST_F(UserBodySaving, WithoutAUserBodyFileTheSaveDialogMakesOne)
{
    // Has to be in place before the first save, which would otherwise ask through the chooser
    // installed before it.
    AnsweringChooser chooser;
    const SInt16 saved = TbCurrentResourceFile();
    FileSpec resources;
    ASSERT_EQ(TestSupport::MakeDataFolderResourceSpec(&resources), noErr);
    const SInt16 texts = TbOpenResourceFile(&resources, 1);
    auto data = Loaded({"Built.ssd"});
    TStaticPlanet& body = AddNewBody(*data, kEarthID, 8000);

    // Cancelled: nothing saved, the body still waits.
    data->SaveBodyChanges();
    // The chooser's answer is still empty here, which it reports as a cancel. That is not a
    // failure, so none is shown.
    EXPECT_EQ(chooser.fAsked, 1);
    EXPECT_EQ(chooser.fTitle, "Save New Bodies As");
    EXPECT_EQ(chooser.fSuggested, "My Bodies.ssd");
    // The dialog starts in the folder of the file already loaded.
    EXPECT_EQ(chooser.fFolder + "\\Built.ssd", fFolder.Path("Built.ssd"));
    EXPECT_TRUE(body.fChanged);
    EXPECT_EQ(data->fFailuresShown, 0);

    // The file in use cannot be chosen: the failure is shown, the body
    // still waits, and the file is as it was.
    const Bytes built = fFolder.Read("Built.ssd");
    chooser.fAnswer = fFolder.Path("Built.ssd");
    {
        TestSupport::AssertionCollector reports(true);
        data->SaveBodyChanges();
    }
    EXPECT_EQ(data->fFailuresShown, 1);
    EXPECT_TRUE(body.fChanged);
    EXPECT_EQ(fFolder.Read("Built.ssd"), built);

    // The body is still flagged after both failed tries, so a third save with a usable path is
    // enough to store it.
    chooser.fAnswer = fFolder.Path("New Bodies.ssd");
    data->SaveBodyChanges();
    EXPECT_FALSE(body.fChanged);
    // The new file joins the loaded ones, so there are now two streams.
    EXPECT_EQ(data->GetFileStreams().size(), 2u);
    const Bytes made = fFolder.Read("New Bodies.ssd");
    ASSERT_GE(made.size(), size_t(kPlanetFileHeaderSize));
    EXPECT_EQ(made[0], kPlanetDataKind);
    EXPECT_EQ(GetInt32(made, 1), kUserBodyFileClass);
    EXPECT_EQ(GetInt32(made, 5), 0);
    EXPECT_EQ(RecordKinds("New Bodies.ssd"), (std::vector<int>{kUserBodyKind}));

    // The data goes before its files are opened again below.
    data.reset();
    if (texts > 0)
        TbCloseResourceFile(texts);
    TbUseResourceFile(saved);
    auto again = Loaded({"Built.ssd", "New Bodies.ssd"});
    EXPECT_EQ(TreeIDs(*again), (std::vector<SInt32>{kSunID, kEarthID, 8000}));
}
