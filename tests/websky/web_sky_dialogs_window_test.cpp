// The web sky's dialogs, built from their layouts by their class IDs: the
// bookmarks dialog keeps each row's real block even with records it does not
// show between the bookmarks, and leaves shared bookmarks alone; the editor
// protects addresses too long to edit and keeps the bookmark on Cancel; the
// settings window changes nothing until OK.
#include "core/LCommander.h"
#include "core/UClassRegistry.h"
#include "toolbox/TbResources.h"
#include "toolkit/CColorPopup.h"
#include "toolkit/UReanimator.h"
#include "toolkit/UModalDialogs.h"
#include "websky/TBookmarkListView.h"
#include "websky/TBookmarksDialog.h"
#include "websky/TEnclosureDialog.h"
#include "websky/TEnclosureEditDialog.h"
#include "websky/TPluginManager.h"
#include "websky/TVarnPlugin.h"

#include "support/assertion_capture.h"
#include "support/keyed_list_bytes.h"
#include "support/open_test_layouts.h"
#include "support/window_shell.h"
#include "websky/web_sky_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

using namespace TestSupport;

constexpr SInt32 kEdit = FourCharCode("Edit");
constexpr SInt32 kDelete = FourCharCode("Dele");
// The list's double-click message. It doesn't pass through the Edit button, so turning that button
// off doesn't stop it and the dialog has to check the row itself.
constexpr SInt32 kEditPress = FourCharCode("Edi2");

// Starting the plug-in is left to each test, since the store files have to be written before it is
// initialised.
class WebSkyDialogs : public testing::Test {
protected:
    void SetUp() override
    {
        PrepareWindowOwner();
        fLayouts = OpenTestLayouts();
        ASSERT_GT(fLayouts, 0);
        // All classes named in the layouts must be registered before a window is built, because
        // the builder makes each pane from its class ID.
        UReanimator::RegisterFrameworkClasses();
        RegisterClassCreator(CColorPopup::kClassID, CColorPopup::CreateFromStream);
        RegisterClassCreator(TEnclosureDialog::kClassID, TEnclosureDialog::CreateFromStream);
        RegisterClassCreator(TBookmarksDialog::kClassID, TBookmarksDialog::CreateFromStream);
        RegisterClassCreator(TBookmarkListView::kClassID, TBookmarkListView::CreateFromStream);
        RegisterClassCreator(TEnclosureEditDialog::kClassID, TEnclosureEditDialog::CreateFromStream);
        std::filesystem::create_directory(fScratch.Path("Shared"));
        fManager = std::make_unique<TPluginManager>();
    }
    void TearDown() override
    {
        // The plug-in goes before the manager it works with, and the layouts are closed last.
        fPlugin.reset();
        fManager.reset();
        TbCloseResourceFile(fLayouts);
    }

    void Start()
    {
        fPlugin = std::make_unique<TVarnPlugin>(0, WebSkyFiles(fScratch));
        PluginInitRecord record{};
        record.api = kPluginHostAPI;
        fPlugin->DoOperation(kPluginInitialize, &record);
    }

    template <class Dialog>
    Dialog* Build(SInt16 layout)
    {
        // The cast gives null when the layout can't be built or makes another class of window. The
        // fixture doesn't keep the dialog, so the test has to delete it or send a message that
        // closes it.
        auto* dialog = dynamic_cast<Dialog*>(LWindow::BuildWindowFromResource(layout, &fTop));
        EXPECT_NE(dialog, nullptr);
        // A pane counts as shown only inside a visible window, so without this Enabled would give
        // false for all buttons.
        if (dialog != nullptr)
            dialog->ShowPane();
        return dialog;
    }

    std::vector<std::string> Titles(const PluginObjectInfo& object)
    {
        TEnclosureList list;
        fPlugin->CollectEnclosures(object, list);
        std::vector<std::string> titles;
        for (const auto& enclosure : list)
            titles.push_back(enclosure->GetEnclosureTitle());
        return titles;
    }

    // A pane that isn't in the window counts as not enabled.
    static bool Enabled(LWindow* dialog, SInt32 id)
    {
        LPane* pane = dialog->FindPaneWithID(id);
        return pane != nullptr && pane->IsEnabledAndShown();
    }

    ScratchDirectory fScratch{"web-sky-dialogs"};
    AssertionCollector fQuiet{true};
    SInt16 fLayouts = 0;
    LCommander fTop{nullptr};
    std::unique_ptr<TPluginManager> fManager;
    std::unique_ptr<TVarnPlugin> fPlugin;
};

TEST_F(WebSkyDialogs, RowsReachTheirOwnBlocksPastRecordsTheyDoNotShow)
{
    // The blocks of object 42 are: 1 is A, 2 the record that isn't shown, 3 is B and 4 is C. The
    // shared Club page follows as block 5.
    WriteFile(fScratch.Path("Bookmarks.dat"),
              KeyedListBytes({{42, {Block("https://a.org/", "M 42", "A", 3000), kTextRecord,
                                    Block("https://b.org/", "M 42", "B", 3000),
                                    Block("https://c.org/", "M 42", "C", 3000)}}}));
    WriteFile(fScratch.Path("Shared\\Club.dat"),
              KeyedListBytes({{42, {Block("https://club.org/", "M 42", "Club", 3000)}}}));
    Start();
    const PluginObjectInfo m42 = Object(42, "M 42", 3000);
    TEnclosureList bookmarks;
    std::vector<SInt32> blocks;
    // Also gives the real block of each row. Rows 1 to 4 stand for blocks 1, 3, 4 and 5, as the
    // record in block 2 has no row.
    fPlugin->CollectEnclosures(m42, bookmarks, &blocks);
    ASSERT_EQ(blocks, (std::vector<SInt32>{1, 3, 4, 5}));

    auto* dialog = Build<TBookmarksDialog>(kBookmarksLayout);
    ASSERT_NE(dialog, nullptr);
    // The dialog gets a pointer to the list, so the list has to live until the dialog is deleted
    // at the end of the test.
    dialog->SetUpBookmarksDialog(fPlugin.get(), &bookmarks, blocks);
    TBookmarkListView* list = dialog->GetListView();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(Enabled(dialog, kEdit)) << "the first row is chosen and is the user's";
    EXPECT_TRUE(Enabled(dialog, kDelete));

    // Edit the second row: block 3 changes, the record before it stays.
    list->ChooseCell(TableCell{2, 1});
    UInt32 row = 0;
    TEnclosure* second = list->SelectedBookmark(row);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(row, 2u);
    second->SetTitle("B, renamed");
    // Row 2 has to be turned into block 3. Storing with the row number itself would overwrite the
    // record in block 2.
    dialog->StoreEditedBookmark(*second, row);
    // Storing clears the changed state, so the same edit isn't taken for a new one later.
    EXPECT_FALSE(second->IsChanged());
    EXPECT_EQ(Titles(m42), (std::vector<std::string>{"A", "B, renamed", "C", "Club"}));

    // Delete the first row, then the new first row: blocks 1, then 2 (the
    // renamed one, which moved up past nothing but the record).
    list->ChooseCell(TableCell{1, 1});
    // Removing block 1 moves the later ones up: the record is now block 1, B is 2, C is 3 and Club
    // is 4. The dialog's row list has to follow, or the next delete would hit the wrong block.
    dialog->ReceiveMessage(kDelete, nullptr);
    EXPECT_EQ(Titles(m42), (std::vector<std::string>{"B, renamed", "C", "Club"}));
    list->ChooseCell(TableCell{1, 1});
    // Row 1 now stands for block 2. Deleting block 1 instead would remove the hidden record, which
    // the check below would show.
    dialog->ReceiveMessage(kDelete, nullptr);
    EXPECT_EQ(Titles(m42), (std::vector<std::string>{"C", "Club"}));
    LStream* stream = nullptr;
    // The hidden record has moved from block 2 to block 1 with its bytes unchanged.
    const std::vector<UInt8> record = fPlugin->GetEnclosures()->GetItemData(42, 1, stream);
    EXPECT_EQ(std::string(record.begin(), record.end()), kTextRecord);

    // The shared bookmark: both buttons off, and neither Delete nor the
    // double-click's Edit acts.
    list->ChooseCell(TableCell{2, 1});
    EXPECT_FALSE(Enabled(dialog, kEdit));
    EXPECT_FALSE(Enabled(dialog, kDelete));
    // Sent straight to the dialog, past the disabled button, so the dialog itself must refuse to
    // delete a shared bookmark.
    dialog->ReceiveMessage(kDelete, nullptr);
    dialog->ReceiveMessage(kEditPress, nullptr);
    EXPECT_EQ(Titles(m42), (std::vector<std::string>{"C", "Club"}));
    // Deleting rows doesn't close this window, so the test does it, while the list the dialog
    // points to still exists.
    delete dialog;
}

TEST_F(WebSkyDialogs, AnEmptyListLeavesBothButtonsOff)
{
    Start();
    TEnclosureList none;
    auto* dialog = Build<TBookmarksDialog>(kBookmarksLayout);
    ASSERT_NE(dialog, nullptr);
    // An empty list goes with an empty list of blocks: one block number for each row, here none.
    dialog->SetUpBookmarksDialog(fPlugin.get(), &none, {});
    EXPECT_FALSE(Enabled(dialog, kEdit));
    EXPECT_FALSE(Enabled(dialog, kDelete));
    UInt32 row = 7;
    EXPECT_EQ(dialog->GetListView()->SelectedBookmark(row), nullptr);
    delete dialog;
}

TEST_F(WebSkyDialogs, TheEditorProtectsLongAddressesAndCancelKeepsTheBookmark)
{
    const struct {
        const char* what;
        size_t addressLength;
        bool editable;
    } cases[] = {{"239 characters", 239, true}, {"240 characters", 240, false}, {"300 characters", 300, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixed part is 20 characters long, so 239 is made of 20 and 219 letters. 239 and 240
        // lie on either side of the limit.
        const std::string address = "https://example.org/" + std::string(c.addressLength - 20, 'a');
        TURLEnclosure bookmark(address, "Title", "Vega", 7, true, 3000);
        auto* dialog = Build<TEnclosureEditDialog>(kEnclosureEditLayout);
        ASSERT_NE(dialog, nullptr);
        dialog->SetUpEditDialog(&bookmark);
        LPane* field = dialog->FindPaneWithID(FourCharCode("URLe"));
        LPane* notice = dialog->FindPaneWithID(FourCharCode("Warn"));
        ASSERT_NE(field, nullptr);
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(field->IsEnabledAndShown(), c.editable);
        // The notice takes the field's place: exactly one of the two is in use.
        EXPECT_EQ(notice->IsShownOnScreen(), !c.editable);
        Str255 shown;
        field->GetDescriptor(shown);
        // The field shows at most 240 characters, so of the 300 only the beginning is seen. Saving
        // that text would cut the address short, which is why the field is locked.
        EXPECT_EQ(PascalToStdString(shown), address.substr(0, 240));

        // Typed into, then cancelled: nothing changes.
        const unsigned char typed[] = "\x05Typed";
        dialog->FindPaneWithID(FourCharCode("Titl"))->SetDescriptor(typed);
        // Sets the text even when the field is locked, so the check after OK shows that the dialog
        // ignores a locked field whatever is in it.
        field->SetDescriptor(typed);
        // The dialog is still there after Cancel, with the typed text in its fields, so the same
        // one can be sent OK next. The test deletes it at the end of the pass.
        dialog->ReceiveMessage(kDialogCancelButtonID, nullptr);
        EXPECT_FALSE(bookmark.IsChanged());
        EXPECT_EQ(bookmark.GetEnclosureTitle(), "Title");

        // OK takes the title always, the address only when it may be edited.
        dialog->ReceiveMessage(kDialogOKButtonID, nullptr);
        EXPECT_TRUE(bookmark.IsChanged());
        EXPECT_EQ(bookmark.GetEnclosureTitle(), "Typed");
        // A long address must come back whole, including the part the field never showed.
        EXPECT_EQ(bookmark.CopyContent(), c.editable ? std::string("Typed") : address);
        delete dialog;
    }
}

TEST_F(WebSkyDialogs, SettingsChangeOnlyWithOK)
{
    Start();
    fManager->SetMarkColour({65535, 0, 0});
    const RGBColor blue = {0, 0, 65535};
    // Makes the same three changes each time, so the only difference between the two runs is the
    // message that ends the dialog. It opens on the current settings, which the first checks
    // confirm.
    auto edit = [&](SInt32 finalMessage) {
        auto* dialog = Build<TEnclosureDialog>(kWebSkySettingsLayout);
        ASSERT_NE(dialog, nullptr);
        dialog->SetUpEnclosureDialog(fPlugin.get());
        EXPECT_EQ(dialog->FindPaneWithID(FourCharCode("Mrkr"))->GetValue(), fPlugin->ShowMarksOn() ? 1 : 0);
        EXPECT_EQ(dialog->FindPaneWithID(FourCharCode("Edit"))->GetValue(), fPlugin->AllowEditsOn() ? 1 : 0);
        SInt32 on = 1, off = 0;
        // The message brings a pointer to the control's new value, so both variables have to live
        // through the call.
        dialog->ReceiveMessage(FourCharCode("Mrkr"), &on);
        dialog->ReceiveMessage(FourCharCode("Edit"), &off);
        auto* popup = dynamic_cast<CColorPopup*>(dialog->FindPaneWithID(FourCharCode("Colo")));
        ASSERT_NE(popup, nullptr);
        // The colour is put into the popup first. The message that follows carries no value, so
        // the dialog has to read the colour from the popup.
        popup->SetSwatchColor(blue);
        dialog->ReceiveMessage(FourCharCode("Colo"), nullptr);
        // Closes the window.
        dialog->ReceiveMessage(finalMessage, nullptr);
    };

    // Cancel runs first, while the settings are still as they started: marks off, edits allowed
    // and the colour red. Any change made too early would show here.
    edit(kDialogCancelButtonID);
    EXPECT_FALSE(fPlugin->ShowMarksOn());
    EXPECT_TRUE(fPlugin->AllowEditsOn());
    EXPECT_EQ(fManager->GetMarkColour().red, 65535);

    edit(kDialogOKButtonID);
    EXPECT_TRUE(fPlugin->ShowMarksOn());
    EXPECT_FALSE(fPlugin->AllowEditsOn());
    // Red has to fall to 0 as well as blue rise, so the whole colour is replaced.
    EXPECT_EQ(fManager->GetMarkColour().red, 0);
    EXPECT_EQ(fManager->GetMarkColour().blue, 65535);
}

} // namespace
