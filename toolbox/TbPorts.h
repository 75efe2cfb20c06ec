// Drawing ports and their state: the current port and world, the origin and
// clip, the pen, the colours and the text settings, and the conversion
// between a port's local points and global (screen) points.
//
// Every call works on the current port and does nothing (or answers the
// defaults) while no port is current.
#pragma once

#include "toolbox/TbDrawingTypes.h"

// Makes a port record ready and current: port rectangle and visible region
// the main screen's bounds, clip region wide open (-32768 to 32767), the pen
// normal at (0, 0) and shown, black on white, system font, plain face, mode
// "or", size 0, a colour port with no device context or window. The record
// is the caller's; TbClosePort frees what this call made.
void TbOpenPort(PortPtr port);
// Frees the regions and the pen pattern of an open port. When it was the
// current port, no port is current afterwards.
void TbClosePort(PortPtr port);

void TbSetPort(PortPtr port);
PortPtr TbGetCurrentPort();

// The current world: a port and the device that goes with it (nil for an
// offscreen world's own).
void TbSetCurrentWorld(PortPtr port, DeviceHandle device);
void TbGetCurrentWorld(PortPtr* port, DeviceHandle* device);

// Moves the origin: the port rectangle's top-left becomes (h, v); the
// visible region and an offscreen world's pixel bounds move with it, so the
// same pixels keep their place. The clip region keeps its local coordinates.
void TbSetPortOrigin(SInt16 h, SInt16 v);

void TbClipToRect(const QDRect* rect);
// Copies the clip region into region / from region.
void TbGetClipRegion(RgnHandle region);
void TbSetClipRegion(RgnHandle region);

// The pen. Sizes are (width, height); TbMoveTo moves the pen by (dh, dv).
void TbSetPenSize(SInt16 width, SInt16 height);
void TbSetPenMode(SInt16 mode);
void TbSetPenPattern(const Pattern* pattern);
// Size 1 by 1, mode pattern copy, black pattern; location and visibility stay.
void TbResetPen();
void TbHidePen();
void TbShowPen();
void TbGetPenState(PenState* state);
void TbSetPenState(const PenState* state);
void TbMoveTo(SInt16 dh, SInt16 dv);
void TbGetPenLocation(QDPoint* location);

void TbSetForeColor(const RGBColor* colour);
void TbSetBackColor(const RGBColor* colour);
void TbGetForeColor(RGBColor* colour);
void TbGetBackColorForTesting(RGBColor* colour);

void TbSetTextFontForTesting(SInt16 font);
void TbSetTextSize(SInt16 size);
void TbSetTextMode(SInt16 mode);
void TbSetTextStyle(UInt8 face);

// Local points of the current port to global points and back. A port bound
// to a window has its client area's place on the screen; any other port has
// its origin's pixel at global (0, 0).
void TbLocalToGlobal(QDPoint* point);
void TbGlobalToLocal(QDPoint* point);
