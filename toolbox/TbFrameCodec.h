// Frame codecs of movies: each turns RGB frames into the samples of one
// compression kind, and describes them as a movie's image description.
//   'raw '  uncompressed 24-bit rows, every frame a key frame;
//   'rle '  run lengths of 24-bit pixels, lossless; between key frames only
//           the pixels that changed since the frame before;
//   'jpeg'  baseline JPEG pictures of the given quality, every frame a key.
#pragma once

#include "toolbox/TbRgbFrame.h"
#include "toolbox/ToolboxTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

constexpr OSType kRawCodec = FourCharCode("raw ");
constexpr OSType kAnimationCodec = FourCharCode("rle ");
constexpr OSType kPhotoJpegCodec = FourCharCode("jpeg");

// Qualities run from 0 (least) to 100 (best); lossless codecs ignore them.
constexpr int kBestQuality = 100;

class TbFrameCodec {
public:
    virtual ~TbFrameCodec() = default;
    // Appends the frame's sample to out. A key frame stands alone; a codec
    // that cannot do otherwise makes every frame a key frame. Answers
    // whether the sample is a key frame.
    virtual bool Encode(const TbRgbFrame& frame, bool keyFrame, std::vector<std::uint8_t>& out) = 0;
    // As Encode, for a caller that reads every frame afresh: the codec may
    // take the frame's pixels instead of copying them, leaving the frame
    // with pixels of no meaning. A recording's frames are megabytes.
    virtual bool EncodeTaking(TbRgbFrame& frame, bool keyFrame, std::vector<std::uint8_t>& out)
    {
        return Encode(frame, keyFrame, out);
    }
    // Another codec making the same samples, so that frames can be coded
    // on several threads at once; nil for a codec whose samples depend on
    // the frames before.
    virtual std::unique_ptr<TbFrameCodec> Twin() const { return nullptr; }
    virtual OSType Kind() const = 0;
    // The name a movie shows for the compressor.
    virtual const char* Name() const = 0;
    // The image description of the samples of a frame of that size, as a
    // movie file stores it (big-endian, its own size first).
    std::vector<std::uint8_t> ImageDescription(int width, int height, int quality) const;
};

class TbRawCodec : public TbFrameCodec {
public:
    bool Encode(const TbRgbFrame& frame, bool keyFrame, std::vector<std::uint8_t>& out) override;
    bool EncodeTaking(TbRgbFrame& frame, bool keyFrame, std::vector<std::uint8_t>& out) override;
    OSType Kind() const override { return kRawCodec; }
    const char* Name() const override { return "None"; }
};

// The codec of the kind at the quality; nil for a kind not offered.
std::unique_ptr<TbFrameCodec> TbMakeFrameCodec(OSType kind, int quality);
