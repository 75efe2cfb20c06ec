// The recording plug-in library and its variants (tests/recorder), as the
// build writes them beside the program's folder, and the logs they keep:
// one line per operation, its number and then its block in hex (-1 for a
// call of the draw-time function, with the draw record).
#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace TestSupport {

// The Windows path of a built variant ("Recorder", "RecorderDrawTime" ...).
inline std::string BuiltRecorderPath(const std::string& variant)
{
    const char* bin = std::getenv("CORVANEL_BIN");
    std::string path = std::string("Z:") + (bin != nullptr ? bin : "") + "/../recorder/" + variant + ".plug";
    for (char& c : path) {
        if (c == '/')
            c = '\\';
    }
    return path;
}

struct LoggedOperation {
    int operation;
    std::string block;   // hex, empty when none was sent
};

// What the library at that path logged; empty when it logged nothing.
inline std::vector<LoggedOperation> ReadRecorderLog(const std::string& libraryPath)
{
    std::vector<LoggedOperation> operations;
    std::ifstream log(libraryPath + ".log");
    std::string line;
    while (std::getline(log, line)) {
        std::istringstream fields(line);
        LoggedOperation entry{-1, ""};
        fields >> entry.operation >> entry.block;
        operations.push_back(entry);
    }
    return operations;
}

} // namespace TestSupport
