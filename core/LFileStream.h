// A file and a stream over its data part in one object: typed reads and
// writes go straight to the open data part. The marker is the file position
// and the length the file length, both asked of the file system on every
// call, so several views of one open file never disagree.
#pragma once

#include "core/LFile.h"
#include "core/LStream.h"

class LFileStream : public LFile, public LStream {
public:
    // Built closed: open (or create, then open) the data part to stream.
    explicit LFileStream(const FileSpec& spec);
    // The file part closes what is still open.
    ~LFileStream() override;

    // Position and length errors are thrown. Origin 2 counts back from the
    // end, as in every stream; nothing is clamped: a position before the
    // start throws and leaves the marker, one beyond the end throws and
    // leaves the marker at the end.
    void MoveMarker(SInt32 offset, UInt8 origin) override;
    SInt32 GetMarker() const override;
    void ChangeLength(SInt32 length) override;
    SInt32 GetLength() const override;

    // Read and write errors are answered, not thrown, with count cut to the
    // bytes moved; the typed operations of LStream report short counts.
    OSErr PutBytes(const void* buffer, SInt32& count) override;
    OSErr GetBytes(void* buffer, SInt32& count) override;
};
