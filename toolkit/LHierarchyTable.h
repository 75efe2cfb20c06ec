// A table whose rows are the visible nodes of a tree. A row may carry a
// disclosure triangle; clicking it collapses or expands the node, and with
// the option key the whole subtree. The table's operations and its storage
// take wide-open indexes (the position among all nodes); the geometry and
// the selector see only the visible rows.
#pragma once

#include "toolkit/LTableView.h"

class LNodeTreeBase;

// The disclosure icons: normal and pressed, collapsed and expanded, and
// the half-turned triangle shown between the two.
enum : SInt16 {
    kDisclosureCollapsedIcon = 2101,
    kDisclosureCollapsedPressedIcon = 2102,
    kDisclosureTurningIcon = 2103,
    kDisclosureExpandedIcon = 2111,
    kDisclosureExpandedPressedIcon = 2112,
};

class LHierarchyTable : public LTableView {
public:
    explicit LHierarchyTable(LStream& stream);
    ~LHierarchyTable() override;

    void HandleClick(const SClickRecord& click) override;
    // Rows given by wide-open index.
    void AddRows(UInt32 count, UInt32 afterWide, const void* data, UInt32 dataSize, Boolean refresh) override;
    // One row, with its subtree, at a time.
    void DeleteRows(UInt32 count, UInt32 wide, Boolean refresh) override;
    void DeleteAllRows(Boolean refresh) override;

    virtual void InstallNodeTree(LNodeTreeBase* tree);
    virtual UInt32 AddSiblingRows(UInt32 count, UInt32 afterWide, const void* data, UInt32 dataSize,
                                  Boolean collapsible, Boolean refresh);
    virtual UInt32 AddChildRows(UInt32 count, UInt32 parentWide, const void* data, UInt32 dataSize,
                                Boolean collapsible, Boolean refresh);
    virtual UInt32 AppendChildRow(UInt32 parentWide, const void* data, UInt32 dataSize, Boolean collapsible,
                                  Boolean refresh);
    virtual void CollapseRowAt(UInt32 wide);
    virtual void CollapseRowFully(UInt32 wide);
    virtual void ExpandRowAt(UInt32 wide);
    virtual void ExpandRowFully(UInt32 wide);
    // Expands the ancestors of a hidden row.
    virtual void ExposeRow(UInt32 wide);
    virtual void InvalidateRowsFrom(UInt32 wide);
    virtual void InvalidateRowsAfter(UInt32 wide);
    virtual void RemoveFoldedRows(UInt32 count, UInt32 wide);
    virtual void InsertUnfoldedRows(UInt32 count, UInt32 wide);
    virtual QDRect DisclosureBoxRect(const TableCell& cell) const;
    virtual void DrawDisclosureBox(const TableCell& cell, UInt32 wide);

    // Every node and the columns.
    void GetFullTableSize(UInt32& rows, UInt32& cols) const;
    LNodeTreeBase* GetNodeTree() const { return mNodeTree; }

protected:
    // Presses the disclosure box: true when the button went up inside it,
    // after the turn of the triangle has been played.
    Boolean TrackDisclosureBox(const QDRect& box, QDPoint start, Boolean expanded, Boolean selected);

    LNodeTreeBase* mNodeTree;
    QDRect mDisclosureBox{2, 2, 18, 18};   // relative to a cell's top-left

private:
    // Tells the geometry and the selector about rows that appeared or went.
    void NoteRowsAdded(UInt32 count, UInt32 afterRow);
    void NoteRowsDeleted(UInt32 count, UInt32 fromRow);
    void TellStorageRowsAdded(UInt32 count, UInt32 afterWide, const void* data, UInt32 dataSize);
    void ToggleRow(UInt32 wide, Boolean fully);
    void FoldRow(UInt32 wide, UInt32 (LNodeTreeBase::*collapse)(UInt32));
    void UnfoldRow(UInt32 wide, UInt32 (LNodeTreeBase::*expand)(UInt32));
    void DrawBoxIcon(const QDRect& box, SInt16 iconID);
    void PaintTurnStrip(const QDRect& box, Boolean selected);
};
