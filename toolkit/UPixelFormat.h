// The screen's pixel format, which offscreen worlds are made in unless a
// caller asks for another. Formats are the Toolbox's codes: 8 (indexed),
// 'L555', 'L565' and 'BGRA'; no other format is ever made.
#pragma once

#include "toolbox/ToolboxTypes.h"

// 0 until first asked for; forgotten when the display changes.
extern OSType gPixelFormat;

OSType GetPixelFormat();
void ResetPixelFormat();
void DetectPixelFormat();
Boolean IsSupportedPixelFormat(OSType format);
// The supported format nearest to a Toolbox depth or format code.
OSType SupportedPixelFormatFor(OSType format);
// The format to ask the Toolbox for: requested itself (0 for the screen's
// own) when it is supported, else its nearest supported format; *resolved
// is the format the world will have.
OSType ResolvePixelFormat(OSType requested, OSType* resolved);
