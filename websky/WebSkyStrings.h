// The web sky's texts: string list 10062 lies in the resource file of the
// library that enables the web sky, so its wording is that library's.
#pragma once

#include "toolbox/ToolboxTypes.h"

constexpr SInt16 kWebSkyStrings = 10062;

enum : SInt16 {
    kSharedEnclosureFolderItem = 2,
    kUserEnclosureFileItem = 3,
    kWebSkyPrefsFileItem = 5,
    // The bookmarks page's opening and closing texts, and those around a
    // layer's and an object's bookmarks.
    kExportStartItem = 7,
    kExportStart2Item = 8,
    kExportEndItem = 9,
    kExportEnd2Item = 10,
    kExportLayerStartItem = 11,
    kExportLayerMiddleItem = 12,
    kExportLayerEndItem = 13,
    kExportObjectStartItem = 14,
    kExportObjectMiddleItem = 15,
    kExportObjectEndItem = 16,
    // Export texts around a link: before its address, between the address
    // and its title, after the title.
    kExportLinkStartItem = 17,
    kExportLinkMiddleItem = 18,
    kExportLinkEndItem = 19,
    kExportSuggestedNameItem = 30,
    kExportTitleItem = 31,
    kContextEditItem = 32,
    kContextAddStartItem = 33,
    kContextAddEndItem = 34,
    kAboutWebSkyItem = 35,
    kContextTemplateItem = 38,
    kPageTemplateItem = 39,
    kEnclosureBackupFileItem = 40,
    // A damaged bookmarks file was kept under another name: the message
    // (followed by that name) and its title.
    kSetAsideMessageItem = 41,
    kSetAsideTitleItem = 42,
    // What a bookmark that cannot be read shows in place of its address.
    kUnreadableEnclosureItem = 43,
    kObjectLinkItem = 44,
    kWebSkyFolderItem = 45,
    kBrowserStartPageItem = 46,
};
