/*
 * Resets, reads, writes and copies the magnitude limits record. Reading and writing use the same
 * field order and the same version test, so a change to one must be made in the other or the
 * stream gets out of step.
 */
#include "skyview/MagnitudeLimits.h"

#include "core/LStream.h"

void InitMagnitudeLimits(MagnitudeLimits& limits)
{
    limits = MagnitudeLimits{};
}

void ReadMagnitudeLimits(MagnitudeLimits& limits, LStream* stream, SInt32 version)
{
    limits.fAutomaticOnly = stream->ReadBoolean();
    limits.fStarOffset = stream->ReadInt32();
    limits.fDeepSkyOffset = stream->ReadInt32();
    if (version >= kMagnitudeCapsVersion) {
        limits.fCapsOn = stream->ReadBoolean();
        limits.fStarCap = stream->ReadInt32();
        limits.fDeepSkyCap = stream->ReadInt32();
    } else {
        // Older records end before the caps. They are set to defaults here so that a reused record
        // does not keep the caps it held before.
        const MagnitudeLimits defaults;
        limits.fCapsOn = defaults.fCapsOn;
        limits.fStarCap = defaults.fStarCap;
        limits.fDeepSkyCap = defaults.fDeepSkyCap;
    }
}

void WriteMagnitudeLimits(const MagnitudeLimits& limits, LStream* stream, SInt32 version)
{
    stream->WriteBoolean(limits.fAutomaticOnly);
    stream->WriteInt32(limits.fStarOffset);
    stream->WriteInt32(limits.fDeepSkyOffset);
    // An older version gets three fields only, just what the reader expects for it.
    if (version < kMagnitudeCapsVersion)
        return;
    stream->WriteBoolean(limits.fCapsOn);
    stream->WriteInt32(limits.fStarCap);
    stream->WriteInt32(limits.fDeepSkyCap);
}

void CopyMagnitudeLimits(MagnitudeLimits& to, const MagnitudeLimits& from)
{
    to = from;
}
