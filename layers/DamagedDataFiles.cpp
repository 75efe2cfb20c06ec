/*
 * Gathers notes on damaged data files in one function-local list and hands them over together,
 * leaving the list empty.
 */
#include "layers/DamagedDataFiles.h"

#include <utility>

namespace {

std::vector<std::string>& Notes()
{
    static std::vector<std::string> sNotes;
    return sNotes;
}

} // namespace

void NoteDamagedDataFile(const std::string& fileName, const std::string& problem)
{
    Notes().push_back("\"" + fileName + "\": " + problem);
}

std::vector<std::string> TakeDamagedDataFiles()
{
    return std::exchange(Notes(), {});
}
