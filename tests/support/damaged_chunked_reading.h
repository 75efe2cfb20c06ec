// What a chunked-data reader must do with a damaged file: refuse it, naming
// it among the damaged data files, or hand out only bytes inside what it
// loaded.
#pragma once

#include "layers/DamagedDataFiles.h"
#include "layers/TChunkedData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TestSupport {

// Whether the bytes lie inside one of the reader's loaded meta chunks.
inline bool InsideLoadedMeta(const TChunkedData& data, const UInt8* bytes, SInt32 size)
{
    for (SInt32 entry = 0; entry < data.GetMetaCount(); ++entry) {
        const MetaIndexElement& element = data.GetMetaElementForTesting(entry);
        if (element.starDataRef != nullptr && bytes >= element.starDataRef &&
            bytes + size <= element.starDataRef + element.size)
            return true;
    }
    return false;
}

// Every cell's records the reader hands out, each cell's with its row and
// column: take(records, size, row, column).
template <class Take>
void ForEachLoadedCell(TChunkedData& data, Take take)
{
    for (SInt32 column = 0; column < data.GetColumns(); ++column) {
        for (SInt32 row = 0; row < data.GetRows(); ++row) {
            SInt32 size = 0;
            if (const UInt8* records = data.LoadCellRecords(column, row, size))
                take(records, size, row, column);
        }
    }
}

// A refusal of the file called name: the damaged-file code, and the file named,
// once, at the start of its note among the damaged data files.
inline void ExpectRefusedByName(ExceptionCode code, const std::string& name, const std::string& what)
{
    EXPECT_EQ(code, err_DamagedChunkedFile) << what;
    const std::vector<std::string> notes = TakeDamagedDataFiles();
    EXPECT_EQ(notes.size(), 1u) << what;
    if (!notes.empty()) {
        EXPECT_EQ(notes[0].rfind("\"" + name + "\": ", 0), 0u) << what << ": " << notes[0];
    }
}

} // namespace TestSupport
