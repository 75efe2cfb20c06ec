// The web sky: the program's own plug-in that keeps bookmarks (enclosures)
// of sky objects in a keyed list merged from the user's file and read-only
// shared files, marks the objects that have them while the sky is drawn,
// lists them in the web menu and the sky view's context menu, lets Find
// search them, opens them in the outside browser and exports them as a web
// page. It exists only when a plug-in library announced the web sky, whose
// resource file holds its texts and layouts.
#pragma once

#include "astronomy/FixedVectors.h"
#include "core/LCommander.h"
#include "core/TKeyedListStore.h"
#include "skyview/SceneCommands.h"
#include "toolbox/ToolboxTypes.h"
#include "websky/PluginInterface.h"
#include "websky/TEnclosure.h"
#include "websky/TPlugin.h"

#include <memory>
#include <string>
#include <vector>

class LStream;
class TKeyedDataFile;

// The menu bar's web menu.
constexpr SInt16 kWebMenuID = 9;

enum : CommandT {
    cmd_AddBookmark = 8000,
    cmd_EditBookmarks = 8001,
    cmd_WebSkySettings = 8005,
    cmd_TemplatePage = 8006,
    cmd_ExportBookmarks = 8007,
    cmd_OpenBrowser = 8008,
    cmd_ContextAddBookmark = 12010,
    cmd_ContextEditBookmarks = 12020,
    cmd_OpenObjectLink = 12030,
    cmd_ContextTemplatePage = 12040,
    // Bookmark n of the list last shown in a menu is this plus n.
    cmd_BookmarkBase = 12100,
    cmd_LastBookmark = 12999,
};

// The web-sky preferences record ('gPRF' 135 of the web sky's preferences
// file), big-endian: allow edits, show marks, mark colour.
constexpr OSType kWebSkyPrefsType = FourCharCode("gPRF");
constexpr SInt32 kWebSkyPrefsID = 135;
constexpr SInt32 kWebSkyPrefsSize = 8;

class TVarnPlugin : public TPlugin {
public:
    struct Files {
        TKeyedListStore::Places store;
        // Empty: preferences are neither read nor saved.
        std::string preferences;
    };
    // The web-sky folder, the shared folder and the preferences file in the
    // data folder; empty places when there is no data folder.
    static Files DefaultFiles();

    TVarnPlugin(SInt16 resourceFile, const Files& files);
    ~TVarnPlugin() override;

    SInt32 DoOperation(SInt32 operation, void* block) override;
    void AddAboutItem(SInt16 number) override;

    Boolean IsInitializedOk() const { return fStore != nullptr && fStore->IsOpen(); }
    Boolean AllowEditsOn() const { return fAllowEdits; }
    Boolean ShowMarksOn() const { return fShowMarks; }
    void SetAllowEdits(Boolean allow) { fAllowEdits = allow; }
    void SetShowMarks(Boolean show) { fShowMarks = show; }
    Boolean HasSelection() const { return fHasSelection; }

    // The store, for the dialogs and the export; nil without one.
    TKeyedList* GetEnclosures() const;
    // Whether blocks from the stream may be changed: the user's own.
    Boolean IsEditableSource(const LStream* stream) const;
    // The enclosure of the key's 1-based block; nil when there is none or
    // it is no web link.
    std::unique_ptr<TEnclosure> LoadEnclosure(UInt32 key, SInt32 index) const;
    // The object's enclosures, in block order; records of other kinds are
    // left out.
    void CollectEnclosures(const PluginObjectInfo& object, TEnclosureList& list,
                           std::vector<SInt32>* outBlocks = nullptr) const;
    void AddEnclosure(const TEnclosure& enclosure);
    // Writes the enclosure back as the key's block index; a deleted one
    // removes the block (and answers false).
    Boolean StoreEnclosure(const TEnclosure& enclosure, SInt32 index);

    // The bookmarks dialog over the object's bookmarks; edits through the
    // menus are off while it runs.
    void EditEnclosures(const PluginObjectInfo& object);
    // The settings window.
    void OpenSettingsWindow();

    // The web menu's items behind its fixed ones: the selected object's own
    // link and its bookmarks.
    void RebuildWebMenu();
    const TEnclosureList* GetWebMenuBookmarks() const { return fWebMenuBookmarks.get(); }
    // For commands no plug-in owns; false when the command is none of the
    // web sky's.
    Boolean GetWebCommandStatus(CommandT command, Boolean& outEnabled);
    Boolean HandleWebCommand(CommandT command);
    // Adds the browser's page (else the copied address) to the selected
    // object as a bookmark.
    void AttachCurrentPage();
    void OpenTemplatePage(const PluginObjectInfo& object);
    // The template with each placeholder's first occurrence replaced: _k_
    // identifier, _n_ name, _g_ layer serial, _u_ user, _v_ "2", _p_
    // platform. Values are percent-encoded, so that an object's name cannot
    // add fields to the address; a placeholder the template lacks is
    // skipped. At most 255 characters.
    static std::string MakeTemplatePage(const std::string& pageTemplate, const PluginObjectInfo& object,
                                        UInt32 platformCode);

    // The bookmarks page: the opening texts, the bookmarks of each layer
    // (serial number, name) in turn grouped by object, the closing texts.
    struct ExportLayer {
        SInt32 serial;
        std::string name;
    };
    void WriteBookmarksPage(LStream& out, const std::vector<ExportLayer>& layers) const;
    // Asks for a file and writes the page of the active sky view's
    // searchable layers into it.
    void ExportBookmarks();

    // The direction packed into a key (x in its low half, y in its high
    // half), z from the north flag.
    static TFixedVector UnpackDirection(UInt32 key, UInt16 flags);

    static TVarnPlugin* sOnlyInstance;

private:
    SInt32 InitialisePlugin(PluginInitRecord* record);
    SInt32 SavePreferences();
    void NoteSelection(const PluginObjectInfo* object);
    void FindNextEnclosure(PluginFindRecord* record);
    void AddContextItems(PluginContextMenuRecord* record);
    void HandleContextCommand(PluginContextCommandRecord* record);
    Boolean HandleBookmarkCommand(CommandT command, const TEnclosureList* list) const;
    Boolean OpenObjectLink(void* selection) const;
    void AddBookmarkFromPage(const PluginObjectInfo& object);
    void ReportSetAsideFile() const;
    void WriteExportLayer(LStream& out, const ExportLayer& layer) const;
    static void MarkObject(PluginDrawRecord* record);
    static int32_t MarksWanted();

    SInt16 fResourceFile;
    Files fFiles;
    Boolean fShowMarks = false;
    Boolean fAllowEdits = true;
    std::unique_ptr<TKeyedListStore> fStore;
    std::unique_ptr<TKeyedDataFile> fPreferenceFile;
    SInt32 fFindKeyIndex = 0;
    SInt32 fFindItemIndex = 1;
    std::unique_ptr<TEnclosureList> fWebMenuBookmarks;
    Boolean fHasSelection = false;
    PluginObjectInfo fCurrentSelection{};
    SInt16 fWebMenuFixedItems = 0;
    std::unique_ptr<TEnclosureList> fContextBookmarks;
    std::string fPageTitle;
    std::string fPageAddress;
};
