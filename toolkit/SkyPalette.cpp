#include "toolkit/SkyPalette.h"

#include "core/w_MacToolbox.h"
#include "toolbox/TbByteOrder.h"
#include "toolbox/Toolbox.h"
#include "toolkit/UPixelFormat.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

TSkyPalette gSkyPalette;

namespace {

// Colour table layout as the palette reads it: a 16-bit count, then from
// offset 16 one 16-byte record per colour starting with red, green, blue.
constexpr SInt32 kColourCountOffset = 0;
constexpr SInt32 kFirstColourOffset = 16;
constexpr SInt32 kColourRecordSize = 16;

// The colours a table holds: its count, cut to the records it really has.
int StoredColourCount(Handle table)
{
    if (table == nullptr)
        return 0;
    SInt32 size = TbGetHandleSize(table);
    if (size < kFirstColourOffset)
        return 0;
    int count = TbBigEndian::ReadU16(*table + kColourCountOffset);
    return std::min(count, int((size - kFirstColourOffset) / kColourRecordSize));
}

// Copies count colours of the table after the system colours of the first
// half.
void CopySkyColours(Handle table, LOGPALETTE* record, int firstEntry, int count)
{
    auto bytes = reinterpret_cast<const unsigned char*>(*table);
    for (int k = 0; k < count; ++k) {
        const unsigned char* colour = bytes + kFirstColourOffset + k * kColourRecordSize;
        PALETTEENTRY& entry = record->palPalEntry[firstEntry + k];
        entry.peRed = colour[0];
        entry.peGreen = colour[2];
        entry.peBlue = colour[4];
        entry.peFlags = PC_NOCOLLAPSE;
    }
}

// The palette's entries as a Toolbox colour table: entry values 0 to n - 1,
// each byte widened to 16 bits (0xAB becomes 0xABAB).
CTabHandle MakeColorTableFromEntries(const LOGPALETTE& record)
{
    const SInt32 count = record.palNumEntries;
    auto table = reinterpret_cast<CTabHandle>(
        TbNewHandle(SInt32(offsetof(ColourTable, ctTable)) + std::max<SInt32>(count, 1) * SInt32(sizeof(ColourSpec))));
    if (table == nullptr)
        return nullptr;
    TbLockHandle(reinterpret_cast<Handle>(table));
    ColourTable& colours = **table;
    colours.ctSeed = TbGetColorTableSeed();
    colours.ctFlags = 0;
    colours.ctSize = SInt16(count - 1);
    for (SInt32 i = 0; i < count; ++i) {
        const PALETTEENTRY& entry = record.palPalEntry[i];
        colours.ctTable[i] = ColourSpec{SInt16(i), RGBColor{UInt16(entry.peRed * 257), UInt16(entry.peGreen * 257),
                                                            UInt16(entry.peBlue * 257)}};
    }
    TbUnlockHandle(reinterpret_cast<Handle>(table));
    return table;
}

} // namespace

TSkyPalette::~TSkyPalette()
{
    ReleaseSkyPalette();
}

void TSkyPalette::ReleaseSkyPalette()
{
    // At program exit the Toolbox may have stopped already; its memory went
    // with it.
    if (gToolboxRunning)
        TbDisposeHandle(reinterpret_cast<Handle>(colourTable));
    colourTable = nullptr;
    std::free(record);
    record = nullptr;
    if (palette != nullptr)
        DeleteObject(palette);
    palette = nullptr;
}

void TSkyPalette::BuildSkyPalette(SInt16 colourTableID)
{
    ReleaseSkyPalette();
    if (GetScreenDepth() > 8)
        return;
    BuildFromColourTable(TbGetColorTable(colourTableID));
}

void TSkyPalette::BuildFromColourTable(Handle table)
{
    ReleaseSkyPalette();
    HDC screen = GetDC(nullptr);
    // The colours Windows keeps for itself, not the whole palette's size: on an
    // 8-bit screen the latter is 256 and would leave no room for the sky.
    int systemSize = GetDeviceCaps(screen, NUMRESERVED);
    int total = std::min(systemSize + StoredColourCount(table), 256);
    int half = systemSize / 2;
    record = static_cast<LOGPALETTE*>(std::calloc(1, sizeof(LOGPALETTE) + total * sizeof(PALETTEENTRY)));
    if (record == nullptr) {
        palette = CreateHalftonePalette(screen);
    } else {
        record->palVersion = 0x300;
        record->palNumEntries = WORD(total);
        GetSystemPaletteEntries(screen, 0, half, record->palPalEntry);
        GetSystemPaletteEntries(screen, half, half, record->palPalEntry + total - half);
        if (total > systemSize)
            CopySkyColours(table, record, half, total - systemSize);
        colourTable = MakeColorTableFromEntries(*record);
        palette = CreatePalette(record);
    }
    ReleaseDC(nullptr, screen);
}

SInt16 GetScreenDepth()
{
    HDC screen = GetDC(nullptr);
    int depth = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    return SInt16(depth);
}

bool RealizeSkyPalette(HWND window, bool forceBackground)
{
    if (GetScreenDepth() > 8)
        return false;
    if (gSkyPalette.palette == nullptr) {
        // The display may have changed since the format was last looked at.
        ResetPixelFormat();
        GetPixelFormat();
        gSkyPalette.BuildSkyPalette(kSkyColourTableID);
    }
    HDC dc = GetDC(window);
    SelectPalette(dc, gSkyPalette.palette, forceBackground);
    RealizePalette(dc);
    InvalidateRect(window, nullptr, TRUE);
    ReleaseDC(window, dc);
    return true;
}
