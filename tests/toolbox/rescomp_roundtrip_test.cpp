// The resource file written by our compiler, read through the Toolbox
// resource calls, gives back every resource byte for byte.
#include "compiled_resources_fixture.h"

#include "toolbox/TbMemory.h"
#include "toolbox/TbResources.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace CompiledResources;

namespace {

class CompiledFixture : public testing::Test {
protected:
    void SetUp() override
    {
        fRef = OpenFixture();
        ASSERT_GT(fRef, 0) << "cannot open " << FixturePath() << " (error " << TbResError() << ")";
    }
    void TearDown() override
    {
        // A fatal failure in SetUp skips the test body but not this call, so fRef may still hold
        // no open file.
        if (fRef > 0)
            TbCloseResourceFile(fRef);
    }

    SInt16 fRef = -1;
};

std::vector<UInt8> BytesOf(Handle resource)
{
    SInt32 size = TbGetHandleSize(resource);
    const UInt8* start = reinterpret_cast<const UInt8*>(*resource);
    // The bytes are copied out, so the result stays valid after the resource is released.
    return std::vector<UInt8>(start, start + size);
}

} // namespace

TEST_F(CompiledFixture, EveryResourceHasTheBytesListedByHand)
{
    std::vector<TExpectedResource> expected = ReadExpectedListing();
    // Without this check an unreadable listing would leave the loop nothing to compare, and the
    // test would pass.
    ASSERT_FALSE(expected.empty()) << "cannot read " << ExpectedListingPath();
    for (const TExpectedResource& resource : expected) {
        SCOPED_TRACE(testing::Message() << "resource " << resource.id << " of type 0x" << std::hex
                                        << resource.type);
        Handle found = TbGetResource(resource.type, resource.id);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(BytesOf(found), resource.bytes);
        TbReleaseResource(found);
    }
}

TEST_F(CompiledFixture, StringListItemsComeOutAsPascalStrings)
{
    Str255 text;
    TbGetIndexedString(text, 128, 3);
    // The first byte of a Str255 is its length and no zero ends the text, so the length and the
    // four bytes are checked apart.
    ASSERT_EQ(text[0], 4);
    EXPECT_EQ(std::memcmp(text + 1, "Caf\xE9", 4), 0);
    // The buffer still holds the 4 from the item before, so a 0 here shows that the empty item was
    // written.
    TbGetIndexedString(text, 128, 2);
    EXPECT_EQ(text[0], 0);
}

TEST_F(CompiledFixture, AResourceNotInTheFileIsMissing)
{
    // List 128 exists, so this misses by id; the last call misses by type, whose fourth character
    // is a space.
    EXPECT_EQ(TbGetResource(FourCharCode("STR#"), 129), nullptr);
    EXPECT_EQ(TbResError(), resNotFound);
    EXPECT_EQ(TbGetResource(FourCharCode("STR "), 1), nullptr);
}
