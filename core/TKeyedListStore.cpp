/*
 * Opens the user's list and the shared ones as streams, merges them into one list and, on saving,
 * moves the new file into place by exchanging files. The user's file is checked before use and
 * replaced from the backup or an empty list when damaged. The list points into streams owned here,
 * so they stay open until it is gone. Saving ends the store's use: the files are closed before the
 * exchange, and the list is no longer available afterwards.
 */
#include "core/TKeyedListStore.h"

#include "core/LFile.h"
#include "core/LFileStream.h"
#include "core/LHandleStream.h"
#include "core/UDebugging.h"
#include "core/w_LFolderIterator.h"
#include "core/w_UAtomicFile.h"
#include "toolbox/TbByteOrder.h"

#include <windows.h>

#include <span>

namespace {

// The tag, the reserved 0 and a count of 0 groups: the 12 bytes of a sound list without blocks.
const std::vector<UInt8> kEmptyKeyedList = {'K', 'e', 'y', 'L', 0, 0, 0, 0, 0, 0, 0, 0};

bool FileExists(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

OSErr WriteWholeFile(const std::string& path, const std::vector<UInt8>& bytes)
{
    const std::span<const UInt8> pieces[] = {bytes};
    return ReplaceFileContents(path, pieces);
}

// An empty result can mean a read that came up short. RecoverUserFile can tell, since a sound list
// has at least 12 bytes.
std::vector<UInt8> AllBytes(LStream& stream)
{
    std::vector<UInt8> bytes(size_t(stream.GetLength()));
    stream.MoveMarker(0, kStreamFromStart);
    if (!bytes.empty() && stream.ReadSome(bytes.data(), SInt32(bytes.size())) != SInt32(bytes.size()))
        return {};
    return bytes;
}

// Looks at the tag alone; a file with a damaged index passes here and is refused when the list is
// built. The marker goes back to 0 because TKeyedList indexes from the current position.
bool BeginsWithTag(LStream& stream)
{
    UInt8 tag[4];
    stream.MoveMarker(0, kStreamFromStart);
    const bool isList = stream.ReadSome(tag, 4) == 4 && TbBigEndian::ReadU32(tag) == kKeyedListTag;
    stream.MoveMarker(0, kStreamFromStart);
    return isList;
}

bool IsSound(LStream& stream)
{
    stream.MoveMarker(0, kStreamFromStart);
    const bool sound = TKeyedList::IsSoundStream(stream);
    stream.MoveMarker(0, kStreamFromStart);
    return sound;
}

} // namespace

TKeyedListStore::TKeyedListStore(const Places& places) : fPlaces(places)
{
    OpenUserFile();
    if (fUserStream == nullptr)
        return;
    AddSharedFiles();
    // The user's stream goes first because blocks of one key keep stream order, which puts the
    // user's blocks ahead of the shared ones.
    std::vector<LStream*> sources = {fUserStream.get()};
    for (const auto& shared : fSharedStreams)
        sources.push_back(shared.get());
    fList = std::make_unique<TKeyedList>(sources);
    // The user's blocks are written back; the shared ones never are.
    fList->RemoveSourceStream(fUserStream.get());
}

// A failed save goes unnoticed here; call SaveAndClose first to learn of it. The store is then
// closed, so nothing is saved twice.
TKeyedListStore::~TKeyedListStore()
{
    if (IsOpen())
        (void)SaveAndClose();
}

std::unique_ptr<LFileStream> TKeyedListStore::OpenForReading(const std::string& path) const
{
    FileSpec spec;
    if (MakeFileSpecFromPath(path, spec) != noErr)
        return nullptr;
    auto stream = std::make_unique<LFileStream>(spec);
    try {
        stream->OpenDataFile(kFileReadPermission);
    } catch (ExceptionCode) {
        return nullptr;
    }
    // A damaged file is the file's fault, told by whoever reads it.
    stream->TakeShortReadsAsInputFaults();
    return stream;
}

void TKeyedListStore::OpenUserFile()
{
    if (!FileExists(fPlaces.userFile) && WriteWholeFile(fPlaces.userFile, kEmptyKeyedList) != noErr)
        return;
    fUserStream = OpenForReading(fPlaces.userFile);
    if (fUserStream == nullptr || IsSound(*fUserStream))
        return;
    // The stream is let go first, so that the damaged file is not held open by this store while it
    // is set aside.
    fUserStream.reset();
    RecoverUserFile();
    fUserStream = OpenForReading(fPlaces.userFile);
    // If the file could not be set aside, the damaged one is still there and fails this second
    // check, which leaves the store closed.
    if (fUserStream != nullptr && !IsSound(*fUserStream))
        fUserStream.reset();
}

void TKeyedListStore::RecoverUserFile()
{
    // Never written over: whatever it still holds may be worth saving.
    if (SetFileAside(fPlaces.userFile, fSetAsidePath) != noErr)
        return;
    std::vector<UInt8> recovered = kEmptyKeyedList;
    if (auto backup = OpenForReading(fPlaces.backupFile); backup != nullptr && IsSound(*backup)) {
        std::vector<UInt8> bytes = AllBytes(*backup);
        if (!bytes.empty())
            recovered = std::move(bytes);
    }
    (void)WriteWholeFile(fPlaces.userFile, recovered);
}

void TKeyedListStore::AddSharedFiles()
{
    if (fPlaces.sharedFolder.empty())
        return;
    Str255 folder;
    if (fPlaces.sharedFolder.size() > 255)
        return;
    // The first byte holds the length, hence the limit of 255: a path of 20 characters puts 20 in
    // folder[0] and the text in folder[1] to folder[20].
    folder[0] = UInt8(fPlaces.sharedFolder.size());
    std::copy(fPlaces.sharedFolder.begin(), fPlaces.sharedFolder.end(), folder + 1);

    LFolderIterator walk;
    FileSpec spec;
    for (SInt16 index = 1; walk.NextFolderEntry(index, folder, spec); ++index) {
        Boolean isDataPart = true;
        (void)FileTypeFromName(spec, isDataPart);
        if (!isDataPart)
            continue;
        auto stream = OpenForReading(TbFileSpecPath(spec));
        if (stream != nullptr && BeginsWithTag(*stream))
            fSharedStreams.push_back(std::move(stream));
    }
}

bool TKeyedListStore::IsEditableSource(const LStream* stream) const
{
    if (stream == nullptr)
        return false;
    if (stream == fUserStream.get())
        return true;
    for (const auto& added : fAddedStreams) {
        if (stream == added.get())
            return true;
    }
    return false;
}

// File the block under marker 0 with the full length. The stream is not a protected source, so the
// block will be saved. It is kept until Close even if its block is removed from the list.
LStream* TKeyedListStore::AddBlockStream(const std::vector<UInt8>& bytes)
{
    auto stream = std::make_unique<LHandleStream>();
    if (!bytes.empty())
        stream->WriteExactly(bytes.data(), SInt32(bytes.size()));
    stream->MoveMarker(0, kStreamFromStart);
    fAddedStreams.push_back(std::move(stream));
    return fAddedStreams.back().get();
}

OSErr TKeyedListStore::WriteTemporaryFile(const std::vector<UInt8>& bytes) const
{
    UFileSteps& steps = UFileSteps::Current();
    HANDLE file = INVALID_HANDLE_VALUE;
    OSErr err = steps.CreateEmpty(fPlaces.temporaryFile, file);
    if (err != noErr)
        return err;
    err = steps.Write(file, bytes.data(), SInt32(bytes.size()));
    if (err == noErr)
        err = steps.Flush(file);
    // The file is closed even after a failed write, and the first error is the one returned. An
    // incomplete file is deleted, so it never reaches the exchange.
    const OSErr closeErr = steps.Close(file);
    if (err == noErr)
        err = closeErr;
    if (err != noErr)
        (void)steps.Delete(fPlaces.temporaryFile);
    return err;
}

OSErr TKeyedListStore::KeepBackup() const
{
    UFileSteps& steps = UFileSteps::Current();
    // An exchange needs two files, so the first save makes an empty backup to swap with.
    if (!FileExists(fPlaces.backupFile)) {
        HANDLE file = INVALID_HANDLE_VALUE;
        OSErr err = steps.CreateEmpty(fPlaces.backupFile, file);
        if (err != noErr)
            return err;
        err = steps.Close(file);
        if (err != noErr)
            return err;
    }
    return SwapFiles(fPlaces.temporaryFile, fPlaces.backupFile);
}

// With list A in the user's file, an older list in the backup and B to be saved, the temporary
// file gets B. The first exchange leaves B with the user and A in the temporary file; the second
// puts A in the backup, and the older list is deleted.
OSErr TKeyedListStore::SaveAndClose()
{
    if (!IsOpen())
        return noErr;
    LHandleStream written;
    // The list is built in memory first, so a block that cannot be read stops the save before any
    // file is touched.
    OSErr err = fList->WriteKeyedList(written);
    std::vector<UInt8> bytes;
    if (err == noErr)
        bytes = AllBytes(written);
    if (err == noErr)
        err = WriteTemporaryFile(bytes);
    // The user file is read up to here; it must be closed to be exchanged.
    Close();
    if (err != noErr)
        return err;

    // Now the user file holds the new list and the temporary file the
    // previous one.
    err = SwapFiles(fPlaces.userFile, fPlaces.temporaryFile);
    // A failed exchange leaves both files as they were, so the temporary file still holds the new
    // list and the user's file the previous one.
    if (err != noErr) {
        (void)UFileSteps::Current().Delete(fPlaces.temporaryFile);
        return err;
    }
    // Without a backup the previous list is left in the temporary file
    // rather than deleted.
    err = KeepBackup();
    if (err != noErr)
        return err;
    return UFileSteps::Current().Delete(fPlaces.temporaryFile);
}

void TKeyedListStore::Close()
{
    // The list points into the streams: it goes first.
    fList.reset();
    fAddedStreams.clear();
    fSharedStreams.clear();
    fUserStream.reset();
}
