/*
 * Builds Win32 cursors from 'CURS' resources and sets the current cursor. A request looks in a
 * table of cursors already made, and only on a miss loads the resource, checks its size and
 * converts its bits. The handle given out is the Win32 cursor itself under another type, which
 * setting the cursor casts back.
 */
#include "toolbox/w_TbCursors.h"

#include "toolbox/TbByteOrder.h"
#include "toolbox/TbMemory.h"
#include "toolbox/TbResources.h"

#include <windows.h>

#include <array>
#include <map>

namespace {

constexpr int kCursorSize = 16;
// Picture and mask take 16 rows of 2 bytes each, so the mask starts at 32 and the hot spot at 64;
// its two 16-bit values bring the total to 68.
constexpr int kMaskOffset = 32;
constexpr int kHotSpotOffset = 64;
constexpr SInt32 kCursorBytes = 68;

// Win32 wants the AND mask (1 keeps the screen) and the XOR mask (1 flips
// it): black is 0/0, white 0/1, see-through 1/0 and an inverting pixel
// (picture without mask) 1/1.
HCURSOR MakeCursor(const UInt8* bytes)
{
    std::array<UInt8, 2 * kCursorSize> andMask{};
    std::array<UInt8, 2 * kCursorSize> xorMask{};
    for (int i = 0; i < 2 * kCursorSize; ++i) {
        const UInt8 picture = bytes[i];
        const UInt8 mask = bytes[kMaskOffset + i];
        // For picture 0xF0 and mask 0xFC the AND byte is 0x03 and the XOR byte 0x0C: four black
        // pixels, two white, two see-through.
        andMask[i] = UInt8(~mask);
        xorMask[i] = UInt8(picture ^ mask);
    }
    // The resource stores the row first, while CreateCursor takes the column first.
    const int row = TbBigEndian::ReadS16(bytes + kHotSpotOffset);
    const int column = TbBigEndian::ReadS16(bytes + kHotSpotOffset + 2);
    return CreateCursor(GetModuleHandleA(nullptr), column, row, kCursorSize, kCursorSize, andMask.data(),
                        xorMask.data());
}

} // namespace

CursHandle TbGetCursor(SInt16 cursorID)
{
    // The handles are shared by every caller and must not be destroyed. Only successes are stored,
    // so a failed request is tried again next time. The key is the ID alone: once made, a cursor
    // is returned whichever resource files are open.
    static std::map<SInt16, HCURSOR> sMade;
    const auto known = sMade.find(cursorID);
    if (known != sMade.end())
        return reinterpret_cast<CursHandle>(known->second);
    Handle resource = TbGetResource(FourCharCode("CURS"), cursorID);
    if (resource == nullptr || TbGetHandleSize(resource) < kCursorBytes)
        return nullptr;
    HCURSOR cursor = MakeCursor(reinterpret_cast<const UInt8*>(*resource));
    if (cursor == nullptr)
        return nullptr;
    sMade[cursorID] = cursor;
    return reinterpret_cast<CursHandle>(cursor);
}

void TbSetCursor(CursHandle cursor)
{
    SetCursor(cursor != nullptr ? reinterpret_cast<HCURSOR>(cursor) : LoadCursorA(nullptr, IDC_ARROW));
}
