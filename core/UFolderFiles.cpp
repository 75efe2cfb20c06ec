/*
 * Walks a folder entry by entry and keeps those whose name gives the wanted type, checking the
 * disk where needed so that a file split in two parts is listed once. A spec from that list can
 * then be passed on to become a menu item under its shortened name.
 */
#include "core/UFolderFiles.h"

#include "core/LFile.h"
#include "core/LString.h"
#include "core/UPascalString.h"
#include "core/w_LFolderIterator.h"
#include "toolbox/TbMenus.h"

#include <windows.h>

#include <cstring>
#include <string>

namespace {

void MenuNameOfFile(const FileSpec& spec, const char* ending, Str255 outName)
{
    LString255 name;
    GetDisplayName(spec, name);
    std::string text(reinterpret_cast<const char*>(name.ConstTextPtr()), name.Length());
    size_t found = text.find(ending);
    if (found != std::string::npos)
        text.erase(found, std::strlen(ending));
    outName[0] = UInt8(text.size());
    std::memcpy(outName + 1, text.data(), text.size());
}

bool IsListedFile(const FileSpec& spec, OSType fileType)
{
    Boolean isDataPart = true;
    if (FileTypeFromName(spec, isDataPart) != fileType)
        return false;
    if (isDataPart)
        return true;
    // Dropping the companion's last extension gives the path of its file, as "a.b.c" gives "a.b".
    // If that file exists, listing the companion too would show the pair twice.
    std::string dataPath = TbFileSpecPath(spec);
    dataPath.erase(dataPath.rfind('.'));
    return GetFileAttributesA(dataPath.c_str()) == INVALID_FILE_ATTRIBUTES;
}

} // namespace

std::vector<FileSpec> FolderFilesOfKind(const std::string& folderPath, OSType fileType)
{
    std::vector<FileSpec> files;
    // CToPascalString would cut a longer path at 255 characters and so name another folder.
    if (folderPath.empty() || folderPath.size() > 255)
        return files;
    Str255 path;
    CToPascalString(path, folderPath.c_str());
    LFolderIterator folder;
    FileSpec spec;
    // Entries count from 1, and the index moves past rejected ones too.
    for (SInt16 index = 1; folder.NextFolderEntry(index, path, spec); ++index) {
        if (IsListedFile(spec, fileType))
            files.push_back(spec);
    }
    return files;
}

SInt16 AppendFileMenuItem(Handle menu, const FileSpec& spec, const char* ending)
{
    static const unsigned char kPlaceholder[] = "\x04Temp";
    TbAppendMenuItems(menu, kPlaceholder);
    SInt16 item = TbCountMenuItems(menu);
    Str255 name;
    MenuNameOfFile(spec, ending, name);
    TbSetMenuItemText(menu, item, name);
    return item;
}
