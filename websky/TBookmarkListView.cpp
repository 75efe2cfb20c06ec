/*
 * Shows bookmarks as a table of one column whose cells hold bare TEnclosure pointers. SetBookmarks
 * fills the rows, SelectedBookmark reads the pointer back from the selected cell, and
 * DrawCellContent reads it again to paint the row. Clicks and chosen cells are passed to the base
 * class first and then announced to the receivers, which can ask SelectedBookmark for the result.
 */
#include "websky/TBookmarkListView.h"

#include "core/DrawingColours.h"
#include "core/UDebugging.h"
#include "core/UPascalString.h"
#include "toolkit/LTableGeometry.h"
#include "toolkit/LTableSelector.h"
#include "toolkit/LTableStorage.h"
#include "toolkit/PelloryGDI.h"

namespace {

constexpr UInt16 kRowHeight = 18;
// Shared bookmarks carry this icon at the row's left.
constexpr SInt16 kSharedBookmarkIcon = 8001;
// Scaled to fit the row, so it never covers the next one.
constexpr SInt16 kIconSize = 16;
// Used with or without an icon, so titles line up; beside the 16-pixel icon it leaves a gap of 2.
constexpr SInt16 kTextIndent = 18;
constexpr SInt16 kBaselineAboveBottom = 3;
constexpr RGBColor kSelectedRowColour = {39321, 39321, 26214};
constexpr RGBColor kTextColour = {0, 0, 0};

} // namespace

TBookmarkListView::TBookmarkListView(LStream& stream) : LTableView(stream)
{
    SInt16 width = 0, height = 0;
    GetFrameDimensions(width, height);
    InstallGeometry(new LTableMonoGeometry(this, UInt16(width), kRowHeight));
    InstallSelector(new LTableSingleSelector(this));
    InstallStorage(new LTableArrayStorage(this, sizeof(TEnclosure*)));
    AddColumns(1, 0, nullptr, 0, false);
}

void* TBookmarkListView::CreateFromStream(LStream* stream)
{
    return static_cast<LPane*>(new TBookmarkListView(*stream));
}

void TBookmarkListView::SetBookmarks(const TEnclosureList& bookmarks)
{
    for (const auto& bookmark : bookmarks) {
        TEnclosure* reference = bookmark.get();
        // What is stored is the pointer itself, not the bookmark, so the list passed in must
        // outlive the rows.
        AddRows(1, 0xFFFFFFFF, &reference, sizeof reference, false);
    }
    InvalidateFrame();
}

TEnclosure* TBookmarkListView::SelectedBookmark(UInt32& outRow) const
{
    const TableCell cell = EarliestSelectedCell();
    outRow = cell.row;
    // Rows count from 1, so row 0 means no selection; outRow is set to 0 in that case too.
    if (cell.row == 0)
        return nullptr;
    TEnclosure* bookmark = nullptr;
    UInt32 size = sizeof bookmark;
    FetchCellData(cell, &bookmark, size);
    return size == sizeof bookmark ? bookmark : nullptr;
}

void TBookmarkListView::HandleClick(const SClickRecord& click)
{
    // The base class handles the click before the message goes out, so receivers that query the
    // selection see its outcome.
    LTableView::HandleClick(click);
    NotifyReceivers(msg_BookmarkSelection, nullptr);
}

void TBookmarkListView::ChooseCell(const TableCell& cell)
{
    LTableView::ChooseCell(cell);
    TableCell chosen = cell;
    // The parameter points to a local copy and is valid only during this call; HandleClick sends
    // none.
    NotifyReceivers(msg_BookmarkSelection, &chosen);
}

void TBookmarkListView::DrawCellContent(const TableCell& cell, const QDRect& rect)
{
    TEnclosure* bookmark = nullptr;
    UInt32 size = sizeof bookmark;
    FetchCellData(cell, &bookmark, size);
    // The background is painted for unselected rows as well, which wipes the colour of a row that
    // has just lost the selection.
    gGDI.SetForegroundColor(IsSelectedCell(cell) ? kSelectedRowColour : kWhite);
    gGDI.FillRectWithPen(rect);
    if (size != sizeof bookmark || bookmark == nullptr) {
        SignalString_("!(aBookmark != 0)");
        return;
    }
    if (!bookmark->IsEditable()) {
        const QDRect icon{rect.top, rect.left, SInt16(rect.top + kIconSize), SInt16(rect.left + kIconSize)};
        gGDI.DrawColorIcon(kSharedBookmarkIcon, icon);
    }
    Str255 title;
    CToPascalString(title, bookmark->GetEnclosureTitle().c_str());
    // The width left for text is the row less the indent: a row 200 wide leaves 182.
    TruncateToWidth(SInt16(rect.right - rect.left - kTextIndent), title);
    gGDI.SetForegroundColor(kTextColour);
    gGDI.MovePenTo(rect.left + kTextIndent, rect.bottom - kBaselineAboveBottom);
    gGDI.DrawTextAtPen(title);
}

// Left empty, like its inactive counterpart, so that no highlight is laid over the selected colour
// DrawCellContent paints.
void TBookmarkListView::ShowCellSelectedActive(const TableCell&, Boolean)
{
}

void TBookmarkListView::ShowCellSelectedInactive(const TableCell&, Boolean)
{
}

void TBookmarkListView::SelectionHasChanged()
{
    // Selection shows only through cell drawing, so the rows that lost and gained it must both be
    // redrawn.
    InvalidateFrame();
}
