// The web sky's side that the user sees: the web menu, the context-menu
// items, the commands, the template page and the bookmarks export.
#include "websky/TVarnPlugin.h"

#include "core/LFile.h"
#include "core/LFileStream.h"
#include "core/LString.h"
#include "core/TGrowableStream.h"
#include "core/UDebugging.h"
#include "core/UPascalString.h"
#include "core/w_LFileDialog.h"
#include "core/w_TBusyCursor.h"
#include "layers/TLayerHandler.h"
#include "layers/TSelection.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "toolbox/TbFiles.h"
#include "toolbox/TbResources.h"
#include "toolkit/LMenu.h"
#include "toolkit/LMenuBar.h"
#include "toolkit/UDesktop.h"
#include "toolkit/UModalDialogs.h"
#include "toolkit/w_SystemFacts.h"
#include "skyview/OptionsDialogCommon.h"
#include "toolkit/LModalDialogHandler.h"
#include "toolkit/LWindow.h"
#include "websky/PluginMenus.h"
#include "websky/TBookmarksDialog.h"
#include "websky/TEnclosureDialog.h"
#include "websky/TInternetConnection.h"
#include "websky/WebSkyStrings.h"

#include <cstdio>

namespace {

// Bookmark titles in menus are cut to this width with "...".
constexpr SInt16 kMenuTitleWidth = 180;
// An address this short is no page.
constexpr size_t kShortestAddress = 3;
// The dialog that says there is no page to add.
constexpr SInt16 kNoPageLayout = 3089;
constexpr OSType kExportCreator = FourCharCode("MOSS");
constexpr OSType kExportFileType = FourCharCode("TEXT");

// The title is cut twice: to 255 characters so that it fits a Pascal string, then to the menu's
// width in pixels.
LString255 MenuTitle(const std::string& title)
{
    Str255 text;
    CToPascalString(text, title.substr(0, 255).c_str());
    TruncateToWidth(kMenuTitleWidth, text);
    return LString255(text);
}

LString255 ItemText(SInt16 item)
{
    return LString255(IndexedString(kWebSkyStrings, item).c_str());
}

void AppendBookmarkItems(LMenu& menu, const TEnclosureList& bookmarks)
{
    // Raised before use, so the first bookmark gets 12101 and bookmark n gets 12100 + n.
    // HandleBookmarkCommand reverses this, so the items must be added in list order.
    CommandT command = cmd_BookmarkBase;
    for (const auto& bookmark : bookmarks)
        menu.AddItemAt(MenuTitle(bookmark->GetEnclosureTitle()), ++command, kMenuEnd);
}

// The pointer has to be null or a TSelection, since the cast is not checked. The text itself is
// thrown away; only whether there is one matters.
Boolean HasObjectLink(void* selection)
{
    Str255 description;
    return selection != nullptr && static_cast<TSelection*>(selection)->GetDescription(description);
}

// Only unreserved characters stand as they are in a value.
std::string PercentEncoded(const std::string& text)
{
    std::string out;
    // Unsigned, so that a byte above 127 gives two hexadecimal digits and not a sign-extended
    // number. "M 31&" becomes "M%2031%26".
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            out += char(c);
        } else {
            // Room for the percent sign, two digits and the closing zero.
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", c);
            out += escape;
        }
    }
    return out;
}

} // namespace

// The menu items and fWebMenuBookmarks are renewed together, because a bookmark command is just a
// position in that list. Changing one without the other would open the wrong page.
void TVarnPlugin::RebuildWebMenu()
{
    if (!IsInitializedOk())
        return;
    LMenu* webMenu = gMenuBarObject != nullptr ? gMenuBarObject->MenuWithID(kWebMenuID) : nullptr;
    if (webMenu == nullptr) {
        SignalString_("webMenu == NULL");
    } else {
        // Deletes from the end, so the positions of the fixed items do not move.
        while (webMenu->NumberOfItems() > fWebMenuFixedItems)
            webMenu->DeleteItemAt(webMenu->NumberOfItems());
    }
    // Without a selection the list stays null, which also turns off the command to edit bookmarks.
    fWebMenuBookmarks.reset();
    if (!fHasSelection)
        return;
    fWebMenuBookmarks = std::make_unique<TEnclosureList>();
    // The list is filled even when there is no menu to show it.
    CollectEnclosures(fCurrentSelection, *fWebMenuBookmarks);
    if (webMenu == nullptr)
        return;
    if (fCurrentSelection.selection == nullptr)
        SignalString_("fCurrentSelection.fPrivate1 == NULL");
    else if (HasObjectLink(fCurrentSelection.selection))
        webMenu->AddItemAt(ItemText(kObjectLinkItem), cmd_OpenObjectLink, kMenuEnd);
    // The optional link item before these does not disturb the numbering, since bookmarks are
    // found by command number and not by menu position.
    AppendBookmarkItems(*webMenu, *fWebMenuBookmarks);
}

// The answer says whether the command belongs to the web sky, and outEnabled whether it can be
// used now. For a command that is not its own, outEnabled is left untouched so that the caller can
// ask elsewhere.
Boolean TVarnPlugin::GetWebCommandStatus(CommandT command, Boolean& outEnabled)
{
    const Boolean bookmark = command > cmd_BookmarkBase && command <= cmd_LastBookmark;
    switch (command) {
    case cmd_AddBookmark:
    case cmd_EditBookmarks:
    case cmd_SkySurvey:
    case cmd_WebSkySettings:
    case cmd_ExportBookmarks:
    case cmd_TemplatePage:
    case cmd_OpenBrowser:
    case cmd_OpenObjectLink:
        break;
    default:
        if (!bookmark)
            return false;
    }
    outEnabled = false;
    // While a modal window is up, the web sky's commands are recognised but disabled.
    if (UDesktop::ActiveModalWindow() != nullptr)
        return true;
    // Only there to receive what GetClipboardURL finds; the status needs no more than its answer.
    std::string address, title;
    switch (command) {
    case cmd_AddBookmark:
        // The clipboard is looked at only when the other conditions hold and no browser window is
        // open, the same order of preference as in AttachCurrentPage.
        outEnabled = fAllowEdits && fHasSelection && gInternetConnection != nullptr &&
                     (gInternetConnection->IsBrowserWindowOpen() ||
                      TInternetConnection::GetClipboardURL(address, title));
        break;
    case cmd_EditBookmarks:
        // The list is the one the menu was last built with, so the command is off for an object
        // without bookmarks.
        outEnabled = fAllowEdits && fHasSelection && fWebMenuBookmarks != nullptr && !fWebMenuBookmarks->empty();
        break;
    case cmd_WebSkySettings:
    case cmd_ExportBookmarks:
        outEnabled = true;
        break;
    case cmd_TemplatePage:
        outEnabled = fHasSelection;
        break;
    case cmd_OpenBrowser:
        outEnabled = gInternetConnection != nullptr && gInternetConnection->IsConnected();
        break;
    case cmd_OpenObjectLink:
        outEnabled = fHasSelection;
        break;
    default:
        // Only the items the menu shows exist; the last number of the range
        // never does.
        outEnabled = bookmark && command < cmd_LastBookmark;
        break;
    }
    return true;
}

Boolean TVarnPlugin::HandleWebCommand(CommandT command)
{
    // Tried first, as it claims the whole bookmark range. It answers false just for numbers
    // outside that range, which then go to the switch.
    if (HandleBookmarkCommand(command, fWebMenuBookmarks.get()))
        return true;
    switch (command) {
    case cmd_WebSkySettings:
        OpenSettingsWindow();
        return true;
    case cmd_EditBookmarks:
        SignalIfNot_(fHasSelection);
        SignalIfNot_(AllowEditsOn());
        // The status may be out of date by the time the command arrives, so both conditions are
        // tested again.
        if (fHasSelection && AllowEditsOn())
            EditEnclosures(fCurrentSelection);
        return true;
    case cmd_OpenBrowser:
        if (gInternetConnection != nullptr)
            gInternetConnection->Activate();
        return true;
    case cmd_AddBookmark:
        AttachCurrentPage();
        return true;
    case cmd_ExportBookmarks:
        ExportBookmarks();
        return true;
    case cmd_TemplatePage:
        OpenTemplatePage(fCurrentSelection);
        return true;
    case cmd_OpenObjectLink:
        // The kept record's selection object lives only while it is the
        // selection.
        if (fHasSelection)
            OpenObjectLink(fCurrentSelection.selection);
        return true;
    default:
        return false;
    }
}

// Takes the page from the browser's window if it can and from the clipboard otherwise. The result
// goes into fPageAddress and fPageTitle, where AddBookmarkFromPage picks it up.
void TVarnPlugin::AttachCurrentPage()
{
    SignalIfNot_(fHasSelection);
    SignalIfNot_(AllowEditsOn());
    if (!fHasSelection || !AllowEditsOn())
        return;
    fPageAddress.clear();
    fPageTitle.clear();
    Boolean gotPage = gInternetConnection != nullptr && gInternetConnection->GetWindowInfo(fPageAddress, fPageTitle);
    if (!gotPage || fPageAddress.empty()) {
        // The title goes too, so that a window's title is not joined to an address from the
        // clipboard.
        fPageTitle.clear();
        gotPage = TInternetConnection::GetClipboardURL(fPageAddress, fPageTitle);
    }
    if (!gotPage || fPageAddress.empty()) {
        // The dialog's layout is in the plug-in's resource file, and this path does not run inside
        // DoOperation, which would have made that file current.
        const SInt16 previous = TbCurrentResourceFile();
        if (fResourceFile > 0)
            TbUseResourceFile(fResourceFile);
        UModalDialogs::ShowLayoutDialog(kNoPageLayout);
        TbUseResourceFile(previous);
        return;
    }
    AddBookmarkFromPage(fCurrentSelection);
}

// Expects fPageAddress and fPageTitle to be filled already, by AttachCurrentPage or by
// AddContextItems. An address of three characters or fewer is dropped without a message.
void TVarnPlugin::AddBookmarkFromPage(const PluginObjectInfo& object)
{
    if (fPageAddress.size() <= kShortestAddress)
        return;
    TURLEnclosure bookmark(fPageAddress, fPageTitle, PascalToStdString(object.name), UInt32(object.identifier),
                           true, UInt32(object.layerSerial));
    // The key holds only x and y of the direction, so the hemisphere has to be kept as a flag;
    // UnpackDirection takes the sign of z from it.
    if (object.declination > 0)
        bookmark.SetFlags(kEnclosureNorthFlag);
    AddEnclosure(bookmark);
}

// A number in the range counts as handled even when there is no list or no such bookmark, so it is
// not offered elsewhere. 12103 gives index 3 and opens element 2 of the list; 12100 gives index 0
// and is only signalled.
Boolean TVarnPlugin::HandleBookmarkCommand(CommandT command, const TEnclosureList* list) const
{
    if (command < cmd_BookmarkBase || command > cmd_LastBookmark)
        return false;
    const SInt32 index = command - cmd_BookmarkBase;
    if (list != nullptr) {
        if (index >= 1 && index <= SInt32(list->size()))
            (*list)[size_t(index - 1)]->OpenEnclosure();
        else
            SignalString_("!((bookmarkItem >= 1) && (bookmarkItem <= inBookmarks->GetCount()))");
    }
    return true;
}

Boolean TVarnPlugin::OpenObjectLink(void* selection) const
{
    if (selection == nullptr) {
        SignalString_("inSelection == NULL");
        return false;
    }
    Str255 description;
    // The description found here is the address that is opened. The answer is true only if the
    // connection took it.
    if (!static_cast<TSelection*>(selection)->GetDescription(description)) {
        SignalString_("!(hasCustom)");
        return false;
    }
    return gInternetConnection != nullptr && gInternetConnection->OpenURL(description);
}

std::string TVarnPlugin::MakeTemplatePage(const std::string& pageTemplate, const PluginObjectInfo& object,
                                          UInt32 platformCode)
{
    // The program has no user numbers of its own: every user is 0.
    constexpr UInt32 kUserNumber = 0;
    const struct {
        const char* placeholder;
        std::string value;
    } fields[] = {
        {"_k_", std::to_string(object.identifier)},
        {"_n_", PascalToStdString(object.name)},
        {"_g_", std::to_string(object.layerSerial)},
        {"_u_", std::to_string(kUserNumber)},
        {"_v_", "2"},
        {"_p_", std::to_string(platformCode)},
    };
    std::string page = pageTemplate;
    for (const auto& field : fields) {
        // With the template "k=_k_&n=_n_", identifier 5 and name "M 31", the result is
        // "k=5&n=M%2031". The 3 in the replacement is the length of a placeholder, so a new one
        // must also have three characters.
        const size_t at = page.find(field.placeholder);
        if (at != std::string::npos)
            page.replace(at, 3, PercentEncoded(field.value));
    }
    return page.substr(0, 255);
}

void TVarnPlugin::OpenTemplatePage(const PluginObjectInfo& object)
{
    const std::string page = MakeTemplatePage(IndexedString(kWebSkyStrings, kPageTemplateItem), object, gPlatformCode);
    if (gInternetConnection != nullptr)
        gInternetConnection->OpenURLText(page.c_str());
}

void TVarnPlugin::AddContextItems(PluginContextMenuRecord* record)
{
    auto* menu = static_cast<LMenu*>(record->menuObject);
    // Without a menu, or for something that is no layer object, nothing is added and the list of
    // the previous context menu stays.
    if (menu == nullptr || !record->object.isLayerObject)
        return;
    // Kept apart from the web menu's list, though both use the same command numbers.
    // HandleContextCommand looks in this one and HandleWebCommand in the other.
    fContextBookmarks = std::make_unique<TEnclosureList>();
    CollectEnclosures(record->object, *fContextBookmarks);
    Boolean separated = false;
    if (fAllowEdits && gInternetConnection != nullptr && gInternetConnection->IsBrowserWindowOpen()) {
        fPageAddress.clear();
        fPageTitle.clear();
        // The page is read while the menu is built and kept for the command, so that the bookmark
        // added is the page named in the item even if the browser has moved on.
        if (gInternetConnection->GetWindowInfo(fPageAddress, fPageTitle)) {
            menu->AddItemAt(LString255("-("), 0, kMenuEnd);
            const std::string text = IndexedString(kWebSkyStrings, kContextAddStartItem) + fPageTitle +
                                     IndexedString(kWebSkyStrings, kContextAddEndItem);
            menu->AddItemAt(LString255(text.substr(0, 255).c_str()), cmd_ContextAddBookmark, kMenuEnd);
            separated = true;
        }
    }
    if (fAllowEdits && !fContextBookmarks->empty()) {
        // The add and edit items share one dividing line, so it is drawn here only if the add item
        // has not brought it.
        if (!separated)
            menu->AddItemAt(LString255("-("), 0, kMenuEnd);
        menu->AddItemAt(ItemText(kContextEditItem), cmd_ContextEditBookmarks, kMenuEnd);
    }
    menu->AddItemAt(LString255("-("), 0, kMenuEnd);
    menu->AddItemAt(ItemText(kContextTemplateItem), cmd_ContextTemplatePage, kMenuEnd);
    if (record->object.selection == nullptr)
        SignalString_("ioContextRecord->fObject.fPrivate1 == NULL");
    else if (HasObjectLink(record->object.selection))
        menu->AddItemAt(ItemText(kObjectLinkItem), cmd_OpenObjectLink, kMenuEnd);
    // Last, after the optional link item; their command numbers do not depend on where they stand.
    AppendBookmarkItems(*menu, *fContextBookmarks);
}

void TVarnPlugin::HandleContextCommand(PluginContextCommandRecord* record)
{
    Boolean handled = false;
    switch (record->command) {
    case cmd_ContextAddBookmark:
        handled = true;
        AddBookmarkFromPage(record->object);
        break;
    case cmd_ContextEditBookmarks:
        handled = true;
        EditEnclosures(record->object);
        break;
    case cmd_ContextTemplatePage:
        handled = true;
        OpenTemplatePage(record->object);
        break;
    case cmd_OpenObjectLink:
        // The link counts as handled only if it could be opened; the add, edit and template
        // commands count as handled regardless of the result.
        handled = OpenObjectLink(record->object.selection);
        break;
    default:
        handled = HandleBookmarkCommand(record->command, fContextBookmarks.get());
        break;
    }
    record->handled = handled ? 1 : 0;
    // The menu's bookmarks are used up once a command has been handled. After an unhandled one
    // they stay until the next context menu replaces them.
    if (handled)
        fContextBookmarks.reset();
}

void TVarnPlugin::OpenSettingsWindow()
{
    // The layout is read from the plug-in's resource file. The previous file is set again at the
    // end, which is reached after a failure too, since exceptions are caught below.
    const SInt16 previous = TbCurrentResourceFile();
    if (fResourceFile > 0)
        TbUseResourceFile(fResourceFile);
    LWindow* window = nullptr;
    try {
        window = LWindow::BuildWindowFromResource(kWebSkySettingsLayout, DialogSuper());
    } catch (...) {
        window = nullptr;
    }
    auto* dialog = dynamic_cast<TEnclosureDialog*>(window);
    if (dialog == nullptr) {
        SignalString_("enclosureDialog == NULL");
        // A window of another class is of no use and is deleted here; deleting null does nothing.
        delete window;
    } else {
        // The dialog gets its plug-in before it is shown. It is not modal, so it is still open
        // when this method returns and is not deleted here.
        dialog->SetUpEnclosureDialog(this);
        dialog->ShowPane();
    }
    TbUseResourceFile(previous);
}

// The rows are read again from the store, each with its block's index, so
// that Edit and Delete reach the block the row shows.
void TVarnPlugin::EditEnclosures(const PluginObjectInfo& object)
{
    const SInt16 previous = TbCurrentResourceFile();
    if (fResourceFile > 0)
        TbUseResourceFile(fResourceFile);
    const Boolean allowEdits = fAllowEdits;
    // Turns off adding and editing through the menus while the dialog runs, so that the block
    // indexes collected below stay true. The user's setting is kept aside and put back at the end.
    fAllowEdits = false;
    // The dialog works on these by pointer, so they are declared outside the try block and outlive
    // the handler.
    TEnclosureList bookmarks;
    std::vector<SInt32> blocks;
    CollectEnclosures(object, bookmarks, &blocks);
    try {
        LModalDialogHandler handler(kBookmarksLayout, DialogSuper());
        auto* dialog = dynamic_cast<TBookmarksDialog*>(handler.GetDialog());
        if (dialog == nullptr) {
            SignalString_("bookmarksDialog == NULL");
        } else {
            dialog->ShowPane();
            dialog->SetUpBookmarksDialog(this, &bookmarks, blocks);
            // Its close box ends it as its button does.
            SInt32 answer = 0;
            while (answer != kDialogOKButtonID && answer != kModalCancelMessage)
                answer = handler.RunModalStep();
        }
    } catch (...) {
        SignalString_("bookmarksDialog == NULL");
    }
    // Reached after an exception as well, so a failed dialog cannot leave editing turned off. The
    // menu is rebuilt because its bookmarks are copies loaded before the edits.
    fAllowEdits = allowEdits;
    RebuildWebMenu();
    TbUseResourceFile(previous);
}

void TVarnPlugin::WriteBookmarksPage(LStream& out, const std::vector<ExportLayer>& layers) const
{
    // The layers appear in the order given. With none, the page consists of the opening and
    // closing texts alone.
    WritePageText(out, IndexedString(kWebSkyStrings, kExportStartItem));
    WritePageText(out, IndexedString(kWebSkyStrings, kExportStart2Item));
    for (const ExportLayer& layer : layers)
        WriteExportLayer(out, layer);
    WritePageText(out, IndexedString(kWebSkyStrings, kExportEndItem));
    WritePageText(out, IndexedString(kWebSkyStrings, kExportEnd2Item));
}

// A record that is no web link is passed over: the layer's other bookmarks
// and its closing texts still follow, so the page stays whole.
void TVarnPlugin::WriteExportLayer(LStream& out, const ExportLayer& layer) const
{
    const TKeyedList* list = GetEnclosures();
    if (list == nullptr)
        return;
    // Headings are written when the first matching bookmark turns up, so a layer or object without
    // one leaves no trace on the page, and the closing texts are written only where an opening
    // went before.
    Boolean layerStarted = false;
    bool found = false;
    // The whole list is gone through for each layer, since it is ordered by object and not by
    // layer. The loop ends at the first index that has no key.
    for (SInt32 keyIndex = 0;; ++keyIndex) {
        const UInt32 key = list->GetKeyAt(keyIndex, found);
        if (!found)
            break;
        // Starts afresh for each key. If blocks 1 and 3 of an object belong to the layer and 2
        // does not, its heading comes once before block 1 and its end once after block 3.
        Boolean objectStarted = false;
        for (SInt32 item = 1; item <= list->CountItems(key); ++item) {
            std::unique_ptr<TEnclosure> bookmark = LoadEnclosure(key, item);
            if (gBusyCursor != nullptr)
                gBusyCursor->CheckBusy();
            if (bookmark == nullptr || SInt32(bookmark->GetLayerSerial()) != layer.serial)
                continue;
            if (!layerStarted) {
                WritePageText(out, IndexedString(kWebSkyStrings, kExportLayerStartItem));
                WritePageText(out, EscapedForPage(layer.name));
                WritePageText(out, IndexedString(kWebSkyStrings, kExportLayerMiddleItem));
                layerStarted = true;
            }
            if (!objectStarted) {
                WritePageText(out, IndexedString(kWebSkyStrings, kExportObjectStartItem));
                // The name comes from the object's first matching bookmark. Names are escaped
                // because they go into the page as text, while the program's own texts around them
                // are written as they are.
                WritePageText(out, EscapedForPage(bookmark->GetEnclosureName()));
                WritePageText(out, IndexedString(kWebSkyStrings, kExportObjectMiddleItem));
                objectStarted = true;
            }
            bookmark->WriteExportText(out);
        }
        if (objectStarted)
            WritePageText(out, IndexedString(kWebSkyStrings, kExportObjectEndItem));
    }
    if (layerStarted)
        WritePageText(out, IndexedString(kWebSkyStrings, kExportLayerEndItem));
}

void TVarnPlugin::ExportBookmarks()
{
    if (GetEnclosures() == nullptr) {
        SignalString_("!(fEnclosures)");
        return;
    }
    std::vector<ExportLayer> layers;
    // With no active sky view the list of layers stays empty, and the export still goes on.
    const TSituation* situation = TScene::sActiveScene != nullptr ? TScene::sActiveScene->fSituation : nullptr;
    if (situation != nullptr && situation->fLayerList == nullptr)
        SignalString_("!(layerList)");
    if (situation != nullptr && situation->fLayerList != nullptr) {
        const LItemArray& list = *situation->fLayerList;
        // Positions in the list count from 1. An entry that cannot be read is signalled and
        // skipped, so the remaining layers are still exported.
        for (ArrayIndexT i = 1; i <= ArrayIndexT(list.GetCount()); ++i) {
            TLayer* layer = nullptr;
            if (!list.CopyItem(i, &layer) || layer == nullptr) {
                SignalString_("!(aLayer)");
                continue;
            }
            if (!layer->IsSearchable() || layer->GetHandler() == nullptr)
                continue;
            Str255 name;
            layer->GetHandler()->GetLayerName(name);
            // The serial number is what WriteExportLayer compares with each bookmark; the name
            // serves only as the heading.
            layers.push_back({layer->GetSerialNumber(), PascalToStdString(name)});
        }
    }

    LFileDialog dialog;
    Str255 title, suggested;
    CToPascalString(title, IndexedString(kWebSkyStrings, kExportTitleItem).c_str());
    CToPascalString(suggested, IndexedString(kWebSkyStrings, kExportSuggestedNameItem).c_str());
    dialog.SetDialogTitle(title);
    FileSpec spec{};
    LString255 fileTitle;
    // Nothing has been written or deleted yet, so cancelling leaves an existing file as it was.
    if (!dialog.AskSaveFile(spec, fileTitle, suggested))
        return;

    // The page is made whole first, so that a failure while writing it
    // costs no more than the file being replaced.
    TGrowableStream page(4096);
    if (gBusyCursor != nullptr)
        gBusyCursor->StartBusy();
    WriteBookmarksPage(page, layers);
    if (gBusyCursor != nullptr)
        gBusyCursor->StopBusy();
    try {
        // An existing file of that name is removed first, so that nothing of a longer old page
        // remains behind the new one.
        TbDeleteFile(&spec);
        LFileStream file(spec);
        file.CreateDataFile(kExportCreator, kExportFileType, 0);
        file.OpenDataFile(kFileReadWritePermission);
        file.MoveMarker(0, kStreamFromStart);
        std::vector<UInt8> bytes(size_t(page.GetLength()));
        // Writing has left the page's marker at its end; without going back to the start, there
        // would be nothing to read.
        page.MoveMarker(0, kStreamFromStart);
        if (!bytes.empty()) {
            page.ReadExactly(bytes.data(), SInt32(bytes.size()));
            file.WriteExactly(bytes.data(), SInt32(bytes.size()));
        }
        file.CloseDataFile();
    } catch (...) {
        // The failure is signalled and goes no further, so the caller does not learn of it.
        SignalString_("the bookmarks page could not be written");
    }
}
