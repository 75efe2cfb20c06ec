// The class-ID registry: creators found by a binary search over signed IDs,
// a later registration replacing an earlier one; and stored objects, a class
// ID followed by the object's own data, made again through the registry.
#include "core/LBufferStream.h"
#include "core/LHandleStream.h"
#include "core/UClassRegistry.h"
#include "toolbox/TbMemory.h"

#include "assertion_capture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Creators that tell which of them ran and hand back the stream they got.
struct Made {
    int creator;
    LStream* stream;
};

// Each creator fills its own static slot, so the returned pointers stay valid and nothing has to
// be freed. A second call of the same creator overwrites the first one's entry.
Made sMade[3];

void* MakeFirst(LStream* stream)
{
    sMade[0] = {1, stream};
    return &sMade[0];
}

void* MakeSecond(LStream* stream)
{
    sMade[1] = {2, stream};
    return &sMade[1];
}

void* MakeThird(LStream* stream)
{
    sMade[2] = {3, stream};
    return &sMade[2];
}

// Gives the address of a static int, the same on each call, so a test can compare the stream a
// creator got with this one. It must not be read through; the Make creators just store the
// pointer.
LStream* FakeStream()
{
    static int sStandIn;
    return reinterpret_cast<LStream*>(&sStandIn);
}

// The cast holds only for objects from the Make creators. They are numbered from 1, so the 0 for
// nil can't be taken for one of them.
int CreatorOf(void* object)
{
    return object != nullptr ? static_cast<Made*>(object)->creator : 0;
}

} // namespace

TEST(ClassRegistry, AnEmptyRegistryMakesNothing)
{
    LClassRegistry registry;
    EXPECT_EQ(registry.MakeObject(FourCharCode("wind"), FakeStream()), nullptr);
    EXPECT_EQ(registry.FindCreator(0), nullptr);
}

TEST(ClassRegistry, RegisteredCreatorsBuildFromTheStream)
{
    LClassRegistry registry;
    registry.Register(FourCharCode("wind"), MakeFirst);
    registry.Register(FourCharCode("pane"), MakeSecond);

    void* object = registry.MakeObject(FourCharCode("pane"), FakeStream());
    EXPECT_EQ(CreatorOf(object), 2);
    EXPECT_EQ(sMade[1].stream, FakeStream());
    EXPECT_EQ(CreatorOf(registry.MakeObject(FourCharCode("wind"), nullptr)), 1);
    EXPECT_EQ(registry.MakeObject(FourCharCode("view"), FakeStream()), nullptr);
    // 'null' misses here because it has no creator. The registry gives it no special treatment:
    // the test of signed IDs below registers it and finds it. Its meaning as "no object" lies in
    // ReadStoredThing.
    EXPECT_EQ(registry.MakeObject(kNullClassID, FakeStream()), nullptr);
}

TEST(ClassRegistry, ASecondRegistrationReplacesTheFirst)
{
    LClassRegistry registry;
    registry.Register(FourCharCode("Time"), MakeFirst);
    registry.Register(FourCharCode("Time"), MakeSecond);
    EXPECT_EQ(registry.Count(), 1u);
    EXPECT_EQ(CreatorOf(registry.MakeObject(FourCharCode("Time"), FakeStream())), 2);
}

TEST(ClassRegistry, EveryIdIsFoundWhateverItsSignAndTheRegistrationOrder)
{
    // IDs with the top bit set are negative as signed values; the order
    // must hold across that boundary and at both ends of the range.
    const OSType ids[] = {0xFFFFFFFFu, FourCharCode("null"), 0x80000000u, 0u,
                          0x7FFFFFFFu, FourCharCode("\xA9txt"), 1u, FourCharCode("KEPL")};
    LClassRegistry registry;
    // As signed values the IDs sort as 0x80000000, '\xA9txt', 0xFFFFFFFF, 0, 1, 'KEPL', 'null',
    // 0x7FFFFFFF, with creators 1, 3, 1, 3, 1, 3, 3, 1. Nearly all neighbours differ, so a search
    // that ends one entry off mostly shows as the wrong creator.
    for (size_t i = 0; i < std::size(ids); ++i)
        registry.Register(ids[i], i % 2 == 0 ? MakeFirst : MakeThird);
    EXPECT_EQ(registry.Count(), std::size(ids));
    for (size_t i = 0; i < std::size(ids); ++i)
        EXPECT_EQ(CreatorOf(registry.MakeObject(ids[i], nullptr)), i % 2 == 0 ? 1 : 3) << std::hex
                                                                                      << ids[i];
    // Both IDs lie right beside registered ones, 2 above 1 and 0x80000001 above 0x80000000. The
    // search must miss instead of settling for the closest entry.
    EXPECT_EQ(registry.FindCreator(2u), nullptr);
    EXPECT_EQ(registry.FindCreator(0x80000001u), nullptr);
}

TEST(ClassRegistry, TheProgramRegistry)
{
    const OSType id = FourCharCode("tst1");
    // The program's registry outlives this test, so this holds only while nothing in the process
    // has registered 'tst1' before.
    EXPECT_EQ(MakeObjectByClassID(id, FakeStream()), nullptr);
    RegisterClassCreator(id, MakeFirst);
    RegisterClassCreator(FourCharCode("tst2"), MakeThird);
    EXPECT_EQ(CreatorOf(MakeObjectByClassID(id, FakeStream())), 1);
    RegisterClassCreator(id, MakeSecond);
    EXPECT_EQ(CreatorOf(MakeObjectByClassID(id, FakeStream())), 2);
    EXPECT_EQ(MakeObjectByClassID(FourCharCode("tst3"), FakeStream()), nullptr);
}

// ---------------------------------------------------------------------------
// Stored objects

namespace {

using Bytes = std::vector<UInt8>;

class TStoredThing;

// Reads a stored object as the program's readers do: its class ID, then
// what the registry makes of the data behind it; 'null' is no object.
TStoredThing* ReadStoredThing(LStream* stream)
{
    // Reading the ID moves the marker past it, so the creator starts at the object's own data.
    const OSType classID = ReadClassID(stream);
    if (classID == kNullClassID)
        return nullptr;
    // The cast from void* is right only if the creator returned a TStoredThing*, which is why each
    // Create converts to it first. An ID without a creator gives nil too, just as 'null' does.
    return static_cast<TStoredThing*>(MakeObjectByClassID(classID, stream));
}

// Small classes stored by kind, the way the program's own classes are: each
// writes its class ID, then its fields, and its creator reads the fields.
class TStoredThing {
public:
    virtual ~TStoredThing() = default;
    virtual OSType ClassID() const = 0;
    virtual void WriteData(LStream* stream) const = 0;

    // Not virtual, so the ID goes before the data whatever the class; the classes supply only the
    // two parts.
    void WriteObject(LStream* stream) const
    {
        WriteClassID(stream, ClassID());
        WriteData(stream);
    }
};

class TStoredPoint : public TStoredThing {
public:
    static constexpr OSType kClassID = FourCharCode("tPnt");
    TStoredPoint(SInt16 h, SInt16 v) : fH(h), fV(v) {}
    // Members are initialized in the order of their declaration, so fH is read before fV, as
    // WriteData wrote them. Swapping them in the declaration would swap the values read.
    explicit TStoredPoint(LStream* stream) : fH(stream->ReadInt16()), fV(stream->ReadInt16()) {}
    static void* Create(LStream* stream) { return static_cast<TStoredThing*>(new TStoredPoint(stream)); }

    OSType ClassID() const override { return kClassID; }
    void WriteData(LStream* stream) const override
    {
        stream->WriteInt16(fH);
        stream->WriteInt16(fV);
    }

    SInt16 fH, fV;
};

class TStoredLabel : public TStoredThing {
public:
    static constexpr OSType kClassID = FourCharCode("tLbl");
    TStoredLabel(const std::string& text, double size) : fText(text), fSize(size) {}
    // Mirrors WriteData: a length byte, that many characters, then an eight-byte float. "ab" with
    // 0.5 takes 1 + 2 + 8 = 11 bytes.
    explicit TStoredLabel(LStream* stream)
    {
        Str255 text;
        stream->ReadPascalString(text);
        fText.assign(reinterpret_cast<const char*>(text + 1), text[0]);
        fSize = stream->ReadFloat64();
    }
    static void* Create(LStream* stream) { return static_cast<TStoredThing*>(new TStoredLabel(stream)); }

    OSType ClassID() const override { return kClassID; }
    void WriteData(LStream* stream) const override
    {
        Str255 text;
        text[0] = UInt8(fText.size());
        std::memcpy(text + 1, fText.data(), fText.size());
        stream->WritePascalString(text);
        stream->WriteFloat64(fSize);
    }

    std::string fText;
    double fSize;
};

// Holds two stored objects of any class, either of which may be missing.
class TStoredPair : public TStoredThing {
public:
    static constexpr OSType kClassID = FourCharCode("tPai");
    TStoredPair(TStoredThing* first, TStoredThing* second) : fFirst(first), fSecond(second) {}
    // The nested objects go through the registry again, so a pair can hold further pairs. fFirst
    // is declared before fSecond and so is read first, in the order WriteData uses.
    explicit TStoredPair(LStream* stream)
        : fFirst(ReadStoredThing(stream)), fSecond(ReadStoredThing(stream))
    {
    }
    static void* Create(LStream* stream) { return static_cast<TStoredThing*>(new TStoredPair(stream)); }

    OSType ClassID() const override { return kClassID; }
    void WriteData(LStream* stream) const override
    {
        WriteOrNull(fFirst.get(), stream);
        WriteOrNull(fSecond.get(), stream);
    }

    // A missing object still takes the four bytes of 'null', so the reader finds a class ID in
    // both places and whatever follows stays in step.
    static void WriteOrNull(const TStoredThing* thing, LStream* stream)
    {
        if (thing != nullptr)
            thing->WriteObject(stream);
        else
            WriteClassID(stream, kNullClassID);
    }

    std::unique_ptr<TStoredThing> fFirst, fSecond;
};

Bytes HandleBytes(LHandleStream& stream)
{
    // The handle is the caller's from here on, so its bytes are copied out before the block is
    // disposed of.
    Handle handle = stream.GiveUpHandle();
    Bytes bytes(*handle, *handle + TbGetHandleSize(handle));
    TbDisposeHandle(handle);
    return bytes;
}

std::unique_ptr<TStoredThing> ReadThing(LStream* stream)
{
    return std::unique_ptr<TStoredThing>(ReadStoredThing(stream));
}

class StoredObjects : public testing::Test {
protected:
    // gtest runs this once, before the suite's first test. The creators stay in the program's
    // registry afterwards.
    static void SetUpTestSuite()
    {
        RegisterClassCreator(TStoredPoint::kClassID, TStoredPoint::Create);
        RegisterClassCreator(TStoredLabel::kClassID, TStoredLabel::Create);
        RegisterClassCreator(TStoredPair::kClassID, TStoredPair::Create);
    }

    AssertionCapture fReports;
};

} // namespace

TEST_F(StoredObjects, AreTheirClassIdThenTheirDataAndReadBackThroughTheRegistry)
{
    const TStoredPair pair(new TStoredPoint(1, -2),
                           new TStoredPair(new TStoredLabel("ab", 0.5), nullptr));
    LHandleStream out;
    pair.WriteObject(&out);
    TStoredPair::WriteOrNull(nullptr, &out);
    // The pair takes 4 + 8 + 4 + 15 + 4 = 35 bytes, and the last 'null', written after it, makes
    // 39. No object lengths or end marks are stored, so each creator must read exactly what its
    // class wrote.
    const Bytes expected = {
        't', 'P', 'a', 'i',
        't', 'P', 'n', 't', 0x00, 0x01, 0xFF, 0xFE,
        't', 'P', 'a', 'i',
        't', 'L', 'b', 'l', 0x02, 'a', 'b', 0x3F, 0xE0, 0, 0, 0, 0, 0, 0,
        'n', 'u', 'l', 'l',
        'n', 'u', 'l', 'l',
    };
    Bytes bytes = HandleBytes(out);
    ASSERT_EQ(bytes, expected);

    LBufferStream in(bytes.data(), SInt32(bytes.size()));
    std::unique_ptr<TStoredThing> read = ReadThing(&in);
    auto* outer = dynamic_cast<TStoredPair*>(read.get());
    ASSERT_NE(outer, nullptr);
    auto* point = dynamic_cast<TStoredPoint*>(outer->fFirst.get());
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->fH, 1);
    EXPECT_EQ(point->fV, -2);
    auto* inner = dynamic_cast<TStoredPair*>(outer->fSecond.get());
    ASSERT_NE(inner, nullptr);
    auto* label = dynamic_cast<TStoredLabel*>(inner->fFirst.get());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->fText, "ab");
    EXPECT_EQ(label->fSize, 0.5);
    EXPECT_EQ(inner->fSecond, nullptr);

    // The stored "no object" is read as nil and takes just its class ID.
    EXPECT_EQ(ReadThing(&in), nullptr);
    EXPECT_EQ(in.GetMarker(), SInt32(bytes.size()));
    EXPECT_FALSE(in.HasFailed());
    EXPECT_TRUE(fReports.Reported().empty());
}

TEST_F(StoredObjects, AReaderThatKnowsTheClassReadsTheDataAlone)
{
    Bytes bytes = {0x7F, 0xFF, 0x80, 0x00};
    LBufferStream in(bytes.data(), SInt32(bytes.size()));
    // The casts undo those in Create: first back to the TStoredThing* that became the void*, then
    // down to the point. The bytes hold no class ID, since the caller supplies it.
    std::unique_ptr<TStoredPoint> point(static_cast<TStoredPoint*>(
        static_cast<TStoredThing*>(MakeObjectByClassID(TStoredPoint::kClassID, &in))));
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->fH, 0x7FFF);
    EXPECT_EQ(point->fV, -0x8000);
    EXPECT_EQ(in.GetMarker(), 4);
}

TEST_F(StoredObjects, AnUnregisteredClassIdIsLeftToItsReader)
{
    Bytes bytes = {'x', 'y', 'z', 'w', 0x00, 0x01};
    LBufferStream in(bytes.data(), SInt32(bytes.size()));
    // The registry itself leaves the report to whoever asked it.
    EXPECT_EQ(MakeObjectByClassID(FourCharCode("xyzw"), &in), nullptr);
    EXPECT_TRUE(fReports.Reported().empty());
    EXPECT_EQ(in.GetMarker(), 0);   // the unknown data stays where it is
    EXPECT_FALSE(in.HasFailed());
}

TEST_F(StoredObjects, AClassIdCutByTheEndOfTheStreamThrowsTheReadError)
{
    // The array holds three bytes each time, but the length given to the stream sets where it
    // ends. All three lengths fall short of a four-byte class ID, and even three matching bytes
    // must not yield a partial one.
    for (SInt32 available : {0, 1, 3}) {
        SCOPED_TRACE(available);
        fReports.Clear();
        Bytes bytes = {'t', 'P', 'n'};
        LBufferStream in(bytes.data(), available);
        EXPECT_EQ(ThrownCode([&] { ReadClassID(&in); }), -19);
        EXPECT_TRUE(in.HasFailed());
        EXPECT_TRUE(fReports.Reported().empty());
    }
}
