/*
 * Builds the list of scenery files in a folder with matching menu items, and translates between
 * menu items, scenery ids and files. AddFile either puts a file in both list and menu or records
 * and reports it as skipped. A skipped file takes no place in either, so a file's index plus the
 * fixed items gives its menu item.
 */
#include "renderer/TSceneryList.h"

#include "core/LFile.h"
#include "core/UDebugging.h"
#include "core/UFolderFiles.h"
#include "renderer/TSceneryFile.h"
#include "toolbox/TbMenus.h"

#include <algorithm>
#include <cstring>

TSceneryList* gScenery = nullptr;

namespace {

void ReportSkippedFile(const FileSpec& spec, ExceptionCode code)
{
    std::string text = "Scenery file left out, its resources cannot be read (error " +
                       std::to_string(code) + "): " + TbFileSpecPath(spec);
    Str255 message;
    // Byte 0 of a Pascal string is its length, so longer text is cut at 255 bytes.
    message[0] = UInt8(std::min<size_t>(text.size(), 255));
    std::memcpy(message + 1, text.data(), message[0]);
    SendDebuggerMessage(message);
}

} // namespace

TSceneryList::TSceneryList(const std::string& folderPath)
    : fSceneryMenu(TbGetMenuResource(kSceneryMenuID))
{
    for (const FileSpec& spec : FolderFilesOfKind(folderPath, kSceneryFileType))
        AddFile(spec);
}

TSceneryList::~TSceneryList() = default;

void TSceneryList::AddFile(const FileSpec& spec)
{
    try {
        fFiles.push_back(std::make_unique<TSceneryFile>(spec));
    } catch (ExceptionCode code) {
        const std::string path = TbFileSpecPath(spec);
        // Without a separator, npos + 1 wraps to 0 and the whole path is kept.
        fSkippedFiles.push_back(SSkippedFile{path.substr(path.find_last_of("\\/") + 1), code});
        ReportSkippedFile(spec, code);
        return;
    }
    AddMenuItem(spec);
}

void TSceneryList::AddMenuItem(const FileSpec& spec)
{
    if (fSceneryMenu == nullptr)
        return;
    AppendFileMenuItem(fSceneryMenu, spec, ".scen");
}

SInt32 TSceneryList::GetSceneryIDAt(SInt16 menuItem) const
{
    TSceneryFile* file = nullptr;
    // Item 3 gives index 0, the first file; items 1 and 2 give negative indexes and so id 0.
    SInt32 index = SInt32(menuItem) - kSceneryMenuFixedItems - 1;
    if (index >= 0 && index < CountFiles())
        file = fFiles[size_t(index)].get();
    return file != nullptr ? file->GetSceneryID() : 0;
}

SInt16 TSceneryList::MenuItemForScenery(SInt32 sceneryID) const
{
    for (size_t index = 0; index < fFiles.size(); ++index) {
        // Files without a scenery record share id 1; for equal ids the first in list order
        // answers, here and in FindSceneryFile.
        if (fFiles[index]->GetSceneryID() == sceneryID)
            return SInt16(index + kSceneryMenuFixedItems + 1);
    }
    return 1;
}

TSceneryFile* TSceneryList::FindSceneryFile(SInt32 sceneryID) const
{
    for (const auto& file : fFiles) {
        if (file->GetSceneryID() == sceneryID)
            return file.get();
    }
    return nullptr;
}
