/*
 * Fills the shared drawing globals and makes a port on the whole main screen current; the port is
 * opened once, while bounds and patterns are written on every call.
 */
#include "toolbox/TbDrawingStart.h"

#include "toolbox/TbPortInternals.h"
#include "toolbox/TbPorts.h"

DrawingGlobals gDrawingGlobals;

namespace {

Pattern Alternating(UInt8 even, UInt8 odd)
{
    return Pattern{{even, odd, even, odd, even, odd, even, odd}};
}

} // namespace

void TbStartDrawingServices()
{
    gDrawingGlobals.screenBounds = TbMainScreenBounds();
    gDrawingGlobals.darkGreyPattern = Alternating(0x77, 0xDD);
    gDrawingGlobals.lightGreyPattern = Alternating(0x88, 0x22);
    gDrawingGlobals.greyPattern = Alternating(0xAA, 0x55);
    gDrawingGlobals.blackPattern = Alternating(0xFF, 0xFF);
    gDrawingGlobals.whitePattern = Alternating(0x00, 0x00);

    // The screen port lives as long as the program.
    static DrawingPort screenPort;
    // Stays false after a failed open, so the next call tries again.
    static bool opened = false;
    if (!opened)
        opened = TbInitPortRecord(&screenPort, gDrawingGlobals.screenBounds);
    if (opened)
        TbSetPort(&screenPort);
}
