// The class-ID registry: creators found by a binary search over signed IDs,
// a later registration replacing an earlier one.
#include "core/UClassRegistry.h"

#include <gtest/gtest.h>

namespace {

// Creators that tell which of them ran and hand back the stream they got.
struct Made {
    int creator;
    LStream* stream;
};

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

LStream* FakeStream()
{
    static int sStandIn;
    return reinterpret_cast<LStream*>(&sStandIn);
}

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
    for (size_t i = 0; i < std::size(ids); ++i)
        registry.Register(ids[i], i % 2 == 0 ? MakeFirst : MakeThird);
    EXPECT_EQ(registry.Count(), std::size(ids));
    for (size_t i = 0; i < std::size(ids); ++i)
        EXPECT_EQ(CreatorOf(registry.MakeObject(ids[i], nullptr)), i % 2 == 0 ? 1 : 3) << std::hex
                                                                                      << ids[i];
    EXPECT_EQ(registry.FindCreator(2u), nullptr);
    EXPECT_EQ(registry.FindCreator(0x80000001u), nullptr);
}

TEST(ClassRegistry, TheProgramRegistry)
{
    const OSType id = FourCharCode("tst1");
    EXPECT_EQ(MakeObjectByClassID(id, FakeStream()), nullptr);
    RegisterClassCreator(id, MakeFirst);
    RegisterClassCreator(FourCharCode("tst2"), MakeThird);
    EXPECT_EQ(CreatorOf(MakeObjectByClassID(id, FakeStream())), 1);
    RegisterClassCreator(id, MakeSecond);
    EXPECT_EQ(CreatorOf(MakeObjectByClassID(id, FakeStream())), 2);
    EXPECT_EQ(MakeObjectByClassID(FourCharCode("tst3"), FakeStream()), nullptr);
}
