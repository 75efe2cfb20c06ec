// Small drawing helpers of the program: rectangles between local and global
// coordinates, pixel map sizes, crosses with labels, bevelled boxes and
// frames in the dark appearance, and the zoom animation of rectangles on the
// screen. All draw through the drawing layer.
#pragma once

#include "toolbox/TbDrawingTypes.h"

#include <array>

// Both corners converted through the current port.
void LocalRectToGlobal(QDRect& rect);
void GlobalRectToLocal(QDRect& rect);

SInt32 PixMapImageBytes(PixMapHandle pixels);
Ptr PixMapBaseAddress(PixMapHandle pixels);

// A cross of arms 3 pixels long around the point, and the text drawn from
// 3 pixels right of and 3 above it.
void DrawCrossWithLabel(QDPoint point, ConstStringPtr text);

// A grey box with a dark edge at its top and left and a lighter inner edge;
// on screens below 4 bits only erased to the background.
void DrawBevelBox(const QDRect& rect);
// A frame with cut corners, its inside khaki on colour screens.
void DrawBevelFrame(const QDRect& rect, bool raised);

// The zoom animation: 12 rectangles from `from` toward `to` (global
// coordinates), each drawn for one tick in XOR on the whole screen and
// erased three frames later. Mode 0 accelerates outward, 1 zooms from `to`
// back toward `from`, 2 moves evenly.
constexpr int kZoomFrameCount = 12;
void AnimateZoomRect(const QDRect& from, const QDRect& to, SInt16 mode);
// The rectangles of those frames, in drawing order.
std::array<QDRect, kZoomFrameCount> ZoomAnimationFrames(QDRect from, QDRect to, SInt16 mode);
