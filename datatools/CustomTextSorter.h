// The first pass over a custom catalogue text: every line is read and
// checked, and the records are put in declination order, south first, as
// the chunking pass takes them; users list their objects in any order. The
// records are kept in memory, in that order, with their extra texts and
// the header's lines, for a converter to take without reading the text
// again.
//
// A file read line by line costs a system call or three a line: the text
// is read in large blocks.
#pragma once

#include "datatools/CustomRecord.h"
#include "toolbox/ToolboxTypes.h"

#include <functional>
#include <memory>
#include <vector>

class LStream;
class TCustomTextHeader;
class TPageToucher;

// A record as the first pass keeps it: the work record, its extra text's
// reference among the kept texts in fTextReference, and where it starts in
// the text and the lines it takes (as in TCustomRecordPlace). Its length is
// not kept: a million records would hold 8 MB more for nothing.
struct TSortedCustomRecord {
    TCustomWorkRecord fRecord;
    SInt32 fStart;
    SInt32 fLines;
};
static_assert(sizeof(TSortedCustomRecord) == 48);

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
    ~TCustomTextSorter();
    TCustomTextSorter(TCustomTextSorter&&) noexcept;
    TCustomTextSorter& operator=(TCustomTextSorter&&) noexcept;

    // Reads the text from its start and keeps its header lines, its records
    // sorted and their extra texts, for the Take calls. Every fault, of the
    // text or of the pass, is thrown as a TCustomTextFault naming the line
    // where the reading stood.
    void SortRecords(LStream& text);

    // After SortRecords: the records read, and the object count of the
    // header.
    SInt32 GetRecordCount() const { return SInt32(fRecords.size()); }
    SInt32 GetObjectCount() const { return fObjectCount; }

    // After SortRecords, each once: the records from south to north; the
    // bytes of the header lines; the extra texts, each a length byte and
    // the text, a record's reference being where its length byte lies.
    std::vector<TSortedCustomRecord> TakeRecords() { return std::move(fRecords); }
    std::vector<char> TakeHeaderText() { return std::move(fHeaderText); }
    std::vector<unsigned char> TakeExtraTexts() { return std::move(fExtraTexts); }

private:
    void ReadRecords(LStream& text, TCustomTextHeader& header);
    void KeepHeaderText(LStream& text, SInt32 headerEnd);
    void ReserveRecords(SInt32 recordBytes);
    void StartTouchingPages();
    void StopTouchingPages();
    void AddRecord(const TCustomWorkRecord& record, const TCustomRecordPlace& place);
    SInt32 KeepExtraText(const unsigned char* text, SInt32 length);
    void Advance(const char* activity, SInt32 step) const;
    void Step(const char* activity, SInt32 step) const;

    Progress fProgress;
    RecordCheck fCheck;
    std::vector<TSortedCustomRecord> fRecords;
    std::vector<char> fHeaderText;
    std::vector<unsigned char> fExtraTexts;
    SInt64 fMostRecords = 0;
    SInt32 fObjectCount = 0;
    // The pages of the records' and extra texts' room, met ahead of the
    // reading while it fills that room; let go when the room moves.
    std::unique_ptr<TPageToucher> fRecordPages;
    std::unique_ptr<TPageToucher> fTextPages;
};
