// A keyed list kept in a file of the user's own, merged with read-only
// shared files: the user's blocks come first under each key and are the
// only ones written back. Saving writes the new list to a temporary file
// beside the user's, exchanges the two, and keeps the list as it was before
// the save in a backup file.
//
// Nothing the user stored is ever lost here: a user file that cannot be
// read as a keyed list is set aside under another name, and the store goes
// on from the backup when that is a sound list, else from an empty one; a
// save that fails before the exchange leaves the user's file as it was.
#pragma once

#include "core/TKeyedList.h"
#include "toolbox/ToolboxTypes.h"

#include <memory>
#include <string>
#include <vector>

class LFileStream;
class LHandleStream;
class LStream;

class TKeyedListStore {
public:
    struct Places {
        std::string userFile;
        std::string backupFile;
        std::string temporaryFile;
        // Every file in it that begins with 'KeyL' is a read-only source;
        // empty for none.
        std::string sharedFolder;
    };

    // Opens the user's file, creating it as an empty list when it is
    // missing. Without a user file that can be opened the store stays
    // closed (IsOpen false) and holds no list.
    explicit TKeyedListStore(const Places& places);
    // Saves, when the store is still open.
    ~TKeyedListStore();
    TKeyedListStore(const TKeyedListStore&) = delete;
    TKeyedListStore& operator=(const TKeyedListStore&) = delete;

    bool IsOpen() const { return fList != nullptr; }
    // Nil while closed.
    TKeyedList* GetList() const { return fList.get(); }
    // Where a damaged user file was set aside; empty when none was.
    const std::string& GetSetAsidePath() const { return fSetAsidePath; }

    // Whether the stream's blocks are the user's (the user file or blocks
    // added in this run), as against the shared files'.
    bool IsEditableSource(const LStream* stream) const;
    // A stream over a copy of the bytes that lives as long as the store, to
    // file a block added or replaced in this run under.
    LStream* AddBlockStream(const std::vector<UInt8>& bytes);

    // Writes the user's blocks back and closes the store; noErr, or the
    // error of the step that failed. A failure before the user file is
    // exchanged leaves it as it was; a failure while the backup is kept
    // leaves the new list in the user's file.
    OSErr SaveAndClose();

private:
    void OpenUserFile();
    bool UserFileIsSound();
    void RecoverUserFile();
    void AddSharedFiles();
    std::unique_ptr<LFileStream> OpenForReading(const std::string& path) const;
    OSErr WriteTemporaryFile(const std::vector<UInt8>& bytes) const;
    OSErr KeepBackup() const;
    void Close();

    Places fPlaces;
    std::unique_ptr<LFileStream> fUserStream;
    std::vector<std::unique_ptr<LFileStream>> fSharedStreams;
    std::vector<std::unique_ptr<LHandleStream>> fAddedStreams;
    std::unique_ptr<TKeyedList> fList;
    std::string fSetAsidePath;
};
