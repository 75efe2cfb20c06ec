/*
 * Reads and edits menus directly in the bytes of their resource handle, with no parsed copy kept.
 * Counting, reading and editing share one walker, which steps over the packed items and tells the
 * offset where an item starts or would be added. Edits splice bytes at that offset and may resize
 * the handle, so a walker is of no use after the splice.
 */
#include "toolbox/TbMenus.h"

#include "toolbox/TbMemory.h"
#include "toolbox/TbResources.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr SInt32 kEnableFlagsOffset = 10;
constexpr SInt32 kTitleOffset = 14;
constexpr SInt32 kItemTrailerBytes = 4;
// Item n has flag bit n and bit 0 is no item's, so the 32 bits reach items 1 to 31.
constexpr SInt16 kMostEnableBits = 31;
constexpr ResType kResType_MENU = FourCharCode("MENU");

// Walks the items of a menu resource, stopping at the closing zero byte or
// at an item cut short by the end of the resource.
class TMenuItemWalker {
public:
    explicit TMenuItemWalker(Handle menu)
    {
        if (menu == nullptr || *menu == nullptr || TbGetHandleSize(menu) <= kTitleOffset)
            return;
        fBytes = reinterpret_cast<const UInt8*>(*menu);
        fSize = TbGetHandleSize(menu);
        fOffset = kTitleOffset + 1 + fBytes[kTitleOffset];
    }

    // The Pascal string of the next item, or nil at the end.
    const UInt8* Next()
    {
        if (fBytes == nullptr || fOffset >= fSize)
            return nullptr;
        const UInt8 length = fBytes[fOffset];
        // The offset does not move on a stop, so Offset then names the place of the closing zero
        // byte, where an appended item belongs.
        if (length == 0 || fOffset + 1 + length + kItemTrailerBytes > fSize)
            return nullptr;
        const UInt8* item = fBytes + fOffset;
        fOffset += 1 + length + kItemTrailerBytes;
        return item;
    }

    // Where the next item starts (after the last one: where one would go).
    SInt32 Offset() const { return fOffset; }
    bool IsMenu() const { return fBytes != nullptr; }

private:
    const UInt8* fBytes = nullptr;
    SInt32 fSize = 0;
    SInt32 fOffset = 0;
};

// Replaces count bytes at offset with the text's bytes, growing or
// shrinking the handle around them.
void ReplaceBytes(Handle menu, SInt32 offset, SInt32 count, const UInt8* bytes, SInt32 length)
{
    const SInt32 size = TbGetHandleSize(menu);
    const SInt32 tail = size - offset - count;
    // Grow before the tail moves, so that it has room; shrink only afterwards, so that it is not
    // cut off.
    if (length > count) {
        TbSetHandleSize(menu, size + length - count);
        if (TbMemError() != noErr)
            return;
    }
    // Taken after the resize, which may have moved the block.
    UInt8* data = reinterpret_cast<UInt8*>(*menu);
    std::memmove(data + offset + length, data + offset + count, size_t(tail));
    std::memcpy(data + offset, bytes, size_t(length));
    if (length < count)
        TbSetHandleSize(menu, size + length - count);
}

// An appended item starts enabled, as every item does.
void EnableItem(Handle menu, SInt16 item)
{
    if (item > kMostEnableBits)
        return;
    UInt8* flags = reinterpret_cast<UInt8*>(*menu) + kEnableFlagsOffset;
    const UInt32 bit = UInt32(1) << item;
    // The flags are stored big-endian: item 9 is bit 0x200, which sets 0x02 in the third byte.
    for (int byte = 0; byte < 4; ++byte)
        flags[byte] |= UInt8(bit >> (24 - 8 * byte));
}

void AppendOneItem(Handle menu, const UInt8* text, UInt8 length)
{
    TMenuItemWalker walker(menu);
    SInt16 count = 0;
    while (walker.Next() != nullptr)
        ++count;
    // The rest of the array is zero, which leaves the four trailer bytes after the text cleared.
    UInt8 item[1 + 255 + kItemTrailerBytes] = {length};
    std::memcpy(item + 1, text, length);
    const SInt32 itemSize = 1 + length + kItemTrailerBytes;
    ReplaceBytes(menu, walker.Offset(), 0, item, itemSize);
    if (TbMemError() == noErr)
        EnableItem(menu, SInt16(count + 1));
}

} // namespace

Handle TbGetMenuResource(SInt16 menuID)
{
    return TbGetResource(kResType_MENU, menuID);
}

SInt16 TbCountMenuItems(Handle menu)
{
    TMenuItemWalker walker(menu);
    SInt16 count = 0;
    while (count < 32767 && walker.Next() != nullptr)
        ++count;
    return count;
}

void TbGetMenuItemText(Handle menu, SInt16 item, Str255 text)
{
    text[0] = 0;
    TMenuItemWalker walker(menu);
    for (SInt16 i = 1; i <= item; ++i) {
        const UInt8* found = walker.Next();
        if (found == nullptr)
            return;
        if (i == item)
            std::memcpy(text, found, size_t(found[0]) + 1);
    }
}

void TbAppendMenuItems(Handle menu, ConstStringPtr items)
{
    // A walker that found no menu has offset 0, and the new item would land in front of the menu's
    // ID.
    if (!TMenuItemWalker(menu).IsMenu())
        return;
    const UInt8* text = items + 1;
    const UInt8* const end = text + items[0];
    while (text < end) {
        const UInt8* next = std::find(text, end, UInt8(';'));
        if (next > text)
            AppendOneItem(menu, text, UInt8(next - text));
        text = next + (next < end ? 1 : 0);
    }
}

void TbSetMenuItemText(Handle menu, SInt16 item, ConstStringPtr text)
{
    TMenuItemWalker walker(menu);
    SInt32 offset = walker.Offset();
    const UInt8* found = nullptr;
    for (SInt16 i = 1; i <= item; ++i) {
        offset = walker.Offset();
        if ((found = walker.Next()) == nullptr)
            return;
    }
    // An item below 1 never enters the loop. An empty text would write a zero length byte, which
    // reads as the end of the list.
    if (found == nullptr || text[0] == 0)
        return;
    // Only the length byte and the text are replaced; the item's four trailer bytes stay.
    ReplaceBytes(menu, offset, 1 + found[0], text, 1 + text[0]);
}
