/*
 * Takes the system's own count when it isn't 0, and otherwise counts the entries of the process's
 * handle table whose type byte is set. A missing getter or a null table gives 0, so 0 doesn't
 * prove that nothing is held.
 */
#include "gdi_census_fixture.h"

#include <windows.h>

#include <cstdint>

namespace {

constexpr std::size_t kTableEntries = 0x10000;
constexpr std::size_t kEntrySize = 24;      // object, owner, unique and type, user data
constexpr std::size_t kTypeOffset = 14;
constexpr std::size_t kPebGdiTableOffset = 0xF8;

// The process environment block holds the table's address.
const std::uint8_t* HandleTable()
{
    using PebGetter = const std::uint8_t* (WINAPI*)();
    const auto currentPeb = reinterpret_cast<PebGetter>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "RtlGetCurrentPeb")));
    if (currentPeb == nullptr)
        return nullptr;
    return *reinterpret_cast<const std::uint8_t* const*>(currentPeb() + kPebGdiTableOffset);
}

} // namespace

std::size_t LiveGdiObjects()
{
    if (const DWORD reported = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS); reported != 0)
        return reported;
    const std::uint8_t* table = HandleTable();
    if (table == nullptr)
        return 0;
    std::size_t live = 0;
    // Entry 2, for example, has its type at byte 2 * 24 + 14 = 62.
    for (std::size_t i = 0; i < kTableEntries; ++i)
        live += table[i * kEntrySize + kTypeOffset] != 0 ? 1 : 0;
    return live;
}
