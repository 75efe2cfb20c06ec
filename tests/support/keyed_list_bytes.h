// The bytes of a 'KeyL' stream written by hand, for tests of keyed lists
// and the files that hold them.
#pragma once

#include "toolbox/ToolboxTypes.h"

#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

// One key group: the key and its blocks.
using KeyGroup = std::pair<UInt32, std::vector<std::string>>;

inline void PutBigEndian32(std::vector<UInt8>& out, UInt32 value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(UInt8(value >> shift));
}

inline std::vector<UInt8> KeyedListBytes(const std::vector<KeyGroup>& groups)
{
    std::vector<UInt8> out = {'K', 'e', 'y', 'L', 0, 0, 0, 0};
    PutBigEndian32(out, UInt32(groups.size()));
    for (const auto& [key, blocks] : groups) {
        PutBigEndian32(out, key);
        PutBigEndian32(out, UInt32(blocks.size()));
        for (const std::string& block : blocks) {
            PutBigEndian32(out, UInt32(block.size()));
            out.insert(out.end(), block.begin(), block.end());
        }
    }
    return out;
}

} // namespace TestSupport
