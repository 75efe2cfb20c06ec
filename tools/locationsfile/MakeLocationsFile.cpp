// Writes the locations file of the data folder with the Earth's saved
// places, converted from a city-list text as the city-list command
// converts it:
//
//     make-locations-file CITY-LIST OUTPUT
//
// The paths may use either slash. A file already at OUTPUT is replaced by a
// new one holding that list alone. Reports go to the standard error; the
// exit code is 0 when the file was written and reads back whole, 1
// otherwise.
#include "core/LFile.h"
#include "core/LFileStream.h"
#include "core/TKeyedDataFile.h"
#include "core/UDebugging.h"
#include "datatools/CityListConverter.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

void ToStandardError(const char* text)
{
    std::fprintf(stderr, "make-locations-file: %s\n", text);
}

FileSpec SpecOf(std::string path)
{
    for (char& c : path) {
        if (c == '/')
            c = '\\';
    }
    FileSpec spec{};
    MakeFileSpecFromPath(path, spec);
    return spec;
}

bool ReadCities(const FileSpec& text, std::vector<TCityRecord>& outRecords)
{
    LFileStream stream(text);
    stream.OpenDataFile(kFileReadPermission);
    TCityListFault fault;
    if (ConvertCityList(stream, outRecords, fault))
        return true;
    std::fprintf(stderr, "make-locations-file: line %d: %s\n", int(fault.line), fault.what.c_str());
    return false;
}

// The file as the program will open it: the list there, whole.
bool ReadsBack(const FileSpec& output, size_t count)
{
    TKeyedDataFile file(output);
    file.CancelSaveOnClose();
    SInt32 offset = 0, length = 0;
    LStream* stream = file.FindDatum(kLocationListDatumCode, kEarthLocationListID, offset, length);
    if (stream == nullptr)
        return false;
    stream->MoveMarker(offset, kStreamFromStart);
    std::vector<TCityRecord> records;
    std::string why;
    return ReadCityList(*stream, length, records, why) && records.size() == count;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make-locations-file CITY-LIST OUTPUT\n");
        return 2;
    }
    gDebuggerSink = ToStandardError;
    gAssertReportMode = reportMode_Debugger;
    gThrowReportMode = reportMode_None;
    const FileSpec text = SpecOf(argv[1]);
    const FileSpec output = SpecOf(argv[2]);
    try {
        std::vector<TCityRecord> records;
        if (!ReadCities(text, records))
            return 1;
        (void)TbDeleteFile(&output);
        {
            TKeyedDataFile file(output);
            if (!StoreEarthCityList(file, records))
                return 1;
        }
        if (!ReadsBack(output, records.size())) {
            std::fprintf(stderr, "make-locations-file: \"%s\" does not read back\n", argv[2]);
            return 1;
        }
        std::printf("make-locations-file: %d entries\n", int(records.size()));
    } catch (ExceptionCode code) {
        std::fprintf(stderr, "make-locations-file: \"%s\" not written (error %d)\n", argv[2], int(code));
        return 1;
    }
    return 0;
}
