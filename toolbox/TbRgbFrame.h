// A frame of a movie as the codecs take it: rows of red, green and blue
// bytes, top row first, no padding. Frames are read from the pixels of an
// offscreen world in any of its formats; components of fewer than 8 bits
// are widened with their top bits repeated below them, so that full
// intensity stays 255.
#pragma once

#include "toolbox/TbDrawingTypes.h"

#include <cstdint>
#include <vector>

struct TbRgbFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    const std::uint8_t* Row(int y) const { return rgb.data() + std::size_t(y) * std::size_t(width) * 3; }
};

// The rectangle of the map (map coordinates, as its bounds) into the frame,
// which takes the rectangle's size; what lies outside the map is black, so
// that a movie's frames keep their size when the view shrinks. An empty
// rectangle gives an empty frame; formats other than indexed 8, 'L555',
// 'L565' and 'BGRA' a black one.
void TbReadRgbFrame(const PixelMap& map, const QDRect& rect, TbRgbFrame& outFrame);
