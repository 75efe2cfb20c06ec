// Table storage: one block of data per cell. LTableArrayStorage keeps the
// blocks in an array in row-major cell order, of one size or, made with a
// size of 0, each of its own size.
#pragma once

#include "toolkit/LTableView.h"

class LArray;

class LTableStorageBase {
public:
    virtual ~LTableStorageBase() = default;

    virtual void StoreCellData(const TableCell& cell, const void* data, UInt32 dataSize) = 0;
    virtual void FetchCellData(const TableCell& cell, void* buffer, UInt32& size) const = 0;
    virtual Boolean LocateCellData(TableCell& cell, const void* data, UInt32 dataSize) const = 0;
    // Told after the table's counts have changed. A nil data pointer leaves
    // the new cells' data as it comes.
    virtual void RowsAdded(UInt32 count, UInt32 afterRow, const void* data, UInt32 dataSize) = 0;
    virtual void ColumnsAdded(UInt32 count, UInt32 afterCol, const void* data, UInt32 dataSize) = 0;
    virtual void RowsDeleted(UInt32 count, UInt32 fromRow) = 0;
    virtual void ColumnsDeleted(UInt32 count, UInt32 fromCol) = 0;
    virtual void StorageDimensions(UInt32& rows, UInt32& cols) const = 0;
};

class LTableArrayStorage : public LTableStorageBase {
public:
    LTableArrayStorage(LTableView* table, UInt32 cellDataSize);
    ~LTableArrayStorage() override;
    LTableArrayStorage(const LTableArrayStorage&) = delete;
    LTableArrayStorage& operator=(const LTableArrayStorage&) = delete;

    void StoreCellData(const TableCell& cell, const void* data, UInt32 dataSize) override;
    void FetchCellData(const TableCell& cell, void* buffer, UInt32& size) const override;
    Boolean LocateCellData(TableCell& cell, const void* data, UInt32 dataSize) const override;
    void RowsAdded(UInt32 count, UInt32 afterRow, const void* data, UInt32 dataSize) override;
    void ColumnsAdded(UInt32 count, UInt32 afterCol, const void* data, UInt32 dataSize) override;
    void RowsDeleted(UInt32 count, UInt32 fromRow) override;
    void ColumnsDeleted(UInt32 count, UInt32 fromCol) override;
    // A filled array makes a one-column list.
    void StorageDimensions(UInt32& rows, UInt32& cols) const override;

    LArray* GetDataArrayForTesting() const { return mDataArray; }

protected:
    ArrayIndexT IndexOf(UInt32 row, UInt32 col) const;

    LTableView* mTableView;
    LArray* mDataArray;
    Boolean mOwnsArray = true;
};
