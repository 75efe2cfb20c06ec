// The keyed list: the exact bytes it writes, merging several sources with
// the protected ones never written back, unsigned key order, chain edits,
// and damaged streams that must add nothing instead of indexing garbage.
#include "core/LHandleStream.h"
#include "core/TKeyedList.h"

#include "support/assertion_capture.h"
#include "support/keyed_list_bytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using TestSupport::KeyedListBytes;
using Group = TestSupport::KeyGroup;
using Bytes = std::vector<UInt8>;


// Exercises TKeyedList entirely in memory: StreamOf turns bytes into a source, the list indexes
// it, and Written turns the list back into bytes for comparison. The list keeps pointers to its
// streams and reads block data from them on demand, so in each test the streams are declared
// before the list and outlive it. Blocks that came from a source stream are protected and stay out
// of what is written, while added blocks are written. Damaged input is checked through WasRefused
// and the captured reports.
std::unique_ptr<LHandleStream> StreamOf(const Bytes& bytes)
{
    auto stream = std::make_unique<LHandleStream>();
    if (!bytes.empty())
        stream->WriteExactly(bytes.data(), SInt32(bytes.size()));
    stream->MoveMarker(0, kStreamFromStart);
    return stream;
}

// Reads from the start wherever the marker stood, and leaves it at the end. A test that cares
// about the marker must look at it before calling this.
Bytes AllBytes(LStream& stream)
{
    Bytes bytes(size_t(stream.GetLength()));
    stream.MoveMarker(0, kStreamFromStart);
    if (!bytes.empty())
        stream.ReadExactly(bytes.data(), SInt32(bytes.size()));
    return bytes;
}

// A failed write is recorded as a test failure, but the bytes written so far are still returned,
// so the comparison that follows shows how far it got.
Bytes Written(const TKeyedList& list)
{
    LHandleStream out;
    EXPECT_EQ(list.WriteKeyedList(out), noErr);
    return AllBytes(out);
}

std::string BlockText(const TKeyedList& list, UInt32 key, SInt32 index)
{
    LStream* from = nullptr;
    const Bytes bytes = list.GetItemData(key, index, from);
    return std::string(bytes.begin(), bytes.end());
}

// Keys are counted from 0. The found flag is ignored because i stays below CountKeys.
std::vector<UInt32> Keys(const TKeyedList& list)
{
    std::vector<UInt32> keys;
    for (SInt32 i = 0; i < list.CountKeys(); ++i) {
        bool found = false;
        keys.push_back(list.GetKeyAt(i, found));
    }
    return keys;
}

// Spelled out byte by byte, so that the empty list is checked independently of KeyedListBytes.
const Bytes kEmptyList = {'K', 'e', 'y', 'L', 0, 0, 0, 0, 0, 0, 0, 0};

TEST(KeyedList, WritesTheExactBytesOfItsGroupsInAscendingKeyOrder)
{
    auto added = StreamOf({'c', 'a', 'b', 'x', 'y', 'z'});
    TKeyedList list({});
    list.AddItem(7, added.get(), 1, 2);   // "ab"
    list.AddItem(3, added.get(), 3, 3);   // "xyz"
    // Key 7 gets its second block after another key was added. Both must end up in one group, in
    // the order they were added, not in the order of their offsets in the stream.
    list.AddItem(7, added.get(), 0, 1);   // "c"
    list.AddItem(5, added.get(), 0, 0);   // an empty block is still a block

    // Numbers are four bytes, highest byte first. The header is the type, four zero bytes and the
    // group count; each group is its key, its block count, and then a length and the data for each
    // block. The empty block of key 5 is therefore just a length of 0.
    const Bytes golden = {
        'K', 'e', 'y', 'L', 0, 0, 0, 0, 0, 0, 0, 3,
        0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 3, 'x', 'y', 'z',
        0, 0, 0, 5, 0, 0, 0, 1, 0, 0, 0, 0,
        0, 0, 0, 7, 0, 0, 0, 2, 0, 0, 0, 2, 'a', 'b', 0, 0, 0, 1, 'c',
    };
    EXPECT_EQ(Written(list), golden);

    // What it writes, it reads back the same.
    auto again = StreamOf(golden);
    const TKeyedList reread({again.get()});
    EXPECT_EQ(Keys(reread), (std::vector<UInt32>{3, 5, 7}));
    EXPECT_EQ(BlockText(reread, 7, 1), "ab");
    EXPECT_EQ(BlockText(reread, 7, 2), "c");
}

TEST(KeyedList, AnEmptyListIsTwelveBytesAndTheStreamIsLeftAtItsStart)
{
    LHandleStream stream;
    TKeyedList::WriteEmptyKeyedList(stream);
    // Checked first, since AllBytes moves the marker.
    EXPECT_EQ(stream.GetMarker(), 0);
    EXPECT_EQ(AllBytes(stream), kEmptyList);
    EXPECT_EQ(Written(TKeyedList({})), kEmptyList);
}

TEST(KeyedList, MergesSourcesWithTheFirstStreamsBlocksFirstAndWritesOnlyUnprotectedOnes)
{
    auto user = StreamOf(KeyedListBytes({{9, {"user 9"}}, {4, {"user 4a", "user 4b"}}}));
    auto shared = StreamOf(KeyedListBytes({{4, {"shared 4"}}, {2, {"shared 2"}}}));
    TKeyedList list({user.get(), shared.get()});

    EXPECT_EQ(Keys(list), (std::vector<UInt32>{2, 4, 9}));
    ASSERT_EQ(list.CountItems(4), 3);
    EXPECT_EQ(BlockText(list, 4, 1), "user 4a");
    EXPECT_EQ(BlockText(list, 4, 2), "user 4b");
    EXPECT_EQ(BlockText(list, 4, 3), "shared 4");
    LStream* from = nullptr;
    (void)list.GetItemData(4, 3, from);
    EXPECT_EQ(from, shared.get());

    // Every source is protected until it is taken out of the list.
    EXPECT_EQ(Written(list), kEmptyList);
    // Taking a source out ends its protection but keeps its blocks in the list. The stream itself
    // must stay alive, because the write below still reads the block data from it.
    list.RemoveSourceStream(user.get());
    EXPECT_FALSE(list.IsSourceStream(user.get()));
    EXPECT_TRUE(list.IsSourceStream(shared.get()));
    // Key 2 has only a shared block, so its whole group is left out instead of being written with
    // no blocks.
    EXPECT_EQ(Written(list), KeyedListBytes({{4, {"user 4a", "user 4b"}}, {9, {"user 9"}}}));
}

TEST(KeyedList, OrdersKeysAsUnsignedNumbers)
{
    // Compared as signed numbers, 0x80000000 and 0xFFFFFFFF would be negative and sort before 0.
    auto source = StreamOf(KeyedListBytes(
        {{0x80000000u, {"a"}}, {0xFFFFFFFFu, {"b"}}, {0x7FFFFFFFu, {"c"}}, {0, {"d"}}, {1, {"e"}}}));
    const TKeyedList list({source.get()});
    EXPECT_EQ(Keys(list), (std::vector<UInt32>{0, 1, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}));
    EXPECT_EQ(list.FindKeyIndex(0x80000000u), 3);
    EXPECT_EQ(list.FindKeyIndex(0xFFFFFFFFu), 4);
    EXPECT_EQ(list.FindKeyIndex(2), -1);
    // Starts as true so that the call has to clear it. The returned key cannot show the failure,
    // because 0 is also a real key in this list.
    bool found = true;
    EXPECT_EQ(list.GetKeyAt(5, found), 0u);
    EXPECT_FALSE(found);
    EXPECT_EQ(list.GetKeyAt(-1, found), 0u);
    EXPECT_FALSE(found);
}

TEST(KeyedList, EditsChainsAndKeepsAKeyWhoseLastBlockWasRemoved)
{
    auto added = StreamOf({'1', '2', '3', 'R'});
    TKeyedList list({});
    list.AddItem(6, added.get(), 0, 1);
    list.AddItem(6, added.get(), 1, 1);
    list.AddItem(6, added.get(), 2, 1);
    list.AddItem(8, added.get(), 0, 1);

    // An index of 0 or below means the first block.
    EXPECT_EQ(list.FindItem(6, 0), list.FindItem(6, 1));
    EXPECT_EQ(list.FindItem(6, 4), nullptr);
    EXPECT_EQ(list.FindItem(99, 1), nullptr);

    // The chain goes from 1, 2, 3 to 1, R, 3, and removing the first leaves R, 3. Later blocks
    // move up, so index 3 no longer exists below.
    EXPECT_TRUE(list.ReplaceItem(6, 2, added.get(), 3, 1));
    EXPECT_TRUE(list.RemoveItem(6, 1));
    EXPECT_EQ(BlockText(list, 6, 1), "R");
    EXPECT_EQ(BlockText(list, 6, 2), "3");
    EXPECT_FALSE(list.RemoveItem(6, 3));
    EXPECT_FALSE(list.ReplaceItem(99, 1, added.get(), 0, 1));

    EXPECT_TRUE(list.RemoveItem(8, 1));
    EXPECT_FALSE(list.HasItems(8));
    EXPECT_EQ(list.CountItems(8), 0);
    // The key keeps its place, index 1 after key 6, even without blocks; only the written form
    // leaves it out.
    EXPECT_EQ(list.FindKeyIndex(8), 1);
    EXPECT_EQ(Written(list), KeyedListBytes({{6, {"R", "3"}}}));
}

TEST(KeyedList, ReportsMoreThanAThousandGroupsAndStillReadsThemAll)
{
    std::vector<Group> groups;
    for (UInt32 key = 0; key < 1001; ++key)
        groups.push_back({key, {"k"}});
    auto source = StreamOf(KeyedListBytes(groups));
    // Must exist before the list, because the sources are read, and the report made, in the list's
    // constructor.
    TestSupport::AssertionCollector reports;
    const TKeyedList list({source.get()});
    EXPECT_EQ(list.CountKeys(), 1001);
    EXPECT_EQ(reports.Count(), 1u);
}

// Only meant for shortening: a length beyond the end would pad with zeros instead.
Bytes Cut(Bytes bytes, size_t length)
{
    bytes.resize(length);
    return bytes;
}

// Overwrites four bytes, highest first, so 3 at offset 27 becomes 0, 0, 0, 3. The offset must
// leave room for all four.
Bytes WithWordAt(Bytes bytes, size_t offset, UInt32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + size_t(i)] = UInt8(value >> (24 - 8 * i));
    return bytes;
}

struct DamagedStream {
    const char* what;
    Bytes bytes;
};

TEST(KeyedList, RefusesDamagedStreamsWholeAndStillReadsTheOthers)
{
    // One group, key 5, two blocks "abc" and "de": the count at 8, M at 16,
    // the first length at 20, the second at 27.
    const Bytes sound = KeyedListBytes({{5, {"abc", "de"}}});
    // The large counts are chosen to defeat a check that multiplies in 32 bits: 0x10000000 groups
    // of at least 8 bytes come to 0x80000000, which is negative when signed, and 0x40000000 blocks
    // of at least 4 bytes come to 2^32, which wraps to 0. The sound stream has 33 bytes, so
    // cutting it to 29 leaves two bytes of the second length.
    const DamagedStream cases[] = {
        {"another kind of file", WithWordAt(sound, 0, FourCharCode("KeyX"))},
        {"nothing at all", {}},
        {"a header cut short", Cut(sound, 10)},
        {"a negative group count", WithWordAt(sound, 8, 0xFFFFFFFFu)},
        {"more groups than the stream can hold", WithWordAt(sound, 8, 0x10000000u)},
        {"a negative block count", WithWordAt(sound, 16, 0x80000000u)},
        {"more blocks than the stream can hold", WithWordAt(sound, 16, 0x40000000u)},
        {"a negative block length", WithWordAt(sound, 20, 0xFFFFFFFDu)},
        {"a block running past the end", WithWordAt(sound, 27, 3)},
        {"a stream ending inside a length", Cut(sound, 29)},
        {"a group missing", WithWordAt(sound, 8, 2)},
    };
    const Bytes other = KeyedListBytes({{5, {"other"}}});
    for (const DamagedStream& damaged : cases) {
        SCOPED_TRACE(damaged.what);
        auto bad = StreamOf(damaged.bytes);
        auto good = StreamOf(other);
        TestSupport::AssertionCollector reports;
        const TKeyedList list({bad.get(), good.get()});
        EXPECT_TRUE(list.WasRefused(bad.get()));
        EXPECT_FALSE(list.WasRefused(good.get()));
        EXPECT_GE(reports.Count(), 1u);
        // Both streams use key 5. In several cases "abc" is intact before the damage, so a list
        // that kept what it had read so far would count more than one block.
        ASSERT_EQ(list.CountItems(5), 1);
        EXPECT_EQ(BlockText(list, 5, 1), "other");
    }
}

TEST(KeyedList, AWriteFailsWhenABlockCanNoLongerBeReadBack)
{
    auto added = StreamOf({'a', 'b', 'c', 'd'});
    TKeyedList list({});
    list.AddItem(1, added.get(), 0, 4);
    // The list noted 4 bytes at offset 0 but did not copy them. With only 2 left, the write has to
    // return an error rather than a short block.
    added->ChangeLength(2);

    TestSupport::AssertionCollector reports;
    LHandleStream out;
    EXPECT_NE(list.WriteKeyedList(out), noErr);
}

} // namespace
