/*
 * Finds the movie services and starts them, keeping the answer in one flag that stays false unless
 * both calls give noErr.
 */
#include "toolkit/UQuickTime.h"

#include "toolbox/TbEnvironment.h"

Boolean gQuickTimePresent = false;

void CheckQuickTime()
{
    CheckQuickTime(TbGestalt, TbStartMovies);
}

void CheckQuickTime(GestaltProc gestalt, StartMoviesProc startMovies)
{
    gQuickTimePresent = false;
    SInt32 version = 0;
    if (gestalt(kGestaltMovieVersion, &version) != noErr)
        return;
    gQuickTimePresent = startMovies() == noErr;
}

Boolean QuickTimeIsPresent()
{
    return gQuickTimePresent;
}
