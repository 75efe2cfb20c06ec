/*
 * Stores many datums in one file, each found by a code and a number, behind a header and an index.
 * Opening reads only the header and index, and each entry then names a source stream: the file
 * itself for a stored datum, or a memory stream once the datum is opened for writing. Save gathers
 * every datum from its source, lays out a new file with fresh offsets and replaces the old one
 * whole. The data file therefore has to stay open until Save has read the datums it still holds.
 */
#include "core/TKeyedDataFile.h"

#include "core/w_UAtomicFile.h"
#include "toolbox/TbByteOrder.h"
#include "toolbox/Toolbox.h"

#include <new>
#include <span>

namespace {

constexpr SInt32 kVersion0HeaderSize = 16;
constexpr SInt32 kNewDatumCapacity = 500;
constexpr SInt32 kRewriteSlack = 10;
constexpr SInt32 kLargeDatum = 200000;
constexpr OSType kUnknownFileType = FourCharCode("????");

SInt32 GetInt32(const UInt8* at)
{
    return TbBigEndian::ReadS32(at);
}

void PutInt32(std::vector<UInt8>& out, SInt32 value)
{
    out.resize(out.size() + 4);
    TbBigEndian::WriteS32(out.data() + out.size() - 4, value);
}

// Five values of four bytes, 20 bytes in all; the fourth is the one ReadIndex expects to be 0 and
// the last is the datum count.
void PutHeader(std::vector<UInt8>& out, SInt32 count)
{
    PutInt32(out, kKeyedDataFileMagic);
    PutInt32(out, kKeyedDataFileVersion);
    PutInt32(out, 0);
    PutInt32(out, 0);
    PutInt32(out, count);
}

// The offset and length come from the caller because Save gives the datum a new place, while the
// entry still describes the old one.
void PutEntry(std::vector<UInt8>& out, const TDatumEntry& entry, SInt32 offset, SInt32 length)
{
    PutInt32(out, SInt32(entry.keyCode));
    PutInt32(out, entry.keyNumber);
    PutInt32(out, offset);
    PutInt32(out, length);
    for (int i = 0; i < 3; ++i)
        PutInt32(out, 0);
}

bool SameKeys(const TDatumEntry& entry, OSType keyCode, SInt32 keyNumber)
{
    return entry.keyCode == keyCode && entry.keyNumber == keyNumber;
}

} // namespace

TKeyedDataFile::TKeyedDataFile(const FileSpec& spec) : LFileStream(spec)
{
    OpenOrCreate();
    ReadIndex();
}

TKeyedDataFile::~TKeyedDataFile()
{
    if (!fSaveOnClose)
        return;
    // Save answers its errors as a code, which a destructor can report but could not throw.
    const ExceptionCode err = Save();
    if (err != noErr) {
        const std::string message = "The keyed data file could not be saved (error " +
                                    std::to_string(err) + ") and keeps its previous contents: " +
                                    TbFileSpecPath(mFileSpec);
        SignalString_(message.c_str());
    }
}

// ---------------------------------------------------------------------------
// Reading

void TKeyedDataFile::OpenOrCreate()
{
    try {
        OpenDataFile(kFileReadPermission);
        return;
    } catch (ExceptionCode code) {
        // Only a file that is not there is made anew; any other failure is
        // the caller's to see, and a file that exists is never replaced.
        if (code != fnfErr || IsResourceFileName(TbFileSpecPath(mFileSpec)))
            throw;
    }
    CreateEmptyFile();
    OpenDataFile(kFileReadPermission);
}

void TKeyedDataFile::CreateEmptyFile()
{
    CreateDataFile(kProgramCreator, kUnknownFileType, -1);
    try {
        OpenDataFile(kFileReadWritePermission);
        std::vector<UInt8> header;
        PutHeader(header, 0);
        WriteExactly(header.data(), SInt32(header.size()));
        CloseDataFile();
    } catch (ExceptionCode) {
        // A half-made file would be refused at every later start.
        try {
            CloseDataFile();
        } catch (ExceptionCode) {
        }
        (void)TbDeleteFile(&mFileSpec);
        throw;
    }
}

void TKeyedDataFile::Refuse(const char* problem)
{
    const std::string message =
        std::string("Not a keyed data file (") + problem + "): " + TbFileSpecPath(mFileSpec);
    SignalString_(message.c_str());
    // The checks in ReadIndex rely on Refuse never returning.
    Throw_(err_NotKeyedDataFile);
}

void TKeyedDataFile::ReadIndex()
{
    const SInt32 fileLength = GetLength();
    UInt8 header[kKeyedHeaderSize] = {};
    const SInt32 headerBytes = fileLength < kKeyedHeaderSize ? fileLength : kKeyedHeaderSize;
    MoveMarker(0, kStreamFromStart);
    ReadExactly(header, headerBytes);
    if (headerBytes < 4 || GetInt32(header) != kKeyedDataFileMagic)
        Refuse("wrong magic number");

    fFileVersion = GetInt32(header + 4);
    SignalIfNot_(fFileVersion < 2);
    const SInt32 headerSize = fFileVersion > 0 ? kKeyedHeaderSize : kVersion0HeaderSize;
    if (headerBytes < headerSize)
        Refuse("header cut short");
    // The last two header values are found from the end of the header, so the same lines serve
    // both layouts: in the 16-byte header they lie at 8 and 12.
    const SInt32 dataValue = GetInt32(header + headerSize - 8);
    SignalIfNot_(dataValue == 0);
    const SInt32 count = GetInt32(header + headerSize - 4);
    if (count < 0 || count > kMaxKeyedDatums)
        Refuse(("datum count " + std::to_string(count) + " outside 0 to 9999").c_str());
    // Checked before the index block is made, so a false count cannot ask for more memory than the
    // file has bytes.
    if (SInt64(headerSize) + SInt64(count) * kKeyedEntrySize > fileLength)
        Refuse("index runs past the end of the file");

    std::vector<UInt8> index(size_t(count) * kKeyedEntrySize);
    MoveMarker(headerSize, kStreamFromStart);
    ReadExactly(index.data(), SInt32(index.size()));
    std::vector<TDatumEntry> entries;
    entries.reserve(size_t(count));
    for (SInt32 i = 0; i < count; ++i) {
        const UInt8* at = index.data() + size_t(i) * kKeyedEntrySize;
        TDatumEntry entry{UInt32(GetInt32(at)), GetInt32(at + 4), this, GetInt32(at + 8),
                          GetInt32(at + 12), {GetInt32(at + 16), GetInt32(at + 20), GetInt32(at + 24)}};
        if (entry.offset < 0 || entry.length < 0 || SInt64(entry.offset) + entry.length > fileLength)
            Refuse(("index entry " + std::to_string(i + 1) + " lies outside the file").c_str());
        entries.push_back(entry);
    }
    // Handed over only once every entry has passed, so a refused file leaves no partial index.
    fEntries = std::move(entries);
    fNumDatums = count;
}

// ---------------------------------------------------------------------------
// Datums

LStream* TKeyedDataFile::FindDatum(OSType keyCode, SInt32 keyNumber, SInt32& outOffset,
                                   SInt32& outLength)
{
    // The first match wins if the index holds a key twice. For a datum opened for writing the
    // length answered is kUnknownDatumLength, not a byte count.
    for (const TDatumEntry& entry : fEntries) {
        if (SameKeys(entry, keyCode, keyNumber)) {
            outOffset = entry.offset;
            outLength = entry.length;
            return entry.source;
        }
    }
    outOffset = 0;
    outLength = 0;
    return nullptr;
}

void TKeyedDataFile::AttachStream(TDatumEntry& entry, SInt32 capacity)
{
    std::unique_ptr<TGrowableStream> stream;
    // Both steps that can run out of memory come before the entry is touched, so a failure leaves
    // it with its old source. Streams attached earlier stay in fWriteStreams, so a pointer handed
    // out before remains valid.
    try {
        stream = std::make_unique<TGrowableStream>(capacity);
        fWriteStreams.reserve(fWriteStreams.size() + 1);
    } catch (std::bad_alloc&) {
        Throw_(err_NilPointer);
    }
    entry.source = stream.get();
    entry.offset = stream->GetMarker();
    // The writer is still to fill the stream; DatumBytes asks it for its length at save time.
    entry.length = kUnknownDatumLength;
    fWriteStreams.push_back(std::move(stream));   // room was made above
}

TGrowableStream* TKeyedDataFile::OpenDatumForWrite(OSType keyCode, SInt32 keyNumber)
{
    for (TDatumEntry& entry : fEntries) {
        if (SameKeys(entry, keyCode, keyNumber)) {
            const SInt32 capacity = entry.length == kUnknownDatumLength ? kNewDatumCapacity : entry.length;
            // A stored datum of 300 bytes gets a stream that grows by 310, enough to rewrite it at
            // that size in one step. A failure here is thrown, while one for a new datum answers
            // null.
            AttachStream(entry, capacity + kRewriteSlack);
            return static_cast<TGrowableStream*>(entry.source);
        }
    }
    // One more would make a file that no reader accepts.
    if (fNumDatums >= kMaxKeyedDatums) {
        SignalIfNot_(fNumDatums < kMaxKeyedDatums);
        return nullptr;
    }
    try {
        fEntries.reserve(fEntries.size() + 1);
    } catch (std::bad_alloc&) {
        return nullptr;
    }
    fEntries.push_back(TDatumEntry{keyCode, keyNumber, nullptr, 0, 0, {0, 0, 0}});
    try {
        AttachStream(fEntries.back(), kNewDatumCapacity);
    } catch (ExceptionCode) {
        // An entry left without a source would make every later Save fail with paramErr.
        fEntries.pop_back();
        return nullptr;
    }
    ++fNumDatums;
    return static_cast<TGrowableStream*>(fEntries.back().source);
}

// ---------------------------------------------------------------------------
// Saving

std::vector<UInt8> TKeyedDataFile::DatumBytes(const TDatumEntry& entry)
{
    if (entry.source == nullptr)
        Throw_(paramErr);
    const SInt32 dataLength = entry.length == kUnknownDatumLength ? entry.source->GetLength() : entry.length;
    if (dataLength < 0)
        Throw_(paramErr);
    SignalIfNot_(dataLength < kLargeDatum);
    std::vector<UInt8> bytes(static_cast<size_t>(dataLength));
    // This moves the source's own marker, so whoever was reading or writing there has to set it
    // again.
    entry.source->MoveMarker(entry.offset, kStreamFromStart);
    SInt32 count = dataLength;
    const OSErr err = entry.source->GetBytes(bytes.data(), count);
    if (err != noErr || count != dataLength)
        Throw_(err != noErr ? err : err_StreamRead);
    return bytes;
}

ExceptionCode TKeyedDataFile::Save()
{
    try {
        // Everything is read and checked before anything is written.
        std::vector<std::vector<UInt8>> datums;
        datums.reserve(fEntries.size());
        // The first datum starts right behind the header and index: with three entries of 28 bytes
        // that is 20 + 84 = 104.
        SInt64 offset = kKeyedHeaderSize + SInt64(fEntries.size()) * kKeyedEntrySize;
        std::vector<UInt8> head;
        PutHeader(head, SInt32(fEntries.size()));
        for (const TDatumEntry& entry : fEntries) {
            datums.push_back(DatumBytes(entry));
            const SInt64 length = SInt64(datums.back().size());
            // Offsets are stored as signed 32-bit values, and this limit also keeps the two casts
            // below exact.
            if (offset + length > 0x7FFFFFFF)
                Throw_(fsDataTooBigErr);
            PutEntry(head, entry, SInt32(offset), SInt32(length));
            offset += length;
        }
        // The spans only point into head and datums, which are complete by now; growing head or
        // changing a datum later could leave them dangling.
        std::vector<std::span<const UInt8>> pieces;
        pieces.reserve(datums.size() + 1);
        pieces.emplace_back(head);
        for (const auto& datum : datums)
            pieces.emplace_back(datum);

        const std::string path = TbFileSpecPath(mFileSpec);
        // An error before this point leaves the file open; a failed replacement after it leaves it
        // closed.
        CloseDataFile();   // the file is about to be replaced under its name
        return ReplaceFileContents(path, pieces);
    } catch (ExceptionCode code) {
        return code;
    } catch (std::bad_alloc&) {
        return memFullErr;
    }
}

OSErr ExchangeFileContents(const FileSpec& specA, const FileSpec& specB)
{
    return SwapFiles(TbFileSpecPath(specA), TbFileSpecPath(specB));
}
