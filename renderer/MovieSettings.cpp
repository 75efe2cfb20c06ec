/*
 * Packs movie settings into a 13-byte preferences block and unpacks them again. Reading ends in
 * the same range check that is offered to callers, so what it returns is either a block that
 * passed whole or the defaults.
 */
#include "renderer/MovieSettings.h"

#include "toolbox/TbByteOrder.h"
#include "toolbox/TbMemory.h"

#include <cmath>

namespace {

constexpr SInt32 kBlockSize = 13;
constexpr double kFixedOne = 65536.0;

} // namespace

bool AreUsableMovieSettings(const SMovieSettings& s)
{
    // The codec is tested by making one at this quality; a null result rejects it.
    return TbMakeFrameCodec(s.codec, s.quality) != nullptr && s.quality >= 0 && s.quality <= kBestQuality
           && s.framesPerSecond >= kFewestFramesPerSecond && s.framesPerSecond <= kMostFramesPerSecond
           && s.keyFrameInterval >= 1 && s.keyFrameInterval <= kLongestKeyFrameInterval;
}

SMovieSettings ReadMovieSettingsBlock(Handle block)
{
    // A longer block is accepted and its extra bytes ignored.
    if (block == nullptr || *block == nullptr || TbGetHandleSize(block) < kBlockSize)
        return SMovieSettings{};
    const auto* bytes = reinterpret_cast<const unsigned char*>(*block);
    if (bytes[0] != kMovieSettingsVersion)
        return SMovieSettings{};
    SMovieSettings s;
    s.codec = TbBigEndian::ReadU32(bytes + 1);
    s.quality = TbBigEndian::ReadS16(bytes + 5);
    // A stored 983040 is 15 frames per second.
    s.framesPerSecond = TbBigEndian::ReadS32(bytes + 7) / kFixedOne;
    s.keyFrameInterval = TbBigEndian::ReadS16(bytes + 11);
    // One bad value discards the whole block, not just that field.
    return AreUsableMovieSettings(s) ? s : SMovieSettings{};
}

Handle MakeMovieSettingsBlock(const SMovieSettings& s)
{
    Handle block = TbNewHandle(kBlockSize);
    if (block == nullptr)
        return nullptr;
    auto* bytes = reinterpret_cast<unsigned char*>(*block);
    bytes[0] = kMovieSettingsVersion;
    TbBigEndian::WriteU32(bytes + 1, s.codec);
    TbBigEndian::WriteS16(bytes + 5, s.quality);
    // Rounded to the nearest 1/65536: 29.97 is stored as 1964114.
    TbBigEndian::WriteS32(bytes + 7, SInt32(std::lround(s.framesPerSecond * kFixedOne)));
    TbBigEndian::WriteS16(bytes + 11, s.keyFrameInterval);
    return block;
}
