// Record lines of a custom catalogue text read in batches: the fields of a
// batch's lines are read on every core at once, since each line's numbers,
// position and precession depend on that line alone, and the records are
// then taken one by one in the order of the text, so that the order check,
// the extra texts, the first fault and its line are those of a reading line
// by line.
#pragma once

#include "datatools/CustomRecord.h"
#include "toolbox/ToolboxTypes.h"

#include <vector>

class TCustomRecordBatch {
public:
    // Lines held before the batch is full: enough that starting the threads
    // costs little beside reading the lines, few enough that the copies of
    // the lines stay small.
    static constexpr size_t kMostLines = size_t(1) << 14;

    TCustomRecordBatch();

    // Keeps a copy of a record line (at most 255 bytes), with where the
    // record lies in its text and the number of its line.
    void Add(const unsigned char* line, SInt32 length, const TCustomRecordPlace& place, SInt32 lineNumber);
    bool Full() const { return fLines.size() >= kMostLines; }

    // Reads the fields of every line held, then hands take each record in
    // turn (FinishRecord of parser first) and empties the batch. The first
    // fault in the order of the text, of a field, of parser or thrown by
    // take, is thrown as a TCustomTextFault naming its line.
    void TakeAll(TCustomRecordParser& parser, const TCustomRecordPlacer& take);

private:
    struct TLine {
        SInt32 fOffset;       // of its bytes in fBytes
        SInt32 fLength;
        SInt32 fLineNumber;
        TCustomRecordPlace fPlace;
        SInt32 fFault;        // the code ReadFields threw, or 0
        SInt32 fRestStart;    // of the extra text, in the line
        TCustomWorkRecord fRecord;
    };

    void ReadFields(const TCustomRecordParser& parser);
    void ReadLines(const TCustomRecordParser& parser, size_t first, size_t end);
    void Take(TCustomRecordParser& parser, const TCustomRecordPlacer& take);

    std::vector<unsigned char> fBytes;
    std::vector<TLine> fLines;
};
