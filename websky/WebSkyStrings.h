// The web sky's texts: string list 10062 lies in the resource file of the
// library that enables the web sky, so its wording is that library's.
#pragma once

#include "toolbox/ToolboxTypes.h"

constexpr SInt16 kWebSkyStrings = 10062;

enum : SInt16 {
    kSharedEnclosureFolderItem = 2,
    kUserEnclosureFileItem = 3,
    // Export texts around a link: before its address, between the address
    // and its title, after the title.
    kExportLinkStartItem = 17,
    kExportLinkMiddleItem = 18,
    kExportLinkEndItem = 19,
    kEnclosureBackupFileItem = 40,
    // What a bookmark that cannot be read shows in place of its address.
    kUnreadableEnclosureItem = 43,
    kWebSkyFolderItem = 45,
    kBrowserStartPageItem = 46,
};
