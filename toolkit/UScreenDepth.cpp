/*
 * Gives GetScreenDepth's answer unless a nonzero test depth has been set in its place.
 */
#include "toolkit/UScreenDepth.h"

#include "toolkit/SkyPalette.h"

namespace {

SInt16 sDepthForTesting = 0;

} // namespace

SInt16 CurrentScreenDepth()
{
    return sDepthForTesting != 0 ? sDepthForTesting : GetScreenDepth();
}

void SetScreenDepthForTesting(SInt16 depth)
{
    sDepthForTesting = depth;
}
