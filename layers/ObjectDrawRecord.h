// The record a drawing layer fills for each object it draws, for the
// plug-ins' draw-time functions: 64 bytes in the plug-ins' own byte order.
#pragma once

#include "toolbox/ToolboxTypes.h"

struct TObjectDrawRecord {
    SInt32 fDirection[3];   // unit vector, equator of J2000, 1.31 fixed
    SInt32 fIdentifier;
    SInt32 fLayerSerial;
    SInt32 fMark;           // set by a draw-time function that marks the object
    SInt32 fNumber;
    SInt32 fCode;
    SInt32 fValue;
    SInt32 fMagnitude;      // 999 when not given
    SInt32 fValues[3];
    SInt16 fV;              // screen point, pixels
    SInt16 fH;
    SInt32 fSpare[2];
};
static_assert(sizeof(TObjectDrawRecord) == 64, "the plug-ins read 64 bytes");

// Every field 0, the magnitude 999.
void InitObjectDrawRecord(TObjectDrawRecord& record);
