// The data files start-up passed over because they are damaged, each with
// its name and what is wrong with it, kept until the data folder has been
// read so that the user is told once, in one message.
#pragma once

#include <string>
#include <vector>

void NoteDamagedDataFile(const std::string& fileName, const std::string& problem);
// The notes so far, in the order they were made; the list is left empty.
std::vector<std::string> TakeDamagedDataFiles();
