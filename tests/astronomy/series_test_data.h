// Reading the reference tables of the series tests: CSV files of the source
// tree and the laid-out planetary terms of the build, found through
// CORVANEL_SOURCE and CORVANEL_BIN.
#pragma once

#include "astronomy/UTermSeries.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace SeriesTestData {

inline std::string WindowsPath(std::string path)
{
    path = "Z:" + path;
    for (char& c : path) {
        if (c == '/')
            c = '\\';
    }
    return path;
}

inline std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// A file of the source tree, e.g. "data/meeus/table37a_pluto_periodic_terms.csv".
inline std::string SourceFile(const std::string& relative)
{
    return WindowsPath(Environment("CORVANEL_SOURCE") + "/" + relative);
}

// A file of the laid-out planetary terms (the build's planet-terms folder).
inline std::string PlanetTermsFile(const std::string& name)
{
    return WindowsPath(Environment("CORVANEL_BIN") + "/../planet-terms/" + name);
}

// The tables are the tests' fixtures: without them no series test means
// anything, so the program stops at once and says which file it missed.
inline std::string ReadWhole(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file.good()) {
        std::fprintf(stderr, "cannot open %s (the series tests find their tables through "
                             "CORVANEL_SOURCE and CORVANEL_BIN, which ctest sets)\n",
                     path.c_str());
        std::exit(1);
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The rows of a CSV file after its header, split at commas (the tables have
// no quoted fields).
inline std::vector<std::vector<std::string>> ReadCsv(const std::string& relative)
{
    std::istringstream text(ReadWhole(SourceFile(relative)));
    std::vector<std::vector<std::string>> rows;
    std::string line;
    std::getline(text, line);
    while (std::getline(text, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        std::vector<std::string> fields;
        std::istringstream cells(line);
        std::string cell;
        while (std::getline(cells, cell, ','))
            fields.push_back(cell);
        rows.push_back(fields);
    }
    return rows;
}

// The value of a quantity of a worked example of meeus_worked_examples.csv.
inline double WorkedExample(const std::string& example, const std::string& quantity)
{
    for (const auto& row : ReadCsv("data/meeus/meeus_worked_examples.csv")) {
        if (row.size() > 4 && row[0] == example && row[1] == quantity)
            return std::stod(row[4]);
    }
    ADD_FAILURE() << "no worked example " << example << " " << quantity;
    return 0;
}

// The ranges of one planet's series in the term index of the build (slot 1
// Mercury to 8 Neptune): 72 bytes a slot, little-endian int16 pairs of the
// first term and the number of terms, by coordinate and power.
inline void ReadTermRanges(const std::string& index, int slot, TTermRanges& outRanges)
{
    auto bytes = reinterpret_cast<const unsigned char*>(index.data());
    for (int entry = 0; entry < 18 && 72 * (slot + 1) <= int(index.size()); ++entry) {
        const unsigned char* pair = bytes + 72 * slot + 4 * entry;
        outRanges[entry / 6][entry % 6] = {SInt16(UInt16(pair[0] | (pair[1] << 8))),
                                           SInt16(UInt16(pair[2] | (pair[3] << 8)))};
    }
}

// Julian centuries of dynamical time from J2000.0.
inline double CenturiesFromJ2000(double julianDay)
{
    return (julianDay - 2451545.0) / 36525.0;
}

} // namespace SeriesTestData
