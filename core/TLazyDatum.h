// A run of bytes of an open data file, read into a handle the first time it
// is wanted (the term tables of the planet data are loaded this way).
#pragma once

#include "toolbox/ToolboxTypes.h"

class LFile;

class TLazyDatum {
public:
    // file's data part must be open for as long as the datum may load.
    TLazyDatum(LFile* file, SInt32 offset, SInt32 length);
    ~TLazyDatum();
    TLazyDatum(const TLazyDatum&) = delete;
    TLazyDatum& operator=(const TLazyDatum&) = delete;

    // Loads the bytes unless the handle holds them already (it is locked
    // once loaded). outLoadedAfresh tells whether they were loaded since the
    // owner last cleared the flag, so the owner converts them only once.
    // File and memory errors are thrown, leaving the datum unloaded.
    void LoadLazyDatum(Boolean& outLoadedAfresh);
    void ClearLoadedFlag() { fLoaded = false; }

    Handle GetDatumHandle() const { return fHandle; }
    SInt32 GetLength() const { return fLength; }

private:
    void ReadInto(Handle handle);

    Handle fHandle = nullptr;
    LFile* fFile;
    SInt32 fOffset;
    SInt32 fLength;
    Boolean fLoaded = false;
};
