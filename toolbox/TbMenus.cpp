#include "toolbox/TbMenus.h"

#include "toolbox/TbMemory.h"

#include <cstring>

namespace {

constexpr SInt32 kTitleOffset = 14;
constexpr SInt32 kItemTrailerBytes = 4;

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
        if (length == 0 || fOffset + 1 + length + kItemTrailerBytes > fSize)
            return nullptr;
        const UInt8* item = fBytes + fOffset;
        fOffset += 1 + length + kItemTrailerBytes;
        return item;
    }

private:
    const UInt8* fBytes = nullptr;
    SInt32 fSize = 0;
    SInt32 fOffset = 0;
};

} // namespace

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
