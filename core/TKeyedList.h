// Variable-length data blocks grouped under 32-bit keys, each key holding an
// ordered chain of blocks, indexed over several 'KeyL' streams at once.
// Only the index is read when the list is built: a block's bytes stay in the
// stream that holds them until somebody asks for them, so a large shared
// collection costs little until it is used.
//
// Some of the source streams are protected: their blocks are part of the
// list's view but are never written out, so read-only collections can be
// merged in without being copied into the user's own file.
//
// The 'KeyL' stream, all numbers big-endian:
//   'KeyL', a reserved 0, the number of key groups N, then N groups of
//   (key, block count M, M blocks of (length L, L bytes)).
#pragma once

#include "toolbox/ToolboxTypes.h"

#include <vector>

class LStream;

constexpr OSType kKeyedListTag = FourCharCode("KeyL");
// Readers expect at most this many key groups; more are reported, still read.
constexpr SInt32 kMaxNumKeys = 1000;
// A block this long or longer is reported when it is indexed.
constexpr SInt32 kMaxKeyedBlockLength = 1000000;

// Where one block's bytes lie; the stream is not owned.
struct TKeyedListItem {
    SInt32 fDataLength = 0;
    LStream* fStream = nullptr;
    SInt32 fMarker = 0;
};

class TKeyedList {
public:
    // Indexes every stream, in order, from its current position; blocks of
    // one key keep stream order, then file order. The streams are not owned
    // and must outlive the list; each is a protected source until
    // RemoveSourceStream. A stream that is not a 'KeyL' stream, or whose
    // index is damaged, adds nothing (see WasRefused).
    explicit TKeyedList(const std::vector<LStream*>& sourceStreams);
    TKeyedList(const TKeyedList&) = delete;
    TKeyedList& operator=(const TKeyedList&) = delete;

    // Writes the list at the stream's position, leaving out the blocks of
    // protected sources and keys without any other block. noErr, or the
    // error of a block that could not be read back or of a short write: the
    // output is then incomplete and must not replace anything.
    OSErr WriteKeyedList(LStream& out) const;
    // 'KeyL', 0, 0, and the stream back at position 0.
    static void WriteEmptyKeyedList(LStream& stream);

    // Whether the stream, from its position, holds a sound 'KeyL' index;
    // told quietly, for a reader that tells the user itself. The stream is
    // left where the check stopped.
    static bool IsSoundStream(LStream& stream);

    // From now on the stream's blocks are written.
    void RemoveSourceStream(LStream* stream);
    bool IsSourceStream(const LStream* stream) const;
    // The stream held something other than a sound 'KeyL' index; none of its
    // blocks were taken.
    bool WasRefused(const LStream* stream) const;

    // 0-based index of the key's entry, or -1.
    SInt32 FindKeyIndex(UInt32 key) const;
    bool HasItems(UInt32 key) const;
    SInt32 CountItems(UInt32 key) const;
    SInt32 CountKeys() const { return SInt32(fKeys.size()); }
    // The key of the 0-based entry; found false and 0 outside the entries.
    UInt32 GetKeyAt(SInt32 index, bool& outFound) const;

    // The 1-based item of the key's chain (0 or below is taken as 1); nil
    // when there is none.
    const TKeyedListItem* FindItem(UInt32 key, SInt32 index) const;
    // The item's bytes and the stream they came from; outStream nil and
    // nothing when there is no item. A stream that gives fewer bytes than
    // the block holds is reported and the bytes that came are given.
    std::vector<UInt8> GetItemData(UInt32 key, SInt32 index, LStream*& outStream) const;
    // outComplete is false when the stream gave fewer bytes than the block
    // holds.
    static std::vector<UInt8> ReadItemData(const TKeyedListItem& item, bool& outComplete);

    // Appends a block at the end of the key's chain, making the key's entry
    // at its sorted place when the key is new.
    void AddItem(UInt32 key, LStream* stream, SInt32 marker, SInt32 length);
    // False when there is no such item. A key whose chain empties keeps its
    // entry.
    bool RemoveItem(UInt32 key, SInt32 index);
    bool ReplaceItem(UInt32 key, SInt32 index, LStream* stream, SInt32 marker, SInt32 length);

private:
    struct KeyEntry {
        UInt32 fKey;
        std::vector<TKeyedListItem> fItems;
    };
    struct PendingBlock {
        UInt32 fKey;
        TKeyedListItem fItem;
    };

    // The stream's blocks; what is wrong with its index, or nil.
    static const char* IndexStream(LStream& stream, std::vector<PendingBlock>& outBlocks);
    static const char* IndexGroup(LStream& stream, std::vector<PendingBlock>& outBlocks);
    KeyEntry* FindEntry(UInt32 key);
    const KeyEntry* FindEntry(UInt32 key) const;
    SInt32 CountWritten(const KeyEntry& entry) const;

    // Sorted by key, compared unsigned.
    std::vector<KeyEntry> fKeys;
    std::vector<LStream*> fSourceStreams;
    std::vector<const LStream*> fRefusedStreams;
};
