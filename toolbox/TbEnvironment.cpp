/*
 * Keeps the start flags, a forced start failure and a beep listener in file-level state that the
 * calls read. Starting only records its flags, while stopping does the real work of closing files;
 * the environment queries and the movie start answer with constants.
 */
#include "toolbox/TbEnvironment.h"

#include "toolbox/TbResources.h"
#include "toolbox/w_TbOpenFiles.h"

#include <windows.h>

namespace {

OSErr sStartFailure = noErr;
SInt32 sStartFlags = kToolboxStartGDI;
TbBeepListener sBeepListener = nullptr;

} // namespace

OSErr TbStartToolbox(SInt32 flags)
{
    // A forced failure returns before the flags are stored, so those of the last successful start
    // remain.
    if (sStartFailure != noErr)
        return sStartFailure;
    sStartFlags = flags;
    return noErr;
}

void TbStopToolbox()
{
    TbCloseAllResourceFiles();
    TbCloseAllOpenFiles();
}

SInt32 TbStartFlagsForTesting()
{
    return sStartFlags;
}

void TbSetStartFailureForTesting(OSErr err)
{
    sStartFailure = err;
}

OSErr TbGestalt(OSType selector, SInt32* response)
{
    if (response == nullptr)
        return paramErr;
    switch (selector) {
    case kGestaltDrawingVersion:
        *response = kColorDrawingVersion;
        return noErr;
    case kGestaltMovieVersion:
        *response = kMovieServicesVersion;
        return noErr;
    default:
        *response = 0;
        return gestaltUndefSelectorErr;
    }
}

OSErr TbStartMovies()
{
    return noErr;
}

void TbBeep(SInt16 ticks)
{
    if (sBeepListener != nullptr)
        sBeepListener(ticks);
    else
        MessageBeep(MB_OK);
}

void TbSetBeepListenerForTesting(TbBeepListener listener)
{
    sBeepListener = listener;
}
