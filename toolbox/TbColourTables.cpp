#include "toolbox/TbColourTables.h"

#include "toolbox/TbMemory.h"
#include "toolbox/TbPortInternals.h"
#include "toolbox/TbPorts.h"
#include "toolbox/TbResources.h"

#include <cstddef>
#include <limits>

namespace {

// Seeds below this are left to tables made elsewhere with fixed seeds.
SInt32 sNextSeed = 1024;

CTabHandle NewStandardTable()
{
    constexpr SInt32 kEntries = 256;
    auto table = reinterpret_cast<CTabHandle>(
        TbNewHandle(SInt32(offsetof(ColourTable, ctTable)) + kEntries * SInt32(sizeof(ColourSpec))));
    if (table == nullptr)
        return nullptr;
    ColourTable& record = **table;
    record.ctSeed = TbGetColorTableSeed();
    record.ctSize = kEntries - 1;
    int index = 0;
    auto add = [&](UInt16 red, UInt16 green, UInt16 blue) {
        record.ctTable[index] = ColourSpec{SInt16(index), RGBColor{red, green, blue}};
        ++index;
    };
    for (int r = 0; r < 6; ++r) {
        for (int g = 0; g < 6; ++g) {
            for (int b = 0; b < 6; ++b)
                add(UInt16(r * 0x3333), UInt16(g * 0x3333), UInt16(b * 0x3333));
        }
    }
    // Greys between the cube's six, for smooth dark skies. None lies within 8
    // levels of black or white: blits into 8-bit pixels look colours up at
    // 5 bits per component, and black and white must stay themselves there.
    for (int level = 10; index < kEntries; level += 6)
        add(UInt16(level * 0x0101), UInt16(level * 0x0101), UInt16(level * 0x0101));
    return table;
}

UInt64 SquaredDistance(const RGBColor& a, const RGBColor& b)
{
    const SInt64 dr = SInt64(a.red) - b.red, dg = SInt64(a.green) - b.green,
                 db = SInt64(a.blue) - b.blue;
    return UInt64(dr * dr + dg * dg + db * db);
}

} // namespace

Handle TbGetColorTable(SInt16 id)
{
    return TbGetResource(FourCharCode("clut"), id);
}

SInt32 TbGetColorTableSeed()
{
    return sNextSeed++;
}

CTabHandle TbStandardColourTable()
{
    // Made once and kept: every world without a table of its own shares it.
    static CTabHandle standard = NewStandardTable();
    return standard;
}

CTabHandle TbGetCurrentColourTable()
{
    PortPtr port = TbGetCurrentPort();
    if (port != nullptr && port->portPixMap != nullptr && *port->portPixMap != nullptr) {
        CTabHandle table = (**port->portPixMap).pmTable;
        if (table != nullptr && *table != nullptr && (**table).ctSize >= 0)
            return table;
    }
    return TbStandardColourTable();
}

SInt32 TbColorToIndex(const RGBColor* colour)
{
    CTabHandle table = TbGetCurrentColourTable();
    if (table == nullptr)
        return 0;
    SInt32 best = 0;
    UInt64 bestDistance = std::numeric_limits<UInt64>::max();
    for (SInt32 i = 0; i <= (**table).ctSize; ++i) {
        const UInt64 distance = SquaredDistance(*colour, (**table).ctTable[i].rgb);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

void TbIndexToColor(SInt32 index, RGBColor* colour)
{
    CTabHandle table = TbGetCurrentColourTable();
    if (table == nullptr || index < 0 || index > (**table).ctSize) {
        *colour = RGBColor{0, 0, 0};
        return;
    }
    *colour = (**table).ctTable[index].rgb;
}
