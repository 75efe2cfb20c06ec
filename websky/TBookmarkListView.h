// The bookmarks dialog's list: one row of 18 pixels per bookmark showing
// its title, shared (read-only) bookmarks marked with an icon, one row
// selected at a time. Each cell holds the address of its bookmark, which
// belongs to the dialog's list. Every click and every chosen cell tells the
// receivers (message 8001), so the dialog can set its buttons.
#pragma once

#include "core/LSender.h"
#include "toolkit/LTableView.h"
#include "websky/TEnclosure.h"

constexpr SInt32 msg_BookmarkSelection = 8001;

class TBookmarkListView : public LTableView, public LSender {
public:
    static constexpr OSType kClassID = FourCharCode("BkLs");

    explicit TBookmarkListView(LStream& stream);
    static void* CreateFromStream(LStream* stream);

    // One row per bookmark, in order.
    void SetBookmarks(const TEnclosureList& bookmarks);
    // The bookmark of the selected row and its row; nil when none is.
    TEnclosure* SelectedBookmark(UInt32& outRow) const;

    void HandleClick(const SClickRecord& click) override;
    void ChooseCell(const TableCell& cell) override;
    void DrawCellContent(const TableCell& cell, const QDRect& rect) override;
    // The selection is drawn with the cells, in a colour of its own.
    void ShowCellSelectedActive(const TableCell& cell, Boolean show) override;
    void ShowCellSelectedInactive(const TableCell& cell, Boolean show) override;
    void SelectionHasChanged() override;
};
