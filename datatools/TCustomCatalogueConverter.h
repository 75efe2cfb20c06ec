// The custom catalogue converter: a custom catalogue text in, a chunked star
// file of data kind 8 out, which the custom catalogue layer shows.
//
// Made on the text, it reads and checks every line and keeps the records in
// memory sorted from south to north, since the declination-ordered base
// takes bands from the south and users list their objects in any order.
// RunConversion then asks where to save and writes the file from the kept
// records, without reading the text again: objects in the chunk of their
// J2000 position, brightest first, their extra texts (names and extra
// fields) in a block after the indexes, and the catalogue's header.
#pragma once

#include "core/LBufferStream.h"
#include "datatools/CustomRecord.h"
#include "datatools/CustomTextSorter.h"
#include "datatools/TDecOrderedConverter.h"

#include <memory>
#include <vector>

class LModalDialogHandler;
class TCustomCatalogueHeader;
class TCustomTextHeader;
class TFeedbackWindow;
class TPageToucher;

// More objects in one chunk than the 16-bit back-pointers of their extra
// texts can reach.
constexpr ExceptionCode kCrowdedChunkFault = 540;
constexpr SInt16 kConverterFaultStrings = 10059;
// The most objects one chunk may hold: the offset of the last one's record
// in its chunk must fit a signed 16-bit field.
constexpr SInt32 kMostObjectsPerChunk = 32767 / 24 + 1;

// The grid of a catalogue of N objects: the columns, rows and faint limit
// of SetChunkGrid, then the cap rows, meta columns and meta rows of
// SetMetaGrid.
struct TCustomChunkParameters {
    SInt32 columns, rows, faintLimit;
    SInt32 capRows, metaColumns, metaRows;
    bool operator==(const TCustomChunkParameters&) const = default;
};
TCustomChunkParameters CustomChunkParameters(SInt32 objectCount);

class TCustomCatalogueConverter : public TDecOrderedConverter {
public:
    // Reads, checks and sorts the text; the caller keeps it. A fault of the
    // text or of the pass is thrown as a TCustomTextFault naming its line;
    // nothing has been written then.
    explicit TCustomCatalogueConverter(LStream& text, bool showProgress = true);
    ~TCustomCatalogueConverter() override;

    void RunConversion() override;
    void ReportError(ExceptionCode code) override;
    void GetDefaultFileName(LString& outName) override;
    std::unique_ptr<TDataFileHeader> NewHeader() override;
    void FillHeader() override;
    SInt16 WriteChunkStars(TChunkCell cell, const TSkyRect& rect) override;

    // The fault dialog: the code's message with the line number.
    static void ShowConversionError(ExceptionCode code, SInt32 lineNumber);
    // The message of a code: a catalogue fault's, the writer's or the
    // converter's own; empty for any other code.
    static LString255 ConversionFaultMessage(ExceptionCode code, SInt32 lineNumber);

    SInt32 GetRecordCount() const { return fRecordCount; }

protected:
    void SortBand(UInt8* band) override;
    bool ParseRecord(double northEdge, const LString& line, void* record) override;
    bool TakeRecord(double northEdge, void* record) override;

private:
    // A record as a band holds it: where it lies among the kept records
    // (a band does not copy them), its extra text's reference in the file's
    // block, and that text's number among those taken, under which its
    // object's place is noted (FixExtraTextRecord).
    struct TBandRecord {
        SInt32 fIndex;
        SInt32 fTextReference;
        SInt32 fTextNumber;
    };

    // The records of one row's band grouped by column: column c's are
    // fOrder[fStarts[c]] to fOrder[fStarts[c + 1] - 1], indexes in the band.
    struct TRowColumns {
        SInt32 fRow = -1;
        std::vector<SInt32> fStarts;
        std::vector<SInt32> fOrder;
    };

    const TRowColumns& RowColumns(SInt32 row, UInt8* band);
    void SortRecords(LStream& text);
    void StartSortingProgress(SInt32 totalSteps);
    void CloseSortingProgress();
    void SetUpGrid();
    SInt32 LargestBand(SInt32 rows) const;
    size_t ExtraTextCount() const;
    void FixExtraTextRecord(SInt32 textNumber, SInt32 offsetInChunk, TChunkCell cell);
    void WriteExtraTexts();
    void WriteObjectRecord(const TCustomWorkRecord& record);
    SInt32 ColumnOf(double rightAscension) const;
    void ReadTextHeader();

    // The records from south to north, with their extra texts, and the
    // header's lines, which the conversion reads again (fHeaderStream).
    std::vector<TSortedCustomRecord> fRecords;
    size_t fNextRecord = 0;
    std::vector<unsigned char> fKeptTexts;
    std::vector<char> fHeaderText;
    std::unique_ptr<LBufferStream> fHeaderStream;
    std::unique_ptr<TCustomTextHeader> fTextHeader;
    // The file holds the extra text records, each an 8-byte header and the
    // text, after its indexes. They are made from the kept texts as that
    // block is written; until then each taken text has its place here (the
    // object's offset in its chunk, the chunk's column and row), and
    // fExtraTextBytes is the block's length so far.
    struct TTextPlace {
        UInt16 fOffset = 0;
        UInt16 fColumn = 0;
        UInt16 fRow = 0;
    };
    std::vector<TTextPlace> fTextPlaces;
    // Its room's pages, met ahead of the bands that fill it.
    std::unique_ptr<TPageToucher> fTextPlacePages;
    SInt32 fExtraTextBytes = 0;
    std::vector<TRowColumns> fRowColumns;
    // Kept from row to row and from chunk to chunk: the sorting keys of a
    // row, as read and as dealt to their columns, the place of each column's
    // next key in the dealing, and the bytes of a chunk.
    std::vector<UInt64> fRowKeys;
    std::vector<UInt64> fColumnKeys;
    std::vector<SInt32> fColumnNext;
    std::vector<UInt8> fChunkBytes;
    // The progress of the sorting pass; the writer has its own window.
    std::unique_ptr<LModalDialogHandler> fSortingDialog;
    TFeedbackWindow* fSortingWindow = nullptr;   // owned by its dialog handler
    SInt32 fRecordCount = 0;
    SInt32 fObjectCount = 0;
};
