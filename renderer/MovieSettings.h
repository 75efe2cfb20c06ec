// What a movie recording is compressed with: the codec, its quality, the
// frame rate the movie plays at and how often a key frame comes. Kept
// between runs as an opaque block of the preferences (behind its 'WN32'
// tag): a version byte, the codec, the quality, the rate in 16.16 and the
// key-frame interval, big-endian. A block that cannot be read, of another
// version or with a value out of range gives the defaults.
#pragma once

#include "toolbox/TbFrameCodec.h"
#include "toolbox/ToolboxTypes.h"

struct SMovieSettings {
    OSType codec = kAnimationCodec;
    SInt16 quality = 75;   // 0 to kBestQuality
    double framesPerSecond = 15.0;
    SInt16 keyFrameInterval = 30;   // frames from one key frame to the next

    bool operator==(const SMovieSettings&) const = default;
};

constexpr UInt8 kMovieSettingsVersion = 1;
constexpr double kFewestFramesPerSecond = 1.0;
constexpr double kMostFramesPerSecond = 60.0;
constexpr SInt16 kLongestKeyFrameInterval = 1000;

// The settings of the block (nil or unreadable: the defaults).
SMovieSettings ReadMovieSettingsBlock(Handle block);
// A new block holding the settings; the caller owns it.
Handle MakeMovieSettingsBlock(const SMovieSettings& settings);
// Whether each value is one the recording can use.
bool AreUsableMovieSettings(const SMovieSettings& settings);
