// The frame compressor of a movie recording: one at a time, reachable
// through sSingleInstance while a recording runs. It turns a rectangle of
// an offscreen pixel map into one frame of the movie's sequence. Frames are
// kept as the rectangle's rows, uncompressed, in the map's own format; the
// image description records that format and the frame size.
#pragma once

#include "toolbox/TbDrawingTypes.h"

class UCompression {
public:
    // A second compressor while one exists is reported and leaves the first
    // as the single instance.
    UCompression();
    virtual ~UCompression();
    UCompression(const UCompression&) = delete;
    UCompression& operator=(const UCompression&) = delete;

    // The map and its pixels exist and the rectangle is not empty.
    static Boolean IsValidSource(PixMapHandle pixels, const QDRect* rect);
    // Throws 1 for an invalid source; the image description is made for the
    // rectangle and the map's format.
    void BeginSequence(PixMapHandle pixels, const QDRect* rect);
    // One frame of the rectangle (the part inside the map) into a new handle
    // the caller owns; false, with nothing made, for an invalid source.
    Boolean CompressFrame(PixMapHandle pixels, const QDRect* rect, Handle* outData, SInt32* outSize,
                          SInt16* outSyncFlags);
    void EndSequence();

    Handle GetImageDescription() const { return fImageDescription; }

    static UCompression* sSingleInstance;

private:
    Boolean fSequenceStarted = false;
    Handle fImageDescription = nullptr;   // owned, only within a sequence
};

// The image description of a sequence: what a movie reader needs to show
// its frames.
struct SFrameDescription {
    SInt16 width;
    SInt16 height;
    SInt16 pixelSize;
    OSType pixelFormat;
};
