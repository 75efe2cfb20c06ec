// The list of scenery files found in the scenery folder at start-up, and the
// scenery menu: items 1 and 2 from menu resource 709 (item 1 stands for no
// scenery), then one item per file in list order.
#pragma once

#include "toolbox/TbFiles.h"
#include "toolbox/ToolboxTypes.h"

#include <memory>
#include <string>
#include <vector>

class TSceneryFile;

constexpr SInt16 kSceneryMenuID = 709;
// Menu items before the first scenery file.
constexpr SInt16 kSceneryMenuFixedItems = 2;

class TSceneryList {
public:
    // Lists the scenery files of the folder (a path; empty when the scenery
    // folder was not found, which leaves the list empty). A file that cannot
    // be read is reported once and left out; the scan goes on.
    explicit TSceneryList(const std::string& folderPath);
    virtual ~TSceneryList();
    TSceneryList(const TSceneryList&) = delete;
    TSceneryList& operator=(const TSceneryList&) = delete;

    // Lookups answer "none" without files: id 0, item 1, no file.
    SInt32 GetSceneryIDAt(SInt16 menuItem) const;
    SInt16 MenuItemForScenery(SInt32 sceneryID) const;
    TSceneryFile* FindSceneryFile(SInt32 sceneryID) const;

    SInt32 CountFiles() const { return SInt32(fFiles.size()); }
    // The files left out because they cannot be read, for the program to
    // tell the user of: each one's name and the error.
    struct SSkippedFile {
        std::string name;
        SInt32 error;
    };
    const std::vector<SSkippedFile>& GetSkippedFiles() const { return fSkippedFiles; }
    Handle GetSceneryMenuForTesting() const { return fSceneryMenu; }

private:
    void AddFile(const FileSpec& spec);
    void AddMenuItem(const FileSpec& spec);

    Handle fSceneryMenu = nullptr;    // the menu resource's own handle, not disposed
    std::vector<std::unique_ptr<TSceneryFile>> fFiles;
    std::vector<SSkippedFile> fSkippedFiles;
};

// Made by the application object at start-up and deleted at its end.
extern TSceneryList* gScenery;
