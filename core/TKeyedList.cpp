/*
 * Merges the block indexes of several streams into one table sorted by key, hands out block bytes
 * on request and writes part of the table back as a new stream. While the list is built, a
 * stream's blocks gather in a scratch list and enter the table once its whole index has proved
 * sound. The table holds a block as stream, position and length, so fetching its bytes later moves
 * the marker of the stream behind it. Whether a block is saved depends on whether its stream is
 * still among the protected sources at that moment.
 */
#include "core/TKeyedList.h"

#include "core/LStream.h"
#include "core/UDebugging.h"
#include "toolbox/TbByteOrder.h"

#include <algorithm>

namespace {

// The index is read with untyped reads so that a stream that ends early
// stops the reading quietly instead of reporting each missing number.
bool ReadBig32(LStream& stream, UInt32& outValue)
{
    UInt8 bytes[4];
    if (stream.ReadSome(bytes, 4) != 4)
        return false;
    outValue = TbBigEndian::ReadU32(bytes);
    return true;
}

SInt32 BytesLeft(const LStream& stream)
{
    return stream.GetLength() - stream.GetMarker();
}

// Smallest key group: its key and its block count.
constexpr SInt32 kGroupHeaderBytes = 8;
constexpr SInt32 kBlockHeaderBytes = 4;

} // namespace

TKeyedList::TKeyedList(const std::vector<LStream*>& sourceStreams) : fSourceStreams(sourceStreams)
{
    for (LStream* stream : fSourceStreams) {
        if (stream == nullptr)
            continue;
        // Blocks wait here until the whole index is checked, so a stream damaged in its third
        // group does not leave the first two in the table.
        std::vector<PendingBlock> blocks;
        if (const char* problem = IndexStream(*stream, blocks)) {
            SignalString_(problem);
            fRefusedStreams.push_back(stream);
            continue;
        }
        for (const PendingBlock& block : blocks)
            AddItem(block.fKey, block.fItem.fStream, block.fItem.fMarker, block.fItem.fDataLength);
    }
}

bool TKeyedList::IsSoundStream(LStream& stream)
{
    std::vector<PendingBlock> blocks;
    return IndexStream(stream, blocks) == nullptr;
}

const char* TKeyedList::IndexStream(LStream& stream, std::vector<PendingBlock>& outBlocks)
{
    UInt32 tag = 0, reserved = 0, count = 0;
    if (!ReadBig32(stream, tag) || tag != kKeyedListTag)
        return "dataType !='KeyL'";
    if (!ReadBig32(stream, reserved) || !ReadBig32(stream, count))
        return "keyed list header cut short";
    const SInt32 numKeys = SInt32(count);
    // Too many groups are only reported; the size test below decides whether to go on. It
    // multiplies in 64 bits so that a huge count cannot wrap: 3 groups need at least 24 bytes, so
    // a stream with 20 left is refused.
    if (numKeys > kMaxNumKeys)
        SignalString_("numKeys < 0 || numKeys > kMaxNumKeys");
    // A count the rest of the stream cannot hold is damage, not data: going
    // on would index garbage (or spin through billions of empty groups).
    if (numKeys < 0 || SInt64(numKeys) * kGroupHeaderBytes > BytesLeft(stream))
        return "key group count beyond the stream";
    for (SInt32 group = 0; group < numKeys; ++group) {
        if (const char* problem = IndexGroup(stream, outBlocks))
            return problem;
    }
    return nullptr;
}

// Expects the marker on a group's key and, on success, leaves it just past the group's last block,
// where IndexStream reads the next key.
const char* TKeyedList::IndexGroup(LStream& stream, std::vector<PendingBlock>& outBlocks)
{
    UInt32 key = 0, count = 0;
    if (!ReadBig32(stream, key) || !ReadBig32(stream, count))
        return "key group cut short";
    const SInt32 numBlocks = SInt32(count);
    if (numBlocks < 0 || SInt64(numBlocks) * kBlockHeaderBytes > BytesLeft(stream))
        return "block count beyond the stream";
    for (SInt32 i = 0; i < numBlocks; ++i) {
        UInt32 rawLength = 0;
        if (!ReadBig32(stream, rawLength))
            return "block length cut short";
        const SInt32 length = SInt32(rawLength);
        if (length < 0 || length > BytesLeft(stream))
            return "block beyond the stream";
        // Only the place of the bytes is kept. The length was checked against what is left, so
        // marker + length can neither pass the end nor overflow: with the marker at 24 and a
        // length of 10, the next length is read at 34.
        const SInt32 marker = stream.GetMarker();
        outBlocks.push_back({key, {length, &stream, marker}});
        stream.MoveMarker(marker + length, kStreamFromStart);
    }
    return nullptr;
}

// Each block is read from its own stream while out is being written, so out must not be a stream
// that holds blocks of this list: the two would move each other's marker.
OSErr TKeyedList::WriteKeyedList(LStream& out) const
{
    out.WriteUInt32(kKeyedListTag);
    out.WriteUInt32(0);
    // The number written here only holds the place, since keys with nothing to save are skipped
    // below. With 5 keys, 2 of them holding protected blocks alone, 5 is written first and 3
    // replaces it at the end.
    const SInt32 countAt = out.GetMarker();
    out.WriteInt32(SInt32(fKeys.size()));

    SInt32 groupsWritten = 0;
    for (const KeyEntry& entry : fKeys) {
        const SInt32 numToSave = CountWritten(entry);
        if (numToSave == 0)
            continue;
        out.WriteUInt32(entry.fKey);
        out.WriteInt32(numToSave);
        for (const TKeyedListItem& item : entry.fItems) {
            if (IsSourceStream(item.fStream))
                continue;
            bool complete = false;
            const std::vector<UInt8> bytes = ReadItemData(item, complete);
            // A block that cannot be read back would be written as a hole,
            // and the file replaced with it would lose the user's data.
            if (!complete)
                return err_StreamRead;
            out.WriteInt32(SInt32(bytes.size()));
            if (!bytes.empty())
                out.WriteExactly(bytes.data(), SInt32(bytes.size()));
        }
        ++groupsWritten;
    }

    // The count is patched in the middle of the output, then the marker goes back to the end so
    // that the caller can write on after the list.
    const SInt32 endAt = out.GetMarker();
    out.MoveMarker(countAt, kStreamFromStart);
    out.WriteInt32(groupsWritten);
    out.MoveMarker(endAt, kStreamFromStart);
    return out.HasFailed() ? err_StreamWrite : noErr;
}

void TKeyedList::WriteEmptyKeyedList(LStream& stream)
{
    stream.WriteUInt32(kKeyedListTag);
    stream.WriteUInt32(0);
    stream.WriteInt32(0);
    stream.MoveMarker(0, kStreamFromStart);
}

// The table is not touched: the stream's blocks stay in view under the same keys, and just the
// test that kept them out of the output changes.
void TKeyedList::RemoveSourceStream(LStream* stream)
{
    std::erase(fSourceStreams, stream);
}

bool TKeyedList::IsSourceStream(const LStream* stream) const
{
    return std::find(fSourceStreams.begin(), fSourceStreams.end(), stream) != fSourceStreams.end();
}

bool TKeyedList::WasRefused(const LStream* stream) const
{
    return std::find(fRefusedStreams.begin(), fRefusedStreams.end(), stream) != fRefusedStreams.end();
}

// The binary search relies on fKeys being sorted. It stops at the first key not below the one
// sought, which may be a larger one, hence the test for equality.
SInt32 TKeyedList::FindKeyIndex(UInt32 key) const
{
    const auto at = std::lower_bound(fKeys.begin(), fKeys.end(), key,
                                     [](const KeyEntry& entry, UInt32 k) { return entry.fKey < k; });
    if (at == fKeys.end() || at->fKey != key)
        return -1;
    return SInt32(at - fKeys.begin());
}

bool TKeyedList::HasItems(UInt32 key) const
{
    return CountItems(key) > 0;
}

SInt32 TKeyedList::CountItems(UInt32 key) const
{
    const KeyEntry* entry = FindEntry(key);
    return entry == nullptr ? 0 : SInt32(entry->fItems.size());
}

UInt32 TKeyedList::GetKeyAt(SInt32 index, bool& outFound) const
{
    outFound = index >= 0 && index < CountKeys();
    return outFound ? fKeys[size_t(index)].fKey : 0;
}

// Indexes 0 and 1 both give the first item, 3 gives the third. The pointer leads into the table's
// own vectors, so adding or removing items can leave it dangling.
const TKeyedListItem* TKeyedList::FindItem(UInt32 key, SInt32 index) const
{
    const KeyEntry* entry = FindEntry(key);
    const SInt32 at = std::max<SInt32>(index, 1) - 1;
    if (entry == nullptr || at >= SInt32(entry->fItems.size()))
        return nullptr;
    return &entry->fItems[size_t(at)];
}

std::vector<UInt8> TKeyedList::GetItemData(UInt32 key, SInt32 index, LStream*& outStream) const
{
    outStream = nullptr;
    const TKeyedListItem* item = FindItem(key, index);
    if (item == nullptr)
        return {};
    outStream = item->fStream;
    // The flag is dropped here; a caller who must know whether the block came whole can compare
    // the size with the item's fDataLength.
    bool complete = false;
    return ReadItemData(*item, complete);
}

std::vector<UInt8> TKeyedList::ReadItemData(const TKeyedListItem& item, bool& outComplete)
{
    outComplete = false;
    if (item.fStream == nullptr) {
        SignalString_("!(fStream)");
        return {};
    }
    if (item.fDataLength < 0) {
        SignalString_("!(fDataLength >= 0)");
        return {};
    }
    std::vector<UInt8> bytes(size_t(item.fDataLength));
    item.fStream->MoveMarker(item.fMarker, kStreamFromStart);
    // The count goes in as the bytes wanted and comes back as the bytes delivered, which is what
    // decides completeness. An empty block asks for nothing and counts as complete.
    SInt32 count = item.fDataLength;
    if (count > 0)
        (void)item.fStream->GetBytes(bytes.data(), count);
    outComplete = count == item.fDataLength;
    if (!outComplete) {
        SignalString_("!(outDataLength == fDataLength)");
        bytes.resize(size_t(std::max<SInt32>(count, 0)));
    }
    return bytes;
}

// The checks report a bad argument but do not stop it, so the block is filed all the same. A new
// key goes in where the search stopped, which keeps fKeys sorted for FindKeyIndex.
void TKeyedList::AddItem(UInt32 key, LStream* stream, SInt32 marker, SInt32 length)
{
    SignalIfNot_(stream != nullptr);
    SignalIfNot_(length >= 0);
    SignalIfNot_(length < kMaxKeyedBlockLength);
    SignalIfNot_(marker >= 0);
    auto at = std::lower_bound(fKeys.begin(), fKeys.end(), key,
                               [](const KeyEntry& entry, UInt32 k) { return entry.fKey < k; });
    if (at == fKeys.end() || at->fKey != key)
        at = fKeys.insert(at, KeyEntry{key, {}});
    at->fItems.push_back({length, stream, marker});
}

// Later items of the chain move up: once item 2 of 3 is removed, the former item 3 answers to
// index 2. WriteKeyedList leaves out a key whose chain has become empty.
bool TKeyedList::RemoveItem(UInt32 key, SInt32 index)
{
    KeyEntry* entry = FindEntry(key);
    const SInt32 at = std::max<SInt32>(index, 1) - 1;
    if (entry == nullptr || at >= SInt32(entry->fItems.size()))
        return false;
    entry->fItems.erase(entry->fItems.begin() + at);
    return true;
}

// The item keeps its place in the chain. Replacing a protected block with one from an unprotected
// stream means the new block will be saved.
bool TKeyedList::ReplaceItem(UInt32 key, SInt32 index, LStream* stream, SInt32 marker, SInt32 length)
{
    KeyEntry* entry = FindEntry(key);
    const SInt32 at = std::max<SInt32>(index, 1) - 1;
    if (entry == nullptr || at >= SInt32(entry->fItems.size()))
        return false;
    SignalIfNot_(stream != nullptr);
    SignalIfNot_(length >= 0);
    entry->fItems[size_t(at)] = {length, stream, marker};
    return true;
}

TKeyedList::KeyEntry* TKeyedList::FindEntry(UInt32 key)
{
    const SInt32 index = FindKeyIndex(key);
    return index < 0 ? nullptr : &fKeys[size_t(index)];
}

const TKeyedList::KeyEntry* TKeyedList::FindEntry(UInt32 key) const
{
    const SInt32 index = FindKeyIndex(key);
    return index < 0 ? nullptr : &fKeys[size_t(index)];
}

// Must use the same test as the loop in WriteKeyedList: this number is written ahead of the
// group's blocks, and a reader would lose its place if the two differed.
SInt32 TKeyedList::CountWritten(const KeyEntry& entry) const
{
    return SInt32(std::count_if(entry.fItems.begin(), entry.fItems.end(),
                                [this](const TKeyedListItem& item) { return !IsSourceStream(item.fStream); }));
}
