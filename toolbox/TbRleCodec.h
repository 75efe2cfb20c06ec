// The Animation codec at 24 bits: lossless run lengths. A key frame codes
// every line; a frame between key frames codes only the lines from the
// first to the last that changed, and skips the pixels that did not, so
// that a mostly still sky costs little. Each sample starts with its size
// and a header that says which lines it holds.
#pragma once

#include "toolbox/TbFrameCodec.h"

class TbRleCodec : public TbFrameCodec {
public:
    bool Encode(const TbRgbFrame& frame, bool keyFrame, std::vector<std::uint8_t>& out) override;
    // Keeps the frame itself as the one before the next.
    bool EncodeTaking(TbRgbFrame& frame, bool keyFrame, std::vector<std::uint8_t>& out) override;
    OSType Kind() const override { return kAnimationCodec; }
    const char* Name() const override { return "Animation"; }

private:
    bool Code(const TbRgbFrame& frame, bool keyFrame, std::vector<std::uint8_t>& out);

    // The frame before, which a frame between key frames is told against.
    TbRgbFrame fPrevious;
};
