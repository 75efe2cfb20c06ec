// The saved places of the Viewing Location dialog: the list of the body a
// planet location stands on ('NaLi', places in collapsible folders) or the
// list of points fixed in space ('FiLi'). Choosing a place moves the edited
// location there; the add button stores the edited location under its name,
// in alphabetical order; the remove button deletes a place after asking.
// Each list is a datum ('FROM', list ID) of the locations file (see
// astronomy/SavedLocationList.h), read when the table is bound or the body
// changes and written before another is read and when the table goes. A
// list whose writing failed is kept in memory, beyond the table, stays
// modified, and is written by the next save that succeeds.
#pragma once

#include "astronomy/SavedLocationList.h"
#include "core/LSender.h"
#include "toolkit/LHierarchyTable.h"

#include <string>
#include <vector>

class LPane;
class TLocation;
class TPlanetLocation;
class TStationaryLocation;

constexpr SInt32 msg_AddLocation = FourCharCode("AddL");
constexpr SInt32 msg_NameLocation = FourCharCode("AddN");
constexpr SInt32 msg_RemoveLocation = FourCharCode("Remo");
constexpr SInt32 msg_SelectionChanged = FourCharCode("newS");

// A list that cannot be read: string list 10030, item 8; one that cannot be
// written: list 10037, item 1.
constexpr SInt16 kLocationLoadMessages = 10030;
constexpr SInt16 kLocationListLoadFailed = 8;
constexpr SInt16 kLocationSaveMessages = 10037;
constexpr SInt16 kLocationListSaveFailed = 1;

class TLocationTable : public LHierarchyTable, public LReceiver, public LSender {
public:
    explicit TLocationTable(LStream& stream);

    void BuildDone() override;
    void AttachButtons(TLocation* location, LPane* addButton, LPane* removeButton);
    void ReceiveMessage(SInt32 message, void* parameter) override;
    void DrawCellContent(const TableCell& cell, const QDRect& rect) override;
    void SelectionHasChanged() override;

    // Writes the records, and reads the list of GetListID in their place.
    void LoadList();
    // Writes the records as the datum of the list ID when they changed.
    void SaveList(SInt16 listID);
    void AddCurrentLocation();
    void RemoveSelectedRecord();
    void UpdateButtons();
    void LocationMoved();

    // The record of the row selected now, -1 for none.
    SInt32 SelectedRecord() const;
    // The row of a record, 0 when it is folded away.
    UInt32 RowOfRecord(SInt32 record) const;
    Boolean IsModifiedForTesting() const { return fModified; }

    // The records, in the datum's order.
    virtual SInt32 CountRecords() const = 0;
    virtual std::string RecordName(SInt32 index) const = 0;
    virtual SInt16 RecordDepth(SInt32 index) const = 0;
    virtual Boolean RecordIsFolder(SInt32 index) const = 0;

protected:
    virtual SInt16 GetListID() const = 0;
    virtual void ApplyRecord(SInt32 index) = 0;
    // The location as a new place of the depth at the index; its name is
    // cut to what a record holds.
    virtual void InsertLocationRecord(SInt32 index, SInt16 depth, const std::string& name) = 0;
    virtual void EraseRecord(SInt32 index) = 0;
    virtual void ClearRecords() = 0;
    // False, with the records cleared, when the datum is not a list of the
    // table's kind.
    virtual bool ReadRecords(LStream& stream, SInt32 length, std::string& outWhy) = 0;
    virtual void WriteRecords(LStream& stream) const = 0;
    // The index a place of the name goes to among the records from first
    // on, at the depth.
    virtual SInt32 InsertPosition(SInt32 first, SInt16 depth, const std::string& name) const = 0;

    // Rows for every record; folders folded, except the one of expand.
    void RebuildRows(SInt32 expand);
    // The records of a list whose writing failed; false when they cannot
    // be read.
    bool ReadKeptList(const std::vector<UInt8>& bytes);
    // The records as the list's datum; false when it could not be made.
    bool MakeDatum(std::vector<UInt8>& outBytes) const;

    TLocation* fXLocation = nullptr;   // not owned
    LPane* fAddButton = nullptr;       // not owned
    LPane* fRemoveButton = nullptr;    // not owned
    Boolean fModified = false;
    SInt16 fListID = 0;
    Boolean fLoaded = false;
};

// The records of one kind, and what the table asks of them.
template <class Record>
class TRecordTable : public TLocationTable {
public:
    using TLocationTable::TLocationTable;

    SInt32 CountRecords() const override { return SInt32(fRecords.size()); }
    std::string RecordName(SInt32 index) const override { return fRecords[size_t(index)].name; }
    SInt16 RecordDepth(SInt32 index) const override { return fRecords[size_t(index)].depth; }
    Boolean RecordIsFolder(SInt32 index) const override { return fRecords[size_t(index)].isFolder != 0; }
    const Record& RecordForTesting(SInt32 index) const { return fRecords[size_t(index)]; }

protected:
    void EraseRecord(SInt32 index) override { fRecords.erase(fRecords.begin() + index); }
    void ClearRecords() override { fRecords.clear(); }
    SInt32 InsertPosition(SInt32 first, SInt16 depth, const std::string& name) const override
    {
        return SInt32(SortedInsertPosition(fRecords, size_t(first), depth, name));
    }
    // The record of the location as it is now, at the depth.
    virtual Record MakeRecord(SInt16 depth, const std::string& name) const = 0;
    void InsertLocationRecord(SInt32 index, SInt16 depth, const std::string& name) override
    {
        fRecords.insert(fRecords.begin() + index, MakeRecord(depth, name));
    }

    std::vector<Record> fRecords;
};

class TPlanetLocationTable : public TRecordTable<TCityRecord> {
public:
    static constexpr OSType kClassID = FourCharCode("NaLi");

    using TRecordTable::TRecordTable;
    ~TPlanetLocationTable() override;

    void AttachLocation(TPlanetLocation* location, LPane* addButton, LPane* removeButton);
    // After the location moved to another body: its name, then its list.
    void PlanetChanged();

protected:
    SInt16 GetListID() const override;
    void ApplyRecord(SInt32 index) override;
    TCityRecord MakeRecord(SInt16 depth, const std::string& name) const override;
    bool ReadRecords(LStream& stream, SInt32 length, std::string& outWhy) override;
    void WriteRecords(LStream& stream) const override { WriteCityList(stream, fRecords); }

private:
    TPlanetLocation* fPlanetLocation = nullptr;   // not owned
};

class TFixedLocationTable : public TRecordTable<TFixedRecord> {
public:
    static constexpr OSType kClassID = FourCharCode("FiLi");

    using TRecordTable::TRecordTable;
    ~TFixedLocationTable() override;

    void AttachLocation(TStationaryLocation* location, LPane* addButton, LPane* removeButton);

protected:
    SInt16 GetListID() const override { return kFixedLocationListID; }
    void ApplyRecord(SInt32 index) override;
    TFixedRecord MakeRecord(SInt16 depth, const std::string& name) const override;
    bool ReadRecords(LStream& stream, SInt32 length, std::string& outWhy) override;
    void WriteRecords(LStream& stream) const override { WriteFixedList(stream, fRecords); }

private:
    TStationaryLocation* fStationary = nullptr;   // not owned
};

// Writes the lists whose writing failed, those it can; the others stay
// kept.
void WriteKeptLocationLists();

void RegisterLocationTableClasses();
