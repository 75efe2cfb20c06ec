// What the drawing calls share beyond their public calls.
#pragma once

#include "toolbox/TbDrawingTypes.h"

// The main screen's rectangle, (0, 0, height, width).
QDRect TbMainScreenBounds();

// Fills a port record as TbOpenPort does, with the given port rectangle and
// visible region, without making it current. False when its regions or pen
// pattern cannot be made (nothing is left allocated then).
bool TbInitPortRecord(PortPtr port, const QDRect& bounds);

// Frees what TbInitPortRecord made; the port stops being current and stops
// recording a polygon.
void TbFreePortRecord(PortPtr port);

// Ends a polygon that records the lines of the port, if any. Defined by the
// polygons.
void TbStopRecordingInPort(PortPtr port);

// The standard 8-bit colour table, shared by every 8-bit world made without
// a table of its own; never disposed.
CTabHandle TbStandardColourTable();
