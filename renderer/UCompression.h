// The frame compressor of a movie recording: one at a time, reachable
// through sSingleInstance while a recording runs. It turns a rectangle of
// an offscreen pixel map into one compressed frame of the movie's sequence,
// with the codec, quality and key-frame interval of its settings. The
// settings come from the application's stored block when there is one and
// go back into it when the compressor is deleted.
#pragma once

#include "renderer/MovieSettings.h"
#include "toolbox/TbDrawingTypes.h"
#include "toolbox/TbFrameCodec.h"
#include "toolbox/TbRgbFrame.h"

#include <memory>
#include <vector>

class UCompression {
public:
    // A second compressor while one exists is reported and leaves the first
    // as the single instance.
    UCompression();
    virtual ~UCompression();
    UCompression(const UCompression&) = delete;
    UCompression& operator=(const UCompression&) = delete;

    // The settings dialog; true when the user accepted it, which makes its
    // choice the compressor's settings.
    Boolean RequestSettings();

    // The map and its pixels exist and the rectangle is not empty.
    static Boolean IsValidSource(PixMapHandle pixels, const QDRect* rect);
    // Throws 1 for an invalid source; the codec and the image description
    // are made for the rectangle's size.
    void BeginSequence(PixMapHandle pixels, const QDRect* rect);
    // One frame of the rectangle, with kMediaSampleNotSync in the flags
    // unless it is a key frame; false, with nothing made, for an invalid
    // source. The bytes are the compressor's own, holding the frame until
    // the next one: a frame of a large view is megabytes, and a fresh block
    // for each would be fresh pages for the system to find each time, a
    // copy of it a pass over megabytes more.
    Boolean CompressFrame(PixMapHandle pixels, const QDRect* rect, const UInt8** outData, SInt32* outSize,
                          SInt16* outSyncFlags);
    void EndSequence();

    // The movie's frames per second.
    double GetFrameRate() const { return fSettings.framesPerSecond; }
    const SMovieSettings& GetSettings() const { return fSettings; }
    // Unusable settings are refused (false); a running sequence keeps the
    // codec it began with.
    Boolean SetSettings(const SMovieSettings& settings);
    Handle GetImageDescription() const { return fImageDescription; }

    // Whether the application keeps settings from an earlier compressor.
    static Boolean HasStoredSettings();

    static UCompression* sSingleInstance;
    // Where the application keeps the settings between compressors (a
    // block of MakeMovieSettingsBlock, or nil); nil when nothing keeps them.
    static Handle* sStoredSettings;

private:
    Boolean fSequenceStarted = false;
    Handle fImageDescription = nullptr;   // owned, only within a sequence
    SMovieSettings fSettings;
    std::unique_ptr<TbFrameCodec> fCodec;   // only within a sequence
    SInt32 fFrameNumber = 0;
    TbRgbFrame fFrame;
    std::vector<std::uint8_t> fSample;   // the last frame's
};
