/*
 * Keeps the solar system's bodies in a tree built from one or more planet data files, and writes
 * user bodies back to those files. Each file is a header, a section block, a record count and a
 * run of records framed by a kind byte and a body length. AddFileStream must come first, then
 * LoadPlanets, which reads every file into one list before linking bodies to parents by id and
 * keeping the root in fStaticSun. BuildDynamicPlanets makes a second tree from that one.
 * SaveBodyChanges walks the tree for flagged bodies, finds each one's file and record, and reopens
 * the file for writing just for that step. Between such steps the files rest open read-only.
 */
#include "layers/TPlanetDataInterface.h"

#include "astronomy/PlanetRecordReader.h"
#include "astronomy/TDynamicPlanet.h"
#include "core/LBufferStream.h"
#include "core/LFile.h"
#include "core/LFileStream.h"
#include "core/LHandleStream.h"
#include "core/LString.h"
#include "core/UPascalString.h"
#include "core/UStreamFields.h"
#include "core/w_LFileDialog.h"
#include "layers/DamagedDataFiles.h"
#include "toolbox/TbMemory.h"
#include "toolbox/TbResources.h"
#include "toolkit/UModalDialogs.h"

#include <windows.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <new>

namespace {

constexpr ResType kPictureType = FourCharCode("PICT");
// Only a reservation for the body lists; a longer list simply grows.
constexpr size_t kExpectedBodyCount = 70;
constexpr SInt32 kIDsSize = 8;   // object id and parent id at the start of a body
// A Pascal string: the first byte is the length, 12, and it counts the leading space (1 + 6 + 1 +
// 4). It has to change along with the text.
constexpr UInt8 kPlanetPictureName[] = "\x0C planet pict";
// The resource part beside a data file carries the current ending.
constexpr const char* kResourcePartEnding = kResourceFileEndings[0];

// Reports the problem, notes the file as damaged and throws err_BadPlanetFile. LoadPlanets takes
// that code to mean the problem has already been reported and gives no second message. Since this
// does not return, callers need no else after their checks.
[[noreturn]] void RefuseFile(const LFile& file, const std::string& problem)
{
    SignalString_(("Planet data file \"" + TPlanetDataInterface::FileName(file) +
                   "\" refused: " + problem)
                      .c_str());
    NoteDamagedDataFile(FileNameOfPath(TPlanetDataInterface::FileName(file)), problem);
    Throw_(err_BadPlanetFile);
}

std::string RecordText(SInt32 number, SInt32 count)
{
    return "record " + std::to_string(number) + " of " + std::to_string(count);
}

// One record's frame, read at the marker without its body.
struct SRecordFrame {
    // Offset of the record's kind byte from the start of the file.
    SInt32 start = 0;
    PlanetKind kind = 0;
    // Bytes of the body alone, without the kind and length before it.
    SInt32 length = 0;
};

// Reads the frame at the marker and checks that the body lies inside the
// file; the marker stays behind the frame.
SRecordFrame ReadRecordFrame(LFileStream& file, SInt32 number, SInt32 count)
{
    SRecordFrame frame;
    frame.start = file.GetMarker();
    // The check compares the length with what is left instead of adding it to the offset, so a
    // huge length cannot overflow the sum. With 50 bytes left, the one-byte kind and four-byte
    // length leave room for a body of at most 45.
    const SInt32 left = file.GetLength() - frame.start;
    if (left < kPlanetRecordHeaderSize)
        RefuseFile(file, RecordText(number, count) + " is cut short at offset " +
                             std::to_string(frame.start));
    frame.kind = file.ReadUInt8();
    frame.length = file.ReadInt32();
    if (frame.length < 0 || frame.length > left - kPlanetRecordHeaderSize)
        RefuseFile(file, RecordText(number, count) + " at offset " + std::to_string(frame.start) +
                             " claims " + std::to_string(frame.length) + " bytes where " +
                             std::to_string(left - kPlanetRecordHeaderSize) + " are left");
    return frame;
}

// Leaves the marker on record number (from 1), stepping over the records
// before it by their lengths.
void MoveToRecord(LFileStream& file, const SPlanetFileHeader& header, SInt32 number)
{
    // Records have no index, so the way to one leads through the frames of all those before it. A
    // number one above the count is allowed and leaves the marker just behind the last record,
    // where WriteBodyRecord appends.
    file.MoveMarker(kPlanetFileHeaderSize + header.fSectionLength, kStreamFromStart);
    for (SInt32 i = 1; i < number; ++i) {
        const SRecordFrame frame = ReadRecordFrame(file, i, header.fRecordCount);
        file.MoveMarker(frame.length, kStreamFromMarker);
    }
}

// The bytes of body's record as a user body record: kind 9, length, body.
std::vector<UInt8> UserBodyRecordBytes(TStaticPlanet& body)
{
    LHandleStream stream;
    stream.WriteUInt8(kUserBodyKind);
    // A placeholder: the length is known only once the body is written, and is then filled in at
    // offset 1, right behind the kind byte.
    stream.WriteInt32(0);
    body.WritePlanetRecord(stream, 0, 0);
    BackpatchLength(stream, 1);
    // GiveUpHandle passes the memory to this function, which copies it into the vector and has to
    // dispose of it.
    Handle data = stream.GiveUpHandle();
    const auto* bytes = reinterpret_cast<const UInt8*>(*data);
    std::vector<UInt8> record(bytes, bytes + TbGetHandleSize(data));
    TbDisposeHandle(data);
    return record;
}

// What one file holds of a body and its parent.
struct SFileScan {
    Boolean hasID = false;
    // Counted from 1, and meaningful only while hasID is true.
    SInt32 idRecord = 0;
    Boolean hasParent = false;
    // The count from the header, deleted records included; a new record goes in at this number
    // plus one.
    SInt32 recordCount = 0;
};

// Reads only the frames and ids of the records: the bodies themselves are
// not made.
SFileScan ScanFileForIDs(LFileStream& file, SInt32 id, SInt32 parentID)
{
    // Walks the whole file even after both ids are found, so every frame gets checked.
    // AddFileStream relies on this and calls it with ids of 0 just for the checks.
    SPlanetFileHeader header;
    TPlanetDataInterface::ReadCheckedHeader(file, header);
    SFileScan scan;
    scan.recordCount = header.fRecordCount;
    for (SInt32 number = 1; number <= header.fRecordCount; ++number) {
        const SRecordFrame frame = ReadRecordFrame(file, number, header.fRecordCount);
        // Records of the deleted kind keep their old ids in the body, so they must be passed over
        // here, or a deleted body would still be found. A body under 8 bytes has no room for the
        // two ids.
        if (frame.kind < kDeletedPlanetKind && frame.length >= kIDsSize) {
            const SInt32 recordID = file.ReadInt32();
            file.ReadInt32();
            // The first record with the id wins when a file holds it more than once.
            if (recordID == id && !scan.hasID) {
                scan.hasID = true;
                scan.idRecord = number;
            }
            if (recordID == parentID)
                scan.hasParent = true;
        }
        // Counted from the frame's start, because the marker stands in a different place depending
        // on whether the ids were read.
        file.MoveMarker(frame.start + kPlanetRecordHeaderSize + frame.length, kStreamFromStart);
    }
    return scan;
}

Boolean IsUserBodyFile(LFileStream& file)
{
    // Puts the marker back where it was, which RecordCountOf does not do.
    const SInt32 marker = file.GetMarker();
    SPlanetFileHeader header;
    TPlanetDataInterface::ReadPlanetFileHeader(file, header);
    file.MoveMarker(marker, kStreamFromStart);
    return header.fFileClass == kUserBodyFileClass;
}

SInt32 RecordCountOf(LFileStream& file)
{
    SPlanetFileHeader header;
    TPlanetDataInterface::ReadCheckedHeader(file, header);
    return header.fRecordCount;
}

// Resource errors are reported and thrown: a picture that did not reach
// the file must keep its body flagged for saving.
void CheckResourceError()
{
    // Resource calls leave their result in TbResError instead of returning it, so this has to
    // follow each call directly, before another one replaces the result.
    const OSErr err = TbResError();
    if (err != noErr) {
        SignalString_("!(!::ResError())");
        Throw_(err);
    }
}

// Takes 'PICT' id out of the current resource file, when it is there.
void RemovePicture(SInt16 file, SInt16 id)
{
    // Leaves this file as the current resource file; callers restore the one they had.
    TbUseResourceFile(file);
    Handle old = TbGetResourceInCurrentFile(kPictureType, id);
    if (old == nullptr)
        return;
    // Once removed, the handle no longer belongs to the resource file, so it is disposed of here.
    // The update then writes the removal to disk.
    TbRemoveResource(old);
    CheckResourceError();
    TbDisposeHandle(old);
    TbUpdateResourceFile(file);
    CheckResourceError();
}

// Copies 'PICT' id of from into to, replacing what to had under that id;
// when from has none, to loses its own.
void CopyBodyPicture(SInt16 from, SInt16 to, SInt16 id)
{
    // The current resource file is global state, so it is put back on every way out: when there is
    // no picture, on an error and at the end.
    const SInt16 savedFile = TbCurrentResourceFile();
    try {
        TbUseResourceFile(from);
        Handle picture = TbGetResourceInCurrentFile(kPictureType, id);
        if (picture == nullptr) {
            // The user cleared the picture: the body's file must not bring
            // it back at the next start.
            RemovePicture(to, id);
            TbUseResourceFile(savedFile);
            return;
        }
        RemovePicture(to, id);
        // RemovePicture has made the target file current, so the source is selected again.
        TbUseResourceFile(from);
        // A handle that still belongs to one resource file cannot be added to another, so it is
        // detached first.
        TbDetachResource(picture);
        CheckResourceError();
        TbUseResourceFile(to);
        TbAddResource(picture, kPictureType, id, kPlanetPictureName);
        CheckResourceError();
        TbUpdateResourceFile(to);
        CheckResourceError();
        TbDisposeHandle(picture);
    } catch (ExceptionCode) {
        TbUseResourceFile(savedFile);
        throw;
    }
    TbUseResourceFile(savedFile);
}

Boolean SamePath(const std::string& a, const std::string& b)
{
    // Ignores case, as Windows file names do, and uses the invariant locale so that the user's
    // language does not change the answer.
    return CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, a.data(), int(a.size()), b.data(),
                          int(b.size())) == CSTR_EQUAL;
}

void DeleteBodies(std::vector<TStaticPlanet*>& list, size_t from)
{
    // Meant for bodies that are not linked yet: each is deleted singly, which would delete
    // children twice if they already hung in a tree. Entries may be null.
    for (size_t i = from; i < list.size(); ++i)
        delete list[i];
    list.resize(from);
}

// The bodies of list that hang under no parent and are not root: each
// drops out with its subtree.
void DeleteDroppedBodies(const std::vector<TStaticPlanet*>& list, const TStaticPlanet* root)
{
    // Gathers first and deletes afterwards. Deleting a body takes its subtree along, and those
    // bodies are in the list too, so asking them for their parent during the deletions would touch
    // freed memory.
    std::vector<TStaticPlanet*> dropped;
    for (TStaticPlanet* body : list) {
        if (body != nullptr && body != root && body->GetParent() == nullptr)
            dropped.push_back(body);
    }
    for (TStaticPlanet* body : dropped)
        delete body;
}

// Puts a part of a file back read-only when the work on one body ends,
// however it ends.
class TReadOnlyAgain {
public:
    explicit TReadOnlyAgain(std::function<void()> reopen) : fReopen(std::move(reopen)) {}
    ~TReadOnlyAgain()
    {
        // A destructor must not let an exception out: thrown while another one is unwinding, it
        // would end the program.
        try {
            fReopen();
        } catch (ExceptionCode) {
            // Reported where thrown; the file stays as it could be left.
        }
    }
    TReadOnlyAgain(const TReadOnlyAgain&) = delete;
    TReadOnlyAgain& operator=(const TReadOnlyAgain&) = delete;

private:
    std::function<void()> fReopen;
};

} // namespace

TPlanetDataInterface::TPlanetDataInterface() = default;

TPlanetDataInterface::~TPlanetDataInterface()
{
    // The tree goes before the streams, because its bodies were read with a reference to their
    // file.
    delete fStaticSun;
    for (LFileStream* file : fFileStreams)
        delete file;
}

std::string TPlanetDataInterface::FileName(const LFile& file)
{
    return TbFileSpecPath(file.GetFileSpec());
}

// ---------------------------------------------------------------------------
// Headers and records

namespace {

// The header's fields in file order, for reading and writing alike: the
// record count stands after the section that the length passes over.
template <typename Fields, typename Header>
void PlanetFileHeaderFields(Fields& fields, Header& header)
{
    // The order of the calls is the file format. When reading, fSectionLength must be filled
    // before Skip uses it.
    fields.Byte(header.fKind);
    fields.Long(header.fFileClass);
    fields.Long(header.fSectionLength);
    fields.Skip(header.fSectionLength);
    fields.Long(header.fRecordCount);
}

} // namespace

void TPlanetDataInterface::ReadPlanetFileHeader(LStream& stream, SPlanetFileHeader& outHeader)
{
    // Takes the fields as they come, without the checks of ReadCheckedHeader. IsUserBodyFile uses
    // it on files that AddFileStream has already checked.
    stream.MoveMarker(0, kStreamFromStart);
    UStreamFieldReader fields(stream);
    PlanetFileHeaderFields(fields, outHeader);
}

void TPlanetDataInterface::WritePlanetFileHeader(LStream& stream, const SPlanetFileHeader& header)
{
    stream.MoveMarker(0, kStreamFromStart);
    UStreamFieldWriter fields(stream);
    PlanetFileHeaderFields(fields, header);
}

void TPlanetDataInterface::ReadCheckedHeader(LFileStream& file, SPlanetFileHeader& outHeader)
{
    // Each field is checked before anything depends on it, and the marker ends on the first
    // record. A file that fails is refused by an exception, so callers can use the header without
    // checks of their own.
    const SInt32 length = file.GetLength();
    if (length < kPlanetFileHeaderSize)
        RefuseFile(file, "it is " + std::to_string(length) + " bytes long, shorter than its header");
    file.MoveMarker(0, kStreamFromStart);
    outHeader.fKind = file.ReadUInt8();
    outHeader.fFileClass = file.ReadInt32();
    outHeader.fSectionLength = file.ReadInt32();
    if (outHeader.fKind != kPlanetDataKind)
        RefuseFile(file, "its kind byte is " + std::to_string(outHeader.fKind) + ", not " +
                             std::to_string(kPlanetDataKind));
    if (outHeader.fFileClass != kBuiltInPlanetFileClass && outHeader.fFileClass != kUserBodyFileClass)
        RefuseFile(file, "file class " + std::to_string(outHeader.fFileClass) + " is not known");
    // Leaves room for the record count behind the section, so the read after the move stays inside
    // the file.
    if (outHeader.fSectionLength < 0 ||
        outHeader.fSectionLength > length - kPlanetFileHeaderSize)
        RefuseFile(file, "its section block of " + std::to_string(outHeader.fSectionLength) +
                             " bytes does not fit the file of " + std::to_string(length));
    file.MoveMarker(outHeader.fSectionLength, kStreamFromMarker);
    outHeader.fRecordCount = file.ReadInt32();
    // A record takes at least its 5-byte frame, so 52 bytes after the count can hold at most 10
    // records. This keeps a damaged count from driving the loops over the records.
    const SInt32 room = (length - file.GetMarker()) / kPlanetRecordHeaderSize;
    if (outHeader.fRecordCount < 0 || outHeader.fRecordCount > room)
        RefuseFile(file, "its record count " + std::to_string(outHeader.fRecordCount) +
                             " does not fit the " + std::to_string(length - file.GetMarker()) +
                             " bytes after it");
}

// Adds the file's bodies to list, all of them or none. With keepEmpty, a deleted record adds a
// null entry, so that record n of the file stands n - 1 places after the first new entry; without
// it the list holds bodies alone.
void TPlanetDataInterface::ReadPlanetStream(LFileStream& file, std::vector<TStaticPlanet*>& list,
                                            Boolean keepEmpty)
{
    SPlanetFileHeader header;
    ReadCheckedHeader(file, header);
    // The bodies take their pictures from the file's resource part; a file
    // without one still gives its bodies.
    SInt16 pictureFile = file.GetResourceFileRef();
    // A body without a picture file carries 0, not -1; ReopenResources keeps to the same
    // convention.
    if (pictureFile == -1)
        pictureFile = 0;

    // The records are read from memory when there is room for them.
    const SInt32 restLength = file.GetLength() - file.GetMarker();
    // Running out of memory is no error here: block stays null and the records are read from the
    // file itself. The extra byte keeps the size above zero when no records follow.
    std::unique_ptr<UInt8[]> block(new (std::nothrow) UInt8[size_t(restLength) + 1]);
    std::unique_ptr<LBufferStream> buffer;
    if (block != nullptr) {
        file.ReadExactly(block.get(), restLength);
        buffer = std::make_unique<LBufferStream>(block.get(), restLength);
    }
    LStream& records = buffer != nullptr ? static_cast<LStream&>(*buffer) : file;

    const size_t firstNew = list.size();
    try {
        for (SInt32 number = 1; number <= header.fRecordCount; ++number) {
            // Offsets here count from the start of the buffer, or of the file when there is no
            // buffer. Only differences within the same stream are used, so both cases work alike.
            const SInt32 start = records.GetMarker();
            if (records.GetLength() - start < kPlanetRecordHeaderSize)
                RefuseFile(file, RecordText(number, header.fRecordCount) + " is cut short");
            const PlanetKind kind = records.ReadUInt8();
            // The kind is only peeked at, since ReadPlanetRecord reads the record from its first
            // byte. It is needed below to tell a deleted record, which rightly gives no body, from
            // a damaged one.
            records.MoveMarker(start, kStreamFromStart);
            TStaticPlanet* body = nullptr;
            try {
                body = ReadPlanetRecord(records, &file, pictureFile);
            } catch (ExceptionCode code) {
                // Other errors, such as a failed read, pass on with their own code, so LoadPlanets
                // can report them.
                if (code != err_BadPlanetRecord)
                    throw;
                RefuseFile(file, RecordText(number, header.fRecordCount) +
                                     " runs past the end of the file");
            }
            if (body == nullptr && kind < kDeletedPlanetKind)
                RefuseFile(file, RecordText(number, header.fRecordCount) + " (kind " +
                                     std::to_string(kind) + ") is damaged");
            if (body != nullptr || keepEmpty)
                list.push_back(body);
        }
    } catch (ExceptionCode) {
        // Takes out just this file's bodies; those that earlier files put in the list stay.
        DeleteBodies(list, firstNew);
        throw;
    }
}

// ---------------------------------------------------------------------------
// Linking

Boolean TPlanetDataInterface::LinkToParent(TPlanetNode* node, const std::vector<TPlanetNode*>& list)
{
    const SInt32 parentID = node->GetParentID();
    if (parentID == 0) {
        if (node->GetParent() != nullptr)
            node->SetParent(nullptr);
        return false;
    }
    for (TPlanetNode* entry : list) {
        if (entry == nullptr)
            continue;
        TPlanetNode* parent = entry->FindPlanetByID(parentID);
        if (parent == nullptr)
            continue;
        // A body named as its own parent, or as the parent of one of its
        // own parents, would close a loop in the tree: it drops out.
        Boolean loops = false;
        // Climbs from the found parent to the top. If A already hangs under B and B names A as its
        // parent, the climb from A reaches B, so B is left without a parent.
        for (TPlanetNode* above = parent; above != nullptr && !loops; above = above->GetParent())
            loops = (above == node);
        if (loops)
            break;
        if (parent != node->GetParent())
            node->SetParent(parent);
        return true;
    }
    if (node->GetParent() != nullptr)
        node->SetParent(nullptr);
    return true;
}

// Links every entry on the way, so the call builds the tree as well as finding its top. For bodies
// 1 (parent 0), 2 (parent 1) and 3 (parent 9, absent), 2 goes under 1, 3 stays loose and 1 is
// returned. Of several entries with parent 0 the last one wins; with none the result is null.
TPlanetNode* TPlanetDataInterface::FindRootNode(const std::vector<TPlanetNode*>& list)
{
    TPlanetNode* root = nullptr;
    for (TPlanetNode* entry : list) {
        if (entry != nullptr && !LinkToParent(entry, list))
            root = entry;
    }
    return root;
}

// ---------------------------------------------------------------------------
// Loading

Boolean TPlanetDataInterface::AddFileStream(LFileStream* file)
{
    // The frames of all records are checked now, so that a damaged file
    // counts as none from the start; their bodies are checked as they are
    // read.
    try {
        ScanFileForIDs(*file, 0, 0);
    } catch (ExceptionCode) {
        delete file;
        return false;
    }
    if (file->GetResourceFileRef() == -1) {
        // Opening a resource file makes it the current one, so the earlier choice is restored
        // below.
        const SInt16 savedFile = TbCurrentResourceFile();
        try {
            file->OpenResourceFile(kFileReadPermission);
        } catch (ExceptionCode error) {
            // None is a file without pictures; damaged ones are told of,
            // and the bodies are drawn without them.
            if (error != fnfErr)
                NoteDamagedDataFile(FileNameOfPath(FileName(*file)) + kResourcePartEnding,
                                    "its pictures could not be read (error " + std::to_string(error) + ")");
        }
        TbUseResourceFile(savedFile);
    }
    fFileStreams.push_back(file);
    return true;
}

Boolean TPlanetDataInterface::LoadPlanets()
{
    if (fFileStreams.empty()) {
        SignalString_("fFileStreams == NULL");
        return false;
    }
    std::vector<TStaticPlanet*> bodies;
    bodies.reserve(kExpectedBodyCount);
    std::vector<LFileStream*> refused;
    for (LFileStream* file : fFileStreams) {
        if (file == nullptr) {
            SignalString_("theFileStream == NULL");
            continue;
        }
        try {
            ReadPlanetStream(*file, bodies, false);
        } catch (ExceptionCode code) {
            if (code != err_BadPlanetFile)
                SignalString_(("Planet data file \"" + FileName(*file) + "\" could not be read (error " +
                               std::to_string(code) + ")")
                                  .c_str());
            // Only noted here, because erasing from fFileStreams would upset the loop running over
            // it.
            refused.push_back(file);
        }
    }
    // A refused file gave no body; it is let go, so that no body is ever
    // saved into it.
    for (LFileStream* file : refused) {
        fFileStreams.erase(std::find(fFileStreams.begin(), fFileStreams.end(), file));
        delete file;
    }
    // Linking waits until all files are read, since a user body's parent may lie in another file
    // than the body itself.
    const std::vector<TPlanetNode*> nodes(bodies.begin(), bodies.end());
    fStaticSun = static_cast<TStaticPlanet*>(FindRootNode(nodes));
    if (fStaticSun == nullptr)
        SignalString_("fStaticSun == NULL");
    // Without a root this deletes everything that was read: LinkToParent lets no loops arise, so
    // each body hangs under some body without a parent.
    DeleteDroppedBodies(bodies, fStaticSun);
    if (fStaticSun != nullptr) {
        std::vector<TPlanetNode*> tree;
        fStaticSun->CollectSubtree(tree);
        for (TPlanetNode* node : tree)
            static_cast<TStaticPlanet*>(node)->ComputeOrbitReach();
    }
    return fStaticSun != nullptr;
}

// The new tree is linked by the same id rules as the static one and is not kept here; the caller
// receives its root. Null when no static tree is loaded.
TDynamicPlanet* TPlanetDataInterface::BuildDynamicPlanets(TTime* time, TSituationModel* situation)
{
    if (fStaticSun == nullptr)
        return nullptr;
    std::vector<TDynamicPlanet*> bodies;
    bodies.reserve(kExpectedBodyCount);
    fStaticSun->BuildDynamicTree(bodies, time, situation);
    const std::vector<TPlanetNode*> nodes(bodies.begin(), bodies.end());
    return static_cast<TDynamicPlanet*>(FindRootNode(nodes));
}

// ---------------------------------------------------------------------------
// Saving and deleting user bodies

Boolean TPlanetDataInterface::HasUnsavedBodies() const
{
    return fStaticSun != nullptr && fStaticSun->NeedsSaving();
}

void TPlanetDataInterface::SaveBodyChanges()
{
    if (fStaticSun == nullptr)
        return;
    std::vector<TStaticPlanet*> deleteList;
    std::vector<TStaticPlanet*> saveList;
    fStaticSun->CollectChangedBodies(&deleteList, &saveList);
    try {
        // The first failure ends both loops and is shown once. Bodies not reached keep their
        // flags, and so does the one that failed, because flags are cleared only after a
        // successful write.
        for (TStaticPlanet* body : saveList)
            SaveBody(*body);
        for (TStaticPlanet* body : deleteList)
            DeleteBody(*body);
    } catch (ExceptionCode) {
        ShowSaveFailure();
    }
}

Boolean TPlanetDataInterface::FindFileHoldingBody(SInt32 id, SBodyPlace& outPlace)
{
    for (LFileStream* file : fFileStreams) {
        const SFileScan scan = ScanFileForIDs(*file, id, 0);
        if (scan.hasID) {
            outPlace = SBodyPlace{file, scan.idRecord};
            return true;
        }
    }
    return false;
}

// Chooses the place in this order: the record that already holds the body, the end of the parent's
// file if that is a user body file, the end of the first user body file, and last a new file the
// user names. A parent file with 12 records gives place 13. A body whose parent is in no file gets
// no place, so a new parent must be written before its children.
Boolean TPlanetDataInterface::FindFileForBody(const TStaticPlanet& body, SBodyPlace& outPlace)
{
    LFileStream* parentFile = nullptr;
    SInt32 parentFileCount = 0;
    for (LFileStream* file : fFileStreams) {
        const SFileScan scan = ScanFileForIDs(*file, body.GetID(), body.GetParentID());
        if (scan.hasID) {
            outPlace = SBodyPlace{file, scan.idRecord};
            return true;
        }
        if (scan.hasParent) {
            parentFile = file;
            parentFileCount = scan.recordCount;
        }
    }
    if (parentFile == nullptr)
        return false;
    if (IsUserBodyFile(*parentFile)) {
        outPlace = SBodyPlace{parentFile, parentFileCount + 1};
        return true;
    }
    for (LFileStream* file : fFileStreams) {
        if (IsUserBodyFile(*file)) {
            outPlace = SBodyPlace{file, RecordCountOf(*file) + 1};
            return true;
        }
    }
    LFileStream* file = CreateUserBodyFile();
    if (file == nullptr)
        return false;
    outPlace = SBodyPlace{file, 1};
    return true;
}

LFileStream* TPlanetDataInterface::CreateUserBodyFile()
{
    LFileDialog dialog;
    Str255 text;
    TbGetIndexedString(text, kUserBodyStrings, kUserBodySaveTitleItem);
    dialog.SetDialogTitle(text);
    dialog.SetFilterForType(kDataFileType);
    // The data folder: where the first planet data file, the built-in one,
    // was found.
    if (!fFileStreams.empty()) {
        const std::string first = FileName(*fFileStreams.front());
        Str255 folder;
        // Cuts at the last backslash, so "C:\Data\Planets" gives "C:\Data".
        CToPascalString(folder, first.substr(0, first.find_last_of('\\')).c_str());
        dialog.SetStartFolder(0, 0, folder);
    }
    TbGetIndexedString(text, kUserBodyStrings, kUserBodyFileNameItem);
    FileSpec spec;
    LString255 title;
    // Cancelling gives null; SaveBody then returns without writing and the body keeps its flags.
    if (!dialog.AskSaveFile(spec, title, text))
        return nullptr;

    // Replacing a planet data file in use would pull its records from
    // under the bodies read from it.
    const std::string path = TbFileSpecPath(spec);
    for (LFileStream* file : fFileStreams) {
        if (SamePath(FileName(*file), path)) {
            SignalString_(("\"" + path + "\" is a planet data file in use").c_str());
            Throw_(dupFNErr);
        }
    }
    auto file = std::make_unique<LFileStream>(spec);
    const OSErr err = TbCreateFile(&spec, kProgramCreator, kDataFileType, 0);
    // An existing file is no error, as the user may have picked one to replace; it is emptied
    // below.
    if (err != noErr && err != dupFNErr)
        Throw_(err);
    file->OpenDataFile(kFileReadWritePermission);
    file->ChangeLength(0);   // the user chose to replace what was there
    WritePlanetFileHeader(*file, SPlanetFileHeader{});
    // Reopened read-only, the state in which the other files rest between writes.
    file->CloseDataFile();
    file->OpenDataFile(kFileReadPermission);
    // Released before the call because AddFileStream deletes the stream itself if it refuses it;
    // still owned here, it would be deleted twice.
    LFileStream* added = file.release();
    if (!AddFileStream(added))
        Throw_(err_BadPlanetFile);
    return added;
}

void TPlanetDataInterface::SaveBody(TStaticPlanet& body)
{
    SBodyPlace place;
    if (!FindFileForBody(body, place))
        return;
    LFileStream& file = *place.fFile;
    if (!body.fChanged && !body.fPicturesChanged) {
        SignalString_("!(inPlanetToSave->fSavePictsToDisk || inPlanetToSave->fSaveToDisk)");
        return;
    }
    if (body.fChanged) {
        // Made before the file is opened for writing, so the return to read-only is tried even
        // when that opening fails.
        TReadOnlyAgain again([this, &file] { ReopenData(file, kFileReadPermission); });
        ReopenData(file, kFileReadWritePermission);
        WriteBodyRecord(file, body, place.fRecord);
        // Reached only when the write did not throw, so a failed body stays flagged for the next
        // save.
        body.fChanged = false;
    }
    if (body.fPicturesChanged) {
        TReadOnlyAgain again([this, &file] { ReopenResources(file, kFileReadPermission, false); });
        // May create the resource part, since a user body file starts out without one.
        ReopenResources(file, kFileReadWritePermission, true);
        SaveBodyPictures(file, body);
        body.fPicturesChanged = false;
    }
}

void TPlanetDataInterface::SaveBodyPictures(LFileStream& file, TStaticPlanet& body)
{
    const SInt16 temporary = TStaticPlanet::GetOpenTemporaryPictFileRef();
    if (temporary == -1) {
        SignalString_("!(TStaticPlanet::sTemporaryPictFile)");
        return;
    }
    // A body's three pictures share one base id and differ by a fixed offset. Only those pasted
    // are copied; the others in the file are left alone.
    const struct {
        Boolean pasted;
        SInt16 offset;
    } pictures[] = {
        {body.fMapPasted, 0},
        {body.fSurfacePasted, kSurfacePictureOffset},
        {body.fAtmospherePasted, kAtmospherePictureOffset},
    };
    for (const auto& picture : pictures) {
        if (picture.pasted)
            CopyBodyPicture(temporary, file.GetResourceFileRef(),
                            SInt16(body.fPictureID + picture.offset));
    }
}

// Marks the records of the whole subtree, children first, because a body left in a file without
// its parent would drop out at the next load. The bodies in memory are not deleted here.
void TPlanetDataInterface::DeleteBody(TStaticPlanet& body)
{
    // A copy: the children stay in the tree, but deleting may reopen files.
    const std::vector<TPlanetNode*> children = body.GetChildren();
    for (TPlanetNode* child : children)
        DeleteBody(*static_cast<TStaticPlanet*>(child));
    SBodyPlace place;
    if (!FindFileHoldingBody(body.GetID(), place)) {
        body.fMarkedForDeletion = false;   // never saved: nothing to delete
        return;
    }
    LFileStream& file = *place.fFile;
    {
        TReadOnlyAgain again([this, &file] { ReopenData(file, kFileReadPermission); });
        ReopenData(file, kFileReadWritePermission);
        MarkRecordDeleted(file, place.fRecord);
    }
    {
        TReadOnlyAgain again([this, &file] { ReopenResources(file, kFileReadPermission, false); });
        // Creates nothing: a file without a resource part has no pictures to remove, and the
        // reference is then -1.
        ReopenResources(file, kFileReadWritePermission, false);
        const SInt16 resources = file.GetResourceFileRef();
        if (resources != -1) {
            const SInt16 savedFile = TbCurrentResourceFile();
            try {
                for (SInt16 offset : {SInt16(0), kSurfacePictureOffset, kAtmospherePictureOffset})
                    RemovePicture(resources, SInt16(body.fPictureID + offset));
            } catch (ExceptionCode) {
                TbUseResourceFile(savedFile);
                throw;
            }
            TbUseResourceFile(savedFile);
        }
    }
    body.fMarkedForDeletion = false;
}

void TPlanetDataInterface::WriteBodyRecord(LFileStream& file, TStaticPlanet& body, SInt32 recordNumber)
{
    const std::vector<UInt8> record = UserBodyRecordBytes(body);
    // Without the frame, to compare with the length stored in a record.
    const SInt32 newLength = SInt32(record.size()) - kPlanetRecordHeaderSize;
    SPlanetFileHeader header;
    ReadCheckedHeader(file, header);
    // One above the count is valid and means appending.
    if (recordNumber < 1 || recordNumber > header.fRecordCount + 1) {
        SignalString_(("No " + RecordText(recordNumber, header.fRecordCount) + " in \"" +
                       FileName(file) + "\"")
                          .c_str());
        Throw_(paramErr);
    }
    SInt32 appendAt = recordNumber;
    if (recordNumber <= header.fRecordCount) {
        MoveToRecord(file, header, recordNumber);
        const SRecordFrame frame = ReadRecordFrame(file, recordNumber, header.fRecordCount);
        // With equal length the record is overwritten in place, and neither the count nor any
        // other record changes.
        if (frame.length == newLength) {
            file.MoveMarker(frame.start, kStreamFromStart);
            file.WriteExactly(record.data(), SInt32(record.size()));
            return;
        }
        // Another length would overwrite the records behind it: the old
        // record is given up and the body appended.
        MarkRecordDeleted(file, recordNumber);
        // If record 3 of 5 grows, it is marked deleted, the body becomes record 6 and the count
        // turns to 6. The old record keeps its length, so later walks still step over it.
        appendAt = header.fRecordCount + 1;
    }
    // The end is found by walking the frames, not by the file's length, so bytes left behind the
    // last counted record by a failed write are overwritten.
    MoveToRecord(file, header, appendAt);
    file.WriteExactly(record.data(), SInt32(record.size()));
    // The count last, so that a record cut short by a full disk is never
    // counted.
    header.fRecordCount = appendAt;
    WritePlanetFileHeader(file, header);
    // Raises a write error here, before SaveBody clears the body's flag.
    file.ThrowIfFailed();
}

void TPlanetDataInterface::MarkRecordDeleted(LFileStream& file, SInt32 recordNumber)
{
    SPlanetFileHeader header;
    ReadCheckedHeader(file, header);
    if (recordNumber < 1 || recordNumber > header.fRecordCount) {
        SignalString_(("No " + RecordText(recordNumber, header.fRecordCount) + " in \"" +
                       FileName(file) + "\"")
                          .c_str());
        Throw_(paramErr);
    }
    MoveToRecord(file, header, recordNumber);
    // Checks the frame and leaves the marker behind it; stepping back by the frame's size lands on
    // the kind byte. That one byte is all that changes, so the records behind it keep their
    // places.
    ReadRecordFrame(file, recordNumber, header.fRecordCount);
    file.MoveMarker(-kPlanetRecordHeaderSize, kStreamFromMarker);
    file.WriteUInt8(kDeletedPlanetKind);
    file.ThrowIfFailed();
}

void TPlanetDataInterface::ShowSaveFailure()
{
    UModalDialogs::ShowLayoutDialog(kSaveFailedDialog);
}

// ---------------------------------------------------------------------------
// Reopening

void TPlanetDataInterface::ReopenData(LFileStream& file, SInt8 permission)
{
    file.CloseDataFile();
    file.OpenDataFile(permission);
}

// Bodies remember their picture file by reference number, and a reopened file may get another one,
// so every body in the tree with the old number is moved to the new. When opening fails and create
// is false, the file is left without a resource part and no error is thrown.
void TPlanetDataInterface::ReopenResources(LFileStream& file, SInt8 permission, Boolean create)
{
    const SInt16 savedFile = TbCurrentResourceFile();
    const SInt16 oldRef = file.GetResourceFileRef();
    file.CloseResourceFile();
    try {
        file.OpenResourceFile(permission);
    } catch (ExceptionCode) {
        if (create) {
            FileSpec spec;
            const OSErr err = MakeFileSpecFromPath(FileName(file) + kResourcePartEnding, spec);
            // Not found is expected, since the file is about to be created.
            if (err != noErr && err != fnfErr)
                Throw_(err);
            ThrowIfOSErr_(TbCreateResourceFile(&spec, kProgramCreator, kDataFileType, 0));
            file.OpenResourceFile(permission);
        }
    }
    const SInt16 newRef = file.GetResourceFileRef();
    if (oldRef != -1 && newRef != oldRef && fStaticSun != nullptr) {
        std::vector<TPlanetNode*> tree;
        fStaticSun->CollectSubtree(tree);
        for (TPlanetNode* node : tree) {
            auto* body = static_cast<TStaticPlanet*>(node);
            // If the file had reference 7 and now has 9, bodies with 7 get 9; if it could not be
            // reopened they get 0, for no picture file.
            if (body->fPictureFile == oldRef)
                body->fPictureFile = newRef == -1 ? 0 : newRef;
        }
    }
    // If the file just closed was the current one, its old number is no longer valid, so the new
    // one is selected in its place.
    TbUseResourceFile(savedFile == oldRef ? (newRef == -1 ? 0 : newRef) : savedFile);
}
