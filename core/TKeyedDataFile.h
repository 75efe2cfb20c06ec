// The program's store of small records that outlive a run (preferences,
// window positions, location lists). Each record, a datum, is a run of bytes
// named by a four-character code and a number.
//
// File layout, every number a big-endian signed 32-bit integer:
//   magic 0x0BD16A6D, version (1; version 0 files lack the next word),
//   0, 0, datum count (0 to 9999),
//   one 28-byte index entry per datum: key code, key number, offset of the
//   datum from the start of the file, length, three zeros,
//   then the datums, back to back in index order.
//
// The file is read when the object is built, datums are replaced in memory,
// and the whole file is written again when the object is destroyed.
#pragma once

#include "core/LFileStream.h"
#include "core/TGrowableStream.h"
#include "core/UDebugging.h"

#include <memory>
#include <string>
#include <vector>

constexpr SInt32 kKeyedDataFileMagic = 0x0BD16A6D;
constexpr SInt32 kKeyedDataFileVersion = 1;
constexpr SInt32 kMaxKeyedDatums = 9999;
constexpr SInt32 kKeyedHeaderSize = 20;
constexpr SInt32 kKeyedEntrySize = 28;
// The length of a datum being written in this run: its stream knows it.
constexpr SInt32 kUnknownDatumLength = -9999;

// Thrown when a file is not a sound keyed data file (wrong magic, a count or
// an index entry that does not fit the file). Such a file is never written.
constexpr ExceptionCode err_NotKeyedDataFile = 0x6B644266;   // 'kdBf'

struct TDatumEntry {
    OSType keyCode;
    SInt32 keyNumber;
    LStream* source;      // where the datum's bytes are read from when saving
    SInt32 offset;        // in source
    SInt32 length;        // kUnknownDatumLength: source's length
    SInt32 reserved[3];
};

class TKeyedDataFile : public LFileStream {
public:
    // Opens the file, or creates it empty when there is none. A file that
    // fails the checks is refused with err_NotKeyedDataFile.
    explicit TKeyedDataFile(const FileSpec& spec);
    // Saves the file, unless CancelSaveOnClose was called. A save that
    // fails is reported and leaves the file as it was.
    ~TKeyedDataFile() override;

    // The stream holding the datum, with the datum's offset and length in it
    // (kUnknownDatumLength for a datum being written); nil when there is
    // none. The caller moves the stream's marker to the offset and reads.
    LStream* FindDatum(OSType keyCode, SInt32 keyNumber, SInt32& outOffset, SInt32& outLength);
    // An empty stream that becomes the datum's new contents; nil when no
    // memory could be had for a new datum. The stream belongs to this file
    // and lives as long as it.
    TGrowableStream* OpenDatumForWrite(OSType keyCode, SInt32 keyNumber);
    void CancelSaveOnClose() { fSaveOnClose = false; }

protected:
    // Writes the whole file anew; the error that stopped it, else noErr.
    ExceptionCode Save();

    std::vector<TDatumEntry> fEntries;
    SInt32 fNumDatums = 0;
    SInt32 fFileVersion = kKeyedDataFileVersion;
    Boolean fSaveOnClose = true;

private:
    void OpenOrCreate();
    void CreateEmptyFile();
    void ReadIndex();
    [[noreturn]] void Refuse(const char* problem);
    void AttachStream(TDatumEntry& entry, SInt32 capacity);
    std::vector<UInt8> DatumBytes(const TDatumEntry& entry);

    std::vector<std::unique_ptr<TGrowableStream>> fWriteStreams;
};

// Swaps the contents of two closed files beside each other: 0, or the error
// of the step that failed, after which each file holds what it held before
// (nothing is ever deleted; see SwapFiles).
OSErr ExchangeFileContents(const FileSpec& specA, const FileSpec& specB);
