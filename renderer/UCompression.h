// The frame compressor of a movie recording: one at a time, reachable
// through sSingleInstance while a recording runs. It turns a rectangle of
// an offscreen pixel map into one compressed frame of the movie's sequence,
// with the codec, quality and key-frame interval of its settings, and adds
// it to the movie's media while the view goes on drawing. The
// settings come from the application's stored block when there is one and
// go back into it when the compressor is deleted.
#pragma once

#include "renderer/MovieSettings.h"
#include "toolbox/TbDrawingTypes.h"
#include "toolbox/TbFrameQueue.h"
#include "toolbox/TbMovies.h"

#include <memory>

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
    // One frame of the rectangle as a sample of the media, counted in it at
    // once and compressed and written while the caller goes on (see
    // TbFrameQueue), with kMediaSampleNotSync unless it is a key frame. No
    // frame, and no failure, for an invalid source. The error of the media,
    // or of an earlier frame; throws when the frame cannot be copied. Lent,
    // the pixels are copied later, and must stay until ReclaimFrame.
    OSErr RecordFrame(PixMapHandle pixels, const QDRect* rect, Media media, TimeValue duration,
                      Boolean lend = false);
    // Returns once the frame lent last has been copied.
    void ReclaimFrame();
    // Waits until the frames recorded are in their media and ends the
    // sequence; the failure of a frame that RecordFrame has not answered.
    OSErr FinishFrames();
    void EndSequence() { FinishFrames(); }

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
    Handle fImageDescription = nullptr;   // owned, only within a sequence
    SMovieSettings fSettings;
    std::unique_ptr<TbFrameQueue> fFrames;   // only within a sequence
};
