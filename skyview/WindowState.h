// Where a window was: the frame of its content on the screen, whether it
// was shown and whether it was zoomed. Kept in the preferences file under
// 'WPOS' and at the head of a sky document, 10 bytes big-endian: top,
// left, bottom, right as int16, then shown and zoomed as one byte each.
#pragma once

#include "toolbox/ToolboxTypes.h"

class LStream;

constexpr OSType kWindowPositionKey = FourCharCode("WPOS");
constexpr SInt32 kWindowStateSize = 10;

// The keys of the windows the application keeps.
enum : SInt32 {
    wpos_ToolsWindow = 128,
    wpos_TimeWindow = 130,
    wpos_ReadoutWindow = 131,
    wpos_FindWindow = 132,
    wpos_OptionsDialog = 133,
    wpos_Unused134 = 134,
    wpos_LocationDialog = 135,
    wpos_LocationList = 137,
    wpos_PlanetsWindow = 138,
    wpos_MagnitudesDialog = 139,
    wpos_TimeFloaterWindow = 140,
    wpos_TogglesWindow = 141,
};

struct WindowState {
    SInt16 top;
    SInt16 left;
    SInt16 bottom;
    SInt16 right;
    UInt8 valid;    // for the tool windows: the window is shown
    UInt8 zoomed;
};

void ClearWindowState(WindowState& state);
void ReadWindowStateRecord(LStream& stream, WindowState& state);
void WriteWindowStateRecord(LStream& stream, const WindowState& state);
// The record's width and height, each kept within its limits (a limit pair
// that is the wrong way round gives the minimum).
void ClampWindowSize(const WindowState& state, SInt16 minWidth, SInt16 minHeight, SInt16 maxWidth,
                     SInt16 maxHeight, SInt16& outWidth, SInt16& outHeight);
// Whether the record's top-left corner lies on a screen of the size given.
Boolean IsWindowCornerOnScreen(const WindowState& state, SInt32 screenHeight, SInt32 screenWidth);
