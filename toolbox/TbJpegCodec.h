// Photo-JPEG: each frame a baseline JPEG picture (8-bit, Huffman coded,
// colour as YCbCr with the chroma halved both ways). The quality scales the
// usual quantisation tables; the tables and Huffman codes travel in every
// picture, so each frame decodes alone.
#pragma once

#include "toolbox/TbFrameCodec.h"

#include <array>
#include <memory>

class TbJpegCodec : public TbFrameCodec {
public:
    explicit TbJpegCodec(int quality);
    bool Encode(const TbRgbFrame& frame, bool keyFrame, std::vector<std::uint8_t>& out) override;
    std::unique_ptr<TbFrameCodec> Twin() const override { return std::make_unique<TbJpegCodec>(*this); }
    OSType Kind() const override { return kPhotoJpegCodec; }
    const char* Name() const override { return "Photo - JPEG"; }

    // One of the Huffman codes: bit length and code of each symbol.
    struct SHuffmanCode {
        std::array<std::uint8_t, 256> length{};
        std::array<std::uint16_t, 256> code{};
    };

private:
    // Quantisation tables in natural order, luminance and chrominance.
    std::array<std::array<std::uint16_t, 64>, 2> fQuant{};
    // What the forward transform's outputs are multiplied by to quantise
    // them: one over the quantiser times the transform's own scale.
    std::array<std::array<float, 64>, 2> fScales{};
};
