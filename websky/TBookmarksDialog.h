// The bookmarks of one sky object in a list with Edit and Delete. Each row
// remembers the block of the store it came from, so that Edit and Delete
// reach that block even when records the list does not show lie between
// the bookmarks. Changes go into the store at once.
#pragma once

#include "toolkit/LDialogWindow.h"
#include "websky/TEnclosure.h"

#include <vector>

class LModalDialogHandler;
class TBookmarkListView;
class TVarnPlugin;

constexpr SInt16 kBookmarksLayout = 3085;

class TBookmarksDialog : public LDialogWindow {
public:
    static constexpr OSType kClassID = FourCharCode("Book");

    explicit TBookmarksDialog(LStream& stream);
    static void* CreateFromStream(LStream* stream);

    // The bookmarks and, for each, its block's index under the object's key.
    void SetUpBookmarksDialog(TVarnPlugin* plugin, TEnclosureList* bookmarks, std::vector<SInt32> blocks);
    void ReceiveMessage(SInt32 message, void* parameter) override;

    TBookmarkListView* GetListView() const;
    // Writes an edited bookmark back as the block its row stands for.
    void StoreEditedBookmark(TEnclosure& bookmark, UInt32 row);

private:
    void SetButtons(TEnclosure* bookmark);
    void EditBookmark(TEnclosure& bookmark, UInt32 row);
    void DeleteBookmark(TEnclosure& bookmark, UInt32 row);

    TVarnPlugin* fPlugin = nullptr;
    TEnclosureList* fBookmarks = nullptr;
    std::vector<SInt32> fBlocks;
    LPane* fEditButton = nullptr;
    LPane* fDeleteButton = nullptr;
};
