// 'MENU' resources made in memory, as the resource compiler lays them out
// (tools/rescomp/kind_layouts.py).
#pragma once

#include "toolbox/TbMemory.h"

#include <cstring>
#include <string>
#include <vector>

namespace TestSupport {

// A menu with the title and items; cut drops bytes from the end.
inline Handle MenuHandle(const std::string& title, const std::vector<std::string>& items, size_t cut = 0)
{
    std::vector<UInt8> bytes = {0x05, 0x14, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x0F};
    bytes.push_back(UInt8(title.size()));
    bytes.insert(bytes.end(), title.begin(), title.end());
    for (const std::string& item : items) {
        bytes.push_back(UInt8(item.size()));
        bytes.insert(bytes.end(), item.begin(), item.end());
        bytes.insert(bytes.end(), {0, 0, 0, 0});
    }
    bytes.push_back(0);
    bytes.resize(bytes.size() - cut);
    Handle handle = TbNewHandle(SInt32(bytes.size()));
    std::memcpy(*handle, bytes.data(), bytes.size());
    return handle;
}

} // namespace TestSupport
