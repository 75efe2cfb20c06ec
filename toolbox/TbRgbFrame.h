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

// A copy of a rectangle's pixels as the map holds them, read into a frame
// later (TbReadRgbFrame of Map() and the same rectangle) while the map is
// drawn anew. Copying rows costs a fraction of reading them into colours,
// so a recording's pass waits only for the copy. The buffer is kept from one
// copy to the next.
class TbFramePixels {
public:
    TbFramePixels() = default;
    // The map points into the copy itself.
    TbFramePixels(const TbFramePixels&) = delete;
    TbFramePixels& operator=(const TbFramePixels&) = delete;

    // What of the rectangle lies in the map, with an indexed map's colours.
    void Copy(const PixelMap& map, const QDRect& rect);
    const PixelMap& Map() const { return fMap; }

private:
    std::vector<std::uint8_t> fPixels;
    std::vector<std::uint8_t> fColours;   // an indexed map's colour table
    ColourTable* fTable = nullptr;        // the master pointer of fMap.pmTable
    PixelMap fMap{};
};
