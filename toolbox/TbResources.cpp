/*
 * Keeps the open resource files in a chain and hands out their resources as handles. Opening a
 * file reads its whole contents into entries; a request searches from the current file to older
 * ones and makes a handle from the entry's data. The owners table leads from a handle back to its
 * entry, which is how calls that take only a handle find their file. Changes stay in memory, first
 * in the handle and then in the record, until an update or close rebuilds the file's image and
 * writes it. Results are left in a shared error code that TbResError returns.
 */
#include "toolbox/TbResources.h"

#include "toolbox/TbByteOrder.h"
#include "toolbox/TbHandleInternals.h"
#include "toolbox/TbMemory.h"
#include "toolbox/TbResourceFormat.h"
#include "toolbox/w_TbOpenFiles.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace {

// Larger areas are not resource files of this program; refusing them keeps a
// stray multi-gigabyte file from being read into memory.
constexpr UInt32 kMaxMapLength = 16 * 1024 * 1024;
// Checked before the buffers are allocated, as the lengths come from the file's own header.
constexpr UInt32 kMaxDataLength = 512 * 1024 * 1024;

struct ResourceFile;

// Held by unique_ptr, so its address stays the same while the entries vector grows; the owners
// table keeps raw pointers to it.
struct Entry {
    TbResourceRecord record;   // data: the contents to write (and to load from)
    Handle handle;             // handed out and not released, or nil
    ResourceFile* file;
};

// Also needs a fixed address, because its entries point back to it.
struct ResourceFile {
    SInt16 ref;
    std::string path;
    SInt8 permission;
    UInt16 mapAttributes;
    std::vector<std::unique_ptr<Entry>> entries;
    // Set when a resource is added, removed or marked changed, and cleared only after a complete
    // write.
    bool changed;
};

struct ResourceState {
    std::vector<std::unique_ptr<ResourceFile>> chain;   // oldest first
    std::unordered_map<Handle, Entry*> owners;          // handed-out handles
};

// Made on first use and never destroyed, like the handle store.
ResourceState& State()
{
    static auto* state = new ResourceState;
    return *state;
}

// The ref where searches begin and resources are added; 0 once the chain is empty or when
// TbUseResourceFile is given 0.
SInt16 sCurrent = 0;
// While false, resources that have no handle yet are handed out as empty handles, and emptied ones
// are not reloaded.
bool sLoading = true;
OSErr sResError = noErr;

OSErr SetError(OSErr err)
{
    sResError = err;
    return err;
}

int ChainIndex(SInt16 ref)
{
    for (size_t i = 0; i < State().chain.size(); ++i)
        if (State().chain[i]->ref == ref)
            return int(i);
    return -1;
}

ResourceFile* FileOf(SInt16 ref)
{
    int index = ChainIndex(ref);
    return index >= 0 ? State().chain[size_t(index)].get() : nullptr;
}

// The first match in file order wins if a file lists the same type and id twice.
Entry* FindInFile(ResourceFile& file, ResType type, SInt16 id)
{
    for (auto& entry : file.entries)
        if (entry->record.type == type && entry->record.id == id)
            return entry.get();
    return nullptr;
}

// Searches from the current file towards the oldest, or the current file only.
Entry* Search(ResType type, SInt16 id, bool currentOnly)
{
    // With three files open and the middle one current, this looks at index 1, then 0, and never
    // at 2. When the current ref is not in the chain the index is -1 and nothing is found.
    for (int i = ChainIndex(sCurrent); i >= 0; --i) {
        if (Entry* entry = FindInFile(*State().chain[size_t(i)], type, id))
            return entry;
        if (currentOnly)
            break;
    }
    return nullptr;
}

Entry* OwnerOf(Handle handle)
{
    auto found = State().owners.find(handle);
    return found != State().owners.end() ? found->second : nullptr;
}

// The entry, the owners table and the mark on the handle must agree, so they change only here and
// in Unattach.
void Attach(Entry* entry, Handle handle)
{
    entry->handle = handle;
    State().owners[handle] = entry;
    TbMarkResourceHandle(handle, true);
}

// The handle's memory is not freed; the caller decides that. The table entry goes first because
// its key is the handle cleared at the end.
void Unattach(Entry* entry)
{
    State().owners.erase(entry->handle);
    TbMarkResourceHandle(entry->handle, false);
    entry->handle = nullptr;
}

bool ReadOnly(const ResourceFile& file)
{
    return file.permission != kReadWritePermission;
}

// Takes the handle's contents of a changed resource as the data to write.
void TakeChangedContents(Entry* entry)
{
    if (!(entry->record.attributes & kResourceChanged))
        return;
    // A handle without contents has nothing to copy, so the record keeps the data it had.
    if (entry->handle != nullptr && *entry->handle != nullptr) {
        const char* bytes = *entry->handle;
        entry->record.data.assign(bytes, bytes + TbGetHandleSize(entry->handle));
    }
    // Clearing the mark allows the handle to be released. The file's own changed flag stays set,
    // so the data still gets written.
    entry->record.attributes &= UInt8(~kResourceChanged);
}

bool LoadInto(Handle handle, const std::vector<UInt8>& data)
{
    // The handle stays the same and only its contents are renewed, so copies of it held by callers
    // remain good. Failure shows as a nil master pointer.
    TbReallocateHandle(handle, SInt32(data.size()));
    if (*handle == nullptr)
        return false;
    std::memcpy(*handle, data.data(), data.size());
    return true;
}

Handle Fetch(Entry* entry)
{
    // Repeated requests get the same handle. If its contents are gone they are loaded again from
    // the record, provided loading is on.
    if (entry->handle != nullptr) {
        if (*entry->handle == nullptr && sLoading && !LoadInto(entry->handle, entry->record.data)) {
            SetError(memFullErr);
            return nullptr;
        }
        return entry->handle;
    }
    Handle handle = sLoading ? TbNewHandle(SInt32(entry->record.data.size())) : TbNewEmptyHandle();
    if (handle == nullptr) {
        SetError(memFullErr);
        return nullptr;
    }
    if (sLoading)
        std::memcpy(*handle, entry->record.data.data(), entry->record.data.size());
    Attach(entry, handle);
    // Applied only when the handle is made; a later request leaves its lock and purge state alone.
    if (entry->record.attributes & kResourceLocked)
        TbLockHandle(handle);
    if (entry->record.attributes & kResourcePurgeable)
        TbMakePurgeable(handle);
    return handle;
}

Handle Get(ResType type, SInt16 id, bool currentOnly)
{
    // Clears the error first, because Fetch sets one only when it fails.
    SetError(noErr);
    Entry* entry = Search(type, id, currentOnly);
    if (entry == nullptr) {
        SetError(resNotFound);
        return nullptr;
    }
    return Fetch(entry);
}

OSErr Write(ResourceFile& file)
{
    // Nothing to write counts as success, so closing a read-only or untouched file reports no
    // error.
    if (ReadOnly(file) || !file.changed)
        return noErr;
    std::vector<const TbResourceRecord*> records;
    // Contents are taken from the handles before the image is built. The pointers lead into the
    // entries, which must not be added or removed until then.
    for (auto& entry : file.entries) {
        TakeChangedContents(entry.get());
        records.push_back(&entry->record);
    }
    std::vector<UInt8> image;
    std::string problem;
    if (!TbBuildResourceImage(file.mapAttributes, records, &image, &problem)) {
        OutputDebugStringA(("Resource file " + file.path + " not written: " + problem + "\n").c_str());
        return addResFailed;
    }
    TbOpenFile* open = TbFindOpenFile(file.ref, TbFileKind::resources);
    if (open == nullptr)
        return rfNumErr;
    // Setting the length first finds a full disk before the old contents
    // are overwritten.
    if (OSErr err = TbSetWin32FileLength(open->handle, image.size()))
        return err;
    if (OSErr err = TbWriteAt(open->handle, 0, image.data(), image.size()))
        return err;
    // Reached only when both steps succeeded, so after a failure the next update tries again. The
    // data is by then in the records and does not depend on the handles.
    file.changed = false;
    return noErr;
}

void Close(size_t index)
{
    ResourceFile& file = *State().chain[index];
    // Must come before the handles are disposed of, since changed contents are still in them.
    OSErr err = Write(file);
    for (auto& entry : file.entries) {
        if (entry->handle != nullptr) {
            Handle handle = entry->handle;
            // Detached before it is freed, so no entry or table row is left with a dead handle.
            // The local copy is needed because Unattach clears the entry's field.
            Unattach(entry.get());
            TbDisposeHandle(handle);
        }
    }
    TbCloseOpenFile(file.ref, TbFileKind::resources);
    // Noted now, since the erase below destroys the file that the reference names.
    const bool wasCurrent = file.ref == sCurrent;
    State().chain.erase(State().chain.begin() + long(index));
    // The next older file becomes current, or the newest one if the oldest was closed. With A, B
    // and C open, closing a current B selects A, and closing a current A selects C.
    if (wasCurrent) {
        if (index > 0)
            sCurrent = State().chain[index - 1]->ref;
        else
            sCurrent = State().chain.empty() ? 0 : State().chain.back()->ref;
    }
    SetError(err);
}

bool SamePath(const std::string& a, const std::string& b)
{
    // Ignores case without depending on the user's locale. Only the text is compared, so two
    // different spellings of one location count as different files.
    return CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, a.data(), int(a.size()), b.data(),
                          int(b.size())) == CSTR_EQUAL;
}

// Reads the map and data of an open file; false with *problem when it is not
// a resource file.
OSErr ReadContents(HANDLE handle, ResourceFile* file, std::string* problem)
{
    // The result is an error code. *problem is filled in only when the contents are refused with
    // mapReadErr; a failed read leaves it empty.
    UInt64 length = 0;
    if (OSErr err = TbWin32FileLength(handle, &length))
        return err;
    UInt8 headerBytes[kResourceHeaderSize] = {};
    // A shorter file skips the read, and the header check then refuses it by its length.
    if (length >= kResourceHeaderSize) {
        if (OSErr err = TbReadAt(handle, 0, headerBytes, sizeof headerBytes))
            return err;
    }
    TbResourceHeader header;
    if (!TbReadResourceHeader(headerBytes, length, &header, problem))
        return mapReadErr;
    if (header.mapLength > kMaxMapLength || header.dataLength > kMaxDataLength) {
        *problem = "map or data area larger than a resource file of this program";
        return mapReadErr;
    }
    std::vector<UInt8> map(header.mapLength);
    std::vector<UInt8> data(header.dataLength);
    if (OSErr err = TbReadAt(handle, header.mapOffset, map.data(), map.size()))
        return err;
    if (OSErr err = TbReadAt(handle, header.dataOffset, data.data(), data.size()))
        return err;
    std::vector<TbResourceRecord> records;
    if (!TbReadResourceMap(map, data, &file->mapAttributes, &records, problem))
        return mapReadErr;
    for (auto& record : records)
        file->entries.push_back(std::make_unique<Entry>(Entry{std::move(record), nullptr, file}));
    return noErr;
}

} // namespace

SInt16 TbOpenResourceFile(const FileSpec* spec, SInt8 permission)
{
    if (spec == nullptr) {
        SetError(paramErr);
        return -1;
    }
    const std::string path = TbFileSpecPath(*spec);
    // A file already open is not read a second time: it becomes current and keeps the permission
    // it was first opened with.
    for (auto& file : State().chain) {
        if (SamePath(file->path, path)) {
            sCurrent = file->ref;
            SetError(noErr);
            return file->ref;
        }
    }
    SInt16 ref = -1;
    if (OSErr err = TbOpenWin32File(path, permission, TbFileKind::resources, &ref)) {
        SetError(err);
        return -1;
    }
    // Joins the chain only after its contents were read, so a failure has just the open file to
    // close and leaves the current file as it was.
    auto file = std::make_unique<ResourceFile>(ResourceFile{ref, path, permission, 0, {}, false});
    std::string problem;
    OSErr err = ReadContents(TbFindOpenFile(ref, TbFileKind::resources)->handle, file.get(), &problem);
    if (err != noErr) {
        if (!problem.empty())
            OutputDebugStringA(("Not a resource file: " + path + ": " + problem + "\n").c_str());
        TbCloseOpenFile(ref, TbFileKind::resources);
        SetError(err);
        return -1;
    }
    State().chain.push_back(std::move(file));
    sCurrent = ref;
    SetError(noErr);
    return ref;
}

OSErr TbCreateResourceFile(const FileSpec* spec, OSType, OSType, SInt16)
{
    if (spec == nullptr)
        return SetError(paramErr);
    // OPEN_ALWAYS also accepts an existing file. One of length zero is filled in, and one with
    // contents is refused below and left untouched.
    HANDLE handle = CreateFileW(TbWidePath(TbFileSpecPath(*spec)).c_str(), GENERIC_READ | GENERIC_WRITE,
                                0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return SetError(TbErrorFromWin32(GetLastError()));
    UInt64 length = 0;
    OSErr err = TbWin32FileLength(handle, &length);
    if (err == noErr && length > 0)
        err = dupFNErr;
    if (err == noErr) {
        std::vector<UInt8> image;
        std::string problem;
        // Without records the image is 286 bytes: 256 up to the data start, no data, and a 30-byte
        // map.
        TbBuildResourceImage(0, {}, &image, &problem);
        err = TbWriteAt(handle, 0, image.data(), image.size());
    }
    CloseHandle(handle);
    return SetError(err);
}

void TbCloseResourceFile(SInt16 ref)
{
    int index = ChainIndex(ref);
    if (index < 0) {
        SetError(resFNotFound);
        return;
    }
    Close(size_t(index));
}

void TbCloseAllResourceFiles()
{
    // Goes from newest to oldest. Each call removes one file even if its write fails, so the loop
    // ends.
    while (!State().chain.empty())
        Close(State().chain.size() - 1);
}

SInt16 TbCurrentResourceFile()
{
    return sCurrent;
}

void TbUseResourceFile(SInt16 ref)
{
    if (ref != 0 && ChainIndex(ref) < 0) {
        SetError(resFNotFound);
        return;
    }
    sCurrent = ref;
    SetError(noErr);
}

Handle TbGetResource(ResType type, SInt16 id)
{
    return Get(type, id, false);
}

Handle TbGetResourceInCurrentFile(ResType type, SInt16 id)
{
    return Get(type, id, true);
}

void TbSetResourceLoading(Boolean load)
{
    sLoading = load != 0;
}

// Lets go of a resource's handle; a change not yet written back is kept
// rather than lost, so such a handle stays attached. False when refused.
static bool LetGo(Handle resource)
{
    Entry* entry = OwnerOf(resource);
    if (entry == nullptr) {
        SetError(resNotFound);
        return false;
    }
    // TbWriteResource takes over the contents and clears this mark, after which the handle can be
    // let go.
    if (entry->record.attributes & kResourceChanged) {
        SetError(resAttrErr);
        return false;
    }
    Unattach(entry);
    SetError(noErr);
    return true;
}

void TbReleaseResource(Handle resource)
{
    if (LetGo(resource))
        TbDisposeHandle(resource);
}

void TbDetachResource(Handle resource)
{
    // The memory now belongs to the caller. The resource stays in its file, and the next request
    // makes a new handle from the record.
    LetGo(resource);
}

void TbAddResource(Handle data, ResType type, SInt16 id, ConstStringPtr name)
{
    ResourceFile* file = FileOf(sCurrent);
    // A handle can belong to one resource only, so one that came from a resource must be detached
    // first.
    if (!TbIsLiveHandle(data) || OwnerOf(data) != nullptr || file == nullptr) {
        SetError(addResFailed);
        return;
    }
    if (ReadOnly(*file)) {
        SetError(wrPermErr);
        return;
    }
    if (FindInFile(*file, type, id) != nullptr) {
        SetError(addResFailed);
        return;
    }
    // The data stays empty and the changed mark is set, so the contents are taken from the handle
    // at the next write.
    TbResourceRecord record{type, id, false, {}, kResourceChanged, {}};
    // A Pascal string: the first byte is the length. An empty name is stored as no name.
    if (name != nullptr && name[0] > 0) {
        record.hasName = true;
        record.name.assign(reinterpret_cast<const char*>(name + 1), name[0]);
    }
    file->entries.push_back(std::make_unique<Entry>(Entry{std::move(record), nullptr, file}));
    // The caller's handle itself becomes the resource's handle, without a copy; from here on
    // closing the file disposes of it.
    Attach(file->entries.back().get(), data);
    file->changed = true;
    SetError(noErr);
}

void TbRemoveResource(Handle resource)
{
    Entry* entry = OwnerOf(resource);
    if (entry == nullptr) {
        SetError(rmvResFailed);
        return;
    }
    ResourceFile& file = *entry->file;
    if (ReadOnly(file)) {
        SetError(wrPermErr);
        return;
    }
    // Must come before the erase, which destroys the entry; otherwise the owners table would point
    // to freed memory. The handle itself is not disposed of and is left to the caller.
    Unattach(entry);
    std::erase_if(file.entries, [entry](const auto& e) { return e.get() == entry; });
    file.changed = true;
    SetError(noErr);
}

void TbChangedResource(Handle resource)
{
    Entry* entry = OwnerOf(resource);
    if (entry == nullptr) {
        SetError(resNotFound);
        return;
    }
    if (ReadOnly(*entry->file)) {
        SetError(wrPermErr);
        return;
    }
    // Only marks the resource. The contents are copied when written, so edits made between this
    // call and the write are included.
    entry->record.attributes |= kResourceChanged;
    entry->file->changed = true;
    SetError(noErr);
}

void TbWriteResource(Handle resource)
{
    Entry* entry = OwnerOf(resource);
    if (entry == nullptr) {
        SetError(resNotFound);
        return;
    }
    // Copies the contents into the record, not to disk; the file follows with the next update or
    // close.
    TakeChangedContents(entry);
    SetError(noErr);
}

void TbUpdateResourceFile(SInt16 ref)
{
    ResourceFile* file = FileOf(ref);
    SetError(file != nullptr ? Write(*file) : OSErr(resFNotFound));
}

void TbGetIndexedString(StringPtr out, SInt16 listID, SInt16 index)
{
    // The result is a valid empty string on every early return. An index outside the list gives
    // that too, with noErr.
    out[0] = 0;
    Entry* entry = Search(FourCharCode("STR#"), listID, false);
    if (entry == nullptr) {
        SetError(resNotFound);
        return;
    }
    SetError(noErr);
    const UInt8* bytes = entry->record.data.data();
    size_t size = entry->record.data.size();
    // Contents in a handle are preferred, so edits not yet written are seen. Otherwise the record
    // is read directly and no handle is made.
    if (entry->handle != nullptr && *entry->handle != nullptr) {
        bytes = reinterpret_cast<const UInt8*>(*entry->handle);
        size = size_t(TbGetHandleSize(entry->handle));
    }
    if (size < 2 || index < 1 || index > TbBigEndian::ReadU16(bytes))
        return;
    // Strings follow the 2-byte count, each with its length byte. For "ab" and "cde", index 2
    // moves from 2 to 5, finds length 3 and copies four bytes.
    size_t at = 2;
    for (SInt16 item = 1; item < index; ++item) {
        if (at >= size)
            return;
        at += 1 + bytes[at];
    }
    // The whole string must lie inside the list. The copy is up to 256 bytes, so the caller's
    // buffer needs that much room.
    if (at >= size || at + 1 + bytes[at] > size)
        return;
    std::memcpy(out, bytes + at, size_t(bytes[at]) + 1);
}

Handle TbGetString(SInt16 id)
{
    return TbGetResource(FourCharCode("STR "), id);
}

OSErr TbResError()
{
    // Reading does not clear the code; it stays until another call sets it.
    return sResError;
}

void TbForgetResourceHandle(Handle handle)
{
    // Handles that belong to no resource are ignored. The contents must still be readable at this
    // point, as changes are copied from them. The error code is left alone.
    Entry* entry = OwnerOf(handle);
    if (entry == nullptr)
        return;
    // A changed resource keeps its changes for the next write.
    TakeChangedContents(entry);
    Unattach(entry);
}
