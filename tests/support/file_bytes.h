// A whole file's bytes, read and written by path, for tests that check what
// the program wrote or hand it files made by hand.
#pragma once

#include "toolbox/ToolboxTypes.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace TestSupport {

// Empty when the file cannot be read.
inline std::vector<UInt8> ReadFileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<UInt8>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const std::string& path, const std::vector<UInt8>& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

} // namespace TestSupport
