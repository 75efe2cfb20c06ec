// Offscreen worlds: a port with its own pixels, held in a Win32 DIB section.
// The world's memory device context has that bitmap selected, so GDI drawing
// into the context, Toolbox drawing through the port and direct writes at the
// pixel map's base address all reach the same pixels, rows top to bottom.
//
// The world owns its device context and bitmap: callers draw with them but
// leave them to TbDisposeOffscreenWorld.
#pragma once

#include "toolbox/TbDrawingTypes.h"

// Makes a world whose port rectangle, visible region and pixel bounds are
// bounds, in one of the formats kPixelFormatIndexed8, kPixelFormatL555,
// kPixelFormatL565 or kPixelFormatBGRA, or 0 for the screen's own (8 bits on
// screens of 8 bits or fewer, 'L555' or 'L565' as the screen's 16 bits are
// laid out, else 'BGRA'). An 8-bit world takes a copy of colours (same seed)
// or, when nil, the standard table. The device and flags are not used. The
// world is not made current. Errors: paramErr for another format, an empty
// bounds rectangle or rows of more than 0x3FFF bytes; memFullErr when the
// memory or GDI objects run out. *world is nil after a failure.
OSErr TbNewOffscreenInFormat(WorldPtr* world, OSType format, const QDRect* bounds, CTabHandle colours,
                             DeviceHandle device, UInt32 flags);
// The same by depth: 0 the screen's format, 1 to 8 indexed, 16 'L555', 24 and
// 32 'BGRA'; other depths paramErr.
OSErr TbNewOffscreenWorld(WorldPtr* world, SInt16 depth, const QDRect* bounds, CTabHandle colours,
                          DeviceHandle device, UInt32 flags);

// Makes a world of the last drawing pass ready for the next one when it
// has the size and the direct-pixel format asked (0 the screen's): its port
// as a new world's at bounds, its device context in the state it was made
// in, its pixels as the last pass left them. A pass made again and again
// then writes into memory and objects already in use, where new pages and
// a new context cost more than the pass itself. False when the world does
// not fit (8-bit worlds never do: their colours belong to their pixels);
// the caller then disposes of it.
Boolean TbRenewOffscreenWorld(WorldPtr world, OSType format, const QDRect* bounds);

// Frees the world, its pixels, device context and bitmap. When it is the
// current port, no port is current afterwards.
void TbDisposeOffscreenWorld(WorldPtr world);

PixMapHandle TbGetWorldPixels(WorldPtr world);

// The pixels never move nor go away while the world exists, so locking always
// succeeds. Locking finishes GDI drawing still queued, so that the memory
// shows it.
Boolean TbLockPixels(PixMapHandle pixels);
void TbUnlockPixels(PixMapHandle pixels);
void TbAllowPurgePixels(PixMapHandle pixels);
// The address of the first pixel, with queued GDI drawing finished.
Ptr TbGetPixelsAddress(PixMapHandle pixels);

// The device context a port draws into: a world's memory context, or the one
// bound to the port; nil for none.
HDC__* TbGetPortDeviceContext(PortPtr port);
// A world's DIB section; nil for any other port.
HBITMAP__* TbGetPortBitmap(PortPtr port);
