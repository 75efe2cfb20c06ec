/*
 * Runs the dialog in which bookmarks are edited and deleted. SetUpBookmarksDialog must come first:
 * it supplies the plug-in that stores changes, fills the list and hooks up the messages.
 * ReceiveMessage then looks up the selected bookmark and enables the buttons, edits or deletes.
 * List rows and fBlocks run in parallel, row n belonging to fBlocks[n - 1], and every change has
 * to keep them so.
 */
#include "websky/TBookmarksDialog.h"

#include "core/UDebugging.h"
#include "skyview/OptionsDialogCommon.h"
#include "toolkit/LControlPane.h"
#include "toolkit/LModalDialogHandler.h"
#include "toolkit/LPaneDrawingAddOns.h"
#include "toolkit/UModalDialogs.h"
#include "toolkit/UReanimator.h"
#include "websky/TBookmarkListView.h"
#include "websky/TEnclosureEditDialog.h"
#include "websky/TVarnPlugin.h"

namespace {

constexpr SInt32 kEditButton = FourCharCode("Edit");
constexpr SInt32 kDeleteButton = FourCharCode("Dele");
// Unlike kEditButton, this message only flashes the Edit button.
constexpr SInt32 kEditPress = FourCharCode("Edi2");
constexpr SInt32 kListView = FourCharCode("tabl");

} // namespace

TBookmarksDialog::TBookmarksDialog(LStream& stream) : LDialogWindow(stream)
{
}

void* TBookmarksDialog::CreateFromStream(LStream* stream)
{
    return static_cast<LPane*>(new TBookmarksDialog(*stream));
}

// Gives nil when the pane is missing or of another class, so callers test the result.
TBookmarkListView* TBookmarksDialog::GetListView() const
{
    return dynamic_cast<TBookmarkListView*>(const_cast<TBookmarksDialog*>(this)->FindPaneWithID(kListView));
}

// blocks needs one entry per bookmark in the same order, because rows are later turned into blocks
// by position alone.
void TBookmarksDialog::SetUpBookmarksDialog(TVarnPlugin* plugin, TEnclosureList* bookmarks,
                                            std::vector<SInt32> blocks)
{
    fPlugin = plugin;
    fBookmarks = bookmarks;
    fBlocks = std::move(blocks);
    fEditButton = FindPaneWithID(kEditButton);
    fDeleteButton = FindPaneWithID(kDeleteButton);
    if (fEditButton == nullptr)
        SignalString_("fEditButton == NULL");
    if (fDeleteButton == nullptr)
        SignalString_("fDeleteButton == NULL");
    TBookmarkListView* list = GetListView();
    if (list == nullptr) {
        SignalString_("bookmarkListView == NULL");
    } else {
        if (bookmarks != nullptr)
            list->SetBookmarks(*bookmarks);
        list->AddAddOn(new LEraseBackgroundAddOn(true));
        // The dialog must be a receiver before the first row is chosen: ChooseCell's message is
        // what sets the buttons. An empty list sends none, so the buttons are then set directly.
        list->AddReceiver(this);
        if (bookmarks != nullptr && !bookmarks->empty())
            list->ChooseCell(TableCell{1, 1});
        else
            SetButtons(nullptr);
    }
    UReanimator::ConnectReceivers(this, this, kBookmarksLayout);
}

// Both buttons follow one rule: a bookmark is selected and it is editable. With nil both are
// disabled.
void TBookmarksDialog::SetButtons(TEnclosure* bookmark)
{
    const Boolean editable = bookmark != nullptr && bookmark->IsEditable();
    for (LPane* button : {fEditButton, fDeleteButton}) {
        if (button == nullptr)
            continue;
        if (editable)
            button->EnablePane();
        else
            button->DisablePane();
    }
}

void TBookmarksDialog::ReceiveMessage(SInt32 message, void* parameter)
{
    TBookmarkListView* list = GetListView();
    if (list == nullptr)
        SignalString_("bookmarkListView == NULL");
    UInt32 row = 0;
    // Looked up afresh for each message, so the cases below act on the current selection and not
    // on the message's parameter.
    TEnclosure* bookmark = list != nullptr ? list->SelectedBookmark(row) : nullptr;
    switch (message) {
    case kEditPress:
        // Editability is tested again here and in the next two cases, so these messages do nothing
        // for a shared bookmark even if they arrive by a way other than an enabled button.
        if (bookmark != nullptr && bookmark->IsEditable()) {
            if (auto* edit = dynamic_cast<LControlPane*>(fEditButton))
                edit->FlashPress(kKeyPressPart);
        }
        break;
    case kEditButton:
        if (bookmark != nullptr && bookmark->IsEditable())
            EditBookmark(*bookmark, row);
        break;
    case kDeleteButton:
        if (bookmark != nullptr && bookmark->IsEditable())
            DeleteBookmark(*bookmark, row);
        break;
    case msg_BookmarkSelection:
        SetButtons(bookmark);
        break;
    default:
        LDialogWindow::ReceiveMessage(message, parameter);
        break;
    }
}

void TBookmarksDialog::EditBookmark(TEnclosure& bookmark, UInt32 row)
{
    LModalDialogHandler handler(kEnclosureEditLayout, DialogSuper());
    auto* dialog = dynamic_cast<TEnclosureEditDialog*>(handler.GetDialog());
    if (dialog == nullptr) {
        SignalString_("theDialog == NULL");
        return;
    }
    dialog->SetUpEditDialog(&bookmark);
    dialog->ShowPane();
    SInt32 answer = 0;
    // Steps that return anything but OK or Cancel keep the dialog running.
    while (answer != kDialogOKButtonID && answer != kDialogCancelButtonID)
        answer = handler.RunModalStep();
    if (answer != kDialogCancelButtonID)
        StoreEditedBookmark(bookmark, row);
}

// Writes only if the bookmark was changed and its row has a block; OK without a change stores
// nothing. The list is redrawn in either case, as the title may differ.
void TBookmarksDialog::StoreEditedBookmark(TEnclosure& bookmark, UInt32 row)
{
    if (bookmark.IsChanged() && row >= 1 && row <= fBlocks.size()) {
        if (fPlugin == nullptr)
            SignalString_("TVarnPlugin::sOnlyInstance == NULL");
        else
            fPlugin->StoreEnclosure(bookmark, fBlocks[row - 1]);
        bookmark.ClearChanged();
    }
    if (TBookmarkListView* list = GetListView())
        list->InvalidateFrame();
}

void TBookmarksDialog::DeleteBookmark(TEnclosure& bookmark, UInt32 row)
{
    if (row < 1 || row > fBlocks.size())
        return;
    // Must precede StoreEnclosure: the deleted mark makes a data enclosure flatten to no bytes.
    bookmark.MarkDeleted();
    if (fPlugin == nullptr)
        SignalString_("TVarnPlugin::sOnlyInstance == NULL");
    else
        fPlugin->StoreEnclosure(bookmark, fBlocks[row - 1]);
    bookmark.ClearChanged();
    // The blocks behind the removed one move up by one.
    const SInt32 removed = fBlocks[row - 1];
    // The block number was copied first because erase removes it. With blocks 0, 2, 3 and row 2
    // deleted, removed is 2, the erase leaves 0, 3, and the loop makes that 0, 2.
    fBlocks.erase(fBlocks.begin() + (row - 1));
    for (SInt32& block : fBlocks) {
        if (block > removed)
            --block;
    }
    if (TBookmarkListView* list = GetListView()) {
        // The row goes after its fBlocks entry, bringing the two back in step. The bookmark object
        // itself stays in the list given at set-up, so the reference remains valid.
        list->DeleteRows(1, row, true);
        UInt32 selected = 0;
        // The deleted row may have been the selected one, so the buttons are set from whatever is
        // selected now.
        SetButtons(list->SelectedBookmark(selected));
    }
}
