// Building object trees from layouts: the compiled fixture layout read with
// small stand-in classes registered under the framework's class IDs, and
// damaged layouts that must be refused instead of read out of step.
#include "assertion_recorder.h"
#include "resource_files_fixture.h"

#include "core/LAttachable.h"
#include "core/LCommander.h"
#include "core/LStream.h"
#include "core/UClassRegistry.h"
#include "core/UDebugging.h"
#include "toolkit/UReanimator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// An object built from a layout. Panes join gDefaultView as real panes do;
// views make themselves gDefaultView, so that a nested level joins them.
struct TFakeObject : public LAttachable {
    OSType classID = 0;
    SInt32 paneID = 0;
    SInt16 width = 0, height = 0;
    UInt8 visible = 0, enabled = 0;
    UInt8 bindings[4] = {};
    SInt32 left = 0, top = 0, userCon = 0;
    SInt32 imageWidth = 0, scrollUnitH = 0;
    std::string text;
    SInt16 traits = 0;
    TFakeObject* parent = nullptr;
    const void* superCommander = nullptr;   // gDefaultSuper when it was built
    std::vector<std::unique_ptr<TFakeObject>> subs;

    TFakeObject* Sub(std::size_t index) const { return index < subs.size() ? subs[index].get() : nullptr; }
};

// Objects that joined no view; they own the rest.
std::vector<std::unique_ptr<TFakeObject>> sLoose;

TFakeObject* CurrentView()
{
    // The reader never looks inside gDefaultView; here it always holds a
    // TFakeObject.
    return reinterpret_cast<TFakeObject*>(gDefaultView);
}

TFakeObject* ReadPane(LStream* stream, OSType classID)
{
    auto object = std::make_unique<TFakeObject>();
    object->classID = classID;
    object->superCommander = gDefaultSuper;
    object->paneID = stream->ReadInt32();
    object->width = stream->ReadInt16();
    object->height = stream->ReadInt16();
    object->visible = stream->ReadUInt8();
    object->enabled = stream->ReadUInt8();
    for (UInt8& edge : object->bindings)
        edge = stream->ReadUInt8();
    object->left = stream->ReadInt32();
    object->top = stream->ReadInt32();
    object->userCon = stream->ReadInt32();
    const SInt32 superview = stream->ReadInt32();
    TFakeObject* raw = object.get();
    if (superview == -1 && CurrentView() != nullptr) {
        raw->parent = CurrentView();
        CurrentView()->subs.push_back(std::move(object));
    } else {
        sLoose.push_back(std::move(object));
    }
    return raw;
}

TFakeObject* ReadView(LStream* stream, OSType classID)
{
    TFakeObject* view = ReadPane(stream, classID);
    view->imageWidth = stream->ReadInt32();
    stream->ReadInt32();   // image height
    stream->ReadInt32();   // scroll position
    stream->ReadInt32();
    view->scrollUnitH = stream->ReadInt32();
    stream->ReadInt32();
    stream->ReadInt16();   // keep covering
    // Views here stand in for commanders too, so that the commander chain
    // is followed the same way.
    gDefaultView = reinterpret_cast<LView*>(view);
    gDefaultSuper = reinterpret_cast<LCommander*>(view);
    return view;
}

void* MakePane(LStream* stream) { return ReadPane(stream, FourCharCode("pane")); }
void* MakeView(LStream* stream) { return ReadView(stream, FourCharCode("view")); }
void* MakeStandIn(LStream* stream) { return ReadView(stream, FourCharCode("xyzw")); }

void* MakeCaption(LStream* stream)
{
    TFakeObject* caption = ReadPane(stream, FourCharCode("capt"));
    Str255 text;
    stream->ReadPascalString(text);
    caption->text.assign(reinterpret_cast<const char*>(text + 1), text[0]);
    caption->traits = stream->ReadInt16();
    return caption;
}

// Reads only the pane record and leaves its view record and picture ID
// unread: the next tag must still be found.
void* MakeShortReader(LStream* stream) { return ReadPane(stream, FourCharCode("pict")); }

// Reads far more than its record holds.
void* MakeGreedyReader(LStream* stream)
{
    char sink[64];
    stream->ReadSome(sink, sizeof(sink));
    return ReadPane(stream, FourCharCode("grdy"));
}

void* MakeThrower(LStream*)
{
    throw ExceptionCode(err_AssertionFailed);
}

// Reads a field longer than the data left, as a damaged length makes a
// real class do.
void* MakeOverreader(LStream* stream)
{
    char field[256];
    stream->ReadExactly(field, sizeof(field));
    return ReadPane(stream, FourCharCode("ovrd"));
}

// An add-on for the most recently built host, as layouts attach them.
void* MakeAddOn(LStream* stream)
{
    auto* addOn = new LAddOn(stream->ReadInt32(), true);
    if (gLastAttachable != nullptr)
        gLastAttachable->AddAddOn(addOn);
    return addOn;
}

constexpr ResType kPPob = FourCharCode("PPob");

class Reanimator : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterClassCreator(FourCharCode("pane"), MakePane);
        RegisterClassCreator(FourCharCode("view"), MakeView);
        RegisterClassCreator(FourCharCode("capt"), MakeCaption);
        RegisterClassCreator(FourCharCode("pict"), MakeShortReader);
        RegisterClassCreator(FourCharCode("xyzw"), MakeStandIn);
        RegisterClassCreator(FourCharCode("grdy"), MakeGreedyReader);
        RegisterClassCreator(FourCharCode("AdOn"), MakeAddOn);
        RegisterClassCreator(FourCharCode("thrw"), MakeThrower);
        RegisterClassCreator(FourCharCode("ovrd"), MakeOverreader);
        gDefaultView = nullptr;
        gDefaultSuper = nullptr;
        gLastAttachable = nullptr;
        sLoose.clear();
    }
    void TearDown() override
    {
        gDefaultView = nullptr;
        gDefaultSuper = nullptr;
        gLastAttachable = nullptr;
        sLoose.clear();
    }

    // The first top-level object of a layout added to the scratch file.
    TFakeObject* LoadScratch(const std::vector<UInt8>& bytes)
    {
        fScratch.Add(kPPob, ++fNextID, bytes.data(), SInt32(bytes.size()));
        return static_cast<TFakeObject*>(UReanimator::LoadObjectResource(kPPob, fNextID));
    }

    TAssertionRecorder fReports;
    TOpenResourceFile fScratch{ScratchResourcePath(), true};
    SInt16 fNextID = 700;
};

// Builds layout bytes by hand.
class TLayout {
public:
    explicit TLayout(SInt16 version = 2) { Int16(version); }
    TLayout& Tag(const char (&tag)[5]) { return Int32(SInt32(FourCharCode(tag))); }
    TLayout& Int32(SInt32 value)
    {
        for (int shift = 24; shift >= 0; shift -= 8)
            fBytes.push_back(UInt8(value >> shift));
        return *this;
    }
    TLayout& Int16(SInt16 value)
    {
        fBytes.push_back(UInt8(value >> 8));
        fBytes.push_back(UInt8(value));
        return *this;
    }
    // An 'objd' of a plain pane with that ID and the right length.
    TLayout& Pane(SInt32 id, const char (&classID)[5] = "pane", SInt32 extra = 0)
    {
        Tag("objd").Int32(4 + 30 + extra).Tag(classID).Int32(id).Int16(1).Int16(1).Int16(0x0101);
        for (int i = 0; i < 4; ++i)
            Int32(0);   // bindings, left, top, user constant
        Int32(-1);
        for (SInt32 i = 0; i < extra; ++i)
            fBytes.push_back(0xEE);
        return *this;
    }
    TLayout& View(SInt32 id)
    {
        Tag("objd").Int32(4 + 30 + 26).Tag("view").Int32(id).Int16(1).Int16(1).Int16(0x0101);
        for (int i = 0; i < 4; ++i)
            Int32(0);
        Int32(-1);
        for (int i = 0; i < 6; ++i)
            Int32(1);
        return Int16(0);
    }
    const std::vector<UInt8>& Bytes() const { return fBytes; }

private:
    std::vector<UInt8> fBytes;
};

std::size_t CountWithSubs(const std::vector<std::unique_ptr<TFakeObject>>& objects)
{
    std::size_t count = objects.size();
    for (const auto& object : objects)
        count += CountWithSubs(object->subs);
    return count;
}

std::vector<SInt32> IDsOf(const TFakeObject* view)
{
    std::vector<SInt32> ids;
    for (const auto& sub : view->subs)
        ids.push_back(sub->paneID);
    return ids;
}

TEST_F(Reanimator, FixtureLayoutBuildsTheTreeWithEveryRecordReadInStep)
{
    TOpenResourceFile fixture{CompiledFixturePath()};
    ASSERT_TRUE(fixture.IsOpen()) << fixture.Path();
    auto* root = static_cast<TFakeObject*>(UReanimator::LoadObjectResource(kPPob, 600));
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(sLoose.size(), 1u);

    EXPECT_EQ(root->classID, FourCharCode("view"));
    EXPECT_EQ(root->paneID, SInt32(FourCharCode("Root")));
    EXPECT_EQ(root->imageWidth, 200);
    EXPECT_EQ(root->scrollUnitH, 1);
    // Siblings after a nested level join the root again; the stand-in
    // class applies to one object only.
    EXPECT_EQ(IDsOf(root), (std::vector<SInt32>{1, 2, 6, 7, 8}));

    const TFakeObject* caption = root->Sub(0);
    EXPECT_EQ(caption->classID, FourCharCode("capt"));
    EXPECT_EQ(caption->text, "Stars");
    EXPECT_EQ(caption->traits, 130);
    EXPECT_EQ(caption->left, 4);
    EXPECT_EQ((std::vector<UInt8>(caption->bindings, caption->bindings + 4)), (std::vector<UInt8>{1, 1, 0, 0}));
    EXPECT_EQ(caption->CountAddOnsForTesting(), 1u);

    const TFakeObject* inner = root->Sub(1);
    EXPECT_EQ(inner->top, 30);
    EXPECT_EQ(inner->userCon, -3);
    // The object of the unknown class is skipped; its own sub-object joins
    // the view that was current.
    EXPECT_EQ(IDsOf(inner), (std::vector<SInt32>{3, 5}));
    EXPECT_EQ(inner->Sub(0)->visible, 0);

    EXPECT_EQ(root->Sub(2)->classID, FourCharCode("pict"));
    EXPECT_EQ(root->Sub(3)->classID, FourCharCode("xyzw"));
    EXPECT_EQ(root->Sub(3)->width, 20);
    EXPECT_EQ(root->Sub(4)->classID, FourCharCode("pane"));
    EXPECT_EQ(root->Sub(4)->enabled, 0);
    EXPECT_EQ(root->Sub(4)->height, 2);
    EXPECT_EQ(inner->Sub(1)->superCommander, inner);
    EXPECT_EQ(root->Sub(4)->superCommander, root);

    EXPECT_EQ(fReports.Reported(), (std::vector<std::string>{"Unregistered ClassID: Zzzz"}));
}

TEST_F(Reanimator, ObjectsAreReadWhereverTheirCreatorsStop)
{
    // A greedy creator reads into the next tag, a null object makes nothing
    // and says nothing, and a wrong version is reported but read anyway.
    TLayout layout(1);
    layout.Pane(1, "grdy", 3).Tag("objd").Int32(8).Tag("null").Int32(0).Tag("user").Int32(9).Pane(2).Tag("end.");
    TFakeObject* first = LoadScratch(layout.Bytes());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->classID, FourCharCode("grdy"));
    ASSERT_EQ(sLoose.size(), 2u);
    EXPECT_EQ(sLoose[1]->paneID, 2);
    EXPECT_EQ(fReports.Reported(), (std::vector<std::string>{"ppobVersion != 2"}));
}

TEST_F(Reanimator, FirstObjectOfALevelMayComeFromANestedLevel)
{
    TLayout layout;
    layout.Tag("begs").Pane(4).Tag("ends").Pane(5).Tag("end.");
    TFakeObject* first = LoadScratch(layout.Bytes());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->paneID, 4);
    EXPECT_TRUE(fReports.Reported().empty());
}

TEST_F(Reanimator, DamagedLayoutsAreRefusedWhereTheFaultLies)
{
    struct TCase {
        const char* name;
        TLayout layout;
        std::string report;
        std::size_t built;   // panes built before the fault
    };
    auto deep = TLayout();
    deep.View(1);
    for (int i = 0; i < 40; ++i)
        deep.Tag("begs").View(10 + i);
    const std::vector<TCase> cases = {
        {"length below the class ID", TLayout().Pane(1).Tag("objd").Int32(2).Tag("pane").Pane(3).Tag("end."),
         "Damaged 'PPob' at offset 44: object length 2 does not fit the data", 1},
        {"negative length", TLayout().Tag("objd").Int32(-8).Tag("pane").Pane(3).Tag("end."),
         "Damaged 'PPob' at offset 2: object length -8 does not fit the data", 0},
        {"length past the end", TLayout().Tag("objd").Int32(0x7FFFFFF0).Tag("pane").Tag("end."),
         "Damaged 'PPob' at offset 2: object length 2147483632 does not fit the data", 0},
        {"comment past the end", TLayout().Tag("comm").Int32(100).Pane(3).Tag("end."),
         "Damaged 'PPob' at offset 2: comment length 100 does not fit the data", 0},
        // The level below an unknown tag would otherwise read the rest of
        // the data as its own tags.
        {"unknown tag in a nested level",
         TLayout().View(1).Tag("begs").Pane(2).Tag("junk").Pane(3).Tag("ends").Pane(4).Tag("end."),
         "Damaged 'PPob' at offset 116: Unrecognized Tag 'junk'", 2},
        {"no end", TLayout().Pane(1), "Damaged 'PPob' at offset 44: the data ends before 'end.'", 1},
        {"cut tag argument", TLayout().Tag("dopl").Int16(1), "Damaged 'PPob' at offset 6: the data ends before 'end.'", 0},
        {"nesting too deep", deep, "Damaged 'PPob' at offset 2302: more than 32 nested levels", 32},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        fReports.Clear();
        sLoose.clear();
        gDefaultView = nullptr;
        LoadScratch(c.layout.Bytes());
        EXPECT_EQ(CountWithSubs(sLoose), c.built);
        EXPECT_EQ(fReports.Reported(), (std::vector<std::string>{c.report}));
    }
}

TEST_F(Reanimator, CreatorThatThrowsLeavesWhatWasBuiltInPlace)
{
    TLayout layout;
    layout.View(1).Tag("begs").Pane(2).Pane(3, "thrw").Pane(4).Tag("ends").Tag("end.");
    ExceptionCode code = 0;
    try {
        LoadScratch(layout.Bytes());
    } catch (ExceptionCode thrown) {
        code = thrown;
    }
    EXPECT_EQ(code, err_AssertionFailed);
    ASSERT_EQ(sLoose.size(), 1u);
    EXPECT_EQ(IDsOf(sLoose.front().get()), std::vector<SInt32>{2});
}

// A class that reads past the layout's data fails as a damaged resource,
// whatever the stream said; other failures keep their own codes (above).
TEST_F(Reanimator, AnObjectReadPastTheDataThrowsAsADamagedResource)
{
    TLayout layout;
    layout.View(1).Tag("begs").Pane(2).Pane(3, "ovrd").Tag("ends").Tag("end.");
    ExceptionCode code = 0;
    try {
        LoadScratch(layout.Bytes());
    } catch (ExceptionCode thrown) {
        code = thrown;
    }
    EXPECT_EQ(code, mapReadErr);
}

TEST_F(Reanimator, MissingLayoutThrowsTheResourceError)
{
    ExceptionCode code = 0;
    try {
        UReanimator::LoadObjectResource(kPPob, 31999);
    } catch (ExceptionCode thrown) {
        code = thrown;
    }
    EXPECT_EQ(code, err_NoResource);
}

TEST_F(Reanimator, PaneIDListsReadInOrderAndDamagedCountsAreBounded)
{
    {
        TOpenResourceFile fixture{CompiledFixturePath()};
        ASSERT_TRUE(fixture.IsOpen());
        EXPECT_EQ(UReanimator::ReadPaneIDList(600), (std::vector<SInt32>{1, SInt32(FourCharCode("Root")), -5}));
    }
    const std::vector<UInt8> overcounted = {0, 5, 0, 0, 0, 7, 0, 0, 0, 8, 0xFF};
    fScratch.Add(kResType_RidL, 800, overcounted.data(), SInt32(overcounted.size()));
    EXPECT_EQ(UReanimator::ReadPaneIDList(800), (std::vector<SInt32>{7, 8}));
    EXPECT_EQ(fReports.Reported(), (std::vector<std::string>{"Damaged 'RidL' 800: 5 IDs, room for 2"}));
}

} // namespace
