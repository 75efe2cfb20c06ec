// Starting and stopping the Toolbox services, environment queries and the
// beep.
#pragma once

#include "toolbox/ToolboxTypes.h"

// Start flags: draw through GDI (the normal start), or not.
constexpr SInt32 kToolboxStartGDI = 2;
constexpr SInt32 kToolboxStartPlain = 0;

// Starts the services; 0 when started. Starting again while running only
// takes the new flags.
OSErr TbStartToolbox(SInt32 flags);

// Stops the services: every resource file is written back (when opened for
// writing) and closed, and every open data file closed. Handles and pointers
// stay valid.
void TbStopToolbox();

// The flags of the last start (kToolboxStartGDI or kToolboxStartPlain).
SInt32 TbStartFlagsForTesting();

// Makes every following start answer err instead of starting (noErr ends
// it), so that a caller's failure path can be tried.
void TbSetStartFailureForTesting(OSErr err);

// Environment queries by four-character selector:
// 'qd  ' colour drawing version (non-zero: colour drawing is there),
// 'qtim' the movie services' version. Any other selector answers
// gestaltUndefSelectorErr and leaves *response 0.
constexpr OSType kGestaltDrawingVersion = FourCharCode("qd  ");
constexpr OSType kGestaltMovieVersion = FourCharCode("qtim");
constexpr SInt32 kColorDrawingVersion = 0x0232;   // version 2.3, colour bit 1 set
constexpr SInt32 kMovieServicesVersion = 0x03008000;
OSErr TbGestalt(OSType selector, SInt32* response);

// Starts the movie services; 0 when they can be used. Our movie services
// need no set-up, so they always start.
OSErr TbStartMovies();

// The system's default beep; the length in ticks is not used.
void TbBeep(SInt16 ticks);
// Tests hear the beeps instead of the speaker; nil restores the system's.
using TbBeepListener = void (*)(SInt16 ticks);
void TbSetBeepListenerForTesting(TbBeepListener listener);
