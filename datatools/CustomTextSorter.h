// The first pass over a custom catalogue text: every line is read and
// checked, and the text is copied with its records in declination order,
// south first, as the chunking pass reads them; users list their objects in
// any order. The header lines come first, unchanged.
//
// The text is read into memory whole where it fits, since a file read line
// by line costs a system call or three a line; beside it only a table of
// where each record lies is held, 16 bytes a record. The records are copied
// through a block that goes to the sorted text in large writes.
#pragma once

#include "datatools/CustomRecord.h"
#include "toolbox/ToolboxTypes.h"

#include <functional>
#include <vector>

class LStream;
class TCustomTextHeader;

class TCustomTextSorter {
public:
    // What the pass tells about its progress: the start, with its number of
    // steps; a new activity; a step within the activity. Each may throw a
    // code to stop the pass (520 when the user cancelled).
    struct Progress {
        std::function<void(SInt32 totalSteps)> start;
        std::function<void(const char* activity, SInt32 step)> advance;
        std::function<void(const char* activity, SInt32 step)> step;
    };

    // A check of each record as it is read, with the object count of the
    // header; a code it throws stops the pass as the record's fault.
    using RecordCheck = std::function<void(const TCustomWorkRecord& record, SInt32 objectCount)>;

    explicit TCustomTextSorter(Progress progress = {}, RecordCheck check = {});

    // Reads the text from its start and writes the sorted copy to sorted
    // at its marker. Every fault, of the text or of the pass, is thrown as a
    // TCustomTextFault naming the line where the reading stood.
    void SortText(LStream& text, LStream& sorted);

    // After SortText: the records read, and the object count of the header.
    SInt32 GetRecordCount() const { return SInt32(fEntries.size()); }
    SInt32 GetObjectCount() const { return fObjectCount; }

private:
    struct TEntry {
        double fDeclination;    // J2000, radians
        SInt32 fStart;          // first byte in the text
        SInt32 fLength;         // bytes, with the line end and passed-over lines before it
    };
    static_assert(sizeof(TEntry) == 16);

    void SortFrom(LStream& text, LStream& sorted);
    void ReadEntries(LStream& text, TCustomTextHeader& header);
    void AddEntry(double declination, SInt32 start, SInt32 length);
    void CopyRecords(LStream& text, LStream& sorted);
    void Advance(const char* activity, SInt32 step) const;
    void Step(const char* activity, SInt32 step) const;

    Progress fProgress;
    RecordCheck fCheck;
    std::vector<TEntry> fEntries;
    SInt64 fMostRecords = 0;
    SInt32 fObjectCount = 0;
    SInt32 fLongestRecord = 0;
};

// Copies count bytes of from, at its marker, to to at its marker.
void CopyStreamBytes(LStream& from, LStream& to, SInt32 count);

// The whole of stream, read in one go into bytes. False, with bytes empty,
// when there is no memory for it or the read falls short: the caller then
// reads the stream itself, and meets (and reports) the fault where it lies.
bool LoadStreamBytes(LStream& stream, std::vector<char>& bytes);
